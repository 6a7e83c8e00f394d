// The move-AI template dialog (dialog 219): names, comments, order and deletion of
// the project's templates, on a copy of the placed-enemy dialog's working list.
// OK makes the list the project's templates and writes their file.
#pragma once
#include "framework/ctrl_field.h"
#include "framework/ctrl_list.h"
#include "framework/edit_text.h"
#include "framework/window.h"
#include "model/ai.h"

class DLG_MOVEAITEMPLATE : public DLG_CLASS {
 public:
  int m_nMode;  // 1 save as new (opens on the last template), 0 arrange
  VECTOR_CLASS<cMoveAITemplate>* m_lpSource;
  CTRL_LIST_CLASS<cMoveAITemplate> m_List;
  CTRL_LIST_INIT<cMoveAITemplate> m_ListInit = {};
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Label;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;
  VECTOR_CLASS<cMoveAITemplate> m_Work;
  cMoveAITemplate m_Buffer;
  int m_bInitialized = 0;

  DLG_MOVEAITEMPLATE(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, int nMode,
                     VECTOR_CLASS<cMoveAITemplate>* lpSource);
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

 private:
  void MoveTemplate(int nStep);
};
