#include "editor/database/dbhelp.h"

#include "model/globals.h"

namespace {

void TopicRow(std::string& text, int, const cEdHelp& topic) { text = topic.m_strHeading; }
void PageRow(std::string& text, int, const cEdHelpText& page) { text = page.m_strText; }

enum { PAGE_LINE_CHARS = 39, PAGE_LINES = 29, HEADING_CHARS = 30 };

}  // namespace

DLG_TEXT::DLG_TEXT(DLG_CLASS* lpPage, CTRL_CLASS* lpPlace, cEdHelpText* lpText)
    : DLG_CLASS(IDD_TEXT, lpPage, 1, lpPage->m_lpWndManager, lpPlace, TRUE) {
  SetClassProc<DLG_TEXT>();
  m_EditStr.Resize(1);
  m_EditStr[0].m_Init = {IDC_TEXT_EDIT, &lpText->m_strText, 0, PAGE_LINE_CHARS, PAGE_LINES, 1, nullptr};
  m_Combo.Resize(1);
  m_Combo[0].m_Init = m_Symbol.ComboInit();
}

void DLG_TEXT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_DB_DRAW), SW_HIDE);
  RegisterCtrls(&m_EditStr);
  RegisterCtrls(&m_Combo);
  m_Symbol.AttachPreview(this);
  DataToCtrlAll();
  m_bInit = 1;
}

void DLG_TEXT::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  if (!EndOnOkCancel(this, LOWORD(wParam)) && LOWORD(wParam) == IDC_DBSYMBOL_NUMBER &&
      HIWORD(wParam) == CBN_SELCHANGE)
    OnPaint();
}

void DLG_TEXT::OnPaint() {
  // Not after End, which unbinds the controls.
  if (m_bInit && m_CtrlList.Size()) m_Symbol.Draw(this);
}

LRESULT DLG_TEXT::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return SubDialogWndProc(hWnd, uMsg, wParam, lParam);
}

DLG_DB_HELP::DLG_DB_HELP(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBPAGE<cEdHelp>(IDD_DB_HELP, lpOwner, lpManager, &g_Database.m_Helps, IDC_DBHELP_LIST, &TopicRow, 0, 999,
                          1) {
  SetClassProc<DLG_DB_HELP>();
  cEdHelp& e = m_Edit;
  m_PageInit = {IDC_DBHELP_PAGES, 1, 1, nullptr, &e.m_Texts, nullptr, 1, 1, 999, 0, 1, 0, &PageRow};
  m_EditStr.Resize(2);
  m_EditStr[0].m_Init = {IDC_DBHELP_PARENT, &e.m_strParent, HEADING_CHARS + 1, HEADING_CHARS, 1, 1, nullptr};
  m_EditStr[1].m_Init = {IDC_DBHELP_HEADING, &e.m_strHeading, HEADING_CHARS + 1, HEADING_CHARS, 1, 1, nullptr};
  m_Combo.Resize(1);
  m_Combo[0].m_Init = m_Symbol.ComboInit();
}

void DLG_DB_HELP::RegisterPageLists() {
  m_PageList.Create(this, &m_PageInit);
  m_PageList.SetCommandSet(&g_ListCmdSetB);
  m_CtrlList.PushBack(&m_PageList);
}

void DLG_DB_HELP::RegisterPageCtrls() { m_Symbol.AttachPreview(this); }

void DLG_DB_HELP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_DBPAGE<cEdHelp>::OnInitDialog(wParam, lParam);
  BindInnerList(&m_PageList, &g_ListCmdSetB);
}

int DLG_DB_HELP::OnPageCommand(WPARAM wParam) {
  static const WORD kButtons[3] = {IDC_DBHELP_INSERT, IDC_DBHELP_EDIT, IDC_DBHELP_DELETE};
  return InnerListCommand(wParam, &m_PageList, &m_Edit.m_Texts, kButtons, [this](int n) { return EditPage(n); },
                          TRUE);
}

int DLG_DB_HELP::OnRightClick(const POINT* lpPoint) {
  return DLG_DBPAGE<cEdHelp>::OnRightClick(lpPoint) || (m_hInnerMenuBar && TrackListMenu(this, &m_PageList, m_hInnerMenuBar));
}

void DLG_DB_HELP::OnPaint() {
  if (m_bInit) m_Symbol.Draw(this);
}

int DLG_DB_HELP::EditPage(int nPage) {
  if (nPage < 0 || nPage >= m_Edit.m_Texts.Size()) return 0;
  return RunModalDialog(new (std::nothrow) DLG_TEXT(this, &m_PageList, &m_Edit.m_Texts.At(nPage)));
}
