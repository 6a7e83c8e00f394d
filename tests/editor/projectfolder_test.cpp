// The editor started in project folders: one whose name ends in a character with
// 0x5C as its trail byte (作品表), whose own leftovers are its own and beside which a
// folder whose name begins with the project's is outside; and a first start whose
// spare data folder holds a link.
#include "base/log.h"
#include "model/editconfig.h"
#include "model/globals.h"
#include "resources/editor/main_rc.h"
#include "tests/editor/launch.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/tinydisk.h"

namespace {

using launch::Editor;

struct TrailByteProject {
  std::string strRoot = guikit::OutputDir() + "\\project_5c";
  std::string strDir = strRoot + "\\作品表", strBeside = strRoot + "\\作品表示";

  // The sample project in 作品表 reopening strStage, and 作品表示 beside it holding a stage.
  bool Make(const std::string& strStage) {
    cEditConfig config;
    config.m_strStagePath = strStage;
    return kit::RemoveHostTree(strRoot) && CreateDirectoryA(strRoot.c_str(), nullptr) &&
           guikit::CopyTree(launch::SampleDir(), strDir) && CreateDirectoryA(strBeside.c_str(), nullptr) &&
           CopyFileA((strDir + "\\data\\stg\\Stage02.stg2").c_str(), (strBeside + "\\Mine.stg2").c_str(), TRUE) &&
           config.SaveToFile((strDir + "\\e_data\\EditConfig.dat").c_str());
  }
};

// A temporary left by a save cut short goes at the start; one found at a save's
// time beside a stage kept in a folder whose name ends in 表 too goes with the
// save: no box, the stage saved, nothing kept as a link.
TEST(EditorTrailByteFolder, LeftoversInTheProjectAreRemovedAndTheSaveGoesThrough) {
  TrailByteProject p;
  ASSERT_EQ('\\', p.strDir.back()) << "the name ends in the byte 0x5C";
  ASSERT_TRUE(p.Make("data\\stg\\章表\\Stage02.stg2"));
  const std::string strStage = p.strDir + "\\data\\stg\\章表\\Stage02.stg2", strTemp = strStage + ".tmp";
  ASSERT_TRUE(CreateDirectoryA((p.strDir + "\\data\\stg\\章表").c_str(), nullptr));
  ASSERT_TRUE(CopyFileA((p.strDir + "\\data\\stg\\Stage02.stg2").c_str(), strStage.c_str(), TRUE));
  const std::string strStart = p.strDir + "\\data\\GValInfo.dat.tmp";
  kit::WriteFixture(strStart, "cut short");
  Editor e(p.strDir);
  ASSERT_NE(nullptr, e.WaitFrame());
  HWND hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage) << launch::DescribeWindows(e.pi.dwProcessId);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(strStart.c_str())) << "removed at the start";
  kit::WriteFixture(strTemp, "cut short");
  // The save clears the leftover, or stops at it with a box.
  PostMessageA(hStage, WM_COMMAND, IDM_SAVE, 0);
  HWND hBox = nullptr;
  for (DWORD dwStart = GetTickCount(); GetFileAttributesA(strTemp.c_str()) != INVALID_FILE_ATTRIBUTES &&
                                       (int)(GetTickCount() - dwStart) < launch::kBusyBoundMs;
       guikit::Pump(25)) {
    if ((hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー", 0))) break;
  }
  EXPECT_EQ(nullptr, hBox) << guikit::GetBoxText(hBox);
  if (hBox) launch::Answer(hBox, IDOK);
  e.Quit();
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(strTemp.c_str())) << "cleared by the save";
  EXPECT_EQ(guikit::ReadFileBytes(p.strBeside + "\\Mine.stg2"), guikit::ReadFileBytes(strStage));
  const std::string strLog = guikit::ReadFileBytes(p.strDir + "\\Report_Editor.txt");
  EXPECT_EQ(std::string::npos, strLog.find("left alone")) << strLog;
  EXPECT_TRUE(kit::RemoveHostTree(p.strRoot));
}

