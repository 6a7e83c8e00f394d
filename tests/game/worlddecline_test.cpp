// The game program on a copy of the sample project, played with keys on the
// world map: the first stage, "はじまりの草原", blocks the way, so stepping on it
// asks at once; declining, with "やっぱりやめる" or with cancel, puts the marker
// back on the cell it came from, and stepping on again asks again.
#include "game/scenes/party.h"
#include "game/scenes/savefile.h"
#include "game/scenes/title.h"
#include "model/globals.h"
#include "tests/game/gamedrive.h"
#include "tests/game/sampletables.h"
#include "tests/guikit/launch.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

namespace {

using gamedrive::ClientShot;

// The world map about the marker: the rows above its cell and the rows below it
// (where the question's window opens). The marker, which the game animates, and
// the frame-rate corner are left out.
const RECT kAbove = {0, 24, 640, 224};
const RECT kBelow = {0, 256, 640, 480};

struct VIEW {
  std::vector<DWORD> above, below;
  bool operator==(const VIEW& o) const { return above == o.above && below == o.below; }
};
VIEW Shot(HWND hWnd) { return {ClientShot(hWnd, kAbove), ClientShot(hWnd, kBelow)}; }

// Waits until the view is (or, with bSame false, is no longer) the given one.
bool WaitView(HWND hWnd, const VIEW& view, bool bSame, int nTimeoutMs = 8000) {
  for (int nWaited = 0; nWaited < nTimeoutMs; nWaited += 100) {
    if ((Shot(hWnd) == view) == bSame) return true;
    guikit::Pump(100);
  }
  return (Shot(hWnd) == view) == bSame;
}

// Waits until the stage's question reads as text.
::testing::AssertionResult WaitQuestion(HWND hWnd) {
  const RECT kQuestion = {262, 274, 384, 318};
  ::testing::AssertionResult reads = gamedrive::ShowsGlyphsAt(hWnd, kQuestion);
  for (int i = 0; i < 50 && !reads; ++i) {
    guikit::Pump(100);
    reads = gamedrive::ShowsGlyphsAt(hWnd, kQuestion);
  }
  return reads;
}

TEST(GameWorldMap, DecliningTheFirstStagePutsTheMarkerBack) {
  launch::CloseAll(kGameWindowClass);
  std::string dir = launch::SampleProject("game_world_decline");
  SaveLeaderBelowTheFirstStage(dir, false);
  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  HWND hWnd = gamedrive::WaitTitle(game);
  ASSERT_NE(nullptr, hWnd) << "the title";
  ASSERT_TRUE(gamedrive::ContinueFromTitle(hWnd, true));
  ASSERT_TRUE(gamedrive::SceneKey(hWnd, 'X', "移動, into the world map below the stage"));
  const VIEW below = Shot(hWnd);
  guikit::SaveWindowPng(hWnd, guikit::OutputDir() + "\\world_decline_below.png");

  const char* kNames[2] = {"やっぱりやめる", "cancel"};
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(kNames[n]);
    ASSERT_TRUE(gamedrive::FrameKey(hWnd, VK_UP, "onto the stage"));  // its question at once
    ASSERT_TRUE(WaitView(hWnd, below, false)) << "the marker stepped onto the stage";
    EXPECT_TRUE(WaitQuestion(hWnd)) << "the question";
    guikit::SaveWindowPng(hWnd, guikit::OutputDir() + "\\world_decline_question" + std::to_string(n) + ".png");
    ASSERT_TRUE(gamedrive::FrameKey(hWnd, n == 0 ? 'Z' : 'X', "declined"));  // the question opens on "やっぱりやめる"
    EXPECT_TRUE(WaitView(hWnd, below, true)) << "the marker back below the stage, the question closed";
    guikit::SaveWindowPng(hWnd, guikit::OutputDir() + "\\world_decline_back" + std::to_string(n) + ".png");
    guikit::Pump(500);
    EXPECT_TRUE(Shot(hWnd) == below) << "no question while below the stage";
  }
  ASSERT_TRUE(gamedrive::FrameKey(hWnd, VK_UP, "onto the stage again"));
  EXPECT_TRUE(WaitView(hWnd, below, false)) << "onto the stage again";
  EXPECT_TRUE(WaitQuestion(hWnd)) << "the question again";
  EXPECT_EQ(259u, game.WaitExit(0)) << "still running";
  game.Post(WM_KEYDOWN, VK_ESCAPE);
  if (HWND hBox = guikit::WaitProcessDialog(game.pi.dwProcessId, "終了確認", 20000)) launch::Answer(hBox, IDYES);
}

}  // namespace
