// A group's files put in place under its note: a commit cut short at any step is
// settled to one set, a second step that fails leaves the old file, a put-back that
// fails is named and settled later, a read-only target is never written.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "base/log.h"
#include "model/container.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/cutshort.h"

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

FOLDER ReadFolder(const std::string& strDir) { return kit::ReadFolderFiles(strDir); }

std::vector<std::string> Names(const FOLDER& files) {
  std::vector<std::string> v;
  for (const auto& f : files) v.push_back(f.first);
  return v;
}

const char* const kMembers[] = {"t1.dat", "t2.dat", "t3.dat", "t4.dat"};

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
  // The first member is new; the others hold old bytes. Returns the old folder.
  FOLDER WriteOld() {
    for (int i = 1; i < 4; ++i) EXPECT_EQ(1, SaveRow(Path(kMembers[i]), "old " + std::to_string(i)));
    kit::WriteFixture(Path("other.txt"), "not a member");
    return ReadFolder(m_strDir);
  }
  // Every member written to the group with new bytes.
  void WriteNew(DATA_FILE_GROUP* lpGroup) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(1, SaveRow(Path(kMembers[i]), "new " + std::to_string(i), lpGroup));
  }
  std::string m_strDir, m_strLogDir;
};

// Cut short after any step, the folder settles to every member old or every member
// new, byte for byte, with nothing beside them and a line in the report log; while
// the note is there, no member that had a file is without one.
TEST_F(GroupReplace, ACommitCutShortAtAnyStepSettlesToOneSet) {
  FOLDER old = WriteOld();
  FOLDER fresh;
  std::vector<kit::FOLDER_STATE> steps;
  {
    DATA_FILE_GROUP group;
    WriteNew(&group);
    kit::ReplaceStepsScope scope(m_strDir);
    ASSERT_EQ(1, group.Commit());
    steps = scope.Steps();
    fresh = ReadFolder(m_strDir);
  }
  ASSERT_EQ(std::vector<std::string>({"other.txt", "t1.dat", "t2.dat", "t3.dat", "t4.dat"}), Names(fresh));
  // The note; the first file renamed in; a backup and a rename for each other one;
  // the three backups removed; the note removed.
  ASSERT_EQ(12u, steps.size());
  int nOld = 0, nNew = 0;
  for (size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE("cut short after step " + std::to_string(k + 1));
    const FOLDER& left = steps[k].files;
    bool bNote = left.count(kReplaceNote) != 0;
    EXPECT_EQ(k + 1 < steps.size(), bNote);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(1u, left.count(kMembers[i])) << "a target is always there";
    bool bTempLeft = false;
    for (const char* lpName : kMembers) bTempLeft = bTempLeft || left.count(std::string(lpName) + ".tmp");

    std::string strDir = guikit::MakeTempDir("group_replace_cut");
    ASSERT_EQ(1, kit::WriteFolderState(strDir, steps[k]));
    if (k == 2) {
      EXPECT_EQ(1u, steps[k].links.count("t2.dat.bak")) << "the backup is a second name of the old file";
    }
    std::string strLogBefore = Log();
    std::vector<std::string> files, notBack;
    for (const char* lpName : kMembers) files.push_back(strDir + "\\" + lpName);
    EXPECT_EQ(1, SettleDataFiles((strDir + "\\").c_str(), files, &notBack));
    EXPECT_EQ(std::vector<std::string>(), notBack);
    FOLDER settled = ReadFolder(strDir);
    const FOLDER& expected = bTempLeft ? old : fresh;
    EXPECT_TRUE(expected == settled) << "settled to the " << (bTempLeft ? "old" : "new") << " set";
    (bTempLeft ? nOld : nNew) += 1;
    std::string strLine = Log().substr(strLogBefore.size());
    const char* lpLine = bTempLeft ? "a replace of 4 files cut short was rolled back: every file has its old bytes"
                                   : "a replace of 4 files cut short was finished: every file has its new bytes";
    EXPECT_EQ(bNote, strLine.find(lpLine) != std::string::npos) << strLine;
  }
  EXPECT_EQ(7, nOld) << "cut short before the last rename";
  EXPECT_EQ(5, nNew);
}

