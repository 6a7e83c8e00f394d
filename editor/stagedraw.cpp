#include "editor/stagedraw.h"

#include "editor/picturecell.h"
#include "editor/project.h"
#include "editor/stagemap.h"
#include "model/globals.h"

namespace {

const COLORREF kEventFrameColour = RGB(255, 255, 0);

void DrawChips(DIB_CLASS* b, int nLeft, int nTop, int nWidth, int nHeight) {
  DIB_CLASS* lpSheet = &g_EditorImages[IMG_MAPCHIP];
  int nCols = PixelToCell(nWidth) + 1, nRows = PixelToCell(nHeight) + 1;
  for (int r = 0; r < nRows; ++r)
    for (int c = 0; c < nCols; ++c) {
      int x = nLeft + c, y = nTop + r;
      if (!IsCellInStage(g_Stage, x, y)) continue;
      int g = ChipGraphic(GetChip(g_Stage, x, y));
      if (g < 0) continue;
      b->Blt(CellToPixel(c), CellToPixel(r), MAP_CELL_PIXELS, MAP_CELL_PIXELS, lpSheet, CellToPixel(g % 8),
             CellToPixel(g / 8), 0);
    }
}

void DrawPutEnemies(DIB_CLASS* b, int nLeft, int nTop) {
  for (const cPutEnemy& e : g_Stage.m_PutEnemies) {
    if (e.m_nEnemy == 0 || e.m_nX < 0 || e.m_nEnemy >= g_EnemyList.Size()) continue;
    int nClass = g_EnemyList[e.m_nEnemy].m_nClass;
    if (nClass < 0 || nClass >= g_ClassList.Size()) continue;
    int g = g_ClassList[nClass].m_nGraphic;
    b->Blt(CellToPixel(e.m_nX - nLeft), CellToPixel(e.m_nY - nTop), MAP_CELL_PIXELS, MAP_CELL_PIXELS, &g_EditorImages[IMG_MAPCHARA],
           CellToPixel(g % 20), g / 20 * 64 + 32, 0);
  }
}

void DrawEvents(DIB_CLASS* b, int nLeft, int nTop) {
  b->SetPen(PS_SOLID, 1, kEventFrameColour);
  for (const cEvent& e : g_Stage.m_Events) {
    if (e.m_Pages.Size() == 0) continue;
    int x = CellToPixel(e.m_nX - nLeft) + 15, y = CellToPixel(e.m_nY - nTop) + 1;
    DrawEventGraphic(*b, x, y, e.m_Pages[0].m_nGraphic, TRUE);
    b->FrameRect(x, y, 16, 16);
  }
  b->DeletePen();
}

}  // namespace

void DrawStageLayers(DIB_CLASS* b, int nLeft, int nTop, int nWidth, int nHeight) {
  DrawChips(b, nLeft, nTop, nWidth, nHeight);
  DrawPutEnemies(b, nLeft, nTop);
  DrawEvents(b, nLeft, nTop);
}