// The stage stored last lies in 作品表示, beside the project: the editor asks before
// opening it, and after a no the files beside the project keep their bytes.
TEST(EditorTrailByteFolder, AStoredStageInTheFolderBesideIsAskedFor) {
  TrailByteProject p;
  ASSERT_TRUE(p.Make("..\\作品表示\\Mine.stg2"));
  const std::string strOutside = kit::HostTreeSums(p.strBeside);
  ASSERT_NE("", strOutside);
  char szFull[MAX_PATH];
  DWORD n = GetFullPathNameA((p.strBeside + "\\Mine.stg2").c_str(), MAX_PATH, szFull, nullptr);
  ASSERT_TRUE(n && n < MAX_PATH);
  Editor e(p.strDir);
  HWND hBox = e.WaitStartBox("ステージを開く");
  ASSERT_NE(nullptr, hBox) << "opened unasked\n" << guikit::ReadFileBytes(p.strDir + "\\Report_Editor.txt");
  EXPECT_EQ(std::string("前回開いていたステージはプロジェクトのフォルダの外にあります。\n") + szFull + "\n開きますか？",
            guikit::GetBoxText(hBox));
  launch::Answer(hBox, IDNO);
  ASSERT_NE(nullptr, e.WaitFrame());
  HWND hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage) << launch::DescribeWindows(e.pi.dwProcessId);
  EXPECT_EQ(std::string(kEditorWindowTitle), guikit::GetText(hStage));
  e.Quit();
  EXPECT_EQ(strOutside, kit::HostTreeSums(p.strBeside)) << "the files beside the project changed";
  EXPECT_TRUE(kit::RemoveHostTree(p.strRoot));
}

// The spare data folder holds a link to a file beside the project: the first
// start's copy stops at it with one box naming it and why, the start fails, no data
// folder nor part of one is left, and the file beside keeps its bytes.
TEST(EditorDefaultCopy, ALinkInTheSpareFolderIsNotCopied) {
  const std::string strRoot = guikit::OutputDir() + "\\default_link";
  ASSERT_TRUE(kit::RemoveHostTree(strRoot)) << "links are removed, not followed";
  ASSERT_TRUE(CreateDirectoryA(strRoot.c_str(), nullptr));
  const std::string strDir = strRoot + "\\project", strOwn = strRoot + "\\own.dat";
  ASSERT_TRUE(guikit::CopyTree(launch::SampleDir(), strDir));
  ASSERT_TRUE(kit::RemoveHostTree(strDir + "\\data"));
  kit::WriteFixture(strOwn, "the author's own");
  ASSERT_TRUE(kit::MakeHostLink(strDir + "\\default\\database\\Own.dat", strOwn));
  const std::string strLink = "l ./project/default/database/Own.dat -> ";
  ASSERT_NE(std::string::npos, kit::HostTreeSums(strRoot).find(strLink));
  Editor e(strDir);
  HWND hAsk = guikit::WaitProcessDialog(e.pi.dwProcessId, "デフォルトデータ作成の確認");
  ASSERT_NE(nullptr, hAsk);
  launch::Answer(hAsk, IDYES);
  HWND hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー");
  ASSERT_NE(nullptr, hBox) << launch::DescribeWindows(e.pi.dwProcessId);
  EXPECT_EQ("デフォルトデータを作成できませんでした！\ndefault\\database\\Own.dat のコピーに失敗しました。\n"
            "リンクはコピーしません。",
            guikit::GetBoxText(hBox));
  launch::Answer(hBox, IDOK);
  EXPECT_EQ((DWORD)START_FAILED_EXIT, e.WaitExit()) << "one box, then the end";
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((strDir + "\\data").c_str()));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((strDir + "\\data.tmp").c_str()));
  EXPECT_EQ("the author's own", guikit::ReadFileBytes(strOwn));
  EXPECT_NE(std::string::npos, kit::HostTreeSums(strRoot).find(strLink)) << "the link stays";
  EXPECT_TRUE(kit::RemoveHostTree(strRoot));
}

}  // namespace
