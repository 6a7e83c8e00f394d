// The game program on a copy of the sample project, played with keys from the
// title to the map: "続きから" with a saved party that has a leader, the
// preparation, "移動", the world map, "はじまりの草原" and the map scene of
// "data\stg\Default.stg2". A new game has no members until the start event gives
// some, so the party comes from a save file written here.
#include "game/scenes/party.h"
#include "game/scenes/savefile.h"
#include "game/scenes/title.h"
#include "model/globals.h"
#include "tests/guikit/launch.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

namespace {

// Makes the game the foreground window and waits until it is: the game runs its
// frames and reads the keys only while it is the active program.
void BringToFront(HWND hWnd) {
  for (int i = 0; i < 200 && GetForegroundWindow() != hWnd; ++i) {
    SetForegroundWindow(hWnd);
    guikit::Pump(25);
  }
}

// A key pressed and released in the game window.
void Key(HWND hWnd, WORD nVirtKey, int nHoldMs = 150) {
  BringToFront(hWnd);
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = nVirtKey;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &in[0], sizeof(INPUT));
  guikit::Pump(nHoldMs);
  SendInput(1, &in[1], sizeof(INPUT));
  guikit::Pump(250);
}

// The colour of a point of the window's client area as the screen shows it, the
// window brought to the top first.
DWORD ClientPixel(HWND hWnd, int x, int y) {
  SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  POINT pt = {x, y};
  ClientToScreen(hWnd, &pt);
  HDC hScreen = GetDC(nullptr);
  COLORREF cr = GetPixel(hScreen, pt.x, pt.y);
  ReleaseDC(nullptr, hScreen);
  return (DWORD)GetRValue(cr) << 16 | (DWORD)GetGValue(cr) << 8 | GetBValue(cr);
}

// Waits until the point shows the colour; false after the timeout.
bool WaitPixel(HWND hWnd, int x, int y, DWORD dwRgb, int nTimeoutMs = 20000) {
  for (int i = 0; i < nTimeoutMs / 50; ++i) {
    if (ClientPixel(hWnd, x, y) == dwRgb) return true;
    guikit::Pump(50);
  }
  return ClientPixel(hWnd, x, y) == dwRgb;
}

// Waits until a fade is over: the picture is no longer black and three points keep
// their colours for 400 ms (a scrolling background ends the wait at the timeout).
void WaitSettled(HWND hWnd, int nTimeoutMs = 6000) {
  const POINT kPoints[3] = {{8, 200}, {320, 240}, {600, 400}};
  DWORD dwLast[3] = {};
  int nSame = 0;
  for (int i = 0; i < nTimeoutMs / 50 && nSame < 8; ++i) {
    BringToFront(hWnd);
    guikit::Pump(50);
    bool bSame = true, bBlack = true;
    for (int k = 0; k < 3; ++k) {
      DWORD dw = ClientPixel(hWnd, kPoints[k].x, kPoints[k].y);
      bSame = bSame && dw == dwLast[k];
      bBlack = bBlack && dw == 0;
      dwLast[k] = dw;
    }
    nSame = bSame && !bBlack ? nSame + 1 : 0;
  }
}

// A save in slot 0 of the project: a new game's party with ally 1 as its leader,
// standing just below "はじまりの草原" (11, 11) on the world map.
void SaveLeaderParty(const std::string& strDir) {
  kit::GlobalTablesScope tables;
  cParty savedParty = g_Party;
  VECTOR_CLASS<cFriend> savedMembers = g_Members;
  kit::CurrentFolderScope in(strDir);
  ASSERT_TRUE(g_System.LoadFromFile("data\\database\\System.dat"));
  ASSERT_TRUE(g_Database.LoadAll());
  ASSERT_TRUE(LoadSkillLists("data\\database\\Skill.dat"));
  ASSERT_TRUE(LoadVectorFile(&g_ClassList, "data\\database\\Class.dat"));
  ASSERT_TRUE(LoadVectorFile(&g_FriendList, "data\\database\\Friend.dat"));
  ASSERT_TRUE(LoadVectorFile(&g_EnemyList, "data\\database\\Enemy.dat"));
  ASSERT_TRUE(g_WorldMap.LoadFromFile("data\\database\\WorldMap.dat"));
  NewGame();
  ASSERT_GT(g_FriendList.Size(), 1);
  g_Members[0] = g_FriendList[1];
  ASSERT_NE(0, g_Members[0].m_nClass);
  g_Party.SetLeader(0);
  g_Party.m_nWorldX = 11;
  g_Party.m_nWorldY = 12;
  EXPECT_TRUE(SaveGame(0));
  g_Party = savedParty;
  g_Members = savedMembers;
}

TEST(GamePlaythrough, FromTheTitleToTheMapOfTheFirstStage) {
  launch::CloseAll(kGameWindowClass);
  std::string dir = launch::SampleProject("game_playthrough");
  SaveLeaderParty(dir);
  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  HWND hWnd = game.WaitWindow(kGameWindowClass);
  ASSERT_NE(nullptr, hWnd);
  for (int i = 0; i < 400 && !IsWindowVisible(hWnd); ++i) guikit::Pump(25);
  BringToFront(hWnd);
  guikit::Pump(3000);
  WaitSettled(hWnd);  // the title

  Key(hWnd, VK_DOWN);  // "続きから"
  Key(hWnd, 'Z');
  guikit::Pump(300);
  Key(hWnd, 'Z');  // the list opens on slot 0, the latest save
  guikit::Pump(2500);
  WaitSettled(hWnd);  // the preparation
  Key(hWnd, 'X');  // cancel is "移動"
  guikit::Pump(3000);
  WaitSettled(hWnd);  // the world map
  // The night background of the stage is not on the world map yet.
  const DWORD kNight = 0x181828;
  EXPECT_NE(kNight, ClientPixel(hWnd, 8, 200));
  Key(hWnd, VK_UP);  // the stage blocks the way: its question comes at once
  guikit::Pump(300);
  Key(hWnd, VK_UP);  // "ステージに挑む"
  Key(hWnd, 'Z');
  EXPECT_TRUE(WaitPixel(hWnd, 8, 200, kNight)) << "the map of the stage with its night background";
  guikit::SaveWindowPng(hWnd, guikit::OutputDir() + "\\playthrough_map.png");
  EXPECT_EQ(259u, game.WaitExit(0)) << "still running";
  // Away from the title the game asks before it closes.
  game.Post(WM_KEYDOWN, VK_ESCAPE);
  if (HWND hBox = guikit::WaitProcessDialog(game.pi.dwProcessId, "終了確認", 20000)) launch::Answer(hBox, IDYES);
}

}  // namespace
