// The game program made to fault on each of its threads (SKARN_CRASH): it ends with
// the crash's exit code and its report line, leaves no process behind, and the
// next start on the same project reaches the title at once. The game carries its
// application manifest.
#include "base/crash.h"
#include "game/engine/gamestart.h"
#include "game/engine/gameview.h"
#include "tests/game/gamedrive.h"
#include "tests/guikit/crashreport.h"
#include "tests/guikit/launch.h"
#include "tests/guikit/manifest.h"

namespace {

struct CRASH_CASE {
  const char* lpName;
  const char* lpWhere;  // the thread
  const char* lpKind;
  std::string strClause;  // what the crash line says after its thread
};

const CRASH_CASE kCrashCases[] = {
    {"WindowThread", "window", "fault", crashreport::FaultClause(EXCEPTION_ACCESS_VIOLATION)},
    {"StartUpWorker", "startup", "fault", crashreport::FaultClause(EXCEPTION_ACCESS_VIOLATION)},
    {"GameThread", "game", "fault", crashreport::FaultClause(EXCEPTION_ACCESS_VIOLATION)},
    {"ReportThread", "report", "fault", crashreport::FaultClause(EXCEPTION_ACCESS_VIOLATION)},
    {"StackOverflowOnTheStartUpWorker", "startup", "overflow", crashreport::FaultClause(EXCEPTION_STACK_OVERFLOW)},
    {"TerminateOnTheGameThread", "game", "terminate", "std::terminate が呼ばれたため、"},
    {"AbortOnTheStartUpWorker", "startup", "abort", "abort が呼ばれたため、"},
};

class GameCrash : public testing::TestWithParam<CRASH_CASE> {
 protected:
  void SetUp() override { launch::CloseAll(kGameWindowClass); }
};

TEST_P(GameCrash, EndsTheGameAndTheNextStartReachesTheTitle) {
  const CRASH_CASE& c = GetParam();
  std::string dir = launch::SampleProject(std::string("game_crash_") + c.lpWhere + "_" + c.lpKind);
  {
    std::unique_ptr<launch::Process> game;
    {
      crashreport::CrashSwitch crash(std::string(c.lpWhere) + ":" + c.lpKind);
      game.reset(new launch::Process(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL));
    }
    ASSERT_NE(nullptr, game->pi.hProcess);
    EXPECT_EQ((DWORD)CRASH_EXIT_CODE, game->WaitExit()) << guikit::ReadFileBytes(dir + "\\Report_Game.txt");
  }
  EXPECT_EQ("", crashreport::CrashLinesError(guikit::ReadFileBytes(dir + "\\Report_Game.txt"),
                                             std::string("SKARN_CRASH : ") + c.lpWhere + " ", c.strClause))
      << guikit::ReadFileBytes(dir + "\\Report_Game.txt");
  EXPECT_EQ("", crashreport::ProcessesLeft("Skarnholt2_Game.exe"));
  // Nothing of the crashed run holds the run's mutex: the next start waits for none.
  HANDLE hMutex = OpenMutexA(SYNCHRONIZE, FALSE, kGameMutexName);
  EXPECT_EQ(nullptr, hMutex) << "the run's mutex outlived its game";
  if (hMutex) CloseHandle(hMutex);
  launch::Process next(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  DWORD dwStart = GetTickCount();
  HWND hWnd = gamedrive::WaitTitle(next);
  ASSERT_NE(nullptr, hWnd) << "the next start's title\n" << launch::DescribeWindows(next.pi.dwProcessId);
  printf("[ timing   ] the next start's title after %lu ms\n", GetTickCount() - dwStart);
  EXPECT_EQ(nullptr, guikit::WaitProcessDialog(next.pi.dwProcessId, nullptr, 0)) << "a box of the next start";
  PostMessageA(hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(0u, next.WaitExit());
}

INSTANTIATE_TEST_SUITE_P(Threads, GameCrash, testing::ValuesIn(kCrashCases),
                         [](const testing::TestParamInfo<CRASH_CASE>& info) { return std::string(info.param.lpName); });

TEST(GameManifest, NamesTheSupportedWindowsVersions) {
  EXPECT_EQ("", manifest::Error(manifest::OfProgram(launch::BinDir() + "Skarnholt2_Game.exe")));
}

}  // namespace
