// The real game's quit question asked on each scene that asks it, and a second
// close asked while the question stands (the task bar's close, the close box, Alt+F4
// as keys): one question at a time, the workers held once and let go once, the
// first はい ends the game normally and いいえ leaves no question behind.
#include <windows.h>

#include <string>
#include <vector>

#include "game/engine/app.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/gamedrive.h"
#include "tests/game/sampletables.h"
#include "tests/guikit/launch.h"

namespace {

const char kQuitCaption[] = "終了確認";

// How a close is asked for.
enum ASK_WAY { ASK_ESCAPE_KEY, ASK_ALT_F4_KEYS, ASK_CLOSE_BOX, ASK_TASK_BAR };

const char* WayName(ASK_WAY nWay) {
  static const char* const kNames[] = {"Esc", "Alt+F4", "the close box", "the task bar's close"};
  return kNames[nWay];
}

void Ask(HWND hWnd, ASK_WAY nWay) {
  switch (nWay) {
    case ASK_ESCAPE_KEY:
      gamedrive::BringToFront(hWnd);
      guikit::SendKey(VK_ESCAPE, true);
      guikit::SendKey(VK_ESCAPE, false);
      break;
    case ASK_ALT_F4_KEYS:
      // Sent to the window in front: the game's, or the question standing over it.
      if (!FindWindowA("#32770", kQuitCaption)) gamedrive::BringToFront(hWnd);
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
// (Alt+F4 as keys in front of the question is its own いいえ).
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
enum QUIT_SCENE { AT_PREPARATION, AT_WORLD_MAP, AT_STAGE };

struct SCENE_CASE {
  const char* lpName;
  QUIT_SCENE nScene;
};

void PrintTo(const SCENE_CASE& c, std::ostream* lpOut) { *lpOut << c.lpName; }

// The message window of the first stage's opening event.
const RECT kMessage = {230, 330, 416, 370};

bool WaitGlyphs(HWND hWnd, const RECT& rc, int nTimeoutMs = 30000) {
  for (int nWaited = 0; nWaited < nTimeoutMs; nWaited += 100) {
    if (gamedrive::ShowsGlyphsAt(hWnd, rc)) return true;
    guikit::Pump(100);
  }
  return false;
}

void GoTo(HWND hWnd, QUIT_SCENE nScene) {
  if (nScene == AT_STAGE) {
    ASSERT_TRUE(gamedrive::WalkToTheFirstStage(hWnd));
    ASSERT_TRUE(gamedrive::WaitPixel(hWnd, 8, 200, gamedrive::kFirstStageNight)) << "the map of the stage";
    // The opening message runs on the event thread while the closes come.
    ASSERT_TRUE(WaitGlyphs(hWnd, kMessage)) << "the opening message";
    return;
  }
  ASSERT_TRUE(gamedrive::ContinueFromTitle(hWnd, true));
  if (nScene == AT_WORLD_MAP) {
    ASSERT_TRUE(gamedrive::SceneKey(hWnd, 'X', "preparation: 移動, to the world map"));
  }
}

class GameQuitQuestion : public testing::TestWithParam<SCENE_CASE> {
 protected:
  void SetUp() override { launch::CloseAll(kGameWindowClass); }
};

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
    Ask(hWnd, r.nSecond);
    EXPECT_EQ(1u, MostQuestions(dwPid, 1500)) << "one question at a time";
    std::vector<HWND> v = Questions(dwPid);
    if (r.nSecond == ASK_ALT_F4_KEYS) {
      // The keys go to the question in front, which takes them for いいえ.
      EXPECT_TRUE(v.empty()) << "the question stood after Alt+F4 in front of it";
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
    {"Preparation", AT_PREPARATION},
    {"WorldMap", AT_WORLD_MAP},
    {"Stage", AT_STAGE},
};

INSTANTIATE_TEST_SUITE_P(Scenes, GameQuitQuestion, testing::ValuesIn(kScenes),
                         [](const testing::TestParamInfo<SCENE_CASE>& info) { return std::string(info.param.lpName); });

}  // namespace
