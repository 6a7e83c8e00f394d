#include "editor/stagemap.h"

#include <memory>
#include <new>

#include "model/globals.h"

namespace {

// The recursive fill: one call per cell, the brush column and row carried along.
class CHIP_FILL {
 public:
  CHIP_FILL(cStage* lpStage, cStageEditState* lpState, char* lpVisited, int nTarget)
      : m_lpStage(lpStage), m_lpState(lpState), m_lpVisited(lpVisited), m_nTarget(nTarget) {}

  void Fill(int x, int y, int bx, int by) {
    cStage& s = *m_lpStage;
    int nCell = s.CellIndex(x, y);
    if (m_lpVisited[nCell] || s.m_Chips[nCell] != m_nTarget || m_nDepth >= FILL_DEPTH_LIMIT) return;
    s.m_Chips[nCell] = m_lpState->ChipBrush(by, bx);
    m_lpVisited[nCell] = 1;
    int nLastX = m_lpState->m_nBrushW - 1, nLastY = m_lpState->m_nBrushH - 1;
    if (x - 1 >= 0) Step(x - 1, y, bx - 1 < 0 ? nLastX : bx - 1, by);
    if (x + 1 < s.m_nWidth) Step(x + 1, y, bx + 1 > nLastX ? 0 : bx + 1, by);
    if (y - 1 >= 0) Step(x, y - 1, bx, by - 1 < 0 ? nLastY : by - 1);
    if (y + 1 < s.m_nHeight) Step(x, y + 1, bx, by + 1 > nLastY ? 0 : by + 1);
  }

 private:
  void Step(int x, int y, int bx, int by) {
    ++m_nDepth;
    Fill(x, y, bx, by);
    --m_nDepth;
  }

  cStage* m_lpStage;
  cStageEditState* m_lpState;
  char* m_lpVisited;  // one flag per entry of the chip grid
  int m_nTarget;
  int m_nDepth = 0;
};

}  // namespace

int IsCellInStage(const cStage& stage, int x, int y) { return stage.IsInside(x, y); }

int GetChip(const cStage& stage, int x, int y) { return stage.m_Chips[stage.CellIndex(x, y)]; }

int IsChipUsable(int nChip) { return nChip >= 0 && nChip < g_LandList.Size(); }

int PaintChip(cStage* lpStage, int x, int y, int nChip) {
  if (!IsCellInStage(*lpStage, x, y) || !IsChipUsable(nChip)) return 0;
  lpStage->m_Chips[lpStage->CellIndex(x, y)] = nChip;
  return 1;
}

int ChipGraphic(int nChip) { return IsChipUsable(nChip) ? g_LandList[nChip].m_nGraphic : -1; }

int FindPutEnemyAt(const cStage& stage, int x, int y) {
  for (int i = 0; i < stage.m_PutEnemies.Size(); ++i) {
    const cPutEnemy& e = stage.m_PutEnemies[i];
    if (e.m_nX == x && e.m_nY == y) return i;
  }
  return -1;
}

void LiftPutEnemiesAt(cStage* lpStage, int x, int y) {
  for (cPutEnemy& e : lpStage->m_PutEnemies)
    if (e.m_nX == x && e.m_nY == y) e.m_nX = -1;
}

int MovePutEnemy(cStage* lpStage, int nIndex, int x, int y) {
  if (nIndex < 0 || nIndex >= lpStage->m_PutEnemies.Size()) return 0;
  cPutEnemy& e = lpStage->m_PutEnemies[nIndex];
  e.m_nX = x;
  e.m_nY = y;
  return 1;
}

void CaptureBrush(const cStage& stage, int nMode, int nLeft, int nTop, int nWidth, int nHeight,
                  cStageEditState* lpState, int* lpWidth, int* lpHeight) {
  if (nWidth > BRUSH_CELLS) nWidth = BRUSH_CELLS;
  if (nHeight > BRUSH_CELLS) nHeight = BRUSH_CELLS;
  for (int j = 0; j < nHeight; ++j)
    for (int i = 0; i < nWidth; ++i) {
      int x = nLeft + i, y = nTop + j;
      if (!IsCellInStage(stage, x, y)) continue;
      if (nMode == EDIT_MODE_CHIPS)
        lpState->ChipBrush(j, i) = GetChip(stage, x, y);
      else
        lpState->EnemyBrush(j, i) = FindPutEnemyAt(stage, x, y);
    }
  *lpWidth = nWidth;
  *lpHeight = nHeight;
}

int FloodFillChips(cStage* lpStage, int x, int y, cStageEditState* lpState) {
  if (!IsCellInStage(*lpStage, x, y)) return 1;
  std::unique_ptr<char[]> visited(new (std::nothrow) char[lpStage->m_Chips.Size()]());
  if (!visited) return 0;
  CHIP_FILL fill(lpStage, lpState, visited.get(), GetChip(*lpStage, x, y));
  fill.Fill(x, y, 0, 0);
  return 1;
}
