// The editor program started in project folders: data-folder check, project load
// and its messages, tables that cannot be settled, a link to nothing at the tables'
// hold, the temporaries of saves cut short, a folder it cannot write, second
// instance, quit question and a clean exit.
#include <algorithm>
#include <memory>
#include <vector>

#include "base/log.h"
#include "editor/app.h"
#include "editor/database/propdatabase.h"
#include "editor/project.h"
#include "model/database.h"
#include "model/globals.h"
#include "model/savedalone.h"
#include "resources/editor/battlemode_rc.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/main_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/editor/heldapply.h"
#include "tests/editor/launch.h"
#include "tests/game/gamedrive.h"
#include "tests/guikit/guikit.h"
#include "tests/guikit/procdrive.h"
#include "tests/kit/bytes.h"
#include "tests/kit/cutshort.h"
#include "tests/kit/flushlog.h"
#include "tests/kit/tinydisk.h"

namespace {

using launch::Editor;

TEST(EditorStartup, OpensOnTheSampleProjectWritesLogAndQuitsAfterTheQuestion) {
  std::string dir = launch::SampleProject("editor_startup");
  Editor e(dir);
  ASSERT_NE(nullptr, e.pi.hProcess);
  ASSERT_NE(nullptr, e.WaitFrame()) << "no window of class " << kEditorWindowClass;
  EXPECT_EQ(kEditorWindowTitle, guikit::GetText(e.hFrame));
  RECT rc;
  GetWindowRect(e.hFrame, &rc);
  EXPECT_GE(rc.left, 9999) << "the frame lies off screen";

  e.Post(WM_CLOSE);
  HWND hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "終了確認");
  ASSERT_NE(nullptr, hBox);
  EXPECT_EQ("終了しますか？\n", guikit::GetBoxText(hBox));
  guikit::PressButton(hBox, IDYES);
  EXPECT_EQ(0u, e.WaitExit());

  std::string log = guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
  EXPECT_EQ(0, log.compare(0, 15, "App : ver 290\r\n")) << log;
  EXPECT_NE(std::string::npos, log.find("Sheet Rate = (")) << log;
  EXPECT_FALSE(guikit::ReadFileBytes(dir + "\\e_data\\EditConfig.dat").empty());
  EXPECT_FALSE(guikit::ReadFileBytes(dir + "\\e_data\\SheetSize.dat").empty());
  for (const char* lpFolder : {"e_data", "e_image", "user_data", "data\\random_name", "csv", "image\\back",
                               "image\\picture", "wave", "bgm"})
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir + "\\" + lpFolder).c_str())) << lpFolder;

  // A second start reuses the measured sheet scale.
  Editor again(dir);
  ASSERT_NE(nullptr, again.WaitFrame());
  again.Quit();
  log = guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
  EXPECT_NE(std::string::npos, log.find("Sheet Rate : OK")) << log;
}

// A report that cannot be made: a box names what stands in the way (a folder at
// its name, the report held open without sharing by another program, or the
// folder itself, on a disk made read-only), no window shows, and the editor ends
// with a failure's exit code.
TEST(EditorStartup, AReportThatCannotBeMadeNamesWhatStandsInTheWay) {
  enum { FOLDER_AT_NAME, HELD_ELSEWHERE, READ_ONLY_FOLDER };
  struct Case {
    const char* lpName;
    int nCause;
  } cases[] = {
      {"a folder at the name", FOLDER_AT_NAME},
      {"held by another program", HELD_ELSEWHERE},
      {"a folder no file can be made in", READ_ONLY_FOLDER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpName);
    std::string dir = guikit::MakeTempDir("editor_no_report");
    const std::string strReport = dir + "\\Report_Editor.txt";
    char szFull[MAX_PATH];
    GetFullPathNameA(dir.c_str(), MAX_PATH, szFull, nullptr);
    const std::string strFull = std::string(szFull) + "\\Report_Editor.txt";
    std::unique_ptr<kit::TinyDisk> lpDisk;
    HANDLE hHeld = INVALID_HANDLE_VALUE;
    std::string strText;
    if (c.nCause == FOLDER_AT_NAME) {
      ASSERT_TRUE(CreateDirectoryA(strReport.c_str(), nullptr));
      strText = "Report_Editor.txt を作成できません！\n同じ名前のフォルダ " + strFull +
                " があります。フォルダを移動するか名前を変えて下さい。";
    } else if (c.nCause == HELD_ELSEWHERE) {
      kit::WriteFixture(strReport, "the other program's");
      hHeld = CreateFileA(strReport.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
      strText = "Report_Editor.txt を作成できません！\n" + strFull +
                " を他のプログラムが開いています。そのプログラムを閉じてから起動して下さい。";
    } else {
      lpDisk.reset(new kit::TinyDisk(dir, 256));
      ASSERT_TRUE(lpDisk->Mounted());
      ASSERT_TRUE(kit::RunHostShell("mount -o remount,ro '" + kit::HostPath(dir) + "'"));
      strText = "Report_Editor.txt を作成できません！\nフォルダ " + std::string(szFull) + " に書き込めるか確認して下さい。";
    }
    {
      Editor e(dir);
      HWND hBox = e.WaitDialogOrExit();
      ASSERT_NE(nullptr, hBox) << "no box; the editor: " << e.Describe();
      EXPECT_EQ("エラー", guikit::GetText(hBox));
      EXPECT_EQ(strText, guikit::GetBoxText(hBox));
      EXPECT_EQ(nullptr, launch::FindProcessWindow(e.pi.dwProcessId, kEditorWindowClass));
      launch::Answer(hBox, IDOK);
      EXPECT_EQ((DWORD)START_FAILED_EXIT, e.WaitExit());
    }
    if (hHeld != INVALID_HANDLE_VALUE) {
      CloseHandle(hHeld);
      EXPECT_EQ("the other program's", guikit::ReadFileBytes(strReport)) << "the held file kept";
    }
  }
}

// The sample's editor settings name its first stage: the editor opens on it,
// with the chip palette beside the stage window.
TEST(EditorStartup, SampleOpensOnItsFirstStage) {
  std::string dir = launch::SampleProject("editor_sample_stage");
  Editor e(dir);
  ASSERT_NE(nullptr, e.WaitFrame());
  HWND hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  EXPECT_EQ(std::string(kEditorWindowTitle) + "  data\\stg\\Default.stg2", guikit::GetText(hStage));
  HWND hPalette = guikit::WaitProcessDialog(e.pi.dwProcessId, "マップチップパレット");
  ASSERT_NE(nullptr, hPalette);
  RECT rcStage = {}, rcPalette = {}, rcOver = {};
  GetWindowRect(hStage, &rcStage);
  GetWindowRect(hPalette, &rcPalette);
  EXPECT_FALSE(IntersectRect(&rcOver, &rcStage, &rcPalette)) << "the palette lies beside the stage window";
  // What a wait that ends without its window says of the process: each thread and
  // where its code stands, then the windows; once it has ended, its exit code.
  const std::string strRunning = launch::DescribeProcess(e.pi);
  EXPECT_EQ(0u, strRunning.find("running\nthread ")) << strRunning;
  EXPECT_NE(std::string::npos, strRunning.find(" (first): ")) << strRunning;
  EXPECT_NE(std::string::npos, strRunning.find(".dll+0x")) << strRunning;
  EXPECT_NE(std::string::npos, strRunning.find("\"" + guikit::GetText(hStage) + "\" shown\n")) << strRunning;
  e.Quit();
  EXPECT_EQ("ended with exit code 0\n", launch::DescribeProcess(e.pi));
  // A program that cannot start: its waits end at once, and it says why.
  launch::Process none(launch::BinDir() + "NoSuchProgram.exe", guikit::MakeTempDir("editor_no_program"), SW_SHOWNORMAL);
  DWORD dwStart = GetTickCount();
  EXPECT_EQ(nullptr, none.WaitDialogOrExit(60000));
  EXPECT_LT(GetTickCount() - dwStart, 10000u);
  EXPECT_EQ("not started: CreateProcess failed with error 2\n", none.Describe());
}

// The lines of strAfter that strBefore does not hold, and those it lost, each
// marked.
std::string ChangedLines(const std::string& strBefore, const std::string& strAfter) {
  auto Lines = [](const std::string& str) {
    std::vector<std::string> v;
    for (size_t nAt = 0, nEnd; nAt < str.size(); nAt = nEnd + 1) {
      nEnd = str.find('\n', nAt);
      if (nEnd == std::string::npos) nEnd = str.size();
      v.push_back(str.substr(nAt, nEnd - nAt));
    }
    return v;
  };
  const std::vector<std::string> vBefore = Lines(strBefore), vAfter = Lines(strAfter);
  std::string strOut;
  for (const std::string& s : vAfter)
    if (std::find(vBefore.begin(), vBefore.end(), s) == vBefore.end()) strOut += "\n+ " + s;
  for (const std::string& s : vBefore)
    if (std::find(vAfter.begin(), vAfter.end(), s) == vAfter.end()) strOut += "\n- " + s;
  return strOut;
}

TEST(EditorStartup, SecondInstanceAsksAndNoLeavesTheFirstRunning) {
  std::string dir = launch::SampleProject("editor_second");
  Editor first(dir);
  ASSERT_NE(nullptr, first.WaitFrame());
  // The start that is declined writes nothing: every file of the project, the
  // first's report among them, stays byte for byte. The first's start is over
  // once its sheet scale is in its report and its files stand still.
  std::string strBefore;
  for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < 30000; guikit::Pump(300)) {
    std::string strNow = kit::HostTreeSums(dir);
    if (strNow == strBefore &&
        guikit::ReadFileBytes(dir + "\\Report_Editor.txt").find("Sheet Rate") != std::string::npos)
      break;
    strBefore = strNow;
  }
  ASSERT_NE(std::string::npos, guikit::ReadFileBytes(dir + "\\Report_Editor.txt").find("Sheet Rate"))
      << "the first editor's start did not end";
  Editor second(dir);
  HWND hBox = guikit::WaitProcessDialog(second.pi.dwProcessId, "二重起動");
  ASSERT_NE(nullptr, hBox);
  EXPECT_EQ("既に起動しています。\n二重起動しますか？  ※非推奨。データの上書き保存に注意！\n", guikit::GetBoxText(hBox));
  std::string strNow = kit::HostTreeSums(dir);
  EXPECT_TRUE(strBefore == strNow) << "while the question stands:" << ChangedLines(strBefore, strNow);
  guikit::PressButton(hBox, IDNO);
  EXPECT_EQ(0u, second.WaitExit());
  strNow = kit::HostTreeSums(dir);
  EXPECT_TRUE(strBefore == strNow) << "after the second start ended:" << ChangedLines(strBefore, strNow);
  EXPECT_TRUE(IsWindow(first.hFrame));
  first.Quit();
}

