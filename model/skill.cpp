#include "model/skill.h"

#include <algorithm>
#include <cstddef>

#include "base/log.h"
#include "base/util.h"
#include "model/editconfig.h"
#include "model/globals.h"
#include "model/ranges.h"

// ---- cCmd

cCmd::cCmd() {
  Clear();
  m_bShown = 1;
}

cCmd::cCmd(const char* lpName) : cCmd() { m_strName = lpName; }

int cCmd::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cCmd> f(nMode, this, lpOther, hFile, nVersion);
  f.String(&cCmd::m_strName);
  f.Int(&cCmd::m_bShown);
  return f.Result();
}

int cCmd::GetVisibleNum(const VECTOR_CLASS<cCmd>& vCmds) {
  int n = 0;
  for (const cCmd& cmd : vCmds)
    if (cmd.m_bShown) ++n;
  return n;
}

int cCmd::GetCmdNum(int nRow, const VECTOR_CLASS<cCmd>& vCmds) {
  for (int i = 0, nShown = 0; i < vCmds.Size(); ++i)
    if (vCmds[i].m_bShown && nShown++ == nRow) return i;
  ECMSP("cCmd::GetCmdNum 番号が不正です！");
  return 0;
}

int cCmd::GetCursorPos(int nPos, const VECTOR_CLASS<cCmd>& vCmds) {
  if (nPos < 0 || nPos >= vCmds.Size()) {
    ECMSP("cCmd::GetCursorPos 番号が不正です！");
    return 0;
  }
  if (!vCmds[nPos].m_bShown) return 0;
  int nRow = 0;
  for (int i = 0; i < nPos; ++i)
    if (vCmds[i].m_bShown) ++nRow;
  return nRow;
}

int cCmd::GetMenuWidth(const VECTOR_CLASS<cCmd>& vCmds, int nUnit) {
  int nLongest = 0;
  for (const cCmd& cmd : vCmds)
    if (cmd.m_bShown) nLongest = std::max(nLongest, CountTextChars(cmd.m_strName.c_str()));
  return nUnit * (nLongest + 1);
}

// ---- cCateg

cCateg::cCateg() {
  Clear();
  m_dRate = 1.0;
}

int cCateg::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cCateg> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cCateg::m_nSymbol);
  f.String(&cCateg::m_strName);
  f.Double(&cCateg::m_dRate, Since(70));
  return f.Result();
}

int cCateg::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  // Rates stored before 122 meant something else.
  if (g_FileVersion < 122) m_dRate = 1.0;
  return r;
}

// ---- cAcqCond

cAcqCond::cAcqCond() { Clear(); }

int cAcqCond::Serialize(int nMode, cAcqCond* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cAcqCond> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cAcqCond::m_nCateg);
  return f.Result();
}

// ---- cSlot

cSlot::cSlot() { InitDefault(); }

void cSlot::InitDefault() {
  Clear();
  m_bAllCategs = 1;
  m_bShowAllSymbols = 1;
}

int cSlot::Serialize(int nMode, cSlot* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cSlot> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cSlot::m_bAllCategs);
  f.Int(&cSlot::m_bShowAllSymbols);
  f.Int(&cSlot::m_nSymbol);
  f.Vector(&cSlot::m_AcqConds, {}, SLOT_COND_MAX);
  return f.Result();
}

bool cSlot::ReadWhole(const BYTE* lpBytes) {
  int n[4];
  memcpy(n, lpBytes, sizeof(n));
  if (n[3]) return false;
  m_bAllCategs = n[0];
  m_bShowAllSymbols = n[1];
  m_nSymbol = n[2];
  m_AcqConds.Clear();
  return true;
}

bool cSlot::WriteWhole(BYTE* lpBytes) const {
  if (m_AcqConds.Size()) return false;
  const int n[4] = {m_bAllCategs, m_bShowAllSymbols, m_nSymbol, 0};
  memcpy(lpBytes, n, sizeof(n));
  return true;
}

// ---- cSkill

cSkill::cSkill() { InitDefault(); }

