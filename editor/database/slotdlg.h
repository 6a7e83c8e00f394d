// The category and slot dialogs: one category of a skill type (name, symbol, rate
// of the random sense growth), and one slot (the categories it accepts, its
// symbol). Both edit their record in place: OK stores every control, Cancel
// nothing; the slot's conditions are edited in a copy until OK.
#pragma once
#include "framework/ctrl_field.h"
#include "framework/ctrl_list.h"
#include "framework/ctrl_num.h"
#include "framework/edit_text.h"
#include "framework/window.h"
#include "model/skill.h"

class DLG_CATEG : public DLG_CLASS {
 public:
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<double>> m_EditVal;
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  VECTOR_CLASS<std::string> m_SymbolItems;

  DLG_CATEG(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, CTRL_CLASS* lpPlace, cCateg* lpCateg);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
};

class DLG_SLOT : public DLG_CLASS {
 public:
  const VECTOR_CLASS<cCateg>* m_lpCategs;  // of the slot's skill type
  VECTOR_CLASS<cAcqCond> m_Conds;          // working copy of the slot's conditions
  CTRL_LIST_CLASS<cAcqCond> m_CondList;
  CTRL_LIST_INIT<cAcqCond> m_CondInit;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;
  int m_nInsertCateg = 0;  // category of the next inserted condition
  VECTOR_CLASS<std::string> m_CategItems;
  VECTOR_CLASS<std::string> m_SymbolItems;

  DLG_SLOT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, CTRL_CLASS* lpPlace, cSlot* lpSlot,
           const VECTOR_CLASS<cCateg>* lpCategs);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  void UpdateEnables();
  static void AcqCondItemText(std::string& text, int nIndex, const cAcqCond& cond);

 private:
  void InsertCondition();
};
