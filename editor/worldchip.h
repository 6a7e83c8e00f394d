// The chip palette of the world-map editor (dialog 154): the world map's chips
// eight to a row; a click picks the chip the pen paints with.
#pragma once
#include "editor/chippalette.h"

class DLG_WORLDCHIP : public CHIP_PALETTE_CLASS {
 public:
  DLG_WORLDCHIP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  // Ends the window while this object still stores its place.
  ~DLG_WORLDCHIP() override;
  // Fits the window's height and scroll range to the world map's chips.
  void FitToChips();
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
};
