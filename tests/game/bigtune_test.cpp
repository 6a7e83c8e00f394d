// The real game with a small valid title tune whose setup header names codebooks
// far bigger than any encoder makes: the player refuses it at once, so the title
// comes and the game's memory stays near a start whose tune is refused for a
// damaged header.
#include <psapi.h>

#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/gamedrive.h"
#include "tests/guikit/launch.h"
#include "tests/kit/bytes.h"

namespace {

const char kRefused[] = "Ogg bgm\\Title.ogg Load ファイルが開けません";

// A copy of the sample whose title music is the OGG file of the audio tests' data,
// started; the game's peak working set once the report says the tune was refused,
// 0 when the title or that line does not come.
SIZE_T PeakWithTitleTune(const std::string& strCopy, const std::string& strOgg) {
  launch::CloseAll(kGameWindowClass);
  std::string dir = launch::SampleProject(strCopy.c_str());
  std::string strTable = guikit::ReadFileBytes(dir + "\\data\\database\\Bgm.dat");
  size_t at = strTable.find("bgm\\Title.mid");
  if (at == std::string::npos) return 0;
  strTable.replace(at, 13, "bgm\\Title.ogg");
  kit::WriteFixture(dir + "\\data\\database\\Bgm.dat", strTable);
  kit::WriteFixture(dir + "\\bgm\\Title.ogg", guikit::ReadFileBytes(SKARN_TEST_DATA "/../../audio/data/" + strOgg));
  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  HWND hWnd = gamedrive::WaitTitle(game);
  EXPECT_NE(nullptr, hWnd) << strOgg << ": the title's first frame";
  if (!hWnd) return 0;
  bool bRefused = false;
  for (DWORD dwStart = GetTickCount(); !bRefused && GetTickCount() - dwStart < 60000; guikit::Pump(100))
    bRefused = ddtest::HasLine(ddtest::ReadLines(dir + "\\Report_Game.txt"), kRefused);
  EXPECT_TRUE(bRefused) << strOgg << ": " << guikit::ReadFileBytes(dir + "\\Report_Game.txt");
  DWORD_PTR nResult = 0;
  EXPECT_NE(0, (int)SendMessageTimeoutA(hWnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &nResult))
      << strOgg << ": the window answers";
  PROCESS_MEMORY_COUNTERS pmc = {};
  pmc.cb = sizeof(pmc);
  EXPECT_TRUE(GetProcessMemoryInfo(game.pi.hProcess, &pmc, sizeof(pmc)));
  PostMessageA(hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(0u, game.WaitExit()) << strOgg;
  return bRefused ? pmc.PeakWorkingSetSize : 0;
}

// Made by tools/ogg_fuzz/big_books.py: 24 and 240 unused books of 256 entries of
// dimension 32767 (the first cost the old player 8.7 s and 782 MB to load).
TEST(GameBigTune, TitleTuneWithHugeCodebooksIsRefusedAtOnce) {
  SIZE_T nReference = PeakWithTitleTune("game_tune_damaged", "damaged_ogg/title-crash-min.ogg");
  ASSERT_NE(0u, nReference) << "the start with a damaged title tune";
  for (const char* lpOgg : {"ogg/books24.ogg", "ogg/books240.ogg"}) {
    SIZE_T nPeak = PeakWithTitleTune(std::string("game_tune_") + (lpOgg + 4), lpOgg);
    ASSERT_NE(0u, nPeak) << lpOgg;
    EXPECT_LT(nPeak, nReference + ((SIZE_T)100 << 20)) << lpOgg << ": peak working set " << (nPeak >> 20)
                                                         << " MB, with a damaged tune " << (nReference >> 20) << " MB";
  }
}

}  // namespace
