#include "editor/dlgmoveaitemplate.h"

#include "editor/dlgenemyset.h"
#include "model/globals.h"
#include "resources/editor/enemy_rc.h"

namespace {

enum { MAX_TEMPLATES = 999 };

void MakeTemplateString(std::string& text, int nIndex, const cMoveAITemplate& t) { text = t.m_strName; }

}  // namespace

DLG_MOVEAITEMPLATE::DLG_MOVEAITEMPLATE(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, int nMode,
                                       VECTOR_CLASS<cMoveAITemplate>* lpSource)
    : DLG_CLASS(IDD_MOVEAITEMPLATE, lpParent, 1, lpManager), m_nMode(nMode), m_lpSource(lpSource) {
  SetClassProc<DLG_MOVEAITEMPLATE>();
  m_ListInit = {IDC_MOVEAITPL_LIST, 1, 1, lpSource, &m_Work, &m_Buffer, 1, 0, MAX_TEMPLATES, 0, 1, 0,
                &MakeTemplateString};
  m_EditStr.Resize(2);
  m_EditStr[0].m_Init = {IDC_MOVEAITPL_NAME, &m_Buffer.m_strName, 65, 64, 1, 1, nullptr};
  m_EditStr[1].m_Init = {IDC_MOVEAITPL_COMMENT, &m_Buffer.m_strComment, 257, 256, 1, 1, nullptr};
  m_Label.Resize(1);
  m_Label[0].m_Init = {IDC_MOVEAITPL_UNUSED};
  m_Button.Resize(3);
  m_Button[0].m_Init = {IDC_MOVEAITPL_UP};
  m_Button[1].m_Init = {IDC_MOVEAITPL_DOWN};
  m_Button[2].m_Init = {IDC_MOVEAITPL_DELETE};
}

void DLG_MOVEAITEMPLATE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_List.Attach(this, &m_ListInit);
  m_CtrlList.PushBack(&m_List);
  RegisterCtrls(&m_EditStr);
  RegisterCtrls(&m_Label);
  RegisterCtrls(&m_Button);
  int nLine = m_nMode == 1 ? m_List.GetElementLineCount() - 1 : 0;
  m_List.SelectOnly(nLine, TRUE);
  DataToCtrlAll();
  RedrawList();
  m_bInitialized = 1;
}

// Moves the current template one line up (-1) or down (1); the selection first
// shrinks to the current line.
void DLG_MOVEAITEMPLATE::MoveTemplate(int nStep) {
  int nLine = m_List.GetCurSel();
  if (nLine == -1 || m_List.IsAppendLine(nLine)) return;
  m_List.SelectOnly(nLine, TRUE);
  int nOther = nLine + nStep;
  if (nOther < 0 || nOther >= m_List.GetElementLineCount()) return;
  cMoveAITemplate kept = m_Work[nLine];
  m_Work[nLine] = m_Work[nOther];
  m_Work[nOther] = kept;
  if (nStep < 0)
    m_List.SelectPrev(TRUE);
  else
    m_List.SelectNext(TRUE);
}

// A failed write is reported; the templates in memory hold the new list anyway.
void DLG_MOVEAITEMPLATE::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  switch (nId) {
    case IDC_MOVEAITPL_OK:
      CtrlToDataAll();
      g_MoveAITemplateList = *m_lpSource;
      SaveMoveAITemplates();
      End(1);
      return;
    case IDC_MOVEAITPL_CANCEL:
      End(0);
      return;
    case IDC_MOVEAITPL_DELETE:
      if (m_List.Delete(-1, FALSE)) RefreshOthers(nId, &m_List);
      break;
    case IDC_MOVEAITPL_UP:
      if (nCode == BN_CLICKED) MoveTemplate(-1);
      break;
    case IDC_MOVEAITPL_DOWN:
      if (nCode == BN_CLICKED) MoveTemplate(1);
      break;
    case IDC_MOVEAITPL_LIST:
      if (nCode == LBN_SELCHANGE) {
        m_List.ReadSelection();
        RefreshOthers(nId, &m_List);
      }
      break;
  }
  if (m_bInitialized && m_hWnd && FindCommandCtrl(wParam)) {
    for (CTRL_CLASS* c : m_CtrlList)
      if (c->m_nType != CTRL_TYPE_LIST) c->CtrlToData();
    m_List.StoreCurrentItem();
  }
  RedrawList();
}

LRESULT DLG_MOVEAITEMPLATE::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT r = SubDialogWndProc(hWnd, uMsg, wParam, lParam);
  if (IsRightClicked()) TrackListMenu(this, &m_List, (HMENU) nullptr);  // the list has no menu
  return r;
}
