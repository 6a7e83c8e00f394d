// DLG_CLASS: running a dialog, its own scroll bars, and the routing of
// notifications, keys and scroll messages to the bound controls.
#include "framework/window.h"

SCROLL_BAR_IDS g_ScrollBarIds = {0, 0};

namespace {

const char kDlgProp[] = "DLG_CLASS";

// Idle steps towards a pointer outside the drawing area, one counter per direction.
int s_nEdgeCount[4] = {0, 0, 0, 0};

// Steps the bar when the pointer is nDistance pixels beyond the edge: far away on
// every call, close by on every 8th.
bool EdgeStep(int nDistance, int* lpCount) {
  ++*lpCount;
  if (nDistance <= 32 && *lpCount < 8) return false;
  *lpCount = 0;
  return true;
}

}  // namespace

DLG_CLASS::DLG_CLASS(WORD nTemplateId, WND_CLASS* lpParent, int nKind, WND_MANAGER_CLASS* lpManager) {
  m_nKind = nKind;
  SetTemplate(nTemplateId, lpParent, lpManager);
}

DLG_CLASS::DLG_CLASS(WORD nTemplateId, WND_CLASS* lpParent, int nKind, WND_MANAGER_CLASS* lpManager,
                     CTRL_CLASS* lpPlaceCtrl, BOOL bCentre)
    : WND_CLASS(lpPlaceCtrl, bCentre) {
  m_nKind = nKind;
  SetTemplate(nTemplateId, lpParent, lpManager);
}

DLG_CLASS::DLG_CLASS(WORD nTemplateId, WND_CLASS* lpParent, int nKind, WND_MANAGER_CLASS* lpManager,
                     WND_CLASS* lpPlaceWnd, BOOL bCentre)
    : WND_CLASS(lpPlaceWnd, bCentre) {
  m_nKind = nKind;
  SetTemplate(nTemplateId, lpParent, lpManager);
}

DLG_CLASS::~DLG_CLASS() {
  // No message may reach the object while it is taken apart.
  ReleaseInstance();
  HWND hWnd = m_hOwnWnd;  // only the window this object created
  if (hWnd && IsWindow(hWnd)) {
    Unsubclass(hWnd);
    m_CtrlList.Clear();
    if (m_bModeless)
      DestroyWindow(hWnd);
    else
      EndDialog(hWnd, 0);
    m_hWnd = nullptr;
    RestoreWindows();
  }
  if (m_lpSelf && m_lpWndManager && !RemoveFromList(&m_lpWndManager->m_WndList, m_lpSelf))
    ErrorBoxF("%s", "ウインドウの破棄に失敗！");
}

void DLG_CLASS::SetTemplate(WORD nTemplateId, WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager) {
  m_lpParentClass = lpParent;
  m_lpfnOldProc = nullptr;
  WND_CLASS::SetTemplate(nTemplateId, lpParent ? lpParent->m_hWnd : nullptr, lpManager);
}

void DLG_CLASS::SetScrollBarIds(WORD nHorz, WORD nVert) {
  g_ScrollBarIds.m_nHorz = nHorz;
  g_ScrollBarIds.m_nVert = nVert;
}

INT_PTR DLG_CLASS::DoModal(int nFlags) {
  if (m_hWnd) return 0;
  End(0);
  m_bModeless = 0;
  m_nRunFlags = nFlags;
  bool bHooked = g_hKeyboardHook != nullptr;
  if (m_lpWndManager) {
    if (nFlags & RUN_HIDE_ALL) m_lpWndManager->ShowAll(FALSE);
    if (nFlags & RUN_DISABLE_ALL) m_lpWndManager->EnableAll(FALSE);
  }
  ClaimInstance();
  INT_PTR r = DialogBoxParamA(m_hInstance, MAKEINTRESOURCEA(m_nTemplateId), m_hParentWnd, (DLGPROC)m_lpfnProc, 0);
  m_hWnd = nullptr;
  RestoreWindows();
  if (!bHooked) cHook::Unhook();
  return r;
}

