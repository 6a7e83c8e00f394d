#include "editor/dlgmoveai.h"

#include "editor/gvalrename.h"
#include "editor/labels.h"
#include "framework/input_dialog.h"
#include "framework/namelist.h"
#include "model/eventvocab.h"
#include "model/globals.h"
#include "resources/editor/enemy_rc.h"

namespace {

enum { TARGET_DESTINATION = 10, ACTION_HEAL = 2, SKILL_KIND_HEAL = 2, MAX_DEST_CELLS = 4 };

// Controls of the condition part: enabled with 条件あり, some also by their switch.
const WORD kStatusCtrls[] = {IDC_MOVEAI_STATUSKIND, IDC_MOVEAI_STATUSVALUE, IDC_MOVEAI_STATUSCMP, IDC_MOVEAI_PERCENT};
const WORD kVarCtrls[] = {IDC_MOVEAI_VAR, IDC_MOVEAI_RENAME, IDC_MOVEAI_VARVALUE, IDC_MOVEAI_VARCMP};

}  // namespace

void MakeMoveAIString(std::string& text, int nIndex, const cMoveAI& a) {
  text.clear();
  const char* lpRange = LabelAt(g_MoveAIRangeNames, a.m_nArea);
  const char* lpTarget = LabelAt(g_MoveAITargetNames, a.m_nTarget);
  const char* lpAction = LabelAt(g_MoveAIActionNames, a.m_nAction);
  if (a.m_nAction == 0 || a.m_nAction == 1) {
    FormatString(&text, "%s で %s に %s", lpRange, lpTarget, lpAction);
  } else if (a.m_nAction == ACTION_HEAL) {
    const char* lpSkill = "";
    if (a.m_nSkillType >= 0 && a.m_nSkillType < g_SkillLists.Size()) {
      const VECTOR_CLASS<cSkill>& skills = g_SkillLists[a.m_nSkillType].m_Skills;
      if (a.m_nSkill >= 0 && a.m_nSkill < skills.Size()) lpSkill = skills[a.m_nSkill].m_strName.c_str();
    }
    FormatString(&text, "%s で %s に %s(%s)", lpRange, lpTarget, lpAction, lpSkill);
  }
  if (a.HasConditions()) text += "   ※条件あり";
}

