// The game program started in copies of the sample project and driven from outside:
// start-up and close, the missing data folder, starts that cannot go on (a missing
// picture, a folder that cannot be written, a screen mode that cannot be set),
// System.ini, the saved placement, stale temporary files, a save of the tables cut
// short, a link to nothing at the tables' hold, the second start and the
// test-play notices to an editor window.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <regex>

#include "base/log.h"
#include "game/engine/app.h"
#include "game/engine/gamestart.h"
#include "game/engine/sysreport.h"
#include "model/gameend.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/gamedrive.h"
#include "tests/guikit/launch.h"
#include "tests/kit/bytes.h"
#include "tests/kit/cutshort.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/spellings.h"

namespace {

using launch::BinDir;

struct Game : launch::Process {
  explicit Game(const std::string& strDir, WORD nShow = SW_SHOWNORMAL, const std::string& strExe = BinDir() + "Skarnholt2_Game.exe")
      : Process(strExe, strDir, nShow) {}
  HWND WaitWindow() { return Process::WaitWindow(kGameWindowClass); }
  // The window once the start-up has shown it (its device made, the report's mode
  // written); null when it did not show within the bound.
  HWND WaitShown() {
    HWND hWnd = WaitWindow();
    for (DWORD dwStart = GetTickCount(); hWnd && !IsWindowVisible(hWnd); guikit::Pump(25))
      if (GetTickCount() - dwStart >= (DWORD)launch::kBusyBoundMs) return nullptr;
    return hWnd;
  }
};

// No game may run before a test starts one: the second start would ask.
class GameLaunchTest : public testing::Test {
 protected:
  void SetUp() override { launch::CloseAll(kGameWindowClass); }
};

std::string WindowText(HWND hWnd) {
  char sz[256] = "";
  GetWindowTextA(hWnd, sz, sizeof(sz));
  return sz;
}

bool Exists(const std::string& strPath) { return GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES; }

// One line of Report_Game.txt as a start on the sample that reaches the title
// writes it: its text, or a pattern where the machine decides; some lines only
// some machines write.
struct REPORT_LINE {
  std::function<bool(const std::string&)> fnMatch;
  bool bOptional;
  std::string strShown;  // for the failure message
};

REPORT_LINE Exact(const std::string& strLine, bool bOptional = false) {
  return {[strLine](const std::string& s) { return s == strLine; }, bOptional, strLine};
}

REPORT_LINE Pattern(const char* lpPattern, bool bOptional = false) {
  std::regex re(lpPattern);
  return {[re](const std::string& s) { return std::regex_match(s, re); }, bOptional, lpPattern};
}

// A line of the format-support table: both labels, each followed by its result mark.
REPORT_LINE FormatLine(const std::string& strCode) {
  return {[strCode](const std::string& s) {
            for (const char* lpSurface : {"○ ", "× ", "？ ", "－ "})
              for (const char* lpTexture : {"○ ", "× ", "？ ", "－ "})
                if (s == strCode + "-SU" + lpSurface + strCode + "-TE" + lpTexture) return true;
            return false;
          },
          false, strCode + "-SU? " + strCode + "-TE? "};
}

// Every line of the report in its order: the version, the system block, the
// drawing library's set-up, the display block with the provider's lines, the
// start-up pictures the sample lacks, and the title music.
std::vector<REPORT_LINE> TitleReport() {
  std::vector<REPORT_LINE> v = {
      Exact("App : ver 290"),
      Pattern("OS : Windows .* PID [0-9]+ Build [0-9]+"),
      Pattern("CPU : .* [0-9]+"),
      Pattern("Mem Total : [0-9]+\\.[0-9]{3}MB"),
      Pattern("Mem Free : *[0-9]+MB"),
      Pattern("Vir Total : [0-9]+\\.[0-9]{3}MB"),
      Pattern("Vir Free : *[0-9]+MB"),
      Pattern("HD Free : *[0-9]+MB"),
      Pattern("Display : \\([0-9]+,[0-9]+\\)"),
      Pattern("System Font : .* \\(-?[0-9]+,-?[0-9]+\\) [0-9]+"),
      // Vertical sync asks for 60 Hz, which a display may refuse.
      Exact("ChangeDisplaySettings != DISP_CHANGE_SUCCESSFUL", true),
      Pattern("ChangeDisplaySettings Err = [0-9a-f]+", true),
      Pattern("RefreshRate : [0-9]+", true),
      Exact("リフレッシュレートの変更に失敗しました！垂直同期が無効になります！", true),
      Pattern("Device HAL-(HARD|SOFT)"),
      Exact("X8R8G8B8"),
      Exact("Mode : Window"),
      Exact("Bpp : 32"),
      Pattern(".*DirectX.*"),
      Pattern("TextureMem : [0-9]+MB"),
      Exact("---デバイス0"),
      Pattern("Description : .*"),
      Pattern("Driver : .* -?[0-9]+"),
      Pattern("TextureMaxSize : \\([0-9]+,[0-9]+\\)"),
      Pattern("TextureMaxBlend : \\([0-9]+,[0-9]+\\)"),
      Exact("D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD", true),
      Exact("D3DPTEXTURECAPS_POW2", true),
      Exact("D3DPTEXTURECAPS_SQUAREONLY", true),
      Exact("D3DCAPS2_DYNAMICTEXTURES", true),
  };
  for (const char* lpCode : {"AU", "DE", "DM", "DO", "DY", "NP", "PO", "RT", "RE", "SO", "WR"}) v.push_back(FormatLine(lpCode));
  for (const char* lpName : {"Character3", "Character4", "Character5", "Character6", "Character7", "Character8"})
    v.push_back(Exact(std::string("LoadImage Err image\\") + lpName + ".png(bmp)"));
  for (int i = 2; i <= 8; ++i) v.push_back(Exact("LoadImage Err image\\Character" + std::to_string(i) + "_color.png(bmp)"));
  // Without a MIDI device the title music cannot open.
  v.push_back(Pattern("Midi bgm\\\\Title\\.mid Open .*", true));
  return v;
}

// Matches the lines against the expected ones in order, each line against the next
// expected one, an optional one skipped when it does not match. Empty when every
// line matched and (unless a part from the start is enough) no required line is
// left over; else what went wrong.
std::string MatchReport(const std::vector<std::string>& vLines, const std::vector<REPORT_LINE>& vExpected,
                        bool bStartOnly = false) {
  size_t e = 0;
  for (size_t i = 0; i < vLines.size(); ++i, ++e) {
    while (e < vExpected.size() && !vExpected[e].fnMatch(vLines[i]) && vExpected[e].bOptional) ++e;
    if (e == vExpected.size()) return "line " + std::to_string(i + 1) + " is one too many: " + vLines[i];
    if (!vExpected[e].fnMatch(vLines[i]))
      return "line " + std::to_string(i + 1) + " \"" + vLines[i] + "\" instead of " + vExpected[e].strShown;
  }
  for (; !bStartOnly && e < vExpected.size(); ++e)
    if (!vExpected[e].bOptional) return "missing: " + vExpected[e].strShown;
  return "";
}

// Waits until the game's report holds every required line (the system report is
// made beside the start-up and may come after the title); what went wrong when it
// does not within the limit.
std::string WaitTitleReport(const std::string& strDir, int nTimeoutMs = 60000) {
  std::string strError;
  for (int nWaited = 0; nWaited <= nTimeoutMs; nWaited += 100) {
    strError = MatchReport(ddtest::ReadLines(strDir + "\\Report_Game.txt"), TitleReport());
    if (strError.empty()) return strError;
    guikit::Pump(100);
  }
  return strError;
}

// A fresh copy: the folders, the report with the display lines, the window; Esc
// on the title closes at once and the placement is saved.
TEST_F(GameLaunchTest, StartsAndClosesOnTheTitle) {
  std::string dir = launch::SampleProject("game_start");
  Game g(dir);
  HWND hWnd = g.WaitWindow();
  ASSERT_NE(nullptr, hWnd);
  for (int i = 0; i < 400 && !IsWindowVisible(hWnd); ++i) guikit::Pump(25);
  cSystem system;
  ASSERT_EQ(1, system.LoadFromFile((dir + "\\data\\database\\System.dat").c_str()));
  for (int i = 0; i < 400 && WindowText(hWnd) != system.m_strGameName; ++i) guikit::Pump(25);
  EXPECT_EQ(system.m_strGameName, WindowText(hWnd));
  RECT rc;
  GetClientRect(hWnd, &rc);
  EXPECT_EQ(640, rc.right);
  EXPECT_EQ(480, rc.bottom);
  for (const char* lpFolder : {"user_data", "csv", "image\\back", "image\\picture", "wave", "bgm", "data\\random_name"})
    EXPECT_TRUE(Exists(dir + "\\" + lpFolder)) << lpFolder;
  EXPECT_EQ("", WaitTitleReport(dir));
  std::string report = guikit::ReadFileBytes(dir + "\\Report_Game.txt");
  EXPECT_EQ(0u, report.find("App : ver 290\r\nOS : ")) << report.substr(0, 100);
  EXPECT_NE(std::string::npos, report.find("\r\nDisplay : ")) << "the system block";
  // The drawing library's lines: the device, the back buffer and the display block.
  std::vector<std::string> vLines = ddtest::ReadLines(dir + "\\Report_Game.txt");
  EXPECT_TRUE(ddtest::HasLine(vLines, "Device HAL-HARD") || ddtest::HasLine(vLines, "Device HAL-SOFT")) << report;
  for (const char* lpLine : {"X8R8G8B8", "Mode : Window", "Bpp : 32"})
    EXPECT_TRUE(ddtest::HasLine(vLines, lpLine)) << lpLine;

  RECT rcWindow;
  GetWindowRect(hWnd, &rcWindow);
  PostMessageA(hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(0u, g.WaitExit());
  EXPECT_EQ(kit::Ints({290, (int)rcWindow.left, (int)rcWindow.top, 640, 480, 0}),
            guikit::ReadFileBytes(dir + "\\user_data\\Window.dat"));
}

// The title's music named as an OGG that the decoder cannot set up: the title shows
// without it, the report says so and why, and the game goes on to a normal end.
TEST_F(GameLaunchTest, ADamagedTitleOggIsLeftOutAndTheTitleShows) {
  std::string dir = launch::SampleProject("game_damaged_ogg");
  std::string strTable = guikit::ReadFileBytes(dir + "\\data\\database\\Bgm.dat");
  size_t at = strTable.find("bgm\\Title.mid");
  ASSERT_NE(std::string::npos, at);
  strTable.replace(at, 13, "bgm\\Title.ogg");
  kit::WriteFixture(dir + "\\data\\database\\Bgm.dat", strTable);
  kit::WriteFixture(dir + "\\bgm\\Title.ogg",
                    guikit::ReadFileBytes(SKARN_TEST_DATA "/../../audio/data/damaged_ogg/title-crash-min.ogg"));
  Game g(dir);
  HWND hWnd = gamedrive::WaitTitle(g);
  ASSERT_NE(nullptr, hWnd) << "the title's first frame";
  EXPECT_TRUE(launch::WaitReportLine(dir + "\\Report_Game.txt", "Ogg bgm\\Title.ogg Load リンク 1 のヘッダーが壊れています"))
      << guikit::ReadFileBytes(dir + "\\Report_Game.txt");
  guikit::Pump(500);
  ASSERT_EQ((DWORD)WAIT_TIMEOUT, WaitForSingleObject(g.pi.hProcess, 0)) << "the game goes on";
  PostMessageA(hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(0u, g.WaitExit());
}

// After a start that reached the title the report holds every line it held when
// the system report was written in turn: the version, the system block with the
// processor's line, the device, the display block with the provider's lines, the
// missing pictures and the title music, in that order and nothing else.
TEST_F(GameLaunchTest, ReportAtTheTitleHoldsEveryLineInOrder) {
  std::string dir = launch::SampleProject("game_report");
  Game g(dir);
  ASSERT_NE(nullptr, gamedrive::WaitTitle(g)) << "the title's first frame";
  EXPECT_EQ("", WaitTitleReport(dir)) << guikit::ReadFileBytes(dir + "\\Report_Game.txt");
  std::vector<std::string> v = ddtest::ReadLines(dir + "\\Report_Game.txt");
  ASSERT_GE(v.size(), 3u);
  EXPECT_EQ(0u, v[2].find("CPU : ")) << v[2];
  g.Post(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(0u, g.WaitExit());
  EXPECT_EQ("", MatchReport(ddtest::ReadLines(dir + "\\Report_Game.txt"), TitleReport())) << "nothing more at the end";
}


// The report of a start whose display block was given up before the provider
// answered: the block's mode and depth, none of the provider's lines.
std::vector<REPORT_LINE> TitleReportWithoutProvider() {
  std::vector<REPORT_LINE> v = TitleReport();
  auto itFirst = std::find_if(v.begin(), v.end(), [](const REPORT_LINE& l) { return l.strShown == ".*DirectX.*"; });
  auto itLast = std::find_if(v.begin(), v.end(), [](const REPORT_LINE& l) { return l.strShown == "WR-SU? WR-TE? "; });
  v.erase(itFirst, itLast + 1);
  return v;
}

// Closed as soon as its window is there, while the system report is still being
// made: the game ends by itself, and its report is whole up to where the start got,
// the system block at its place and the display block with what it knew (the
// provider, which waits for the title, is not asked by a run that ends).
TEST_F(GameLaunchTest, QuickCloseAfterTheStartEndsWithTheReportWhole) {
  std::string dir = launch::SampleProject("game_quick_close");
  Game g(dir);
  ASSERT_NE(nullptr, g.WaitShown());
  g.Post(WM_CLOSE);
  EXPECT_EQ(0u, g.WaitExit());
  std::vector<std::string> v = ddtest::ReadLines(dir + "\\Report_Game.txt");
  EXPECT_EQ("", MatchReport(v, TitleReportWithoutProvider(), true)) << guikit::ReadFileBytes(dir + "\\Report_Game.txt");
  EXPECT_TRUE(ddtest::HasLine(v, "Mode : Window"));
  EXPECT_TRUE(ddtest::HasLine(v, "Bpp : 32"));
}

// The report's end, with the diagnostics provider made slow; an entry of its own.
class GameReportEnd : public GameLaunchTest {};

using gamedrive::SlowProvider;

// Closed at the title while the provider's answer for the display block is still
// to come (held back 60 s): the end does not wait for it. The block keeps what it
// knew, and the lines written behind it follow.
TEST_F(GameReportEnd, CloseWhileTheProviderIsAskedEndsAtOnce) {
  std::string dir = launch::SampleProject("game_close_block");
  SlowProvider slow(60000);
  Game g(dir);
  HWND hWnd = gamedrive::WaitTitle(g);
  ASSERT_NE(nullptr, hWnd) << "the title";
  // The title draws frames again once what it does not show is set up; the
  // provider is asked then.
  ASSERT_TRUE(gamedrive::WaitStill(hWnd, {0, 24, 640, 480})) << "the title settled";
  std::vector<std::string> v = ddtest::ReadLines(dir + "\\Report_Game.txt");
  EXPECT_FALSE(ddtest::HasLine(v, "Mode : Window")) << "the display block waits for the provider";
  DWORD dwStart = GetTickCount();
  g.Post(WM_CLOSE);
  EXPECT_EQ(0u, g.WaitExit(30000));
  DWORD dwTook = GetTickCount() - dwStart;
  printf("[ timing   ] close with the provider asked: %lu ms\n", dwTook);
  EXPECT_LT(dwTook, 5000u) << "the end waited for the provider";
  v = ddtest::ReadLines(dir + "\\Report_Game.txt");
  EXPECT_EQ("", MatchReport(v, TitleReportWithoutProvider())) << guikit::ReadFileBytes(dir + "\\Report_Game.txt");
}

// A game ended by force while its provider's process is asked (held back 60 s)
// takes that process with it.
TEST_F(GameReportEnd, AGameEndedByForceTakesItsProvidersProcessWithIt) {
  std::string dir = launch::SampleProject("game_forced_provider");
  HANDLE hAsked = CreateEventA(nullptr, TRUE, FALSE, kProviderAskedEventName);
  ASSERT_NE(nullptr, hAsked);
  std::unique_ptr<Game> game;
  {
    SlowProvider slow(60000);
    game.reset(new Game(dir));
  }
  ASSERT_NE(nullptr, gamedrive::WaitTitle(*game)) << "the title";
  // The report asks once the title shows, or once its own wait for the title ends.
  DWORD dwAsked = WaitForSingleObject(hAsked, launch::kBusyBoundMs);
  CloseHandle(hAsked);
  ASSERT_EQ(WAIT_OBJECT_0, dwAsked) << "the provider was not asked";
  HANDLE hProvider = nullptr;
  for (DWORD dwStart = GetTickCount(); !hProvider && GetTickCount() - dwStart < 30000; Sleep(25)) {
    std::vector<DWORD> children = launch::ChildrenNamed(game->pi.dwProcessId, "Skarnholt2_Game.exe");
    if (!children.empty()) hProvider = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, children[0]);
  }
  ASSERT_NE(nullptr, hProvider) << "the provider's process";
  ASSERT_TRUE(TerminateProcess(game->pi.hProcess, 9));
  EXPECT_EQ(9u, game->WaitExit(30000));
  DWORD dwStart = GetTickCount();
  DWORD dwEnded = WaitForSingleObject(hProvider, 20000);
  EXPECT_EQ(WAIT_OBJECT_0, dwEnded) << "the provider's process outlived its game";
  printf("[ timing   ] the provider's process ended %lu ms after its game\n", GetTickCount() - dwStart);
  if (dwEnded != WAIT_OBJECT_0) TerminateProcess(hProvider, 1);
  CloseHandle(hProvider);
}

// A report thread that does not come back from its query (held 60 s, deaf to the
// end) is left behind: the process ends within the end's bound for it, with the
// close's exit code, its report whole up to the display block it gave up.
TEST_F(GameReportEnd, AReportThreadThatDoesNotComeBackIsLeftBehind) {
  std::string dir = launch::SampleProject("game_close_deaf");
  HANDLE hAsked = CreateEventA(nullptr, TRUE, FALSE, kProviderAskedEventName);
  ASSERT_NE(nullptr, hAsked);
  std::unique_ptr<Game> game;
  {
    SlowProvider slow("deaf:60000");
    game.reset(new Game(dir));
  }
  ASSERT_NE(nullptr, gamedrive::WaitTitle(*game)) << "the title";
  DWORD dwAsked = WaitForSingleObject(hAsked, launch::kBusyBoundMs);
  CloseHandle(hAsked);
  ASSERT_EQ(WAIT_OBJECT_0, dwAsked) << "the report thread did not reach its hold";
  DWORD dwStart = GetTickCount();
  game->Post(WM_CLOSE);
  EXPECT_EQ(0u, game->WaitExit(50000));
  DWORD dwTook = GetTickCount() - dwStart;
  printf("[ timing   ] close with the report thread held: %lu ms\n", dwTook);
  EXPECT_LT(dwTook, (DWORD)GAME_LONGEST_END_MS) << "the end waited for the report thread";
  std::vector<std::string> v = ddtest::ReadLines(dir + "\\Report_Game.txt");
  EXPECT_EQ("", MatchReport(v, TitleReportWithoutProvider(), true)) << guikit::ReadFileBytes(dir + "\\Report_Game.txt");
}

// A display block whose provider has not answered by the end is given up: it still
// writes what it knew, the mode and the depth, at its place, and the lines behind it.
TEST_F(GameReportEnd, AGivenUpDisplayBlockKeepsTheModeAndDepth) {
  std::string dir = launch::SampleProject("game_close_given_up");
  SlowProvider slow(60000);
  Game g(dir);
  ASSERT_NE(nullptr, gamedrive::WaitTitle(g)) << "the title, its display block reserved";
  g.Post(WM_CLOSE);
  EXPECT_EQ(0u, g.WaitExit(30000));
  std::vector<std::string> v = ddtest::ReadLines(dir + "\\Report_Game.txt");
  EXPECT_EQ("", MatchReport(v, TitleReportWithoutProvider(), true)) << guikit::ReadFileBytes(dir + "\\Report_Game.txt");
  EXPECT_TRUE(ddtest::HasLine(v, "Mode : Window"));
  EXPECT_TRUE(ddtest::HasLine(v, "Bpp : 32"));
}

// A game closed while its display block waits, and a second start as soon as the
// first lets one begin (its mutex gone): the second report holds only its own
// lines, none of the first game's block that was made meanwhile.
TEST_F(GameReportEnd, TheNextStartsReportHoldsOnlyItsOwnLines) {
  std::string dir = launch::SampleProject("game_next_report");
  std::unique_ptr<Game> first;
  {
    SlowProvider slow(4000);
    first.reset(new Game(dir));
  }
  ASSERT_NE(nullptr, first->WaitWindow());
  first->Post(WM_CLOSE);
  // The first game's start-up, the clock, the provider's 4 s and the end: a minute at most.
  bool bFree = false;
  for (int nWaited = 0; nWaited < 60000 && !bFree; nWaited += 10) {
    HANDLE hMutex = OpenMutexA(SYNCHRONIZE, FALSE, "Skarnholt2_Game");
    bFree = !hMutex;
    if (hMutex) CloseHandle(hMutex);
    if (!bFree) guikit::Pump(10);
  }
  ASSERT_TRUE(bFree) << "the first game let no second start begin";
  Game second(dir);
  ASSERT_NE(nullptr, gamedrive::WaitTitle(second)) << "the second start's title";
  EXPECT_EQ("", WaitTitleReport(dir)) << guikit::ReadFileBytes(dir + "\\Report_Game.txt");
  EXPECT_EQ(0u, first->WaitExit(30000));
  second.Post(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(0u, second.WaitExit(30000));
  EXPECT_EQ("", MatchReport(ddtest::ReadLines(dir + "\\Report_Game.txt"), TitleReport()))
      << guikit::ReadFileBytes(dir + "\\Report_Game.txt");
}

// A test run killed from outside, as a timeout kills it, takes the game it started
// with it: nothing of it runs afterwards, and the next start shows the title
// instead of the second-start question.
TEST_F(GameLaunchTest, AKilledTestRunLeavesNoGameBehind) {
  std::string dir = launch::SampleProject("game_killed");
  char szSelf[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, szSelf, MAX_PATH);
  const std::string strGame = BinDir() + "Skarnholt2_Game.exe";
  {
    // The child run breaks away from this run's job into one of its own.
    launch::Process run(szSelf, dir, SW_HIDE, "--hold \"" + strGame + "\" \"" + dir + "\"", CREATE_BREAKAWAY_FROM_JOB);
    ASSERT_NE(nullptr, run.pi.hProcess);
    ASSERT_TRUE(launch::WaitCount(kGameWindowClass, 1, 30000));
    EXPECT_EQ(1, launch::CountProcesses("Skarnholt2_Game.exe"));
    TerminateProcess(run.pi.hProcess, 1);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(run.pi.hProcess, 10000));
  }
  for (int i = 0; i < 600 && launch::CountProcesses("Skarnholt2_Game.exe") != 0; ++i) guikit::Pump(25);
  EXPECT_EQ(0, launch::CountProcesses("Skarnholt2_Game.exe"));
  EXPECT_EQ(0, launch::CountWindows(kGameWindowClass));

  Game g(dir);
  HWND hWnd = g.WaitWindow();
  ASSERT_NE(nullptr, hWnd) << "a second-start question instead of the title";
  cSystem system;
  ASSERT_EQ(1, system.LoadFromFile((dir + "\\data\\database\\System.dat").c_str()));
  for (int i = 0; i < 400 && WindowText(hWnd) != system.m_strGameName; ++i) guikit::Pump(25);
  EXPECT_EQ(system.m_strGameName, WindowText(hWnd));
  g.Post(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(0u, g.WaitExit());
}

// The saved placement: "WindowMode" 2 takes back the position and the client size,
// 1 the position only. A stored size the window cannot show (none, negative, below
// its smallest, beyond the work area) leaves it at its own; the close saves what
// was shown.
TEST_F(GameLaunchTest, SavedPlacementIsRestored) {
  RECT rcWork;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0));
  const int nWorkW = rcWork.right - rcWork.left, nWorkH = rcWork.bottom - rcWork.top;
  struct Case {
    int nWindowMode;
    int nStoredW, nStoredH;
    int nWidth, nHeight;  // the client shown
  } cases[] = {
      {2, 800, 600, 800, 600},         {1, 800, 600, 640, 480},        {2, 0, 0, 640, 480},
      {2, -5, -5, 640, 480},           {2, 0x7FFFFFFF, 0x7FFFFFFF, 640, 480}, {2, 50, 40, 640, 480},
      {2, nWorkW, 600, 640, 480},      {2, 800, nWorkH, 640, 480},
  };
  // The window's place and its client size, as "x, y: width x height".
  auto Placed = [](HWND hWnd) {
    RECT rcWindow, rcClient;
    GetWindowRect(hWnd, &rcWindow);
    GetClientRect(hWnd, &rcClient);
    return std::to_string(rcWindow.left) + ", " + std::to_string(rcWindow.top) + ": " + std::to_string(rcClient.right) +
           " x " + std::to_string(rcClient.bottom);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nWindowMode) + ": " + std::to_string(c.nStoredW) + " x " +
                 std::to_string(c.nStoredH));
    std::string dir = launch::SampleProject("game_placement");
    kit::WriteFixture(dir + "\\System.ini", "WindowMode=" + std::to_string(c.nWindowMode) + "\r\nExit\r\n");
    kit::WriteFixture(dir + "\\user_data\\Window.dat", kit::Ints({290, 300, 200, c.nStoredW, c.nStoredH, 0}));
    // Checked as the window shows, so that a size taken that it cannot show fails
    // by its size, and again with the title.
    const std::string strWant = "300, 200: " + std::to_string(c.nWidth) + " x " + std::to_string(c.nHeight);
    Game g(dir);
    HWND hWnd = g.WaitShown();
    ASSERT_NE(nullptr, hWnd) << "the window did not show";
    ASSERT_EQ(strWant, Placed(hWnd)) << "as the window shows";
    ASSERT_EQ(hWnd, gamedrive::WaitTitle(g)) << "the title did not show";
    EXPECT_EQ(strWant, Placed(hWnd)) << "with the title";
    g.Post(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(0u, g.WaitExit());
    EXPECT_EQ(kit::Ints({290, 300, 200, c.nWidth, c.nHeight, 0}), guikit::ReadFileBytes(dir + "\\user_data\\Window.dat"));
  }
}

// Starts the game in a window mode with a place saved in Window.dat and gives the
// window's and the client's rectangles once it shows the title's first frame, the
// start-up's placing long done (a picture of it saved as lpPng when given); the
// close must save the place shown.
void ShowAtSavedPlace(const char* lpName, int nWindowMode, int x, int y, RECT* lpWindow, RECT* lpClient,
                      const char* lpPng = nullptr) {
  *lpWindow = *lpClient = {};
  std::string dir = launch::SampleProject(lpName);
  kit::WriteFixture(dir + "\\System.ini", "WindowMode=" + std::to_string(nWindowMode) + "\r\nExit\r\n");
  kit::WriteFixture(dir + "\\user_data\\Window.dat", kit::Ints({290, x, y, 640, 480, 0}));
  Game g(dir);
  HWND hWnd = gamedrive::WaitTitle(g);
  ASSERT_NE(nullptr, hWnd) << "the title did not show";
  ASSERT_TRUE(IsWindowVisible(hWnd));
  GetWindowRect(hWnd, lpWindow);
  GetClientRect(hWnd, lpClient);
  if (lpPng) guikit::SaveWindowPng(hWnd, guikit::OutputDir() + "\\" + lpPng);
  g.Post(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(0u, g.WaitExit());
  EXPECT_EQ(kit::Ints({290, (int)lpWindow->left, (int)lpWindow->top, 640, 480, 0}),
            guikit::ReadFileBytes(dir + "\\user_data\\Window.dat"));
}

// A saved place beyond the screen: in both window modes the whole window comes
// back inside the work area, and the close saves that place.
TEST_F(GameLaunchTest, SavedPlaceBeyondTheScreenComesBackWhole) {
  struct Case {
    int nWindowMode;
    int x, y;
  } cases[] = {{1, 5000, 5000}, {1, 1200, 990}, {2, 5000, 5000}, {2, 1200, 990}};
  RECT rcWork;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nWindowMode) + ": " + std::to_string(c.x) + ", " + std::to_string(c.y));
    RECT rc, rcClient;
    ShowAtSavedPlace("game_offscreen", c.nWindowMode, c.x, c.y, &rc, &rcClient);
    EXPECT_GE(rc.left, rcWork.left);
    EXPECT_GE(rc.top, rcWork.top);
    EXPECT_LE(rc.right, rcWork.right);
    EXPECT_LE(rc.bottom, rcWork.bottom);
  }
}

