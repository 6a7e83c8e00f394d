#include "game/scenes/party.h"

#include <algorithm>

#include "game/engine/helpers.h"
#include "model/chara.h"
#include "model/globals.h"
#include "model/ranges.h"

cParty g_Party;
VECTOR_CLASS<cFriend> g_Members;

namespace {

enum { NEW_GAME_STAGES = 1000, NEW_GAME_GVALS = 1000, BGM_KINDS = 5 };

}  // namespace

void ClearMembers() {
  g_Members.Clear();
  g_Members.Resize(MEMBER_SLOT_COUNT);
  for (cFriend& m : g_Members) m.m_nClass = 0;
}

namespace {

struct MEMBERS_INIT {
  MEMBERS_INIT() { ClearMembers(); }
} s_MembersInit;

VECTOR_CLASS<cPtVal>& PtVals() { return g_Database.m_PartyVals; }

cSkill* FindSkill(int nList, int nSkill) {
  if ((unsigned)nList >= (unsigned)g_SkillLists.Size()) return nullptr;
  VECTOR_CLASS<cSkill>& skills = g_SkillLists[nList].m_Skills;
  if ((unsigned)nSkill >= (unsigned)skills.Size()) return nullptr;
  return &skills[nSkill];
}

int StockMax(int nList, int nSkill) {
  cSkill* lpSkill = FindSkill(nList, nSkill);
  return lpSkill ? lpSkill->m_nStockMax : 0;
}

double GoodsSortKey(const cHasSkill& e) {
  cSkill* lpSkill = FindSkill(e.m_nList, e.m_nSkill);
  if (lpSkill && lpSkill->m_bUseSortNo) return lpSkill->m_dSortNo;
  return (double)e.m_nSkill;
}

bool InUse(const cChara& c) { return c.m_nClass != 0; }

}  // namespace

int cHasSkill::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cHasSkill> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cHasSkill::m_nList);
  f.Int(&cHasSkill::m_nSkill);
  f.Int(&cHasSkill::m_nCount);
  return f.Result();
}

void SwapHasSkill(cHasSkill* a, cHasSkill* b) {
  std::swap(a->m_nList, b->m_nList);
  std::swap(a->m_nSkill, b->m_nSkill);
  std::swap(a->m_nCount, b->m_nCount);
}

int cTraining::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cTraining> f(nMode, this, lpOther, hFile, nVersion);
  f.Ints(&cTraining::m_nEntry1);
  f.Ints(&cTraining::m_nEntry2);
  f.Int(&cTraining::m_nLand);
  f.Int(&cTraining::m_nWinsNeeded);
  return f.Result();
}

cParty::cParty() { InitDefault(); }

void cParty::InitDefault() {
  Clear();
  m_SaveTime = {};
  m_StageCleared.Resize(NEW_GAME_STAGES, 0);
  m_StageCleared[0] = 1;
  m_GVal.Resize(NEW_GAME_GVALS, 0);
  m_Texts.Resize(PARTY_TEXT_COUNT);
  m_bSwitchA = 1;
  m_bSwitchB = 1;
  m_bSwitchC = 0;
  m_nWindowAlpha = 160;
  m_Bgm.Resize(BGM_KINDS, 0);
}

int cParty::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cParty> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cParty::m_nWorldX);
  f.Int(&cParty::m_nWorldY);
  f.Int(&cParty::m_nStageNo);
  f.Pointer(&cParty::m_pStagePage);
  f.Int(&cParty::m_nLap);
  f.Int(&cParty::m_nWorldDir);
  f.Int(&cParty::m_bRetreated);
  f.Int(&cParty::m_nPrevWorldX);
  f.Int(&cParty::m_nPrevWorldY);
  f.Int(&cParty::m_bSwitchA);
  f.Int(&cParty::m_bSwitchB, Since(61));
  f.Int(&cParty::m_bSwitchC, Since(110));
  f.Int(&cParty::m_nWindowColor, Since(63));
  f.Int(&cParty::m_nWindowBright, Since(63));
  f.Int(&cParty::m_nWindowAlpha, Since(63));
  f.Int(&cParty::m_nMapStockList);
  f.Int(&cParty::m_nMapStockEntry);
  f.Int(&cParty::m_nBattleStockList);
  f.Int(&cParty::m_nBattleStockEntry);
  f.Int(&cParty::m_nLastSlot);
  f.Vector(&cParty::m_Bgm);
  f.Vector(&cParty::m_HireList);
  f.Vector(&cParty::m_ReviveList);
  f.Vector(&cParty::m_Stock);
  f.Vector(&cParty::m_ShopGoods);
  f.Vector(&cParty::m_StageCleared);
  f.Vector(&cParty::m_GVal);
  f.Vector(&cParty::m_Texts, Since(103));
  f.Vector(&cParty::m_EnemyMet, Since(104));
  f.Record(&cParty::m_Training);
  return f.Result();
}

