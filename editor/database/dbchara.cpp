#include "editor/database/dbchara.h"

#include "editor/database/battleai.h"
#include "editor/database/dbtext.h"
#include "editor/database/learnskill.h"
#include "editor/itemlists.h"
#include "model/globals.h"

namespace {

template <class T>
void CharaRow(std::string& text, int, const T& c) {
  text = c.m_strName;
}

}  // namespace

const WORD g_DbGameValueIds[STAT_COUNT] = {1097, 1098, 1099, 1100, 1101, 1102, 1103, 1104, 1105};
const WORD g_DbReferenceValueIds[STAT_COUNT] = {1106, 1107, 1108, 1109, 11110, 11111, 1112, 1113, 1118};

void ComputeGameStats(const cChara& chara, const int* lpRates, bool bForce, int nOut[STAT_COUNT]) {
  cFriend a, b;
  static_cast<cChara&>(a) = chara;
  a.ApplyClass(false);
  static_cast<cChara&>(b) = chara;
  b.BuildLevelTables(false, 0, true, false, a);
  b.SetLevel(chara.m_nLevel, 1, true, false);
  if (lpRates) b.ScaleStats(lpRates, bForce);
  for (int i = 0; i < STAT_COUNT; ++i) nOut[i] = b.m_Param[i].m_nValue;
}

