// The map-chip palette of the stage editor (dialog 103): the chips of the terrain
// table eight to a row, the chosen chip framed, and the tool bar of the pen tools.
// A click picks the chip the pen paints with.
#pragma once
#include "framework/window.h"

class DLG_CHIP : public DLG_CLASS {
 public:
  int m_nScrollRow = 0;  // first chip row shown

  DLG_CHIP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  ~DLG_CHIP() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  // Fits the window's height and scroll range to the terrain table.
  void FitHeight();

 private:
  void LayoutPicture();
  void ScrollRows(int nRows);
};
