// Test play: finding the game program by its marker, the launch guard and the
// game's end notice.
#include <windows.h>

#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "editor/dlgmain.h"
#include "editor/testplay.h"
#include "model/gameend.h"
#include "model/globals.h"
#include "resources/editor/event_rc.h"
#include "resources/editor/main_rc.h"
#include "resources/editor/testplay_rc.h"
#include "tests/editor/launch.h"
#include "tests/guikit/procdrive.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

namespace {

using launch::BinDir;
using launch::CloseAll;
using launch::CountWindows;
using launch::WaitCount;

const char kTwiceRefused[] =
    "二重起動はできません！\n二重起動でないのにこのエラーが出る場合はエディタープログラムとゲームプログラムのバージョンが合っ"
    "ていない可能性があります。";

void SendNotice(HWND hFrame, ULONG_PTR dwData) {
  COPYDATASTRUCT cds = {dwData, 0, nullptr};
  DWORD_PTR r;
  EXPECT_TRUE(SendMessageTimeoutA(hFrame, WM_COPYDATA, 0, (LPARAM)&cds, SMTO_NORMAL, 30000, &r))
      << "notice " << dwData << " handled";
}

// A copy of the sample project with the game program beside it, and no game
// running; empty when the program could not be copied.
std::string ProjectWithGame(const char* lpName) {
  std::string dir = launch::SampleProject(lpName);
  if (!CopyFileA((BinDir() + "Skarnholt2_Game.exe").c_str(), (dir + "\\Skarnholt2_Game.exe").c_str(), FALSE)) return "";
  CloseAll(kGameWindowClass);
  return dir;
}

// The editor's stage window once it shows after the start; null when it did not.
HWND StageAfterStart(launch::Editor* lpEditor) {
  return lpEditor->WaitFrame() ? lpEditor->StageWindow() : nullptr;
}

TEST(TestPlay, LaunchGuardAndEndNotice) {
  std::string dir = ProjectWithGame("editor_testplay");
  ASSERT_FALSE(dir.empty()) << "the game program copied";
  launch::Editor e(dir);
  ASSERT_NE(nullptr, e.WaitFrame());
  HWND hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);

  // Each command is handled when its send returns, so the second one comes at once
  // however slow the machine, and a message box would keep its send waiting.
  DWORD_PTR r = 0;
  ASSERT_TRUE(SendMessageTimeoutA(hStage, WM_COMMAND, IDM_TESTPLAY, 0, SMTO_NORMAL, 30000, &r));
  DWORD dwStart = GetTickCount();
  // A second command at once is taken for a double press: nothing happens.
  EXPECT_TRUE(SendMessageTimeoutA(hStage, WM_COMMAND, IDM_TESTPLAY_KEY, 0, SMTO_NORMAL, 30000, &r));
  EXPECT_EQ(1, launch::CountProcesses("Skarnholt2_Game.exe"));
  EXPECT_EQ(nullptr, guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー", 0));
  ASSERT_TRUE(WaitCount(kGameWindowClass, 1)) << "the game program found by its marker runs";
  EXPECT_EQ(1, launch::CountProcesses("Skarnholt2_Game.exe"));
  // The notice that a test play started changes nothing.
  SendNotice(e.hFrame, 1);
  while (GetTickCount() - dwStart < 3300) Sleep(50);
  PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY_TOOL, 0);
  HWND hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー");
  ASSERT_NE(nullptr, hBox);
  EXPECT_EQ(kTwiceRefused, guikit::GetBoxText(hBox));
  launch::Answer(hBox, IDOK);
  EXPECT_EQ(1, CountWindows(kGameWindowClass));

  // An end notice from a game whose window is still there: that game runs on, and
  // the next launch is refused all the same.
  SendNotice(e.hFrame, 0);
  PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY, 0);
  hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー");
  ASSERT_NE(nullptr, hBox);
  launch::Answer(hBox, IDOK);
  EXPECT_EQ(nullptr, FindWindowA("#32770", "二重起動"));
  EXPECT_EQ(1, launch::CountProcesses("Skarnholt2_Game.exe"));
  CloseAll(kGameWindowClass);
  e.Quit();
}

// Ends the running game as a crash would: no end notice reaches the editor. Gives
// back the ended process (to close), null when it did not end.
HANDLE KillGame() {
  HWND hGame = FindWindowA(kGameWindowClass, nullptr);
  DWORD dwProcessId = 0;
  if (!hGame || !GetWindowThreadProcessId(hGame, &dwProcessId)) return nullptr;
  HANDLE hProcess = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, dwProcessId);
  if (!hProcess) return nullptr;
  if (TerminateProcess(hProcess, 1) && WaitForSingleObject(hProcess, 10000) == WAIT_OBJECT_0 &&
      WaitCount(kGameWindowClass, 0, 10000))
    return hProcess;
  CloseHandle(hProcess);
  return nullptr;
}

// How many handles of every process refer to the object of hObject.
ULONG HandleCount(HANDLE hObject) {
  PUBLIC_OBJECT_BASIC_INFORMATION info = {};
  if (NtQueryObject(hObject, ObjectBasicInformation, &info, sizeof(info), nullptr) != 0) return 0;
  return info.HandleCount;
}