DLG_DBFRIEND::DLG_DBFRIEND(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBCHARA<cFriend>(IDD_DBFRIEND, lpOwner, lpManager, &g_FriendList, IDC_DBFRIEND_LIST, &CharaRow<cFriend>,
                           IDC_DBCHARA_NAMELIST, IDC_DBCHARA_TIMING, IDC_DBCHARA_TIMING_SPIN) {
  SetClassProc<DLG_DBFRIEND>();
  cFriend& e = m_Edit;
  m_SkillInit = {IDC_DBFRIEND_SKILLS, 1, 1, nullptr, &e.m_LearnSkills, nullptr, 0, 0, 999, 0, 1, 0, &LearnSkillRow};
  for (const CTRL_CHECK_INIT<int>& c : {CTRL_CHECK_INIT<int>{IDC_DBFRIEND_SHOP, &e.m_bInShop},
                                        CTRL_CHECK_INIT<int>{IDC_DBFRIEND_HIRE, &e.m_bHireAnyTimes},
                                        CTRL_CHECK_INIT<int>{IDC_DBFRIEND_NORELEASE, &e.m_bNoDismiss},
                                        CTRL_CHECK_INIT<int>{IDC_DBFRIEND_RANDOMSENSE, &e.m_bRandomSense},
                                        CTRL_CHECK_INIT<int>{IDC_DBFRIEND_RANDOMSKILL, &e.m_bRandomSkill},
                                        CTRL_CHECK_INIT<int>{IDC_DBFRIEND_REGENERATE, &e.m_bRegenerate}}) {
    m_Check.PushBack({});
    m_Check[m_Check.Size() - 1].m_Init = c;
  }
}

void DLG_DBFRIEND::RegisterPageLists() {
  m_SkillList.Create(this, &m_SkillInit);
  AttachInnerList(&m_SkillList);
  m_CtrlList.PushBack(&m_SkillList);
}

int DLG_DBFRIEND::OnRightClick(const POINT* lpPoint) {
  return DLG_DBCHARA<cFriend>::OnRightClick(lpPoint) || TrackListMenu(this, &m_SkillList, m_hInnerMenuBar);
}

int DLG_DBFRIEND::EditEntry(int nEntry) {
  if (nEntry < 0 || nEntry >= m_Edit.m_LearnSkills.Size()) return 0;
  return RunModalDialog(new (std::nothrow) DLG_LEARNSKILL(this, m_lpWndManager, &m_Edit.m_LearnSkills.At(nEntry)));
}

int DLG_DBFRIEND::OnPageCommand(WPARAM wParam) {
  static const WORD kButtons[3] = {IDC_DBFRIEND_SKILL_INSERT, IDC_DBFRIEND_SKILL_EDIT, IDC_DBFRIEND_SKILL_DELETE};
  return InnerListCommand(wParam, &m_SkillList, &m_Edit.m_LearnSkills, kButtons, [this](int n) { return EditEntry(n); });
}

DLG_DBENEMY::DLG_DBENEMY(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBCHARA<cEnemy>(IDD_DBENEMY, lpOwner, lpManager, &g_EnemyList, IDC_DBENEMY_LIST, &CharaRow<cEnemy>,
                          IDC_DBENEMY_NAMELIST, IDC_DBENEMY_TIMING, IDC_DBENEMY_TIMING_SPIN) {
  SetClassProc<DLG_DBENEMY>();
  cEnemy& e = m_Edit;
  m_AIInit = {IDC_DBENEMY_AI, 1, 1, nullptr, &e.m_BattleAI, nullptr, 0, 0, 99, 0, 1, 0, &BattleAIRow};
  MakeNameList(&m_PtValItems, &g_Database.m_PartyVals);
  BuildSymbolNumberList(&m_SymbolItems);
  m_EditStr.PushBack({});
  m_EditStr[m_EditStr.Size() - 1].m_Init = {IDC_DBENEMY_TEXT, &e.m_strText, 0, 38, 4, 1, nullptr};
  m_Check.PushBack({});
  m_Check[m_Check.Size() - 1].m_Init = {IDC_DBENEMY_FIXEDEXP, &e.m_bFixedExp};
  m_EditVal.PushBack({});
  m_EditVal[m_EditVal.Size() - 1].m_Init = {IDC_DBENEMY_EXP, &e.m_nFixedExp, 0, 9999, IDC_DBENEMY_EXP_SPIN, 1};
  m_EditVal.PushBack({});
  m_EditVal[m_EditVal.Size() - 1].m_Init = {IDC_DBENEMY_MONEY, &e.m_nPtValAmount, 0, 999999, IDC_DBENEMY_MONEY_SPIN, 1};
  m_Combo.PushBack({});
  m_Combo[m_Combo.Size() - 1].m_Init = {IDC_DBENEMY_MONEYVAR, &e.m_nPtVal, nullptr, &m_PtValItems, 1, nullptr};
  m_Combo.PushBack({});
  m_Combo[m_Combo.Size() - 1].m_Init = {IDC_DBENEMY_ICON, &m_nIcon, nullptr, &m_SymbolItems, 0, nullptr};
  m_Picture.m_Init = {IDC_DBENEMY_ICON_PREVIEW, 32, 32, -1, -1};
}

void DLG_DBENEMY::RegisterPageLists() {
  m_AIList.Create(this, &m_AIInit);
  AttachInnerList(&m_AIList);
  m_CtrlList.PushBack(&m_AIList);
}

void DLG_DBENEMY::RegisterPageCtrls() { m_Picture.Attach(this, &m_Picture.m_Init); }

int DLG_DBENEMY::OnRightClick(const POINT* lpPoint) {
  return DLG_DBCHARA<cEnemy>::OnRightClick(lpPoint) || TrackListMenu(this, &m_AIList, m_hInnerMenuBar);
}

// Besides the shared rules: the fixed experience only while it is chosen.
void DLG_DBENEMY::EnableRules() {
  DLG_DBCHARA<cEnemy>::EnableRules();
  BOOL bFixed = IsDlgButtonChecked(m_hWnd, IDC_DBENEMY_FIXEDEXP) == BST_CHECKED;
  EnableWindow(GetDlgItem(m_hWnd, IDC_DBENEMY_EXP), bFixed);
  EnableWindow(GetDlgItem(m_hWnd, IDC_DBENEMY_EXP_SPIN), bFixed);
}

void DLG_DBENEMY::OnRefreshed() {
  MakeNameList(&m_PtValItems, &g_Database.m_PartyVals);
  FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_DBENEMY_MONEYVAR)->SetItems(&m_PtValItems, nullptr);
  DLG_DBCHARA<cEnemy>::OnRefreshed();
}

void DLG_DBENEMY::OnAfterCommand() {
  DLG_DBCHARA<cEnemy>::OnAfterCommand();
  OnPaint();
}

void DLG_DBENEMY::OnPaint() {
  if (m_bInit) DrawSymbolPreview(&m_Picture, FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_DBENEMY_ICON)->GetCurSel());
}

int DLG_DBENEMY::EditEntry(int nEntry) {
  if (nEntry < 0 || nEntry >= m_Edit.m_BattleAI.Size()) return 0;
  return RunModalDialog(new (std::nothrow) DLG_BATTLEAI(this, m_lpWndManager, &m_Edit.m_BattleAI.At(nEntry)));
}

int DLG_DBENEMY::OnPageCommand(WPARAM wParam) {
  static const WORD kButtons[3] = {IDC_DBENEMY_AI_INSERT, IDC_DBENEMY_AI_EDIT, IDC_DBENEMY_AI_DELETE};
  return InnerListCommand(wParam, &m_AIList, &m_Edit.m_BattleAI, kButtons, [this](int n) { return EditEntry(n); });
}
