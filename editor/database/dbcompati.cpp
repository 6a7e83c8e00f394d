#include "editor/database/dbcompati.h"

#include "editor/database/dblabels.h"
#include "editor/database/dbrules.h"
#include "editor/database/dbtext.h"
#include "framework/namelist.h"
#include "model/eventvocab.h"
#include "model/globals.h"

DLG_INFL::DLG_INFL(DLG_CLASS* lpPage, CTRL_CLASS* lpPlace, cInfl* lpInfl)
    : DLG_CLASS(IDD_INFL, lpPage, 1, lpPage->m_lpWndManager, lpPlace, TRUE), m_lpInfl(lpInfl) {
  SetClassProc<DLG_INFL>();
  BuildTypeList();
  for (const std::string& strOp : g_AssignOpNames)
    if (!strOp.empty()) m_OpItems.PushBack(strOp);
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_INFL_VALUE, &lpInfl->m_nValue, -999999, 999999, IDC_INFL_VALUE_SPIN, 1};
  m_Combo.Resize(3);
  m_Combo[0].m_Init = {IDC_INFL_TYPE, &lpInfl->m_nVersusType, nullptr, &m_TypeItems, 1, nullptr};
  m_Combo[1].m_Init = {IDC_INFL_KIND, &lpInfl->m_nKind, g_InflKindNames, nullptr, 0, nullptr};
  m_Combo[2].m_Init = {IDC_INFL_OPERATOR, &lpInfl->m_nOperator, nullptr, &m_OpItems, 0, nullptr};
}

void DLG_INFL::BuildTypeList() { MakeNameList(&m_TypeItems, &g_Database.m_CompatiTypes); }

void DLG_INFL::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_DB_DRAW), SW_HIDE);
  RegisterCtrls(&m_EditVal);
  RegisterCtrls(&m_Combo);
  DataToCtrlAll();
  m_bInit = 1;
}

void DLG_INFL::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  int nKept = m_lpInfl->m_nVersusType;
  bool bNoType = m_Combo[0].m_Ctrl.GetCurSel() < 0;
  if (EndOnOkCancel(this, LOWORD(wParam)) && LOWORD(wParam) == IDC_DLG_OK && bNoType) m_lpInfl->m_nVersusType = nKept;
}

LRESULT DLG_INFL::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return SubDialogWndProc(hWnd, uMsg, wParam, lParam);
}

DLG_DBSKILLTYPE::DLG_DBSKILLTYPE(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBPAGE<cCompatiType>(IDD_DBSKILLTYPE, lpOwner, lpManager, &g_Database.m_CompatiTypes,
                               IDC_DBSKILLTYPE_LIST, &NameRow<cCompatiType>) {
  SetClassProc<DLG_DBSKILLTYPE>();
  cCompatiType& e = m_Edit;
  m_InflInit = {IDC_DBSKILLTYPE_INFLS, 1, 1, nullptr, &e.m_Infls, nullptr, 0, 0, 999, 0, 1, 0, &InflItemText};
  m_EditStr.Resize(1);
  m_EditStr[0].m_Init = {IDC_DBSKILLTYPE_NAME, &e.m_strName, 7, 6, 1, 1, nullptr};
}

void DLG_DBSKILLTYPE::RegisterPageLists() {
  m_InflList.Create(this, &m_InflInit);
  m_InflList.SetCommandSet(&g_ListCmdSetC);
  m_CtrlList.PushBack(&m_InflList);
}

void DLG_DBSKILLTYPE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_DBPAGE<cCompatiType>::OnInitDialog(wParam, lParam);
  BindInnerList(&m_InflList, &g_ListCmdSetC);
}

int DLG_DBSKILLTYPE::OnPageCommand(WPARAM wParam) {
  static const WORD kButtons[3] = {IDC_DBSKILLTYPE_INSERT, IDC_DBSKILLTYPE_EDIT, IDC_DBSKILLTYPE_DELETE};
  return InnerListCommand(wParam, &m_InflList, &m_Edit.m_Infls, kButtons, [this](int n) { return EditInfl(n); },
                          TRUE);
}

int DLG_DBSKILLTYPE::OnRightClick(const POINT* lpPoint) {
  return DLG_DBPAGE<cCompatiType>::OnRightClick(lpPoint) || (m_hInnerMenuBar && TrackListMenu(this, &m_InflList, m_hInnerMenuBar));
}

int DLG_DBSKILLTYPE::EditInfl(int nInfl) {
  if (nInfl < 0 || nInfl >= m_Edit.m_Infls.Size()) return 0;
  return RunModalDialog(new (std::nothrow) DLG_INFL(this, &m_InflList, &m_Edit.m_Infls.At(nInfl)));
}
