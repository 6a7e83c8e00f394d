#include "editor/event/eactvar.h"

#include <utility>
#include <vector>

#include "editor/gvalrename.h"
#include "editor/labels.h"
#include "model/eventvocab.h"
#include "resources/editor/eactvar_rc.h"

namespace {

const int kValueMax = 999999;

// The status item last chosen on the left of a status action, for the whole run; -1 none.
int s_nPickedStatusItem = -1;

// The right side's value controls and, per right-side kind, which of them it uses.
const WORD kRightCtrls[] = {IDC_EASTATUS_CONST,        IDC_EASTATUS_RANDOM1,    IDC_EASTATUS_RANDOM2,
                            IDC_EASTATUS_RIGHT_TARGET, IDC_EASTATUS_RIGHT_ITEM, IDC_EASTATUS_RIGHT_VARKIND};
const BYTE kRightKindUses[4][6] = {
    {1, 0, 0, 0, 0, 0},  // constant
    {0, 1, 1, 0, 0, 0},  // random range
    {0, 0, 0, 1, 1, 0},  // status
    {0, 0, 0, 0, 0, 1},  // variable
};

// Left and right side kinds.
enum { LEFT_STATUS = 0, LEFT_VARIABLE = 1 };
enum { RIGHT_CONSTANT = 0, RIGHT_RANDOM = 1, RIGHT_STATUS = 2, RIGHT_VARIABLE = 3 };
enum { VAR_COMMON = 0, VAR_EVENT = 1 };

}  // namespace

DLG_EACT_CREASEEVENTVAL::DLG_EACT_CREASEEVENTVAL(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_CREASEEVENTVAL, lpParent, lpManager) {
  SetClassProc<DLG_EACT_CREASEEVENTVAL>();
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_EAVAR_OPERAND, &Param(1), -kValueMax, kValueMax, IDC_EAVAR_OPERAND_SPIN, 1};
  m_Combo.Resize(1);
  m_Combo[0].m_Init = {IDC_EAVAR_OPERATOR, &Param(0), LabelTable<g_AssignOpNames>(), nullptr, 0, nullptr};
}

DLG_EACT_CREASEGVAL::DLG_EACT_CREASEGVAL(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_CREASEGVAL, lpParent, lpManager) {
  SetClassProc<DLG_EACT_CREASEGVAL>();
  NewActionDefaults({{0, 1}});
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_EAVAR_OPERAND, &Param(2), -kValueMax, kValueMax, IDC_EAVAR_OPERAND_SPIN, 1};
  MakeGValLines(&m_GValNames);
  m_Combo.Resize(2);
  m_Combo[0].m_Init = {IDC_EAVAR_GVAL, &Param(0), nullptr, &m_GValNames, 1, nullptr};
  m_Combo[1].m_Init = {IDC_EAVAR_OPERATOR, &Param(1), LabelTable<g_AssignOpNames>(), nullptr, 0, nullptr};
  m_Button.Resize(1);
  m_Button[0].m_Init = {IDC_EAVAR_RENAME};
}

void DLG_EACT_CREASEGVAL::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_EAVAR_RENAME)
    RenameGValOfCombo(this, FindCtrl(&m_Combo, IDC_EAVAR_GVAL), &m_GValNames, FindCtrl(&m_Button, IDC_EAVAR_RENAME));
  DLG_EACT_BASE::OnCommand(wParam, lParam);
}

