// Character stat and skill-slot logic: growth seeds and level tables, the level
// walk, stats with the effects of equipped skills, learning and placing skills,
// and the normalisation against the database.
//
// Random numbers come from the C runtime's rand(); the order of the draws is part
// of the behaviour (the same seed gives the same character).
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/util.h"
#include "model/chara.h"
#include "model/globals.h"

namespace {

int StatLimit(int i) { return g_System.m_vParamInfo[i].m_nMax; }

int Limited(int nValue, int nMax) { return AddClamped(&nValue, 0, 0, nMax); }

// A draw from [nMin, nMax]; a range whose maximum is below its minimum gives the
// minimum without drawing.
int RandRange(int nMin, int nMax) {
  if (nMax < nMin) return nMin;
  long long n = (long long)nMax - nMin + 1;
  return (int)(rand() % n + nMin);
}

// Entry nLevel of a level table; a level beyond the table adds nothing.
int TableEntry(const VECTOR_CLASS<int>& table, int nLevel) {
  return nLevel >= 0 && nLevel < table.Size() ? table.m_v[nLevel] : 0;
}

bool SlotTakesCategory(const cSlot& slot, int nCategory) {
  if (slot.m_bAllCategs) return true;
  for (const cAcqCond& cond : slot.m_AcqConds)
    if (cond.m_nCateg == nCategory) return true;
  return false;
}

// Resizes every row of a table to the categories of its skill type, after the
// table to the skill types.
void FitSenseRows(INT_ROWS* lpRows) {
  int nTypes = g_SkillLists.Size();
  lpRows->Resize(nTypes);
  for (int t = 0; t < nTypes; ++t) (*lpRows)[t].Resize(g_SkillLists[t].m_Categs.Size(), 0);
}

}  // namespace

int AddClamped(int* lpValue, int nDelta, int nMin, int nMax) {
  long long v = (long long)*lpValue + nDelta;
  if (v < nMin)
    v = nMin;
  else if (v > nMax)
    v = nMax;
  *lpValue = (int)v;
  return *lpValue;
}

int PercentOf(int nValue, int nPercent) {
  int p = (int)((unsigned)nValue * (unsigned)nPercent);  // the 32-bit product
  double x = p / 100.0;
  return x >= 0 ? (int)(x + 0.5) : (int)(x - 0.5);
}

void ResetAcqSkillRow(VECTOR_CLASS<cAcqSkill>* lpRow) {
  for (cAcqSkill& e : *lpRow) {
    e.Clear();
    e.m_Slot.m_bAllCategs = 1;
    e.m_Slot.m_bShowAllSymbols = 1;
  }
}

void cChara::ResetGrowthRemainders(bool bFixed, bool bRestore) {
  if (m_nKind == 0 && !bFixed && m_bRandomGrowth) {
    for (int i = 0; i < STAT_COUNT; ++i) {
      if (bRestore) {
        m_nGrowRest[i] = m_nGrowSeed[i];
      } else {
        int r = rand() % 91;
        m_nGrowRest[i] = m_nGrowSeed[i] = r;
      }
    }
    return;
  }
  for (int i = 0; i < STAT_COUNT; ++i) m_nGrowRest[i] = m_nGrowSeed[i] = 50;
}

void cChara::ResetBaseStats() {
  for (int i = 0; i < STAT_COUNT; ++i) {
    int v = m_BonusTable[i].At(0);
    m_Param[i].m_nBase = m_Param[i].m_nValue = m_nInit[i] + v;
  }
}

void cChara::ResetBaseStatus() {
  ResetBaseStats();
  cClass& cls = g_ClassList[m_nClass];
  for (int t = 0; t < m_Sense.Size(); ++t) {
    for (int c = 0; c < m_Sense[t].Size(); ++c) {
      m_ClassSense[t][c] = cls.m_Sense[t][c];
      if ((unsigned)m_nSenseVersion < 232)
        m_OwnSense[t][c] = m_Sense[t][c] - m_ClassSense[t][c];
      else
        m_Sense[t][c] = m_ClassSense[t][c] + m_OwnSense[t][c];
    }
  }
}