// A game that ended without its end notice leaves no test play behind: the editor's
// watch notices it with no command (the editor lets go of the game's process, as it
// does when it clears its test play), and the next command starts the game again,
// at once or after a while, with no message.
TEST(TestPlay, AKilledGameAllowsTheNextLaunch) {
  std::string dir = ProjectWithGame("editor_testplay_killed");
  ASSERT_FALSE(dir.empty()) << "the game program copied";
  launch::Editor e(dir);
  ASSERT_NE(nullptr, e.WaitFrame());
  HWND hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  // Before each command; after the last game's kill no command comes.
  const int kPauseMs[] = {0, 0, 2 * TESTPLAY_WATCH_MS};
  for (size_t nRow = 0; nRow < std::size(kPauseMs); ++nRow) {
    SCOPED_TRACE(kPauseMs[nRow]);
    guikit::Pump(kPauseMs[nRow]);
    PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY, 0);
    HWND hBox = nullptr;
    for (int i = 0; i < 2400 && CountWindows(kGameWindowClass) == 0 && !hBox; ++i) {
      hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー", 0);
      if (!hBox) guikit::Pump(25);
    }
    if (hBox) {
      std::string strText = guikit::GetBoxText(hBox);
      launch::Answer(hBox, IDOK);
      FAIL() << "the command was refused: " << strText;
    }
    ASSERT_EQ(1, CountWindows(kGameWindowClass)) << "the game starts";
    HANDLE hGame = KillGame();
    ASSERT_NE(nullptr, hGame);
    if (nRow + 1 == std::size(kPauseMs)) {
      for (DWORD dwStart = GetTickCount(); HandleCount(hGame) > 1 && GetTickCount() - dwStart < 20 * TESTPLAY_WATCH_MS;)
        guikit::Pump(25);
      EXPECT_EQ(1u, HandleCount(hGame)) << "the editor's watch let go of the killed game without a command";
    }
    CloseHandle(hGame);
  }
  e.Quit();
}

// The windows of the editor and of every game process, and the two report logs:
// what a test play that did not come left to see.
std::string GamesAndReports(DWORD dwEditor, const std::string& dir) {
  std::vector<PROCESSENTRY32> games;
  launch::ProcessesNamed("Skarnholt2_Game.exe", &games);
  std::string strWhat = "editor:\n" + launch::DescribeWindows(dwEditor);
  for (const PROCESSENTRY32& p : games)
    strWhat += "game " + std::to_string(p.th32ProcessID) + " started by " + std::to_string(p.th32ParentProcessID) +
               ":\n" + launch::DescribeWindows(p.th32ProcessID);
  return strWhat + guikit::ReadFileBytes(dir + "\\Report_Game.txt") + guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
}

// The process's start or exit time.
ULONGLONG ProcessTime(HANDLE hProcess, bool bExit) {
  FILETIME ftCreation, ftExit, ftKernel, ftUser;
  if (!GetProcessTimes(hProcess, &ftCreation, &ftExit, &ftKernel, &ftUser)) return 0;
  const FILETIME& ft = bExit ? ftExit : ftCreation;
  return (ULONGLONG)ft.dwHighDateTime << 32 | ft.dwLowDateTime;
}

// Whether the game's process is one that the editor started.
bool StartedBy(DWORD dwEditor, DWORD dwGame) {
  std::vector<DWORD> games = launch::ChildrenNamed(dwEditor, "Skarnholt2_Game.exe");
  return std::find(games.begin(), games.end(), dwGame) != games.end();
}

// Ends the editor, then every game it started, when the test is over, however it
// ends: a game left behind (held, or started by a launch that waited for it) would
// stand in front of every later test play as the running one.
struct GAMES_ENDED_AFTER {
  const launch::Editor& editor;
  ~GAMES_ENDED_AFTER() {
    auto end = [](HANDLE h) {
      if (WaitForSingleObject(h, 0) == WAIT_TIMEOUT) TerminateProcess(h, 99);
      WaitForSingleObject(h, 5000);
    };
    if (editor.pi.hProcess) end(editor.pi.hProcess);
    for (DWORD dwGame : launch::ChildrenNamed(editor.pi.dwProcessId, "Skarnholt2_Game.exe"))
      if (HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, dwGame)) {
        end(h);
        CloseHandle(h);
      }
  }
};

// The test play's game other than dwLast, once it shows its window; a box of the
// editor instead ends the wait as a failure that names it. A game of an earlier test,
// still ending, is none of this editor's.
HWND WaitNextGame(DWORD dwEditor, DWORD dwLast, DWORD* lpGame, const std::string& dir) {
  for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < 60000; guikit::Pump(10)) {
    if (HWND hBox = guikit::WaitProcessDialog(dwEditor, "エラー", 0)) {
      ADD_FAILURE() << "a box instead of the next test play: " << guikit::GetBoxText(hBox);
      launch::Answer(hBox, IDOK);
      return nullptr;
    }
    for (HWND h = FindWindowExA(nullptr, nullptr, kGameWindowClass, nullptr); h;
         h = FindWindowExA(nullptr, h, kGameWindowClass, nullptr))
      if (IsWindowVisible(h) && GetWindowThreadProcessId(h, lpGame) && *lpGame != dwLast && StartedBy(dwEditor, *lpGame))
        return h;
  }
  ADD_FAILURE() << "no next test play\n" << GamesAndReports(dwEditor, dir);
  return nullptr;
}

