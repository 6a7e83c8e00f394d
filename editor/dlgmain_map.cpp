// The stage editor's map view: drawing, the map cursor, the mouse and the pen tools.
#include <algorithm>
#include <cstdlib>

#include "editor/dlgchip.h"
#include "editor/dlgenemy.h"
#include "editor/dlgmain.h"
#include "editor/editorbars.h"
#include "editor/event/eventset.h"
#include "editor/picturecell.h"
#include "editor/project.h"
#include "editor/stagedraw.h"
#include "editor/stagemap.h"
#include "framework/cursor.h"
#include "framework/shell.h"
#include "model/globals.h"
#include "resources/editor/enemy_rc.h"

namespace {

enum { LINE_POSITION_LIMIT = 200 };

}  // namespace

const DLG_MAIN::TOOL_HANDLER DLG_MAIN::s_ToolHandlers[PEN_TOOL_COUNT] = {
    &DLG_MAIN::ToolPen, &DLG_MAIN::ToolLine, &DLG_MAIN::ToolRect, &DLG_MAIN::ToolFill};

int DLG_MAIN::CellX(int nCol) const { return CellToPixel(nCol - m_nScrollX); }

int DLG_MAIN::CellY(int nRow) const { return CellToPixel(nRow - m_nScrollY); }

int DLG_MAIN::FirstBrushChipUsable() { return IsChipUsable(g_StageEditState.ChipBrush(0, 0)); }

// Drawing.

void DLG_MAIN::OnPaint() { PaintMap(); }

int DLG_MAIN::DrawMap(DIB_CLASS* b) {
  b->Clear(RGB(0, 0, 0));
  b->DeletePen();
  if (!g_StageEditState.m_bStageLoaded) return 0;
  DrawStageLayers(b, m_nScrollX, m_nScrollY, m_rcView.w, m_rcView.h);
  DrawStartGroup(b);
  return 1;
}

void DLG_MAIN::DrawStartGroup(DIB_CLASS* b) {
  int nGroup = g_Stage.m_nStartGroupPos;
  if (nGroup < 0 || nGroup >= g_Stage.m_GroupPos.Size()) return;
  for (const cCellPos& c : g_Stage.m_GroupPos[nGroup].m_Cells)
    b->Blt(CellX(c.x), CellY(c.y), MAP_CELL_PIXELS, MAP_CELL_PIXELS, &g_EditorImages[IMG_ACCESSORY], 0, 64, 0);
}

void DLG_MAIN::FrameCells(DIB_CLASS* b, int nCol, int nRow, int nWidth, int nHeight) {
  b->FrameRect(CellX(nCol) + 1, CellY(nRow) + 1, CellToPixel(nWidth) - 2, CellToPixel(nHeight) - 2);
}

void DLG_MAIN::DrawCursor(DIB_CLASS* b) {
  cStageEditState& s = g_StageEditState;
  const CURSOR_RECORD* c = Cursor();
  SetCursorPen(b, s.m_nCursorKind == CURSOR_PICKING);
  switch (s.m_nCursorKind) {
    case PEN_NORMAL:
      FrameCells(b, c->m_nCol, c->m_nRow, s.m_nBrushW, s.m_nBrushH);
      break;
    case PEN_LINE:
    case PEN_RECT:
      // While the button is held, what the release will paint.
      if (!m_Mouse.m_bLDown)
        FrameCells(b, c->m_nCol, c->m_nRow, 1, 1);
      else if (s.m_nCursorKind == PEN_LINE)
        DrawLinePreview(b);
      else
        DrawRectPreview(b);
      break;
    case CURSOR_PICKING:
      FrameCells(b, std::min(s.m_nAnchorX, c->m_nCol), std::min(s.m_nAnchorY, c->m_nRow),
                 std::abs(s.m_nAnchorX - c->m_nCol) + 1, std::abs(s.m_nAnchorY - c->m_nRow) + 1);
      break;
    default:
      FrameCells(b, c->m_nCol, c->m_nRow, 1, 1);
  }
  b->DeletePen();
}

void DLG_MAIN::DrawLinePreview(DIB_CLASS* b) {
  DIB_CLASS* lpSheet = &g_EditorImages[IMG_MAPCHIP];
  int bChips = g_StageEditState.m_nEditMode == EDIT_MODE_CHIPS;
  WalkLine([&](int x, int y, int i) {
    if (!IsCellInStage(g_Stage, x, y)) return;
    int g = ChipGraphic(g_StageEditState.ChipBrush(0, i));
    if (bChips && g >= 0)
      b->Blt(CellX(x), CellY(y), MAP_CELL_PIXELS, MAP_CELL_PIXELS, lpSheet, CellToPixel(g % 8), CellToPixel(g / 8), 0);
    FrameCells(b, x, y, 1, 1);
  });
}

