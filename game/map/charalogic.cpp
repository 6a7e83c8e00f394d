#include "game/map/charalogic.h"

#include <algorithm>

#include "model/chara.h"
#include "model/globals.h"

int g_bFriendListLoaded = 0;

void cChara::UpdateLevel(int bNoLearn) {
  if (m_nLevel >= m_nMaxLevel) {
    m_nLevel = m_nMaxLevel;
    m_nExp = 0;
    return;
  }
  if (m_nLevel + m_nExp / 100 >= m_nMaxLevel) {
    // Reaching the top at once: the final values plus every random growth.
    ResetGrowthRemainders(bNoLearn != 0, true);
    for (int i = 0; i < STAT_COUNT; ++i) {
      m_Param[i].m_nBase = m_nLast[i];
      AddClamped(&m_Param[i].m_nBase, 0, 0, g_System.m_vParamInfo[i].m_nMax);
      for (int j = 1; j < m_nMaxLevel && j < m_BonusTable[i].Size(); ++j) AddGrowth(i, m_BonusTable[i][j]);
    }
    while (m_nExp >= 100) {
      m_nLevel += 1;
      m_nExp -= 100;
      if (!bNoLearn) LearnSkillsUpToLevel(m_nLevel);
    }
    m_nLevel = m_nMaxLevel;
    m_nExp = 0;
    if (m_Param[0].m_nBase <= 0) m_Param[0].m_nBase = 1;
    ApplySkillEffects();
    return;
  }
  GrowToLevel(bNoLearn != 0);
}

void cChara::RecoverAll() {
  m_Param[0].m_nValue = m_Param[0].m_nBase;
  m_Param[1].m_nValue = m_Param[1].m_nBase;
  int nTypes = std::min(g_SkillLists.Size(), m_Slots.Size());
  for (int t = 0; t < nTypes; ++t) {
    if (!g_SkillLists[t].m_bRestoreUses) continue;
    VECTOR_CLASS<cSkill>& skills = g_SkillLists[t].m_Skills;
    for (cAcqSkill& e : m_Slots[t]) {
      if ((unsigned)e.m_nSkill >= (unsigned)skills.Size()) continue;
      cSkill& s = skills[e.m_nSkill];
      if (s.m_nResourceType != 0) e.m_nUses = s.m_nUseLimit;
    }
  }
}

void cChara::LearnAllSkills() {
  int nTypes = std::min(g_SkillLists.Size(), m_Slots.Size());
  for (int t = 0; t < nTypes; ++t) {
    cSkillList& type = g_SkillLists[t];
    if (!type.m_bTestLearnAll) continue;
    for (int k = 1; k < type.m_Skills.Size(); ++k)
      if (!type.m_Skills[k].m_bUnused) LearnSkill(t, k, !type.m_bMultiSame);
  }
  ApplySkillEffects();
}

int cChara::FindLearnedSlot(int nType, int nSkill) {
  if ((unsigned)nType >= (unsigned)m_Slots.Size()) return -1;
  VECTOR_CLASS<cAcqSkill>& row = m_Slots[nType];
  for (int k = 0; k < row.Size(); ++k)
    if (row[k].m_nSkill == nSkill) return k;
  return -1;
}

int cChara::GetBattleExp(int nEnemyLevel, int bFinished, int bFixed, int nFixed, int nDifficulty) {
  const cSystem& sys = g_System;
  int e = nFixed;
  if (!bFixed)
    e = (int)((sys.m_nExBase + (nEnemyLevel - m_nLevel) * sys.m_dExLevelRate) *
              (1 + nDifficulty * sys.m_dExDifficultyRate));
  if (bFinished) e = (int)(e * sys.m_dExFinishRate);
  if ((unsigned)m_nClass < (unsigned)g_ClassList.Size()) e = e * g_ClassList[m_nClass].m_nExRate / 100;
  return AddClamped(&e, 0, sys.m_nExMin, sys.m_nExMax);
}

int cChara::GetHirePrice() {
  if (m_nClass == 0) return 0;
  return m_nLevel * g_System.m_nHireCostPerLevel + g_System.m_nHireCost;
}

int cFriend::GetReleaseValue() {
  if (m_nClass == 0 || m_bNoDismiss) return 0;
  return m_nLevel * g_System.m_nReleasePricePerLevel + g_System.m_nReleasePrice;
}

void cChara::ResetForStage() {
  for (int w : {MAPSTATE_ON_MAP, MAPSTATE_FIXED, MAPSTATE_ACTED, MAPSTATE_DEAD}) m_nMapState[w] = 0;
}

int cChara::IsOnMap() { return m_nMapState[MAPSTATE_ON_MAP] && !m_nMapState[MAPSTATE_DEAD]; }

int cChara::Rebuild(int nPartyValue) {
  const cChara* lpTemplate = nullptr;
  if (m_nKind == 1 && (unsigned)m_nNo < (unsigned)g_EnemyList.Size()) lpTemplate = &g_EnemyList[m_nNo];
  if (m_nKind == 0 && (unsigned)m_nNo < (unsigned)g_FriendList.Size()) lpTemplate = &g_FriendList[m_nNo];
  if (!lpTemplate) return 0;
  int nLevel = m_nLevel, nExp = m_nExp;
  if (m_bRandomName) PickRandomName();
  const cChara& source = *lpTemplate;
  BuildLevelTables(m_bRandomGrowth != 0, m_nKind == 0 ? nPartyValue : 0, false, false, source);
  SetLevel(nLevel, nExp, false, true);
  RecoverAll();
  return 1;
}

int cChara::RebuildEnemy(int nDifficulty) {
  if (!Rebuild(0)) return 0;
  ScaleStats(g_System.m_nEnemyStatPercent, false);
  for (int i = 0; i < STAT_COUNT; ++i) {
    int& v = m_Param[i].m_nBase;
    if (g_System.m_bEnemyBoostPercent) {
      double d = (double)v * nDifficulty * g_System.m_nEnemyBoost[i] / 100;
      v += (int)(d >= 0 ? d + 0.5 : d - 0.5);
    } else {
      v += nDifficulty * g_System.m_nEnemyBoost[i];
    }
    AddClamped(&v, 0, 0, g_System.m_vParamInfo[i].m_nMax);
  }
  ApplySkillEffects();
  RecoverAll();
  return 1;
}