int cParty::Save(HANDLE hFile) {
  Normalize();
  int r = Serialize(SERIAL_WRITE, nullptr, hFile, g_CurVersion);
  FileWrite(hFile, &m_SaveTime, sizeof(m_SaveTime));
  return r;
}

int cParty::Load(HANDLE hFile) {
  unsigned nVersion = g_FileVersion;
  RECORD_READ reading(hFile);  // the members are fixed up with the party
  int r = Serialize(SERIAL_READ, nullptr, hFile, nVersion);
  if (g_FixAfterLoad && reading.Outermost()) Serialize(SERIAL_FIXUP, nullptr, INVALID_HANDLE_VALUE, g_CurVersion);
  if (nVersion > 31) FileRead(hFile, &m_SaveTime, sizeof(m_SaveTime));
  if (nVersion < 32) m_SaveTime = {};
  if (nVersion < 61) m_bSwitchB = 1;
  if (nVersion < 242 && m_Texts.Size() > PARTY_TEXT_INC) {
    for (int k = m_Texts.Size() - 1; k > PARTY_TEXT_INC; --k) m_Texts[k] = m_Texts[k - 1];
    m_Texts[PARTY_TEXT_INC] = m_Texts[PARTY_TEXT_CHANGE];
  }
  Normalize();
  return r;
}

void cParty::Normalize() {
  if (m_nWorldX < 0 || m_nWorldX >= g_WorldMap.m_nWidth) m_nWorldX = g_WorldMap.m_nStartX;
  if (m_nWorldY < 0 || m_nWorldY >= g_WorldMap.m_nHeight) m_nWorldY = g_WorldMap.m_nStartY;
  // The lists read by position get their length; the music rows their table.
  if (m_StageCleared.Size() < NEW_GAME_STAGES) m_StageCleared.Resize(NEW_GAME_STAGES, 0);
  m_StageCleared[0] = 1;
  if (m_GVal.Size() < NEW_GAME_GVALS) m_GVal.Resize(NEW_GAME_GVALS, 0);
  m_Texts.Resize(PARTY_TEXT_COUNT);
  m_Bgm.Resize(BGM_KINDS, 0);
  for (int& nBgm : m_Bgm) nBgm = RowInTable(nBgm, g_Database.m_Bgms.Size(), 0);
  BindPtVals(&PtVals(), &m_GVal);
  m_EnemyMet.Resize(g_EnemyList.Size(), 0);
  m_Stock.Resize(g_SkillLists.Size());
  for (int l = 0; l < m_Stock.Size(); ++l) m_Stock[l].Resize(g_SkillLists[l].m_Skills.Size());
  for (cFriend& f : m_HireList) f.Revalidate(this);
  for (cFriend& f : m_ReviveList) f.Revalidate(this);
  m_ShopGoods.Resize(g_SkillLists.Size());
  m_nMapStockList = RowInTable(m_nMapStockList, m_Stock.Size(), 0);
  if (m_Stock.Size()) m_nMapStockEntry = RowInTable(m_nMapStockEntry, m_Stock[m_nMapStockList].Size(), 0);
  m_nBattleStockList = RowInTable(m_nBattleStockList, m_Stock.Size(), 0);
  if (m_Stock.Size()) m_nBattleStockEntry = RowInTable(m_nBattleStockEntry, m_Stock[m_nBattleStockList].Size(), 0);
  // The other numbers that pick something are held to what they pick from.
  m_nWorldDir = RowInTable(m_nWorldDir, 4, 0);
  m_nLastSlot = RowInTable(m_nLastSlot, SAVE_SLOT_COUNT, 0);
  m_nWindowColor = std::max(0, std::min(m_nWindowColor, 359));
  m_nWindowBright = std::max(-255, std::min(m_nWindowBright, 255));
  m_nWindowAlpha = std::max(0, std::min(m_nWindowAlpha, 255));
}

int BindPtVals(VECTOR_CLASS<cPtVal>* lpPtVals, VECTOR_CLASS<int>* lpGVal) {
  for (cPtVal& v : *lpPtVals) {
    v.m_lpValue = (unsigned)v.m_nCommonVar < (unsigned)lpGVal->Size() ? &(*lpGVal)[v.m_nCommonVar] : nullptr;
    if (v.m_lpValue) AddClamped(v.m_lpValue, 0, v.m_nMin, v.m_nMax);
  }
  return lpPtVals->Size();
}

