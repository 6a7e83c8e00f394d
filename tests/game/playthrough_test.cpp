// The game program on a copy of the sample project, played with keys from the
// title to the map: "続きから" with a saved party that has a leader, the
// preparation with the leader's status and skills, "移動", the world map,
// "はじまりの草原" and the map scene of "data\stg\Default.stg2". A new game has no
// members until the start event gives some, so the party comes from a save file
// written here.
#include <algorithm>

#include "game/scenes/party.h"
#include "game/scenes/savefile.h"
#include "game/scenes/title.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/gamedrive.h"
#include "tests/game/sampletables.h"
#include "tests/guikit/launch.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

namespace {

using gamedrive::ClientPixel;
using gamedrive::WaitPixel;

// Where the sample draws its Japanese text on the way to the first stage (inside
// the windows' frames): the preparation's menu and the stage's opening message
// (the world map's stage question: gamedrive::kStageQuestion).
const RECT kReadyMenu = {78, 195, 176, 396};
const RECT kOpening = {230, 330, 416, 390};
// The status menu with the leader's two-line profile: beside the member grid, and
// in the skill view under the status window with the skill description below it.
const RECT kProfileBesideGrid = {474, 194, 632, 222};
const RECT kProfileInSkills = {16, 186, 176, 214};
const RECT kDescription = {16, 226, 304, 238};

// The text in rc reads as glyphs, not boxes, once its window has faded in; the
// window is kept as a picture.
void Reads(HWND hWnd, const char* lpName, const RECT& rc, int nLevel = 120) {
  ::testing::AssertionResult reads = gamedrive::ShowsGlyphsAt(hWnd, rc, nLevel);
  for (int i = 0; i < 50 && !reads; ++i) {
    guikit::Pump(100);
    reads = gamedrive::ShowsGlyphsAt(hWnd, rc, nLevel);
  }
  guikit::SaveWindowPng(hWnd, guikit::OutputDir() + "\\playthrough_" + lpName + ".png");
  EXPECT_TRUE(reads) << lpName;
}

TEST(GamePlaythrough, FromTheTitleToTheMapOfTheFirstStage) {
  launch::CloseAll(kGameWindowClass);
  std::string dir = launch::SampleProject("game_playthrough");
  SaveLeaderBelowTheFirstStage(dir, true);  // a skill to describe in the status menu
  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  HWND hWnd = gamedrive::WaitTitle(game);
  ASSERT_NE(nullptr, hWnd) << "the title";
  ASSERT_TRUE(gamedrive::OpenSaveList(hWnd, true));
  Reads(hWnd, "save_list", gamedrive::kSaveListHeading);
  ASSERT_TRUE(gamedrive::LoadLatestSave(hWnd));  // the list opens on slot 0
  Reads(hWnd, "preparation", kReadyMenu);
  ASSERT_TRUE(gamedrive::FrameKey(hWnd, 'Z', "ステータス"));  // the grid, on the leader
  Reads(hWnd, "status_grid", kProfileBesideGrid);
  Reads(hWnd, "status_grid_menu", kReadyMenu);
  ASSERT_TRUE(gamedrive::FrameKey(hWnd, 'Z', "the leader's skills"));
  Reads(hWnd, "status_skills", kProfileInSkills);
  Reads(hWnd, "status_skills_description", kDescription);
  ASSERT_TRUE(gamedrive::FrameKey(hWnd, 'X', "the skills closed"));
  ASSERT_TRUE(gamedrive::FrameKey(hWnd, 'X', "back on the main menu"));
  ASSERT_TRUE(gamedrive::SceneKey(hWnd, 'X', "cancel is 移動, into the world map"));
  // The night background of the stage is not on the world map yet.
  const DWORD kNight = 0x181828;
  EXPECT_NE(kNight, ClientPixel(hWnd, 8, 200));
  ASSERT_TRUE(gamedrive::FrameKey(hWnd, VK_UP, "onto the stage"));  // it blocks the way: its question comes at once
  Reads(hWnd, "world_question", gamedrive::kStageQuestion);
  ASSERT_TRUE(gamedrive::FrameKey(hWnd, VK_UP, "ステージに挑む"));
  ASSERT_TRUE(gamedrive::FrameKey(hWnd, 'Z', "into the stage"));
  EXPECT_TRUE(WaitPixel(hWnd, 8, 200, kNight)) << "the map of the stage with its night background";
  Reads(hWnd, "map", kOpening);
  EXPECT_EQ(259u, game.WaitExit(0)) << "still running";
  // The sample has no "Character3" and further pictures: each missing one is
  // reported once, not again for its mirror view. Their lines follow the display
  // block, which the diagnostics provider's answer fills.
  const std::string strReport = dir + "\\Report_Game.txt";
  EXPECT_TRUE(launch::WaitReportLine(strReport, "LoadImage Err image\\Character8_color.png(bmp)"))
      << guikit::ReadFileBytes(strReport);
  std::vector<std::string> report = ddtest::ReadLines(strReport);
  int nMissing = 0;
  for (const std::string& strLine : report) {
    if (strLine.compare(0, 14, "LoadImage Err ") != 0) continue;
    ++nMissing;
    EXPECT_EQ(1, std::count(report.begin(), report.end(), strLine)) << strLine;
  }
  EXPECT_GT(nMissing, 0);
  // Away from the title the game asks before it closes.
  game.Post(WM_KEYDOWN, VK_ESCAPE);
  if (HWND hBox = guikit::WaitProcessDialog(game.pi.dwProcessId, "終了確認", 20000)) launch::Answer(hBox, IDYES);
}

}  // namespace
