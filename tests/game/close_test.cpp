// The real game closed at moments when its threads are busy: an event page running
// on the event thread (the stage's opening message, a treasure chest's message), a
// fade between two scenes, a battle, the quit question of a normal game. Each close
// ends the process promptly, with the report whole and the window's place saved.
#include "tests/game/dd_fixture.h"
#include "tests/game/gamedrive.h"
#include "tests/game/sampletables.h"
#include "tests/guikit/launch.h"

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

class GameClose : public testing::TestWithParam<MOMENT> {
 protected:
  void SetUp() override { launch::CloseAll(kGameWindowClass); }
};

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
    ASSERT_TRUE(gamedrive::WaitPixel(hWnd, 8, 200, gamedrive::kFirstStageNight)) << "the map of the stage";
    if (m.nAt == AT_OPENING) guikit::Pump(500);  // the opening message runs on the event thread
  }
  if (m.nAt == IN_BATTLE || m.nAt == AT_CHEST) {
    StartTheBattle(hWnd);
    ASSERT_FALSE(HasFatalFailure());
    Keys(hWnd, "the leader", {'Z'});
    ASSERT_FALSE(HasFatalFailure());
  }
  if (m.nAt == IN_BATTLE) {
    // Five cells toward the goblin at (12, 9), which reaches the leader in its
    // first move and fights: the turn ended through the map menu on a free cell.
    Keys(hWnd, "to (8, 11), 待機", {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, 'Z', 'Z'});
    Keys(hWnd, "ターン終了, confirmed", {VK_UP, 'Z', VK_DOWN, VK_DOWN, VK_DOWN, 'Z', VK_UP, 'Z'});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(gamedrive::WaitPixel(hWnd, 8, 100, kBattleSky)) << "the battle scene";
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

}  // namespace
