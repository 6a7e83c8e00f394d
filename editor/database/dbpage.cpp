#include "editor/database/dbpage.h"

const WORD g_DbInitStatIds[DB_STAT_ROWS] = {1036, 1037, 1038, 1039, 1040, 1041, 1042, 1043, 21071};
const WORD g_DbInitStatSpins[DB_STAT_ROWS] = {1054, 1056, 1058, 1059, 1060, 1061, 1062, 1063, 21072};
const WORD g_DbLastStatIds[DB_STAT_ROWS] = {1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1078};
const WORD g_DbLastStatSpins[DB_STAT_ROWS] = {1055, 1081, 1082, 1083, 1084, 1085, 1086, 1087, 1088};

int AnswerSheetNotify(HWND hWnd, LPARAM lParam) {
  int nCode = (int)reinterpret_cast<NMHDR*>(lParam)->code;
  if (nCode > (int)PSN_FIRST || nCode < (int)PSN_LAST) return 0;
  // A closing sheet is reaped by the window manager when the next message comes:
  // one is sent along, so the editor windows return without waiting for input.
  if (nCode == (int)PSN_RESET || nCode == (int)PSN_APPLY) PostMessageA(GetParent(hWnd), WM_NULL, 0, 0);
  SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, 0);
  return 1;
}

int EndOnOkCancel(DLG_CLASS* lpDlg, WORD nId) {
  if (nId == IDC_DLG_OK) {
    lpDlg->CtrlToDataAll();
    lpDlg->End(1);
    return 1;
  }
  if (nId != IDC_DLG_CANCEL) return 0;
  lpDlg->End(0);
  return 1;
}

int IsFocusNotice(DLG_CLASS* lpDlg, WPARAM wParam) {
  // By the control's window class: the value edit of a slider, say, is no bound
  // control of its own, and the notice codes of the kinds overlap.
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  HWND hCtrl = lpDlg->m_hWnd ? GetDlgItem(lpDlg->m_hWnd, nId) : nullptr;
  char szClass[16] = "";
  if (!hCtrl || !GetClassNameA(hCtrl, szClass, sizeof(szClass))) return 0;
  if (!lstrcmpiA(szClass, "Edit")) return nCode == EN_SETFOCUS || nCode == EN_KILLFOCUS;
  if (!lstrcmpiA(szClass, "ListBox")) return nCode == LBN_SETFOCUS || nCode == LBN_KILLFOCUS;
  // A combo box that loses the focus also reports its list closed without a choice.
  if (!lstrcmpiA(szClass, "ComboBox"))
    return nCode == CBN_SETFOCUS || nCode == CBN_KILLFOCUS || nCode == CBN_SELENDCANCEL;
  if (!lstrcmpiA(szClass, "Button")) return nCode == BN_SETFOCUS || nCode == BN_KILLFOCUS;
  return 0;
}

int IsSelectionNotice(DLG_CLASS* lpDlg, WPARAM wParam) {
  WORD nCode = HIWORD(wParam);
  if (nCode != LBN_SELCHANGE && nCode != LBN_SELCANCEL) return 0;
  HWND hCtrl = lpDlg->m_hWnd ? GetDlgItem(lpDlg->m_hWnd, LOWORD(wParam)) : nullptr;
  char szClass[16] = "";
  return hCtrl && GetClassNameA(hCtrl, szClass, sizeof(szClass)) && !lstrcmpiA(szClass, "ListBox");
}
