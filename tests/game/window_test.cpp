// The game window's procedure in this process: closing and the quit question, the
// test keys, the zoom menu (also on two monitors, after the start-up's own steps),
// and the requests the workers send.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "audio/bgm.h"
#include "game/engine/app.h"
#include "game/engine/gamemain.h"
#include "game/engine/dd.h"
#include "game/engine/gameview.h"
#include "game/engine/scenemanager.h"
#include "game/engine/sound.h"
#include "game/engine/startup.h"
#include "game/map/battle.h"
#include "game/map/mapscene.h"
#include "game/scenes/optionscene.h"
#include "game/scenes/party.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"

namespace {

const DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

class GameWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    guikit::RegisterWindowClass("GameWindowTest", GameWndProc);
    g_GameView.m_bZoomMenu = 0;
    g_GameView.SetLayout(640, 480, 100, 100, 640, 480, kStyle, FALSE, FALSE, 0, 0, 0);
    m_hWnd = CreateWindowA("GameWindowTest", "game", kStyle, 100, 100, g_GameView.m_rcWindow.right,
                           g_GameView.m_rcWindow.bottom, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, m_hWnd);
    g_GameView.Attach(m_hWnd);
    g_hWndGame = m_hWnd;
    m_SavedIni = g_SystemIni;
    g_SystemIni.m_nWindowMode = 1;
    g_Windowed = 1;
    g_TestPlay = 0;
  }
  void TearDown() override {
    if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    g_SystemIni = m_SavedIni;
    g_Windowed = 0;
    g_TestPlay = 0;
    g_GameStarted = 0;
    g_GameView.m_bClosing = 0;
    g_hWndGame = nullptr;
    g_SceneManager.DeleteAll();
    g_SceneManager.m_nCurrent = SCENE_TITLE;
    g_SceneManager.m_bKeepOthers = 0;
    g_Members.Clear();
  }
  void Key(UINT nKey) {
    PostMessageA(m_hWnd, WM_KEYDOWN, nKey, 0);
    guikit::Pump(0);
  }
  HWND m_hWnd = nullptr;
  cSystemIniSettings m_SavedIni;
};

// Off the title a window asks before it closes, except in a test play; full
// screen and the title close at once.
TEST_F(GameWindowTest, CloseAsksOffTheTitle) {
  struct Case {
    int bTestPlay, bWindowed, nScene, nAnswer, bEnglish;
    const char* lpText;  // the question, or null for none
    bool bClosed;
  } cases[] = {
      {0, 1, SCENE_READY, IDNO, 0, "終了しますか？\n", false},
      {0, 1, SCENE_MAP, IDYES, 0, "終了しますか？\n", true},
      {0, 1, SCENE_WORLDMAP, IDNO, 1, "Would you like to quit?\n", false},
      {0, 1, SCENE_TITLE, IDNO, 0, nullptr, true},
      {1, 1, SCENE_READY, IDNO, 0, nullptr, true},
      {0, 0, SCENE_READY, IDNO, 0, nullptr, true},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    g_TestPlay = c.bTestPlay;
    g_Windowed = c.bWindowed;
    g_SystemIni.m_nEnglish = c.bEnglish;
    g_SceneManager.m_nCurrent = c.nScene;
    // A game past its start-up, its window not closing; no window place is saved.
    g_GameView.m_bClosing = 0;
    g_GameStarted = 1;
    g_SystemIni.m_nWindowMode = 0;
    guikit::MessageBoxRecorder rec;
    rec.Answer(c.nAnswer);
    Key(VK_ESCAPE);
    SCOPED_TRACE(testing::Message() << "test play " << c.bTestPlay << " scene " << c.nScene);
    ASSERT_EQ(c.lpText ? 1u : 0u, rec.Boxes().size());
    if (c.lpText) {
      EXPECT_EQ(c.lpText, rec.Boxes()[0].strText);
      EXPECT_EQ(c.bEnglish ? "End confirmation" : "終了確認", rec.Boxes()[0].strCaption);
      EXPECT_EQ((UINT)MB_YESNO, rec.Boxes()[0].uType);
    }
    EXPECT_EQ(!c.bClosed, IsWindow(m_hWnd) != 0);
    if (c.bClosed) {
      EXPECT_EQ(nullptr, g_hWndGame);
    }
  }
}

