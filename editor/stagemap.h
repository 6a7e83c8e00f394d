// Cells of the stage map for the editor: the one place that indexes a stage's
// layers (chip grid, placed enemies, events at a cell), the 32-pixel grid
// conversions, and the area operations of the pen tools and the brush pick.
#pragma once
#include "editor/editstate.h"
#include "model/stage.h"

enum { MAP_CELL_PIXELS = 32 };

inline int CellToPixel(int nCell) { return nCell * MAP_CELL_PIXELS; }
inline int PixelToCell(int nPixel) { return nPixel / MAP_CELL_PIXELS; }  // nPixel >= 0

int IsCellInStage(const cStage& stage, int x, int y);
int GetChip(const cStage& stage, int x, int y);  // the cell must be inside
// A chip is usable while it names an entry of the terrain table.
int IsChipUsable(int nChip);
// Writes a usable chip into a cell inside the stage; 1 when written.
int PaintChip(cStage* lpStage, int x, int y, int nChip);
// Map-chip picture of a chip (its terrain entry's graphic); -1 for an unusable chip.
int ChipGraphic(int nChip);

// Index of the first placed enemy standing on the cell, or -1.
int FindPutEnemyAt(const cStage& stage, int x, int y);
// Every placed enemy on the cell leaves the map.
void LiftPutEnemiesAt(cStage* lpStage, int x, int y);
// Moves placed enemy nIndex (when it is one) to the cell; 1 when moved.
int MovePutEnemy(cStage* lpStage, int nIndex, int x, int y);

// Copies the cells of the rectangle (left, top, width, height) into the brush
// grids, row j and column i at brush entry (j, i): chips, or the first placed
// enemy of each cell (-1 none). The rectangle is cut to the brush grid's
// BRUSH_CELLS x BRUSH_CELLS; cells outside the stage are left as they were.
// *lpWidth, *lpHeight receive the brush size.
void CaptureBrush(const cStage& stage, int nMode, int nLeft, int nTop, int nWidth, int nHeight,
                  cStageEditState* lpState, int* lpWidth, int* lpHeight);

// Fills the region of equal chips around (x, y) with the brush pattern anchored
// there; recursion stops at FILL_DEPTH_LIMIT levels, so a deeper region is filled
// only partly. 0 when the visited map cannot be allocated (nothing filled).
enum { FILL_DEPTH_LIMIT = 5000 };
int FloodFillChips(cStage* lpStage, int x, int y, cStageEditState* lpState);
