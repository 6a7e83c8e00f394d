// The game's start-up and its threads, the real game program started in copies of
// the sample project: the music and the sound device open on the window thread;
// Alt alone and a click on the caption while a start-up picture is in hand leave
// it whole; a wait for a start-up item that fails ends the start as a failed one.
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

// Sets an environment variable for the games started in the scope.
struct EnvScope {
  EnvScope(const char* lpName, const std::string& strValue) : m_lpName(lpName) {
    SetEnvironmentVariableA(lpName, strValue.c_str());
  }
  ~EnvScope() { SetEnvironmentVariableA(m_lpName, nullptr); }
  const char* m_lpName;
};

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
    EnvScope note("SKARN_OPEN_THREAD", "1");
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
    EnvScope slow("SKARN_SLOW_START", "pictures:1");
    EnvScope note("SKARN_OPEN_THREAD", "1");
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
    EnvScope fail("SKARN_FAIL_WAIT", GetParam());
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

}  // namespace
