// The world-map editor's map view: drawing, the map cursor, the mouse, the pen and
// the brush pick.
#include <algorithm>
#include <cstdlib>

#include "editor/editorbars.h"
#include "editor/project.h"
#include "editor/stagemap.h"
#include "editor/worldchip.h"
#include "editor/worldeventset.h"
#include "editor/worldmap.h"
#include "framework/cursor.h"
#include "model/globals.h"

namespace {

enum { CHIPS_PER_ROW = 8, MARKER_PIXELS = 16 };

const COLORREF kEventFrameColour = RGB(255, 255, 0);
const COLORREF kNumberColour = RGB(255, 255, 255);

// Graphic cell of a chip, or -1 when the chip names no entry of the chip list.
int WorldChipGraphic(int nChip) {
  return nChip >= 0 && nChip < g_WorldMap.m_WorldChips.Size() ? g_WorldMap.m_WorldChips[nChip].m_nGraphic : -1;
}

}  // namespace

const DLG_WORLDMAP::TOOL_HANDLER DLG_WORLDMAP::s_ToolProc[1] = {&DLG_WORLDMAP::ToolPen};

// Drawing.

void DLG_WORLDMAP::OnPaint() { PaintMap(); }

int DLG_WORLDMAP::DrawMap(DIB_CLASS* b) {
  DrawWorldBackground(b);
  DrawWorldChips(b);
  DrawWorldEvents(b);
  return 1;
}

// The view starts black: what lies beyond the map, or under a chip's transparent
// parts, keeps nothing of an earlier picture, such as a map since made smaller.
void DLG_WORLDMAP::DrawWorldBackground(DIB_CLASS* b) {
  b->Clear(RGB(0, 0, 0));
  if (!g_WorldMap.m_bBackImage) return;
  b->Blt(0, 0, m_rcView.w, m_rcView.h, &g_EditorImages[IMG_WORLDBACK], CellToPixel(m_nScrollX),
         CellToPixel(m_nScrollY), 0);
}

void DLG_WORLDMAP::DrawWorldChips(DIB_CLASS* b) {
  DIB_CLASS* lpSheet = &g_EditorImages[IMG_WORLDMAPCHIP];
  int nCols = PixelToCell(m_rcView.w) + 1, nRows = PixelToCell(m_rcView.h) + 1;
  for (int r = 0; r < nRows; ++r)
    for (int c = 0; c < nCols; ++c) {
      int x = m_nScrollX + c, y = m_nScrollY + r;
      if (!g_WorldMap.IsInside(x, y)) continue;
      int g = WorldChipGraphic(g_WorldMap.m_Chips[g_WorldMap.CellIndex(x, y)]);
      if (g < 0) continue;
      b->Blt(CellToPixel(c), CellToPixel(r), MAP_CELL_PIXELS, MAP_CELL_PIXELS, lpSheet,
             CellToPixel(g % CHIPS_PER_ROW), CellToPixel(g / CHIPS_PER_ROW), 0);
    }
}

// A marker from the event sheet, halved, at the cell's top right: column 0 for a
// numbered page, column 1 without a number; a stage's number written over it.
void DLG_WORLDMAP::DrawWorldEvents(DIB_CLASS* b) {
  DIB_CLASS* lpSheet = &g_EditorImages[IMG_WORLDEVENT];
  b->SetPen(PS_SOLID, 1, kEventFrameColour);
  for (const cWorldEvent& e : g_WorldMap.m_Events) {
    if (e.m_Pages.Size() == 0) continue;
    const cWorldEventPage& p = e.m_Pages[0];
    int x = CellToPixel(e.m_nX - m_nScrollX) + 15, y = CellToPixel(e.m_nY - m_nScrollY) + 1;
    b->StretchBlt(x, y, MARKER_PIXELS, MARKER_PIXELS, lpSheet, p.m_nStageNo ? 0 : MAP_CELL_PIXELS,
                  CellToPixel(p.m_nGraphic), MAP_CELL_PIXELS, MAP_CELL_PIXELS, 1);
    b->FrameRect(x, y, MARKER_PIXELS, MARKER_PIXELS);
    if (p.m_nKind != WEVENT_STAGE || p.m_nStageNo == 0 || p.m_nStageNo > 999) continue;
    int nShift = p.m_nStageNo < 10 ? 4 : p.m_nStageNo < 100 ? 0 : -8;
    std::string strNo;
    FormatString(&strNo, "%d", p.m_nStageNo);
    b->TextOut(x + nShift, y, strNo.c_str(), kNumberColour, TRANSPARENT);
  }
  b->DeletePen();
}