void cChara::ApplyStatEffects(const int nMods[STAT_COUNT], int bPercent) {
  for (int i = 0; i < STAT_COUNT; ++i) {
    cParam& p = m_Param[i];
    if (i < 2) {
      p.m_nBase = Limited(p.m_nBase, StatLimit(i));
      p.m_nValue = Limited(p.m_nValue, StatLimit(i));
      continue;
    }
    int d = bPercent ? PercentOf(p.m_nBase, nMods[i]) : nMods[i];
    AddClamped(&p.m_nValue, d, 0, StatLimit(i));
  }
}

void cChara::ApplySkillEffects() {
  for (int i = 2; i < STAT_COUNT; ++i) m_Param[i].m_nValue = m_Param[i].m_nBase;
  int nTypes = std::min(g_SkillLists.Size(), m_Slots.Size());
  for (int t = 0; t < nTypes; ++t) {
    VECTOR_CLASS<cSkill>& skills = g_SkillLists[t].m_Skills;
    for (cAcqSkill& e : m_Slots[t]) {
      if ((unsigned)e.m_nSkill >= (unsigned)skills.Size()) continue;
      cSkill& s = skills[e.m_nSkill];
      if (s.m_nKind == 7) AddClamped(&m_Param[2].m_nValue, s.m_nEffectValue, 0, StatLimit(2));
      if (s.m_nKind == 8) AddClamped(&m_Param[4].m_nValue, s.m_nEffectValue, 0, StatLimit(4));
      if (s.IsEquipment()) ApplyStatEffects(s.m_SubEffectA, s.m_bSubEffectAPercent);
    }
  }
  if (g_System.m_nBattleCommandMode != 1) return;
  ValidateMainSkill();
  for (int t = 0; t < nTypes; ++t) {
    VECTOR_CLASS<cSkill>& skills = g_SkillLists[t].m_Skills;
    for (cAcqSkill& e : m_Slots[t]) {
      if (!e.m_bEquipped || (unsigned)e.m_nSkill >= (unsigned)skills.Size()) continue;
      cSkill& s = skills[e.m_nSkill];
      if (!s.IsEquipment()) ApplyStatEffects(s.m_SubEffectB, s.m_bSubEffectBPercent);
    }
  }
}

bool cChara::MeetsSkillRequirement(int nType, int nSkill, bool bCheckSense) {
  if (nSkill == 0) return false;
  cSkill& s = g_SkillLists[nType].m_Skills[nSkill];
  if (bCheckSense && SenseOf(nType, s.m_nCategory) < s.m_nReqSense) return false;
  return s.m_nClass == 0 || m_nClass == s.m_nClass;
}

bool cChara::HasSense(int nType, int nCategory, int nValue) { return SenseOf(nType, nCategory) >= nValue; }

int cChara::SenseOf(int nType, int nCategory) {
  if ((unsigned)nType >= (unsigned)m_Sense.Size()) return 0;
  VECTOR_CLASS<int>& row = m_Sense.m_v[nType];
  return (unsigned)nCategory < (unsigned)row.Size() ? row.m_v[nCategory] : 0;
}

bool cChara::HoldsSkill(int nType, int nSkill) {
  for (cAcqSkill& e : m_Slots[nType])
    if (e.m_nSkill == nSkill) return true;
  for (cAcqSkill& e : m_Reserve[nType])
    if (e.m_nSkill == nSkill) return true;
  return false;
}

bool cChara::CanPlaceSkill(int nType, cSlot* lpSlot, int nSkill, bool bCheckSense, bool bRefuseDuplicate) {
  if (nSkill == 0) return true;
  if (!MeetsSkillRequirement(nType, nSkill, bCheckSense)) return false;
  if (bRefuseDuplicate && HoldsSkill(nType, nSkill)) return false;
  return SlotTakesCategory(*lpSlot, g_SkillLists[nType].m_Skills[nSkill].m_nCategory);
}

bool cChara::CanPlaceSkillAt(int nType, int nIndex, int nSkill, bool bCheckSense, bool bRefuseDuplicate) {
  return CanPlaceSkill(nType, &m_Slots[nType][nIndex].m_Slot, nSkill, bCheckSense, bRefuseDuplicate);
}

bool cChara::SlotAcceptsSkill(int nType, cSlot* lpSlot, int nCategory, int nRequiredSense) {
  if (!HasSense(nType, nCategory, nRequiredSense)) return false;
  return SlotTakesCategory(*lpSlot, nCategory);
}

