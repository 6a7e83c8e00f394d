// The player's whole road through the scene manager, on scripted keys and seeded
// rolls: the title's new game, the preparation, the world map, the first stage's
// opening message, deployment, turns of moving and fighting with the enemies
// acting and a member fallen, the clear with its reward; the world map and the
// preparation with the party healed and the fallen member revived; the second
// stage entered from the world map. A retry from the test menu on the first stage.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/engine/charatex.h"
#include "game/engine/font.h"
#include "game/engine/scenemanager.h"
#include "game/map/battlechara.h"
#include "model/loadorder.h"
#include "tests/game/mapplay.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/folder_scope.h"

namespace {

enum { SEED = 7, SE_STAGE_CLEAR = 17, STAGE_NO = 1, FALLEN = 2, CMD_REVIVE = 5 };

DWORD s_dwGameThread = 0;
int s_nEventPolls = 0;
std::vector<std::string> s_Shown;

// The game thread reads the test's keys. The event thread runs a page while the
// game thread waits for it: it reads the decide key pressed on every other poll
// while a message is open, and writes each message down.
SHORT WINAPI WholePlayKeys(int nVirtKey) {
  if (GetCurrentThreadId() == s_dwGameThread) return ScriptKeyState(nVirtKey);
  if (nVirtKey != 'Z' || !g_MapScene || !g_MapScene->m_Messages.Size()) return 0;
  const std::string& strText = g_MapScene->m_Messages.At(g_MapScene->m_Messages.Size() - 1).m_strText;
  if (s_Shown.empty() || s_Shown.back() != strText) s_Shown.push_back(strText);
  return ++s_nEventPolls % 2 ? 0 : (SHORT)0x8000;
}

class WholePlayTest : public MapPlayTest {
 protected:
  // The game's tables and start-up pictures as the program loads them, no
  // party yet, the title next, the rolls seeded.
  void SetUp() override {
    MapPlayTest::SetUp();
    m_bWholeGame = 1;
    m_bSavedFriendsLoaded = g_bFriendListLoaded;
    ASSERT_EQ(1, RunLoadSteps(g_GameTablesLoadOrder, 0, nullptr));
    for (Font& font : g_Fonts) font.Release();
    ASSERT_TRUE(ddtest::LoadPicturesLikeTheGame());
    LinkCharaSheetPairs();
    BuildClassCharaTextures();
    g_SaveSlotInfo.Clear();
    g_SaveSlotInfo.Resize(SAVE_SLOT_COUNT);
    ClearMembers();
    s_dwGameThread = GetCurrentThreadId();
    s_nEventPolls = 0;
    s_Shown.clear();
    SetInputSource(WholePlayKeys, NoJoystick);
    g_SceneManager.DeleteAll();
    g_SceneManager.m_nCurrent = SCENE_TITLE;
    g_SceneManager.m_nNext = 0;
    g_SceneManager.m_bKeepOthers = 0;
    m_nSavedTitleChoice = g_SceneManager.m_nTitleChoice;
    g_SceneManager.m_nTitleChoice = 0;
    srand(SEED);
  }
  void TearDown() override {
    g_SceneManager.DeleteAll();
    g_SceneManager.m_bKeepOthers = 0;
    ReleaseClassCharaTextures();
    g_bFriendListLoaded = m_bSavedFriendsLoaded;
    g_SceneManager.m_nTitleChoice = m_nSavedTitleChoice;
    MapPlayTest::TearDown();
  }
  // Frames until the scene is current and in the state; false after many.
  bool WaitScene(int nScene, int nState) {
    for (int i = 0; i < 600; ++i) {
      cScene* lpScene = g_SceneManager.Scene(g_SceneManager.m_nCurrent);
      if (g_SceneManager.m_nCurrent == nScene && lpScene && lpScene->m_nState == nState) return true;
      Frame();
    }
    return false;
  }
  // The world-map marker walked one cell.
  void WorldStep(int nKey) {
    Press(nKey);
    Frame();
  }
  // Frames until the map waits for the player again or the stage ends, through
  // the battles opened on the way.
  void Settle() {
    for (int i = 0; i < 3000; ++i) {
      if (g_SceneManager.m_nCurrent == SCENE_BATTLE) {
        ++m_nBattles;
        RunBattle();
      }
      if (g_SceneManager.m_nCurrent != SCENE_MAP || !g_MapScene) return;
      if ((Map().m_nState == MAP_STATE_ALLY_PHASE && Map().m_nSubState == 1) || StageOver()) return;
      Frame();
    }
    ADD_FAILURE() << "the map does not settle in state " << Map().m_nState;
  }
  // The stage ended: cleared, lost, or left.
  bool StageOver() {
    return g_SceneManager.m_nCurrent != SCENE_MAP || !g_MapScene || Map().m_nState == MAP_STATE_STAGE_CLEAR ||
           Map().m_nState == MAP_STATE_GAME_OVER;
  }
  std::vector<cChara*> EnemiesOnMap() {
    std::vector<cChara*> enemies;
    for (cChara* e : Map().m_Enemies)
      if (e->IsOnMap()) enemies.push_back(e);
    return enemies;
  }
  // The ally's move: beside an enemy it can reach, attacking it; else the free
  // cell of its reach nearest to an enemy, waiting there.
  void ActAlly(cChara* lpAlly) {
    cMapScene& scene = Map();
    int nBestX = lpAlly->m_nMapState[MAPSTATE_X], nBestY = lpAlly->m_nMapState[MAPSTATE_Y], nBest = INT_MAX;
    cChara* lpTarget = EnemyInReach(lpAlly, &nBestX, &nBestY);
    if (!lpTarget)
      for (int y = 0; y < g_Stage.m_nHeight; ++y)
        for (int x = 0; x < g_Stage.m_nWidth; ++x) {
          int c = scene.CellOf(x, y);
          if (scene.m_Reach[c] <= 0 || (scene.m_CellUnits[c] && scene.m_CellUnits[c] != lpAlly)) continue;
          for (cChara* e : EnemiesOnMap()) {
            int n = std::abs(x - e->m_nMapState[MAPSTATE_X]) + std::abs(y - e->m_nMapState[MAPSTATE_Y]);
            if (n < nBest) {
              nBest = n;
              nBestX = x;
              nBestY = y;
            }
          }
        }
    MoveUnit(lpAlly, nBestX, nBestY);
    if (HasFatalFailure()) return;
    std::vector<std::string> names = CommandNames();
    if (!lpTarget || std::find(names.begin(), names.end(), "戦闘") == names.end()) {
      ChooseCommand("待機");
      Settle();
      return;
    }
    ChooseCommand("戦闘");
    if (scene.m_nSubState == 2) Press('Z');  // the equipped skill in auto mode
    WalkTo(lpTarget->m_nMapState[MAPSTATE_X], lpTarget->m_nMapState[MAPSTATE_Y]);
    Press('Z');
    ++m_nAttacks;
    Settle();
  }
  // The ally turn ended through the map menu, opened on a cell without a unit.
  void EndTurn() {
    cMapScene& scene = Map();
    int x = 0, y = 0;
    while (scene.UnitAt(x, y)) ++x;
    WalkTo(x, y);
    Press('Z');
    ASSERT_EQ(MAP_STATE_MAP_MENU, scene.m_nState);
    ChooseLine(g_System.m_vMapSystemMenu, "ターン終了");
    Press(VK_UP);
    Press('Z');
  }