void cSkill::InitDefault() {
  Clear();
  Normalize();
  m_nStockMax = 99;
  m_nUseLimit = 50;
  m_bVanishFromStock = 1;
  m_nReqSense = 1;
  m_bBattleSkill = 1;
  m_nHitRate = 100;
  m_nDamageRate = 100;
  m_nEffect = 1;
  m_nCharaAnim = 1;
  m_nEffectAnim = 1;
  m_nZoom = 200;
  m_byAlpha = 255;
  m_nSound = 1;
}

int cSkill::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cSkill> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cSkill::m_nSpare);
  f.Int(&cSkill::m_nIndex);
  f.Int(&cSkill::m_bUnused, Since(109));
  f.Int(&cSkill::m_nPrice);
  f.Int(&cSkill::m_nStockMax);
  f.Int(&cSkill::m_nResourceType);
  f.Int(&cSkill::m_nSpCost);
  f.Int(&cSkill::m_nUseLimit);
  f.Int(&cSkill::m_bUnlimitedUses);
  f.Int(&cSkill::m_bVanishFromStock);
  f.Int(&cSkill::m_nCategory);
  f.Int(&cSkill::m_nReqSense);
  f.Int(&cSkill::m_nClass);
  f.Int(&cSkill::m_bNoForget, Since(30));
  f.Int(&cSkill::m_nKind);
  f.Int(&cSkill::m_bMapSkill);
  f.Int(&cSkill::m_bMapStock);
  f.Int(&cSkill::m_bBattleSkill);
  f.Int(&cSkill::m_bBattleQuick);
  f.Int(&cSkill::m_bBattleStock);
  f.Int(&cSkill::m_nTarget);
  f.Int(&cSkill::m_nWeaponType, Since(261));
  f.Int(&cSkill::m_nCompatiType, Since(99));
  f.Int(&cSkill::m_bSameCompatiAsWeapon, Since(99));
  f.Int(&cSkill::m_nElement);
  f.Int(&cSkill::m_nElementValue, Since(18));
  f.Int(&cSkill::m_bSameElementAsWeapon, Since(18));
  f.Int(&cSkill::m_nHitRate);
  f.Int(&cSkill::m_bSameHitAsWeapon, Since(17));
  f.Int(&cSkill::m_nEffectValue);
  f.Int(&cSkill::m_nDamageRate, Since(79));
  f.Int(&cSkill::m_nCritRate);
  f.Int(&cSkill::m_bAddWeaponCrit);
  f.Int(&cSkill::m_bIgnoreStats);
  f.Ints(&cSkill::m_SubEffectA);
  f.Int(&cSkill::m_bSubEffectAPercent);
  f.Ints(&cSkill::m_SubEffectB, Since(80));
  f.Int(&cSkill::m_bSubEffectBPercent, Since(80));
  f.Int(&cSkill::m_nSpecialEffect);
  f.Int(&cSkill::m_nSpecialValue);
  f.Int(&cSkill::m_bUseSortNo, Since(102));
  f.Double(&cSkill::m_dSortNo, Since(102));
  f.Int(&cSkill::m_bSameEffectAsWeapon, Since(17));
  f.Int(&cSkill::m_nEffect);
  f.Int(&cSkill::m_nCharaAnim, Since(14));
  f.Int(&cSkill::m_nEffectAnim, Since(14));
  f.Int(&cSkill::m_nZoom, Since(36));
  f.Byte(&cSkill::m_byAlpha);
  f.Short(&cSkill::m_sHue, Since(38));
  f.Short(&cSkill::m_sSaturation, Since(38));
  f.Short(&cSkill::m_sBrightness, Since(38));
  f.SkipInts(2, Before(39));
  f.Int(&cSkill::m_nLearnRate);
  f.Int(&cSkill::m_nOldLearnRateSense);
  f.Double(&cSkill::m_dLearnRateSense, Since(122));
  f.Int(&cSkill::m_nLearnLvMin);
  f.Int(&cSkill::m_nLearnLvMax);
  f.Int(&cSkill::m_nSpare2);
  f.Double(&cSkill::m_dLearnLvSense);
  f.Int(&cSkill::m_nRankMin, Since(103));
  f.Int(&cSkill::m_nRankMax, Since(103));
  f.Int(&cSkill::m_nRarity, Since(103));
  f.String(&cSkill::m_strName);
  f.String(&cSkill::m_strHelp);
  f.SkipString(Before(5));
  f.Int(&cSkill::m_nSound, Since(5));
  f.String(&cSkill::m_strMemo);
  return f.Result();
}

