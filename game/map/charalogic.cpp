#include "game/map/charalogic.h"

#include <algorithm>
#include <cstdlib>

#include "game/scenes/party.h"
#include "game/scenes/skilllist.h"
#include "model/chara.h"
#include "model/globals.h"

int g_bReadingSaveFile = 0;
int g_bRebuildMembers = 0;

void FinishFriendLoad(cFriend* lpFriend) {
  // cFriend::Load has just normalised the ally.
  lpFriend->RevalidateNormalized(&g_Party);
  int nNo = lpFriend->m_nNo;
  if (!g_bRebuildMembers || !g_bFriendListLoaded || (unsigned)nNo >= (unsigned)g_FriendList.Size()) return;
  int nLevel = lpFriend->m_nLevel, nExp = lpFriend->m_nExp;
  lpFriend->BuildLevelTables(lpFriend->m_bRandomGrowth != 0, g_Party.GetOptPtVal(), false, true, g_FriendList[nNo]);
  lpFriend->SetLevel(nLevel, nExp, true, true);
  lpFriend->RecoverAll();
}

namespace {
// Every ally the game loads takes the step above.
const int s_bFriendLoadSet = (SetFriendLoadProc(FinishFriendLoad), 1);
}  // namespace

bool IsAutoBattle() { return g_System.m_nBattleCommandMode == 1; }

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
  if (!IsAutoBattle()) return;
  cAcqSkill* lpActive = GetActiveSkillEntry();
  if (lpActive && !IsSkillUsableNow(GetActiveSkillList(), *lpActive)) SetDefaultActiveSkill();
}

void cChara::ClearMapFlags() {
  for (int w : {MAPSTATE_ON_MAP, MAPSTATE_FIXED, MAPSTATE_ACTED}) m_nMapState[w] = 0;
}

void cChara::ResetAfterStage() {
  ClearMapFlags();
  RecoverAll();
  if (g_System.m_bReviveAfterClear) m_nMapState[MAPSTATE_DEAD] = 0;
}

int cChara::GetHirePrice2() {
  if (m_nClass == 0) return 0;
  return m_nLevel * g_System.m_nReviveCostPerLevel + g_System.m_nReviveCost;
}

