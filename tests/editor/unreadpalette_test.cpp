// The editor started on a project whose event palette file cannot be read: the
// default palette is used, the file is named once, in a box owned by the editor's
// window, and its bytes are moved aside under a new name before any save.
#include "resources/editor/main_rc.h"
#include "tests/editor/stagedrive.h"
#include "tests/kit/bytes.h"
#include "tests/kit/tinydisk.h"

namespace {

using namespace stagedrive;

const char kPaletteFile[] = "data\\EventPlt.dat";
const char kUnreadText[] = "data\\EventPlt.dat が読み込めないため、既定のイベントパレットを使います。\n";

// The file cut to half; its new bytes.
std::string CutToHalf(const std::string& strPath) {
  std::string bytes = guikit::ReadFileBytes(strPath);
  EXPECT_GE(bytes.size(), 8u) << strPath;
  bytes.resize(bytes.size() / 2);
  kit::WriteFixture(strPath, bytes);
  return bytes;
}

// The editor's start up to its first box: the box's text after checking that it
// is an error box owned by the editor's window; answered.
std::string StartBox(launch::Editor& e) {
  HWND hFrame = e.WaitFrame();
  if (!hFrame) return "no frame";
  HWND hBox = e.WaitDialogOrExit();
  if (!hBox) return "no box";
  std::string strText = guikit::GetBoxText(hBox);
  EXPECT_EQ("エラー", guikit::GetText(hBox));
  EXPECT_EQ(hFrame, GetWindow(hBox, GW_OWNER)) << "owned by the editor's window";
  launch::Answer(hBox, IDOK);
  return strText;
}

void SaveStage(HWND hStage) {
  Activate(hStage);
  PostMessageA(hStage, WM_COMMAND, IDM_SAVE, 0);
}

// Cut to half, with the first aside name free or taken by an author's file, a link
// leading nowhere or a folder: one box names the file and where it went, byte for
// byte; what stood at the taken name stays; the stage editor's save writes the
// default palette and the moved bytes stay; the next start says nothing.
TEST(UnreadPaletteFile, IsNamedOnceMovedAsideAndTheDefaultSaved) {
  enum { FREE, AUTHORS_FILE, LINK_NOWHERE, FOLDER };
  struct Case {
    int nTaken;  // what stands at the first aside name
    const char* lpAside;
  } cases[] = {
      {FREE, "data\\EventPlt.damaged.dat"},
      {AUTHORS_FILE, "data\\EventPlt.damaged2.dat"},
      {LINK_NOWHERE, "data\\EventPlt.damaged2.dat"},
      {FOLDER, "data\\EventPlt.damaged2.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nTaken);
    const std::string strName = "unread_palette" + std::to_string(c.nTaken);
    ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\" + strName)) << "links are removed, not followed";
    std::string dir = StageProject(strName);
    std::string strPalette = dir + "\\" + kPaletteFile, strTaken = dir + "\\data\\EventPlt.damaged.dat";
    std::string half = CutToHalf(strPalette);
    const std::string strOwn = "an author's own file";
    switch (c.nTaken) {
      case AUTHORS_FILE: kit::WriteFixture(strTaken, strOwn); break;
      case LINK_NOWHERE: ASSERT_TRUE(kit::MakeHostLink(strTaken, dir + "\\gone.dat")); break;
      case FOLDER: ASSERT_TRUE(CreateDirectoryA(strTaken.c_str(), nullptr)); break;
    }
    launch::Editor e(dir);
    EXPECT_EQ(std::string(kUnreadText) + "読み込めなかったファイルは " + c.lpAside + " に移しました。", StartBox(e));
    HWND hStage = e.StageWindow();
    ASSERT_NE(nullptr, hStage) << launch::DescribeWindows(e.pi.dwProcessId);
    EXPECT_EQ(nullptr, guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー", 300)) << "a second box";
    EXPECT_EQ(half, guikit::ReadFileBytes(dir + "\\" + c.lpAside));
    switch (c.nTaken) {
      case AUTHORS_FILE: EXPECT_EQ(strOwn, guikit::ReadFileBytes(strTaken)); break;
      case LINK_NOWHERE:
        EXPECT_NE(std::string::npos, kit::HostTreeSums(dir + "\\data").find("l ./EventPlt.damaged.dat -> "))
            << "the link stays";
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir + "\\gone.dat").c_str()));
        break;
      case FOLDER: EXPECT_EQ(FILE_ATTRIBUTE_DIRECTORY, GetFileAttributesA(strTaken.c_str())); break;
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(strPalette.c_str()));

    SaveStage(hStage);
    ASSERT_TRUE(WaitFile(strPalette));
    Settle(300);
    VECTOR_CLASS<cEvent> saved;
    ASSERT_EQ(1, LoadVectorFile(&saved, strPalette.c_str()));
    ASSERT_EQ(1, saved.Size());
    EXPECT_EQ("デフォルト", saved[0].m_strName);
    EXPECT_EQ(half, guikit::ReadFileBytes(dir + "\\" + c.lpAside)) << "after the save";
    e.Quit();

    launch::Editor again(dir);
    ASSERT_NE(nullptr, again.WaitFrame());
    ASSERT_NE(nullptr, again.StageWindow()) << launch::DescribeWindows(again.pi.dwProcessId);
    EXPECT_EQ(nullptr, guikit::WaitProcessDialog(again.pi.dwProcessId, "エラー", 300)) << "a box at the next start";
    again.Quit();
  }
}