// Yes: the second editor runs beside the first, whose report stays its own to
// write: the second neither empties it nor writes into it.
TEST(EditorStartup, SecondInstanceYesRunsAndLeavesTheFirstsReport) {
  std::string dir = launch::SampleProject("editor_second_yes");
  std::string strReport = dir + "\\Report_Editor.txt";
  Editor first(dir);
  ASSERT_NE(nullptr, first.WaitFrame());
  for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < 30000; guikit::Pump(300))
    if (guikit::ReadFileBytes(strReport).find("Sheet Rate") != std::string::npos) break;
  std::string strFirst = guikit::ReadFileBytes(strReport);
  ASSERT_NE(std::string::npos, strFirst.find("Sheet Rate")) << "the first editor's start did not end";
  Editor second(dir);
  HWND hBox = guikit::WaitProcessDialog(second.pi.dwProcessId, "二重起動");
  ASSERT_NE(nullptr, hBox);
  guikit::PressButton(hBox, IDYES);
  EXPECT_NE(nullptr, second.WaitFrame()) << "the second editor did not open";
  EXPECT_EQ(nullptr, guikit::WaitProcessDialog(second.pi.dwProcessId, "エラー", 0));
  std::string strNow = guikit::ReadFileBytes(strReport);
  EXPECT_EQ(strFirst, strNow.substr(0, strFirst.size()));
  EXPECT_EQ(std::string::npos, strNow.find("App : ver", 1)) << "the second editor wrote into the first's report";
  second.Quit();
  EXPECT_TRUE(IsWindow(first.hFrame));
  first.Quit();
}

bool Exists(const std::string& strPath) { return GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Answers the data-folder question with Yes and lets the battle mode stay as it is.
void CopyAndTakeTheBattleMode(Editor* lpEditor) {
  HWND hBox = guikit::WaitProcessDialog(lpEditor->pi.dwProcessId, "デフォルトデータ作成の確認");
  ASSERT_NE(nullptr, hBox);
  launch::Answer(hBox, IDYES);
  HWND hDlg = guikit::WaitProcessDialog(lpEditor->pi.dwProcessId, "戦闘モードの選択");
  ASSERT_NE(nullptr, hDlg);
  guikit::PressButton(hDlg, IDC_BATTLEMODE_OK);
  ASSERT_NE(nullptr, lpEditor->WaitFrame());
  lpEditor->Quit();
}

TEST(EditorStartup, EmptyFolderWithDefaultAsksCopiesAndAsksTheBattleMode) {
  std::string dir = launch::SampleProjectWithoutData("editor_default");
  std::string from = dir + "\\data";
  ASSERT_FALSE(HasFailure());

  {  // No: the editor ends without a window and makes nothing.
    Editor e(dir);
    HWND hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "デフォルトデータ作成の確認");
    ASSERT_NE(nullptr, hBox);
    EXPECT_EQ("データが存在しません！デフォルトデータを作成しますか？\n", guikit::GetBoxText(hBox));
    guikit::PressButton(hBox, IDNO);
    EXPECT_EQ(0u, e.WaitExit());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(from.c_str()));
  }
  Editor e(dir);
  HWND hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "デフォルトデータ作成の確認");
  ASSERT_NE(nullptr, hBox);
  launch::Answer(hBox, IDYES);
  HWND hDlg = guikit::WaitProcessDialog(e.pi.dwProcessId, "戦闘モードの選択");
  ASSERT_NE(nullptr, hDlg) << "the battle-mode question comes before the editor window";
  EXPECT_EQ(nullptr, FindWindowA(kEditorWindowClass, nullptr));
  HWND hCombo = GetDlgItem(hDlg, IDC_BATTLEMODE_COMBO);
  ASSERT_EQ(2, SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
  EXPECT_EQ("オート（マップで戦闘コマンドを選択）", procdrive::ComboLine(hCombo, 1));
  EXPECT_EQ(0, SendMessageA(hCombo, CB_GETCURSEL, 0, 0));
  SendMessageA(hCombo, CB_SETCURSEL, 1, 0);
  guikit::PressButton(hDlg, IDC_BATTLEMODE_OK);
  ASSERT_NE(nullptr, e.WaitFrame());
  e.Quit();
  for (const char* lpFile : {"GValInfo.dat", "EventPlt.dat", "database\\Skill.dat"})
    EXPECT_EQ(guikit::ReadFileBytes(dir + "\\default\\" + lpFile), guikit::ReadFileBytes(dir + "\\data\\" + lpFile))
        << lpFile;
  // The system record now holds battle-command mode 1 and the word after it 1.
  cSystem before, after;
  ASSERT_EQ(1, before.LoadFromFile((dir + "\\default\\database\\System.dat").c_str()));
  ASSERT_EQ(1, after.LoadFromFile((dir + "\\data\\database\\System.dat").c_str()));
  EXPECT_EQ(0, before.m_nBattleCommandMode);
  EXPECT_EQ(0, before.m_nTurnSwitchMode);
  EXPECT_EQ(1, after.m_nBattleCommandMode);
  EXPECT_EQ(1, after.m_nTurnSwitchMode);
}

// A first run on a disk with 100 KB free: the copy of default runs out of room.
// One box says so and why, the editor ends as a failed start, no data folder and
// no part of one is left, and the next start asks again; once there is room, the
// copy is made whole.
TEST(EditorStartup, FirstRunOnAFullDiskSaysTheCopyFailedAndAsksAgainNextTime) {
  std::string dir = launch::SampleProjectWithoutData("editor_default_full");
  ASSERT_FALSE(HasFailure());
  kit::TinyDisk disk(dir, 2048);
  ASSERT_TRUE(disk.Mounted());
  ASSERT_TRUE(disk.FillLeaving(100 * 1024));
  {
    Editor e(dir);
    HWND hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "デフォルトデータ作成の確認");
    ASSERT_NE(nullptr, hBox);
    launch::Answer(hBox, IDYES);
    hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー");
    ASSERT_NE(nullptr, hBox);
    std::string strText = guikit::GetBoxText(hBox);
    EXPECT_EQ(0u, strText.find("デフォルトデータを作成できませんでした！\ndefault\\")) << strText;
    EXPECT_NE(std::string::npos, strText.find(" のコピーに失敗しました。\nディスクの空き容量が足りません。")) << strText;
    launch::Answer(hBox, IDOK);
    DWORD dwExit = e.WaitExit();
    HWND hNext = launch::FindProcessWindow(e.pi.dwProcessId, "#32770");
    EXPECT_EQ((DWORD)START_FAILED_EXIT, dwExit) << "one box, then the end"
                                                << (hNext ? ": then " + guikit::GetText(hNext) : std::string());
  }
  EXPECT_FALSE(Exists(dir + "\\data"));
  EXPECT_FALSE(Exists(dir + "\\data.tmp"));
  std::string log = guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
  EXPECT_NE(std::string::npos, log.find("Default Data : default\\")) << log;
  {
    Editor e(dir);
    HWND hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "デフォルトデータ作成の確認");
    ASSERT_NE(nullptr, hBox) << "the next start asks again";
    guikit::PressButton(hBox, IDNO);
    EXPECT_EQ(0u, e.WaitExit());
  }
  disk.Unfill();
  {
    Editor e(dir);
    CopyAndTakeTheBattleMode(&e);
  }
  EXPECT_FALSE(Exists(dir + "\\data.tmp"));
  for (const char* lpFile : {"GValInfo.dat", "database\\Enemy.dat", "stg\\Stage03.stg2", "MoveAITemplate.dat"})
    EXPECT_EQ(guikit::ReadFileBytes(dir + "\\default\\" + lpFile), guikit::ReadFileBytes(dir + "\\data\\" + lpFile))
        << lpFile;
}

