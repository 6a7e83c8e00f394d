#include "editor/worldeventset.h"

#include "base/path.h"
#include "editor/editstate.h"
#include "editor/gvalrename.h"
#include "editor/labels.h"
#include "editor/project.h"
#include "editor/worldmap.h"
#include "framework/dlgutil.h"
#include "framework/namelist.h"
#include "model/eventvocab.h"
#include "model/globals.h"
#include "resources/editor/listcmd_rc.h"
#include "resources/editor/worldmap_rc.h"

namespace {

const int kMaxPages = 99;
const int kMaxStageNo = 999;
const int kValueLimit = 999999;

enum { PREVIEW_PIXELS = 32 };

}  // namespace

DLG_WORLDEVENT_SET::DLG_WORLDEVENT_SET(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, cWorldEvent* lpEvent,
                                       int bNewEvent)
    : DLG_CLASS(IDD_WORLDEVENT_SET, lpParent, 1, lpManager), m_lpEvent(lpEvent), m_bNewEvent(bNewEvent) {
  SetClassProc<DLG_WORLDEVENT_SET>();
  SetLayout(0, 0, 100, 100, 640, 480, 0, FALSE, FALSE, 0, 0, 0);
  if (lpEvent) m_Event = *lpEvent;
  m_Pages = m_Event.m_Pages;
  for (const std::string& s : g_CompareOpNames) m_CompareLabels.push_back(s.c_str());
  BuildLists();
  cWorldEventPage& p = m_CurPage;
  m_EditVal.Resize(4);
  m_EditVal[0].m_Init = {IDC_WEVSET_STAGENO, &p.m_nStageNo, 0, kMaxStageNo, IDC_WEVSET_STAGENO_SPIN, 1};
  m_EditVal[1].m_Init = {IDC_WEVSET_APPEAR, &p.m_nCondStage, 0, kMaxStageNo, IDC_WEVSET_APPEAR_SPIN, 1};
  m_EditVal[2].m_Init = {IDC_WEVSET_CONDVALUE, &p.m_nCondValue, -kValueLimit, kValueLimit, IDC_WEVSET_CONDVALUE_SPIN,
                         1};
  m_EditVal[3].m_Init = {IDC_WEVSET_VARVALUE, &p.m_nSetValue, -kValueLimit, kValueLimit, IDC_WEVSET_VARVALUE_SPIN, 1};
  m_EditStr.Resize(3);
  m_EditStr[0].m_Init = {IDC_WEVSET_NAME, &m_Event.m_strName, 21, 20, 1, 1, nullptr};
  m_EditStr[1].m_Init = {IDC_WEVSET_STAGENAME, &p.m_strStageName, 31, 30, 1, 1, nullptr};
  m_EditStr[2].m_Init = {IDC_WEVSET_STAGEFILE, &p.m_strStagePath, MAX_PATH + 1, MAX_PATH, 1, 1, nullptr};
  m_Check.Resize(3);
  m_Check[0].m_Init = {IDC_WEVSET_VARIATION, &p.m_bSetGVal};
  m_Check[1].m_Init = {IDC_WEVSET_PASSABLE, &p.m_bPassable};
  m_Check[2].m_Init = {IDC_WEVSET_REPLAYABLE, &p.m_bReplayable};
  m_Combo.Resize(6);
  m_Combo[0].m_Init = {IDC_WEVSET_GRAPHIC, &p.m_nGraphic, nullptr, &m_GraphicItems, 0, nullptr};
  m_Combo[1].m_Init = {IDC_WEVSET_KIND, &p.m_nKind, g_WorldEventKindNames, nullptr, 0, nullptr};
  m_Combo[2].m_Init = {IDC_WEVSET_CONDVAR, &p.m_nCondGVal, nullptr, &m_CondVarItems, 0, nullptr};
  m_Combo[3].m_Init = {IDC_WEVSET_CONDOP, &p.m_nCondOp, m_CompareLabels.data(), nullptr, 0, nullptr};
  m_Combo[4].m_Init = {IDC_WEVSET_VARVAR, &p.m_nSetGVal, nullptr, &m_VarItems, 1, nullptr};
  m_Combo[5].m_Init = {IDC_WEVSET_AFTERCLEAR, &p.m_nAfterClear, g_WorldEventAfterNames, nullptr, 0, nullptr};
  m_Preview.Resize(1);
  m_Preview[0].m_Init = {IDC_WEVSET_PREVIEW, PREVIEW_PIXELS, PREVIEW_PIXELS, -1, -1};
  m_Button.Resize(5);
  m_Button[0].m_Init = {IDC_WEVSET_PAGE_INSERT};
  m_Button[1].m_Init = {IDC_WEVSET_PAGE_DELETE};
  m_Button[2].m_Init = {IDC_WEVSET_BROWSE};
  m_Button[3].m_Init = {IDC_WEVSET_CONDVAR_RENAME};
  m_Button[4].m_Init = {IDC_WEVSET_VARVAR_RENAME};
}

