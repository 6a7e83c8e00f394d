// The executors a new game's start event runs (and the map's handlers share):
// money, stock, shop goods, random skills, the hire list, the party, variables
// and status without a unit, the text slots they fill; the next play-through; and
// a new game on the sample project through the title's keys, which gets its
// members and leader from the start event.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/engine/app.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/map/charalogic.h"
#include "game/map/mapscene.h"
#include "game/map/startevent.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/title.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/eventworld.h"
#include "tests/game/sampletables.h"
#include "tests/game/scriptkeys.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/folder_scope.h"

namespace {

using eventworld::Act;

int Exec(const cEventAct& act) { return g_StartEventExecutors[act.m_nKind](act); }

std::vector<std::string> Texts(std::initializer_list<int> slots) {
  std::vector<std::string> texts;
  for (int n : slots) texts.push_back(g_Party.m_Texts[n]);
  return texts;
}

// A new party with gold on common variable 10 (0 to 1000), the stock sized to the
// two skill lists, allies 1 to 3 of class 1 ("アル", "ベル", "セラ"), no member.
class StartEventTest : public eventworld::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    g_Database.m_PartyVals.Resize(1);
    g_Database.m_PartyVals[0].m_nCommonVar = 10;
    g_Database.m_PartyVals[0].m_nMin = 0;
    g_Database.m_PartyVals[0].m_nMax = 1000;
    g_System.m_nMoneyPtVal = 0;
    BindPtVals(&g_Database.m_PartyVals, &g_Party.m_GVal);
    g_Party.m_Stock.Resize(g_SkillLists.Size());
    for (int l = 0; l < g_SkillLists.Size(); ++l) g_Party.m_Stock[l].Resize(g_SkillLists[l].m_Skills.Size());
    g_Party.m_ShopGoods.Resize(g_SkillLists.Size());
    for (cSkill& s : g_SkillLists[0].m_Skills) s.m_nStockMax = 99;
    g_SkillLists[0].m_Categs[1].m_nSymbol = 7;
    g_SkillLists[0].m_Skills[2].m_strName = "突き";
  }
  std::vector<std::string> MemberNames() {
    std::vector<std::string> names;
    for (const cFriend& m : g_Members)
      if (m.m_nClass) names.push_back((m.m_bLeader ? "*" : "") + m.m_strName);
    return names;
  }
};

TEST_F(StartEventTest, ExecutorsStandAtTheKindsAStartEventMayHold) {
  for (int k = 0; k < EACT_COUNT; ++k)
    EXPECT_EQ(g_ActionKindTable[k].m_bStartEvent != 0, g_StartEventExecutors[k] != nullptr) << k;
}

TEST_F(StartEventTest, MoneyWithItsTextSlots) {
  struct Case {
    int nChange;
    std::vector<std::string> texts;
  } cases[] = {{300, {"0", "300", "300"}}, {-500, {"300", "-300", "0"}}, {5000, {"0", "1000", "1000"}}};
  for (const Case& c : cases) {
    EXPECT_EQ(1, Exec(Act(EACT_CREASESALT, {c.nChange})));
    EXPECT_EQ(c.texts, Texts({PARTY_TEXT_BEFORE, PARTY_TEXT_CHANGE, PARTY_TEXT_AFTER})) << c.nChange;
  }
  EXPECT_EQ(1000, g_Party.GetMoney()) << "held to the money's bounds";
}

