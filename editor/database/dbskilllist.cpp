#include "editor/database/dbskilllist.h"

#include <new>

#include "editor/database/dblabels.h"
#include "editor/database/dbskill.h"
#include "editor/database/slotdlg.h"
#include "framework/namelist.h"
#include "model/globals.h"
#include "resources/editor/dbskill_rc.h"

namespace {

// Menu commands, confirmation commands and scene flags: the control of each entry.
const WORD kSceneIds[SKILL_SCENE_COUNT] = {IDC_DBSKILL_SCENE_ALL,      IDC_DBSKILL_SCENE_STOCK,
                                           IDC_DBSKILL_SCENE_SHOP,     0,
                                           IDC_DBSKILL_SCENE_MAP,      IDC_DBSKILL_SCENE_AUTO,
                                           IDC_DBSKILL_SCENE_MAPSKILL, IDC_DBSKILL_SCENE_MAPSTOCK,
                                           IDC_DBSKILL_SCENE_SKILL,    IDC_DBSKILL_SCENE_QUICK,
                                           IDC_DBSKILL_SCENE_BATTLESTOCK};
enum { MENU_CMD_COUNT = 7 };

int* CmdShown(cCmd& cmd) { return &cmd.m_bShown; }
std::string* CmdName(cCmd& cmd) { return &cmd.m_strName; }
int* SceneFlag(int& nFlag) { return &nFlag; }

DLG_DBSKILLLIST* LivePage() { return static_cast<DLG_DBSKILLLIST*>(LIVE_WND<DLG_DBSKILLLIST>::s_pInstance); }

}  // namespace

DLG_DBSKILLLIST::DLG_DBSKILLLIST(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBPAGE<cSkillList>(IDD_DBSKILLLIST, lpOwner, lpManager, &g_SkillLists, IDC_DBSKILL_LIST,
                             &SkillListItemText, 0, SKILL_TYPE_MAX) {
  SetClassProc<DLG_DBSKILLLIST>();
  cSkillList& e = m_Edit;
  m_CategInit = {IDC_DBSKILL_CATEGS, 1, 1, nullptr, &e.m_Categs, nullptr, 1, 1, 99, 0, 1, 0, &CategItemText};
  m_SlotInit = {IDC_DBSKILL_SLOTS, 1, 1, nullptr, &e.m_Slots, nullptr, 1, 1, 99, 0, 1, 0, &SlotItemText};
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_DBSKILL_RESERVENUM, &e.m_nReserveCount, 1, 999, IDC_DBSKILL_RESERVENUM_SPIN, 1};
  m_EditStr.Resize(2);
  m_EditStr[0].m_Init = {IDC_DBSKILL_NAME, &e.m_strName, 13, 12, 1, 1, nullptr};
  m_EditStr[1].m_Init = {IDC_DBSKILL_SENSENAME, &e.m_strSenseLabel, 7, 6, 1, 1, nullptr};
  const struct {
    WORD nId;
    int* lpField;
  } kChecks[] = {{IDC_DBSKILL_RESERVE, &e.m_bReserve},           {IDC_DBSKILL_SYMBOLSENSE, &e.m_bSymbolSense},
                 {IDC_DBSKILL_STATUSSENSE, &e.m_bStatusSense},   {IDC_DBSKILL_HEADERSP, &e.m_bHeaderSp},
                 {IDC_DBSKILL_MULTISAME, &e.m_bMultiSame},       {IDC_DBSKILL_RESTOREUSES, &e.m_bRestoreUses},
                 {IDC_DBSKILL_STOCKCOND, &e.m_bStockCondSame},   {IDC_DBSKILL_FORGETDEATH, &e.m_bForgetOnDeath},
                 {IDC_DBSKILL_FORGETRELEASE, &e.m_bForgetOnRelease}, {IDC_DBSKILL_TESTLEARN, &e.m_bTestLearnAll},
                 {IDC_DBSKILL_TESTGET, &e.m_bTestGetAll},        {IDC_DBSKILL_CONFIRMLEARN, &e.m_bConfirmLearn},
                 {IDC_DBSKILL_CONFIRMFORGET, &e.m_bConfirmForget}, {IDC_DBSKILL_FORGETSTOCK, &e.m_bForgetToStock}};
  for (const auto& c : kChecks) {
    m_Check.PushBack({});
    m_Check[m_Check.Size() - 1].m_Init = {c.nId, c.lpField};
  }
  for (int i = 0; i < MENU_CMD_COUNT; ++i) {
    m_CmdCheck.PushBack({});
    m_CmdCheck[i].m_Init = {{(WORD)(IDC_DBSKILL_MENUSHOW + i), nullptr}, &e.m_MenuCmds, i, &CmdShown};
    m_CmdName.PushBack({});
    m_CmdName[i].m_Init = {{(WORD)(IDC_DBSKILL_MENUNAME + i), nullptr, 13, 12, 1, 1, nullptr}, &e.m_MenuCmds, i, &CmdName};
  }
  const struct {
    WORD nId;
    VECTOR_CLASS<cCmd>* lpCmds;
    int nEntry;
  } kConfirms[] = {{IDC_DBSKILL_LEARN1, &e.m_LearnCmds, 0},  {IDC_DBSKILL_LEARN2, &e.m_LearnCmds, 1},
                   {IDC_DBSKILL_FORGET1, &e.m_ForgetCmds, 0}, {IDC_DBSKILL_FORGET2, &e.m_ForgetCmds, 1},
                   {IDC_DBSKILL_SELL1, &e.m_SellCmds, 0},     {IDC_DBSKILL_SELL2, &e.m_SellCmds, 1}};
  for (const auto& c : kConfirms) {
    m_CmdName.PushBack({});
    m_CmdName[m_CmdName.Size() - 1].m_Init = {{c.nId, nullptr, 9, 8, 1, 1, nullptr}, c.lpCmds, c.nEntry, &CmdName};
  }
  for (int i = 0; i < SKILL_SCENE_COUNT; ++i) {
    if (!kSceneIds[i]) continue;
    m_SceneCheck.PushBack({});
    m_SceneCheck[m_SceneCheck.Size() - 1].m_Init = {{kSceneIds[i], nullptr}, &e.m_SceneFlags, i, &SceneFlag};
  }
  BuildPtValNames();
  m_Combo.Resize(2);
  m_Combo[0].m_Init = {IDC_DBSKILL_SLOTTYPE, &e.m_nSlotType, g_SlotTypeNames, nullptr, 0, nullptr};
  m_Combo[1].m_Init = {IDC_DBSKILL_TRADEVAR, &e.m_nTradeVar, nullptr, &m_PtValNames, 1, nullptr};
  for (WORD nId : {IDC_DBSKILL_CATEG_ADD, IDC_DBSKILL_CATEG_EDIT, IDC_DBSKILL_CATEG_CLEAR, IDC_DBSKILL_CATEG_COUNT,
                   IDC_DBSKILL_SLOT_ADD, IDC_DBSKILL_SLOT_EDIT, IDC_DBSKILL_SLOT_CLEAR, IDC_DBSKILL_SLOT_COUNT,
                   IDC_DBSKILL_EDITSKILLS}) {
    m_Button.PushBack({});
    m_Button[m_Button.Size() - 1].m_Init = {nId};
  }
}

