#include "editor/database/dbpage.h"

int AnswerSheetNotify(HWND hWnd, LPARAM lParam) {
  int nCode = (int)reinterpret_cast<NMHDR*>(lParam)->code;
  if (nCode > (int)PSN_FIRST || nCode < (int)PSN_LAST) return 0;
  // A closing sheet is reaped by the window manager when the next message comes:
  // one is sent along, so the editor windows return without waiting for input.
  if (nCode == (int)PSN_RESET || nCode == (int)PSN_APPLY) PostMessageA(GetParent(hWnd), WM_NULL, 0, 0);
  SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, 0);
  return 1;
}

void DLG_DBPLACEHOLDER_BASE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_DB_DRAW), SW_HIDE);
  m_bInit = 1;
}

LRESULT DLG_DBPLACEHOLDER_BASE::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT r = BaseProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_NOTIFY && AnswerSheetNotify(hWnd, lParam)) return 1;
  return r;
}
