// The real game closed at moments when its threads are busy: an event page running
// on the event thread (the stage's opening message), a fade between two scenes,
// the quit question of a normal game. Each close ends the process promptly, with
// the report whole and the window's place saved.
#include "tests/game/dd_fixture.h"
#include "tests/game/gamedrive.h"
#include "tests/game/sampletables.h"
#include "tests/guikit/launch.h"

namespace {

using gamedrive::Key;

// How the close is asked for.
enum CLOSE_WAY { CLOSE_ESCAPE, CLOSE_BOX, CLOSE_ALT_F4, CLOSE_ASK_YES };

struct MOMENT {
  const char* lpName;
  WORD nShow;  // SW_SHOW: a test play
  CLOSE_WAY nWay;
  bool bDuringFade;  // closed while the fade to the stage runs, else on its opening message
};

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
  gamedrive::WalkToTheFirstStage(hWnd, !m.bDuringFade);
  if (m.bDuringFade) {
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
    guikit::Pump(500);  // the opening message runs on the event thread
  }
  ASSERT_EQ(259u, game.WaitExit(0)) << "still running before the close";

  DWORD dwStart = GetTickCount();
  RequestClose(game, hWnd, m.nWay);
  DWORD dwExit = game.WaitExit(30000);
  DWORD dwTook = GetTickCount() - dwStart;
  printf("[ timing   ] %s: the process ended %lu ms after the close\n", m.lpName, dwTook);
  ASSERT_EQ(0u, dwExit) << "the process still ran 30 s after the close";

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
    {"OpeningMessageEscapeInTestPlay", SW_SHOW, CLOSE_ESCAPE, false},
    {"OpeningMessageCloseBoxInTestPlay", SW_SHOW, CLOSE_BOX, false},
    {"OpeningMessageAltF4InTestPlay", SW_SHOW, CLOSE_ALT_F4, false},
    {"OpeningMessageQuitQuestionYes", SW_SHOWNORMAL, CLOSE_ASK_YES, false},
    {"FadeToTheStageEscapeInTestPlay", SW_SHOW, CLOSE_ESCAPE, true},
};

INSTANTIATE_TEST_SUITE_P(Moments, GameClose, testing::ValuesIn(kMoments),
                         [](const testing::TestParamInfo<MOMENT>& info) { return std::string(info.param.lpName); });

}  // namespace
