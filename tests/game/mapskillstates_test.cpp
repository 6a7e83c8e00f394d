// Skills and stock on the map, played with keys on the sample project's first
// stage: the cleric's "ヒール" through "スキル" and "ストック", a target that
// needs nothing, "装備" in manual battle mode and the map menu's stock list.
#include "game/scenes/skilllist.h"
#include "tests/game/mapplay.h"

namespace {

enum { SE_MAP_RECOVERY = 16 };

class MapSkillTest : public MapPlayTest {
 protected:
  void SetUp() override {
    MapPlayTest::SetUp();
    for (int n : {kLeader, kSecond}) ASSERT_TRUE(g_Members[n].Rebuild(0));
    m_lpScene = &StartAllyPhase();
    m_lpCleric = &g_Members[kSecond];
    m_lpLeader = &g_Members[kLeader];
    m_nHeal = SkillNamed("ヒール");
    ASSERT_TRUE(m_lpCleric->LearnSkill(0, SkillNamed("殴打"), true));
    ASSERT_TRUE(m_lpCleric->LearnSkill(0, m_nHeal, true));
    ASSERT_TRUE(m_lpLeader->LearnSkill(0, SkillNamed("斬撃"), true));
    m_lpCleric->m_Param[1].m_nBase = m_lpCleric->m_Param[1].m_nValue = 20;
  }
  static int SkillNamed(const char* lpName) {
    for (int i = 1; i < g_SkillLists[0].m_Skills.Size(); ++i)
      if (g_SkillLists[0].m_Skills[i].m_strName == lpName) return i;
    ADD_FAILURE() << lpName;
    return 0;
  }
  // The unit's command menu on its own cell, the command chosen.
  void Command(cChara* lpUnit, const char* lpName) {
    MoveUnit(lpUnit, lpUnit->m_nMapState[MAPSTATE_X], lpUnit->m_nMapState[MAPSTATE_Y]);
    std::vector<std::string> names = CommandNames();
    auto it = std::find(names.begin(), names.end(), lpName);
    ASSERT_NE(names.end(), it) << lpName;
    Presses(VK_DOWN, (int)(it - names.begin()));
    Press('Z');
  }
  // The list cursor moved to the row.
  void ToRow(int nRow) {
    for (int i = 0; i < 40 && Top().m_nRow != nRow; ++i) Press(Top().m_nRow < nRow ? VK_DOWN : VK_UP);
    ASSERT_EQ(nRow, Top().m_nRow);
  }
  void Wound(cChara* lpUnit, int nHp) { lpUnit->m_Param[0].m_nValue = lpUnit->m_Param[0].m_nBase - nHp; }
  int Hp(cChara* lpUnit) { return lpUnit->m_Param[0].m_nValue; }
  int Sp(cChara* lpUnit) { return lpUnit->m_Param[1].m_nValue; }
  void UntilAllyPhase() {
    for (int i = 0; i < 10 && m_lpScene->m_nState != MAP_STATE_ALLY_PHASE; ++i) Frame();
    ASSERT_EQ(MAP_STATE_ALLY_PHASE, m_lpScene->m_nState);
  }

