#include "editor/selectgraphic.h"

#include "editor/project.h"
#include "base/log.h"
#include "resources/editor/selectgraphic_rc.h"

int* g_pSelectGraphicValue = nullptr;
int g_nSelectGraphicMode = 0;

namespace {

const DWORD kPickerStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// A sheet and how its cells are numbered: down the columns (nColumnLength cells
// each), or for map chips along rows of 8 in the left half and then in the right.
struct SHEET_MODE {
  int m_nSlot;
  int m_nWidth, m_nHeight;
  int m_nCellW, m_nCellH;
  int m_nColumnLength;  // 0: the map-chip numbering
};

const SHEET_MODE kModes[SELECT_GRAPHIC_MODE_COUNT] = {
    {IMG_CHARA_OVERVIEW, 768, 480, 48, 48, 10},
    {IMG_EFFECT_OVERVIEW, 1024, 512, 64, 64, 8},
    {IMG_MAPCHIP_OVERVIEW, 512, 512, 32, 32, 0},
    {IMG_EVENT_OVERVIEW, 1024, 512, 32, 32, 16},
};

enum { CHIPS_PER_ROW = 8, CHIPS_PER_HALF = 128 };

int CellIndex(const SHEET_MODE& m, int c, int r) {
  if (m.m_nColumnLength) return c * m.m_nColumnLength + r;
  return r * CHIPS_PER_ROW + c % CHIPS_PER_ROW + (c / CHIPS_PER_ROW) * CHIPS_PER_HALF;
}

POINT CellOrigin(const SHEET_MODE& m, int nIndex) {
  int c, r;
  if (m.m_nColumnLength) {
    c = nIndex / m.m_nColumnLength;
    r = nIndex % m.m_nColumnLength;
  } else {
    int k = nIndex % CHIPS_PER_HALF;
    c = k % CHIPS_PER_ROW + nIndex / CHIPS_PER_HALF * CHIPS_PER_ROW;
    r = k / CHIPS_PER_ROW;
  }
  return POINT{c * m.m_nCellW, r * m.m_nCellH};
}

int RunPicker(int nMode, int* lpValue, DLG_CLASS* lpParent, CTRL_CLASS* lpPlace) {
  g_pSelectGraphicValue = lpValue;
  g_nSelectGraphicMode = nMode;
  DLG_SELECTGRAPHIC* lpDlg = new (std::nothrow) DLG_SELECTGRAPHIC(lpParent, lpPlace);
  if (!lpDlg) {
    OutOfMemoryBox();
    return 0;
  }
  int r = (int)lpDlg->DoModal(0);
  delete lpDlg;
  return r;
}

}  // namespace

DLG_SELECTGRAPHIC::DLG_SELECTGRAPHIC(WND_CLASS* lpParent, CTRL_CLASS* lpPlace)
    : DLG_CLASS(IDD_SELECTGRAPHIC, lpParent, 1, &g_WndManager, lpPlace, TRUE),
      m_pValue(g_pSelectGraphicValue),
      m_nMode(g_nSelectGraphicMode) {
  SetClassProc<DLG_SELECTGRAPHIC>();
  if (m_nMode < 0 || m_nMode >= SELECT_GRAPHIC_MODE_COUNT) m_nMode = SELECT_GRAPHIC_CHARA;
  const SHEET_MODE& m = kModes[m_nMode];
  SetLayout(m.m_nWidth, m.m_nHeight, m.m_nWidth, m.m_nHeight, m.m_nWidth, m.m_nHeight, kPickerStyle, FALSE, FALSE, 0, 0,
            0);
  m_Picture.m_Init = {IDC_SELECTGRAPHIC_PICTURE, m.m_nWidth, m.m_nHeight, -1, -1};
}

DLG_SELECTGRAPHIC::~DLG_SELECTGRAPHIC() {}

void DLG_SELECTGRAPHIC::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Picture.Attach(this, &m_Picture.m_Init);
  m_CtrlList.PushBack(&m_Picture);
  m_Picture.SetPos(0, 0);
  DataToCtrlAll();
  m_bInit = 1;
}

void DLG_SELECTGRAPHIC::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
}

void DLG_SELECTGRAPHIC::FrameCell(DIB_CLASS* lpImage) {
  const SHEET_MODE& m = kModes[m_nMode];
  m_nCell = CellIndex(m, m_Mouse.m_nX / m.m_nCellW, m_Mouse.m_nY / m.m_nCellH);
  POINT pt = CellOrigin(m, m_nCell);
  lpImage->SetPen(PS_SOLID, 2, RGB(255, 255, 255));
  lpImage->FrameRect(pt.x, pt.y, m.m_nCellW, m.m_nCellH);
  lpImage->DeletePen();
}

void DLG_SELECTGRAPHIC::OnPaint() {
  if (!m_Picture.m_hWnd || !IsWindow(m_Picture.m_hWnd) || !m_Picture.m_BackDib.m_hDC) return;
  DIB_CLASS* b = &m_Picture.m_BackDib;
  DIB_CLASS* lpSheet = &g_EditorImages[kModes[m_nMode].m_nSlot];
  b->Clear(RGB(0, 0, 0));
  b->DeletePen();
  b->Blt(0, 0, lpSheet->m_nWidth, lpSheet->m_nHeight, lpSheet, 0, 0, 0);
  FrameCell(b);
  m_Picture.m_FrontDib.Blt(0, 0, b->m_nWidth, b->m_nHeight, b, 0, 0, 1);
}

LRESULT DLG_SELECTGRAPHIC::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = BaseProc(hWnd, uMsg, wParam, lParam);
  OnPaint();
  switch (uMsg) {
    case WM_LBUTTONDOWN:
      *m_pValue = m_nCell;
      End(1);
      return 1;
    case WM_CLOSE:
      End(0);
      return 1;
  }
  return r ? 1 : 0;
}

int OpenSelectGraphic(int* lpValue, DLG_CLASS* lpParent, CTRL_CLASS* lpPlace) {
  return RunPicker(SELECT_GRAPHIC_CHARA, lpValue, lpParent, lpPlace);
}

int OpenSelectGraphicEffect(int* lpValue, DLG_CLASS* lpParent, CTRL_CLASS* lpPlace) {
  return RunPicker(SELECT_GRAPHIC_EFFECT, lpValue, lpParent, lpPlace);
}

int OpenSelectGraphicChip(int* lpValue, DLG_CLASS* lpParent, CTRL_CLASS* lpPlace) {
  return RunPicker(SELECT_GRAPHIC_CHIP, lpValue, lpParent, lpPlace);
}

int OpenSelectGraphicEvent(int* lpValue, DLG_CLASS* lpParent, CTRL_CLASS* lpPlace) {
  return RunPicker(SELECT_GRAPHIC_EVENT, lpValue, lpParent, lpPlace);
}
