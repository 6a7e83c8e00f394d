// A group's files put in place under its note: a commit cut short at any step is
// settled to one set, with backups linked or copied; a second step that fails
// leaves the old file, a put-back that fails is named and settled later, a
// read-only target is never written. The note is outside input: the settle acts on
// the set's own names only, and an unreadable note never costs the old bytes.
// One program at a time holds the set, at every step of a Commit.
#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "model/container.h"
#include "model/database.h"
#include "model/replace.h"
#include "model/staletemp.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/cutshort.h"
#include "tests/kit/flushlog.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"
#include "tests/kit/robust.h"
#include "tests/kit/tinydisk.h"
#include "tests/kit/spellings.h"
#include "tests/model/swaplink.h"

namespace {

struct cRow : cSerial {
  std::string m_strText;
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override {
    SERIAL_FIELDS<cRow> f(nMode, this, lpOther, hFile, nVersion);
    f.String(&cRow::m_strText);
    return f.Result();
  }
};

using kit::FOLDER_FILES;
using FOLDER = FOLDER_FILES;

// The files of a folder but the set's hold, which a group has there while it lives
// and a program cut short leaves behind, and which the next hold removes.
FOLDER ReadFolder(const std::string& strDir) {
  FOLDER files = kit::ReadFolderFiles(strDir);
  files.erase(kFileSetLock);
  return files;
}

std::vector<std::string> Names(const FOLDER& files) {
  std::vector<std::string> v;
  for (const auto& f : files) v.push_back(f.first);
  return v;
}

const char* const kMembers[] = {"t1.dat", "t2.dat", "t3.dat", "t4.dat"};

// The decision words of this build's note.
const unsigned kNoteRollBack = 0x11, kNoteFinish = 0x12;

FILE_SET SetIn(const std::string& strDir) { return {strDir + "\\", {kMembers[0], kMembers[1], kMembers[2], kMembers[3]}}; }

// The new t2 held open (sharing everything) from the first step of a Commit on, as
// by another program that opened it while it was written: once in place, it cannot
// be moved over.
HANDLE s_hHeldNew = INVALID_HANDLE_VALUE;
std::string s_strHeldNew;
void HoldNewAtFirstStep(const char*) {
  if (s_hHeldNew == INVALID_HANDLE_VALUE)
    s_hHeldNew = CreateFileA(s_strHeldNew.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, 0, nullptr);
}
struct HeldNew {
  explicit HeldNew(const std::string& strTemp) {
    s_strHeldNew = strTemp;
    SetReplaceStepProc(HoldNewAtFirstStep);
  }
  ~HeldNew() {
    SetReplaceStepProc(nullptr);
    if (s_hHeldNew != INVALID_HANDLE_VALUE) CloseHandle(s_hHeldNew);
    s_hHeldNew = INVALID_HANDLE_VALUE;
  }
  bool Held() const { return s_hHeldNew != INVALID_HANDLE_VALUE; }
};

class GroupReplace : public testing::Test {
 protected:
  void SetUp() override {
    m_strDir = guikit::MakeTempDir("group_replace");
    m_strLogDir = guikit::MakeTempDir("group_replace_log");
    CreateReportLog((m_strLogDir + "\\Report.txt").c_str());
  }
  void TearDown() override { g_ReportLogPath[0] = '\0'; }
  std::string Path(const std::string& strName) const { return m_strDir + "\\" + strName; }
  std::string Log() const { return guikit::ReadFileBytes(m_strLogDir + "\\Report.txt"); }
  FILE_SET Set() const { return SetIn(m_strDir); }
  std::vector<std::string> MemberPaths() const {
    std::vector<std::string> v;
    for (const char* lpName : kMembers) v.push_back(Path(lpName));
    return v;
  }
  static int SaveRow(const std::string& strPath, const std::string& strText, DATA_FILE_GROUP* lpGroup = nullptr) {
    VECTOR_CLASS<cRow> rows;
    rows.PushBack(cRow());
    rows[0].m_strText = strText;
    return SaveVectorFile(&rows, strPath.c_str(), lpGroup);
  }
  // The first member is new, unless bAll; the others hold old bytes. Returns the
  // old folder.
  FOLDER WriteOld(bool bAll = false) {
    for (int i = bAll ? 0 : 1; i < 4; ++i) EXPECT_EQ(1, SaveRow(Path(kMembers[i]), "old " + std::to_string(i)));
    kit::WriteFixture(Path("other.txt"), "not a member");
    return ReadFolder(m_strDir);
  }
  // Every member written to the group with new bytes.
  void WriteNew(DATA_FILE_GROUP* lpGroup) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(1, SaveRow(Path(kMembers[i]), "new " + std::to_string(i), lpGroup));
  }
  // The new rows committed as a group: the folder after each step of the Commit.
  // The fixture's folders anew, then the new rows committed over the old: the old
  // folder, the folder after each step of the Commit and the new folder.
  struct CUT_COMMIT {
    FOLDER old;
    std::vector<kit::FOLDER_STATE> steps;
    FOLDER fresh;
  };
  CUT_COMMIT CommitFromScratch() {
    SetUp();
    CUT_COMMIT cut;
    cut.old = WriteOld();
    cut.steps = CommitNewSteps();
    cut.fresh = ReadFolder(m_strDir);
    return cut;
  }
  std::vector<kit::FOLDER_STATE> CommitNewSteps() {
    DATA_FILE_GROUP group(Set());
    WriteNew(&group);
    kit::ReplaceStepsScope scope(m_strDir);
    EXPECT_EQ(1, group.Commit());
    // The folder after each step, without the hold's own file (its removal after a
    // kill is tested apart).
    std::vector<kit::FOLDER_STATE> steps = scope.Steps();
    for (kit::FOLDER_STATE& state : steps) state.files.erase(kFileSetLock);
    return steps;
  }
  std::string m_strDir, m_strLogDir;
};

// The settle of the fixture's set: 1 when one set remains.
int Settle(const FILE_SET& set, int bLeftovers = 1, SETTLE_FAILURE* lpFailure = nullptr) {
  SETTLE_FAILURE failure;
  return SettleFileSet(set, bLeftovers, lpFailure ? lpFailure : &failure);
}

// Backups made as copies while in scope, as on a disk without hard links.
struct CopiedBackups {
  explicit CopiedBackups(bool bCopy) { SetBackupLinks(bCopy ? 0 : 1); }
  ~CopiedBackups() { SetBackupLinks(1); }
};

// What another program finds of a set's hold: another thread takes it through a
// spelling of the folder, without waiting, and lets it go again when it took it.
// FILE_SET_FREE when it took it, else FILE_SET_...; -1 when the thread did not answer.
int TryHoldFromAnotherThread(const std::string& strFolder, int nHow = FILE_SET_WRITE) {
  struct TRY {
    std::string strFolder;
    int nHow;
    int nBusy;
  };
  TRY* lpTry = new TRY{strFolder, nHow, -1};
  HANDLE hThread = CreateThread(
      nullptr, 0,
      [](LPVOID lp) -> DWORD {
        TRY* t = static_cast<TRY*>(lp);
        FILE_SET_LOCK lock(t->strFolder, t->nHow, 0);
        t->nBusy = lock.Busy();
        return 0;
      },
      lpTry, 0, nullptr);
  if (!hThread) {
    delete lpTry;
    return -1;
  }
  DWORD dwEnded = WaitForSingleObject(hThread, 10000);
  CloseHandle(hThread);
  if (dwEnded != WAIT_OBJECT_0) return -1;  // the thread keeps lpTry
  int nBusy = lpTry->nBusy;
  delete lpTry;
  return nBusy;
}

std::vector<std::string> s_StepSpellings;            // the spellings of the folder another program tries
std::vector<std::pair<std::string, int>> s_StepHolds;  // each step's path and what another program found

// What another program finds through each spelling: the first that is not "saving".
void TryHoldAtStep(const char* lpPath) {
  int nFound = FILE_SET_SAVING;
  for (const std::string& strSpelling : s_StepSpellings)
    if (nFound == FILE_SET_SAVING) nFound = TryHoldFromAnotherThread(strSpelling);
  s_StepHolds.push_back({lpPath, nFound});
}

// Cut short after any step, with backups linked or copied, the folder settles to
// every member old or every member new, byte for byte, with nothing beside them and
// a line in the report log: old until the note says the last file is in place
// (a member that had no old file then goes). While the note is there, no member that
// had a file is without one. At each step of the settle another program finds the
// files held.
TEST_F(GroupReplace, ACommitCutShortAtAnyStepSettlesToOneSet) {
  for (bool bCopies : {false, true}) {
    SCOPED_TRACE(bCopies ? "backups copied" : "backups linked");
    CopiedBackups copies(bCopies);
    auto [old, steps, fresh] = CommitFromScratch();
    ASSERT_EQ(std::vector<std::string>({"other.txt", "t1.dat", "t2.dat", "t3.dat", "t4.dat"}), Names(fresh));
    // The note; the first file's empty backup (it had no old bytes) and its rename;
    // a backup (made as a copy first, when copied) and a rename for each other one;
    // the note rewritten; the four backups removed; the note removed.
    EXPECT_EQ(bCopies ? 18u : 15u, steps.size());
    int nOld = 0, nNew = 0, nCopies = 0, nSettleSteps = 0;
    for (size_t k = 0; k < steps.size(); ++k) {
      SCOPED_TRACE("cut short after step " + std::to_string(k + 1));
      const FOLDER& left = steps[k].files;
      bool bNote = left.count(kReplaceNote) != 0;
      EXPECT_EQ(k + 1 < steps.size(), bNote);
      for (int i = 1; i < 4; ++i) EXPECT_EQ(1u, left.count(kMembers[i])) << "a target is always there";
      // The decision, after the note's version word.
      bool bRollBack = bNote && kit::ReadLe32(left.at(kReplaceNote), 4) == kNoteRollBack;
      for (int i = 1; i < 4; ++i) nCopies += (int)left.count(std::string(kMembers[i]) + ".Replace.bak.tmp");
      if (bCopies) {
        EXPECT_EQ(0u, steps[k].links.size()) << "no second name of a file";
      } else if (k == 3) {
        EXPECT_EQ(1u, steps[k].links.count("t2.dat.Replace.bak")) << "the backup is a second name of the old file";
      }

      std::string strDir = guikit::MakeTempDir("group_replace_cut");
      ASSERT_EQ(1, kit::WriteFolderState(strDir, steps[k]));
      std::string strLogBefore = Log();
      s_StepSpellings = {SetIn(strDir).strFolder};
      s_StepHolds.clear();
      SetReplaceStepProc(TryHoldAtStep);
      EXPECT_EQ(1, Settle(SetIn(strDir)));
      SetReplaceStepProc(nullptr);
      nSettleSteps += (int)s_StepHolds.size();
      for (const auto& held : s_StepHolds)
        EXPECT_EQ(FILE_SET_SAVING, held.second) << "another program could take the files after " << held.first;
      const FOLDER& expected = bRollBack ? old : fresh;
      EXPECT_TRUE(expected == ReadFolder(strDir)) << "settled to the " << (bRollBack ? "old" : "new") << " set";
      (bRollBack ? nOld : nNew) += 1;
      std::string strLine = Log().substr(strLogBefore.size());
      const char* lpLine = bRollBack ? "a replace of 4 files cut short was rolled back: every file has its old bytes"
                                     : "a replace of 4 files cut short was finished: every file has its new bytes";
      EXPECT_EQ(bNote, strLine.find(lpLine) != std::string::npos) << strLine;
    }
    EXPECT_EQ(bCopies ? 12 : 9, nOld) << "cut short before the note's rewrite";
    EXPECT_EQ(6, nNew);
    EXPECT_EQ(bCopies ? 3 : 0, nCopies) << "a backup's copy seen before it took the backup's name";
    EXPECT_LT(steps.size(), (size_t)nSettleSteps) << "the settles' steps, each taken under the hold";
  }
}

