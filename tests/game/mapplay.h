// The sample project's first stage played with keys through the input layer: a
// fixture for the map tests. The sounds asked for are written down, the clock of
// the enemy turn's pacing runs only as the test frames ask it to.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/timing.h"
#include "game/engine/app.h"
#include "game/engine/gameview.h"
#include "game/engine/helpers.h"
#include "game/engine/input.h"
#include "game/map/battle.h"
#include "game/map/battlerequest.h"
#include "game/map/charalogic.h"
#include "game/map/mapscene.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/sceneutil.h"
#include "game/scenes/title.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/scriptkeys.h"
#include "tests/game/sampletables.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"


inline std::vector<int>& MapPlaySounds() {
  static std::vector<int> s_Sounds;
  return s_Sounds;
}

// The test clock: each reading is a frame of 20 ms later.
inline DWORD& MapPlayClock() {
  static DWORD s_dwNow = 0;
  return s_dwNow;
}
inline DWORD MapPlayTick() { return MapPlayClock() += 20; }

inline LRESULT CALLBACK MapPlaySoundProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_GAME_SE) MapPlaySounds().push_back((int)wParam);
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The sounds asked for go to a window that writes them down.
inline HWND MakeSoundWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = MapPlaySoundProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TurnTestSounds";
  RegisterClassA(&wc);
  return CreateWindowA("TurnTestSounds", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

enum { kLeader = 0, kSecond = 1 };

class MapPlayTest : public ddtest::FontDrawTest {
 protected:
  void SetUp() override {
    ddtest::FontDrawTest::SetUp();
    StartScriptedInput();
    MapPlaySounds().clear();
    SetTimingClock(MapPlayTick);
    m_hSavedGame = g_hWndGame;
    m_hSounds = MakeSoundWindow();
    g_hWndGame = m_hSounds;
    m_In = std::make_unique<kit::CurrentFolderScope>(guikit::SampleDir());
    LoadSample();
  }
  void TearDown() override {
    m_pScene.reset();
    m_In.reset();
    SetInputSource(nullptr, nullptr);
    SetTimingClock(nullptr);
    g_hWndGame = m_hSavedGame;
    DestroyWindow(m_hSounds);
    for (int nSlot : {11, 48, 49}) DDReleaseSurface(&g_Surfaces[nSlot]);
    g_SceneManager.m_nPrevious = m_nPrevious;
    g_SceneManager.m_nCurrent = m_nCurrent;
    g_SceneManager.m_nNext = m_nNext;
    g_Party = m_SavedParty;
    g_Members = m_SavedMembers;
    g_Cursor.Reset();
    ddtest::FontDrawTest::TearDown();
  }
  // The sample's tables and a new game's party with ally 1 as its leader and
  // ally 2 beside it.
  static void LoadSample() {
    LoadSampleMapTables();
    ASSERT_TRUE(LoadVectorFile(&g_FriendList, "data\\database\\Friend.dat"));
    ASSERT_TRUE(g_WorldMap.LoadFromFile("data\\database\\WorldMap.dat"));
    NewGame();
    ASSERT_GT(g_FriendList.Size(), 2);
    g_Members[kLeader] = g_FriendList[1];
    g_Members[kSecond] = g_FriendList[2];
    g_Party.SetLeader(kLeader);
  }
  // A map scene entered from the world map, faded in to the pre-battle menu.
  cMapScene& Enter() {
    g_SceneManager.m_nPrevious = SCENE_WORLDMAP;
    g_SceneManager.m_nCurrent = SCENE_MAP;
    m_pScene = std::make_unique<cMapScene>();
    for (int i = 0; i < 200 && m_pScene->m_nState <= 0; ++i) Frame();
    EXPECT_EQ(MAP_STATE_PREBATTLE, m_pScene->m_nState);
    Frame();
    return *m_pScene;
  }
  void Frame(std::set<int> keys = {}) {
    ScriptedKeys() = keys;
    g_InputStates[0].Poll(0, 3, 60);
    m_pScene->Frame();
  }
  // One press: a frame with the key held, one with it released.
  void Press(int nKey) {
    Frame({nKey});
    Frame();
  }
  void Presses(int nKey, int nTimes) {
    for (int i = 0; i < nTimes; ++i) Press(nKey);
  }
  // A battle the map opened, run until it hands the map back.
  void RunBattle() {
    cBattleScene battle;
    for (int i = 0; i < 400 && g_SceneManager.m_nCurrent == SCENE_BATTLE; ++i) {
      g_InputStates[0].Poll(0, 3, 60);
      battle.Frame();
    }
  }
  // Frames until the ally phase is back, through the battles the enemies open;
  // the number of battles.
  int PlayEnemyPhase() {
    int nBattles = 0;
    for (int i = 0; i < 3000 && m_pScene->m_nState != MAP_STATE_ALLY_PHASE; ++i) {
      Frame();
      if (g_SceneManager.m_nCurrent != SCENE_BATTLE) continue;
      ++nBattles;
      RunBattle();
    }
    return nBattles;
  }
  int LastSound() { return MapPlaySounds().empty() ? -1 : MapPlaySounds().back(); }
  CURSOR_RECORD& Top() { return *g_Cursor.m_lpTop; }
  // The map cursor walked to the cell with the arrow keys.
  void WalkTo(int x, int y) {
    for (int i = 0; i < 80 && (Top().m_nCol != x || Top().m_nRow != y); ++i)
      Press(Top().m_nCol < x ? VK_RIGHT : Top().m_nCol > x ? VK_LEFT : Top().m_nRow < y ? VK_DOWN : VK_UP);
    ASSERT_EQ(x, Top().m_nCol);
    ASSERT_EQ(y, Top().m_nRow);
  }
  // The menu cursor walked to the line showing the name.
  void ChooseLine(const VECTOR_CLASS<cCmd>& menu, const char* lpName) {
    int nRow = -1;
    for (int i = 0; i < cCmd::GetVisibleNum(menu); ++i)
      if (menu[cCmd::GetCmdNum(i, menu)].m_strName == lpName) nRow = i;
    ASSERT_GE(nRow, 0) << lpName;
    for (int i = 0; i < 20 && Top().m_nRow != nRow; ++i) Press(VK_DOWN);
    Press('Z');
  }
  static const cGroupPos& Group(const char* lpName) {
    for (const cGroupPos& g : g_Stage.m_GroupPos)
      if (g.m_strName == lpName) return g;
    ADD_FAILURE() << lpName;
    return g_Stage.m_GroupPos[0];
  }
  // Deploys the member of the grid slot on the cell, from the pre-battle menu and back to it.
  void Deploy(int nSlot, const cCellPos& cell) {
    ChooseLine(g_System.m_vStageReadyMenu, "配置");
    Presses(VK_RIGHT, nSlot % 8);
    Press('Z');
    WalkTo(cell.x, cell.y);
    Press('Z');
    Press('X');
    Press('X');
  }
  // Deploys both members and starts the battle: the ally phase.
  cMapScene& StartAllyPhase() {
    cMapScene& scene = Enter();
    const cGroupPos& start = Group("出撃位置");
    Deploy(kLeader, start.m_Cells[0]);
    Deploy(kSecond, start.m_Cells[1]);
    ChooseLine(g_System.m_vStageReadyMenu, "攻略開始");
    Press(VK_UP);
    Press('Z');
    EXPECT_EQ(MAP_STATE_ALLY_PHASE, scene.m_nState);
    Frame();
    return scene;
  }
  // The unit walked from its cell to the free cell with the keys: its commands open.
  void MoveUnit(cChara* lpUnit, int x, int y) {
    WalkTo(lpUnit->m_nMapState[MAPSTATE_X], lpUnit->m_nMapState[MAPSTATE_Y]);
    Press('Z');
    ASSERT_EQ(MAP_STATE_MOVE, m_pScene->m_nState);
    WalkTo(x, y);
    Press('Z');
    ASSERT_EQ(2, m_pScene->m_nSubState);
  }
  std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (const cMapCmd& cmd : m_pScene->m_UnitCmds) names.push_back(cmd.m_strName);
    return names;
  }

  kit::GlobalTablesScope m_Scope;
  std::unique_ptr<kit::CurrentFolderScope> m_In;
  std::unique_ptr<cMapScene> m_pScene;
  HWND m_hSavedGame = nullptr;
  HWND m_hSounds = nullptr;
  int m_nPrevious = g_SceneManager.m_nPrevious;
  int m_nCurrent = g_SceneManager.m_nCurrent;
  int m_nNext = g_SceneManager.m_nNext;
  cParty m_SavedParty = g_Party;
  VECTOR_CLASS<cFriend> m_SavedMembers = g_Members;
};