// A member that cannot be put in place: its temporary held open without shared
// delete (its backup is made, the temporary cannot be renamed over the target), or
// its target so held (found before the backup is made). It keeps its old bytes, the
// members before it are put back, and no backup and no note is left.
TEST_F(GroupReplace, AMemberThatCannotBePutInPlaceLeavesEveryOldFile) {
  struct Case {
    const char* lpHeld;
    bool bBackupMade;
  };
  for (const Case& c : {Case{"t3.dat.tmp", true}, Case{"t3.dat", false}}) {
    const char* lpHeld = c.lpHeld;
    SCOPED_TRACE(lpHeld);
    SetUp();
    FOLDER old = WriteOld();
    std::vector<std::string> failed, notBack;
    int nBackups = 0;
    {
      kit::ReplaceStepsScope scope(m_strDir);
      DATA_FILE_GROUP group;
      WriteNew(&group);
      HANDLE hHeld = CreateFileA(Path(lpHeld).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
      EXPECT_EQ(0, group.Commit(&failed, &notBack));
      CloseHandle(hHeld);
      for (const kit::FOLDER_STATE& f : scope.Steps()) nBackups += (int)f.files.count("t3.dat.bak");
    }
    EXPECT_EQ(c.bBackupMade, nBackups > 0) << "the first step, the backup";
    EXPECT_EQ(std::vector<std::string>{Path("t3.dat")}, failed);
    EXPECT_EQ(std::vector<std::string>(), notBack);
    FOLDER now = ReadFolder(m_strDir);
    now.erase("t3.dat.tmp");  // held, it could not be removed
    EXPECT_TRUE(old == now) << "every file old, nothing beside them";
  }
}

// The temporary of t2 is held open (sharing everything) from before the group writes
// it, so once in place the new t2 cannot be moved over; t4 cannot be replaced. The
// Commit names t4 as failed and t2 as not put back, whose old bytes stay in its
// backup under the note; the next settling puts it back.
TEST_F(GroupReplace, APutBackThatFailsIsNamedAndSettledAtTheNextLoad) {
  FOLDER old = WriteOld();
  kit::WriteFixture(Path("t2.dat.tmp"), "");
  HANDLE hNew = CreateFileA(Path("t2.dat.tmp").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE hTarget = CreateFileA(Path("t4.dat").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, hNew);
  ASSERT_NE(INVALID_HANDLE_VALUE, hTarget);
  std::vector<std::string> failed, notBack;
  {
    DATA_FILE_GROUP group;
    WriteNew(&group);
    EXPECT_EQ(0, group.Commit(&failed, &notBack));
  }
  CloseHandle(hNew);
  CloseHandle(hTarget);
  EXPECT_EQ(std::vector<std::string>{Path("t4.dat")}, failed);
  EXPECT_EQ(std::vector<std::string>{Path("t2.dat")}, notBack);
  FOLDER now = ReadFolder(m_strDir);
  EXPECT_EQ(old["t2.dat"], now["t2.dat.bak"]) << "the old bytes are in the backup";
  EXPECT_NE(std::string::npos, now["t2.dat"].find("new 1"));
  EXPECT_EQ(1u, now.count(kReplaceNote));
  EXPECT_EQ(old["t3.dat"], now["t3.dat"]) << "put back";
  EXPECT_EQ(0u, now.count("t1.dat")) << "the new file removed";
  EXPECT_NE(std::string::npos, Log().find("t2.dat not put back, its old bytes are in ")) << Log();

  std::vector<std::string> files(MemberPaths()), left;
  EXPECT_EQ(1, SettleDataFiles((m_strDir + "\\").c_str(), files, &left));
  EXPECT_EQ(std::vector<std::string>(), left);
  EXPECT_TRUE(old == ReadFolder(m_strDir)) << "every file old, nothing beside them";
  EXPECT_NE(std::string::npos, Log().find("a replace of 4 files cut short was rolled back"));
}

// A group whose put-back failed leaves its note; the next group beside it settles
// that first, so it never takes those backups for its own.
TEST_F(GroupReplace, TheNextGroupSettlesAReplaceLeftBeforeIt) {
  FOLDER old = WriteOld();
  kit::WriteFixture(Path("t2.dat.tmp"), "");
  HANDLE hNew = CreateFileA(Path("t2.dat.tmp").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE hTarget = CreateFileA(Path("t4.dat").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  {
    DATA_FILE_GROUP group;
    WriteNew(&group);
    EXPECT_EQ(0, group.Commit());
  }
  CloseHandle(hNew);
  CloseHandle(hTarget);
  {
    DATA_FILE_GROUP group;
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

// Without a note: a file that only its backup holds (an older writer cut short) gets
// its name back; temporaries and backups beside files are removed; others stay.
TEST_F(GroupReplace, LeftoversWithoutANoteAreCleared) {
  FOLDER old = WriteOld();
  ASSERT_TRUE(MoveFileExA(Path("t2.dat").c_str(), Path("t2.dat.bak").c_str(), 0));
  kit::WriteFixture(Path("t3.dat.bak"), "stale");
  kit::WriteFixture(Path("t4.dat.tmp"), "half");
  kit::WriteFixture(Path("t1.dat.tmp"), "half");
  kit::WriteFixture(Path(std::string(kReplaceNote) + ".tmp"), "half");
  kit::WriteFixture(Path("other.txt.bak"), "not a member's");
  std::vector<std::string> files(MemberPaths()), left;
  EXPECT_EQ(1, SettleDataFiles((m_strDir + "\\").c_str(), files, &left));
  FOLDER now = ReadFolder(m_strDir);
  EXPECT_EQ(1u, now.count("other.txt.bak"));
  now.erase("other.txt.bak");
  EXPECT_TRUE(old == now) << "every file old, nothing beside them";
  EXPECT_NE(std::string::npos, Log().find("t2.dat put back from ")) << Log();
  EXPECT_NE(std::string::npos, Log().find("t4.dat.tmp removed")) << Log();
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
    DATA_FILE_GROUP group;
    for (int i = 0; i < 4; ++i) SaveRow(Path(kMembers[i]), "new", &group);
    EXPECT_EQ(0, group.Commit(&failed));
  }
  EXPECT_EQ(std::vector<std::string>{Path("t3.dat")}, failed);
  EXPECT_TRUE(old == ReadFolder(m_strDir)) << "every file old, nothing beside them";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(attrs[i], GetFileAttributesA(MemberPaths()[i].c_str())) << kMembers[i];
  EXPECT_NE(0u, attrs[2] & FILE_ATTRIBUTE_READONLY);
  SetFileAttributesA(Path("t3.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