// A missing palette file is a first start: the default palette, no box.
TEST(UnreadPaletteFile, MissingFileGivesNoBox) {
  std::string dir = StageProject("missing_palette");
  ASSERT_TRUE(DeleteFileA((dir + "\\" + kPaletteFile).c_str()));
  launch::Editor e(dir);
  ASSERT_NE(nullptr, e.WaitFrame());
  ASSERT_NE(nullptr, e.StageWindow()) << launch::DescribeWindows(e.pi.dwProcessId);
  EXPECT_EQ(nullptr, guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー", 300));
  e.Quit();
}

// A palette file that cannot be moved aside, held open by another program while the
// editor starts: damaged and held for reading until the start's box, or whole and
// held without sharing throughout (it cannot even be read). The start's box names it
// and says the palette is not saved; then no save writes over it, also once it is
// free, and none says so again: each 上書き保存 writes the stage with no box.
TEST(UnreadPaletteFile, FileThatCannotBeMovedIsNeverWritten) {
  struct Case {
    const char* lpWhat;
    bool bCut;        // cut to half first
    DWORD dwShare;    // what the holder shares
    bool bHeldLong;   // held through the saves, else let go after the start's box
  };
  const Case kCases[] = {{"damaged, held for reading until the start's box", true, FILE_SHARE_READ, false},
                         {"whole, held without sharing through the saves", false, 0, true}};
  int nCase = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lpWhat);
    std::string dir = StageProject("held_palette" + std::to_string(++nCase));
    std::string strPalette = dir + "\\" + kPaletteFile;
    std::string strBytes = c.bCut ? CutToHalf(strPalette) : guikit::ReadFileBytes(strPalette);
    HANDLE hHeld = CreateFileA(strPalette.c_str(), GENERIC_READ, c.dwShare, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    launch::Editor e(dir);
    std::string strBox = StartBox(e);
    if (!c.bHeldLong) CloseHandle(hHeld);
    EXPECT_EQ(std::string(kUnreadText) + "このファイルを残すため、イベントパレットは保存しません。", strBox);
    HWND hStage = e.StageWindow();
    ASSERT_NE(nullptr, hStage) << launch::DescribeWindows(e.pi.dwProcessId);
    for (int nSave = 1; nSave <= 2; ++nSave) {
      SCOPED_TRACE("save " + std::to_string(nSave));
      Activate(hStage);
      EXPECT_TRUE(SaveWithCtrlS(dir, "data\\stg\\Stage02.stg2")) << "the stage written";
      HWND hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー", 300);
      EXPECT_EQ(nullptr, hBox) << "a box: " << (hBox ? guikit::GetBoxText(hBox) : "");
      if (hBox) launch::Answer(hBox, IDOK);
    }
    if (c.bHeldLong) CloseHandle(hHeld);
    EXPECT_EQ(strBytes, guikit::ReadFileBytes(strPalette));
    e.Quit();
    EXPECT_EQ(strBytes, guikit::ReadFileBytes(strPalette)) << "after the close";
  }
}

}  // namespace
