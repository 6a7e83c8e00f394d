#include "editor/database/classdlg.h"

#include <new>

#include "editor/database/dbpage.h"
#include "editor/database/slotdlg.h"
#include "model/globals.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbskill_rc.h"

namespace {

// The categories of a skill type of the global table; none for a missing type.
const VECTOR_CLASS<cCateg>* TypeCategs(int nType) {
  static const VECTOR_CLASS<cCateg> s_None;
  return (unsigned)nType < (unsigned)g_SkillLists.Size() ? &g_SkillLists.At(nType).m_Categs : &s_None;
}

}  // namespace

DLG_SENSE::DLG_SENSE(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, CTRL_CLASS* lpPlace,
                     VECTOR_CLASS<int>* lpValues, int nType)
    : DLG_CLASS(IDD_SENSE, lpParent, 1, lpManager, lpPlace, TRUE), m_nType(nType), m_Work(*lpValues) {
  SetClassProc<DLG_SENSE>();
  m_ListInit = {IDC_SENSE_LIST, 1, 1, lpValues, &m_Work, nullptr, 1, 0, 999, 0, 1, 0, &ValueItemText};
}

// "%s %d": the category's name (empty for one the type lacks) and the value.
void DLG_SENSE::ValueItemText(std::string& text, int nIndex, const int& nValue) {
  const DLG_SENSE* lpDlg = static_cast<DLG_SENSE*>(LIVE_WND<DLG_SENSE>::s_pInstance);
  const VECTOR_CLASS<cCateg>* lpCategs = TypeCategs(lpDlg ? lpDlg->m_nType : -1);
  const char* lpName = nIndex < lpCategs->Size() ? lpCategs->At(nIndex).m_strName.c_str() : "";
  FormatString(&text, "%s %d", lpName, nValue);
}

void DLG_SENSE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_DB_DRAW), SW_HIDE);
  m_List.Create(this, &m_ListInit);
  m_CtrlList.PushBack(&m_List);
  m_List.SelectOnly(0, FALSE);
  DataToCtrlAll();
  m_bInit = 1;
}

void DLG_SENSE::EditValue() {
  int nPos = m_List.GetDataPos();
  if (nPos < 0 || nPos >= m_Work.Size()) return;
  int nValue = m_Work.At(nPos);
  if (!InputNumber(this, m_lpWndManager, &nValue, 0, 99, "センス", &m_List, FALSE)) return;
  m_Work.At(nPos) = nValue;
  m_List.Rebuild();
}

void DLG_SENSE::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  if (EndOnOkCancel(this, nId)) return;
  if (nId == IDC_SENSE_LIST && nCode == LBN_SELCHANGE) m_List.ReadSelection();
  if ((nId == IDC_SENSE_EDIT && nCode == BN_CLICKED) || (nId == IDC_SENSE_LIST && nCode == LBN_DBLCLK)) EditValue();
  RedrawList();
}

LRESULT DLG_SENSE::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return SubDialogWndProc(hWnd, uMsg, wParam, lParam);
}

DLG_ORGSLOT::DLG_ORGSLOT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, CTRL_CLASS* lpPlace,
                         cOrgSlotList* lpSlots, int nType)
    : DLG_CLASS(IDD_ORGSLOT, lpParent, 1, lpManager, lpPlace, TRUE), m_nType(nType), m_Work(lpSlots->m_Slots) {
  SetClassProc<DLG_ORGSLOT>();
  m_ListInit = {IDC_ORGSLOT_LIST, 1, 1, &lpSlots->m_Slots, &m_Work, nullptr, 1, 1, 99, 0, 1, 0, &SlotItemText};
  m_Check.Resize(1);
  m_Check[0].m_Init = {IDC_ORGSLOT_OWN, &lpSlots->m_bOwnSlots};
  m_Button.Resize(4);
  m_Button[0].m_Init = {IDC_DBSKILL_SLOT_ADD};
  m_Button[1].m_Init = {IDC_DBSKILL_SLOT_EDIT};
  m_Button[2].m_Init = {IDC_DBSKILL_SLOT_CLEAR};
  m_Button[3].m_Init = {IDC_DBSKILL_SLOT_COUNT};
}

