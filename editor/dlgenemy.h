// The enemy palette of the stage editor (dialog 141): the enemies placed on the
// stage, edited in place in g_Stage. The current line is the enemy the map pen
// moves; insert and edit open the placed-enemy dialog.
#pragma once
#include <string>

#include "framework/ctrl_field.h"
#include "framework/ctrl_list.h"
#include "framework/window.h"
#include "model/stage.h"

class DLG_ENEMY_SET;

// Line text of a placed enemy (the list puts the line number in front).
void MakePutEnemyString(std::string& text, int nIndex, const cPutEnemy& e);

class DLG_ENEMY : public DLG_CLASS {
 public:
  CTRL_LIST_CLASS<cPutEnemy> m_List;
  CTRL_LIST_INIT<cPutEnemy> m_ListInit = {};
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;
  HMENU m_hMenuBar = nullptr;
  DLG_ENEMY_SET* m_lpEnemySet = nullptr;

  DLG_ENEMY(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  ~DLG_ENEMY() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // Hands the current line to the stage editor's enemy brush.
  void SelectBrush();
  // Shows the placed enemies again (after the map pen moved one).
  void Refresh();

 private:
  // Runs the placed-enemy dialog on the current element; 1 after OK.
  int RunEnemySet();
  void Edit();
  void InsertAndEdit();
  void Delete();
  void Cut();
  void Copy();
  void Paste();
  void SetDataCount();
  void AfterChange();
};