// A settle cut short after any of its own steps, of a Commit cut short after any
// of its steps, with its note whole or damaged, leaves what the next settle takes to
// the folder the settle left when it was not cut short: no backup is left without
// the note that names it, and no file put back is taken for one the note's decision
// contradicts. With the note whole, that is the old or the new set.
TEST_F(GroupReplace, ASettleCutShortAtAnyStepIsFinishedByTheNext) {
  for (bool bCopies : {false, true}) {
    SCOPED_TRACE(bCopies ? "backups copied" : "backups linked");
    CopiedBackups copies(bCopies);
    auto [old, steps, fresh] = CommitFromScratch();
    int nCuts = 0;
    for (size_t k = 0; k + 1 < steps.size(); ++k)
      for (bool bDamaged : {false, true}) {
        SCOPED_TRACE("the Commit cut short after step " + std::to_string(k + 1) + (bDamaged ? ", its note damaged" : ""));
        kit::FOLDER_STATE state = steps[k];
        bool bRollBack = kit::ReadLe32(state.files.at(kReplaceNote), 4) == kNoteRollBack;
        if (bDamaged) state.files[kReplaceNote].back() ^= 0x5A;  // the check sum
        std::string strFirst = guikit::MakeTempDir("settle_cut");
        ASSERT_EQ(1, kit::WriteFolderState(strFirst, state));
        std::vector<kit::FOLDER_STATE> settleSteps;
        int nSettled;
        {
          kit::ReplaceStepsScope scope(strFirst);
          nSettled = Settle(SetIn(strFirst));
          settleSteps = scope.Steps();
        }
        FOLDER settled = ReadFolder(strFirst);
        if (!bDamaged) {
          EXPECT_EQ(1, nSettled);
          EXPECT_TRUE((bRollBack ? old : fresh) == settled) << "settled to the " << (bRollBack ? "old" : "new") << " set";
        }
        for (size_t j = 0; j + 1 < settleSteps.size(); ++j) {
          SCOPED_TRACE("the settle cut short after step " + std::to_string(j + 1));
          settleSteps[j].files.erase(kFileSetLock);
          std::string strDir = guikit::MakeTempDir("settle_cut_again");
          ASSERT_EQ(1, kit::WriteFolderState(strDir, settleSteps[j]));
          EXPECT_EQ(nSettled, Settle(SetIn(strDir)));
          EXPECT_TRUE(settled == ReadFolder(strDir)) << testing::PrintToString(Names(ReadFolder(strDir))) << " against "
                                                     << testing::PrintToString(Names(settled));
          ++nCuts;
        }
      }
    EXPECT_LT(steps.size() * 2, (size_t)nCuts) << "settles of several steps";
  }
}

// Where a backup is only part of its file (a copy cut short, or one put there), a
// table whose temporary is still there was never touched: it keeps its bytes (far
// more than the backup's) and only the backup goes.
TEST_F(GroupReplace, AShortBackupBesideAnUntouchedTableIsOnlyRemoved) {
  WriteOld();
  ASSERT_EQ(1, SaveRow(Path("t2.dat"), std::string(500, 'o')));
  FOLDER old = ReadFolder(m_strDir);
  std::vector<kit::FOLDER_STATE> steps = CommitNewSteps();
  ASSERT_FALSE(steps.empty());
  kit::FOLDER_STATE noted = steps[0];  // the note written, every temporary whole
  ASSERT_GT(old["t2.dat"].size(), 100u);
  noted.files["t2.dat.Replace.bak"] = old["t2.dat"].substr(0, 20);
  std::string strDir = guikit::MakeTempDir("group_replace_short");
  ASSERT_EQ(1, kit::WriteFolderState(strDir, noted));
  EXPECT_EQ(1, Settle(SetIn(strDir)));
  EXPECT_TRUE(old == ReadFolder(strDir)) << "every file old, nothing beside them";
  EXPECT_NE(std::string::npos, Log().find("t2.dat.Replace.bak removed")) << Log();
}

// A backup made as a copy reaches the disk while it still has its temporary name,
// so that the name of a backup never stands for bytes the disk may not have.
TEST_F(GroupReplace, ACopiedBackupIsFlushedBeforeItTakesItsName) {
  m_strDir = guikit::MakeTempDir("group_replace_flush");
  CopiedBackups copies(true);
  WriteOld();
  kit::FlushLog flushes;
  ASSERT_TRUE(flushes.Kept()) << "no record of flushes: run through tools/test-entry.sh";
  CommitNewSteps();
  std::vector<std::string> flushed = flushes.FlushedIn(m_strDir);
  for (int i = 1; i < 4; ++i) {
    std::string strCopy = std::string(kMembers[i]) + ".Replace.bak.tmp";
    EXPECT_EQ(1, std::count(flushed.begin(), flushed.end(), strCopy)) << strCopy << " flushed once";
  }
}

