// The database sheet of a running editor, driven from a test: opening it on a
// project, its tabs and buttons, and reading controls and table files back.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string>
#include <vector>

#include "model/globals.h"
#include "resources/editor/input_rc.h"
#include "resources/editor/main_rc.h"
#include "tests/editor/launch.h"
#include "tests/editor/stagedrive.h"

namespace dbsheet {

const int kApplyButton = 0x3021;

inline std::string Path(const std::string& dir, int nFile) { return dir + "\\" + g_ProjectPaths[nFile]; }

// The editor on a project with the database sheet open.
struct Sheet {
  launch::Editor e;
  HWND hStage = nullptr;
  HWND hSheet = nullptr;
  explicit Sheet(const std::string& dir) : e(dir) {
    if (!e.WaitFrame()) return;
    hStage = e.StageWindow();
    if (!hStage) return;
    PostMessageA(hStage, WM_COMMAND, IDM_DATABASE, 0);
    hSheet = guikit::WaitProcessDialog(e.pi.dwProcessId, "データベースの設定");
  }
  HWND Page() { return (HWND)SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0); }
  void SelectTab(int nTab) {
    SendMessageA(hSheet, PSM_SETCURSEL, nTab, 0);
    guikit::Pump(100);
  }
  // Presses a button of the sheet and waits until the editor handled it.
  void Press(int nId) {
    DWORD_PTR r;
    SendMessageTimeoutA(hSheet, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)GetDlgItem(hSheet, nId), SMTO_NORMAL,
                        10000, &r);
  }
  bool WaitClosed() {
    for (int i = 0; i < 400 && IsWindow(hSheet); ++i) guikit::Pump(25);
    return !IsWindow(hSheet);
  }
  // Cancels the sheet and closes the editor.
  void CancelAndQuit() {
    Press(IDCANCEL);
    ASSERT_TRUE(WaitClosed());
    e.Quit();
  }
};

// Text of a control of another process.
inline std::string ItemText(HWND hDlg, int nId) {
  char sz[256] = {};
  SendDlgItemMessageA(hDlg, nId, WM_GETTEXT, sizeof(sz), (LPARAM)sz);
  return sz;
}

// Line of a list or combo box of another process, read by the length and text
// messages of its kind.
inline std::string BoxLine(HWND hDlg, int nId, int nLine, UINT uLenMsg, UINT uTextMsg) {
  wchar_t sz[256] = {};
  if (SendDlgItemMessageW(hDlg, nId, uLenMsg, nLine, 0) >= 256) return "";
  SendDlgItemMessageW(hDlg, nId, uTextMsg, nLine, (LPARAM)sz);
  char szOut[512] = {};
  WideCharToMultiByte(CP_ACP, 0, sz, -1, szOut, sizeof(szOut), nullptr, nullptr);
  return szOut;
}

inline std::string ListLine(HWND hDlg, int nId, int nLine) {
  return BoxLine(hDlg, nId, nLine, LB_GETTEXTLEN, LB_GETTEXT);
}

inline std::string ComboLine(HWND hDlg, int nId, int nLine) {
  return BoxLine(hDlg, nId, nLine, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

// Pixels of a window of another process, as the screen shows them.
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

inline int ListCount(HWND hDlg, int nId) { return (int)SendDlgItemMessageA(hDlg, nId, LB_GETCOUNT, 0, 0); }

// Every line of a list box of another process.
inline std::vector<std::string> Lines(HWND hDlg, int nId) {
  std::vector<std::string> v;
  for (int i = 0; i < ListCount(hDlg, nId); ++i) v.push_back(ListLine(hDlg, nId, i));
  return v;
}

inline void Command(HWND hDlg, int nId, int nCode) {
  PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, nCode), (LPARAM)GetDlgItem(hDlg, nId));
}

template <class T>
VECTOR_CLASS<T> LoadTable(const std::string& dir, int nFile) {
  VECTOR_CLASS<T> v;
  LoadVectorFile(&v, Path(dir, nFile).c_str());
  return v;
}

// Sends a command to a dialog of the editor and waits until it was handled; for
// commands that open no modal dialog.
inline void Send(HWND hDlg, int nId, int nCode) {
  DWORD_PTR r;
  SendMessageTimeoutA(hDlg, WM_COMMAND, MAKEWPARAM(nId, nCode), (LPARAM)GetDlgItem(hDlg, nId), SMTO_NORMAL, 10000, &r);
}

// Makes nLine the only selected line of a multi-selection list and tells the dialog.
inline void SelectLine(HWND hDlg, int nListId, int nLine) {
  SendDlgItemMessageA(hDlg, nListId, LB_SETSEL, FALSE, -1);
  SendDlgItemMessageA(hDlg, nListId, LB_SETSEL, TRUE, nLine);
  SendDlgItemMessageA(hDlg, nListId, LB_SETCARETINDEX, nLine, 0);
  Send(hDlg, nListId, LBN_SELCHANGE);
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


// Clicks line n of a list box of another process.
inline void ClickLine(HWND hDlg, int nId, int nLine) {
  HWND hList = GetDlgItem(hDlg, nId);
  RECT rc = {};
  GetWindowRect(hList, &rc);
  int nItem = (int)SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0);
  stagedrive::Click(POINT{rc.left + 20, rc.top + 2 + nLine * nItem + nItem / 2});
  guikit::Pump(200);
}

// Types into the number or text input dialog of the caption and presses OK;
// false when no such dialog came.
inline bool AnswerInput(const Sheet& s, const char* lpCaption, const char* lpText) {
  HWND hInput = guikit::WaitProcessDialog(s.e.pi.dwProcessId, lpCaption);
  if (!hInput) return false;
  SetDlgItemTextA(hInput, IDC_INPUT_EDIT, lpText);
  launch::Answer(hInput, IDC_OK);
  guikit::Pump(200);
  return true;
}

}  // namespace dbsheet
