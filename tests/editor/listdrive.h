// Driving the dialogs of the test process: their list boxes, buttons, drop-down
// lists and edits as a user's clicks would, and the modal dialogs they open.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/guikit/guikit.h"

namespace listdrive {

inline std::vector<std::string> ListLines(HWND hDlg, int nId) {
  HWND hList = GetDlgItem(hDlg, nId);
  std::vector<std::string> lines;
  int n = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; ++i) {
    char sz[512] = "";
    SendMessageA(hList, LB_GETTEXT, i, (LPARAM)sz);
    lines.push_back(sz);
  }
  return lines;
}

// Marks only the line and tells the dialog.
inline void SelectLine(HWND hDlg, int nId, int nLine) {
  HWND hList = GetDlgItem(hDlg, nId);
  SendMessageA(hList, LB_SETSEL, FALSE, -1);
  SendMessageA(hList, LB_SETSEL, TRUE, nLine);
  SendMessageA(hList, LB_SETCARETINDEX, nLine, 0);
  SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, LBN_SELCHANGE), (LPARAM)hList);
}

inline void Press(HWND hDlg, int nId) {
  SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)GetDlgItem(hDlg, nId));
}

// Picks the item of a drop-down list and tells the dialog.
inline void Choose(HWND hDlg, int nId, int nItem) {
  HWND hCombo = GetDlgItem(hDlg, nId);
  SendMessageA(hCombo, CB_SETCURSEL, nItem, 0);
  SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), (LPARAM)hCombo);
}

// Types the text into an edit (the dialog sees EN_UPDATE and EN_CHANGE).
inline void Type(HWND hDlg, int nId, const std::string& strText) { SetDlgItemTextA(hDlg, nId, strText.c_str()); }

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

}  // namespace listdrive
