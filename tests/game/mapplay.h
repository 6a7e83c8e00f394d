// The first stage of the sample project played with keys through the input
// layer: the sample's tables and a new game's party, a map scene entered from the
// world map, and the key helpers of the map and battle tests. The sounds asked
// for are written down; the clock of the enemy turn's pacing runs only as the
// test frames ask it to.
#pragma once
#include <algorithm>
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
#include "game/scenes/skilllist.h"
#include "game/scenes/title.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/scriptkeys.h"
#include "tests/game/sampletables.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

// The sounds asked for, one list for every test file that includes this (the
// window class is registered once, by the first of them).
inline std::vector<int>& RecordedSounds() {
  static std::vector<int> s_Sounds;
  return s_Sounds;
}

// The test clock: each reading is a frame of 20 ms later.
inline DWORD& MapPlayClock() {
  static DWORD s_dwNow = 0;
  return s_dwNow;
}
inline DWORD MapPlayTick() { return MapPlayClock() += 20; }

inline LRESULT CALLBACK SoundWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_GAME_SE) RecordedSounds().push_back((int)wParam);
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The skill list of one of the character's learned skills that can be forgotten,
// a list other than its active skill's when it has one, marked as lost on death:
// the list in *lpList and the skill in *lpSkill; false when it has none.
inline bool MarkSkillLostOnDeath(cChara* lpChara, int* lpList, int* lpSkill) {
  int nActive = lpChara->GetActiveSkillList();
  *lpList = -1;
  for (int l = 0; l < std::min(lpChara->m_Slots.Size(), g_SkillLists.Size()); ++l)
    for (const cAcqSkill& e : lpChara->m_Slots[l]) {
      const cSkill* s = FindSkill(l, e.m_nSkill);
      if (!s || s->m_bNoForget || (*lpList >= 0 && (*lpList != nActive || l == nActive))) continue;
      *lpList = l;
      *lpSkill = e.m_nSkill;
    }
  if (*lpList < 0) return false;
  g_SkillLists[*lpList].m_bForgetOnDeath = 1;
  return true;
}

// The character holds the skill in one of the list's slots.
inline bool HoldsSkill(const cChara& c, int nList, int nSkill) {
  if ((unsigned)nList >= (unsigned)c.m_Slots.Size()) return false;
  for (const cAcqSkill& e : c.m_Slots[nList])
    if (e.m_nSkill == nSkill) return true;
  return false;
}