DLG_ORGSLOT::~DLG_ORGSLOT() {
  if (m_hMenuBar) DestroyMenu(m_hMenuBar);
}

// "無制限", or the names of the slot's categories, each followed by a blank; a
// condition past the type's categories is first turned into one on category 0.
void DLG_ORGSLOT::SlotItemText(std::string& text, int nIndex, const cSlot& slot) {
  text.clear();
  if (slot.m_bAllCategs) {
    text = "無制限";
    return;
  }
  DLG_ORGSLOT* lpDlg = static_cast<DLG_ORGSLOT*>(LIVE_WND<DLG_ORGSLOT>::s_pInstance);
  if (!lpDlg || nIndex >= lpDlg->m_Work.Size()) return;
  const VECTOR_CLASS<cCateg>* lpCategs = TypeCategs(lpDlg->m_nType);
  for (cAcqCond& cond : lpDlg->m_Work.At(nIndex).m_AcqConds) {
    if ((unsigned)cond.m_nCateg >= (unsigned)lpCategs->Size()) cond.m_nCateg = 0;
    if (cond.m_nCateg < lpCategs->Size()) text += lpCategs->At(cond.m_nCateg).m_strName;
    text += " ";
  }
}

void DLG_ORGSLOT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_DB_DRAW), SW_HIDE);
  m_List.Create(this, &m_ListInit);
  m_CtrlList.PushBack(&m_List);
  RegisterCtrls(&m_Check);
  RegisterCtrls(&m_Button);
  AddAccelerator(m_List.m_hWnd, IDR_DBLIST_ACCEL);
  m_List.SetCommandSet(&g_ListCmdSetA);
  m_hMenuBar = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_DBLIST_MENU));
  m_List.SelectOnly(0, FALSE);
  DataToCtrlAll();
  UpdateEnables();
  m_bInit = 1;
}

void DLG_ORGSLOT::UpdateEnables() {
  BOOL bOwn = IsDlgButtonChecked(m_hWnd, IDC_ORGSLOT_OWN) == BST_CHECKED;
  for (WORD nId : {IDC_ORGSLOT_LIST, IDC_DBSKILL_SLOT_ADD, IDC_DBSKILL_SLOT_EDIT, IDC_DBSKILL_SLOT_CLEAR,
                   IDC_DBSKILL_SLOT_COUNT})
    EnableWindow(GetDlgItem(m_hWnd, nId), bOwn);
}

int DLG_ORGSLOT::EditSlot() {
  int nPos = m_List.GetDataPos();
  if (nPos < 0 || nPos >= m_Work.Size()) return 0;
  return RunModalDialog(
      new (std::nothrow) DLG_SLOT(this, m_lpWndManager, &m_List, &m_Work.At(nPos), TypeCategs(m_nType)));
}

void DLG_ORGSLOT::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  if (EndOnOkCancel(this, LOWORD(wParam))) return;
  static const WORD kButtons[4] = {IDC_DBSKILL_SLOT_ADD, IDC_DBSKILL_SLOT_CLEAR, IDC_DBSKILL_SLOT_COUNT,
                                   IDC_DBSKILL_SLOT_EDIT};
  if (TableListCommand(this, &m_List, kButtons, wParam, [this] { return EditSlot(); }) > 0) m_List.Rebuild();
  if (m_bInit) UpdateEnables();
  RedrawList();
}

LRESULT DLG_ORGSLOT::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT r = SubDialogWndProc(hWnd, uMsg, wParam, lParam);
  if (IsRightClicked() && IsDlgButtonChecked(m_hWnd, IDC_ORGSLOT_OWN) == BST_CHECKED)
    TrackListMenu(this, &m_List, m_hMenuBar);
  return r;
}