const char kF8Refused[] =
    "テストプレイ用のF8キー（全てのスキルを入手＆習得）は、編成メニューでメインメニュー選択前の状態からのみ実行できます。";

// F8: from the preparation scene's top menu only.
TEST_F(GameWindowTest, F8OnlyFromThePreparationTopMenu) {
  g_SceneManager.Step(SCENE_READY);
  g_SceneManager.m_nCurrent = SCENE_READY;
  guikit::MessageBoxRecorder rec;
  Key(VK_F8);
  EXPECT_EQ(0u, rec.Boxes().size()) << "outside a test play the keys do nothing";
  g_TestPlay = 1;
  Key(VK_F8);
  ASSERT_EQ(1u, rec.Boxes().size());
  EXPECT_EQ(kF8Refused, rec.Boxes()[0].strText);
  EXPECT_EQ("テストコマンド", rec.Boxes()[0].strCaption);
  EXPECT_EQ((UINT)MB_OK, rec.Boxes()[0].uType);
  g_SceneManager.m_pReady->m_nState = 1;
  rec.Answer(IDNO);
  Key(VK_F8);
  ASSERT_EQ(2u, rec.Boxes().size());
  EXPECT_EQ("全てのスキルを１つずつ入手し、なおかつ味方全員に全てのスキルを習得させますか？", rec.Boxes()[1].strText);
  EXPECT_EQ((UINT)MB_YESNO, rec.Boxes()[1].uType);
  g_SceneManager.m_nCurrent = SCENE_TITLE;
  for (UINT nKey = VK_F1; nKey <= VK_F9; ++nKey) Key(nKey);
  EXPECT_EQ(2u, rec.Boxes().size()) << "no test key on the title";
  EXPECT_TRUE(IsWindow(m_hWnd));
}

// F1/F2 level members up; F5 to F7 act on the map's allies or the battle's ally
// unit and do nothing elsewhere.
TEST_F(GameWindowTest, TestKeysOnMembersMapAndBattle) {
  g_TestPlay = 1;
  g_SceneManager.m_nCurrent = SCENE_READY;
  guikit::MessageBoxRecorder rec;
  Key(VK_F1);  // no members: nothing
  g_Members.Resize(3);
  g_Members[0].m_nClass = 1;
  g_Members[1].m_nClass = 0;  // a free slot
  g_Members[2].m_nClass = 1;
  for (cFriend& m : g_Members) {
    m.m_nLevel = 1;
    m.m_nMaxLevel = 5;
  }
  Key(VK_F1);
  EXPECT_EQ(2, g_Members[0].m_nLevel);
  EXPECT_EQ(1, g_Members[2].m_nLevel);
  Key(VK_F2);
  EXPECT_EQ(2, g_Members[2].m_nLevel);
  EXPECT_EQ(1, g_Members[1].m_nLevel) << "a free slot is left alone";
  EXPECT_EQ(0, g_Members[1].m_nExp);
  for (UINT nKey : {VK_F3, VK_F4, VK_F5, VK_F6, VK_F7}) Key(nKey);
  EXPECT_EQ(0u, rec.Boxes().size()) << "nothing asks outside the map and the battle";

  g_SceneManager.Step(SCENE_MAP);
  g_SceneManager.m_nCurrent = SCENE_MAP;
  cFriend ally, freeSlot;
  ally.m_nClass = 1;
  ally.m_nMapState[4] = 1;
  ally.m_Param[0].m_nValue = 30;
  freeSlot.m_nClass = 0;
  freeSlot.m_nMapState[4] = 1;
  g_MapScene->m_Allies = {&ally, &freeSlot};
  Key(VK_F5);
  EXPECT_EQ(0, ally.m_nMapState[4]) << "the ally may act again";
  EXPECT_EQ(1, freeSlot.m_nMapState[4]);
  rec.Answer(IDNO);
  Key(VK_F7);
  EXPECT_EQ(30, ally.m_Param[0].m_nValue);
  rec.Answer(IDYES);
  Key(VK_F7);
  EXPECT_EQ(1, ally.m_Param[0].m_nValue);
  rec.Answer(IDYES);
  Key(VK_F6);
  ASSERT_EQ(3u, rec.Boxes().size());
  EXPECT_EQ("味方全員のHPを1にしますか？", rec.Boxes()[0].strText);
  EXPECT_EQ("味方全員を全回復させますか？", rec.Boxes()[2].strText);
  EXPECT_EQ((UINT)MB_YESNO, rec.Boxes()[2].uType);

  g_SceneManager.m_bKeepOthers = 1;  // a battle from the map
  g_SceneManager.Step(SCENE_BATTLE);
  g_SceneManager.m_nCurrent = SCENE_BATTLE;
  cBattleScene* lpBattle = static_cast<cBattleScene*>(g_SceneManager.m_pBattle);
  lpBattle->m_AllyUnit.m_Param[0].m_nBase = 80;
  lpBattle->m_AllyUnit.m_Param[0].m_nValue = 50;
  Key(VK_F7);
  EXPECT_EQ(1, lpBattle->m_AllyUnit.m_Param[0].m_nValue);
  Key(VK_F6);
  EXPECT_EQ(80, lpBattle->m_AllyUnit.m_Param[0].m_nValue);
  EXPECT_EQ(3u, rec.Boxes().size()) << "the battle asks nothing";
  g_MapScene->m_Allies.clear();
}

