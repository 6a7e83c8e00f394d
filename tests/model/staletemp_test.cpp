// Leftovers and temporaries' names: a plain leftover is proven from its opened file
// in folders of any name, any entry takes its name, and a failed save says what its
// clear found at the temporary's name, without looking again.
#include "model/staletemp.h"

#include "base/log.h"
#include "base/path.h"
#include "model/land.h"
#include "model/serial.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/tinydisk.h"

namespace {

using kit::WriteFixture;

std::string BlockedText(const std::string& strTemp, const char* lpWhat) {
  return "一時ファイルの名前「" + strTemp + "」に" + lpWhat + "があるため、保存できませんでした（そのまま残してあります）。";
}

// A fresh folder under the test output, links in an earlier run's removed, not followed.
std::string FreshRoot(const std::string& strName) {
  EXPECT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\" + strName));
  return guikit::MakeTempDir(strName);
}

// Folders whose name's last character has 0x5C as its trail byte: a plain leftover
// there is plain (removed, cleared, a save goes through it), a plain folder's copy
// too (removed whole, a read-only file in it as well), and a link there leading to the sibling folder whose name begins with
// theirs is foreign, kept, and named by the failed save.
TEST(Leftovers, InFoldersEndingInTheByte0x5CArePlainAndLinksForeign) {
  const std::string strRoot = FreshRoot("leftover_5c");
  CreateReportLog((strRoot + "\\Report.txt").c_str());
  for (const char* lpLast : {"表", "ソ", "十", "能", "予"}) {
    const std::string strDir = strRoot + "\\作品" + lpLast, strBeside = strDir + "示";
    SCOPED_TRACE(strDir);
    ASSERT_TRUE(CreateDirectoryA(strDir.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(strBeside.c_str(), nullptr));
    WriteFixture(strBeside + "\\Linked.dat", "beside");
    const std::string strFile = strDir + "\\GValInfo.dat", strLinked = strDir + "\\Linked.dat";
    WriteFixture(strFile + ".tmp", "cut short");
    WriteFixture(strDir + "\\Old.dat.tmp", "cut short");
    ASSERT_TRUE(kit::MakeHostLink(strLinked + ".tmp", strBeside + "\\Linked.dat"));
    ASSERT_TRUE(CreateDirectoryA((strDir + "\\copy.tmp").c_str(), nullptr));
    WriteFixture(strDir + "\\copy.tmp\\a.dat", "copied");
    WriteFixture(strDir + "\\copy.tmp\\ReadOnly.dat", "copied");
    ASSERT_TRUE(SetFileAttributesA((strDir + "\\copy.tmp\\ReadOnly.dat").c_str(), FILE_ATTRIBUTE_READONLY));

    EXPECT_EQ(LEFTOVER_PLAIN, LeftoverKind(strFile + ".tmp"));
    EXPECT_EQ(LEFTOVER_PLAIN, LeftoverKind(strDir + "\\copy.tmp", 1));
    EXPECT_EQ(LEFTOVER_FOREIGN, LeftoverKind(strLinked + ".tmp"));
    EXPECT_EQ(1, RemoveLeftover(strDir + "\\Old.dat.tmp"));
    std::string strForeign;
    EXPECT_EQ(1, RemoveLeftoverFolder(strDir + "\\copy.tmp", &strForeign)) << strForeign;
    cGValInfo info;
    info.m_strName = "saved";
    EXPECT_EQ(1, info.SaveToFile(strFile.c_str())) << "the leftover is cleared";
    EXPECT_EQ("", TemporaryBlockedText(strFile));
    cGValInfo back;
    ASSERT_EQ(1, back.LoadFromFile(strFile.c_str()));
    EXPECT_EQ("saved", back.m_strName);
    EXPECT_EQ(0, info.SaveToFile(strLinked.c_str())) << "a link at the temporary's name";
    EXPECT_EQ(BlockedText(strLinked + ".tmp", "リンク"), TemporaryBlockedText(strLinked));
    EXPECT_EQ("beside", guikit::ReadFileBytes(strBeside + "\\Linked.dat"));
    for (const char* lpGone : {"\\GValInfo.dat.tmp", "\\Old.dat.tmp", "\\copy.tmp"})
      EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((strDir + lpGone).c_str())) << lpGone;
  }
  g_ReportLogPath[0] = '\0';
  EXPECT_TRUE(kit::RemoveHostTree(strRoot));
}

// What a failed save says stands at its temporary's name is what the clear found
// there, not what stands there later: a folder taken away after the clear is
// still named, one put there after a clear that found the name free is not, and a
// link to nothing is named as a link and kept.
TEST(Leftovers, AFailedSaveNamesWhatItsClearFound) {
  const std::string strRoot = FreshRoot("blocked_text");
  CreateReportLog((strRoot + "\\Report.txt").c_str());
  const std::string strFile = strRoot + "\\f.dat", strTemp = strFile + ".tmp";
  ASSERT_TRUE(CreateDirectoryA(strTemp.c_str(), nullptr));
  EXPECT_EQ(0, ClearTemporaryName(strTemp));
  ASSERT_TRUE(RemoveDirectoryA(strTemp.c_str()));
  EXPECT_EQ(BlockedText(strTemp, "フォルダ"), TemporaryBlockedText(strFile));
  EXPECT_EQ("「" + strFile + "」の保存に失敗しました。\n" + BlockedText(strTemp, "フォルダ"), SaveFailureText(strFile));

  EXPECT_EQ(1, ClearTemporaryName(strTemp));
  ASSERT_TRUE(CreateDirectoryA(strTemp.c_str(), nullptr));
  EXPECT_EQ("", TemporaryBlockedText(strFile)) << "a clear that found the name free";
  ASSERT_TRUE(RemoveDirectoryA(strTemp.c_str()));

  ASSERT_TRUE(kit::MakeHostLink(strTemp, strRoot + "\\gone.dat"));
  EXPECT_EQ(0, ClearTemporaryName(strTemp));
  EXPECT_EQ(BlockedText(strTemp, "リンク"), TemporaryBlockedText(strFile));
  EXPECT_NE(std::string::npos, kit::HostTreeSums(strRoot).find("l ./f.dat.tmp -> ")) << "the link stays";
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((strRoot + "\\gone.dat").c_str()));
  g_ReportLogPath[0] = '\0';
  EXPECT_TRUE(kit::RemoveHostTree(strRoot));
}