// Waits until the game's process has run longer than a double press of ▶.
void PassTheDoublePress(DWORD dwGame) {
  HANDLE hProcess = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, dwGame);
  ASSERT_NE(nullptr, hProcess);
  ULONGLONG nStarted = ProcessTime(hProcess, false);
  CloseHandle(hProcess);
  ASSERT_NE(0u, nStarted);
  for (;; guikit::Pump(25)) {
    FILETIME ftNow;
    GetSystemTimeAsFileTime(&ftNow);
    if (((ULONGLONG)ftNow.dwHighDateTime << 32 | ftNow.dwLowDateTime) - nStarted >= (TESTPLAY_GUARD_MS + 300) * 10000ull) break;
  }
}

// ▶ right after a test play was closed in its first seconds, before its title,
// while its process may still be ending (its provider held back): the next test
// play starts, with no box from the editor and no question from the game.
TEST(TestPlay, TheNextLaunchRightAfterACloseStartsTheGame) {
  std::string dir = ProjectWithGame("editor_testplay_again");
  ASSERT_FALSE(dir.empty()) << "the game program copied";
  SetEnvironmentVariableA("SKARN_SLOW_DXDIAG", "60000");
  launch::Editor e(dir);
  SetEnvironmentVariableA("SKARN_SLOW_DXDIAG", nullptr);
  ASSERT_NE(nullptr, e.WaitFrame());
  HWND hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  DWORD dwLast = 0;
  for (int nRun = 1; nRun <= 3; ++nRun) {
    SCOPED_TRACE(nRun);
    PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY, 0);
    DWORD dwGame = 0;
    HWND hGame = nullptr;
    for (DWORD dwStart = GetTickCount(); !hGame && GetTickCount() - dwStart < 60000; guikit::Pump(10)) {
      HWND hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー", 0);
      bool bQuestion = !hBox && (hBox = FindWindowA("#32770", "二重起動")) != nullptr;
      if (hBox) {
        std::string strText = guikit::GetBoxText(hBox);
        launch::Answer(hBox, bQuestion ? IDNO : IDOK);
        FAIL() << "a box instead of the next test play: " << strText;
      }
      hGame = FindWindowA(kGameWindowClass, nullptr);
      if (!hGame || !IsWindowVisible(hGame) || !GetWindowThreadProcessId(hGame, &dwGame) || dwGame == dwLast) hGame = nullptr;
    }
    ASSERT_NE(nullptr, hGame) << "the next test play's game\n" << GamesAndReports(e.pi.dwProcessId, dir);
    dwLast = dwGame;
    if (nRun == 3) break;
    // The moment of the close; the next command comes later than a double press,
    // counted from the launch, which a ▶ that waited for the last game's end makes
    // later than the command.
    guikit::Pump(1000);
    PassTheDoublePress(dwGame);
    ASSERT_FALSE(HasFatalFailure());
    PostMessageA(hGame, WM_SYSCOMMAND, SC_CLOSE, 0);
    // Gone from the screen: hidden as it is destroyed.
    for (DWORD dwStart = GetTickCount(); IsWindowVisible(hGame) && GetTickCount() - dwStart < 30000;) guikit::Pump(1);
    ASSERT_FALSE(IsWindowVisible(hGame));
  }
  CloseAll(kGameWindowClass);
  e.Quit();
}

// The editor's notice that ▶ waits for the last test play's end, once it shows
// (waiting up to nTimeoutMs); null when none shows.
HWND WaitNotice(DWORD dwEditor, int nTimeoutMs) {
  for (DWORD dwStart = GetTickCount();; guikit::Pump(25)) {
    HWND hNotice = launch::FindProcessWindow(dwEditor, "Static");
    if (hNotice && IsWindowVisible(hNotice)) return hNotice;
    if ((int)(GetTickCount() - dwStart) >= nTimeoutMs) return nullptr;
  }
}

// Whether the window's invalid part is painted within the bound: the editor
// draws and answers its queue.
bool Repaints(HWND hWnd, DWORD dwTimeoutMs) {
  InvalidateRect(hWnd, nullptr, FALSE);
  for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < dwTimeoutMs; guikit::Pump(10))
    if (!GetUpdateRect(hWnd, nullptr, FALSE)) return true;
  return false;
}

