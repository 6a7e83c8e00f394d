// The battle's automatic choices: the active skill in auto battle, an enemy's
// battle-AI rules in manual battle.
#include <cstdlib>
#include <vector>

#include "game/map/battleflow.h"
#include "game/map/charalogic.h"
#include "game/scenes/menu.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum {
  AI_SUBJECT_SELF = 0,
  AI_SUBJECT_OPPONENT = 1,
  AI_VALUE_TIME = 13,
  AI_VALUE_COUNT = 15,
};

// The compared value of a condition's kind: the unit (null for another subject,
// only for the kinds that need no unit), the percent flag and the kind.
typedef double (cBattleFlow::*AI_VALUE_PROC)(const cBattleChara* lpUnit, int bPercent, int nKind) const;

// The skill may be used with the battle's skill (or quick) command.
bool AllowsUse(const cSkill& s, int bQuick) { return (bQuick ? s.m_bBattleQuick : s.m_bBattleSkill) != 0; }

// A learned entry of the unit, or null outside its lists.
cAcqSkill* SlotEntry(cBattleChara* lpUnit, int nList, int nSlot) {
  if ((unsigned)nList >= (unsigned)lpUnit->m_Slots.Size()) return nullptr;
  VECTOR_CLASS<cAcqSkill>& row = lpUnit->m_Slots[nList];
  return (unsigned)nSlot < (unsigned)row.Size() ? &row[nSlot] : nullptr;
}

cAcqSkill* RuleEntry(cBattleChara* lpUnit, const cBattleAI& rule) {
  return SlotEntry(lpUnit, rule.m_nSkillType, rule.m_nHeldIndex);
}

}  // namespace

double cBattleFlow::AiStatValue(const cBattleChara* lpUnit, int bPercent, int nKind) const {
  const cParam& p = lpUnit->m_Param[nKind];
  if (!bPercent) return p.m_nValue;
  // A stat whose maximum or base is 0 reads 0 percent.
  return p.m_nBase == 0 ? 0 : (double)p.m_nValue * 100 / p.m_nBase;
}

double cBattleFlow::AiClassValue(const cBattleChara* lpUnit, int, int) const { return lpUnit->m_nClass; }

double cBattleFlow::AiLevelValue(const cBattleChara* lpUnit, int, int) const {
  return lpUnit->m_pChara ? lpUnit->m_pChara->m_nLevel : 0;
}

double cBattleFlow::AiTurnValue(const cBattleChara* lpUnit, int, int) const { return lpUnit->m_nTurn; }

double cBattleFlow::AiTurnsLeftValue(const cBattleChara* lpUnit, int, int) const {
  int n = 0;
  for (const cActTimeInfo& e : lpUnit->m_Schedule)
    if (!e.m_bDone) ++n;
  return n;
}

double cBattleFlow::AiTimeValue(const cBattleChara*, int bPercent, int) const {
  if (!bPercent) return m_nSlot;
  return m_nLength == 0 ? 0 : (double)m_nSlot * 100 / m_nLength;
}

double cBattleFlow::AiTerrainValue(const cBattleChara*, int, int) const { return m_nTerrain + 1; }

int cBattleFlow::CheckAiConditions(const VECTOR_CLASS<cBattleAICond>& conds, const cBattleChara* lpUnit,
                                   const cBattleChara* lpOpponent) const {
  static const AI_VALUE_PROC kValues[AI_VALUE_COUNT] = {
      &cBattleFlow::AiStatValue,      &cBattleFlow::AiStatValue,  &cBattleFlow::AiStatValue,
      &cBattleFlow::AiStatValue,      &cBattleFlow::AiStatValue,  &cBattleFlow::AiStatValue,
      &cBattleFlow::AiStatValue,      &cBattleFlow::AiStatValue,  &cBattleFlow::AiStatValue,
      &cBattleFlow::AiClassValue,     &cBattleFlow::AiLevelValue, &cBattleFlow::AiTurnValue,
      &cBattleFlow::AiTurnsLeftValue, &cBattleFlow::AiTimeValue,  &cBattleFlow::AiTerrainValue,
  };
  for (const cBattleAICond& c : conds) {
    if ((unsigned)c.m_nStatus >= (unsigned)AI_VALUE_COUNT) return 0;
    const cBattleChara* lpSubject = c.m_nSubject == AI_SUBJECT_SELF       ? lpUnit
                                    : c.m_nSubject == AI_SUBJECT_OPPONENT ? lpOpponent
                                                                          : nullptr;
    if (!lpSubject && c.m_nStatus < AI_VALUE_TIME) continue;
    int v = (int)(this->*kValues[c.m_nStatus])(lpSubject, c.m_bPercent, c.m_nStatus);
    if (!CompareByOp(v, c.m_nValue, c.m_nCompare)) return 0;
  }
  return 1;
}

