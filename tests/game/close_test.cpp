// The real game closed at moments when its threads are busy: an event page running
// on the event thread (the stage's opening message, a treasure chest's message), a
// fade between two scenes, a battle, the quit question of a normal game. Each close
// ends the process promptly, with the report whole and the window's place saved;
// a close asked while the quit question stands is that question's.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/log.h"
#include "bench/close_timing.h"
#include "game/engine/app.h"
#include "game/engine/gamestart.h"
#include "game/engine/startup.h"
#include "game/engine/sysreport.h"
#include "model/gameend.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/gamedrive.h"
#include "tests/game/sampletables.h"
#include "tests/guikit/launch.h"
#include "tests/kit/bytes.h"

namespace {

// How the close is asked for.
enum CLOSE_WAY { CLOSE_ESCAPE, CLOSE_BOX, CLOSE_ALT_F4, CLOSE_ASK_YES };

// Where on the first stage the close comes.
enum PLAY_POINT { AT_OPENING, IN_FADE, IN_BATTLE, AT_CHEST };

struct MOMENT {
  const char* lpName;
  WORD nShow;  // SW_SHOW: a test play
  CLOSE_WAY nWay;
  PLAY_POINT nAt;
};

// The message window of the first stage's events, and the sky of the battle scene.
const RECT kMessage = {230, 330, 416, 370};
const DWORD kBattleSky = 0x7EB0EC;  // at (8, 100)

// Each key is sent once the game runs its frames and is held until one polled it.
void Keys(HWND hWnd, const char* lpStep, std::initializer_list<WORD> keys) {
  for (WORD nKey : keys) ASSERT_TRUE(gamedrive::FrameKey(hWnd, nKey, lpStep));
}

// Waits until rc shows text; false after the timeout.
bool WaitGlyphs(HWND hWnd, const RECT& rc, int nTimeoutMs = 30000) {
  for (int nWaited = 0; nWaited < nTimeoutMs; nWaited += 100) {
    if (gamedrive::ShowsGlyphsAt(hWnd, rc)) return true;
    guikit::Pump(100);
  }
  return false;
}

// From the opening message to the ally phase: the message closed, the leader
// deployed on the first start cell (3, 11), where the cursor starts, and
// "攻略開始" confirmed. The cursor is then on the leader.
void StartTheBattle(HWND hWnd) {
  ASSERT_TRUE(WaitGlyphs(hWnd, kMessage)) << "the opening message";
  Keys(hWnd, "the opening message closed", {'Z'});
  Keys(hWnd, "配置, the leader, its cell, back to the menu", {'Z', 'Z', 'Z', 'X', 'X'});
  Keys(hWnd, "攻略開始, confirmed", {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, 'Z', VK_UP, 'Z'});
}

// From the leader chosen in the ally phase: five cells toward the goblin at
// (12, 9), which reaches the leader in its first move and fights; the turn ended
// through the map menu on a free cell.
void EndTheTurnBesideTheGoblin(HWND hWnd) {
  Keys(hWnd, "to (8, 11), 待機", {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, 'Z', 'Z'});
  Keys(hWnd, "ターン終了, confirmed", {VK_UP, 'Z', VK_DOWN, VK_DOWN, VK_DOWN, 'Z', VK_UP, 'Z'});
}

void RequestClose(launch::Process& game, HWND hWnd, CLOSE_WAY nWay) {
  switch (nWay) {
    case CLOSE_ESCAPE:
      game.Post(WM_KEYDOWN, VK_ESCAPE);
      break;
    case CLOSE_BOX:
      game.Post(WM_SYSCOMMAND, SC_CLOSE);
      break;
    case CLOSE_ALT_F4:
      gamedrive::BringToFront(hWnd);
      guikit::SendKey(VK_MENU, true);
      guikit::SendKey(VK_F4, true);
      guikit::SendKey(VK_F4, false);
      guikit::SendKey(VK_MENU, false);
      break;
    case CLOSE_ASK_YES:
      game.Post(WM_KEYDOWN, VK_ESCAPE);
      if (HWND hBox = guikit::WaitProcessDialog(game.pi.dwProcessId, "終了確認", 20000))
        launch::Answer(hBox, IDYES);
      else
        ADD_FAILURE() << "no quit question";
      break;
  }
}

// A test of the game's close that starts with no game running.
template <class BASE>
class NoGameFirst : public BASE {
 protected:
  void SetUp() override { launch::CloseAll(kGameWindowClass); }
};

class GameClose : public NoGameFirst<testing::TestWithParam<MOMENT>> {};

TEST_P(GameClose, EndsPromptlyWithTheReportWholeAndThePlaceSaved) {
  const MOMENT& m = GetParam();
  std::string dir = launch::SampleProject("game_close");
  SaveLeaderBelowTheFirstStage(dir, false);
  ASSERT_FALSE(HasFatalFailure());
  const std::string strWindowDat = dir + "\\user_data\\Window.dat";
  DeleteFileA(strWindowDat.c_str());
  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, m.nShow);
  HWND hWnd = gamedrive::WaitTitle(game);
  ASSERT_NE(nullptr, hWnd) << "the title";
  ASSERT_TRUE(gamedrive::WalkToTheFirstStage(hWnd, m.nAt != IN_FADE));
  if (m.nAt == IN_FADE) {
    // The key that starts the fade, and the close as soon as the picture darkens.
    DWORD dwBefore = gamedrive::ClientPixel(hWnd, 8, 200);
    gamedrive::BringToFront(hWnd);
    guikit::SendKey('Z', true);
    bool bFading = false;
    for (int nWaited = 0; nWaited < 10000 && !bFading; nWaited += 5) {
      bFading = gamedrive::ClientPixel(hWnd, 8, 200) != dwBefore;
      if (!bFading) guikit::Pump(5);
    }
    guikit::SendKey('Z', false);
    ASSERT_TRUE(bFading) << "the fade to the stage";
  } else {
    if (!gamedrive::WaitPixel(hWnd, 8, 200, gamedrive::kFirstStageNight)) {
      guikit::SaveWindowPng(hWnd, guikit::OutputDir() + "\\close_" + m.lpName + ".png");
      FAIL() << "the map of the stage (its picture: close_" << m.lpName << ".png)";
    }
    // The opening message runs on the event thread.
    if (m.nAt == AT_OPENING) {
      ASSERT_TRUE(WaitGlyphs(hWnd, kMessage)) << "the opening message";
    }
  }
  if (m.nAt == IN_BATTLE || m.nAt == AT_CHEST) {
    StartTheBattle(hWnd);
    ASSERT_FALSE(HasFatalFailure());
    Keys(hWnd, "the leader", {'Z'});
    ASSERT_FALSE(HasFatalFailure());
  }
  if (m.nAt == IN_BATTLE) {
    EndTheTurnBesideTheGoblin(hWnd);
    ASSERT_FALSE(HasFatalFailure());
    if (!gamedrive::WaitPixel(hWnd, 8, 100, kBattleSky)) {
      guikit::SaveWindowPng(hWnd, guikit::OutputDir() + "\\close_" + m.lpName + ".png");
      FAIL() << "the battle scene (its picture: close_" << m.lpName << ".png)";
    }
  }
  if (m.nAt == AT_CHEST) {
    // The chest's page runs on the event thread once the leader waits on its cell.
    Keys(hWnd, "to (1, 12), 待機", {VK_LEFT, VK_LEFT, VK_DOWN, 'Z', 'Z'});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitGlyphs(hWnd, kMessage)) << "the chest's message";
  }
  ASSERT_EQ(259u, game.WaitExit(0)) << "still running before the close";

  DWORD dwStart = GetTickCount();
  RequestClose(game, hWnd, m.nWay);
  DWORD dwExit = game.WaitExit(30000);
  DWORD dwTook = GetTickCount() - dwStart;
  printf("[ timing   ] %s: the process ended %lu ms after the close\n", m.lpName, dwTook);
  ASSERT_NE(259u, dwExit) << "the process still ran 30 s after the close";
  ASSERT_EQ(0u, dwExit) << "a worker did not stop by itself and was ended by force";

  std::string strReport = guikit::ReadFileBytes(dir + "\\Report_Game.txt");
  std::vector<std::string> v = ddtest::ReadLines(dir + "\\Report_Game.txt");
  ASSERT_FALSE(v.empty());
  EXPECT_EQ("App : ver 290", v[0]);
  int nVersions = 0;
  bool bFont = false, bTable = false;
  for (const std::string& s : v) {
    nVersions += s == "App : ver 290";
    bFont |= s.compare(0, 14, "System Font : ") == 0;
    bTable |= s.compare(0, 5, "WR-SU") == 0;
  }
  EXPECT_EQ(1, nVersions) << strReport;
  EXPECT_TRUE(bFont) << "the system block: " << strReport;
  EXPECT_TRUE(ddtest::HasLine(v, "Mode : Window")) << strReport;
  EXPECT_TRUE(bTable) << "the display block to its last line: " << strReport;
  EXPECT_EQ("\r\n", strReport.substr(strReport.size() - 2)) << "the last line whole";
  std::string strPlace = guikit::ReadFileBytes(strWindowDat);
  ASSERT_EQ(24u, strPlace.size()) << "user_data\\Window.dat";
  EXPECT_EQ(std::string("\x22\x01\0\0", 4), strPlace.substr(0, 4)) << "version 290";
}

