#include "editor/picturecell.h"

#include "editor/project.h"
#include "framework/shell.h"

namespace {

enum { SHEET_COUNT = 8 };

BYTE* PixelAt(DIB_CLASS& dib, int x, int y) { return dib.m_lpBits + (size_t)dib.Stride() * y + x * 3; }

bool IsTransparent(const BYTE* p) {
  return p[0] == g_TransparentColor.rgbBlue && p[1] == g_TransparentColor.rgbGreen &&
         p[2] == g_TransparentColor.rgbRed;
}

int ClampByte(int n) { return n < 0 ? 0 : n > 255 ? 255 : n; }

// Shifts one pixel in HSV; the hue wraps into 0..359 whatever the shift.
void ShiftPixel(const BYTE* lpSrc, BYTE* lpDest, int nHue, int nSaturation, int nValue) {
  WORD h, s, v;
  RgbToHsv(lpSrc[2], lpSrc[1], lpSrc[0], &h, &s, &v);
  int nH = ((h + nHue) % 360 + 360) % 360;
  BYTE r = lpSrc[2], g = lpSrc[1], b = lpSrc[0];
  HsvToRgb((short)nH, (short)ClampByte(s + nSaturation), (short)ClampByte(v + nValue), &r, &g, &b);
  lpDest[0] = b;
  lpDest[1] = g;
  lpDest[2] = r;
}

// Recolours the band of lpSource from nTop (nHeight rows) into the work image's
// top rows, cut to the work image's and the source's size. lpSource and the work
// image are 24-bit, top-down.
void RecolourBand(DIB_CLASS& work, DIB_CLASS& source, int nTop, int nHeight, int nHue, int nSaturation, int nValue) {
  if (!source.m_lpBits || !work.m_lpBits || source.m_nBits != 24 || work.m_nBits != 24) return;
  GdiFlush();
  int nWidth = source.m_nWidth < work.m_nWidth ? source.m_nWidth : work.m_nWidth;
  for (int y = 0; y < nHeight && y < work.m_nHeight && nTop + y < source.m_nHeight; ++y)
    for (int x = 0; x < nWidth; ++x) {
      const BYTE* p = PixelAt(source, x, nTop + y);
      if (!IsTransparent(p)) ShiftPixel(p, PixelAt(work, x, y), nHue, nSaturation, nValue);
    }
}

// Sheet 0..7 of picture n (n >= 1); -1 for none and for numbers past the eighth sheet.
int SheetOf(int n, int nPerSheet) {
  if (n <= 0 || n / nPerSheet >= SHEET_COUNT) return -1;
  return n / nPerSheet;
}

void ClearWork(DIB_CLASS& work) {
  work.ClearRGB(g_TransparentColor.rgbBlue, g_TransparentColor.rgbGreen, g_TransparentColor.rgbRed);
  work.DeletePen();
  GdiFlush();
}

}  // namespace

void DrawCharaCell(DIB_CLASS& dest, int x, int y, int nChara, int nColumn) {
  int nSheet = SheetOf(nChara, CHARAS_PER_SHEET);
  if (nSheet < 0) return;
  dest.Blt(x, y, CHARA_CELL, CHARA_CELL, &g_EditorImages[IMG_CHARACTER1 + nSheet], nColumn * CHARA_CELL,
           nChara % CHARAS_PER_SHEET * CHARA_CELL, 0);
}

void DrawEffectCell(DIB_CLASS& dest, int x, int y, int nEffect, int nColumn) {
  int nSheet = SheetOf(nEffect, EFFECTS_PER_SHEET);
  if (nSheet < 0) return;
  dest.Blt(x, y, EFFECT_CELL, EFFECT_CELL, &g_EditorImages[IMG_EFFECT1 + nSheet], nColumn * EFFECT_CELL,
           nEffect % EFFECTS_PER_SHEET * EFFECT_CELL, 0);
}

void DrawEventGraphic(DIB_CLASS& dest, int x, int y, int nGraphic, BOOL bSmall) {
  if (nGraphic <= 0) return;
  DIB_CLASS* lpSheet = &g_EditorImages[IMG_EVENT];
  int nSrcX = nGraphic / 32 * 64, nSrcY = nGraphic % 32 * EVENT_CELL;
  if (bSmall)
    dest.StretchBlt(x, y, EVENT_CELL / 2, EVENT_CELL / 2, lpSheet, nSrcX, nSrcY, EVENT_CELL, EVENT_CELL, 0);
  else
    dest.Blt(x, y, EVENT_CELL, EVENT_CELL, lpSheet, nSrcX, nSrcY, 0);
}

