#include "game/map/battlecalc.h"

#include <algorithm>
#include <cstdlib>

#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

// Calculators of kinds 0-6.
const BATTLE_CALCULATOR s_Calculators[BATTLE_KIND_COUNT] = {
    &cBattleCalc::CalcPhysical, &cBattleCalc::CalcMagic, &cBattleCalc::CalcRecovery, &cBattleCalc::CalcFixed,
    &cBattleCalc::CalcNoEffect, &cBattleCalc::CalcFixed, &cBattleCalc::CalcNoEffect,
};

}  // namespace

int IsSkillKindApplicable(int nKind, const cBattleChara* lpTarget) {
  if ((unsigned)nKind >= (unsigned)BATTLE_KIND_COUNT) return 0;
  return lpTarget || nKind == 4 || nKind == 6;
}

const cSkill& SkillOrPlaceholder(int nSkillType, int nSkill) {
  static const cSkill s_Placeholder;
  const cSkill* s = FindSkill(nSkillType, nSkill);
  return s ? *s : s_Placeholder;
}

const cSkill& DefaultAttackSkill(int nClass) {
  if ((unsigned)nClass >= (unsigned)g_ClassList.Size()) return SkillOrPlaceholder(-1, 0);
  const cClass& c = g_ClassList[nClass];
  return SkillOrPlaceholder(c.m_nAttackType, c.m_nAttackSkill);
}

int HitRateFormula(int nBase, int nSkill, int nReaction, const cSkill& skill) {
  if (skill.m_bIgnoreStats) return nBase;
  return (int)((nSkill - nReaction) * g_System.m_dHitRate + nBase);
}

int CritRateFormula(int nBase, int nSkill, int nReaction, const cSkill& skill) {
  if (skill.m_bIgnoreStats || nBase == 0) return nBase;
  return (int)((nSkill - nReaction) * g_System.m_dCriticalRate + nBase);
}

int DamageFormula(int nOffence, int nDefence, const cSkill& skill, int bAllowNegative) {
  int d = skill.m_nEffectValue;
  if (!skill.m_bIgnoreStats)
    d = (int)(nOffence * g_System.m_dAttackRate + skill.m_nEffectValue - nDefence * g_System.m_dDefenceRate);
  int r = PercentOf(d, skill.m_nDamageRate);
  if (!bAllowNegative && r < 0) r = 0;
  return r - skill.m_SubEffectA[0];
}

void ApplyCompatibility(int* lpHit, int* lpCrit, int* lpDamage, int a, int b) {
  int nTypes = g_Database.m_CompatiTypes.Size();
  if (a == 0 || b == 0 || a >= nTypes || b >= nTypes || a < 0 || b < 0) return;
  int* lpValues[3] = {lpHit, lpCrit, lpDamage};
  for (const cInfl& e : g_Database.m_CompatiTypes[a].m_Infls) {
    if (e.m_nVersusType != b || (unsigned)e.m_nKind >= 3) continue;
    int* v = lpValues[e.m_nKind];
    *v = ApplyOperation(*v, e.m_nValue, e.m_nOperator, -COMPATI_LIMIT, COMPATI_LIMIT);
  }
}

int ApplyAttributeRate(int nValue, int nAttribute, int nRate, int nTerrain) {
  if (nAttribute == 0) return nValue;
  // A terrain outside the table changes nothing.
  int nLand = 100;
  if ((unsigned)nTerrain < (unsigned)g_LandList.Size()) {
    const VECTOR_CLASS<int>& rates = g_LandList[nTerrain].m_ElemRates;
    if ((unsigned)nAttribute < (unsigned)rates.Size()) nLand = rates[nAttribute];
  }
  return (int)((long long)nValue * nRate / 100 * nLand / 100);
}

int RandomDamageRate(int nValue) {
  int nMin = g_System.m_nDamagePercentMin, nMax = g_System.m_nDamagePercentMax;
  int r = nMax < nMin ? nMin : (int)(rand() % ((long long)nMax - nMin + 1) + nMin);
  return PercentOf(nValue, r);
}

void cBattleCalc::Init() { std::copy(s_Calculators, s_Calculators + BATTLE_KIND_COUNT, m_Calculators); }

void cBattleCalc::Setup(cBattleChara* lpAlly, cBattleChara* lpEnemy, cBattleChara* lpActor,
                        cBattleChara* lpOpponent, int nTerrain, int nActionType, int bQuick, int nSkillType,
                        int nSkill) {
  m_pAllyUnit = lpAlly;
  m_pEnemyUnit = lpEnemy;
  m_pActor = lpActor;
  m_pOpponent = lpOpponent;
  m_nTerrain = nTerrain;
  m_nActionType = nActionType;
  m_bQuick = bQuick;
  m_nSkillType = nSkillType;
  m_nSkill = nSkill;
  m_pTarget = nullptr;
  Calculate();
}

void cBattleCalc::Calculate() {
  if (m_nActionType == BATTLE_ACT_ATTACK)
    CalcNormalAttack(m_pActor, m_pOpponent);
  else if (m_nActionType >= BATTLE_ACT_SKILL && m_nActionType <= BATTLE_ACT_STOCK)
    ApplySkillEffectByKind(this, m_pActor, SkillOrPlaceholder(m_nSkillType, m_nSkill));
}

