// The map-chip palette of the stage editor (dialog 103): the chips of the terrain
// table eight to a row, the chosen chip framed, and the tool bar of the pen tools.
// A click picks the chip the pen paints with.
#pragma once
#include "editor/chippalette.h"

class DLG_CHIP : public CHIP_PALETTE_CLASS {
 public:
  DLG_CHIP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  // Ends the window while this object still stores its place.
  ~DLG_CHIP() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // Fits the window's height and scroll range to the terrain table.
  void FitHeight();

 private:
  void ScrollRows(int nRows);
};
