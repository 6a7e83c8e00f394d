#include "editor/dlgenemy.h"

#include "base/log.h"
#include "editor/dlgenemyset.h"
#include "editor/dlgmain.h"
#include "editor/editstate.h"
#include "editor/palettewnd.h"
#include "framework/input_dialog.h"
#include "model/globals.h"
#include "resources/editor/enemy_rc.h"
#include "resources/editor/listcmd_rc.h"

namespace {

enum { MAX_PUT_ENEMIES = 999 };

// The palette's current line while the editor runs; -1 none.
int s_nRememberedLine = -1;

const WORD kNoCommands[LIST_CMD_COUNT] = {};

}  // namespace

void MakePutEnemyString(std::string& text, int nIndex, const cPutEnemy& e) {
  if (e.m_nEnemy == 0) {
    if (e.m_nX == -1)
      text = "(--,--) 未設定";
    else
      FormatString(&text, "(%d,%d) 未設定", e.m_nX, e.m_nY);
    return;
  }
  std::string strGroup = "-";
  if (e.m_bGroup) FormatString(&strGroup, "%d", e.m_nGroup);
  const char* lpName = "";
  int nLevel = 0;
  if (e.m_nEnemy > 0 && e.m_nEnemy < g_EnemyList.Size()) {
    lpName = g_EnemyList[e.m_nEnemy].m_strName.c_str();
    nLevel = g_EnemyList[e.m_nEnemy].m_nLevel;
  }
  if (e.m_nX != -1)
    FormatString(&text, "グ%s (%d,%d) %d-%-8s LV%d ", strGroup.c_str(), e.m_nX, e.m_nY, e.m_nEnemy, lpName, nLevel);
  else
    FormatString(&text, "グ%s (--,--) %d-%-8s LV%d ", strGroup.c_str(), e.m_nEnemy, lpName, nLevel);
}

DLG_ENEMY::DLG_ENEMY(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_CLASS(IDD_ENEMY, lpParent, 1, lpManager) {
  SetClassProc<DLG_ENEMY>();
  PlacePalette(this, WNDPOS_ENEMY_PALETTE);
  m_ListInit = {IDC_ENEMY_LIST, 1, 1, nullptr, &g_Stage.m_PutEnemies, nullptr, 1, 0, MAX_PUT_ENEMIES, 0, 1, 1,
                &MakePutEnemyString};
  m_Button.Resize(1);
  m_Button[0].m_Init = {IDC_ENEMY_COUNT};
}

// Ending the window first lets it store its position.
DLG_ENEMY::~DLG_ENEMY() {
  SafeFree(&m_lpEnemySet);
  if (m_hWnd && IsWindow(m_hWnd)) End(0);
  if (m_hMenuBar) DestroyMenu(m_hMenuBar);
}

void DLG_ENEMY::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  PlaceSizedPalette(this, WNDPOS_ENEMY_PALETTE, m_hParentWnd, 10);
  ShowWindow(GetDlgItem(m_hWnd, IDC_ENEMY_PICTURE), SW_HIDE);
  m_List.Attach(this, &m_ListInit);
  m_CtrlList.PushBack(&m_List);
  RegisterCtrls(&m_Button);
  AddAccelerator(m_List.m_hWnd, IDR_LIST_ACCEL_B);
  m_List.SetKeyCommands(kNoCommands);
  m_List.SetMenuCommands(kNoCommands);
  m_hMenuBar = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_LIST_MENU_B));
  m_List.SelectOnly(s_nRememberedLine == -1 ? 0 : s_nRememberedLine, TRUE);
  DataToCtrlAll();
  RedrawList();
  SelectBrush();
  m_bInit = 1;
}

void DLG_ENEMY::SelectBrush() {
  cStageEditState& s = g_StageEditState;
  int nLine = m_List.GetCurSel();
  s_nRememberedLine = nLine;
  if (nLine != -1 && m_List.IsElementLine(nLine)) {
    s.m_nSelIndex = nLine;
    s.EnemyBrush(0, 0) = nLine;
    s.m_nBrushW = s.m_nBrushH = 1;
  } else {
    s.m_nSelIndex = -1;
    s.m_nBrushW = s.m_nBrushH = 0;
  }
}

void DLG_ENEMY::Refresh() {
  if (!m_hWnd) return;
  m_List.Rebuild();
  m_List.Redraw();
}

void DLG_ENEMY::AfterChange() {
  if (g_pDlgMain) g_pDlgMain->OnPaint();
  SelectBrush();
  g_StageEditState.m_bStageModified = 1;
}