void cChara::ValidateMainSkill() {
  if (g_System.m_nBattleCommandMode != 1) return;
  int nTypes = std::min(g_SkillLists.Size(), m_Slots.Size());
  for (int t = 0; t < nTypes; ++t) {
    VECTOR_CLASS<cSkill>& skills = g_SkillLists[t].m_Skills;
    for (cAcqSkill& e : m_Slots[t]) {
      if (!e.m_bEquipped) continue;
      bool bQualifies = false;
      if ((unsigned)e.m_nSkill < (unsigned)skills.Size()) bQualifies = skills[e.m_nSkill].CanBeActive();
      if (!bQualifies) e.m_bEquipped = 0;
      return;
    }
  }
}

bool cChara::LearnSkill(int nType, int nSkill, bool bRefuseDuplicate) {
  if (nSkill == 0) return false;
  if (bRefuseDuplicate && HoldsSkill(nType, nSkill)) return false;
  cSkill& s = g_SkillLists[nType].m_Skills[nSkill];
  VECTOR_CLASS<cAcqSkill>& slots = m_Slots[nType];
  for (int k = 0; k < slots.Size(); ++k) {
    if (slots[k].m_nSkill != 0 || !CanPlaceSkillAt(nType, k, nSkill, true, bRefuseDuplicate)) continue;
    slots[k].m_nSkillType = nType;
    slots[k].m_nSkill = nSkill;
    if (s.m_nResourceType != 0) slots[k].m_nUses = s.m_nUseLimit;
    ApplySkillEffects();
    return true;
  }
  if (m_nKind != 0) return false;
  for (cAcqSkill& e : m_Reserve[nType]) {
    if (e.m_nSkill != 0 || !SlotAcceptsSkill(nType, &e.m_Slot, s.m_nCategory, s.m_nReqSense)) continue;
    e.m_nSkillType = nType;
    e.m_nSkill = nSkill;
    if (s.m_nResourceType != 0) e.m_nUses = s.m_nUseLimit;
    return true;
  }
  return false;
}

void cChara::LearnSkillsUpToLevel(int nLevel) {
  int i = 0;
  while (i < m_LearnSkills.Size()) {
    cLearnSkill& e = m_LearnSkills[i];
    if (e.m_nSkill == 0) {
      m_LearnSkills.EraseAt(i);
      continue;
    }
    if (e.m_nLevel > nLevel) {
      ++i;
      continue;
    }
    int nType = e.m_nSkillType, nSkill = e.m_nSkill;
    LearnSkill(nType, nSkill, !g_SkillLists[nType].m_bMultiSame);
    m_LearnSkills.EraseAt(i);
  }
}

void cChara::ScaleStats(const int nPercent[STAT_COUNT], bool bForce) {
  for (int i = 0; i < STAT_COUNT; ++i) {
    if (!bForce && m_nOwnInit[i] != 0) continue;
    cParam& p = m_Param[i];
    p.m_nBase = Limited(PercentOf(p.m_nBase, nPercent[i]), StatLimit(i));
    p.m_nValue = p.m_nBase;
  }
  ApplySkillEffects();
}

void cChara::SetLevel(int nLevel, int nExp, bool bExact, bool bRestore) {
  int nMax = m_nMaxLevel;
  ResetGrowthRemainders(bExact, bRestore);
  for (int i = 0; i < STAT_COUNT; ++i) m_Param[i].m_nBase = m_nInit[i];
  m_nLevel = 1;
  m_nExp = std::min(nLevel, nMax) * 100 + nExp - 100;
  GrowToLevel(bExact);
  if (bExact) {
    m_Param[0].m_nValue = m_Param[0].m_nBase;
    m_Param[1].m_nValue = m_Param[1].m_nBase;
  }
}

void cChara::AddGrowth(int i, int nHundredths) {
  int v = nHundredths + m_nGrowRest[i];
  if (v >= 0) {
    AddClamped(&m_Param[i].m_nBase, v / 100, 0, StatLimit(i));
    m_nGrowRest[i] = v % 100;
  } else {
    AddClamped(&m_Param[i].m_nBase, v / 100 - 1, 0, StatLimit(i));
    m_nGrowRest[i] = v % 100 + 100;
  }
}