void DLG_WORLDMAP::DrawCursor(DIB_CLASS* b) {
  cWorldMapEditState& s = g_WorldMapEditState;
  const CURSOR_RECORD* c = Cursor();
  SetCursorPen(b, s.m_bSelecting != 0);
  if (!s.m_bSelecting)
    b->FrameRect(CellToPixel(c->m_nCol - m_nScrollX), CellToPixel(c->m_nRow - m_nScrollY),
                 CellToPixel(s.m_nBrushW), CellToPixel(s.m_nBrushH));
  else if (s.m_bDragging)
    b->FrameRect(CellToPixel(std::min(s.m_nAnchorX, c->m_nCol) - m_nScrollX),
                 CellToPixel(std::min(s.m_nAnchorY, c->m_nRow) - m_nScrollY),
                 CellToPixel(std::abs(s.m_nAnchorX - c->m_nCol) + 1),
                 CellToPixel(std::abs(s.m_nAnchorY - c->m_nRow) + 1));
  b->DeletePen();
}

// The mouse.

// The cell under the pointer, a pointer outside the view taken at the view's edge.
// The cell may lie right of or below a map smaller than the view.
void DLG_WORLDMAP::UpdateCursorCell() {
  UpdateMouse(TRUE, 1);
  int mx = m_Mouse.m_nX, my = m_Mouse.m_nY;
  Clamp(mx, 0, m_rcView.w - 1);
  Clamp(my, 0, m_rcView.h - 1);
  CURSOR_RECORD* c = Cursor();
  c->m_nCol = m_nScrollX + PixelToCell(mx);
  c->m_nRow = m_nScrollY + PixelToCell(my);
  c->m_nX = CellToPixel(PixelToCell(mx));
  c->m_nY = CellToPixel(PixelToCell(my));
}

void DLG_WORLDMAP::OnMapMouse(UINT uMsg) {
  cWorldMapEditState& s = g_WorldMapEditState;
  UpdateCursorCell();
  bool bPress = uMsg == WM_LBUTTONDOWN || uMsg == WM_RBUTTONDOWN;
  if (bPress) g_StageEditState.m_bWorldMapModified = 1;
  if (IsActiveWindow()) {
    if (s.m_nTool >= 0 && s.m_nTool < (int)ARRAYSIZE(s_ToolProc)) (this->*s_ToolProc[s.m_nTool])(uMsg);
    if (s.m_nEditMode == WORLD_MODE_CHIPS) PickBrush(uMsg);
  }
  if (bPress) SetFocus(m_hWnd);
}

// Stamps the brush at the cursor: chips in mode 0, the palette event in mode 1.
// Only the press stores an undo point, so a drag is one step.
void DLG_WORLDMAP::ToolPen(UINT uMsg) {
  if (uMsg != WM_MOUSEMOVE && uMsg != WM_LBUTTONDOWN) return;
  cWorldMapEditState& s = g_WorldMapEditState;
  const CURSOR_RECORD* c = Cursor();
  int bChips = s.m_nEditMode == WORLD_MODE_CHIPS;
  if (uMsg == WM_LBUTTONDOWN) {
    int bEditsFirst = g_EditConfig.m_bWorldEditBeforePut ||
                      (g_EditConfig.m_bWorldEditPlaced && g_WorldMap.HasEventAt(c->m_nCol, c->m_nRow));
    if (bChips || !bEditsFirst) SaveUndoPoint();
  }
  if (m_Mouse.m_bLDown) {
    for (int j = 0; j < s.m_nBrushH && c->m_nRow + j < g_WorldMap.m_nHeight; ++j)
      for (int i = 0; i < s.m_nBrushW && c->m_nCol + i < g_WorldMap.m_nWidth; ++i) {
        int x = c->m_nCol + i, y = c->m_nRow + j;
        if (bChips) {
          int nChip = s.Brush(j, i);
          if (WorldChipGraphic(nChip) >= 0 && g_WorldMap.IsInside(x, y))
            g_WorldMap.m_Chips[g_WorldMap.CellIndex(x, y)] = nChip;
        } else if (s.m_nSelIndex != -1) {
          PlaceEvent(x, y);
        }
      }
  }
  RefreshPalette();
}