void DLG_MAIN::DrawRectPreview(DIB_CLASS* b) {
  cStageEditState& s = g_StageEditState;
  DIB_CLASS* lpSheet = &g_EditorImages[IMG_MAPCHIP];
  if (s.m_nEditMode == EDIT_MODE_CHIPS)
    WalkRect([&](int x, int y, int j, int i) {
      int g = ChipGraphic(s.ChipBrush(j, i));
      if (g >= 0)
        b->Blt(CellX(x), CellY(y), MAP_CELL_PIXELS, MAP_CELL_PIXELS, lpSheet, CellToPixel(g % 8), CellToPixel(g / 8),
               0);
    });
  const CURSOR_RECORD* c = Cursor();
  FrameCells(b, std::min(s.m_RectStart[0], c->m_nCol), std::min(s.m_RectStart[1], c->m_nRow),
             std::abs(s.m_RectStart[0] - c->m_nCol) + 1, std::abs(s.m_RectStart[1] - c->m_nRow) + 1);
}

// The line from the start cell's centre towards the cursor cell, one cell per
// step along the longer axis; the brush's first row repeats along it.
template <class F>
void DLG_MAIN::WalkLine(F lpfnCell) {
  cStageEditState& s = g_StageEditState;
  const CURSOR_RECORD* c = Cursor();
  double x = s.m_nLineX + 0.5, y = s.m_nLineY + 0.5;
  int i = 0, nLast = s.m_nBrushW > 0 ? s.m_nBrushW - 1 : 0;
  for (int nPainted = 0; nPainted < LINE_POSITION_LIMIT;) {
    lpfnCell((int)x, (int)y, i);
    ++nPainted;
    AddWrap(&i, 1, 0, nLast);
    if (SmoothScrollStep(&x, &y, c->m_nCol, c->m_nRow, 1.0)) {
      if (nPainted < LINE_POSITION_LIMIT) lpfnCell(c->m_nCol, c->m_nRow, i);
      return;
    }
  }
}

// The rectangle between the anchor and the cursor, row by row. The brush column
// runs on from row to row, so a width that is no multiple of the brush width
// shifts the pattern from one row to the next.
template <class F>
void DLG_MAIN::WalkRect(F lpfnCell) {
  cStageEditState& s = g_StageEditState;
  const CURSOR_RECORD* c = Cursor();
  int nLeft = std::min(s.m_RectStart[0], c->m_nCol), nTop = std::min(s.m_RectStart[1], c->m_nRow);
  int nWidth = std::abs(s.m_RectStart[0] - c->m_nCol) + 1, nHeight = std::abs(s.m_RectStart[1] - c->m_nRow) + 1;
  int nLastX = s.m_nBrushW > 0 ? s.m_nBrushW - 1 : 0, nLastY = s.m_nBrushH > 0 ? s.m_nBrushH - 1 : 0;
  int bx = 0, by = 0;
  for (int r = 0; r < nHeight && IsCellInStage(g_Stage, nLeft, nTop + r); ++r) {
    for (int k = 0; k < nWidth && IsCellInStage(g_Stage, nLeft + k, nTop + r); ++k) {
      lpfnCell(nLeft + k, nTop + r, by, bx);
      AddWrap(&bx, 1, 0, nLastX);
    }
    AddWrap(&by, 1, 0, nLastY);
  }
}

// The mouse.

void DLG_MAIN::UpdateCursorFromMouse() {
  UpdateMouse(TRUE, 1);
  int mx = m_Mouse.m_nX, my = m_Mouse.m_nY;
  CURSOR_RECORD* c = Cursor();
  bool bInside = mx >= 0 && mx < m_rcView.w && my >= 0 && my < m_rcView.h;
  if (!bInside) {
    Clamp(mx, 0, m_rcView.w - 1);
    Clamp(my, 0, m_rcView.h - 1);
  }
  int nCol = m_nScrollX + PixelToCell(mx), nRow = m_nScrollY + PixelToCell(my);
  if (bInside && !IsCellInStage(g_Stage, nCol, nRow)) return;
  if (nCol >= g_Stage.m_nWidth) nCol = g_Stage.m_nWidth - 1;
  if (nRow >= g_Stage.m_nHeight) nRow = g_Stage.m_nHeight - 1;
  c->m_nCol = nCol;
  c->m_nRow = nRow;
  c->m_nX = CellToPixel(PixelToCell(mx));
  c->m_nY = CellToPixel(PixelToCell(my));
}

