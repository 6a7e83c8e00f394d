// The map scene's event actions of kinds 3 to 23, each run through the scene's
// handler table on a small stage: the map, its units, sound and music, variables,
// status and skills. The executors they share with the start event have their own
// tests (startevent_test.cpp).
#include <algorithm>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "game/engine/app.h"
#include "game/engine/framerate.h"
#include "game/engine/gameview.h"
#include "game/map/charalogic.h"
#include "game/map/guestallies.h"
#include "game/map/mapscene.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "tests/game/eventworld.h"
#include "tests/guikit/guikit.h"

namespace {

std::vector<int> s_Sounds;

LRESULT CALLBACK SoundWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_GAME_SE) s_Sounds.push_back((int)wParam);
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

using eventworld::Act;

// A stage of 8 x 6 plains with position group 1 at (6, 4) and (7, 5), an event at
// (2, 3), allies 1 to 3 of class 1 in the table, enemy 1, the leader on (4, 1).
class EventActTest : public eventworld::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    m_hSavedGame = g_hWndGame;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = SoundWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "EventActSounds";
    RegisterClassA(&wc);
    g_hWndGame = CreateWindowA("EventActSounds", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    s_Sounds.clear();
    g_Stage = cStage();
    g_Stage.Resize(8, 6);
    g_Stage.m_Events.Clear();
    g_Stage.m_PutEnemies.Clear();
    g_Stage.m_GroupPos.Resize(2);
    g_Stage.m_GroupPos[1].m_Cells.Clear();
    g_Stage.m_GroupPos[1].m_Cells.PushBack(cCellPos{6, 4});
    g_Stage.m_GroupPos[1].m_Cells.PushBack(cCellPos{7, 5});
    g_Stage.m_GroupPos[1].m_nCenterX = 6;
    g_Stage.m_GroupPos[1].m_nCenterY = 4;
    cEvent event;
    event.m_nX = 2;
    event.m_nY = 3;
    g_Stage.m_Events.PushBack(event);
    g_EnemyList.Clear();
    g_EnemyList.Resize(2);
    g_EnemyList[1].m_nNo = 1;
    g_EnemyList[1].m_nClass = 1;
    g_EnemyList[1].ApplyClass(false);
    g_Members[0] = g_FriendList[1];
    g_Party.SetLeader(0);
    g_GuestAllies.clear();
    g_Cursor.Reset();
    m_pScene = std::make_unique<cMapScene>();
    m_pScene->PrepareCells();
    m_pScene->m_pEvent = &g_Stage.m_Events[0];
    m_pScene->m_pPage = &g_Stage.m_Events[0].m_Pages[0];
    m_pScene->m_pLeader = &g_Members[0];
    Stand(&g_Members[0], 4, 1, m_pScene->m_Allies);
  }
  void TearDown() override {
    m_pScene.reset();
    g_GuestAllies.clear();
    DestroyWindow(g_hWndGame);
    g_hWndGame = m_hSavedGame;
    g_Cursor.Reset();
    g_EventThread.m_MsgList.Clear();
    WorldTest::TearDown();
  }
  // Runs the action to its end as the event thread does; the frames it waited.
  int Run(cEventAct act) {
    cMapScene& scene = *m_pScene;
    scene.m_nActStep = 0;
    int nFrames = 0;
    while (!scene.RunAct(&act) && nFrames < 10000) ++nFrames;
    return nFrames;
  }
  void Stand(cChara* lpUnit, int x, int y, std::list<cChara*>& side) {
    lpUnit->m_nMapState[MAPSTATE_ON_MAP] = 1;
    side.push_back(lpUnit);
    m_pScene->SetUnitCell(lpUnit, x, y);
  }
  // An enemy of group g on (x, y), on the map when its group shows.
  cChara* Enemy(int x, int y, int g) {
    cPutEnemy p;
    p.m_nEnemy = 1;
    p.m_nX = x;
    p.m_nY = y;
    p.m_bGroup = g != 0;
    p.m_nGroup = g;
    m_pScene->PutEnemyUnit((int)m_pScene->m_Enemies.size(), p, 0);
    return m_pScene->m_Enemies.back();
  }
  static std::vector<int> Cell(cChara* lpUnit) {
    return {lpUnit->m_nMapState[MAPSTATE_ON_MAP], lpUnit->m_nMapState[MAPSTATE_X], lpUnit->m_nMapState[MAPSTATE_Y]};
  }

  std::unique_ptr<cMapScene> m_pScene;
  HWND m_hSavedGame = nullptr;
};

