// The map scene's frame: the button latch, the state and action tables, the
// fades by the scene it came from or goes to, the page conditions that choose an
// event's picture, the unit pictures and the cursor helpers.
#include <set>

#include "framework/timing.h"
#include "game/engine/app.h"
#include "game/engine/framerate.h"
#include "game/engine/input.h"
#include "game/map/charalogic.h"
#include "game/map/mapscene.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/emptystage.h"
#include "tests/game/scriptkeys.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/globals_scope.h"

namespace {

using ddtest::MakeSurface;
using ddtest::ReadPixels;

std::set<int>& s_Keys = ScriptedKeys();

// Unit sheet: graphic g of side s is the colour (g + 1, s + 1, 0x40); the grey
// sheet the same with 0x20; the accessory sheet marks its cells by position.
DWORD SheetColour(int x, int y, DWORD dwBlue) {
  int s = x / 32 % 2, g = x / 64 * 20 + y / 32;
  return 0xFF000000 | (DWORD)(g + 1) << 16 | (DWORD)(s + 1) << 8 | dwBlue;
}
DWORD AccessoryColour(int x, int y) { return 0xFF000000 | (DWORD)(y & 0xFF) << 8 | (DWORD)(x & 0xFF); }

class MapSceneTest : public ddtest::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    StartScriptedInput();
    MakeEmptyStage(30, 20);
    g_ClassList.Resize(3);
    g_ClassList[1].m_nGraphic = 2;
    g_ClassList[2].m_nGraphic = 21;
    MakeSurface(&g_Surfaces[48], 128, 640, 0, [](int x, int y) { return SheetColour(x, y, 0x40); });
    MakeSurface(&g_Surfaces[49], 128, 640, 0, [](int x, int y) { return SheetColour(x, y, 0x20); });
    MakeSurface(&g_Surfaces[11], 128, 128, 0, AccessoryColour);
  }
  void TearDown() override {
    SetInputSource(nullptr, nullptr);
    for (int nSlot : {11, 48, 49}) DDReleaseSurface(&g_Surfaces[nSlot]);
    g_SceneManager.m_nPrevious = m_nPrevious;
    g_SceneManager.m_nCurrent = m_nCurrent;
    g_SceneManager.m_nNext = m_nNext;
    g_SceneManager.m_bKeepOthers = g_SceneManager.m_bRebuildNext = 0;
    g_Party = m_SavedParty;
    g_Members = m_SavedMembers;
    g_Cursor.Reset();
    DrawTest::TearDown();
  }
  static void Frame(cScene* lpScene, std::set<int> keys = {}) {
    s_Keys = keys;
    g_InputStates[0].Poll(0, 3, 60);
    lpScene->Frame();
  }
  kit::GlobalTablesScope m_Scope;
  int m_nPrevious = g_SceneManager.m_nPrevious;
  int m_nCurrent = g_SceneManager.m_nCurrent;
  int m_nNext = g_SceneManager.m_nNext;
  cParty m_SavedParty = g_Party;
  VECTOR_CLASS<cFriend> m_SavedMembers = g_Members;
};

TEST_F(MapSceneTest, TablesOfStatesAndActions) {
  cMapScene scene;
  EXPECT_EQ(37, scene.m_StateHandlers.Size());
  EXPECT_EQ(27, scene.m_ActHandlers.Size());
  EXPECT_EQ(-1, scene.m_nState);
  EXPECT_EQ(1, scene.m_nTurn);
  EXPECT_EQ(1, scene.m_bAllyPhase);
  struct Case {
    int nKind, nTiming, nResult;
  } cases[] = {{0, 0, 0}, {24, 0, 1}, {25, 0, 2}, {26, 21, 3}, {26, 0, 0}, {27, 0, 0}, {-1, 0, 0}, {12, 0, 0}};
  for (const Case& c : cases) {
    scene.m_nEventResult = 0;
    scene.m_nTiming = c.nTiming;
    cEventAct act;
    act.m_nKind = c.nKind;
    if (IsActionKind(c.nKind)) act.m_Params.Resize(g_ActionKindTable[c.nKind].m_nParams);
    EXPECT_EQ(1, scene.RunAct(&act)) << c.nKind << " finishes in one call";
    EXPECT_EQ(c.nResult, scene.m_nEventResult) << c.nKind << " at timing " << c.nTiming;
  }
  EXPECT_EQ(1, g_Party.m_bRetreated) << "turning back marks the party";
}