int cSkill::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  if (g_FileVersion < 36) m_nZoom = 200;
  if (g_FileVersion < 79) m_nDamageRate = 100;
  if (g_FileVersion < 122) m_dLearnRateSense = (double)m_nOldLearnRateSense;
  if (g_FileVersion < 261) {
    // The armour kind was 8 before the magic-weapon kind came in.
    if (m_nKind == 8) m_nKind = 9;
    m_nWeaponType = 0;
  }
  Normalize();
  return r;
}

int cSkill::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}

void cSkill::Normalize() {
  if ((unsigned)m_nCompatiType >= (unsigned)g_Database.m_CompatiTypes.Size()) m_nCompatiType = 0;
  if ((unsigned)m_nElement >= (unsigned)g_System.m_vElem.Size()) m_nElement = 0;
}

void cSkill::NormalizeClass() {
  if ((unsigned)m_nClass >= (unsigned)g_ClassList.Size()) m_nClass = 0;
}

// ---- cSkillList

cSkillList::cSkillList() {
  Empty();
  m_Categs.PushBack(cCateg());
  m_Skills.Resize(2);
  m_nSlotType = 1;
  m_nFreeSlotCount = 200;
  m_Slots.PushBack(cSlot());
  m_bReserve = 1;
  m_nReserveCount = 200;
  m_bHeaderSp = 1;
  m_bSymbolSense = 0;
  m_bStatusSense = 0;
  m_strSenseLabel = "センス";
  m_bMultiSame = 1;
  m_bRestoreUses = 1;
  m_bStockCondSame = 1;
  m_nTradeVar = 1;
  m_bForgetOnDeath = 0;
  m_bForgetOnRelease = 0;
  m_SceneFlags.Resize(SKILL_SCENE_COUNT, 1);
  for (const char* lpName : {"覚える", "リザーブ", "装備", "復元", "売る", "忘れる", "戻る"})
    m_MenuCmds.PushBack(cCmd(lpName));
  for (const char* lpName : {"習得する", "やっぱりやめる"}) m_LearnCmds.PushBack(cCmd(lpName));
  for (const char* lpName : {"売る", "やっぱりやめる"}) m_SellCmds.PushBack(cCmd(lpName));
  for (const char* lpName : {"忘れる", "やっぱりやめる"}) m_ForgetCmds.PushBack(cCmd(lpName));
  m_bForgetToStock = 0;
  m_bConfirmLearn = 1;
  m_bConfirmForget = 1;
}

int cSkillList::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cSkillList> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cSkillList::m_nIndex);
  f.String(&cSkillList::m_strName);
  f.Int(&cSkillList::m_nSlotType);
  f.Int(&cSkillList::m_nFreeSlotCount);
  f.Int(&cSkillList::m_bReserve);
  f.Int(&cSkillList::m_nReserveCount);
  f.Int(&cSkillList::m_bHeaderSp);
  f.Int(&cSkillList::m_bSymbolSense);
  f.Int(&cSkillList::m_bStatusSense);
  f.String(&cSkillList::m_strSenseLabel);
  f.Int(&cSkillList::m_nSpare, Since(70));
  f.Int(&cSkillList::m_bMultiSame, Since(7));
  f.Int(&cSkillList::m_bRestoreUses, Since(6));
  f.Int(&cSkillList::m_bStockCondSame, Since(82));
  f.Int(&cSkillList::m_nTradeVar);
  f.Int(&cSkillList::m_bForgetOnDeath, Since(19));
  f.Int(&cSkillList::m_bForgetOnRelease, Since(19));
  f.Int(&cSkillList::m_bTestLearnAll, Since(41));
  f.Int(&cSkillList::m_bTestGetAll, Since(41));
  f.Int(&cSkillList::m_bForgetToStock);
  f.Int(&cSkillList::m_bConfirmLearn);
  f.Int(&cSkillList::m_bConfirmForget);
  f.Vector(&cSkillList::m_Slots, {}, SKILL_SLOT_MAX);
  f.Vector(&cSkillList::m_Categs, {}, SKILL_CATEG_MAX);
  f.Vector(&cSkillList::m_SceneFlags);
  f.Vector(&cSkillList::m_MenuCmds);
  f.Vector(&cSkillList::m_LearnCmds);
  f.Vector(&cSkillList::m_SellCmds, Since(56));
  f.Vector(&cSkillList::m_ForgetCmds);
  f.Vector(&cSkillList::m_Skills);
  return f.Result();
}