int DLG_ENEMY::RunEnemySet() {
  int nLine = m_List.GetCurSel();
  if (nLine == -1 || !m_List.IsElementLine(nLine)) return 0;
  m_lpWndManager->EnableAll(FALSE);
  SafeFree(&m_lpEnemySet);
  m_lpEnemySet = new (std::nothrow) DLG_ENEMY_SET(this, m_lpWndManager);
  if (!m_lpEnemySet) {
    OutOfMemoryBox();
    m_lpWndManager->EnableAll(TRUE);
    return 0;
  }
  int r = (int)m_lpEnemySet->DoModal(0);
  SafeFree(&m_lpEnemySet);
  if (r == 1) Refresh();
  m_lpWndManager->EnableAll(TRUE);
  return r == 1;
}

void DLG_ENEMY::Edit() {
  int nPos = m_List.GetDataPos();
  if (nPos == -1) return;
  g_StageEditState.m_lpEditEnemy = &g_Stage.m_PutEnemies[nPos];
  RunEnemySet();
  AfterChange();
}

void DLG_ENEMY::InsertAndEdit() {
  if (m_List.GetCurSel() == -1) return;
  if (!m_List.Insert()) return;
  int nPos = m_List.GetDataPos();
  if (nPos == -1) return;
  g_StageEditState.m_lpEditEnemy = &g_Stage.m_PutEnemies[nPos];
  if (RunEnemySet()) {
    AfterChange();
    return;
  }
  m_List.Delete(-1, TRUE);
}

void DLG_ENEMY::Delete() {
  if (m_List.GetDataPos() == -1) return;
  g_pDlgMain->SaveUndoPoint();
  m_List.Delete(-1, FALSE);
  AfterChange();
}

void DLG_ENEMY::Cut() {
  if (m_List.GetDataPos() == -1) return;
  g_pDlgMain->SaveUndoPoint();
  m_List.Cut();
  AfterChange();
}

void DLG_ENEMY::Copy() {
  m_List.Copy();
  if (g_pDlgMain) g_pDlgMain->OnPaint();
}

void DLG_ENEMY::Paste() {
  if (m_List.GetCurSel() == -1 || m_List.m_Clip.Size() == 0) return;
  g_pDlgMain->SaveUndoPoint();
  for (cPutEnemy& e : m_List.m_Clip) {
    e.m_nX = -1;
    e.m_nY = -1;
  }
  m_List.Paste(m_List.m_Clip);
  AfterChange();
}

void DLG_ENEMY::SetDataCount() {
  int nCount = g_Stage.m_PutEnemies.Size();
  if (!InputNumber(this, m_lpWndManager, &nCount, 1, MAX_PUT_ENEMIES, "データ数",
                   FindCtrl(&m_Button, IDC_ENEMY_COUNT), TRUE))
    return;
  g_pDlgMain->SaveUndoPoint();
  m_List.SetCount(nCount);
  AfterChange();
}

void DLG_ENEMY::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  if (g_pDlgMain) {
    switch (nId) {
      case IDC_ENEMY_LIST:
        if (nCode == LBN_SELCHANGE) {
          m_List.ReadSelection();
          SelectBrush();
        } else if (nCode == LBN_DBLCLK) {
          Edit();
        }
        break;
      case IDC_ENEMY_EDIT:
        Edit();
        break;
      case IDC_ENEMY_INSERT:
      case IDM_LIST_KEY_INSERT:
      case IDM_LIST_INSERT:
        InsertAndEdit();
        break;
      case IDC_ENEMY_DELETE:
      case IDM_LIST_DELETE:
      case IDM_LIST_KEY_DELETE:
        Delete();
        break;
      case IDM_LIST_CUT:
      case IDM_LIST_KEY_CUT:
        Cut();
        break;
      case IDM_LIST_COPY:
      case IDM_LIST_KEY_COPY:
        Copy();
        break;
      case IDM_LIST_PASTE:
      case IDM_LIST_KEY_PASTE:
        Paste();
        break;
      case IDC_ENEMY_COUNT:
        SetDataCount();
        break;
    }
  }
  RedrawList();
}

LRESULT DLG_ENEMY::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = BaseProc(hWnd, uMsg, wParam, lParam);
  if (IsRightClicked()) TrackListMenu(this, &m_List, m_hMenuBar);
  switch (uMsg) {
    case WM_DESTROY:
      StorePalettePos(hWnd, WNDPOS_ENEMY_PALETTE);
      return 1;
    case WM_KEYDOWN:
      ForwardPaletteKey(wParam, lParam);
      return 1;  // the stage editor may have closed this palette
  }
  return r ? 1 : 0;
}
