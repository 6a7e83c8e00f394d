// Numeric edit with an optional up-down control, bound to a field of type T.
//
// The edit takes digits, one leading minus and a decimal point (full-width digits
// from the input method become ASCII), holds the value within its range and within
// the range of T, and shows fractional types with as many decimals as the step
// has. Typing changes only the edit; the field is written by CtrlToData (OK).
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <imm.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "base/util.h"
#include "framework/ctrl.h"
#include "framework/dlgutil.h"

// Type kinds: char 0, unsigned char 1, short 2, unsigned short 3, int 4,
// unsigned int 5, float 6, double 7, anything else -1.
template <class T>
constexpr int GetTypeKind() {
  if constexpr (std::is_same<T, char>::value) return 0;
  if constexpr (std::is_same<T, unsigned char>::value) return 1;
  if constexpr (std::is_same<T, short>::value) return 2;
  if constexpr (std::is_same<T, unsigned short>::value) return 3;
  if constexpr (std::is_same<T, int>::value) return 4;
  if constexpr (std::is_same<T, unsigned int>::value) return 5;
  if constexpr (std::is_same<T, float>::value) return 6;
  if constexpr (std::is_same<T, double>::value) return 7;
  return -1;
}

// Largest and smallest value of an integer kind, converted to T; -1 otherwise.
template <class T>
T TypeMaxValue(int nKind) {
  static const long long kMax[] = {127, 255, 32767, 65535, 2147483647LL, 4294967295LL};
  return nKind >= 0 && nKind <= 5 ? (T)kMax[nKind] : (T)-1;
}

template <class T>
T TypeMinValue(int nKind) {
  static const long long kMin[] = {-128, 0, -32768, 0, -2147483647LL - 1, 0};
  return nKind >= 0 && nKind <= 5 ? (T)kMin[nKind] : (T)-1;
}

template <class T>
bool IsNegative(T value) {
  if constexpr (std::is_signed<T>::value)
    return value < 0;
  else
    return false;
}

template <class T>
T Clamp(T* lpValue, T nMin, T nMax) {
  if (*lpValue < nMin)
    *lpValue = nMin;
  else if (*lpValue > nMax)
    *lpValue = nMax;
  return *lpValue;
}

// Decimal places of a step: 0.5 gives 1, 0.25 gives 2, 12.5 gives 1, 1.0 gives 0.
int DecimalPlaces(double dStep);

// The ASCII characters for the full-width digits, minus and full stop of an
// input-method result; every other character is dropped.
std::string MapFullWidthNumber(const char* lpText, int nLength);

template <class T>
struct CTRL_SPIN_INIT {
  WORD m_nId;
  HWND m_hBuddy;
  T* m_pData;
  T m_Step;
  T m_Min;
  T m_Max;
  int m_bMinNegative;
};

// Up-down control beside a numeric edit; its arrows reach the edit as UDN_DELTAPOS.
template <class T>
class CTRL_SPIN_CLASS : public CTRL_CLASS {
 public:
  typedef CTRL_SPIN_INIT<T> INIT;
  T* m_pData = nullptr;
  HWND m_hBuddy = nullptr;
  T m_Step = 0;
  T m_Min = 0;
  T m_Max = 0;
  int m_bMinNegative = 0;

  CTRL_SPIN_CLASS() : CTRL_CLASS(CTRL_TYPE_SPIN) {}
  CTRL_SPIN_CLASS(const CTRL_SPIN_CLASS&) = default;
  CTRL_SPIN_CLASS& operator=(const CTRL_SPIN_CLASS&) = default;

  int Create(DLG_CLASS* lpOwner, const INIT* lpInit) {
    Attach(lpOwner, lpInit->m_nId);
    m_pData = lpInit->m_pData;
    m_hBuddy = lpInit->m_hBuddy;
    m_Step = lpInit->m_Step;
    SetRange(lpInit->m_Min, lpInit->m_Max);
    return 1;
  }
  void SetRange(T nMin, T nMax) {
    m_Min = nMin;
    m_Max = nMax;
    m_bMinNegative = IsNegative(nMin);
    if (m_hWnd) SendMessageA(m_hWnd, UDM_SETRANGE32, (WPARAM)(int)nMin, (LPARAM)(int)nMax);
  }
};

template <class T>
struct CTRL_EDITVAL_INIT {
  WORD m_nId;
  T* m_pData;
  T m_Min;
  T m_Max;
  WORD m_nSpinId;  // 0: no up-down control
  T m_Step;
};