int cSkillList::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  // Every character gets rows of these sizes.
  Clamp(m_nReserveCount, 0, RESERVE_COUNT_MAX);
  Clamp(m_nFreeSlotCount, 0, FREE_SLOT_COUNT_MAX);
  if (g_FileVersion < 41) {
    m_bTestLearnAll = 1;
    m_bTestGetAll = 1;
  }
  // The fifth organisation command was dropped in 56.
  if (g_FileVersion < 56 && m_MenuCmds.Size() > 4) m_MenuCmds.EraseAt(4);
  if (g_FileVersion < 77) {
    // The shop scene came in as entry 2.
    m_SceneFlags.Resize(SKILL_SCENE_COUNT, 0);
    for (int i = SKILL_SCENE_COUNT - 1; i >= 3; --i) m_SceneFlags[i] = m_SceneFlags[i - 1];
    m_SceneFlags[2] = 1;
  }
  Normalize();
  return r;
}

int cSkillList::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}

void cSkillList::Empty() {
  Clear();
  Normalize();
}

void cSkillList::Normalize() {
  // Comparisons only: a type without categories sends every reference to 0.
  unsigned n = (unsigned)m_Categs.Size();
  for (cSkill& skill : m_Skills)
    if ((unsigned)skill.m_nCategory >= n) skill.m_nCategory = 0;
  for (cSlot& slot : m_Slots) {
    LAZY_VECTOR_CLASS<cAcqCond>& conds = slot.m_AcqConds;
    for (int i = conds.Size() - 1; i >= 0; --i)
      if ((unsigned)conds[i].m_nCateg >= n) conds.EraseAt(i);
  }
}

void cSkillList::NumberSkills() {
  for (int i = 0; i < m_Skills.Size(); ++i) m_Skills[i].m_nIndex = i;
}

void NumberSkillLists(VECTOR_CLASS<cSkillList>* lpTypes) {
  for (int i = 0; i < lpTypes->Size(); ++i) {
    (*lpTypes)[i].m_nIndex = i;
    (*lpTypes)[i].NumberSkills();
  }
}

int LoadSkillLists(const char* lpPath) {
  if (!LoadVectorFile(&g_SkillLists, lpPath, SKILL_TYPE_MAX)) return 0;
  NumberSkillLists(&g_SkillLists);
  return 1;
}

const cCateg* cSkillList::FindCateg(int nCateg) const {
  if ((unsigned)nCateg >= (unsigned)m_Categs.Size()) return nullptr;
  return &m_Categs.m_v[nCateg];
}

const char* cSkillList::CategName(int nCateg) const {
  const cCateg* lpCateg = FindCateg(nCateg);
  return lpCateg ? lpCateg->m_strName.c_str() : "";
}

// ---- cLearnSkill

cLearnSkill::cLearnSkill() {
  Clear();
  m_nSkill = 1;
}

int cLearnSkill::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cLearnSkill> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cLearnSkill::m_nSkillType);
  f.Int(&cLearnSkill::m_nSkill);
  f.Int(&cLearnSkill::m_nLevel);
  return f.Result();
}

// ---- cAcqSkill

// A character holds one for each slot and reserve place of every skill type.
static_assert(sizeof(cAcqSkill) <= 32, "an acquired skill holds its fields and one list's place number");

cAcqSkill::cAcqSkill() {
  Clear();
  m_Slot.m_bAllCategs = 1;
  m_Slot.m_bShowAllSymbols = 1;
}

