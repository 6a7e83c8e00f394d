// Property sheets and the sheet scale.
//
// A sheet sizes its pages by the dialog units of its own font, but a page lays out
// its controls in the units of the page's font. Every page template is therefore
// scaled by g_SheetRateX/Y, the ratio of the two units, before the sheet is built;
// the editor's start-up measures the ratio with a small sheet.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/log.h"
#include "framework/window.h"
#include "resources/editor/propsheetsize_rc.h"

namespace {

const char kSheetProp[] = "PROP_CLASS";

// The smallest page font, in points, that a sheet takes to fit the work area.
const int kMinSheetPoints = 8;
// Sheet rates outside these are damaged, not measured.
const double kMinSheetRate = 0.125;
const double kMaxSheetRate = 8.0;
// The dialog units of the rectangle that measures a sheet's rates: large, so that
// the rounding of one unit does not count.
const int kMeasureUnits = 4000;
// How far, as a part of the measured rate, a stored rate may be from it.
const double kRateTolerance = 0.002;
// Room, in a page's dialog units, that a page cut to its controls keeps below them.
const int kPageBottomMargin = 3;
// Pixels a sheet too tall for the work area keeps around its tab control and buttons.
const int kTightMargin = 2;
// Room a tab's frame takes on each side of its label.
const int kTabFrame = 2;

WORD ReadWord(const BYTE* p, size_t n) {
  WORD w;
  memcpy(&w, p + n, 2);
  return w;
}

void WriteWord(BYTE* p, size_t n, WORD w) { memcpy(p + n, &w, 2); }

double UsableRate(double d) { return SheetRateUsable(d) ? d : 1.0; }

// The rate of one length in a page's font to the same in the sheet's; 1.0 for a
// length that is not known.
double UnitRate(LONG nPage, LONG nSheet) { return nPage > 0 && nSheet > 0 ? (double)nPage / nSheet : 1.0; }

// A stored rate is this system's when it is the measured one but for the rounding
// of the measuring rectangle to pixels.
bool RateNear(double dStored, double dMeasured) {
  return std::fabs(dStored - dMeasured) <= kRateTolerance * dMeasured;
}

bool IsExTemplate(const BYTE* p, DWORD nSize) {
  return nSize >= 26 && p[0] == 1 && p[1] == 0 && p[2] == 0xFF && p[3] == 0xFF;
}

// Offset of cx (cy follows) in a dialog template: 22 in an extended one (DIALOGEX),
// 14 in a plain one; 0 when the template is too short.
size_t TemplateSizeOffset(const BYTE* p, DWORD nSize) {
  size_t nCx = IsExTemplate(p, nSize) ? 22 : 14;
  return nSize < nCx + 4 ? 0 : nCx;
}

// Offset of the point size of a template's font (after the menu, class and title);
// 0 when the template names no font.
size_t TemplateFontOffset(const BYTE* p, DWORD nSize) {
  bool bEx = IsExTemplate(p, nSize);
  size_t n = bEx ? 26 : 18;
  DWORD dwStyle;
  if (nSize < n) return 0;
  memcpy(&dwStyle, p + (bEx ? 12 : 0), 4);
  if (!(dwStyle & DS_SETFONT)) return 0;
  for (int i = 0; i < 3; ++i) {
    WORD w;
    if (n + 2 > nSize) return 0;
    memcpy(&w, p + n, 2);
    if (i < 2 && w == 0xFFFF) {
      n += 4;
      continue;
    }
    for (n += 2; w; n += 2) {
      if (n + 2 > nSize) return 0;
      memcpy(&w, p + n, 2);
    }
  }
  return n + 2 <= nSize ? n : 0;
}

// The dialog base units of a template's font at nPoints, measured as the dialog
// manager measures them: the mean width of the letters and the cell height.
SIZE FontBaseUnits(const BYTE* p, DWORD nSize, size_t nFont, int nPoints) {
  LOGFONTW lf = {};
  size_t nFace = nFont + 2;
  if (IsExTemplate(p, nSize)) {
    WORD wWeight;
    memcpy(&wWeight, p + nFont + 2, 2);
    lf.lfWeight = wWeight;
    lf.lfItalic = p[nFont + 4];
    nFace = nFont + 6;
  }
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = PROOF_QUALITY;
  for (int i = 0; i < LF_FACESIZE - 1 && nFace + 2 * i + 2 <= nSize; ++i) {
    memcpy(&lf.lfFaceName[i], p + nFace + 2 * i, 2);
    if (!lf.lfFaceName[i]) break;
  }
  SIZE szUnits = {0, 0};
  HDC hDC = GetDC(nullptr);
  lf.lfHeight = -MulDiv(nPoints, GetDeviceCaps(hDC, LOGPIXELSY), 72);
  HFONT hFont = CreateFontIndirectW(&lf);
  HGDIOBJ hOld = hFont ? SelectObject(hDC, hFont) : nullptr;
  TEXTMETRICW tm;
  SIZE sz;
  static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  if (hFont && GetTextMetricsW(hDC, &tm) && GetTextExtentPoint32W(hDC, kLetters, 52, &sz))
    szUnits = {(sz.cx / 26 + 1) / 2, tm.tmHeight};
  if (hOld) SelectObject(hDC, hOld);
  if (hFont) DeleteObject(hFont);
  ReleaseDC(nullptr, hDC);
  return szUnits;
}

// A modeless sheet of the pages, opened at its first page.
HWND OpenModelessSheet(HWND hOwner, HINSTANCE hModule, HPROPSHEETPAGE* lpPages, int nPages,
                       PFNPROPSHEETCALLBACK lpfnCallback) {
  PROPSHEETHEADERA psh = {};
  psh.dwSize = sizeof(psh);
  psh.dwFlags = PSH_MODELESS | PSH_USECALLBACK;
  psh.hwndParent = hOwner;
  psh.hInstance = hModule;
  psh.nPages = (UINT)nPages;
  psh.nStartPage = 0;
  psh.phpage = lpPages;
  psh.pfnCallback = lpfnCallback;
  return (HWND)PropertySheetA(&psh);
}

// The pages and the sheet of a trial sheet, built hidden to learn its size.
INT_PTR CALLBACK TrialPageProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

int CALLBACK TrialSheetProc(HWND, UINT uMsg, LPARAM lParam) {
  if (uMsg == PSCB_PRECREATE && lParam) {
    BYTE* p = reinterpret_cast<BYTE*>(lParam);
    size_t nStyle = IsExTemplate(p, 26) ? 12 : 0;
    DWORD dwStyle;
    memcpy(&dwStyle, p + nStyle, 4);
    dwStyle &= ~(DWORD)WS_VISIBLE;
    memcpy(p + nStyle, &dwStyle, 4);
  }
  return 0;
}

// The width of a tab's label as it shows: without the spaces that pad it.
int LabelInkWidth(HDC hDC, const wchar_t* lpText) {
  int nFrom = 0, nTo = lstrlenW(lpText);
  while (nFrom < nTo && (lpText[nFrom] == L' ' || lpText[nFrom] == L'\x3000')) ++nFrom;
  while (nTo > nFrom && (lpText[nTo - 1] == L' ' || lpText[nTo - 1] == L'\x3000')) --nTo;
  SIZE sz = {0, 0};
  GetTextExtentPoint32W(hDC, lpText + nFrom, nTo - nFrom, &sz);
  return sz.cx;
}

// 1 when every tab shows its label whole, inside the tab's frame.
int TabLabelsWhole(HWND hTab) {
  HDC hDC = GetDC(hTab);
  HGDIOBJ hOld = SelectObject(hDC, (HFONT)SendMessageA(hTab, WM_GETFONT, 0, 0));
  int bWhole = 1;
  int nItems = (int)SendMessageA(hTab, TCM_GETITEMCOUNT, 0, 0);
  for (int i = 0; i < nItems && bWhole; ++i) {
    wchar_t szText[128] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = szText;
    item.cchTextMax = 128;
    RECT rc;
    bWhole = SendMessageW(hTab, TCM_GETITEMW, i, (LPARAM)&item) && SendMessageA(hTab, TCM_GETITEMRECT, i, (LPARAM)&rc) &&
             LabelInkWidth(hDC, szText) + 2 * kTabFrame <= rc.right - rc.left;
  }
  SelectObject(hDC, hOld);
  ReleaseDC(hTab, hDC);
  return bWhole;
}

// Room below a sheet's tab rows beyond what its largest page (nPageHeight dialog
// units of the sheet) needs; the tab control's rectangle in the sheet is *lpTab.
int ExtraPageRoom(HWND hSheet, int nPageHeight, RECT* lpTab) {
  HWND hTab = (HWND)SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0);
  RECT rcPages = {0, 0, 0, nPageHeight};
  if (!hTab || !MapDialogRect(hSheet, &rcPages) || !GetWindowRect(hTab, lpTab)) return 0;
  MapWindowPoints(nullptr, hSheet, reinterpret_cast<POINT*>(lpTab), 2);
  RECT rcShown = *lpTab;
  SendMessageA(hTab, TCM_ADJUSTRECT, FALSE, (LPARAM)&rcShown);
  int dy = (rcShown.bottom - rcShown.top) - rcPages.bottom;
  return dy > 0 ? dy : 0;
}

}  // namespace

