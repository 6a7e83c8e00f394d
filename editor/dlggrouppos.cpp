#include "editor/dlggrouppos.h"

#include "base/log.h"
#include "editor/dlgmain.h"
#include "editor/project.h"
#include "editor/stagedraw.h"
#include "editor/stagemap.h"
#include "framework/cursor.h"
#include "framework/input_dialog.h"
#include "model/globals.h"
#include "resources/editor/stage_rc.h"

extern CURSOR_CLASS g_EditorCursor;

namespace {

enum { MIN_GROUPS = 2, MAX_GROUP_LINES = 99, PICTURE_W = 640, PICTURE_H = 480, STRIP_H = 30 };

const COLORREF kGridColour = RGB(255, 255, 255);

void MakeGroupString(std::string& text, int nIndex, const cGroupPos& g) {
  FormatString(&text, "%-8s 中心座標(%d,%d)", g.m_strName.c_str(), g.m_nCenterX, g.m_nCenterY);
}

}  // namespace

// One group.

DLG_GROUPPOS_SET::DLG_GROUPPOS_SET(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, cGroupPos* lpGroup)
    : DLG_CLASS(IDD_GROUPPOS_SET, lpParent, 1, lpManager), m_lpGroup(lpGroup), m_Cells(lpGroup->m_Cells) {
  SetClassProc<DLG_GROUPPOS_SET>();
  m_EditStr.Resize(1);
  m_EditStr[0].m_Init = {IDC_GROUPPOSSET_NAME, &lpGroup->m_strName, 9, 8, 1, 1, nullptr};
  m_EditVal.Resize(2);
  m_EditVal[0].m_Init = {IDC_GROUPPOSSET_X, &lpGroup->m_nCenterX, 0, g_Stage.m_nWidth - 1, IDC_GROUPPOSSET_XSPIN, 1};
  m_EditVal[1].m_Init = {IDC_GROUPPOSSET_Y, &lpGroup->m_nCenterY, 0, g_Stage.m_nHeight - 1, IDC_GROUPPOSSET_YSPIN, 1};
  m_Button.Resize(5);
  const WORD kIds[] = {IDC_GROUPPOSSET_NAMELABEL, IDC_GROUPPOSSET_XLABEL, IDC_GROUPPOSSET_YLABEL, IDC_GROUPPOSSET_OK,
                       IDC_GROUPPOSSET_CANCEL};
  for (int i = 0; i < 5; ++i) m_Button[i].m_Init = {kIds[i]};
  SetLayout(PICTURE_W, PICTURE_H + STRIP_H, PICTURE_W, PICTURE_H + STRIP_H, PICTURE_W, PICTURE_H + STRIP_H,
            WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, FALSE, 1, 0, 3);
  m_Picture.m_Init = {IDC_GROUPPOSSET_PICTURE, PICTURE_W, PICTURE_H, -1, -1};
  if (g_pDlgMain && g_pDlgMain->m_hWnd) {
    RECT rc;
    ::GetWindowRect(g_pDlgMain->m_hWnd, &rc);
    m_nRestoreX = rc.left;
    m_nRestoreY = rc.top;
  }
}

void DLG_GROUPPOS_SET::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_hStatusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | CCS_BOTTOM, "DLG_GROUPPOS_SET", m_hWnd, 1);
  SendMessageA(m_hStatusBar, SB_SIMPLE, TRUE, 0);
  m_Picture.Attach(this, &m_Picture.m_Init);
  m_Picture.SetPos(m_rcView.x, m_rcView.y);
  m_Picture.SetSize(m_rcView.w, PictureHeight());
  RegisterCtrls(&m_EditStr);
  RegisterCtrls(&m_EditVal);
  RegisterCtrls(&m_Button);
  m_HScroll.SetRange(0, g_Stage.m_nWidth - 1);
  m_HScroll.SetPage(m_rcView.w / MAP_CELL_PIXELS);
  m_VScroll.SetRange(0, g_Stage.m_nHeight - 1);
  m_VScroll.SetPage(PictureHeight() / MAP_CELL_PIXELS);
  // The strip below the map, left to right: each control a gap after the one
  // before, each spin at the right edge of its box.
  int x = m_rcView.x, y = m_rcView.y + m_rcView.h - 25;
  struct {
    WORD m_nId;
    int m_nGap, m_nDy;
  } strip[] = {{IDC_GROUPPOSSET_NAMELABEL, 17, 0}, {IDC_GROUPPOSSET_NAME, 4, -3}, {IDC_GROUPPOSSET_XLABEL, 12, 0},
               {IDC_GROUPPOSSET_X, 4, -3},         {IDC_GROUPPOSSET_XSPIN, 0, -3}, {IDC_GROUPPOSSET_YLABEL, 8, 0},
               {IDC_GROUPPOSSET_Y, 4, -3},         {IDC_GROUPPOSSET_YSPIN, 0, -3}, {IDC_GROUPPOSSET_OK, 16, 1},
               {IDC_GROUPPOSSET_CANCEL, 8, 1}};
  for (const auto& s : strip) {
    HWND hCtrl = GetDlgItem(m_hWnd, s.m_nId);
    RECT rc;
    ::GetWindowRect(hCtrl, &rc);
    x += s.m_nGap;
    SetWindowPos(hCtrl, nullptr, x, y + s.m_nDy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    x += rc.right - rc.left;
  }
  for (CTRL_ENTRY<CTRL_EDITVAL_CLASS<int>>& e : m_EditVal)
    SendMessageA(e.m_Ctrl.m_Spin.m_hWnd, UDM_SETBUDDY, (WPARAM)e.m_Ctrl.m_hWnd, 0);
  DataToCtrlAll();
  m_bInit = 1;
}