// Settings in the old place move to e_data; the stage they name is reopened and
// remembered at exit, a stage that cannot be read is forgotten.
TEST(EditorStartup, OldSettingsMoveAndTheLastStageReopens) {
  for (bool bStageExists : {true, false}) {
    SCOPED_TRACE(bStageExists);
    std::string dir = launch::SampleProject("editor_editconfig");
    ASSERT_TRUE(DeleteFileA((dir + "\\e_data\\EditConfig.dat").c_str())) << "an older project has none";
    CreateDirectoryA((dir + "\\data\\stg").c_str(), nullptr);
    if (bStageExists) {
      cStage stage;
      ASSERT_EQ(1, stage.SaveToFile((dir + "\\data\\stg\\Test.stg2").c_str()));
    }
    cEditConfig old;
    old.m_strStagePath = "data\\stg\\Test.stg2";
    old.m_nEditMode = 2;
    ASSERT_EQ(1, old.SaveToFile((dir + "\\data\\EditConfig.dat").c_str()));

    Editor e(dir);
    ASSERT_NE(nullptr, e.WaitFrame());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir + "\\data\\EditConfig.dat").c_str()));
    e.Quit();
    cEditConfig now;
    ASSERT_EQ(1, now.LoadFromFile((dir + "\\e_data\\EditConfig.dat").c_str()));
    EXPECT_EQ(bStageExists ? old.m_strStagePath : "", now.m_strStagePath);
    EXPECT_EQ(bStageExists ? 2 : 0, now.m_nEditMode);
  }
}

// Settings in the old place that are a host link to a settings file beside the
// project, or a hard link to it: the settings move to e_data, and the old name
// goes only as the hard link's name; the symbolic link stays, named in the report
// log. The file beside the project keeps its bytes and its place.
TEST(EditorStartupLinks, OldSettingsThatAreALinkMoveAndTheFileBesideStays) {
  for (bool bHard : {false, true}) {
    SCOPED_TRACE(bHard ? "a hard link" : "a symbolic link");
    const std::string base = guikit::OutputDir() + "\\editor_oldplace_link";
    ASSERT_TRUE(launch::MakeProjectAndFolderBeside(base));
    const std::string dir = base + "\\proj", strBeside = base + "\\elsewhere";
    ASSERT_TRUE(MoveFileA((dir + "\\e_data\\EditConfig.dat").c_str(), (strBeside + "\\EditConfig.dat").c_str()));
    const std::string strOld = dir + "\\data\\EditConfig.dat";
    if (bHard) {
      ASSERT_TRUE(CreateHardLinkA(strOld.c_str(), (strBeside + "\\EditConfig.dat").c_str(), nullptr));
    } else {
      ASSERT_TRUE(kit::MakeHostLink(strOld, strBeside + "\\EditConfig.dat"));
    }
    const std::string strOutside = kit::HostTreeSums(strBeside);
    ASSERT_NE("", strOutside);
    Editor e(dir);
    ASSERT_NE(nullptr, e.WaitFrame());
    e.Quit();
    EXPECT_EQ(strOutside, kit::HostTreeSums(strBeside)) << "beside the project";
    cEditConfig moved;
    EXPECT_EQ(1, moved.LoadFromFile((dir + "\\e_data\\EditConfig.dat").c_str())) << "the settings moved";
    const std::string strData = kit::HostTreeSums(dir + "\\data"), strLog = guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
    const std::string strKept = "EditConfig : data\\EditConfig.dat, the settings' old place, kept (error ";
    if (bHard) {
      EXPECT_EQ(std::string::npos, strData.find("./EditConfig.dat")) << "the old name went: " << strData;
      EXPECT_EQ(std::string::npos, strLog.find(strKept)) << strLog;
    } else {
      EXPECT_NE(std::string::npos, strData.find("l ./EditConfig.dat -> ")) << "the link stays: " << strData;
      EXPECT_NE(std::string::npos, strLog.find(strKept)) << strLog;
    }
    EXPECT_TRUE(kit::RemoveHostTree(base));
  }
}

// Report logs and EC logs of both programs that are host links to files beside the
// project: each start replaces the link itself with its new report log, which says
// so first, and the files beside the project keep their bytes; a second start
// empties the plain log it finds, as every start does.
TEST(EditorStartupLinks, ReportLogsThatAreLinksAreReplacedNotWrittenThrough) {
  const std::string base = guikit::OutputDir() + "\\editor_log_links";
  ASSERT_TRUE(launch::MakeProjectAndFolderBeside(base));
  const std::string dir = base + "\\proj", strBeside = base + "\\elsewhere";
  for (const char* lpLog : {"Report_Editor.txt", "Report_Game.txt", "EC_Editor.txt", "EC_Game.txt"}) {
    kit::WriteFixture(strBeside + "\\" + lpLog, std::string("the author's own ") + lpLog + "\r\n");
    ASSERT_TRUE(kit::MakeHostLink(dir + "\\" + lpLog, strBeside + "\\" + lpLog)) << lpLog;
  }
  const std::string strOutside = kit::HostTreeSums(strBeside);
  ASSERT_NE("", strOutside);
  for (int nStart = 1; nStart <= 2; ++nStart) {
    SCOPED_TRACE("start " + std::to_string(nStart));
    {
      Editor e(dir);
      ASSERT_NE(nullptr, e.WaitFrame());
      e.Quit();
    }
    {
      Editor g(dir, launch::BinDir() + "Skarnholt2_Game.exe");
      ASSERT_NE(nullptr, g.WaitWindow(kGameWindowClass));
      ASSERT_TRUE(gamedrive::WaitTitle(g));
      g.Post(WM_CLOSE);
      EXPECT_EQ(0u, g.WaitExit());
    }
    EXPECT_EQ(strOutside, kit::HostTreeSums(strBeside)) << "beside the project";
    const std::string strTree = kit::HostTreeSums(dir);
    for (const char* lpLog : {"Report_Editor.txt", "Report_Game.txt"}) {
      SCOPED_TRACE(lpLog);
      EXPECT_NE(std::string::npos, strTree.find(std::string("f ./") + lpLog + " -> ")) << "a plain file";
      const std::string strLog = guikit::ReadFileBytes(dir + "\\" + lpLog);
      const std::string strNote = "Log : " + dir + "\\" + lpLog +
                                  " was not a plain file (a link), replaced by this log; what it led to is kept\r\n";
      EXPECT_EQ(nStart == 1 ? 0u : std::string::npos, strLog.find(strNote)) << strLog;
      EXPECT_NE(std::string::npos, strLog.find("App : ver 290\r\n")) << strLog;
    }
    for (const char* lpLog : {"EC_Editor.txt", "EC_Game.txt"})
      EXPECT_NE(std::string::npos, strTree.find(std::string("l ./") + lpLog + " -> ")) << "an EC log off writes nothing";
  }
  EXPECT_TRUE(kit::RemoveHostTree(base));
}

