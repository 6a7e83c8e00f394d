// Number helpers, Shift-JIS text, paths and file dialogs.
#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstring>
#include <map>

#include <commctrl.h>
#include <dlgs.h>

#include "base/entry.h"
#include "base/path.h"
#include "base/util.h"
#include "framework/dlgutil.h"
#include "resources/editor/input_rc.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/tinydisk.h"

namespace {

TEST(Util, CountDigits) {
  struct Case {
    int nValue;
    int nDigits;
  } cases[] = {{0, 1}, {9, 1}, {10, 2}, {-9, 1}, {-100, 3}, {99999, 5}, {INT_MAX, 10}, {INT_MIN, 10}};
  for (const Case& c : cases) EXPECT_EQ(c.nDigits, CountDigits(c.nValue)) << c.nValue;
  EXPECT_EQ(1, CountDigits(0u));
  EXPECT_EQ(10, CountDigits(4294967295u));
}

TEST(Util, FormatInt) {
  struct Case {
    int nValue, nWidth, bZero, bPlus;
    const char* lpText;
  } cases[] = {
      {7, 3, 1, 0, "007"},       {1234, 3, 1, 0, "1234"},   {0, 3, 0, 0, "  0"},
      {42, 4, 0, 1, "+  42"},    {-5, 3, 0, 0, "-  5"},     {-5, 3, 1, 0, "-005"},
      {-7, 2, 1, 1, "-07"},      {0, 0, 0, 1, "+0"},        {105, 5, 0, 0, "  105"},
      {5, -2, 1, 0, "5"},        {INT_MIN, 0, 1, 0, "-2147483648"},
  };
  for (const Case& c : cases) {
    std::string str = "old";
    FormatInt(&str, c.nValue, c.nWidth, c.bZero, c.bPlus);
    EXPECT_EQ(c.lpText, str) << c.nValue << " width " << c.nWidth;
  }
  std::string str;
  FormatZeroPadded(&str, 7, 3);
  EXPECT_EQ("007", str);
  FormatZeroPadded(&str, 1234, 3);
  EXPECT_EQ("1234", str);
}

TEST(Util, AddWrapGoesToTheOtherEnd) {
  struct Case {
    int nValue, nDelta, nLow, nHigh, nResult;
  } cases[] = {
      {0, -1, 0, 9, 9}, {9, 3, 0, 9, 0}, {5, 1, 0, 9, 6}, {0, -7, 0, 9, 9},
      {3, 0, 3, 3, 3},  {INT_MAX, 1, 0, 9, 0}, {INT_MIN, -1, 0, 9, 9},
  };
  for (const Case& c : cases) {
    int n = c.nValue;
    EXPECT_EQ(c.nResult, AddWrap(&n, c.nDelta, c.nLow, c.nHigh)) << c.nValue << " + " << c.nDelta;
    EXPECT_EQ(c.nResult, n);
  }
}

// Scroll offsets of backgrounds: a result past an end becomes the other end.
TEST(Util, AddWrapDoubleGoesToTheOtherEnd) {
  struct Case {
    double dValue, dDelta, dResult;
  } cases[] = {{630, 20, 0}, {5, -10, 640}, {630, 10, 640}, {0, 0, 0},
               {320.5, -0.5, 320}, {100.5, -2, 98.5}, {640, 0, 640}};
  for (const Case& c : cases) {
    double d = c.dValue;
    EXPECT_EQ(c.dResult, AddWrapDouble(&d, c.dDelta, 0, 640)) << c.dValue << " + " << c.dDelta;
    EXPECT_EQ(c.dResult, d);
  }
}

// "あ" is two bytes: a cut never leaves its lead byte alone.
TEST(Util, BoundedCopiesCutAtAWholeCharacter) {
  struct Case {
    const char* lpText;
    size_t nSize;
    const char* lpResult;
  } cases[] = {{"abc", 4, "abc"}, {"abcd", 4, "abc"}, {"aあい", 4, "aあ"}, {"aあい", 5, "aあ"},
               {"aあい", 6, "aあい"}, {"あ", 2, ""},   {"", 1, ""}};
  for (const Case& c : cases) {
    char buf[16];
    memset(buf, 'x', sizeof(buf));
    CopyTextCut(buf, c.nSize, c.lpText);
    EXPECT_STREQ(c.lpResult, buf) << c.lpText << " in " << c.nSize;
  }
  auto format = [](char* lpBuf, size_t nSize, const char* lpFormat, ...) {
    va_list args;
    va_start(args, lpFormat);
    FormatTextCut(lpBuf, nSize, lpFormat, args);
    va_end(args);
  };
  char buf[8];
  format(buf, sizeof(buf), "%s%d", "あいう", 12);
  EXPECT_STREQ("あいう1", buf);
  format(buf, sizeof(buf), "%d%s", 1, "あいう");
  EXPECT_STREQ("1あいう", buf);
  format(buf, sizeof(buf), "%d%s", 12, "あいう");
  EXPECT_STREQ("12あい", buf);
}

TEST(Util, AppendFormatAppendsAndCuts) {
  std::string str = "ab";
  EXPECT_EQ("ab12-100%", AppendFormat(&str, "%d-%s", 12, "100%"));
  EXPECT_EQ("ab12-100%", str);
  std::string strLong(5000, 'x');
  strLong[4194] = 'K';
  strLong[4195] = 'C';
  str = "=";
  AppendFormat(&str, "%s", strLong.c_str());
  EXPECT_EQ("=" + strLong.substr(0, 4195), str);
}

struct Counted {
  static int s_nDeleted;
  ~Counted() { ++s_nDeleted; }
};
int Counted::s_nDeleted = 0;

// The tests' hold switches, "what:milliseconds" or the milliseconds alone: what
// is the part before the last ':'.
TEST(Util, TestHoldSwitches) {
  struct Case {
    const char* lpValue;  // null: not set
    bool bSet;
    const char* lpWhat;
    DWORD dwMs;
  } cases[] = {
      {"300", true, "", 300},
      {"sounds:300", true, "sounds", 300},
      {"title pictures:3000", true, "title pictures", 3000},
      {"17:120000", true, "17", 120000},
      {"a:b:25", true, "a:b", 25},
      {nullptr, false, "", 0},
      {"01234567890123456789012345678901234567890123456789012345678901234567890:5", false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpValue ? c.lpValue : "(not set)");
    SetEnvironmentVariableA("SKARN_TEST_HOLD", c.lpValue);
    TEST_HOLD_SWITCH hold;
    hold.strWhat = "left over";
    hold.dwMs = 7;
    EXPECT_EQ(c.bSet, ReadTestHoldSwitch("SKARN_TEST_HOLD", &hold));
    EXPECT_EQ(c.lpWhat, hold.strWhat);
    EXPECT_EQ(c.dwMs, hold.dwMs);
  }
  SetEnvironmentVariableA("SKARN_TEST_HOLD", nullptr);
}

TEST(Util, SafeFreeDeletesOnce) {
  Counted* p = nullptr;
  SafeFree(&p);
  EXPECT_EQ(0, Counted::s_nDeleted);
  p = new Counted;
  SafeFree(&p);
  EXPECT_EQ(nullptr, p);
  SafeFree(&p);
  EXPECT_EQ(1, Counted::s_nDeleted);
}

TEST(Util, ShiftJisPairs) {
  struct Case {
    const char* lpText;
    bool bPair;
  } cases[] = {
      {"表", true}, {"ソ", true}, {"画", true}, {"a", false}, {"ｱ", false},
      {"\x81", false}, {"\x81\x7F", false}, {"\xFC\xFC", true}, {"\xA0\x40", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bPair, IsDbcsPair(c.lpText)) << c.lpText;
}

TEST(Util, PictureCodes) {
  struct Case {
    const char* lpText;
    bool bCode;
    const char* lpDigits;
  } cases[] = {
      {"#p3.5x", true, "35"}, {"#P", false, ""},     {"#P12.あ", true, "12"}, {"#P0", true, "0"},
      {"P12", false, ""},     {"#x1", false, ""},    {"#P.", false, ""},      {"#Pあ1", false, ""},
  };
  for (const Case& c : cases) {
    std::string str;
    EXPECT_EQ(c.bCode, ParsePictureCode(c.lpText, &str)) << c.lpText;
    EXPECT_EQ(c.lpDigits, str) << c.lpText;
  }
  std::string str = "9";
  EXPECT_TRUE(ParsePictureCode("#P12", &str));
  EXPECT_EQ("912", str) << "digits are appended";
}

TEST(Util, CountTextChars) {
  struct Case {
    const char* lpText;
    int nCount;
  } cases[] = {
      {"", 0},          {"あい#P12.う\n", 4}, {"ab\ncd", 4},  {"ｱｲｳ", 3},
      {"#P", 2},        {"#P1#P2", 2},        {"#P12..x", 3}, {"表\\", 2},
      {"#p3.5x", 3},    {"\n\n", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.nCount, CountTextChars(c.lpText)) << c.lpText;
}

TEST(Util, PictureCodeLength) {
  struct Case {
    const char* lpText;
    int nLength, nNumber;
  } cases[] = {{"#P3.a", 4, 3}, {"#p12x", 4, 12}, {"#P33", 4, 33}, {"#P", 0, -1}, {"a#P1", 0, -1}};
  for (const Case& c : cases) {
    int n = -1;
    EXPECT_EQ(c.nLength, PictureCodeLength(c.lpText, &n)) << c.lpText;
    EXPECT_EQ(c.nNumber, n) << c.lpText;
  }
}

// A '\' that is the trail byte of 表 (95 5C) or ソ (83 5C) is no separator, and a
// separator after 像 (91 9C, trail byte in the lead-byte range) is one.
TEST(Util, PathToFileNameAndFolder) {
  struct Case {
    const char* lpPath;
    const char* lpName;
    const char* lpFolder;
  } cases[] = {
      {"data\\表.png", "表.png", "data\\"},
      {"data\\stg\\表.stg2", "表.stg2", "data\\stg\\"},
      {"表.stg2", "表.stg2", ""},
      {"ソ\\x.png", "x.png", "ソ\\"},
      {"画像\\a.png", "a.png", "画像\\"},
      {"亜\\表", "表", "亜\\"},
      {"image\\back\\a.png", "a.png", "image\\back\\"},
      {"a.png", "a.png", ""},
      {"a\\b\\", "b\\", "a\\b\\"},
      {"\\a", "a", "\\"},
      {"a", "a", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    char sz[MAX_PATH];
    strcpy(sz, c.lpPath);
    PathToFileName(sz);
    EXPECT_STREQ(c.lpName, sz) << c.lpPath;
    std::string str = c.lpPath;
    PathToFileNameStr(&str);
    EXPECT_EQ(c.lpName, str) << c.lpPath;
    strcpy(sz, c.lpPath);
    PathToFolder(sz);
    EXPECT_STREQ(c.lpFolder, sz) << c.lpPath;
  }
}

TEST(Util, Extensions) {
  struct Case {
    const char* lpSrc;
    const char* lpExt;  // null: remove
    bool bResult;
    const char* lpDest;
  } cases[] = {
      {"image\\MapChip.*", "png", true, "image\\MapChip.png"},
      {"dir.old\\file", "png", true, "dir.png"},
      {"data\\stg\\表.stg", "stg2", true, "data\\stg\\表.stg2"},
      {"noext", "png", false, "noext"},
      {"a.b.c", nullptr, true, "a.b"},
      {"a.", "mid", true, "a.mid"},
  };
  for (const Case& c : cases) {
    char sz[MAX_PATH];
    strcpy(sz, c.lpSrc);
    EXPECT_EQ(c.bResult, ChangeExtension(sz, sz, c.lpExt)) << c.lpSrc;  // one buffer, as the callers pass it
    EXPECT_STREQ(c.lpDest, sz) << c.lpSrc;
  }
  // A result that would not fit the path buffer is refused, never cut.
  char szLong[MAX_PATH];
  std::string strLong = std::string(250, 'n') + ".x";
  strcpy(szLong, strLong.c_str());
  EXPECT_FALSE(ChangeExtension(szLong, szLong, "0123456789"));
  EXPECT_EQ(strLong, szLong);

  char szExt[MAX_PATH] = "junk";
  EXPECT_TRUE(GetExtension(szExt, "dir.old\\a.PNG"));
  EXPECT_STREQ("PNG", szExt);
  EXPECT_FALSE(GetExtension(szExt, "noext"));
  char szSmall[4];
  EXPECT_FALSE(GetExtension(szSmall, "a.wave", sizeof(szSmall)));
  EXPECT_STREQ("", szSmall);
  EXPECT_TRUE(GetExtension(szSmall, "a.mid", sizeof(szSmall)));
  EXPECT_STREQ("mid", szSmall);

  EXPECT_TRUE(HasExtension("a.png", "png"));
  EXPECT_FALSE(HasExtension("a.PNG", "png"));
  EXPECT_FALSE(HasExtension("png", "png"));
  EXPECT_TRUE(HasExtension("表.stg2", "stg2"));
  EXPECT_TRUE(HasExtension("image\\a.*", "*"));

  char sz[MAX_PATH] = "dir.old\\a.png";
  EXPECT_TRUE(RemoveExtension(sz));
  EXPECT_STREQ("dir.old\\a", sz);
  EXPECT_TRUE(RemoveExtension(sz));
  EXPECT_STREQ("dir", sz);
  EXPECT_FALSE(RemoveExtension(sz));
  EXPECT_STREQ("dir", sz);
  std::string str = "data\\表.stg2";
  EXPECT_TRUE(RemoveExtensionStr(&str));
  EXPECT_EQ("data\\表", str);
  EXPECT_FALSE(RemoveExtensionStr(&str));
  EXPECT_EQ("data\\表", str);
}

// Runs a test body with the current folder set to a fresh folder.
class PathTest : public testing::Test {
 protected:
  void SetUp() override {
    char sz[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, sz);
    m_strCur = sz;
  }

  std::string m_strDir = guikit::MakeTempDir("path_test");
  kit::CurrentFolderScope m_Folder{m_strDir};
  std::string m_strCur;
};

TEST_F(PathTest, RelativeAndAbsolutePaths) {
  struct Case {
    const char* lpRel;
    const char* lpBack;  // what MakeRelativePath gives for the absolute form
  } cases[] = {
      {"image\\back\\a.png", ".\\image\\back\\a.png"},
      {"画像\\表.png", ".\\画像\\表.png"},
      {"data\\stg\\表.stg2", ".\\data\\stg\\表.stg2"},
  };
  for (const Case& c : cases) {
    char sz[MAX_PATH];
    strcpy(sz, c.lpRel);
    EXPECT_TRUE(MakeRelativePath(sz)) << "a relative path stays";
    EXPECT_STREQ(c.lpRel, sz);
    EXPECT_TRUE(MakeAbsolutePath(sz));
    EXPECT_EQ(m_strCur + "\\" + c.lpRel, sz);
    EXPECT_TRUE(MakeAbsolutePath(sz)) << "an absolute path stays";
    EXPECT_EQ(m_strCur + "\\" + c.lpRel, sz);
    EXPECT_TRUE(MakeRelativePath(sz));
    EXPECT_STREQ(c.lpBack, sz);
    std::string str = m_strCur + "\\" + c.lpRel;
    EXPECT_TRUE(MakeRelativePathStr(&str));
    EXPECT_EQ(c.lpBack, str);
  }
  char szUp[MAX_PATH];
  std::string strParent = m_strCur.substr(0, m_strCur.rfind('\\'));
  strcpy(szUp, (strParent + "\\sibling\\x.txt").c_str());
  EXPECT_TRUE(MakeRelativePath(szUp));
  EXPECT_STREQ("..\\sibling\\x.txt", szUp);

  // Another drive cannot be made relative; the path stays.
  char szOther[MAX_PATH];
  strcpy(szOther, m_strCur[0] == 'C' ? "Z:\\other\\a.png" : "C:\\other\\a.png");
  std::string strOther = szOther;
  EXPECT_FALSE(MakeRelativePath(szOther));
  EXPECT_EQ(strOther, szOther);
}

// A folder whose name's last character has 0x5C as its trail byte is a folder of
// its own: a file of a sibling folder whose name begins with it lies outside, also
// once a link inside leads there; a separator after it is one, its trail byte not.
TEST(Path, FoldersEndingInTheByte0x5CHoldOnlyTheirOwnFiles) {
  ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\trail_5c")) << "links are removed, not followed";
  const std::string strRoot = guikit::MakeTempDir("trail_5c");
  for (const char* lpLast : {"表", "ソ", "十", "能", "予"}) {
    const std::string strProject = strRoot + "\\作品" + lpLast, strBeside = std::string("..\\作品") + lpLast + "示";
    SCOPED_TRACE(strProject);
    ASSERT_EQ('\\', strProject.back()) << "the name ends in the byte 0x5C";
    ASSERT_TRUE(CreateDirectoryA(strProject.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((strProject + "示").c_str(), nullptr));
    kit::WriteFixture(strProject + "\\a.stg2", "inside");
    kit::WriteFixture(strProject + "示\\b.stg2", "beside");
    EXPECT_FALSE(EndsInSeparator(strProject));
    EXPECT_TRUE(EndsInSeparator(strProject + "\\"));
    kit::CurrentFolderScope in(strProject);
    ASSERT_TRUE(kit::MakeHostLink(strProject + "\\link.stg2", strProject + "示\\b.stg2"));
    const struct {
      std::string strPath;
      int nPlace;
    } kCases[] = {
        {"a.stg2", OPENED_INSIDE},
        {strBeside + "\\b.stg2", OPENED_OUTSIDE},
        {strBeside, OPENED_OUTSIDE},
        {"link.stg2", OPENED_OUTSIDE},
        {strBeside + "\\none.stg2", OPENED_MISSING},
    };
    for (const auto& c : kCases) {
      EXPECT_EQ(c.nPlace, OpenedPlace(c.strPath.c_str())) << c.strPath;
      if (c.strPath != "link.stg2") {
        EXPECT_EQ(c.nPlace == OPENED_INSIDE, PathInFolder(c.strPath.c_str())) << c.strPath;
      }
    }
  }
  EXPECT_TRUE(kit::RemoveHostTree(strRoot));
}

// What an entry is, asked of its handle alone, is what GetFileInformationByHandle
// says of it: a lone read-only file, both names of a file with two, a folder and a
// link to the lone file; two names of one file have one index, other files others.
TEST(Path, EntryInfoIsWhatTheFullLookSays) {
  ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\entry_info")) << "links are removed, not followed";
  const std::string strDir = guikit::MakeTempDir("entry_info");
  kit::CurrentFolderScope in(strDir);
  kit::WriteFixture("lone.dat", "lone");
  kit::WriteFixture("twice.dat", "twice");
  ASSERT_TRUE(SetFileAttributesA("lone.dat", FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(CreateHardLinkA("second.dat", "twice.dat", nullptr));
  ASSERT_TRUE(CreateDirectoryA("folder", nullptr));
  ASSERT_TRUE(kit::MakeHostLink(strDir + "\\link.dat", strDir + "\\lone.dat"));
  std::map<std::string, ENTRY_INFO> seen;
  for (const char* lpName : {"lone.dat", "twice.dat", "second.dat", "folder", "link.dat"}) {
    SCOPED_TRACE(lpName);
    HANDLE h = OpenEntry(lpName, FILE_READ_ATTRIBUTES);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    BY_HANDLE_FILE_INFORMATION full;
    ENTRY_INFO info;
    EXPECT_TRUE(GetFileInformationByHandle(h, &full));
    EXPECT_TRUE(EntryInfoOf(h, &info));
    CloseHandle(h);
    EXPECT_EQ(full.dwFileAttributes, info.dwAttributes);
    EXPECT_EQ(full.nNumberOfLinks, info.nLinks);
    EXPECT_EQ(((ULONGLONG)full.nFileIndexHigh << 32) | full.nFileIndexLow, info.nIndex);
    EXPECT_NE(0u, info.nIndex);
    seen[lpName] = info;
  }
  EXPECT_TRUE(seen["lone.dat"].dwAttributes & FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(seen["folder"].dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(2u, seen["twice.dat"].nLinks);
  EXPECT_EQ(seen["twice.dat"].nIndex, seen["second.dat"].nIndex);
  EXPECT_NE(seen["lone.dat"].nIndex, seen["twice.dat"].nIndex);
  EXPECT_NE(seen["folder"].nIndex, seen["lone.dat"].nIndex);
  EXPECT_TRUE(kit::RemoveHostTree(strDir));
}

// An entry is a link only when its reparse tag is a name surrogate: symbolic links,
// junctions and mount points, and any tag that carries the surrogate bit. Plain
// files and folders that Windows gives a reparse point (OneDrive's and other cloud
// files, deduplicated files, an application's alias) are none, nor is a tag
// without the reparse attribute.
TEST(Path, OnlyANameSurrogateIsALink) {
  const DWORD kReparse = FILE_ATTRIBUTE_REPARSE_POINT, kFile = FILE_ATTRIBUTE_ARCHIVE;
  const DWORD kFolder = FILE_ATTRIBUTE_DIRECTORY;
  const struct {
    const char* lpWhat;
    DWORD dwAttributes, dwTag;
    bool bLink;
  } kCases[] = {
      {"symbolic link to a file", kFile | kReparse, IO_REPARSE_TAG_SYMLINK, true},
      {"symbolic link to a folder", kFolder | kReparse, IO_REPARSE_TAG_SYMLINK, true},
      {"junction (mount point)", kFolder | kReparse, IO_REPARSE_TAG_MOUNT_POINT, true},
      {"WSL symbolic link", kFile | kReparse, 0xA000001D, true},
      {"unknown tag with the surrogate bit", kFile | kReparse, 0x20001234, true},
      {"OneDrive file", kFile | kReparse, 0x80000021, false},
      {"cloud file", kFile | kReparse, 0x9000001A, false},
      {"cloud file, sub-tag 1", kFile | kReparse, 0x9000101A, false},
      {"cloud file, sub-tag F", kFile | kReparse, 0x9000F01A, false},
      {"cloud folder", kFolder | kReparse, 0x9000701A, false},
      {"deduplicated file", kFile | kReparse, IO_REPARSE_TAG_DEDUP, false},
      {"application alias", kFile | kReparse, 0x8000001B, false},
      {"unknown tag without the bit", kFile | kReparse, 0x80001234, false},
      {"symbolic link tag, no reparse attribute", kFile, IO_REPARSE_TAG_SYMLINK, false},
      {"plain file", kFile, 0, false},
      {"plain folder", kFolder, 0, false},
  };
  for (const auto& c : kCases) {
    ENTRY_INFO info;
    info.dwAttributes = c.dwAttributes;
    info.dwReparseTag = c.dwTag;
    info.nLinks = 1;
    EXPECT_EQ(c.bLink, IsLinkEntry(info)) << c.lpWhat;
  }
}

TEST_F(PathTest, ResultsThatDoNotFitAreRefused) {
  // A current folder close to the limit: its relative and full forms overflow 260 bytes.
  std::string strDeep = m_strCur;
  while (strDeep.size() < 240) {
    strDeep += "\\d";
    ASSERT_TRUE(CreateDirectoryA(strDeep.c_str(), nullptr)) << strDeep;
  }
  ASSERT_TRUE(SetCurrentDirectoryA(strDeep.c_str()));

  char sz[MAX_PATH] = "a_rather_long_file_name_for_the_deep_folder.png";
  EXPECT_FALSE(MakeAbsolutePath(sz));
  EXPECT_STREQ("a_rather_long_file_name_for_the_deep_folder.png", sz);

  std::string strRoot = m_strCur.substr(0, 3) + "x.png";  // e.g. Z:\x.png
  strcpy(sz, strRoot.c_str());
  EXPECT_FALSE(MakeRelativePath(sz)) << "the ..\\ chain is longer than a path buffer";
  EXPECT_EQ(strRoot, sz);

  std::string str = m_strCur + "\\" + std::string(300, 'p');
  std::string strOld = str;
  EXPECT_FALSE(MakeRelativePathStr(&str));
  EXPECT_EQ(strOld, str);

  // Removed here, deepest first: a recursive delete of this chain is slow.
  SetCurrentDirectoryA(m_strCur.c_str());
  for (; strDeep.size() > m_strCur.size(); strDeep.resize(strDeep.rfind('\\')))
    RemoveDirectoryA(strDeep.c_str());
}

TEST_F(PathTest, EnumerateFilesAppendsFolderAndName) {
  CreateDirectoryA("random_name", nullptr);
  for (const char* lpName : {"random_name\\b.txt", "random_name\\表.txt", "random_name\\c.dat"})
    kit::WriteFixture(lpName, "");
  std::vector<std::string> list = {"kept"};
  EXPECT_TRUE(EnumerateFiles(&list, "random_name", "txt"));
  ASSERT_EQ(3u, list.size());
  EXPECT_EQ("kept", list[0]);
  std::sort(list.begin() + 1, list.end());
  EXPECT_EQ("random_name\\b.txt", list[1]);
  EXPECT_EQ("random_name\\表.txt", list[2]);

  EXPECT_FALSE(EnumerateFiles(&list, "random_name", "csv"));
  EXPECT_FALSE(EnumerateFiles(&list, "missing", "txt"));
  EXPECT_EQ(3u, list.size());
}

INT_PTR CALLBACK PlainProc(HWND, UINT uMsg, WPARAM, LPARAM) { return uMsg == WM_INITDIALOG; }

TEST(Util, DialogItemStrings) {
  HWND hDlg = guikit::OpenDialog(IDD_INPUT_STR, PlainProc);
  ASSERT_NE(nullptr, hDlg);
  std::string strLong(5000, 'w');
  strLong.replace(100, 2, "表");
  SetDlgItemString(hDlg, IDC_INPUT_EDIT, &strLong);
  std::string str = "old";
  GetDlgItemString(hDlg, IDC_INPUT_EDIT, &str, 8191);
  EXPECT_EQ(strLong, str) << "read whole";
  GetDlgItemString(hDlg, IDC_INPUT_EDIT, &str, 8);
  EXPECT_EQ(strLong.substr(0, 7), str) << "at most the maximum - 1 bytes";
  const std::string strMixed = "a表b漢字";
  SetDlgItemString(hDlg, IDC_INPUT_EDIT, &strMixed);
  for (int n : {5, 6}) {
    GetDlgItemString(hDlg, IDC_INPUT_EDIT, &str, n);
    EXPECT_EQ("a表b", str) << "never cut inside a character, limit " << n;
  }

  std::string strEmpty;
  SetDlgItemString(hDlg, IDC_INPUT_EDIT, &strEmpty);
  EXPECT_EQ("", guikit::GetItemText(hDlg, IDC_INPUT_EDIT));
  GetDlgItemString(hDlg, IDC_INPUT_EDIT, &str, 8191);
  EXPECT_EQ("", str);
  DestroyWindow(hDlg);
}

TEST(Util, FileFilterPairs) {
  std::string strFilter;
  const char* lp = MakeFileFilter(&strFilter, "StageFile ( *.stg2 )", "*.stg2");
  EXPECT_EQ(std::string("StageFile ( *.stg2 )\0*.stg2\0\0", 29), strFilter);
  EXPECT_EQ(strFilter.c_str(), lp);
}

// The file dialogs, driven through their controls: the file-name box (cmb13), the
// type box (cmb1) and the file list, the list view inside the shell view.
std::string s_strSeenTitle, s_strSeenType;
int s_nSeenFiles;

void ReadFileDialog(HWND hDlg) {
  s_strSeenTitle = guikit::GetText(hDlg);
  s_strSeenType = guikit::GetItemText(hDlg, cmb1);
  HWND hList = FindWindowExA(FindWindowExA(hDlg, nullptr, "SHELLDLL_DefView", nullptr), nullptr, "SysListView32", nullptr);
  s_nSeenFiles = (int)SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0);
}

TEST_F(PathTest, FileDialogsReturnTheChosenPathAndKeepTheCurrentFolder) {
  CreateDirectoryA("data", nullptr);
  CreateDirectoryA("data\\stg", nullptr);
  for (const char* lpName : {"data\\stg\\表.stg2", "data\\stg\\notes.txt"}) kit::WriteFixture(lpName, "");
  std::string strFilter;
  MakeFileFilter(&strFilter, "StageFile ( *.stg2 )", "*.stg2");
  char szPath[MAX_PATH];

  INT_PTR r = guikit::RunModal(
      [&] {
        return (INT_PTR)OpenFileDialog(nullptr, szPath, MAX_PATH, "data\\stg", "読み込むファイルの選択",
                                       strFilter.c_str(), "stg2");
      },
      [](HWND hDlg) {
        ReadFileDialog(hDlg);
        guikit::SetText(hDlg, cmb13, "表.stg2");
        guikit::Click(hDlg, IDOK);
      });
  EXPECT_EQ(1, r);
  EXPECT_EQ("読み込むファイルの選択", s_strSeenTitle);
  EXPECT_EQ("StageFile ( *.stg2 )", s_strSeenType);
  EXPECT_EQ(1, s_nSeenFiles) << "only the stage file passes the filter";
  EXPECT_EQ(m_strCur + "\\data\\stg\\表.stg2", szPath);
  EXPECT_TRUE(MakeRelativePath(szPath));
  EXPECT_STREQ(".\\data\\stg\\表.stg2", szPath) << "the current folder did not change";

  strcpy(szPath, "junk");
  r = guikit::RunModal(
      [&] {
        return (INT_PTR)OpenFileDialog(nullptr, szPath, MAX_PATH, "data\\stg", "読み込むファイルの選択",
                                       strFilter.c_str(), "stg2");
      },
      [](HWND hDlg) { guikit::Click(hDlg, IDCANCEL); });
  EXPECT_EQ(0, r);
  EXPECT_STREQ("", szPath) << "a cancelled dialog leaves an empty buffer";

  r = guikit::RunModal(
      [&] {
        return (INT_PTR)SaveFileDialog(nullptr, szPath, "data\\stg\\", "保存先のファイルの選択", strFilter.c_str(),
                                       "stg2");
      },
      [](HWND hDlg) {
        ReadFileDialog(hDlg);
        guikit::SetText(hDlg, cmb13, "新規");
        guikit::Click(hDlg, IDOK);
      });
  EXPECT_EQ(1, r);
  EXPECT_EQ("保存先のファイルの選択", s_strSeenTitle);
  EXPECT_EQ(m_strCur + "\\data\\stg\\新規.stg2", szPath) << "a new name gets the default extension";
  char szCur[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, szCur);
  EXPECT_EQ(m_strCur, szCur);
}

}  // namespace