void cChara::GrowToLevel(bool bExact) {
  if (m_nLevel >= m_nMaxLevel) {
    m_nLevel = m_nMaxLevel;
    m_nExp = 0;
    return;
  }
  while (m_nExp >= 100) {
    // The tables hold no growth beyond the highest level: the walk stops there.
    if (m_nLevel >= m_nMaxLevel) {
      m_nLevel = m_nMaxLevel;
      m_nExp = 0;
      break;
    }
    int L = m_nLevel;
    for (int i = 0; i < STAT_COUNT; ++i) AddGrowth(i, TableEntry(m_BonusTable[i], L) + TableEntry(m_GrowTable[i], L));
    m_nLevel += 1;
    m_nExp -= 100;
    if (!bExact) LearnSkillsUpToLevel(m_nLevel);
    if (bExact && m_nLevel >= m_nMaxLevel) {
      m_nLevel = m_nMaxLevel;
      m_nExp = 0;
      for (int i = 0; i < STAT_COUNT; ++i) m_Param[i].m_nBase = Limited(m_nLast[i], StatLimit(i));
      break;
    }
  }
  if (m_Param[0].m_nBase <= 0) m_Param[0].m_nBase = 1;
  ApplySkillEffects();
}

void cChara::ApplyClass(bool bLevelOne) {
  // No class, or none of the table (a table loaded without classes): nothing to take.
  if (m_nClass == 0 || (unsigned)m_nClass >= (unsigned)g_ClassList.Size()) return;
  int nLevel = bLevelOne ? 1 : m_nLevel;
  m_nLevel = 1;
  cClass& cls = g_ClassList[m_nClass];
  for (int i = 0; i < STAT_COUNT; ++i) {
    if (m_nOwnInit[i] != 0) {
      m_nInit[i] = m_nOwnInit[i];
      m_bGrows[i] = m_nOwnLast[i] != 0;
      m_nLast[i] = m_bGrows[i] ? m_nOwnLast[i] : m_nInit[i];
    } else {
      m_nInit[i] = cls.m_nInit[i];
      m_bGrows[i] = cls.m_nLast[i] != 0;
      m_nLast[i] = m_bGrows[i] ? cls.m_nLast[i] : cls.m_nInit[i];
    }
  }
  m_nMaxLevel = std::max(cls.m_nMaxLevel, 1);
  for (int i = 0; i < STAT_COUNT; ++i) {
    m_GrowTable[i].Resize(m_nMaxLevel);
    m_GrowTable[i].SetAll(0);
    m_BonusTable[i].Resize(m_nMaxLevel);
    m_BonusTable[i].SetAll(0);
  }
  if (bLevelOne) {
    ResetBaseStatus();
    return;
  }
  m_ClassSense = cls.m_Sense;
  m_OwnSense = m_ClassSense;
  for (VECTOR_CLASS<int>& row : m_OwnSense) row.SetAll(0);
  m_Sense = m_ClassSense;
  // The senses are already what ResetBaseStatus makes of them (the class's, with
  // no own part, in every build version): only the stats are reset.
  ResetBaseStats();
  m_nLevel = nLevel;
}

void cChara::RebuildSkillSlots(bool bReset) {
  if (bReset) m_Slots.Clear();
  int nTypes = g_SkillLists.Size();
  m_Slots.Resize(nTypes);
  m_Reserve.Resize(nTypes);
  for (int t = 0; t < nTypes; ++t) {
    cSkillList& type = g_SkillLists[t];
    VECTOR_CLASS<cAcqSkill>& row = m_Slots[t];
    if (type.m_nSlotType == 0) {
      cOrgSlotList& own = g_ClassList[m_nClass].m_OrgSlots[t];
      VECTOR_CLASS<cSlot>* lpSource = &type.m_Slots;
      if (own.m_bOwnSlots) {
        lpSource = &own.m_Slots;
        if (lpSource->Size() == 0) continue;
      }
      row.Resize(lpSource->Size());
      if (bReset) ResetAcqSkillRow(&row);
      for (int j = 0; j < row.Size(); ++j) {
        cSlot& from = (*lpSource)[j];
        cSlot& to = row[j].m_Slot;
        to.m_bAllCategs = from.m_bAllCategs;
        to.m_AcqConds = from.m_AcqConds;
        to.m_bShowAllSymbols = from.m_bShowAllSymbols;
        to.m_nSymbol = from.m_nSymbol;
      }
    } else if (type.m_nSlotType == 1) {
      row.Resize(type.m_nFreeSlotCount);
      if (bReset) ResetAcqSkillRow(&row);
      for (cAcqSkill& e : row) e.m_Slot.InitDefault();
    } else if (type.m_nSlotType == 2) {
      row.Resize(1);
      ResetAcqSkillRow(&row);
    }
  }
  // The reserve holds skills the character owns (in the game, a party member's
  // skills that are not placed): it is emptied only when the slots are rebuilt
  // from scratch, never by a plain load or save.
  for (int t = 0; t < nTypes; ++t) {
    cSkillList& type = g_SkillLists[t];
    if (m_nKind != 0 || !type.m_bReserve) continue;
    m_Reserve[t].Resize(type.m_nReserveCount);
    if (bReset) ResetAcqSkillRow(&m_Reserve[t]);
  }
}

