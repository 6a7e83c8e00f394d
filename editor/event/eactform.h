// The common form of the action dialogs: one vector per control type, attached
// in that order when the dialog opens; a kind fills the vectors it uses.
#pragma once
#include "editor/event/eventact.h"
#include "framework/ctrl_field.h"
#include "framework/ctrl_num.h"
#include "framework/edit_text.h"

class DLG_EACT_FORM : public DLG_EACT_BASE {
 public:
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_PICTURE_CLASS> m_Preview;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;
  CTRL_VECTOR<CTRL_LABEL_CLASS> m_Label;

  using DLG_EACT_BASE::DLG_EACT_BASE;
  // Attaches the controls, shows the action, runs UpdateEnable and marks the dialog ready.
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // What a check box and a combo show now (a combo without a selection: offset - 1).
  int Checked(WORD nCheckId) { return FindCtrl(&m_Check, nCheckId)->GetCheck() == BST_CHECKED; }
  int Value(WORD nComboId) { return FindCtrl(&m_Combo, nComboId)->GetValue(); }

 protected:
  void AttachAll();
  // Binds each check box id to parameter index, in the given order.
  void BindChecks(std::initializer_list<std::pair<WORD, int>> checks);
};