DLG_DBSKILLLIST::~DLG_DBSKILLLIST() {
  SafeFree(&m_lpSkillSheet);
  if (m_hCategMenuBar) DestroyMenu(m_hCategMenuBar);
  if (m_hSlotMenuBar) DestroyMenu(m_hSlotMenuBar);
}

void DLG_DBSKILLLIST::BuildPtValNames() { MakeNameList(&m_PtValNames, &g_Database.m_PartyVals); }

void DLG_DBSKILLLIST::SkillListItemText(std::string& text, int, const cSkillList& type) { text = type.m_strName; }

void DLG_DBSKILLLIST::CategItemText(std::string& text, int, const cCateg& categ) { text = categ.m_strName; }

// "無制限", or the names of the slot's categories, each followed by a blank. A
// condition past the categories is first turned into one on category 0.
void DLG_DBSKILLLIST::SlotItemText(std::string& text, int nIndex, const cSlot& slot) {
  text.clear();
  if (slot.m_bAllCategs) {
    text = "無制限";
    return;
  }
  DLG_DBSKILLLIST* lpPage = LivePage();
  if (!lpPage || nIndex >= lpPage->m_Edit.m_Slots.Size()) return;
  const cSkillList& type = lpPage->m_Edit;
  for (cAcqCond& cond : lpPage->m_Edit.m_Slots.At(nIndex).m_AcqConds) {
    if ((unsigned)cond.m_nCateg >= (unsigned)type.m_Categs.Size()) cond.m_nCateg = 0;
    text += type.CategName(cond.m_nCateg);
    text += " ";
  }
}

void DLG_DBSKILLLIST::RegisterPageLists() {
  m_CategList.Create(this, &m_CategInit);
  m_CtrlList.PushBack(&m_CategList);
  m_SlotList.Create(this, &m_SlotInit);
  m_CtrlList.PushBack(&m_SlotList);
  m_CategList.SetCommandSet(&g_ListCmdSetD);
  AddAccelerator(m_CategList.m_hWnd, g_ListCmdSetD.m_nAccelId);
  m_SlotList.SetCommandSet(&g_ListCmdSetE);
  AddAccelerator(m_SlotList.m_hWnd, g_ListCmdSetE.m_nAccelId);
}

void DLG_DBSKILLLIST::RegisterPageCtrls() {
  RegisterCtrls(&m_CmdCheck);
  RegisterCtrls(&m_CmdName);
  RegisterCtrls(&m_SceneCheck);
  if (!m_hCategMenuBar) m_hCategMenuBar = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(g_ListCmdSetD.m_nMenuId));
  if (!m_hSlotMenuBar) m_hSlotMenuBar = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(g_ListCmdSetE.m_nMenuId));
}

int DLG_DBSKILLLIST::OnRightClick(const POINT* lpPoint) {
  return DLG_DBPAGE<cSkillList>::OnRightClick(lpPoint) || TrackListMenu(this, &m_CategList, m_hCategMenuBar) ||
         TrackListMenu(this, &m_SlotList, m_hSlotMenuBar);
}