int* cParty::PtValRef(int n) {
  if ((unsigned)n >= (unsigned)PtVals().Size()) return nullptr;
  return PtVals()[n].m_lpValue;
}

int cParty::GetPtVal(int n) {
  int* lpValue = PtValRef(n);
  return lpValue ? *lpValue : 0;
}

int cParty::AddPtVal(int n, int nDelta) {
  int* lpValue = PtValRef(n);
  if (!lpValue) return 0;
  return AddClamped(lpValue, nDelta, PtVals()[n].m_nMin, PtVals()[n].m_nMax);
}

const char* cParty::GetPtValUnit(int n) {
  if ((unsigned)n >= (unsigned)PtVals().Size()) return "";
  return PtVals()[n].m_strUnit.c_str();
}

int cParty::GetMoney() { return GetPtVal(g_System.m_nMoneyPtVal); }

void cParty::SetMoney(int nValue) {
  if (int* lpValue = PtValRef(g_System.m_nMoneyPtVal)) *lpValue = nValue;
}

int cParty::AddMoney(int nDelta) { return AddPtVal(g_System.m_nMoneyPtVal, nDelta); }

int cParty::GetOptPtVal() { return g_System.m_bScoutPower ? GetPtVal(g_System.m_nScoutPtVal) : 0; }

void cParty::SetOptPtVal(int nValue) {
  int* lpValue = PtValRef(g_System.m_nScoutPtVal);
  if (g_System.m_bScoutPower && lpValue) *lpValue = nValue;
}

void cParty::AddOptPtVal(int nDelta) {
  if (g_System.m_bScoutPower) AddPtVal(g_System.m_nScoutPtVal, nDelta);
}

int cParty::GetScalePtVal() { return GetPtVal(g_System.m_nDifficultyPtVal); }

int* cParty::GetScalePtValRef() { return PtValRef(g_System.m_nDifficultyPtVal); }

void cParty::SetScalePtVal(int nValue) {
  if (int* lpValue = GetScalePtValRef()) *lpValue = nValue;
}

int cParty::GetListCurrency(int nList) {
  if ((unsigned)nList >= (unsigned)g_SkillLists.Size()) return 0;
  return GetPtVal(g_SkillLists[nList].m_nTradeVar);
}

int cParty::AddListCurrency(int nList, int nDelta) {
  if ((unsigned)nList >= (unsigned)g_SkillLists.Size()) return 0;
  return AddPtVal(g_SkillLists[nList].m_nTradeVar, nDelta);
}

void cParty::ClampAllPtVals() {
  for (int n = 0; n < PtVals().Size(); ++n) AddPtVal(n, 0);
}

bool ChangeSkillCount(VECTOR_CLASS<cHasSkill>* lpEntries, int nList, int nSkill, int nDelta) {
  if (nSkill == 0) return false;
  if (nDelta == 0) return true;
  int nMax = StockMax(nList, nSkill);
  if (nDelta > 0) {
    cHasSkill* lpFound = nullptr;
    for (cHasSkill& e : *lpEntries)
      if (e.m_nList == nList && e.m_nSkill == nSkill) {
        lpFound = &e;
        break;
      }
    if (!lpFound)
      for (cHasSkill& e : *lpEntries)
        if (e.m_nSkill == 0 && e.m_nCount == 0) {
          e.m_nList = nList;
          e.m_nSkill = nSkill;
          e.m_nCount = 0;
          lpFound = &e;
          break;
        }
    if (!lpFound) return false;
    int nOld = lpFound->m_nCount;
    AddClamped(&lpFound->m_nCount, nDelta, 0, nMax);
    return lpFound->m_nCount != nOld;
  }
  for (cHasSkill& e : *lpEntries)
    if (e.m_nSkill == nSkill) {
      AddClamped(&e.m_nCount, nDelta, 0, nMax);
      if (e.m_nCount <= 0) e.m_nSkill = 0;
      return true;
    }
  return false;
}

int cParty::GetStockCount(int nList, int nSkill) {
  if ((unsigned)nList >= (unsigned)m_Stock.Size()) return 0;
  for (cHasSkill& e : m_Stock[nList])
    if (e.m_nList == nList && e.m_nSkill == nSkill) return e.m_nCount;
  return 0;
}

bool cParty::AddStock(int nList, int nSkill, int nDelta) {
  if ((unsigned)nList >= (unsigned)m_Stock.Size()) return false;
  return ChangeSkillCount(&m_Stock[nList], nList, nSkill, nDelta);
}

