#include "editor/sheetsize.h"

#include <new>

#include "base/log.h"
#include "editor/savefailure.h"
#include "framework/sysinfo.h"
#include "model/editconfig.h"
#include "resources/editor/propsheetsize_rc.h"

DLG_PROPSHEETSIZE_1::DLG_PROPSHEETSIZE_1(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_CLASS(IDD_PROPSHEETSIZE, lpOwner, 2, lpManager) {
  SetClassProc<DLG_PROPSHEETSIZE_1>();
  SetLayout(0, 0, 100, 100, 640, 480, 0, FALSE, FALSE, 0, 0, 0);
}

LRESULT DLG_PROPSHEETSIZE_1::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = BaseProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_NOTIFY:
      if (reinterpret_cast<NMHDR*>(lParam)->code == (UINT)PSN_SETACTIVE) RefreshAll((UINT)-1);
      break;
    case WM_CLOSE:
      End(0);
      break;
    case WM_INITDIALOG:
    case WM_DESTROY:
      break;
    default:
      if (!r) return 0;
  }
  if (m_bInit) OnPaint();
  return 1;
}

void DLG_PROPSHEETSIZE_1::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  if (m_hSheetWnd) SendMessageA(m_hSheetWnd, PSM_CHANGED, (WPARAM)m_hWnd, 0);
}

void DLG_PROPSHEETSIZE_1::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  DataToCtrlAll();
  m_bInit = 1;
}

PROP_PROPSHEETSIZE::PROP_PROPSHEETSIZE(int nKind, DLG_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager,
                                       PROP_PROPSHEETSIZE** lppHolder)
    : PROP_CLASS(nKind, lpOwner, lpManager) {
  if (lpManager) lpManager->AddSheet(this, lppHolder);
}

PROP_PROPSHEETSIZE::~PROP_PROPSHEETSIZE() {
  Close();
  delete m_lpPage;
}

void MeasureSheetRate(PROP_PROPSHEETSIZE* lpSheet) {
  lpSheet->m_lpPage = new (std::nothrow) DLG_PROPSHEETSIZE_1(lpSheet->m_lpOwner, lpSheet->m_lpWndManager);
  if (!lpSheet->m_lpPage) {
    OutOfMemoryBox();
    return;
  }
  lpSheet->m_Pages.PushBack(lpSheet->m_lpPage);
  SIZE szPage, szSheet;
  if (lpSheet->Run() && MapSheetUnits(lpSheet->m_hSheetWnd, &szPage, &szSheet)) SetSheetRate(szPage, szSheet);
}

void InitSheetRate(const char* lpPath, DLG_CLASS* lpOwner, PROP_PROPSHEETSIZE** lppHolder) {
  cPropSheetSize size;
  LOGFONTA lf = {};
  SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
  HINSTANCE hModule = lpOwner->m_hWnd ? (HINSTANCE)GetWindowLongPtrA(lpOwner->m_hWnd, GWLP_HINSTANCE) : nullptr;
  // Rates that this system does not measure (a damaged file, the outer-size rates of
  // earlier builds, a file edited or carried from another system) are measured anew.
  if (size.LoadFromFile(lpPath) == 1 && IsOsVersion(size.m_nOsMajor, size.m_nOsMinor) &&
      size.m_strFontFace == lf.lfFaceName && size.m_nFontWidth == lf.lfWidth && size.m_nFontHeight == lf.lfHeight &&
      SheetRatesFit(hModule, IDD_PROPSHEETSIZE, size.m_dRateX, size.m_dRateY)) {
    g_SheetRateX = size.m_dRateX;
    g_SheetRateY = size.m_dRateY;
    ReportLog("Sheet Rate : OK");
  } else {
    SafeFree(lppHolder);
    g_SheetRateX = g_SheetRateY = 1.0;  // the measuring page itself is not scaled
    *lppHolder = new (std::nothrow) PROP_PROPSHEETSIZE(1, lpOwner, &g_WndManager, lppHolder);
    if (*lppHolder) {
      MeasureSheetRate(*lppHolder);
      SafeFree(lppHolder);  // gone before the box of a failed save below
    } else {
      OutOfMemoryBox();
    }
    size.Clear();
    size.m_dRateX = g_SheetRateX;
    size.m_dRateY = g_SheetRateY;
    GetOsName(nullptr, &size.m_nOsMajor, &size.m_nOsMinor);
    size.m_strFontFace = lf.lfFaceName;
    size.m_nFontWidth = lf.lfWidth;
    size.m_nFontHeight = lf.lfHeight;
    if (!size.SaveToFile(lpPath)) ReportSaveFailure(lpPath);
  }
  ReportLog("Sheet Rate = (%lf,%lf)", g_SheetRateX, g_SheetRateY);
}
