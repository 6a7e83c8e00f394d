// The chip palette of the world-map editor (dialog 154): the world map's chips
// eight to a row; a click picks the chip the pen paints with.
#pragma once
#include "framework/window.h"

class DLG_WORLDCHIP : public DLG_CLASS {
 public:
  int m_nScrollRow = 0;  // first chip row shown

  DLG_WORLDCHIP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  ~DLG_WORLDCHIP() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

 private:
  void LayoutPicture();
};