// A test play closed, its process held while it ends (its window gone). ▶ waits
// for it as long as the game's slowest end can take, the editor drawn and answering
// meanwhile, with a notice saying what it waits for: while the game does not end,
// no game starts beside it, and after the bound ▶ refuses. A ▶ while it ends
// starts the next game once it has ended.
TEST(TestPlay, TheNextLaunchWaitsForTheEndingGame) {
  std::string dir = ProjectWithGame("editor_testplay_ending");
  ASSERT_FALSE(dir.empty()) << "the game program copied";
  launch::Editor e(dir);
  ASSERT_NE(nullptr, e.WaitFrame());
  HWND hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  GAMES_ENDED_AFTER gamesEnded{e};
  PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY, 0);
  DWORD dwFirst = 0;
  HWND hGame = WaitNextGame(e.pi.dwProcessId, 0, &dwFirst, dir);
  ASSERT_NE(nullptr, hGame);
  HANDLE hFirst = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, dwFirst);
  ASSERT_NE(nullptr, hFirst);
  // A failure while the game is held ends it: a held game left behind would stand
  // in front of every later test play as the running one.
  struct ENDED_AFTER {
    HANDLE h;
    ~ENDED_AFTER() {
      if (WaitForSingleObject(h, 0) == WAIT_TIMEOUT) TerminateProcess(h, 1);
      CloseHandle(h);
    }
  } firstEnded{hFirst};
  // The moment of the close; the next command comes later than a double press,
  // which the editor counts from its launch, before the game's process began.
  guikit::Pump(1000);
  PassTheDoublePress(dwFirst);
  ASSERT_FALSE(HasFatalFailure());
  PostMessageA(hGame, WM_SYSCOMMAND, SC_CLOSE, 0);
  for (DWORD dwStart = GetTickCount(); IsWindowVisible(hGame) && GetTickCount() - dwStart < 30000;) Sleep(1);
  ASSERT_FALSE(IsWindowVisible(hGame)) << "the closed game's window went";
  launch::HoldProcess(dwFirst, true);
  DWORD dwCommand = GetTickCount();
  PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY, 0);
  HWND hNotice = WaitNotice(e.pi.dwProcessId, 10000);
  ASSERT_NE(nullptr, hNotice) << "no notice of the wait within 10 s of the launch command";
  char szNotice[256] = "";
  GetWindowTextA(hNotice, szNotice, sizeof(szNotice));
  EXPECT_STREQ(kTestPlayWaitText, szNotice) << "the notice's text";
  guikit::SaveWindowPng(hNotice, guikit::OutputDir() + "\\testplay_wait_notice.png");
  ASSERT_TRUE(Repaints(hStage, 5000)) << "the stage window was not repainted within 5 s during the wait";
  ASSERT_TRUE(Repaints(e.hFrame, 5000)) << "the frame window was not repainted within 5 s during the wait";
  PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY_SETTINGS, 0);
  HWND hSettings = guikit::WaitProcessDialog(e.pi.dwProcessId, "テストプレイの設定", 10000);
  ASSERT_NE(nullptr, hSettings) << "the test-play settings did not open within 10 s during the wait";
  launch::Answer(hSettings, IDC_TESTPLAY_CANCEL);
  ASSERT_FALSE(IsWindow(hSettings)) << "the test-play settings did not close";
  HWND hBox = nullptr;
  int nGames = 1;
  for (DWORD dwStart = GetTickCount(); !hBox && nGames == 1 && GetTickCount() - dwStart < GAME_LONGEST_END_MS + 60000;
       guikit::Pump(25)) {
    nGames = (int)launch::ChildrenNamed(e.pi.dwProcessId, "Skarnholt2_Game.exe").size();
    hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー", 0);
  }
  DWORD dwWaited = GetTickCount() - dwCommand;
  EXPECT_EQ(1, nGames) << "a game started beside the ending one";
  ASSERT_NE(nullptr, hBox) << "the launch did not answer";
  EXPECT_EQ(kTwiceRefused, guikit::GetBoxText(hBox));
  EXPECT_GE(dwWaited, (DWORD)GAME_LONGEST_END_MS) << "refused before the game's slowest end was over";
  EXPECT_FALSE(IsWindow(hNotice)) << "the notice stays after the wait";
  launch::Answer(hBox, IDOK);
  PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY, 0);
  ASSERT_NE(nullptr, WaitNotice(e.pi.dwProcessId, 10000)) << "no notice of the second wait within 10 s of the launch command";
  launch::HoldProcess(dwFirst, false);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hFirst, 30000));
  DWORD dwNext = 0;
  ASSERT_NE(nullptr, WaitNextGame(e.pi.dwProcessId, dwFirst, &dwNext, dir)) << "the next test play's game";
  EXPECT_EQ(nullptr, guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー", 0));
  HANDLE hNextProcess = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, dwNext);
  ASSERT_NE(nullptr, hNextProcess);
  EXPECT_LE(ProcessTime(hFirst, true), ProcessTime(hNextProcess, false)) << "started before the last one ended";
  CloseHandle(hNextProcess);
  CloseAll(kGameWindowClass);
  e.Quit();
}

// Whether hAbove lies above hBelow among the top-level windows.
bool InFrontOf(HWND hAbove, HWND hBelow) {
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h == hAbove) return true;
    if (h == hBelow) return false;
  }
  return false;
}