// The target of t3 opened without shared delete right before its rename, as by
// another program, while the group looks at its temporary's name.
HANDLE s_hHeldTarget = INVALID_HANDLE_VALUE;
std::string s_strHoldAt, s_strHoldTarget;
void HoldTargetAtCheck(const char* lpPath) {
  if (s_hHeldTarget == INVALID_HANDLE_VALUE && lstrcmpiA(lpPath, s_strHoldAt.c_str()) == 0)
    s_hHeldTarget = CreateFileA(s_strHoldTarget.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

// A member that cannot be put in place: its target held open without shared delete
// by another program from right before its rename (its backup is made, a copy, which
// the hold leaves removable; the temporary cannot be renamed over the target), or
// from before the Commit (found before the backup is made). It keeps its old bytes, the members before it are put
// back, and no backup and no note is left. The failed rename is named in the report
// log: the step, the path and the system's error.
TEST_F(GroupReplace, AMemberThatCannotBePutInPlaceLeavesEveryOldFile) {
  for (bool bAtRename : {true, false}) {
    SCOPED_TRACE(bAtRename ? "held from right before its rename" : "held from before the Commit");
    SetUp();
    CopiedBackups copies(bAtRename);
    FOLDER old = WriteOld();
    std::vector<std::string> failed, notBack;
    int nBackups = 0;
    const size_t nLogBefore = Log().size();
    {
      kit::ReplaceStepsScope scope(m_strDir);
      DATA_FILE_GROUP group(Set());
      WriteNew(&group);
      s_hHeldTarget = INVALID_HANDLE_VALUE;
      s_strHoldAt = Path("t3.dat.tmp");
      s_strHoldTarget = Path("t3.dat");
      if (bAtRename)
        SetOwnCheckedProc(HoldTargetAtCheck);
      else
        HoldTargetAtCheck(s_strHoldAt.c_str());
      ASSERT_EQ(!bAtRename, s_hHeldTarget != INVALID_HANDLE_VALUE);
      EXPECT_EQ(0, group.Commit(&failed, &notBack));
      SetOwnCheckedProc(nullptr);
      EXPECT_NE(INVALID_HANDLE_VALUE, s_hHeldTarget) << "t3.dat held";
      if (s_hHeldTarget != INVALID_HANDLE_VALUE) CloseHandle(s_hHeldTarget);
      s_hHeldTarget = INVALID_HANDLE_VALUE;
      for (const kit::FOLDER_STATE& f : scope.Steps()) nBackups += (int)f.files.count("t3.dat.Replace.bak");
    }
    EXPECT_EQ(bAtRename, nBackups > 0) << "the first step, the backup";
    EXPECT_EQ(std::vector<std::string>{Path("t3.dat")}, failed);
    EXPECT_EQ(std::vector<std::string>(), notBack);
    EXPECT_TRUE(old == ReadFolder(m_strDir)) << "every file old, nothing beside them: "
                                             << testing::PrintToString(Names(ReadFolder(m_strDir)));
    std::string strLog = Log().substr(nLogBefore);
    if (bAtRename) {
      EXPECT_NE(std::string::npos,
                strLog.find("DataFile : a Commit step failed: rename in " + Path("t3.dat") + " (error "))
          << strLog;
    }
  }
}

// The temporary of t2 is held open (sharing everything) from the Commit's first step
// on, so once in place the new t2 cannot be moved over; t4 cannot be replaced. The
// Commit names t4 as failed and t2 as not put back, whose old bytes stay in its
// backup under the note; the next settling puts it back.
TEST_F(GroupReplace, APutBackThatFailsIsNamedAndSettledAtTheNextLoad) {
  FOLDER old = WriteOld();
  HANDLE hTarget = CreateFileA(Path("t4.dat").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, hTarget);
  std::vector<std::string> failed, notBack;
  {
    HeldNew held(Path("t2.dat.tmp"));
    DATA_FILE_GROUP group(Set());
    WriteNew(&group);
    EXPECT_EQ(0, group.Commit(&failed, &notBack));
    EXPECT_TRUE(held.Held());
  }
  CloseHandle(hTarget);
  EXPECT_EQ(std::vector<std::string>{Path("t4.dat")}, failed);
  EXPECT_EQ(std::vector<std::string>{Path("t2.dat")}, notBack);
  FOLDER now = ReadFolder(m_strDir);
  EXPECT_EQ(old["t2.dat"], now["t2.dat.Replace.bak"]) << "the old bytes are in the backup";
  EXPECT_NE(std::string::npos, now["t2.dat"].find("new 1"));
  EXPECT_EQ(1u, now.count(kReplaceNote));
  EXPECT_EQ(old["t3.dat"], now["t3.dat"]) << "put back";
  EXPECT_EQ(0u, now.count("t1.dat")) << "the new file removed";
  EXPECT_NE(std::string::npos, Log().find("t2.dat not put back, its old bytes are in ")) << Log();

  EXPECT_EQ(1, Settle(Set()));
  EXPECT_TRUE(old == ReadFolder(m_strDir)) << "every file old, nothing beside them";
  EXPECT_NE(std::string::npos, Log().find("a replace of 4 files cut short was rolled back"));
}

// A group whose put-back failed leaves its note; the next group beside it settles
// that first, so it never takes those backups for its own.
TEST_F(GroupReplace, TheNextGroupSettlesAReplaceLeftBeforeIt) {
  FOLDER old = WriteOld();
  HANDLE hTarget = CreateFileA(Path("t4.dat").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  {
    HeldNew held(Path("t2.dat.tmp"));
    DATA_FILE_GROUP group(Set());
    WriteNew(&group);
    EXPECT_EQ(0, group.Commit());
    EXPECT_TRUE(held.Held());
  }
  CloseHandle(hTarget);
  {
    DATA_FILE_GROUP group(Set());
    EXPECT_EQ(1, SaveRow(Path(kMembers[0]), "new 0", &group));
    FOLDER settled = ReadFolder(m_strDir);
    settled.erase("t1.dat.tmp");
    EXPECT_TRUE(old == settled) << "rolled back before the group's first temporary";
    for (int i = 1; i < 4; ++i) EXPECT_EQ(1, SaveRow(Path(kMembers[i]), "new " + std::to_string(i), &group));
    EXPECT_EQ(1, group.Commit());
  }
  FOLDER now = ReadFolder(m_strDir);
  EXPECT_EQ(std::vector<std::string>({"other.txt", "t1.dat", "t2.dat", "t3.dat", "t4.dat"}), Names(now));
  for (int i = 0; i < 4; ++i) EXPECT_NE(std::string::npos, now[kMembers[i]].find("new " + std::to_string(i))) << i;
}

// Without a note, temporaries beside the files go; a file named like a backup is
// the author's (a Commit removes its backups before its note), so it stays, also
// where its file is missing. A Commit beside such files keeps them, and is put in
// place; one whose backup's name is taken is not, and names it.
TEST_F(GroupReplace, WithoutANoteOnlyTemporariesGo) {
  FOLDER old = WriteOld();
  ASSERT_TRUE(MoveFileExA(Path("t2.dat").c_str(), Path("t2.dat.bak").c_str(), 0));
  kit::WriteFixture(Path("t3.dat.bak"), "the author's");
  kit::WriteFixture(Path("t3.dat.bak.tmp"), "the author's");
  kit::WriteFixture(Path("t3.dat.Replace.bak"), "the author's");
  kit::WriteFixture(Path("t4.dat.tmp"), "half");
  kit::WriteFixture(Path("t1.dat.tmp"), "half");
  kit::WriteFixture(Path(std::string(kReplaceNote) + ".tmp"), "half");
  FOLDER authors = ReadFolder(m_strDir);
  for (const char* lpTemp : {"t4.dat.tmp", "t1.dat.tmp", "Replace.dat.tmp"}) authors.erase(lpTemp);
  EXPECT_EQ(1, Settle(Set()));
  EXPECT_TRUE(authors == ReadFolder(m_strDir)) << "the author's files kept, the temporaries gone";
  EXPECT_NE(std::string::npos, Log().find("t4.dat.tmp removed")) << Log();

  std::vector<std::string> failed;
  {
    DATA_FILE_GROUP group(Set());
    WriteNew(&group);
    EXPECT_EQ(0, group.Commit(&failed));
  }
  EXPECT_EQ(std::vector<std::string>{Path("t3.dat.Replace.bak")}, failed);
  EXPECT_TRUE(authors == ReadFolder(m_strDir)) << "not put in place, every file kept";

  ASSERT_TRUE(DeleteFileA(Path("t3.dat.Replace.bak").c_str()));
  authors.erase("t3.dat.Replace.bak");
  {
    DATA_FILE_GROUP group(Set());
    WriteNew(&group);
    EXPECT_EQ(1, group.Commit());
  }
  EXPECT_EQ(1, Settle(Set()));
  FOLDER now = ReadFolder(m_strDir);
  for (int i = 0; i < 4; ++i) EXPECT_NE(std::string::npos, now[kMembers[i]].find("new " + std::to_string(i))) << i;
  for (const char* lpAuthors : {"t2.dat.bak", "t3.dat.bak", "t3.dat.bak.tmp"})
    EXPECT_EQ(authors[lpAuthors], now[lpAuthors]) << lpAuthors;
  EXPECT_EQ(authors.size() + 2, now.size()) << "the new t1 and t2 and nothing else beside them";
}

// A read-only target is refused before anything is written: a single record, a list
// file and a group alike keep every file's bytes and attributes, with nothing beside.
TEST_F(GroupReplace, AReadOnlyTargetIsNotWritten) {
  FOLDER old = WriteOld();
  ASSERT_TRUE(SetFileAttributesA(Path("t3.dat").c_str(), FILE_ATTRIBUTE_READONLY));
  std::vector<DWORD> attrs;
  for (const std::string& strPath : MemberPaths()) attrs.push_back(GetFileAttributesA(strPath.c_str()));
  cRow row;
  row.m_strText = "new";
  EXPECT_EQ(0, row.SaveToFile(Path("t3.dat").c_str()));
  EXPECT_EQ(0, SaveRow(Path("t3.dat"), "new"));
  std::vector<std::string> failed;
  {
    DATA_FILE_GROUP group(Set());
    for (int i = 0; i < 4; ++i) SaveRow(Path(kMembers[i]), "new", &group);
    EXPECT_EQ(0, group.Commit(&failed));
  }
  EXPECT_EQ(std::vector<std::string>{Path("t3.dat")}, failed);
  EXPECT_TRUE(old == ReadFolder(m_strDir)) << "every file old, nothing beside them";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(attrs[i], GetFileAttributesA(MemberPaths()[i].c_str())) << kMembers[i];
  EXPECT_NE(0u, attrs[2] & FILE_ATTRIBUTE_READONLY);
  SetFileAttributesA(Path("t3.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A note in the set's own format: version word, decision, names.
std::string NoteBytes(int nDecision, const std::vector<std::string>& names) {
  std::string strNames;
  for (const std::string& strName : names) strNames += kit::Str(strName);
  return kit::Le32(290) + kit::Le32((unsigned)nDecision) + kit::Vec((int)names.size(), strNames);
}

// A note handed in with the project, naming files outside the folder, devices, the
// folder itself, names the set does not have, or in an older or foreign form, beside
// a temporary of the set: no file outside the folder changes (the folder beside it
// and the one above, byte for byte, backups and temporaries of the victims too);
// every member keeps its bytes; the note and the temporary go, each named in the log.
TEST_F(GroupReplace, AHostileNoteTouchesNothingOutsideTheSet) {
  std::string strRoot = guikit::MakeTempDir("group_replace_hostile");
  std::string strDecoy = strRoot + "\\decoy";
  ASSERT_TRUE(CreateDirectoryA(strDecoy.c_str(), nullptr));
  struct Case {
    const char* lpName;
    std::string bytes;
  };
  std::string strAbsolute = strDecoy + "\\victim.txt";
  const std::string kOldForm = kit::Le32(290) + kit::Le32(2) + kit::Str("..\\decoy\\victim.txt") + kit::Ints({1, 1}) +
                               kit::Str("t3.dat") + kit::Ints({1, 0});
  const Case kCases[] = {
      {"a name outside the folder", NoteBytes(1, {"..\\decoy\\victim.txt", "t2.dat"})},
      {"the project's own file", NoteBytes(1, {"..\\Top.ini"})},
      {"an absolute path", NoteBytes(1, {strAbsolute})},
      {"forward slashes", NoteBytes(1, {"../decoy/victim.txt"})},
      {"a long path", NoteBytes(1, {"\\\\?\\" + strAbsolute})},
      {"devices", NoteBytes(1, {"CON", "NUL", "AUX", "COM1", "LPT1", "CONIN$"})},
      {"an empty name", NoteBytes(1, {""})},
      {"the folder", NoteBytes(1, {".", ".."})},
      {"a name the set does not have", NoteBytes(1, {"other.txt"})},
      {"a name twice", NoteBytes(1, {"t2.dat", "t2.dat"})},
      {"a member in other letters", NoteBytes(1, {"T3.DAT"})},
      {"an unknown decision", NoteBytes(3, {"t3.dat"})},
      {"bytes after the names", NoteBytes(1, {"t3.dat"}) + "x"},
      {"the older form with a flag of no old file", kOldForm},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lpName);
    SetUp();
    FOLDER old = WriteOld(true);
    kit::WriteFixture(strDecoy + "\\victim.txt", "victim");
    kit::WriteFixture(strDecoy + "\\victim.txt.bak", "its backup");
    kit::WriteFixture(strDecoy + "\\victim.txt.tmp", "its temporary");
    kit::WriteFixture(strRoot + "\\Top.ini", "top");
    kit::WriteFixture(strRoot + "\\Top.ini.bak", "top backup");
    FOLDER decoy = ReadFolder(strDecoy), root = ReadFolder(strRoot);
    kit::WriteFixture(Path("t2.dat.tmp"), "new bytes");
    kit::WriteFixture(Path(kReplaceNote), c.bytes);
    // The fixture's folder is not under strRoot; the note's relative names reach it
    // from a folder there.
    FILE_SET set = SetIn(m_strDir);
    std::string strBeside = strRoot + "\\db";
    CreateDirectoryA(strBeside.c_str(), nullptr);
    for (const auto& f : ReadFolder(m_strDir)) kit::WriteFixture(strBeside + "\\" + f.first, f.second);
    set.strFolder = strBeside + "\\";
    std::string strLogBefore = Log();
    EXPECT_EQ(1, Settle(set));
    EXPECT_TRUE(decoy == ReadFolder(strDecoy)) << "the folder beside";
    EXPECT_TRUE(root == ReadFolder(strRoot)) << "the folder above";
    EXPECT_TRUE(old == ReadFolder(strBeside)) << "every member kept, nothing beside them";
    std::string strLine = Log().substr(strLogBefore.size());
    EXPECT_NE(std::string::npos, strLine.find("Replace.dat unreadable")) << strLine;
    EXPECT_NE(std::string::npos, strLine.find("t2.dat.tmp removed")) << strLine;
    EXPECT_NE(std::string::npos, strLine.find("Replace.dat removed")) << strLine;
    for (const auto& f : ReadFolder(strBeside)) DeleteFileA((strBeside + "\\" + f.first).c_str());
  }
}

// A note in good order never removes a file: a member it names with neither its
// temporary nor its backup beside it keeps its bytes.
TEST_F(GroupReplace, ARollBackRemovesNoFile) {
  FOLDER old = WriteOld(true);
  kit::WriteFixture(Path("t2.dat.tmp"), "new bytes");
  kit::WriteFixture(Path(kReplaceNote), NoteBytes(1, {"t2.dat", "t3.dat", "t4.dat"}));
  EXPECT_EQ(1, Settle(Set()));
  EXPECT_TRUE(old == ReadFolder(m_strDir)) << "every member kept, nothing beside them";
}

// A replace cut short with t1 and t2 in place (their backups beside them), t3 and t4
// still old with their temporaries, and its note damaged: cut, emptied, random
// bytes, 50,000 or 2,000,000 names (22 MB, refused from their count without being
// held), a count of four thousand million. A temporary is left, so the backups go
// back: every member old, in well under a second. Once every temporary is gone
// every file is in place: the backups go, every member new.
TEST_F(GroupReplace, AnUnreadableNoteBesideACutShortReplaceNeverCostsTheOldBytes) {
  FOLDER old = WriteOld(true);
  std::vector<kit::FOLDER_STATE> steps = CommitNewSteps();
  // The note; a backup and a rename for each file; the note rewritten; the four
  // backups removed; the note removed.
  EXPECT_EQ(15u, steps.size());
  ASSERT_GT(steps.size(), 8u);
  const FOLDER fresh = ReadFolder(m_strDir);
  const kit::FOLDER_STATE& half = steps[4];      // t1 and t2 in place
  const kit::FOLDER_STATE& allIn = steps[8];     // every file in place, the note not yet rewritten
  ASSERT_EQ(1u, half.files.count("t3.dat.tmp"));
  ASSERT_EQ(0u, allIn.files.count("t4.dat.tmp"));
  std::string strNote = half.files.at(kReplaceNote);
  std::string strMany;
  for (int i = 0; i < 50000; ++i) strMany += kit::Str("t1.dat");
  std::string strMillions;
  for (int i = 0; i < 40; ++i) strMillions += strMany;
  std::string strRandom;
  for (int i = 0; i < 200; ++i) strRandom += (char)((i * 7919 + 13) & 0xFF);
  struct Case {
    const char* lpName;
    std::string bytes;
  };
  const Case kCases[] = {
      {"cut", strNote.substr(0, strNote.size() - 3)},
      {"empty", ""},
      {"random bytes", strRandom},
      {"50,000 names", kit::Le32(290) + kit::Le32(1) + kit::Vec(50000, strMany)},
      {"2,000,000 names", kit::Le32(290) + kit::Le32(1) + kit::Vec(2000000, strMillions)},
      {"a huge count", kit::Le32(290) + kit::Le32(1) + kit::Le32(0xFFFFFFF0u) + kit::Str("t1.dat")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lpName);
    for (const kit::FOLDER_STATE* lpState : {&half, &allIn}) {
      bool bTempLeft = lpState == &half;
      SCOPED_TRACE(bTempLeft ? "temporaries left" : "every file in place");
      kit::FOLDER_STATE state = *lpState;
      state.files[kReplaceNote] = c.bytes;
      std::string strDir = guikit::MakeTempDir("group_replace_unreadable");
      ASSERT_EQ(1, kit::WriteFolderState(strDir, state));
      SETTLE_FAILURE failure;
      int bSettled = -1;
      robust::COST cost = robust::Measure([&] { bSettled = Settle(SetIn(strDir), 1, &failure); });
      EXPECT_EQ(1, bSettled);
      EXPECT_LT(cost.dSeconds, 1.0);
      EXPECT_LT(cost.nMemoryRise, (SIZE_T)16 * 1024 * 1024) << "the names are not held";
      EXPECT_EQ(0, failure.bNoteUnreadable);
      EXPECT_TRUE((bTempLeft ? old : fresh) == ReadFolder(strDir))
          << (bTempLeft ? "every member old, nothing beside them" : "every member new, nothing beside them");
    }
  }
}

// After a Commit whose put-back failed, its note says to roll back whatever other
// saves do with the temporaries: a member saved alone afterwards (its temporary
// made and renamed away) leaves the decision as it was, and the next settle puts
// the others back. A group of one member settles that note before its own file.
TEST_F(GroupReplace, TheDecisionToRollBackOutlivesAnotherSave) {
  FOLDER old = WriteOld();
  auto failPutBack = [&] {
    HANDLE hTarget =
        CreateFileA(Path("t4.dat").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::vector<std::string> notBack;
    {
      HeldNew held(Path("t2.dat.tmp"));
      DATA_FILE_GROUP group(Set());
      WriteNew(&group);
      EXPECT_EQ(0, group.Commit(nullptr, &notBack));
      EXPECT_TRUE(held.Held());
    }
    CloseHandle(hTarget);
    EXPECT_EQ(std::vector<std::string>{Path("t2.dat")}, notBack);
  };
  failPutBack();
  EXPECT_EQ(1, SaveRow(Path("t4.dat"), "alone"));
  EXPECT_EQ(1, Settle(Set()));
  FOLDER now = ReadFolder(m_strDir);
  EXPECT_EQ(old["t2.dat"], now["t2.dat"]) << "put back";
  EXPECT_EQ(old["t3.dat"], now["t3.dat"]);
  EXPECT_NE(std::string::npos, now["t4.dat"].find("alone"));
  EXPECT_NE(std::string::npos, Log().find("a replace of 4 files cut short was rolled back")) << Log();

  SetUp();
  old = WriteOld();
  failPutBack();
  {
    DATA_FILE_GROUP group(Set());
    EXPECT_EQ(1, SaveRow(Path("t4.dat"), "alone", &group));
    EXPECT_EQ(1, group.Commit());
  }
  now = ReadFolder(m_strDir);
  EXPECT_EQ(std::vector<std::string>({"other.txt", "t2.dat", "t3.dat", "t4.dat"}), Names(now));
  EXPECT_EQ(old["t2.dat"], now["t2.dat"]) << "put back before the save";
  EXPECT_NE(std::string::npos, now["t4.dat"].find("alone"));
}

// A target made read-only after its temporary was written is refused at the
// Commit, before any step: every file and attribute kept, nothing beside them.
TEST_F(GroupReplace, ATargetMadeReadOnlyAfterItsTemporaryIsNotReplaced) {
  FOLDER old = WriteOld();
  std::vector<std::string> failed;
  size_t nSteps = 0;
  {
    DATA_FILE_GROUP group(Set());
    WriteNew(&group);
    ASSERT_TRUE(SetFileAttributesA(Path("t3.dat").c_str(), FILE_ATTRIBUTE_READONLY));
    kit::ReplaceStepsScope scope(m_strDir);
    EXPECT_EQ(0, group.Commit(&failed));
    nSteps = scope.Steps().size();
  }
  EXPECT_EQ(0u, nSteps) << "no step taken";
  EXPECT_EQ(std::vector<std::string>{Path("t3.dat")}, failed);
  EXPECT_TRUE(old == ReadFolder(m_strDir)) << "every file old, nothing beside them";
  EXPECT_NE(0u, GetFileAttributesA(Path("t3.dat").c_str()) & FILE_ATTRIBUTE_READONLY);
  SetFileAttributesA(Path("t3.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// While another program holds the set (here another thread), a settle waits a few
// seconds and then fails as busy, and a group writes no temporary and fails as
// busy; every file is kept. Once the hold is let go both go through.
TEST_F(GroupReplace, OneProgramAtATimeHoldsTheSet) {
  FOLDER old = WriteOld();
  kit::WriteFixture(Path("t4.dat.tmp"), "left");
  FOLDER before = ReadFolder(m_strDir);
  struct HOLD {
    std::string strFolder;
    HANDLE hHeld, hRelease;
  } hold = {Set().strFolder, CreateEventA(nullptr, TRUE, FALSE, nullptr), CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  HANDLE hThread = CreateThread(
      nullptr, 0,
      [](LPVOID lp) -> DWORD {
        HOLD* h = static_cast<HOLD*>(lp);
        FILE_SET_LOCK lock(h->strFolder);
        SetEvent(h->hHeld);
        WaitForSingleObject(h->hRelease, 60000);
        return lock.Held() ? 0 : 1;
      },
      &hold, 0, nullptr);
  ASSERT_NE(nullptr, hThread);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hold.hHeld, 10000)) << "the other holder";
  SETTLE_FAILURE failure;
  DWORD dwStart = GetTickCount();
  EXPECT_EQ(0, Settle(Set(), 1, &failure));
  EXPECT_GE(GetTickCount() - dwStart, 2500u) << "waited for the holder";
  EXPECT_EQ(FILE_SET_SAVING, failure.bBusy);
  std::vector<std::string> failed;
  {
    DATA_FILE_GROUP group(Set());
    EXPECT_EQ(0, SaveRow(Path("t1.dat"), "new", &group));
    EXPECT_EQ(0, group.Commit(&failed));
    EXPECT_EQ(FILE_SET_SAVING, group.WasBusy());
  }
  EXPECT_EQ(std::vector<std::string>{Path("t1.dat")}, failed);
  EXPECT_TRUE(before == ReadFolder(m_strDir)) << "every file kept";
  EXPECT_NE(std::string::npos, Log().find("another program is still saving")) << Log();
  SetEvent(hold.hRelease);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hThread, 10000));
  DWORD dwHeld = 1;
  GetExitCodeThread(hThread, &dwHeld);
  EXPECT_EQ(0u, dwHeld);
  CloseHandle(hThread);
  CloseHandle(hold.hHeld);
  CloseHandle(hold.hRelease);
  EXPECT_EQ(1, Settle(Set()));
  EXPECT_TRUE(old == ReadFolder(m_strDir)) << "settled once free";
}

// A real Commit of the project's sixteen tables over their old files, with backups
// linked and copied: from the group's first file and at every step of its Commit
// (the note written, each backup's copy and backup made, each table renamed in, the
// note rewritten, each backup removed, the note removed) another program finds the
// tables' folder held through every other spelling of it: its full path in capitals,
// its 8.3 short name, and a second drive letter; once the Commit has ended it takes
// the hold at once through each, and no hold is left among the tables.
TEST_F(GroupReplace, TheTablesAreHeldAtEveryStepOfTheirCommit) {
  kit::GlobalTablesScope tables;
  std::string strProject = m_strDir + "\\long project folder";
  ASSERT_TRUE(CreateDirectoryA(strProject.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((strProject + "\\data").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((strProject + "\\data\\database").c_str(), nullptr));
  kit::CurrentFolderScope in(strProject);
  const FILE_SET& set = ProjectTableSet();
  ASSERT_EQ(16u, set.names.size());
  char full[MAX_PATH];
  ASSERT_NE(0u, GetFullPathNameA(set.strFolder.c_str(), MAX_PATH, full, nullptr));
  CharUpperA(full);
  std::string strShort = kit::ShortSpelling(strProject);
  ASSERT_NE("", strShort) << "the project folder's short name";
  kit::DriveLetterScope drive(m_strDir);
  ASSERT_NE(0, drive.Letter()) << "a second drive letter";
  s_StepSpellings = {full, strShort + "\\data\\database\\", drive.Root() + "long project folder\\data\\database\\"};
  for (bool bCopies : {false, true}) {
    SCOPED_TRACE(bCopies ? "backups copied" : "backups linked");
    CopiedBackups copies(bCopies);
    {
      DATA_FILE_GROUP group(set);
      ASSERT_EQ(1, SaveProjectTables(&group));
      ASSERT_EQ(1, group.Commit()) << "the old tables";
    }
    s_StepHolds.clear();
    {
      DATA_FILE_GROUP group(set);
      ASSERT_EQ(1, SaveProjectTables(&group));
      for (const std::string& strSpelling : s_StepSpellings)
        EXPECT_EQ(FILE_SET_SAVING, TryHoldFromAnotherThread(strSpelling)) << "held from the group's first file, " << strSpelling;
      SetReplaceStepProc(TryHoldAtStep);
      EXPECT_EQ(1, group.Commit());
      SetReplaceStepProc(nullptr);
    }
    // The note; for each table a backup (first its copy, when copied) and the table
    // renamed in; the note rewritten; the sixteen backups removed; the note removed.
    EXPECT_EQ(bCopies ? 67u : 51u, s_StepHolds.size());
    std::string strFree;
    for (size_t k = 0; k < s_StepHolds.size(); ++k)
      if (s_StepHolds[k].second != FILE_SET_SAVING)
        strFree += "step " + std::to_string(k + 1) + " (" + s_StepHolds[k].first + "): " +
                   std::to_string(s_StepHolds[k].second) + "\n";
    EXPECT_EQ("", strFree) << "steps at which another program could take the tables";
    for (const std::string& strSpelling : s_StepSpellings)
      EXPECT_EQ(FILE_SET_FREE, TryHoldFromAnotherThread(strSpelling)) << "free once the Commit ended, " << strSpelling;
    EXPECT_EQ(1u, kit::ReadFolderFiles(strProject + "\\data\\database").count(kFileSetLock)) << "the hold's file stays";
  }
}

// After the first member was renamed in, another program of the host puts another
// file at a later member's temporary: the check of that name refuses it, and the
// put-back leaves every member its old bytes (a first member that had none goes),
// the file found kept at the name and nothing else beside them. When the first
// member's new file is held open by another program, so that its put-back cannot
// finish, it is named, the note stays, and the next settle puts it back.
TEST_F(GroupReplace, AnotherFileAtALaterTemporaryPutsEveryMemberBack) {
  struct Case {
    const char* lpWhat;
    int nAt;  // the member whose temporary is taken
    bool bFirstOld;
    bool bHeld;
  };
  const Case kCases[] = {
      {"t2's temporary, the first member new", 1, false, false},
      {"t2's temporary, the first member old", 1, true, false},
      {"t4's temporary, the first member old", 3, true, false},
      {"t3's temporary, the first member old and held open", 2, true, true},
  };
  static std::string s_strFirst, s_strTaken, s_strOther;
  static bool s_bHold, s_bTaken;
  static HANDLE s_hHeld;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lpWhat);
    SetUp();
    FOLDER old = WriteOld(c.bFirstOld);
    const std::string strOther = Path("other.dat");
    kit::WriteFixture(strOther, "another program's file");
    s_strFirst = Path(kMembers[0]);
    s_strTaken = Path(std::string(kMembers[c.nAt]) + ".tmp");
    s_strOther = strOther;
    s_bHold = c.bHeld;
    s_bTaken = false;
    s_hHeld = INVALID_HANDLE_VALUE;
    std::vector<std::string> failed, notBack;
    {
      DATA_FILE_GROUP group(Set());
      WriteNew(&group);
      SetReplaceStepProc([](const char* lpPath) {
        if (s_bTaken || s_strFirst != lpPath) return;
        s_bTaken = kit::RunHostShell("mv -f '" + kit::HostPath(s_strOther) + "' '" + kit::HostPath(s_strTaken) + "'");
        if (s_bHold)
          s_hHeld = CreateFileA(s_strFirst.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
      });
      EXPECT_EQ(0, group.Commit(&failed, &notBack));
      SetReplaceStepProc(nullptr);
    }
    ASSERT_TRUE(s_bTaken) << "the other file put at the name";
    EXPECT_EQ(std::vector<std::string>{Path(kMembers[c.nAt])}, failed);
    FOLDER expected = old;
    expected[std::string(kMembers[c.nAt]) + ".tmp"] = "another program's file";
    if (!c.bHeld) {
      EXPECT_EQ(std::vector<std::string>(), notBack);
      EXPECT_TRUE(expected == ReadFolder(m_strDir)) << testing::PrintToString(Names(ReadFolder(m_strDir)));
      continue;
    }
    ASSERT_NE(INVALID_HANDLE_VALUE, s_hHeld) << "the first member's new file held";
    CloseHandle(s_hHeld);
    EXPECT_EQ(std::vector<std::string>{s_strFirst}, notBack);
    FOLDER now = ReadFolder(m_strDir);
    EXPECT_EQ(1u, now.count(kReplaceNote)) << "the note stays";
    EXPECT_EQ(old["t1.dat"], now["t1.dat.Replace.bak"]) << "the old bytes in the backup";
    EXPECT_NE(std::string::npos, now["t1.dat"].find("new 0"));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(old[kMembers[i]], now[kMembers[i]]) << kMembers[i] << " put back";
    EXPECT_EQ(1, Settle(Set()));
    EXPECT_TRUE(old == ReadFolder(m_strDir)) << "settled: every file old, nothing beside them";
  }
}

// A backup or an empty backup that cannot be removed when its step comes (held open
// by another program without shared delete from a step of the Commit on): after the
// last file is in place, when a member's temporary is refused (another file put at
// its name), and at the put-back of a first member that had no old bytes. The
// Commit's result is as without the hold; the note stays while such a backup is
// left, so once the hold is let go the next settle leaves one whole set with nothing
// beside it, which the next group can replace.
TEST_F(GroupReplace, ABackupThatCannotBeRemovedKeepsTheNoteForTheSettle) {
  struct Case {
    const char* lpWhat;
    const char* lpHoldAt;  // the step after which the name is held
    const char* lpHold;
    const char* lpTaken;  // the temporary another file is put at then, or nullptr
  };
  const Case kCases[] = {
      {"a backup, after the last file is in place", "t2.dat", "t2.dat.Replace.bak", nullptr},
      {"the backup of a member refused", "t3.dat.Replace.bak", "t3.dat.Replace.bak", "t3.dat.tmp"},
      {"the empty backup of the new first member", "t1.dat.Replace.bak", "t1.dat.Replace.bak", "t3.dat.tmp"},
  };
  static std::string s_strHoldAt, s_strHold, s_strTaken, s_strOther;
  static HANDLE s_hHeld;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lpWhat);
    SetUp();
    FOLDER old = WriteOld();
    s_strHoldAt = Path(c.lpHoldAt);
    s_strHold = Path(c.lpHold);
    s_strTaken = c.lpTaken ? Path(c.lpTaken) : "";
    s_strOther = Path("other.dat");
    if (c.lpTaken) kit::WriteFixture(s_strOther, "another program's file");
    s_hHeld = INVALID_HANDLE_VALUE;
    std::vector<std::string> failed, notBack;
    int nCommitted = -1;
    {
      DATA_FILE_GROUP group(Set());
      WriteNew(&group);
      SetReplaceStepProc([](const char* lpPath) {
        if (s_hHeld != INVALID_HANDLE_VALUE || s_strHoldAt != lpPath) return;
        s_hHeld = CreateFileA(s_strHold.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
        if (!s_strTaken.empty())
          kit::RunHostShell("mv -f '" + kit::HostPath(s_strOther) + "' '" + kit::HostPath(s_strTaken) + "'");
      });
      nCommitted = group.Commit(&failed, &notBack);
      SetReplaceStepProc(nullptr);
    }
    ASSERT_NE(INVALID_HANDLE_VALUE, s_hHeld) << "held";
    CloseHandle(s_hHeld);
    EXPECT_EQ(c.lpTaken ? 0 : 1, nCommitted);
    EXPECT_EQ(c.lpTaken ? std::vector<std::string>{Path("t3.dat")} : std::vector<std::string>(), failed);
    EXPECT_EQ(std::vector<std::string>(), notBack);
    FOLDER now = ReadFolder(m_strDir);
    EXPECT_EQ(1u, now.count(c.lpHold)) << "not removed while held";
    EXPECT_EQ(1u, now.count(kReplaceNote)) << "the note stays for it";
    if (!c.lpTaken) {
      // A settle that cannot remove it either leaves the note for the next one.
      HANDLE hAgain = CreateFileA(s_strHold.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(INVALID_HANDLE_VALUE, hAgain);
      EXPECT_EQ(1, Settle(Set()));
      CloseHandle(hAgain);
      FOLDER held = ReadFolder(m_strDir);
      EXPECT_EQ(1u, held.count(c.lpHold));
      EXPECT_EQ(1u, held.count(kReplaceNote)) << "the note stays while its backup is held";
    }
    EXPECT_EQ(1, Settle(Set()));
    FOLDER expected = old;
    if (!c.lpTaken) {
      for (int i = 0; i < 4; ++i) expected[kMembers[i]] = now[kMembers[i]];
    }
    EXPECT_TRUE(expected == ReadFolder(m_strDir)) << (c.lpTaken ? "the old set" : "the new set") << ", nothing beside: "
                                                  << testing::PrintToString(Names(ReadFolder(m_strDir)));
    if (!c.lpTaken) {
      for (int i = 0; i < 4; ++i) EXPECT_NE(std::string::npos, now[kMembers[i]].find("new " + std::to_string(i))) << i;
    }
    DATA_FILE_GROUP next(Set());
    WriteNew(&next);
    EXPECT_EQ(1, next.Commit()) << "the next group replaces the set";
  }
}

// The stack below the caller filled with h, as earlier calls leave their values.
__attribute__((noinline)) void FillStackWith(HANDLE h) {
  volatile HANDLE fill[16384];
  for (volatile HANDLE& v : fill) v = h;
}

// A host command that a test runs (a shell command, a drive letter mapped and
// removed) closes no handle of the test's process: Wine leaves values from its stack
// in a host program's process information, which can be handles the process holds,
// such as a Commit's temporaries. The stack is filled with the handle first.
TEST(HostCommand, ClosesNoHandleOfTheTest) {
  std::string strDir = guikit::MakeTempDir("host_command");
  struct Case {
    const char* lpWhat;
    bool (*lpfnRun)(const std::string& strDir);
  };
  const Case kCases[] = {
      {"a shell command", [](const std::string&) { return kit::RunHostShell("true"); }},
      {"a drive letter mapped and removed",
       [](const std::string& strDir) { return kit::DriveLetterScope(strDir).Letter() != 0; }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lpWhat);
    HANDLE hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(nullptr, hEvent);
    FillStackWith(hEvent);
    EXPECT_TRUE(c.lpfnRun(strDir));
    DWORD dwFlags;
    EXPECT_TRUE(GetHandleInformation(hEvent, &dwFlags)) << "the handle is still open";
    CloseHandle(hEvent);
  }
}

// A drive letter that comes to lead to the set's folder while the Commit puts its
// files in place (mapped after the first rename, and seen by the system before
// the next step): each target is still the file put in place, and the Commit puts
// every file in place, with nothing beside them.
TEST_F(GroupReplace, ADriveLetterMappedToTheFolderDuringTheCommitChangesNoFile) {
  static std::string s_strMapDir, s_strFirstRename;
  static std::unique_ptr<kit::DriveLetterScope> s_lpDrive;
  s_strMapDir = m_strDir;
  s_strFirstRename = Path(kMembers[0]);
  WriteOld();
  int nCommitted = 0;
  {
    DATA_FILE_GROUP group(Set());
    WriteNew(&group);
    SetReplaceStepProc([](const char* lpPath) {
      if (s_lpDrive || s_strFirstRename != lpPath) return;
      s_lpDrive.reset(new kit::DriveLetterScope(s_strMapDir));
    });
    nCommitted = group.Commit();
    SetReplaceStepProc(nullptr);
  }
  // The letter goes before any check, also when one fails.
  bool bMapped = s_lpDrive && s_lpDrive->Letter();
  s_lpDrive.reset();
  ASSERT_TRUE(bMapped) << "a drive letter mapped during the Commit";
  EXPECT_EQ(1, nCommitted) << Log();
  FOLDER now = ReadFolder(m_strDir);
  EXPECT_EQ(std::vector<std::string>({"other.txt", "t1.dat", "t2.dat", "t3.dat", "t4.dat"}), Names(now));
  for (int i = 0; i < 4; ++i) EXPECT_NE(std::string::npos, now[kMembers[i]].find("new " + std::to_string(i))) << i;
}

// Leftovers a project unpacked from an archive can carry: host symbolic links named
// like a temporary or a backup, leading to a file or a folder beside the set's
// folder or to nothing there, and folders so named. Without a note the settle
// leaves each alone, naming it, and removes the plain temporary beside; under a
// roll-back note none is used: the settle fails naming it, every file kept, as it
// does for a link to nothing at the note's own name. A save's stale temporary that
// is a link, one to nothing too, stays too. Nothing outside the folder changes, nor
// in it (the host's whole trees, links not followed).
TEST_F(GroupReplace, LeftoversThatAreLinksOrFoldersAreLeftAlone) {
  ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\group_replace_links"));
  std::string strRoot = guikit::MakeTempDir("group_replace_links");
  std::string strOut = strRoot + "\\outside";
  ASSERT_TRUE(CreateDirectoryA(strOut.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((strOut + "\\folder").c_str(), nullptr));
  kit::WriteFixture(strOut + "\\victim.dat", "victim bytes");
  kit::WriteFixture(strOut + "\\folder\\inner.dat", "inner bytes");
  const std::string strOutside = kit::HostTreeSums(strOut);
  ASSERT_NE("", strOutside);
  WriteOld();
  std::vector<kit::FOLDER_STATE> steps = CommitNewSteps();
  ASSERT_GT(steps.size(), 5u);
  const kit::FOLDER_STATE& cut = steps[4];  // t2 renamed in, its old bytes in its backup; t3 and t4 not yet
  ASSERT_EQ(1u, cut.files.count("t2.dat.Replace.bak"));
  ASSERT_EQ(0u, cut.files.count("t2.dat.tmp"));
  ASSERT_EQ(1u, cut.files.count("t3.dat.tmp"));
  enum { LINK_TO_FILE, LINK_TO_FOLDER, LINK_TO_NOTHING, FOLDER_ITSELF };
  struct Case {
    const char* lpWhat;
    bool bNote;
    const char* lpName;
    int nKind;
  };
  const Case kCases[] = {
      {"a temporary linked to a file", false, "t2.dat.tmp", LINK_TO_FILE},
      {"a temporary linked to a folder", false, "t3.dat.tmp", LINK_TO_FOLDER},
      {"a folder for a temporary", false, "t4.dat.tmp", FOLDER_ITSELF},
      {"the note's temporary linked", false, "Replace.dat.tmp", LINK_TO_FILE},
      {"a backup linked to a file", true, "t2.dat.Replace.bak", LINK_TO_FILE},
      {"a backup linked to a folder", true, "t2.dat.Replace.bak", LINK_TO_FOLDER},
      {"a folder for a backup", true, "t2.dat.Replace.bak", FOLDER_ITSELF},
      {"a temporary linked to a file", true, "t3.dat.tmp", LINK_TO_FILE},
      {"a temporary linked to nothing", false, "t2.dat.tmp", LINK_TO_NOTHING},
      {"a backup linked to nothing", true, "t2.dat.Replace.bak", LINK_TO_NOTHING},
      {"a temporary linked to nothing", true, "t3.dat.tmp", LINK_TO_NOTHING},
      {"the note linked to nothing", true, "Replace.dat", LINK_TO_NOTHING},
  };
  int nCase = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.bNote ? "a roll-back note, " : "no note, ") + c.lpWhat);
    std::string strDir = strRoot + "\\db" + std::to_string(++nCase);
    ASSERT_TRUE(CreateDirectoryA(strDir.c_str(), nullptr));
    kit::FOLDER_STATE state;
    if (c.bNote) {
      state = cut;
      state.files.erase(c.lpName);
      state.links.erase(c.lpName);
    } else {
      state.files = ReadFolder(m_strDir);
    }
    ASSERT_EQ(1, kit::WriteFolderState(strDir, state));
    kit::WriteFixture(strDir + "\\" + kFileSetLock, "");  // as every holder leaves it
    std::string strLeft = strDir + "\\" + c.lpName;
    if (c.nKind == FOLDER_ITSELF)
      ASSERT_TRUE(CreateDirectoryA(strLeft.c_str(), nullptr));
    else
      ASSERT_TRUE(kit::MakeHostLink(strLeft, strOut + (c.nKind == LINK_TO_FILE     ? "\\victim.dat"
                                                       : c.nKind == LINK_TO_FOLDER ? "\\folder"
                                                                                   : "\\nothing.dat")));
    const std::string strBefore = kit::HostTreeSums(strDir);
    if (!c.bNote) kit::WriteFixture(strDir + "\\t1.dat.tmp", "a plain temporary");
    std::string strLogBefore = Log();
    SETTLE_FAILURE failure;
    EXPECT_EQ(c.bNote ? 0 : 1, Settle(SetIn(strDir), 1, &failure));
    EXPECT_EQ(strOutside, kit::HostTreeSums(strOut)) << "outside the folder";
    EXPECT_EQ(strBefore, kit::HostTreeSums(strDir)) << "in the folder: the plain temporary gone, all else kept";
    if (c.bNote) {
      EXPECT_EQ(std::vector<std::string>{strLeft}, failure.foreign);
    }
    std::string strLine = Log().substr(strLogBefore.size());
    EXPECT_NE(std::string::npos, strLine.find(strLeft + " is not a file this program leaves")) << strLine;
  }
  for (const char* lpTo : {"\\victim.dat", "\\nothing.dat"}) {
    SCOPED_TRACE(std::string("a stale temporary linked to ") + lpTo);
    std::string strAlone = strRoot + "\\alone.dat";
    ASSERT_TRUE(kit::RemoveHostTree(strAlone + ".tmp"));
    ASSERT_TRUE(kit::MakeHostLink(strAlone + ".tmp", strOut + lpTo));
    EXPECT_EQ(0, RemoveStaleTemporary(strAlone));
    EXPECT_EQ(LEFTOVER_FOREIGN, LeftoverKind(strAlone + ".tmp"));
  }
  EXPECT_EQ(strOutside, kit::HostTreeSums(strOut)) << "outside the folder";
  EXPECT_TRUE(kit::RemoveHostTree(strRoot));
}

// The lines of a host tree but its folder's own (its size follows its entries) and
// the set's hold.
std::string TreeWithoutHold(const std::string& strSums) {
  std::string strKept;
  for (size_t nAt = 0; nAt < strSums.size();) {
    size_t nEnd = strSums.find('\n', nAt);
    std::string strLine = strSums.substr(nAt, nEnd == std::string::npos ? std::string::npos : nEnd + 1 - nAt);
    nAt = nEnd == std::string::npos ? strSums.size() : nEnd + 1;
    if (strLine.compare(0, 4, "d . ") != 0 && strLine.find(kFileSetLock) == std::string::npos) strKept += strLine;
  }
  return strKept;
}

// A link put at a member's temporary by another program of the host while the
// group waits for its Commit: to a file beside the folder or to another member;
// before the Commit looks at the name, or between the look and the rename. The
// Commit fails naming that member once, and rolls back: every member has its old
// bytes (the new first member goes), nothing is left beside them, the link stays
// where it was put before the look and is gone after it (the old bytes went back
// over it), and nothing beside the folder changes (the host's whole trees). With the
// look, the report log names the temporary; after it, the member.
TEST_F(GroupReplace, ALinkSwappedInAtATemporaryIsNeverPutInPlace) {
  ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\group_replace_swap"));
  const std::string strRoot = guikit::MakeTempDir("group_replace_swap");
  const std::string strOut = strRoot + "\\outside";
  ASSERT_TRUE(CreateDirectoryA(strOut.c_str(), nullptr));
  kit::WriteFixture(strOut + "\\victim.dat", "victim bytes");
  const std::string strOutside = kit::HostTreeSums(strOut);
  ASSERT_NE("", strOutside);
  struct Case {
    const char* lpWhat;
    bool bToMember;  // to t3.dat
    bool bAtCheck;   // between the look and the rename
  };
  const Case kCases[] = {
      {"a link to a file beside the folder, before the look", false, false},
      {"a link to another member, before the look", true, false},
      {"a link to a file beside the folder, after the look", false, true},
      {"a link to another member, after the look", true, true},
  };
  int nCase = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lpWhat);
    m_strDir = strRoot + "\\db" + std::to_string(++nCase);
    ASSERT_TRUE(CreateDirectoryA(m_strDir.c_str(), nullptr));
    WriteOld();
    const std::string strInside = TreeWithoutHold(kit::HostTreeSums(m_strDir));
    ASSERT_NE("", strInside);
    const std::string strTemp = Path("t2.dat.tmp");
    const std::string strTarget = c.bToMember ? Path("t3.dat") : strOut + "\\victim.dat";
    const size_t nLogBefore = Log().size();
    std::vector<std::string> failed, notBack;
    {
      DATA_FILE_GROUP group(Set());
      WriteNew(&group);
      if (c.bAtCheck) {
        swaplink::AtCheck swap(strTemp, strTarget);
        EXPECT_EQ(0, group.Commit(&failed, &notBack));
        EXPECT_TRUE(swap.Done()) << "the link put at the name between the look and the rename";
      } else {
        EXPECT_TRUE(swaplink::SwapInHostLink(strTemp, strTarget));
        EXPECT_EQ(0, group.Commit(&failed, &notBack));
      }
    }
    EXPECT_EQ(std::vector<std::string>{Path("t2.dat")}, failed);
    EXPECT_EQ(std::vector<std::string>(), notBack);
    EXPECT_EQ(strOutside, kit::HostTreeSums(strOut)) << "beside the folder";
    std::string strLog = Log().substr(nLogBefore);
    if (c.bAtCheck) {
      EXPECT_NE(std::string::npos,
                strLog.find("DataFile : " + Path("t2.dat") + " is not the file this program wrote after its rename"))
          << strLog;
    } else {
      EXPECT_EQ(LEFTOVER_FOREIGN, LeftoverKind(strTemp)) << "the link kept";
      ASSERT_TRUE(kit::RunHostShell("rm '" + kit::HostPath(strTemp) + "'"));
      EXPECT_NE(std::string::npos,
                strLog.find("DataFile : " + strTemp + " is no longer the file this program wrote"))
          << strLog;
    }
    EXPECT_EQ(strInside, TreeWithoutHold(kit::HostTreeSums(m_strDir))) << "in the folder, but for the link";
  }
  EXPECT_TRUE(kit::RemoveHostTree(strRoot));
}

// A real Commit cut short after each step, the decision of its note turned to the
// other, once with a check sum to match and once without, or which tables had old
// bytes turned: the settle never follows a decision the files contradict, nor flags
// its check sum does not match. Every member old, or every member new, or every
// file kept with the note named unreadable. A stray temporary too short to be a
// group's, beside a Commit cut past its point of no return with its note damaged,
// is not the Commit's: every member new.
TEST_F(GroupReplace, ADecisionTheFilesContradictIsNotFollowed) {
  for (bool bCopies : {false, true}) {
    SCOPED_TRACE(bCopies ? "backups copied" : "backups linked");
    CopiedBackups copies(bCopies);
    auto [old, steps, fresh] = CommitFromScratch();
    const std::vector<std::string> names(kMembers, kMembers + 4);
    int nOld = 0, nNew = 0, nStray = 0;
    for (size_t k = 0; k < steps.size(); ++k) {
      if (!steps[k].files.count(kReplaceNote)) continue;
      unsigned nDecision = kit::ReadLe32(steps[k].files.at(kReplaceNote), 4);
      unsigned nFlipped = nDecision == kNoteRollBack ? kNoteFinish : kNoteRollBack;
      enum { FLIPPED_SUMMED, FLIPPED, FLAGS_TURNED };
      for (int nHow : {FLIPPED_SUMMED, FLIPPED, FLAGS_TURNED}) {
        SCOPED_TRACE("cut short after step " + std::to_string(k + 1) +
                     (nHow == FLIPPED_SUMMED ? ", summed" : nHow == FLIPPED ? ", its sum kept" : ", its flags turned"));
        kit::FOLDER_STATE state = steps[k];
        std::string& strNote = state.files[kReplaceNote];
        if (nHow == FLIPPED_SUMMED) {
          strNote = kit::NewNoteBytes(nFlipped, names, {0, 1, 1, 1});
        } else if (nHow == FLIPPED) {
          strNote.replace(4, 4, kit::Le32(nFlipped));
        } else {
          // Which tables had old bytes turned, the check sum left as it was.
          std::string strSum = strNote.substr(strNote.size() - 4);
          strNote = kit::NewNoteBytes(nDecision, names, {1, 0, 0, 0});
          strNote.replace(strNote.size() - 4, 4, strSum);
        }
        std::string strDir = guikit::MakeTempDir("group_replace_flipped");
        ASSERT_EQ(1, kit::WriteFolderState(strDir, state));
        FOLDER before = ReadFolder(strDir);
        SETTLE_FAILURE failure;
        int bSettled = Settle(SetIn(strDir), 1, &failure);
        FOLDER now = ReadFolder(strDir);
        if (bSettled) {
          EXPECT_TRUE(now == old || now == fresh) << "one whole set";
          (now == old ? nOld : nNew) += 1;
        } else {
          EXPECT_TRUE(now == before) << "every file kept";
          EXPECT_EQ(1, failure.bNoteUnreadable);
        }
      }
      if (nDecision != kNoteFinish || steps[k].files.size() == fresh.size() + 1) continue;
      SCOPED_TRACE("a stray temporary after step " + std::to_string(k + 1));
      kit::FOLDER_STATE state = steps[k];
      state.files["t3.dat.tmp"] = "";
      state.files[kReplaceNote].resize(state.files[kReplaceNote].size() - 3);
      std::string strDir = guikit::MakeTempDir("group_replace_stray");
      ASSERT_EQ(1, kit::WriteFolderState(strDir, state));
      EXPECT_EQ(1, Settle(SetIn(strDir)));
      EXPECT_TRUE(fresh == ReadFolder(strDir)) << "every member new, nothing beside them";
      ++nStray;
    }
    EXPECT_LT(0, nOld);
    EXPECT_LT(0, nNew);
    EXPECT_EQ(4, nStray) << "after the rewrite and after each backup removed but the last";
  }
}

std::string s_strRolledBackAt;  // the target whose rename another program answers

// Another program that does not see the hold rolls the Commit back as its settle
// would once the target s_strRolledBackAt is renamed in: each file put in place
// gets its backup back, the temporaries left and the note go. It is a program of
// the host, which the Commit's open handles do not keep out, as they keep out the
// programs of its Wine server.
void RollBackUnderTheHold(const char* lpPath) {
  if (s_strRolledBackAt != lpPath) return;
  std::string strDir = kit::HostPath(s_strRolledBackAt.substr(0, s_strRolledBackAt.rfind('\\')));
  std::string strCommand = "cd '" + strDir + "'";
  for (const char* lpName : kMembers)
    strCommand += std::string(" && { [ ! -e ") + lpName + ".Replace.bak ] || mv -f " + lpName + ".Replace.bak " +
                  lpName + "; } && rm -f " + lpName + ".tmp";
  kit::RunHostShell(strCommand + " && rm -f " + kReplaceNote);
}

// A Commit rolled back under it by a program that did not see the hold, after its
// last rename or after its second: it fails, names the files it could not save and
// no backup that is not there, and leaves the old set with nothing beside it.
TEST_F(GroupReplace, ACommitRolledBackUnderItIsNotSaidToBeSaved) {
  for (const char* lpAt : {"t4.dat", "t2.dat"}) {
    SCOPED_TRACE(std::string("rolled back after ") + lpAt + " was renamed in");
    SetUp();
    FOLDER old = WriteOld(true);
    DATA_FILE_GROUP group(Set());
    WriteNew(&group);
    s_strRolledBackAt = Path(lpAt);
    SetReplaceStepProc(RollBackUnderTheHold);
    std::vector<std::string> failed, notBack;
    EXPECT_EQ(0, group.Commit(&failed, &notBack));
    SetReplaceStepProc(nullptr);
    EXPECT_EQ(std::vector<std::string>(), notBack) << "no backup named";
    EXPECT_NE(failed.end(), std::find(failed.begin(), failed.end(), Path(lpAt))) << "the file rolled back is named";
    EXPECT_TRUE(old == ReadFolder(m_strDir)) << "the old set, nothing beside it";
  }
}

// A note an older build left: decision 1 or 2, the names, backups "<file>.bak".
// Roll back: the file put in place gets its old bytes back, the one whose temporary
// is left keeps its own. Finish: the backup goes.
TEST_F(GroupReplace, AnOlderBuildsNoteIsSettled) {
  for (bool bRollBack : {true, false}) {
    SCOPED_TRACE(bRollBack ? "roll back" : "finish");
    SetUp();
    FOLDER old = WriteOld(true);
    ASSERT_TRUE(MoveFileExA(Path("t2.dat").c_str(), Path("t2.dat.bak").c_str(), 0));
    ASSERT_EQ(1, SaveRow(Path("t2.dat"), "new 1"));
    FOLDER fresh = old;
    fresh["t2.dat"] = ReadFolder(m_strDir)["t2.dat"];
    if (bRollBack) kit::WriteFixture(Path("t3.dat.tmp"), "new bytes");
    kit::WriteFixture(Path(kReplaceNote), NoteBytes(bRollBack ? 1 : 2, {"t2.dat", "t3.dat"}));
    EXPECT_EQ(1, Settle(Set()));
    EXPECT_TRUE((bRollBack ? old : fresh) == ReadFolder(m_strDir)) << "one set, nothing beside it";
  }
}

// A damaged note with no temporary of the set left: every file was put in place,
// so the set is the new one whatever build cut it short. An older build's cut past
// its point of no return (backups "<file>.bak" for t3 and t4, those of t1 and t2
// removed, a stray empty temporary) and an author's own t1.dat.bak beside the set:
// the settle keeps every member as it is, removes the note, and keeps each
// "<file>.bak" (it may be the author's), naming it.
TEST_F(GroupReplace, ADamagedNoteWithNoTemporaryLeftKeepsTheNewSet) {
  for (bool bOlderCut : {true, false}) {
    SCOPED_TRACE(bOlderCut ? "an older build's cut" : "an author's .bak");
    SetUp();
    FOLDER old = WriteOld(true);
    std::vector<const char*> baks;
    if (bOlderCut) {
      for (int i : {2, 3}) ASSERT_TRUE(MoveFileExA(Path(kMembers[i]).c_str(), (Path(kMembers[i]) + ".bak").c_str(), 0));
      for (int i = 0; i < 4; ++i) ASSERT_EQ(1, SaveRow(Path(kMembers[i]), "new " + std::to_string(i)));
      kit::WriteFixture(Path("t2.dat.tmp"), "");
      baks = {"t3.dat.bak", "t4.dat.bak"};
    } else {
      kit::WriteFixture(Path("t1.dat.bak"), "the author's older copy");
      baks = {"t1.dat.bak"};
    }
    FOLDER expected = ReadFolder(m_strDir);
    expected.erase("t2.dat.tmp");
    kit::WriteFixture(Path(kReplaceNote), "damaged");
    SETTLE_FAILURE failure;
    EXPECT_EQ(1, Settle(Set(), 1, &failure));
    EXPECT_TRUE(expected == ReadFolder(m_strDir)) << "every member as it is, each .bak kept, nothing else beside";
    for (const char* lpBak : baks)
      EXPECT_NE(std::string::npos, Log().find(Path(lpBak) + " kept: an older build's backup, or the author's own file"))
          << Log();
    EXPECT_EQ(std::string::npos, Log().find(".tmp is left")) << Log();
  }
}

// A Commit that put its files back itself, cut short in that (t3 back, t1 and t2
// still in place, t4 never), its note then damaged: the settle cannot tell which
// files are whole and keeps them all. Its message names every table by what to do
// with it; done as told, the tables are the old set, nothing beside them.
TEST_F(GroupReplace, TheAdviceForAnUnreadableNoteLeadsToOneSet) {
  FOLDER old = WriteOld();
  std::vector<kit::FOLDER_STATE> steps = CommitNewSteps();
  ASSERT_GT(steps.size(), 7u);
  kit::FOLDER_STATE state = steps[6];  // t1, t2 and t3 in place, t4 not yet
  ASSERT_EQ(0u, state.files.count("t3.dat.tmp"));
  ASSERT_EQ(1u, state.files.count("t4.dat.tmp"));
  state.files["t3.dat"] = state.files.at("t3.dat.Replace.bak");
  state.files.erase("t3.dat.Replace.bak");
  state.links.erase("t3.dat.Replace.bak");
  state.files[kReplaceNote] = "damaged";
  std::string strDir = guikit::MakeTempDir("group_replace_advice");
  ASSERT_EQ(1, kit::WriteFolderState(strDir, state));
  FOLDER before = ReadFolder(strDir);
  FILE_SET set = SetIn(strDir);
  SETTLE_FAILURE failure;
  EXPECT_EQ(0, Settle(set, 1, &failure));
  EXPECT_TRUE(before == ReadFolder(strDir)) << "every file kept";
  const std::string strText = SettleFailureText(set, failure);
  auto path = [&](const char* lpName) { return strDir + "\\" + lpName; };
  for (const char* lpName : {"t1.dat", "t2.dat", "t4.dat", kReplaceNote})
    EXPECT_NE(std::string::npos, strText.find(path(lpName))) << lpName << " not named in\n" << strText;
  EXPECT_EQ(std::string::npos, strText.find(path("t3.dat"))) << "t3 is old already\n" << strText;
  EXPECT_EQ(std::vector<std::string>{path("t2.dat")}, failure.withBackup);
  EXPECT_EQ(std::vector<std::string>{path("t1.dat")}, failure.withoutOld);
  EXPECT_EQ(std::vector<std::string>{path("t4.dat")}, failure.withTemporary);
  for (const std::string& strPath : failure.withBackup)
    EXPECT_TRUE(MoveFileExA((strPath + failure.strBackupSuffix).c_str(), strPath.c_str(), MOVEFILE_REPLACE_EXISTING));
  for (const std::string& strPath : failure.withoutOld) {
    EXPECT_TRUE(DeleteFileA(strPath.c_str()));
    EXPECT_TRUE(DeleteFileA((strPath + failure.strBackupSuffix).c_str()));
  }
  for (const std::string& strPath : failure.withTemporary) EXPECT_TRUE(DeleteFileA((strPath + ".tmp").c_str()));
  EXPECT_TRUE(DeleteFileA(path(kReplaceNote).c_str()));
  EXPECT_TRUE(old == ReadFolder(strDir)) << "the old set, nothing beside it";
}

// Programs reading the set share it, through any spelling, and keep every writer
// out: a settle waits a few seconds and fails as "reading", a group writes no
// temporary and fails so, every file kept. Once the readers let go the hold is
// gone from the folder and a settle goes through.
TEST_F(GroupReplace, ReadersShareTheSetAndKeepEveryWriterOut) {
  FOLDER old = WriteOld();
  kit::WriteFixture(Path("t4.dat.tmp"), "left");
  FOLDER before = ReadFolder(m_strDir);
  std::string strShort = kit::ShortSpelling(m_strDir);
  ASSERT_NE("", strShort);
  {
    FILE_SET_LOCK reader(strShort + "\\", FILE_SET_READ, 0);
    ASSERT_EQ(1, reader.Held());
    EXPECT_EQ(FILE_SET_FREE, TryHoldFromAnotherThread(Set().strFolder, FILE_SET_READ)) << "a second reader";
    EXPECT_EQ(FILE_SET_READING, TryHoldFromAnotherThread(Set().strFolder)) << "a writer";
    SETTLE_FAILURE failure;
    DWORD dwStart = GetTickCount();
    EXPECT_EQ(0, Settle(Set(), 1, &failure));
    EXPECT_GE(GetTickCount() - dwStart, 2500u) << "waited for the reader";
    EXPECT_EQ(FILE_SET_READING, failure.bBusy);
    std::vector<std::string> failed;
    {
      DATA_FILE_GROUP group(Set());
      EXPECT_EQ(0, SaveRow(Path("t1.dat"), "new", &group));
      EXPECT_EQ(0, group.Commit(&failed));
      EXPECT_EQ(FILE_SET_READING, group.WasBusy());
    }
    EXPECT_EQ(std::vector<std::string>{Path("t1.dat")}, failed);
    EXPECT_TRUE(before == ReadFolder(m_strDir)) << "every file kept";
    EXPECT_NE(std::string::npos, Log().find("another program is still reading")) << Log();
  }
  EXPECT_EQ(1u, kit::ReadFolderFiles(m_strDir).count(kFileSetLock)) << "the hold's file stays";
  EXPECT_EQ(1, Settle(Set()));
  EXPECT_TRUE(old == ReadFolder(m_strDir)) << "settled once free";
}

}  // namespace