void cChara::Normalize() {
  int nClasses = g_ClassList.Size();
  if (nClasses == 0) return;
  // A class outside the table becomes class 1, or the hidden class 0 when that is the only one.
  if ((unsigned)m_nClass >= (unsigned)nClasses) m_nClass = nClasses > 1 ? 1 : 0;
  if ((unsigned)m_nPtVal >= (unsigned)g_Database.m_PartyVals.Size()) m_nPtVal = 1;
  if ((unsigned)m_nCompatiType >= (unsigned)g_Database.m_CompatiTypes.Size()) m_nCompatiType = 0;

  m_nMaxLevel = g_ClassList[m_nClass].m_nMaxLevel;
  if (m_nMaxLevel <= 0) m_nMaxLevel = 1;
  if (m_nLevel > m_nMaxLevel) m_nLevel = m_nMaxLevel;
  for (int i = 0; i < STAT_COUNT; ++i) {
    m_GrowTable[i].Resize(m_nMaxLevel, 0);
    m_BonusTable[i].Resize(m_nMaxLevel, 0);
  }

  FitSenseRows(&m_Sense);
  FitSenseRows(&m_ClassSense);
  FitSenseRows(&m_OwnSense);

  RebuildSkillSlots(false);

  // A reserve entry of a skill outside its type goes and the others keep their
  // order, in one pass: a reserve may hold hundreds of entries.
  int nTypes = g_SkillLists.Size();
  for (int t = 0; t < nTypes; ++t) {
    unsigned nSkills = (unsigned)g_SkillLists[t].m_Skills.Size();
    for (cAcqSkill& e : m_Slots[t])
      if ((unsigned)e.m_nSkill >= nSkills) e.m_nSkill = 0;
    std::vector<cAcqSkill>& reserve = m_Reserve[t].m_v;
    reserve.erase(std::remove_if(reserve.begin(), reserve.end(),
                                 [nSkills](const cAcqSkill& e) { return (unsigned)e.m_nSkill >= nSkills; }),
                  reserve.end());
  }

  for (int k = m_LearnSkills.Size() - 1; k >= 0; --k) {
    cLearnSkill& e = m_LearnSkills[k];
    if ((unsigned)e.m_nSkillType >= (unsigned)nTypes ||
        (unsigned)e.m_nSkill >= (unsigned)g_SkillLists[e.m_nSkillType].m_Skills.Size())
      m_LearnSkills.EraseAt(k);
  }

  for (int r = 0; r < 3; ++r) {
    int& nType = m_SlotRefs[r][0];
    int& nIndex = m_SlotRefs[r][1];
    if ((unsigned)nType >= (unsigned)m_Slots.Size()) nType = 0;
    if (m_Slots.Size() == 0 || (unsigned)nIndex >= (unsigned)m_Slots[nType].Size()) nIndex = 0;
  }
}

void cChara::NormalizeAgain() {
  int nTypes = std::min(g_SkillLists.Size(), m_Reserve.Size());
  for (int t = 0; t < nTypes; ++t) {
    const cSkillList& type = g_SkillLists[t];
    if (m_nKind == 0 && type.m_bReserve && m_Reserve[t].Size() != std::max(type.m_nReserveCount, 0)) {
      Normalize();
      return;
    }
  }
}

