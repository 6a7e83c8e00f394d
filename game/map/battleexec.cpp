#include "game/map/battleexec.h"

#include <algorithm>

#include "base/log.h"
#include "game/engine/framerate.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/sceneutil.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum { SE_HIT = 14, SE_CRITICAL = 15 };

const BATTLE_KIND_HANDLER s_KindHandlers[BATTLE_KIND_COUNT] = {
    &cBattleActions::ApplyAttack, &cBattleActions::ApplyAttack,   &cBattleActions::ApplyRecovery,
    &cBattleActions::ApplyGuard,  &cBattleActions::ApplyTime,     &cBattleActions::ApplyRecovery,
    &cBattleActions::ApplyTerrain,
};

bool IsTimeMode() { return g_System.m_nTurnSwitchMode == 0; }

void ShowNumber(cBattleChara* lpUnit, int nValue, int nHitKind) {
  lpUnit->m_Numbers.m_bShown = 1;
  lpUnit->m_Numbers.m_nValue = nValue;
  lpUnit->m_Numbers.m_nHitKind = nHitKind;
}

void ShowMiss(cBattleChara* lpUnit) { ShowNumber(lpUnit, 0, BATTLE_HIT_MISS); }

}  // namespace

int ApplyDamageToUnit(cBattleChara* lpUnit, int nDamage) {
  int d = std::max(0, std::min(g_System.m_nDamageMax, RandomDamageRate(nDamage)));
  cParam& hp = lpUnit->m_Param[0];
  if (AddClamped(&hp.m_nValue, -d, 0, hp.m_nBase) == 0) lpUnit->m_nDefeated = BATTLE_DEFEATED;
  ShowNumber(lpUnit, d, lpUnit->m_Numbers.m_nHitKind);
  if (d > 0) lpUnit->m_nBlink = (int)(30 * g_FrameCountFactor);
  return d;
}

int ApplyRecoveryToUnit(cBattleChara* lpUnit, int nValue) {
  int v = std::max(-g_System.m_nDamageMax, std::min(0, nValue));
  cParam& hp = lpUnit->m_Param[0];
  if (AddClamped(&hp.m_nValue, -v, 0, hp.m_nBase) == 0) lpUnit->m_nDefeated = BATTLE_DEFEATED;
  if (v != 0) ShowNumber(lpUnit, -v, BATTLE_HIT_RECOVERY);
  return v;
}

cBattleActions::cBattleActions() {
  m_AllyUnit.m_nSide = BATTLE_SIDE_ALLY;
  m_EnemyUnit.m_nSide = BATTLE_SIDE_ENEMY;
  std::copy(s_KindHandlers, s_KindHandlers + BATTLE_KIND_COUNT, m_KindHandlers);
}

void cBattleActions::PrepareCalc() {
  m_Calc.Setup(&m_AllyUnit, &m_EnemyUnit, m_pActor, m_pOpponent, m_nTerrain, m_nActionType, m_bQuick, m_nSkillType,
               m_nSkill);
}

void cBattleActions::ExecuteAction() {
  cBattleChara* lpActor = m_bAllyActs ? &m_AllyUnit : &m_EnemyUnit;
  cBattleChara* lpOpponent = m_bAllyActs ? &m_EnemyUnit : &m_AllyUnit;
  if (m_nActionType == BATTLE_ACT_ATTACK)
    ExecuteNormalAttack(lpActor, lpOpponent);
  else if (m_nActionType >= BATTLE_ACT_SKILL && m_nActionType <= BATTLE_ACT_STOCK)
    ExecuteSkill(lpActor, SkillOrPlaceholder(m_nSkillType, m_nSkill), lpOpponent);
}

void cBattleActions::ExecuteNormalAttack(cBattleChara* lpActor, cBattleChara* lpTarget) {
  m_pActor = lpActor;
  m_pOpponent = lpTarget;
  PrepareCalc();
  lpActor->m_nCompatiType = m_Calc.m_nCompatiType;
  if (!PercentChanceInt(m_Calc.m_nHitRate)) {
    ShowMiss(lpTarget);
    return;
  }
  int nDamage = m_Calc.m_nEffectValue;
  lpTarget->m_Numbers.m_nHitKind = BATTLE_HIT;
  if (PercentChanceInt(m_Calc.m_nCritRate)) {
    lpTarget->m_bCritical = 1;
    nDamage *= 2;
    lpTarget->m_Numbers.m_nHitKind = BATTLE_HIT_CRITICAL;
  }
  ApplyDamageToUnit(lpTarget, nDamage);
}

void cBattleActions::ExecuteSkill(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpOpponent) {
  m_pActor = lpActor;
  m_pOpponent = lpOpponent;
  PrepareCalc();
  lpActor->m_nCompatiType = m_Calc.m_nCompatiType;
  cBattleChara* lpTarget = m_Calc.m_pTarget;  // by the skill's target code; none for time and terrain
  int bHit = 0;
  if (IsSkillKindApplicable(skill.m_nKind, lpTarget))
    bHit = (this->*m_KindHandlers[skill.m_nKind])(lpActor, skill, lpTarget);
  if (bHit || !g_System.m_bMissNoCost) PayCost(lpActor);
}