  cMapScene* m_lpScene = nullptr;
  cChara* m_lpCleric = nullptr;
  cChara* m_lpLeader = nullptr;
  int m_nHeal = 0;
};

TEST_F(MapSkillTest, HealThroughSkillPaysAndReopensAtTheSkill) {
  int nSlot = m_lpCleric->FindLearnedSlot(0, m_nHeal);
  ASSERT_GE(nSlot, 0);
  int nCost = g_SkillLists[0].m_Skills[m_nHeal].m_nSpCost;
  ASSERT_GT(nCost, 0);
  Command(m_lpCleric, "スキル");
  ASSERT_EQ(15, m_lpScene->m_nState);
  ASSERT_EQ(0, m_lpScene->m_nSkillList);
  ASSERT_NE(0, nSlot);
  EXPECT_EQ(0, Top().m_nRow) << "no skill used yet";
  ToRow(nSlot);
  Press('Z');
  ASSERT_EQ(3, m_lpScene->m_nSubState) << "the target";
  int nSp = Sp(m_lpCleric);
  WalkTo(m_lpLeader->m_nMapState[MAPSTATE_X], m_lpLeader->m_nMapState[MAPSTATE_Y]);
  Press('Z');
  EXPECT_EQ(SE_REFUSED, LastSound()) << "full HP and SP";
  EXPECT_EQ(nSp, Sp(m_lpCleric)) << "nothing paid";
  EXPECT_EQ(3, m_lpScene->m_nSubState);

  Wound(m_lpLeader, 15);
  int nHp = Hp(m_lpLeader);
  Press('Z');
  EXPECT_EQ(SE_MAP_RECOVERY, LastSound());
  EXPECT_GT(Hp(m_lpLeader), nHp);
  EXPECT_EQ(nSp - nCost, Sp(m_lpCleric));
  UntilAllyPhase();
  EXPECT_EQ(1, m_lpCleric->m_nMapState[MAPSTATE_ACTED]) << "the action ended";

  m_lpCleric->m_nMapState[MAPSTATE_ACTED] = 0;
  Command(m_lpCleric, "スキル");
  ASSERT_EQ(15, m_lpScene->m_nState);
  EXPECT_EQ(nSlot, Top().m_nRow) << "at ヒール again";
  Press('X');
  EXPECT_EQ(MAP_STATE_MOVE, m_lpScene->m_nState);
  EXPECT_EQ(2, m_lpScene->m_nSubState) << "the command menu";
}

TEST_F(MapSkillTest, StockUsesTheHeal) {
  ASSERT_TRUE(g_Party.AddStock(0, m_nHeal, 1));  // as the start event gives it
  int nRow = FindSkillEntry(g_Party.m_Stock[0], m_nHeal);
  ASSERT_GE(nRow, 0);
  Wound(m_lpLeader, 15);
  int nHp = Hp(m_lpLeader), nSp = Sp(m_lpCleric);
  Command(m_lpCleric, "ストック");
  ASSERT_EQ(16, m_lpScene->m_nState);
  for (int i = 0; i < 4 && m_lpScene->m_nSkillList != 0; ++i) Press('C');
  ASSERT_EQ(0, m_lpScene->m_nSkillList);
  ToRow(nRow);
  Press('Z');
  ASSERT_EQ(3, m_lpScene->m_nSubState);
  WalkTo(m_lpLeader->m_nMapState[MAPSTATE_X], m_lpLeader->m_nMapState[MAPSTATE_Y]);
  Press('Z');
  EXPECT_EQ(SE_MAP_RECOVERY, LastSound());
  EXPECT_GT(Hp(m_lpLeader), nHp);
  EXPECT_EQ(nSp, Sp(m_lpCleric)) << "the stock pays";
  EXPECT_EQ(0, g_Party.GetStockCount(0, m_nHeal));
  EXPECT_EQ(0, g_Party.m_nMapStockList);
  EXPECT_EQ(nRow, g_Party.m_nMapStockEntry);
  UntilAllyPhase();
}

TEST_F(MapSkillTest, EquipInManualBattleModeIsRefused) {
  g_System.m_nBattleCommandMode = 0;
  Command(m_lpLeader, "装備");
  EXPECT_EQ(SE_REFUSED, LastSound());
  EXPECT_EQ(MAP_STATE_MOVE, m_lpScene->m_nState);
  EXPECT_EQ(2, m_lpScene->m_nSubState);
}

TEST_F(MapSkillTest, EquipInAutoBattleModeKeepsTheList) {
  g_System.m_nBattleCommandMode = 1;
  Command(m_lpLeader, "装備");
  ASSERT_EQ(14, m_lpScene->m_nState);
  ToRow(m_lpLeader->FindLearnedSlot(0, SkillNamed("斬撃")));
  Press('Z');
  EXPECT_EQ(7, LastSound());
  EXPECT_EQ(14, m_lpScene->m_nState) << "the list stays";
  Press('X');
  EXPECT_EQ(MAP_STATE_MOVE, m_lpScene->m_nState);
  EXPECT_EQ(0, m_lpLeader->m_nMapState[MAPSTATE_ACTED]);
}

TEST_F(MapSkillTest, MapMenuShowsTheStock) {
  g_Party.AddStock(0, m_nHeal, 2);
  WalkTo(0, 0);
  Press('Z');
  ASSERT_EQ(MAP_STATE_MAP_MENU, m_lpScene->m_nState);
  ChooseLine(g_System.m_vMapSystemMenu, "ストック");
  ASSERT_EQ(20, m_lpScene->m_nState);
  EXPECT_EQ(0, m_lpScene->m_nSkillList) << "the first list with a stocked skill";
  Press('Z');
  EXPECT_EQ(20, m_lpScene->m_nState) << "decide does nothing";
  Press('X');
  EXPECT_EQ(MAP_STATE_MAP_MENU, m_lpScene->m_nState);
}

}  // namespace