void cChara::DrawRandomGrowth(int nScoutPower) {
  const double* rate = g_System.m_dStatRate;
  bool bAny = false;
  for (int i = 0; i < STAT_COUNT; ++i)
    if (m_bGrows[i] && rate[i] > 0.0) bAny = true;
  if (!bAny) return;

  int nMin = g_System.m_nRandGrowthMin, nMax = g_System.m_nRandGrowthMax;
  int nTotal = (int)(RandRange(nMin, nMax) + nScoutPower * g_System.m_dRandGrowthScoutRate);
  if (g_System.m_bRandGrowthCap && nTotal > nMax) nTotal = nMax;

  // A unit below 1 would never use up the total: deal it out one point at a time.
  int u = std::max(g_System.m_nRandGrowthUnit, 1);
  int b[STAT_COUNT] = {};
  while (nTotal > 0) {
    int i = rand() % STAT_COUNT;
    if (!m_bGrows[i] || !(rate[i] > 0.0)) continue;
    if (nTotal < u) {
      u = nTotal;
      nTotal = 0;
    } else {
      nTotal -= u;
    }
    b[i] += (int)(u * 100 * rate[i]);
  }

  if (g_System.m_bRandChange) {
    int a = g_System.m_nRandChangeAmount;
    int nDone = 0;
    while (nDone < g_System.m_nRandChangeCount) {
      int s1 = rand() % STAT_COUNT;
      if (!m_bGrows[s1] || !(rate[s1] > 0.0)) continue;
      int s2 = rand() % STAT_COUNT;
      if (!m_bGrows[s2] || !(rate[s2] > 0.0)) continue;
      b[s1] = (int)(a * 100 * rate[s1] + b[s1]);
      b[s2] = (int)(b[s2] - a * 100 * rate[s2]);
      ++nDone;
    }
  }

  int L = m_nMaxLevel;
  if (L <= 1) return;
  for (int i = 0; i < STAT_COUNT; ++i) {
    int nStep = b[i] < 0 ? -1 : 1;
    for (int n = b[i] < 0 ? -b[i] : b[i]; n > 0; --n) m_BonusTable[i][rand() % (L - 1) + 1] += nStep;
  }
}

void cChara::DrawRandomSense(int nScoutPower) {
  int nTypes = g_SkillLists.Size();
  bool bAny = false;
  for (int t = 0; t < nTypes; ++t)
    for (cCateg& c : g_SkillLists[t].m_Categs)
      if (c.m_dRate > 0.0) bAny = true;
  if (!bAny) return;

  int nMin = g_System.m_nRandSenseMin, nMax = g_System.m_nRandSenseMax;
  double x = RandRange(nMin, nMax) + nScoutPower * g_System.m_dRandSenseScoutRate;
  if (g_System.m_bRandSenseCap && x > nMax) x = nMax;

  // A unit below 1 would never use up the total: deal it out one point at a time.
  double u = std::max(g_System.m_nRandSenseUnit, 1);
  std::vector<std::vector<double>> acc(nTypes);
  for (int t = 0; t < nTypes; ++t) acc[t].assign(g_SkillLists[t].m_Categs.Size(), 0.0);
  while (x > 0) {
    int t = rand() % nTypes;
    unsigned nCategs = (unsigned)acc[t].size();
    if (nCategs == 0) continue;  // a type without categories: draw again
    unsigned c = (unsigned)rand() % nCategs;
    double dRate = g_SkillLists[t].m_Categs[c].m_dRate;
    if (!(dRate > 0.0)) continue;
    if (x < u) {
      u = x;
      x = 0;
    } else {
      x -= u;
    }
    acc[t][c] += dRate * u;
  }

  for (int t = 0; t < m_Sense.Size(); ++t) {
    for (int c = 0; c < m_Sense[t].Size(); ++c) {
      double a = t < nTypes && c < (int)acc[t].size() ? acc[t][c] : 0.0;
      int v = (int)a;
      m_OwnSense[t][c] = v;
      m_Sense[t][c] = std::min(m_ClassSense[t][c] + v, 99);
    }
  }
}

