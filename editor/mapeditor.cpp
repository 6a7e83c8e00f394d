#include "editor/mapeditor.h"

#include <commctrl.h>

#include <vector>

#include "editor/editorbars.h"
#include "editor/stagemap.h"
#include "resources/editor/main_rc.h"

MAP_EDITOR_CLASS::MAP_EDITOR_CLASS(int nTemplate, WND_CLASS* lpParent, int nKind, WND_MANAGER_CLASS* lpManager,
                                   const int* lpnMapWidth, const int* lpnMapHeight, int* lpbModified)
    : DLG_CLASS(nTemplate, lpParent, nKind, lpManager),
      m_lpnMapWidth(lpnMapWidth),
      m_lpnMapHeight(lpnMapHeight),
      m_lpbModified(lpbModified) {}

MAP_EDITOR_CLASS::~MAP_EDITOR_CLASS() {
  if (m_hContextMenuBar) DestroyMenu(m_hContextMenuBar);
}

void MAP_EDITOR_CLASS::InitMapWindow(int nContextMenuId) {
  CreateBars();
  UpdateCommandStates();
  m_Picture.Attach(this, &m_Picture.m_Init);
  LayoutView();
  OnViewReady();
  AddAccelerator(m_hWnd, IDR_MAIN_ACCEL);
  m_hContextMenuBar = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(nContextMenuId));
  m_hContextMenu = GetSubMenu(m_hContextMenuBar, 0);
  DataToCtrlAll();
  m_bInit = 1;
}

void MAP_EDITOR_CLASS::CreateMapBars(const char* lpStatusText, int nStatusId, int nMenuId, int nToolBarId) {
  m_hStatusBar =
      CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM, lpStatusText, m_hWnd, nStatusId);
  SendMessageA(m_hStatusBar, SB_SIMPLE, TRUE, 0);
  SetMenu(m_hWnd, LoadMenuA(m_hInstance, MAKEINTRESOURCEA(nMenuId)));
  m_hToolBar = CreateToolbarEx(m_hWnd, WS_CHILD | WS_VISIBLE, nToolBarId, 0, nullptr, 0, nullptr, 0, 0, 0, 0, 0,
                               sizeof(TBBUTTON));
}

void MAP_EDITOR_CLASS::AddStandardButtons(const TOOL_BUTTON* lpLead, int nLead) {
  std::vector<TOOL_BUTTON> buttons(lpLead, lpLead + nLead);
  buttons.push_back(MakeToolButton(STD_FILESAVE, IDM_SAVE, BTNS_BUTTON, "上書き保存"));
  buttons.push_back(MakeToolButton(0, 0, BTNS_SEP, nullptr));
  buttons.push_back(MakeToolButton(STD_UNDO, IDM_UNDO, BTNS_BUTTON, "元に戻す"));
  buttons.push_back(MakeToolButton(STD_REDOW, IDM_REDO, BTNS_BUTTON, "やり直し"));
  buttons.push_back(MakeToolButton(0, 0, BTNS_SEP, nullptr));
  AddToolButtons(buttons.data(), (int)buttons.size());
}

void MAP_EDITOR_CLASS::SelectMode(void (*lpfnSetMode)(int), int nMode) {
  lpfnSetMode(nMode);
  SetFocus(m_hWnd);
}

void MAP_EDITOR_CLASS::SetMenuEnabled(WORD nId, BOOL bEnable) { SetMenuItemEnabled(m_hWnd, nId, bEnable); }

void MAP_EDITOR_CLASS::SetButtonState(WORD nId, BYTE nState) { SetToolButtonState(m_hToolBar, nId, nState); }

void MAP_EDITOR_CLASS::ShowUndoButtons(int nUndo, int nRedo) {
  SetButtonState(IDM_UNDO, nUndo ? TBSTATE_ENABLED : 0);
  SetButtonState(IDM_REDO, nRedo ? TBSTATE_ENABLED : 0);
}

void MAP_EDITOR_CLASS::ShowUndoMenu(int nUndo, int nRedo) {
  SetMenuEnabled(IDM_UNDO, nUndo != 0);
  SetMenuEnabled(IDM_REDO, nRedo != 0);
}

