// A map scene on the sample project's first stage for tests: the sample's tables,
// a new game's party with ally 1 as its leader and ally 2 beside it, keys through
// the input layer and the sound effects asked for written down.
#pragma once
#include <memory>
#include <set>
#include <vector>

#include "game/engine/gameview.h"
#include "game/map/mapscene.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/title.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/sampletables.h"
#include "tests/game/scriptkeys.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

namespace maptest {

inline std::vector<int>& Sounds() {
  static std::vector<int> s_Sounds;
  return s_Sounds;
}

inline LRESULT CALLBACK SoundWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_GAME_SE) Sounds().push_back((int)wParam);
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The sounds asked for go to a window that writes them down.
inline HWND MakeSoundWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = SoundWndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "MapTestSounds";
  RegisterClassA(&wc);
  return CreateWindowA("MapTestSounds", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

const int kLeader = 0, kSecond = 1;

class MapSceneTest : public ddtest::FontDrawTest {
 protected:
  void SetUp() override {
    ddtest::FontDrawTest::SetUp();
    StartScriptedInput();
    Sounds().clear();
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
  int LastSound() { return Sounds().empty() ? -1 : Sounds().back(); }
  CURSOR_RECORD& Top() { return *g_Cursor.m_lpTop; }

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

}  // namespace maptest
