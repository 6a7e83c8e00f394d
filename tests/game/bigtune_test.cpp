// The real game with a small valid title or stage tune whose setup header names
// codebooks far bigger than any encoder makes: the player refuses it at once, so
// the title comes and the game's memory stays near a start whose tune is refused
// for a damaged header; the stage's tune, loaded on the window thread, leaves the
// window answering and the stage going on, and so does a valid one; the game
// closes on that stage either way. Valid title tunes of costly shapes are refused
// at once too, and the game runs on.
#include <psapi.h>

#include <atomic>
#include <thread>

#include "model/globals.h"
#include "tests/audio/oggmake.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/gamedrive.h"
#include "tests/game/sampletables.h"
#include "tests/guikit/launch.h"
#include "tests/kit/bytes.h"

namespace {

// The report lines of a refused title or stage tune, each with the player's reason.
const char kTitleLoad[] = "Ogg bgm\\Title.ogg Load ";
const char kBooksReason[] =
    "リンク 1 のセットアップヘッダーがエンコーダーの作る範囲 (コードブック 128、エントリー 262,144、値 1,048,576、"
    "残差の表 1,048,576) を超えます";
const char kDamagedReason[] = "リンク 1 のヘッダーが壊れています";
const std::string kStageRefused = std::string("Ogg bgm\\Stage.ogg Load ") + kBooksReason;

// The report of the project in dir.
std::string Report(const std::string& dir) { return dir + "\\Report_Game.txt"; }

// The bytes of a file of the audio tests' data.
std::string AudioData(const std::string& strName) {
  return guikit::ReadFileBytes(SKARN_TEST_DATA "/../../audio/data/" + strName);
}

// Puts the OGG bytes in the project as the tune of the music table's row that
// plays strMid (the same length), under the name strOgg.
bool SetTune(const std::string& dir, const std::string& strMid, const std::string& strOgg,
             const std::string& strBytes) {
  std::string strTable = guikit::ReadFileBytes(dir + "\\data\\database\\Bgm.dat");
  size_t at = strTable.find(strMid);
  if (at == std::string::npos || strMid.size() != strOgg.size() || strBytes.empty()) return false;
  strTable.replace(at, strMid.size(), strOgg);
  kit::WriteFixture(dir + "\\data\\database\\Bgm.dat", strTable);
  kit::WriteFixture(dir + "\\" + strOgg, strBytes);
  return true;
}

// The game's peak working set; 0 when it cannot be read.
SIZE_T PeakOf(const launch::Process& game) {
  PROCESS_MEMORY_COUNTERS pmc = {};
  pmc.cb = sizeof(pmc);
  return GetProcessMemoryInfo(game.pi.hProcess, &pmc, sizeof(pmc)) ? pmc.PeakWorkingSetSize : 0;
}

// A copy of the sample whose title music is the OGG bytes (named strOgg in the
// messages), started; the game's peak working set once the report says the tune
// was refused for lpReason, or, without a reason, once the title has stood a
// second with its tune playing (no line); 0 when the title or that line does not
// come.
SIZE_T PeakWithTitleTune(const std::string& strCopy, const std::string& strOgg, const std::string& strBytes,
                         const char* lpReason) {
  launch::CloseAll(kGameWindowClass);
  std::string dir = launch::SampleProject(strCopy.c_str());
  if (!SetTune(dir, "bgm\\Title.mid", "bgm\\Title.ogg", strBytes)) return 0;
  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  HWND hWnd = gamedrive::WaitTitle(game);
  EXPECT_NE(nullptr, hWnd) << strOgg << ": the title's first frame";
  if (!hWnd) return 0;
  bool bRefused = true;
  if (lpReason) {
    bRefused = launch::WaitReportLine(Report(dir), kTitleLoad + std::string(lpReason));
    EXPECT_TRUE(bRefused) << strOgg << ": " << guikit::ReadFileBytes(Report(dir));
  } else {
    Sleep(1000);
    EXPECT_EQ(std::string::npos, guikit::ReadFileBytes(Report(dir)).find(kTitleLoad)) << strOgg << ": played";
  }
  DWORD_PTR nResult = 0;
  EXPECT_NE(0, (int)SendMessageTimeoutA(hWnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &nResult))
      << strOgg << ": the window answers";
  SIZE_T nPeak = PeakOf(game);
  EXPECT_NE(0u, nPeak);
  PostMessageA(hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(0u, game.WaitExit()) << strOgg;
  return bRefused ? nPeak : 0;
}

// Made by tools/ogg_fuzz/big_books.py: 24 and 240 unused books of 256 entries of
// dimension 32767 (the first cost the old player 8.7 s and 782 MB to load).
TEST(GameBigTune, TitleTuneWithHugeCodebooksIsRefusedAtOnce) {
  SIZE_T nReference = PeakWithTitleTune("game_tune_damaged", "damaged_ogg/title-crash-min.ogg",
                                        AudioData("damaged_ogg/title-crash-min.ogg"), kDamagedReason);
  ASSERT_NE(0u, nReference) << "the start with a damaged title tune";
  for (const char* lpOgg : {"ogg/books24.ogg", "ogg/books240.ogg"}) {
    SIZE_T nPeak = PeakWithTitleTune(std::string("game_tune_") + (lpOgg + 4), lpOgg, AudioData(lpOgg), kBooksReason);
    ASSERT_NE(0u, nPeak) << lpOgg;
    EXPECT_LT(nPeak, nReference + ((SIZE_T)100 << 20)) << lpOgg << ": peak working set " << (nPeak >> 20)
                                                         << " MB, with a damaged tune " << (nReference >> 20) << " MB";
  }
}

// Valid title tunes of costly shapes, made as the audio tests make them from
// ogg/mono8k.ogg: 10,000 chained links (the old player's link search overflowed
// the stack, and the game stayed without a window, holding the run's mutex) and
// 64 residues classifying by one big book (seconds and a gigabyte to the old
// player) are refused at once, each for its bound; tunes as taggers and joining
// tools write them play: a comment header of 10 MB of empty comments, one of
// 16 MB of cover art, and 2,000 links of ogg/stereo44k.ogg (the old player refused
// each). Either way the title comes, the window answers, the peak stays near a
// start whose tune is damaged, and the game ends as asked.
TEST(GameBigTune, CostlyTitleTunesAreRefusedAndTheGameRunsOn) {
  SIZE_T nReference = PeakWithTitleTune("game_tune_damaged", "damaged_ogg/title-crash-min.ogg",
                                        AudioData("damaged_ogg/title-crash-min.ogg"), kDamagedReason);
  ASSERT_NE(0u, nReference) << "the start with a damaged title tune";
  oggmake::LINK mono, stereo;
  ASSERT_TRUE(oggmake::Split(AudioData("ogg/mono8k.ogg"), &mono));
  ASSERT_TRUE(oggmake::Split(AudioData("ogg/stereo44k.ogg"), &stereo));
  oggmake::LINK residues = mono, comments = mono, art = mono;
  residues.strSetup = oggmake::AddToSetup(mono.strSetup, 259287, 3, 63, 63);
  comments.strComment = oggmake::Comments(10 << 18, 0);
  art.strComment = oggmake::Comments(1, 16 << 20);
  const struct {
    const char* lpName;
    std::string strBytes;
    const char* lpReason;  // null: played
  } kTunes[] = {
      {"links10000", oggmake::Chain(mono, 10000), "リンクが 4,096 を超えます (つながった曲の数)"},
      {"residues64", oggmake::Chain(residues, 1), kBooksReason},
      {"comments10mb", oggmake::Chain(comments, 1), nullptr},
      {"coverart16mb", oggmake::Chain(art, 1), nullptr},
      {"stereo2000", oggmake::Chain(stereo, 2000), nullptr},
  };
  for (const auto& t : kTunes) {
    SIZE_T nPeak = PeakWithTitleTune(std::string("game_tune_") + t.lpName, t.lpName, t.strBytes, t.lpReason);
    ASSERT_NE(0u, nPeak) << t.lpName;
    EXPECT_LT(nPeak, nReference + ((SIZE_T)100 << 20)) << t.lpName << ": peak working set " << (nPeak >> 20)
                                                         << " MB, with a damaged tune " << (nReference >> 20) << " MB";
  }
}

// Asks the window again and again from another thread whether it answers
// (WM_NULL), until destroyed or the window is gone; the longest wait for an answer
// is kept (a wait cut at its bound of 5 s counts as 5 s).
class AnswerWatch {
 public:
  explicit AnswerWatch(HWND hWnd) : m_hWnd(hWnd), m_Thread([this] { Watch(); }) {}
  ~AnswerWatch() {
    m_bStop = true;
    m_Thread.join();
  }
  DWORD LongestMs() const { return m_dwLongest; }

 private:
  void Watch() {
    while (!m_bStop) {
      DWORD_PTR nResult = 0;
      DWORD dwStart = GetTickCount();
      if (!SendMessageTimeoutA(m_hWnd, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &nResult) && GetLastError() != ERROR_TIMEOUT)
        return;  // the window is gone
      m_dwLongest = std::max<DWORD>(m_dwLongest, GetTickCount() - dwStart);
      Sleep(20);
    }
  }
  HWND m_hWnd;
  std::atomic<bool> m_bStop{false};
  std::atomic<DWORD> m_dwLongest{0};
  std::thread m_Thread;
};

// The first stage's tune (its row of the music table plays bgm\Stage.mid) made
// the OGG file, the game walked from the title into the stage. A file with huge
// codebooks is refused within a second of the window thread, a valid one plays;
// either way the window answers throughout the stage's start (from its key to its
// frames after the load), the game's peak working set rises by less than 100 MB
// over the stage's start, the stage draws its frames on, and the close (answered
// yes on the stage) ends the game.
struct STAGE_TUNE {
  const char* lpOgg;
  bool bRefused;
};

class GameOggStageTune : public testing::TestWithParam<STAGE_TUNE> {};

TEST_P(GameOggStageTune, LoadsOrIsRefusedAtOnceAndTheStageGoesOn) {
  const STAGE_TUNE& c = GetParam();
  launch::CloseAll(kGameWindowClass);
  std::string dir = launch::SampleProject(std::string("game_stage_tune_") + (strrchr(c.lpOgg, '/') + 1));
  ASSERT_TRUE(SetTune(dir, "bgm\\Stage.mid", "bgm\\Stage.ogg", AudioData(c.lpOgg)));
  SaveLeaderBelowTheFirstStage(dir, false);
  ASSERT_FALSE(HasFatalFailure());
  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  HWND hWnd = gamedrive::WaitTitle(game);
  ASSERT_NE(nullptr, hWnd) << "the title";
  ASSERT_TRUE(gamedrive::WalkToTheFirstStage(hWnd, false));
  SIZE_T nBefore = PeakOf(game);
  ASSERT_NE(0u, nBefore);
  DWORD dwLongest = 0;
  {
    AnswerWatch watch(hWnd);
    ASSERT_TRUE(gamedrive::FrameKey(hWnd, 'Z', "world map: into the stage"));
    if (c.bRefused) {
      EXPECT_TRUE(launch::WaitReportLine(Report(dir), kStageRefused)) << guikit::ReadFileBytes(Report(dir));
    }
    EXPECT_TRUE(gamedrive::WaitPixel(hWnd, 8, 200, gamedrive::kFirstStageNight)) << "the map of the stage";
    SIZE_T nAfter = PeakOf(game);
    EXPECT_LT(nAfter, nBefore + ((SIZE_T)100 << 20))
        << "peak working set " << (nAfter >> 20) << " MB, before the stage " << (nBefore >> 20) << " MB";
    EXPECT_TRUE(gamedrive::WaitFrame(hWnd) && gamedrive::WaitFrame(hWnd)) << "the stage's frames go on";
    dwLongest = watch.LongestMs();
  }
  EXPECT_LT(dwLongest, 1000u) << "the longest wait for the window's answer, in ms";
  // Away from the title the game asks before it closes.
  game.Post(WM_KEYDOWN, VK_ESCAPE);
  HWND hBox = guikit::WaitProcessDialog(game.pi.dwProcessId, "終了確認", 20000);
  ASSERT_NE(nullptr, hBox) << "the quit question";
  launch::Answer(hBox, IDYES);
  EXPECT_EQ(0u, game.WaitExit()) << "the close on the stage";
  // The report whole once the game has ended.
  if (!c.bRefused) {
    EXPECT_FALSE(ddtest::HasLine(ddtest::ReadLines(Report(dir)), kStageRefused)) << "a valid tune";
  }
}

// Made by tools/ogg_fuzz/big_books.py (see the title's test); mono8k.ogg is a
// short valid tune.
INSTANTIATE_TEST_SUITE_P(Tunes, GameOggStageTune,
                         testing::Values(STAGE_TUNE{"ogg/books24.ogg", true}, STAGE_TUNE{"ogg/books240.ogg", true},
                                         STAGE_TUNE{"ogg/mono8k.ogg", false}),
                         [](const testing::TestParamInfo<STAGE_TUNE>& info) {
                           return std::string(strrchr(info.param.lpOgg, '/') + 1, strchr(info.param.lpOgg, '.'));
                         });

}  // namespace
