#include "game/map/charalogic.h"
#include "game/map/formula.h"
#include "game/map/mapboard.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

int cMapBoard::IsActivatableSkill(cChara* lpUnit, const cAcqSkill& e, int bCheckUse) {
  const cSkill* s = FindSkill(e.m_nSkillType, e.m_nSkill);
  if (!s || !s->CanBeActive()) return 0;
  return !bCheckUse || IsSkillAvailable(e.m_nSkillType, e.m_nSkill, e.m_nUses, lpUnit->m_Param[1].m_nValue);
}

int cMapBoard::IsMapSkillUsable(cChara* lpUnit, const cAcqSkill& e) {
  const cSkill* s = FindSkill(e.m_nSkillType, e.m_nSkill);
  if (!s || !s->IsDefined() || s->m_nKind != 2 || !s->m_bMapSkill) return 0;
  return IsSkillAvailable(e.m_nSkillType, e.m_nSkill, e.m_nUses, lpUnit->m_Param[1].m_nValue);
}

int cMapBoard::IsStockSkillUsable(cChara* lpUnit, const cHasSkill& e) {
  if (!HasSkillStock(e) || !IsSkillEntryValid(e)) return 0;
  const cSkill* s = FindSkill(e.m_nList, e.m_nSkill);
  if (s->m_nKind != 2 || !s->m_bMapStock) return 0;
  return !g_SkillLists[e.m_nList].m_bStockCondSame || lpUnit->MeetsSkillRequirement(e.m_nList, e.m_nSkill, true);
}

int cMapBoard::UseMapSkill(cChara* lpTarget, cChara* lpUser, const cSkill& skill, cAcqSkill* lpLearned,
                           const cHasSkill* lpStock) {
  if (lpLearned && !IsMapSkillUsable(lpUser, *lpLearned)) return 0;
  if (lpStock && !IsStockSkillUsable(lpUser, *lpStock)) return 0;
  if (!CanTargetWithSkill(lpTarget, lpUser, skill)) return 0;
  if (skill.m_nKind != 2) return 1;
  if (lpLearned) PaySkillCost(lpLearned->m_nSkillType, lpLearned->m_nSkill, &lpLearned->m_nUses, lpUser);
  if (lpStock) ConsumeSkillStock(*lpStock, &g_Party);
  int nMagic = skill.m_bIgnoreStats ? 0 : lpUser->m_Param[4].m_nValue;
  int nHp = RecoveryFormula(nMagic, skill.m_nEffectValue, skill.m_nDamageRate, skill.m_SubEffectA[0]);
  // The records carry no per-class rate list, so every class takes the full amount.
  ApplyMapRecovery(lpTarget, nHp, skill.m_SubEffectA[1], skill.m_nHitRate, skill.m_nCritRate, 100);
  return 1;
}

int cMapBoard::UseLearnedSkill(cChara* lpTarget, cChara* lpUser, cAcqSkill* lpEntry) {
  const cSkill* s = FindSkill(lpEntry->m_nSkillType, lpEntry->m_nSkill);
  return s && UseMapSkill(lpTarget, lpUser, *s, lpEntry, nullptr);
}

int cMapBoard::UseStockSkill(cChara* lpTarget, cChara* lpUser, const cHasSkill& e) {
  const cSkill* s = FindSkill(e.m_nList, e.m_nSkill);
  return s && UseMapSkill(lpTarget, lpUser, *s, nullptr, &e);
}

int cMapBoard::ApplyMapRecovery(cChara* lpTarget, int nHp, int nSp, int nChance, int nDouble, int nRate) {
  if (!PercentChanceInt(nChance)) return 0;
  nHp = nHp * nRate / 100;
  nSp = nSp * nRate / 100;
  if (PercentChanceInt(nDouble)) nHp *= 2;
  cParam* p = lpTarget->m_Param;
  p[0].m_nValue = std::max(1, std::min(p[0].m_nBase, p[0].m_nValue + nHp));
  p[1].m_nValue = std::max(0, std::min(p[1].m_nBase, p[1].m_nValue + nSp));
  return 1;
}

// The learned slots stand for the acquired skills; in auto battle mode the
// class's normal attack counts only through its slot.
int cChara::HasUsableSkillOfKind(int nKind) {
  if (!IsAutoBattle() && (unsigned)m_nClass < (unsigned)g_ClassList.Size()) {
    const cClass& c = g_ClassList[m_nClass];
    const cSkill* s = FindSkill(c.m_nAttackType, c.m_nAttackSkill);
    if (s && s->m_nKind == nKind) return 1;
  }
  for (int l = 0; l < m_Slots.Size(); ++l)
    for (const cAcqSkill& e : m_Slots[l]) {
      const cSkill* s = FindSkill(l, e.m_nSkill);
      if (s && s->m_nKind == nKind && IsSkillUsableNow(l, e)) return 1;
    }
  return 0;
}