int DLG_GROUPPOS_SET::MouseToCell() {
  int x = m_Mouse.m_nX, y = m_Mouse.m_nY;
  if (x < 0 || x >= m_rcView.w || y < 0 || y >= PictureHeight()) return 0;
  CURSOR_RECORD* c = g_EditorCursor.m_lpTop;
  c->m_nCol = m_nLeft + PixelToCell(x);
  c->m_nRow = m_nTop + PixelToCell(y);
  c->m_nX = CellToPixel(PixelToCell(x));
  c->m_nY = CellToPixel(PixelToCell(y));
  return 1;
}

int DLG_GROUPPOS_SET::EditHasFocus() {
  HWND hFocus = GetFocus();
  for (WORD nId : {IDC_GROUPPOSSET_NAME, IDC_GROUPPOSSET_X, IDC_GROUPPOSSET_Y})
    if (hFocus == GetDlgItem(m_hWnd, nId)) return 1;
  return 0;
}

void DLG_GROUPPOS_SET::OnMouseMove(WPARAM wParam, LPARAM lParam) { MouseToCell(); }

void DLG_GROUPPOS_SET::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
  if (!MouseToCell()) return;
  const CURSOR_RECORD* c = g_EditorCursor.m_lpTop;
  for (int i = 0; i < m_Cells.Size(); ++i)
    if (m_Cells[i].x == c->m_nCol && m_Cells[i].y == c->m_nRow) {
      m_Cells.EraseAt(i);
      OnPaint();
      return;
    }
  cCellPos cell;
  cell.x = c->m_nCol;
  cell.y = c->m_nRow;
  m_Cells.PushBack(cell);
  OnPaint();
}

void DLG_GROUPPOS_SET::OnPaint() {
  if (!m_bInit || !m_Picture.m_hWnd || !m_Picture.m_BackDib.m_hDC) return;
  DIB_CLASS* b = &m_Picture.m_BackDib;
  int nHeight = PictureHeight();
  b->Clear(RGB(0, 0, 0));
  DrawStageLayers(b, m_nLeft, m_nTop, m_rcView.w, nHeight);
  b->DrawGrid(0, 0, m_rcView.w, nHeight, MAP_CELL_PIXELS, MAP_CELL_PIXELS, kGridColour);
  for (const cCellPos& c : m_Cells)
    b->Blt(CellToPixel(c.x - m_nLeft), CellToPixel(c.y - m_nTop), MAP_CELL_PIXELS, MAP_CELL_PIXELS,
           &g_EditorImages[IMG_ACCESSORY], 64, 64, 0);
  m_Picture.m_FrontDib.Blt(0, 0, m_rcView.w, nHeight, b, 0, 0, 1);
  if (!m_hStatusBar) return;
  std::string strText;
  const CURSOR_RECORD* c = g_EditorCursor.m_lpTop;
  FormatString(&strText, "座標 (%d,%d)", c->m_nCol, c->m_nRow);
  SendMessageA(m_hStatusBar, SB_SETTEXTA, 255, (LPARAM)strText.c_str());
}

void DLG_GROUPPOS_SET::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_GROUPPOSSET_OK:
      CtrlToDataAll();
      m_lpGroup->m_Cells = m_Cells;
      End(1);
      break;
    case IDC_GROUPPOSSET_CANCEL:
      End(0);
      break;
  }
}

LRESULT DLG_GROUPPOS_SET::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Home and End edit the text of a focused edit box; the map does not scroll.
  if (uMsg == WM_KEYDOWN && (wParam == VK_HOME || wParam == VK_END) && EditHasFocus()) return 1;
  int r = BaseProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_CLOSE:
      End(0);
      return 1;
    case WM_HSCROLL:
      m_nLeft = m_HScroll.GetPos();
      break;
    case WM_VSCROLL:
      m_nTop = m_VScroll.GetPos();
      break;
    default:
      if (!r) return 0;
  }
  OnPaint();
  return 1;
}

