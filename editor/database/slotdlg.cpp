#include "editor/database/slotdlg.h"

#include "editor/database/dbpage.h"
#include "editor/itemlists.h"
#include "framework/namelist.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbskill_rc.h"

namespace {

// A symbol combo that shows no choice (the symbol image has fewer cells than the
// record's number, or none) stores nothing on OK: the record keeps its symbol.
void KeepUnchosenSymbol(DLG_CLASS* lpDlg, WORD nId, WORD nCombo) {
  if (nId != IDC_DLG_OK || !lpDlg->m_bInit) return;
  CTRL_COMBO_CLASS<int>* lpCombo = FindCtrl<CTRL_COMBO_CLASS<int>>(lpDlg, nCombo);
  if (lpCombo->GetCurSel() < 0) lpCombo->m_pData = nullptr;
}

}  // namespace

DLG_CATEG::DLG_CATEG(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, CTRL_CLASS* lpPlace, cCateg* lpCateg)
    : DLG_CLASS(IDD_CATEG, lpParent, 1, lpManager, lpPlace, TRUE) {
  SetClassProc<DLG_CATEG>();
  BuildSymbolNumberList(&m_SymbolItems);
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_CATEG_RATE, &lpCateg->m_dRate, 0.0, 99.9, IDC_CATEG_RATE_SPIN, 0.1};
  m_EditStr.Resize(1);
  m_EditStr[0].m_Init = {IDC_CATEG_NAME, &lpCateg->m_strName, 2, 1, 1, 1, nullptr};
  m_Combo.Resize(1);
  m_Combo[0].m_Init = {IDC_CATEG_SYMBOL, &lpCateg->m_nSymbol, nullptr, &m_SymbolItems, 0, nullptr};
  m_Picture.m_Init = {IDC_CATEG_PREVIEW, 32, 32, 74, 27};
}

void DLG_CATEG::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  RegisterCtrls(&m_EditVal);
  RegisterCtrls(&m_EditStr);
  RegisterCtrls(&m_Combo);
  m_Picture.Attach(this, &m_Picture.m_Init);
  DataToCtrlAll();
  m_bInit = 1;
}

void DLG_CATEG::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD nId = LOWORD(wParam);
  KeepUnchosenSymbol(this, nId, IDC_CATEG_SYMBOL);
  if (!EndOnOkCancel(this, nId) && nId == IDC_CATEG_SYMBOL && HIWORD(wParam) == CBN_SELCHANGE) OnPaint();
}

void DLG_CATEG::OnPaint() {
  DrawSymbolPreview(&m_Picture, (int)SendDlgItemMessageA(m_hWnd, IDC_CATEG_SYMBOL, CB_GETCURSEL, 0, 0));
}

LRESULT DLG_CATEG::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return SubDialogWndProc(hWnd, uMsg, wParam, lParam);
}

DLG_SLOT::DLG_SLOT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, CTRL_CLASS* lpPlace, cSlot* lpSlot,
                   const VECTOR_CLASS<cCateg>* lpCategs)
    : DLG_CLASS(IDD_SLOT, lpParent, 1, lpManager, lpPlace, TRUE), m_lpCategs(lpCategs) {
  SetClassProc<DLG_SLOT>();
  MakeNameList(&m_CategItems, lpCategs, nullptr, 0, 1, 1, 1);
  BuildSymbolNumberList(&m_SymbolItems);
  m_CondInit = {IDC_SLOT_CONDS, 1, 1, &lpSlot->m_AcqConds.Row(), &m_Conds, nullptr, 1, 0, 99, 0, 1, 0,
                &AcqCondItemText};
  m_Check.Resize(2);
  m_Check[0].m_Init = {IDC_SLOT_UNLIMITED, &lpSlot->m_bAllCategs};
  m_Check[1].m_Init = {IDC_SLOT_SHOWALL, &lpSlot->m_bShowAllSymbols};
  m_Combo.Resize(2);
  m_Combo[0].m_Init = {IDC_SLOT_INSERTCATEG, &m_nInsertCateg, nullptr, &m_CategItems, 0, nullptr};
  m_Combo[1].m_Init = {IDC_SLOT_SYMBOL, &lpSlot->m_nSymbol, nullptr, &m_SymbolItems, 0, nullptr};
  m_Button.Resize(2);
  m_Button[0].m_Init = {IDC_SLOT_INSERT};
  m_Button[1].m_Init = {IDC_SLOT_DELETE};
  m_Picture.m_Init = {IDC_SLOT_PREVIEW, 16, 16, 162, 168};
}