void cChara::DrawRandomSkills() {
  int nTypes = g_SkillLists.Size();
  for (int t = 0; t < nTypes; ++t) {
    VECTOR_CLASS<cSkill>& skills = g_SkillLists[t].m_Skills;
    for (int k = 1; k < skills.Size(); ++k) {
      cSkill& s = skills[k];
      if (s.m_bUnused) continue;
      int nSense = SenseOf(t, s.m_nCategory);
      if (nSense <= 0) continue;
      double p = nSense * s.m_dLearnRateSense + s.m_nLearnRate;
      if (!PercentChance(p, 1)) continue;
      int nLevel = RandRange(s.m_nLearnLvMin, s.m_nLearnLvMax) - (int)(s.m_dLearnLvSense * nSense);
      cLearnSkill learn;
      learn.m_nSkillType = t;
      learn.m_nSkill = k;
      learn.m_nLevel = std::max(nLevel, 2);
      m_LearnSkills.PushBack(learn);
    }
  }
}

void cChara::BuildLevelTables(bool bRandomStats, int nScoutPower, bool bFixed, bool bTablesOnly,
                              const cChara& source) {
  if (!bFixed && !bTablesOnly) m_nSenseVersion = 290;
  if (!g_System.m_bScoutPower) nScoutPower = 0;

  m_nLevel = 1;
  for (int i = 0; i < STAT_COUNT; ++i) {
    m_nInit[i] = source.m_nInit[i];
    m_nLast[i] = source.m_nLast[i];
    m_bGrows[i] = source.m_bGrows[i];
  }
  m_nMaxLevel = std::max(source.m_nMaxLevel, 1);
  const int L = m_nMaxLevel;
  for (int i = 0; i < STAT_COUNT; ++i) {
    m_GrowTable[i].Resize(L);
    m_GrowTable[i].SetAll(0);
  }

  if (!m_bRandomGrowth)
    m_nGrowthTiming = source.m_nGrowthTiming;
  else if (bFixed)
    m_nGrowthTiming = (g_System.m_nGrowthTimingMin + g_System.m_nGrowthTimingMax) / 2;
  else if (!bTablesOnly)
    m_nGrowthTiming = RandRange(g_System.m_nGrowthTimingMin, g_System.m_nGrowthTimingMax);

  // Growth multiplier of level lv: lv * A + B. Over levels 2 to L the multipliers
  // add up to L - 1, so the timing only moves growth between early and late levels.
  const int g = m_nGrowthTiming;
  double A = 0.0, B = 0.0;
  if (L > 2) {
    A = g / (5.0 * (L - 2));
    double X = -0.05 * (2 + 8.0 / (L - 2));
    B = X * (g - 10) - 4.0 / (L - 2);
  }
  for (int i = 0; i < STAT_COUNT; ++i) {
    int D = (m_nLast[i] - m_nInit[i]) * 100;
    int nStep = L == 1 ? 0 : (int)((double)D / (L - 1) + 0.5);
    for (int lv = 2; lv <= L; ++lv) m_GrowTable[i][lv - 1] = (int)((lv * A + B) * nStep);
  }

  if (!bTablesOnly) {
    ResetGrowthRemainders(bFixed, false);
    for (int i = 0; i < STAT_COUNT; ++i) {
      m_BonusTable[i].Resize(L);
      m_BonusTable[i].SetAll(0);
    }
    if (!bFixed) {
      if (bRandomStats) DrawRandomGrowth(nScoutPower);
      m_ClassSense = source.m_Sense;
      if (m_bRandomSense && m_nKind == 0) DrawRandomSense(nScoutPower);
      if (m_bRandomSkill && m_nKind == 0) DrawRandomSkills();
      RebuildSkillSlots(true);
      cClass& cls = g_ClassList[m_nClass];
      if (g_System.m_nBattleCommandMode == 1 && !cls.m_bNoAttack)
        LearnSkill(cls.m_nAttackType, cls.m_nAttackSkill, false);
      LearnSkillsUpToLevel(1);
    }
  }
  ResetBaseStatus();
  ApplySkillEffects();
}

void cFriend::Normalize() {
  cChara::Normalize();
  ApplySkillEffects();
}

void cEnemy::Normalize() {
  cChara::Normalize();
  for (cBattleAI& rule : m_BattleAI) rule.Normalize();
  ApplySkillEffects();
}