// On a display of two monitors (the game_monitors entry).
class GameTwoMonitors : public GameLaunchTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(guikit::HasMonitorHeads()) << "a display of one monitor: this suite runs on the *_monitors entries";
    GameLaunchTest::SetUp();
  }
};

// A place saved on the second monitor comes back there as it was, in both window
// modes, wherever that monitor lies (left of or above the primary one, its places
// are negative); one beyond that monitor on its far side from the primary one, on
// no monitor now, comes back whole on it, which the close saves.
TEST_F(GameTwoMonitors, ASavedPlaceOnTheSecondMonitorComesBackThere) {
  RECT rcWork, rcPrimary;
  ASSERT_TRUE(guikit::SecondMonitorWorkArea(&rcWork));
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcPrimary, 0));
  const bool bLeft = rcWork.left + rcWork.right < rcPrimary.left + rcPrimary.right;
  const bool bAbove = rcWork.top + rcWork.bottom < rcPrimary.top + rcPrimary.bottom;
  struct Case {
    int nWindowMode;
    int x, y;
    bool bKept;  // the saved place is the place shown
  } cases[] = {
      {2, rcWork.left + 100, rcWork.top + 50, true},
      {1, rcWork.left + 100, rcWork.top + 50, true},
      {2, bLeft ? rcWork.left - 300 : rcWork.right + 300, rcWork.top + 50, false},
      {2, bLeft ? rcWork.left - 300 : bAbove ? rcWork.left + 100 : rcWork.right - 200,
       bAbove ? rcWork.top - 400 : rcWork.bottom + 150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nWindowMode) + ": " + std::to_string(c.x) + ", " + std::to_string(c.y));
    RECT rc, rcClient;
    ShowAtSavedPlace("game_monitors", c.nWindowMode, c.x, c.y, &rc, &rcClient,
                     c.nWindowMode == 2 && c.bKept ? "game_second_monitor.png" : nullptr);
    EXPECT_EQ(640, rcClient.right);
    EXPECT_EQ(480, rcClient.bottom);
    if (c.bKept) {
      EXPECT_EQ(c.x, rc.left);
      EXPECT_EQ(c.y, rc.top);
    }
    EXPECT_GE(rc.left, rcWork.left);
    EXPECT_GE(rc.top, rcWork.top);
    EXPECT_LE(rc.right, rcWork.right);
    EXPECT_LE(rc.bottom, rcWork.bottom);
  }
}