int cAcqSkill::Serialize(int nMode, cAcqSkill* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cAcqSkill> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cAcqSkill::m_nSkillType);
  f.Int(&cAcqSkill::m_nSkill);
  f.Int(&cAcqSkill::m_nUses);
  f.Int(&cAcqSkill::m_bEquipped);
  f.Record(&cAcqSkill::m_Slot);
  return f.Result();
}

// IsImage: the eight stored numbers lie where the fields do, the last on the
// conditions' place, which is 0 for none.
static_assert(sizeof(cAcqSkill) == cAcqSkill::kWholeBytes && offsetof(cAcqSkill, m_nSkillType) == 0 &&
                  offsetof(cAcqSkill, m_nSkill) == 4 && offsetof(cAcqSkill, m_nUses) == 8 &&
                  offsetof(cAcqSkill, m_bEquipped) == 12 && offsetof(cAcqSkill, m_Slot) == 16,
              "an acquired skill's memory is its whole form");
static_assert(offsetof(cSlot, m_bAllCategs) == 0 && offsetof(cSlot, m_bShowAllSymbols) == 4 &&
                  offsetof(cSlot, m_nSymbol) == 8 && offsetof(cSlot, m_AcqConds) == 12 &&
                  sizeof(cSlot) == cSlot::kWholeBytes,
              "a slot's memory is its whole form");

bool cAcqSkill::ReadWhole(const BYTE* lpBytes) {
  int n[8];
  memcpy(n, lpBytes, sizeof(n));
  if (n[7]) return false;
  m_nSkillType = n[0];
  m_nSkill = n[1];
  m_nUses = n[2];
  m_bEquipped = n[3];
  return m_Slot.ReadWhole(lpBytes + 16);
}

bool cAcqSkill::WriteWhole(BYTE* lpBytes) const {
  if (!m_Slot.WriteWhole(lpBytes + 16)) return false;
  const int n[4] = {m_nSkillType, m_nSkill, m_nUses, m_bEquipped};
  memcpy(lpBytes, n, sizeof(n));
  return true;
}

// ---- cOrgSlotList

cOrgSlotList::cOrgSlotList() { InitDefault(); }

void cOrgSlotList::InitDefault() {
  Clear();
  m_Slots.Clear();
  m_Slots.PushBack(cSlot());
}

int cOrgSlotList::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cOrgSlotList> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cOrgSlotList::m_bOwnSlots);
  f.Vector(&cOrgSlotList::m_Slots, {}, SKILL_SLOT_MAX);
  return f.Result();
}

bool cOrgSlotList::ReadWhole(const BYTE* lpBytes) {
  int n[6];
  memcpy(n, lpBytes, sizeof(n));
  if (n[1] != 1 || n[5]) return false;
  m_bOwnSlots = n[0];
  m_Slots.Resize(1);  // a list of one keeps its storage
  return m_Slots[0].ReadWhole(lpBytes + 8);
}

// ---- cParam

cParam::cParam() { Clear(); }

int cParam::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cParam> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cParam::m_nStat);
  f.Int(&cParam::m_nBase);
  f.Int(&cParam::m_nValue);
  return f.Result();
}

// ---- cShopSkill

cShopSkill::cShopSkill() {
  Clear();
  m_nSkill = 1;
  Normalize();
}

int cShopSkill::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cShopSkill> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cShopSkill::m_nSkillType, Since(55));
  f.Int(&cShopSkill::m_nSkill);
  f.Int(&cShopSkill::m_nExtra1, Since(55));
  f.Int(&cShopSkill::m_nExtra2, Since(55));
  return f.Result();
}

void cShopSkill::Normalize() {
  if ((unsigned)m_nSkillType >= (unsigned)g_SkillLists.Size()) {
    m_nSkillType = 0;
    m_nSkill = 1;
    // Without any skill type there is no skill list to check against.
    if (g_SkillLists.Size() == 0) return;
  }
  if ((unsigned)m_nSkill >= (unsigned)g_SkillLists[m_nSkillType].m_Skills.Size()) m_nSkill = 1;
}

int cSkill::MatchTarget(int nSide) const {
  switch (m_nTarget) {
    case 0:
      return nSide == 1;
    case 1:
      return nSide != 1;
    case 2:
    case 3:
      return m_nTarget;
    default:
      return 0;
  }
}