double g_SheetRateX = 1.0;
double g_SheetRateY = 1.0;

PROP_CLASS::PROP_CLASS(int nKind, DLG_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : m_hOwnerWnd(lpOwner ? lpOwner->m_hWnd : nullptr), m_lpOwner(lpOwner), m_lpWndManager(lpManager) {}

PROP_CLASS::~PROP_CLASS() {
  Close();
  for (void* p : m_Templates) free(p);
  m_Templates.Clear();
  if (m_lpWndManager && !m_lpWndManager->RemoveSheet(m_lpSelf)) ErrorBoxF("%s", "ウインドウの破棄に失敗！");
  FreePages();
}

void PROP_CLASS::FreePages() {
  delete[] m_lpPageHandles;
  m_lpPageHandles = nullptr;
}

int PROP_CLASS::Run() {
  m_bModeless = 1;
  for (DLG_CLASS* lpPage : m_Pages) {
    lpPage->m_bModeless = 1;
    lpPage->m_lpPropSheet = this;
    lpPage->m_lpParentClass = m_lpOwner;
  }
  HINSTANCE hModule = m_hOwnerWnd ? (HINSTANCE)GetWindowLongPtrA(m_hOwnerWnd, GWLP_HINSTANCE) : nullptr;
  int nPages = m_Pages.Size();
  FreePages();
  m_lpPageHandles = new (std::nothrow) HPROPSHEETPAGE[nPages > 0 ? nPages : 1];
  if (!m_lpPageHandles) {
    OutOfMemoryBox();
    return 0;
  }
  PROPSHEETPAGEA psp = {};
  psp.dwSize = sizeof(psp);
  psp.dwFlags = PSP_DLGINDIRECT;
  psp.hInstance = hModule;

  for (void* p : m_Templates) free(p);
  m_Templates.Clear();
  m_Templates.Resize(nPages, nullptr);
  m_TemplateSizes.Clear();
  m_TemplateSizes.Resize(nPages, 0);
  for (int i = 0; i < nPages; ++i) {
    DLG_CLASS* lpPage = m_Pages[i];
    HRSRC hRes = FindResourceA(hModule, MAKEINTRESOURCEA(lpPage->m_nTemplateId), (LPCSTR)RT_DIALOG);
    HGLOBAL hData = hRes ? LoadResource(hModule, hRes) : nullptr;
    DWORD nSize = hRes ? SizeofResource(hModule, hRes) : 0;
    const void* lpData = hData ? LockResource(hData) : nullptr;
    void* lpCopy = lpData ? malloc(nSize) : nullptr;
    if (lpCopy) {
      memcpy(lpCopy, lpData, nSize);
      ScalePageTemplate(lpCopy, nSize);
    }
    m_Templates[i] = lpCopy;
    m_TemplateSizes[i] = nSize;
  }
  if (std::find(m_Templates.begin(), m_Templates.end(), nullptr) == m_Templates.end()) FitToWorkArea(hModule);
  for (int i = 0; i < nPages; ++i) {
    DLG_CLASS* lpPage = m_Pages[i];
    lpPage->ClaimInstance();
    psp.pResource = static_cast<LPCDLGTEMPLATEA>(m_Templates[i]);
    psp.pfnDlgProc = (DLGPROC)lpPage->m_lpfnProc;
    m_lpPageHandles[i] = m_Templates[i] ? CreatePropertySheetPageA(&psp) : nullptr;
    if (!m_lpPageHandles[i]) {
      // A page whose template is missing cannot be built: the sheet is not opened.
      for (int j = 0; j < i; ++j) DestroyPropertySheetPage(m_lpPageHandles[j]);
      ErrorBoxF("%s", "ウインドウの生成に失敗！");
      PostMessageA(m_hOwnerWnd, WM_CLOSE, 0, 0);
      return 0;
    }
  }

  m_hSheetWnd = OpenModelessSheet(m_hOwnerWnd, hModule, m_lpPageHandles, nPages, PropSheetProc);
  if (!m_hSheetWnd) {
    ErrorBoxF("%s", "ウインドウの生成に失敗！");
    PostMessageA(m_hOwnerWnd, WM_CLOSE, 0, 0);
    return 0;
  }
  for (DLG_CLASS* lpPage : m_Pages) lpPage->m_hSheetWnd = m_hSheetWnd;
  HookApplyButton();
  FitToPages();
  FitMarginsToWorkArea();
  // The system places a sheet by the size it has before it grows to its pages, so
  // a sheet that fits the work area is moved into it now.
  RECT rc;
  if (GetWindowRect(m_hSheetWnd, &rc)) {
    int x = rc.left, y = rc.top;
    KeepInWorkArea(&x, &y, rc.right - rc.left, rc.bottom - rc.top);
    if (x != rc.left || y != rc.top)
      SetWindowPos(m_hSheetWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return 1;
}

SIZE PROP_CLASS::PageSize() {
  SIZE sz = {0, 0};
  for (int i = 0; i < m_Templates.Size(); ++i) {
    const BYTE* p = static_cast<const BYTE*>(m_Templates[i]);
    size_t nCx = p ? TemplateSizeOffset(p, m_TemplateSizes[i]) : 0;
    if (!nCx) continue;
    sz.cx = std::max<LONG>(sz.cx, ReadWord(p, nCx));
    sz.cy = std::max<LONG>(sz.cy, ReadWord(p, nCx + 2));
  }
  return sz;
}

// A sheet whose tab rows were counted at a narrower width than its own has more
// room below them than its largest page needs: the tab control, the buttons under
// it and the sheet are brought up to the pages.
void PROP_CLASS::FitToPages() {
  RECT rcTab;
  int dy = ExtraPageRoom(m_hSheetWnd, PageSize().cy, &rcTab);
  if (!dy) return;
  HWND hTab = (HWND)SendMessageA(m_hSheetWnd, PSM_GETTABCONTROL, 0, 0);
  HWND hPage = (HWND)SendMessageA(m_hSheetWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
  for (HWND h = GetWindow(m_hSheetWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    RECT rc;
    GetWindowRect(h, &rc);
    MapWindowPoints(nullptr, m_hSheetWnd, reinterpret_cast<POINT*>(&rc), 2);
    if (h == hTab || h == hPage)
      SetWindowPos(h, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top - dy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    else if (rc.top >= rcTab.bottom)
      SetWindowPos(h, nullptr, rc.left, rc.top - dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT rcSheet;
  GetWindowRect(m_hSheetWnd, &rcSheet);
  SetWindowPos(m_hSheetWnd, nullptr, 0, 0, rcSheet.right - rcSheet.left, rcSheet.bottom - rcSheet.top - dy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND PROP_CLASS::OpenTrialSheet(HINSTANCE hModule) {
  int nPages = m_Templates.Size();
  VECTOR_CLASS<HPROPSHEETPAGE> handles;
  PROPSHEETPAGEA psp = {};
  psp.dwSize = sizeof(psp);
  psp.dwFlags = PSP_DLGINDIRECT;
  psp.hInstance = hModule;
  psp.pfnDlgProc = TrialPageProc;
  for (int i = 0; i < nPages; ++i) {
    psp.pResource = static_cast<LPCDLGTEMPLATEA>(m_Templates[i]);
    HPROPSHEETPAGE h = m_Templates[i] ? CreatePropertySheetPageA(&psp) : nullptr;
    if (!h) {
      for (HPROPSHEETPAGE hMade : handles) DestroyPropertySheetPage(hMade);
      return nullptr;
    }
    handles.PushBack(h);
  }
  return OpenModelessSheet(m_hOwnerWnd, hModule, &handles[0], nPages, TrialSheetProc);
}

void PROP_CLASS::FitMarginsToWorkArea() {
  RECT rcWork, rcSheet, rcClient, rcTab;
  WindowWorkArea(m_hSheetWnd, &rcWork);
  HWND hTab = (HWND)SendMessageA(m_hSheetWnd, PSM_GETTABCONTROL, 0, 0);
  if (!hTab || !GetWindowRect(m_hSheetWnd, &rcSheet) || !GetClientRect(m_hSheetWnd, &rcClient) ||
      !GetWindowRect(hTab, &rcTab))
    return;
  int nOver = (rcSheet.bottom - rcSheet.top) - (rcWork.bottom - rcWork.top);
  if (nOver <= 0) return;
  MapWindowPoints(nullptr, m_hSheetWnd, reinterpret_cast<POINT*>(&rcTab), 2);
  HWND hPage = (HWND)SendMessageA(m_hSheetWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
  int nRowTop = rcClient.bottom, nRowBottom = rcTab.bottom;
  for (HWND h = GetWindow(m_hSheetWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    RECT rc;
    GetWindowRect(h, &rc);
    MapWindowPoints(nullptr, m_hSheetWnd, reinterpret_cast<POINT*>(&rc), 2);
    if (h == hTab || h == hPage || rc.top < rcTab.bottom || !(GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE)) continue;
    nRowTop = std::min<int>(nRowTop, rc.top);
    nRowBottom = std::max<int>(nRowBottom, rc.bottom);
  }
  int dyTop = std::clamp<int>(rcTab.top - kTightMargin, 0, nOver);
  int dyRow = dyTop + std::clamp<int>(nRowTop - rcTab.bottom - kTightMargin, 0, nOver - dyTop);
  int dy = dyRow + std::clamp<int>(rcClient.bottom - nRowBottom - kTightMargin, 0, nOver - dyRow);
  for (HWND h = GetWindow(m_hSheetWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    RECT rc;
    GetWindowRect(h, &rc);
    MapWindowPoints(nullptr, m_hSheetWnd, reinterpret_cast<POINT*>(&rc), 2);
    int d = (h == hTab || h == hPage) ? dyTop : rc.top >= rcTab.bottom ? dyRow : 0;
    if (d) SetWindowPos(h, nullptr, rc.left, rc.top - d, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SetWindowPos(m_hSheetWnd, nullptr, 0, 0, rcSheet.right - rcSheet.left, rcSheet.bottom - rcSheet.top - dy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int PROP_CLASS::TrialSize(HINSTANCE hModule, SIZE* lpSize, int* lpUnitX) {
  HWND hSheet = OpenTrialSheet(hModule);
  if (!hSheet) return 0;
  RECT rcSheet, rcTab, rcUnits = {0, 0, 4000, 0};
  GetWindowRect(hSheet, &rcSheet);
  MapDialogRect(hSheet, &rcUnits);
  *lpUnitX = rcUnits.right / 1000;
  *lpSize = {rcSheet.right - rcSheet.left, rcSheet.bottom - rcSheet.top - ExtraPageRoom(hSheet, PageSize().cy, &rcTab)};
  int bWhole = TabLabelsWhole((HWND)SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0));
  DestroyWindow(hSheet);
  return bWhole ? 1 : -1;
}

void PROP_CLASS::TrimPageHeights(HINSTANCE hModule) {
  HWND hSheet = OpenTrialSheet(hModule);
  if (!hSheet) return;
  RECT rcSheetUnits = {0, 0, 0, 8000};
  MapDialogRect(hSheet, &rcSheetUnits);
  for (int i = 0; i < m_Templates.Size() && rcSheetUnits.bottom > 0; ++i) {
    SendMessageA(hSheet, PSM_SETCURSEL, i, 0);
    HWND hPage = (HWND)SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
    RECT rcMargin = {0, 0, 0, kPageBottomMargin};
    BYTE* p = static_cast<BYTE*>(m_Templates[i]);
    size_t nCx = TemplateSizeOffset(p, m_TemplateSizes[i]);
    if (!hPage || !nCx || !MapDialogRect(hPage, &rcMargin)) continue;
    int nBottom = 0;
    for (HWND h = GetWindow(hPage, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
      RECT rc;
      if (!(GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) || !GetWindowRect(h, &rc)) continue;
      MapWindowPoints(nullptr, hPage, reinterpret_cast<POINT*>(&rc), 2);
      nBottom = std::max<int>(nBottom, rc.bottom);
    }
    // The sheet gives a page cy of its own units.
    int cy = (int)(((long long)(nBottom + rcMargin.bottom) * 8000 + rcSheetUnits.bottom - 1) / rcSheetUnits.bottom);
    if (cy < ReadWord(p, nCx + 2)) WriteWord(p, nCx + 2, (WORD)cy);
  }
  DestroyWindow(hSheet);
}

int PROP_CLASS::SetPageFonts(VECTOR_CLASS<PAGE_FONT>* lpFonts, int nDrop) {
  for (PAGE_FONT& f : *lpFonts) {
    int nPoints = std::max(std::min(f.nPoints, kMinSheetPoints), f.nPoints - nDrop);
    SIZE sz = nPoints == f.nPoints ? f.szUnits : FontBaseUnits(Template(f), m_TemplateSizes[f.nPage], f.nFont, nPoints);
    if (!sz.cx || !sz.cy) return 0;
    f.nShownPoints = nPoints;
    f.cxShown = (WORD)(f.cx * sz.cx / f.szUnits.cx);
    f.cyShown = (WORD)(f.cy * sz.cy / f.szUnits.cy);
  }
  for (const PAGE_FONT& f : *lpFonts) {
    BYTE* p = Template(f);
    WriteWord(p, f.nFont, (WORD)f.nShownPoints);
    WriteWord(p, f.nCx, f.cxShown);
    WriteWord(p, f.nCx + 2, f.cyShown);
  }
  return 1;
}

void PROP_CLASS::SetPageWidth(const VECTOR_CLASS<PAGE_FONT>& fonts, int cx) {
  for (const PAGE_FONT& f : fonts) WriteWord(Template(f), f.nCx, (WORD)std::max<int>(f.cxShown, cx));
}

// On a small work area a sheet first takes more of the width, so that its tabs need
// fewer rows, then builds its pages a point smaller at a time, down to
// kMinSheetPoints: their dialog units shrink with the font, so every page keeps its
// layout. A sheet that fits with room to spare is not tried. The sheet opens over
// its owner, on the owner's monitor.
void PROP_CLASS::FitToWorkArea(HINSTANCE hModule) {
  RECT rcWork;
  WindowWorkArea(m_hOwnerWnd, &rcWork);
  SIZE szWork = {rcWork.right - rcWork.left, rcWork.bottom - rcWork.top};
  VECTOR_CLASS<PAGE_FONT> fonts;
  int nNeedW = 0, nNeedH = 0;
  for (int i = 0; i < m_Templates.Size(); ++i) {
    const BYTE* p = static_cast<const BYTE*>(m_Templates[i]);
    PAGE_FONT f = {};
    f.nPage = i;
    f.nCx = TemplateSizeOffset(p, m_TemplateSizes[i]);
    f.nFont = TemplateFontOffset(p, m_TemplateSizes[i]);
    if (!f.nCx || !f.nFont) continue;
    f.nPoints = f.nShownPoints = ReadWord(p, f.nFont);
    f.cx = f.cxShown = ReadWord(p, f.nCx);
    f.cy = f.cyShown = ReadWord(p, f.nCx + 2);
    f.szUnits = FontBaseUnits(p, m_TemplateSizes[i], f.nFont, f.nPoints);
    if (!f.szUnits.cx || !f.szUnits.cy) return;
    nNeedW = std::max(nNeedW, (int)(f.cx / UsableRate(g_SheetRateX) * f.szUnits.cx / 4));
    nNeedH = std::max(nNeedH, (int)(f.cy / UsableRate(g_SheetRateY) * f.szUnits.cy / 8));
    fonts.PushBack(f);
  }
  // Tab rows, buttons and the frame take far less than this.
  if (!fonts.Size() || (nNeedW + 200 <= szWork.cx && nNeedH + 300 <= szWork.cy)) return;
  SIZE szSheet;
  int nUnitX = 0;
  int r = TrialSize(hModule, &szSheet, &nUnitX);
  if (!r || nUnitX <= 0) return;
  if (r > 0 && szSheet.cx <= szWork.cx && szSheet.cy <= szWork.cy) return;
  // The sheet's width is its frame and its widest page, in the sheet's own units.
  int cxFull = PageSize().cx;
  int nFrame = szSheet.cx - MulDiv(cxFull, nUnitX, 4);
  int cxRoom = std::min<int>(0x7FFF, (szWork.cx - nFrame) * 4 / nUnitX);
  int nDrop = 0;
  for (bool bMore = true; bMore; ++nDrop) {
    bMore = false;
    for (const PAGE_FONT& f : fonts) bMore |= f.nPoints - nDrop > std::min(f.nPoints, kMinSheetPoints);
    if (!SetPageFonts(&fonts, nDrop)) continue;
    int cxNatural = 0;
    for (const PAGE_FONT& f : fonts) cxNatural = std::max<int>(cxNatural, f.cxShown);
    if (cxNatural > cxRoom) continue;
    // No narrower than the sheet in the templates' own font, so the tabs take no
    // more rows; then as wide as the work area.
    int cxTry[2] = {std::max(cxNatural, std::min(cxFull, cxRoom)), cxRoom};
    for (int k = 0; k < 2; ++k) {
      if ((k && cxTry[1] == cxTry[0]) || (!nDrop && cxTry[k] == cxFull)) continue;
      SetPageWidth(fonts, cxTry[k]);
      r = TrialSize(hModule, &szSheet, &nUnitX);
      if (!r) return;
      if (r > 0 && szSheet.cx <= szWork.cx && szSheet.cy <= szWork.cy) {
        ReportLog("Sheet Font = %d", fonts[0].nShownPoints);
        return;
      }
    }
  }
  // At the smallest font the pages give up the room their templates leave below
  // their controls.
  TrimPageHeights(hModule);
  ReportLog("Sheet Font = %d", fonts[0].nShownPoints);
}

int PROP_CLASS::GetCurPage() {
  HWND hTab = (HWND)SendMessageA(m_hSheetWnd, PSM_GETTABCONTROL, 0, 0);
  return (int)SendMessageA(hTab, TCM_GETCURSEL, 0, 0);
}

void PROP_CLASS::Close() {
  if (m_bModeless && m_hSheetWnd) {
    UnhookApplyButton(GetDlgItem(m_hSheetWnd, IDC_SHEET_APPLY));
    DestroyWindow(m_hSheetWnd);
    m_hSheetWnd = nullptr;
  }
}

void PROP_CLASS::HookApplyButton() {
  HWND hButton = GetDlgItem(m_hSheetWnd, IDC_SHEET_APPLY);
  if (!hButton || m_lpfnApplyProc) return;
  SetPropA(hButton, kSheetProp, this);
  m_lpfnApplyProc = (WNDPROC)SetWindowLongPtrA(hButton, GWLP_WNDPROC, (LONG_PTR)ApplyButtonProc);
}

void PROP_CLASS::UnhookApplyButton(HWND hButton) {
  if (!m_lpfnApplyProc || !hButton || GetPropA(hButton, kSheetProp) != this) return;
  SetWindowLongPtrA(hButton, GWLP_WNDPROC, (LONG_PTR)m_lpfnApplyProc);
  RemovePropA(hButton, kSheetProp);
  m_lpfnApplyProc = nullptr;
}

void PROP_CLASS::RestoreFocusAfterApply(HWND hButton) {
  HWND hFocus = GetFocus();
  if (IsWindowEnabled(hButton) || (hFocus && hFocus != hButton)) return;
  HWND hTarget = m_hApplyFocusFrom;
  if (!hTarget || hTarget == hButton || !IsChild(m_hSheetWnd, hTarget) || !IsWindowVisible(hTarget) ||
      !IsWindowEnabled(hTarget))
    hTarget = (HWND)SendMessageA(m_hSheetWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
  if (hTarget) SetFocus(hTarget);
}

LRESULT CALLBACK PROP_CLASS::ApplyButtonProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  PROP_CLASS* lpSheet = static_cast<PROP_CLASS*>(GetPropA(hWnd, kSheetProp));
  WNDPROC lpfnOld = lpSheet ? lpSheet->m_lpfnApplyProc : nullptr;
  if (!lpfnOld) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_NCDESTROY) {
    lpSheet->UnhookApplyButton(hWnd);
    return CallWindowProcA(lpfnOld, hWnd, uMsg, wParam, lParam);
  }
  if (uMsg == WM_SETFOCUS) lpSheet->m_hApplyFocusFrom = (HWND)wParam;
  BOOL bHadFocus = GetFocus() == hWnd;
  LRESULT r = CallWindowProcA(lpfnOld, hWnd, uMsg, wParam, lParam);
  // A press that applied leaves the button disabled; the sheet may be gone by now.
  if (bHadFocus && GetPropA(hWnd, kSheetProp) == lpSheet) lpSheet->RestoreFocusAfterApply(hWnd);
  return r;
}

void PROP_CLASS::AddStyle(DWORD dwBits) {
  if (m_hSheetWnd) SetWindowLongA(m_hSheetWnd, GWL_STYLE, GetWindowLongA(m_hSheetWnd, GWL_STYLE) | (LONG)dwBits);
}

void PROP_CLASS::RemoveStyle(DWORD dwBits) {
  if (m_hSheetWnd) SetWindowLongA(m_hSheetWnd, GWL_STYLE, GetWindowLongA(m_hSheetWnd, GWL_STYLE) & ~(LONG)dwBits);
}

int CALLBACK PropSheetProc(HWND hWnd, UINT uMsg, LPARAM lParam) {
  if (uMsg == PSCB_INITIALIZED)
    SetWindowLongA(hWnd, GWL_EXSTYLE, GetWindowLongA(hWnd, GWL_EXSTYLE) & ~(LONG)WS_EX_CONTEXTHELP);
  return 0;
}

void ScalePageTemplate(void* lpTemplate, DWORD nSize) {
  BYTE* p = static_cast<BYTE*>(lpTemplate);
  size_t nCx = TemplateSizeOffset(p, nSize);
  if (!nCx) return;
  WORD cx, cy;
  memcpy(&cx, p + nCx, 2);
  memcpy(&cy, p + nCx + 2, 2);
  if (g_SheetRateX != 1.0) cx = (WORD)(int)(cx * UsableRate(g_SheetRateX));
  if (g_SheetRateY != 1.0) cy = (WORD)(int)(cy * UsableRate(g_SheetRateY));
  memcpy(p + nCx, &cx, 2);
  memcpy(p + nCx + 2, &cy, 2);
}

int SheetRateUsable(double d) { return d >= kMinSheetRate && d <= kMaxSheetRate; }

int MapSheetUnits(HWND hSheet, SIZE* lpPage, SIZE* lpSheet) {
  RECT rcPage = {0, 0, kMeasureUnits, kMeasureUnits}, rcSheet = rcPage;
  HWND hPage = (HWND)SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
  if (!hPage || !MapDialogRect(hPage, &rcPage) || !MapDialogRect(hSheet, &rcSheet)) return 0;
  *lpPage = {rcPage.right, rcPage.bottom};
  *lpSheet = {rcSheet.right, rcSheet.bottom};
  return 1;
}

int SheetRatesFit(HINSTANCE hModule, int nTemplateId, double dRateX, double dRateY) {
  if (!SheetRateUsable(dRateX) || !SheetRateUsable(dRateY)) return 0;
  PROPSHEETPAGEA psp = {};
  psp.dwSize = sizeof(psp);
  psp.hInstance = hModule;
  psp.pszTemplate = MAKEINTRESOURCEA(nTemplateId);
  psp.pfnDlgProc = TrialPageProc;
  HPROPSHEETPAGE hPage = CreatePropertySheetPageA(&psp);
  HWND hSheet = hPage ? OpenModelessSheet(nullptr, hModule, &hPage, 1, TrialSheetProc) : nullptr;
  if (!hSheet) return 0;
  SIZE szPage, szSheet;
  int bMapped = MapSheetUnits(hSheet, &szPage, &szSheet);
  DestroyWindow(hSheet);
  return bMapped && RateNear(dRateX, UnitRate(szPage.cx, szSheet.cx)) && RateNear(dRateY, UnitRate(szPage.cy, szSheet.cy));
}

void SetSheetRate(SIZE szPage, SIZE szSheet) {
  g_SheetRateX = UnitRate(szPage.cx, szSheet.cx);
  g_SheetRateY = UnitRate(szPage.cy, szSheet.cy);
}
