// The simple controls bound to record fields: labels, buttons, check boxes and
// combo boxes (see framework/ctrl.h for the binding scheme).
//
// A combo box maps its item index to the bound int: without a value table the
// value is index + offset; with one it is table[index]. A combo box that shows no
// selection therefore stores offset - 1.
#pragma once
#include <windows.h>

#include <string>

#include "framework/ctrl.h"

struct CTRL_LABEL_INIT {
  WORD m_nId;
};

// Static text or push button: registered so that it can be found, enabled and
// moved, and so that the dialog reports a button's BN_CLICKED.
class CTRL_LABEL_CLASS : public CTRL_CLASS {
 public:
  typedef CTRL_LABEL_INIT INIT;
  explicit CTRL_LABEL_CLASS(int nType = CTRL_TYPE_LABEL) : CTRL_CLASS(nType) {}
  int Create(DLG_CLASS* lpOwner, const INIT* lpInit) {
    Attach(lpOwner, lpInit->m_nId);
    return 1;
  }
};

class CTRL_BUTTON_CLASS : public CTRL_LABEL_CLASS {
 public:
  CTRL_BUTTON_CLASS() : CTRL_LABEL_CLASS(CTRL_TYPE_BUTTON) {}
};

template <class T>
struct CTRL_CHECK_INIT {
  WORD m_nId;
  T* m_pData;
};

// Check box bound to a 0/1 field of type T (int or unsigned char).
template <class T>
class CTRL_CHECK_CLASS : public CTRL_CLASS {
 public:
  typedef CTRL_CHECK_INIT<T> INIT;
  T* m_pData = nullptr;

  CTRL_CHECK_CLASS() : CTRL_CLASS(CTRL_TYPE_CHECK) {}
  CTRL_CHECK_CLASS(const CTRL_CHECK_CLASS&) = default;
  CTRL_CHECK_CLASS& operator=(const CTRL_CHECK_CLASS& o) {
    AssignWindow(o);
    m_pData = o.m_pData;
    return *this;
  }

  int Create(DLG_CLASS* lpOwner, const INIT* lpInit) {
    Attach(lpOwner, lpInit->m_nId);
    m_pData = lpInit->m_pData;
    return 1;
  }
  void DataToCtrl() override {
    if (m_pData) SendMessageA(m_hWnd, BM_SETCHECK, (WPARAM)*m_pData, 0);
  }
  void CtrlToData() override {
    if (ReadBackBlocked() || !m_pData) return;
    *m_pData = (T)GetCheck();
  }
  int GetCheck() { return (int)SendMessageA(m_hWnd, BM_GETCHECK, 0, 0); }
};

template <class T>
struct CTRL_COMBO_INIT {
  WORD m_nId;
  T* m_pData;
  const char* const* m_pLabels;           // ends with an empty string; or null
  VECTOR_CLASS<std::string>* m_pItems;    // or null
  int m_nOffset;
  VECTOR_CLASS<int>* m_pValues;           // or null
};

// Drop-down list bound to an int; only the int instance exists.
template <class T>
class CTRL_COMBO_CLASS : public CTRL_CLASS {
 public:
  typedef CTRL_COMBO_INIT<T> INIT;
  T* m_pData = nullptr;
  const char* const* m_pLabels = nullptr;
  VECTOR_CLASS<std::string>* m_pItems = nullptr;
  int m_nOffset = 0;
  VECTOR_CLASS<int>* m_pValues = nullptr;

  CTRL_COMBO_CLASS() : CTRL_CLASS(CTRL_TYPE_COMBO) {}
  CTRL_COMBO_CLASS(const CTRL_COMBO_CLASS&) = default;
  CTRL_COMBO_CLASS& operator=(const CTRL_COMBO_CLASS& o) {
    AssignWindow(o);
    m_pData = o.m_pData;
    m_pLabels = o.m_pLabels;
    m_pItems = o.m_pItems;
    m_nOffset = o.m_nOffset;
    m_pValues = o.m_pValues;
    return *this;
  }

  // Fills the items first; offset and value table are taken only afterwards.
  int Create(DLG_CLASS* lpOwner, const INIT* lpInit) {
    Attach(lpOwner, lpInit->m_nId);
    m_pData = lpInit->m_pData;
    if (lpInit->m_pLabels)
      SetLabels(lpInit->m_pLabels, nullptr);
    else if (lpInit->m_pItems)
      SetItems(lpInit->m_pItems, nullptr);
    m_nOffset = lpInit->m_nOffset;
    m_pValues = lpInit->m_pValues;
    return 1;
  }

  void DataToCtrl() override {
    if (m_pData) SetCurSel(ValueToIndex(*m_pData));
  }
  void CtrlToData() override {
    if (ReadBackBlocked() || !m_pData) return;
    *m_pData = GetValue();
  }

  // Value of the selected item; offset - 1 when nothing is selected.
  int GetValue() {
    int nIndex = GetCurSel();
    if (m_pValues && nIndex != -1) return nIndex < m_pValues->Size() ? m_pValues->At(nIndex) : -1;
    return m_nOffset + nIndex;
  }

  // With a value table the position of the bound field's value (-1 when absent).
  int ValueToIndex(int nValue) {
    if (!m_pValues) return nValue - m_nOffset;
    int nFind = m_pData ? *m_pData : nValue;
    for (int i = 0; i < m_pValues->Size(); ++i)
      if (m_pValues->At(i) == nFind) return i;
    return -1;
  }

  void SetLabels(const char* const* lpLabels, VECTOR_CLASS<int>* lpValues) {
    m_pLabels = lpLabels;
    m_pItems = nullptr;
    int nKept = GetValue();
    SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
    int n = 0;
    for (; lpLabels && lpLabels[n] && lpLabels[n][0]; ++n) SendMessageA(m_hWnd, CB_ADDSTRING, 0, (LPARAM)lpLabels[n]);
    Reselect(nKept, lpValues, m_nOffset + n - 1);
  }

  void SetItems(VECTOR_CLASS<std::string>* lpItems, VECTOR_CLASS<int>* lpValues) {
    m_pItems = lpItems;
    m_pLabels = nullptr;
    int nKept = GetValue();
    SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
    int n = lpItems ? lpItems->Size() : 0;
    for (int i = 0; i < n; ++i) SendMessageA(m_hWnd, CB_ADDSTRING, 0, (LPARAM)lpItems->At(i).c_str());
    Reselect(nKept, lpValues, m_nOffset + n);
  }

  // An index past the items clears the selection, as -1 does.
  void SetCurSel(int nIndex) {
    if (nIndex < 0 || nIndex >= (int)SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0)) nIndex = -1;
    SendMessageA(m_hWnd, CB_SETCURSEL, (WPARAM)nIndex, 0);
  }
  int GetCurSel() { return (int)SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0); }

 private:
  // After a refill: a new value table selects its first item; otherwise the kept
  // value is selected again and, without a table, brought into [offset, nHigh].
  void Reselect(int nKept, VECTOR_CLASS<int>* lpValues, int nHigh) {
    if (lpValues && lpValues != m_pValues) {
      m_pValues = lpValues;
      if (lpValues->Size() > 0) SetCurSel(0);
      return;
    }
    SetCurSel(ValueToIndex(nKept));
    if (m_pValues) return;
    int nValue = GetValue();
    if (nValue < m_nOffset)
      SetCurSel(0);
    else if (nValue > nHigh)
      SetCurSel(nHigh - m_nOffset);
  }
};
