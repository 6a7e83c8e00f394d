// The BGM page's "再生" on small valid OGG files whose setup headers name
// codebooks far bigger than any encoder makes: the player refuses them at once,
// so the error box comes from a window that answered throughout and the editor's
// memory stays where it was. Tunes as taggers and joining tools write them play.
#include <windows.h>
#include <psapi.h>

#include "model/globals.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbmedia_rc.h"
#include "tests/audio/oggmake.h"
#include "tests/editor/dbsheet.h"
#include "tests/guikit/procdrive.h"

namespace {

using namespace dbsheet;
using namespace procdrive;

const int kTabBgm = 12;

PROCESS_MEMORY_COUNTERS Memory(HANDLE hProcess) {
  PROCESS_MEMORY_COUNTERS pmc = {};
  pmc.cb = sizeof(pmc);
  GetProcessMemoryInfo(hProcess, &pmc, sizeof(pmc));
  return pmc;
}

class DatabaseBgmPreview : public SheetPageTest {
 protected:
  // List lines 0 and 1 of the BGM table name the two files in the project's bgm
  // folder, and the sheet is opened again on the BGM page.
  void ListTunes(const char* const (&files)[2]) {
    VECTOR_CLASS<cEdBgm> bgms = LoadTable<cEdBgm>(dir, PP_BGM);
    ASSERT_GE(bgms.Size(), 3);
    for (int i = 0; i < 2; ++i) bgms.At(i + 1).m_strPath = std::string("bgm\\") + files[i];  // list line i
    ASSERT_EQ(1, SaveVectorFile(&bgms, Path(dir, PP_BGM).c_str()));
    ASSERT_TRUE(Reopen(kTabBgm));
  }
  // Line i selected, "再生" pressed; the memory of the editor before it.
  PROCESS_MEMORY_COUNTERS Play(int i, const char* lpFile) {
    SelectLine(hPage, IDC_DBBGM_LIST, i);
    EXPECT_EQ(std::string("bgm\\") + lpFile, ItemText(hPage, IDC_DBMEDIA_PATH));
    PROCESS_MEMORY_COUNTERS before = Memory(s->e.pi.hProcess);
    Command(hPage, IDC_DBMEDIA_PLAY, BN_CLICKED);
    return before;
  }
  // The editor's peak working set rose by less than 100 MB since before.
  void ExpectLittleMemory(const PROCESS_MEMORY_COUNTERS& before) {
    PROCESS_MEMORY_COUNTERS after = Memory(s->e.pi.hProcess);
    SIZE_T nFrom = std::max(before.PeakWorkingSetSize, before.WorkingSetSize + ((SIZE_T)100 << 20));
    EXPECT_LE(after.PeakWorkingSetSize, nFrom) << "peak working set " << (after.PeakWorkingSetSize >> 20) << " MB, "
                                               << (before.WorkingSetSize >> 20) << " MB before";
  }
};

// Made by tools/ogg_fuzz/big_books.py: 24 and 240 unused books of 256 entries of
// dimension 32767 (the first cost the old player 8.7 s and 782 MB to load).
TEST_F(DatabaseBgmPreview, HugeCodebooksAreRefusedAtOnce) {
  dir = stagedrive::StageProject("editor_db_bgm_books");
  const char* const kFiles[] = {"books24.ogg", "books240.ogg"};
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(CopyFileA((std::string(SKARN_TEST_DATA "/../../audio/data/ogg/") + kFiles[i]).c_str(),
                          (dir + "\\bgm\\" + kFiles[i]).c_str(), FALSE));
  ListTunes(kFiles);
  if (HasFatalFailure()) return;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(kFiles[i]);
    DWORD dwStart = GetTickCount();
    PROCESS_MEMORY_COUNTERS before = Play(i, kFiles[i]);
    HWND hBox = guikit::WaitProcessDialog(s->e.pi.dwProcessId, "エラー");
    ASSERT_NE(nullptr, hBox) << "the box of the refused file";
    EXPECT_LT(GetTickCount() - dwStart, 10000u) << "the box after the load";
    EXPECT_EQ("読み込み失敗！", guikit::GetBoxText(hBox));
    ExpectLittleMemory(before);
    launch::Answer(hBox, IDOK);
    DWORD_PTR r = 0;
    EXPECT_NE(0, (int)SendMessageTimeoutA(hPage, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &r)) << "the page answers";
  }
  s->CancelAndQuit();
}

// A chain of 2,000 links of a stereo tune and a tune with 16 MB of cover art (the
// old player refused both): "再生" plays each, with no box and no line of a
// refused load in the report, and the editor's memory rises by less than 100 MB.
TEST_F(DatabaseBgmPreview, ChainsAndCoverArtPlay) {
  dir = stagedrive::StageProject("editor_db_bgm_chains");
  const std::string strData = SKARN_TEST_DATA "/../../audio/data/ogg/";
  oggmake::LINK stereo, art;
  ASSERT_TRUE(oggmake::Split(guikit::ReadFileBytes(strData + "stereo44k.ogg"), &stereo));
  ASSERT_TRUE(oggmake::Split(guikit::ReadFileBytes(strData + "mono8k.ogg"), &art));
  art.strComment = oggmake::Comments(1, 16 << 20);
  const char* const kFiles[] = {"chain2000.ogg", "coverart.ogg"};
  kit::WriteFixture(dir + "\\bgm\\" + kFiles[0], oggmake::Chain(stereo, 2000));
  kit::WriteFixture(dir + "\\bgm\\" + kFiles[1], oggmake::Chain(art, 1));
  ListTunes(kFiles);
  if (HasFatalFailure()) return;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(kFiles[i]);
    PROCESS_MEMORY_COUNTERS before = Play(i, kFiles[i]);
    EXPECT_EQ(nullptr, guikit::WaitProcessDialog(s->e.pi.dwProcessId, "エラー", 2000)) << "no box";
    EXPECT_EQ(std::string::npos, guikit::ReadFileBytes(dir + "\\Report_Editor.txt").find(" Load ")) << "played";
    ExpectLittleMemory(before);
  }
  s->CancelAndQuit();
}

}  // namespace
