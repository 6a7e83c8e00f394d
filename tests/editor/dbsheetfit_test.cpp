// The database sheet on the whole screen, on screens with a task bar and on a
// 1024 x 768 screen: inside the work area with its buttons, its text at 8 points or
// more, every tab label whole on no more rows than on the whole screen, every page
// read whole and given the room its template asks, and 適用 clicked with the mouse.
// Also on a 1024 x 768 screen under a stored sheet scale that this system does not
// measure: the editor measures it anew and rewrites its file.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/globals.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/propsheetsize_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/guikit/layoutcheck.h"
#include "tests/kit/bytes.h"

namespace {

using namespace dbsheet;

std::string RectText(HWND hWnd) {
  RECT rc = {};
  GetWindowRect(hWnd, &rc);
  return std::to_string(rc.left) + "," + std::to_string(rc.top) + " - " + std::to_string(rc.right) + "," +
         std::to_string(rc.bottom);
}

bool Inside(HWND hWnd, const RECT& rcWork) {
  RECT rc = {};
  return GetWindowRect(hWnd, &rc) && rc.left >= rcWork.left && rc.top >= rcWork.top && rc.right <= rcWork.right &&
         rc.bottom <= rcWork.bottom;
}

// The point size the editor built the pages in when it fitted the sheet to the work
// area; 0 for the templates' own.
int SheetFontPoints(const std::string& dir) {
  std::string strLog = guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
  size_t n = strLog.rfind("Sheet Font = ");
  return n == std::string::npos ? 0 : atoi(strLog.c_str() + n + 13);
}

// A copy of dialog template nId of this program at nPoints points (0: its own).
std::vector<BYTE> TemplateAt(int nId, int nPoints) {
  HRSRC hRes = FindResourceA(nullptr, MAKEINTRESOURCEA(nId), (LPCSTR)RT_DIALOG);
  const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, hRes)));
  std::vector<BYTE> v(p, p + SizeofResource(nullptr, hRes));
  // An extended template without menu and class: the title, then the point size.
  const WORD* w = reinterpret_cast<const WORD*>(v.data() + 26);
  w += 2;
  while (*w) ++w;
  if (nPoints) memcpy(const_cast<WORD*>(w + 1), &nPoints, 2);
  return v;
}

INT_PTR CALLBACK QuietProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The size of the largest page template in pixels of the pages' font at nPoints, as
// the dialog manager maps it.
SIZE LargestTemplate(int nPoints) {
  RECT rc = {0, 0, 0, 0};
  for (int nId : kTabTemplates) {
    std::vector<BYTE> v = TemplateAt(nId, 0);
    WORD w[2];
    memcpy(w, v.data() + 22, 4);
    rc.right = std::max<LONG>(rc.right, w[0]);
    rc.bottom = std::max<LONG>(rc.bottom, w[1]);
  }
  // The measuring page's template names the pages' font and holds one static text.
  std::vector<BYTE> v = TemplateAt(IDD_PROPSHEETSIZE, nPoints);
  DWORD dwStyle = (WS_POPUP | DS_SETFONT);  // a page template is a child; this one stands alone, hidden
  memcpy(v.data() + 12, &dwStyle, 4);
  HWND hDlg = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(v.data()), nullptr, QuietProc, 0);
  MapDialogRect(hDlg, &rc);
  DestroyWindow(hDlg);
  return SIZE{rc.right, rc.bottom};
}