DLG_WORLDEVENT_SET::~DLG_WORLDEVENT_SET() {
  if (m_hWnd && IsWindow(m_hWnd)) {
    End(0);
    if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
  }
  if (m_hMenu) DestroyMenu(m_hMenu);
}

void DLG_WORLDEVENT_SET::PageItemText(std::string& text, int nIndex, const cWorldEventPage& page) {
  FormatString(&text, "ステージ番号 %d", page.m_nStageNo);
}

// Graphic rows of the event sheet, and the common variables with and without
// the "no condition" item.
void DLG_WORLDEVENT_SET::BuildLists() {
  int nRows = g_EditorImages[IMG_WORLDEVENT].m_nHeight / PREVIEW_PIXELS;
  m_GraphicItems.Clear();
  for (int i = 0; i < nRows; ++i) {
    std::string s;
    FormatString(&s, "%d", i + 1);
    m_GraphicItems.PushBack(s);
  }
  MakeNameList(&m_CondVarItems, &g_GValList, "コモン変数条件なし", 0, 1, 3, 0);
  MakeNameList(&m_VarItems, &g_GValList);
}

void DLG_WORLDEVENT_SET::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  CTRL_LIST_INIT<cWorldEventPage> pages = {IDC_WEVSET_PAGES, 1, 1, nullptr, &m_Pages, &m_CurPage, 1, 1, kMaxPages,
                                           0, 1, 0, &DLG_WORLDEVENT_SET::PageItemText};
  m_PageList.Attach(this, &pages);
  m_PageList.SetCommandSet(&g_ListCmdSetB);
  m_CtrlList.PushBack(&m_PageList);
  RegisterCtrls(&m_EditVal);
  RegisterCtrls(&m_EditStr);
  RegisterCtrls(&m_Check);
  RegisterCtrls(&m_Combo);
  RegisterCtrls(&m_Preview);
  RegisterCtrls(&m_Button);
  AddAccelerator(m_PageList.m_hWnd, IDR_LIST_ACCEL_B);
  m_hMenu = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_LIST_MENU_B));
  m_PageList.SelectOnly(0, TRUE);
  DataToCtrlAll();
  m_PageList.Redraw();
  UpdateEnables();
  m_bReady = 1;
}

// From what the controls show: the condition's value and comparison need a
// variable; roads and walls have no stage number (shown as 0, stored so on the
// read-back) nor any of the stage's fields.
void DLG_WORLDEVENT_SET::UpdateEnables() {
  BOOL bCond = FindCtrl(&m_Combo, IDC_WEVSET_CONDVAR)->GetValue() != 0;
  EnableCtrl(&m_EditVal, IDC_WEVSET_CONDVALUE, bCond);
  EnableCtrl(&m_Combo, IDC_WEVSET_CONDOP, bCond);
  BOOL bStage = FindCtrl(&m_Combo, IDC_WEVSET_KIND)->GetValue() == WEVENT_STAGE;
  CTRL_EDITVAL_CLASS<int>* lpStageNo = FindCtrl(&m_EditVal, IDC_WEVSET_STAGENO);
  lpStageNo->Enable(bStage);
  if (!bStage) lpStageNo->Refresh(0);
  EnableCtrl(&m_EditStr, IDC_WEVSET_STAGENAME, bStage);
  EnableCtrl(&m_EditStr, IDC_WEVSET_STAGEFILE, bStage);
  EnableCtrl(&m_Check, IDC_WEVSET_VARIATION, bStage);
  EnableCtrl(&m_Check, IDC_WEVSET_PASSABLE, bStage);
  EnableCtrl(&m_Check, IDC_WEVSET_REPLAYABLE, bStage);
  EnableCtrl(&m_Combo, IDC_WEVSET_AFTERCLEAR, bStage);
  BOOL bVariation = bStage && FindCtrl(&m_Check, IDC_WEVSET_VARIATION)->GetCheck() == BST_CHECKED;
  EnableCtrl(&m_Combo, IDC_WEVSET_VARVAR, bVariation);
  EnableCtrl(&m_Button, IDC_WEVSET_VARVAR_RENAME, bVariation);
  EnableCtrl(&m_EditVal, IDC_WEVSET_VARVALUE, bVariation);
}

void DLG_WORLDEVENT_SET::StorePage() {
  if (!m_PageList.IsElementLine(m_PageList.m_nCurLine)) return;
  m_Pages.At(m_PageList.m_nCurLine) = m_CurPage;
  m_PageList.Rebuild();
  m_PageList.Redraw();
}

void DLG_WORLDEVENT_SET::ShowCurrentPage() {
  DataToCtrlOthers(&m_PageList);
  DrawPreview();
}

void DLG_WORLDEVENT_SET::ChooseStageFile() {
  char szPath[MAX_PATH] = "";
  std::string strFilter;
  MakeFileFilter(&strFilter, "StageFile ( *.stg2 )", "*.stg2");
  if (!OpenFileDialog(m_hWnd, szPath, MAX_PATH, "data\\stg", "ステージファイルの選択", strFilter.c_str(), "stg2"))
    return;
  if (!MakeRelativePath(szPath)) return;
  std::string strPath = szPath;
  FindCtrl(&m_EditStr, IDC_WEVSET_STAGEFILE)->SetText(&strPath);
}

