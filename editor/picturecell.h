// Single pictures from the project's picture sheets for dialog cells and the map
// view: character and effect frames, event graphics, and character and effect rows
// recoloured by a hue, saturation and value shift into the work images (image
// slots 36 and 37). Number 0 of each kind means none and draws nothing.
#pragma once
#include <windows.h>

#include "framework/ctrl.h"
#include "framework/dib.h"

enum {
  CHARA_CELL = 48,
  CHARAS_PER_SHEET = 20,
  EFFECT_CELL = 64,
  EFFECTS_PER_SHEET = 16,
  EVENT_CELL = 32,
  CHIP_CELL = 32,   // map and world-map chips
  SYMBOL_CELL = 16,  // icons of the symbol sheet
};

void DrawCharaCell(DIB_CLASS& dest, int x, int y, int nChara, int nColumn);
void DrawEffectCell(DIB_CLASS& dest, int x, int y, int nEffect, int nColumn);
// The 32 x 32 graphic through the sheet's mask, or shrunk to 16 x 16 with bSmall.
void DrawEventGraphic(DIB_CLASS& dest, int x, int y, int nGraphic, BOOL bSmall);
// Icon n of the symbol sheet (16 x 16 cells, row by row) stretched to nSize x nSize
// through the sheet's mask; nothing while the sheet holds no whole cell column.
void DrawSymbolCell(DIB_CLASS& dest, int x, int y, int nSymbol, int nSize);
// The 32 x 32 previews of a picture control on black: an event graphic, a symbol
// doubled. Nothing while the control has no images.
void ShowEventGraphic(CTRL_PICTURE_CLASS* lpPicture, int nGraphic);
void ShowSymbolCell(CTRL_PICTURE_CLASS* lpPicture, int nSymbol);

// Recolours the character's row into the work image: only the pixels marked on
// the sheet's colour sheet (every visible pixel without one).
void DrawCharaCellHue(DIB_CLASS& work, int nChara, short nHue, short nSaturation, short nValue);
// count frames of the character work image from frame column on.
void DrawCharaStrip(DIB_CLASS& dest, int x, int y, int nColumn, int nCount);
// Recolours every visible pixel of the effect's row into the work image.
void DrawEffectCellHue(DIB_CLASS& work, int nEffect, short nHue, short nSaturation, short nValue);
void DrawEffectStrip(DIB_CLASS& dest, int x, int y, int nColumn);

// Chip n of a sheet of 32 x 32 chips, eight to a row, through the sheet's mask;
// nothing for a negative n.
void DrawChipCell(DIB_CLASS& dest, int x, int y, DIB_CLASS* lpSheet, int nChip);
// Icon n of the symbol sheet doubled to 32 x 32 at (0, 0) through its mask;
// nothing for a negative n or a sheet narrower than one icon.
void DrawSymbolIcon32(DIB_CLASS& dest, int nIcon);
