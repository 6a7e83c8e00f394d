// The database sheet on a 1024 x 768 screen: inside it with its buttons, every page
// read whole in the font it was built in, and 適用 clicked with the mouse.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstdlib>
#include <string>

#include "model/globals.h"
#include "resources/editor/database_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/guikit/layoutcheck.h"

namespace {

using namespace dbsheet;

const RECT kWorkArea = {0, 0, 1024, 768};

bool Inside(HWND hWnd) {
  RECT rc = {};
  return GetWindowRect(hWnd, &rc) && rc.left >= kWorkArea.left && rc.top >= kWorkArea.top &&
         rc.right <= kWorkArea.right && rc.bottom <= kWorkArea.bottom;
}

std::string RectText(HWND hWnd) {
  RECT rc = {};
  GetWindowRect(hWnd, &rc);
  return std::to_string(rc.left) + "," + std::to_string(rc.top) + " - " + std::to_string(rc.right) + "," +
         std::to_string(rc.bottom);
}

// The point size the editor built the pages in when it made them smaller; 0 for
// the templates' own.
int SheetFontPoints(const std::string& dir) {
  std::string strLog = guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
  size_t n = strLog.rfind("Sheet Font = ");
  return n == std::string::npos ? 0 : atoi(strLog.c_str() + n + 13);
}

TEST(DatabaseSheetFit, OnA1024x768ScreenTheSheetAndItsButtonsFitAndEveryPageReadsWhole) {
  SetEnvironmentVariableA("SKARN_WORK_AREA", "1024x768");
  std::string dir = stagedrive::StageProject("editor_db_fit");
  Sheet s(dir);
  SetEnvironmentVariableA("SKARN_WORK_AREA", nullptr);
  ASSERT_NE(nullptr, s.hSheet);
  EXPECT_TRUE(Inside(s.hSheet)) << "the sheet at " << RectText(s.hSheet);
  for (int nId : {IDOK, IDCANCEL, kApplyButton}) {
    HWND hButton = GetDlgItem(s.hSheet, nId);
    ASSERT_NE(nullptr, hButton) << nId;
    EXPECT_TRUE(Inside(hButton)) << guikit::GetText(hButton) << " at " << RectText(hButton);
  }
  int nPoints = SheetFontPoints(dir);
  for (int nTab = 0; nTab < 25; ++nTab) {
    s.SelectTab(nTab);
    HWND hPage = s.Page();
    ASSERT_NE(nullptr, hPage) << nTab;
    EXPECT_TRUE(Inside(hPage)) << "tab " << nTab + 1 << " at " << RectText(hPage);
    EXPECT_EQ("", layoutcheck::Join(layoutcheck::Problems(hPage, kTabTemplates[nTab], nPoints))) << "tab " << nTab + 1;
    if (nTab == 0 || nTab == 1 || nTab == 3 || nTab == 15 || nTab == 22)
      guikit::SaveWindowPng(s.hSheet, guikit::OutputDir() + "\\db_fit_tab" + std::to_string(nTab + 1) + ".png");
  }

  // A change applied with a click on 適用 where the user sees it.
  s.SelectTab(0);
  SetDlgItemTextA(s.Page(), IDC_DB_INIT_HP, "77");
  HWND hApply = GetDlgItem(s.hSheet, kApplyButton);
  ASSERT_TRUE(stagedrive::Becomes(true, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 after a change"));
  RECT rc = {};
  GetWindowRect(hApply, &rc);
  stagedrive::Click(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
  EXPECT_TRUE(stagedrive::Becomes(77, [&] { return LoadTable<cClass>(dir, PP_CLASS).At(1).m_nInit[0]; },
                                  "the class's HP in its file"));
  EXPECT_FALSE(IsWindowEnabled(hApply));
  s.CancelAndQuit();
}

}  // namespace