TEST_F(StartEventTest, CommonVariableAndStatusWithoutAUnit) {
  g_Party.m_GVal[10] = 900;
  Exec(Act(EACT_CREASEGVAL, {10, 1, 500}));
  EXPECT_EQ(1000, g_Party.m_GVal[10]) << "a party value's variable keeps its bounds";
  EXPECT_EQ("100", g_Party.m_Texts[PARTY_TEXT_CHANGE]);

  struct Case {
    const char* lpName;
    std::vector<int> params;
    int nVar;
  } cases[] = {
      {"variable + 50 % of itself", {1, 0, 5, 0, 0, 1, 0, 50, 0, 0, 0, 0, 0, 0, 1}, 30},
      {"variable = common variable 6", {1, 0, 5, 0, 0, 0, 3, 0, 0, 0, 0, 6}, 4},
      {"variable = the event's variable: none here", {1, 0, 5, 0, 0, 0, 3, 0, 0, 0, 1, 6}, 20},
      {"variable = random 8 to 8", {1, 0, 5, 0, 0, 0, 1, 0, 8, 8}, 8},
      {"variable = a unit's status: none here", {1, 0, 5, 0, 0, 0, 2}, 20},
      {"a unit's status: none here", {0, 0, 5, 0, 0, 0, 0, 99}, 20},
  };
  for (const Case& c : cases) {
    g_Party.m_GVal[5] = 20;
    g_Party.m_GVal[6] = 4;
    cEventAct act = Act(EACT_STATUS, {});
    for (int i = 0; i < (int)c.params.size(); ++i) act.m_Params[i] = c.params[i];
    EXPECT_EQ(1, Exec(act));
    EXPECT_EQ(c.nVar, g_Party.m_GVal[5]) << c.lpName;
  }
}

TEST_F(StartEventTest, StockShopGoodsAndRandomSkills) {
  Exec(Act(EACT_CREASESTOCK, {0, 2, 3}));
  EXPECT_EQ(3, g_Party.GetStockCount(0, 2));
  EXPECT_EQ("#P7突き", g_Party.m_Texts[PARTY_TEXT_SKILL]);
  Exec(Act(EACT_CREASESTOCK, {0, 2, -5}));
  EXPECT_EQ(0, g_Party.GetStockCount(0, 2));

  auto Goods = [](int nSkill) {
    for (const cHasSkill& e : g_Party.m_ShopGoods[0])
      if (e.m_nSkill == nSkill) return e.m_nCount;
    return -1;
  };
  Exec(Act(EACT_ADDSHOPSKILL, {0, 1, 0, 2}));
  Exec(Act(EACT_ADDSHOPSKILL, {0, 1, 0, 3}));
  EXPECT_EQ(5, Goods(1));
  Exec(Act(EACT_ADDSHOPSKILL, {0, 2, 1, 0}));
  Exec(Act(EACT_ADDSHOPSKILL, {0, 2, 0, 4}));
  EXPECT_EQ(GOODS_UNLIMITED, Goods(2)) << "unlimited stays unlimited";

  // Ranks 3-4 of list 0: skill 1 (rank 1-3, rarity 100) and skill 2 (rank 6-9).
  ASSERT_GE(g_SkillLists[0].m_Skills.Size(), 3);
  g_SkillLists[0].m_Skills[1].m_nRankMin = 1;
  g_SkillLists[0].m_Skills[1].m_nRankMax = 3;
  g_SkillLists[0].m_Skills[1].m_nRarity = 100;
  g_SkillLists[0].m_Skills[2].m_nRankMin = 6;
  g_SkillLists[0].m_Skills[2].m_nRankMax = 9;
  g_SkillLists[0].m_Skills[2].m_nRarity = 100;
  g_SkillLists[0].m_Skills[1].m_strName = "斬り";
  Exec(Act(EACT_GETRANDOMSKILL, {0, 3, 4, 0, 3}));
  EXPECT_EQ(3, g_Party.GetStockCount(0, 1)) << "three draws of the one candidate";
  EXPECT_EQ(0, g_Party.GetStockCount(0, 2));
  EXPECT_EQ("#P0斬り", g_Party.m_Texts[PARTY_TEXT_SKILL]);
  Exec(Act(EACT_GETRANDOMSKILL, {0, 3, 4, 1, 2}));
  EXPECT_EQ(7, Goods(1)) << "mode 1 adds to the shop";
  g_Party.m_Texts[PARTY_TEXT_SKILL] = "";
  Exec(Act(EACT_GETRANDOMSKILL, {0, 10, 12, 0, 1}));
  EXPECT_EQ("", g_Party.m_Texts[PARTY_TEXT_SKILL]) << "no candidate: nothing happens";
}

