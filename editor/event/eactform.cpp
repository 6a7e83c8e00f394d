#include "editor/event/eactform.h"

void DLG_EACT_FORM::AttachAll() {
  RegisterCtrls(&m_EditVal);
  RegisterCtrls(&m_EditStr);
  RegisterCtrls(&m_Combo);
  RegisterCtrls(&m_Check);
  RegisterCtrls(&m_Preview);
  RegisterCtrls(&m_Button);
  RegisterCtrls(&m_Label);
}

void DLG_EACT_FORM::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AttachAll();
  FinishInit();
}

void DLG_EACT_FORM::BindChecks(std::initializer_list<std::pair<WORD, int>> checks) {
  m_Check.Resize((int)checks.size());
  int i = 0;
  for (const std::pair<WORD, int>& c : checks) m_Check[i++].m_Init = {c.first, &Param(c.second)};
}