TEST_F(EventActTest, WaitLastsItsTenthsAtEveryFrameRate) {
  int nSavedRate = g_FrameRate;
  struct Case {
    int nTenths, nFps, nFrames;
  } cases[] = {{0, 60, 0}, {10, 30, 30}, {10, 60, 60}, {3, 20, 6}};
  for (const Case& c : cases) {
    SetFrameRate(c.nFps);
    EXPECT_EQ(c.nFrames, Run(Act(EACT_WAIT, {c.nTenths}))) << c.nTenths << " at " << c.nFps;
  }
  SetFrameRate(nSavedRate);
}

TEST_F(EventActTest, MapCursorCentresTheViewOnTheChosenCell) {
  struct Case {
    const char* lpName;
    std::vector<int> params;
    bool bLeaderOnMap;
    int nCol, nRow;
  } cases[] = {
      {"event", {0, 1, 0, 0}, true, 2, 3},
      {"leader", {1, 1, 0, 0}, true, 4, 1},
      {"leader off the map", {1, 1, 0, 0}, false, 0, 0},
      {"group", {2, 1, 0, 0}, true, 6, 4},
      {"cell", {3, 1, 7, 5}, true, 7, 5},
  };
  for (const Case& c : cases) {
    g_Cursor.Reset();
    g_Members[0].m_nMapState[MAPSTATE_ON_MAP] = c.bLeaderOnMap;
    cEventAct act = Act(EACT_SETMAPCURSOR, {});
    for (int i = 0; i < 4; ++i) act.m_Params[i] = c.params[i];
    Run(act);
    EXPECT_EQ(c.nCol, g_Cursor.m_lpTop->m_nCol) << c.lpName;
    EXPECT_EQ(c.nRow, g_Cursor.m_lpTop->m_nRow) << c.lpName;
    if (c.bLeaderOnMap) {
      EXPECT_EQ(c.nCol - 9, m_pScene->m_nViewX) << c.lpName;
      EXPECT_EQ(c.nRow - 7, m_pScene->m_nViewY) << c.lpName;
      EXPECT_EQ(288, g_Cursor.m_lpTop->m_nX);
      EXPECT_EQ(224, g_Cursor.m_lpTop->m_nY);
    }
  }
}

TEST_F(EventActTest, WarpMovesTheTargetOrTheLeaderOntoAFreeCell) {
  cChara* lpEnemy = Enemy(0, 0, 0);
  struct Case {
    const char* lpName;
    bool bTarget;
    int nWho, x, y;
    std::vector<int> leader;
  } cases[] = {
      {"the leader onto a free cell", false, 1, 5, 5, {1, 5, 5}},
      {"onto its own cell", false, 1, 5, 5, {1, 5, 5}},
      {"onto another unit, whatever P3 says", false, 1, 0, 0, {1, 5, 5}},
      {"the trigger target", true, 0, 3, 2, {1, 3, 2}},
      {"no trigger target", false, 0, 1, 1, {1, 3, 2}},
  };
  for (const Case& c : cases) {
    m_pScene->m_Targets.clear();
    if (c.bTarget) m_pScene->m_Targets.push_back(&g_Members[0]);
    Run(Act(EACT_WARP, {c.nWho, c.x, c.y, 0}));
    EXPECT_EQ(c.leader, Cell(&g_Members[0])) << c.lpName;
  }
  EXPECT_EQ(lpEnemy, m_pScene->UnitAt(0, 0));
  EXPECT_EQ(&g_Members[0], m_pScene->UnitAt(3, 2));
  EXPECT_EQ(nullptr, m_pScene->UnitAt(5, 5)) << "the old cell is cleared";
}