TEST_F(StartEventTest, HireListTakesAndGivesBack) {
  g_Party.m_HireList.Clear();
  g_FriendList[2].m_bHireAnyTimes = 0;
  g_FriendList[3].m_bHireAnyTimes = 1;  // never twice in the list
  struct Case {
    int nAlly, nChange;
    std::vector<int> list;
    const char* lpChara;
  } cases[] = {
      {2, 2, {2, 2}, "ベル"},       {3, 2, {2, 2, 3}, "セラ"}, {2, -1, {2, 3}, "ベル"},
      {0, 1, {2, 3}, "ベル"},       {9, 1, {2, 3}, "ベル"},    {3, -3, {2}, "セラ"},
  };
  for (const Case& c : cases) {
    Exec(Act(EACT_CHANGEFRIENDSHOP, {c.nAlly, c.nChange}));
    std::vector<int> list;
    for (const cFriend& f : g_Party.m_HireList) list.push_back(f.m_nNo);
    EXPECT_EQ(c.list, list) << c.nAlly << " " << c.nChange;
    EXPECT_EQ(c.lpChara, g_Party.m_Texts[PARTY_TEXT_CHARA]) << c.nAlly << " " << c.nChange;
  }
}

TEST_F(StartEventTest, PartyChangesKeepTheLeader) {
  struct Case {
    int nAlly, nChange;
    std::vector<std::string> members;
  } cases[] = {
      {2, 1, {"*ベル"}},
      {3, 2, {"*ベル", "セラ", "セラ"}},
      {2, -1, {"*ベル", "セラ", "セラ"}},
      {3, -5, {"*ベル"}},
      {1, 1, {"*ベル", "アル"}},
  };
  for (const Case& c : cases) {
    Exec(Act(EACT_CHANGEPARTY, {c.nAlly, c.nChange}));
    EXPECT_EQ(c.members, MemberNames()) << c.nAlly << " " << c.nChange;
  }
  EXPECT_EQ("アル", g_Party.m_Texts[PARTY_TEXT_CHARA]);
  EXPECT_EQ("ベル", g_Party.m_Texts[PARTY_TEXT_LEADER]);
  Exec(Act(EACT_CHANGEPARTY, {3, 70}));
  EXPECT_EQ(MEMBER_SLOT_COUNT, CountPartyMembers(g_Members));
}

TEST_F(StartEventTest, StartEventSkipsKindsWithoutAnExecutor) {
  cEvent event;
  event.m_Pages[0].m_Acts.Clear();
  for (const cEventAct& act : {Act(EACT_CHANGEPARTY, {1, 1}), Act(EACT_MESSAGE, {}), Act(EACT_ACQUIRESKILL, {0, 1}),
                               Act(EACT_STAGECLEAR, {}), Act(EACT_CREASESALT, {250})})
    event.m_Pages[0].m_Acts.PushBack(act);
  RunStartEvent(event);
  EXPECT_EQ(std::vector<std::string>({"*アル"}), MemberNames());
  EXPECT_EQ(250, g_Party.GetMoney());
  EXPECT_EQ(-1, g_Members[0].FindLearnedSlot(0, 1)) << "learning is the map's";
}

TEST_F(StartEventTest, NextRoundClearsTheStagesButTheFirst) {
  g_WorldMap.Resize(10, 10);
  g_WorldMap.m_nStartX = 2;
  g_WorldMap.m_nStartY = 7;
  g_Party.m_nWorldX = g_Party.m_nWorldY = 5;
  g_Party.m_StageCleared.SetAll(1);
  g_Party.m_nLap = 1;
  g_Party.StartNextRound();
  EXPECT_EQ(2, g_Party.m_nLap);
  EXPECT_EQ(1, g_Party.m_StageCleared[0]);
  EXPECT_EQ(0, g_Party.m_StageCleared[1]);
  EXPECT_EQ(0, g_Party.m_StageCleared[999]);
  EXPECT_EQ(2, g_Party.m_nWorldX);
  EXPECT_EQ(7, g_Party.m_nWorldY);
}

