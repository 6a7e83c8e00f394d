// Property sheets and the sheet scale.
//
// A sheet sizes itself from its pages' templates, whose dialog units follow the
// system font. Every page template is therefore scaled by g_SheetRateX/Y before
// the sheet is built; the rates come from a small measuring sheet whose outer size
// is 399 x 263 pixels where no scaling is needed (the editor's start-up measures it).
#include <cstdlib>
#include <cstring>
#include <new>

#include "framework/window.h"
#include "resources/editor/propsheetsize_rc.h"

namespace {

const char kSheetProp[] = "PROP_CLASS";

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
    lpPage->ClaimInstance();
    psp.pResource = static_cast<LPCDLGTEMPLATEA>(lpCopy);
    psp.pfnDlgProc = (DLGPROC)lpPage->m_lpfnProc;
    m_lpPageHandles[i] = lpCopy ? CreatePropertySheetPageA(&psp) : nullptr;
    if (!m_lpPageHandles[i]) {
      // A page whose template is missing cannot be built: the sheet is not opened.
      for (int j = 0; j < i; ++j) DestroyPropertySheetPage(m_lpPageHandles[j]);
      ErrorBoxF("%s", "ウインドウの生成に失敗！");
      PostMessageA(m_hOwnerWnd, WM_CLOSE, 0, 0);
      return 0;
    }
  }

  PROPSHEETHEADERA psh = {};
  psh.dwSize = sizeof(psh);
  psh.dwFlags = PSH_MODELESS | PSH_USECALLBACK;
  psh.hwndParent = m_hOwnerWnd;
  psh.hInstance = hModule;
  psh.nPages = (UINT)nPages;
  psh.nStartPage = 0;
  psh.phpage = m_lpPageHandles;
  psh.pfnCallback = PropSheetProc;
  m_hSheetWnd = (HWND)PropertySheetA(&psh);
  if (!m_hSheetWnd) {
    ErrorBoxF("%s", "ウインドウの生成に失敗！");
    PostMessageA(m_hOwnerWnd, WM_CLOSE, 0, 0);
    return 0;
  }
  for (DLG_CLASS* lpPage : m_Pages) lpPage->m_hSheetWnd = m_hSheetWnd;
  HookApplyButton();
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
  // cx and cy of an extended template (DIALOGEX) at 22 and 24, of a plain one at 14 and 16.
  bool bEx = nSize >= 26 && p[0] == 1 && p[1] == 0 && p[2] == 0xFF && p[3] == 0xFF;
  size_t nCx = bEx ? 22 : 14;
  if (nSize < nCx + 4) return;
  WORD cx, cy;
  memcpy(&cx, p + nCx, 2);
  memcpy(&cy, p + nCx + 2, 2);
  if (g_SheetRateX != 1.0) cx = (WORD)(int)(cx * g_SheetRateX);
  if (g_SheetRateY != 1.0) cy = (WORD)(int)(cy * g_SheetRateY);
  memcpy(p + nCx, &cx, 2);
  memcpy(p + nCx + 2, &cy, 2);
}

void SetSheetRate(int nWidth, int nHeight) {
  g_SheetRateX = 1.0;
  g_SheetRateY = 1.0;
  if (nWidth > 0) g_SheetRateX = 399.0 / nWidth;
  if (nHeight > 0) g_SheetRateY = 263.0 / nHeight;
}
