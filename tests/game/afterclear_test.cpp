// What a stage clear leaves for the next stage: the hire list's candidates that
// are made again after every clear, and a fallen leader who comes back as a member.
#include <algorithm>
#include <string>
#include <vector>

#include "game/map/battlechara.h"
#include "game/map/randomname.h"
#include "game/scenes/savefile.h"
#include "tests/game/mapplay.h"

namespace {

enum { STAGE_NO = 1, ARCHER = 4, MAGE = 5 };

class AfterClearTest : public MapPlayTest {
 protected:
  void SetUp() override {
    MapPlayTest::SetUp();
    m_SavedNames = g_RandomNameLists;
    g_RandomNameLists.Clear();
    g_RandomNameLists.PushBack(VECTOR_CLASS<std::string>());
    ASSERT_EQ(0, LoadRandomNames(&g_RandomNameLists));
    ASSERT_GE(g_RandomNameLists.Size(), 1);
    g_Party.m_nStageNo = STAGE_NO;
  }
  void TearDown() override {
    g_RandomNameLists = m_SavedNames;
    MapPlayTest::TearDown();
  }
  // The stage cleared as the event runner clears it, without the picture, and the
  // map faded out to the world map.
  void Clear(cMapScene& scene) {
    g_Stage.m_bShowClearImage = 0;
    scene.m_nState = MAP_STATE_STAGE_CLEAR;
    scene.m_nSubState = 0;
    Frame();
    for (int i = 0; i < 300 && scene.m_nState == MAP_STATE_FADEOUT; ++i) Frame();
    ASSERT_EQ(SCENE_WORLDMAP, g_SceneManager.m_nCurrent);
  }
  static bool Named(const cFriend& f) {
    const std::vector<std::string>& names = g_RandomNameLists[0].m_v;
    return std::find(names.begin(), names.end(), f.m_strName) != names.end();
  }
  VECTOR_CLASS<VECTOR_CLASS<std::string>> m_SavedNames;
};

// A candidate worn by time: an odd name, level and stats no rebuild gives.
cFriend WornCandidate(int nAlly, int bRenew, const char* lpName) {
  g_FriendList[nAlly].m_bRegenerate = bRenew;
  cFriend f = g_FriendList[nAlly];
  f.Rebuild(0);
  f.m_strName = lpName;
  f.m_nLevel = 9;
  f.m_nExp = 42;
  for (int i = 0; i < STAT_COUNT; ++i) f.m_Param[i].m_nBase = 700 + i;
  return f;
}

// The clear makes the candidate that asks for it again, in its place: a name from
// its list, its database level and values; the other stays as it was. A save
// written after the clear holds the new one.
TEST_F(AfterClearTest, TheClearRenewsTheCandidatesThatAskForIt) {
  ASSERT_TRUE(g_FriendList[ARCHER].m_bRandomName);
  g_Party.m_HireList.Clear();
  g_Party.m_HireList.PushBack(WornCandidate(ARCHER, 1, "古い弓兵"));
  g_Party.m_HireList.PushBack(WornCandidate(MAGE, 0, "残る魔術師"));
  cFriend kept = g_Party.m_HireList[1];
  cMapScene& scene = Enter();
  Clear(scene);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(2, g_Party.m_HireList.Size());
  const cFriend& renewed = g_Party.m_HireList[0];
  const cFriend& db = g_FriendList[ARCHER];
  EXPECT_EQ(ARCHER, renewed.m_nNo) << "in its place";
  EXPECT_NE("古い弓兵", renewed.m_strName);
  EXPECT_TRUE(Named(renewed)) << "\"" << renewed.m_strName << "\"";
  EXPECT_EQ(db.m_nLevel, renewed.m_nLevel);
  EXPECT_EQ(db.m_nExp, renewed.m_nExp);
  EXPECT_EQ(1, renewed.m_bRegenerate);
  cFriend fresh = db;
  fresh.Rebuild(g_Party.GetOptPtVal());
  for (int i = 0; i < STAT_COUNT; ++i) {
    EXPECT_NE(700 + i, renewed.m_Param[i].m_nBase) << "stat " << i;
    if (!db.m_bRandomGrowth) {
      EXPECT_EQ(fresh.m_Param[i].m_nBase, renewed.m_Param[i].m_nBase) << "stat " << i;
    }
    EXPECT_EQ(renewed.m_Param[i].m_nBase, renewed.m_Param[i].m_nValue) << "stat " << i << " at full";
  }
  EXPECT_TRUE(kept.IsEqual(&g_Party.m_HireList[1])) << "the candidate without the flag is unchanged";
  EXPECT_EQ("残る魔術師", g_Party.m_HireList[1].m_strName);

  cFriend saved = renewed;
  kit::CurrentFolderScope folder(guikit::MakeTempDir("afterclear_save"));
  ASSERT_TRUE(SaveGame(0));
  g_Party.m_HireList.Clear();
  ASSERT_TRUE(LoadGame(0));
  ASSERT_EQ(2, g_Party.m_HireList.Size());
  EXPECT_EQ(saved.m_strName, g_Party.m_HireList[0].m_strName);
  EXPECT_EQ(saved.m_nLevel, g_Party.m_HireList[0].m_nLevel);
  for (int i = 0; i < STAT_COUNT; ++i) EXPECT_EQ(saved.m_Param[i].m_nBase, g_Party.m_HireList[0].m_Param[i].m_nBase);
  EXPECT_EQ("残る魔術師", g_Party.m_HireList[1].m_strName);
}

// A leader who falls goes to the revive list without the leader mark: after a new
// leader is chosen and the old one revived, one member leads.
TEST_F(AfterClearTest, ARevivedLeaderDoesNotLeadAgain) {
  cMapScene& scene = StartAllyPhase();
  cFriend& leader = g_Members[kLeader];
  const std::string strLeader = leader.m_strName;
  cBattleChara unit;
  unit.SetFromChara(&leader);
  unit.m_Param[0].m_nValue = 0;
  unit.m_nDefeated = BATTLE_DEFEAT_SHOWN;
  g_BattleRequest.m_nKind = BATTLE_KIND_MAP;  // written back as a map battle writes it
  RenewMapChara(&unit);
  Clear(scene);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(0, leader.m_nClass);
  ASSERT_EQ(1, g_Party.m_ReviveList.Size());
  EXPECT_EQ(strLeader, g_Party.m_ReviveList[0].m_strName);
  EXPECT_EQ(0, g_Party.m_ReviveList[0].m_bLeader) << "the revive list holds no leader";
  EXPECT_EQ(-1, FindLeaderMember());
  g_Party.SetLeader(kSecond);
  ASSERT_TRUE(g_Party.Revive(&g_Party.m_ReviveList[0]));
  int nLeaders = 0;
  for (const cFriend& m : g_Members)
    if (m.m_nClass && m.m_bLeader) ++nLeaders;
  EXPECT_EQ(1, nLeaders);
  EXPECT_EQ(kSecond, FindLeaderMember());
  // A save of an older build may hold a revive-list entry with the mark.
  cFriend marked = g_FriendList[3];
  marked.m_bLeader = 1;
  g_Party.m_ReviveList.PushBack(marked);
  ASSERT_TRUE(g_Party.Revive(&g_Party.m_ReviveList[0]));
  EXPECT_EQ(kSecond, FindLeaderMember());
  for (int i = kSecond + 1; i < g_Members.Size(); ++i) EXPECT_EQ(0, g_Members[i].m_bLeader) << i;
}

}  // namespace