DLG_EACT_STATUS::DLG_EACT_STATUS(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_STATUS, lpParent, lpManager) {
  SetClassProc<DLG_EACT_STATUS>();
  NewActionDefaults({{2, 1}, {11, 1}});
  m_EditVal.Resize(3);
  m_EditVal[0].m_Init = {IDC_EASTATUS_CONST, &Param(7), -kValueMax, kValueMax, IDC_EASTATUS_CONST_SPIN, 1};
  m_EditVal[1].m_Init = {IDC_EASTATUS_RANDOM1, &Param(8), -kValueMax, kValueMax, IDC_EASTATUS_RANDOM1_SPIN, 1};
  m_EditVal[2].m_Init = {IDC_EASTATUS_RANDOM2, &Param(9), -kValueMax, kValueMax, IDC_EASTATUS_RANDOM2_SPIN, 1};
  MakeGValLines(&m_GValNames);
  for (const STATUS_ITEM_INFO& item : g_StatusItems) m_StatusNames.PushBack(item.m_strName);
  // Every combo is bound, whatever the target and variable kinds hold: a value
  // from outside a table only leaves its combo without a selection.
  m_Combo.Resize(11);
  m_Combo[0].m_Init = {IDC_EASTATUS_LEFT, &Param(0), LabelTable<g_StatusOrVarNames>(), nullptr, 0, nullptr};
  m_Combo[1].m_Init = {IDC_EASTATUS_LEFT_TARGET, &Param(3), LabelTable<g_StatusTargetNames>(), nullptr, 0, nullptr};
  m_Combo[2].m_Init = {IDC_EASTATUS_LEFT_ITEM, &Param(4), nullptr, &m_StatusNames, 0, nullptr};
  m_Combo[3].m_Init = {IDC_EASTATUS_LEFT_VARKIND, &Param(1), LabelTable<g_VarKindNames>(), nullptr, 0, nullptr};
  m_Combo[4].m_Init = {IDC_EASTATUS_LEFT_GVAL, &Param(2), nullptr, &m_GValNames, 1, nullptr};
  m_Combo[5].m_Init = {IDC_EASTATUS_OPERATOR, &Param(5), LabelTable<g_AssignOpNames>(), nullptr, 0, nullptr};
  m_Combo[6].m_Init = {IDC_EASTATUS_RIGHT, &Param(6), LabelTable<g_OperandKindNames>(), nullptr, 0, nullptr};
  m_Combo[7].m_Init = {IDC_EASTATUS_RIGHT_TARGET, &Param(12), LabelTable<g_StatusTargetNames>(), nullptr, 0, nullptr};
  m_Combo[8].m_Init = {IDC_EASTATUS_RIGHT_ITEM, &Param(13), nullptr, &m_StatusNames, 0, nullptr};
  m_Combo[9].m_Init = {IDC_EASTATUS_RIGHT_VARKIND, &Param(10), LabelTable<g_VarKindNames>(), nullptr, 0, nullptr};
  m_Combo[10].m_Init = {IDC_EASTATUS_RIGHT_GVAL, &Param(11), nullptr, &m_GValNames, 1, nullptr};
  BindChecks({{IDC_EASTATUS_PERCENT, 14}});
  m_Button.Resize(2);
  m_Button[0].m_Init = {IDC_EASTATUS_LEFT_RENAME};
  m_Button[1].m_Init = {IDC_EASTATUS_RIGHT_RENAME};
  m_Label.Resize(1);
  m_Label[0].m_Init = {IDC_EASTATUS_STARTNOTE};
}

void DLG_EACT_STATUS::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AttachAll();
  DataToCtrlAll();
  UpdateValueRange(IDC_EASTATUS_LEFT_ITEM);
  UpdateValueRange(IDC_EASTATUS_RIGHT_ITEM);
  UpdateEnable();
  m_bInit = 1;
}

void DLG_EACT_STATUS::EnableId(WORD nId, BOOL bEnable) { FindCtrl<CTRL_CLASS>(this, nId)->Enable(bEnable); }

