// The folder window that the skill CSV export shows, closed as a user closes it:
// the editor goes on, its menus open and the stage saves whole.
#include <windows.h>
#include <prsht.h>

#include <string>

#include "resources/editor/dbskill_rc.h"
#include "resources/editor/dbskillsheet_rc.h"
#include "resources/editor/main_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/editor/stagedrive.h"
#include "tests/guikit/procdrive.h"

namespace {

using namespace stagedrive;

// A shown top-level window titled with the folder (its full path, or its name as
// Wine's Explorer titles it), of any process; null when none shows in the bound.
HWND WaitFolderWindow(const std::string& strFolder, int nTimeoutMs = launch::kBusyBoundMs) {
  std::string strName = strFolder.substr(strFolder.rfind('\\') + 1);
  for (DWORD dwStart = GetTickCount(); (int)(GetTickCount() - dwStart) < nTimeoutMs; guikit::Pump(25)) {
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
      std::string strTitle = guikit::GetText(h);
      if (IsWindowVisible(h) && (strTitle == strFolder || strTitle == strName)) return h;
    }
  }
  return nullptr;
}

// The visible menu of the process, or null.
HWND ShownMenu(DWORD dwProcessId) {
  HWND h = launch::FindProcessWindow(dwProcessId, "#32768");
  return h && IsWindowVisible(h) ? h : nullptr;
}

// Export the skill CSV from the skill sheet: the folder window on the csv folder is
// the editor's own, no Explorer is started. Close it with WM_CLOSE (what its close
// box sends), close the sheets, open the stage editor's File menu and save with
// Ctrl+S: the editor runs on, and the saved stage is the loaded one with the change
// made before, every chip.
TEST(CsvFolderWindow, TheEditorOutlivesTheFolderWindowOfTheExport) {
  std::string dir = StageProject("editor_csvfolder");
  const char kStage[] = "data\\stg\\Stage02.stg2";
  cStage expected;
  ASSERT_TRUE(CopyProjectStage(dir, kStage, &expected));
  ASSERT_NE(10, ChipOf(expected, 0, 3));
  ChipOf(expected, 0, 3) = 10;
  StageSession session(dir, true);
  ASSERT_TRUE(session.Ready());
  HWND hStage = session.hStage;
  DWORD pid = session.e.pi.dwProcessId;
  Activate(hStage);
  PickChip(session.hPalette, 10);
  Click(CellPoint(hStage, 0, 3));
  ASSERT_TRUE(ButtonIs(hStage, IDM_UNDO, TBSTATE_ENABLED)) << "the chip was not put";

  ASSERT_TRUE(PostMessageA(hStage, WM_COMMAND, IDM_DATABASE, 0));
  HWND hSheet = guikit::WaitProcessDialog(pid, "データベースの設定", launch::kBusyBoundMs);
  ASSERT_NE(nullptr, hSheet) << "no database sheet";
  SendMessageA(hSheet, PSM_SETCURSEL, 3, 0);
  procdrive::Command((HWND)SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0), IDC_DBSKILL_EDITSKILLS, BN_CLICKED);
  HWND hSkills = guikit::WaitProcessDialog(pid, "スキルの設定", launch::kBusyBoundMs);
  ASSERT_NE(nullptr, hSkills) << "no skill sheet";
  const int nExplorers = launch::CountProcesses("explorer.exe");  // the desktop's
  procdrive::Command((HWND)SendMessageA(hSkills, PSM_GETCURRENTPAGEHWND, 0, 0), IDC_SKS_CSVSAVE, BN_CLICKED);
  for (int i = 0; i < 2; ++i) ASSERT_NE("", AnswerBox(pid, "CSVファイルの保存", IDYES)) << "no question " << i + 1;
  ASSERT_EQ("保存完了！", AnswerBox(pid, "csv\\Skill01.csv", IDOK));

  HWND hFolder = WaitFolderWindow(dir + "\\csv");
  ASSERT_NE(nullptr, hFolder) << "no folder window on the csv folder";
  DWORD dwFolderPid = 0;
  GetWindowThreadProcessId(hFolder, &dwFolderPid);
  EXPECT_EQ(pid, dwFolderPid) << "the folder window is another program's, whose end can end Wine's desktop process";
  EXPECT_EQ(nExplorers, launch::CountProcesses("explorer.exe")) << "an Explorer was started";
  PostMessageA(hFolder, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitGone(hFolder, launch::kBusyBoundMs)) << "the folder window stays";

  procdrive::Send(hSkills, IDCANCEL, BN_CLICKED);
  ASSERT_TRUE(WaitGone(hSkills, launch::kBusyBoundMs)) << "the skill sheet stays";
  procdrive::Send(hSheet, IDCANCEL, BN_CLICKED);
  ASSERT_TRUE(WaitGone(hSheet, launch::kBusyBoundMs)) << "the database sheet stays";

  Activate(hStage);
  ASSERT_TRUE(PostMessageA(hStage, WM_SYSCOMMAND, SC_KEYMENU, 'f'));
  ASSERT_TRUE(Becomes(true, [&] { return ShownMenu(pid) != nullptr; }, "a shown File menu"))
      << "exit code " << session.e.WaitExit(0);
  PostMessageA(hStage, WM_CANCELMODE, 0, 0);
  ASSERT_TRUE(Becomes(true, [&] { return ShownMenu(pid) == nullptr; }, "the File menu closed"));

  Activate(hStage);
  ASSERT_TRUE(SaveWithCtrlS(dir, kStage)) << "the stage was not saved; exit code " << session.e.WaitExit(0);
  cStage saved;
  ASSERT_TRUE(CopyProjectStage(dir, kStage, &saved)) << "the saved stage does not load";
  ASSERT_EQ(expected.m_nWidth, saved.m_nWidth);
  ASSERT_EQ(expected.m_nHeight, saved.m_nHeight);
  for (int y = 0; y < expected.m_nHeight; ++y)
    for (int x = 0; x < expected.m_nWidth; ++x) ASSERT_EQ(ChipOf(expected, x, y), ChipOf(saved, x, y)) << x << "," << y;
  session.e.Quit();
}

}  // namespace