TEST_F(EventActTest, EnemyGroupAppearsAndWithdraws) {
  cChara* lpFree = Enemy(1, 4, 3);
  cChara* lpBlocked = Enemy(4, 1, 3);  // under the leader
  ASSERT_EQ(0, lpFree->m_nMapState[MAPSTATE_ON_MAP]);
  struct Case {
    const char* lpName;
    int nShow, bExact, nTiming;
    std::vector<int> free, blocked;
    int bArea;
  } cases[] = {
      {"appears, exact: the occupied cell refuses", 1, 1, 0, {1, 1, 4}, {0, 4, 1}, 1},
      {"ON again does nothing", 1, 0, 0, {1, 1, 4}, {0, 4, 1}, 0},
      {"withdraws at the stage start without its area", 0, 0, 21, {0, 1, 4}, {0, 4, 1}, 0},
      {"appears near its cell when not exact", 1, 0, 0, {1, 1, 4}, {1, 4, 0}, 1},
  };
  for (const Case& c : cases) {
    m_pScene->m_GroupAreas.Clear();
    m_pScene->m_nTiming = c.nTiming;
    Run(Act(EACT_CREASEENEMYGROUP, {3, c.nShow, c.bExact}));
    EXPECT_EQ(c.free, Cell(lpFree)) << c.lpName;
    EXPECT_EQ(c.blocked, Cell(lpBlocked)) << c.lpName;
    EXPECT_EQ(c.bArea, m_pScene->m_GroupAreas.Size() > 3) << c.lpName;
    EXPECT_EQ(c.nShow, m_pScene->m_GroupShown[3]) << c.lpName;
  }
  EXPECT_EQ(lpFree, m_pScene->UnitAt(1, 4));
  EXPECT_EQ(lpBlocked, m_pScene->UnitAt(4, 0));
}

TEST_F(EventActTest, EnemyCopyStandsBeforeItsSource) {
  m_pScene->m_GroupShown[2] = 1;
  cChara* lpOther = Enemy(7, 0, 5);
  cChara* lpSource = Enemy(2, 2, 2);
  lpSource->m_Param[0].m_nValue = 7;
  struct Case {
    const char* lpName;
    int bExact, bKeep;
    size_t nEnemies;
    int bKeptHp, bCopyOnMap, bActed;
  } cases[] = {
      {"exact on the source's cell fails", 1, 0, 3, 0, 0, 0},
      {"fresh values", 0, 0, 4, 0, 1, 1},
      {"remaining HP with the box ticked", 0, 1, 5, 1, 1, 1},
  };
  for (const Case& c : cases) {
    lpSource->m_nMapState[MAPSTATE_ACTED] = 0;
    Run(Act(EACT_COPYENEMY, {2, c.bExact, c.bKeep}));
    ASSERT_EQ(c.nEnemies, m_pScene->m_Enemies.size()) << c.lpName;
    auto it = std::find(m_pScene->m_Enemies.begin(), m_pScene->m_Enemies.end(), lpSource);
    cChara* lpCopy = *std::prev(it);
    EXPECT_EQ(c.bKeptHp ? 7 : lpOther->m_Param[0].m_nValue, lpCopy->m_Param[0].m_nValue) << c.lpName;
    EXPECT_EQ(c.bCopyOnMap, lpCopy->m_nMapState[MAPSTATE_ON_MAP]) << c.lpName;
    EXPECT_EQ(0, lpCopy->m_nMapState[MAPSTATE_IN_GROUP]) << "a copy has no group";
    EXPECT_EQ(c.bActed, lpSource->m_nMapState[MAPSTATE_ACTED]) << c.lpName;
  }
  EXPECT_EQ(lpOther, m_pScene->m_Enemies.front()) << "other groups are left alone";
  EXPECT_EQ(m_pScene->m_Enemies.size(), m_pScene->m_EnemyChars.size());
}

