#include "editor/dlgenemyset.h"

#include "base/log.h"
#include "editor/dlgmain.h"
#include "editor/dlgmoveai.h"
#include "editor/dlgmoveaitemplate.h"
#include "editor/editstate.h"
#include "editor/savefailure.h"
#include "framework/namelist.h"
#include "model/globals.h"
#include "model/savedalone.h"
#include "resources/editor/enemy_rc.h"
#include "resources/editor/listcmd_rc.h"

namespace {

enum { MAX_MOVEAI = 10, MAX_TEMPLATES = 999 };

const char kNoTemplateText[] = "テンプレートが選択されていません！";

}  // namespace

int SaveMoveAITemplates() {
  const std::string strPath = SavedAlonePath(ALONE_MOVEAI_TEMPLATE);
  if (SaveVectorFile(&g_MoveAITemplateList, strPath.c_str())) return 1;
  ReportSaveFailure(strPath);
  return 0;
}

DLG_ENEMY_SET::DLG_ENEMY_SET(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_CLASS(IDD_ENEMYSET, lpParent, 1, lpManager), m_lpEnemy(g_StageEditState.m_lpEditEnemy) {
  SetClassProc<DLG_ENEMY_SET>();
  cPutEnemy& e = *m_lpEnemy;
  m_ListInit = {IDC_ENEMYSET_MOVEAI, 1, 1, &e.m_MoveAI, &m_MoveAIWork, nullptr, 0, 0, MAX_MOVEAI, 0, 1, 0,
                &MakeMoveAIString};
  MakeNameLists();
  m_EditVal.Resize(2);
  m_EditVal[0].m_Init = {IDC_ENEMYSET_GROUP, &e.m_nGroup, 1, 100, IDC_ENEMYSET_GROUPSPIN, 1};
  m_EditVal[1].m_Init = {IDC_ENEMYSET_ID, &e.m_nCharaId, 1, 999, IDC_ENEMYSET_IDSPIN, 1};
  m_Check.Resize(2);
  m_Check[0].m_Init = {IDC_ENEMYSET_GROUPON, &e.m_bGroup};
  m_Check[1].m_Init = {IDC_ENEMYSET_IDON, &e.m_bCharaId};
  m_Combo.Resize(2);
  m_Combo[0].m_Init = {IDC_ENEMYSET_ENEMY, &e.m_nEnemy, nullptr, &m_EnemyItems, 0, nullptr};
  m_Combo[1].m_Init = {IDC_ENEMYSET_TEMPLATE, &m_nTemplate, nullptr, &m_TemplateItems, 0, nullptr};
  m_Button.Resize(7);
  const WORD kButtons[] = {IDC_ENEMYSET_ARRANGE, IDC_ENEMYSET_LOAD,   IDC_ENEMYSET_OVERWRITE, IDC_ENEMYSET_SAVENEW,
                           IDC_ENEMYSET_INSERT,  IDC_ENEMYSET_EDIT,   IDC_ENEMYSET_DELETE};
  for (int i = 0; i < 7; ++i) m_Button[i].m_Init = {kButtons[i]};
}

DLG_ENEMY_SET::~DLG_ENEMY_SET() {
  SafeFree(&m_lpMoveAI);
  SafeFree(&m_lpTemplateDlg);
  if (m_hMenuBar) DestroyMenu(m_hMenuBar);
}

void DLG_ENEMY_SET::MakeNameLists() {
  MakeNameList(&m_EnemyItems, &g_EnemyList, "未設定", 0, 1, 3, 0);
  MakeTemplateItems();
}

void DLG_ENEMY_SET::MakeTemplateItems() {
  m_TemplateItems.Clear();
  for (const cMoveAITemplate& t : g_MoveAITemplateList) m_TemplateItems.PushBack(t.m_strName);
}

void DLG_ENEMY_SET::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_ENEMYSET_PICTURE), SW_HIDE);
  m_List.Attach(this, &m_ListInit);
  m_CtrlList.PushBack(&m_List);
  RegisterCtrls(&m_EditVal);
  RegisterCtrls(&m_Check);
  RegisterCtrls(&m_Combo);
  RegisterCtrls(&m_Button);
  m_List.SetCommandSet(&g_ListCmdSetB);
  m_hMenuBar = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_LIST_MENU_B));
  m_List.SelectOnly(0, TRUE);
  DataToCtrlAll();
  UpdateControls();
  m_bInitialized = 1;
}

void DLG_ENEMY_SET::UpdateControls() {
  EnableCtrl(&m_EditVal, IDC_ENEMYSET_GROUP, FindCtrl(&m_Check, IDC_ENEMYSET_GROUPON)->GetCheck() == BST_CHECKED);
  EnableCtrl(&m_EditVal, IDC_ENEMYSET_ID, FindCtrl(&m_Check, IDC_ENEMYSET_IDON)->GetCheck() == BST_CHECKED);
}

void DLG_ENEMY_SET::LoadTemplate(int nIndex) {
  m_MoveAIWork = g_MoveAITemplateList[nIndex].m_Rules;
  m_List.SelectOnly(0, TRUE);
  m_List.Rebuild();
}

void DLG_ENEMY_SET::RefreshTemplateList() {
  MakeTemplateItems();
  FindCtrl(&m_Combo, IDC_ENEMYSET_TEMPLATE)->SetItems(&m_TemplateItems, nullptr);
}

