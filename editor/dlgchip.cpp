#include "editor/dlgchip.h"

#include <commctrl.h>

#include "editor/dlgmain.h"
#include "editor/editstate.h"
#include "editor/palettewnd.h"
#include "editor/project.h"
#include "editor/stagemap.h"
#include "model/globals.h"
#include "resources/editor/chip_rc.h"

namespace {

// The terrain table's chips beside the stage editor; a click picks the chip brush.
const CHIP_PALETTE_INFO kLandPalette = {
    IDD_CHIP, WNDPOS_CHIP_PALETTE, 8, TRUE, IDC_CHIP_PICTURE, [] { return g_LandList.Size(); }, IMG_MAPCHIP,
    ChipGraphic, [](int nChip) { return g_LandList[nChip].m_strName.c_str(); }, &g_StageEditState,
    g_StageEditState.m_aChipBrush};

// Tool-bar commands in tool order.
const WORD kToolCommands[PEN_TOOL_COUNT] = {IDM_PEN_NORMAL, IDM_PEN_LINE, IDM_PEN_RECT, IDM_PEN_FILL};
const char* const kToolTexts[PEN_TOOL_COUNT] = {"普通", "直線", "矩形", "塗り潰し"};

}  // namespace

DLG_CHIP::DLG_CHIP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : CHIP_PALETTE_CLASS(kLandPalette, lpParent, lpManager) {
  SetClassProc<DLG_CHIP>();
}

DLG_CHIP::~DLG_CHIP() {
  if (m_hWnd && IsWindow(m_hWnd)) End(0);
}

void DLG_CHIP::FitHeight() { FitToCount(); }

void DLG_CHIP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  CreateStatus("DLG_CHIP");
  m_hToolBar = CreateToolbarEx(m_hWnd, WS_CHILD | WS_VISIBLE, IDC_CHIP_TOOLBAR, 0,
                               nullptr, 0, nullptr, 0, 0, 0, 0, 0, sizeof(TBBUTTON));
  TOOL_BUTTON buttons[PEN_TOOL_COUNT];
  for (int i = 0; i < PEN_TOOL_COUNT; ++i) {
    ClearToolButton(&buttons[i]);
    buttons[i].m_Button.iBitmap = i;
    buttons[i].m_Button.idCommand = kToolCommands[i];
    buttons[i].m_Button.fsState = TBSTATE_ENABLED;
    buttons[i].m_Button.fsStyle = BTNS_CHECKGROUP;
    buttons[i].m_lpTip = kToolTexts[i];
  }
  AddToolBitmap(buttons, PEN_TOOL_COUNT, "e_image\\ToolBar_Pen.bmp");
  int nTool = g_StageEditState.m_nTool;
  if (nTool >= 0 && nTool < PEN_TOOL_COUNT)
    SendMessageA(m_hToolBar, TB_CHECKBUTTON, kToolCommands[nTool], MAKELONG(TRUE, 0));
  FitHeight();
  m_Picture.Attach(this, &m_Picture.m_Init);
  FinishInit();
}

void DLG_CHIP::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  for (int i = 0; i < PEN_TOOL_COUNT; ++i)
    if (LOWORD(wParam) == kToolCommands[i]) g_StageEditState.SetPenTool(i);
}

void DLG_CHIP::ScrollRows(int nRows) {
  m_VScroll.ScrollBy(nRows);
  m_nScrollRow = m_VScroll.GetPos();
}

LRESULT DLG_CHIP::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = BaseProc(hWnd, uMsg, wParam, lParam);
  int bHandled = 1;
  switch (uMsg) {
    case WM_DESTROY:
      StorePalettePos(hWnd, WNDPOS_CHIP_PALETTE);
      break;
    case WM_KEYDOWN:
      if (!g_pDlgMain || !g_pDlgMain->m_hWnd) break;
      ForwardPaletteKey(wParam, lParam);
      return 1;  // the stage editor may have closed this palette
    case WM_MOUSEWHEEL: {
      int n = (WORD)HIWORD(wParam) / WHEEL_DELTA;
      if (n > 9) n = -1;
      ScrollRows(-n);
      break;
    }
    default:
      bHandled = OnPaletteMessage(uMsg);
  }
  if (!bHandled && !r) return 0;
  if (uMsg != WM_DESTROY) OnPaint();
  return 1;
}
