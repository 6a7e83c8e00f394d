// The end of a battle: regeneration, training scores, defeat lines, experience,
// money and level-ups.
#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "base/util.h"
#include "game/map/battleflow.h"
#include "game/map/battlerequest.h"
#include "game/map/charalogic.h"
#include "game/map/mapscene.h"
#include "game/scenes/party.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum {
  MSG_BOUT_WON = 26,
  MSG_WINNER = 27,
  MSG_ENEMY_DEFEATED = 52,
  MSG_ALLY_DEFEATED = 53,
  MSG_NEW_SKILL = 54,
  PARAM_LEVEL = 9,
  PARAM_EXP = 10,
};

const char* HelpText(int n) {
  const VECTOR_CLASS<std::string>& v = g_System.m_vMessage;
  return n < v.Size() ? v[n].c_str() : "";
}

const char* ParamName(int n) {
  const VECTOR_CLASS<cParamInfo>& v = g_System.m_vParamInfo;
  return n < v.Size() ? v[n].m_strName.c_str() : "";
}

// The skills held in the slots and the reserve.
// The skills the character holds in its slots and reserve, as (skill type, skill) pairs.
std::multiset<std::pair<int, int>> HeldSkills(const cChara& c) {
  std::multiset<std::pair<int, int>> held;
  for (const ACQ_ROWS* lpRows : {&c.m_Slots, &c.m_Reserve})
    for (const VECTOR_CLASS<cAcqSkill>& row : *lpRows)
      for (const cAcqSkill& e : row)
        if (e.m_nSkill != 0) held.insert({e.m_nSkillType, e.m_nSkill});
  return held;
}

// Names of the skills held now that were not held before, joined by "、".
std::string NewSkillNames(const std::multiset<std::pair<int, int>>& before, const cChara& c) {
  std::multiset<std::pair<int, int>> added = HeldSkills(c);
  for (const std::pair<int, int>& k : before) {
    auto it = added.find(k);
    if (it != added.end()) added.erase(it);
  }
  std::string str;
  for (const std::pair<int, int>& k : added) {
    if ((unsigned)k.first >= (unsigned)g_SkillLists.Size()) continue;
    const VECTOR_CLASS<cSkill>& skills = g_SkillLists[k.first].m_Skills;
    if ((unsigned)k.second >= (unsigned)skills.Size()) continue;
    if (!str.empty()) str += "、";
    str += skills[k.second].m_strName;
  }
  return str;
}

// The stage's experience or money percentage, the second once it has been cleared.
int StagePercent(int cStage::*lpFirst, int cStage::*lpCleared) {
  return g_MapScene && g_MapScene->m_bClearedBefore ? g_Stage.*lpCleared : g_Stage.*lpFirst;
}

// A value of the unit's maximum (HP, SP) as it is or as a percentage.
int RegenAmount(int nValue, int bPercent, int nMax) { return bPercent ? PercentOf(nMax, nValue) : nValue; }

}  // namespace

void cBattleFlow::Regenerate(cBattleChara* lpUnit) {
  const int bAuto = IsAutoBattle();
  for (int k = STAT_HP; k <= STAT_SP; ++k) {
    cParam& p = lpUnit->m_Param[k];
    int v = 0;
    for (const VECTOR_CLASS<cAcqSkill>& row : lpUnit->m_Slots)
      for (const cAcqSkill& e : row) {
        const cSkill* s = FindSkill(e.m_nSkillType, e.m_nSkill);
        if (!s || !s->IsDefined()) continue;
        if (s->IsEquipment())
          v += RegenAmount(s->m_SubEffectA[k], s->m_bSubEffectAPercent, p.m_nBase);
        else if (bAuto && e.m_bEquipped)
          v += RegenAmount(s->m_SubEffectB[k], s->m_bSubEffectBPercent, p.m_nBase);
      }
    if ((unsigned)m_nTerrain < (unsigned)g_LandList.Size()) {
      const cLand& land = g_LandList[m_nTerrain];
      v += RegenAmount(land.m_StatMods[k], land.m_bStatPercent, p.m_nBase);
    }
    AddClamped(&p.m_nValue, v, k == STAT_HP ? 1 : 0, p.m_nBase);
  }
}

