#include "editor/worldchip.h"

#include "editor/dlgchip.h"
#include "editor/editorbars.h"
#include "editor/project.h"
#include "editor/stagemap.h"
#include "editor/worldmapstate.h"
#include "model/globals.h"
#include "resources/editor/worldmap_rc.h"

namespace {

enum { PALETTE_WIDTH = 8 * MAP_CELL_PIXELS };

const DWORD kPaletteStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

int WorldChipGraphicOf(int nChip) { return g_WorldMap.m_WorldChips[nChip].m_nGraphic; }
const char* WorldChipName(int nChip) { return g_WorldMap.m_WorldChips[nChip].m_strName.c_str(); }

}  // namespace

DLG_WORLDCHIP::DLG_WORLDCHIP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_CLASS(IDD_WORLDCHIP, lpParent, 1, lpManager) {
  SetClassProc<DLG_WORLDCHIP>();
  int nWidth = PALETTE_WIDTH, nHeight = 1024;
  if (!RestoreSavedPlacement(this, g_EditConfig.m_WndPos[WNDPOS_WORLDCHIP_PALETTE], &nWidth, &nHeight) && lpParent &&
      lpParent->m_hWnd) {
    RECT rcWnd;
    ::GetWindowRect(lpParent->m_hWnd, &rcWnd);
    m_nRestoreX = rcWnd.right;
    m_nRestoreY = rcWnd.top + 10;
  }
  SetLayout(nWidth, nHeight, PALETTE_WIDTH, 32, PALETTE_WIDTH, 1024, kPaletteStyle, FALSE, FALSE, 1, 0, 2);
  m_Picture.m_Init = {IDC_WORLDCHIP_PICTURE, GetMaxWidth(), GetMaxHeight(), -1, -1};
}

DLG_WORLDCHIP::~DLG_WORLDCHIP() {}

void DLG_WORLDCHIP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  FitChipPalette(this, g_WorldMap.m_WorldChips.Size());
  m_Picture.Attach(this, &m_Picture.m_Init);
  m_hStatusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM, "", m_hWnd, 1);
  SendMessageA(m_hStatusBar, SB_SIMPLE, TRUE, 0);
  LayoutPicture();
  DataToCtrlAll();
  m_bInit = 1;
}

void DLG_WORLDCHIP::LayoutPicture() {
  m_Picture.SetPos(m_rcView.x, m_rcView.y);
  m_Picture.SetSize(m_rcView.w, m_rcView.h);
  m_VScroll.SetPage(m_rcView.h / MAP_CELL_PIXELS);
}

void DLG_WORLDCHIP::OnCommand(WPARAM wParam, LPARAM lParam) { DLG_CLASS::OnCommand(wParam, lParam); }

void DLG_WORLDCHIP::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
  cWorldMapEditState& s = g_WorldMapEditState;
  int nChip = ChipAtPointer(*this, m_nScrollRow);
  s.m_nSelIndex = nChip;
  s.Brush(0, 0) = nChip;
  s.m_nBrushW = s.m_nBrushH = 1;
}

LRESULT DLG_WORLDCHIP::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = BaseProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_DESTROY: {
      RECT rc;
      ::GetWindowRect(hWnd, &rc);
      g_EditConfig.m_WndPos[WNDPOS_WORLDCHIP_PALETTE].Set(rc.left, rc.top, m_rcView.w, m_rcView.h);
      g_EditConfig.SaveToFile(g_ProjectPaths[PP_EDIT_CONFIG]);
      return 1;
    }
    case WM_SIZE:
      if (m_bInit) LayoutPicture();
      break;
    case WM_CLOSE:
      break;  // the palette lives as long as the chip mode
    case WM_VSCROLL:
      m_nScrollRow = m_VScroll.GetPos();
      break;
    default:
      if (!r) return 0;
  }
  OnPaint();
  return 1;
}

void DLG_WORLDCHIP::OnPaint() {
  PaintChipPalette(this, {&g_EditorImages[IMG_WORLDMAPCHIP], g_WorldMap.m_WorldChips.Size(), WorldChipGraphicOf,
                          WorldChipName},
                   m_nScrollRow, g_WorldMapEditState.m_nSelIndex);
}
