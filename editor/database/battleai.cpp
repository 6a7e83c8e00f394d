#include "editor/database/battleai.h"

#include <new>

#include "editor/database/dblabels.h"
#include "editor/database/dbpage.h"
#include "editor/database/dbtext.h"
#include "editor/itemlists.h"
#include "editor/labels.h"
#include "model/eventvocab.h"
#include "resources/editor/database_rc.h"

DLG_BATTLEAI_COND::DLG_BATTLEAI_COND(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, cBattleAICond* lpCond)
    : DLG_CLASS(IDD_BATTLEAI_COND, lpParent, 1, lpManager) {
  SetClassProc<DLG_BATTLEAI_COND>();
  m_Combo.Resize(3);
  m_Combo[0].m_Init = {IDC_BATTLEAI_COND_SUBJECT, &lpCond->m_nSubject, g_BattleAiSubjectNames, nullptr, 0, nullptr};
  m_Combo[1].m_Init = {IDC_BATTLEAI_COND_STATUS, &lpCond->m_nStatus, g_BattleAiStatusNames, nullptr, 0, nullptr};
  m_Combo[2].m_Init = {
      IDC_BATTLEAI_COND_COMPARE, &lpCond->m_nCompare, LabelTable<g_CompareOpNames>(), nullptr, 0, nullptr};
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_BATTLEAI_COND_VALUE, &lpCond->m_nValue, 0, 999999, IDC_BATTLEAI_COND_VALUE_SPIN, 1};
  m_Check.Resize(1);
  m_Check[0].m_Init = {IDC_BATTLEAI_COND_PERCENT, &lpCond->m_bPercent};
}

void DLG_BATTLEAI_COND::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_DB_DRAW), SW_HIDE);
  RegisterCtrls(&m_Combo);
  RegisterCtrls(&m_EditVal);
  RegisterCtrls(&m_Check);
  DataToCtrlAll();
  m_bInit = 1;
}

void DLG_BATTLEAI_COND::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  EndOnOkCancel(this, LOWORD(wParam));
}

LRESULT DLG_BATTLEAI_COND::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return SubDialogWndProc(hWnd, uMsg, wParam, lParam);
}

DLG_BATTLEAI::DLG_BATTLEAI(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, cBattleAI* lpEntry)
    : DLG_CLASS(IDD_BATTLEAI, lpParent, 1, lpManager), m_lpEntry(lpEntry), m_Conds(lpEntry->m_Conds) {
  SetClassProc<DLG_BATTLEAI>();
  m_CondInit = {IDC_BATTLEAI_CONDS, 1, 1, &lpEntry->m_Conds, &m_Conds, nullptr, 0, 0, 99, 0, 1, 0, &BattleAICondRow};
  BuildSkillItemListEx(&m_TypeItems, &m_SkillItems, lpEntry->m_nSkillType, this, IDC_BATTLEAI_SKILL);
  m_Combo.Resize(3);
  m_Combo[0].m_Init = {IDC_BATTLEAI_ACTION, &lpEntry->m_nAction, g_BattleAiActionNames, nullptr, 0, nullptr};
  m_Combo[1].m_Init = {IDC_BATTLEAI_TYPE, &lpEntry->m_nSkillType, nullptr, &m_TypeItems, 0, nullptr};
  m_Combo[2].m_Init = {IDC_BATTLEAI_SKILL, &lpEntry->m_nSkill, nullptr, &m_SkillItems, 1, nullptr};
  m_EditVal.Resize(2);
  m_EditVal[0].m_Init = {IDC_BATTLEAI_PRIORITY, &lpEntry->m_nPriority, 1, 9, IDC_BATTLEAI_PRIORITY_SPIN, 1};
  m_EditVal[1].m_Init = {IDC_BATTLEAI_WEIGHT, &lpEntry->m_nWeight, 0, 100, IDC_BATTLEAI_WEIGHT_SPIN, 1};
  m_Check.Resize(1);
  m_Check[0].m_Init = {IDC_BATTLEAI_IGNORE, &lpEntry->m_bIgnoreForTarget};
}

DLG_BATTLEAI::~DLG_BATTLEAI() {
  if (m_hMenuBar) DestroyMenu(m_hMenuBar);
}

void DLG_BATTLEAI::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_DB_DRAW), SW_HIDE);
  m_CondList.Create(this, &m_CondInit);
  m_CondList.SetCommandSet(&g_ListCmdSetB);
  m_CtrlList.PushBack(&m_CondList);
  AddAccelerator(m_CondList.m_hWnd, g_ListCmdSetB.m_nAccelId);
  if (!m_hMenuBar) m_hMenuBar = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(g_ListCmdSetB.m_nMenuId));
  RegisterCtrls(&m_Combo);
  RegisterCtrls(&m_EditVal);
  RegisterCtrls(&m_Check);
  m_CondList.SelectOnly(0, FALSE);
  DataToCtrlAll();
  EnableRules();
  m_bInit = 1;
}

void DLG_BATTLEAI::EnableRules() {
  BOOL bSkill = SendDlgItemMessageA(m_hWnd, IDC_BATTLEAI_ACTION, CB_GETCURSEL, 0, 0) != 0;
  FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_BATTLEAI_TYPE)->Enable(bSkill);
  FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_BATTLEAI_SKILL)->Enable(bSkill);
}

int DLG_BATTLEAI::EditCondition(int nCond) {
  if (nCond < 0 || nCond >= m_Conds.Size()) return 0;
  return RunModalDialog(new (std::nothrow) DLG_BATTLEAI_COND(this, m_lpWndManager, &m_Conds.At(nCond)));
}

void DLG_BATTLEAI::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  if (EndOnOkCancel(this, nId)) return;
  switch (nId) {
    case IDC_BATTLEAI_TYPE:
      if (nCode == CBN_SELCHANGE && m_bInit)
        BuildSkillItemList(&m_SkillItems, this, IDC_BATTLEAI_TYPE, IDC_BATTLEAI_SKILL);
      break;
    case IDC_BATTLEAI_COND_INSERT:
      if (nCode == BN_CLICKED) InsertAndEdit(&m_CondList, &m_Conds, [this](int n) { return EditCondition(n); });
      break;
    case IDC_BATTLEAI_COND_EDIT:
      if (nCode == BN_CLICKED && EditCondition(m_CondList.GetDataPos())) m_CondList.Rebuild();
      break;
    case IDC_BATTLEAI_CONDS:
      if (nCode == LBN_SELCHANGE) m_CondList.ReadSelection();
      if (nCode == LBN_DBLCLK && EditCondition(m_CondList.GetDataPos())) m_CondList.Rebuild();
      break;
    case IDC_BATTLEAI_COND_DELETE:
      if (nCode == BN_CLICKED) m_CondList.Delete(-1, TRUE);
      break;
    default:
      if (m_CondList.OnCommand(wParam) || m_CondList.OnEditMenuCommand(wParam)) m_CondList.Rebuild();
  }
  if (m_bInit) EnableRules();
  RedrawList();
}

LRESULT DLG_BATTLEAI::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT r = SubDialogWndProc(hWnd, uMsg, wParam, lParam);
  if (IsRightClicked()) TrackListMenu(this, &m_CondList, m_hMenuBar);
  return r;
}