DLG_MOVEAI::DLG_MOVEAI(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, cMoveAI* lpEntry, CTRL_CLASS* lpPlaceCtrl)
    : DLG_CLASS(IDD_MOVEAI, lpParent, 1, lpManager, lpPlaceCtrl, TRUE), m_lpEntry(lpEntry) {
  SetClassProc<DLG_MOVEAI>();
  cMoveAI& a = *lpEntry;
  m_EditVal.Resize(2);
  m_EditVal[0].m_Init = {IDC_MOVEAI_STATUSVALUE, &a.m_nStatusValue, 0, 999999, IDC_MOVEAI_STATUSSPIN, 1};
  m_EditVal[1].m_Init = {IDC_MOVEAI_VARVALUE, &a.m_nGValValue, -999999, 999999, IDC_MOVEAI_VARSPIN, 1};
  m_Check.Resize(7);
  m_Check[0].m_Init = {IDC_MOVEAI_USECOND, &a.m_bHasCond};
  m_Check[1].m_Init = {IDC_MOVEAI_GROUPAREA, &a.m_bGroupAlly};
  m_Check[2].m_Init = {IDC_MOVEAI_STATUSON, &a.m_bStatusCond};
  m_Check[3].m_Init = {IDC_MOVEAI_PERCENT, &a.m_bStatusPercent};
  m_Check[4].m_Init = {IDC_MOVEAI_VARON, &a.m_bGValCond};
  m_Check[5].m_Init = {IDC_MOVEAI_MOVED, &a.m_bActed};
  m_Check[6].m_Init = {IDC_MOVEAI_LATCH, &a.m_bLatch};
  MakeNameLists();
  m_Combo.Resize(11);
  m_Combo[0].m_Init = {IDC_MOVEAI_RANGE, &a.m_nArea, g_MoveAIRangeNames, nullptr, 0, nullptr};
  m_Combo[1].m_Init = {IDC_MOVEAI_TARGET, &a.m_nTarget, g_MoveAITargetNames, nullptr, 0, nullptr};
  m_Combo[2].m_Init = {IDC_MOVEAI_ACTION, &a.m_nAction, g_MoveAIActionNames, nullptr, 0, nullptr};
  m_Combo[3].m_Init = {IDC_MOVEAI_SKILLTYPE, &a.m_nSkillType, nullptr, &m_SkillTypeItems, 0, nullptr};
  m_Combo[4].m_Init = {IDC_MOVEAI_SKILL, &a.m_nSkill, nullptr, &m_SkillItems, 0, &m_SkillValues};
  m_Combo[5].m_Init = {IDC_MOVEAI_DEST, &a.m_nDest, nullptr, &m_DestItems, 0, &m_DestValues};
  m_Combo[6].m_Init = {IDC_MOVEAI_STATUSKIND, &a.m_nStatusKind, g_MoveAIStatNames, nullptr, 0, nullptr};
  m_Combo[7].m_Init = {IDC_MOVEAI_STATUSCMP, &a.m_nStatusCompare, nullptr, &m_CompareItems, 0, nullptr};
  m_Combo[8].m_Init = {IDC_MOVEAI_VAR, &a.m_nGVal, nullptr, &m_VarItems, 1, nullptr};
  m_Combo[9].m_Init = {IDC_MOVEAI_VARCMP, &a.m_nGValCompare, nullptr, &m_CompareItems, 0, nullptr};
  m_Combo[10].m_Init = {IDC_MOVEAI_JUDGE, &a.m_nJudge, g_MoveAICondJoinNames, nullptr, 0, nullptr};
  m_Button.Resize(1);
  m_Button[0].m_Init = {IDC_MOVEAI_RENAME};
}

void DLG_MOVEAI::MakeNameLists() {
  m_SkillTypeItems.Clear();
  for (int i = 0; i < g_SkillLists.Size(); ++i)
    m_SkillTypeItems.PushBack(MakeNameRow(g_SkillLists[i].m_strName, 1, i + 1, 2));
  MakeSkillItems(m_lpEntry->m_nSkillType);
  m_DestItems.Clear();
  m_DestValues.Clear();
  for (int i = 1; i < g_Stage.m_GroupPos.Size(); ++i) {
    const cGroupPos& g = g_Stage.m_GroupPos[i];
    if (g.m_Cells.Size() > MAX_DEST_CELLS) continue;
    std::string strItem;
    FormatString(&strItem, "%d %s", i, g.m_strName.c_str());
    m_DestItems.PushBack(strItem);
    m_DestValues.PushBack(i);
  }
  MakeGValLines(&m_VarItems);
  m_CompareItems.Clear();
  for (const std::string& s : g_CompareOpNames)
    if (!s.empty()) m_CompareItems.PushBack(s);
}

void DLG_MOVEAI::MakeSkillItems(int nSkillType) {
  m_SkillItems.Clear();
  m_SkillValues.Clear();
  if (nSkillType < 0 || nSkillType >= g_SkillLists.Size()) return;
  const VECTOR_CLASS<cSkill>& skills = g_SkillLists[nSkillType].m_Skills;
  for (int i = 1; i < skills.Size(); ++i) {
    if (skills[i].m_nKind != SKILL_KIND_HEAL) continue;
    std::string strItem;
    FormatString(&strItem, "%d %s", i, skills[i].m_strName.c_str());
    m_SkillItems.PushBack(strItem);
    m_SkillValues.PushBack(i);
  }
}

