#include "editor/worldchip.h"

#include "editor/project.h"
#include "editor/worldmapstate.h"
#include "model/globals.h"
#include "model/savedalone.h"
#include "resources/editor/worldmap_rc.h"

namespace {

// The world map's chip list beside the world-map editor, without a tool bar; a
// click picks the world brush.
const CHIP_PALETTE_INFO kWorldPalette = {
    IDD_WORLDCHIP, WNDPOS_WORLDCHIP_PALETTE, 10, FALSE, IDC_WORLDCHIP_PICTURE,
    [] { return g_WorldMap.m_WorldChips.Size(); }, IMG_WORLDMAPCHIP,
    [](int nChip) { return g_WorldMap.m_WorldChips[nChip].m_nGraphic; },
    [](int nChip) { return g_WorldMap.m_WorldChips[nChip].m_strName.c_str(); }, &g_WorldMapEditState,
    g_WorldMapEditState.m_aBrush};

}  // namespace

DLG_WORLDCHIP::DLG_WORLDCHIP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : CHIP_PALETTE_CLASS(kWorldPalette, lpParent, lpManager) {
  SetClassProc<DLG_WORLDCHIP>();
}

DLG_WORLDCHIP::~DLG_WORLDCHIP() {
  if (m_hWnd && IsWindow(m_hWnd)) End(0);
}

void DLG_WORLDCHIP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  CreateStatus("");
  FitToChips();
  m_Picture.Attach(this, &m_Picture.m_Init);
  FinishInit();
}

void DLG_WORLDCHIP::FitToChips() { FitToCount(); }

// The window's place and view size are kept in the editor settings, written at once.
LRESULT DLG_WORLDCHIP::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = BaseProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_DESTROY) {
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    g_EditConfig.m_WndPos[WNDPOS_WORLDCHIP_PALETTE].Set(rc.left, rc.top, m_rcView.w, m_rcView.h);
    g_EditConfig.SaveToFile(SavedAlonePath(ALONE_EDIT_CONFIG).c_str());
    return 1;
  }
  if (!OnPaletteMessage(uMsg) && !r) return 0;
  OnPaint();
  return 1;
}
