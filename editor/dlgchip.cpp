#include "editor/dlgchip.h"

#include "editor/dlgmain.h"
#include "editor/editorbars.h"
#include "editor/editstate.h"
#include "editor/palettewnd.h"
#include "editor/project.h"
#include "editor/stagemap.h"
#include "model/globals.h"
#include "resources/editor/chip_rc.h"

namespace {

enum { CHIPS_PER_ROW = 8, PALETTE_WIDTH = CHIPS_PER_ROW * MAP_CELL_PIXELS, PALETTE_ROWS_DRAWN = 32 };

const DWORD kPaletteStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

// Tool-bar commands in tool order.
const WORD kToolCommands[PEN_TOOL_COUNT] = {IDM_PEN_NORMAL, IDM_PEN_LINE, IDM_PEN_RECT, IDM_PEN_FILL};
const char* const kToolTexts[PEN_TOOL_COUNT] = {"普通", "直線", "矩形", "塗り潰し"};

const char* LandName(int nChip) { return g_LandList[nChip].m_strName.c_str(); }

}  // namespace

DLG_CHIP::DLG_CHIP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_CLASS(IDD_CHIP, lpParent, 1, lpManager) {
  SetClassProc<DLG_CHIP>();
  int nWidth = PALETTE_WIDTH, nHeight = 1024;
  if (!RestoreSavedPlacement(this, g_EditConfig.m_WndPos[WNDPOS_CHIP_PALETTE], &nWidth, &nHeight) && lpParent &&
      lpParent->m_hWnd) {
    RECT rcWnd;
    ::GetWindowRect(lpParent->m_hWnd, &rcWnd);
    m_nRestoreX = rcWnd.right;
    m_nRestoreY = rcWnd.top + 8;
  }
  SetLayout(nWidth, nHeight, PALETTE_WIDTH, 32, PALETTE_WIDTH, 1024, kPaletteStyle, FALSE, TRUE, 1, 0, 2);
  m_Picture.m_Init = {IDC_CHIP_PICTURE, GetMaxWidth(), GetMaxHeight(), -1, -1};
}

DLG_CHIP::~DLG_CHIP() {}

void DLG_CHIP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_hStatusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM, "DLG_CHIP", m_hWnd, 1);
  SendMessageA(m_hStatusBar, SB_SIMPLE, TRUE, 0);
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
  LayoutPicture();
  DataToCtrlAll();
  m_bInit = 1;
}

void DLG_CHIP::LayoutPicture() {
  m_Picture.SetPos(m_rcView.x, m_rcView.y);
  m_Picture.SetSize(m_rcView.w, m_rcView.h);
  m_VScroll.SetPage(m_rcView.h / MAP_CELL_PIXELS);
}

void DLG_CHIP::FitHeight() { FitChipPalette(this, g_LandList.Size()); }

void DLG_CHIP::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  for (int i = 0; i < PEN_TOOL_COUNT; ++i)
    if (LOWORD(wParam) == kToolCommands[i]) g_StageEditState.SetPenTool(i);
}

void DLG_CHIP::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
  cStageEditState& s = g_StageEditState;
  int nChip = ChipAtPointer(*this, m_nScrollRow);
  s.m_nSelIndex = nChip;
  s.ChipBrush(0, 0) = nChip;
  s.m_nBrushW = s.m_nBrushH = 1;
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
    case WM_SIZE:
      if (m_bInit) LayoutPicture();
      break;
    case WM_CLOSE:
      break;  // the palette stays open
    case WM_KEYDOWN:
      if (!g_pDlgMain || !g_pDlgMain->m_hWnd) break;
      ForwardPaletteKey(wParam, lParam);
      return 1;  // the stage editor may have closed this palette
    case WM_VSCROLL:
      m_nScrollRow = m_VScroll.GetPos();
      break;
    case WM_MOUSEWHEEL: {
      int n = (WORD)HIWORD(wParam) / WHEEL_DELTA;
      if (n > 9) n = -1;
      ScrollRows(-n);
      break;
    }
    default:
      bHandled = 0;
  }
  if (!bHandled && !r) return 0;
  if (uMsg != WM_DESTROY) OnPaint();
  return 1;
}

