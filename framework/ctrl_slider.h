// Track bar bound to a field of type T (int or short), with an optional numeric
// edit that shows the position. The field is written only by CtrlToData; every
// move tells the owner through WM_COMMAND (slider id, 0), as a change would.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "framework/ctrl_num.h"

template <class T>
struct CTRL_SLIDER_INIT {
  WORD m_nId;
  T* m_pData;
  int m_nMin;
  int m_nMax;
  int m_nPageSize;
  int m_nLineSize;
  WORD m_nEditId;  // 0: no value edit
};

template <class T>
class CTRL_SLIDER_CLASS : public CTRL_CLASS {
 public:
  typedef CTRL_SLIDER_INIT<T> INIT;
  T* m_pData = nullptr;
  int m_nMin = 0, m_nMax = 0;
  int m_nPageSize = 0, m_nLineSize = 0;
  int m_nDecimals = 0;
  CTRL_EDITVAL_CLASS<T> m_Edit;  // not listed in the dialog; only the slider is

  CTRL_SLIDER_CLASS() : CTRL_CLASS(CTRL_TYPE_SLIDER) {}
  CTRL_SLIDER_CLASS(const CTRL_SLIDER_CLASS&) = default;
  CTRL_SLIDER_CLASS& operator=(const CTRL_SLIDER_CLASS&) = default;

  int Create(DLG_CLASS* lpOwner, const INIT* lpInit) {
    Attach(lpOwner, lpInit->m_nId);
    m_pData = lpInit->m_pData;
    m_nMin = lpInit->m_nMin;
    m_nMax = lpInit->m_nMax;
    m_nPageSize = lpInit->m_nPageSize;
    m_nLineSize = lpInit->m_nLineSize;
    m_nDecimals = DecimalPlaces((double)m_nLineSize);
    // The range travels as two 16-bit halves.
    SendMessageA(m_hWnd, TBM_SETRANGE, TRUE, MAKELPARAM((WORD)m_nMin, (WORD)m_nMax));
    SendMessageA(m_hWnd, TBM_SETPAGESIZE, 0, m_nPageSize);
    SendMessageA(m_hWnd, TBM_SETLINESIZE, 0, m_nLineSize);
    T value = m_pData ? *m_pData : T();
    SendMessageA(m_hWnd, TBM_SETPOS, TRUE, (LPARAM)value);
    if (lpInit->m_nEditId) {
      CTRL_EDITVAL_INIT<T> edit = {lpInit->m_nEditId, m_pData, (T)m_nMin, (T)m_nMax, 0, (T)1};
      m_Edit.Create(lpOwner, &edit);
    }
    SendMessageA(m_hWnd, TBM_SETPOS, TRUE, (LPARAM)value);
    m_Edit.Refresh(value);
    NotifyOwner();
    return 1;
  }

  void Enable(BOOL bEnable) override {
    EnableWindow(m_hWnd, bEnable);
    m_Edit.Enable(bEnable);
  }
  void DataToCtrl() override {
    if (!m_pData) return;
    SendMessageA(m_hWnd, TBM_SETPOS, TRUE, (LPARAM)*m_pData);
    m_Edit.Refresh(*m_pData);
    NotifyOwner();
  }
  void CtrlToData() override {
    if (ReadBackBlocked() || !m_pData) return;
    *m_pData = (T)SendMessageA(m_hWnd, TBM_GETPOS, 0, 0);
  }
  // Lets other controls see the message too (result 0).
  int OnScroll(WPARAM wParam, LPARAM lParam) override {
    if (!m_hWnd || (HWND)lParam != m_hWnd) return 0;
    m_Edit.Refresh((T)SendMessageA(m_hWnd, TBM_GETPOS, 0, 0));
    NotifyOwner();
    return 0;
  }

 private:
  void NotifyOwner() {
    if (m_hOwnerWnd) SendMessageA(m_hOwnerWnd, WM_COMMAND, m_nId, 0);
  }
};