TEST_F(MapSceneTest, TurnBackOutsideTheStageStartIsAnErrorInATestPlay) {
  guikit::MessageBoxRecorder boxes;
  int nSaved = g_TestPlay;
  g_TestPlay = 1;
  cMapScene scene;
  cEventAct act;
  act.m_nKind = 26;
  scene.m_nTiming = 3;
  scene.RunAct(&act);
  g_TestPlay = nSaved;
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("イベントエラー！\n「引き返す」は「ステージ開始前」のみ有効です。", boxes.Boxes()[0].strText);
  EXPECT_EQ("エラー", boxes.Boxes()[0].strCaption);
  EXPECT_EQ(0, scene.m_nEventResult);
}

// Buttons 2 and 3 report on every frame while held; while every frame asks to
// relatch (a list is open) button 2 reports only once per press, like the others.
TEST_F(MapSceneTest, FrameLatchesAllButTheFastAndHideButtons) {
  cMapScene scene;
  scene.m_nState = MAP_STATE_PREBATTLE;
  struct Case {
    int nKey, bRelatch;
    WORD nBit;
    bool bSecondFrame;
  } cases[] = {{'C', 0, 4, true}, {'V', 0, 8, true}, {'Z', 0, 1, false}, {'C', 1, 4, false}, {'V', 1, 8, true}};
  for (const Case& c : cases) {
    Frame(&scene);
    scene.m_bRelatch = c.bRelatch;
    Frame(&scene, {c.nKey});
    EXPECT_TRUE(g_InputStates[0].m_nButtons & c.nBit) << (char)c.nKey;
    scene.m_bRelatch = c.bRelatch;
    Frame(&scene, {c.nKey});
    EXPECT_EQ(c.bSecondFrame, (g_InputStates[0].m_nButtons & c.nBit) != 0) << (char)c.nKey << " " << c.bRelatch;
    EXPECT_EQ(0, scene.m_bRelatch);
  }
}

TEST_F(MapSceneTest, FadeInGoesOnByThePreviousScene) {
  struct Case {
    int nPrevious, nState;
  } cases[] = {{SCENE_TITLE, 0}, {SCENE_READY, 0}, {SCENE_WORLDMAP, MAP_STATE_PREBATTLE}, {SCENE_MAP, MAP_STATE_PREBATTLE}};
  for (const Case& c : cases) {
    g_SceneManager.m_nPrevious = c.nPrevious == SCENE_MAP ? SCENE_WORLDMAP : c.nPrevious;
    cMapScene scene;
    g_SceneManager.m_nPrevious = c.nPrevious;
    scene.m_nState = MAP_STATE_FADEIN;
    for (int i = 0; i < 100; ++i) Frame(&scene);
    EXPECT_EQ(c.nState, scene.m_nState) << c.nPrevious;
  }
}