void DrawSymbolCell(DIB_CLASS& dest, int x, int y, int nSymbol, int nSize) {
  DIB_CLASS* lpSheet = &g_EditorImages[IMG_SYMBOL];
  int nColumns = lpSheet->m_lpBits ? lpSheet->m_nWidth / SYMBOL_CELL : 0;
  if (nColumns <= 0 || nSymbol < 0) return;
  dest.StretchBlt(x, y, nSize, nSize, lpSheet, nSymbol % nColumns * SYMBOL_CELL, nSymbol / nColumns * SYMBOL_CELL,
                  SYMBOL_CELL, SYMBOL_CELL, 0);
}

namespace {

template <class F>
void ShowCell(CTRL_PICTURE_CLASS* lpPicture, F lpfnDraw) {
  if (!lpPicture->m_hWnd || !lpPicture->m_BackDib.m_hDC) return;
  lpPicture->m_BackDib.Clear(RGB(0, 0, 0));
  lpfnDraw(lpPicture->m_BackDib);
  lpPicture->m_FrontDib.Blt(0, 0, EVENT_CELL, EVENT_CELL, &lpPicture->m_BackDib, 0, 0, 1);
}

}  // namespace

void ShowEventGraphic(CTRL_PICTURE_CLASS* lpPicture, int nGraphic) {
  ShowCell(lpPicture, [nGraphic](DIB_CLASS& dib) { DrawEventGraphic(dib, 0, 0, nGraphic, FALSE); });
}

void ShowSymbolCell(CTRL_PICTURE_CLASS* lpPicture, int nSymbol) {
  ShowCell(lpPicture, [nSymbol](DIB_CLASS& dib) { DrawSymbolCell(dib, 0, 0, nSymbol, 2 * SYMBOL_CELL); });
}

void DrawCharaCellHue(DIB_CLASS& work, int nChara, short nHue, short nSaturation, short nValue) {
  int nSheet = SheetOf(nChara, CHARAS_PER_SHEET);
  if (nSheet < 0) return;
  int nTop = nChara % CHARAS_PER_SHEET * CHARA_CELL;
  DIB_CLASS& sheet = g_EditorImages[IMG_CHARACTER1 + nSheet];
  DIB_CLASS& colour = g_EditorImages[IMG_CHARA_COLOR1 + nSheet];
  ClearWork(work);
  work.Blt(0, 0, work.m_nWidth, CHARA_CELL, &sheet, 0, nTop, 1);
  GdiFlush();
  RecolourBand(work, colour.m_lpBits ? colour : sheet, nTop, CHARA_CELL, nHue, nSaturation, nValue);
  work.BuildMask();
}

void DrawCharaStrip(DIB_CLASS& dest, int x, int y, int nColumn, int nCount) {
  dest.Blt(x, y, nCount * CHARA_CELL, CHARA_CELL, &g_EditorImages[IMG_CHARA_WORK], nColumn * CHARA_CELL, 0, 0);
}

void DrawEffectCellHue(DIB_CLASS& work, int nEffect, short nHue, short nSaturation, short nValue) {
  int nSheet = SheetOf(nEffect, EFFECTS_PER_SHEET);
  if (nSheet < 0) return;
  ClearWork(work);
  RecolourBand(work, g_EditorImages[IMG_EFFECT1 + nSheet], nEffect % EFFECTS_PER_SHEET * EFFECT_CELL, EFFECT_CELL,
               nHue, nSaturation, nValue);
  work.BuildMask();
}

void DrawEffectStrip(DIB_CLASS& dest, int x, int y, int nColumn) {
  dest.Blt(x, y, EFFECT_CELL, EFFECT_CELL, &g_EditorImages[IMG_EFFECT_WORK], nColumn * EFFECT_CELL, 0, 0);
}

void DrawChipCell(DIB_CLASS& dest, int x, int y, DIB_CLASS* lpSheet, int nChip) {
  if (nChip < 0) return;
  dest.Blt(x, y, CHIP_CELL, CHIP_CELL, lpSheet, nChip % 8 * CHIP_CELL, nChip / 8 * CHIP_CELL, 0);
}

void DrawSymbolIcon32(DIB_CLASS& dest, int nIcon) {
  DIB_CLASS* lpSheet = &g_EditorImages[IMG_SYMBOL];
  int nColumns = lpSheet->m_nWidth / SYMBOL_CELL;
  if (nIcon < 0 || nColumns <= 0) return;
  dest.StretchBlt(0, 0, 2 * SYMBOL_CELL, 2 * SYMBOL_CELL, lpSheet, nIcon % nColumns * SYMBOL_CELL,
                  nIcon / nColumns * SYMBOL_CELL, SYMBOL_CELL, SYMBOL_CELL, 0);
}
