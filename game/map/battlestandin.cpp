// Stand-ins until the battle's course is merged: the sides take turns slot by
// slot, every automatic action is a normal attack, and the results name a
// defeated unit.
#include "game/map/battleflow_standin.h"
#include "game/scenes/party.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

void cBattleFlow::Reschedule(int) { m_nLength = 20; }

void cBattleFlow::ShiftTime(int, cBattleChara*) {}

int cBattleFlow::AdvanceTime() {
  if (++m_nSlot >= m_nLength) return BATTLE_TIME_OVER;
  m_bAllyActs = (m_nSlot % 2 ? m_pAttacker : m_pInterceptor) == &m_AllyUnit;
  return m_bAllyActs ? BATTLE_ALLY_ACTS : BATTLE_ENEMY_ACTS;
}

void cBattleFlow::DrawTimeBar(DD_SURFACE*, int, int) {}

void cBattleFlow::ChooseAction(cBattleChara*, cBattleChara*) {
  m_nActionType = BATTLE_ACT_ATTACK;
  m_nSkillType = 0;
  m_nSkill = 0;
}

int cBattleFlow::IsSkillUsable(const cBattleChara* lpUnit, const cAcqSkill* lpEntry, int) const {
  return IsSkillAvailable(lpEntry->m_nSkillType, lpEntry->m_nSkill, lpEntry->m_nUses, lpUnit->m_Param[1].m_nValue);
}

int cBattleFlow::IsStockUsable(const cBattleChara*, const cHasSkill& entry) const {
  return IsSkillEntryValid(entry);
}

void cBattleFlow::BuildResults() {
  m_Results.Clear();
  for (cBattleChara* u : {&m_AllyUnit, &m_EnemyUnit})
    if (u->m_nDefeated) m_Results.Add(u->m_strName + g_System.m_vMessage[u == &m_AllyUnit ? 53 : 52]);
}