// The game's close box, then ▶ 30 ms later, before the game has handled the close
// (its process held a moment): ten times, the next game starts once the last has
// ended, with no box. Then ▶ on a game that runs on, in front of the editor: the
// refusal comes once the window had its time to go, owned by the stage window and
// in front of it.
TEST(QuickRelaunch, PlayAMomentAfterTheGamesCloseStartsTheNextGame) {
  std::string dir = ProjectWithGame("editor_relaunch");
  ASSERT_FALSE(dir.empty()) << "the game program copied";
  launch::Editor e(dir);
  ASSERT_NE(nullptr, e.WaitFrame());
  HWND hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY, 0);
  DWORD dwGame = 0;
  HWND hGame = WaitNextGame(e.pi.dwProcessId, 0, &dwGame, dir);
  ASSERT_NE(nullptr, hGame);
  for (int nRun = 1; nRun <= 10; ++nRun) {
    SCOPED_TRACE(nRun);
    PassTheDoublePress(dwGame);
    ASSERT_FALSE(HasFatalFailure());
    HANDLE hLast = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, dwGame);
    ASSERT_NE(nullptr, hLast);
    launch::HoldProcess(dwGame, true);
    PostMessageA(hGame, WM_SYSCOMMAND, SC_CLOSE, 0);
    Sleep(30);
    PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY, 0);
    guikit::Pump(300);
    launch::HoldProcess(dwGame, false);
    DWORD dwLast = dwGame;
    hGame = WaitNextGame(e.pi.dwProcessId, dwLast, &dwGame, dir);
    ASSERT_NE(nullptr, hGame);
    HANDLE hNext = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, dwGame);
    ASSERT_NE(nullptr, hNext);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hLast, 0)) << "the last game runs beside the next";
    EXPECT_LE(ProcessTime(hLast, true), ProcessTime(hNext, false)) << "started before the last one ended";
    CloseHandle(hNext);
    CloseHandle(hLast);
  }
  PassTheDoublePress(dwGame);
  for (DWORD dwStart = GetTickCount(); GetForegroundWindow() != hGame && GetTickCount() - dwStart < 10000; guikit::Pump(50))
    SetForegroundWindow(hGame);
  ASSERT_EQ(hGame, GetForegroundWindow()) << "the game is not in front";
  PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY, 0);
  HWND hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー", TESTPLAY_WINDOW_GOING_MS + 30000);
  ASSERT_NE(nullptr, hBox) << "no refusal while the game runs on";
  EXPECT_EQ(kTwiceRefused, guikit::GetBoxText(hBox));
  EXPECT_EQ(hStage, GetWindow(hBox, GW_OWNER)) << "the box's owner";
  EXPECT_FALSE(IsWindowEnabled(hStage)) << "the stage window is disabled behind the box";
  EXPECT_TRUE(InFrontOf(hBox, hStage)) << "the box stands behind the stage window";
  guikit::SaveWindowPng(hBox, guikit::OutputDir() + "\\testplay_refused_box.png");
  launch::Answer(hBox, IDOK);
  CloseAll(kGameWindowClass);
  e.Quit();
}

// The game's process, ended with the test whatever comes of it (a game on its box
// waits for its player).
typedef std::unique_ptr<void, void (*)(HANDLE)> GAME_OF_TEST;
GAME_OF_TEST GameOfTest(DWORD dwGame) {
  return GAME_OF_TEST(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, dwGame), [](HANDLE h) {
    if (WaitForSingleObject(h, 0) == WAIT_TIMEOUT) TerminateProcess(h, 99);
    WaitForSingleObject(h, 5000);
    CloseHandle(h);
  });
}

// A second ▶ refused beside the game on its box: no second game, the game's box
// still there once the refusal is answered, and the game ends with its box.
void ExpectTheRefusalBesideTheGamesBox(HWND hBox, HWND hGameBox, const GAME_OF_TEST& game) {
  EXPECT_EQ(kTwiceRefused, guikit::GetBoxText(hBox));
  EXPECT_EQ(1, launch::CountProcesses("Skarnholt2_Game.exe")) << "a game started beside the one on its box";
  launch::Answer(hBox, IDOK);
  ASSERT_TRUE(IsWindow(hGameBox)) << "the game's box went";
  launch::Answer(hGameBox, IDOK);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(game.get(), launch::kBusyBoundMs)) << "the game ends after its box";
}

