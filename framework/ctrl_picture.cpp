#include "framework/ctrl.h"
#include "framework/window.h"

void CTRL_PICTURE_CLASS::ReleaseFrontDC() {
  if (m_FrontDib.m_hDC && !m_FrontDib.m_hBitmap) ReleaseDC(m_hWnd, m_FrontDib.m_hDC);
  m_FrontDib.m_hDC = nullptr;
}

int CTRL_PICTURE_CLASS::Attach(DLG_CLASS* lpOwner, const INIT* lpInit) {
  ReleaseFrontDC();
  CTRL_CLASS::Attach(lpOwner, lpInit->m_nId);
  m_Init = *lpInit;
  m_FrontDib.DeletePen();
  m_FrontDib.Destroy();
  if (m_FrontDib.m_hFont) DeleteObject(m_FrontDib.m_hFont);
  m_FrontDib.m_hFont = nullptr;
  if (!m_hWnd) return 0;
  m_FrontDib.m_hDC = GetDC(m_hWnd);
  RECT rc;
  ::GetClientRect(m_hWnd, &rc);
  int nWidth = rc.right, nHeight = rc.bottom;
  if (lpInit->m_nWidth && lpInit->m_nHeight) {
    // Sized in place: the position is kept in the owner's client coordinates.
    nWidth = lpInit->m_nWidth;
    nHeight = lpInit->m_nHeight;
    SetWindowPos(m_hWnd, nullptr, m_nX, m_nY, nWidth, nHeight, SWP_NOZORDER);
    UpdatePos();
  }
  if (lpInit->m_nX != -1 && lpInit->m_nY != -1) {
    RECT rcBase = {0, 0, 4, 8};
    MapDialogRect(m_hOwnerWnd, &rcBase);
    SetPos(lpInit->m_nX * rcBase.right / 4, lpInit->m_nY * rcBase.bottom / 8);
  }
  m_BackDib.DeletePen();
  m_BackDib.Destroy();
  if (m_BackDib.m_hFont) DeleteObject(m_BackDib.m_hFont);
  m_BackDib.m_hFont = nullptr;
  return m_BackDib.Create(nWidth, nHeight, 32, 0);
}
