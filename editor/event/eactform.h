// The common form of the simple action dialogs: bound numeric edits, combos,
// check boxes, buttons and labels, attached in that order when the dialog opens.
#pragma once
#include "editor/event/eventact.h"
#include "framework/ctrl_field.h"
#include "framework/ctrl_num.h"

class DLG_EACT_FORM : public DLG_EACT_BASE {
 public:
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;
  CTRL_VECTOR<CTRL_LABEL_CLASS> m_Label;

  using DLG_EACT_BASE::DLG_EACT_BASE;
  // Attaches the controls, shows the action, runs UpdateEnable and marks the dialog ready.
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

 protected:
  void AttachAll();
};
