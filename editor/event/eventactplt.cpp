#include "editor/event/eventactplt.h"

#include "editor/savefailure.h"
#include "model/globals.h"
#include "model/savedalone.h"
#include "resources/editor/event_rc.h"

std::string ActPaletteSummary(const cEventActPlt& group) {
  std::string strText = "内容： ";
  for (int i = 0; i < group.m_Acts.Size(); ++i) {
    int nKind = group.m_Acts.At(i).m_nKind;
    const char* lpName = IsActionKind(nKind) ? g_ActionKindTable[nKind].m_strName.c_str() : "";
    AppendFormat(&strText, i ? " → %s" : "%s", lpName);
  }
  return strText;
}

DLG_EVENTACTPLT::DLG_EVENTACTPLT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager,
                                 VECTOR_CLASS<cEventActPlt>* lpSource, int bSelectLast)
    : DLG_CLASS(IDD_EVENTACTPLT, lpParent, 1, lpManager), m_bSelectLast(bSelectLast), m_lpSource(lpSource) {
  SetClassProc<DLG_EVENTACTPLT>();
  SetLayout(0, 0, 0, 0, 0, 0, 0, FALSE, FALSE, 0, 0, 0);
  m_EditStr.Resize(2);
  m_EditStr[0].m_Init = {IDC_EVPLT_NAME, &m_CurGroup.m_strName, 65, 64, 1, 1, nullptr};
  m_EditStr[1].m_Init = {IDC_EVPLT_COMMENT, &m_CurGroup.m_strDesc, 257, 256, 1, 1, nullptr};
  m_Label.Resize(1);
  m_Label[0].m_Init = {IDC_EVPLT_SUMMARY};
  m_Button.Resize(3);
  m_Button[0].m_Init = {IDC_EVPLT_UP};
  m_Button[1].m_Init = {IDC_EVPLT_DOWN};
  m_Button[2].m_Init = {IDC_EVPLT_DELETE};
}

DLG_EVENTACTPLT::~DLG_EVENTACTPLT() {
  if (m_hWnd && IsWindow(m_hWnd)) {
    End(0);
    if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
  }
}

void DLG_EVENTACTPLT::GroupItemText(std::string& text, int nIndex, const cEventActPlt& group) {
  FormatString(&text, "%s", group.m_strName.c_str());
}

void DLG_EVENTACTPLT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  CTRL_LIST_INIT<cEventActPlt> init = {IDC_EVPLT_LIST, 1, 1, m_lpSource, &m_Groups, &m_CurGroup, 1, 0, 999,
                                       0, 1, 0, &DLG_EVENTACTPLT::GroupItemText};
  m_GroupList.Attach(this, &init);
  m_CtrlList.PushBack(&m_GroupList);
  RegisterCtrls(&m_EditStr);
  RegisterCtrls(&m_Label);
  RegisterCtrls(&m_Button);
  int nLine = m_bSelectLast ? m_GroupList.LineCount() - 1 - 1 : 0;
  m_GroupList.SelectOnly(nLine < 0 ? 0 : nLine, TRUE);
  DataToCtrlAll();
  UpdateSummary();
  m_bInit = 1;
}

void DLG_EVENTACTPLT::UpdateSummary() {
  SetDlgItemTextA(m_hWnd, IDC_EVPLT_SUMMARY, ActPaletteSummary(m_CurGroup).c_str());
}

// Exchanges the current group with its neighbour above (-1) or below (+1).
void DLG_EVENTACTPLT::Move(int nStep) {
  int nLine = m_GroupList.GetCurSel();
  int nOther = nLine + nStep;
  if (!m_GroupList.IsElementLine(nLine) || !m_GroupList.IsElementLine(nOther)) return;
  std::swap(m_Groups.At(nLine), m_Groups.At(nOther));
  m_GroupList.Rebuild();
  m_GroupList.SelectOnly(nOther, TRUE);
}

void DLG_EVENTACTPLT::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  switch (nId) {
    case IDC_EVPLT_UP:
      Move(-1);
      break;
    case IDC_EVPLT_DOWN:
      Move(1);
      break;
    case IDC_EVPLT_DELETE:
      if (m_GroupList.Delete(-1, FALSE)) DataToCtrlOthers(&m_GroupList);
      break;
    case IDC_EVPLT_LIST:
      if (nCode == LBN_SELCHANGE) {
        m_GroupList.ReadSelection();
        DataToCtrlOthers(&m_GroupList);
      }
      break;
    case IDC_EVPLT_OK: {
      CtrlToDataAll();
      if (m_GroupList.IsElementLine(m_GroupList.m_nCurLine)) m_lpSource->At(m_GroupList.m_nCurLine) = m_CurGroup;
      g_EventActionPalette = *m_lpSource;
      const std::string strPath = SavedAlonePath(ALONE_EVENT_ACTION_PALETTE);
      if (!SaveVectorFile(&g_EventActionPalette, strPath.c_str())) ReportSaveFailure(strPath);
      End(1);
      return;
    }
    case IDC_EVPLT_CANCEL:
      End(0);
      return;
  }
  if (!m_bInit || !m_hWnd) return;
  if (nId != IDC_EVPLT_LIST && FindCommandCtrl(wParam)) {
    for (CTRL_CLASS* c : m_CtrlList)
      if (c != &m_GroupList) c->CtrlToData();
    if (m_GroupList.IsElementLine(m_GroupList.m_nCurLine)) {
      m_Groups.At(m_GroupList.m_nCurLine) = m_CurGroup;
      m_GroupList.Rebuild();
    }
  }
  UpdateSummary();
  m_GroupList.Redraw();
}

LRESULT DLG_EVENTACTPLT::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = BaseProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_CONTEXTMENU) {
    POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    m_GroupList.SelectAtPoint(&pt);
  }
  if (uMsg == WM_CLOSE) {
    End(0);
    return 1;
  }
  return r;
}