void DLG_EACT_STATUS::UpdateEnable() {
  FindCtrl(&m_Label, IDC_EASTATUS_STARTNOTE)->Show(IsEditingStartEvent());
  int nLeft = Value(IDC_EASTATUS_LEFT);
  if (nLeft == LEFT_STATUS || nLeft == LEFT_VARIABLE) {
    EnableId(IDC_EASTATUS_LEFT_TARGET, nLeft == LEFT_STATUS);
    EnableId(IDC_EASTATUS_LEFT_ITEM, nLeft == LEFT_STATUS);
    EnableId(IDC_EASTATUS_LEFT_VARKIND, nLeft == LEFT_VARIABLE);
  }
  UpdateOperandCtrls();
  if (nLeft == LEFT_STATUS && Value(IDC_EASTATUS_LEFT_TARGET) == 0)
    FindCtrl(&m_Combo, IDC_EASTATUS_LEFT_ITEM)->SetItems(&m_StatusNames, nullptr);
  int nRight = Value(IDC_EASTATUS_RIGHT);
  if (nRight == RIGHT_STATUS && Value(IDC_EASTATUS_RIGHT_TARGET) == 0)
    FindCtrl(&m_Combo, IDC_EASTATUS_RIGHT_ITEM)->SetItems(&m_StatusNames, nullptr);
  if (nRight >= 0 && nRight < 4)
    for (int i = 0; i < 6; ++i) EnableId(kRightCtrls[i], kRightKindUses[nRight][i]);
  UpdateSourceCtrls();
}

// The common-variable combo and rename button of one side: usable while the side
// is a variable of kind common.
void DLG_EACT_STATUS::UpdateVarCtrls(WORD nSideId, int nSideVariable, WORD nKindId, WORD nGValId, WORD nButtonId) {
  if (Value(nSideId) != nSideVariable) {
    EnableId(nGValId, FALSE);
    EnableId(nButtonId, FALSE);
    return;
  }
  int nKind = Value(nKindId);
  if (nKind != VAR_COMMON && nKind != VAR_EVENT) return;
  EnableId(nGValId, nKind == VAR_COMMON);
  EnableId(nButtonId, nKind == VAR_COMMON);
  if (nKind == VAR_COMMON) FindCtrl(&m_Combo, nGValId)->SetItems(&m_GValNames, nullptr);
}

void DLG_EACT_STATUS::UpdateOperandCtrls() {
  UpdateVarCtrls(IDC_EASTATUS_LEFT, LEFT_VARIABLE, IDC_EASTATUS_LEFT_VARKIND, IDC_EASTATUS_LEFT_GVAL,
                 IDC_EASTATUS_LEFT_RENAME);
}

void DLG_EACT_STATUS::UpdateSourceCtrls() {
  UpdateVarCtrls(IDC_EASTATUS_RIGHT, RIGHT_VARIABLE, IDC_EASTATUS_RIGHT_VARKIND, IDC_EASTATUS_RIGHT_GVAL,
                 IDC_EASTATUS_RIGHT_RENAME);
}

void DLG_EACT_STATUS::UpdateValueRange(WORD nId) {
  if (nId == IDC_EASTATUS_RIGHT_ITEM) {
    if (Value(IDC_EASTATUS_RIGHT) == RIGHT_STATUS) UpdateSourceCtrls();
    return;
  }
  if (Value(IDC_EASTATUS_LEFT) != LEFT_STATUS) return;
  int nItem = Value(IDC_EASTATUS_LEFT_ITEM);
  UpdateOperandCtrls();
  const int nItems = (int)(sizeof(g_StatusItems) / sizeof(g_StatusItems[0]));
  if (nItem >= 0 && nItem < nItems) {
    const STATUS_ITEM_INFO& item = g_StatusItems[nItem];
    int nRight = Value(IDC_EASTATUS_RIGHT);
    if (nRight == RIGHT_CONSTANT) FindCtrl(&m_EditVal, IDC_EASTATUS_CONST)->SetRange(item.m_nMin, item.m_nMax);
    if (nRight == RIGHT_RANDOM)
      for (WORD nEdit : {IDC_EASTATUS_RANDOM1, IDC_EASTATUS_RANDOM2})
        FindCtrl(&m_EditVal, nEdit)->SetRange(item.m_nMin, item.m_nMax);
  }
  if (!m_bInit) return;
  if (s_nPickedStatusItem != -1 && s_nPickedStatusItem != nItem)
    for (CTRL_ENTRY<CTRL_EDITVAL_CLASS<int>>& e : m_EditVal) e.m_Ctrl.SetText(e.m_Ctrl.ParseText(), TRUE);
  s_nPickedStatusItem = nItem;
}

