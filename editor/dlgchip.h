// The map-chip palette of the stage editor (dialog 103): the chips of the terrain
// table eight to a row, the chosen chip framed, and the tool bar of the pen tools.
// A click picks the chip the pen paints with.
#pragma once
#include "framework/window.h"

// A chip palette of either map editor: the chips eight to a row from a sheet of
// 32-pixel cells, the chosen one framed, its number and name in the status bar.
struct CHIP_PALETTE_VIEW {
  DIB_CLASS* m_lpSheet;
  int m_nCount;
  int (*m_lpfnGraphic)(int nChip);        // sheet cell; -1 draws nothing
  const char* (*m_lpfnName)(int nChip);   // chip below m_nCount
};
void PaintChipPalette(DLG_CLASS* lpDlg, const CHIP_PALETTE_VIEW& view, int nScrollRow, int nSel);
// Height and scroll range for nCount chips, the window kept inside the work area.
void FitChipPalette(DLG_CLASS* lpDlg, int nCount);
// The chip under the pointer; not tested against the chip count.
int ChipAtPointer(const DLG_CLASS& dlg, int nScrollRow);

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
