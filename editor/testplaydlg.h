// The test-play settings dialog: where the game program is, and the options the
// game honours only in a test play. OK stores them in the test-play settings file.
#pragma once
#include "framework/ctrl_field.h"
#include "framework/edit_text.h"
#include "framework/window.h"

class DLG_TESTPLAY : public DLG_CLASS {
 public:
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  int m_bInitialized = 0;

  DLG_TESTPLAY(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  ~DLG_TESTPLAY() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

 private:
  void UpdatePathEdit();
  void Browse();
};

extern DLG_TESTPLAY* g_pDlgTestPlay;

// Runs the dialog modally over the other editor windows.
void RunTestPlayDialog(WND_CLASS* lpParent);