int DLG_ENEMY_SET::EditEntry() {
  int nLine = m_List.GetCurSel();
  if (nLine == -1 || !m_List.IsElementLine(nLine)) return 0;
  SafeFree(&m_lpMoveAI);
  m_lpMoveAI = new (std::nothrow) DLG_MOVEAI(this, m_lpWndManager, &m_MoveAIWork[nLine], &m_List);
  if (!m_lpMoveAI) {
    OutOfMemoryBox();
    return 0;
  }
  int r = (int)m_lpMoveAI->DoModal(0);
  SafeFree(&m_lpMoveAI);
  if (r == 1) {
    m_List.Rebuild();
    m_List.Redraw();
  }
  return r == 1;
}

void DLG_ENEMY_SET::InsertEntry() {
  if (!m_List.Insert()) return;
  if (EditEntry()) {
    m_List.SelectNext(FALSE);
    return;
  }
  m_List.Delete(-1, TRUE);
}

void DLG_ENEMY_SET::CmdLoadTemplate() {
  int nIndex = FindCtrl(&m_Combo, IDC_ENEMYSET_TEMPLATE)->GetCurSel();
  if (nIndex < 0 || nIndex >= g_MoveAITemplateList.Size()) {
    ErrorBoxF("%s", kNoTemplateText);
    return;
  }
  if (m_MoveAIWork.Size() > 0 &&
      ShowMessageBox(m_hWnd, "現在の設定は破棄されます。\nよろしいですか？\n", "移動AIテンプレートの読込", MB_YESNO) ==
          IDNO)
    return;
  LoadTemplate(nIndex);
}

// The templates in memory keep an overwrite whose file write failed; the next
// template save writes them.
void DLG_ENEMY_SET::CmdOverwriteTemplate() {
  int nIndex = FindCtrl(&m_Combo, IDC_ENEMYSET_TEMPLATE)->GetCurSel();
  if (nIndex < 0 || nIndex >= g_MoveAITemplateList.Size()) {
    ErrorBoxF("%s", kNoTemplateText);
    return;
  }
  std::string strText;
  FormatString(&strText, "「%s」を上書きします。\nよろしいですか？\n", m_TemplateItems[nIndex].c_str());
  if (ShowMessageBox(m_hWnd, strText.c_str(), "移動AIテンプレートの上書き保存", MB_YESNO) == IDNO) return;
  g_MoveAITemplateList[nIndex].m_Rules = m_MoveAIWork;
  SaveMoveAITemplates();
}

void DLG_ENEMY_SET::CmdSaveNewTemplate() {
  if (g_MoveAITemplateList.Size() >= MAX_TEMPLATES) {
    ErrorBoxF("%d個までしか保存できません！", MAX_TEMPLATES);
    return;
  }
  m_TemplateWork = g_MoveAITemplateList;
  cMoveAITemplate added;
  added.m_Rules = m_MoveAIWork;
  m_TemplateWork.PushBack(added);
  RunTemplateDialog(1);
}

void DLG_ENEMY_SET::RunTemplateDialog(int nMode) {
  SafeFree(&m_lpTemplateDlg);
  m_lpTemplateDlg = new (std::nothrow) DLG_MOVEAITEMPLATE(this, m_lpWndManager, nMode, &m_TemplateWork);
  if (!m_lpTemplateDlg) {
    OutOfMemoryBox();
    return;
  }
  m_lpTemplateDlg->DoModal(0);
  SafeFree(&m_lpTemplateDlg);
  RefreshTemplateList();
}

void DLG_ENEMY_SET::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  switch (nId) {
    case IDC_ENEMYSET_OK:
      if (g_pDlgMain) g_pDlgMain->SaveUndoPoint();
      CtrlToDataAll();
      End(1);
      return;
    case IDC_ENEMYSET_CANCEL:
      End(0);
      return;
    case IDC_ENEMYSET_INSERT:
      InsertEntry();
      break;
    case IDC_ENEMYSET_EDIT:
      EditEntry();
      break;
    case IDC_ENEMYSET_MOVEAI:
      if (nCode == LBN_DBLCLK)
        EditEntry();
      else if (nCode == LBN_SELCHANGE)
        m_List.ReadSelection();
      break;
    case IDC_ENEMYSET_DELETE:
      m_List.Delete(-1, FALSE);
      break;
    case IDC_ENEMYSET_LOAD:
      CmdLoadTemplate();
      break;
    case IDC_ENEMYSET_OVERWRITE:
      CmdOverwriteTemplate();
      break;
    case IDC_ENEMYSET_SAVENEW:
      CmdSaveNewTemplate();
      break;
    case IDC_ENEMYSET_ARRANGE:
      m_TemplateWork = g_MoveAITemplateList;
      RunTemplateDialog(0);
      break;
  }
  if (!m_List.OnCommand(wParam)) m_List.OnEditMenuCommand(wParam);
  if (m_bInitialized && m_hWnd) UpdateControls();
  RedrawList();
}

LRESULT DLG_ENEMY_SET::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT r = SubDialogWndProc(hWnd, uMsg, wParam, lParam);
  if (IsRightClicked()) TrackListMenu(this, &m_List, m_hMenuBar);
  return r;
}