const MOMENT kMoments[] = {
    {"OpeningMessageEscapeInTestPlay", SW_SHOW, CLOSE_ESCAPE, AT_OPENING},
    {"OpeningMessageCloseBoxInTestPlay", SW_SHOW, CLOSE_BOX, AT_OPENING},
    {"OpeningMessageAltF4InTestPlay", SW_SHOW, CLOSE_ALT_F4, AT_OPENING},
    {"OpeningMessageQuitQuestionYes", SW_SHOWNORMAL, CLOSE_ASK_YES, AT_OPENING},
    {"FadeToTheStageEscapeInTestPlay", SW_SHOW, CLOSE_ESCAPE, IN_FADE},
    {"BattleEscapeInTestPlay", SW_SHOW, CLOSE_ESCAPE, IN_BATTLE},
    {"ChestMessageEscapeInTestPlay", SW_SHOW, CLOSE_ESCAPE, AT_CHEST},
};

INSTANTIATE_TEST_SUITE_P(Moments, GameClose, testing::ValuesIn(kMoments),
                         [](const testing::TestParamInfo<MOMENT>& info) { return std::string(info.param.lpName); });

// The picture below the frame-rate corner.
const RECT kBelowFps = {0, 24, 640, 480};

// The quit question asked on each scene that asks it (the option scene, the
// preparation, the world map, the stage with its opening event on the event
// thread, a battle), and a second close asked while the question stands (the task
// bar's close, the close box, Alt+F4 as keys, Esc): one question at a time, the
// workers held once and let go once, the first はい ends the game normally and
// いいえ leaves no question behind. A battle may end between the rounds: the map
// then asks.
const char kQuitCaption[] = "終了確認";

// How a close is asked for.
enum ASK_WAY { ASK_ESCAPE_KEY, ASK_ALT_F4_KEYS, ASK_CLOSE_BOX, ASK_TASK_BAR };

const char* WayName(ASK_WAY nWay) {
  static const char* const kNames[] = {"Esc", "Alt+F4", "the close box", "the task bar's close"};
  return kNames[nWay];
}

// The close asked of the game's window; while a question stands (hQuestion) keys
// go to that question, the window in front, as a disabled window takes none.
void Ask(HWND hWnd, ASK_WAY nWay, HWND hQuestion = nullptr) {
  switch (nWay) {
    case ASK_ESCAPE_KEY:
      ASSERT_TRUE(gamedrive::BringToFront(hQuestion ? hQuestion : hWnd)) << "in front for Esc";
      guikit::SendKey(VK_ESCAPE, true);
      guikit::SendKey(VK_ESCAPE, false);
      break;
    case ASK_ALT_F4_KEYS:
      ASSERT_TRUE(gamedrive::BringToFront(hQuestion ? hQuestion : hWnd)) << "in front for Alt+F4";
      guikit::SendKey(VK_MENU, true);
      guikit::SendKey(VK_F4, true);
      guikit::SendKey(VK_F4, false);
      guikit::SendKey(VK_MENU, false);
      break;
    case ASK_CLOSE_BOX:
      PostMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case ASK_TASK_BAR:
      PostMessageA(hWnd, WM_CLOSE, 0, 0);
      break;
  }
}

// The quit questions of the process that stand on the screen.
std::vector<HWND> Questions(DWORD dwProcessId) {
  std::vector<HWND> v;
  for (HWND h = FindWindowExA(nullptr, nullptr, "#32770", kQuitCaption); h;
       h = FindWindowExA(nullptr, h, "#32770", kQuitCaption)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == dwProcessId && IsWindowVisible(h)) v.push_back(h);
  }
  return v;
}

// Watches the process's questions for nMs: the most that stood at one look.
size_t MostQuestions(DWORD dwProcessId, int nMs) {
  size_t nMost = 0;
  for (int nWaited = 0; nWaited <= nMs; nWaited += 25) {
    nMost = std::max(nMost, Questions(dwProcessId).size());
    guikit::Pump(25);
  }
  return nMost;
}

// A first close, and a second one while its question stands; then the answer
// (Esc or Alt+F4 as keys in front of the question is its own いいえ).
struct ROUND {
  ASK_WAY nFirst;
  ASK_WAY nSecond;
  int nAnswer;
};

// Every way asks first and every way asks again; the last round ends the game.
const ROUND kRounds[] = {
    {ASK_ESCAPE_KEY, ASK_TASK_BAR, IDNO},
    {ASK_ALT_F4_KEYS, ASK_CLOSE_BOX, IDNO},
    {ASK_CLOSE_BOX, ASK_ALT_F4_KEYS, IDNO},
    {ASK_TASK_BAR, ASK_ESCAPE_KEY, IDNO},
    {ASK_ESCAPE_KEY, ASK_TASK_BAR, IDYES},
};

// Where the game stands when the closes come.
enum QUIT_SCENE { AT_OPTION, AT_PREPARATION, AT_WORLD_MAP, AT_STAGE, AT_BATTLE };

struct SCENE_CASE {
  const char* lpName;
  QUIT_SCENE nScene;
};

void PrintTo(const SCENE_CASE& c, std::ostream* lpOut) { *lpOut << c.lpName; }