TEST_F(MapSceneTest, FadeOutHandsOverByTheNextScene) {
  struct Case {
    int nNext, nState, bRebuild, bKeep;
  } cases[] = {{SCENE_TITLE, -1, 0, 0}, {SCENE_WORLDMAP, -1, 0, 0}, {SCENE_MAP, MAP_STATE_FADEOUT, 1, 0},
               {SCENE_BATTLE, 0, 0, 1}};
  for (const Case& c : cases) {
    g_SceneManager.m_bKeepOthers = g_SceneManager.m_bRebuildNext = 0;
    g_SceneManager.m_nPrevious = SCENE_WORLDMAP;
    g_SceneManager.m_nCurrent = SCENE_MAP;
    g_SceneManager.m_nNext = c.nNext;
    cMapScene scene;
    scene.m_nState = MAP_STATE_FADEOUT;
    for (int i = 0; i < 100 && g_SceneManager.m_nCurrent == SCENE_MAP && c.nNext != SCENE_MAP; ++i) Frame(&scene);
    for (int i = 0; i < 100 && !g_SceneManager.m_bRebuildNext && c.nNext == SCENE_MAP; ++i) Frame(&scene);
    EXPECT_EQ(c.nNext, g_SceneManager.m_nCurrent);
    EXPECT_EQ(SCENE_MAP, g_SceneManager.m_nPrevious);
    EXPECT_EQ(c.nState, scene.m_nState) << c.nNext;
    EXPECT_EQ(c.bRebuild, g_SceneManager.m_bRebuildNext) << c.nNext;
    EXPECT_EQ(c.bKeep, g_SceneManager.m_bKeepOthers) << c.nNext;
  }
}