int DLG_EACT_STATUS::RefuseOk() {
  if (!IsEditingStartEvent()) return 0;
  int nLeft = Value(IDC_EASTATUS_LEFT), nRight = Value(IDC_EASTATUS_RIGHT);
  if ((nLeft == LEFT_STATUS && Value(IDC_EASTATUS_LEFT_TARGET) == 0) ||
      (nRight == RIGHT_STATUS && Value(IDC_EASTATUS_RIGHT_TARGET) == 0)) {
    ErrorBoxF("%s", "初期イベントではキャラのステータスは利用できません！");
    return 1;
  }
  if ((nLeft == LEFT_VARIABLE && Value(IDC_EASTATUS_LEFT_VARKIND) == VAR_EVENT) ||
      (nRight == RIGHT_VARIABLE && Value(IDC_EASTATUS_RIGHT_VARKIND) == VAR_EVENT)) {
    ErrorBoxF("%s", "初期イベントではイベント変数は利用できません！");
    return 1;
  }
  return 0;
}

void DLG_EACT_STATUS::StoreAll() {
  std::vector<std::pair<int*, int>> kept;
  for (CTRL_ENTRY<CTRL_COMBO_CLASS<int>>& e : m_Combo)
    if (e.m_Ctrl.GetCurSel() < 0) kept.push_back({e.m_Init.m_pData, *e.m_Init.m_pData});
  CtrlToDataAll();
  for (const std::pair<int*, int>& k : kept) *k.first = k.second;
}

void DLG_EACT_STATUS::RenameSide(WORD nSideId, int nSideVariable, WORD nKindId, WORD nGValId, WORD nButtonId) {
  if (Value(nGValId) > 0 && (Value(nSideId) != nSideVariable || Value(nKindId) != VAR_COMMON)) return;
  RenameGValOfCombo(this, FindCtrl(&m_Combo, nGValId), &m_GValNames, FindCtrl(&m_Button, nButtonId));
}

void DLG_EACT_STATUS::OnCommand(WPARAM wParam, LPARAM lParam) {
  WORD nId = LOWORD(wParam);
  if (nId == IDC_EASTATUS_LEFT_ITEM || nId == IDC_EASTATUS_RIGHT_ITEM) {
    DLG_CLASS::OnCommand(wParam, lParam);
    UpdateValueRange(nId);
    return;
  }
  if (nId == IDC_EASTATUS_LEFT_RENAME)
    RenameSide(IDC_EASTATUS_LEFT, LEFT_VARIABLE, IDC_EASTATUS_LEFT_VARKIND, IDC_EASTATUS_LEFT_GVAL,
               IDC_EASTATUS_LEFT_RENAME);
  if (nId == IDC_EASTATUS_RIGHT_RENAME)
    RenameSide(IDC_EASTATUS_RIGHT, RIGHT_VARIABLE, IDC_EASTATUS_RIGHT_VARKIND, IDC_EASTATUS_RIGHT_GVAL,
               IDC_EASTATUS_RIGHT_RENAME);
  DLG_EACT_BASE::OnCommand(wParam, lParam);
}

DLG_EACT_CREASESALT::DLG_EACT_CREASESALT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_CREASESALT, lpParent, lpManager) {
  SetClassProc<DLG_EACT_CREASESALT>();
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_EASALT_AMOUNT, &Param(0), -kValueMax, kValueMax, IDC_EASALT_AMOUNT_SPIN, 1};
}
