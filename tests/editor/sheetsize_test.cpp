// The editor's start-up measures the property-sheet scale once and keeps it in a
// file while the Windows version and the icon-title font stay.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "editor/sheetsize.h"
#include "framework/sysinfo.h"
#include "model/editconfig.h"
#include "tests/editor/dbsheet.h"
#include "tests/framework/wndtest.h"

namespace {

using wndtest::PumpManaged;

class SheetSizeTest : public wndtest::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    m_dSavedX = g_SheetRateX;
    m_dSavedY = g_SheetRateY;
  }
  void TearDown() override {
    g_SheetRateX = m_dSavedX;
    g_SheetRateY = m_dSavedY;
    MainWindowTest::TearDown();
    cHook::Unhook();
  }
  double m_dSavedX = 1, m_dSavedY = 1;
};

TEST_F(SheetSizeTest, StartUpMeasuresOnceAndReusesTheFileWhileFontAndVersionStay) {
  std::string dir = guikit::MakeTempDir("sheet_size");
  std::string log = dir + "\\Report.txt";
  ASSERT_EQ(1, CreateReportLog(log.c_str()));
  std::string path = dir + "\\SheetSize.dat";
  int nField = 0;
  wndtest::TEST_DLG<21> owner(&nField);
  owner.CreateModeless(0, TRUE);

  PROP_PROPSHEETSIZE* lpSheet = nullptr;
  g_SheetRateX = g_SheetRateY = 1.0;
  InitSheetRate(path.c_str(), &owner, &lpSheet);
  EXPECT_EQ(nullptr, lpSheet) << "the measuring sheet is gone when the start goes on";
  double dMeasuredX = g_SheetRateX, dMeasuredY = g_SheetRateY;
  EXPECT_GT(dMeasuredX, 0.2);
  EXPECT_GT(dMeasuredY, 0.2);

  cPropSheetSize size;
  ASSERT_EQ(1, size.LoadFromFile(path.c_str()));
  EXPECT_DOUBLE_EQ(dMeasuredX, size.m_dRateX);
  EXPECT_DOUBLE_EQ(dMeasuredY, size.m_dRateY);
  EXPECT_TRUE(IsOsVersion(size.m_nOsMajor, size.m_nOsMinor));
  LOGFONTA lf = {};
  SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
  EXPECT_EQ(std::string(lf.lfFaceName), size.m_strFontFace);
  EXPECT_EQ(lf.lfHeight, size.m_nFontHeight);

  // A stored scale under the same facts, off the measured one by less than a pixel
  // of the measuring rectangle, is taken as it is.
  const double dStoredX = dMeasuredX * 1.0005, dStoredY = dMeasuredY * 0.9995;
  size.m_dRateX = dStoredX;
  size.m_dRateY = dStoredY;
  ASSERT_EQ(1, size.SaveToFile(path.c_str()));
  InitSheetRate(path.c_str(), &owner, &lpSheet);
  EXPECT_EQ(nullptr, lpSheet);
  EXPECT_DOUBLE_EQ(dStoredX, g_SheetRateX);
  EXPECT_DOUBLE_EQ(dStoredY, g_SheetRateY);

  // Another icon-title font height: measured anew and the record replaced.
  size.m_nFontHeight += 3;
  ASSERT_EQ(1, size.SaveToFile(path.c_str()));
  InitSheetRate(path.c_str(), &owner, &lpSheet);
  PumpManaged(100);
  EXPECT_DOUBLE_EQ(dMeasuredX, g_SheetRateX);
  ASSERT_EQ(1, size.LoadFromFile(path.c_str()));
  EXPECT_EQ(lf.lfHeight, size.m_nFontHeight);
  EXPECT_DOUBLE_EQ(dMeasuredX, size.m_dRateX);

  std::string text = guikit::ReadFileBytes(log);
  EXPECT_NE(std::string::npos, text.find("Sheet Rate : OK\r\n"));
  char line[64];
  snprintf(line, sizeof(line), "Sheet Rate = (%lf,%lf)\r\n", dStoredX, dStoredY);
  EXPECT_NE(std::string::npos, text.find(line)) << text;
  owner.End(0);
  g_ReportLogPath[0] = '\0';
}

