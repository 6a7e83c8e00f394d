// Driving the dialogs of another process (a program a test started): reading
// their controls across the process boundary and sending or posting their
// commands as a user's clicks would.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/guikit/ctrldrive.h"
#include "tests/guikit/guikit.h"

namespace procdrive {

using ctrldrive::Enabled;

// Text of a control.
inline std::string ItemText(HWND hDlg, int nId) {
  char sz[256] = {};
  SendDlgItemMessageA(hDlg, nId, WM_GETTEXT, sizeof(sz), (LPARAM)sz);
  return sz;
}

// Line of a list or combo box, read by the length and text messages of its kind,
// in the test's code page.
inline std::string BoxLine(HWND hBox, int nLine, UINT uLenMsg, UINT uTextMsg) {
  wchar_t sz[256] = {};
  if (SendMessageW(hBox, uLenMsg, nLine, 0) >= 256) return "";
  SendMessageW(hBox, uTextMsg, nLine, (LPARAM)sz);
  char szOut[512] = {};
  WideCharToMultiByte(CP_ACP, 0, sz, -1, szOut, sizeof(szOut), nullptr, nullptr);
  return szOut;
}

inline std::string ListLine(HWND hDlg, int nId, int nLine) {
  return BoxLine(GetDlgItem(hDlg, nId), nLine, LB_GETTEXTLEN, LB_GETTEXT);
}

inline std::string ComboLine(HWND hCombo, int nLine) { return BoxLine(hCombo, nLine, CB_GETLBTEXTLEN, CB_GETLBTEXT); }
inline std::string ComboLine(HWND hDlg, int nId, int nLine) { return ComboLine(GetDlgItem(hDlg, nId), nLine); }

inline int ListCount(HWND hDlg, int nId) { return (int)SendDlgItemMessageA(hDlg, nId, LB_GETCOUNT, 0, 0); }

// Every line of a list box.
inline std::vector<std::string> Lines(HWND hDlg, int nId) {
  std::vector<std::string> v;
  for (int i = 0; i < ListCount(hDlg, nId); ++i) v.push_back(ListLine(hDlg, nId, i));
  return v;
}

// Pixels of a window, as the screen shows them.
inline std::vector<COLORREF> Shot(HWND hWnd) {
  RECT rc = {};
  GetWindowRect(hWnd, &rc);
  HDC hScreen = GetDC(nullptr);
  std::vector<COLORREF> v;
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x) v.push_back(GetPixel(hScreen, x, y));
  ReleaseDC(nullptr, hScreen);
  return v;
}

// Posts the control's notification to its dialog (the command may open a modal dialog).
inline void Command(HWND hDlg, int nId, int nCode) {
  PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, nCode), (LPARAM)GetDlgItem(hDlg, nId));
}

// Sends the control's notification and waits until it was handled; for commands
// that open no modal dialog. Wine drops a sent message that the program has not
// taken when the wait ends, so the bound is long enough for a busy machine. A
// command for a control the dialog does not have is not sent, and it or one not
// handled in the bound fails the test at the caller's line.
inline bool Send(HWND hDlg, int nId, int nCode, const char* lpFile = __builtin_FILE(), int nLine = __builtin_LINE()) {
  HWND hCtrl = GetDlgItem(hDlg, nId);
  if (!hCtrl) {
    ADD_FAILURE_AT(lpFile, nLine) << "\"" << guikit::GetText(hDlg) << "\" has no control " << nId << " for notification "
                                  << nCode;
    return false;
  }
  DWORD_PTR r;
  if (SendMessageTimeoutA(hDlg, WM_COMMAND, MAKEWPARAM(nId, nCode), (LPARAM)hCtrl, SMTO_NORMAL, 60000, &r)) return true;
  ADD_FAILURE_AT(lpFile, nLine) << "command " << nId << " (notification " << nCode << ") to \"" << guikit::GetText(hDlg)
                                << "\" was not handled";
  return false;
}

// Clicks a button as the mouse would.
inline void Click(HWND hDlg, int nId) { SendDlgItemMessageA(hDlg, nId, BM_CLICK, 0, 0); }

// Picks a combo line and tells the dialog.
inline void Choose(HWND hDlg, int nId, int nIndex) {
  SendDlgItemMessageA(hDlg, nId, CB_SETCURSEL, nIndex, 0);
  Command(hDlg, nId, CBN_SELCHANGE);
}

// Makes nLine the only selected line of a multi-selection list and tells the dialog.
inline void SelectLine(HWND hDlg, int nListId, int nLine, const char* lpFile = __builtin_FILE(),
                       int nCallLine = __builtin_LINE()) {
  SendDlgItemMessageA(hDlg, nListId, LB_SETSEL, FALSE, -1);
  SendDlgItemMessageA(hDlg, nListId, LB_SETSEL, TRUE, nLine);
  SendDlgItemMessageA(hDlg, nListId, LB_SETCARETINDEX, nLine, 0);
  Send(hDlg, nListId, LBN_SELCHANGE, lpFile, nCallLine);
}

// The visible dialog of the process with the caption that has a control nChildId
// (several dialogs may share a caption); null after the timeout.
inline HWND WaitDialogWith(DWORD dwProcessId, const char* lpCaption, int nChildId, int nTimeoutMs = 10000) {
  for (int nWaited = 0; nWaited < nTimeoutMs; nWaited += 25) {
    for (HWND h = FindWindowExA(nullptr, nullptr, "#32770", nullptr); h; h = FindWindowExA(nullptr, h, "#32770", nullptr)) {
      DWORD pid = 0;
      GetWindowThreadProcessId(h, &pid);
      if (pid == dwProcessId && IsWindowVisible(h) && GetDlgItem(h, nChildId) && guikit::GetText(h) == lpCaption)
        return h;
    }
    guikit::Pump(25);
  }
  return nullptr;
}

}  // namespace procdrive