  // Every used member slot at full HP and SP without map flags.
  static void ExpectPartyRested(const char* lpWhere) {
    for (const cFriend& m : g_Members) {
      if (!m.m_nClass) continue;
      EXPECT_EQ(m.m_Param[0].m_nBase, m.m_Param[0].m_nValue) << lpWhere << ": HP of " << m.m_strName;
      EXPECT_EQ(m.m_Param[1].m_nBase, m.m_Param[1].m_nValue) << lpWhere << ": SP of " << m.m_strName;
      for (int w : {MAPSTATE_ON_MAP, MAPSTATE_FIXED, MAPSTATE_ACTED, MAPSTATE_DEAD})
        EXPECT_EQ(0, m.m_nMapState[w]) << lpWhere << ": flag " << w << " of " << m.m_strName;
    }
  }
  // The world-map marker walked along the keys, one cell each.
  void WorldWalk(std::initializer_list<int> keys) {
    for (int nKey : keys) WorldStep(nKey);
  }
  // From the preparation: cancel leaves for the world map, the marker walks to
  // "はじまりの草原" and its question is answered "ステージに挑む".
  void EnterFirstStage() {
    Press('X');
    ASSERT_TRUE(WaitScene(SCENE_WORLDMAP, 1));
    WorldStep(VK_UP);
    for (int i = 0; i < 7; ++i) WorldStep(VK_RIGHT);
    WorldWalk({VK_UP, VK_UP});
    ASSERT_EQ(2, g_SceneManager.m_pWorldMap->m_nState) << "the first stage's question";
    Press(VK_UP);
    Press('Z');
    ASSERT_TRUE(WaitScene(SCENE_MAP, MAP_STATE_PREBATTLE));
  }

