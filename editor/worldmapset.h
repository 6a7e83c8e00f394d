// The world-map settings dialog (dialog 153): size, start position, farthest
// background and background picture. Everything is stored on OK only.
#pragma once
#include <string>

#include "framework/ctrl_field.h"
#include "framework/ctrl_num.h"
#include "framework/edit_text.h"
#include "framework/window.h"

class DLG_WORLDMAP_SET : public DLG_CLASS {
 public:
  int m_nNewWidth;
  int m_nNewHeight;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  VECTOR_CLASS<std::string> m_BackItems;

  DLG_WORLDMAP_SET(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  ~DLG_WORLDMAP_SET() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

 private:
  void Browse();
  int Accept();  // 0 keeps the dialog open
};