void DLG_CHIP::OnPaint() {
  PaintChipPalette(this, {&g_EditorImages[IMG_MAPCHIP], g_LandList.Size(), ChipGraphic, LandName}, m_nScrollRow,
                   g_StageEditState.m_nSelIndex);
}

void FitChipPalette(DLG_CLASS* lpDlg, int nCount) {
  int nRows = nCount > 0 ? (nCount - 1) / CHIPS_PER_ROW + 1 : 1;
  int nMaxHeight = nRows * MAP_CELL_PIXELS;
  RECT rcWork;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
  if (nMaxHeight + lpDlg->m_nInnerH + lpDlg->m_nFrameH > rcWork.bottom)
    nMaxHeight = rcWork.bottom - lpDlg->m_nInnerH - lpDlg->m_nFrameH;
  lpDlg->m_rcMax.bottom = nMaxHeight;
  POINT pt = {lpDlg->m_nPosX, lpDlg->m_nPosY};
  lpDlg->GetPos(&pt);
  if (pt.y < 0) pt.y = 8;
  lpDlg->Move(pt.x, pt.y);
  lpDlg->m_VScroll.SetRange(0, nRows - 1);
  lpDlg->m_VScroll.SetPage(lpDlg->m_rcView.h / MAP_CELL_PIXELS);
}

int ChipAtPointer(const DLG_CLASS& dlg, int nScrollRow) {
  return PixelToCell(dlg.m_Mouse.m_nX) + (PixelToCell(dlg.m_Mouse.m_nY) + nScrollRow) * CHIPS_PER_ROW;
}

void PaintChipPalette(DLG_CLASS* lpDlg, const CHIP_PALETTE_VIEW& view, int nScrollRow, int nSel) {
  CTRL_PICTURE_CLASS& picture = lpDlg->m_Picture;
  if (!picture.m_hWnd || !picture.m_BackDib.m_hDC) return;
  DIB_CLASS* b = &picture.m_BackDib;
  b->Clear(RGB(0, 0, 0));
  for (int n = 0; n < PALETTE_ROWS_DRAWN * CHIPS_PER_ROW; ++n) {
    int c = n % CHIPS_PER_ROW, r = n / CHIPS_PER_ROW;
    int nChip = c + (nScrollRow + r) * CHIPS_PER_ROW;
    if (nChip >= view.m_nCount) break;
    int g = view.m_lpfnGraphic(nChip);
    if (g < 0) continue;
    b->Blt(CellToPixel(c), CellToPixel(r), MAP_CELL_PIXELS, MAP_CELL_PIXELS, view.m_lpSheet,
           CellToPixel(g % CHIPS_PER_ROW), CellToPixel(g / CHIPS_PER_ROW), 0);
  }
  if (nSel != -1) {
    b->SetPen(PS_SOLID, 2, RGB(127, 0, 255));
    b->FrameRect(CellToPixel(nSel % CHIPS_PER_ROW), CellToPixel(nSel / CHIPS_PER_ROW - nScrollRow), MAP_CELL_PIXELS,
                 MAP_CELL_PIXELS);
    b->DeletePen();
  }
  picture.m_FrontDib.Blt(0, 0, lpDlg->m_rcView.w, lpDlg->m_rcView.h, b, 0, 0, 1);
  if (!lpDlg->m_hStatusBar) return;
  std::string strText;
  if (nSel >= 0 && nSel < view.m_nCount) FormatString(&strText, "%d : %s", nSel + 1, view.m_lpfnName(nSel));
  SendMessageA(lpDlg->m_hStatusBar, SB_SETTEXTA, 255, (LPARAM)strText.c_str());
}