TEST_F(EventActTest, AllyPlacementAtTheStageStart) {
  g_Members[1] = g_FriendList[2];
  m_pScene->m_nTiming = 21;
  struct Case {
    const char* lpName;
    std::vector<int> params;
    const char* lpChara;
    std::vector<int> cell;
    int bGuest;
  } cases[] = {
      {"a party member on a cell", {2, 1, 0, 5, 5, 0}, "ベル", {1, 5, 5}, 0},
      {"a guest on the event's cell", {3, 0, 1, 0, 0, 1}, "セラ", {1, 2, 3}, 1},
      {"a guest next to an occupied cell", {1, 0, 0, 4, 1, 0}, "アル", {1, 4, 0}, 1},
      {"no member of that ally is left", {2, 1, 0, 6, 5, 0}, "アル", {}, 0},
      {"a cell outside the map", {3, 0, 0, 8, 0, 0}, "アル", {}, 0},
  };
  size_t nAllies = m_pScene->m_Allies.size();
  for (const Case& c : cases) {
    cEventAct act = Act(EACT_PUTFRIEND, {});
    for (int i = 0; i < 6; ++i) act.m_Params[i] = c.params[i];
    size_t nGuests = g_GuestAllies.size();
    Run(act);
    EXPECT_EQ(c.lpChara, g_Party.m_Texts[PARTY_TEXT_CHARA]) << c.lpName;
    if (c.cell.empty()) {
      EXPECT_EQ(nAllies, m_pScene->m_Allies.size()) << c.lpName;
      continue;
    }
    ASSERT_EQ(++nAllies, m_pScene->m_Allies.size()) << c.lpName;
    cChara* lpUnit = m_pScene->m_Allies.back();
    EXPECT_EQ(c.cell, Cell(lpUnit)) << c.lpName;
    EXPECT_EQ(1, lpUnit->m_nMapState[MAPSTATE_FIXED]) << c.lpName;
    EXPECT_EQ(c.bGuest, lpUnit->m_nMapState[MAPSTATE_GUEST]) << c.lpName;
    EXPECT_EQ(nGuests + c.bGuest, g_GuestAllies.size()) << c.lpName;
    if (c.bGuest) {
      EXPECT_EQ(c.params[5], lpUnit->m_nMapState[MAPSTATE_JOIN_AFTER]) << c.lpName;
    }
  }
  EXPECT_EQ(&g_Members[1], *std::next(m_pScene->m_Allies.begin()));
}

TEST_F(EventActTest, StageStartActionsElsewhereAreErrorsOnlyInATestPlay) {
  int nSaved = g_TestPlay;
  struct Case {
    int nKind, bTestPlay;
    std::vector<std::string> boxes;
  } cases[] = {
      {EACT_PUTFRIEND, 0, {}},
      {EACT_PUTFRIEND, 1, {"イベントエラー！\n「味方の強制配置」は「ステージ開始前」のみ有効です。"}},
      {EACT_CHANGESTARTPOS, 1, {"イベントエラー！\n「初期位置の変更」は「ステージ開始前」のみ有効です。"}},
  };
  m_pScene->m_nTiming = 0;
  for (const Case& c : cases) {
    guikit::MessageBoxRecorder recorder;
    g_TestPlay = c.bTestPlay;
    Run(Act(c.nKind, {1, 0, 0, 5, 5, 0}));
    std::vector<std::string> boxes;
    for (const guikit::BoxRecord& b : recorder.Boxes()) boxes.push_back(b.strText);
    EXPECT_EQ(c.boxes, boxes) << c.nKind;
  }
  g_TestPlay = nSaved;
  EXPECT_EQ(1u, m_pScene->m_Allies.size());
  EXPECT_EQ(0, g_Stage.m_nStartGroupPos);

  m_pScene->m_nTiming = 21;
  Run(Act(EACT_CHANGESTARTPOS, {1}));
  EXPECT_EQ(1, g_Stage.m_nStartGroupPos);
  EXPECT_EQ(1, m_pScene->m_nStartGroup);
  EXPECT_EQ(6, g_Cursor.m_lpTop->m_nCol);
  EXPECT_EQ(4, g_Cursor.m_lpTop->m_nRow);
}