// ▶ while the last test play's game stands on a box before its window shows (its
// title picture missing): that game runs on, waiting for its player, so the launch
// is refused at once, not after the game's slowest end; its box stays.
TEST(QuickRelaunch, PlayWhileTheGameShowsABoxBeforeItsWindowIsRefusedAtOnce) {
  std::string dir = ProjectWithGame("editor_relaunch_box");
  ASSERT_FALSE(dir.empty()) << "the game program copied";
  ASSERT_TRUE(DeleteFileA((dir + "\\image\\Title.png").c_str()));
  launch::Editor e(dir);
  HWND hStage = StageAfterStart(&e);
  ASSERT_NE(nullptr, hStage) << "the editor's stage window";
  PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY, 0);
  DWORD dwGame = 0;
  for (DWORD dwStart = GetTickCount(); !dwGame && GetTickCount() - dwStart < launch::kBusyBoundMs; guikit::Pump(25))
    if (HWND hWnd = FindWindowA(kGameWindowClass, nullptr)) GetWindowThreadProcessId(hWnd, &dwGame);
  ASSERT_NE(0u, dwGame) << "no game";
  GAME_OF_TEST game = GameOfTest(dwGame);
  ASSERT_NE(nullptr, game.get());
  HWND hGameBox = guikit::WaitProcessDialog(dwGame, "エラー", launch::kBusyBoundMs);
  ASSERT_NE(nullptr, hGameBox) << "the game's box";
  HWND hGame = launch::FindProcessWindow(dwGame, kGameWindowClass);
  ASSERT_TRUE(hGame && !IsWindowVisible(hGame)) << "the game's window shows";
  PassTheDoublePress(dwGame);
  ASSERT_FALSE(HasFatalFailure());
  DWORD dwCommand = GetTickCount();
  PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY, 0);
  // Well below the wait for a game that ends (GAME_LONGEST_END_MS).
  HWND hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー", 20000);
  printf("[ timing   ] the refusal came %lu ms after the command\n", GetTickCount() - dwCommand);
  ASSERT_NE(nullptr, hBox) << "no refusal within 20 s";
  ExpectTheRefusalBesideTheGamesBox(hBox, hGameBox, game);
  e.Quit();
}

// ▶ while the last test play's game is still starting, before it shows a box or its
// window (its start held after a step, its title picture missing): the launch waits
// for that game, its notice shown. Then the game shows its start-up box and runs on,
// waiting for its player: the launch is refused at once, within kRefusalBoundMs of
// that box (the wait looks every TESTPLAY_WAIT_LOOK_MS; a game that ends is waited
// for up to GAME_LONGEST_END_MS). The game's box stays and no second game starts.
TEST(QuickRelaunch, PlayWhileTheGameStartsAndThenShowsABoxIsRefusedAtOnce) {
  const DWORD kRefusalBoundMs = 5000;
  std::string dir = ProjectWithGame("editor_relaunch_starting");
  ASSERT_FALSE(dir.empty()) << "the game program copied";
  ASSERT_TRUE(DeleteFileA((dir + "\\image\\Title.png").c_str()));
  HANDLE hHeld = CreateEventA(nullptr, TRUE, FALSE, "Skarnholt2_Game_SlowStep");
  ASSERT_NE(nullptr, hHeld);
  std::unique_ptr<void, BOOL (*)(HANDLE)> held(hHeld, CloseHandle);
  // The test play's game has the editor's environment: its start is held after
  // its frame timing, right before the step that finds the title picture missing.
  SetEnvironmentVariableA("SKARN_SLOW_START", "system:10000");
  launch::Editor e(dir);
  SetEnvironmentVariableA("SKARN_SLOW_START", nullptr);
  ASSERT_NE(nullptr, e.WaitFrame());
  HWND hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY, 0);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hHeld, launch::kBusyBoundMs)) << "the game's start held";
  HWND hGame = nullptr;
  for (DWORD dwStart = GetTickCount(); !hGame && GetTickCount() - dwStart < launch::kBusyBoundMs; guikit::Pump(25))
    hGame = FindWindowA(kGameWindowClass, nullptr);
  DWORD dwGame = 0;
  ASSERT_TRUE(hGame && GetWindowThreadProcessId(hGame, &dwGame)) << "no game";
  GAME_OF_TEST game = GameOfTest(dwGame);
  ASSERT_NE(nullptr, game.get());
  PassTheDoublePress(dwGame);
  ASSERT_FALSE(HasFatalFailure());
  PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY, 0);
  ASSERT_NE(nullptr, WaitNotice(e.pi.dwProcessId, 10000)) << "no notice of the wait within 10 s of the launch command";
  ASSERT_EQ(nullptr, guikit::WaitProcessDialog(dwGame, "エラー", 0)) << "the game's box came before the launch waited";
  ASSERT_FALSE(IsWindowVisible(hGame)) << "the game's window shows";
  ASSERT_EQ(nullptr, guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー", 0)) << "refused while the game starts";
  HWND hGameBox = guikit::WaitProcessDialog(dwGame, "エラー", launch::kBusyBoundMs);
  DWORD dwGameBox = GetTickCount();
  ASSERT_NE(nullptr, hGameBox) << "the game's start-up box";
  HWND hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー", 20000);
  DWORD dwTook = GetTickCount() - dwGameBox;
  ASSERT_NE(nullptr, hBox) << "no refusal within 20 s of the game's box";
  printf("[ timing   ] the refusal came %lu ms after the game's box\n", dwTook);
  EXPECT_LE(dwTook, kRefusalBoundMs) << "the refusal after the game's box";
  ExpectTheRefusalBesideTheGamesBox(hBox, hGameBox, game);
  e.Quit();
}

