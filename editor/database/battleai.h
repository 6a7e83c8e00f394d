// The battle-AI dialogs of the enemy page: one entry with its condition list,
// and one condition. Both edit in place: OK stores the controls into the record,
// Cancel stores nothing. The entry dialog edits a copy of the conditions, so a
// cancel also drops every condition change made in it.
#pragma once
#include "framework/ctrl_field.h"
#include "framework/ctrl_list.h"
#include "framework/ctrl_num.h"
#include "framework/window.h"
#include "model/ai.h"

class DLG_BATTLEAI_COND : public DLG_CLASS {
 public:
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;

  DLG_BATTLEAI_COND(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, cBattleAICond* lpCond);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
};

class DLG_BATTLEAI : public DLG_CLASS {
 public:
  cBattleAI* m_lpEntry;
  VECTOR_CLASS<cBattleAICond> m_Conds;  // working copy of the entry's conditions
  CTRL_LIST_CLASS<cBattleAICond> m_CondList;
  CTRL_LIST_INIT<cBattleAICond> m_CondInit;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  VECTOR_CLASS<std::string> m_TypeItems;
  VECTOR_CLASS<std::string> m_SkillItems;
  HMENU m_hMenuBar = nullptr;  // right-click menu of the condition list

  DLG_BATTLEAI(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, cBattleAI* lpEntry);
  ~DLG_BATTLEAI() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

 private:
  void EnableRules();
  // Runs the condition dialog on condition nCond of the working copy; 1 after OK.
  int EditCondition(int nCond);
};