void ApplySkillEffectByKind(cBattleCalc* lpCalc, cBattleChara* lpActor, const cSkill& skill) {
  int t = skill.MatchTarget(lpActor->m_nSide);
  lpCalc->m_pTarget = t == BATTLE_TARGET_ALLY ? lpCalc->m_pAllyUnit : t == BATTLE_TARGET_ENEMY ? lpCalc->m_pEnemyUnit
                                                                                               : nullptr;
  if (!IsSkillKindApplicable(skill.m_nKind, lpCalc->m_pTarget)) {
    lpCalc->m_nHitRate = lpCalc->m_nCritRate = lpCalc->m_nEffectValue = 0;
    lpCalc->m_nCompatiType = lpCalc->m_nAttribute = 0;
    return;
  }
  (lpCalc->*lpCalc->m_Calculators[skill.m_nKind])(lpActor, skill, lpCalc->m_pTarget);
}

void cBattleCalc::CalcNormalAttack(cBattleChara* lpActor, cBattleChara* lpTarget) {
  m_pActor = lpActor;
  m_pTarget = lpTarget;
  CalcPhysical(lpActor, DefaultAttackSkill(lpActor->m_nClass), lpTarget);
}

void cBattleCalc::CalcAttack(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpTarget, int nHitBase,
                             int nOffence, int nDefence) {
  m_nCompatiType = lpActor->GetSkillCompatType(skill);
  m_nAttribute = lpActor->GetSkillAttribute(skill);
  const cParam* a = lpActor->m_Param;
  const cParam* d = lpTarget->m_Param;
  m_nHitRate = lpActor->GetHitRate(nHitBase, lpTarget, skill);
  m_nCritRate = CritRateFormula(lpActor->GetSkillCritRate(skill), a[6].m_nValue, d[7].m_nValue, skill);
  m_nEffectValue = DamageFormula(a[nOffence].m_nValue, d[nDefence].m_nValue, skill, 0);
  ApplyCompatibility(&m_nHitRate, &m_nCritRate, &m_nEffectValue, m_nCompatiType, lpTarget->m_nCompatiType);
  m_nEffectValue = AdjustDamage(lpTarget, m_nEffectValue, m_nAttribute);
}

void cBattleCalc::CalcPhysical(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpTarget) {
  CalcAttack(lpActor, skill, lpTarget, lpActor->GetSkillAccuracy(skill), 2, 3);
}

void cBattleCalc::CalcMagic(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpTarget) {
  CalcAttack(lpActor, skill, lpTarget, skill.m_nHitRate, 4, 5);
}

void cBattleCalc::CalcPlain(cBattleChara* lpActor, const cSkill& skill) {
  m_nCompatiType = lpActor->GetSkillCompatType(skill);
  m_nAttribute = lpActor->GetSkillAttribute(skill);
  m_nHitRate = skill.m_nHitRate;
  m_nCritRate = lpActor->GetSkillCritRate(skill);
}

void cBattleCalc::AdjustEffect(const cBattleChara* lpTarget, int nValue) {
  if (nValue < 0)
    nValue = AdjustRecovery(lpTarget, nValue, m_nAttribute);
  else if (nValue > 0)
    nValue = AdjustDamage(lpTarget, nValue, m_nAttribute);
  m_nEffectValue = nValue;
}

void cBattleCalc::CalcRecovery(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpTarget) {
  CalcPlain(lpActor, skill);
  AdjustEffect(lpTarget, -RecoveryFormula(lpActor->m_Param[4].m_nValue, skill.m_nEffectValue, skill.m_nDamageRate,
                                          skill.m_SubEffectA[0]));
}

void cBattleCalc::CalcFixed(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpTarget) {
  CalcPlain(lpActor, skill);
  AdjustEffect(lpTarget, -skill.m_SubEffectA[0]);
}

void cBattleCalc::CalcNoEffect(cBattleChara* lpActor, const cSkill& skill, cBattleChara*) { CalcPlain(lpActor, skill); }

int cBattleCalc::AdjustDamage(const cBattleChara* lpTarget, int nDamage, int nAttribute) const {
  if (lpTarget->m_bGuard)
    nDamage = PercentOf(std::max(nDamage - lpTarget->m_nGuardReduction, 0), lpTarget->m_nGuardPercent);
  nDamage = ApplyAttributeRate(nDamage, nAttribute, lpTarget->GetAttributeRate(nAttribute), m_nTerrain);
  return Clamp(nDamage, 0, g_System.m_nDamageMax);
}

int cBattleCalc::AdjustRecovery(const cBattleChara* lpTarget, int nValue, int nAttribute) const {
  int v = std::min(nValue, 0);
  v = ApplyAttributeRate(v, nAttribute, lpTarget->GetAttributeRate(nAttribute), m_nTerrain);
  v = PercentOf(v, g_System.m_nBattleHealPercent);
  return Clamp(v, -g_System.m_nDamageMax, 0);
}
