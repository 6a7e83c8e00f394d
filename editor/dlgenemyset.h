// The placed-enemy dialog (dialog 169): which enemy, its group and character ID,
// and its move-AI list, edited on a working copy and connected with the project's
// move-AI templates. OK stores a stage undo point, then writes the placed enemy.
#pragma once
#include <string>

#include "framework/ctrl_field.h"
#include "framework/ctrl_list.h"
#include "framework/ctrl_num.h"
#include "framework/window.h"
#include "model/ai.h"
#include "model/stage.h"

class DLG_MOVEAI;
class DLG_MOVEAITEMPLATE;

class DLG_ENEMY_SET : public DLG_CLASS {
 public:
  cPutEnemy* m_lpEnemy;  // the edited placed enemy
  VECTOR_CLASS<cMoveAI> m_MoveAIWork;
  CTRL_LIST_CLASS<cMoveAI> m_List;
  CTRL_LIST_INIT<cMoveAI> m_ListInit = {};
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;
  VECTOR_CLASS<std::string> m_EnemyItems;
  VECTOR_CLASS<std::string> m_TemplateItems;
  int m_nTemplate = 0;
  VECTOR_CLASS<cMoveAITemplate> m_TemplateWork;  // what the template dialog edits
  DLG_MOVEAI* m_lpMoveAI = nullptr;
  DLG_MOVEAITEMPLATE* m_lpTemplateDlg = nullptr;
  HMENU m_hMenuBar = nullptr;
  int m_bInitialized = 0;

  DLG_ENEMY_SET(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  ~DLG_ENEMY_SET() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void UpdateControls();
  void LoadTemplate(int nIndex);
  void RefreshTemplateList();

 private:
  void MakeNameLists();
  void MakeTemplateItems();
  // Runs the move-AI dialog on the current line; 1 after OK.
  int EditEntry();
  void InsertEntry();
  void CmdLoadTemplate();
  void CmdOverwriteTemplate();
  void CmdSaveNewTemplate();
  void RunTemplateDialog(int nMode);
};

// Writes g_MoveAITemplateList to its file; a failure is reported with the file's name.
int SaveMoveAITemplates();
