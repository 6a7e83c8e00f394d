// The learned-skill dialog of the ally page: skill type, skill and level of one
// entry. OK stores the controls into the entry; Cancel stores nothing.
#pragma once
#include "framework/ctrl_field.h"
#include "framework/ctrl_num.h"
#include "framework/window.h"
#include "model/skill.h"

class DLG_LEARNSKILL : public DLG_CLASS {
 public:
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  VECTOR_CLASS<std::string> m_TypeItems;
  VECTOR_CLASS<std::string> m_SkillItems;

  DLG_LEARNSKILL(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, cLearnSkill* lpLearn);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
};
