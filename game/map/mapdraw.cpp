// The map picture: background colour, terrain chips, event graphics and cell
// highlights, and the view that follows the map cursor.
#include <algorithm>

#include "game/engine/dd.h"
#include "game/engine/framerate.h"
#include "game/map/mapscene.h"
#include "model/globals.h"

namespace {

enum {
  SLOT_ACCESSORY = 11,
  SLOT_MAPCHIP = 47,
  SLOT_EVENT = 50,
  CELL = 32,
  VIEW_COLS = 20,
  VIEW_ROWS = 15,
  CURSOR_COL = 9,
  CURSOR_ROW = 7,
};

// 0 for the first half of a period of nFrames x the frame scale, 32 for the second.
int BlinkPhase(int nCounter, int nFrames) {
  int nHalf = std::max((int)(nFrames * g_FrameCountFactor), 1);
  return nCounter % (2 * nHalf) < nHalf ? 0 : 32;
}

}  // namespace

void cMapScene::DrawMap(int bHighlight, const VECTOR_CLASS<cCellPos>* lpPoints) {
  DDClear(&g_BackBufferSD, 0xFF505050);
  DrawChips();
  DrawEvents();
  if (bHighlight && lpPoints) HighlightPoints(*lpPoints);
}

void cMapScene::DrawChips() {
  for (int r = 0; r < VIEW_ROWS; ++r)
    for (int col = 0; col < VIEW_COLS; ++col) {
      int c = CellOf(m_nViewX + col, m_nViewY + r);
      if (c < 0) continue;
      int nLand = g_Stage.m_Chips[c];
      if ((unsigned)nLand >= (unsigned)g_LandList.Size()) continue;
      int g = g_LandList[nLand].m_nGraphic;
      DDBlt(&g_BackBufferSD, col * CELL, r * CELL, CELL, CELL, &g_Surfaces[SLOT_MAPCHIP], g % 8 * CELL, g / 8 * CELL,
            DDBLT_TRANS);
    }
}

void cMapScene::DrawEvents() {
  int p = BlinkPhase(m_nEventBlink++, 30);
  for (cEvent& e : g_Stage.m_Events) {
    int col = e.m_nX - m_nViewX, row = e.m_nY - m_nViewY;
    if (col < 0 || row < 0 || col >= VIEW_COLS || row >= VIEW_ROWS || e.m_Pages.Size() == 0) continue;
    int g = e.m_Pages[0].m_nGraphic;
    DDBlt(&g_BackBufferSD, col * CELL, row * CELL, CELL, CELL, &g_Surfaces[SLOT_EVENT], p + g / 32 * 64, g % 32 * CELL,
          DDBLT_TRANS);
  }
}

void cMapScene::HighlightMarked(const VECTOR_CLASS<int>& cells) {
  int p = BlinkPhase(m_nHighlightBlink++, 20);
  for (int r = 0; r < VIEW_ROWS; ++r)
    for (int col = 0; col < VIEW_COLS; ++col) {
      int c = CellOf(m_nViewX + col, m_nViewY + r);
      if (c >= 0 && c < cells.Size() && cells[c])
        DDBlt(&g_BackBufferSD, col * CELL, r * CELL, CELL, CELL, &g_Surfaces[SLOT_ACCESSORY], p, 64, DDBLT_TRANS);
    }
}

void cMapScene::HighlightPoints(const VECTOR_CLASS<cCellPos>& points) {
  int p = BlinkPhase(m_nHighlightBlink++, 20);
  for (const cCellPos& pt : points) {
    int col = pt.x - m_nViewX, row = pt.y - m_nViewY;
    if (CellOf(pt.x, pt.y) < 0 || col < 0 || row < 0 || col >= VIEW_COLS || row >= VIEW_ROWS) continue;
    DDBlt(&g_BackBufferSD, col * CELL, row * CELL, CELL, CELL, &g_Surfaces[SLOT_ACCESSORY], p, 64, DDBLT_TRANS);
  }
}

void cMapScene::SetCursorCell(CURSOR_CLASS* lpCursor, int nCol, int nRow) {
  CURSOR_RECORD* lpTop = lpCursor->GetMemory(0);
  if (!lpTop) return;
  lpTop->m_nCol = nCol;
  lpTop->m_nRow = nRow;
  lpTop->m_nX = CURSOR_COL * CELL;
  lpTop->m_nY = CURSOR_ROW * CELL;
  m_nViewX = nCol - CURSOR_COL;
  m_nViewY = nRow - CURSOR_ROW;
}

void cMapScene::MoveMapCursor(CURSOR_CLASS* lpCursor, const INPUT_CLASS& input) {
  CURSOR_RECORD* lpTop = lpCursor->GetMemory(0);
  if (!lpTop) return;
  int nStep = input.m_nButtons & 4 ? 3 : 1;
  int x = lpTop->m_nCol, y = lpTop->m_nRow;
  if (input.m_nDir & 1) x -= nStep;
  if (input.m_nDir & 2) x += nStep;
  if (input.m_nDir & 4) y -= nStep;
  if (input.m_nDir & 8) y += nStep;
  x = std::max(std::min(x, g_Stage.m_nWidth - 1), 0);
  y = std::max(std::min(y, g_Stage.m_nHeight - 1), 0);
  SetCursorCell(lpCursor, x, y);
}