void cBattleActions::PayCost(cBattleChara* lpActor) {
  if (m_pChosenSkill)
    PaySkillCost(m_nSkillType, m_pChosenSkill->m_nSkill, &m_pChosenSkill->m_nUses, &lpActor->m_Param[1]);
  else if (m_lpAcqSkill)
    ConsumeSkillStock(*m_lpAcqSkill, &g_Party);
  else
    ECSP("Err リソースの消費に失敗！ m_lpAcqSkillがNULL…");
}

int cBattleActions::ApplyAttack(cBattleChara*, const cSkill& skill, cBattleChara* lpTarget) {
  if (!PercentChanceInt(m_Calc.m_nHitRate)) {
    ShowMiss(lpTarget);
    return 0;
  }
  int nDamage = m_Calc.m_nEffectValue;
  lpTarget->m_Numbers.m_nHitKind = BATTLE_HIT;
  if (PercentChanceInt(m_Calc.m_nCritRate)) {
    RequestSe(SE_CRITICAL);
    nDamage *= 2;
    lpTarget->m_Numbers.m_nHitKind = BATTLE_HIT_CRITICAL;
  }
  ApplyDamageToUnit(lpTarget, nDamage);
  ApplySubEffects(skill, lpTarget);
  return 1;
}

void cBattleActions::ApplyEffectValue(cBattleChara* lpTarget, int nValue) {
  if (nValue < 0) {
    ApplyRecoveryToUnit(lpTarget, nValue);
  } else if (nValue > 0) {
    cParam& hp = lpTarget->m_Param[0];
    int nOld = hp.m_nValue;
    AddClamped(&hp.m_nValue, -nValue, 1, hp.m_nBase);
    ShowNumber(lpTarget, nOld - hp.m_nValue, BATTLE_HIT);
  }
}

int cBattleActions::ApplyRecovery(cBattleChara*, const cSkill& skill, cBattleChara* lpTarget) {
  if (!PercentChanceInt(m_Calc.m_nHitRate)) {
    ShowMiss(lpTarget);
    return 0;
  }
  int nValue = m_Calc.m_nEffectValue;
  if (PercentChanceInt(m_Calc.m_nCritRate)) nValue *= 2;
  ApplyEffectValue(lpTarget, nValue);
  ApplySubEffects(skill, lpTarget);
  return 1;
}

int cBattleActions::ApplyGuard(cBattleChara*, const cSkill& skill, cBattleChara* lpTarget) {
  if (!PercentChanceInt(m_Calc.m_nHitRate)) {
    ShowMiss(lpTarget);
    return 0;
  }
  lpTarget->m_bGuard = 1;
  int nReduction = skill.m_nEffectValue;
  if (PercentChanceInt(m_Calc.m_nCritRate)) nReduction *= 2;
  lpTarget->m_nGuardReduction += nReduction;
  lpTarget->m_nGuardPercent += skill.m_nDamageRate - 100;
  ApplyEffectValue(lpTarget, m_Calc.m_nEffectValue);
  ApplySubEffects(skill, lpTarget);
  return 1;
}

int cBattleActions::ApplyTime(cBattleChara* lpActor, const cSkill& skill, cBattleChara*) {
  if (!IsTimeMode() || !PercentChanceInt(m_Calc.m_nHitRate)) return 0;
  ShiftTime(skill.m_nEffectValue, lpActor);
  lpActor->m_bQuickUsed = 0;
  if (m_nActionType == BATTLE_ACT_QUICK) {
    Reschedule(0);
  } else {
    AddClamped(&lpActor->m_nActionPoints, 1000, 0, 2147483647);
    Reschedule(1);
  }
  return 1;
}

int cBattleActions::ApplyTerrain(cBattleChara*, const cSkill& skill, cBattleChara*) {
  if (!PercentChanceInt(m_Calc.m_nHitRate)) return 0;
  int n = skill.m_nEffectValue - 1;
  if (n < 0 || n >= g_LandList.Size()) return 1;
  cLand old = g_LandList[m_nTerrain];
  m_nTerrain = n;
  LoadBackground();
  ApplyTerrainStats(&m_AllyUnit, n, &old);
  ApplyTerrainStats(&m_EnemyUnit, n, &old);
  if (IsTimeMode()) Reschedule(0);
  return 1;
}

void cBattleActions::ApplySubEffects(const cSkill& skill, cBattleChara* lpTarget) {
  int nRate = lpTarget->GetAttributeRate(m_Calc.m_nAttribute);
  for (int i = 1; i < STAT_COUNT; ++i) {
    int m = g_System.m_vParamInfo[i].m_nMax;
    int v = ApplyAttributeRate(skill.m_SubEffectA[i], m_Calc.m_nAttribute, nRate, m_Calc.m_nTerrain);
    v = std::max(-m, std::min(m, v));
    ChangeStat(lpTarget, i, v, i == 1 ? lpTarget->m_Param[1].m_nBase : m, &m_Messages);
  }
}
