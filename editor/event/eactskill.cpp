#include "editor/event/eactskill.h"

#include "editor/itemlists.h"
#include "editor/labels.h"
#include "framework/namelist.h"
#include "model/eventvocab.h"
#include "model/globals.h"
#include "resources/editor/eactskill_rc.h"

DLG_EACT_ACQUIRESKILL::DLG_EACT_ACQUIRESKILL(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_ACQUIRESKILL(IDD_EACT_ACQUIRESKILL, lpParent, lpManager) {
  SetClassProc<DLG_EACT_ACQUIRESKILL>();
  BindSkillCombos();
}

DLG_EACT_ACQUIRESKILL::DLG_EACT_ACQUIRESKILL(WORD nTemplateId, WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(nTemplateId, lpParent, lpManager) {
  NewActionDefaults({{0, 0}, {1, 1}});
}

void DLG_EACT_ACQUIRESKILL::BindSkillCombos() {
  BuildSkillItemListEx(&m_SkillTypeNames, &m_SkillNames, Param(0), this, IDC_EASKILL_SKILL);
  m_Combo.Resize(2);
  m_Combo[0].m_Init = {IDC_EASKILL_TYPE, &Param(0), nullptr, &m_SkillTypeNames, 0, nullptr};
  m_Combo[1].m_Init = {IDC_EASKILL_SKILL, &Param(1), nullptr, &m_SkillNames, 1, nullptr};
}

void DLG_EACT_ACQUIRESKILL::UpdateEnable() {
  if (m_bInit) BuildSkillItemList(&m_SkillNames, this, IDC_EASKILL_TYPE, IDC_EASKILL_SKILL);
}

DLG_EACT_CREASESTOCK::DLG_EACT_CREASESTOCK(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_ACQUIRESKILL(IDD_EACT_CREASESTOCK, lpParent, lpManager) {
  SetClassProc<DLG_EACT_CREASESTOCK>();
  NewActionDefaults({{2, 1}});
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_EASKILL_AMOUNT, &Param(2), -99, 99, IDC_EASKILL_AMOUNT_SPIN, 1};
  BindSkillCombos();
}

DLG_EACT_ADDSHOPSKILL::DLG_EACT_ADDSHOPSKILL(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_ACQUIRESKILL(IDD_EACT_ADDSHOPSKILL, lpParent, lpManager) {
  SetClassProc<DLG_EACT_ADDSHOPSKILL>();
  NewActionDefaults({{2, 1}, {3, 1}});
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_EASHOP_STOCK, &Param(3), 1, 99, IDC_EASHOP_STOCK_SPIN, 1};
  BindSkillCombos();
  BindChecks({{IDC_EASHOP_UNLIMITED, 2}});
}

void DLG_EACT_ADDSHOPSKILL::UpdateEnable() {
  DLG_EACT_ACQUIRESKILL::UpdateEnable();
  EnableCtrl(&m_EditVal, IDC_EASHOP_STOCK, !Checked(IDC_EASHOP_UNLIMITED));
}

DLG_EACT_GETRANDOMSKILL::DLG_EACT_GETRANDOMSKILL(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_GETRANDOMSKILL, lpParent, lpManager) {
  SetClassProc<DLG_EACT_GETRANDOMSKILL>();
  NewActionDefaults({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}});
  m_EditVal.Resize(3);
  m_EditVal[0].m_Init = {IDC_EARANDOM_RANK1, &Param(1), 0, 999, IDC_EARANDOM_RANK1_SPIN, 1};
  m_EditVal[1].m_Init = {IDC_EARANDOM_RANK2, &Param(2), 0, 999, IDC_EARANDOM_RANK2_SPIN, 1};
  m_EditVal[2].m_Init = {IDC_EARANDOM_TIMES, &Param(4), 1, 999, IDC_EARANDOM_TIMES_SPIN, 1};
  MakeNameList(&m_SkillTypeNames, &g_SkillLists, nullptr, 0, 1, 2, 1);
  m_Combo.Resize(2);
  m_Combo[0].m_Init = {IDC_EASKILL_TYPE, &Param(0), nullptr, &m_SkillTypeNames, 0, nullptr};
  m_Combo[1].m_Init = {IDC_EARANDOM_MODE, &Param(3), LabelTable<g_RandomSkillModeNames>(), nullptr, 0, nullptr};
}

DLG_EACT_CHANGEFRIENDSHOP::DLG_EACT_CHANGEFRIENDSHOP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_CHANGEFRIENDSHOP, lpParent, lpManager) {
  SetClassProc<DLG_EACT_CHANGEFRIENDSHOP>();
  NewActionDefaults({{0, 1}});
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_EASKILL_AMOUNT, &Param(1), -99, 99, IDC_EASKILL_AMOUNT_SPIN, 1};
  MakeNameList(&m_FriendNames, &g_FriendList);
  m_Combo.Resize(1);
  m_Combo[0].m_Init = {IDC_EAFRIEND_ALLY, &Param(0), nullptr, &m_FriendNames, 1, nullptr};
}