unsigned __stdcall HeldUp(void* lpGate) {
  WaitForSingleObject((HANDLE)lpGate, 60000);
  return 0;
}

// A test command runs only once both workers wait at a pause point: a game thread
// that does not pause within the bound leaves the command out, and the report
// says so. Without the game thread the command runs.
TEST_F(GameWindowTest, ATestCommandWhoseWorkersDoNotPauseIsLeftOut) {
  guikit::ReportLogFile report("game_testkey_suspend");
  g_TestPlay = 1;
  g_SceneManager.m_nCurrent = SCENE_READY;
  g_Members.Resize(1);
  g_Members[0].m_nClass = 1;
  g_Members[0].m_nLevel = 1;
  g_Members[0].m_nMaxLevel = 5;
  HANDLE hGate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_EQ(1, g_GameThread.Start(HeldUp, hGate));
  DWORD dwStart = GetTickCount();
  Key(VK_F1);
  DWORD dwTook = GetTickCount() - dwStart;
  EXPECT_EQ(1, g_Members[0].m_nLevel) << "the command was left out";
  EXPECT_EQ("スレッドが一時停止しません\r\nテストコマンドF1を中止しました\r\n", report.Text());
  EXPECT_GE(dwTook, 9900u);
  EXPECT_LT(dwTook, 20000u);
  SetEvent(hGate);
  EXPECT_NE(0, g_GameThread.Stop()) << "the game thread was let go";
  CloseHandle(hGate);
  Key(VK_F1);
  EXPECT_EQ(2, g_Members[0].m_nLevel);
}

// The system menu as the player sees it: opened as Alt+Space opens it and read
// while it shows (a separator as "-"), then closed. Empty when it did not show
// within 10 s.
std::vector<std::string> s_vMenuItems;
HWND s_hMenuOwner = nullptr;
DWORD s_dwMenuAsked = 0;
bool s_bMenuRead = false;

BOOL CALLBACK FindShownMenu(HWND hWnd, LPARAM lParam) {
  char sz[16] = "";
  GetClassNameA(hWnd, sz, sizeof(sz));
  if (strcmp(sz, "#32768") != 0 || !IsWindowVisible(hWnd)) return TRUE;
  *(bool*)lParam = true;
  return FALSE;
}

void CALLBACK ReadShownMenu(HWND, UINT, UINT_PTR, DWORD) {
  bool bShown = false;
  EnumThreadWindows(GetCurrentThreadId(), FindShownMenu, (LPARAM)&bShown);
  if (s_bMenuRead || (!bShown && GetTickCount() - s_dwMenuAsked < 10000)) return;
  s_bMenuRead = true;
  HMENU hMenu = GetSystemMenu(s_hMenuOwner, FALSE);
  for (int i = 0; bShown && i < GetMenuItemCount(hMenu); ++i) {
    char sz[64] = "";
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE | MIIM_STRING;
    mii.dwTypeData = sz;
    mii.cch = sizeof(sz);
    GetMenuItemInfoA(hMenu, i, TRUE, &mii);
    s_vMenuItems.push_back(mii.fType & MFT_SEPARATOR ? "-" : sz);
  }
  EndMenu();
}

