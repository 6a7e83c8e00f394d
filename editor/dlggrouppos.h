// Position groups of the stage: the list (dialog 146) and the editor of one group
// (dialog 147), whose cells are toggled with clicks on a picture of the map.
// Changes reach g_Stage only through the list's OK.
#pragma once
#include <string>

#include "framework/ctrl_field.h"
#include "framework/ctrl_list.h"
#include "framework/ctrl_num.h"
#include "framework/edit_text.h"
#include "framework/window.h"
#include "model/stage.h"

class DLG_GROUPPOS_SET : public DLG_CLASS {
 public:
  cGroupPos* m_lpGroup;
  VECTOR_CLASS<cCellPos> m_Cells;  // working copy of the group's cells
  int m_nLeft = 0, m_nTop = 0;     // first column and row of the picture
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;

  DLG_GROUPPOS_SET(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, cGroupPos* lpGroup);
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnMouseMove(WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  // The cell under the mouse into the editor cursor; 0 outside the map picture.
  int MouseToCell();
  // 1 while one of the edit boxes has the keyboard focus.
  int EditHasFocus();

 private:
  int PictureHeight() const { return m_rcView.h - 30; }
};

class DLG_GROUPPOS : public DLG_CLASS {
 public:
  VECTOR_CLASS<cGroupPos> m_Work;
  CTRL_LIST_CLASS<cGroupPos> m_List;
  CTRL_LIST_INIT<cGroupPos> m_ListInit = {};
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;
  DLG_GROUPPOS_SET* m_lpGroupSet = nullptr;
  HMENU m_hMenuBar = nullptr;

  DLG_GROUPPOS(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  ~DLG_GROUPPOS() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

 private:
  void Edit();
  void SetDataCount();
};

// Runs the position-group list over the stage editor.
void RunGroupPosDialog(WND_CLASS* lpParent);