// The temporary files that writes cut short left behind (every save slot's, the
// options' and the placement's) are gone once the title shows; the files
// themselves stay as they were.
TEST_F(GameLaunchTest, StaleTemporariesAreRemovedAtTheStart) {
  std::string dir = launch::SampleProject("game_stale_tmp");
  CreateDirectoryA((dir + "\\user_data").c_str(), nullptr);
  const std::string strSave = dir + "\\user_data\\SaveData01.dat";
  kit::WriteFixture(strSave, "a whole save");
  const char* const kTemps[] = {"SaveData01.dat.tmp", "SaveData02.dat.tmp", "SaveData99.dat.tmp", "Option.dat.tmp",
                                "Window.dat.tmp"};
  for (const char* lpTemp : kTemps) kit::WriteFixture(dir + "\\user_data\\" + lpTemp, "cut");
  Game g(dir);
  ASSERT_NE(nullptr, gamedrive::WaitTitle(g)) << "the title's first frame";
  for (const char* lpTemp : kTemps) EXPECT_FALSE(Exists(dir + "\\user_data\\" + lpTemp)) << lpTemp;
  EXPECT_EQ("a whole save", guikit::ReadFileBytes(strSave));
  g.Post(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(0u, g.WaitExit());
  const std::vector<std::string> lines = ddtest::ReadLines(dir + "\\Report_Game.txt");
  for (const char* lpTemp : kTemps)
    EXPECT_TRUE(ddtest::HasLine(lines, std::string("DataFile : user_data\\") + lpTemp + " left by a save cut short, removed"))
        << lpTemp;
}

// A save of the tables cut short is settled before the game reads them: cut after
// Class.dat was renamed in (Enemy.dat still old), or once both were in but before
// the note said to finish, every table goes back; cut after that, the save is
// finished. Either way the report says which and nothing
// is left beside the tables.
TEST_F(GameLaunchTest, ATableSaveCutShortIsSettledAtTheStart) {
  std::string dir = launch::SampleProject("game_cut_short");
  const std::string db = dir + "\\data\\database";
  kit::FOLDER_FILES old = kit::ReadFolderFiles(db), fresh;
  std::vector<kit::FOLDER_STATE> steps;
  {
    kit::CurrentFolderScope here(dir);
    VECTOR_CLASS<cClass> classes;
    VECTOR_CLASS<cEnemy> enemies;
    ASSERT_EQ(1, LoadVectorFile(&classes, g_ProjectPaths[PP_CLASS]));
    ASSERT_EQ(1, LoadVectorFile(&enemies, g_ProjectPaths[PP_ENEMY]));
    classes[1].m_nInit[0] += 7;
    enemies[0].m_nInit[0] += 7;
    DATA_FILE_GROUP group(ProjectTableSet());
    SaveVectorFile(&classes, g_ProjectPaths[PP_CLASS], &group);
    SaveVectorFile(&enemies, g_ProjectPaths[PP_ENEMY], &group);
    kit::ReplaceStepsScope scope(db);
    ASSERT_EQ(1, group.Commit());
    steps = scope.Steps();
    fresh = kit::ReadFolderFiles(db);
  }
  // The note; a backup and a rename for each file; the note rewritten; two backups
  // removed; the note removed.
  ASSERT_EQ(9u, steps.size());
  struct Case {
    size_t nStep;
    bool bNew;
    const char* lpLine;
  };
  for (const Case& c : {Case{3, false, "a replace of 2 files cut short was rolled back"},
                        Case{5, false, "a replace of 2 files cut short was rolled back"},
                        Case{7, true, "a replace of 2 files cut short was finished"}}) {
    SCOPED_TRACE(c.lpLine);
    std::string strProject = launch::SampleProject(std::string("game_cut_short_") + std::to_string(c.nStep));
    std::string strDb = strProject + "\\data\\database";
    for (const auto& f : kit::ReadFolderFiles(strDb)) ASSERT_TRUE(DeleteFileA((strDb + "\\" + f.first).c_str()));
    ASSERT_EQ(1, kit::WriteFolderState(strDb, steps[c.nStep - 1]));
    Game g(strProject);
    ASSERT_NE(nullptr, gamedrive::WaitTitle(g)) << "the title's first frame";
    EXPECT_TRUE((c.bNew ? fresh : old) == kit::ReadFolderFiles(strDb)) << "every table " << (c.bNew ? "new" : "old");
    const std::string strReport = strProject + "\\Report_Game.txt";
    EXPECT_TRUE(launch::WaitFileHolds(strReport, {c.lpLine})) << guikit::ReadFileBytes(strReport);
    g.Post(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(0u, g.WaitExit());
  }
}

// A host link to nothing at the tables' hold, as an archive unpacked with a broken
// link leaves it: one box names what stands there, never another program saving,
// the game ends as a failed start and its report says why; the link and every
// other file, in the project and beside it, are kept. Once the link is gone the
// next start reaches the title: no refusal is carried over.
TEST_F(GameLaunchTest, ALinkToNothingAtTheTablesHoldIsNamedAndKept) {
  const std::string base = guikit::OutputDir() + "\\game_hold_nothing";
  launch::StartOnHoldLinkedToNothing(BinDir() + "Skarnholt2_Game.exe", base, "Report_Game.txt");
  ASSERT_FALSE(HasFatalFailure());
  {
    Game g(base + "\\proj");
    ASSERT_NE(nullptr, gamedrive::WaitTitle(g)) << "the title's first frame";
    g.Post(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(0u, g.WaitExit());
  }
  EXPECT_TRUE(kit::RemoveHostTree(base));
}

// A note that came with the project, naming files outside the tables' folder, an
// absolute path, devices, a table the group never writes, or cut short beside a
// replace cut short: the game starts, no file outside "data\\database" changes
// (the project's data, System.ini and a folder beside the project, byte for byte),
// every table keeps its bytes, and the report log names what was removed.
TEST_F(GameLaunchTest, AForeignNoteChangesNoFileOutsideTheTables) {
  auto fnNote = [](std::initializer_list<std::string> names) {
    std::string strNames;
    for (const std::string& strName : names) strNames += kit::Str(strName);
    return kit::Le32(290) + kit::Le32(1) + kit::Vec((int)names.size(), strNames);
  };
  std::string strBeside = guikit::MakeTempDir("game_note_decoy");
  kit::WriteFixture(strBeside + "\\victim.txt", "victim");
  kit::WriteFixture(strBeside + "\\victim.txt.bak", "its backup");
  struct Case {
    const char* lpName;
    std::string note;
  };
  const Case kCases[] = {
      {"names outside the folder", fnNote({"..\\..\\..\\" + strBeside.substr(strBeside.rfind('\\') + 1) +
                                               "\\victim.txt",
                                           "..\\..\\System.ini"})},
      {"an absolute path and a device", fnNote({strBeside + "\\victim.txt", "CON"})},
      {"a file the group never writes", fnNote({"StartEvent.dat"})},
      {"cut short", fnNote({"Bgm.dat"}).substr(0, 10)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lpName);
    std::string dir = launch::SampleProject("game_foreign_note");
    kit::WriteFixture(dir + "\\System.ini.bak", "the author's");
    kit::WriteFixture(dir + "\\data\\database\\StartEvent.dat.bak", "the author's");
    std::map<std::string, std::string> before;
    for (const std::string& strDir : {dir, dir + "\\data", dir + "\\data\\database", strBeside})
      for (const auto& f : kit::ReadFolderFiles(strDir)) before[strDir + "\\" + f.first] = f.second;
    kit::WriteFixture(dir + "\\data\\database\\Bgm.dat.tmp", "new bytes");
    kit::WriteFixture(dir + "\\data\\database\\Replace.dat", c.note);
    Game g(dir);
    ASSERT_NE(nullptr, gamedrive::WaitTitle(g)) << "the title's first frame";
    std::map<std::string, std::string> after;
    for (const std::string& strDir : {dir, dir + "\\data", dir + "\\data\\database", strBeside})
      for (const auto& f : kit::ReadFolderFiles(strDir)) after[strDir + "\\" + f.first] = f.second;
    after.erase(dir + "\\Report_Game.txt");
    before.erase(dir + "\\Report_Game.txt");
    EXPECT_TRUE(before == after) << "every file as it was, the note and the temporary gone";
    const std::string strReport = dir + "\\Report_Game.txt";
    EXPECT_TRUE(launch::WaitFileHolds(strReport, {"Replace.dat unreadable", "data\\database\\Bgm.dat.tmp removed",
                                                  "data\\database\\Replace.dat removed"}))
        << guikit::ReadFileBytes(strReport);
    g.Post(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(0u, g.WaitExit());
  }
}

using ddtest::CutFile;

// Starts that cannot go on say why in one box and end with a failure's exit code,
// the window's saved place neither made nor changed: a required picture missing,
// the title's own or one it does not show, or a picture the title shows cut short
// (before the window shows, named in the report too), one it does not show cut
// short (once the title shows), a report that cannot be made for what stands at
// its name (before there is a window), a full-screen mode the display cannot take (as under
// Xvfb; the device's attempt shows the window).
TEST_F(GameLaunchTest, AStartThatCannotGoOnSaysWhy) {
  auto fnMissing = [](const char* lpFile) {
    return [lpFile](const std::string& dir) { DeleteFileA((dir + "\\image\\" + lpFile).c_str()); };
  };
  auto fnCut = [](const char* lpFile, size_t nKeep) {
    return [lpFile, nKeep](const std::string& dir) { CutFile(dir + "\\image\\" + lpFile, nKeep); };
  };
  auto fnText = [](const char* lpText) { return [lpText](const std::string&) { return std::string(lpText); }; };
  HANDLE hHeld = INVALID_HANDLE_VALUE;  // the report as another program holds it, without sharing
  struct Case {
    const char* lpName;
    std::function<void(const std::string&)> fnBreak;
    std::function<std::string(const std::string&)> fnText;
    const char* lpReportLine;
    bool bHidden;      // no window shows
    bool bSavedPlace;  // a place was saved before
  } cases[] = {
      {"missing title picture", fnMissing("Title.png"), fnText("image\\Title.* の読み込みに失敗！"),
       "LoadImage Err image\\Title.png(bmp)", true, true},
      {"missing title menu picture", fnMissing("GameMode.png"), fnText("image\\GameMode.* の読み込みに失敗！"),
       "LoadImage Err image\\GameMode.png(bmp)", true, false},
      {"damaged title picture", fnCut("Title.png", 100), fnText("image\\Title.* の読み込みに失敗！"),
       "LoadImage Err image\\Title.png(bmp)", true, true},
      {"damaged title menu picture", fnCut("GameMode.png", 0), fnText("image\\GameMode.* の読み込みに失敗！"),
       "LoadImage Err image\\GameMode.png(bmp)", true, false},
      {"damaged accessory picture", fnCut("Accessory.png", 0), fnText("image\\Accessory.* の読み込みに失敗！"),
       "LoadImage Err image\\Accessory.png(bmp)", true, true},
      {"damaged symbol picture", fnCut("Symbol.png", 0), fnText("image\\Symbol.* の読み込みに失敗！"),
       "LoadImage Err image\\Symbol.png(bmp)", true, true},
      {"damaged window skin", fnCut("Window.png", 0), fnText("image\\Window.* の読み込みに失敗！"),
       "LoadImage Err image\\Window.png(bmp)", true, false},
      {"missing picture", fnMissing("Effect1.png"), fnText("image\\Effect1.* の読み込みに失敗！"),
       "LoadImage Err image\\Effect1.png(bmp)", true, true},
      {"damaged picture the title does not show", fnCut("Effect1.png", 0),
       fnText("image\\Effect1.* の読み込みに失敗！"), "LoadImage Err image\\Effect1.png(bmp)", false, true},
      {"folder at the report's name",
       [](const std::string& dir) { CreateDirectoryA((dir + "\\Report_Game.txt").c_str(), nullptr); },
       [](const std::string& dir) {
         char szFull[MAX_PATH];
         GetFullPathNameA(dir.c_str(), MAX_PATH, szFull, nullptr);
         return "Report_Game.txt を作成できません！\n同じ名前のフォルダ " + std::string(szFull) +
                "\\Report_Game.txt があります。フォルダを移動するか名前を変えて下さい。";
       },
       nullptr, true, false},
      {"report held by another program",
       [&hHeld](const std::string& dir) {
         kit::WriteFixture(dir + "\\Report_Game.txt", "");
         hHeld = CreateFileA((dir + "\\Report_Game.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
       },
       [](const std::string& dir) {
         char szFull[MAX_PATH];
         GetFullPathNameA(dir.c_str(), MAX_PATH, szFull, nullptr);
         return "Report_Game.txt を作成できません！\n" + std::string(szFull) +
                "\\Report_Game.txt を他のプログラムが開いています。そのプログラムを閉じてから起動して下さい。";
       },
       nullptr, true, false},
      {"full screen",
       [](const std::string& dir) { kit::WriteFixture(dir + "\\System.ini", "WindowMode=0\r\nExit\r\n"); },
       fnText("画面モード（フルスクリーン 640x480 32bit）に切り替えられません！\nSystem.iniのWindowModeを1にするとウインドウで起動します。"),
       "画面モード（フルスクリーン 640x480 32bit）に切り替えられません！", false, true},
  };
  // A place the window is not shown at (beyond the work area): a save would change it.
  const std::string strPlace = kit::Ints({290, 5000, 200, 640, 480, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpName);
    std::string dir = launch::SampleProject("game_cannot_start");
    const std::string strWindowDat = dir + "\\user_data\\Window.dat";
    if (c.bSavedPlace) kit::WriteFixture(strWindowDat, strPlace);
    c.fnBreak(dir);
    Game g(dir);
    HWND hBox = guikit::WaitProcessDialog(g.pi.dwProcessId, "エラー");
    EXPECT_NE(nullptr, hBox) << "no box";
    if (!hBox) continue;
    EXPECT_EQ(c.fnText(dir), guikit::GetBoxText(hBox));
    HWND hWnd = launch::FindProcessWindow(g.pi.dwProcessId, kGameWindowClass);
    if (c.bHidden) {
      EXPECT_TRUE(!hWnd || !IsWindowVisible(hWnd)) << "no window shows";
    }
    launch::Answer(hBox, IDOK);
    EXPECT_EQ((DWORD)START_FAILED_EXIT, g.WaitExit()) << "one box, then the end";
    if (hHeld != INVALID_HANDLE_VALUE) {
      CloseHandle(hHeld);
      hHeld = INVALID_HANDLE_VALUE;
    }
    if (c.lpReportLine) {
      EXPECT_TRUE(ddtest::HasLine(ddtest::ReadLines(dir + "\\Report_Game.txt"), c.lpReportLine))
          << guikit::ReadFileBytes(dir + "\\Report_Game.txt");
    }
    if (c.bSavedPlace)
      EXPECT_EQ(strPlace, guikit::ReadFileBytes(strWindowDat)) << "the saved place changed";
    else
      EXPECT_FALSE(Exists(strWindowDat)) << "a place saved";
  }
}

TEST_F(GameLaunchTest, WithoutDataFolderNothingIsMade) {
  std::string dir = guikit::MakeTempDir("game_nodata");
  Game g(dir);
  HWND hBox = guikit::WaitProcessDialog(g.pi.dwProcessId, "エラー");
  ASSERT_NE(nullptr, hBox);
  EXPECT_EQ("データ（「data」フォルダ）が存在しません！ゲームを中止します。", guikit::GetBoxText(hBox));
  launch::Answer(hBox, IDOK);
  EXPECT_EQ((DWORD)START_FAILED_EXIT, g.WaitExit());
  EXPECT_FALSE(Exists(dir + "\\user_data"));
  EXPECT_FALSE(Exists(dir + "\\data"));
  EXPECT_NE(std::string::npos, guikit::ReadFileBytes(dir + "\\Report_Game.txt").find("ゲームを中止します。"));
}

// A report log that another program writes (sharing only its writes): the log is
// the game's alone to write, so the start ends at the log's box, which names the
// holder, and nothing is written into the file.
TEST_F(GameLaunchTest, AReportLogAnotherProgramWritesEndsTheStartWithItsBox) {
  std::string dir = guikit::MakeTempDir("game_nodata_nolog");
  const std::string strLog = dir + "\\Report_Game.txt";
  kit::WriteFixture(strLog, "");
  HANDLE hLog = CreateFileA(strLog.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, hLog);
  Game g(dir);
  HWND hBox = g.WaitDialogOrExit();
  ASSERT_NE(nullptr, hBox) << "no box; the game: " << g.Describe();
  EXPECT_EQ("エラー", guikit::GetText(hBox));
  EXPECT_EQ("Report_Game.txt を作成できません！\n" + strLog +
                " を他のプログラムが開いています。そのプログラムを閉じてから起動して下さい。",
            guikit::GetBoxText(hBox));
  launch::Answer(hBox, IDOK);
  EXPECT_EQ((DWORD)START_FAILED_EXIT, g.WaitExit());
  CloseHandle(hLog);
  EXPECT_EQ("", guikit::ReadFileBytes(strLog));
}

// A System.ini that cannot be read: its message once, then the game runs.
TEST_F(GameLaunchTest, UnreadableSystemIniFallsBackToTheDefaults) {
  std::string dir = launch::SampleProject("game_badini");
  kit::WriteFixture(dir + "\\System.ini", "WindowMode=1\r\nFrameRate=30\r\n");  // no end line
  Game g(dir);
  HWND hBox = guikit::WaitProcessDialog(g.pi.dwProcessId, "エラー");
  ASSERT_NE(nullptr, hBox);
  EXPECT_EQ("System.ini の読み込みに失敗しました！\nSystem.ini のバージョンが古い可能性があります。", guikit::GetBoxText(hBox));
  launch::Answer(hBox, IDOK);
  HWND hWnd = g.WaitWindow();
  ASSERT_NE(nullptr, hWnd);
  for (int i = 0; i < 400 && !IsWindowVisible(hWnd); ++i) guikit::Pump(25);
  EXPECT_TRUE(IsWindowVisible(hWnd));
  EXPECT_TRUE(GetWindowLongA(hWnd, GWL_STYLE) & WS_THICKFRAME) << "\"WindowMode\" 2 of the defaults, not the 1 read";
  EXPECT_EQ(nullptr, guikit::WaitProcessDialog(g.pi.dwProcessId, "エラー", 500)) << "the message comes once";
  g.Post(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(0u, g.WaitExit());
}

// How long a second start takes to do what its question was answered.
const int kAnsweredMs = 30000;

const char kTwiceText[] = "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？\n\nWould you like to restart the game?";

// The second start; an entry of its own.
class GameSecondStart : public GameLaunchTest {};

// Answers the later start's question with はい: the first game ends at once; a box
// of the later start instead says why not (answered, its text in the failure).
::testing::AssertionResult YesEndsTheFirst(Game& first, Game& later) {
  HWND hBox = guikit::WaitProcessDialog(later.pi.dwProcessId, "二重起動");
  if (!hBox) return ::testing::AssertionFailure() << "no question";
  launch::Answer(hBox, IDYES);
  DWORD dwFirst = 259;
  hBox = nullptr;
  for (DWORD dwStart = GetTickCount(); dwFirst == 259 && !hBox && GetTickCount() - dwStart < kAnsweredMs;) {
    dwFirst = first.WaitExit(25);
    if (dwFirst == 259) hBox = guikit::WaitProcessDialog(later.pi.dwProcessId, "二重起動", 0);
  }
  if (hBox) {
    std::string strText = guikit::GetBoxText(hBox);
    launch::Answer(hBox, IDOK);
    return ::testing::AssertionFailure() << "はい did not end the running game: " << strText;
  }
  if (dwFirst != 0)
    return ::testing::AssertionFailure() << "the running game did not end within " << kAnsweredMs
                                         << " ms of はい (exit code " << dwFirst << ")";
  return ::testing::AssertionSuccess();
}

// A second start asks; No leaves the first running, its report as it was, and
// Yes ends it and starts anew.
TEST_F(GameSecondStart, AsksNoLeavesTheFirstYesEndsIt) {
  std::string dir = launch::SampleProject("game_twice");
  const std::string strReport = dir + "\\Report_Game.txt";
  Game first(dir);
  ASSERT_NE(nullptr, gamedrive::WaitTitle(first));
  ASSERT_EQ("", WaitTitleReport(dir)) << guikit::ReadFileBytes(strReport);
  const std::string strFirst = guikit::ReadFileBytes(strReport);
  {
    Game second(dir);
    HWND hBox = guikit::WaitProcessDialog(second.pi.dwProcessId, "二重起動");
    ASSERT_NE(nullptr, hBox);
    EXPECT_EQ(kTwiceText, guikit::GetBoxText(hBox));
    EXPECT_EQ(0u, guikit::ReadFileBytes(strReport).find(strFirst)) << "the running game's report at the question";
    launch::Answer(hBox, IDNO);
    EXPECT_EQ(0u, second.WaitExit(kAnsweredMs)) << "the second start ends at いいえ";
    EXPECT_EQ(nullptr, launch::FindProcessWindow(second.pi.dwProcessId, kGameWindowClass));
  }
  EXPECT_EQ(259u, first.WaitExit(0)) << "the first one runs on";
  EXPECT_TRUE(IsWindow(first.hFrame));
  std::string strAfter = guikit::ReadFileBytes(strReport);
  EXPECT_EQ(0u, strAfter.find(strFirst)) << strAfter;
  std::vector<std::string> vAfter = ddtest::ReadLines(strReport);
  EXPECT_EQ(1, std::count(vAfter.begin(), vAfter.end(), "App : ver 290")) << strAfter;

  Game third(dir);
  ASSERT_TRUE(YesEndsTheFirst(first, third));
  ASSERT_NE(nullptr, gamedrive::WaitTitle(third)) << "the new start's title";
  third.Post(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(0u, third.WaitExit());
}

// A window standing for the editor's frame, on a thread of its own. The first end
// notice that the game (dwGame) sends once its window is gone is held until the
// test lets go: the game hangs at its end, its window gone, its mutex still held.
struct HOLDING_EDITOR {
  HANDLE hReady, hHeld, hRelease;
  HWND hWnd;
  volatile DWORD dwGame;
};
HOLDING_EDITOR s_Holding;

LRESULT CALLBACK HoldingEditorProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_COPYDATA) {
    const COPYDATASTRUCT* cds = (const COPYDATASTRUCT*)lParam;
    if (cds->dwData == 0 && !launch::FindProcessWindow(s_Holding.dwGame, kGameWindowClass) &&
        WaitForSingleObject(s_Holding.hHeld, 0) == WAIT_TIMEOUT) {
      SetEvent(s_Holding.hHeld);
      WaitForSingleObject(s_Holding.hRelease, 600000);
    }
    return 0;
  }
  if (uMsg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class HoldingEditor {
 public:
  HoldingEditor() {
    s_Holding = {CreateEventA(nullptr, TRUE, FALSE, nullptr), CreateEventA(nullptr, TRUE, FALSE, nullptr),
                 CreateEventA(nullptr, TRUE, FALSE, nullptr), nullptr, 0};
    m_hThread = CreateThread(nullptr, 0, Run, nullptr, 0, nullptr);
    if (m_hThread) WaitForSingleObject(s_Holding.hReady, 30000);
  }
  ~HoldingEditor() {
    Release();
    if (s_Holding.hWnd) PostMessageA(s_Holding.hWnd, WM_CLOSE, 0, 0);
    if (m_hThread) {
      WaitForSingleObject(m_hThread, 30000);
      CloseHandle(m_hThread);
    }
    UnregisterClassA(kEditorWindowClass, GetModuleHandleA(nullptr));
    for (HANDLE h : {s_Holding.hReady, s_Holding.hHeld, s_Holding.hRelease}) CloseHandle(h);
  }
  HoldingEditor(const HoldingEditor&) = delete;
  HoldingEditor& operator=(const HoldingEditor&) = delete;
  bool Ready() const { return s_Holding.hWnd != nullptr; }
  void SetGame(DWORD dwGame) { s_Holding.dwGame = dwGame; }
  bool WaitHeld(DWORD dwTimeoutMs) { return WaitForSingleObject(s_Holding.hHeld, dwTimeoutMs) == WAIT_OBJECT_0; }
  void Release() { SetEvent(s_Holding.hRelease); }

 private:
  static DWORD WINAPI Run(void*) {
    guikit::RegisterWindowClass(kEditorWindowClass, HoldingEditorProc);
    s_Holding.hWnd = CreateWindowA(kEditorWindowClass, kEditorWindowTitle, WS_OVERLAPPED, 9999, 9999, 100, 100,
                                   nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetEvent(s_Holding.hReady);
    MSG msg;
    while (s_Holding.hWnd && GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
  }
  HANDLE m_hThread;
};

// The notice of a second start while the game that holds the mutex shows no window.
const char kWaitText[] = "前に起動したゲームの起動または終了を待っています…";

// The start's window, or null with the text of a box that came first (the box is
// left standing) or after the bound.
HWND WaitWindowOrBox(launch::Process& game, std::string* lpBox) {
  lpBox->clear();
  for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < (DWORD)launch::kBusyBoundMs; guikit::Pump(25)) {
    if (HWND hBox = guikit::WaitProcessDialog(game.pi.dwProcessId, nullptr, 0)) {
      *lpBox = guikit::GetText(hBox) + ": " + guikit::GetBoxText(hBox);
      return nullptr;
    }
    if (HWND hWnd = launch::FindProcessWindow(game.pi.dwProcessId, kGameWindowClass)) {
      game.hFrame = hWnd;
      return hWnd;
    }
  }
  return nullptr;
}

// The notice of the second start that waits; null when none shows within 10 s.
HWND WaitNotice(launch::Process& second) {
  for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < 10000; guikit::Pump(25)) {
    HWND hNotice = launch::FindProcessWindow(second.pi.dwProcessId, "Static");
    if (hNotice && IsWindowVisible(hNotice)) return hNotice;
  }
  return nullptr;
}

// A second start while the first game still starts, its window not shown yet (the
// step before the window held): the notice says that it waits for a game that is
// starting or ending; once the first closes the second goes on without a question.
TEST_F(GameSecondStart, WhileTheFirstStartsSaysSo) {
  std::string dir = launch::SampleProject("game_twice_starting");
  SetEnvironmentVariableA("SKARN_SLOW_START", "drawing:120000");
  Game first(dir);
  SetEnvironmentVariableA("SKARN_SLOW_START", nullptr);
  HWND hFirst = first.WaitWindow();
  ASSERT_NE(nullptr, hFirst);
  ASSERT_FALSE(IsWindowVisible(hFirst)) << "the first game's window showed in its held step";
  Game second(dir);
  HWND hNotice = WaitNotice(second);
  ASSERT_NE(nullptr, hNotice) << "no notice of the wait within 10 s of the second start";
  EXPECT_EQ(kWaitText, guikit::GetText(hNotice));
  EXPECT_FALSE(IsWindowVisible(hFirst)) << "the first game's window showed in its held step";
  PostMessageA(hFirst, WM_CLOSE, 0, 0);
  EXPECT_EQ(0u, first.WaitExit());
  std::string strBox;
  HWND hWnd = WaitWindowOrBox(second, &strBox);
  ASSERT_EQ("", strBox) << "a box instead of the window";
  ASSERT_NE(nullptr, hWnd);
  ASSERT_NE(nullptr, gamedrive::WaitTitle(second));
  second.Post(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(0u, second.WaitExit());
}

// A test play that hangs at its end, its window gone and its mutex held: a second
// start shows that it waits, asks once the game's slowest end is over, and Yes
// ends that game, found by the id kept beside the mutex; the second start goes on
// after its end, and holds the mutex itself.
TEST_F(GameSecondStart, EndsAGameThatHangsWithoutItsWindow) {
  std::string dir = launch::SampleProject("game_twice_hung");
  HoldingEditor editor;
  ASSERT_TRUE(editor.Ready());
  Game first(dir, SW_SHOW);
  editor.SetGame(first.pi.dwProcessId);
  ASSERT_NE(nullptr, gamedrive::WaitTitle(first));
  first.Post(WM_SYSCOMMAND, SC_CLOSE);
  ASSERT_TRUE(editor.WaitHeld(60000)) << "the game at its end notice";
  ASSERT_EQ(nullptr, launch::FindProcessWindow(first.pi.dwProcessId, kGameWindowClass));
  Game second(dir);
  HWND hNotice = WaitNotice(second);
  ASSERT_NE(nullptr, hNotice) << "no notice of the wait within 10 s of the second start";
  char szNotice[256] = "";
  GetWindowTextA(hNotice, szNotice, sizeof(szNotice));
  EXPECT_STREQ(kWaitText, szNotice) << "the notice's text";
  guikit::SaveWindowPng(hNotice, guikit::OutputDir() + "\\game_wait_notice.png");
  HWND hBox = guikit::WaitProcessDialog(second.pi.dwProcessId, "二重起動", GAME_LONGEST_END_MS + 60000);
  ASSERT_NE(nullptr, hBox) << "no question after the game's slowest end";
  EXPECT_EQ(kTwiceText, guikit::GetBoxText(hBox));
  EXPECT_FALSE(IsWindow(hNotice)) << "the notice stays at the question";
  launch::Answer(hBox, IDYES);
  std::string strBox;
  ASSERT_NE(nullptr, WaitWindowOrBox(second, &strBox)) << "no window after Yes; " << strBox;
  EXPECT_NE((DWORD)WAIT_TIMEOUT, WaitForSingleObject(first.pi.hProcess, 0)) << "a start beside the hung game";
  // A hung game let go now would end of itself.
  editor.Release();
  EXPECT_EQ(0u, first.WaitExit());
  HANDLE hMutex = OpenMutexA(SYNCHRONIZE, FALSE, kGameMutexName);
  ASSERT_NE(nullptr, hMutex);
  DWORD dw = WaitForSingleObject(hMutex, 0);
  if (dw == WAIT_OBJECT_0 || dw == WAIT_ABANDONED) ReleaseMutex(hMutex);
  CloseHandle(hMutex);
  EXPECT_EQ((DWORD)WAIT_TIMEOUT, dw) << "the mutex is not the running game's";
  ASSERT_NE(nullptr, gamedrive::WaitTitle(second));
  second.Post(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(0u, second.WaitExit());
}

// Yes ends only a game running this same program file.
TEST_F(GameSecondStart, LeavesAnotherProgramAlone) {
  std::string dir = launch::SampleProject("game_twice_other");
  std::string other = dir + "\\OtherGame.exe";
  ASSERT_TRUE(CopyFileA((BinDir() + "Skarnholt2_Game.exe").c_str(), other.c_str(), FALSE));
  ASSERT_TRUE(CopyFileA((BinDir() + "Vox.dll").c_str(), (dir + "\\Vox.dll").c_str(), FALSE));
  Game first(dir, SW_SHOWNORMAL, other);
  ASSERT_NE(nullptr, first.WaitWindow());
  Game second(dir);
  HWND hBox = guikit::WaitProcessDialog(second.pi.dwProcessId, "二重起動");
  ASSERT_NE(nullptr, hBox);
  launch::Answer(hBox, IDYES);
  hBox = guikit::WaitProcessDialog(second.pi.dwProcessId, "二重起動");
  ASSERT_NE(nullptr, hBox);
  EXPECT_EQ("プログラムの終了に失敗しました。", guikit::GetBoxText(hBox));
  launch::Answer(hBox, IDOK);
  EXPECT_EQ((DWORD)START_FAILED_EXIT, second.WaitExit()) << "a start that could not go on";
  EXPECT_EQ(259u, first.WaitExit(0)) << "the other program runs on";
  first.Post(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(0u, first.WaitExit());
}

// A second start while the first game stands on a box before its window shows (its
// title picture is missing): that game runs on, so the second start asks at once,
// not after the first game's slowest end; いいえ leaves the first on its box.
class GameSecondStartAsks : public GameLaunchTest {};

TEST_F(GameSecondStartAsks, AtOnceWhileTheFirstShowsABoxBeforeItsWindow) {
  std::string dir = launch::SampleProject("game_twice_box");
  ASSERT_TRUE(DeleteFileA((dir + "\\image\\Title.png").c_str()));
  Game first(dir);
  HWND hFirstBox = guikit::WaitProcessDialog(first.pi.dwProcessId, "エラー", launch::kBusyBoundMs);
  ASSERT_NE(nullptr, hFirstBox) << "the first game's box";
  HWND hFirst = launch::FindProcessWindow(first.pi.dwProcessId, kGameWindowClass);
  ASSERT_TRUE(hFirst && !IsWindowVisible(hFirst)) << "the first game's window shows";
  Game second(dir);
  DWORD dwStart = GetTickCount();
  // Well below the wait for a game that ends (GAME_LONGEST_END_MS), above a slow start.
  HWND hBox = guikit::WaitProcessDialog(second.pi.dwProcessId, "二重起動", 30000);
  printf("[ timing   ] the question came %lu ms after the second start\n", GetTickCount() - dwStart);
  ASSERT_NE(nullptr, hBox) << "no question within 30 s";
  EXPECT_EQ(kTwiceText, guikit::GetBoxText(hBox));
  launch::Answer(hBox, IDNO);
  EXPECT_EQ(0u, second.WaitExit(kAnsweredMs));
  ASSERT_TRUE(IsWindow(hFirstBox)) << "the first game's box went";
  launch::Answer(hFirstBox, IDOK);
  EXPECT_EQ((DWORD)START_FAILED_EXIT, first.WaitExit());
}

// The first game started through another drive letter for the program's folder,
// whose root has a volume serial of its own (as a drive's root has under Wine): the
// same program file, which Yes ends.
TEST_F(GameSecondStartAsks, AndYesEndsTheSameProgramStartedThroughAnotherDriveLetter) {
  std::string dir = launch::SampleProject("game_twice_letter");
  std::string strProgram = guikit::MakeTempDir("game_twice_letter_program");
  for (const char* lpFile : {"Skarnholt2_Game.exe", "Vox.dll"})
    ASSERT_TRUE(CopyFileA((BinDir() + lpFile).c_str(), (strProgram + "\\" + lpFile).c_str(), FALSE)) << lpFile;
  kit::WriteFixture(strProgram + "\\.windows-serial", "5eed1e77\n");
  kit::DriveLetterScope letter(strProgram);
  ASSERT_NE(0, letter.Letter()) << "no drive letter for the program's folder";
  Game first(dir, SW_SHOWNORMAL, letter.Root() + "Skarnholt2_Game.exe");
  ASSERT_NE(nullptr, first.WaitShown()) << "the first game's window";
  Game second(dir, SW_SHOWNORMAL, strProgram + "\\Skarnholt2_Game.exe");
  ASSERT_TRUE(YesEndsTheFirst(first, second));
  ASSERT_NE(nullptr, gamedrive::WaitTitle(second)) << "the new start's title";
  second.Post(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(0u, second.WaitExit());
}

// A window standing for the editor's frame that notes the notices it receives.
struct Notice {
  ULONG_PTR dwKind;
  int nValue;
  bool bFromWindow;  // wParam names a window of the game
  bool operator==(const Notice& o) const {
    return dwKind == o.dwKind && nValue == o.nValue && bFromWindow == o.bFromWindow;
  }
};
std::vector<Notice> s_Notices;
// At each end notice: the game's report as it then is (when a path is set), and
// whether the game's mutex still exists.
std::string s_strNoticedReport;
std::vector<std::string> s_ReportsAtEnd;
std::vector<bool> s_MutexAtEnd;

LRESULT CALLBACK EditorStandInProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_COPYDATA) {
    const COPYDATASTRUCT* cds = (const COPYDATASTRUCT*)lParam;
    if (cds->dwData == 0 && !s_strNoticedReport.empty()) {
      s_ReportsAtEnd.push_back(guikit::ReadFileBytes(s_strNoticedReport));
      HANDLE hMutex = OpenMutexA(SYNCHRONIZE, FALSE, "Skarnholt2_Game");
      s_MutexAtEnd.push_back(hMutex != nullptr);
      if (hMutex) CloseHandle(hMutex);
    }
    int nValue = -1;
    if (cds->cbData == 4) memcpy(&nValue, cds->lpData, 4);
    char szClass[64] = "";
    GetClassNameA((HWND)wParam, szClass, sizeof(szClass));
    s_Notices.push_back({cds->dwData, nValue, strcmp(szClass, kGameWindowClass) == 0});
    return 0;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class EditorStandIn {
 public:
  EditorStandIn() {
    guikit::RegisterWindowClass(kEditorWindowClass, EditorStandInProc);
    m_hWnd = CreateWindowA(kEditorWindowClass, kEditorWindowTitle, WS_OVERLAPPED, 9999, 9999, 100, 100, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
    s_Notices.clear();
    s_strNoticedReport.clear();
    s_ReportsAtEnd.clear();
    s_MutexAtEnd.clear();
  }
  ~EditorStandIn() {
    DestroyWindow(m_hWnd);
    UnregisterClassA(kEditorWindowClass, GetModuleHandleA(nullptr));
  }
  HWND m_hWnd;
};

// Started with SW_SHOW, as the editor's test play does: a start notice, and one
// end notice after a normal end.
TEST_F(GameLaunchTest, TestPlayNoticesAtANormalEnd) {
  EditorStandIn editor;
  ASSERT_NE(nullptr, editor.m_hWnd);
  std::string dir = launch::SampleProject("game_testplay");
  Game g(dir, SW_SHOW);
  HWND hWnd = g.WaitWindow();
  ASSERT_NE(nullptr, hWnd);
  for (int i = 0; i < 400 && s_Notices.empty(); ++i) guikit::Pump(25);
  EXPECT_EQ((std::vector<Notice>{{1, 1, true}}), s_Notices);
  // A normal end: the start-up is over (a close within it ends the start instead).
  ASSERT_NE(nullptr, gamedrive::WaitTitle(g)) << "the title";
  PostMessageA(hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(0u, g.WaitExit());
  guikit::Pump(50);
  EXPECT_EQ((std::vector<Notice>{{1, 1, true}, {0, 1, false}}), s_Notices);
}

// A start that fails sends one end notice, with 0.
TEST_F(GameLaunchTest, TestPlayNoticeAfterAFailedStart) {
  EditorStandIn editor;
  std::string dir = guikit::MakeTempDir("game_testplay_fail");
  Game g(dir, SW_SHOW);
  HWND hBox = guikit::WaitProcessDialog(g.pi.dwProcessId, "エラー");
  ASSERT_NE(nullptr, hBox);
  launch::Answer(hBox, IDOK);
  EXPECT_EQ((DWORD)START_FAILED_EXIT, g.WaitExit());
  guikit::Pump(50);
  EXPECT_EQ((std::vector<Notice>{{1, 1, true}, {0, 0, true}}), s_Notices);
}

// A picture that is there but damaged, one the title does not show (it fails
// after the title, no step after it) or the title's own (before the window
// shows): one box, and the editor hears of a failed start.
TEST_F(GameLaunchTest, TestPlayNoticeAfterADamagedPicture) {
  struct Case {
    const char* lpFile;
    const char* lpText;
  } cases[] = {
      {"Effect1.png", "image\\Effect1.* の読み込みに失敗！"},
      {"Title.png", "image\\Title.* の読み込みに失敗！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpFile);
    EditorStandIn editor;
    std::string dir = launch::SampleProject("game_testplay_damaged");
    CutFile(dir + "\\image\\" + c.lpFile, 100);
    kit::WriteFixture(dir + "\\image\\Number_b.png", "not a picture");
    Game g(dir, SW_SHOW);
    HWND hBox = guikit::WaitProcessDialog(g.pi.dwProcessId, "エラー");
    ASSERT_NE(nullptr, hBox);
    EXPECT_EQ(c.lpText, guikit::GetBoxText(hBox));
    launch::Answer(hBox, IDOK);
    EXPECT_EQ((DWORD)START_FAILED_EXIT, g.WaitExit()) << "one box, then the end";
    guikit::Pump(50);
    ASSERT_GE(s_Notices.size(), 2u);
    EXPECT_EQ(1u, s_Notices[0].dwKind);
    for (size_t i = 1; i < s_Notices.size(); ++i) {
      EXPECT_EQ(0u, s_Notices[i].dwKind) << i;
      EXPECT_EQ(0, s_Notices[i].nValue) << i << ": the end of a failed start";
    }
  }
}

// The end of a run closed while its display block waits (the provider held back):
// the editor hears of the end once, when the report is already whole, the block
// given up at its place, and the mutex is still held, so no next start can make
// its report before this one's last line.
TEST_F(GameReportEnd, TheOneEndNoticeComesAfterTheReportIsClosed) {
  EditorStandIn editor;
  ASSERT_NE(nullptr, editor.m_hWnd);
  std::string dir = launch::SampleProject("game_end_order");
  s_strNoticedReport = dir + "\\Report_Game.txt";
  SlowProvider slow(60000);
  Game g(dir, SW_SHOW);
  ASSERT_NE(nullptr, gamedrive::WaitTitle(g)) << "the title, its display block reserved";
  g.Post(WM_CLOSE);
  EXPECT_EQ(0u, g.WaitExit(30000));
  guikit::Pump(50);
  std::string strReport = guikit::ReadFileBytes(s_strNoticedReport);
  EXPECT_NE(std::string::npos, strReport.find("\r\nMode : Window\r\n")) << strReport;
  ASSERT_LE(1u, s_ReportsAtEnd.size()) << "no end notice";
  EXPECT_EQ(strReport, s_ReportsAtEnd[0]) << "the report at the first end notice";
  EXPECT_TRUE(s_MutexAtEnd[0]) << "the mutex at the first end notice";
  EXPECT_EQ(1u, s_ReportsAtEnd.size()) << "end notices";
}

}  // namespace