void DLG_CLASS::CreateModeless(int nFlags, BOOL bShow) {
  End(0);
  if (m_hWnd) return;
  m_bModeless = 1;
  m_nRunFlags = nFlags;
  if (m_lpWndManager) {
    if (nFlags & RUN_HIDE_ALL) m_lpWndManager->ShowAll(FALSE);
    if (nFlags & RUN_DISABLE_ALL) m_lpWndManager->EnableAll(FALSE);
  }
  ClaimInstance();
  m_hWnd = CreateDialogParamA(m_hInstance, MAKEINTRESOURCEA(m_nTemplateId), m_hParentWnd, (DLGPROC)m_lpfnProc, 0);
  if (!m_hWnd) {
    if (m_lpWndManager) m_lpWndManager->EnableAll(TRUE);
    ShowResourceError();
  }
  Show(bShow);
}

void DLG_CLASS::End(int nResult) {
  m_nResult = nResult;
  m_CtrlList.Clear();
  if (!m_hWnd) return;
  ClaimInstance();  // the window's last messages reach the object that ends it
  if (m_bModeless)
    DestroyWindow(m_hWnd);
  else
    EndDialog(m_hWnd, nResult);
}

void DLG_CLASS::RestoreWindows() {
  if (!m_lpWndManager) return;
  if (m_nRunFlags & RUN_HIDE_ALL) m_lpWndManager->ShowAll(TRUE);
  if (m_nRunFlags & RUN_DISABLE_ALL) m_lpWndManager->EnableAll(TRUE);
}

void DLG_CLASS::CreateOwnBar(CTRL_SCROLL_CLASS* lpBar, CTRL_SCROLL_INIT* lpInit, WORD nId, int nBar) {
  *lpInit = CTRL_SCROLL_INIT{};
  lpInit->m_nId = nId;
  lpInit->m_nBar = nBar;
  lpBar->Create(this, lpInit);
  m_CtrlList.PushBack(lpBar);
}

void DLG_CLASS::PlaceOwnBars() {
  if (m_HScroll.m_hWnd)
    SetWindowPos(m_HScroll.m_hWnd, nullptr, m_rcView.x, m_rcView.y + m_rcView.h, m_rcView.w,
                 GetSystemMetrics(SM_CYHSCROLL), SWP_NOZORDER);
  if (m_VScroll.m_hWnd)
    SetWindowPos(m_VScroll.m_hWnd, nullptr, m_rcView.x + m_rcView.w, m_rcView.y, GetSystemMetrics(SM_CXVSCROLL),
                 m_rcView.h, SWP_NOZORDER);
}

void DLG_CLASS::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  m_CtrlList.Clear();
  if (m_bModeless && m_lpWndManager && !m_lpSelf) {
    m_lpSelf = this;
    m_lpWndManager->m_WndList.push_back(this);
  }
  if ((WNDPROC)GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) != SubclassProc) {
    SetPropA(m_hWnd, kDlgProp, this);
    m_lpfnOldProc = (WNDPROC)SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)SubclassProc);
  }
  ReadStyle();
  if (m_nScrollBars & 1) {
    CreateOwnBar(&m_HScroll, &m_HScrollInit, g_ScrollBarIds.m_nHorz, SB_HORZ);
    PlaceOwnBars();
    m_HScroll.SetScrollPos(0);
  }
  if (m_nScrollBars & 2) {
    CreateOwnBar(&m_VScroll, &m_VScrollInit, g_ScrollBarIds.m_nVert, SB_VERT);
    PlaceOwnBars();
    m_VScroll.SetScrollPos(0);
  }
  Place();
  if (!m_Hook.Install(m_hWnd, m_bModeless, 0)) ErrorBoxF("%s", "KeyboardHookに失敗!");
  UpdateMouse(FALSE, 7);
  m_PrevMouse = m_Mouse;
  m_bRightClickArmed = !(GetAsyncKeyState(VK_RBUTTON) & 0x8000);
  if (m_rcInitClient.right) ResizeClient(m_rcInitClient.right, m_rcInitClient.bottom);
}

