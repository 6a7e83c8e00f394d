// The move-AI entry dialog (dialog 142) and the line text of a move-AI entry.
#pragma once
#include <string>

#include "framework/ctrl_field.h"
#include "framework/ctrl_num.h"
#include "framework/window.h"
#include "model/ai.h"

// "<range> で <target> に <action>", with the skill for action 2 and a note when
// a condition is set. A range, target or action outside its table shows as "".
void MakeMoveAIString(std::string& text, int nIndex, const cMoveAI& a);

class DLG_MOVEAI : public DLG_CLASS {
 public:
  cMoveAI* m_lpEntry;  // bound directly; only OK writes into it
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;
  VECTOR_CLASS<std::string> m_SkillTypeItems;
  VECTOR_CLASS<std::string> m_SkillItems;
  VECTOR_CLASS<int> m_SkillValues;
  VECTOR_CLASS<std::string> m_DestItems;
  VECTOR_CLASS<int> m_DestValues;
  VECTOR_CLASS<std::string> m_VarItems;
  VECTOR_CLASS<std::string> m_CompareItems;
  int m_bInitialized = 0;

  DLG_MOVEAI(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, cMoveAI* lpEntry, CTRL_CLASS* lpPlaceCtrl);
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void UpdateControls();

 private:
  void MakeNameLists();
  void MakeSkillItems(int nSkillType);
  void ChangeSkillType();
  void RenameVariable();
  int ComboValue(WORD nId);
};
