// The graphic picker (dialog 213): a whole picture sheet at its own size, a white
// frame on the cell under the pointer, and a click that returns that cell's
// index. Four sheets: characters, effects, map chips and event graphics, each
// composed at the project load (image slots 32 to 35).
#pragma once
#include "framework/window.h"

enum {
  SELECT_GRAPHIC_CHARA = 0,
  SELECT_GRAPHIC_EFFECT = 1,
  SELECT_GRAPHIC_CHIP = 2,
  SELECT_GRAPHIC_EVENT = 3,
  SELECT_GRAPHIC_MODE_COUNT = 4,
};

// The caller's value and the sheet of the next picker.
extern int* g_pSelectGraphicValue;
extern int g_nSelectGraphicMode;

class DLG_SELECTGRAPHIC : public DLG_CLASS {
 public:
  int m_nCell = 0;  // the cell under the pointer at the last paint
  int* m_pValue;
  int m_nMode;

  DLG_SELECTGRAPHIC(WND_CLASS* lpParent, CTRL_CLASS* lpPlace);
  ~DLG_SELECTGRAPHIC() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void FrameCell(DIB_CLASS* lpImage);
};

// Each runs the picker over its sheet, placed at the control: 1 and the cell's
// index in *lpValue after a click, 0 when the picker was closed (*lpValue untouched).
int OpenSelectGraphic(int* lpValue, DLG_CLASS* lpParent, CTRL_CLASS* lpPlace);
int OpenSelectGraphicEffect(int* lpValue, DLG_CLASS* lpParent, CTRL_CLASS* lpPlace);
int OpenSelectGraphicChip(int* lpValue, DLG_CLASS* lpParent, CTRL_CLASS* lpPlace);
int OpenSelectGraphicEvent(int* lpValue, DLG_CLASS* lpParent, CTRL_CLASS* lpPlace);
