// The game's start-up and its threads, the real game program started in copies of
// the sample project: the music and the sound device open on the window thread;
// Alt alone and a click on the caption while a start-up picture is in hand leave
// it whole; a wait for a start-up item that fails ends the start as a failed one;
// a loop of the window's own begun by real input (the menu mode of Alt or F10, the
// system menu, a move) holds neither the start-up nor a close; a start-up item's
// question is refused, never answered OK.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "game/engine/app.h"
#include "game/engine/startup.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/gamedrive.h"
#include "tests/guikit/launch.h"
#include "tests/kit/bytes.h"

namespace {

class GameStartUpThreads : public testing::Test {
 protected:
  void SetUp() override { launch::CloseAll(kGameWindowClass); }
};

std::unique_ptr<launch::Process> StartGame(const std::string& strDir) {
  return std::unique_ptr<launch::Process>(
      new launch::Process(launch::BinDir() + "Skarnholt2_Game.exe", strDir, SW_SHOWNORMAL));
}

// The game's window once it shows; null when it does not within the bound or the
// window goes first.
HWND WaitShown(launch::Process& game) {
  HWND hWnd = game.WaitWindow(kGameWindowClass, 60000);
  for (DWORD dwStart = GetTickCount(); hWnd && !IsWindowVisible(hWnd); guikit::Pump(25))
    if (!IsWindow(hWnd) || GetTickCount() - dwStart >= 60000) return nullptr;
  return hWnd;
}

int CountLines(const std::vector<std::string>& vLines, const std::string& strLine) {
  return (int)std::count(vLines.begin(), vLines.end(), strLine);
}

// The report's line that begins so; empty when none comes within the bound.
std::string WaitLineStarting(const std::string& strReport, const std::string& strStart, DWORD dwBoundMs = 60000) {
  for (DWORD dwStart = GetTickCount();; guikit::Pump(20)) {
    for (const std::string& s : ddtest::ReadLines(strReport))
      if (!s.compare(0, strStart.size(), strStart)) return s;
    if (GetTickCount() - dwStart >= dwBoundMs) return "";
  }
}

// The music manager and the sound device are opened on the thread of the game's
// window, which plays through them and releases them, not on a worker that ends
// after its item: the report's notes of the opening threads (SKARN_OPEN_THREAD)
// name the window's thread.
TEST_F(GameStartUpThreads, TheDevicesOpenOnTheWindowThread) {
  std::string dir = launch::SampleProject("game_open_thread");
  const std::string strReport = dir + "\\Report_Game.txt";
  std::unique_ptr<launch::Process> game;
  {
    launch::EnvScope note("SKARN_OPEN_THREAD", "1");
    game = StartGame(dir);
  }
  HWND hWnd = gamedrive::WaitTitle(*game);
  ASSERT_NE(nullptr, hWnd) << "the title";
  const std::string strWindowThread = std::to_string(GetWindowThreadProcessId(hWnd, nullptr));
  for (const char* lpDevice : {"music", "sounds"}) {
    const std::string strStart = std::string("SKARN_OPEN_THREAD : ") + lpDevice + " ";
    std::string strLine = WaitLineStarting(strReport, strStart);
    ASSERT_FALSE(strLine.empty()) << lpDevice << " was not opened\n" << guikit::ReadFileBytes(strReport);
    EXPECT_EQ(strWindowThread, strLine.substr(strStart.size())) << lpDevice << ": opened on another thread";
    EXPECT_EQ(1, CountLines(ddtest::ReadLines(strReport), strLine)) << lpDevice << ": opened more than once";
  }
  game->Post(WM_CLOSE);
  EXPECT_EQ(0u, game->WaitExit());
}

// Input that is no close, sent to the window while the first picture of the set-up
// behind the title is decoded.
struct NOT_A_CLOSE {
  const char* lpName;
  UINT uMsg;
  WPARAM wParam;
};

void PrintTo(const NOT_A_CLOSE& c, std::ostream* lpOut) { *lpOut << c.lpName; }

class GameStartUpNotAClose : public GameStartUpThreads, public testing::WithParamInterface<NOT_A_CLOSE> {};

// Alt alone and a click on the caption, sent while the first later picture (a
// large one, slow to decode) is in hand, do not cut it: its step begins once (a
// cut picture would be made again from the step's beginning, which the report
// names again), the set-up goes on to the sound device, and a close at the title
// ends the run normally.
TEST_P(GameStartUpNotAClose, ThePictureInHandIsMadeOnce) {
  const NOT_A_CLOSE& input = GetParam();
  std::string dir = launch::SampleProject("game_not_a_close");
  const std::string strReport = dir + "\\Report_Game.txt";
  // The first picture the set-up makes, large enough to take a while.
  kit::WriteFixture(dir + "\\image\\MapChara.png", kit::ZerosPng(12, 2048, false).bytes);
  HANDLE hBegun = CreateEventA(nullptr, TRUE, FALSE, kSlowStepEventName);
  ASSERT_NE(nullptr, hBegun);
  ResetEvent(hBegun);
  std::unique_ptr<launch::Process> game;
  {
    launch::EnvScope slow("SKARN_SLOW_START", "pictures:1");
    launch::EnvScope note("SKARN_OPEN_THREAD", "1");
    game = StartGame(dir);
  }
  // The set-up behind the title begins once the title has faded in, which the game
  // draws only while it is the active program.
  HWND hWnd = WaitShown(*game);
  if (hWnd) gamedrive::BringToFront(hWnd);
  DWORD dwBegun = hWnd ? WaitForSingleObject(hBegun, 60000) : WAIT_FAILED;
  DWORD dwStepStart = GetTickCount();
  CloseHandle(hBegun);
  ASSERT_NE(nullptr, hWnd) << "the window did not show";
  ASSERT_EQ(WAIT_OBJECT_0, dwBegun) << "the pictures did not begin";
  ASSERT_TRUE(PostMessageA(hWnd, input.uMsg, input.wParam, MAKELPARAM(200, 10)));
  DWORD dwPosted = GetTickCount() - dwStepStart;
  // The step after the pictures opens the music: the pictures are over then.
  std::string strMusic = WaitLineStarting(strReport, "SKARN_OPEN_THREAD : music ");
  DWORD dwPictures = GetTickCount() - dwStepStart;
  ASSERT_FALSE(strMusic.empty()) << "the set-up did not go on to the music\n" << guikit::ReadFileBytes(strReport);
  printf("[ timing   ] %s posted %lu ms after the pictures began, which took %lu ms\n", input.lpName, dwPosted,
         dwPictures);
  // Sent while the first picture was in hand: the pictures took much longer.
  ASSERT_LT(dwPosted * 4, dwPictures) << "the pictures were over before the input came: the case was not reached";
  // A click on the caption may have begun the window's move: the button goes up.
  PostMessageA(hWnd, WM_LBUTTONUP, 0, 0);
  EXPECT_FALSE(WaitLineStarting(strReport, "SKARN_OPEN_THREAD : sounds ").empty())
      << "the set-up did not go on to the sounds\n" << guikit::ReadFileBytes(strReport);
  game->Post(WM_CLOSE);
  EXPECT_EQ(0u, game->WaitExit());
  std::vector<std::string> vLines = ddtest::ReadLines(strReport);
  EXPECT_EQ(1, CountLines(vLines, "SKARN_SLOW_START : pictures")) << guikit::ReadFileBytes(strReport);
  EXPECT_EQ(std::string::npos, guikit::ReadFileBytes(strReport).find("強制終了"));
}

const NOT_A_CLOSE kNotACloses[] = {
    {"Alt", WM_SYSKEYDOWN, VK_MENU},
    {"CaptionClick", WM_NCLBUTTONDOWN, HTCAPTION},
};

INSTANTIATE_TEST_SUITE_P(Inputs, GameStartUpNotAClose, testing::ValuesIn(kNotACloses),
                         [](const testing::TestParamInfo<NOT_A_CLOSE>& info) { return std::string(info.param.lpName); });

// A wait for a start-up item that fails (SKARN_FAIL_WAIT makes it on no handle),
// in a step before the title (the tables) and in one behind it (the pictures):
// the item is stopped and the start fails, the run ending as a failed start, with
// exit code 1, no forced end, the report saying so and the window's place not kept.
class GameStartUpFailedWait : public GameStartUpThreads, public testing::WithParamInterface<const char*> {};

TEST_P(GameStartUpFailedWait, TheStartFails) {
  std::string dir = launch::SampleProject("game_failed_wait");
  const std::string strReport = dir + "\\Report_Game.txt";
  const std::string strPlace = dir + "\\user_data\\Window.dat";
  DeleteFileA(strPlace.c_str());
  std::unique_ptr<launch::Process> game;
  {
    launch::EnvScope fail("SKARN_FAIL_WAIT", GetParam());
    game = StartGame(dir);
  }
  // The pictures' step begins once the title has faded in, in front.
  if (HWND hWnd = WaitShown(*game)) gamedrive::BringToFront(hWnd);
  EXPECT_EQ((DWORD)START_FAILED_EXIT, game->WaitExit(60000)) << guikit::ReadFileBytes(strReport);
  std::string strText = guikit::ReadFileBytes(strReport);
  EXPECT_NE(std::string::npos, strText.find("WaitItem Err ")) << strText;
  EXPECT_EQ(std::string::npos, strText.find("強制終了")) << strText;
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(strPlace.c_str())) << "the failed start kept its place";
}