namespace {

std::set<int>& s_Keys = ScriptedKeys();
std::vector<int>& s_Sounds = RecordedSounds();

// The sounds asked for go to a window that writes them down.
HWND MakeSoundWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = SoundWndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TurnTestSounds";
  RegisterClassA(&wc);
  return CreateWindowA("TurnTestSounds", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

const int kLeader = 0, kSecond = 1;

class MapPlayTest : public ddtest::FontDrawTest {
 protected:
  void SetUp() override {
    ddtest::FontDrawTest::SetUp();
    StartScriptedInput();
    s_Sounds.clear();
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
  // A map scene entered from the world map, faded in to the pre-battle menu. The
  // stage's events are away while it fades in (the opening message would wait
  // for a key on the event thread) and come back only when the test keeps them.
  cMapScene& Enter() {
    auto events = g_Stage.m_Events;
    g_Stage.m_Events.Clear();
    g_SceneManager.m_nPrevious = SCENE_WORLDMAP;
    g_SceneManager.m_nCurrent = SCENE_MAP;
    m_pScene = std::make_unique<cMapScene>();
    for (int i = 0; i < 200 && m_pScene->m_nState <= 0; ++i) Frame();
    EXPECT_EQ(MAP_STATE_PREBATTLE, m_pScene->m_nState);
    if (m_bKeepEvents) g_Stage.m_Events = events;
    Frame();
    return *m_pScene;
  }
  // The map scene played: the test's own, or in a whole game the scene manager's.
  cMapScene& Map() { return m_pScene ? *m_pScene : *g_MapScene; }
  // One frame with the keys held: of the map scene, or in a whole game of the
  // scene manager, which polls the keys itself.
  void Frame(std::set<int> keys = {}) {
    s_Keys = keys;
    if (m_bWholeGame) {
      g_SceneManager.GameFrame();
      return;
    }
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
  // A battle the map opened, run until it hands the map back: decide on every
  // other frame (the normal attack, the result pages).
  void RunBattle() {
    if (m_bWholeGame) {
      for (int i = 0; i < 3000 && g_SceneManager.m_nCurrent == SCENE_BATTLE; ++i)
        Frame(i % 2 ? std::set<int>{} : std::set<int>{'Z'});
      s_Keys.clear();
      return;
    }
    cBattleScene battle;
    for (int i = 0; i < 3000 && g_SceneManager.m_nCurrent == SCENE_BATTLE; ++i) {
      s_Keys = i % 2 ? std::set<int>{} : std::set<int>{'Z'};
      g_InputStates[0].Poll(0, 3, 60);
      battle.Frame();
    }
    s_Keys.clear();
  }
  // Frames until the ally phase is back, through the battles the enemies open;
  // the number of battles.
  int PlayEnemyPhase() {
    int nBattles = 0;
    for (int i = 0; i < 3000 && Map().m_nState != MAP_STATE_ALLY_PHASE; ++i) {
      Frame();
      if (g_SceneManager.m_nCurrent != SCENE_BATTLE) continue;
      ++nBattles;
      RunBattle();
    }
    return nBattles;
  }
  int LastSound() { return s_Sounds.empty() ? -1 : s_Sounds.back(); }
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
  // Deploys both members, nFirst to the first start cell, and starts the battle:
  // the ally phase.
  cMapScene& StartAllyPhase(int nFirst = kLeader) {
    cMapScene& scene = Enter();
    const cGroupPos& start = Group("出撃位置");
    Deploy(nFirst, start.m_Cells[0]);
    Deploy(nFirst == kLeader ? kSecond : kLeader, start.m_Cells[1]);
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
    ASSERT_EQ(MAP_STATE_MOVE, Map().m_nState);
    WalkTo(x, y);
    Press('Z');
    ASSERT_EQ(2, Map().m_nSubState);
  }
  // The first enemy on the map with a side cell that the ally can reach and is
  // free (or the ally's own): the enemy, the cell in (x, y); null when none.
  cChara* EnemyInReach(cChara* lpAlly, int* lpX, int* lpY) {
    cMapScene& scene = Map();
    scene.ComputeReach(lpAlly, lpAlly->m_nMapState[MAPSTATE_X], lpAlly->m_nMapState[MAPSTATE_Y]);
    for (cChara* lpUnit : scene.m_Enemies)
      for (int d = 0; d < 4 && lpUnit->IsOnMap(); ++d) {
        int x = lpUnit->m_nMapState[MAPSTATE_X] + (d == 0) - (d == 1);
        int y = lpUnit->m_nMapState[MAPSTATE_Y] + (d == 2) - (d == 3);
        int c = scene.CellOf(x, y);
        if (c < 0 || scene.m_Reach[c] <= 0 || (scene.m_CellUnits[c] && scene.m_CellUnits[c] != lpAlly)) continue;
        *lpX = x;
        *lpY = y;
        return lpUnit;
      }
    return nullptr;
  }
  // The ally walks next to an enemy (first one in its reach, else the first one
  // with the ally put beside it) and chooses "戦闘": the map cursor stands on the
  // enemy (Aim); decide attacks it and the map fades out to the battle (Attack).
  // The enemy, or null when the command is missing.
  cChara* Aim(cChara* lpAlly) {
    cMapScene& scene = Map();
    int x = 0, y = 0;
    cChara* lpEnemy = EnemyInReach(lpAlly, &x, &y);
    if (!lpEnemy) {
      // None in reach on the sample: walk the ally there outside the keys.
      lpEnemy = scene.m_Enemies.front();
      x = lpEnemy->m_nMapState[MAPSTATE_X] + 1;
      y = lpEnemy->m_nMapState[MAPSTATE_Y];
      EXPECT_EQ(nullptr, scene.UnitAt(x, y));
      scene.MoveUnit(lpAlly, x, y, nullptr);
      scene.SetCursorCell(&g_Cursor, x, y);
      Frame();
    }
    MoveUnit(lpAlly, x, y);
    std::vector<std::string> names = CommandNames();
    auto it = std::find(names.begin(), names.end(), "戦闘");
    if (it == names.end()) return nullptr;
    Presses(VK_DOWN, (int)(it - names.begin()));
    Press('Z');
    EXPECT_EQ(12, scene.m_nState);
    if (scene.m_nSubState == 2) Press('Z');  // the equipped skill in auto mode
    EXPECT_EQ(1, scene.m_nSubState);
    WalkTo(lpEnemy->m_nMapState[MAPSTATE_X], lpEnemy->m_nMapState[MAPSTATE_Y]);
    return lpEnemy;
  }
  cChara* Attack(cChara* lpAlly) {
    cChara* lpEnemy = Aim(lpAlly);
    if (!lpEnemy) return nullptr;
    Press('Z');
    Frame();
    return lpEnemy;
  }
  // The unit's command with the name, chosen.
  void ChooseCommand(const char* lpName) {
    std::vector<std::string> names = CommandNames();
    auto it = std::find(names.begin(), names.end(), lpName);
    ASSERT_NE(names.end(), it) << lpName;
    Presses(VK_DOWN, (int)(it - names.begin()));
    Press('Z');
  }
  std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (const cMapCmd& cmd : Map().m_UnitCmds) names.push_back(cmd.m_strName);
    return names;
  }

  int m_bKeepEvents = 0;
  int m_bWholeGame = 0;  // frames of the scene manager: title, world map, map and battle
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

}  // namespace
