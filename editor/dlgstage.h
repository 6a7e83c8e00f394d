// The stage settings dialog (dialog 144) and its end-condition line editor
// (dialog 145). The dialog works on copies: OK writes the fields and the three
// description lists into g_Stage and resizes its map; Cancel leaves it unchanged.
#pragma once
#include <string>

#include "framework/ctrl_field.h"
#include "framework/ctrl_list.h"
#include "framework/ctrl_num.h"
#include "framework/edit_text.h"
#include "framework/window.h"
#include "model/stage.h"

enum { STAGE_COND_LISTS = 3 };

class DLG_ENDCOND : public DLG_CLASS {
 public:
  cEndCond* m_pCond;  // a line of the stage dialog's working copy
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  VECTOR_CLASS<std::string> m_GroupItems;
  VECTOR_CLASS<std::string> m_ShowGroupItems;
  int m_bInitialized = 0;

  DLG_ENDCOND(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, cEndCond* lpCond, CTRL_CLASS* lpPlaceCtrl);
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void UpdateControls();
};

class DLG_STAGE : public DLG_CLASS {
 public:
  VECTOR_CLASS<cEndCond> m_Work[STAGE_COND_LISTS];  // victory, defeat, other
  int m_nActiveList = 0;
  CTRL_LIST_CLASS<cEndCond> m_Lists[STAGE_COND_LISTS];
  CTRL_LIST_INIT<cEndCond> m_ListInit[STAGE_COND_LISTS] = {};
  HMENU m_hMenuBar[STAGE_COND_LISTS] = {};
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  DLG_ENDCOND* m_pEndCondDlg = nullptr;
  VECTOR_CLASS<std::string> m_PositionItems, m_BackItems, m_BgmItems, m_PartyValueItems;
  int m_nWidth, m_nHeight;

  DLG_STAGE(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  ~DLG_STAGE() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

 private:
  // Runs the line editor on the current line of list n; 1 after OK.
  int EditLine(int nList);
  void InsertLine(int nList);
};