// The list of groups.

DLG_GROUPPOS::DLG_GROUPPOS(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_CLASS(IDD_GROUPPOS, lpParent, 1, lpManager) {
  SetClassProc<DLG_GROUPPOS>();
  SetLayout(0, 0, 100, 100, 640, 480, 0, FALSE, FALSE, 0, 0, 0);
  if (g_Stage.m_GroupPos.Size() < MIN_GROUPS) g_Stage.m_GroupPos.Resize(MIN_GROUPS);
  m_ListInit = {IDC_GROUPPOS_LIST, 1, 1, &g_Stage.m_GroupPos, &m_Work, nullptr, 1, 1, MAX_GROUP_LINES, 1, 1, 0,
                &MakeGroupString};
  m_Button.Resize(1);
  m_Button[0].m_Init = {IDC_GROUPPOS_COUNT};
}

DLG_GROUPPOS::~DLG_GROUPPOS() {
  SafeFree(&m_lpGroupSet);
  if (m_hMenuBar) DestroyMenu(m_hMenuBar);
}

void DLG_GROUPPOS::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_GROUPPOS_PICTURE), SW_HIDE);
  m_List.Attach(this, &m_ListInit);
  m_CtrlList.PushBack(&m_List);
  RegisterCtrls(&m_Button);
  m_List.SetCommandSet(&g_ListCmdSetA);
  m_hMenuBar = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(g_ListCmdSetA.m_nMenuId));
  m_List.SelectOnly(0, TRUE);
  RedrawList();
  m_bInit = 1;
}

void DLG_GROUPPOS::Edit() {
  int nLine = m_List.GetCurSel();
  if (nLine == -1 || !m_List.IsElementLine(nLine)) return;
  m_lpWndManager->ShowAll(FALSE);
  SafeFree(&m_lpGroupSet);
  m_lpGroupSet = new (std::nothrow) DLG_GROUPPOS_SET(this, m_lpWndManager, &m_Work[nLine + 1]);
  if (!m_lpGroupSet) {
    OutOfMemoryBox();
    m_lpWndManager->ShowAll(TRUE);
    return;
  }
  INT_PTR r = m_lpGroupSet->DoModal(0);
  SafeFree(&m_lpGroupSet);
  if (r == 1) {
    m_List.Rebuild();
    m_List.Redraw();
  }
  m_lpWndManager->ShowAll(TRUE);
  // The windows shown again are disabled behind this list: it stays in front.
  SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetActiveWindow(m_hWnd);
}

void DLG_GROUPPOS::SetDataCount() {
  int nCount = m_Work.Size() - 1;
  if (!InputNumber(this, m_lpWndManager, &nCount, 1, MAX_GROUP_LINES, "データ数",
                   FindCtrl(&m_Button, IDC_GROUPPOS_COUNT), TRUE))
    return;
  if (m_List.SetCount(nCount)) DataToCtrlOthers(&m_List);
}

void DLG_GROUPPOS::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  switch (nId) {
    case IDC_GROUPPOS_OK:
      CtrlToDataAll();
      End(1);
      return;
    case IDC_GROUPPOS_CANCEL:
      End(0);
      return;
    case IDC_GROUPPOS_NEW:
      m_List.Add();
      break;
    case IDC_GROUPPOS_CLEAR:
      m_List.Clear();
      break;
    case IDC_GROUPPOS_EDIT:
      Edit();
      break;
    case IDC_GROUPPOS_LIST:
      if (nCode == LBN_SELCHANGE)
        m_List.ReadSelection();
      else if (nCode == LBN_DBLCLK)
        Edit();
      break;
    case IDC_GROUPPOS_COUNT:
      SetDataCount();
      break;
  }
  if (!m_List.OnCommand(wParam)) m_List.OnEditMenuCommand(wParam);
  RedrawList();
}

LRESULT DLG_GROUPPOS::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT r = SubDialogWndProc(hWnd, uMsg, wParam, lParam);
  if (IsRightClicked()) TrackListMenu(this, &m_List, m_hMenuBar);
  return r;
}

void RunGroupPosDialog(WND_CLASS* lpParent) {
  DLG_GROUPPOS* lpDlg = new (std::nothrow) DLG_GROUPPOS(lpParent, &g_WndManager);
  if (!lpDlg) {
    OutOfMemoryBox();
    return;
  }
  if (lpDlg->DoModal(RUN_DISABLE_ALL) == 1) {
    g_Stage.Normalize();
    g_StageEditState.m_bStageModified = 1;
  }
  delete lpDlg;
}