LRESULT CALLBACK DLG_CLASS::SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  DLG_CLASS* lpDlg = static_cast<DLG_CLASS*>(GetPropA(hWnd, kDlgProp));
  WNDPROC lpfnOld = lpDlg ? lpDlg->m_lpfnOldProc : nullptr;
  if (!lpfnOld) return DefDlgProcA(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_NCDESTROY) lpDlg->Unsubclass(hWnd);
  return CallWindowProcA(lpfnOld, hWnd, uMsg, wParam, lParam);
}

void DLG_CLASS::Unsubclass(HWND hWnd) {
  if (!m_lpfnOldProc || GetPropA(hWnd, kDlgProp) != this) return;
  SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)m_lpfnOldProc);
  RemovePropA(hWnd, kDlgProp);
  m_lpfnOldProc = nullptr;
}

int DLG_CLASS::BaseProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = WND_CLASS::BaseProc(hWnd, uMsg, wParam, lParam);
  if (m_bInit && m_Picture.m_hWnd) {
    HWND hFocus = GetFocus();
    if (hFocus && (hFocus == m_HScroll.m_hWnd || hFocus == m_VScroll.m_hWnd)) SetFocus(m_Picture.m_hWnd);
  }
  switch (uMsg) {
    case WM_INITDIALOG:
      OnInitDialog(wParam, lParam);
      break;
    case WM_DESTROY:
      RestoreWindows();
      break;
    case WM_SIZE:
      PlaceOwnBars();
      break;
    case WM_NOTIFY:
      for (CTRL_CLASS* c : m_CtrlList)
        if (c->OnNotify(wParam, lParam)) break;
      break;
    case WM_KEYDOWN: {
      struct SCROLL_KEY {
        WPARAM uKey;
        UINT uMsg;
        WORD nCode;
      };
      static const SCROLL_KEY kKeys[] = {
          {VK_PRIOR, WM_VSCROLL, SB_PAGEUP},    {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN},
          {VK_END, WM_HSCROLL, SB_PAGERIGHT},   {VK_HOME, WM_HSCROLL, SB_PAGELEFT},
          {VK_LEFT, WM_HSCROLL, SB_LINELEFT},   {VK_UP, WM_VSCROLL, SB_LINEUP},
          {VK_RIGHT, WM_HSCROLL, SB_LINERIGHT}, {VK_DOWN, WM_VSCROLL, SB_LINEDOWN},
      };
      for (const SCROLL_KEY& k : kKeys)
        if (k.uKey == wParam) {
          HWND hBar = k.uMsg == WM_VSCROLL ? m_VScroll.m_hWnd : m_HScroll.m_hWnd;
          PostMessageA(hWnd, k.uMsg, k.nCode, (LPARAM)hBar);
        }
      if (!m_bModeless)
        for (CTRL_CLASS* c : m_CtrlList) c->OnKey(wParam, lParam, g_CtrlDown);
      break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
      CTRL_SCROLL_CLASS* lpBar = uMsg == WM_HSCROLL ? &m_HScroll : &m_VScroll;
      if (lpBar->m_hWnd && lpBar->OnScrollCode(LOWORD(wParam), (HWND)lParam)) OnPaint();
      for (CTRL_CLASS* c : m_CtrlList)
        if (c->OnScroll(wParam, lParam)) break;
      break;
    }
    case WM_HOOKKEY:
      SendMessageA(hWnd, WM_KEYDOWN, wParam, lParam);
      break;
    case WM_DRAWITEM:
      // An owner-drawn picture is painted by the dialog's repaint after a handled message.
      if (m_Picture.m_hWnd && LOWORD(wParam) == m_Picture.m_nId) r = 1;
      break;
  }
  return r;
}

void DLG_CLASS::OnCommand(WPARAM wParam, LPARAM lParam) {
  NotifyCtrl(wParam);
  for (CTRL_CLASS* c : m_CtrlList) {
    if (c->m_nType != CTRL_TYPE_LIST) continue;
    SendMessageA(c->m_hWnd, WM_SETREDRAW, FALSE, 0);
    c->OnBeginRedraw();
  }
}