  int m_nAttacks = 0;  // battles the allies opened
  int m_nBattles = 0;  // and all battles
  int m_bSavedFriendsLoaded = 0;
  int m_nSavedTitleChoice = 0;
};

TEST_F(WholePlayTest, TheWholeRoadThroughTwoStages) {
  // The title: "初めから" runs the start event and opens the preparation.
  ASSERT_TRUE(WaitScene(SCENE_TITLE, 1));
  Press('Z');
  ASSERT_TRUE(WaitScene(SCENE_READY, 1));
  ASSERT_EQ(0, FindLeaderMember());
  int nGold = g_Party.GetMoney();
  EXPECT_EQ(500, nGold);
  // The third member will fall; one of its skills goes back to the stock then.
  ASSERT_NE(0, g_Members[FALLEN].m_nClass);
  const std::string strFallen = g_Members[FALLEN].m_strName;
  int nLostList = 0, nLostSkill = 0;
  ASSERT_TRUE(MarkSkillLostOnDeath(&g_Members[FALLEN], &nLostList, &nLostSkill));
  const int nStock = g_Party.GetStockCount(nLostList, nLostSkill);
  // Cancel leaves for the world map at the royal capital; the road leads east
  // over the bridge and north to "はじまりの草原", whose question comes at once.
  Press('X');
  ASSERT_TRUE(WaitScene(SCENE_WORLDMAP, 1));
  EXPECT_EQ(4, g_Cursor.m_lpTop->m_nCol);
  EXPECT_EQ(14, g_Cursor.m_lpTop->m_nRow);
  WorldStep(VK_UP);
  for (int i = 0; i < 7; ++i) WorldStep(VK_RIGHT);
  WorldStep(VK_UP);
  ASSERT_EQ(11, g_Cursor.m_lpTop->m_nCol);
  ASSERT_EQ(12, g_Cursor.m_lpTop->m_nRow);
  WorldStep(VK_UP);
  ASSERT_EQ(2, g_SceneManager.m_pWorldMap->m_nState) << "the stage's question";
  Press(VK_UP);  // "ステージに挑む"
  Press('Z');
  // The map fades in with its opening message, closed with decide.
  ASSERT_TRUE(WaitScene(SCENE_MAP, MAP_STATE_PREBATTLE));
  ASSERT_FALSE(s_Shown.empty());
  EXPECT_EQ(0u, s_Shown[0].find("はじまりの草原")) << s_Shown[0];
  EXPECT_NE(std::string::npos, s_Shown[0].find("敵を全て倒そう。"));
  // Every member to a start cell, then the battle begins.
  const cGroupPos& start = Group("出撃位置");
  for (int k = 0; k < 3; ++k) Deploy(k, start.m_Cells[k]);
  ChooseLine(g_System.m_vStageReadyMenu, "攻略開始");
  Press(VK_UP);
  Press('Z');
  EXPECT_EQ(g_Party.GetScalePtVal(), Map().m_nDifficulty);
  // The third member falls in its first battle: its defeat written back as a
  // battle writes it.
  cBattleChara fallen;
  fallen.SetFromChara(&g_Members[FALLEN]);
  fallen.m_Param[0].m_nValue = 0;
  fallen.m_nDefeated = BATTLE_DEFEAT_SHOWN;
  RenewMapChara(&fallen);
  EXPECT_FALSE(g_Members[FALLEN].IsOnMap());
  Settle();
  // Turns until the stage ends: every ally acts, then the enemies (the turn
  // ends by itself once every ally has acted, else through the map menu).
  int nTurns = 0;
  for (; nTurns < 30 && !StageOver(); ++nTurns) {
    int nTurn = Map().m_nTurn;
    std::vector<cChara*> allies(Map().m_Allies.begin(), Map().m_Allies.end());
    for (cChara* lpAlly : allies) {
      if (StageOver() || Map().m_nState != MAP_STATE_ALLY_PHASE) break;
      if (!lpAlly->IsOnMap() || lpAlly->m_nMapState[MAPSTATE_ACTED]) continue;
      ActAlly(lpAlly);
      ASSERT_FALSE(HasFatalFailure());
    }
    if (StageOver()) break;
    if (Map().m_nState == MAP_STATE_ALLY_PHASE && Map().m_nTurn == nTurn) EndTurn();
    Settle();
  }
  ASSERT_EQ(SCENE_MAP, g_SceneManager.m_nCurrent) << "the map was left";
  ASSERT_EQ(MAP_STATE_STAGE_CLEAR, Map().m_nState) << "after " << nTurns << " turns";
  Frame();
  EXPECT_GT(m_nAttacks, 0);
  EXPECT_GT(m_nBattles, m_nAttacks) << "the enemies attacked too";
  EXPECT_TRUE(EnemiesOnMap().empty());
  EXPECT_EQ("敵を全て倒した！", s_Shown.back());
  EXPECT_NE(RecordedSounds().end(), std::find(RecordedSounds().begin(), RecordedSounds().end(), SE_STAGE_CLEAR));
  int nTurn = Map().m_nTurn, nReward = Map().m_nReward;
  EXPECT_EQ(300 - 15 * (nTurn - 1), nReward) << "turn " << nTurn;
  // The fallen member waits in the revive list; someone else is hurt.
  EXPECT_EQ(0, g_Members[FALLEN].m_nClass);
  ASSERT_EQ(1, g_Party.m_ReviveList.Size()) << "the third member fell";
  EXPECT_EQ(strFallen, g_Party.m_ReviveList[0].m_strName);
  EXPECT_TRUE(std::any_of(g_Members.begin(), g_Members.end(), [](const cFriend& m) {
    return m.m_nClass && m.m_Param[0].m_nValue < m.m_Param[0].m_nBase;
  })) << "a member was hurt";
  // Decide ends the shaking picture, then the stage: cleared, back to the world map.
  Press('Z');
  Press('Z');
  ASSERT_TRUE(WaitScene(SCENE_WORLDMAP, 1));
  EXPECT_EQ(1, g_Party.m_StageCleared[STAGE_NO]);
  EXPECT_EQ(11, g_Cursor.m_lpTop->m_nCol);
  EXPECT_EQ(11, g_Cursor.m_lpTop->m_nRow);
  EXPECT_GE(g_Party.GetMoney(), nGold + nReward);
  // The world map: everyone rested; the fallen at full strength in the revive
  // list, its skill lost on death back in the stock.
  ExpectPartyRested("world map");
  const cFriend& waiting = g_Party.m_ReviveList[0];
  EXPECT_EQ(waiting.m_Param[0].m_nBase, waiting.m_Param[0].m_nValue);
  EXPECT_EQ(waiting.m_Param[1].m_nBase, waiting.m_Param[1].m_nValue);
  EXPECT_FALSE(HoldsSkill(waiting, nLostList, nLostSkill));
  EXPECT_EQ(nStock + 1, g_Party.GetStockCount(nLostList, nLostSkill));
  // The preparation: "復活" takes the first of the revive list back for its price.
  Press('X');
  ASSERT_TRUE(WaitScene(SCENE_READY, 1));
  ExpectPartyRested("preparation");
  int nMoney = g_Party.GetMoney(), nPrice = g_Party.m_ReviveList[0].GetHirePrice2();
  Presses(VK_DOWN, cCmd::GetCursorPos(CMD_REVIVE, g_System.m_vReadyMenu));
  Press('Z');
  Press('Z');
  Press(VK_UP);
  Press('Z');
  Press('X');
  ASSERT_EQ(0, g_Party.m_ReviveList.Size()) << "revived";
  EXPECT_EQ(nMoney - nPrice, g_Party.GetMoney());
  const cFriend* lpBack = nullptr;
  for (const cFriend& m : g_Members)
    if (m.m_nClass && m.m_strName == strFallen) lpBack = &m;
  ASSERT_TRUE(lpBack) << "a member again";
  EXPECT_EQ(lpBack->m_Param[0].m_nBase, lpBack->m_Param[0].m_nValue);
  ExpectPartyRested("after the revival");
  // Back on the world map, along the road north-east to the old castle.
  Press('X');
  ASSERT_TRUE(WaitScene(SCENE_WORLDMAP, 1));
  WorldWalk({VK_UP, VK_UP, VK_UP, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_UP, VK_RIGHT, VK_RIGHT});
  ASSERT_EQ(17, g_Cursor.m_lpTop->m_nCol);
  ASSERT_EQ(7, g_Cursor.m_lpTop->m_nRow);
  WorldStep(VK_UP);
  ASSERT_EQ(2, g_SceneManager.m_pWorldMap->m_nState) << "the second stage's question";
  Press(VK_UP);
  Press('Z');
  ASSERT_TRUE(WaitScene(SCENE_MAP, MAP_STATE_PREBATTLE));
  EXPECT_EQ("古城の攻防", g_Stage.m_strName);
  EXPECT_TRUE(std::any_of(s_Shown.begin(), s_Shown.end(), [](const std::string& str) {
    return str.find("古城の攻防") == 0;
  })) << "its opening message";
  EXPECT_EQ(2, g_Party.m_nStageNo);
  // The party enters it rested, the revived member among them.
  for (const cFriend& m : g_Members) {
    if (m.m_nClass) {
      EXPECT_EQ(m.m_Param[0].m_nBase, m.m_Param[0].m_nValue) << m.m_strName;
    }
  }
  EXPECT_TRUE(lpBack->m_nClass && lpBack->m_strName == strFallen);
}

// In a project where the leader may fall: the leader falls and the stage is
// cleared; the preparation chooses a new leader, then revives the old one. One
// member leads, and the world map and the next stage name the same one.
TEST_F(WholePlayTest, ARevivedLeaderLeavesTheNewLeaderAlone) {
  ASSERT_TRUE(WaitScene(SCENE_TITLE, 1));
  Press('Z');
  ASSERT_TRUE(WaitScene(SCENE_READY, 1));
  ASSERT_EQ(0, FindLeaderMember());
  ASSERT_NE(0, g_Members[1].m_nClass);
  const std::string strOld = g_Members[0].m_strName, strNew = g_Members[1].m_strName;
  ASSERT_NO_FATAL_FAILURE(EnterFirstStage());
  const cGroupPos& start = Group("出撃位置");
  for (int k = 0; k < 3; ++k) Deploy(k, start.m_Cells[k]);
  ChooseLine(g_System.m_vStageReadyMenu, "攻略開始");
  Press(VK_UP);
  Press('Z');
  ASSERT_EQ(MAP_STATE_ALLY_PHASE, Map().m_nState);
  // The leader falls; the stage is cleared as an event clears it.
  cBattleChara fallen;
  fallen.SetFromChara(&g_Members[0]);
  fallen.m_Param[0].m_nValue = 0;
  fallen.m_nDefeated = BATTLE_DEFEAT_SHOWN;
  g_BattleRequest.m_nKind = BATTLE_KIND_MAP;  // written back as a map battle writes it
  RenewMapChara(&fallen);
  EXPECT_EQ(BATTLE_DEFEAT_SHOWN, g_Members[0].m_nMapState[MAPSTATE_DEAD]);
  Map().m_nState = MAP_STATE_STAGE_CLEAR;
  Map().m_nSubState = 0;
  Frame();
  Press('Z');
  Press('Z');
  ASSERT_TRUE(WaitScene(SCENE_WORLDMAP, 1));
  ASSERT_EQ(1, g_Party.m_ReviveList.Size());
  EXPECT_EQ(strOld, g_Party.m_ReviveList[0].m_strName);
  EXPECT_EQ(-1, FindLeaderMember()) << "no leader until one is chosen";
  // The preparation: "リーダー" on the second member, then "復活".
  Press('X');
  ASSERT_TRUE(WaitScene(SCENE_READY, 1));
  ChooseLine(g_System.m_vReadyMenu, "リーダー");
  Press(VK_RIGHT);
  Press('Z');
  ASSERT_EQ(1, g_SceneManager.m_pReady->m_nState) << "back in the main menu";
  EXPECT_EQ(1, FindLeaderMember());
  ChooseLine(g_System.m_vReadyMenu, "復活");
  Press('Z');
  Press(VK_UP);
  Press('Z');
  Press('X');
  ASSERT_EQ(0, g_Party.m_ReviveList.Size()) << "revived";
  int nLeaders = 0;
  for (const cFriend& m : g_Members)
    if (m.m_nClass && m.m_bLeader) ++nLeaders;
  EXPECT_EQ(1, nLeaders);
  EXPECT_EQ(strOld, g_Members[0].m_strName) << "the old leader is back in its slot";
  // The world map asks for a leader by the first marked member, the map takes the
  // last: both find the new one.
  Press('X');
  ASSERT_TRUE(WaitScene(SCENE_WORLDMAP, 1));
  EXPECT_EQ(1, FindLeaderMember());
  EXPECT_EQ(strNew, g_Party.m_Texts[PARTY_TEXT_LEADER]);
  WorldWalk({VK_UP, VK_UP, VK_UP, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_UP, VK_RIGHT, VK_RIGHT});
  WorldStep(VK_UP);
  ASSERT_EQ(2, g_SceneManager.m_pWorldMap->m_nState) << "the second stage's question";
  Press(VK_UP);
  Press('Z');
  ASSERT_TRUE(WaitScene(SCENE_MAP, MAP_STATE_PREBATTLE));
  EXPECT_EQ(&g_Members[1], Map().m_pLeader);
  EXPECT_EQ(strNew, g_Party.m_Texts[PARTY_TEXT_LEADER]);
}

// The first stage entered from the world map and retried twice from the test
// menu, on a copy of the sample. The first retry reads the stage file again (an
// author changed its name meanwhile) without a line in the report; the second
// finds the file gone, reports it by name and plays the stage as it was at the
// first entry. Both bring back the party, the members and the system data of the
// first entry, whatever the play changed.
TEST_F(WholePlayTest, ARetryReadsTheStageFileAgain) {
  const std::string strDir = guikit::MakeTempDir("retry_project");
  ASSERT_TRUE(guikit::CopyTree(guikit::SampleDir(), strDir));
  kit::CurrentFolderScope in(strDir);
  guikit::ReportLogFile log("retry_report");
  ASSERT_TRUE(WaitScene(SCENE_TITLE, 1));
  Press('Z');
  ASSERT_TRUE(WaitScene(SCENE_READY, 1));
  ASSERT_NO_FATAL_FAILURE(EnterFirstStage());
  ASSERT_TRUE(g_Party.m_pStagePage);
  const std::string strStage = g_Party.m_pStagePage->m_strStagePath;
  EXPECT_EQ("はじまりの草原", g_Stage.m_strName);
  VECTOR_CLASS<cFriend> members = g_Members;
  cParty party = g_Party;
  cSystem system = g_System;
  struct CASE {
    bool bFileGone;
    const char* lpStageName;  // after the retry
  } kCases[] = {{false, "改めた草原"}, {true, "はじまりの草原"}};
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.lpStageName);
    if (c.bFileGone) {
      ASSERT_TRUE(DeleteFileA(strStage.c_str()));
    } else {
      cStage changed;
      ASSERT_EQ(1, changed.LoadFromFile(strStage.c_str()));
      changed.m_strName = c.lpStageName;
      ASSERT_EQ(1, changed.SaveToFile(strStage.c_str()));
    }
    // Into the ally phase with every member on a start cell; then the play
    // changes the members, the party, the system and the stage.
    const cGroupPos& start = Group("出撃位置");
    for (int k = 0; k < 3; ++k) Deploy(k, start.m_Cells[k]);
    ChooseLine(g_System.m_vStageReadyMenu, "攻略開始");
    Press(VK_UP);
    Press('Z');
    Settle();
    ASSERT_EQ(MAP_STATE_ALLY_PHASE, Map().m_nState);
    g_Members[0].m_nLevel += 5;
    g_Party.AddPtVal(0, 1000);
    g_System.m_nExBase += 7;
    g_Stage.m_strName = "changed by an event";
    // The test menu (button 7 on the free map cursor), its retry, confirmed.
    Press('F');
    ASSERT_EQ(22, Map().m_nState) << "the test menu";
    ChooseLine(Map().m_SysCmds, "このステージをリトライ");
    Press(VK_UP);
    Press('Z');
    ASSERT_EQ(SCENE_MAP, g_SceneManager.m_nNext);
    ASSERT_TRUE(WaitScene(SCENE_MAP, MAP_STATE_PREBATTLE));
    EXPECT_EQ(c.lpStageName, g_Stage.m_strName);
    for (int k = 0; k < MEMBER_SLOT_COUNT; ++k) EXPECT_TRUE(g_Members[k].IsEqual(&members[k])) << "member " << k;
    EXPECT_TRUE(g_Party.IsEqual(&party));
    EXPECT_TRUE(g_System.IsEqual(&system));
    // The report: no fallback line after a stage file read again; one naming the
    // file after the file went away.
    const std::string strText = log.Text(), strFallback = " を読み込めないため、最初に入ったときのステージで再開します";
    EXPECT_EQ(c.bFileGone, strText.find(strFallback) != std::string::npos) << strText;
    if (c.bFileGone) {
      EXPECT_NE(std::string::npos, strText.find(strStage + strFallback + "\r\n")) << strText;
      EXPECT_EQ(std::string::npos, strText.find("\r\n\r\n")) << "no empty line: " << strText;
    }
  }
}

}  // namespace