INSTANTIATE_TEST_SUITE_P(Steps, GameStartUpFailedWait, testing::Values("tables", "pictures"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The game window's thread's loop marks (GUI_INMENUMODE, GUI_INMOVESIZE).
DWORD LoopFlags(HWND hWnd) {
  GUITHREADINFO gui = {};
  gui.cbSize = sizeof(gui);
  return GetGUIThreadInfo(GetWindowThreadProcessId(hWnd, nullptr), &gui) ? gui.flags : 0;
}

// Waits until the window's thread is in the loop; false after the bound.
bool WaitLoop(HWND hWnd, DWORD dwFlag) {
  for (DWORD dwStart = GetTickCount(); !(LoopFlags(hWnd) & dwFlag); guikit::Pump(10))
    if (GetTickCount() - dwStart >= 20000) return false;
  return true;
}

// The colour of a point of the client area on the screen, 0xRRGGBB, the window left
// where it stands (a menu on it stays open).
DWORD ScreenClientPixel(HWND hWnd, int x, int y) {
  POINT pt = {x, y};
  ClientToScreen(hWnd, &pt);
  return guikit::ScreenPixels(pt.x, pt.y, 1, 1)[0];
}

// Whether the game has drawn its first frame (as gamedrive::WaitDrawn looks).
bool TitleDrawn(HWND hWnd) {
  DWORD dw = ScreenClientPixel(hWnd, 320, 240);
  return dw != 0 && dw != gamedrive::kBlankWindow;
}

void PressKey(WORD nVk) {
  guikit::SendKey(nVk, true);
  guikit::SendKey(nVk, false);
}

void SendButton(DWORD dwFlags) {
  INPUT in = {};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = dwFlags;
  SendInput(1, &in, sizeof(in));
}

// Real input (SendInput) that makes the game window enter a loop of its own, the
// loop's mark, and what lets go of the input once the test is over.
struct OWN_LOOP {
  const char* lpName;
  void (*lpfnBegin)(HWND hWnd);
  DWORD dwFlag;
  void (*lpfnLetGo)();
};

void PrintTo(const OWN_LOOP& l, std::ostream* lpOut) { *lpOut << l.lpName; }

void PressAlt(HWND) { PressKey(VK_MENU); }
void PressF10(HWND) { PressKey(VK_F10); }
void OpenSystemMenu(HWND) {
  guikit::SendKey(VK_MENU, true);
  PressKey(VK_SPACE);
  guikit::SendKey(VK_MENU, false);
}
// The left button held down on the caption: the window's move.
void HoldCaption(HWND hWnd) {
  RECT rc;
  GetWindowRect(hWnd, &rc);
  SetCursorPos(rc.left + 100, rc.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2);
  SendButton(MOUSEEVENTF_LEFTDOWN);
}
void NothingHeld() {}
void LetGoOfTheButton() { SendButton(MOUSEEVENTF_LEFTUP); }

// Lets go of the loop's input when the test ends, also early.
struct LetGo {
  explicit LetGo(void (*lpfn)()) : m_lpfn(lpfn) {}
  ~LetGo() { m_lpfn(); }
  void (*m_lpfn)();
};

// Starts the game held by the test switch (strHold, "step:milliseconds"), brings it
// to the front as soon as its window shows (keys go to the front window; the first
// frame is drawn only there), and waits until the held step has begun.
::testing::AssertionResult StartHeldInFront(const std::string& strDir, const std::string& strHold,
                                            std::unique_ptr<launch::Process>* lpGame, HWND* lpWnd) {
  HANDLE hBegun = CreateEventA(nullptr, TRUE, FALSE, kSlowStepEventName);
  if (!hBegun) return ::testing::AssertionFailure() << "no event for the step's beginning";
  ResetEvent(hBegun);
  {
    launch::EnvScope slow("SKARN_SLOW_START", strHold);
    *lpGame = StartGame(strDir);
  }
  *lpWnd = WaitShown(**lpGame);
  bool bFront = *lpWnd && gamedrive::BringToFront(*lpWnd);
  DWORD dwBegun = *lpWnd ? WaitForSingleObject(hBegun, 60000) : WAIT_FAILED;
  CloseHandle(hBegun);
  if (!*lpWnd) return ::testing::AssertionFailure() << "the window did not show";
  if (!bFront) return ::testing::AssertionFailure() << "the game did not come to the front";
  if (dwBegun != WAIT_OBJECT_0) return ::testing::AssertionFailure() << "the step did not begin";
  return ::testing::AssertionSuccess();
}

class GameStartUpOwnLoop : public GameStartUpThreads, public testing::WithParamInterface<OWN_LOOP> {};

// The loop begun while the title's pictures are in hand, each held 400 ms: the
// start-up goes on under it, and the title is drawn while the loop still stands; a
// close then ends the run at once, with exit code 0 and no forced end.
TEST_P(GameStartUpOwnLoop, TheTitleComesUnderItAndACloseEndsTheRun) {
  const OWN_LOOP& loop = GetParam();
  std::string dir = launch::SampleProject("game_own_loop");
  const std::string strReport = dir + "\\Report_Game.txt";
  std::unique_ptr<launch::Process> game;
  HWND hWnd = nullptr;
  ASSERT_TRUE(StartHeldInFront(dir, "title pictures:400", &game, &hWnd));
  DWORD dwStepStart = GetTickCount();
  LetGo letGo(loop.lpfnLetGo);
  loop.lpfnBegin(hWnd);
  ASSERT_TRUE(WaitLoop(hWnd, loop.dwFlag)) << "the window did not enter its loop";
  DWORD dwInLoop = GetTickCount() - dwStepStart;
  ASSERT_FALSE(TitleDrawn(hWnd)) << "the title came before the loop: the case was not reached";
  bool bDrawn = false, bLoopStands = false;
  for (DWORD dwStart = GetTickCount(); !bDrawn && GetTickCount() - dwStart < 60000; guikit::Pump(20)) {
    bDrawn = TitleDrawn(hWnd);
    bLoopStands = (LoopFlags(hWnd) & loop.dwFlag) != 0;
  }
  printf("[ timing   ] %s: in the loop %lu ms, the title drawn %lu ms after the step began\n", loop.lpName, dwInLoop,
         GetTickCount() - dwStepStart);
  EXPECT_TRUE(bDrawn) << "no title within 60 s under the loop\n" << guikit::ReadFileBytes(strReport);
  EXPECT_TRUE(bLoopStands) << "the loop had ended when the title came";
  game->Post(WM_CLOSE);
  EXPECT_EQ(0u, game->WaitExit(60000)) << guikit::ReadFileBytes(strReport);
  EXPECT_EQ(std::string::npos, guikit::ReadFileBytes(strReport).find("強制終了"));
}

// The loop begun while the tables are read, each held 2 s, one of them cut to
// nothing: the table's box comes under the loop, owned by the game window, and once
// it is answered the failed start ends the loop and the run, with exit code 1.
TEST_P(GameStartUpOwnLoop, AFailedStartEndsUnderIt) {
  const OWN_LOOP& loop = GetParam();
  std::string dir = launch::SampleProject("game_own_loop_failed");
  const std::string strReport = dir + "\\Report_Game.txt";
  ASSERT_NO_FATAL_FAILURE(ddtest::CutFile(dir + "\\data\\database\\Land.dat", 0));
  std::unique_ptr<launch::Process> game;
  HWND hWnd = nullptr;
  ASSERT_TRUE(StartHeldInFront(dir, "tables:2000", &game, &hWnd));
  LetGo letGo(loop.lpfnLetGo);
  loop.lpfnBegin(hWnd);
  ASSERT_TRUE(WaitLoop(hWnd, loop.dwFlag)) << "the window did not enter its loop";
  HWND hBox = guikit::WaitProcessDialog(game->pi.dwProcessId, "エラー", 60000);
  ASSERT_NE(nullptr, hBox) << "no box\n" << guikit::ReadFileBytes(strReport);
  EXPECT_EQ(hWnd, GetWindow(hBox, GW_OWNER)) << "the box's owner";
  launch::Answer(hBox, IDOK);
  EXPECT_EQ((DWORD)START_FAILED_EXIT, game->WaitExit(60000)) << guikit::ReadFileBytes(strReport);
  EXPECT_EQ(std::string::npos, guikit::ReadFileBytes(strReport).find("強制終了"));
}

const OWN_LOOP kOwnLoops[] = {
    {"Alt", PressAlt, GUI_INMENUMODE, NothingHeld},
    {"F10", PressF10, GUI_INMENUMODE, NothingHeld},
    {"SystemMenu", OpenSystemMenu, GUI_INMENUMODE, NothingHeld},
    {"Move", HoldCaption, GUI_INMOVESIZE, LetGoOfTheButton},
};

INSTANTIATE_TEST_SUITE_P(Loops, GameStartUpOwnLoop, testing::ValuesIn(kOwnLoops),
                         [](const testing::TestParamInfo<OWN_LOOP>& info) { return std::string(info.param.lpName); });

// A key that begins the menu mode, pressed in a step of the start-up, each of its
// items held 30 s: a close then ends the run, with exit code 0 and no forced end,
// the process gone.
struct KEY_IN_STEP {
  const char* lpStep;
  WORD nVk;
};

void PrintTo(const KEY_IN_STEP& k, std::ostream* lpOut) { *lpOut << k.lpStep << (k.nVk == VK_MENU ? " Alt" : " F10"); }

class GameStartUpKeyThenClose : public GameStartUpThreads, public testing::WithParamInterface<KEY_IN_STEP> {};

TEST_P(GameStartUpKeyThenClose, TheCloseEndsTheRun) {
  const KEY_IN_STEP& k = GetParam();
  std::string dir = launch::SampleProject("game_key_then_close");
  const std::string strReport = dir + "\\Report_Game.txt";
  std::unique_ptr<launch::Process> game;
  HWND hWnd = nullptr;
  ASSERT_TRUE(StartHeldInFront(dir, std::string(k.lpStep) + ":30000", &game, &hWnd));
  PressKey(k.nVk);
  ASSERT_TRUE(WaitLoop(hWnd, GUI_INMENUMODE)) << "the window did not enter the menu mode";
  DWORD dwClose = GetTickCount();
  game->Post(WM_CLOSE);
  DWORD dwExit = game->WaitExit(60000);
  printf("[ timing   ] the process ended %lu ms after the close\n", GetTickCount() - dwClose);
  EXPECT_EQ(0u, dwExit) << guikit::ReadFileBytes(strReport);
  std::string strText = guikit::ReadFileBytes(strReport);
  EXPECT_EQ(std::string::npos, strText.find("強制終了")) << strText;
  EXPECT_TRUE(ddtest::HasLine(ddtest::ReadLines(strReport), std::string("SKARN_SLOW_START : ") + k.lpStep)) << strText;
}

const KEY_IN_STEP kKeysInSteps[] = {
    {"window", VK_MENU},    {"title pictures", VK_MENU}, {"input", VK_MENU},       {"tables", VK_MENU},
    {"game name", VK_MENU}, {"first frame", VK_MENU},    {"title pictures", VK_F10}, {"tables", VK_F10},
};

INSTANTIATE_TEST_SUITE_P(Steps, GameStartUpKeyThenClose, testing::ValuesIn(kKeysInSteps),
                         [](const testing::TestParamInfo<KEY_IN_STEP>& info) {
                           std::string str = std::string(info.param.lpStep) + (info.param.nVk == VK_MENU ? "_Alt" : "_F10");
                           for (char& c : str)
                             if (c == ' ') c = '_';
                           return str;
                         });

// A box a start-up item raises where no window is (the start-up worker's keeper):
// one that only tells is kept for the window thread and answers OK; a question is
// refused with its way out, never answered OK, which a caller that tests for No
// would take for Yes.
TEST(StartItemBoxes, AQuestionIsRefusedWithItsWayOut) {
  const struct {
    UINT uType;
    int nAnswer;
  } kCases[] = {
      {MB_OK | MB_ICONERROR, IDOK},   {MB_YESNO | MB_ICONQUESTION, IDNO}, {MB_YESNOCANCEL, IDCANCEL},
      {MB_OKCANCEL, IDCANCEL},        {MB_RETRYCANCEL, IDCANCEL},         {MB_ABORTRETRYIGNORE, IDABORT},
      {MB_CANCELTRYCONTINUE, IDCANCEL},
  };
  SetThreadBoxKeeper(KeepStartItemBox);
  for (const auto& c : kCases)
    EXPECT_EQ(c.nAnswer, ShowMessageBox(nullptr, "続けますか？", "確認", c.uType)) << "kind " << c.uType;
  SetThreadBoxKeeper(nullptr);
}

}  // namespace