// With a stage open the launch first writes the stage and the event palette.
TEST(TestPlay, SavesTheOpenStageAndPaletteFirst) {
  std::string dir = ProjectWithGame("editor_testplay_save");
  ASSERT_FALSE(dir.empty()) << "the game program copied";
  CreateDirectoryA((dir + "\\data\\stg").c_str(), nullptr);
  CreateDirectoryA((dir + "\\e_data").c_str(), nullptr);
  std::string stage = dir + "\\data\\stg\\Test.stg2";
  cStage s;
  ASSERT_EQ(1, s.SaveToFile(stage.c_str()));
  cEditConfig config;
  config.m_strStagePath = "data\\stg\\Test.stg2";
  ASSERT_EQ(1, config.SaveToFile((dir + "\\e_data\\EditConfig.dat").c_str()));
  std::string stageBytes = guikit::ReadFileBytes(stage);
  std::string paletteBytes = guikit::ReadFileBytes(dir + "\\data\\EventPlt.dat");

  launch::Editor e(dir);
  ASSERT_NE(nullptr, e.WaitFrame());
  HWND hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  ASSERT_TRUE(DeleteFileA(stage.c_str()));
  ASSERT_TRUE(DeleteFileA((dir + "\\data\\EventPlt.dat").c_str()));
  PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY, 0);
  EXPECT_TRUE(WaitCount(kGameWindowClass, 1));
  EXPECT_EQ(stageBytes, guikit::ReadFileBytes(stage));
  EXPECT_EQ(paletteBytes, guikit::ReadFileBytes(dir + "\\data\\EventPlt.dat"));
  CloseAll(kGameWindowClass);
  e.Quit();
}

// The launch's save of an edited event palette fails (a folder at its temporary's
// name): one box says so as the palette's own save does, the game starts all the
// same, and the palette stays changed: the close asks, and Yes saves the edit.
TEST(TestPlay, AFailedPaletteSaveIsSaidAndTheEditStaysToSave) {
  std::string dir = ProjectWithGame("editor_testplay_palette");
  ASSERT_FALSE(dir.empty()) << "the game program copied";
  const std::string strPalette = dir + "\\data\\EventPlt.dat", strBytes = guikit::ReadFileBytes(strPalette);
  VECTOR_CLASS<cEvent> before;
  ASSERT_EQ(1, LoadVectorFile(&before, strPalette.c_str()));
  launch::Editor e(dir);
  HWND hStage = StageAfterStart(&e);
  ASSERT_NE(nullptr, hStage);
  PostMessageA(hStage, WM_COMMAND, IDM_MODE_EVENTS, 0);
  HWND hPalette = guikit::WaitProcessDialog(e.pi.dwProcessId, "イベントパレット");
  ASSERT_NE(nullptr, hPalette);
  procdrive::SelectLine(hPalette, IDC_EVPAL_LIST, 1);
  SendMessageA(hPalette, WM_COMMAND, MAKEWPARAM(IDC_EVPAL_DELETE, BN_CLICKED), 0);
  ASSERT_TRUE(CreateDirectoryA((strPalette + ".tmp").c_str(), nullptr));

  PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY, 0);
  HWND hBox = nullptr;
  for (DWORD dwStart = GetTickCount(); !hBox && GetTickCount() - dwStart < (DWORD)launch::kBusyBoundMs;) {
    hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー", 25);
    if (!hBox && CountWindows(kGameWindowClass)) break;
  }
  if (!hBox) CloseAll(kGameWindowClass);
  ASSERT_NE(nullptr, hBox) << "the game started with no box";
  EXPECT_EQ("「data\\EventPlt.dat」の保存に失敗しました。\n一時ファイルの名前「data\\EventPlt.dat.tmp」にフォルダがあるため、"
            "保存できませんでした（そのまま残してあります）。",
            guikit::GetBoxText(hBox));
  launch::Answer(hBox, IDOK);
  EXPECT_TRUE(WaitCount(kGameWindowClass, 1, launch::kBusyBoundMs)) << "the launch goes on";
  EXPECT_EQ(strBytes, guikit::ReadFileBytes(strPalette));
  CloseAll(kGameWindowClass);
  ASSERT_TRUE(RemoveDirectoryA((strPalette + ".tmp").c_str()));

  PostMessageA(hStage, WM_CLOSE, 0, 0);
  hBox = nullptr;
  for (DWORD dwStart = GetTickCount(); !hBox && GetTickCount() - dwStart < (DWORD)launch::kBusyBoundMs;) {
    hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "保存確認", 25);
    if (!hBox && WaitForSingleObject(e.pi.hProcess, 0) != WAIT_TIMEOUT) break;
  }
  ASSERT_NE(nullptr, hBox) << "the close asked nothing";
  EXPECT_EQ("イベントパレットが変更された可能性があります。\n保存しますか？", guikit::GetBoxText(hBox));
  launch::Answer(hBox, IDYES);
  EXPECT_EQ(0u, e.WaitExit());
  VECTOR_CLASS<cEvent> saved;
  ASSERT_EQ(1, LoadVectorFile(&saved, strPalette.c_str()));
  EXPECT_EQ(before.Size() - 1, saved.Size()) << "the deleted template stays deleted";
}