// The sample project's events: "初めから" on the title runs the start event, which
// gives the party its three members, the first of them as leader, and its money;
// the later stages hold actions of the other kinds.
class SampleEventTest : public ddtest::FontDrawTest {
 protected:
  void SetUp() override {
    ddtest::FontDrawTest::SetUp();
    StartScriptedInput();
    m_SavedParty = g_Party;
    m_SavedMembers = g_Members;
    m_In = std::make_unique<kit::CurrentFolderScope>(guikit::SampleDir());
  }
  void TearDown() override {
    m_In.reset();
    SetInputSource(nullptr, nullptr);
    g_Party = m_SavedParty;
    g_Members = m_SavedMembers;
    for (int nSlot : {11, 48}) DDReleaseSurface(&g_Surfaces[nSlot]);
    ddtest::FontDrawTest::TearDown();
  }
  // One frame's input with these keys held, then the scene's frame (none: input only).
  static void Frame(cScene* lpScene, std::set<int> keys = {}) {
    ScriptedKeys() = keys;
    g_InputStates[0].Poll(0, 3, 60);
    if (lpScene) lpScene->Frame();
  }

  kit::GlobalTablesScope m_Scope;
  std::unique_ptr<kit::CurrentFolderScope> m_In;
  cParty m_SavedParty;
  VECTOR_CLASS<cFriend> m_SavedMembers;
};

TEST_F(SampleEventTest, NewGameGetsItsLeaderFromTheStartEvent) {
  LoadSampleMapTables();
  ASSERT_TRUE(LoadVectorFile(&g_FriendList, "data\\database\\Friend.dat"));
  ASSERT_TRUE(g_WorldMap.LoadFromFile("data\\database\\WorldMap.dat"));
  ASSERT_TRUE(g_StartEvent.LoadFromFile("data\\database\\StartEvent.dat"));
  ClearMembers();
  g_SceneManager.m_nTitleChoice = 0;
  cTitleScene title;
  for (int i = 0; i < 100 && title.m_nState != 1; ++i) Frame(&title);
  ASSERT_EQ(1, title.m_nState);
  Frame(&title, {'Z'});
  EXPECT_EQ(SCENE_READY, g_SceneManager.m_nNext);
  std::vector<std::string> names;
  for (const cFriend& m : g_Members)
    if (m.m_nClass) names.push_back((m.m_bLeader ? "*" : "") + m.m_strName);
  EXPECT_EQ(std::vector<std::string>({"*アルス", "リーナ", "ガルド"}), names);
  EXPECT_EQ(0, FindLeaderMember());
  EXPECT_EQ("アルス", g_Party.m_Texts[PARTY_TEXT_LEADER]);
  EXPECT_EQ(500, g_Party.GetMoney());
  EXPECT_EQ(3, g_Members[0].m_nLevel) << "rebuilt at the ally's level";
  EXPECT_EQ(g_Members[0].m_Param[0].m_nBase, g_Members[0].m_Param[0].m_nValue) << "and fully recovered";
}

TEST_F(SampleEventTest, LaterStagesHoldTheOtherActionKinds) {
  LoadSampleMapTables();
  ASSERT_TRUE(LoadVectorFile(&g_FriendList, "data\\database\\Friend.dat"));
  std::set<int> kinds;
  for (const char* lpPath : {"data\\stg\\Stage02.stg2", "data\\stg\\Stage03.stg2"}) {
    ASSERT_TRUE(g_Stage.LoadFromFile(lpPath)) << lpPath;
    for (const cEvent& e : g_Stage.m_Events)
      for (const cEventPage& p : e.m_Pages)
        for (const cEventAct& a : p.m_Acts) kinds.insert(a.m_nKind);
  }
  for (int nKind : {EACT_WAIT, EACT_SETMAPCURSOR, EACT_CREASEENEMYGROUP, EACT_PUTFRIEND, EACT_CHANGEMAPCHIP,
                    EACT_PLAYSOUND, EACT_CHANGEBGM, EACT_STATUS, EACT_CREASESTOCK})
    EXPECT_EQ(1u, kinds.count(nKind)) << nKind;
}

