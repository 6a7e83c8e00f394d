// What the chip palettes of both map editors (DLG_CHIP and DLG_WORLDCHIP) share:
// the chips eight to a row from a sheet of 32-pixel cells, the chosen one framed,
// its number and name in the status bar, the height fitted to the chip count and
// kept inside the work area; a click picks the chip the pen paints with.
#pragma once
#include "editor/mapeditstate.h"
#include "framework/window.h"

// A chip palette: its window and where it opens, where its chips come from and
// what a click changes.
struct CHIP_PALETTE_INFO {
  int m_nTemplate;
  int m_nPosSlot;     // window-position record; unsaved, the palette opens beside
  int m_nTopGap;      // the parent, this many pixels below its top
  BOOL m_bToolBar;    // a tool bar above the chips
  WORD m_nPictureId;  // the client picture
  int (*m_lpfnCount)();
  int m_nSheet;                          // slot of g_EditorImages
  int (*m_lpfnGraphic)(int nChip);       // sheet cell; -1 draws nothing
  const char* (*m_lpfnName)(int nChip);  // chip below the count
  cMapEditState* m_lpState;              // selection and brush size
  int* m_lpFirstBrushCell;               // brush cell (0, 0)
};

class CHIP_PALETTE_CLASS : public DLG_CLASS {
 public:
  int m_nScrollRow = 0;  // first chip row shown

  // The window width of a chip palette: the chips, the scroll bar and the frame.
  static int WindowWidth();

  // The chip under the pointer (not tested against the chip count) becomes the
  // selection and a 1 by 1 brush.
  void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

 protected:
  CHIP_PALETTE_CLASS(const CHIP_PALETTE_INFO& info, WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);

  // Height and scroll range for the chip count, the window kept inside the work
  // area.
  void FitToCount();
  void LayoutPicture();
  // The status bar (simple mode, id 1).
  void CreateStatus(const char* lpText);
  // The picture laid out, the bound controls shown; the window counts as
  // initialised.
  void FinishInit();
  // WM_SIZE, WM_VSCROLL and WM_CLOSE (ignored: the palette stays); 0 for others.
  int OnPaletteMessage(UINT uMsg);

 private:
  const CHIP_PALETTE_INFO& m_Info;
};