// The old outer-size rates of a measuring sheet w x h pixels wide.
SIZE MeasuringSheetSize(DLG_CLASS* lpOwner) {
  PROP_PROPSHEETSIZE* lpSheet = new PROP_PROPSHEETSIZE(1, lpOwner, &g_WndManager, &lpSheet);
  g_SheetRateX = g_SheetRateY = 1.0;
  MeasureSheetRate(lpSheet);
  RECT rc = {};
  GetWindowRect(lpSheet->m_hSheetWnd, &rc);
  SendMessageA(lpSheet->m_hSheetWnd, WM_CLOSE, 0, 0);
  PumpManaged(100);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// A file of earlier builds (the measuring sheet's outer size against 399 x 263), a
// damaged one, or one whose rates this system does not measure (each the page
// font's unit over a whole number of pixels, as a sheet's unit is), under the same
// system facts: measured anew and rewritten.
TEST_F(SheetSizeTest, AnOldOrDamagedFileIsMeasuredAnew) {
  std::string dir = guikit::MakeTempDir("sheet_size_old");
  std::string path = dir + "\\SheetSize.dat";
  int nField = 0;
  wndtest::TEST_DLG<23> owner(&nField);
  owner.CreateModeless(0, TRUE);
  PROP_PROPSHEETSIZE* lpSheet = nullptr;
  g_SheetRateX = g_SheetRateY = 1.0;
  InitSheetRate(path.c_str(), &owner, &lpSheet);
  PumpManaged(100);
  cPropSheetSize measured;
  ASSERT_EQ(1, measured.LoadFromFile(path.c_str()));
  SIZE szOld = MeasuringSheetSize(&owner);
  ASSERT_GT(szOld.cx, 0);

  const double dNan = std::nan("");
  struct Case {
    const char* lpWhat;
    double dRateX, dRateY;
  } cases[] = {
      {"old rates", 399.0 / szOld.cx, 263.0 / szOld.cy},
      {"zero", 0.0, 0.0},
      {"zero across", 0.0, measured.m_dRateY},
      {"negative", -measured.m_dRateX, measured.m_dRateY},
      {"not a number", dNan, dNan},
      {"huge", 1e300, measured.m_dRateY},
      {"half", 0.5, 0.5},
      {"an eighth", 0.125, 0.125},
      {"3.5 x 3.25", 3.5, 3.25},
      {"7 x 6.5", 7.0, 6.5},
      {"down only", measured.m_dRateX, measured.m_dRateY * 1.01},
  };
  for (const Case& c : cases) {
    cPropSheetSize size;
    size.Copy(&measured);
    size.m_dRateX = c.dRateX;
    size.m_dRateY = c.dRateY;
    ASSERT_EQ(1, size.SaveToFile(path.c_str()));
    g_SheetRateX = g_SheetRateY = 1.0;
    InitSheetRate(path.c_str(), &owner, &lpSheet);
    EXPECT_EQ(nullptr, lpSheet) << c.lpWhat << ": the measuring sheet is gone";
    PumpManaged(100);
    EXPECT_DOUBLE_EQ(measured.m_dRateX, g_SheetRateX) << c.lpWhat;
    EXPECT_DOUBLE_EQ(measured.m_dRateY, g_SheetRateY) << c.lpWhat;
    ASSERT_EQ(1, size.LoadFromFile(path.c_str()));
    EXPECT_TRUE(size.IsEqual(&measured)) << c.lpWhat << ": the file is rewritten";
  }
  owner.End(0);
}

// A database page of the editor's resources, with no data behind it.
template <size_t N>
class DB_PAGE : public DLG_CLASS {
 public:
  explicit DB_PAGE(DLG_CLASS* lpOwner) : DLG_CLASS(dbsheet::kTabTemplates[N], lpOwner, 2, &g_WndManager) {
    SetClassProc<DB_PAGE>();
  }
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    return BaseProc(hWnd, uMsg, wParam, lParam);
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    m_bInit = 1;
  }
};

// A sheet of the 25 database page templates.
class DB_SHEET : public PROP_CLASS {
 public:
  std::vector<std::unique_ptr<DLG_CLASS>> m_Owned;
  DB_SHEET(DLG_CLASS* lpOwner, DB_SHEET** lppHolder) : PROP_CLASS(1, lpOwner, &g_WndManager) {
    g_WndManager.AddSheet(this, lppHolder);
    MakePages(std::make_index_sequence<std::size(dbsheet::kTabTemplates)>());
  }
  ~DB_SHEET() override { Close(); }

 private:
  template <size_t... N>
  void MakePages(std::index_sequence<N...>) {
    (m_Owned.push_back(std::make_unique<DB_PAGE<N>>(m_lpOwner)), ...);
    for (auto& p : m_Owned) m_Pages.PushBack(p.get());
  }
};

// Tabs whose label is cut: the label without the spaces that pad it, and 2 pixels
// of the tab's frame on each side, against the tab's width.
std::string CutLabels(HWND hTab) {
  std::string str;
  HDC hDC = GetDC(hTab);
  HGDIOBJ hOld = SelectObject(hDC, (HFONT)SendMessageA(hTab, WM_GETFONT, 0, 0));
  for (int i = 0; i < (int)SendMessageA(hTab, TCM_GETITEMCOUNT, 0, 0); ++i) {
    wchar_t szText[128] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = szText;
    item.cchTextMax = 128;
    RECT rc = {};
    SendMessageW(hTab, TCM_GETITEMW, i, (LPARAM)&item);
    SendMessageA(hTab, TCM_GETITEMRECT, i, (LPARAM)&rc);
    str += dbsheet::CutTabLine(hDC, i, szText, rc);
  }
  SelectObject(hDC, hOld);
  ReleaseDC(hTab, hDC);
  return str;
}