// The tabs of the sheet of another process whose label is cut: the label without the
// spaces that pad it, measured in the font of a sheet of this process (the same
// system's), and 2 pixels of the tab's frame on each side, against the tab's width.
std::string CutLabels(HWND hSheet) {
  HWND hTab = (HWND)SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0);
  DWORD pid = 0;
  GetWindowThreadProcessId(hTab, &pid);
  HANDLE hProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (!hProcess) return "the editor cannot be read";
  void* lpRemote = VirtualAllocEx(hProcess, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);

  std::vector<BYTE> v = TemplateAt(IDD_PROPSHEETSIZE, 0);
  PROPSHEETPAGEA psp = {};
  psp.dwSize = sizeof(psp);
  psp.dwFlags = PSP_DLGINDIRECT;
  psp.pResource = reinterpret_cast<LPCDLGTEMPLATEA>(v.data());
  psp.pfnDlgProc = QuietProc;
  HPROPSHEETPAGE hPage = CreatePropertySheetPageA(&psp);
  PROPSHEETHEADERA psh = {};
  psh.dwSize = sizeof(psh);
  psh.dwFlags = PSH_MODELESS;
  psh.nPages = 1;
  psh.phpage = &hPage;
  HWND hOwn = (HWND)PropertySheetA(&psh);
  ShowWindow(hOwn, SW_HIDE);
  HWND hOwnTab = (HWND)SendMessageA(hOwn, PSM_GETTABCONTROL, 0, 0);
  HDC hDC = GetDC(hOwnTab);
  HGDIOBJ hOld = SelectObject(hDC, (HFONT)SendMessageA(hOwnTab, WM_GETFONT, 0, 0));

  std::string str;
  for (int i = 0; i < (int)std::size(kTabTemplates); ++i) {
    std::vector<BYTE> t = TemplateAt(kTabTemplates[i], 0);
    RECT rc = {};
    SendMessageA(hTab, TCM_GETITEMRECT, i, (LPARAM)lpRemote);
    ReadProcessMemory(hProcess, lpRemote, &rc, sizeof(rc), nullptr);
    str += CutTabLine(hDC, i, reinterpret_cast<const wchar_t*>(t.data() + 30), rc);
  }
  SelectObject(hDC, hOld);
  ReleaseDC(hOwnTab, hDC);
  DestroyWindow(hOwn);
  VirtualFreeEx(hProcess, lpRemote, 0, MEM_RELEASE);
  CloseHandle(hProcess);
  return str;
}

// The sheet scale file of the project: a fresh one with its two rates, the last 16
// bytes, set to dRateX and dRateY.
std::string WithRates(std::string strFresh, double dRateX, double dRateY) {
  memcpy(&strFresh[strFresh.size() - 16], &dRateX, 8);
  memcpy(&strFresh[strFresh.size() - 8], &dRateY, 8);
  return strFresh;
}