void DLG_MAIN::OnMapMouse(UINT uMsg) {
  cStageEditState& s = g_StageEditState;
  if (!s.m_bStageLoaded) return;
  UpdateCursorFromMouse();
  if (IsActiveWindow()) {
    if (uMsg == WM_LBUTTONDOWN) s.m_bStageModified = 1;
    if (s.m_nTool >= 0 && s.m_nTool < PEN_TOOL_COUNT) (this->*s_ToolHandlers[s.m_nTool])(uMsg);
    if (uMsg == WM_RBUTTONDBLCLK)
      OnMapRightDoubleClick();
    else if (s.m_nEditMode != EDIT_MODE_EVENTS)
      PickBrush(uMsg);
  }
  // A drag goes on outside the view: the cursor then stays on the edge cell. A
  // dialog that the press opened has taken the release, so no drag follows it.
  // The button state is the queue's, as of the message handled now.
  bool bHeld = (GetKeyState(VK_LBUTTON) & 0x8000) || (GetKeyState(VK_RBUTTON) & 0x8000);
  if (uMsg == WM_LBUTTONDOWN || uMsg == WM_RBUTTONDOWN) {
    if (bHeld) SetCapture(m_hWnd);
    SetFocus(m_hWnd);
  } else if ((uMsg == WM_LBUTTONUP || uMsg == WM_RBUTTONUP) && !bHeld) {
    ReleaseCapture();
  }
}

// Pen tools.

void DLG_MAIN::ToolPen(UINT uMsg) {
  if (uMsg != WM_MOUSEMOVE && uMsg != WM_LBUTTONDOWN) return;
  cStageEditState& s = g_StageEditState;
  const CURSOR_RECORD* c = Cursor();
  int nMode = s.m_nEditMode;
  if (uMsg == WM_LBUTTONDOWN) {
    if (nMode == EDIT_MODE_CHIPS && !FirstBrushChipUsable()) return;
    int bEditsFirst = g_EditConfig.m_bEditBeforePut ||
                      (g_EditConfig.m_bEditPlaced && g_Stage.HasEventAt(c->m_nCol, c->m_nRow));
    if (nMode != EDIT_MODE_EVENTS || !bEditsFirst) SaveUndoPoint();
  }
  if (m_Mouse.m_bLDown) {
    for (int j = 0; j < s.m_nBrushH && IsCellInStage(g_Stage, c->m_nCol, c->m_nRow + j); ++j)
      for (int i = 0; i < s.m_nBrushW && IsCellInStage(g_Stage, c->m_nCol + i, c->m_nRow + j); ++i) {
        int x = c->m_nCol + i, y = c->m_nRow + j;
        if (nMode == EDIT_MODE_CHIPS) {
          PaintChip(&g_Stage, x, y, s.ChipBrush(j, i));
        } else if (nMode == EDIT_MODE_ENEMIES) {
          LiftPutEnemiesAt(&g_Stage, x, y);
          MovePutEnemy(&g_Stage, s.EnemyBrush(j, i), x, y);
        } else if (s.m_nSelIndex != -1) {
          PutPaletteEvent(x, y);
        }
      }
  }
  RefreshPalette();
}

void DLG_MAIN::ToolLine(UINT uMsg) {
  cStageEditState& s = g_StageEditState;
  int bChips = s.m_nEditMode == EDIT_MODE_CHIPS;
  if (uMsg == WM_LBUTTONDOWN) {
    if (bChips && !FirstBrushChipUsable()) return;
    s.m_nLineX = Cursor()->m_nCol;
    s.m_nLineY = Cursor()->m_nRow;
    SaveUndoPoint();
  } else if (uMsg == WM_LBUTTONUP && bChips) {
    WalkLine([&](int x, int y, int i) { PaintChip(&g_Stage, x, y, s.ChipBrush(0, i)); });
  }
  RefreshPalette();
}