TEST_F(MapSceneTest, PageConditions) {
  cMapScene scene;
  scene.m_nTurn = 5;
  g_Party.m_GVal.Resize(10);
  g_Party.m_GVal.SetAll(0);
  g_Party.m_GVal[3] = 7;
  cEvent event;
  event.m_nEventVal = 2;
  struct Case {
    void (*lpfnSet)(cEventPage*);
    int bCleared;
    bool bHolds;
  } cases[] = {
      {[](cEventPage*) {}, 0, true},
      {[](cEventPage* p) { p->m_bTurnA = 1, p->m_nTurnA1 = 5, p->m_nTurnA2 = 0; }, 0, true},
      {[](cEventPage* p) { p->m_bTurnA = 1, p->m_nTurnA1 = 4, p->m_nTurnA2 = 0; }, 0, false},
      {[](cEventPage* p) { p->m_bTurnA = 1, p->m_nTurnA1 = 6, p->m_nTurnA2 = 1; }, 0, false},
      {[](cEventPage* p) { p->m_bTurnA = 1, p->m_nTurnA1 = 1, p->m_nTurnA2 = 2; }, 0, true},
      {[](cEventPage* p) { p->m_bTurnB = 1, p->m_nTurnB1 = 5, p->m_nTurnB2 = 5; }, 0, true},
      {[](cEventPage* p) { p->m_bTurnB = 1, p->m_nTurnB1 = 6, p->m_nTurnB2 = 9; }, 0, false},
      {[](cEventPage* p) { p->m_bEventValCond = 1, p->m_nEventValRef = 2, p->m_nEventValCmp = 0; }, 0, true},
      {[](cEventPage* p) { p->m_bEventValCond = 1, p->m_nEventValRef = 3, p->m_nEventValCmp = 0; }, 0, false},
      {[](cEventPage* p) { p->m_nGValIndex = 3, p->m_nGValRef = 7, p->m_nGValCmp = 0; }, 0, true},
      {[](cEventPage* p) { p->m_nGValIndex = 3, p->m_nGValRef = 8, p->m_nGValCmp = 2; }, 0, false},
      {[](cEventPage* p) { p->m_nGValIndex = 999, p->m_nGValRef = 0, p->m_nGValCmp = 0; }, 0, true},
      {[](cEventPage* p) { p->m_bFirstTryOnly = 1; }, 0, true},
      {[](cEventPage* p) { p->m_bFirstTryOnly = 1; }, 1, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    cEventPage page;
    c.lpfnSet(&page);
    scene.m_bClearedBefore = c.bCleared;
    EXPECT_EQ(c.bHolds, scene.CheckPageConditions(page, event)) << "case " << n++;
  }
}

TEST_F(MapSceneTest, UnitPicturesMarksAndBars) {
  cMapScene scene;
  scene.PrepareCells();
  g_SceneManager.m_nCurrent = SCENE_MAP;
  g_Party.m_bSwitchC = 1;
  cFriend ally;
  ally.m_nClass = 1;
  ally.m_bLeader = 1;
  ally.m_Param[0].m_nBase = 10;
  cEnemy enemy;
  enemy.m_nKind = 1;
  enemy.m_nClass = 2;
  enemy.m_Param[0].m_nBase = 10;
  struct Case {
    int nHp, bActed, bDead, bDeploy, bOnMap;
    DWORD dwBody;    // colour in the middle of the picture, 0 nothing drawn
    int nBarSrcY;  // accessory row of the filled bar, -1 none
  } cases[] = {
      {10, 0, 0, 0, 1, SheetColour(16, 2 * 32, 0x40), 97},
      {4, 0, 0, 0, 1, SheetColour(16, 2 * 32, 0x40), 98},
      {5, 1, 0, 0, 1, SheetColour(16, 2 * 32, 0x20), 97},
      {10, 0, 1, 0, 1, 0, -1},
      {10, 0, 0, 1, 1, SheetColour(16, 2 * 32, 0x20), 97},
      {10, 0, 0, 1, 0, SheetColour(16, 2 * 32, 0x40), 97},
  };
  for (const Case& c : cases) {
    ally.m_Param[0].m_nValue = c.nHp;
    ally.m_nMapState[MAPSTATE_ACTED] = c.bActed;
    ally.m_nMapState[MAPSTATE_DEAD] = c.bDead;
    ally.m_nMapState[MAPSTATE_ON_MAP] = c.bOnMap;
    DDClear(&g_BackBufferSD, 0xFF000000);
    ally.DrawMapChara(&g_BackBufferSD, 64, 64, c.bDeploy);
    ddtest::PIXELS px = ReadPixels(&g_BackBufferSD);
    EXPECT_EQ(c.dwBody & 0xFFFFFF, px.Rgb(64 + 8, 64 + 24)) << c.nHp << c.bActed << c.bDead << c.bDeploy;
    if (!c.dwBody) continue;
    EXPECT_EQ(AccessoryColour(64 + 4, 16 + 4) & 0xFFFFFF, px.Rgb(64 + 16 + 4, 64 + 4)) << "leader mark";
    int nFilled = c.nHp * 30 / 10;
    EXPECT_EQ(AccessoryColour(64 + 1, c.nBarSrcY) & 0xFFFFFF, px.Rgb(64 + 1 + 1, 64)) << "bar of " << c.nHp;
    if (nFilled < 30) {
      EXPECT_EQ(AccessoryColour(64 + nFilled + 1, 96) & 0xFFFFFF, px.Rgb(64 + 1 + nFilled + 1, 64)) << "bar ground";
    }
  }
  enemy.m_Param[0].m_nValue = 10;
  DDClear(&g_BackBufferSD, 0xFF000000);
  enemy.DrawMapChara(&g_BackBufferSD, 0, 0, 0);
  EXPECT_EQ(SheetColour(64 + 32 + 16, 1 * 32, 0x40) & 0xFFFFFF, ReadPixels(&g_BackBufferSD).Rgb(8, 24))
      << "graphic 21: the second column pair, enemy half";
  g_Party.m_bSwitchC = 0;
  DDClear(&g_BackBufferSD, 0xFF000000);
  enemy.DrawMapChara(&g_BackBufferSD, 0, 0, 0);
  EXPECT_EQ(SheetColour(64 + 32 + 2, 1 * 32, 0x40) & 0xFFFFFF, ReadPixels(&g_BackBufferSD).Rgb(2, 0))
      << "no bar with the switch off";
}

// The active skill's category symbol at the lower right of the unit, only with
// the icon switch on in auto battle mode.
TEST_F(MapSceneTest, ActiveSkillIconInAutoBattleMode) {
  MakeSurface(&g_Surfaces[10], 512, 64, 0, AccessoryColour);
  g_SkillLists.Clear();
  cSkillList list;
  list.m_Categs.Clear();
  list.m_Categs.PushBack(cCateg());
  list.m_Categs[0].m_nSymbol = 3;
  list.m_Skills.Clear();
  list.m_Skills.Resize(2);
  list.m_Skills[1].m_nIndex = 1;
  list.m_Skills[1].m_nCategory = 0;
  list.m_Skills[1].m_bBattleSkill = 1;
  g_SkillLists.PushBack(list);
  cFriend ally;
  ally.m_nClass = 1;
  ally.m_nMapState[MAPSTATE_ON_MAP] = 1;
  ally.m_Slots.Clear();
  ally.m_Slots.PushBack(VECTOR_CLASS<cAcqSkill>());
  cAcqSkill e;
  e.m_nSkill = 1;
  e.m_bEquipped = 1;
  ally.m_Slots[0].PushBack(e);
  struct Case {
    int nMode, bSwitch, bIcon;
  } cases[] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}};
  for (const Case& c : cases) {
    g_System.m_nBattleCommandMode = c.nMode;
    g_Party.m_bSwitchB = c.bSwitch;
    DDClear(&g_BackBufferSD, 0xFF000000);
    ally.DrawMapChara(&g_BackBufferSD, 64, 64, 0);
    DWORD dw = ReadPixels(&g_BackBufferSD).Rgb(64 + 16 + 5, 64 + 16 + 7);
    DWORD dwWant = c.bIcon ? AccessoryColour(3 * 16 + 5, 7) : SheetColour(16 + 5, 2 * 32 + 16 + 7, 0x40);
    EXPECT_EQ(dwWant & 0xFFFFFF, dw)
        << c.nMode << c.bSwitch;
  }
  DDReleaseSurface(&g_Surfaces[10]);
}

