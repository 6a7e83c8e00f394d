#include "editor/database/dbchara.h"

#include "editor/database/battleai.h"
#include "editor/database/dbtext.h"
#include "editor/database/learnskill.h"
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
    : DLG_DBCHARA<cFriend>(IDD_DBFRIEND, lpOwner, lpManager, &g_FriendList, IDC_DBFRIEND_LIST,
                           &CharaRow<cFriend>) {
  SetClassProc<DLG_DBFRIEND>();
  m_SkillInit = {IDC_DBFRIEND_SKILLS, 1, 1, nullptr, &m_Edit.m_LearnSkills, nullptr, 0, 0, 999, 0, 1, 0, &LearnSkillRow};
}

void DLG_DBFRIEND::RegisterPageLists() {
  m_SkillList.Create(this, &m_SkillInit);
  m_SkillList.SetCommandSet(&g_ListCmdSetC);
  m_CtrlList.PushBack(&m_SkillList);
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
    : DLG_DBCHARA<cEnemy>(IDD_DBENEMY, lpOwner, lpManager, &g_EnemyList, IDC_DBENEMY_LIST,
                          &CharaRow<cEnemy>) {
  SetClassProc<DLG_DBENEMY>();
  m_AIInit = {IDC_DBENEMY_AI, 1, 1, nullptr, &m_Edit.m_BattleAI, nullptr, 0, 0, 99, 0, 1, 0, &BattleAIRow};
}

void DLG_DBENEMY::RegisterPageLists() {
  m_AIList.Create(this, &m_AIInit);
  m_AIList.SetCommandSet(&g_ListCmdSetC);
  m_CtrlList.PushBack(&m_AIList);
}

int DLG_DBENEMY::EditEntry(int nEntry) {
  if (nEntry < 0 || nEntry >= m_Edit.m_BattleAI.Size()) return 0;
  return RunModalDialog(new (std::nothrow) DLG_BATTLEAI(this, m_lpWndManager, &m_Edit.m_BattleAI.At(nEntry)));
}

int DLG_DBENEMY::OnPageCommand(WPARAM wParam) {
  static const WORD kButtons[3] = {IDC_DBENEMY_AI_INSERT, IDC_DBENEMY_AI_EDIT, IDC_DBENEMY_AI_DELETE};
  return InnerListCommand(wParam, &m_AIList, &m_Edit.m_BattleAI, kButtons, [this](int n) { return EditEntry(n); });
}