// A copy of the palette event, placed at once or after the event dialog's OK; with
// "edit if placed" an event on the cell opens in the dialog instead.
void DLG_WORLDMAP::PlaceEvent(int x, int y) {
  cWorldEvent* lpPlaced = g_WorldMap.FindEventAt(x, y);
  if (lpPlaced && g_EditConfig.m_bWorldEditPlaced) {
    RunWorldEventDialog(this, lpPlaced, 0);
    return;
  }
  m_WorkEvent = g_WorldMapEditState.m_PlaceEvent;
  AssignFreeStageNumbers(&m_WorkEvent, x, y);
  if (g_EditConfig.m_bWorldEditBeforePut && !RunWorldEventDialog(this, &m_WorkEvent, 1)) return;
  g_WorldMap.PutEventAt(m_WorkEvent, x, y);
}

// The right button picks a brush from the map: the press anchors it, the release
// copies the rectangle. Cells of the rectangle outside the map become -1, which
// the pen leaves alone; the rectangle is cut to the brush.
void DLG_WORLDMAP::PickBrush(UINT uMsg) {
  cWorldMapEditState& s = g_WorldMapEditState;
  const CURSOR_RECORD* c = Cursor();
  if (uMsg == WM_RBUTTONDOWN) {
    s.StartPick(c->m_nCol, c->m_nRow, 1);
    s.m_bDragging = 1;
  } else if (uMsg == WM_RBUTTONUP && s.m_bDragging) {
    FinishPick();
  }
}

void DLG_WORLDMAP::FinishPick() {
  cWorldMapEditState& s = g_WorldMapEditState;
  const CURSOR_RECORD* c = Cursor();
  int nLeft = std::min(s.m_nAnchorX, c->m_nCol), nTop = std::min(s.m_nAnchorY, c->m_nRow);
  s.m_nBrushW = std::abs(s.m_nAnchorX - c->m_nCol) + 1;
  s.m_nBrushH = std::abs(s.m_nAnchorY - c->m_nRow) + 1;
  if (s.m_nBrushW > WORLD_BRUSH_W) s.m_nBrushW = WORLD_BRUSH_W;
  if (s.m_nBrushH > WORLD_BRUSH_H) s.m_nBrushH = WORLD_BRUSH_H;
  for (int j = 0; j < s.m_nBrushH; ++j)
    for (int i = 0; i < s.m_nBrushW; ++i) {
      int x = nLeft + i, y = nTop + j;
      s.Brush(j, i) = g_WorldMap.IsInside(x, y) ? g_WorldMap.m_Chips[g_WorldMap.CellIndex(x, y)] : -1;
    }
  RefreshPalette();
  s.SetPickMode(s.m_nTool);
  s.m_bDragging = 0;
}

// A pick dragged outside the view: the release still ends it, a second press
// abandons it, and the map scrolls towards the pointer while the button is held.
void DLG_WORLDMAP::OnIdle() {
  cWorldMapEditState& s = g_WorldMapEditState;
  if (!m_bInit || !m_hWnd || !s.m_bDragging) return;
  UpdateMouse(TRUE, 7);
  int mx = m_Mouse.m_nX, my = m_Mouse.m_nY;
  bool bOutside = mx < 0 || mx >= m_rcView.w || my < 0 || my >= m_rcView.h;
  if (!bOutside) return;
  UpdateCursorCell();
  if (s.m_bSelecting) {
    if (m_Mouse.m_bRPress) {
      s.m_bDragging = 0;
      return;
    }
    if (m_Mouse.m_bRRelease) FinishPick();
  }
  if (m_Mouse.m_bRDown) {
    AutoScrollAtEdge(&m_nScrollX, &m_nScrollY);
    UpdateCursorCell();
  }
  OnPaint();
}
