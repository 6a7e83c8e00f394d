// Skill lists in the game: stepping between flagged lists, entry operations and
// the skill rules that need the system settings.
#include "game/scenes/skilllist.h"

#include <algorithm>

#include "model/globals.h"

bool SkillListHasFlag(int nList, int nFlag) {
  if ((unsigned)nList >= (unsigned)g_SkillLists.Size()) return false;
  const VECTOR_CLASS<int>& flags = g_SkillLists[nList].m_SceneFlags;
  return (unsigned)nFlag < (unsigned)flags.Size() && flags.m_v[nFlag] != 0;
}

int CountSkillListsWith(int nFlag) {
  int n = 0;
  for (int l = 0; l < g_SkillLists.Size(); ++l) n += SkillListHasFlag(l, nFlag);
  return n;
}

bool SkillListNextWrap(int* lpList, int nFlag) {
  int nCount = g_SkillLists.Size();
  int nStart = *lpList;
  // One round at most: a start index outside the table never comes again.
  for (int n = 0; n < nCount; ++n) {
    *lpList = *lpList + 1 >= nCount || *lpList < 0 ? 0 : *lpList + 1;
    if (*lpList == nStart) return false;
    if (SkillListHasFlag(*lpList, nFlag)) return true;
  }
  return false;
}

bool SkillListNextResetSel(int* lpList, int* lpScroll, int* lpRow, int nFlag) {
  int nOld = *lpList;
  bool bFound = SkillListNextWrap(lpList, nFlag);
  if (*lpList != nOld) *lpScroll = *lpRow = 0;
  return bFound;
}

bool SkillListFirstWith(int* lpList, int nStart, int nFlag) {
  *lpList = nStart;
  return SkillListHasFlag(nStart, nFlag) || SkillListNextWrap(lpList, nFlag);
}

bool SkillListNextWith(int* lpList, int nFlag) {
  return SkillListHasFlag(*lpList, nFlag) || SkillListNextWrap(lpList, nFlag);
}

bool SelectFirstLearnedList(int* lpList, int nFlag, const ACQ_ROWS& slots) {
  int nLists = std::min(g_SkillLists.Size(), slots.Size());
  for (int l = 0; l < nLists; ++l) {
    if (!SkillListHasFlag(l, nFlag)) continue;
    for (const cAcqSkill& e : slots[l])
      if (e.m_nSkill != 0) {
        *lpList = l;
        return true;
      }
  }
  return SkillListNextWith(lpList, nFlag);
}

bool FindFirstStockedList(int* lpList, int nFlag, const STOCK_LISTS& stock) {
  int nLists = std::min(g_SkillLists.Size(), stock.Size());
  for (int l = 0; l < nLists; ++l) {
    if (!SkillListHasFlag(l, nFlag)) continue;
    for (const cHasSkill& e : stock[l])
      if (e.m_nCount > 0) {
        *lpList = l;
        return true;
      }
  }
  return SkillListNextWith(lpList, nFlag);
}

bool SelectSkillListForChara(int* lpList, int nFlag, cChara* lpChara) {
  if (g_System.m_nBattleCommandMode == 1) {
    int nActive = lpChara->GetActiveSkillList();
    if (SkillListHasFlag(nActive, nFlag)) {
      *lpList = nActive;
      return true;
    }
    return SkillListNextWith(lpList, nFlag);
  }
  return SelectFirstLearnedList(lpList, nFlag, lpChara->m_Slots);
}

int FindSkillEntry(const VECTOR_CLASS<cHasSkill>& entries, int nSkill) {
  for (int i = 0; i < entries.Size(); ++i)
    if (entries[i].m_nSkill == nSkill) return i;
  return -1;
}

int GetSkillEntryCount(const VECTOR_CLASS<cHasSkill>& entries, int nSkill) {
  int i = FindSkillEntry(entries, nSkill);
  return i < 0 ? 0 : entries[i].m_nCount;
}

const cSkill* FindSkill(int nList, int nSkill) {
  if (nSkill == 0 || (unsigned)nList >= (unsigned)g_SkillLists.Size()) return nullptr;
  const VECTOR_CLASS<cSkill>& skills = g_SkillLists[nList].m_Skills;
  return (unsigned)nSkill < (unsigned)skills.Size() ? &skills[nSkill] : nullptr;
}

bool IsSkillAvailable(int nList, int nSkill, int nCount, int nCurrentSp) {
  const cSkill* s = FindSkill(nList, nSkill);
  if (!s || !s->IsDefined()) return false;
  if (s->m_nResourceType != 0) return s->m_bUnlimitedUses || nCount != 0;
  return nCurrentSp >= s->m_nSpCost;
}

void PaySkillCost(int nList, int nSkill, int* lpUsesLeft, cChara* lpUser) {
  PaySkillCost(nList, nSkill, lpUsesLeft, &lpUser->m_Param[1]);
}

void PaySkillCost(int nList, int nSkill, int* lpUsesLeft, cParam* lpSp) {
  const cSkill* s = FindSkill(nList, nSkill);
  if (!s || !s->IsDefined()) return;
  if (s->m_nResourceType != 0) {
    if (!s->m_bUnlimitedUses) AddClamped(lpUsesLeft, -1, 0, s->m_nUseLimit);
    return;
  }
  AddClamped(&lpSp->m_nValue, -s->m_nSpCost, 0, lpSp->m_nBase);
}

bool HasSkillStock(const cHasSkill& e) { return e.m_nSkill != 0 && e.m_nCount > 0; }

bool IsSkillEntryValid(const cHasSkill& e) {
  const cSkill* s = FindSkill(e.m_nList, e.m_nSkill);
  return HasSkillStock(e) && s && s->IsDefined();
}

bool ConsumeSkillStock(const cHasSkill& e, cParty* lpParty) {
  const cSkill* s = FindSkill(e.m_nList, e.m_nSkill);
  if (!HasSkillStock(e) || !s || !s->IsDefined() || !s->m_bVanishFromStock) return false;
  return lpParty->AddStock(e.m_nList, e.m_nSkill, -1);
}

bool cSkill::IsDimIn(int nContext) const {
  switch (nContext) {
    case 0:
      return false;
    case 1:
      return true;
    case 2:
      return !m_bMapSkill;
    case 3:
      return !m_bMapStock;
    case 4:
      return !m_bBattleSkill;
    case 5:
      return !m_bBattleQuick;
    case 6:
      return !m_bBattleStock;
    default:
      return false;
  }
}

int cSkill::GetSellPrice() const { return PercentOf(m_nPrice, g_System.m_nSkillSellPercent); }