TEST_F(MapSceneTest, HoldingTheHideButtonHidesUnits) {
  cMapScene scene;
  scene.PrepareCells();
  cEnemy enemy;
  enemy.m_nKind = 1;
  enemy.m_nClass = 1;
  enemy.m_nMapState[MAPSTATE_ON_MAP] = 1;
  scene.SetUnitCell(&enemy, 9, 7);
  scene.m_nViewX = scene.m_nViewY = 0;
  for (bool bHeld : {false, true, false}) {
    s_Keys = bHeld ? std::set<int>{'V'} : std::set<int>{};
    g_InputStates[0].Poll(0, 3, 60);
    scene.DrawMapPlain();
    DWORD dw = ReadPixels(&g_BackBufferSD).Rgb(288 + 8, 224 + 24);
    EXPECT_EQ(bHeld ? 0x505050u : SheetColour(32 + 8, 2 * 32, 0x40) & 0xFFFFFF, dw) << bHeld;
  }
}

DWORD s_dwClock = 0;
DWORD TestClock() { return s_dwClock; }

// The clock word wraps like timeGetTime.
TEST_F(MapSceneTest, TimerGivesTheMillisecondsSinceItsStart) {
  SetTimingClock(TestClock);
  cMapScene scene;
  for (DWORD dwStart : {1000u, 0xFFFFFFF0u}) {
    s_dwClock = dwStart;
    scene.StartTimer();
    EXPECT_EQ(0u, scene.ElapsedTime());
    s_dwClock = dwStart + 120;
    EXPECT_EQ(120u, scene.ElapsedTime()) << dwStart;
  }
  SetTimingClock(nullptr);
}

TEST_F(MapSceneTest, CursorHelpers) {
  cMapScene scene;
  scene.PrepareCells();
  g_Stage.m_GroupPos.Clear();
  cGroupPos group;
  group.m_Cells.Clear();
  group.m_Cells.PushBack({4, 5});
  g_Stage.m_GroupPos.PushBack(group);
  scene.m_nStartGroup = 0;
  cFriend ally;
  ally.m_nClass = 1;
  CURSOR_CLASS cursor;
  scene.SetCursorCell(&cursor, 3, 5);
  EXPECT_EQ(0, scene.PlaceUnitAtCursor(&ally, &cursor)) << "not a start cell";
  EXPECT_EQ(0, scene.IsDeployed(&ally));
  scene.m_nViewX = -5;
  scene.m_nViewY = -2;
  scene.SetCursorFromView(&cursor);
  EXPECT_EQ(4, cursor.GetMemory(0)->m_nCol);
  EXPECT_EQ(5, cursor.GetMemory(0)->m_nRow);
  EXPECT_EQ(288, cursor.GetMemory(0)->m_nX);
  EXPECT_EQ(1, scene.PlaceUnitAtCursor(&ally, &cursor));
  EXPECT_EQ(1, scene.IsDeployed(&ally));
  EXPECT_EQ(&ally, scene.UnitAtCursor(&cursor));
  CURSOR_RECORD rec = {3, 5, 0, 0};
  EXPECT_EQ(nullptr, scene.UnitAtCursorRecord(rec));
  scene.SetViewFromCursor(rec);
  EXPECT_EQ(-6, scene.m_nViewX);
  EXPECT_EQ(-2, scene.m_nViewY);
}

}  // namespace