int FontPoints(HWND hWnd) {
  LOGFONTA lf = {};
  GetObjectA((HFONT)SendMessageA(hWnd, WM_GETFONT, 0, 0), sizeof(lf), &lf);
  HDC hDC = GetDC(nullptr);
  int n = MulDiv(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight, 72, GetDeviceCaps(hDC, LOGPIXELSY));
  ReleaseDC(nullptr, hDC);
  return n;
}

// The size of the largest database page template in the units of the page's font.
SIZE LargestTemplate(HWND hPage) {
  RECT rc = {0, 0, 0, 0};
  for (int nId : dbsheet::kTabTemplates) {
    HRSRC hRes = FindResourceA(nullptr, MAKEINTRESOURCEA(nId), (LPCSTR)RT_DIALOG);
    const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, hRes)));
    WORD w[2];
    memcpy(w, p + 22, 4);
    rc.right = std::max<LONG>(rc.right, w[0]);
    rc.bottom = std::max<LONG>(rc.bottom, w[1]);
  }
  MapDialogRect(hPage, &rc);
  return SIZE{rc.right, rc.bottom};
}

bool Inside(HWND hWnd, const RECT& rcWork) {
  RECT rc = {};
  return GetWindowRect(hWnd, &rc) && rc.left >= rcWork.left && rc.top >= rcWork.top && rc.right <= rcWork.right &&
         rc.bottom <= rcWork.bottom;
}

// The database pages on work areas of a screen with a task bar and of a small screen,
// against the full screen: the sheet and its buttons inside, the pages' text at 8
// points or more, every tab label whole, no more tab rows than at full size, and the
// pages given the room their templates ask.
TEST_F(SheetSizeTest, TheDatabasePagesFitSmallWorkAreasAndReadWhole) {
  RECT rcSaved = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcSaved, 0);
  int nField = 0;
  wndtest::TEST_DLG<24> owner(&nField);
  owner.CreateModeless(0, FALSE);
  PROP_PROPSHEETSIZE* lpMeasure = new PROP_PROPSHEETSIZE(1, &owner, &g_WndManager, &lpMeasure);
  g_SheetRateX = g_SheetRateY = 1.0;
  MeasureSheetRate(lpMeasure);
  SendMessageA(lpMeasure->m_hSheetWnd, WM_CLOSE, 0, 0);
  PumpManaged(100);

  const SIZE cases[] = {{0, 0}, {1024, 728}, {1366, 728}, {1024, 768}};  // 0: the whole screen
  int nFullRows = 0;
  for (const SIZE& c : cases) {
    RECT rcWork = rcSaved;
    if (c.cx) rcWork = {0, 0, c.cx, c.cy};
    SystemParametersInfoA(SPI_SETWORKAREA, 0, &rcWork, 0);
    std::string strCase = std::to_string(rcWork.right) + "x" + std::to_string(rcWork.bottom);
    DB_SHEET* lpSheet = new DB_SHEET(&owner, &lpSheet);
    ASSERT_EQ(1, lpSheet->Run()) << strCase;
    HWND hSheet = lpSheet->m_hSheetWnd;
    PumpManaged(50);
    EXPECT_TRUE(Inside(hSheet, rcWork)) << strCase;
    for (int nId : {IDOK, IDCANCEL, dbsheet::kApplyButton})
      EXPECT_TRUE(Inside(GetDlgItem(hSheet, nId), rcWork)) << strCase << " button " << nId;
    HWND hTab = (HWND)SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0);
    EXPECT_EQ("", CutLabels(hTab)) << strCase;
    int nRows = (int)SendMessageA(hTab, TCM_GETROWCOUNT, 0, 0);
    if (!c.cx) nFullRows = nRows;
    EXPECT_LE(nRows, nFullRows) << strCase;
    HWND hPage = (HWND)SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
    ASSERT_NE(nullptr, hPage) << strCase;
    EXPECT_GE(FontPoints(hPage), 8) << strCase;
    // The sheet gives the pages the room their templates ask in their own font, and
    // no more below them (nor across them on the whole screen).
    SIZE szAsked = LargestTemplate(hPage);
    RECT rcPage = {};
    GetClientRect(hPage, &rcPage);
    EXPECT_NEAR(szAsked.cy, rcPage.bottom, 6) << strCase;
    if (c.cx) { EXPECT_GE(rcPage.right, szAsked.cx - 6) << strCase; }
    else EXPECT_NEAR(szAsked.cx, rcPage.right, 6) << strCase;
    guikit::SaveWindowPng(hSheet, guikit::OutputDir() + "\\sheet_fit_" + strCase + ".png");
    SendMessageA(hSheet, WM_CLOSE, 0, 0);
    PumpManaged(100);
    SafeFree(&lpSheet);
  }
  SystemParametersInfoA(SPI_SETWORKAREA, 0, &rcSaved, 0);
  owner.End(0);
}

}  // namespace