// Ends the menu after 20 s should its loop take no timer message.
DWORD WINAPI EndMenuLater(void* lpDone) {
  if (WaitForSingleObject((HANDLE)lpDone, 20000) == WAIT_TIMEOUT) EndMenu();
  return 0;
}

std::vector<std::string> OpenSystemMenu(HWND hWnd) {
  s_vMenuItems.clear();
  s_bMenuRead = false;
  s_hMenuOwner = hWnd;
  s_dwMenuAsked = GetTickCount();
  HANDLE hDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE hGuard = CreateThread(nullptr, 0, EndMenuLater, hDone, 0, nullptr);
  UINT_PTR nTimer = SetTimer(nullptr, 0, 20, ReadShownMenu);
  SendMessageA(hWnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  KillTimer(nullptr, nTimer);
  // The loop ended at EndMenu, its cancel message still queued: it would end the next.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_CANCELMODE, WM_CANCELMODE, PM_REMOVE)) {
  }
  SetEvent(hDone);
  WaitForSingleObject(hGuard, 30000);
  CloseHandle(hGuard);
  CloseHandle(hDone);
  return s_vMenuItems;
}

// The zoom items: those above the first separator.
std::vector<std::string> ZoomItems(const std::vector<std::string>& vMenu) {
  return std::vector<std::string>(vMenu.begin(), std::find(vMenu.begin(), vMenu.end(), std::string("-")));
}

// With a device in a window the system menu offers the zoom sizes that fit the
// work area; a zoom keeps the window's centre and top inside the work area.
TEST_F(GameWindowTest, ZoomMenuAndZoom) {
  RECT rcWork;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
  ASSERT_TRUE(rcWork.right == 1280 && rcWork.bottom == 1024) << "needs the 1280 x 1024 test screen";
  ASSERT_TRUE(DDInit(m_hWnd, 640, 480, 32, 0, 1, g_Surfaces, g_SurfaceSpecs, SURFACE_SLOT_COUNT));
  ShowWindow(m_hWnd, SW_SHOWNORMAL);
  std::vector<std::string> menu = OpenSystemMenu(m_hWnd);
  ASSERT_GT(menu.size(), 3u) << "the system menu did not show";
  EXPECT_EQ((std::vector<std::string>{"100% (640*480)", "200% (1280*960)"}), ZoomItems(menu))
      << "300% needs 1920 x 1440";
  HMENU hMenu = GetSystemMenu(m_hWnd, FALSE);
  EXPECT_EQ(1u, GetMenuItemID(hMenu, 0));
  EXPECT_EQ(2u, GetMenuItemID(hMenu, 1));
  EXPECT_EQ(menu, OpenSystemMenu(m_hWnd)) << "opened again: the same items once";

  struct Case {
    int nFactor, nLeft, nTop;
  } cases[] = {{2, 0, 1024 - 960}, {1, 320, 1024 - 960}};
  for (const Case& c : cases) {
    SendMessageA(m_hWnd, WM_SYSCOMMAND, c.nFactor, 0);
    RECT rcClient, rcWindow;
    GetClientRect(m_hWnd, &rcClient);
    GetWindowRect(m_hWnd, &rcWindow);
    EXPECT_EQ(640 * c.nFactor, rcClient.right);
    EXPECT_EQ(480 * c.nFactor, rcClient.bottom);
    EXPECT_EQ(c.nLeft, rcWindow.left) << c.nFactor;
    EXPECT_EQ(c.nTop, rcWindow.top) << c.nFactor;
  }
  DDUnInit();
}

