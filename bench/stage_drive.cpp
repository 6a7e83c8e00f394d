// The game brought to its first stage for bench/game_memory.py: a copy of the
// sample with a save of a leader below the first stage, the game started on it and
// played with keys as the playthrough test plays it (gamedrive::WalkToTheFirstStage),
// until the stage's map shows. Then one line "[stage] shown" goes out and the
// program waits for a line on its input (the measure done), or its input's end,
// and ends the game with itself. The title and the map are kept as pictures in
// test_output (memory_title.png, memory_map.png).
//
// usage: stage_drive.exe   (in <build>/bin, the sample in <build>/sample)
#include <cstdio>

#include "tests/game/gamedrive.h"
#include "tests/game/sampletables.h"
#include "tests/guikit/launch.h"

namespace {

TEST(StageDrive, ToTheFirstStage) {
  std::string dir = launch::SampleProject("stage_drive");
  SaveLeaderBelowTheFirstStage(dir, false);
  ASSERT_FALSE(testing::Test::HasFailure()) << "the save below the first stage";
  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  HWND hWnd = gamedrive::WaitTitle(game);
  ASSERT_NE(nullptr, hWnd) << "the title";
  const RECT kBelowFps = {0, 24, 640, 480};
  ASSERT_TRUE(gamedrive::WaitStill(hWnd, kBelowFps)) << "the title standing";
  guikit::SaveWindowPng(hWnd, guikit::OutputDir() + "\\memory_title.png");
  ASSERT_TRUE(gamedrive::WalkToTheFirstStage(hWnd));
  ASSERT_TRUE(gamedrive::WaitPixel(hWnd, 8, 200, gamedrive::kFirstStageNight)) << "the map of the stage";
  guikit::SaveWindowPng(hWnd, guikit::OutputDir() + "\\memory_map.png");
  printf("[stage] shown\n");
  fflush(stdout);
  char szLine[16];
  fgets(szLine, sizeof(szLine), stdin);
  EXPECT_EQ(259u, game.WaitExit(0)) << "the game ended at its stage";
}

}  // namespace