void GoTo(HWND hWnd, QUIT_SCENE nScene) {
  if (nScene == AT_OPTION) {
    // The title's third command, two lines below はじめから.
    ASSERT_TRUE(gamedrive::WaitStill(hWnd, kBelowFps)) << "the title";
    Keys(hWnd, "title: to オプション", {VK_DOWN, VK_DOWN});
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(gamedrive::SceneKey(hWnd, 'Z', "title: オプション"));
    return;
  }
  if (nScene == AT_PREPARATION || nScene == AT_WORLD_MAP) {
    ASSERT_TRUE(gamedrive::ContinueFromTitle(hWnd, true));
    if (nScene == AT_WORLD_MAP) {
      ASSERT_TRUE(gamedrive::SceneKey(hWnd, 'X', "preparation: 移動, to the world map"));
    }
    return;
  }
  ASSERT_TRUE(gamedrive::WalkToTheFirstStage(hWnd));
  ASSERT_TRUE(gamedrive::WaitPixel(hWnd, 8, 200, gamedrive::kFirstStageNight)) << "the map of the stage";
  // The opening message runs on the event thread while the closes come.
  ASSERT_TRUE(WaitGlyphs(hWnd, kMessage)) << "the opening message";
  if (nScene == AT_STAGE) return;
  StartTheBattle(hWnd);
  if (testing::Test::HasFatalFailure()) return;
  Keys(hWnd, "the leader", {'Z'});
  if (testing::Test::HasFatalFailure()) return;
  EndTheTurnBesideTheGoblin(hWnd);
  if (testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(gamedrive::WaitPixel(hWnd, 8, 100, kBattleSky)) << "the battle scene";
}

class GameQuitQuestion : public NoGameFirst<testing::TestWithParam<SCENE_CASE>> {};

TEST_P(GameQuitQuestion, ASecondCloseIsTheSameCloseAndOneAnswerEndsIt) {
  const SCENE_CASE& c = GetParam();
  std::string dir = launch::SampleProject("game_quit_question");
  SaveLeaderBelowTheFirstStage(dir, false);
  ASSERT_FALSE(HasFatalFailure());
  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  HWND hWnd = gamedrive::WaitTitle(game);
  ASSERT_NE(nullptr, hWnd) << "the title";
  ASSERT_NO_FATAL_FAILURE(GoTo(hWnd, c.nScene));
  const DWORD dwPid = game.pi.dwProcessId;

  for (const ROUND& r : kRounds) {
    SCOPED_TRACE(testing::Message() << WayName(r.nFirst) << ", then " << WayName(r.nSecond)
                                    << (r.nAnswer == IDYES ? ", はい" : ", いいえ"));
    ASSERT_EQ(259u, game.WaitExit(0)) << "the game ended before the round";
    Ask(hWnd, r.nFirst);
    HWND hBox = guikit::WaitProcessDialog(dwPid, kQuitCaption, 20000);
    ASSERT_NE(nullptr, hBox) << "no question";
    EXPECT_EQ("終了しますか？\n", guikit::GetBoxText(hBox));
    EXPECT_FALSE(IsWindowEnabled(hWnd)) << "the game's window while the question stands";
    Ask(hWnd, r.nSecond, hBox);
    // Keys answer the question in front, which may be gone at the first look.
    const bool bKeys = r.nSecond == ASK_ESCAPE_KEY || r.nSecond == ASK_ALT_F4_KEYS;
    const size_t nMost = MostQuestions(dwPid, 1500);
    if (bKeys) {
      EXPECT_GE(1u, nMost) << "one question at a time";
    } else {
      EXPECT_EQ(1u, nMost) << "one question at a time";
    }
    std::vector<HWND> v = Questions(dwPid);
    if (bKeys) {
      // The keys go to the question in front, which takes them for いいえ.
      EXPECT_TRUE(v.empty()) << "the question stood after its keys";
    } else {
      ASSERT_EQ(1u, v.size()) << "the question after the second close";
      EXPECT_EQ(hBox, v[0]) << "the first question stands";
      launch::Answer(v[0], r.nAnswer);
    }
    if (r.nAnswer == IDYES) {
      EXPECT_EQ(0u, game.WaitExit(30000)) << "one はい ends the game";
      break;
    }
    EXPECT_EQ(0u, MostQuestions(dwPid, 1000)) << "いいえ leaves no question";
    EXPECT_TRUE(IsWindowEnabled(hWnd)) << "the game's window after いいえ";
    ASSERT_EQ(259u, game.WaitExit(0)) << "いいえ ended the game";
    // The game goes on: its workers run again and it draws frames in front.
    ASSERT_TRUE(gamedrive::WaitFrame(hWnd)) << "no frame after いいえ";
  }
  ASSERT_NE(259u, game.WaitExit(0)) << "the game still runs after はい";
  std::string strReport = guikit::ReadFileBytes(dir + "\\Report_Game.txt");
  EXPECT_EQ(std::string::npos, strReport.find("スレッドが一時停止しません")) << strReport;
  EXPECT_EQ(std::string::npos, strReport.find("強制終了")) << strReport;
}

const SCENE_CASE kScenes[] = {
    {"Option", AT_OPTION},
    {"Preparation", AT_PREPARATION},
    {"WorldMap", AT_WORLD_MAP},
    {"Stage", AT_STAGE},
    {"Battle", AT_BATTLE},
};

INSTANTIATE_TEST_SUITE_P(Scenes, GameQuitQuestion, testing::ValuesIn(kScenes),
                         [](const testing::TestParamInfo<SCENE_CASE>& info) { return std::string(info.param.lpName); });

// A game closed in its first seconds, before its title has faded in, and at a
// settled title: the window goes at the click, the start-up ends after the item
// in hand and the end waits for nothing slow, so the process ends as fast at
// every moment.
class GameEarlyClose : public NoGameFirst<testing::Test> {};

// The game's window once shown; null after the bound.
HWND WaitShown(launch::Process& game) {
  HWND hWnd = game.WaitWindow(kGameWindowClass);
  return hWnd && closetiming::WaitShown(hWnd) ? hWnd : nullptr;
}

// The title drawn, standing still, and its report whole to the display block's
// last line: what the start does beside the title is over.
::testing::AssertionResult SettleTitle(launch::Process& game, const std::string& strDir) {
  HWND hWnd = gamedrive::WaitTitle(game);
  if (!hWnd) return ::testing::AssertionFailure() << "no title";
  if (!gamedrive::WaitStill(hWnd, kBelowFps)) return ::testing::AssertionFailure() << "the title did not settle";
  if (!launch::WaitFileHolds(strDir + "\\Report_Game.txt", {"\r\nWR-SU"}, 60000))
    return ::testing::AssertionFailure() << "the display block did not come";
  return ::testing::AssertionSuccess();
}

using closetiming::NowMs;
using closetiming::WaitGone;

// Closes the game through its close box: the milliseconds from the click to the
// process's end (closetiming::TimeTheEnd).
DWORD TimeTheEnd(launch::Process& game, HWND hWnd, DWORD* lpGone = nullptr) {
  return closetiming::TimeTheEnd(game.pi.hProcess, hWnd, lpGone);
}

int CountLines(const std::vector<std::string>& v, const std::string& strLine) {
  return (int)std::count(v.begin(), v.end(), strLine);
}

// The close at a settled title, the reference: the longer of two, one before the
// early closes and one after them, as the machine's load changes meanwhile.
DWORD TimeTheEndAtASettledTitle(const std::string& strDir) {
  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", strDir, SW_SHOWNORMAL);
  ::testing::AssertionResult settled = SettleTitle(game, strDir);
  EXPECT_TRUE(settled);
  DWORD dwTook = settled ? TimeTheEnd(game, game.hFrame) : 0;
  printf("[ timing   ] settled title: the process ended %lu ms after the click\n", dwTook);
  return dwTook;
}

TEST_F(GameEarlyClose, TheProcessFollowsItsWindowAsFastAsAtASettledTitle) {
  std::string dir = launch::SampleProject("game_early_close");
  DWORD dwSettled = TimeTheEndAtASettledTitle(dir);
  ASSERT_NE(0u, dwSettled) << "the close at the settled title";
  // Each moment's time is the shorter of two closes when the first took longer
  // than twice the reference: the release of the device alone varies that much
  // on a loaded machine. The bound also allows a scheduling jitter of a quarter
  // second, far below the seconds that a start-up step or a wait for the report
  // used to add.
  const DWORD kJitterMs = 250;
  std::vector<std::pair<int, DWORD>> vTook;
  for (int nAfterMs : {500, 1000, 2000, 4000}) {
    DWORD dwBest = 0;
    for (int nTry = 0; nTry < 2 && (!dwBest || dwBest > 2 * dwSettled + kJitterMs); ++nTry) {
      launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
      HWND hWnd = WaitShown(game);
      ASSERT_NE(nullptr, hWnd);
      Sleep(nAfterMs);  // the moment of the close
      DWORD dwGone = 0;
      DWORD dwTook = TimeTheEnd(game, hWnd, &dwGone);
      printf("[ timing   ] %d ms after the window showed: the window went %lu ms, the process ended %lu ms after the "
             "click\n",
             nAfterMs, dwGone, dwTook);
      ASSERT_NE(0u, dwTook) << nAfterMs << " ms: the window or the process did not end";
      EXPECT_EQ(0u, game.WaitExit(0)) << nAfterMs << " ms";
      dwBest = dwBest ? std::min(dwBest, dwTook) : dwTook;
      std::vector<std::string> v = ddtest::ReadLines(dir + "\\Report_Game.txt");
      EXPECT_EQ(1, CountLines(v, "App : ver 290")) << nAfterMs << " ms";
      EXPECT_GE(1, CountLines(v, "Mode : Window")) << nAfterMs << " ms";
      EXPECT_EQ(std::string::npos, guikit::ReadFileBytes(dir + "\\Report_Game.txt").find("強制終了")) << nAfterMs << " ms";
    }
    vTook.emplace_back(nAfterMs, dwBest);
  }
  dwSettled = std::max(dwSettled, TimeTheEndAtASettledTitle(dir));
  for (const auto& took : vTook)
    EXPECT_LE(took.second, 2 * dwSettled + kJitterMs) << took.first << " ms after the window showed";
}

// The timing reads the screen, not the window's state: a window whose state is
// hidden (WS_VISIBLE taken from its style, which leaves the display's window as it
// was) still stands on the screen, and goes from it once it is destroyed.
TEST_F(GameEarlyClose, ItsTimingSeesTheScreenNotTheWindowsState) {
  HWND hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_CAPTION | WS_SYSMENU, 200, 150, 400, 300, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, hWnd);
  ShowWindow(hWnd, SW_SHOWNORMAL);
  RECT rc;
  ASSERT_TRUE(GetWindowRect(hWnd, &rc));
  bool bShown = closetiming::WaitFrameAt(rc, 10000);
  if (!bShown) DestroyWindow(hWnd);
  ASSERT_TRUE(bShown) << "the window's frame never stood on the screen";
  SetWindowLongPtrA(hWnd, GWL_STYLE, GetWindowLongPtrA(hWnd, GWL_STYLE) & ~WS_VISIBLE);
  EXPECT_FALSE(IsWindowVisible(hWnd));
  EXPECT_FALSE(WaitGone(rc, 300)) << "taken for gone while it stood on the screen";
  DestroyWindow(hWnd);
  EXPECT_TRUE(WaitGone(rc, 5000)) << "still on the screen after it was destroyed";
}