// The name of the condition's category; empty for one the type does not have.
void DLG_SLOT::AcqCondItemText(std::string& text, int, const cAcqCond& cond) {
  const DLG_SLOT* lpDlg = static_cast<DLG_SLOT*>(LIVE_WND<DLG_SLOT>::s_pInstance);
  text.clear();
  if (lpDlg && (unsigned)cond.m_nCateg < (unsigned)lpDlg->m_lpCategs->Size())
    text = lpDlg->m_lpCategs->At(cond.m_nCateg).m_strName;
}

void DLG_SLOT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_CondList.Create(this, &m_CondInit);
  m_CtrlList.PushBack(&m_CondList);
  RegisterCtrls(&m_Check);
  RegisterCtrls(&m_Combo);
  RegisterCtrls(&m_Button);
  m_Picture.Attach(this, &m_Picture.m_Init);
  DataToCtrlAll();
  UpdateEnables();
  m_bInit = 1;
}

void DLG_SLOT::UpdateEnables() {
  BOOL bConds = IsDlgButtonChecked(m_hWnd, IDC_SLOT_UNLIMITED) != BST_CHECKED;
  for (WORD nId : {IDC_SLOT_INSERTCATEG, IDC_SLOT_INSERT, IDC_SLOT_DELETE, IDC_SLOT_CONDS})
    EnableWindow(GetDlgItem(m_hWnd, nId), bConds);
  EnableWindow(GetDlgItem(m_hWnd, IDC_SLOT_SYMBOL), IsDlgButtonChecked(m_hWnd, IDC_SLOT_SHOWALL) != BST_CHECKED);
}

// Inserts a condition on the chosen category before the current row; a beep and
// nothing when no category is chosen (the type has none) or 99 conditions exist.
void DLG_SLOT::InsertCondition() {
  int nCateg = FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_SLOT_INSERTCATEG)->GetValue();
  if (nCateg < 0 || nCateg >= m_lpCategs->Size()) {
    MessageBeep(0);
    return;
  }
  if (!m_CondList.Insert()) return;
  int nAt = m_CondList.m_nDataOffset + m_CondList.m_nCurLine;
  if (nAt >= 0 && nAt < m_Conds.Size()) m_Conds.At(nAt).m_nCateg = nCateg;
  m_CondList.Rebuild();
}

void DLG_SLOT::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  KeepUnchosenSymbol(this, nId, IDC_SLOT_SYMBOL);
  if (EndOnOkCancel(this, nId)) return;
  switch (nId) {
    case IDC_SLOT_INSERT:
      if (nCode == BN_CLICKED) InsertCondition();
      break;
    case IDC_SLOT_DELETE:
      if (nCode == BN_CLICKED) m_CondList.Delete(-1, FALSE);
      break;
    case IDC_SLOT_CONDS:
      if (nCode == LBN_SELCHANGE) m_CondList.ReadSelection();
      break;
    case IDC_SLOT_SYMBOL:
      if (nCode == CBN_SELCHANGE) OnPaint();
      break;
    default:
      if (m_CondList.OnCommand(wParam) || m_CondList.OnEditMenuCommand(wParam)) m_CondList.Rebuild();
  }
  if (m_bInit) UpdateEnables();
  RedrawList();
}

void DLG_SLOT::OnPaint() {
  DrawSymbolPreview(&m_Picture, (int)SendDlgItemMessageA(m_hWnd, IDC_SLOT_SYMBOL, CB_GETCURSEL, 0, 0));
}

LRESULT DLG_SLOT::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT r = SubDialogWndProc(hWnd, uMsg, wParam, lParam);
  if (IsRightClicked()) {
    POINT pt = {m_nMouseScreenX, m_nMouseScreenY};
    m_CondList.SelectAtPoint(&pt);
  }
  return r;
}
