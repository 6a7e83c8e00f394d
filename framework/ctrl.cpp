#include "framework/ctrl.h"

#include "framework/window.h"

void CTRL_CLASS::Enable(BOOL bEnable) { EnableWindow(m_hWnd, bEnable); }

void CTRL_CLASS::Attach(DLG_CLASS* lpOwner, WORD nId) {
  m_lpOwner = lpOwner;
  m_hOwnerWnd = lpOwner ? lpOwner->m_hWnd : nullptr;
  m_nId = nId;
  m_strText.clear();
  m_hWnd = m_hOwnerWnd ? GetDlgItem(m_hOwnerWnd, nId) : nullptr;
  UpdatePos();
}

void CTRL_CLASS::UpdatePos() {
  RECT rc;
  if (!m_hWnd || !GetWindowRect(m_hWnd, &rc)) return;
  m_nScreenX = rc.left;
  m_nScreenY = rc.top;
  if (m_hOwnerWnd) {
    POINT pt = {rc.left, rc.top};
    ScreenToClient(m_hOwnerWnd, &pt);
    m_nX = pt.x;
    m_nY = pt.y;
  }
}

void CTRL_CLASS::SetSize(int nWidth, int nHeight) {
  if (!m_hWnd) return;
  UpdatePos();
  SetWindowPos(m_hWnd, nullptr, m_nX, m_nY, nWidth, nHeight, 0);
}

void CTRL_CLASS::SetPos(int nX, int nY) {
  if (!m_hWnd) return;
  SetWindowPos(m_hWnd, nullptr, nX, nY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  UpdatePos();
}

void CTRL_CLASS::Show(BOOL bShow) { ShowWindow(m_hWnd, bShow ? SW_SHOW : SW_HIDE); }

void CTRL_CLASS::RemoveStyle(DWORD dwBits) {
  if (!m_hWnd) return;
  SetWindowLongA(m_hWnd, GWL_STYLE, GetWindowLongA(m_hWnd, GWL_STYLE) & ~(LONG)dwBits);
}

BOOL CTRL_CLASS::HitTest(const POINT* lpScreen) {
  RECT rc;
  if (!m_hWnd || !GetWindowRect(m_hWnd, &rc)) return FALSE;
  return RectContains(&rc, lpScreen);
}

void CTRL_CLASS::AssignWindow(const CTRL_CLASS& o) {
  m_hWnd = o.m_hWnd;
  m_nId = o.m_nId;
  m_strText = o.m_strText;
}

int CTRL_CLASS::ReadBackBlocked() const { return m_lpOwner && m_lpOwner->m_bNoReadBack; }

void ReportMissingCtrl(WORD nId) {
  ECMSP("コントロールID 【%u】 が見つかりません！", (unsigned)nId);
  if (g_hMainWnd) DestroyWindow(g_hMainWnd);
}