void DLG_MOVEAI::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_MOVEAI_PICTURE), SW_HIDE);
  RegisterCtrls(&m_EditVal);
  RegisterCtrls(&m_Check);
  RegisterCtrls(&m_Combo);
  RegisterCtrls(&m_Button);
  DataToCtrlAll();
  UpdateControls();
  CTRL_COMBO_CLASS<int>* lpSkill = FindCtrl(&m_Combo, IDC_MOVEAI_SKILL);
  if (lpSkill->GetCurSel() == -1) lpSkill->SetCurSel(0);
  m_bInitialized = 1;
}

int DLG_MOVEAI::ComboValue(WORD nId) { return FindCtrl(&m_Combo, nId)->GetValue(); }

void DLG_MOVEAI::UpdateControls() {
  EnableCtrl(&m_Combo, IDC_MOVEAI_DEST, ComboValue(IDC_MOVEAI_TARGET) == TARGET_DESTINATION);
  BOOL bHeal = ComboValue(IDC_MOVEAI_ACTION) == ACTION_HEAL;
  EnableCtrl(&m_Combo, IDC_MOVEAI_SKILLTYPE, bHeal);
  EnableCtrl(&m_Combo, IDC_MOVEAI_SKILL, bHeal);
  BOOL bCond = FindCtrl(&m_Check, IDC_MOVEAI_USECOND)->GetCheck() == BST_CHECKED;
  BOOL bStatus = bCond && FindCtrl(&m_Check, IDC_MOVEAI_STATUSON)->GetCheck() == BST_CHECKED;
  BOOL bVar = bCond && FindCtrl(&m_Check, IDC_MOVEAI_VARON)->GetCheck() == BST_CHECKED;
  for (WORD nId : {IDC_MOVEAI_MOVED, IDC_MOVEAI_GROUPAREA, IDC_MOVEAI_STATUSON, IDC_MOVEAI_VARON, IDC_MOVEAI_LATCH})
    EnableCtrl(&m_Check, nId, bCond);
  EnableCtrl(&m_Combo, IDC_MOVEAI_JUDGE, bCond);
  for (CTRL_CLASS* c : m_CtrlList) {
    for (WORD nId : kStatusCtrls)
      if (c->m_nId == nId) c->Enable(bStatus);
    for (WORD nId : kVarCtrls)
      if (c->m_nId == nId) c->Enable(bVar);
  }
}

void DLG_MOVEAI::ChangeSkillType() {
  MakeSkillItems(ComboValue(IDC_MOVEAI_SKILLTYPE));
  CTRL_COMBO_CLASS<int>* lpSkill = FindCtrl(&m_Combo, IDC_MOVEAI_SKILL);
  int nPos = lpSkill->GetCurSel();
  lpSkill->SetItems(&m_SkillItems, &m_SkillValues);
  lpSkill->SetCurSel(nPos >= 0 && nPos < m_SkillItems.Size() ? nPos : 0);
}

void DLG_MOVEAI::RenameVariable() {
  RenameGValOfCombo(this, FindCtrl(&m_Combo, IDC_MOVEAI_VAR), &m_VarItems, FindCtrl(&m_Button, IDC_MOVEAI_RENAME),
                    TRUE);
}

void DLG_MOVEAI::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  switch (nId) {
    case IDC_MOVEAI_OK:
      CtrlToDataAll();
      if (m_SkillItems.Size() == 0) m_lpEntry->m_nSkill = 0;  // a skill type without such skills
      End(1);
      return;
    case IDC_MOVEAI_CANCEL:
      End(0);
      return;
    case IDC_MOVEAI_SKILLTYPE:
      if (nCode == CBN_SELCHANGE && m_bInitialized) ChangeSkillType();
      break;
    case IDC_MOVEAI_RENAME:
      if (m_bInitialized) RenameVariable();
      break;
  }
  if (m_bInitialized && m_hWnd) UpdateControls();
}

LRESULT DLG_MOVEAI::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return SubDialogWndProc(hWnd, uMsg, wParam, lParam);
}