void MAP_EDITOR_CLASS::ShowUndoStates() {
  UpdateUndoButtons();
  UpdateUndoMenu();
}

void MAP_EDITOR_CLASS::CheckModeMenu(const WORD* lpIds, int nModes, int nMode) {
  HMENU hMenu = GetMenu(m_hWnd);
  if (!hMenu) return;
  for (int i = 0; i < nModes; ++i)
    CheckMenuItem(hMenu, lpIds[i], MF_BYCOMMAND | (i == nMode ? MF_CHECKED : MF_UNCHECKED));
}

void MAP_EDITOR_CLASS::ShowModeButtons(const WORD* lpIds, int nModes, int nMode, BOOL bEnabled) {
  for (int i = 0; i < nModes; ++i) {
    BYTE nState = 0;
    if (bEnabled) nState = i == nMode ? TBSTATE_CHECKED | TBSTATE_ENABLED : TBSTATE_ENABLED;
    SetButtonState(lpIds[i], nState);
  }
}

void MAP_EDITOR_CLASS::LayoutView() {
  if (!m_Picture.m_hWnd) return;
  m_Picture.SetPos(m_rcView.x, m_rcView.y);
  m_Picture.SetSize(m_rcView.w, m_rcView.h);
  m_HScroll.SetRange(0, *m_lpnMapWidth - 1);
  m_HScroll.SetPage(PixelToCell(m_rcView.w));
  m_VScroll.SetRange(0, *m_lpnMapHeight - 1);
  m_VScroll.SetPage(PixelToCell(m_rcView.h));
  m_nScrollX = m_HScroll.GetPos();
  m_nScrollY = m_VScroll.GetPos();
}

void MAP_EDITOR_CLASS::PaintMap() {
  if (!m_bInit || !m_Picture.m_hWnd || !m_Picture.m_BackDib.m_hDC) return;
  DIB_CLASS* b = &m_Picture.m_BackDib;
  if (DrawMap(b)) {
    b->DrawGrid(0, 0, m_rcView.w, m_rcView.h, MAP_CELL_PIXELS, MAP_CELL_PIXELS, RGB(255, 255, 255));
    DrawCursor(b);
  }
  m_Picture.m_FrontDib.Blt(0, 0, m_rcView.w, m_rcView.h, b, 0, 0, 1);
  ShowCursorCell(m_hStatusBar, Cursor()->m_nCol, Cursor()->m_nRow);
}

void MAP_EDITOR_CLASS::SetCursorPen(DIB_CLASS* b, bool bPicking) {
  b->SetPen(PS_SOLID, 2, bPicking ? RGB(255, 0, 128) : RGB(128, 0, 255));
}

int MAP_EDITOR_CLASS::OnViewMessage(UINT uMsg) {
  switch (uMsg) {
    case WM_SIZE:
      LayoutView();
      return 1;
    case WM_HSCROLL:
    case WM_VSCROLL:
      m_nScrollX = m_HScroll.GetPos();
      m_nScrollY = m_VScroll.GetPos();
      return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      OnMapMouse(uMsg);
      return 1;
  }
  return 0;
}

void MAP_EDITOR_CLASS::TrackEventMenu(bool bHit, bool bClip) {
  const UINT uOn = MF_BYCOMMAND | MF_ENABLED, uOff = MF_BYCOMMAND | MF_GRAYED | MF_DISABLED;
  for (WORD n : {IDM_EVENT_EDIT, IDM_EVENT_CUT, IDM_EVENT_COPY, IDM_EVENT_DELETE})
    EnableMenuItem(m_hContextMenu, n, bHit ? uOn : uOff);
  EnableMenuItem(m_hContextMenu, IDM_EVENT_PASTE, bClip ? uOn : uOff);
  g_EditorCursor.Push(1);
  UINT nId = TrackPopup(m_hContextMenu, TPM_RETURNCMD);
  if (nId)
    SendMessageA(m_hWnd, WM_COMMAND, nId, 0);
  else
    g_EditorCursor.Pop(2);
}

void MAP_EDITOR_CLASS::AfterMapResize(void (*lpfnClearUndo)()) {
  LayoutView();
  lpfnClearUndo();
  ShowUndoStates();
  RefreshPalette();
  *m_lpbModified = 1;
}