// On a display of two monitors (the game_monitors entry, whose primary monitor
// takes 200% and whose second does not): the game window made, centred on the
// primary monitor and brought to a place saved on the second by the start-up's
// own steps in their order, the device before the place.
class GameWindowTwoMonitors : public testing::Test {
 protected:
  void SetUp() override {
    m_SavedIni = g_SystemIni;
    m_hSavedMain = g_hMainWnd;
    ASSERT_TRUE(guikit::HasMonitorHeads()) << "a display of one monitor: this suite runs on the *_monitors entries";
    m_strDir = guikit::MakeTempDir("game_zoom_monitors");
  }
  void TearDown() override {
    DDUnInit();
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    g_SystemIni = m_SavedIni;
    g_hMainWnd = m_hSavedMain;
    g_hWndGame = nullptr;
    g_Windowed = 0;
    g_ScreenBits = 0;
  }
  // The window shown at the place saved as (x, y); null when a step failed.
  HWND StartAt(int x, int y) {
    CreateDirectoryA((m_strDir + "\\user_data").c_str(), nullptr);
    kit::WriteFixture(m_strDir + "\\user_data\\Window.dat", kit::Ints({290, x, y, 640, 480, 0}));
    kit::CurrentFolderScope folder(m_strDir);
    g_SystemIni.m_nWindowMode = 1;
    g_SystemIni.m_nColor = 0;
    g_SystemIni.m_nVSync = 0;
    g_Windowed = 1;
    g_TestPlay = 0;
    SetInitGameShow(SW_SHOWNORMAL);
    RegisterGameClass(GetModuleHandleA(nullptr));  // once a process
    g_GameView.m_bZoomMenu = 0;
    m_hWnd = CreateGameWindow(GetModuleHandleA(nullptr));
    if (!m_hWnd) return nullptr;
    g_GameView.CenterOnDesktop();
    for (const char* lpStep : {"screen", "drawing", "window"})
      if (!ddtest::RunInitStep(lpStep)) return nullptr;
    return m_hWnd;
  }
  HWND m_hWnd = nullptr;
  std::string m_strDir;
  cSystemIniSettings m_SavedIni;
  HWND m_hSavedMain = nullptr;
};