void DLG_MAIN::ToolRect(UINT uMsg) {
  cStageEditState& s = g_StageEditState;
  const CURSOR_RECORD* c = Cursor();
  int bChips = s.m_nEditMode == EDIT_MODE_CHIPS;
  if (uMsg == WM_LBUTTONDOWN) {
    if (bChips && !FirstBrushChipUsable()) return;
    s.m_RectStart[0] = c->m_nCol;
    s.m_RectStart[1] = c->m_nRow;
    SaveUndoPoint();
  }
  if ((uMsg == WM_LBUTTONDOWN || uMsg == WM_MOUSEMOVE) && m_Mouse.m_bLDown) {
    s.m_RectEnd[0] = std::abs(s.m_RectStart[0] - c->m_nCol) + 1;
    s.m_RectEnd[1] = std::abs(s.m_RectStart[1] - c->m_nRow) + 1;
  } else if (uMsg == WM_LBUTTONUP && bChips) {
    WalkRect([&](int x, int y, int j, int i) { PaintChip(&g_Stage, x, y, s.ChipBrush(j, i)); });
  }
  RefreshPalette();
}

void DLG_MAIN::ToolFill(UINT uMsg) {
  if (uMsg != WM_LBUTTONDOWN) return;
  cStageEditState& s = g_StageEditState;
  if (s.m_nEditMode != EDIT_MODE_CHIPS || !FirstBrushChipUsable()) return;
  SaveUndoPoint();
  if (!FloodFillChips(&g_Stage, Cursor()->m_nCol, Cursor()->m_nRow, &s)) {
    OutOfMemoryBox();
    SetArrowCursor();
    return;
  }
  RefreshPalette();
}

void DLG_MAIN::PickBrush(UINT uMsg) {
  cStageEditState& s = g_StageEditState;
  const CURSOR_RECORD* c = Cursor();
  if (uMsg == WM_RBUTTONDOWN) {
    s.StartPick(c->m_nCol, c->m_nRow, CURSOR_PICKING);
  } else if (uMsg == WM_RBUTTONUP) {
    CaptureBrush(g_Stage, s.m_nEditMode, std::min(s.m_nAnchorX, c->m_nCol), std::min(s.m_nAnchorY, c->m_nRow),
                 std::abs(s.m_nAnchorX - c->m_nCol) + 1, std::abs(s.m_nAnchorY - c->m_nRow) + 1, &s, &s.m_nBrushW,
                 &s.m_nBrushH);
    SelectPickedEnemy();
    s.SetPenTool(s.m_nTool);
  }
}

// In enemy mode the enemy palette follows the brush: a 1 x 1 brush holding an
// enemy selects that enemy alone, any other brush clears the selection. 1 when
// an enemy is selected.
int DLG_MAIN::SelectPickedEnemy() {
  cStageEditState& s = g_StageEditState;
  if (s.m_nEditMode != EDIT_MODE_ENEMIES || !m_lpEnemyPalette || !m_lpEnemyPalette->m_hWnd) return 0;
  int nEnemy = s.EnemyBrush(0, 0);
  if (s.m_nBrushW != 1 || s.m_nBrushH != 1 || nEnemy < 0 || nEnemy >= g_Stage.m_PutEnemies.Size()) {
    m_lpEnemyPalette->m_List.ClearSelection();
    return 0;
  }
  m_lpEnemyPalette->m_List.SelectOnly(nEnemy, TRUE);
  return 1;
}

// In enemy mode, a placed enemy picked alone from the map is edited in the palette.
void DLG_MAIN::OnMapRightDoubleClick() {
  if (SelectPickedEnemy()) SendMessageA(m_lpEnemyPalette->m_hWnd, WM_COMMAND, IDC_ENEMY_EDIT, 0);
}

// Places a copy of the event palette's event at the cell; with the options of the
// event palette an event standing there, or the new one, is edited first.
void DLG_MAIN::PutPaletteEvent(int x, int y) {
  cStageEditState& s = g_StageEditState;
  cEvent* lpPlaced = g_Stage.FindEventAt(x, y);
  if (g_EditConfig.m_bEditPlaced && lpPlaced) {
    m_bStartEvent = 0;
    s.g_pEditEvent = lpPlaced;
    RunEventSettings();
    return;
  }
  m_NewEvent = s.m_PlaceEvent;
  if (!g_EditConfig.m_bEditBeforePut) {
    g_Stage.PutEventAt(m_NewEvent, x, y);
    return;
  }
  m_bStartEvent = 0;
  m_NewEvent.m_nX = x;
  m_NewEvent.m_nY = y;
  s.g_pEditEvent = &m_NewEvent;
  if (RunEventSettings()) g_Stage.PutEventAt(m_NewEvent, x, y);
}

int DLG_MAIN::RunEventSettings() { return RunEventSetDialog(this); }
