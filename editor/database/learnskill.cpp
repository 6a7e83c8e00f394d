#include "editor/database/learnskill.h"

#include "editor/database/dbpage.h"
#include "editor/itemlists.h"
#include "resources/editor/database_rc.h"

DLG_LEARNSKILL::DLG_LEARNSKILL(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, cLearnSkill* lpLearn)
    : DLG_CLASS(IDD_LEARNSKILL, lpParent, 1, lpManager) {
  SetClassProc<DLG_LEARNSKILL>();
  BuildSkillItemListEx(&m_TypeItems, &m_SkillItems, lpLearn->m_nSkillType, this, IDC_LEARNSKILL_SKILL);
  m_Combo.Resize(2);
  m_Combo[0].m_Init = {IDC_LEARNSKILL_TYPE, &lpLearn->m_nSkillType, nullptr, &m_TypeItems, 0, nullptr};
  m_Combo[1].m_Init = {IDC_LEARNSKILL_SKILL, &lpLearn->m_nSkill, nullptr, &m_SkillItems, 1, nullptr};
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_LEARNSKILL_LEVEL, &lpLearn->m_nLevel, 1, 99, IDC_LEARNSKILL_LEVEL_SPIN, 1};
}

void DLG_LEARNSKILL::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_DB_DRAW), SW_HIDE);
  RegisterCtrls(&m_Combo);
  RegisterCtrls(&m_EditVal);
  DataToCtrlAll();
  m_bInit = 1;
}

void DLG_LEARNSKILL::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD nId = LOWORD(wParam);
  if (EndOnOkCancel(this, nId)) return;
  if (nId == IDC_LEARNSKILL_TYPE && HIWORD(wParam) == CBN_SELCHANGE && m_bInit) {
    BuildSkillItemList(&m_SkillItems, this, IDC_LEARNSKILL_TYPE, IDC_LEARNSKILL_SKILL);
  }
}

LRESULT DLG_LEARNSKILL::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return SubDialogWndProc(hWnd, uMsg, wParam, lParam);
}