// The zoom sizes are those that fit the monitor the window is on when the menu
// opens: on the second monitor 100% only, on the primary 200% too, and on the
// second again 100% only; a zoom keeps the window inside the work area of its
// monitor, not the primary's.
TEST_F(GameWindowTwoMonitors, TheZoomSizesAreThoseOfTheMonitorTheMenuOpensOn) {
  RECT rcSecond, rcPrimary;
  ASSERT_TRUE(guikit::SecondMonitorWorkArea(&rcSecond));
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcPrimary, 0));
  ASSERT_LT(rcSecond.right - rcSecond.left, 1280) << "200% must not fit the second monitor";
  ASSERT_GE(rcPrimary.right - rcPrimary.left, 1280) << "200% must fit the primary monitor";
  ASSERT_GE(rcPrimary.bottom - rcPrimary.top, 960) << "200% must fit the primary monitor";
  HWND hWnd = StartAt(rcSecond.left + 100, rcSecond.top + 50);
  ASSERT_NE(nullptr, hWnd);
  ASSERT_TRUE(IsWindowVisible(hWnd));
  RECT rcWindow;
  GetWindowRect(hWnd, &rcWindow);
  ASSERT_EQ(rcSecond.left + 100, rcWindow.left) << "shown at its saved place";
  ASSERT_EQ(rcSecond.top + 50, rcWindow.top) << "shown at its saved place";

  std::vector<std::string> menu = OpenSystemMenu(hWnd);
  ASSERT_GT(menu.size(), 3u) << "the system menu did not show";
  EXPECT_EQ(std::vector<std::string>{"100% (640*480)"}, ZoomItems(menu)) << "on the second monitor";
  std::vector<std::string> standard(menu.begin() + ZoomItems(menu).size(), menu.end());
  struct Case {
    const char* lpWhere;
    int x, y;
    std::vector<std::string> vZoom;
  } cases[] = {
      {"on the primary monitor", rcPrimary.left + 100, rcPrimary.top + 100, {"100% (640*480)", "200% (1280*960)"}},
      {"on the second monitor again", rcSecond.left + 100, rcSecond.top + 50, {"100% (640*480)"}},
  };
  for (const Case& c : cases) {
    SetWindowPos(hWnd, nullptr, c.x, c.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    menu = OpenSystemMenu(hWnd);
    EXPECT_EQ(c.vZoom, ZoomItems(menu)) << c.lpWhere;
    std::vector<std::string> rest(menu.begin() + ZoomItems(menu).size(), menu.end());
    EXPECT_EQ(standard, rest) << c.lpWhere << ": one separator, then the standard items";
  }

  // Mostly on the second monitor, its left part over the first.
  SetWindowPos(hWnd, nullptr, rcSecond.left - 200, rcSecond.top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageA(hWnd, WM_SYSCOMMAND, 1, 0);
  GetWindowRect(hWnd, &rcWindow);
  EXPECT_EQ(rcSecond.left, rcWindow.left);
  EXPECT_EQ(rcSecond.top + 10, rcWindow.top);
}

int s_nResetChecks = 0;

// A present that finds the device lost asks the window, whose procedure resets
// the device: the blank surfaces come back with their contents lost.
TEST_F(GameWindowTest, LostDeviceIsRestoredThroughTheWindow) {
  ASSERT_TRUE(DDInit(m_hWnd, 640, 480, 32, 0, 1, g_Surfaces, g_SurfaceSpecs, SURFACE_SLOT_COUNT));
  s_nResetChecks = 0;
  DDSetPresentProc([](IDirect3DDevice9*) -> HRESULT { return D3DERR_DEVICELOST; });
  DDSetCooperativeLevelProc([](IDirect3DDevice9*) -> HRESULT {
    ++s_nResetChecks;
    return D3DERR_DEVICENOTRESET;
  });
  EXPECT_EQ(0, g_WorkSD.bContentsLost);
  DDPresent();
  EXPECT_EQ(1, s_nResetChecks);
  EXPECT_EQ(1, g_WorkSD.bContentsLost);
  DDSetPresentProc(nullptr);
  DDSetCooperativeLevelProc(nullptr);
  DDUnInit();
}

// Sound effects asked for by index; an index beyond the table is ignored.
TEST_F(GameWindowTest, SoundEffectRequests) {
  ASSERT_TRUE(DSInit(m_hWnd, 22050, 8, 1)) << "no sound device: the entries' Wine home gives a null one (tools/wine-run.sh)";
  std::string path = guikit::MakeTempDir("game_se_request") + "\\a.wav";
  kit::WriteFixture(path, kit::Wave(1, 16, 1, 22050, 8, std::string(2205, '\x80')));
  g_SeTable.Clear();
  g_SeTable.Resize(2);
  ASSERT_TRUE(DSDuplicateSe(&g_SeTable[1], path.c_str(), 3, 0));
  SendMessageA(m_hWnd, WM_USER + 4, 1, 0);
  SendMessageA(m_hWnd, WM_USER + 4, 1, 0);
  SendMessageA(m_hWnd, WM_USER + 4, 2, 0);
  SendMessageA(m_hWnd, WM_USER + 4, (WPARAM)-1, 0);
  EXPECT_EQ(2, g_SeTable[1].m_nRingPos);
  DSRelease();
  g_SeTable.Clear();
}

// Music requests fill the slot from the database music table: the title and option
// music from the system's list, the others from the party's, with the volume of the
// system's choice; a piece 0 stops the music.
TEST_F(GameWindowTest, MusicRequestsFeedTheManager) {
  cSystem savedSystem = g_System;
  cDatabase savedDatabase = g_Database;
  VECTOR_CLASS<int> savedParty = g_Party.m_Bgm;
  g_BgmManager.Init(GAME_BGM_CHANNELS, g_GameBgmOgg, g_GameBgmMidi, GAME_BGM_SLOTS, 0);
  ASSERT_TRUE(g_BgmManager.m_bEnabled) << "no music manager: Vox.dll is built beside the tests";
  g_Database.m_Bgms.Resize(7);
  for (int i = 0; i < 7; ++i) {
    g_Database.m_Bgms[i].m_strPath = "bgm\\piece" + std::to_string(i) + ".ogg";
    g_Database.m_Bgms[i].m_nVolume = 10 * i;
  }
  for (int k = 0; k < 5; ++k) g_System.m_vBgm[k] = k + 1;  // system: 1 2 3 4 5
  int nParty[5] = {6, 6, 4, 0, 6};
  for (int k = 0; k < 5; ++k) g_Party.m_Bgm[k] = nParty[k];
  struct Case {
    int nKind, nPrevious;
    const char* lpSlotName;  // slot nKind afterwards
    int nVolume;
  } cases[] = {
      {0, SCENE_TITLE, "bgm\\piece1.ogg", 10},    {4, SCENE_TITLE, "bgm\\piece5.ogg", 50},
      {1, SCENE_TITLE, "bgm\\piece6.ogg", 20},    {3, SCENE_MAP, "", 0},  // party piece 0: stop
      {2, SCENE_TITLE, "", 0},                    // from elsewhere: nothing
      {2, SCENE_WORLDMAP, "bgm\\piece4.ogg", 30},
  };
  for (BgmOggEntry& e : g_GameBgmOgg) e = {};
  for (const Case& c : cases) {
    g_SceneManager.m_nPrevious = c.nPrevious;
    SendMessageA(m_hWnd, WM_USER + 2, c.nKind, 0);
    EXPECT_STREQ(c.lpSlotName, g_GameBgmOgg[c.nKind].m_szName) << c.nKind;
    EXPECT_EQ(c.nVolume, g_GameBgmOgg[c.nKind].m_nVolume) << c.nKind;
  }
  // Rows beyond the table (a save made before it shrank) and a party list cut short
  // are none; a system row beyond it leaves the piece its own volume.
  struct Shrunk {
    const char* lpName;
    std::function<void()> change;
    int nKind;
    const char* lpSlotName;
    int nVolume;
  } shrunk[] = {
      {"party row 9", [] { g_Party.m_Bgm[1] = 9; }, 1, "", 0},
      {"party row -1", [] { g_Party.m_Bgm[1] = -1; }, 1, "", 0},
      {"system row 9", [] { g_System.m_vBgm[0] = 9; }, 0, "", 0},
      {"party list of two", [] { g_Party.m_Bgm.Resize(2); }, 3, "", 0},
      {"system volume row 9", [] { g_System.m_vBgm[1] = 9; }, 1, "bgm\\piece6.ogg", 60},
      {"no music table", [] { g_Database.m_Bgms.Clear(); }, 1, "", 0},
  };
  for (const Shrunk& c : shrunk) {
    g_Party.m_Bgm.Resize(5);
    for (int k = 0; k < 5; ++k) g_Party.m_Bgm[k] = nParty[k];
    for (int k = 0; k < 5; ++k) g_System.m_vBgm[k] = k + 1;
    c.change();
    for (BgmOggEntry& e : g_GameBgmOgg) e = {};
    g_SceneManager.m_nPrevious = SCENE_MAP;
    SendMessageA(m_hWnd, WM_USER + 2, c.nKind, 0);
    EXPECT_STREQ(c.lpSlotName, g_GameBgmOgg[c.nKind].m_szName) << c.lpName;
    EXPECT_EQ(c.nVolume, g_GameBgmOgg[c.nKind].m_nVolume) << c.lpName;
  }
  g_BgmManager.Release();
  g_System = savedSystem;
  g_Database = savedDatabase;
  g_Party.m_Bgm = savedParty;
  g_SceneManager.m_nPrevious = 0;
}

// The option scene's music switch releases the manager or starts it again; the
// next request always plays.
TEST(GameMusicOption, SwitchReleasesOrRestartsTheManager) {
  cOption saved = g_Option;
  g_BgmManager.Init(GAME_BGM_CHANNELS, g_GameBgmOgg, g_GameBgmMidi, GAME_BGM_SLOTS, 0);
  ASSERT_TRUE(g_BgmManager.m_bEnabled) << "no music manager: Vox.dll is built beside the tests";
  struct Step {
    int bMusic;
    int bEnabled;
  } steps[] = {{1, 1}, {0, 0}, {0, 0}, {1, 1}, {5, 1}};
  for (const Step& s : steps) {
    g_SceneManager.m_nLastBgm = 3;
    g_SceneManager.m_bLastBgmKeep = 1;
    int bChanged = (g_BgmManager.m_bEnabled != 0) != (s.bMusic != 0);
    g_Option.m_bMusic = s.bMusic;
    ApplyMusicOption();
    EXPECT_EQ(s.bEnabled, g_BgmManager.m_bEnabled) << s.bMusic;
    EXPECT_EQ(bChanged ? 0 : 3, g_SceneManager.m_nLastBgm) << s.bMusic;
  }
  g_BgmManager.Release();
  g_SceneManager.ForgetBgm();
  g_Option = saved;
}

}  // namespace