int CountPartyMembers(const VECTOR_CLASS<cFriend>& members) {
  int n = 0;
  for (const cFriend& f : members) n += f.m_nClass != 0;
  return n;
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
  if (IsAutoBattle()) ChooseFirstActiveSkill();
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

void cChara::ChooseFirstActiveSkill() {
  const cClass* lpClass = (unsigned)m_nClass < (unsigned)g_ClassList.Size() ? &g_ClassList[m_nClass] : nullptr;
  int nLists = std::min(g_SkillLists.Size(), m_Slots.Size());
  for (int l = 0; l < nLists; ++l)
    for (int k = 0; k < m_Slots[l].Size(); ++k) {
      const cAcqSkill& e = m_Slots[l][k];
      if (lpClass && !lpClass->m_bNoAttack && l == lpClass->m_nAttackType && e.m_nSkill == lpClass->m_nAttackSkill)
        continue;
      if (SetActiveSkill(l, k)) return;
    }
  SetDefaultActiveSkill();
}

void cChara::GetActiveSkillPos(int* lpList, int* lpSlot) {
  *lpList = *lpSlot = 0;
  if (!IsAutoBattle()) return;
  int nLists = std::min(g_SkillLists.Size(), m_Slots.Size());
  for (int l = 0; l < nLists; ++l)
    for (int k = 0; k < m_Slots[l].Size(); ++k)
      if (m_Slots[l][k].m_bEquipped) {
        *lpList = l;
        *lpSlot = k;
        return;
      }
  *lpList = *lpSlot = -1;
}

int cChara::GetActiveSkillList() {
  int l, k;
  GetActiveSkillPos(&l, &k);
  return l;
}

int cChara::GetActiveSkillSlot() {
  int l, k;
  GetActiveSkillPos(&l, &k);
  return k;
}

cAcqSkill* cChara::GetActiveSkillEntry() {
  int l, k;
  GetActiveSkillPos(&l, &k);
  if ((unsigned)l >= (unsigned)m_Slots.Size() || (unsigned)k >= (unsigned)m_Slots[l].Size()) return nullptr;
  return &m_Slots[l][k];
}

int cChara::SetActiveSkill(int nList, int nSlot) {
  if (nList >= 0 && nSlot >= 0) {
    const cSkill* s = nullptr;
    if ((unsigned)nList < (unsigned)m_Slots.Size() && nSlot < m_Slots[nList].Size())
      s = FindSkill(nList, m_Slots[nList][nSlot].m_nSkill);
    if (!s || !s->CanBeActive()) return 0;
  }
  for (VECTOR_CLASS<cAcqSkill>& row : m_Slots)
    for (cAcqSkill& e : row) e.m_bEquipped = 0;
  if (nList >= 0 && nSlot >= 0) m_Slots[nList][nSlot].m_bEquipped = 1;
  ApplySkillEffects();
  return 1;
}

void cChara::ClearActiveSkill() { SetActiveSkill(-1, -1); }

int cChara::SetDefaultActiveSkill() {
  if ((unsigned)m_nClass >= (unsigned)g_ClassList.Size()) return 0;
  const cClass& cls = g_ClassList[m_nClass];
  if (cls.m_bNoAttack) return 0;
  int nList = cls.m_nAttackType;
  return SetActiveSkill(nList, FindLearnedSlot(nList, cls.m_nAttackSkill));
}

int cChara::IsActiveCommandShown(int nList) {
  if ((unsigned)nList >= (unsigned)g_SkillLists.Size()) return 0;
  const VECTOR_CLASS<cCmd>& cmds = g_SkillLists[nList].m_MenuCmds;
  return cmds.Size() > 2 && cmds[2].m_bShown;
}

int cChara::IsSkillUsableNow(int nList, const cAcqSkill& e) {
  return IsSkillAvailable(nList, e.m_nSkill, e.m_nUses, m_Param[1].m_nValue);
}

void cChara::CheckActiveSkill() {
  if (!IsAutoBattle()) return;
  if (m_nKind == 0) {
    cAcqSkill* lpActive = GetActiveSkillEntry();
    if (!lpActive || !IsSkillUsableNow(GetActiveSkillList(), *lpActive)) SetDefaultActiveSkill();
    return;
  }
  int nLists = std::min(g_SkillLists.Size(), m_Slots.Size());
  for (int l = 0; l < nLists; ++l)
    for (int k = 0; k < m_Slots[l].Size(); ++k)
      if (IsSkillUsableNow(l, m_Slots[l][k]) && SetActiveSkill(l, k)) return;
  ClearActiveSkill();
}

int cChara::SetLearnedSkill(int nList, int nSlot, int nSkill, int bCheckSense) {
  if (nSkill == 0 || (unsigned)nList >= (unsigned)m_Slots.Size() || (unsigned)nSlot >= (unsigned)m_Slots[nList].Size())
    return 0;
  const cSkill* s = FindSkill(nList, nSkill);
  if (!s || !CanPlaceSkillAt(nList, nSlot, nSkill, bCheckSense != 0, false)) return 0;
  cAcqSkill& e = m_Slots[nList][nSlot];
  e.m_nSkillType = nList;
  e.m_nSkill = nSkill;
  if (s->m_nResourceType != 0) e.m_nUses = s->m_nUseLimit;
  ApplySkillEffects();
  return 1;
}

namespace {

// Skill, uses and active mark change places; the slot definitions stay.
void SwapHeld(cAcqSkill* a, cAcqSkill* b) {
  std::swap(a->m_nSkillType, b->m_nSkillType);
  std::swap(a->m_nSkill, b->m_nSkill);
  std::swap(a->m_nUses, b->m_nUses);
  std::swap(a->m_bEquipped, b->m_bEquipped);
}

}  // namespace

int cChara::SwapEntries(int nList, cAcqSkill* a, cAcqSkill* b) {
  auto fits = [&](const cAcqSkill& from, cAcqSkill& to) {
    const cSkill* s = FindSkill(nList, from.m_nSkill);
    return !s || SlotAcceptsSkill(nList, &to.m_Slot, s->m_nCategory, s->m_nReqSense);
  };
  if (!fits(*a, *b) || !fits(*b, *a)) return 0;
  SwapHeld(a, b);
  ApplySkillEffects();
  return 1;
}

namespace {

cAcqSkill* EntryAt(ACQ_ROWS& rows, int nList, int nIndex) {
  if ((unsigned)nList >= (unsigned)rows.Size() || (unsigned)nIndex >= (unsigned)rows[nList].Size()) return nullptr;
  return &rows[nList][nIndex];
}

}  // namespace

int cChara::SwapLearnedSkills(int nList, int nSlotA, int nSlotB) {
  cAcqSkill* a = EntryAt(m_Slots, nList, nSlotA);
  cAcqSkill* b = EntryAt(m_Slots, nList, nSlotB);
  return a && b ? SwapEntries(nList, a, b) : 0;
}

int cChara::SwapReserveEntries(int nList, int nEntryA, int nEntryB) {
  cAcqSkill* a = EntryAt(m_Reserve, nList, nEntryA);
  cAcqSkill* b = EntryAt(m_Reserve, nList, nEntryB);
  return a && b ? SwapEntries(nList, a, b) : 0;
}

int cChara::SwapWithReserve(int nList, int nSlot, int nEntry) {
  cAcqSkill* a = EntryAt(m_Slots, nList, nSlot);
  cAcqSkill* b = EntryAt(m_Reserve, nList, nEntry);
  if (!a || !b) return 0;
  if (!SwapEntries(nList, a, b)) return 0;
  if (b->m_bEquipped) {  // the reserve holds no active skill
    b->m_bEquipped = 0;
    ApplySkillEffects();
  }
  return 1;
}

int cChara::MoveToReserve(int nList, int nSlot) {
  if (m_nKind != 0 || (unsigned)nList >= (unsigned)g_SkillLists.Size() || !g_SkillLists[nList].m_bReserve) return 0;
  if ((unsigned)nList >= (unsigned)m_Slots.Size() || (unsigned)nList >= (unsigned)m_Reserve.Size()) return 0;
  if ((unsigned)nSlot >= (unsigned)m_Slots[nList].Size() || m_Slots[nList][nSlot].m_nSkill == 0) return 0;
  for (cAcqSkill& r : m_Reserve[nList]) {
    if (r.m_nSkill != 0) continue;
    SwapHeld(&m_Slots[nList][nSlot], &r);
    r.m_bEquipped = 0;
    ApplySkillEffects();
    return 1;
  }
  return 0;
}

int cChara::UnlearnSkill(int nList, int nSlot, int bToStock, cParty* lpParty) {
  if ((unsigned)nList >= (unsigned)m_Slots.Size() || (unsigned)nSlot >= (unsigned)m_Slots[nList].Size()) return 0;
  cAcqSkill& e = m_Slots[nList][nSlot];
  if (e.m_nSkill == 0) return 0;
  const cSkill* s = FindSkill(nList, e.m_nSkill);
  if (s && s->m_bNoForget) return 1;
  if (bToStock && !lpParty->AddStock(nList, e.m_nSkill, 1)) return 2;
  e.m_nSkill = 0;
  e.m_nUses = 0;
  e.m_bEquipped = 0;
  ApplySkillEffects();
  return 0;
}

int cChara::ReturnSkillsOf(int cSkillList::*lpFlag, cParty* lpParty) {
  int bAny = 0;
  int nLists = std::min(g_SkillLists.Size(), m_Slots.Size());
  for (int l = 0; l < nLists; ++l) {
    if (!(g_SkillLists[l].*lpFlag)) continue;
    for (int k = 0; k < m_Slots[l].Size(); ++k)
      if (m_Slots[l][k].m_nSkill != 0 && UnlearnSkill(l, k, 1, lpParty) == 0) bAny = 1;
  }
  return bAny;
}

int cChara::ReturnSkillsFlaggedA(cParty* lpParty) { return ReturnSkillsOf(&cSkillList::m_bForgetOnDeath, lpParty); }

int cChara::ReturnSkillsOnRelease(cParty* lpParty) {
  return ReturnSkillsOf(&cSkillList::m_bForgetOnRelease, lpParty);
}

int cChara::EquipSkillFromStock(int nList, int nSlot, int nSkill, cParty* lpParty) {
  if ((unsigned)nList >= (unsigned)m_Slots.Size() || (unsigned)nSlot >= (unsigned)m_Slots[nList].Size()) return 4;
  const cSkillList& list = g_SkillLists[nList];
  if (!FindSkill(nList, nSkill) || !CanPlaceSkillAt(nList, nSlot, nSkill, true, !list.m_bMultiSame)) return 4;
  if (m_Slots[nList][nSlot].m_nSkill != 0) {
    if (list.m_bReserve && m_nKind == 0) {
      if (!MoveToReserve(nList, nSlot)) return 1;
    } else {
      int r = UnlearnSkill(nList, nSlot, list.m_bForgetToStock, lpParty);
      if (r == 1) return 2;
      if (r == 2) return 3;
    }
  }
  lpParty->SwapLearnedSkill(this, nList, nSlot, nSkill);
  return 0;
}

int cChara::HasFullSkillUses(int nList, int nSlot, int bCheck) {
  if (!bCheck || (unsigned)nList >= (unsigned)m_Slots.Size() || (unsigned)nSlot >= (unsigned)m_Slots[nList].Size())
    return 1;
  const cAcqSkill& e = m_Slots[nList][nSlot];
  const cSkill* s = FindSkill(nList, e.m_nSkill);
  if (!s || s->m_nResourceType == 0) return 1;
  return e.m_nUses >= s->m_nUseLimit;
}

void cChara::Revalidate(cParty* lpParty) {
  Normalize();
  RevalidateSkills(lpParty);
}

void cChara::RevalidateNormalized(cParty* lpParty) {
  NormalizeAgain();
  RevalidateSkills(lpParty);
}

void cChara::RevalidateSkills(cParty* lpParty) {
  if (!g_bReadingSaveFile) {
    int nLists = std::min(g_SkillLists.Size(), m_Slots.Size());
    for (int l = 0; l < nLists; ++l)
      for (int k = 0; k < m_Slots[l].Size(); ++k) {
        cAcqSkill& e = m_Slots[l][k];
        if (e.m_nSkill == 0 || CanPlaceSkillAt(l, k, e.m_nSkill, true, false) || MoveToReserve(l, k)) continue;
        if (lpParty->m_Stock.Size() == 0 || UnlearnSkill(l, k, g_SkillLists[l].m_bForgetToStock, lpParty) == 0) {
          e.m_nSkill = 0;
          e.m_nUses = 0;
        }
      }
  }
  ApplySkillEffects();
}

int cChara::GetLastSkill(int nRef, int nSceneFlag, int cSkill::*lpUsable, int* lpList, int* lpSlot) {
  int& nList = m_SlotRefs[nRef][0];
  int& nSlot = m_SlotRefs[nRef][1];
  int bKeep = 0;
  if (SkillListHasFlag(nList, nSceneFlag) && (unsigned)nList < (unsigned)m_Slots.Size() &&
      (unsigned)nSlot < (unsigned)m_Slots[nList].Size()) {
    const cSkill* s = FindSkill(nList, m_Slots[nList][nSlot].m_nSkill);
    bKeep = s && s->*lpUsable;
  }
  int nResult = 1;
  if (!bKeep) {
    nList = nSlot = 0;
    nResult = SkillListNextWith(&nList, nSceneFlag);
  }
  *lpList = nList;
  *lpSlot = nSlot;
  return nResult;
}

int cChara::GetLastMapSkill(int* lpList, int* lpSlot) {
  return GetLastSkill(0, SKILL_SCENE_MAP_SKILL, &cSkill::m_bMapSkill, lpList, lpSlot);
}

int cChara::GetLastBattleSkill(int* lpList, int* lpSlot) {
  return GetLastSkill(1, SKILL_SCENE_BATTLE_SKILL, &cSkill::m_bBattleSkill, lpList, lpSlot);
}

int cChara::GetLastQuickSkill(int* lpList, int* lpSlot) {
  return GetLastSkill(2, SKILL_SCENE_BATTLE_QUICK, &cSkill::m_bBattleQuick, lpList, lpSlot);
}

std::vector<const cSkill*> cChara::LearnedOfKind(int nKind) {
  std::vector<const cSkill*> v;
  int nLists = std::min(g_SkillLists.Size(), m_Slots.Size());
  for (int l = 0; l < nLists; ++l)
    for (const cAcqSkill& e : m_Slots[l])
      if (const cSkill* s = FindSkill(l, e.m_nSkill))
        if (s->m_nKind == nKind) v.push_back(s);
  return v;
}

int cChara::AveragePassiveRate(int bFlag) {
  std::vector<const cSkill*> v = LearnedOfKind(bFlag ? 8 : 7);
  long long nSum = 0;
  for (const cSkill* s : v) nSum += s->m_nHitRate;
  return v.empty() ? 0 : (int)(nSum / (long long)v.size());
}

int cChara::SumPassiveBonus(int bFlag) {
  int nSum = 0;
  for (const cSkill* s : LearnedOfKind(bFlag ? 8 : 7)) nSum += s->m_nCritRate;
  return nSum;
}

int cChara::CommonPassiveValue(int bFlag, int cSkill::*lpField) {
  int nValue = 0;
  for (const cSkill* s : LearnedOfKind(bFlag ? 8 : 7)) {
    if (s->*lpField == 0) continue;
    if (nValue != 0 && nValue != s->*lpField) return 0;
    nValue = s->*lpField;
  }
  return nValue;
}

int cChara::CommonPassiveAttribute(int bFlag) { return CommonPassiveValue(bFlag, &cSkill::m_nElement); }

int cChara::CommonPassiveCompatiType(int bFlag) { return CommonPassiveValue(bFlag, &cSkill::m_nCompatiType); }

int cChara::SumArmourElementValue(int nElement) {
  int nSum = 0;
  for (const cSkill* s : LearnedOfKind(9))
    if (s->m_nElement == nElement) nSum += s->m_nElementValue;
  return nSum;
}

const cSkill* cChara::PickPassiveEffect(int bFlag) {
  std::vector<const cSkill*> v = LearnedOfKind(bFlag ? 8 : 7);
  return v.empty() ? nullptr : v[rand() % v.size()];
}