// The second stage's events run through the map scene's handlers: the archer
// joins as a guest at the start, the reinforcements appear with the battle music,
// the gate opens.
TEST_F(SampleEventTest, SecondStageEventsPlayOnItsMap) {
  LoadSampleMapTables();
  ASSERT_TRUE(LoadVectorFile(&g_FriendList, "data\\database\\Friend.dat"));
  ASSERT_TRUE(g_WorldMap.LoadFromFile("data\\database\\WorldMap.dat"));
  ASSERT_TRUE(g_StartEvent.LoadFromFile("data\\database\\StartEvent.dat"));
  ASSERT_TRUE(g_Stage.LoadFromFile("data\\stg\\Stage02.stg2"));
  NewGame();
  int nPrevious = g_SceneManager.m_nPrevious, nCurrent = g_SceneManager.m_nCurrent;
  g_SceneManager.m_nPrevious = SCENE_WORLDMAP;
  g_SceneManager.m_nCurrent = SCENE_MAP;
  {
    // The events are away while the scene fades in (a message would wait on the
    // event thread); the test runs their pages itself.
    auto events = g_Stage.m_Events;
    g_Stage.m_Events.Clear();
    cMapScene scene;
    for (int i = 0; i < 200 && scene.m_nState <= 0; ++i) Frame(&scene);
    ASSERT_EQ(MAP_STATE_PREBATTLE, scene.m_nState);
    g_Stage.m_Events = events;
    // Runs the first page of the named event to its end, as the event thread does.
    auto RunPage = [&](const char* lpName, int nTiming) -> cEvent* {
      for (cEvent& e : g_Stage.m_Events) {
        if (e.m_strName != lpName) continue;
        scene.m_nTiming = nTiming;
        scene.m_pEvent = &e;
        scene.m_pPage = &e.m_Pages[0];
        for (cEventAct& act : e.m_Pages[0].m_Acts) {
          scene.m_nActStep = 0;
          int nFrames = 0;
          // Decide on every other frame closes the messages.
          while (!scene.RunAct(&act) && ++nFrames < 1000) Frame(nullptr, nFrames % 2 ? std::set<int>{'Z'} : std::set<int>{});
        }
        return &e;
      }
      ADD_FAILURE() << lpName;
      return nullptr;
    };
    RunPage("加勢", 21);
    cChara* lpArcher = scene.UnitAt(12, 13);
    ASSERT_NE(nullptr, lpArcher);
    EXPECT_EQ(1, lpArcher->m_nMapState[MAPSTATE_GUEST]);
    EXPECT_EQ(1, lpArcher->m_nMapState[MAPSTATE_JOIN_AFTER]);
    EXPECT_EQ(1, lpArcher->m_nMapState[MAPSTATE_FIXED]);
    EXPECT_EQ(lpArcher->m_strName, g_Party.m_Texts[PARTY_TEXT_CHARA]);

    EXPECT_EQ(nullptr, scene.UnitAt(8, 9));
    RunPage("援軍", 0);
    ASSERT_NE(nullptr, scene.UnitAt(8, 9));
    EXPECT_EQ(1, scene.UnitAt(18, 9)->m_nKind);
    EXPECT_EQ(8, g_Cursor.m_lpTop->m_nCol);
    EXPECT_EQ(9, g_Cursor.m_lpTop->m_nRow);
    EXPECT_EQ(4, g_Party.m_Bgm[BGM_KIND_STAGE]) << "the battle music on the stage";

    int nGate = g_Stage.CellIndex(13, 10);
    int nGateChip = g_Stage.m_Chips[nGate];
    cEvent* lpGate = RunPage("城門の仕掛け", 2);
    ASSERT_NE(nullptr, lpGate);
    EXPECT_NE(nGateChip, g_Stage.m_Chips[nGate]) << "the gate above the event became floor";
    EXPECT_EQ(1, lpGate->m_nEventVal) << "once";

    // The battle starts with the guest among the allies.
    ASSERT_EQ(1, scene.PlaceUnit(&g_Members[0], g_Stage.CellIndex(10, 14)));
    g_Cursor.Push(0);
    scene.m_nState = 7;  // "攻略開始"
    scene.m_nSubState = 0;
    for (int nKey : {0, VK_UP, 0, (int)'Z', 0}) Frame(&scene, nKey ? std::set<int>{nKey} : std::set<int>{});
    ASSERT_EQ(MAP_STATE_ALLY_PHASE, scene.m_nState);
    EXPECT_EQ(std::vector<cChara*>({&g_Members[0], lpArcher}),
              std::vector<cChara*>(scene.m_Allies.begin(), scene.m_Allies.end()));
  }
  g_SceneManager.m_nPrevious = nPrevious;
  g_SceneManager.m_nCurrent = nCurrent;
  g_EventThread.m_MsgList.Clear();
}

}  // namespace
