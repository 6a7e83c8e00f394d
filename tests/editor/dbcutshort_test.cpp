// The database sheet's Apply cut short: the editor ended by force right after a
// step of its replace, found from the database folder's name changes. The next
// start opens the project with every table old or every table new, nothing left
// beside them, and the report log says which.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/globals.h"
#include "model/replace.h"
#include "resources/editor/database_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/kit/bytes.h"
#include "tests/kit/cutshort.h"
#include "tests/kit/otherserver.h"
#include "tests/kit/spellings.h"

namespace {

using namespace dbsheet;

const int kClassTab = 0;
const int kTables = 16;
// The editor holds the step it is ended after this long (SKARN_SLOW_REPLACE); the
// end comes long before.
const int kHoldMs = 120000;

bool EndsWith(const std::string& s, const std::string& strEnd) {
  return s.size() >= strEnd.size() && s.compare(s.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

// A step of a replace as the folder shows it.
enum STEP_KIND { STEP_NOTE_WRITTEN, STEP_BACKUP_MADE, STEP_TABLE_RENAMED, STEP_BACKUP_REMOVED, STEP_NOTE_REMOVED };

struct STEP {
  STEP_KIND nKind;
  std::string strName;
};

// A name change that is a step: the note or a table renamed in from its temporary, a
// backup made (a second name) or removed, the note removed. A temporary made or
// renamed away is none.
bool AsStep(DWORD dwAction, const std::string& strName, STEP* lpStep) {
  lpStep->strName = strName;
  bool bNote = strName == kReplaceNote;
  if (dwAction == FILE_ACTION_RENAMED_NEW_NAME && !EndsWith(strName, ".tmp"))
    lpStep->nKind = bNote ? STEP_NOTE_WRITTEN : STEP_TABLE_RENAMED;
  else if (dwAction == FILE_ACTION_ADDED && EndsWith(strName, ".bak"))
    lpStep->nKind = STEP_BACKUP_MADE;
  else if (dwAction == FILE_ACTION_REMOVED && EndsWith(strName, ".bak"))
    lpStep->nKind = STEP_BACKUP_REMOVED;
  else if (dwAction == FILE_ACTION_REMOVED && bNote)
    lpStep->nKind = STEP_NOTE_REMOVED;
  else
    return false;
  return true;
}

// The name changes of a folder, read as they come.
class FolderWatch {
 public:
  explicit FolderWatch(const std::string& strDir) {
    m_hDir = CreateFileA(strDir.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    m_ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_bReading = m_hDir != INVALID_HANDLE_VALUE && Read();
  }
  ~FolderWatch() {
    if (m_hDir != INVALID_HANDLE_VALUE) {
      CancelIo(m_hDir);
      CloseHandle(m_hDir);
    }
    CloseHandle(m_ov.hEvent);
  }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  bool Reading() const { return m_bReading; }
  // Waits up to nTimeoutMs for the next changes and adds the steps among them;
  // false when none came, or when the changes overflowed the buffer (then not all
  // of them are known).
  bool Next(std::vector<STEP>* lpSteps, int nTimeoutMs) {
    if (!m_bReading || WaitForSingleObject(m_ov.hEvent, nTimeoutMs) != WAIT_OBJECT_0) return false;
    DWORD nBytes = 0;
    m_bReading = GetOverlappedResult(m_hDir, &m_ov, &nBytes, FALSE) && nBytes > 0;
    for (DWORD nAt = 0; m_bReading;) {
      const FILE_NOTIFY_INFORMATION* lpInfo = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(m_buf + nAt);
      char szName[MAX_PATH] = "";
      WideCharToMultiByte(CP_ACP, 0, lpInfo->FileName, (int)(lpInfo->FileNameLength / sizeof(WCHAR)), szName,
                          sizeof(szName) - 1, nullptr, nullptr);
      STEP step;
      if (AsStep(lpInfo->Action, szName, &step)) lpSteps->push_back(step);
      if (!lpInfo->NextEntryOffset) break;
      nAt += lpInfo->NextEntryOffset;
    }
    return m_bReading && (m_bReading = Read());
  }

 private:
  bool Read() {
    ResetEvent(m_ov.hEvent);
    return ReadDirectoryChangesW(m_hDir, m_buf, sizeof(m_buf), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME, nullptr, &m_ov,
                                 nullptr) != FALSE;
  }
  HANDLE m_hDir = INVALID_HANDLE_VALUE;
  OVERLAPPED m_ov = {};
  alignas(DWORD) BYTE m_buf[64 * 1024];
  bool m_bReading = false;
};

// The names in the database folder that end so.
int CountEnding(const std::string& dir, const char* lpEnd) {
  int n = 0;
  for (const auto& f : kit::ReadFolderFiles(dir + "\\data\\database")) n += EndsWith(f.first, lpEnd) ? 1 : 0;
  return n;
}

// How the editor's start ended: "opened" once its stage window shows with no error
// box, else the box's text.
std::string StartResult(launch::Editor* e) {
  for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < (DWORD)launch::kBusyBoundMs; guikit::Pump(25)) {
    if (HWND hBox = guikit::WaitProcessDialog(e->pi.dwProcessId, "エラー", 0)) return guikit::GetBoxText(hBox);
    if (WaitForSingleObject(e->pi.hProcess, 0) == WAIT_OBJECT_0) return "ended";
    if (e->WaitFrame(0) && e->StageWindow(0)) return "opened";
  }
  return "no window";
}

// The class page's first HP changed and 適用 enabled.
void ChangeAClass(Sheet* s) {
  s->SelectTab(kClassTab);
  SetDlgItemTextA(s->Page(), IDC_DB_INIT_HP, "77");
  HWND hApply = GetDlgItem(s->hSheet, kApplyButton);
  ASSERT_TRUE(stagedrive::Becomes(true, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 after a change"));
}

struct CUT {
  int nStep;          // the editor ends right after this step of the replace
  STEP_KIND nKind;    // which is this kind of step
  bool bRolledBack;   // the next start puts the old tables back, else it finishes
};

// The steps of a replace of the sixteen tables: the note written (1); for each
// table a backup made and the table renamed in (2 .. 33); the note rewritten to
// finish (34); the backups removed (35 .. 50); the note removed (51). Until the
// rewrite the next start rolls back.
TEST(DatabaseApplyCutShort, TheNextStartOpensOneWholeSetOfTables) {
  std::string strFresh = StageOldTables("editor_db_cut_whole");
  std::vector<std::string> before = TableBytes(strFresh), fresh;
  {
    Sheet s(strFresh);
    ASSERT_NE(nullptr, s.hSheet);
    ChangeAClass(&s);
    if (HasFatalFailure()) return;
    s.Press(kApplyButton);
    HWND hApply = GetDlgItem(s.hSheet, kApplyButton);
    ASSERT_TRUE(stagedrive::Becomes(false, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 after Apply"));
    fresh = TableBytes(strFresh);
    s.CancelAndQuit();
  }
  ASSERT_EQ((size_t)kTables, ChangedTables(strFresh, before).size()) << "every table differs";

  const CUT kCuts[] = {
      {1, STEP_NOTE_WRITTEN, true},     {3, STEP_TABLE_RENAMED, true},  {5, STEP_TABLE_RENAMED, true},
      {17, STEP_TABLE_RENAMED, true},   {33, STEP_TABLE_RENAMED, true}, {34, STEP_NOTE_WRITTEN, false},
      {41, STEP_BACKUP_REMOVED, false},
  };
  for (const CUT& cut : kCuts) {
    SCOPED_TRACE("ended after step " + std::to_string(cut.nStep));
    std::string dir = StageOldTables("editor_db_cut");
    ASSERT_EQ(before, TableBytes(dir));
    std::vector<STEP> steps;
    {
      std::string strSlow = std::to_string(cut.nStep) + ":" + std::to_string(kHoldMs);
      SetEnvironmentVariableA("SKARN_SLOW_REPLACE", strSlow.c_str());
      Sheet s(dir);
      SetEnvironmentVariableA("SKARN_SLOW_REPLACE", nullptr);
      ASSERT_NE(nullptr, s.hSheet) << (s.hStage ? "the stage window showed, the sheet did not open" : "no stage window")
                                   << "; the editor's windows:\n"
                                   << launch::DescribeWindows(s.e.pi.dwProcessId) << "its report:\n"
                                   << guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
      ChangeAClass(&s);
      if (HasFatalFailure()) return;
      FolderWatch watch(dir + "\\data\\database");
      ASSERT_TRUE(watch.Reading());
      guikit::PressButton(s.hSheet, kApplyButton);
      while ((int)steps.size() < cut.nStep && watch.Next(&steps, launch::kBusyBoundMs)) {
      }
      ASSERT_GE((int)steps.size(), cut.nStep) << "the steps seen";
      ASSERT_TRUE(TerminateProcess(s.e.pi.hProcess, 9));
      ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(s.e.pi.hProcess, launch::kBusyBoundMs));
    }
    ASSERT_EQ(cut.nStep, (int)steps.size()) << "no step after the one held";
    const STEP& last = steps.back();
    EXPECT_EQ(cut.nKind, last.nKind) << last.strName;

    // The folder as the end left it: what the steps seen made, nothing more.
    int nRenamed = 0, nBackups = 0;
    bool bNote = false;
    for (const STEP& step : steps) {
      nRenamed += step.nKind == STEP_TABLE_RENAMED;
      nBackups += step.nKind == STEP_BACKUP_MADE ? 1 : step.nKind == STEP_BACKUP_REMOVED ? -1 : 0;
      bNote = step.nKind == STEP_NOTE_WRITTEN || (bNote && step.nKind != STEP_NOTE_REMOVED);
    }
    EXPECT_EQ(kTables - nRenamed, CountEnding(dir, ".tmp"));
    EXPECT_EQ(nBackups, CountEnding(dir, ".bak"));
    EXPECT_EQ(bNote, Exists(NotePath(dir)));

    launch::Editor e(dir);
    EXPECT_EQ("opened", StartResult(&e));
    EXPECT_EQ(std::vector<std::string>(), ChangedTables(dir, cut.bRolledBack ? before : fresh))
        << "every table " << (cut.bRolledBack ? "old" : "new");
    EXPECT_EQ(std::vector<std::string>(), SaveLeftovers(dir));
    EXPECT_FALSE(Exists(NotePath(dir)));
    std::string strNow = guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
    EXPECT_NE(std::string::npos,
              strNow.find(cut.bRolledBack
                              ? "a replace of 16 files cut short was rolled back: every file has its old bytes"
                              : "a replace of 16 files cut short was finished: every file has its new bytes"))
        << strNow;
    e.Quit();
  }
}

// The sheet open on a copy of the sample, a class changed and 適用 pressed, the
// editor holding the step cut.nStep of the replace (SKARN_SLOW_REPLACE "step:ms", or
// every step when cut.nStep is 0) until the steps seen come to it.
struct HeldApply {
  std::unique_ptr<Sheet> s;
  std::vector<STEP> steps;
  void Run(const std::string& dir, int nStep, int nHoldMs) {
    std::string strSlow = (nStep ? std::to_string(nStep) + ":" : "") + std::to_string(nHoldMs);
    SetEnvironmentVariableA("SKARN_SLOW_REPLACE", strSlow.c_str());
    s.reset(new Sheet(dir));
    SetEnvironmentVariableA("SKARN_SLOW_REPLACE", nullptr);
    ASSERT_NE(nullptr, s->hSheet) << "the sheet did not open";
    ChangeAClass(s.get());
    if (testing::Test::HasFatalFailure()) return;
    FolderWatch watch(dir + "\\data\\database");
    ASSERT_TRUE(watch.Reading());
    guikit::PressButton(s->hSheet, kApplyButton);
    int nWanted = nStep ? nStep : 1;
    while ((int)steps.size() < nWanted && watch.Next(&steps, launch::kBusyBoundMs)) {
    }
    ASSERT_GE((int)steps.size(), nWanted) << "the steps seen";
  }
};

std::string GameReport(const std::string& dir) { return guikit::ReadFileBytes(dir + "\\Report_Game.txt"); }

// The report's text with its line ends as a box shows them.
std::string GameReportText(const std::string& dir) {
  std::string str = GameReport(dir);
  str.erase(std::remove(str.begin(), str.end(), '\r'), str.end());
  return str;
}

// The game's refusal while another program saves the tables.
const char kSavingBoxText[] =
    "別のプログラムがプロジェクトのデータ（data\\database\\）を保存しています。\n"
    "保存が終わってから、もう一度起動してください。";

// The held 適用 ends within nBoundMs without a box, every table new and nothing
// beside them, no game having rolled it back; then the editor quits.
void ExpectTheApplyEndsWhole(HeldApply* lpApply, const std::string& dir, const std::vector<std::string>& before,
                             int nBoundMs) {
  HWND hApply = GetDlgItem(lpApply->s->hSheet, kApplyButton);
  ASSERT_TRUE(stagedrive::Becomes(false, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 after Apply", nBoundMs));
  EXPECT_EQ(nullptr, guikit::WaitProcessDialog(lpApply->s->e.pi.dwProcessId, "エラー", 0)) << "no box in the editor";
  EXPECT_EQ((size_t)kTables, ChangedTables(dir, before).size()) << "every table new";
  EXPECT_EQ(std::vector<std::string>(), SaveLeftovers(dir));
  EXPECT_FALSE(Exists(NotePath(dir)));
  EXPECT_EQ(std::string::npos, GameReport(dir).find("rolled back")) << GameReport(dir);
  lpApply->s->CancelAndQuit();
}

// How a program is given the project's folder.
enum SPELLING { SPELL_LONG, SPELL_SHORT, SPELL_DRIVE };

// A game started while the editor holds a step of its Apply (a table renamed in,
// the note rewritten after the last rename) finds the tables held, however its
// folder is spelled (the long way, its 8.3 short name, a second drive letter): it
// says that another program saves them and ends with a failure's exit code, having
// changed no file. The editor ended there, its next start opens one whole set.
TEST(DatabaseApplyRace, AGameStartedDuringAnApplyChangesNoFile) {
  std::string strBase = StageOldTables("editor_db_race_base");
  std::vector<std::string> before = TableBytes(strBase);
  struct RACE {
    CUT cut;
    SPELLING nSpelling;
  };
  const RACE kRaces[] = {{{17, STEP_TABLE_RENAMED, true}, SPELL_LONG},
                         {{34, STEP_NOTE_WRITTEN, false}, SPELL_LONG},
                         {{34, STEP_NOTE_WRITTEN, false}, SPELL_SHORT},
                         {{17, STEP_TABLE_RENAMED, true}, SPELL_DRIVE}};
  for (const RACE& race : kRaces) {
    const CUT& cut = race.cut;
    SCOPED_TRACE("the game started at step " + std::to_string(cut.nStep) + ", spelling " +
                 std::to_string(race.nSpelling));
    std::string dir = StageOldTables("editor_db_race");
    std::string strParent = dir.substr(0, dir.rfind('\\'));
    kit::DriveLetterScope drive(strParent);
    std::string strGameDir = race.nSpelling == SPELL_SHORT   ? kit::ShortSpelling(dir)
                             : race.nSpelling == SPELL_DRIVE ? drive.Root() + dir.substr(strParent.size() + 1)
                                                             : dir;
    ASSERT_FALSE(strGameDir.empty() || (race.nSpelling == SPELL_DRIVE && !drive.Letter())) << "the folder's spelling";
    {
      HeldApply apply;
      apply.Run(dir, cut.nStep, kHoldMs);
      if (HasFatalFailure()) return;
      EXPECT_EQ(cut.nKind, apply.steps.back().nKind) << apply.steps.back().strName;
      kit::FOLDER_FILES held = kit::ReadFolderFiles(dir + "\\data\\database");
      launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", strGameDir, SW_SHOWNORMAL);
      HWND hBox = guikit::WaitProcessDialog(game.pi.dwProcessId, "エラー", launch::kBusyBoundMs);
      ASSERT_NE(nullptr, hBox) << "the game's box; its report:\n" << GameReport(dir);
      EXPECT_EQ(std::string(kSavingBoxText), guikit::GetBoxText(hBox));
      launch::Answer(hBox, IDOK);
      DWORD dwExit = game.WaitExit();
      EXPECT_NE(0u, dwExit);
      EXPECT_NE(259u, dwExit) << "the game ended";
      EXPECT_TRUE(held == kit::ReadFolderFiles(dir + "\\data\\database")) << "the game changed no file";
      ASSERT_TRUE(TerminateProcess(apply.s->e.pi.hProcess, 9));
      ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(apply.s->e.pi.hProcess, launch::kBusyBoundMs));
    }
    launch::Editor e(dir);
    EXPECT_EQ("opened", StartResult(&e));
    std::vector<std::string> changed = ChangedTables(dir, before);
    EXPECT_EQ(cut.bRolledBack ? 0u : (size_t)kTables, changed.size()) << "every table " << (cut.bRolledBack ? "old" : "new");
    EXPECT_EQ(std::vector<std::string>(), SaveLeftovers(dir));
    EXPECT_TRUE(Exists(dir + "\\data\\database\\" + kFileSetLock)) << "the hold's file stays";
    e.Quit();
  }
}

// The bytes of the sixteen tables read sharing everything: the 適用 keeps each file
// it put in place open until its end, as no reader under the hold meets it.
std::vector<std::string> TableBytesSharingAll(const std::string& dir) {
  kit::FOLDER_FILES files = kit::ReadFolderFiles(dir + "\\data\\database");
  std::vector<std::string> v;
  for (int n : kTableFiles) {
    std::string strName = g_ProjectPaths[n];
    v.push_back(files[strName.substr(strName.rfind('\\') + 1)]);
  }
  return v;
}

// A game started in the same folder from a second Wine prefix, with a server of its
// own that sees none of the editor's share modes, while the editor holds its 適用
// after a table renamed in (the 33rd step: the last table; and the 17th): the game
// finds the tables held (it waits, then says in its box and report that they are
// being saved) and rolls nothing back; the 適用 then ends without a box, every table
// with the bytes the last rename left and nothing beside them.
TEST(DatabaseApplyRace, AGameOfAnotherWineServerMeetsTheHold) {
  std::string strBase = StageOldTables("editor_db_race_other_base");
  std::vector<std::string> before = TableBytes(strBase), fresh;
  kit::OtherWineServer other;
  ASSERT_TRUE(other.Ready());
  // Long enough for the other server and its game to start on a busy machine.
  const int kOtherHoldMs = 25000;
  const int kLastRename = 33;
  for (int nStep : {kLastRename, 17}) {
    SCOPED_TRACE("the game started at step " + std::to_string(nStep));
    std::string dir = StageOldTables("editor_db_race_other");
    HeldApply apply;
    apply.Run(dir, nStep, kOtherHoldMs);
    if (HasFatalFailure()) return;
    EXPECT_EQ(STEP_TABLE_RENAMED, apply.steps.back().nKind) << apply.steps.back().strName;
    // Every table is in place after the last rename: the new set, as each row's
    // 適用 of the same change must leave it.
    if (nStep == kLastRename) fresh = TableBytesSharingAll(dir);
    ASSERT_TRUE(other.Start(launch::BinDir() + "Skarnholt2_Game.exe", "", dir));
    ASSERT_TRUE(stagedrive::Becomes(
        true, [&] { return GameReportText(dir).find(kSavingBoxText) != std::string::npos; }, "the game's refusal",
        kOtherHoldMs))
        << GameReport(dir);
    std::string strReport = GameReport(dir);
    EXPECT_NE(std::string::npos, strReport.find("DataFile : another program is saving data\\database\\; waiting up to"))
        << strReport;
    EXPECT_NE(std::string::npos, strReport.find("DataFile : another program is still saving data\\database\\"))
        << strReport;
    // The game stands on its box, which no window of this test can answer; a game
    // there still standing would hold the next start of the game on that server,
    // which waits for a game that starts or ends.
    ASSERT_TRUE(other.EndPrograms());
    ExpectTheApplyEndsWhole(&apply, dir, before, kOtherHoldMs + launch::kBusyBoundMs);
    EXPECT_EQ(std::vector<std::string>(), ChangedTables(dir, fresh)) << "every table as the last rename put it";
  }
}

// A game held between its table reads (each read held 1.5 s longer by the test
// switch) while the sheet's 適用 is pressed: the Apply waits for the reads, then
// says that another program reads the project, every table kept, so the game reads
// one set, the old one. Once the game has read its tables (its window takes the
// game's name), 適用 puts every table in place without a box.
TEST(DatabaseApplyRace, AnApplyDuringAGamesTableReadsLeavesThemOneSet) {
  std::string dir = StageOldTables("editor_db_race_read");
  std::vector<std::string> before = TableBytes(dir);
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  ChangeAClass(&s);
  if (HasFatalFailure()) return;
  HANDLE hBegun = CreateEventA(nullptr, TRUE, FALSE, "Skarnholt2_Game_SlowStep");
  ASSERT_NE(nullptr, hBegun);
  SetEnvironmentVariableA("SKARN_SLOW_START", "tables:1500");
  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  SetEnvironmentVariableA("SKARN_SLOW_START", nullptr);
  DWORD dwBegun = WaitForSingleObject(hBegun, launch::kBusyBoundMs);
  CloseHandle(hBegun);
  ASSERT_EQ(WAIT_OBJECT_0, dwBegun) << "the game's table reads began; its report:\n" << GameReport(dir);
  guikit::PressButton(s.hSheet, kApplyButton);
  // The Apply waits a few seconds for the reads; the game reads for twelve.
  HWND hBox = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "エラー", 60000);
  ASSERT_NE(nullptr, hBox) << "the editor's box";
  EXPECT_EQ(std::string("別のプログラムがプロジェクトのデータ（data\\database\\）を読み込んでいるため、保存できませんでした。\n"
                        "どのファイルも元の内容のままです。"),
            guikit::GetBoxText(hBox));
  launch::Answer(hBox, IDOK);
  HWND hGame = game.WaitWindow(kGameWindowClass);
  ASSERT_NE(nullptr, hGame);
  ASSERT_TRUE(stagedrive::Becomes(true, [&] { return GetWindowTextLengthA(hGame) > 0; }, "the game's name"));
  EXPECT_EQ(std::vector<std::string>(), ChangedTables(dir, before)) << "every table old while the game read them";
  // The reads' lines wait behind the display block, whose last line the
  // diagnostics provider's answer writes.
  EXPECT_TRUE(launch::WaitFileHolds(dir + "\\Report_Game.txt", {"\r\nWR-SU"})) << GameReport(dir);
  EXPECT_EQ(std::string::npos, GameReport(dir).find("ロードに失敗")) << GameReport(dir);
  guikit::PressButton(s.hSheet, kApplyButton);
  HWND hApply = GetDlgItem(s.hSheet, kApplyButton);
  ASSERT_TRUE(stagedrive::Becomes(false, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 after Apply"));
  EXPECT_EQ(nullptr, guikit::WaitProcessDialog(s.e.pi.dwProcessId, "エラー", 0)) << "no box in the editor";
  EXPECT_EQ((size_t)kTables, ChangedTables(dir, before).size()) << "every table new";
  s.CancelAndQuit();
}

// With every step held 150 ms, a game started as the replace begins waits for it or
// says that the tables are being saved; either way the Apply ends without a box,
// every table new and nothing beside them, and the game rolled nothing back.
TEST(DatabaseApplyRace, AnApplyRacedByAGameEndsWhole) {
  std::string dir = StageOldTables("editor_db_race_all");
  std::vector<std::string> before = TableBytes(dir);
  HeldApply apply;
  apply.Run(dir, 0, 150);
  if (HasFatalFailure()) return;
  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  ExpectTheApplyEndsWhole(&apply, dir, before, 30000);
}

}  // namespace
