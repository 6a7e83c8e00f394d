// Driving the dialogs of the test process through their controls as a user's
// clicks and keys would: buttons, drop-down lists, list boxes and edits, and the
// modal dialogs they open.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "base/util.h"
#include "tests/guikit/guikit.h"

namespace ctrldrive {

using guikit::Click;
using guikit::GetItemText;

// Sends the control's notification to its dialog.
inline void Command(HWND hDlg, int nId, int nCode) {
  SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, nCode), (LPARAM)GetDlgItem(hDlg, nId));
}

inline void Press(HWND hDlg, int nId) { Command(hDlg, nId, BN_CLICKED); }

// Runs lpfnAct, which opens a modal dialog, with the driver on that dialog; false
// when no dialog opened.
inline bool WithDialog(const std::function<void()>& lpfnAct, const std::function<void(HWND)>& lpfnDriver) {
  bool bOpened = false;
  guikit::RunModal(
      [&] {
        lpfnAct();
        return (INT_PTR)0;
      },
      [&](HWND hDlg) {
        bOpened = true;
        lpfnDriver(hDlg);
      });
  return bOpened;
}

// The same for a command sent to the window.
inline bool CommandDialog(HWND hWnd, WPARAM wParam, const std::function<void(HWND)>& lpfnDriver) {
  return WithDialog([&] { SendMessageA(hWnd, WM_COMMAND, wParam, 0); }, lpfnDriver);
}

// Presses the button that opens a modal dialog and runs the driver on that dialog.
inline bool PressInto(HWND hDlg, int nId, const std::function<void(HWND)>& lpfnDriver) {
  return WithDialog([&] { Press(hDlg, nId); }, lpfnDriver);
}

// Picks a combo line as the user does (-1: none).
inline void Choose(HWND hDlg, int nId, int nIndex) {
  SendDlgItemMessageA(hDlg, nId, CB_SETCURSEL, (WPARAM)nIndex, 0);
  Command(hDlg, nId, CBN_SELCHANGE);
}

// The chosen combo line; -1 when none.
inline int Selected(HWND hDlg, int nId) { return (int)SendDlgItemMessageA(hDlg, nId, CB_GETCURSEL, 0, 0); }
inline int ItemCount(HWND hDlg, int nId) { return (int)SendDlgItemMessageA(hDlg, nId, CB_GETCOUNT, 0, 0); }

inline std::string ItemText(HWND hDlg, int nId, int nIndex) {
  char sz[512] = "";
  SendDlgItemMessageA(hDlg, nId, CB_GETLBTEXT, (WPARAM)nIndex, (LPARAM)sz);
  return sz;
}

// The text of the chosen combo line; "" when none.
inline std::string Shown(HWND hDlg, int nId) {
  int n = Selected(hDlg, nId);
  return n < 0 ? std::string() : ItemText(hDlg, nId, n);
}

// Types into an edit and leaves it, as the user does: the change is reported
// (a multi-line edit reports none for a set text), then the edit loses the focus.
inline void Type(HWND hDlg, int nId, const std::string& str) {
  SetDlgItemTextA(hDlg, nId, str.c_str());
  Command(hDlg, nId, EN_UPDATE);
  SendMessageA(GetDlgItem(hDlg, nId), WM_KILLFOCUS, 0, 0);
}

// Types a Shift-JIS text into an edit (of any process) one character at a time, a
// double-byte character as one character as the input method gives it.
inline void TypeChars(HWND hEdit, const std::string& str) {
  for (size_t i = 0; i < str.size();) {
    int n = IsDbcsPair(str.c_str() + i) ? 2 : 1;
    wchar_t wc = 0;
    MultiByteToWideChar(CP_ACP, 0, str.c_str() + i, n, &wc, 1);
    SendMessageW(hEdit, WM_CHAR, wc, 1);
    i += n;
  }
}

inline bool Enabled(HWND hDlg, int nId) { return IsWindowEnabled(GetDlgItem(hDlg, nId)) != FALSE; }
inline bool Checked(HWND hDlg, int nId) { return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; }

// Marks only the line of a list box and tells the dialog, as a click would.
inline void SelectLine(HWND hDlg, int nId, int nLine) {
  HWND hList = GetDlgItem(hDlg, nId);
  SendMessageA(hList, LB_SETSEL, FALSE, -1);
  SendMessageA(hList, LB_SETSEL, TRUE, nLine);
  SendMessageA(hList, LB_SETCARETINDEX, nLine, 0);
  Command(hDlg, nId, LBN_SELCHANGE);
}

inline std::vector<std::string> ListLines(HWND hList) {
  std::vector<std::string> lines;
  int n = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; ++i) {
    char sz[512] = "";
    SendMessageA(hList, LB_GETTEXT, i, (LPARAM)sz);
    lines.push_back(sz);
  }
  return lines;
}
inline std::vector<std::string> ListLines(HWND hDlg, int nId) { return ListLines(GetDlgItem(hDlg, nId)); }

}  // namespace ctrldrive