void cParty::SetGoodsCount(const cHasSkill& goods, int nCount) {
  if ((unsigned)goods.m_nList >= (unsigned)m_ShopGoods.Size()) return;
  VECTOR_CLASS<cHasSkill>& v = m_ShopGoods[goods.m_nList];
  auto find = [&]() -> cHasSkill* {
    for (cHasSkill& e : v)
      if (e.m_nSkill == goods.m_nSkill) return &e;
    return nullptr;
  };
  cHasSkill* lpFound = find();
  if (!lpFound) {
    v.PushBack(cHasSkill());
    ChangeSkillCount(&v, goods.m_nList, goods.m_nSkill, nCount);
    if (nCount == GOODS_UNLIMITED && (lpFound = find())) lpFound->m_nCount = GOODS_UNLIMITED;
    return;
  }
  if (lpFound->m_nCount == GOODS_UNLIMITED) return;
  if (nCount == GOODS_UNLIMITED)
    lpFound->m_nCount = GOODS_UNLIMITED;
  else
    ChangeSkillCount(&v, goods.m_nList, goods.m_nSkill, nCount);
}

void cParty::SortGoods() {
  for (VECTOR_CLASS<cHasSkill>& v : m_ShopGoods)
    std::stable_sort(v.begin(), v.end(),
                     [](const cHasSkill& a, const cHasSkill& b) { return GoodsSortKey(a) < GoodsSortKey(b); });
}

void cParty::GiveAllSkills() {
  for (int l = 0; l < g_SkillLists.Size(); ++l) {
    if (!g_SkillLists[l].m_bTestGetAll) continue;
    VECTOR_CLASS<cSkill>& skills = g_SkillLists[l].m_Skills;
    for (int s = 1; s < skills.Size(); ++s)
      if (!skills[s].m_bUnused) AddStock(l, s, 1);
  }
}

bool cParty::GetStockPos(int* lpRememberedList, int* lpRememberedEntry, int nSceneFlag, int cSkill::*lpUsable,
                         int* lpList, int* lpEntry) {
  auto listUsable = [nSceneFlag](int l) {
    VECTOR_CLASS<int>& flags = g_SkillLists[l].m_SceneFlags;
    return nSceneFlag < flags.Size() && flags[nSceneFlag];
  };
  int l = *lpRememberedList, e = *lpRememberedEntry;
  if ((unsigned)l < (unsigned)g_SkillLists.Size() && (unsigned)l < (unsigned)m_Stock.Size() &&
      (unsigned)e < (unsigned)m_Stock[l].Size() && listUsable(l)) {
    cSkill* lpSkill = FindSkill(l, m_Stock[l][e].m_nSkill);
    if (lpSkill && lpSkill->*lpUsable) {
      *lpList = l;
      *lpEntry = e;
      return true;
    }
  }
  *lpRememberedList = *lpRememberedEntry = *lpList = *lpEntry = 0;
  for (l = 0; l < g_SkillLists.Size(); ++l)
    if (listUsable(l)) {
      *lpRememberedList = *lpList = l;
      return true;
    }
  return false;
}

bool cParty::SwapLearnedSkill(cChara* lpChara, int nList, int nSlot, int nSkill) {
  if ((unsigned)nList >= (unsigned)lpChara->m_Slots.Size() || (unsigned)nSlot >= (unsigned)lpChara->m_Slots[nList].Size())
    return false;
  int nOld = lpChara->m_Slots[nList][nSlot].m_nSkill;
  if (nOld != 0 && !AddStock(nList, nOld, 1)) return false;
  AddStock(nList, nSkill, -1);
  lpChara->SetLearnedSkill(nList, nSlot, nSkill, 1);
  lpChara->ApplySkillEffects();
  return true;
}

bool cParty::GetMapStockPos(int* lpList, int* lpEntry) {
  return GetStockPos(&m_nMapStockList, &m_nMapStockEntry, SKILL_SCENE_MAP_STOCK, &cSkill::m_bMapStock, lpList,
                     lpEntry);
}

bool cParty::GetBattleStockPos(int* lpList, int* lpEntry) {
  return GetStockPos(&m_nBattleStockList, &m_nBattleStockEntry, SKILL_SCENE_BATTLE_STOCK, &cSkill::m_bBattleStock,
                     lpList, lpEntry);
}

int FindFreeMember() {
  for (int i = 0; i < g_Members.Size(); ++i)
    if (!InUse(g_Members[i])) return i;
  return -1;
}

