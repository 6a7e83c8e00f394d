#include "framework/scrollbar.h"

namespace {

const char kScrollProp[] = "CTRL_SCROLL_CLASS";

// A press is reported to one window only.
int s_bLeftLatch = 0;
int s_bRightLatch = 0;

SCROLLINFO ScrollInfo(UINT fMask) {
  SCROLLINFO si = {};
  si.cbSize = sizeof(si);
  si.fMask = fMask;
  return si;
}

int ButtonDown(int nVk) { return (GetAsyncKeyState(nVk) & 0x8000) ? 1 : 0; }

// Press edge of one button against its latch.
int PressEdge(int nVk, int* lpLatch) {
  if (!ButtonDown(nVk)) {
    *lpLatch = 0;
    return 0;
  }
  if (*lpLatch) return 0;
  *lpLatch = 1;
  return 1;
}

}  // namespace

void UpdateMouseButtons(MOUSE_STATE* lpState, BYTE nMask) {
  int bPrevL = lpState->m_bLDown;
  int bPrevR = lpState->m_bRDown;
  if (nMask & 1) {
    lpState->m_bLDown = ButtonDown(VK_LBUTTON);
    lpState->m_bRDown = ButtonDown(VK_RBUTTON);
  }
  if (nMask & 2) {
    lpState->m_bLPress = PressEdge(VK_LBUTTON, &s_bLeftLatch);
    lpState->m_bRPress = PressEdge(VK_RBUTTON, &s_bRightLatch);
  }
  if (nMask & 4) {
    lpState->m_bLRelease = bPrevL == 1 && lpState->m_bLDown == 0;
    lpState->m_bRRelease = bPrevR == 1 && lpState->m_bRDown == 0;
  }
}

int CTRL_SCROLL_CLASS::Create(DLG_CLASS* lpOwner, const INIT* lpInit) {
  Attach(lpOwner, lpInit->m_nId);
  m_phBarWnd = lpInit->m_phBarWnd;
  m_nBar = lpInit->m_nBar;
  m_nReserved = lpInit->m_nReserved;
  m_nMin = lpInit->m_nMin;
  m_nMax = lpInit->m_nMax;
  m_nPage = lpInit->m_nPage;
  m_bRedraw = lpInit->m_bRedraw;
  int nBar;
  HWND hBar = BarWindow(&nBar);
  SCROLLINFO si = ScrollInfo(SIF_RANGE | SIF_PAGE);
  si.nMin = m_nMin;
  si.nMax = m_nMax;
  si.nPage = (UINT)m_nPage;
  if (hBar) SetScrollInfo(hBar, nBar, &si, m_bRedraw);
  if (m_hWnd && (WNDPROC)GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) != SubclassProc) {
    SetPropA(m_hWnd, kScrollProp, this);
    m_lpfnOldProc = (WNDPROC)SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)SubclassProc);
  }
  return 1;
}

LRESULT CALLBACK CTRL_SCROLL_CLASS::SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  CTRL_SCROLL_CLASS* lpCtrl = static_cast<CTRL_SCROLL_CLASS*>(GetPropA(hWnd, kScrollProp));
  if (!lpCtrl) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  WNDPROC lpfnOld = lpCtrl->m_lpfnOldProc;
  if (uMsg == WM_DESTROY) {
    SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)lpfnOld);
    RemovePropA(hWnd, kScrollProp);
  } else if (uMsg == WM_RBUTTONUP) {
    return 0;
  }
  return CallWindowProcA(lpfnOld, hWnd, uMsg, wParam, lParam);
}

HWND CTRL_SCROLL_CLASS::BarWindow(int* lpBar) const {
  if (m_phBarWnd) {
    *lpBar = m_nBar;
    return *m_phBarWnd;
  }
  *lpBar = SB_CTL;
  return m_hWnd;
}

int CTRL_SCROLL_CLASS::ReadPos() {
  int nBar;
  HWND hBar = BarWindow(&nBar);
  SCROLLINFO si = ScrollInfo(SIF_POS);
  if (!hBar || !GetScrollInfo(hBar, nBar, &si)) return 0;
  return si.nPos;
}

void CTRL_SCROLL_CLASS::WritePos(int nPos) {
  int nBar;
  HWND hBar = BarWindow(&nBar);
  if (!hBar) return;
  SCROLLINFO si = ScrollInfo(SIF_POS);
  si.nPos = nPos;
  SetScrollInfo(hBar, nBar, &si, TRUE);
}

BOOL CTRL_SCROLL_CLASS::OnScrollCode(WORD nCode, HWND hBar) {
  if (hBar != m_hWnd || (!m_hWnd && !m_phBarWnd)) return FALSE;
  int nBar;
  HWND hTarget = BarWindow(&nBar);
  SCROLLINFO si = ScrollInfo(SIF_ALL);
  if (!GetScrollInfo(hTarget, nBar, &si)) return FALSE;
  int nOld = si.nPos, nPos = si.nPos;
  switch (nCode) {
    case SB_LINEUP: nPos -= 1; break;
    case SB_LINEDOWN: nPos += 1; break;
    case SB_PAGEUP: nPos -= (int)si.nPage; break;
    case SB_PAGEDOWN: nPos += (int)si.nPage; break;
    case SB_THUMBTRACK: nPos = si.nTrackPos; break;
    case SB_TOP: nPos = si.nMin; break;
    case SB_BOTTOM: nPos = si.nMax; break;
    default: break;
  }
  WritePos(nPos);
  return ReadPos() != nOld;
}

void CTRL_SCROLL_CLASS::SetScrollPos(int nPos) { WritePos(nPos); }

int CTRL_SCROLL_CLASS::Step(int nDelta) {
  WritePos(ReadPos() + nDelta);
  return ReadPos();
}

BOOL CTRL_SCROLL_CLASS::ScrollBy(int nDelta) {
  int nOld = ReadPos();
  return Step(nDelta) != nOld;
}

int CTRL_SCROLL_CLASS::GetPos() { return ReadPos(); }

void CTRL_SCROLL_CLASS::SetRange(int nMin, int nMax) {
  m_nMin = nMin;
  m_nMax = nMax;
  int nBar;
  HWND hBar = BarWindow(&nBar);
  if (!hBar) return;
  SCROLLINFO si = ScrollInfo(SIF_RANGE);
  si.nMin = nMin;
  si.nMax = nMax;
  SetScrollInfo(hBar, nBar, &si, TRUE);
}

void CTRL_SCROLL_CLASS::SetPage(int nPage) {
  m_nPage = nPage;
  int nBar;
  HWND hBar = BarWindow(&nBar);
  if (!hBar) return;
  SCROLLINFO si = ScrollInfo(SIF_PAGE);
  si.nPage = (UINT)nPage;
  SetScrollInfo(hBar, nBar, &si, TRUE);
}