void cBattleFlow::BuildResults() {
  for (cBattleChara* u : {&m_AllyUnit, &m_EnemyUnit})
    if (u->m_nDefeated == 0) Regenerate(u);
  const int bAllyDown = m_AllyUnit.m_nDefeated != 0;
  const int bEnemyDown = m_EnemyUnit.m_nDefeated != 0;
  const char* lpWinner = (bAllyDown ? m_EnemyUnit : m_AllyUnit).m_strName.c_str();
  cBattleRequest& req = g_BattleRequest;
  std::string str;
  if (req.m_nKind != BATTLE_KIND_MAP) {
    if (!bAllyDown && !bEnemyDown) return;
    if (req.m_nBoutsToWin <= 0) {
      FormatString(&str, "%s%s", lpWinner, HelpText(MSG_WINNER));
      m_Results.Add(str);
      return;
    }
    if (bEnemyDown) ++req.m_nAllyBouts;
    if (bAllyDown) ++req.m_nEnemyBouts;
    int nWins = bAllyDown ? req.m_nEnemyBouts : req.m_nAllyBouts;
    if (nWins >= req.m_nBoutsToWin) {
      m_bTrainingQuit = 1;
      FormatString(&str, "%d - %d %s%s", req.m_nAllyBouts, req.m_nEnemyBouts, lpWinner, HelpText(MSG_WINNER));
    } else {
      FormatString(&str, "%s %d%s", lpWinner, nWins, HelpText(MSG_BOUT_WON));
    }
    m_Results.Add(str);
    return;
  }
  if (bAllyDown) {
    FormatString(&str, "%s%s", m_AllyUnit.m_strName.c_str(), HelpText(MSG_ALLY_DEFEATED));
    m_Results.Add(str);
    return;
  }
  cChara* lpEnemy = m_EnemyUnit.m_pChara;
  if (bEnemyDown) {
    FormatString(&str, "%s%s", m_EnemyUnit.m_strName.c_str(), HelpText(MSG_ENEMY_DEFEATED));
    m_Results.Add(str);
    if (lpEnemy && (unsigned)lpEnemy->m_nNo < (unsigned)g_Party.m_EnemyMet.Size())
      g_Party.m_EnemyMet[lpEnemy->m_nNo] = 1;
  }
  if (m_AllyUnit.m_pChara && lpEnemy) PayRewards(m_AllyUnit.m_pChara, lpEnemy, bEnemyDown);
}

void cBattleFlow::PayRewards(cChara* lpChara, cChara* lpEnemy, int bEnemyDown) {
  std::string strGain;
  int e = lpChara->GetBattleExp(lpEnemy->m_nLevel, bEnemyDown, lpEnemy->m_bFixedExp, lpEnemy->m_nFixedExp,
                                g_Party.GetScalePtVal());
  e = std::max(0, PercentOf(e, StagePercent(&cStage::m_nExRate, &cStage::m_nExRateCleared)));
  if (lpChara->m_nLevel < lpChara->m_nMaxLevel && e > 0) {
    lpChara->m_nExp += e;
    FormatString(&strGain, "%s + %d", ParamName(PARAM_EXP), e);
  }
  if (bEnemyDown) {
    int m = PercentOf(lpEnemy->m_nPtValAmount, StagePercent(&cStage::m_nGoldRate, &cStage::m_nGoldRateCleared));
    if (m > 0) {
      g_Party.AddPtVal(lpEnemy->m_nPtVal, m);
      const VECTOR_CLASS<cPtVal>& vals = g_Database.m_PartyVals;
      const char* lpName = (unsigned)lpEnemy->m_nPtVal < (unsigned)vals.Size() ? vals[lpEnemy->m_nPtVal].m_strName.c_str() : "";
      AppendFormat(&strGain, "\n%s + %d", lpName, m);
    }
  }
  if (!strGain.empty()) m_Results.Add(strGain);

  // Levels from the new experience.
  const int nLevel = lpChara->m_nLevel;
  const std::multiset<std::pair<int, int>> skillsBefore = HeldSkills(*lpChara);
  int nBefore[STAT_COUNT];
  for (int k = 0; k < STAT_COUNT; ++k) nBefore[k] = lpChara->m_Param[k].m_nBase;
  lpChara->UpdateLevel(0);
  const int L = lpChara->m_nLevel - nLevel;
  if (L <= 0) return;
  std::string str;
  FormatString(&str, "%s + %d", ParamName(PARAM_LEVEL), L);
  const VECTOR_CLASS<cParamInfo>& info = g_System.m_vParamInfo;
  size_t nWidest = 0;
  for (int k = 0; k < STAT_COUNT && k < info.Size(); ++k) nWidest = std::max(nWidest, info[k].m_strName.size());
  for (int k = 0; k < STAT_COUNT && k < info.Size(); ++k) {
    if (!info[k].m_bShow) continue;
    std::string strName = info[k].m_strName;
    strName.resize(nWidest, ' ');
    AppendFormat(&str, "\n%s + %d", strName.c_str(), lpChara->m_Param[k].m_nBase - nBefore[k]);
  }
  // The learned skills are named on the line after the notice.
  std::string strNew = NewSkillNames(skillsBefore, *lpChara);
  if (!strNew.empty()) AppendFormat(&str, "\n%s\n%s", HelpText(MSG_NEW_SKILL), strNew.c_str());
  m_Results.Add(str);
  g_Party.AddOptPtVal(L);
  cParam* p = m_AllyUnit.m_Param;
  AddClamped(&p[STAT_HP].m_nValue, lpChara->m_Param[STAT_HP].m_nBase - nBefore[STAT_HP], 1,
             lpChara->m_Param[STAT_HP].m_nBase);
  AddClamped(&p[STAT_SP].m_nValue, lpChara->m_Param[STAT_SP].m_nBase - nBefore[STAT_SP], 0,
             lpChara->m_Param[STAT_SP].m_nBase);
}