TEST_F(EventActTest, MapChipsByArea) {
  struct Case {
    const char* lpName;
    std::vector<int> params;
    int nEventY;
    std::vector<std::string> map;
  } cases[] = {
      {"whole map, some", {0, 1, 1, 2, 1}, 3, {"22222222", "22222222", "20222222", "22222222", "22222222", "22222222"}},
      {"this event", {1, 0, 0, 3, 1}, 3, {"11111111", "11111111", "10111111", "11311111", "11111111", "11111111"}},
      {"above", {2, 0, 0, 3, 1}, 3, {"11111111", "11111111", "10311111", "11111111", "11111111", "11111111"}},
      {"below", {3, 0, 0, 3, 1}, 3, {"11111111", "11111111", "10111111", "11111111", "11311111", "11111111"}},
      {"left", {4, 0, 0, 3, 1}, 3, {"11111111", "11111111", "10111111", "13111111", "11111111", "11111111"}},
      {"right", {5, 0, 0, 3, 1}, 3, {"11111111", "11111111", "10111111", "11131111", "11111111", "11111111"}},
      {"above an event in row 0", {2, 0, 0, 3, 1}, 0, {"11111111", "11111111", "10111111", "11111111", "11111111", "11111111"}},
      {"position group", {6, 0, 0, 3, 1}, 3, {"11111111", "11111111", "10111111", "11111111", "11111131", "11111113"}},
  };
  for (const Case& c : cases) {
    for (int& n : g_Stage.m_Chips) n = 1;
    g_Stage.m_Chips[g_Stage.CellIndex(1, 2)] = 0;
    g_Stage.m_Events[0].m_nY = c.nEventY;
    cEventAct act = Act(EACT_CHANGEMAPCHIP, {});
    for (int i = 0; i < 5; ++i) act.m_Params[i] = c.params[i];
    Run(act);
    std::vector<std::string> map;
    for (int y = 0; y < 6; ++y) {
      std::string row;
      for (int x = 0; x < 8; ++x) row += (char)('0' + g_Stage.m_Chips[g_Stage.CellIndex(x, y)]);
      map.push_back(row);
    }
    EXPECT_EQ(c.map, map) << c.lpName;
  }
}

TEST_F(EventActTest, EventGraphicSoundAndMusic) {
  Run(Act(EACT_CHANGEEVENTPIC, {12}));
  EXPECT_EQ(12, g_Stage.m_Events[0].m_Pages[0].m_nGraphic);

  for (int n : {0, 3, 0x10000}) Run(Act(EACT_PLAYSOUND, {n}));
  EXPECT_EQ(std::vector<int>({20}), s_Sounds) << "sound 0 (also as a 16-bit value) plays nothing";

  g_Party.m_Bgm.SetAll(0);
  Run(Act(EACT_CHANGEBGM, {0, 4, 0}));
  EXPECT_EQ(4, g_Party.m_Bgm[0]);
  EXPECT_EQ(0, g_EventThread.m_MsgList.Size()) << "the title's music waits for the title";
  Run(Act(EACT_CHANGEBGM, {2, 5, 0}));
  EXPECT_EQ(5, g_Party.m_Bgm[2]);
  EXPECT_EQ(0, m_pScene->m_bMusicFlag);
  ASSERT_EQ(1, g_EventThread.m_MsgList.Size());
  EXPECT_EQ(0, g_EventThread.m_MsgList[0].m_nCode) << "the game thread restarts the stage music";
}

TEST_F(EventActTest, EventAndCommonVariables) {
  struct Case {
    int nValue, nOp, nOperand, nAfter;
  } cases[] = {
      {10, 4, 0, 10},           {10, 5, 0, 10},         {10, 5, 3, 1},         {7, 6, 50, 4},
      {-7, 6, 50, -4},          {999999, 3, 999999, 999999}, {-999999, 3, 999999, -999999},
      {5, 1, 999999, 999999},   {5, 2, 3, 2},           {5, 0, -1000000, -999999},
  };
  for (const Case& c : cases) {
    g_Stage.m_Events[0].m_nEventVal = c.nValue;
    Run(Act(EACT_CREASEEVENTVAL, {c.nOp, c.nOperand}));
    EXPECT_EQ(c.nAfter, g_Stage.m_Events[0].m_nEventVal) << c.nValue << " op " << c.nOp << " " << c.nOperand;
    g_Party.m_GVal[5] = c.nValue;
    Run(Act(EACT_CREASEGVAL, {5, c.nOp, c.nOperand}));
    EXPECT_EQ(c.nAfter, g_Party.m_GVal[5]);
    EXPECT_EQ(std::to_string(c.nValue), g_Party.m_Texts[PARTY_TEXT_BEFORE]);
    EXPECT_EQ(std::to_string(c.nAfter - c.nValue), g_Party.m_Texts[PARTY_TEXT_CHANGE]);
    EXPECT_EQ(std::to_string(c.nAfter), g_Party.m_Texts[PARTY_TEXT_AFTER]);
  }
}