void DLG_CLASS::NotifyCtrl(WPARAM wParam) {
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  for (CTRL_CLASS* c : m_CtrlList) {
    if (c->m_nId != nId) continue;
    int bChange = 0, bKillFocus = 0;
    switch (c->m_nType) {
      case CTRL_TYPE_EDITVAL:
      case CTRL_TYPE_EDITSTR:
        bChange = nCode == EN_UPDATE;
        bKillFocus = nCode == EN_KILLFOCUS;
        break;
      case CTRL_TYPE_COMBO:
        bChange = nCode == CBN_SELCHANGE;
        break;
      case CTRL_TYPE_LIST:
        bChange = nCode == LBN_SELCHANGE;
        bKillFocus = nCode == LBN_KILLFOCUS;
        break;
    }
    if (bChange) {
      c->OnChange();
      break;
    }
    if (bKillFocus) {
      c->OnKillFocus();
      break;
    }
  }
}

void DLG_CLASS::RedrawList() {
  for (CTRL_CLASS* c : m_CtrlList)
    if (c->m_nType == CTRL_TYPE_LIST) c->Redraw();
}

void DLG_CLASS::DataToCtrlAll() { DataToCtrlOthers(nullptr); }

void DLG_CLASS::DataToCtrlOthers(CTRL_CLASS* lpChanged) {
  for (CTRL_CLASS* c : m_CtrlList) {
    if (lpChanged && c->m_nId == lpChanged->m_nId) continue;
    m_bNoReadBack = 1;
    c->DataToCtrl();
    m_bNoReadBack = 0;
  }
}

void DLG_CLASS::CtrlToDataAll() {
  for (CTRL_CLASS* c : m_CtrlList) c->CtrlToData();
}

WORD DLG_CLASS::FindCommandCtrl(WPARAM wParam) {
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  for (CTRL_CLASS* c : m_CtrlList) {
    if (c->m_nId != nId) continue;
    switch (c->m_nType) {
      case CTRL_TYPE_BUTTON:
        if (nCode == BN_CLICKED) return nId;
        break;
      case CTRL_TYPE_EDITVAL:
      case CTRL_TYPE_EDITSTR:
        if (nCode == EN_UPDATE) return nId;
        break;
      case CTRL_TYPE_CHECK:
      case CTRL_TYPE_SLIDER:
        return nId;
      case CTRL_TYPE_COMBO:
        if (nCode == CBN_SELCHANGE) return nId;
        break;
    }
  }
  return 0;
}

void DLG_CLASS::SetZOrder(const WORD* lpIds) {
  for (int i = 0; lpIds[i] && lpIds[i + 1]; ++i)
    SetWindowPos(GetDlgItem(m_hWnd, lpIds[i + 1]), GetDlgItem(m_hWnd, lpIds[i]), 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE);
}

void DLG_CLASS::AutoScrollAtEdge(int* lpHorzPos, int* lpVertPos) {
  int x = m_Mouse.m_nX, y = m_Mouse.m_nY;
  if (x < 0) {
    if (EdgeStep(-x, &s_nEdgeCount[0])) *lpHorzPos = m_HScroll.Step(-1);
  } else if (x >= m_rcView.w) {
    if (EdgeStep(x - m_rcView.w, &s_nEdgeCount[1])) *lpHorzPos = m_HScroll.Step(1);
  }
  if (y < 0) {
    if (EdgeStep(-y, &s_nEdgeCount[2])) *lpVertPos = m_VScroll.Step(-1);
  } else if (y >= m_rcView.h) {
    if (EdgeStep(y - m_rcView.h, &s_nEdgeCount[3])) *lpVertPos = m_VScroll.Step(1);
  }
}

LRESULT DLG_CLASS::SubDialogWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = BaseProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_CLOSE)
    End(0);
  else if (!r)
    return 0;
  OnPaint();
  return 1;
}
