#include "editor/event/eactform.h"

void DLG_EACT_FORM::AttachAll() {
  RegisterCtrls(&m_EditVal);
  RegisterCtrls(&m_Combo);
  RegisterCtrls(&m_Check);
  RegisterCtrls(&m_Button);
  RegisterCtrls(&m_Label);
}

void DLG_EACT_FORM::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AttachAll();
  FinishInit();
}