// The new name is in g_GValList at once and written to its file at once, whatever
// becomes of this dialog; both variable lists show it.
void DLG_WORLDEVENT_SET::RenameVariable(WORD nCombo, WORD nButton) {
  if (!RenameCommonVariable(this, FindCtrl(&m_Combo, nCombo)->GetValue(), FindCtrl(&m_Button, nButton), FALSE))
    return;
  BuildLists();
  FindCtrl(&m_Combo, IDC_WEVSET_CONDVAR)->SetItems(&m_CondVarItems, nullptr);
  FindCtrl(&m_Combo, IDC_WEVSET_VARVAR)->SetItems(&m_VarItems, nullptr);
  SaveCommonVariableNames();
}

void DLG_WORLDEVENT_SET::OnOk() {
  m_Event.m_Pages = m_Pages;
  if (g_pDlgWorldMap) g_pDlgWorldMap->SaveUndoPoint();
  if (m_lpEvent) *m_lpEvent = m_Event;
  g_StageEditState.m_bWorldMapModified = 1;
  End(1);
}

void DLG_WORLDEVENT_SET::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  switch (nId) {
    case IDC_WEVSET_OK:
      CtrlToDataAll();
      StorePage();
      OnOk();
      return;
    case IDC_WEVSET_CANCEL:
      End(0);
      return;
    case IDC_WEVSET_GRAPHIC:
    case IDC_WEVSET_STAGENO:
      DrawPreview();
      break;
    case IDC_WEVSET_PAGE_INSERT:
      if (m_PageList.Insert()) ShowCurrentPage();
      break;
    case IDC_WEVSET_PAGE_DELETE:
      if (m_PageList.Delete(-1, FALSE)) ShowCurrentPage();
      break;
    case IDC_WEVSET_BROWSE:
      if (nCode == BN_CLICKED) ChooseStageFile();
      break;
    case IDC_WEVSET_CONDVAR_RENAME:
      RenameVariable(IDC_WEVSET_CONDVAR, nId);
      break;
    case IDC_WEVSET_VARVAR_RENAME:
      RenameVariable(IDC_WEVSET_VARVAR, nId);
      break;
    case IDC_WEVSET_PAGES:
      if (nCode == LBN_SELCHANGE) {
        m_PageList.ReadSelection();
        ShowCurrentPage();
      }
      break;
    default:
      if (m_PageList.OnCommand(wParam) || m_PageList.OnEditMenuCommand(wParam)) ShowCurrentPage();
      break;
  }
  if (!m_bReady || !m_hWnd) return;
  if (nId != IDC_WEVSET_STAGENO) UpdateEnables();
  if (nId != IDC_WEVSET_PAGES && FindCommandCtrl(wParam)) {
    CtrlToDataAll();
    StorePage();
  }
  RedrawList();
}

LRESULT DLG_WORLDEVENT_SET::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = BaseProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_CONTEXTMENU:
      TrackListMenuAt(this, &m_PageList, m_hMenu, lParam);
      r = 1;
      break;
    case WM_CLOSE:
      End(0);
      return 1;
  }
  if (!r) return 0;
  if (m_bReady && uMsg != WM_DESTROY) OnPaint();
  return 1;
}

void DLG_WORLDEVENT_SET::OnPaint() {
  if (m_bReady) DrawPreview();
}

// The cell of the event sheet the map shows: column 0 with a stage number, column
// 1 without, as the number edit shows it.
void DLG_WORLDEVENT_SET::DrawPreview() {
  CTRL_PICTURE_CLASS* p = &m_Preview[0].m_Ctrl;
  if (!p->m_hWnd || !p->m_BackDib.m_hDC) return;
  p->m_BackDib.Clear(RGB(0, 0, 0));
  char szText[32] = "";
  GetDlgItemTextA(m_hWnd, IDC_WEVSET_STAGENO, szText, sizeof szText);
  int nGraphic = FindCtrl(&m_Combo, IDC_WEVSET_GRAPHIC)->GetValue();
  int nColumn = atoi(szText) != 0 ? 0 : PREVIEW_PIXELS;
  p->m_BackDib.Blt(0, 0, PREVIEW_PIXELS, PREVIEW_PIXELS, &g_EditorImages[IMG_WORLDEVENT], nColumn,
                   nGraphic * PREVIEW_PIXELS, 1);
  p->m_FrontDib.Blt(0, 0, PREVIEW_PIXELS, PREVIEW_PIXELS, &p->m_BackDib, 0, 0, 1);
}

int RunWorldEventDialog(WND_CLASS* lpParent, cWorldEvent* lpEvent, int bNewEvent) {
  DLG_WORLDEVENT_SET* lpDlg = new (std::nothrow) DLG_WORLDEVENT_SET(lpParent, &g_WndManager, lpEvent, bNewEvent);
  if (!lpDlg) {
    OutOfMemoryBox();
    return 0;
  }
  int r = (int)lpDlg->DoModal(RUN_DISABLE_ALL);
  delete lpDlg;
  return r == 1;
}
