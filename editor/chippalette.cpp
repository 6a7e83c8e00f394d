#include "editor/chippalette.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "base/util.h"
#include "editor/editorbars.h"
#include "editor/palettewnd.h"
#include "editor/project.h"
#include "editor/stagemap.h"
#include "model/globals.h"

namespace {

enum { CHIPS_PER_ROW = 8, PALETTE_WIDTH = CHIPS_PER_ROW * MAP_CELL_PIXELS, PALETTE_ROWS_DRAWN = 32 };

const DWORD kPaletteStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

}  // namespace

CHIP_PALETTE_CLASS::CHIP_PALETTE_CLASS(const CHIP_PALETTE_INFO& info, WND_CLASS* lpParent,
                                       WND_MANAGER_CLASS* lpManager)
    : DLG_CLASS(info.m_nTemplate, lpParent, 1, lpManager), m_Info(info) {
  int nWidth = PALETTE_WIDTH, nHeight = 1024;
  RestoreSavedPlacement(this, g_EditConfig.m_WndPos[info.m_nPosSlot], &nWidth, &nHeight);
  SetLayout(nWidth, nHeight, PALETTE_WIDTH, 32, PALETTE_WIDTH, 1024, kPaletteStyle, FALSE, info.m_bToolBar, 1, 0, 2);
  m_Picture.m_Init = {info.m_nPictureId, GetMaxWidth(), GetMaxHeight(), -1, -1};
}

int CHIP_PALETTE_CLASS::WindowWidth() {
  RECT rc = {0, 0, PALETTE_WIDTH + GetSystemMetrics(SM_CXVSCROLL), 0};
  AdjustWindowRect(&rc, kPaletteStyle, FALSE);
  return rc.right - rc.left;
}

void CHIP_PALETTE_CLASS::CreateStatus(const char* lpText) {
  m_hStatusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM, lpText, m_hWnd, 1);
  SendMessageA(m_hStatusBar, SB_SIMPLE, TRUE, 0);
}

void CHIP_PALETTE_CLASS::FinishInit() {
  PlaceSizedPalette(this, m_Info.m_nPosSlot, m_hParentWnd, m_Info.m_nTopGap);
  // The tool and status bars came after the scroll bar was placed. A palette that
  // opens at its saved size gets no WM_SIZE to move the bar beside the chips, so
  // the layout of one runs here.
  RECT rc;
  ::GetClientRect(m_hWnd, &rc);
  SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
  LayoutPicture();
  DataToCtrlAll();
  m_bInit = 1;
}

void CHIP_PALETTE_CLASS::LayoutPicture() {
  m_Picture.SetPos(m_rcView.x, m_rcView.y);
  m_Picture.SetSize(m_rcView.w, m_rcView.h);
  m_VScroll.SetPage(m_rcView.h / MAP_CELL_PIXELS);
}

void CHIP_PALETTE_CLASS::FitToCount() {
  int nCount = m_Info.m_lpfnCount();
  int nRows = nCount > 0 ? (nCount - 1) / CHIPS_PER_ROW + 1 : 1;
  int nMaxHeight = nRows * MAP_CELL_PIXELS;
  // The bars made since the layout was set count in the window's height.
  ReadStyle();
  RECT rcWork;
  WindowWorkArea(m_hWnd, &rcWork);
  int nWorkHeight = rcWork.bottom - rcWork.top;
  if (nMaxHeight + m_nInnerH + m_nFrameH > nWorkHeight) nMaxHeight = nWorkHeight - m_nInnerH - m_nFrameH;
  m_rcMax.bottom = nMaxHeight;
  POINT pt = {m_nPosX, m_nPosY};
  GetPos(&pt);
  int x = pt.x, y = pt.y < 0 ? 8 : pt.y;
  int nHeight = std::min((int)m_rcWindow.bottom, nMaxHeight + m_nInnerH + m_nFrameH);
  KeepInWorkArea(&x, &y, m_rcWindow.right, nHeight);
  Move(x, y);
  m_VScroll.SetRange(0, nRows - 1);
  m_VScroll.SetPage(m_rcView.h / MAP_CELL_PIXELS);
}

int CHIP_PALETTE_CLASS::OnPaletteMessage(UINT uMsg) {
  switch (uMsg) {
    case WM_SIZE:
      if (m_bInit) LayoutPicture();
      return 1;
    case WM_CLOSE:
      return 1;
    case WM_VSCROLL:
      m_nScrollRow = m_VScroll.GetPos();
      return 1;
  }
  return 0;
}

void CHIP_PALETTE_CLASS::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
  int nChip = PixelToCell(m_Mouse.m_nX) + (PixelToCell(m_Mouse.m_nY) + m_nScrollRow) * CHIPS_PER_ROW;
  cMapEditState* s = m_Info.m_lpState;
  s->m_nSelIndex = nChip;
  *m_Info.m_lpFirstBrushCell = nChip;
  s->m_nBrushW = s->m_nBrushH = 1;
}

void CHIP_PALETTE_CLASS::OnPaint() {
  if (!m_Picture.m_hWnd || !m_Picture.m_BackDib.m_hDC) return;
  int nCount = m_Info.m_lpfnCount(), nSel = m_Info.m_lpState->m_nSelIndex;
  DIB_CLASS* b = &m_Picture.m_BackDib;
  b->Clear(RGB(0, 0, 0));
  for (int n = 0; n < PALETTE_ROWS_DRAWN * CHIPS_PER_ROW; ++n) {
    int c = n % CHIPS_PER_ROW, r = n / CHIPS_PER_ROW;
    int nChip = c + (m_nScrollRow + r) * CHIPS_PER_ROW;
    if (nChip >= nCount) break;
    int g = m_Info.m_lpfnGraphic(nChip);
    if (g < 0) continue;
    b->Blt(CellToPixel(c), CellToPixel(r), MAP_CELL_PIXELS, MAP_CELL_PIXELS, &g_EditorImages[m_Info.m_nSheet],
           CellToPixel(g % CHIPS_PER_ROW), CellToPixel(g / CHIPS_PER_ROW), 0);
  }
  if (nSel != -1) {
    b->SetPen(PS_SOLID, 2, RGB(127, 0, 255));
    b->FrameRect(CellToPixel(nSel % CHIPS_PER_ROW), CellToPixel(nSel / CHIPS_PER_ROW - m_nScrollRow), MAP_CELL_PIXELS,
                 MAP_CELL_PIXELS);
    b->DeletePen();
  }
  m_Picture.m_FrontDib.Blt(0, 0, m_rcView.w, m_rcView.h, b, 0, 0, 1);
  if (!m_hStatusBar) return;
  std::string strText;
  if (nSel >= 0 && nSel < nCount) FormatString(&strText, "%d : %s", nSel + 1, m_Info.m_lpfnName(nSel));
  SendMessageA(m_hStatusBar, SB_SETTEXTA, 255, (LPARAM)strText.c_str());
}