template <class T>
class CTRL_EDITVAL_CLASS : public CTRL_EDIT_CLASS {
 public:
  typedef CTRL_EDITVAL_INIT<T> INIT;
  T* m_pData = nullptr;
  CTRL_SPIN_CLASS<T> m_Spin;
  T m_Min = 0;
  T m_Max = 0;
  T m_Step = 0;
  int m_nTypeKind = GetTypeKind<T>();
  int m_bFraction = 0;
  int m_nDecimals = 0;
  int m_bPending = 0;  // the edit holds no usable number; it is not rewritten then
  std::string m_strPending;  // partial input shown instead of the formatted value

  CTRL_EDITVAL_CLASS() : CTRL_EDIT_CLASS(CTRL_TYPE_EDITVAL) {}
  CTRL_EDITVAL_CLASS(const CTRL_EDITVAL_CLASS&) = default;
  CTRL_EDITVAL_CLASS& operator=(const CTRL_EDITVAL_CLASS&) = default;

  int Create(DLG_CLASS* lpOwner, const INIT* lpInit) {
    m_nEditKind = 1;
    Attach(lpOwner, lpInit->m_nId);
    RemoveStyle(ES_NUMBER);
    m_pData = lpInit->m_pData;
    m_Min = lpInit->m_Min;
    m_Max = lpInit->m_Max;
    m_Step = lpInit->m_Step;
    m_nDecimals = DecimalPlaces((double)m_Step);
    if (lpInit->m_nSpinId) {
      CTRL_SPIN_INIT<T> spin = {lpInit->m_nSpinId, m_hWnd, m_pData, m_Step, m_Min, m_Max, IsNegative(m_Min)};
      m_Spin.Create(lpOwner, &spin);
      m_Spin.RemoveStyle(UDS_SETBUDDYINT);
    }
    m_nTypeKind = GetTypeKind<T>();
    m_bFraction = m_nTypeKind == 6 || m_nTypeKind == 7;
    if (m_hWnd && (WNDPROC)GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) != SubclassProc) {
      SetPropA(m_hWnd, kProp, this);
      m_lpfnOldProc = (WNDPROC)SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)SubclassProc);
    }
    m_bPending = 0;
    SetText(m_pData ? *m_pData : T(), TRUE);
    return 1;
  }

  void SetRange(T nMin, T nMax) {
    m_Min = nMin;
    m_Max = nMax;
    if (m_Spin.m_hWnd) m_Spin.SetRange(nMin, nMax);
  }

  // Shows a value held within the range; nothing while the edit holds no number.
  // A text shown already is left with its caret.
  void SetText(T value, BOOL bForce) {
    bool bClamped = value < m_Min || value > m_Max;
    Clamp(&value, m_Min, m_Max);
    if (m_bPending || !m_hWnd) return;
    char buf[64];
    if constexpr (std::is_floating_point<T>::value) {
      if (!bForce && !bClamped) {
        if (!m_strPending.empty()) SetChangedText(m_hWnd, m_strPending.c_str());
        return;
      }
      char fmt[16];
      snprintf(fmt, sizeof(fmt), "%%.%dlf", m_nDecimals);
      snprintf(buf, sizeof(buf), fmt, (double)value);
      SetChangedText(m_hWnd, buf);
    } else {
      if (!m_strPending.empty()) {
        SetChangedText(m_hWnd, m_strPending.c_str());
        return;
      }
      snprintf(buf, sizeof(buf), "%lld", (long long)value);
      SetChangedText(m_hWnd, buf);
    }
  }

  void Refresh(T value) {
    m_bPending = 0;
    SetText(value, TRUE);
  }

  // The value of the edit's text, filtered; held within T but not within the range.
  T ParseText() {
    char buf[1024] = "";
    if (m_hWnd) GetWindowTextA(m_hWnd, buf, sizeof(buf));
    std::string text;
    for (const char* p = buf; *p;) {
      if (IsDbcsPair(p)) {
        p += 2;
        continue;
      }
      char c = *p++;
      if ((c == '-' && text.empty()) || c == '.' || (c >= '0' && c <= '9')) text += c;
    }
    if (text.empty()) {
      if (!buf[0]) m_strPending.clear();
      m_bPending = 1;
      return EmptyValue();
    }
    m_bPending = 0;
    if constexpr (std::is_floating_point<T>::value) {
      char fmt[16], num[512];
      snprintf(fmt, sizeof(fmt), "%%.%dlf", m_nDecimals);
      snprintf(num, sizeof(num), fmt, atof(text.c_str()));
      m_strPending = text;
      return (T)atof(num);
    } else {
      long long v = strtoll(text.c_str(), nullptr, 10);
      m_strPending.clear();
      if (text == "-") {
        m_strPending = "-";
      } else if (text[0] == '-' && v == strtoll(text.c_str() + 1, nullptr, 10)) {
        char neg[32];
        snprintf(neg, sizeof(neg), "-%lld", v);
        m_strPending = neg;
      }
      if (v > (long long)TypeMaxValue<T>(m_nTypeKind)) {
        v = (long long)TypeMaxValue<T>(m_nTypeKind);
        m_strPending.clear();
      } else if (v < (long long)TypeMinValue<T>(m_nTypeKind)) {
        v = (long long)TypeMinValue<T>(m_nTypeKind);
        m_strPending.clear();
      }
      return (T)v;
    }
  }

  void Enable(BOOL bEnable) override {
    EnableWindow(m_hWnd, bEnable);
    EnableWindow(m_Spin.m_hWnd, bEnable);
  }

  void DataToCtrl() override {
    m_bPending = 0;
    if (m_pData) SetText(*m_pData, TRUE);
  }

  void CtrlToData() override {
    if (ReadBackBlocked() || !m_pData) return;
    *m_pData = ParseText();
    Clamp(m_pData, m_Min, m_Max);
  }

  void OnChange() override {
    ParseText();
    if (m_bBusy) return;
    m_bBusy = 1;
    DWORD dwStart = 0, dwEnd = 0;
    SendMessageA(m_hWnd, EM_GETSEL, (WPARAM)&dwStart, (LPARAM)&dwEnd);
    T value = ParseText();
    if (!m_bPending) SetText(value, FALSE);
    SendMessageA(m_hWnd, EM_SETSEL, dwStart, dwEnd);
    m_bBusy = 0;
  }

  int OnNotify(WPARAM wParam, LPARAM lParam) override {
    const NMHDR* lpHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (!m_Spin.m_nId || (WORD)wParam != m_Spin.m_nId || !lpHdr || lpHdr->code != (UINT)UDN_DELTAPOS) return 0;
    const NMUPDOWN* lpUd = reinterpret_cast<const NMUPDOWN*>(lParam);
    T value;
    if constexpr (std::is_floating_point<T>::value) {
      double d = (double)ParseText() + lpUd->iDelta * (double)m_Step;
      value = (T)(d < m_Min ? m_Min : d > m_Max ? m_Max : d);
    } else {
      long long n = (long long)ParseText() + (long long)lpUd->iDelta * (long long)m_Step;
      value = (T)(n < (long long)m_Min ? (long long)m_Min : n > (long long)m_Max ? (long long)m_Max : n);
    }
    m_bPending = 0;
    m_strPending.clear();
    SetText(value, TRUE);
    return 1;
  }

  void OnKillFocus() override {
    if (m_bBusy) return;
    m_bBusy = 1;
    T value = ParseText();
    if (m_bPending) {
      m_bPending = 0;
      m_strPending.clear();
      SetText(EmptyValue(), TRUE);
    } else {
      m_strPending.clear();  // a lone minus or -0 is shown as the number it stands for
      SetText(value, TRUE);
    }
    m_bBusy = 0;
  }

  static LRESULT CALLBACK SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CTRL_EDITVAL_CLASS* lpCtrl = static_cast<CTRL_EDITVAL_CLASS*>(GetPropA(hWnd, kProp));
    if (!lpCtrl) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    WNDPROC lpfnOld = lpCtrl->m_lpfnOldProc;
    switch (uMsg) {
      case WM_DESTROY:
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)lpfnOld);
        RemovePropA(hWnd, kProp);
        break;
      case WM_CHAR: {
        WPARAM c = wParam;
        if (!(c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 1 && c <= 39))) return 0;
        break;
      }
      case WM_IME_COMPOSITION:
        if (lParam & GCS_RESULTSTR) {
          HIMC hImc = ImmGetContext(hWnd);
          if (hImc) {
            char buf[1024];
            LONG n = ImmGetCompositionStringA(hImc, GCS_RESULTSTR, buf, sizeof(buf));
            if (n > 0)
              for (char c : MapFullWidthNumber(buf, (int)n)) SendMessageA(hWnd, WM_CHAR, (WPARAM)(BYTE)c, 1);
            ImmReleaseContext(hWnd, hImc);
          }
          return 0;
        }
        break;
    }
    return CallWindowProcA(lpfnOld, hWnd, uMsg, wParam, lParam);
  }

 private:
  static constexpr const char* kProp = "CTRL_EDITVAL_CLASS";
  // What an empty edit stands for: the minimum when it is above 0, else 0.
  T EmptyValue() const { return m_Min > 0 ? m_Min : T(); }
};