TEST(DatabaseSheetFit, OnEachScreenTheSheetAndItsButtonsFitAndEveryPageReadsWhole) {
  // The whole screen first: its tab rows are the most the others may take, and its
  // editor writes the fresh scale file of this system.
  struct Case {
    SIZE area;
    double dRateX, dRateY;  // stored in the scale file; 0: no file
  } cases[] = {{{0, 0}, 0, 0},         {{1024, 728}, 0, 0},          {{1366, 728}, 0, 0},      {{1024, 768}, 0, 0},
               {{1024, 768}, 0.5, 0.5}, {{1024, 768}, 0.125, 0.125}, {{1024, 768}, 3.5, 3.25}, {{1024, 768}, 7.0, 6.5}};
  int nFullRows = 0;
  std::string strFresh;
  for (const Case& c : cases) {
    const SIZE& area = c.area;
    std::string strArea = area.cx ? std::to_string(area.cx) + "x" + std::to_string(area.cy) : "";
    SCOPED_TRACE("work area " + strArea + (c.dRateX ? ", stored rates " + std::to_string(c.dRateX) + " x " +
                                                          std::to_string(c.dRateY)
                                                    : ""));
    RECT rcWork = {0, 0, area.cx, area.cy};
    if (!area.cx) SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    SetEnvironmentVariableA("SKARN_WORK_AREA", area.cx ? strArea.c_str() : nullptr);
    std::string dir = stagedrive::StageProject("editor_db_fit");
    std::string strScaleFile = dir + "\\" + g_ProjectPaths[PP_SHEET_SIZE];
    if (c.dRateX) {
      ASSERT_GT(strFresh.size(), 16u) << "the first editor wrote no scale file";
      kit::WriteFixture(strScaleFile, WithRates(strFresh, c.dRateX, c.dRateY));
    }
    Sheet s(dir);
    SetEnvironmentVariableA("SKARN_WORK_AREA", nullptr);
    ASSERT_NE(nullptr, s.hSheet);
    if (!area.cx) strFresh = guikit::ReadFileBytes(strScaleFile);
    if (c.dRateX) {
      EXPECT_EQ(strFresh, guikit::ReadFileBytes(strScaleFile)) << "the scale file is rewritten";
    }
    EXPECT_TRUE(Inside(s.hSheet, rcWork)) << "the sheet at " << RectText(s.hSheet);
    for (int nId : {IDOK, IDCANCEL, kApplyButton}) {
      HWND hButton = GetDlgItem(s.hSheet, nId);
      ASSERT_NE(nullptr, hButton) << nId;
      EXPECT_TRUE(Inside(hButton, rcWork)) << guikit::GetText(hButton) << " at " << RectText(hButton);
    }
    int nPoints = SheetFontPoints(dir);
    EXPECT_TRUE(nPoints == 0 || nPoints >= 8) << "Sheet Font = " << nPoints;
    HWND hTab = (HWND)SendMessageA(s.hSheet, PSM_GETTABCONTROL, 0, 0);
    int nRows = (int)SendMessageA(hTab, TCM_GETROWCOUNT, 0, 0);
    if (!area.cx) nFullRows = nRows;
    EXPECT_LE(nRows, nFullRows) << "tab rows";
    EXPECT_EQ("", CutLabels(s.hSheet));
    SIZE szAsked = LargestTemplate(nPoints);
    for (int nTab = 0; nTab < 25; ++nTab) {
      s.SelectTab(nTab);
      HWND hPage = s.Page();
      ASSERT_NE(nullptr, hPage) << nTab;
      EXPECT_TRUE(Inside(hPage, rcWork)) << "tab " << nTab + 1 << " at " << RectText(hPage);
      EXPECT_EQ("", layoutcheck::Join(layoutcheck::Problems(hPage, kTabTemplates[nTab], nPoints))) << "tab " << nTab + 1;
      // The room the templates ask, and no more below them (nor across them on the
      // whole screen, where the sheet is not widened).
      RECT rc = {};
      GetClientRect(hPage, &rc);
      EXPECT_NEAR(szAsked.cy, rc.bottom, 6) << "tab " << nTab + 1;
      if (area.cx) { EXPECT_GE(rc.right, szAsked.cx - 6) << "tab " << nTab + 1; }
      else EXPECT_NEAR(szAsked.cx, rc.right, 6) << "tab " << nTab + 1;
      if (nTab == 0 || nTab == 8 || nTab == 17)
        guikit::SaveWindowPng(s.hSheet, guikit::OutputDir() + "\\db_fit_" + (area.cx ? strArea : "full") +
                                            (c.dRateX ? "_rates" + std::to_string(&c - cases) : "") + "_tab" +
                                            std::to_string(nTab + 1) + ".png");
    }

    // A change applied with a click on 適用 where the user sees it.
    s.SelectTab(0);
    std::string strHp = std::to_string(70 + (int)(&c - cases));
    SetDlgItemTextA(s.Page(), IDC_DB_INIT_HP, strHp.c_str());
    HWND hApply = GetDlgItem(s.hSheet, kApplyButton);
    ASSERT_TRUE(stagedrive::Becomes(true, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 after a change"));
    RECT rc = {};
    GetWindowRect(hApply, &rc);
    stagedrive::Click(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    EXPECT_TRUE(stagedrive::Becomes(atoi(strHp.c_str()),
                                    [&] { return LoadTable<cClass>(dir, PP_CLASS).At(1).m_nInit[0]; },
                                    "the class's HP in its file"));
    EXPECT_TRUE(stagedrive::Becomes(true, [&] { return !IsWindowEnabled(hApply); }, "適用 disabled once applied"));
    s.CancelAndQuit();
  }
}

}  // namespace
