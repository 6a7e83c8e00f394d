#include "editor/dlgchip.h"

#include "editor/dlgmain.h"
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

int ChipRows() {
  int nRows = (g_LandList.Size() - 1) / CHIPS_PER_ROW + 1;
  return nRows < 1 ? 1 : nRows;
}

}  // namespace

DLG_CHIP::DLG_CHIP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_CLASS(IDD_CHIP, lpParent, 1, lpManager) {
  SetClassProc<DLG_CHIP>();
  const cWndPosInfo& pos = g_EditConfig.m_WndPos[WNDPOS_CHIP_PALETTE];
  int nWidth = PALETTE_WIDTH, nHeight = 1024;
  if (pos.m_bSaved) {
    m_nRestoreX = pos.m_nX;
    m_nRestoreY = pos.m_nY;
    nWidth = pos.m_nWidth;
    nHeight = pos.m_nHeight;
  } else if (lpParent && lpParent->m_hWnd) {
    RECT rcWnd, rcClient;
    ::GetWindowRect(lpParent->m_hWnd, &rcWnd);
    ::GetClientRect(lpParent->m_hWnd, &rcClient);
    m_nRestoreX = rcWnd.left + rcClient.right + 8;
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

void DLG_CHIP::FitHeight() {
  int nMaxHeight = ChipRows() * MAP_CELL_PIXELS;
  RECT rcWork;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
  if (nMaxHeight + m_nInnerH + m_nFrameH > rcWork.bottom) nMaxHeight = rcWork.bottom - m_nInnerH - m_nFrameH;
  m_rcMax.bottom = nMaxHeight;
  POINT pt = {m_nPosX, m_nPosY};
  GetPos(&pt);
  if (pt.y < 0) pt.y = 8;
  Move(pt.x, pt.y);
  m_VScroll.SetRange(0, (g_LandList.Size() - 1) / CHIPS_PER_ROW);
  m_VScroll.SetPage(m_rcView.h / MAP_CELL_PIXELS);
}

void DLG_CHIP::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  for (int i = 0; i < PEN_TOOL_COUNT; ++i)
    if (LOWORD(wParam) == kToolCommands[i]) g_StageEditState.SetPenTool(i);
}

void DLG_CHIP::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
  cStageEditState& s = g_StageEditState;
  int nChip = PixelToCell(m_Mouse.m_nX) + (PixelToCell(m_Mouse.m_nY) + m_nScrollRow) * CHIPS_PER_ROW;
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
  if (!m_Picture.m_hWnd || !m_Picture.m_BackDib.m_hDC) return;
  DIB_CLASS* b = &m_Picture.m_BackDib;
  DIB_CLASS* lpSheet = &g_EditorImages[IMG_MAPCHIP];
  int nCount = g_LandList.Size();
  b->Clear(RGB(0, 0, 0));
  for (int n = 0; n < PALETTE_ROWS_DRAWN * CHIPS_PER_ROW; ++n) {
    int c = n % CHIPS_PER_ROW, r = n / CHIPS_PER_ROW;
    int nChip = c + (m_nScrollRow + r) * CHIPS_PER_ROW;
    if (nChip >= nCount) break;
    int g = ChipGraphic(nChip);
    b->Blt(CellToPixel(c), CellToPixel(r), MAP_CELL_PIXELS, MAP_CELL_PIXELS, lpSheet, CellToPixel(g % CHIPS_PER_ROW),
           CellToPixel(g / CHIPS_PER_ROW), 0);
  }
  int nSel = g_StageEditState.m_nSelIndex;
  if (nSel != -1) {
    b->SetPen(PS_SOLID, 2, RGB(127, 0, 255));
    b->FrameRect(CellToPixel(nSel % CHIPS_PER_ROW), CellToPixel(nSel / CHIPS_PER_ROW - m_nScrollRow), MAP_CELL_PIXELS,
                 MAP_CELL_PIXELS);
    b->DeletePen();
  }
  m_Picture.m_FrontDib.Blt(0, 0, m_rcView.w, m_rcView.h, b, 0, 0, 1);
  if (!m_hStatusBar) return;
  std::string strText;
  if (nSel >= 0 && nSel < nCount) FormatString(&strText, "%d : %s", nSel + 1, g_LandList[nSel].m_strName.c_str());
  SendMessageA(m_hStatusBar, SB_SETTEXTA, 255, (LPARAM)strText.c_str());
}