// Every file of a folder (not its subfolders) with its last write time.
std::string WriteTimes(const std::string& strDir) {
  std::string str;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((strDir + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return str;
  do {
    ULONGLONG n = (ULONGLONG)fd.ftLastWriteTime.dwHighDateTime << 32 | fd.ftLastWriteTime.dwLowDateTime;
    str += std::string(fd.cFileName) + " " + std::to_string(n) + "\n";
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return str;
}

std::string FullPath(const std::string& strPath) {
  char sz[MAX_PATH] = "";
  DWORD n = GetFullPathNameA(strPath.c_str(), MAX_PATH, sz, nullptr);
  return n && n < MAX_PATH ? sz : "";
}

// Settings naming a stage outside the project folder (absolute, up and out, or
// through a host link in the project to a folder or a file beside it): the start
// asks once, showing where the file lies, and the report says what was done. No
// leaves it unopened, the folder it lies in unwritten (bytes and write times) by a
// save and the close, and forgotten; the next start asks nothing. Yes opens it, and
// the close keeps it; a file missing there, or a folder, is asked about too, and Yes
// opens nothing and says so.
TEST(EditorStartupLinks, StoredStageOutsideTheProjectOpensOnlyOnTheAuthorsWord) {
  std::string base = guikit::OutputDir() + "\\editor_outside_stage";
  ASSERT_TRUE(kit::RemoveHostTree(base)) << "links are removed, not followed";
  ASSERT_TRUE(CreateDirectoryA(base.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((base + "\\handed").c_str(), nullptr));
  std::string dir = base + "\\handed\\on";
  ASSERT_TRUE(guikit::CopyTree(launch::SampleDir(), dir));
  const std::string strBeside = base + "\\mine", strStage = FullPath(strBeside + "\\Mine.stg2");
  ASSERT_TRUE(CreateDirectoryA(strBeside.c_str(), nullptr));
  ASSERT_NE("", strStage);
  ASSERT_TRUE(CopyFileA((dir + "\\data\\stg\\Default.stg2").c_str(), strStage.c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(strStage.c_str(), (strBeside + "\\Other.stg2").c_str(), FALSE));
  ASSERT_TRUE(kit::MakeHostLink(dir + "\\e_data\\outlink", strBeside));
  ASSERT_TRUE(kit::MakeHostLink(dir + "\\data\\stg\\Linked.stg2", strStage));
  const struct {
    std::string strStored, strShown;
    bool bReadable;
  } kCases[] = {
      {strStage, strStage, true},
      {"..\\..\\mine\\Mine.stg2", strStage, true},
      {"e_data\\outlink\\Mine.stg2", strStage, true},
      {"data\\stg\\Linked.stg2", strStage, true},
      {"..\\..\\mine\\Missing.stg2", FullPath(strBeside + "\\Missing.stg2"), false},
      {"e_data\\outlink", FullPath(strBeside), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.strStored);
    const std::string strOutside = kit::HostTreeSums(strBeside), strTimes = WriteTimes(strBeside);
    ASSERT_NE("", strOutside);
    cEditConfig config;
    ASSERT_EQ(1, config.LoadFromFile((dir + "\\e_data\\EditConfig.dat").c_str()));
    config.m_strStagePath = c.strStored;
    ASSERT_EQ(1, config.SaveToFile((dir + "\\e_data\\EditConfig.dat").c_str()));
    for (int nAnswer : {IDNO, IDYES}) {
      if (nAnswer == IDYES) {
        ASSERT_EQ(1, config.SaveToFile((dir + "\\e_data\\EditConfig.dat").c_str()));
      }
      Editor e(dir);
      HWND hBox = e.WaitStartBox("ステージを開く");
      ASSERT_NE(nullptr, hBox) << launch::DescribeWindows(e.pi.dwProcessId)
                               << guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
      EXPECT_EQ("前回開いていたステージはプロジェクトのフォルダの外にあります。\n" + c.strShown + "\n開きますか？",
                guikit::GetBoxText(hBox));
      launch::Answer(hBox, nAnswer);
      ASSERT_NE(nullptr, e.WaitFrame());
      HWND hStage = e.StageWindow();
      ASSERT_NE(nullptr, hStage);
      const bool bOpened = nAnswer == IDYES && c.bReadable;
      EXPECT_EQ(std::string(kEditorWindowTitle) + (bOpened ? "  " + c.strStored : ""), guikit::GetText(hStage));
      DWORD_PTR r = 0;
      EXPECT_TRUE(SendMessageTimeoutA(hStage, WM_COMMAND, IDM_SAVE, 0, SMTO_NORMAL, 30000, &r));
      EXPECT_EQ(nullptr, guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー", 0)) << "a box after the save";
      e.Quit();
      std::string strLog = guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
      const char* lpDone = nAnswer == IDNO ? "not opened" : bOpened ? "opened as the author chose" : "could not be read";
      EXPECT_NE(std::string::npos, strLog.find("Stage : " + c.strShown + ", outside the project, " + lpDone)) << strLog;
      if (!bOpened) {
        EXPECT_EQ(std::string::npos, strLog.find("opened as the author chose")) << strLog;
      }
      cEditConfig now;
      ASSERT_EQ(1, now.LoadFromFile((dir + "\\e_data\\EditConfig.dat").c_str()));
      EXPECT_EQ(bOpened ? c.strStored : "", now.m_strStagePath);
      if (nAnswer == IDNO) {
        Editor again(dir);
        ASSERT_NE(nullptr, again.WaitFrame());
        EXPECT_EQ(nullptr, guikit::WaitProcessDialog(again.pi.dwProcessId, "ステージを開く", 0));
        again.Quit();
        EXPECT_EQ(strOutside, kit::HostTreeSums(strBeside)) << "the files beside the project changed";
        EXPECT_EQ(strTimes, WriteTimes(strBeside)) << "a file beside the project was written";
      }
    }
  }
  EXPECT_TRUE(kit::RemoveHostTree(base));
}

// The first file that fails, in load order (missing, cut to half or newer), is
// named; then the project message, and the editor ends as a failed start.
TEST(EditorStartup, MissingCutOrNewerFileIsNamedAndFailsTheStart) {
  enum { DELETED, CUT, NEWER };
  struct Case {
    std::vector<const char*> vFiles;
    int nDamage;
    const char* lpNamed;
  } cases[] = {
      {{"data\\GValInfo.dat", "data\\database\\Land.dat"}, DELETED, "data\\GValInfo.dat"},
      {{"data\\GValInfo.dat"}, CUT, "data\\GValInfo.dat"},
      {{"data\\database\\System.dat", "data\\database\\Land.dat"}, DELETED, "data\\database\\System.dat"},
      {{"data\\database\\Land.dat", "data\\database\\Class.dat"}, DELETED, "data\\database\\Land.dat"},
      {{"data\\database\\Enemy.dat", "data\\MoveAITemplate.dat"}, DELETED, "data\\database\\Enemy.dat"},
      {{"data\\EventActionPlt.dat", "data\\database\\WorldMap.dat"}, DELETED, "data\\EventActionPlt.dat"},
      {{"data\\database\\StartEvent.dat"}, DELETED, "data\\database\\StartEvent.dat"},
      {{"data\\MoveAITemplate.dat"}, CUT, "data\\MoveAITemplate.dat"},
      {{"data\\EventActionPlt.dat"}, CUT, "data\\EventActionPlt.dat"},
      {{"data\\GValInfo.dat"}, NEWER, "data\\GValInfo.dat"},
      {{"data\\database\\Skill.dat"}, NEWER, "data\\database\\Skill.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lpNamed) + " " + std::to_string(c.nDamage));
    std::string dir = launch::SampleProject("editor_loadfail");
    std::vector<std::string> left;  // each file's bytes as the editor finds them
    for (const char* lpFile : c.vFiles) {
      std::string strPath = dir + "\\" + lpFile;
      std::string bytes = guikit::ReadFileBytes(strPath);
      ASSERT_GE(bytes.size(), 8u) << lpFile;
      if (c.nDamage == DELETED) {
        ASSERT_TRUE(DeleteFileA(strPath.c_str()));
      }
      if (c.nDamage == CUT) kit::WriteFixture(strPath, bytes.substr(0, bytes.size() / 2));
      if (c.nDamage == NEWER) kit::WriteFixture(strPath, bytes.replace(0, 4, kit::Le32(291)));
      left.push_back(c.nDamage == CUT ? bytes.substr(0, bytes.size() / 2) : c.nDamage == NEWER ? bytes : "");
    }
    Editor e(dir);
    HWND hBox = e.WaitDialogOrExit();
    ASSERT_NE(nullptr, hBox) << "no box; the editor: " << e.Describe();
    EXPECT_EQ("エラー", guikit::GetText(hBox));
    std::string strExpected = std::string(c.lpNamed) + " の読み込みに失敗しました！\n" +
                              (c.nDamage == NEWER ? "実行ファイル(.exe)より上位のバージョンのファイルは使用できません。"
                                                  : "このファイルが存在しない場合は「default」フォルダから「data」フォルダへ同名のファイルをコピーして下さい。");
    EXPECT_EQ(strExpected, guikit::GetBoxText(hBox));
    launch::Answer(hBox, IDOK);
    HWND hNext = e.WaitDialogOrExit();
    ASSERT_NE(nullptr, hNext) << "no project message; the editor: " << e.Describe();
    EXPECT_EQ(c.nDamage == NEWER ? "プロジェクトのロードに失敗しました！"
                                 : "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！",
              guikit::GetBoxText(hNext));
    launch::Answer(hNext, IDOK);
    EXPECT_EQ(nullptr, e.WaitDialogOrExit()) << "a third box";
    EXPECT_EQ((DWORD)START_FAILED_EXIT, e.WaitExit());
    EXPECT_EQ(nullptr, e.hFrame);
    for (size_t i = 0; i < c.vFiles.size(); ++i) {
      if (c.nDamage != DELETED) {
        EXPECT_EQ(left[i], guikit::ReadFileBytes(dir + "\\" + c.vFiles[i])) << "kept";
      }
    }
  }
}

// A start whose tables cannot be settled (an Apply's put-back failed and the tables
// are still held open): one box names every table not put back and its old bytes,
// in full; nothing else shows, the editor ends as a failed start and its settings
// keep the open stage, which the next start, once the hold has ended, opens again.
// A report log another program writes is not made: the start ends at its box,
// which names the holder, before the tables.
TEST(EditorStartup, TablesThatCannotBeSettledGiveOneBoxAndKeepTheOpenStage) {
  for (bool bLogHeld : {false, true}) {
    SCOPED_TRACE(bLogHeld ? "the report log held" : "the report log writable");
    launch::InProject project(bLogHeld ? "editor_unsettled_nolog" : "editor_unsettled");
    const std::string dir = project.dir;
    HELD_APPLY held;
    ApplyWithHeldTables(&held);
    ASSERT_FALSE(HasFatalFailure());
    const std::string strConfig = guikit::ReadFileBytes(dir + "\\e_data\\EditConfig.dat");
    ASSERT_FALSE(strConfig.empty());
    // Another program writes the log, sharing only its writes.
    HANDLE hLog = INVALID_HANDLE_VALUE;
    if (bLogHeld) {
      kit::WriteFixture(dir + "\\Report_Editor.txt", "");
      hLog = CreateFileA((dir + "\\Report_Editor.txt").c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
      ASSERT_NE(INVALID_HANDLE_VALUE, hLog);
    }

    Editor e(dir);
    HWND hBox = e.WaitDialogOrExit();
    ASSERT_NE(nullptr, hBox) << "no box; the editor: " << e.Describe();
    EXPECT_EQ("エラー", guikit::GetText(hBox));
    const std::string strText = guikit::GetBoxText(hBox);
    if (bLogHeld) {
      EXPECT_NE(std::string::npos, strText.find("Report_Editor.txt を作成できません！")) << strText;
      EXPECT_NE(std::string::npos, strText.find("を他のプログラムが開いています")) << strText;
      launch::Answer(hBox, IDOK);
      EXPECT_EQ((DWORD)START_FAILED_EXIT, e.WaitExit());
      CloseHandle(hLog);
      EXPECT_EQ("", guikit::ReadFileBytes(dir + "\\Report_Editor.txt"));
      EXPECT_EQ(strConfig, guikit::ReadFileBytes(dir + "\\e_data\\EditConfig.dat")) << "the settings were changed";
      held.Release();
      continue;
    }
    for (const std::string& strTable : held.notBack) {
      EXPECT_NE(std::string::npos, strText.find(strTable)) << strTable << " not named in\n" << strText;
      EXPECT_NE(std::string::npos, strText.find(strTable + ".Replace.bak")) << strTable << "'s old bytes not named in\n" << strText;
    }
    launch::Answer(hBox, IDOK);
    HWND hNext = e.WaitDialogOrExit();
    ASSERT_EQ(nullptr, hNext) << "a second box: " << (hNext ? guikit::GetBoxText(hNext) : "");
    EXPECT_EQ((DWORD)START_FAILED_EXIT, e.WaitExit());
    EXPECT_EQ(nullptr, launch::FindProcessWindow(e.pi.dwProcessId, kEditorWindowClass));
    EXPECT_EQ(strConfig, guikit::ReadFileBytes(dir + "\\e_data\\EditConfig.dat")) << "the settings were changed";
    std::string strLog = guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
    EXPECT_FALSE(strLog.empty());
    held.Release();

    Editor again(dir);
    ASSERT_NE(nullptr, again.WaitFrame());
    HWND hStage = again.StageWindow();
    ASSERT_NE(nullptr, hStage);
    EXPECT_EQ(std::string(kEditorWindowTitle) + "  data\\stg\\Default.stg2", guikit::GetText(hStage));
    again.Quit();
  }
}

// A host link to nothing at the tables' hold, as an archive unpacked with a broken
// link leaves it: one box names what stands there, never another program saving,
// and the editor ends as a failed start; the link and every other file, in the
// project and beside it, are kept. Once the link is gone the next start opens the
// project: no refusal is carried over.
TEST(EditorStartupLinks, ALinkToNothingAtTheTablesHoldIsNamedAndKept) {
  const std::string base = guikit::OutputDir() + "\\editor_hold_nothing";
  launch::StartOnHoldLinkedToNothing(launch::BinDir() + "Skarnholt2.exe", base, "Report_Editor.txt");
  ASSERT_FALSE(HasFatalFailure());
  {
    Editor again(base + "\\proj");
    ASSERT_NE(nullptr, again.WaitFrame());
    ASSERT_NE(nullptr, again.StageWindow());
    again.Quit();
  }
  EXPECT_TRUE(kit::RemoveHostTree(base));
}

// The temporaries that saves of the editor's own files cut short left are removed
// at its start, a report line each: the stages' (also one whose stage was never
// saved whole) and those of the other files it saves alone, the start event too.
// The files keep their bytes; other files, a folder of such a name and the
// temporaries of names the editor never saves stay.
TEST(EditorStartup, TemporariesOfSavesCutShortAreRemoved) {
  std::string dir = launch::SampleProject("editor_stale_tmp");
  const char* const kTemps[] = {"data\\stg\\Default.stg2.tmp", "data\\stg\\New.stg2.tmp", "data\\EventPlt.dat.tmp",
                                "data\\GValInfo.dat.tmp",       "data\\MoveAITemplate.dat.tmp", "data\\EventActionPlt.dat.tmp",
                                "e_data\\EditConfig.dat.tmp",   "e_data\\SheetSize.dat.tmp",    "e_data\\Testplay.dat.tmp",
                                "data\\database\\StartEvent.dat.tmp"};
  const char* const kKept[] = {"data\\stg\\Notes.txt.tmp", "data\\stg\\Default.stg2.bak", "data\\Other.dat.tmp",
                               "data\\stg\\Old.stg.tmp", "image\\MapChip.png.tmp"};
  const std::string strStage = guikit::ReadFileBytes(dir + "\\data\\stg\\Default.stg2");
  const std::string strPalette = guikit::ReadFileBytes(dir + "\\data\\EventPlt.dat");
  for (const char* lpTemp : kTemps) kit::WriteFixture(dir + "\\" + lpTemp, strStage.substr(0, 100));
  for (const char* lpKept : kKept) kit::WriteFixture(dir + "\\" + lpKept, "kept");
  ASSERT_TRUE(CreateDirectoryA((dir + "\\data\\stg\\Folder.stg2.tmp").c_str(), nullptr));

  Editor e(dir);
  ASSERT_NE(nullptr, e.WaitFrame());
  e.Quit();
  std::string strLog = guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
  for (const char* lpTemp : kTemps) {
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir + "\\" + lpTemp).c_str())) << lpTemp;
    EXPECT_NE(std::string::npos, strLog.find(std::string("DataFile : ") + lpTemp + " left by a save cut short, removed\r\n"))
        << lpTemp << "\n" << strLog;
  }
  for (const char* lpKept : kKept) EXPECT_EQ("kept", guikit::ReadFileBytes(dir + "\\" + lpKept)) << lpKept;
  EXPECT_TRUE(Exists(dir + "\\data\\stg\\Folder.stg2.tmp"));
  EXPECT_EQ(strStage, guikit::ReadFileBytes(dir + "\\data\\stg\\Default.stg2"));
  EXPECT_EQ(strPalette, guikit::ReadFileBytes(dir + "\\data\\EventPlt.dat"));
}

// Each program's start removes a temporary of every file the list says it saves
// alone (two of each kind: stages the author named, the first and last save slot),
// a report line each, and leaves the other program's; and every file it saves
// alone while it starts and closes is one of its list, so that a file saved alone
// without being listed is caught.
TEST(EditorStartup, EachProgramRemovesTheTemporariesOfTheFilesItSavesAlone) {
  struct Case {
    int nSaver;
    const char* lpExe;
    const char* lpReport;
  };
  const Case kCases[] = {{SAVER_EDITOR, "Skarnholt2.exe", "Report_Editor.txt"},
                         {SAVER_GAME, "Skarnholt2_Game.exe", "Report_Game.txt"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lpExe);
    std::string dir = launch::SampleProject(std::string("saved_alone_") + (c.nSaver == SAVER_EDITOR ? "editor" : "game"));
    ASSERT_TRUE(CreateDirectoryA((dir + "\\user_data").c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    std::vector<std::pair<std::string, int>> temps;  // each temporary and its saver
    for (int n = 0; n < SAVED_ALONE_COUNT; ++n) {
      for (int nNumber : {1, 99}) {
        std::string strPath = SavedAlonePath(n, nNumber);
        size_t nAny = strPath.find('*');
        if (nAny != std::string::npos) strPath.replace(nAny, 1, nNumber == 1 ? "Default" : "ソードの間");
        if (nNumber == 99 && !SavedAlone(n).lpKind) continue;
        temps.push_back({strPath + ".tmp", SavedAlone(n).nSaver});
        kit::WriteFixture(dir + "\\" + temps.back().first, "cut");
      }
    }
    kit::FlushLog flushes;
    ASSERT_TRUE(flushes.Kept()) << "no record of flushes: run through tools/test-entry.sh";
    if (c.nSaver == SAVER_EDITOR) {
      Editor e(dir);
      ASSERT_NE(nullptr, e.WaitFrame());
      e.Quit();
    } else {
      launch::Process game(launch::BinDir() + c.lpExe, dir, SW_SHOWNORMAL);
      ASSERT_NE(nullptr, gamedrive::WaitTitle(game)) << "the title's first frame";
      game.Post(WM_KEYDOWN, VK_ESCAPE);
      EXPECT_EQ(0u, game.WaitExit());
    }
    std::string strLog = guikit::ReadFileBytes(dir + "\\" + c.lpReport);
    for (const auto& temp : temps) {
      if (temp.second == c.nSaver) {
        EXPECT_FALSE(Exists(dir + "\\" + temp.first)) << temp.first;
        EXPECT_NE(std::string::npos, strLog.find("DataFile : " + temp.first + " left by a save cut short, removed\r\n"))
            << temp.first << "\n" << strLog;
      } else {
        EXPECT_EQ("cut", guikit::ReadFileBytes(dir + "\\" + temp.first)) << temp.first << " is the other program's";
      }
    }
    std::vector<std::string> flushed = flushes.FlushedIn(dir);
    EXPECT_FALSE(flushed.empty()) << "the program saved nothing";
    for (std::string strFile : flushed) {
      if (strFile.size() > 4 && strFile.compare(strFile.size() - 4, 4, ".tmp") == 0) strFile.resize(strFile.size() - 4);
      EXPECT_TRUE(IsSavedAlone(strFile, c.nSaver)) << strFile << " saved alone but not listed";
    }
  }
}

// The host's tree of a project without what a start and a close write beside the
// tables: the reports, the editor's settings, the game's window place, the hold's file.
std::string TreeWithoutProgramFiles(const std::string& strDir) {
  return launch::TreeWithout(strDir, {"Report_", "e_data", "Window.dat", "Replace.lock"});
}

// Host symbolic links in a project, named like leftovers of the editor's saves and
// of the tables' replace, leading to files and a folder beside the project, with no
// note: the editor starts, leaves each link as it is and names the temporaries in
// the report log; nothing beside the project changes, nor in it (the host's whole
// trees, links not followed).
TEST(EditorStartupLinks, LeftoversThatAreLinksAreLeftAlone) {
  ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\editor_leftover_links"));
  std::string dir = launch::SampleProject("editor_leftover_links");
  std::string strBeside = dir + "_beside";
  ASSERT_TRUE(CreateDirectoryA(strBeside.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(CreateDirectoryA((strBeside + "\\folder").c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  kit::WriteFixture(strBeside + "\\folder\\inner.dat", "inner");
  const char* const kLinks[] = {"data\\database\\Bgm.dat.tmp", "data\\EventPlt.dat.tmp",
                                "data\\database\\StartEvent.dat.tmp", "data\\stg\\Default.stg2.tmp",
                                "data\\database\\Class.dat.Replace.bak"};
  int nLink = 0;
  for (const char* lpLink : kLinks) {
    std::string strVictim = strBeside + "\\victim" + std::to_string(++nLink) + ".dat";
    kit::WriteFixture(strVictim, "victim");
    ASSERT_TRUE(kit::MakeHostLink(dir + "\\" + lpLink, nLink == 4 ? strBeside + "\\folder" : strVictim)) << lpLink;
  }
  const std::string strOutside = kit::HostTreeSums(strBeside), strProject = TreeWithoutProgramFiles(dir);
  ASSERT_NE("", strOutside);
  Editor e(dir);
  ASSERT_NE(nullptr, e.WaitFrame());
  e.Quit();
  EXPECT_EQ(strOutside, kit::HostTreeSums(strBeside)) << "beside the project";
  EXPECT_EQ(strProject, TreeWithoutProgramFiles(dir)) << "in the project";
  std::string strLog = guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
  for (int i = 0; i < 4; ++i)
    EXPECT_NE(std::string::npos, strLog.find(std::string(kLinks[i]) + " is not a file this program leaves")) << strLog;
  EXPECT_TRUE(kit::RemoveHostTree(dir));
  EXPECT_TRUE(kit::RemoveHostTree(strBeside));
}

// The data folder missing and a copy of default left beside it that is not the
// editor's: data.tmp a host link to a folder beside the project, or a folder holding
// such a link. Yes to the data-folder question gives one box naming it, and the
// editor ends as a failed start; nothing beside the project or in it changes.
TEST(EditorStartup, ACopyLeftThatIsNotTheEditorsIsNamedAndKept) {
  for (bool bLinkInside : {false, true}) {
    SCOPED_TRACE(bLinkInside ? "a link inside data.tmp" : "data.tmp a link");
    const char* lpName = bLinkInside ? "editor_copy_inner_link" : "editor_copy_link";
    ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\" + lpName));
    std::string dir = launch::SampleProjectWithoutData(lpName);
    ASSERT_FALSE(HasFailure());
    std::string strBeside = dir + "_beside";
    ASSERT_TRUE(CreateDirectoryA(strBeside.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    kit::WriteFixture(strBeside + "\\keep.dat", "keep");
    std::string strCopy = dir + "\\data.tmp", strLink = strCopy;
    if (bLinkInside) {
      ASSERT_TRUE(CreateDirectoryA(strCopy.c_str(), nullptr));
      kit::WriteFixture(strCopy + "\\GValInfo.dat", "half a copy");
      strLink = strCopy + "\\database";
    }
    ASSERT_TRUE(kit::MakeHostLink(strLink, strBeside));
    const std::string strOutside = kit::HostTreeSums(strBeside), strProject = TreeWithoutProgramFiles(dir);
    ASSERT_NE("", strOutside);
    Editor e(dir);
    HWND hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "デフォルトデータ作成の確認");
    ASSERT_NE(nullptr, hBox);
    launch::Answer(hBox, IDYES);
    hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー");
    ASSERT_NE(nullptr, hBox);
    std::string strText = guikit::GetBoxText(hBox);
    EXPECT_EQ(0u, strText.find("デフォルトデータを作成できませんでした！\n" +
                               std::string(bLinkInside ? "data.tmp\\database" : "data.tmp") + " は、"))
        << strText;
    launch::Answer(hBox, IDOK);
    DWORD dwExit = e.WaitExit();
    HWND hNext = launch::FindProcessWindow(e.pi.dwProcessId, "#32770");
    EXPECT_EQ((DWORD)START_FAILED_EXIT, dwExit) << "one box, then the end"
                                                << (hNext ? ": then " + guikit::GetText(hNext) : std::string());
    EXPECT_EQ(strOutside, kit::HostTreeSums(strBeside)) << "beside the project";
    EXPECT_EQ(strProject, TreeWithoutProgramFiles(dir)) << "in the project";
    EXPECT_TRUE(kit::RemoveHostTree(dir));
    EXPECT_TRUE(kit::RemoveHostTree(strBeside));
  }
}

// What a save's temporary's name holds in a round of the next test.
enum { AT_FILE_BESIDE, AT_TABLE, AT_FOLDER };

// The words of a save stopped by what stands at its temporary's name.
std::string StoppedSave(const std::string& strFile, int nAt) {
  return "「" + strFile + "」の保存に失敗しました。\n一時ファイルの名前「" + strFile + ".tmp」に" +
         (nAt == AT_FOLDER ? "フォルダ" : "リンク") + "があるため、保存できませんでした（そのまま残してあります）。";
}

// The start's one box, answered, its text into *lpStart; then a close of the
// editor with its question answered Yes, and the boxes of the close's saves (two at
// the most) into *lpClose, until the editor ends.
void StartAndCloseBoxes(Editor* e, std::string* lpStart, std::vector<std::string>* lpClose) {
  HWND hBox = guikit::WaitProcessDialog(e->pi.dwProcessId, "エラー", launch::kBusyBoundMs);
  ASSERT_NE(nullptr, hBox) << "the start's box";
  *lpStart = guikit::GetBoxText(hBox);
  launch::Answer(hBox, IDOK);
  ASSERT_NE(nullptr, e->WaitFrame());
  ASSERT_NE(nullptr, e->StageWindow());
  e->Post(WM_CLOSE);
  hBox = guikit::WaitProcessDialog(e->pi.dwProcessId, "終了確認", launch::kBusyBoundMs);
  ASSERT_NE(nullptr, hBox);
  guikit::PressButton(hBox, IDYES);
  while (WaitForSingleObject(e->pi.hProcess, 0) != WAIT_OBJECT_0) {
    hBox = guikit::WaitProcessDialog(e->pi.dwProcessId, "エラー", 250);
    if (!hBox) continue;
    lpClose->push_back(guikit::GetBoxText(hBox));
    launch::Answer(hBox, IDOK);
    ASSERT_LE(lpClose->size(), 2u) << lpClose->back();
  }
  EXPECT_EQ(0u, e->WaitExit());
}

// Host links named like the temporaries of the files each program saves at its
// start and its close (the editor's SheetSize.dat, EditConfig.dat and
// GValInfo.dat, the game's Window.dat), leading to a file beside the project or to
// a table of it, and folders so named: no save writes through one. The editor says
// so in one box a file, at its start and at its close, and ends as usual; the game,
// whose window has gone by its close's save, in its report log. Nothing beside the
// project changes, nor in it (the host's whole trees, links not followed).
TEST(EditorStartupLinks, NoSaveWritesThroughWhatStandsAtItsTemporarysName) {
  struct Round {
    int nSheet, nConfig, nNames, nWindow;
  };
  const Round kRounds[] = {
      {AT_FILE_BESIDE, AT_TABLE, AT_FILE_BESIDE, AT_TABLE},
      {AT_TABLE, AT_FOLDER, AT_FOLDER, AT_FILE_BESIDE},
  };
  int nRound = 0;
  for (const Round& r : kRounds) {
    SCOPED_TRACE("round " + std::to_string(++nRound));
    ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\editor_temp_links"));
    std::string dir = launch::SampleProject("editor_temp_links");
    std::string strBeside = dir + "_beside";
    ASSERT_TRUE(kit::RemoveHostTree(strBeside));
    ASSERT_TRUE(CreateDirectoryA(strBeside.c_str(), nullptr));
    kit::WriteFixture(strBeside + "\\victim.dat", "victim");
    for (const char* lpFolder : {"\\e_data", "\\user_data"})
      ASSERT_TRUE(CreateDirectoryA((dir + lpFolder).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    const std::pair<int, const char*> kTemps[] = {{r.nSheet, "e_data\\SheetSize.dat"},
                                                  {r.nConfig, "e_data\\EditConfig.dat"},
                                                  {r.nNames, "data\\GValInfo.dat"},
                                                  {r.nWindow, "user_data\\Window.dat"}};
    const char* const kTables[] = {"data\\database\\Class.dat", "data\\database\\System.dat"};
    int nTable = 0;
    for (const auto& t : kTemps) {
      std::string strTemp = dir + "\\" + t.second + ".tmp";
      if (t.first == AT_FOLDER)
        ASSERT_TRUE(CreateDirectoryA(strTemp.c_str(), nullptr));
      else
        ASSERT_TRUE(kit::MakeHostLink(strTemp, t.first == AT_TABLE ? dir + "\\" + kTables[nTable++ % 2]
                                                                   : strBeside + "\\victim.dat"));
    }
    const std::string strOutside = kit::HostTreeSums(strBeside), strProject = TreeWithoutProgramFiles(dir);
    ASSERT_NE("", strOutside);
    {
      Editor e(dir);
      std::string strStart;
      std::vector<std::string> boxes;
      ASSERT_NO_FATAL_FAILURE(StartAndCloseBoxes(&e, &strStart, &boxes));
      EXPECT_EQ(StoppedSave("e_data\\SheetSize.dat", r.nSheet), strStart);
      EXPECT_EQ((std::vector<std::string>{StoppedSave("e_data\\EditConfig.dat", r.nConfig),
                                          StoppedSave("data\\GValInfo.dat", r.nNames)}),
                boxes);
    }
    {
      Editor g(dir, launch::BinDir() + "Skarnholt2_Game.exe");
      ASSERT_NE(nullptr, g.WaitWindow(kGameWindowClass));
      ASSERT_TRUE(gamedrive::WaitTitle(g));
      g.Post(WM_CLOSE);
      EXPECT_EQ(0u, g.WaitExit());
      std::string strLog = guikit::ReadFileBytes(dir + "\\Report_Game.txt");
      EXPECT_NE(std::string::npos,
                strLog.find("DataFile : user_data\\Window.dat not saved: 一時ファイルの名前「user_data\\Window.dat.tmp」に"
                            "リンクがあるため、保存できませんでした（そのまま残してあります）。\r\n"))
          << strLog;
    }
    EXPECT_EQ(strOutside, kit::HostTreeSums(strBeside)) << "beside the project";
    EXPECT_EQ(strProject, TreeWithoutProgramFiles(dir)) << "in the project";
    EXPECT_TRUE(kit::RemoveHostTree(dir));
    EXPECT_TRUE(kit::RemoveHostTree(strBeside));
  }
}

// The temporaries of the files the editor saves at its start (SheetSize.dat) and at
// its close (EditConfig.dat, GValInfo.dat) held open by another program, sharing
// nothing: one box a file says that another program holds its temporary open, at
// the start and at the close; the editor ends as usual and each file keeps its bytes.
TEST(EditorStartup, TemporariesHeldOpenByAnotherProgramAreNamed) {
  std::string dir = launch::SampleProject("editor_temp_held");
  DeleteFileA((dir + "\\e_data\\SheetSize.dat").c_str());
  const char* const kFiles[] = {"e_data\\SheetSize.dat", "e_data\\EditConfig.dat", "data\\GValInfo.dat"};
  std::vector<HANDLE> held;
  std::vector<std::string> bytes;
  for (const char* lpFile : kFiles) {
    bytes.push_back(guikit::ReadFileBytes(dir + "\\" + lpFile));
    held.push_back(CreateFileA((dir + "\\" + lpFile + ".tmp").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    ASSERT_NE(INVALID_HANDLE_VALUE, held.back()) << lpFile;
  }
  auto heldText = [](const std::string& strFile) {
    return "「" + strFile + "」の保存に失敗しました。\n一時ファイル「" + strFile +
           ".tmp」を他のプログラムが開いているため、保存できませんでした。そのプログラムを閉じてから、もう一度保存してください。";
  };
  {
    Editor e(dir);
    std::string strStart;
    std::vector<std::string> boxes;
    ASSERT_NO_FATAL_FAILURE(StartAndCloseBoxes(&e, &strStart, &boxes));
    EXPECT_EQ(heldText(kFiles[0]), strStart);
    EXPECT_EQ((std::vector<std::string>{heldText(kFiles[1]), heldText(kFiles[2])}), boxes);
  }
  for (HANDLE h : held) CloseHandle(h);
  for (size_t i = 0; i < held.size(); ++i) {
    EXPECT_EQ(bytes[i], guikit::ReadFileBytes(dir + "\\" + kFiles[i])) << kFiles[i];
    EXPECT_TRUE(DeleteFileA((dir + "\\" + kFiles[i] + ".tmp").c_str())) << kFiles[i];
  }
}

// SheetSize.dat that cannot be written at the first start (a folder at its
// temporary's name): the box stands once the measuring sheet is gone, owned by the
// stage window, which it disables; after it the stage window is enabled again.
TEST(EditorStartup, TheSheetSizeBoxStandsOverTheStageWindow) {
  std::string dir = launch::SampleProject("editor_sheetsize_box");
  DeleteFileA((dir + "\\e_data\\SheetSize.dat").c_str());
  ASSERT_TRUE(CreateDirectoryA((dir + "\\e_data\\SheetSize.dat.tmp").c_str(), nullptr));
  Editor e(dir);
  HWND hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー", launch::kBusyBoundMs);
  ASSERT_NE(nullptr, hBox) << launch::DescribeWindows(e.pi.dwProcessId);
  EXPECT_EQ(StoppedSave("e_data\\SheetSize.dat", AT_FOLDER), guikit::GetBoxText(hBox));
  const std::string strWindows = launch::DescribeWindows(e.pi.dwProcessId);
  EXPECT_EQ(std::string::npos, strWindows.find("のプロパティ")) << "the measuring sheet is gone:\n" << strWindows;
  HWND hStage = e.StageWindow(0);
  ASSERT_NE(nullptr, hStage) << strWindows;
  EXPECT_EQ(hStage, GetWindow(hBox, GW_OWNER)) << strWindows;
  EXPECT_FALSE(IsWindowEnabled(hStage)) << "disabled while the box stands";
  launch::Answer(hBox, IDOK);
  EXPECT_TRUE(IsWindowEnabled(hStage));
  ASSERT_NE(nullptr, e.WaitFrame());
  e.Quit();
}

// How a program's start on a project ended: "opened" (the editor's stage window,
// the game's title; the program then closed), else the text of its one box, which
// is answered, with *lpExit the program's exit code.
std::string StartAndEnd(int nSaver, const std::string& dir, DWORD* lpExit) {
  *lpExit = 259;
  // The editor's waits, on either program.
  Editor p(dir, launch::BinDir() + (nSaver == SAVER_EDITOR ? "Skarnholt2.exe" : "Skarnholt2_Game.exe"));
  for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < (DWORD)launch::kBusyBoundMs; guikit::Pump(25)) {
    if (HWND hBox = guikit::WaitProcessDialog(p.pi.dwProcessId, "エラー", 0)) {
      std::string strText = guikit::GetBoxText(hBox);
      launch::Answer(hBox, IDOK);
      *lpExit = p.WaitExit();
      return strText;
    }
    if (WaitForSingleObject(p.pi.hProcess, 0) == WAIT_OBJECT_0) {
      *lpExit = p.WaitExit();
      return "ended";
    }
    if (nSaver == SAVER_EDITOR) {
      if (p.WaitFrame(0) && p.StageWindow(0)) {
        p.Quit();
        *lpExit = p.WaitExit();
        return "opened";
      }
    } else if (p.WaitWindow(kGameWindowClass, 0) && IsWindowVisible(p.hFrame)) {
      if (!gamedrive::WaitTitle(p)) return "no title";
      p.Post(WM_KEYDOWN, VK_ESCAPE);
      *lpExit = p.WaitExit();
      return "opened";
    }
  }
  return "no window";
}

// Files that look like the programs' own, met by the real programs on a project
// copy: host links named like leftovers with no note (also the author's own older
// copy of a table); a backup under a roll-back note that is a link to a file beside
// the project, or a folder; the folder a real Commit of the sixteen tables left at a
// step, with the note's decision word turned to the other. Nothing beside the
// project changes (the host's whole trees, links not followed); the tables are all
// old or all new with nothing left beside them, or the start gives one box and
// keeps every file.
TEST(EditorStartupLeftovers, FilesThatLookLikeTheProgramsOwnNeverCostATableOrAFileBeside) {
  // A real Commit of the tables over a copy whose tables differ from what a save writes.
  std::string strCommit = launch::SampleProject("leftovers_commit");
  dbsheet::MarkOldTables(strCommit);
  const std::vector<std::string> old = dbsheet::TableBytes(strCommit);
  std::vector<kit::FOLDER_STATE> steps;
  {
    launch::InFolder in(strCommit);
    ASSERT_EQ(PROJECT_LOADED, LoadProject(0));
    DATA_FILE_GROUP group(ProjectTableSet());
    ASSERT_EQ(1, SaveProjectTables(&group));
    kit::ReplaceStepsScope scope("data\\database");
    ASSERT_EQ(1, group.Commit());
    steps = scope.Steps();
  }
  const std::vector<std::string> fresh = dbsheet::TableBytes(strCommit);
  ASSERT_EQ(dbsheet::ChangedTables(strCommit, old).size(), old.size()) << "every table new";
  ASSERT_EQ(51u, steps.size()) << "the note, a backup and a rename a table, the note again, the backups, the note";
  for (kit::FOLDER_STATE& state : steps) state.files.erase(kFileSetLock);
  const std::string strFirst = ProjectTableSet().names[0];

  // The note's decision turned (its check sum then no longer matches), or turned
  // with its check sum made to match, or which tables had old bytes turned.
  enum { LINKS_NO_NOTE, BACKUP_LINKED, BACKUP_FOLDER, DECISION_TURNED, DECISION_SUMMED, FLAGS_TURNED };
  struct Case {
    const char* lpWhat;
    int nSaver;
    int nKind;
    int nStep;  // the Commit's step whose folder the project gets
  };
  const Case kCases[] = {
      {"links named like leftovers, no note", SAVER_GAME, LINKS_NO_NOTE, 0},
      {"links named like leftovers, no note", SAVER_EDITOR, LINKS_NO_NOTE, 0},
      {"a backup linked to a file beside, a roll-back note", SAVER_EDITOR, BACKUP_LINKED, 17},
      {"a backup linked to a file beside, a roll-back note", SAVER_GAME, BACKUP_LINKED, 17},
      {"a folder for a backup, a roll-back note", SAVER_EDITOR, BACKUP_FOLDER, 17},
      {"a folder for a backup, a roll-back note", SAVER_GAME, BACKUP_FOLDER, 3},
      {"roll back turned to finish", SAVER_EDITOR, DECISION_TURNED, 3},
      {"roll back turned to finish", SAVER_GAME, DECISION_TURNED, 17},
      {"roll back turned to finish after the last rename", SAVER_EDITOR, DECISION_TURNED, 33},
      {"finish turned to roll back", SAVER_GAME, DECISION_TURNED, 34},
      {"finish turned to roll back", SAVER_EDITOR, DECISION_TURNED, 41},
      {"roll back turned to finish, its check sum made to match", SAVER_EDITOR, DECISION_SUMMED, 17},
      {"finish turned to roll back, its check sum made to match", SAVER_GAME, DECISION_SUMMED, 41},
      {"the first table said to have had no old bytes", SAVER_GAME, FLAGS_TURNED, 17},
  };
  int nCase = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.nSaver == SAVER_EDITOR ? "editor: " : "game: ") + c.lpWhat + ", step " +
                 std::to_string(c.nStep));
    std::string strName = "leftovers_" + std::to_string(++nCase);
    ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\" + strName));
    std::string dir = launch::SampleProject(strName);
    std::string strBeside = dir + "_beside";
    ASSERT_TRUE(kit::RemoveHostTree(strBeside));
    ASSERT_TRUE(CreateDirectoryA(strBeside.c_str(), nullptr));
    kit::WriteFixture(strBeside + "\\victim.dat", "victim");
    std::string db = dir + "\\data\\database";
    if (c.nKind == LINKS_NO_NOTE) {
      for (const char* lpLink : {"data\\database\\Bgm.dat.tmp", "data\\database\\Class.dat.Replace.bak",
                                 "data\\EventPlt.dat.tmp", "data\\stg\\Default.stg2.tmp", "user_data\\Option.dat.tmp"}) {
        CreateDirectoryA((dir + "\\user_data").c_str(), nullptr);
        ASSERT_TRUE(kit::MakeHostLink(dir + "\\" + lpLink, strBeside + "\\victim.dat")) << lpLink;
      }
      kit::WriteFixture(db + "\\Class.dat.bak", "the author's");
    } else {
      for (const auto& f : kit::ReadFolderFiles(db)) ASSERT_TRUE(DeleteFileA((db + "\\" + f.first).c_str())) << f.first;
      kit::FOLDER_STATE state = steps[c.nStep - 1];
      ASSERT_EQ(1u, state.files.count(kReplaceNote));
      std::string strBackup = strFirst + ".Replace.bak";
      std::string& note = state.files[kReplaceNote];
      const std::vector<int> allOld(ProjectTableSet().names.size(), 1);
      if (c.nKind == DECISION_TURNED || c.nKind == DECISION_SUMMED || c.nKind == FLAGS_TURNED) {
        ASSERT_TRUE(note[4] == 0x11 || note[4] == 0x12) << "a decision word";
        ASSERT_EQ(kit::NewNoteBytes(note[4], ProjectTableSet().names, allOld), note) << "the note as the kit writes it";
      }
      if (c.nKind == DECISION_TURNED) {
        note[4] = note[4] == 0x11 ? 0x12 : 0x11;
      } else if (c.nKind == DECISION_SUMMED) {
        note = kit::NewNoteBytes(note[4] == 0x11 ? 0x12 : 0x11, ProjectTableSet().names, allOld);
      } else if (c.nKind == FLAGS_TURNED) {
        std::vector<int> turned = allOld;
        turned[0] = 0;
        std::string strSum = note.substr(note.size() - 4);
        note = kit::NewNoteBytes(note[4], ProjectTableSet().names, turned);
        note.replace(note.size() - 4, 4, strSum);
      } else {
        ASSERT_EQ(1u, state.files.count(strBackup));
        state.files.erase(strBackup);
        state.links.erase(strBackup);
      }
      ASSERT_EQ(1, kit::WriteFolderState(db, state));
      if (c.nKind == BACKUP_LINKED) {
        ASSERT_TRUE(kit::MakeHostLink(db + "\\" + strBackup, strBeside + "\\victim.dat"));
      }
      if (c.nKind == BACKUP_FOLDER) { ASSERT_TRUE(CreateDirectoryA((db + "\\" + strBackup).c_str(), nullptr)); }
    }
    const std::string strOutside = kit::HostTreeSums(strBeside), strProject = TreeWithoutProgramFiles(dir);
    ASSERT_NE("", strOutside);
    DWORD dwExit;
    std::string strResult = StartAndEnd(c.nSaver, dir, &dwExit);
    EXPECT_EQ(strOutside, kit::HostTreeSums(strBeside)) << "beside the project";
    if (c.nKind == LINKS_NO_NOTE) {
      EXPECT_EQ("opened", strResult);
      EXPECT_EQ(strProject, TreeWithoutProgramFiles(dir)) << "in the project: every link and the author's copy kept";
    } else if (c.nKind < DECISION_TURNED || strResult != "opened") {
      EXPECT_NE("opened", strResult) << "one box";
      EXPECT_NE(0u, dwExit) << strResult;
      EXPECT_NE(259u, dwExit) << strResult;
      EXPECT_EQ(strProject, TreeWithoutProgramFiles(dir)) << "in the project: every file kept; " << strResult;
    } else {
      std::vector<std::string> now = dbsheet::TableBytes(dir);
      EXPECT_TRUE(now == old || now == fresh) << "tables old: " << dbsheet::ChangedTables(dir, fresh).size()
                                              << ", new: " << dbsheet::ChangedTables(dir, old).size();
      EXPECT_EQ(std::vector<std::string>(), dbsheet::SaveLeftovers(dir));
    }
    EXPECT_TRUE(kit::RemoveHostTree(dir));
    EXPECT_TRUE(kit::RemoveHostTree(strBeside));
  }
}

// An author's own older copy of a table ("Class.dat.bak") and one of its copy
// ("Class.dat.bak.tmp") are not the programs': they survive a start of each program
// and the database sheet's 適用.
TEST(EditorStartupLeftovers, AnAuthorsCopyOfATableSurvivesAStartAndAnApply) {
  std::string dir = dbsheet::StageOldTables("leftovers_authors_copy");
  const char* const kCopies[] = {"Class.dat.bak", "Class.dat.bak.tmp"};
  for (const char* lpCopy : kCopies) kit::WriteFixture(dir + "\\data\\database\\" + lpCopy, "the author's");
  DWORD dwExit;
  EXPECT_EQ("opened", StartAndEnd(SAVER_GAME, dir, &dwExit));
  std::vector<std::string> old = dbsheet::TableBytes(dir);
  {
    dbsheet::Sheet s(dir);
    ASSERT_NE(nullptr, s.hSheet);
    s.SelectTab(0);
    SetDlgItemTextA(s.Page(), IDC_DB_INIT_HP, "77");
    s.Press(dbsheet::kApplyButton);
    HWND hApply = GetDlgItem(s.hSheet, dbsheet::kApplyButton);
    ASSERT_TRUE(stagedrive::Becomes(false, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 after Apply"));
    s.CancelAndQuit();
  }
  EXPECT_EQ(old.size(), dbsheet::ChangedTables(dir, old).size()) << "every table written";
  for (const char* lpCopy : kCopies)
    EXPECT_EQ("the author's", guikit::ReadFileBytes(dir + "\\data\\database\\" + lpCopy)) << lpCopy;
}

}  // namespace