int FindLeaderMember() {
  for (int i = 0; i < g_Members.Size(); ++i)
    if (InUse(g_Members[i]) && g_Members[i].m_bLeader) return i;
  return -1;
}

bool cParty::AddMember(const cChara& chara, std::string* lpName) {
  int nSlot = FindFreeMember();
  if (nSlot < 0) return false;
  cFriend& slot = g_Members[nSlot];
  if (const cFriend* lpFriend = dynamic_cast<const cFriend*>(&chara))
    slot = *lpFriend;
  else
    static_cast<cChara&>(slot) = chara;
  if (lpName) *lpName = slot.m_strName;
  return true;
}

bool cParty::Hire(cFriend* lpEntry) {
  if (!lpEntry) return false;
  int nSlot = FindFreeMember();
  if (nSlot < 0) return false;
  g_Members[nSlot] = *lpEntry;
  if (!lpEntry->m_bHireAnyTimes) {
    m_HireList.Remove(lpEntry);
    return true;
  }
  int nId = lpEntry->m_nNo;
  if ((unsigned)nId < (unsigned)g_FriendList.Size() && g_FriendList[nId].m_nNo == nId) {
    *lpEntry = g_FriendList[nId];
    lpEntry->Rebuild(GetOptPtVal());
  }
  return true;
}

bool cParty::Revive(cFriend* lpEntry) {
  if (!lpEntry) return false;
  int nSlot = FindFreeMember();
  if (nSlot < 0) return false;
  g_Members[nSlot] = *lpEntry;
  g_Members[nSlot].m_nMapState[MAP_STATE_DEFEATED] = 0;
  g_Members[nSlot].m_bLeader = 0;  // a save of older builds may still carry it
  m_ReviveList.Remove(lpEntry);
  return true;
}

bool cParty::AddToReviveList(cFriend* lpMember) {
  if (lpMember->m_nClass == 0) return false;
  lpMember->ReturnSkillsFlaggedA(this);
  lpMember->RecoverAll();
  lpMember->ClearMapFlags();
  lpMember->m_bLeader = 0;
  m_ReviveList.PushBack(*lpMember);
  return true;
}

void cParty::RestoreMembers() {
  if (g_System.m_bReviveAfterClear) return;
  for (cFriend& m : g_Members)
    if (m.m_nMapState[MAP_STATE_DEFEATED] && AddToReviveList(&m)) m.m_nClass = 0;
}

bool cParty::AddToHireList(const cFriend& chara, std::string* lpName) {
  if (chara.m_nClass == 0) return false;
  if (chara.m_bHireAnyTimes)
    for (cFriend& e : m_HireList)
      if (e.m_nNo == chara.m_nNo) return true;
  // A rebuilt copy: its own growth, and a name drawn when the record asks for one.
  cFriend copy = chara;
  copy.Rebuild(GetOptPtVal());
  m_HireList.PushBack(copy);
  if (lpName) *lpName = copy.m_strName;
  return true;
}

void cParty::FillInitialHireList() {
  for (cFriend& f : g_FriendList)
    if (f.m_bInShop) AddToHireList(f, nullptr);
}

void cParty::RenewHireList() {
  for (cFriend& e : m_HireList) {
    if (!e.m_bRegenerate) continue;
    int nId = e.m_nNo;
    if ((unsigned)nId >= (unsigned)g_FriendList.Size()) continue;
    e = g_FriendList[nId];
    e.Rebuild(GetOptPtVal());
  }
}

void cParty::SetLeader(int nMember) {
  for (cFriend& m : g_Members) m.m_bLeader = 0;
  if ((unsigned)nMember >= (unsigned)g_Members.Size()) return;
  g_Members[nMember].m_bLeader = 1;
  if (m_Texts.Size() > PARTY_TEXT_LEADER) m_Texts[PARTY_TEXT_LEADER] = g_Members[nMember].m_strName;
}

void cParty::UpdateLeaderName() {
  if (m_Texts.Size() <= PARTY_TEXT_TURN) return;
  m_Texts[PARTY_TEXT_TURN] = "1";
  for (cFriend& m : g_Members)
    if (InUse(m) && m.m_bLeader) m_Texts[PARTY_TEXT_LEADER] = m.m_strName;
}

void cParty::SetBgmList(const VECTOR_CLASS<int>& vBgm) {
  int n = std::min(vBgm.Size(), m_Bgm.Size());
  for (int i = 0; i < n; ++i) m_Bgm[i] = vBgm[i];
}

int cParty::BgmOf(int nKind) const { return (unsigned)nKind < (unsigned)m_Bgm.Size() ? m_Bgm.m_v[nKind] : 0; }