int cBattleFlow::IsSkillUsable(const cBattleChara* lpUnit, const cAcqSkill* lpEntry, int bQuick) const {
  if (!lpEntry) return 0;
  const cSkill* s = FindSkill(lpEntry->m_nSkillType, lpEntry->m_nSkill);
  return s && s->IsDefined() && AllowsUse(*s, bQuick) &&
         IsSkillAvailable(lpEntry->m_nSkillType, lpEntry->m_nSkill, lpEntry->m_nUses,
                          lpUnit->m_Param[STAT_SP].m_nValue);
}

int cBattleFlow::IsQuickSkill(int nActionType, int nSkillType, int nSkill) const {
  if (nActionType != BATTLE_ACT_SKILL && nActionType != BATTLE_ACT_QUICK) return 0;
  const cSkill* s = FindSkill(nSkillType, nSkill);
  return s && s->m_bBattleQuick;
}

int cBattleFlow::IsStockUsable(const cBattleChara* lpUnit, const cHasSkill& entry) const {
  const cSkill* s = FindSkill(entry.m_nList, entry.m_nSkill);
  if (!s || !s->IsDefined() || !s->m_bBattleStock || !IsSkillEntryValid(entry)) return 0;
  if (!g_SkillLists[entry.m_nList].m_bStockCondSame) return 1;
  return lpUnit->m_pChara && lpUnit->m_pChara->MeetsSkillRequirement(entry.m_nList, entry.m_nSkill, true);
}

cAcqSkill* cBattleFlow::GetActiveSkillEntry(cBattleChara* lpUnit) const {
  if (!lpUnit->m_pChara) return nullptr;
  int nList, nSlot;
  lpUnit->m_pChara->GetActiveSkillPos(&nList, &nSlot);
  return SlotEntry(lpUnit, nList, nSlot);
}

int cBattleFlow::ChooseAiAction(cBattleChara* lpUnit, cBattleChara* lpOpponent, int bQuickPass) {
  m_pChosenSkill = nullptr;
  std::vector<const cBattleAI*> candidates;
  int nTop = 0;
  for (const cBattleAI& rule : lpUnit->m_BattleAI) {
    if ((rule.m_nAction == BATTLE_ACT_QUICK) != (bQuickPass != 0)) continue;
    if (!CheckAiConditions(rule.m_Conds, lpUnit, lpOpponent)) continue;
    if (rule.m_nAction == BATTLE_ACT_SKILL || rule.m_nAction == BATTLE_ACT_QUICK) {
      const cSkill* s = FindSkill(rule.m_nSkillType, rule.m_nSkill);
      if (!s || s->IsEquipment()) continue;
      int bQuick = rule.m_nAction == BATTLE_ACT_QUICK && s->m_bBattleQuick;
      if (!IsSkillUsable(lpUnit, RuleEntry(lpUnit, rule), bQuick)) continue;
    }
    if (candidates.empty() || rule.m_nPriority > nTop) nTop = rule.m_nPriority;
    candidates.push_back(&rule);
  }
  std::vector<const cBattleAI*> top;
  long long nSum = 0;
  for (const cBattleAI* r : candidates)
    if (r->m_nPriority == nTop) {
      top.push_back(r);
      nSum += r->m_nWeight;
    }
  if (nSum <= 0) return 0;
  // Each candidate holds as many places as its weight.
  long long r = rand() % nSum;
  const cBattleAI* lpRule = nullptr;
  for (const cBattleAI* c : top) {
    if (c->m_nWeight <= 0) continue;
    if (r < c->m_nWeight) {
      lpRule = c;
      break;
    }
    r -= c->m_nWeight;
  }
  m_nActionType = lpRule->m_nAction;
  m_nSkillType = lpRule->m_nSkillType;
  m_nSkill = lpRule->m_nSkill;
  if (m_nActionType == BATTLE_ACT_SKILL || m_nActionType == BATTLE_ACT_QUICK)
    m_pChosenSkill = RuleEntry(lpUnit, *lpRule);
  return 1;
}

void cBattleFlow::ChooseAction(cBattleChara* lpUnit, cBattleChara* lpOpponent) {
  if (IsAutoBattle()) {
    cAcqSkill* lpEntry = GetActiveSkillEntry(lpUnit);
    if (lpEntry && IsSkillUsable(lpUnit, lpEntry, 0)) {
      m_nActionType = BATTLE_ACT_SKILL;
      m_pChosenSkill = lpEntry;
      m_nSkillType = lpEntry->m_nSkillType;
      m_nSkill = lpEntry->m_nSkill;
    } else {
      m_nActionType = BATTLE_ACT_NONE;
      m_nSkill = 0;
      m_pChosenSkill = nullptr;
    }
    return;
  }
  if (!lpUnit->m_bQuickUsed && ChooseAiAction(lpUnit, lpOpponent, 1)) {
    lpUnit->m_bQuickUsed = 1;
    return;
  }
  if (ChooseAiAction(lpUnit, lpOpponent, 0)) return;
  m_nActionType = BATTLE_ACT_ATTACK;
  m_nSkill = 0;
}