namespace {

// The map's windows on a black screen, found by the box of what they draw.
class MapWindowTest : public ddtest::FontDrawTest {
 protected:
  void SetUp() override {
    ddtest::FontDrawTest::SetUp();
    StartScriptedInput();
    g_Stage = cStage();
    g_Stage.Resize(5, 5);
    DDClear(&g_BackBufferSD, 0xFF000000);
  }
  void TearDown() override {
    SetInputSource(nullptr, nullptr);
    g_Party = m_SavedParty;
    g_Cursor.Reset();
    ddtest::FontDrawTest::TearDown();
  }
  static RECT Box() {
    RECT rc = {};
    EXPECT_TRUE(ReadPixels(&g_BackBufferSD).Bounds(0, &rc));
    return rc;
  }
  kit::GlobalTablesScope m_Scope;
  cParty m_SavedParty = g_Party;
};

TEST_F(MapWindowTest, EndConditionsAndUnitCommandsStandAtTheirPoints) {
  cMapScene scene;
  cEndCond cond;
  cond.m_strText = "敵を全て倒す";
  g_Stage.m_WinConds.Clear();
  g_Stage.m_WinConds.PushBack(cond);
  scene.DrawEndConditions();
  RECT rc = Box();
  EXPECT_EQ(2 * 72 + 496, rc.left + rc.right);
  EXPECT_EQ(2 * 72 + 336, rc.top + rc.bottom);

  DDClear(&g_BackBufferSD, 0xFF000000);
  scene.m_UnitCmds.Resize(2);
  scene.m_UnitCmds[0].m_strName = "攻撃";
  scene.m_UnitCmds[1].m_strName = "待機";
  scene.DrawUnitCommands();
  rc = Box();
  EXPECT_EQ(2 * 208 + 80, rc.left + rc.right);
  EXPECT_EQ(2 * 224 + 32, rc.top + rc.bottom);
}

TEST_F(MapWindowTest, TerrainHelpSwitchesWithButtonFour) {
  g_LandList.Resize(1);
  g_LandList[0].m_strName = "草原";
  g_LandList[0].m_strHelp = "見晴らしのよい平地";
  cMapScene scene;
  scene.PrepareCells();
  g_Party.m_bSwitchA = 0;
  scene.SetCursorCell(&g_Cursor, 2, 2);
  s_Keys = {'A'};
  g_InputStates[0].Poll(0, 3, 60);
  scene.DrawTerrainHelp(g_InputStates[0]);
  EXPECT_EQ(1, g_Party.m_bSwitchA);
  RECT rc = Box();
  EXPECT_EQ(640, rc.left + rc.right) << "centred";
  EXPECT_GE(rc.top, 430);
  EXPECT_LE(rc.top, 440);
  s_Keys = {};
  g_InputStates[0].Poll(0, 3, 60);
  g_InputStates[0].TriggerButtons(0);
  DDClear(&g_BackBufferSD, 0xFF000000);
  g_Party.m_bSwitchA = 0;
  scene.DrawTerrainHelp(g_InputStates[0]);
  RECT none;
  EXPECT_FALSE(ReadPixels(&g_BackBufferSD).Bounds(0, &none)) << "switched off";
}

}  // namespace