TEST_F(EventActTest, StatusOfTheTriggerTargets) {
  cFriend& second = g_Members[1] = g_FriendList[2];
  Stand(&second, 5, 5, m_pScene->m_Allies);
  int nSaved = g_TestPlay;
  // Left side, HP/SP, operator, operand kind, constant, percent.
  struct Case {
    const char* lpName;
    int nSide, nStat, nOp, nOperand, nConst, bPercent, nTargets, bTestPlay;
    int nHp, nSp, nSecondHp, nVar;
    int nBoxes;
  } cases[] = {
      {"HP = 0 keeps 1", 0, 0, 0, 0, 0, 0, 1, 0, 1, 5, 20, 0, 0},
      {"SP + 50 % of the maximum", 0, 1, 1, 0, 50, 1, 1, 0, 20, 10, 20, 0, 0},
      {"both targets", 0, 0, 2, 0, 5, 0, 2, 0, 15, 5, 15, 0, 0},
      {"a unit's status with two targets fails in a test play", 0, 0, 0, 2, 0, 0, 2, 1, 20, 5, 20, 0, 1},
      {"and is skipped in a normal game", 0, 0, 0, 2, 0, 0, 2, 0, 20, 5, 20, 0, 0},
      {"a variable takes its one trigger target's HP", 1, 0, 0, 2, 0, 0, 1, 0, 20, 5, 20, 20, 0},
      {"a variable with no target stays", 1, 0, 0, 2, 0, 0, 0, 0, 20, 5, 20, 3, 0},
  };
  for (const Case& c : cases) {
    g_Members[0].m_Param[0].m_nValue = 20;
    g_Members[0].m_Param[1].m_nValue = 5;
    second.m_Param[0].m_nValue = 20;
    g_Party.m_GVal[9] = 3;
    m_pScene->m_Targets.clear();
    if (c.nTargets > 0) m_pScene->m_Targets.push_back(&g_Members[0]);
    if (c.nTargets > 1) m_pScene->m_Targets.push_back(&second);
    cEventAct act = Act(EACT_STATUS, {c.nSide, 0, 9, 0, c.nStat, c.nOp, c.nOperand, c.nConst});
    act.m_Params[14] = c.bPercent;
    guikit::MessageBoxRecorder recorder;
    g_TestPlay = c.bTestPlay;
    Run(act);
    g_TestPlay = nSaved;
    EXPECT_EQ(c.nHp, g_Members[0].m_Param[0].m_nValue) << c.lpName;
    EXPECT_EQ(c.nSp, g_Members[0].m_Param[1].m_nValue) << c.lpName;
    EXPECT_EQ(c.nSecondHp, second.m_Param[0].m_nValue) << c.lpName;
    if (c.nSide == 1) {
      EXPECT_EQ(c.nVar, g_Party.m_GVal[9]) << c.lpName;
    }
    ASSERT_EQ((size_t)c.nBoxes, recorder.Boxes().size()) << c.lpName;
    if (c.nBoxes) {
      EXPECT_EQ("ステータスの操作に失敗しました。\n式の右辺が「キャラ」の場合、キャラが複数だと必ず失敗します。",
                recorder.Boxes()[0].strText);
    }
  }
  EXPECT_EQ("17", g_Party.m_Texts[PARTY_TEXT_INC]) << "INC is CHANGE of the last change, 3 to 20";
}

TEST_F(EventActTest, LearnSkillGoesToTheAlliesAmongTheTargets) {
  cChara* lpEnemy = Enemy(0, 0, 0);
  g_SkillLists[0].m_Categs[1].m_nSymbol = 14;
  g_SkillLists[0].m_Skills[2].m_strName = "剣技";
  m_pScene->m_Targets = {lpEnemy, &g_Members[0]};
  Run(Act(EACT_ACQUIRESKILL, {0, 2}));
  EXPECT_NE(-1, g_Members[0].FindLearnedSlot(0, 2));
  EXPECT_EQ(-1, lpEnemy->FindLearnedSlot(0, 2));
  EXPECT_EQ("#P14剣技", g_Party.m_Texts[PARTY_TEXT_SKILL]);
}

}  // namespace