void DLG_DBSKILLLIST::OnRefreshed() {
  BuildPtValNames();
  FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_DBSKILL_TRADEVAR)->SetItems(&m_PtValNames, nullptr);
  EnableRules();
}

int DLG_DBSKILLLIST::OnPageCommand(WPARAM wParam) {
  static const WORD kCategButtons[4] = {IDC_DBSKILL_CATEG_ADD, IDC_DBSKILL_CATEG_CLEAR, IDC_DBSKILL_CATEG_COUNT,
                                        IDC_DBSKILL_CATEG_EDIT};
  static const WORD kSlotButtons[4] = {IDC_DBSKILL_SLOT_ADD, IDC_DBSKILL_SLOT_CLEAR, IDC_DBSKILL_SLOT_COUNT,
                                       IDC_DBSKILL_SLOT_EDIT};
  // Slot rows name categories, so they follow every category command.
  int r = TableListCommand(this, &m_CategList, kCategButtons, wParam, [this] { return EditCateg(); });
  if (r >= 0) {
    if (r) {
      m_CategList.Rebuild();
      StoreCurrentItem();
    }
    m_SlotList.Rebuild();
    return 1;
  }
  r = TableListCommand(this, &m_SlotList, kSlotButtons, wParam, [this] { return EditSlot(); });
  if (r >= 0) {
    if (r) {
      m_SlotList.Rebuild();
      StoreCurrentItem();
    }
    return 1;
  }
  if (LOWORD(wParam) == IDC_DBSKILL_EDITSKILLS) {
    // The skill sheet works on a type whose references all name its categories.
    if (HIWORD(wParam) == BN_CLICKED) {
      m_Edit.Normalize();
      OpenSkillSheet();
    }
    return 1;
  }
  return 0;
}

void DLG_DBSKILLLIST::OpenSkillSheet() {
  m_lpWndManager->EnableAll(FALSE);
  SafeFree(&m_lpSkillSheet);
  m_lpSkillSheet = new (std::nothrow) PROP_DBSKILL(1, this, m_lpWndManager, &m_lpSkillSheet);
  if (m_lpSkillSheet)
    m_lpSkillSheet->CreatePage();
  else
    OutOfMemoryBox();
  // Without a sheet window nothing would enable the windows again.
  if (!m_lpSkillSheet || !m_lpSkillSheet->m_hSheetWnd) {
    SafeFree(&m_lpSkillSheet);
    m_lpWndManager->EnableAll(TRUE);
  }
}

int DLG_DBSKILLLIST::EditCateg() {
  int nCateg = m_CategList.GetDataPos();
  if (nCateg < 0 || nCateg >= m_Edit.m_Categs.Size()) return 0;
  return RunModalDialog(new (std::nothrow) DLG_CATEG(this, m_lpWndManager, &m_CategList, &m_Edit.m_Categs.At(nCateg)));
}

int DLG_DBSKILLLIST::EditSlot() {
  int nSlot = m_SlotList.GetDataPos();
  if (nSlot < 0 || nSlot >= m_Edit.m_Slots.Size()) return 0;
  return RunModalDialog(
      new (std::nothrow) DLG_SLOT(this, m_lpWndManager, &m_SlotList, &m_Edit.m_Slots.At(nSlot), &m_Edit.m_Categs));
}

void DLG_DBSKILLLIST::EnableRules() {
  auto checked = [this](WORD nId) { return IsDlgButtonChecked(m_hWnd, nId) == BST_CHECKED; };
  auto enable = [this](WORD nId, BOOL bEnable) { EnableWindow(GetDlgItem(m_hWnd, nId), bEnable); };
  enable(IDC_DBSKILL_RESERVENUM, checked(IDC_DBSKILL_RESERVE));
  enable(IDC_DBSKILL_SENSENAME, checked(IDC_DBSKILL_STATUSSENSE));
  int nSlotType = (int)SendDlgItemMessageA(m_hWnd, IDC_DBSKILL_SLOTTYPE, CB_GETCURSEL, 0, 0);
  if (nSlotType >= 0)
    for (WORD nId : {IDC_DBSKILL_SLOT_ADD, IDC_DBSKILL_SLOT_EDIT, IDC_DBSKILL_SLOT_CLEAR, IDC_DBSKILL_SLOT_COUNT,
                     IDC_DBSKILL_SLOTS})
      enable(nId, nSlotType == 0);
  for (int i = 0; i < MENU_CMD_COUNT; ++i) enable(IDC_DBSKILL_MENUNAME + i, checked(IDC_DBSKILL_MENUSHOW + i));
  enable(IDC_DBSKILL_LEARN1, checked(IDC_DBSKILL_CONFIRMLEARN));
  enable(IDC_DBSKILL_LEARN2, checked(IDC_DBSKILL_CONFIRMLEARN));
  enable(IDC_DBSKILL_FORGET1, checked(IDC_DBSKILL_CONFIRMFORGET));
  enable(IDC_DBSKILL_FORGET2, checked(IDC_DBSKILL_CONFIRMFORGET));
}