// A window of the test's own on a thread of its own, whose state and screen differ:
// made shown in its state only (WS_VISIBLE put in its style, which leaves the
// display's window unmapped), shown on the screen when asked, and at a close
// hidden in its state at once but left on the screen for kHoldMs before it is
// destroyed and its thread ends.
class TwoFacedWindow {
 public:
  static constexpr DWORD kHoldMs = 1000;
  TwoFacedWindow() {
    m_hMade = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_hThread = m_hMade ? CreateThread(nullptr, 0, Run, this, 0, nullptr) : nullptr;
    if (m_hThread) WaitForSingleObject(m_hMade, 60000);
  }
  ~TwoFacedWindow() {
    if (m_hThread) {
      PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
      WaitForSingleObject(m_hThread, 60000);
      CloseHandle(m_hThread);
    }
    if (m_hMade) CloseHandle(m_hMade);
  }
  TwoFacedWindow(const TwoFacedWindow&) = delete;
  TwoFacedWindow& operator=(const TwoFacedWindow&) = delete;

  void ShowOnScreen() { SendMessageA(m_hWnd, WM_APP, 0, 0); }

  HWND m_hWnd = nullptr;
  HANDLE m_hThread = nullptr;  // ends with the window, as a game's process

 private:
  static void TakeVisible(HWND hWnd, bool bVisible) {
    LONG_PTR nStyle = GetWindowLongPtrA(hWnd, GWL_STYLE);
    SetWindowLongPtrA(hWnd, GWL_STYLE, bVisible ? nStyle | WS_VISIBLE : nStyle & ~WS_VISIBLE);
  }
  static LRESULT CALLBACK Proc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_APP) {
      TakeVisible(hWnd, false);
      ShowWindow(hWnd, SW_SHOWNORMAL);
      return 0;
    }
    if (uMsg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
      TakeVisible(hWnd, false);
      Sleep(kHoldMs);  // hidden in its state, on the screen still
      DestroyWindow(hWnd);
      return 0;
    }
    if (uMsg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  }
  static DWORD WINAPI Run(void* lpParam) {
    TwoFacedWindow* lpThis = (TwoFacedWindow*)lpParam;
    guikit::RegisterWindowClass("TwoFacedWindow", Proc);
    HWND hWnd = CreateWindowExA(0, "TwoFacedWindow", "", WS_POPUP | WS_CAPTION | WS_SYSMENU, 200, 150, 400, 300,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (hWnd) TakeVisible(hWnd, true);
    lpThis->m_hWnd = hWnd;
    SetEvent(lpThis->m_hMade);
    MSG msg;
    while (hWnd && GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
  }
  HANDLE m_hMade = nullptr;
};

// The timing's waits read the screen, not the window's state: a window shown in its
// state before its frame reaches the screen is neither shown nor timed, and a close
// that hides it in its state at once while it stands on the screen a second longer
// is timed to its going from the screen.
TEST_F(GameEarlyClose, ItsShowAndItsEndSeeTheScreenNotTheWindowsState) {
  TwoFacedWindow window;
  ASSERT_NE(nullptr, window.m_hWnd);
  ASSERT_TRUE(IsWindowVisible(window.m_hWnd));
  EXPECT_FALSE(closetiming::WaitShown(window.m_hWnd, 1000)) << "taken for shown before its frame was on the screen";
  EXPECT_EQ(0u, closetiming::TimeTheEnd(window.m_hThread, window.m_hWnd)) << "timed while it was not on the screen";
  ASSERT_TRUE(IsWindow(window.m_hWnd)) << "closed while it was not on the screen";
  window.ShowOnScreen();
  ASSERT_TRUE(closetiming::WaitShown(window.m_hWnd)) << "its frame never stood on the screen";
  DWORD dwGone = 0, dwHidden = 0;
  DWORD dwTook = closetiming::TimeTheEnd(window.m_hThread, window.m_hWnd, &dwGone, &dwHidden);
  printf("[ timing   ] hidden %lu ms, gone from the screen %lu ms, ended %lu ms after the click\n", dwHidden, dwGone,
         dwTook);
  ASSERT_NE(0u, dwTook) << "the window or its thread did not end";
  EXPECT_GE(dwGone, TwoFacedWindow::kHoldMs) << "taken for gone while it stood on the screen";
}

// A title picture long to decode (4096 x 4096, every row filtered), the close given
// 100 ms after the window shows, while the title's pictures are decoded on the
// window thread: the decode looks for a close between its rows, so the window goes
// at the click and the run ends as a close ends it, the picture not taken for a
// damaged one.
TEST_F(GameEarlyClose, ACloseInALongPictureIsTakenBetweenItsRows) {
  std::string dir = launch::SampleProject("game_long_picture");
  const int kSide = 4096;
  std::string raw;
  raw.reserve((size_t)kSide * (1 + kSide * 3));
  for (int y = 0; y < kSide; ++y) {
    raw.push_back(4);  // Paeth
    for (int x = 0; x < kSide; ++x) {
      raw.push_back((char)(x * 7 + y));
      raw.push_back((char)(x ^ y));
      raw.push_back((char)(x * y));
    }
  }
  kit::WriteFixture(dir + "\\image\\Accessory.png", kit::MakePngFile(kSide, kSide, 8, 2, false, kit::Deflate(raw)));
  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  HWND hWnd = WaitShown(game);
  ASSERT_NE(nullptr, hWnd);
  Sleep(100);  // the decode under way
  DWORD dwGone = 0;
  DWORD dwTook = TimeTheEnd(game, hWnd, &dwGone);
  printf("[ timing   ] in the long picture: the window went %lu ms, the process ended %lu ms after the click\n", dwGone,
         dwTook);
  ASSERT_NE(0u, dwTook) << "the window or the process did not end";
  EXPECT_LE(dwGone, 500u) << "the window stayed after the click";
  EXPECT_EQ(0u, game.WaitExit(0));
  std::string strText = guikit::ReadFileBytes(dir + "\\Report_Game.txt");
  EXPECT_EQ(std::string::npos, strText.find("LoadImage Err")) << strText;
  EXPECT_EQ(std::string::npos, strText.find("強制終了")) << strText;
}

// A close right after the start, as soon as the (still hidden) window is there:
// the start-up ends after its first step and the report's end cuts the clock's
// sleeping second short, which began with the report's first line. A second not
// cut would hold the end a second after that line, whatever the machine's load;
// the shortest of three runs is bound well under it.
TEST_F(GameEarlyClose, AnEndRightAfterTheStartCutsTheClocksSecondShort) {
  std::string dir = launch::SampleProject("game_end_at_start");
  const std::string strReport = dir + "\\Report_Game.txt";
  DWORD dwBest = 0;
  for (int nTry = 0; nTry < 3; ++nTry) {
    DeleteFileA(strReport.c_str());
    launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
    ASSERT_NE(nullptr, game.pi.hProcess);
    bool bFirstLine = false;
    for (DWORD dwStart = GetTickCount(); !bFirstLine && GetTickCount() - dwStart < 60000;) {
      bFirstLine = guikit::ReadFileBytes(strReport).compare(0, 13, "App : ver 290") == 0;
      if (!bFirstLine) Sleep(1);
    }
    ASSERT_TRUE(bFirstLine) << "the report's first line";
    LONGLONG nFirstLine = NowMs();
    HWND hWnd = nullptr;
    for (DWORD dwStart = GetTickCount(); !hWnd && GetTickCount() - dwStart < 60000; Sleep(1))
      hWnd = launch::FindProcessWindow(game.pi.dwProcessId, kGameWindowClass);
    ASSERT_NE(nullptr, hWnd);
    PostMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_EQ(0u, game.WaitExit(30000));
    DWORD dwTook = (DWORD)(NowMs() - nFirstLine);
    printf("[ timing   ] closed at the start: the process ended %lu ms after the report's first line\n", dwTook);
    dwBest = dwBest ? std::min(dwBest, dwTook) : dwTook;
    std::string strText = guikit::ReadFileBytes(strReport);
    EXPECT_EQ(1, CountLines(ddtest::ReadLines(strReport), "App : ver 290")) << strText;
    EXPECT_EQ(std::string::npos, strText.find("強制終了")) << strText;
  }
  EXPECT_LT(dwBest, 700u) << "the end waited for the clock's second";
}

// The start-up slowed by its test switch, SKARN_SLOW_START, for the games started
// in the scope: every item of the step named takes that many milliseconds more.
struct SlowStart {
  explicit SlowStart(const std::string& strValue) { SetEnvironmentVariableA("SKARN_SLOW_START", strValue.c_str()); }
  ~SlowStart() { SetEnvironmentVariableA("SKARN_SLOW_START", nullptr); }
};

// A start-up step and how long each of its items is held.
struct SLOW_STEP {
  const char* lpStep;
  int nItemMs;
};

void PrintTo(const SLOW_STEP& s, std::ostream* lpOut) { *lpOut << s.lpStep << ":" << s.nItemMs; }

// A close in each step of the start-up, its items slowed to 300 ms each, in an
// item held 3 s (a table, the music, the title's first frame), longer than the
// window may stay, and in one held 8 s deaf to the close, as one long library call
// that marks no progress: the window goes within half a second of the click, and
// the run ends as a close ends it, with exit code 0 and no forced end.
class GameSlowStartClose : public NoGameFirst<testing::TestWithParam<SLOW_STEP>> {};

// Starts the game in the folder, its start-up held by the test switch (strHold,
// "step:milliseconds"), and waits until the window shows and the held step has
// begun: its first item runs.
::testing::AssertionResult StartHeld(const std::string& strDir, const std::string& strHold,
                                     std::unique_ptr<launch::Process>* lpGame, HWND* lpWnd) {
  HANDLE hBegun = CreateEventA(nullptr, TRUE, FALSE, kSlowStepEventName);
  if (!hBegun) return ::testing::AssertionFailure() << "no event for the step's beginning";
  {
    SlowStart slow(strHold);
    lpGame->reset(new launch::Process(launch::BinDir() + "Skarnholt2_Game.exe", strDir, SW_SHOWNORMAL));
  }
  *lpWnd = WaitShown(**lpGame);
  DWORD dwBegun = *lpWnd ? WaitForSingleObject(hBegun, 60000) : WAIT_FAILED;
  CloseHandle(hBegun);
  if (!*lpWnd) return ::testing::AssertionFailure() << "the window did not show";
  if (dwBegun != WAIT_OBJECT_0) return ::testing::AssertionFailure() << "the step did not begin";
  return ::testing::AssertionSuccess();
}

// Starts the game in the folder held by the test switch (strHold), clicks its close
// box and checks the end: the window gone within half a second of the click, exit
// code 0, no forced end and one run in the report, whose text goes to *lpText.
void CloseTheHeldStart(const std::string& strDir, const std::string& strHold, const std::string& strName,
                       std::string* lpText) {
  std::unique_ptr<launch::Process> game;
  HWND hWnd = nullptr;
  ASSERT_TRUE(StartHeld(strDir, strHold, &game, &hWnd));
  DWORD dwGone = 0;
  DWORD dwTook = TimeTheEnd(*game, hWnd, &dwGone);
  printf("[ timing   ] %s: the window went %lu ms, the process ended %lu ms after the click\n", strName.c_str(),
         dwGone, dwTook);
  ASSERT_NE(0u, dwTook) << "the window or the process did not end";
  EXPECT_LE(dwGone, 500u) << "the window stayed after the click";
  EXPECT_EQ(0u, game->WaitExit(0));
  const std::string strReport = strDir + "\\Report_Game.txt";
  *lpText = guikit::ReadFileBytes(strReport);
  EXPECT_EQ(std::string::npos, lpText->find("強制終了")) << *lpText;
  EXPECT_EQ(1, CountLines(ddtest::ReadLines(strReport), "App : ver 290")) << *lpText;
}

TEST_P(GameSlowStartClose, TheWindowGoesAtTheClickAndTheRunEndsNormally) {
  const std::string strStep = GetParam().lpStep;
  std::string dir = launch::SampleProject("game_slow_start");
  std::string strText;
  ASSERT_NO_FATAL_FAILURE(
      CloseTheHeldStart(dir, strStep + ":" + std::to_string(GetParam().nItemMs), strStep, &strText));
  const std::string strDeaf = "deaf ";
  const std::string strShown = strStep.compare(0, strDeaf.size(), strDeaf) ? strStep : strStep.substr(strDeaf.size());
  EXPECT_TRUE(ddtest::HasLine(ddtest::ReadLines(dir + "\\Report_Game.txt"), "SKARN_SLOW_START : " + strShown))
      << strText;
}

const SLOW_STEP kSlowSteps[] = {
    {"window", 300},   {"title pictures", 300}, {"input", 300},  {"tables", 300},         {"game name", 300},
    {"pictures", 300}, {"music", 300},          {"sounds", 300}, {"chara textures", 300}, {"tables", 3000},
    {"music", 3000},
    // The game thread in the frame: the window thread has the close at once.
    {"first frame", 3000},
    // Longer than a worker's first bound: the close waits for the item.
    {"deaf music", 8000},
};

INSTANTIATE_TEST_SUITE_P(Steps, GameSlowStartClose, testing::ValuesIn(kSlowSteps),
                         [](const testing::TestParamInfo<SLOW_STEP>& info) {
                           std::string str = info.param.lpStep;
                           str.erase(std::remove(str.begin(), str.end(), ' '), str.end());
                           return str + std::to_string(info.param.nItemMs);
                         });

// A close in the last step of the set-up behind the title (its items held 60 s,
// the provider held back as long): the set-up ends there and nothing asks the
// diagnostics provider, which would otherwise be woken into the end. The close is
// taken while the step's item is held, before the step returns to the game thread.
class GameSetUpClose : public NoGameFirst<testing::Test> {};

TEST_F(GameSetUpClose, ACloseInTheLastStepAsksNoProvider) {
  // The report's own wait for the title runs out 15 s after the start and asks: a
  // run that ended later than that cannot tell, and is made again.
  const int kRuns = 3;
  int nRun = 0;
  for (bool bTold = false; !bTold && nRun < kRuns; ++nRun) {
    SCOPED_TRACE("run " + std::to_string(nRun + 1));
    std::string dir = launch::SampleProject("game_setup_close");
    const std::string strReport = dir + "\\Report_Game.txt";
    HANDLE hAsked = CreateEventA(nullptr, TRUE, FALSE, kProviderAskedEventName);
    ASSERT_NE(nullptr, hAsked);
    ResetEvent(hAsked);
    std::unique_ptr<launch::Process> game;
    HWND hWnd = nullptr;
    DWORD dwStart = GetTickCount();
    {
      gamedrive::SlowProvider provider(60000);
      ASSERT_TRUE(StartHeld(dir, "chara textures:60000", &game, &hWnd));
    }
    DWORD dwTook = TimeTheEnd(*game, hWnd);
    DWORD dwEnded = GetTickCount() - dwStart;
    ASSERT_NE(0u, dwTook) << "the window or the process did not end";
    EXPECT_EQ(0u, game->WaitExit(0));
    bool bAsked = WaitForSingleObject(hAsked, 0) == WAIT_OBJECT_0;
    CloseHandle(hAsked);
    std::string strText = guikit::ReadFileBytes(strReport);
    EXPECT_TRUE(ddtest::HasLine(ddtest::ReadLines(strReport), "SKARN_SLOW_START : chara textures")) << strText;
    EXPECT_EQ(std::string::npos, strText.find("強制終了")) << strText;
    bTold = !bAsked || dwEnded < GAME_DIAGNOSTICS_TITLE_WAIT_MS;
    if (!bTold) {
      printf("[ retry    ] the run ended %lu ms after its start, after the report's wait for the title\n", dwEnded);
      continue;
    }
    EXPECT_FALSE(bAsked) << "the provider was asked after the close";
    return;
  }
  FAIL() << "no run of " << kRuns << " ended within the report's wait for the title ("
         << GAME_DIAGNOSTICS_TITLE_WAIT_MS << " ms): the case was not reached";
}

// Start-up items long to run whole, each begun by the step the test switch names
// (its hold a millisecond) and closed as it begins: the item runs beside the
// window, so the window goes at the click, and the run ends as a close ends it.
struct LONG_ITEM {
  const char* lpName;
  const char* lpStep;                              // the step whose beginning the close follows
  void (*lpfnMake)(const std::string& strDir);     // makes the item long in the project
};

void PrintTo(const LONG_ITEM& item, std::ostream* lpOut) { *lpOut << item.lpName; }

// The title's tune as a long MIDI file: one track of two million notes, each a
// tick after the one before, read and ordered whole as the music starts.
void MakeLongTune(const std::string& strDir) {
  const int kNotes = 2000000;
  std::string strEvents;
  strEvents.reserve(kNotes * 4 + 4);
  for (int i = 0; i < kNotes; ++i) {
    strEvents.push_back(1);
    strEvents.push_back((char)(i % 2 ? 0x80 : 0x90));
    strEvents.push_back((char)(48 + i / 2 % 24));
    strEvents.push_back(i % 2 ? 0 : 100);
  }
  strEvents += std::string("\0\xFF\x2F\0", 4);
  std::string strFile = "MThd" + kit::Be32(6) + kit::Be16(0) + kit::Be16(1) + kit::Be16(480) + "MTrk" +
                        kit::Be32((unsigned)strEvents.size()) + strEvents;
  kit::WriteFixture(strDir + "\\bgm\\Title.mid", strFile);
}

const LONG_ITEM kLongItems[] = {
    {"Tune", "music", MakeLongTune},
};

class GameLongItemClose : public NoGameFirst<testing::TestWithParam<LONG_ITEM>> {};

TEST_P(GameLongItemClose, TheWindowGoesAtTheClickWhileTheItemRuns) {
  const LONG_ITEM& item = GetParam();
  std::string dir = launch::SampleProject("game_long_item");
  item.lpfnMake(dir);
  std::string strText;
  CloseTheHeldStart(dir, std::string(item.lpStep) + ":1", item.lpName, &strText);
}

INSTANTIATE_TEST_SUITE_P(Items, GameLongItemClose, testing::ValuesIn(kLongItems),
                         [](const testing::TestParamInfo<LONG_ITEM>& info) { return std::string(info.param.lpName); });

// A start-up item that fails once the window shows (a table of the tables step, a
// picture the title does not show, each cut to half), and the music manager's
// opening without Vox.dll beside the game, item 0 of the music step, run on the
// window thread: its box is owned by the game window, which it disables. A close
// (WM_CLOSE) while the box stands hides the window; once the box is answered the
// run ends, as a failed start or, where the start goes on, as the close: no
// forced end, the saved place kept. A picture the title shows, cut to half, fails
// the start before the window shows: a close while its box stands leaves it a
// failed start too.
struct FAILED_ITEM {
  const char* lpName;
  const char* lpFile;  // cut to half; null: the game is started from a copy in the project, without Vox.dll
  const char* lpText;  // the box's text
  bool bBeforeWindow;  // the box comes before the window shows
  DWORD dwExit;        // the run's exit code
};

void PrintTo(const FAILED_ITEM& item, std::ostream* lpOut) { *lpOut << item.lpName; }

class GameStartBoxClose : public NoGameFirst<testing::TestWithParam<FAILED_ITEM>> {};

TEST_P(GameStartBoxClose, TheBoxIsTheWindowsAndACloseEndsAFailedStart) {
  const FAILED_ITEM& item = GetParam();
  std::string dir = launch::SampleProject("game_start_box");
  const std::string strWindowDat = dir + "\\user_data\\Window.dat";
  const std::string strPlace = kit::Ints({290, 300, 200, 640, 480, 0});
  kit::WriteFixture(strWindowDat, strPlace);
  std::string strProgram = launch::BinDir() + "Skarnholt2_Game.exe";
  if (item.lpFile) {
    ASSERT_NO_FATAL_FAILURE(ddtest::CutFile(dir + "\\" + item.lpFile, 0));
  } else {
    const std::string strAlone = dir + "\\Skarnholt2_Game.exe";
    ASSERT_TRUE(CopyFileA(strProgram.c_str(), strAlone.c_str(), FALSE));
    strProgram = strAlone;
  }
  launch::Process game(strProgram, dir, SW_SHOWNORMAL);
  HWND hWnd = item.bBeforeWindow ? nullptr : WaitShown(game);
  ASSERT_TRUE(item.bBeforeWindow || hWnd) << "the window did not show";
  HWND hBox = guikit::WaitProcessDialog(game.pi.dwProcessId, "エラー", launch::kBusyBoundMs);
  ASSERT_NE(nullptr, hBox) << "no box";
  EXPECT_EQ(item.lpText, guikit::GetBoxText(hBox));
  if (item.bBeforeWindow) {
    // The window is made but hidden: the close comes to it from outside.
    hWnd = launch::FindProcessWindow(game.pi.dwProcessId, kGameWindowClass);
    ASSERT_NE(nullptr, hWnd) << "the game's window, hidden";
    EXPECT_FALSE(IsWindowVisible(hWnd)) << "the window before its step";
    PostMessageA(hWnd, WM_CLOSE, 0, 0);
  } else {
    EXPECT_EQ(hWnd, GetWindow(hBox, GW_OWNER)) << "the box's owner";
    EXPECT_FALSE(IsWindowEnabled(hWnd)) << "the window while the box stands";
    // The disabled window's close box takes no click: the close comes from outside.
    RECT rc;
    ASSERT_TRUE(GetWindowRect(hWnd, &rc));
    LONGLONG nClick = closetiming::NowMs();
    game.Post(WM_CLOSE);
    EXPECT_TRUE(WaitGone(rc)) << "the window stayed after the close";
    printf("[ timing   ] %s: the window went %lld ms after the click\n", item.lpName, closetiming::NowMs() - nClick);
  }
  guikit::Pump(300);
  ASSERT_EQ((DWORD)WAIT_TIMEOUT, WaitForSingleObject(game.pi.hProcess, 0)) << "the run ended with its box standing";
  ASSERT_TRUE(IsWindow(hBox)) << "the box went with the window";
  LONGLONG nAnswer = closetiming::NowMs();
  launch::Answer(hBox, IDOK);
  DWORD dwExit = game.WaitExit(30000);
  printf("[ timing   ] %s: the process ended %lld ms after the answer\n", item.lpName, closetiming::NowMs() - nAnswer);
  EXPECT_EQ(item.dwExit, dwExit);
  std::string strText = guikit::ReadFileBytes(dir + "\\Report_Game.txt");
  EXPECT_EQ(std::string::npos, strText.find("強制終了")) << strText;
  EXPECT_EQ(strPlace, guikit::ReadFileBytes(strWindowDat)) << "the saved place changed";
}

const FAILED_ITEM kFailedItems[] = {
    {"Table", "data\\database\\Land.dat", "data\\database\\Land.dat のロードに失敗！", false, START_FAILED_EXIT},
    {"LaterPicture", "image\\MapChara.png", "image\\MapChara.* の読み込みに失敗！", false, START_FAILED_EXIT},
    {"MusicDevice", nullptr, "oggの初期化に失敗！", false, 0},
    {"TitlePicture", "image\\Title.png", "image\\Title.* の読み込みに失敗！", true, START_FAILED_EXIT},
};

INSTANTIATE_TEST_SUITE_P(Items, GameStartBoxClose, testing::ValuesIn(kFailedItems),
                         [](const testing::TestParamInfo<FAILED_ITEM>& info) { return std::string(info.param.lpName); });

// A close that comes before the window shows, while a step that goes well is held
// by the test switch (the project settled, the tables read a file an item): the
// step is cut short, and the run ends as a close ends it, with exit code 0, not as
// a failed start.
class GameCloseBeforeTheWindow : public NoGameFirst<testing::TestWithParam<const char*>> {};

TEST_P(GameCloseBeforeTheWindow, EndsTheRunNormally) {
  std::string dir = launch::SampleProject("game_close_before_window");
  HANDLE hBegun = CreateEventA(nullptr, TRUE, FALSE, kSlowStepEventName);
  ASSERT_NE(nullptr, hBegun);
  std::unique_ptr<launch::Process> game;
  {
    SlowStart slow(std::string(GetParam()) + ":60000");
    game.reset(new launch::Process(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL));
  }
  DWORD dwBegun = WaitForSingleObject(hBegun, 60000);
  CloseHandle(hBegun);
  ASSERT_EQ((DWORD)WAIT_OBJECT_0, dwBegun) << "the step did not begin";
  HWND hWnd = game->WaitWindow(kGameWindowClass);
  ASSERT_NE(nullptr, hWnd) << "the game's window, hidden";
  EXPECT_FALSE(IsWindowVisible(hWnd)) << "the window before its step";
  PostMessageA(hWnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(0u, game->WaitExit(30000));
  std::string strText = guikit::ReadFileBytes(dir + "\\Report_Game.txt");
  EXPECT_NE(std::string::npos, strText.find("SKARN_SLOW_START : " + std::string(GetParam()))) << strText;
  EXPECT_EQ(std::string::npos, strText.find("強制終了")) << strText;
}

INSTANTIATE_TEST_SUITE_P(Steps, GameCloseBeforeTheWindow, testing::Values("project", "database"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A second start 200 ms after the first game's window went, the first closed
// before its title and at its settled title with its provider held back: no
// question, for no game runs on, and the second report holds its own lines only.
TEST_F(GameEarlyClose, ASecondStartRightAfterTheWindowWentMeetsNoGame) {
  for (bool bSettled : {false, true}) {
    std::string dir = launch::SampleProject("game_early_restart");
    HWND hWnd = nullptr;
    std::unique_ptr<launch::Process> first;
    {
      gamedrive::SlowProvider slow(60000);
      first.reset(new launch::Process(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL));
    }
    if (bSettled) {
      hWnd = gamedrive::WaitTitle(*first);
      ASSERT_NE(nullptr, hWnd);
      ASSERT_TRUE(gamedrive::WaitStill(hWnd, kBelowFps)) << "the title settled, the provider asked";
    } else {
      hWnd = WaitShown(*first);
      ASSERT_NE(nullptr, hWnd);
      Sleep(1000);  // the moment of the close
    }
    RECT rc;
    ASSERT_TRUE(GetWindowRect(hWnd, &rc));
    first->Post(WM_SYSCOMMAND, SC_CLOSE);
    ASSERT_TRUE(WaitGone(rc));
    Sleep(200);  // the moment of the second start
    launch::Process second(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
    // The question comes before the window: a window means no question.
    HWND hSecond = nullptr, hBox = nullptr;
    for (DWORD dwStart = GetTickCount(); !hSecond && !hBox && GetTickCount() - dwStart < 60000; guikit::Pump(25)) {
      hSecond = launch::FindProcessWindow(second.pi.dwProcessId, kGameWindowClass);
      hBox = guikit::WaitProcessDialog(second.pi.dwProcessId, "二重起動", 0);
    }
    if (hBox) launch::Answer(hBox, IDNO);
    ASSERT_EQ(nullptr, hBox) << (bSettled ? "settled title" : "before the title") << ": the second start asked";
    ASSERT_NE(nullptr, hSecond);
    second.hFrame = hSecond;
    ASSERT_NE(nullptr, gamedrive::WaitTitle(second));
    EXPECT_EQ(0u, first->WaitExit(30000));
    second.Post(WM_SYSCOMMAND, SC_CLOSE);
    EXPECT_EQ(0u, second.WaitExit(30000));
    std::vector<std::string> v = ddtest::ReadLines(dir + "\\Report_Game.txt");
    std::string strReport = guikit::ReadFileBytes(dir + "\\Report_Game.txt");
    EXPECT_EQ(1, CountLines(v, "App : ver 290")) << strReport;
    EXPECT_EQ(1, CountLines(v, "Mode : Window")) << strReport;
  }
}

// Waits until a start has opened the word beside the game's mutex, as it does right
// after it made the mutex and before it waits for it; false after the bound. The
// test itself keeps no handle of the word.
bool WaitHolderWord(launch::Process& game) {
  for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < 60000; guikit::Pump(10)) {
    if (HANDLE hWord = OpenFileMappingA(FILE_MAP_READ, FALSE, kGameHolderName)) {
      CloseHandle(hWord);
      return true;
    }
    if (WaitForSingleObject(game.pi.hProcess, 0) != WAIT_TIMEOUT) return false;
  }
  return false;
}

// The start's window or its question "二重起動", whichever comes first.
void WaitWindowOrQuestion(launch::Process& game, HWND* lpWnd, HWND* lpBox, DWORD dwTimeoutMs) {
  *lpWnd = *lpBox = nullptr;
  for (DWORD dwStart = GetTickCount(); !*lpWnd && !*lpBox && GetTickCount() - dwStart < dwTimeoutMs; guikit::Pump(25)) {
    *lpWnd = launch::FindProcessWindow(game.pi.dwProcessId, kGameWindowClass);
    *lpBox = guikit::WaitProcessDialog(game.pi.dwProcessId, "二重起動", 0);
  }
}

// A game that is ending (its mutex held, its window gone; the test stands in for
// it) for as long as a forced end takes: a start meanwhile waits without a question
// and without a file of its own, and goes on once the mutex is free; its report
// holds its own lines only, none of the ending game's, not even the last one that
// game wrote as it let go.
TEST_F(GameEarlyClose, AStartWaitsForAnEndingGameBeforeItsReport) {
  std::string dir = launch::SampleProject("game_wait_ending");
  const std::string strReport = dir + "\\Report_Game.txt";
  kit::WriteFixture(strReport, "App : ver 290\r\nthe ending game's first line\r\n");
  HANDLE hMutex = CreateMutexA(nullptr, TRUE, kGameMutexName);
  ASSERT_NE(nullptr, hMutex);
  ASSERT_NE((DWORD)ERROR_ALREADY_EXISTS, GetLastError());
  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  ASSERT_TRUE(WaitHolderWord(game)) << "the start at its mutex";
  HWND hWnd = nullptr, hBox = nullptr;
  WaitWindowOrQuestion(game, &hWnd, &hBox, GAME_STOP_BOUND_MS + GAME_LAST_WORDS_MS);
  EXPECT_EQ(nullptr, hBox) << "a question while the game was ending";
  EXPECT_EQ(nullptr, hWnd) << "a window while the game was ending";
  if (hBox) launch::Answer(hBox, IDNO);
  kit::WriteFixture(strReport, guikit::ReadFileBytes(strReport) + "the ending game's last line\r\n");
  ReleaseMutex(hMutex);
  CloseHandle(hMutex);
  ASSERT_EQ(nullptr, hBox);
  WaitWindowOrQuestion(game, &hWnd, &hBox, 60000);
  if (hBox) launch::Answer(hBox, IDNO);
  ASSERT_EQ(nullptr, hBox) << "a question, though the ending game let go";
  ASSERT_NE(nullptr, hWnd);
  game.hFrame = hWnd;
  ASSERT_NE(nullptr, gamedrive::WaitTitle(game));
  game.Post(WM_SYSCOMMAND, SC_CLOSE);
  EXPECT_EQ(0u, game.WaitExit(30000));
  std::vector<std::string> v = ddtest::ReadLines(strReport);
  EXPECT_EQ(1, CountLines(v, "App : ver 290")) << guikit::ReadFileBytes(strReport);
  EXPECT_EQ(0, CountLines(v, "the ending game's first line"));
  EXPECT_EQ(0, CountLines(v, "the ending game's last line"));
}

// A game that does not let go of the mutex and shows no window, with no holder
// known beside the mutex (the test stands in for it): the start asks only once the
// game's slowest end is over, and Yes, which finds no game to end, says that a game
// is still ending; the start ends having touched no file.
TEST_F(GameEarlyClose, AStartBehindAGameThatDoesNotEndAsksAfterItsSlowestEnd) {
  std::string dir = launch::SampleProject("game_not_ending");
  const std::string strReport = dir + "\\Report_Game.txt";
  const std::string strEnding = "App : ver 290\r\nthe ending game's line\r\n";
  kit::WriteFixture(strReport, strEnding);
  HANDLE hMutex = CreateMutexA(nullptr, TRUE, kGameMutexName);
  ASSERT_NE(nullptr, hMutex);
  ASSERT_NE((DWORD)ERROR_ALREADY_EXISTS, GetLastError());
  DWORD dwStart = GetTickCount();
  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  HWND hWnd = nullptr, hBox = nullptr;
  WaitWindowOrQuestion(game, &hWnd, &hBox, GAME_LONGEST_END_MS + 60000);
  DWORD dwAsked = GetTickCount() - dwStart;
  EXPECT_EQ(nullptr, hWnd) << "a start beside the game";
  ASSERT_NE(nullptr, hBox) << "no question";
  EXPECT_GE(dwAsked, (DWORD)GAME_LONGEST_END_MS) << "asked before the game's slowest end was over";
  EXPECT_EQ(strEnding, guikit::ReadFileBytes(strReport)) << "the report at the question";
  launch::Answer(hBox, IDYES);
  hBox = guikit::WaitProcessDialog(game.pi.dwProcessId, "二重起動");
  ASSERT_NE(nullptr, hBox);
  EXPECT_EQ("前に起動したゲームがまだ終了していません。\nしばらく待ってから起動し直して下さい。", guikit::GetBoxText(hBox));
  launch::Answer(hBox, IDOK);
  EXPECT_EQ((DWORD)START_FAILED_EXIT, game.WaitExit(30000)) << "a start that could not go on";
  EXPECT_EQ(strEnding, guikit::ReadFileBytes(strReport));
  ReleaseMutex(hMutex);
  CloseHandle(hMutex);
}

}  // namespace