TEST(TestPlay, NoGameProgramIsReported) {
  std::string dir = launch::SampleProject("editor_testplay_none");
  launch::Editor e(dir);
  HWND hStage = StageAfterStart(&e);
  ASSERT_NE(nullptr, hStage);
  PostMessageA(hStage, WM_COMMAND, IDM_TESTPLAY, 0);
  HWND hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー");
  ASSERT_NE(nullptr, hBox);
  EXPECT_EQ("ゲームプログラムが見つかりません！", guikit::GetBoxText(hBox));
  launch::Answer(hBox, IDOK);
  e.Quit();
}

using launch::InFolder;

TEST(TestPlay, ReadStringResourceFindsTheMarkerOnlyInTheGame) {
  struct Case {
    const char* lpExe;
    unsigned nId;
    const wchar_t* lpExpected;  // null: none
  } cases[] = {
      {"Skarnholt2_Game.exe", 1, L"GAME"},
      {"Skarnholt2_Game.exe", 2, nullptr},
      {"Skarnholt2_Game.exe", 17, nullptr},
      {"Skarnholt2.exe", 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lpExe) + " " + std::to_string(c.nId));
    HMODULE h = LoadLibraryExA((BinDir() + c.lpExe).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, h);
    wchar_t* lpText = ReadStringResource(h, c.nId);
    if (c.lpExpected) {
      ASSERT_NE(nullptr, lpText);
      EXPECT_EQ(0, lstrcmpW(c.lpExpected, lpText));
    } else {
      EXPECT_EQ(nullptr, lpText);
    }
    delete[] lpText;
    FreeLibrary(h);
  }
}

TEST(TestPlay, FindGameProgramSkipsProgramsWithoutTheMarker) {
  std::string dir = guikit::MakeTempDir("editor_findgame");
  InFolder in(dir);
  char sz[MAX_PATH] = "x";
  EXPECT_EQ(0, FindGameProgram(sz));
  EXPECT_STREQ("", sz);
  ASSERT_TRUE(CopyFileA((BinDir() + "Skarnholt2.exe").c_str(), "Editor.exe", FALSE));
  EXPECT_EQ(0, FindGameProgram(sz));
  ASSERT_TRUE(CopyFileA((BinDir() + "Skarnholt2_Game.exe").c_str(), "MyGame.exe", FALSE));
  std::vector<std::string> names;
  EXPECT_EQ(1, ListExeFiles(&names));
  EXPECT_EQ(2u, names.size());
  EXPECT_EQ(1, FindGameProgram(sz));
  EXPECT_STREQ("MyGame.exe", sz);

  g_TestPlaySettings.InitDefault();
  EXPECT_EQ(1, GetGameProgramPath(sz));
  EXPECT_STREQ("MyGame.exe", sz);
}

// Without automatic search the stored path must name an existing file, and one
// outside the editor's folder runs only after the user agreed.
TEST(TestPlay, StoredProgramPath) {
  char szTemp[MAX_PATH];
  GetTempPathA(MAX_PATH, szTemp);
  std::string outside = std::string(szTemp) + "skarn_outside_game.exe";
  ASSERT_TRUE(CopyFileA((BinDir() + "Skarnholt2_Game.exe").c_str(), outside.c_str(), FALSE));
  std::string dir = guikit::MakeTempDir("editor_storedgame");  // inside the editor's folder
  ASSERT_TRUE(CopyFileA((BinDir() + "Skarnholt2_Game.exe").c_str(), (dir + "\\Game.exe").c_str(), FALSE));
  InFolder in(dir);
  g_TestPlaySettings.InitDefault();
  g_TestPlaySettings.m_bAutoFind = 0;
  char sz[MAX_PATH];
  guikit::MessageBoxRecorder rec;

  g_TestPlaySettings.m_strGamePath = "Missing.exe";
  EXPECT_EQ(0, GetGameProgramPath(sz));
  g_TestPlaySettings.m_strGamePath = "Game.exe";
  EXPECT_EQ(1, GetGameProgramPath(sz));
  EXPECT_STREQ("Game.exe", sz);
  EXPECT_TRUE(rec.Boxes().empty());

  g_TestPlaySettings.m_strGamePath = outside;
  rec.Answer(IDNO);
  EXPECT_EQ(0, GetGameProgramPath(sz));
  EXPECT_STREQ("", sz);
  ASSERT_EQ(1u, rec.Boxes().size());
  EXPECT_EQ("テストプレイ用のゲームプログラムとして次のファイルを起動しますか？\n" + outside, rec.Boxes()[0].strText);
  rec.Answer(IDYES);
  EXPECT_EQ(1, GetGameProgramPath(sz));
  EXPECT_EQ(outside, sz);
  EXPECT_EQ(1, GetGameProgramPath(sz)) << "asked once per session";
  EXPECT_EQ(2u, rec.Boxes().size());
  DeleteFileA(outside.c_str());
}

}  // namespace