// A leftover moved to a free name only: a file, a folder or a link to nothing at
// the new name keeps it, and the leftover stays where it was.
TEST(Leftovers, AMoveToATakenNameLeavesBothAlone) {
  const std::string strRoot = FreshRoot("move_taken");
  const std::string strFrom = strRoot + "\\EventPlt.dat", strTo = strRoot + "\\EventPlt.damaged.dat";
  enum { FREE, A_FILE, LINK_NOWHERE, FOLDER };
  for (int nTaken : {A_FILE, LINK_NOWHERE, FOLDER, FREE}) {
    SCOPED_TRACE(nTaken);
    WriteFixture(strFrom, "unread");
    switch (nTaken) {
      case A_FILE: WriteFixture(strTo, "own"); break;
      case LINK_NOWHERE: ASSERT_TRUE(kit::MakeHostLink(strTo, strRoot + "\\gone.dat")); break;
      case FOLDER: ASSERT_TRUE(CreateDirectoryA(strTo.c_str(), nullptr)); break;
    }
    const std::string strBefore = kit::HostTreeSums(strRoot);
    ASSERT_NE("", strBefore);
    if (nTaken == FREE) {
      EXPECT_EQ(1, MoveLeftover(strFrom, strTo, 0));
      EXPECT_EQ("unread", guikit::ReadFileBytes(strTo));
      EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(strFrom.c_str()));
      continue;
    }
    EXPECT_EQ(0, MoveLeftover(strFrom, strTo, 0));
    EXPECT_EQ(strBefore, kit::HostTreeSums(strRoot));
    ASSERT_TRUE(kit::RemoveHostTree(strTo));
  }
  EXPECT_TRUE(kit::RemoveHostTree(strRoot));
}

// Every entry takes its name, a link to nothing too; only a name the folder does
// not hold is free, also one under a link to nothing or under a file: in folders of
// any name, and at a name so long that a path on through it is longer than MAX_PATH.
TEST(Leftovers, AnyEntryTakesItsName) {
  const std::string strRoot = FreshRoot("entry_at");
  for (const char* lpFolder : {"\\作品", "\\作品表"}) {
    const std::string strDir = strRoot + lpFolder;
    SCOPED_TRACE(strDir);
    ASSERT_TRUE(CreateDirectoryA(strDir.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((strDir + "\\folder").c_str(), nullptr));
    WriteFixture(strDir + "\\file.dat", "plain");
    ASSERT_TRUE(kit::MakeHostLink(strDir + "\\to_file", strDir + "\\file.dat"));
    ASSERT_TRUE(kit::MakeHostLink(strDir + "\\to_folder", strDir + "\\folder"));
    ASSERT_TRUE(kit::MakeHostLink(strDir + "\\to_nothing", strDir + "\\gone.dat"));
    ASSERT_TRUE(kit::MakeHostLink(strDir + "\\to_itself", strDir + "\\to_itself"));
    // A name just short of MAX_PATH.
    std::string strLong = strDir + "\\";
    strLong += std::string(MAX_PATH - 2 - strLong.size(), 'n');
    ASSERT_TRUE(kit::MakeHostLink(strLong, strDir + "\\gone.dat"));
    std::string strLongFree = strLong;
    strLongFree.back() = 'f';
    const struct {
      std::string strName;
      bool bTaken;
    } kCases[] = {
        {"\\file.dat", true},        {"\\FILE.DAT", true},         {"\\folder", true},
        {"\\to_file", true},         {"\\to_folder", true},        {"\\to_nothing", true},
        {"\\to_itself", true},       {"\\free.dat", false},
        {"\\gone\\free.dat", false}, {"\\to_nothing\\free.dat", false}, {"\\file.dat\\free.dat", false},
    };
    for (const auto& c : kCases) EXPECT_EQ(c.bTaken, EntryAt((strDir + c.strName).c_str())) << c.strName;
    EXPECT_TRUE(EntryAt(strLong.c_str())) << strLong;
    EXPECT_FALSE(EntryAt(strLongFree.c_str())) << strLongFree;
  }
  EXPECT_TRUE(kit::RemoveHostTree(strRoot));
}

}  // namespace
