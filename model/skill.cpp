#include "model/skill.h"

#include "framework/log.h"
#include "model/globals.h"

// ---- cCmd

cCmd::cCmd() {
  Clear();
  m_bShown = 1;
}

cCmd::cCmd(const char* lpName) : cCmd() { m_strName = lpName; }

int cCmd::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cCmd* o = OtherAs<cCmd>(lpOther);
  return SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile) &&
         SerializeInt(nMode, &m_bShown, o ? &o->m_bShown : nullptr, hFile);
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

// ---- cCateg

cCateg::cCateg() {
  Clear();
  m_dRate = 1.0;
}

int cCateg::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cCateg* o = OtherAs<cCateg>(lpOther);
  return SerializeInt(nMode, &m_nSymbol, o ? &o->m_nSymbol : nullptr, hFile) &&
         SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile) &&
         (nVersion < 70 || SerializeDouble(nMode, &m_dRate, o ? &o->m_dRate : nullptr, hFile));
}

int cCateg::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  // Rates stored before 122 meant something else.
  if (g_FileVersion < 122) m_dRate = 1.0;
  return r;
}

// ---- cAcqCond

cAcqCond::cAcqCond() { Clear(); }

int cAcqCond::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cAcqCond* o = OtherAs<cAcqCond>(lpOther);
  return SerializeInt(nMode, &m_nCateg, o ? &o->m_nCateg : nullptr, hFile);
}

// ---- cSlot

cSlot::cSlot() { InitDefault(); }

void cSlot::InitDefault() {
  Clear();
  m_bAllCategs = 1;
  m_bShowAllSymbols = 1;
}

int cSlot::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cSlot* o = OtherAs<cSlot>(lpOther);
  return SerializeInt(nMode, &m_bAllCategs, o ? &o->m_bAllCategs : nullptr, hFile) &&
         SerializeInt(nMode, &m_bShowAllSymbols, o ? &o->m_bShowAllSymbols : nullptr, hFile) &&
         SerializeInt(nMode, &m_nSymbol, o ? &o->m_nSymbol : nullptr, hFile) &&
         SerializeVector(nMode, &m_AcqConds, o ? &o->m_AcqConds : nullptr, hFile);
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
  cSkill* o = OtherAs<cSkill>(lpOther);
  return SerializeInt(nMode, &m_nSpare, o ? &o->m_nSpare : nullptr, hFile) &&
         SerializeInt(nMode, &m_nIndex, o ? &o->m_nIndex : nullptr, hFile) &&
         (nVersion < 109 || SerializeInt(nMode, &m_bUnused, o ? &o->m_bUnused : nullptr, hFile)) &&
         SerializeInt(nMode, &m_nPrice, o ? &o->m_nPrice : nullptr, hFile) &&
         SerializeInt(nMode, &m_nStockMax, o ? &o->m_nStockMax : nullptr, hFile) &&
         SerializeInt(nMode, &m_nResourceType, o ? &o->m_nResourceType : nullptr, hFile) &&
         SerializeInt(nMode, &m_nSpCost, o ? &o->m_nSpCost : nullptr, hFile) &&
         SerializeInt(nMode, &m_nUseLimit, o ? &o->m_nUseLimit : nullptr, hFile) &&
         SerializeInt(nMode, &m_bUnlimitedUses, o ? &o->m_bUnlimitedUses : nullptr, hFile) &&
         SerializeInt(nMode, &m_bVanishFromStock, o ? &o->m_bVanishFromStock : nullptr, hFile) &&
         SerializeInt(nMode, &m_nCategory, o ? &o->m_nCategory : nullptr, hFile) &&
         SerializeInt(nMode, &m_nReqSense, o ? &o->m_nReqSense : nullptr, hFile) &&
         SerializeInt(nMode, &m_nClass, o ? &o->m_nClass : nullptr, hFile) &&
         (nVersion < 30 || SerializeInt(nMode, &m_bNoForget, o ? &o->m_bNoForget : nullptr, hFile)) &&
         SerializeInt(nMode, &m_nKind, o ? &o->m_nKind : nullptr, hFile) &&
         SerializeInt(nMode, &m_bMapSkill, o ? &o->m_bMapSkill : nullptr, hFile) &&
         SerializeInt(nMode, &m_bMapStock, o ? &o->m_bMapStock : nullptr, hFile) &&
         SerializeInt(nMode, &m_bBattleSkill, o ? &o->m_bBattleSkill : nullptr, hFile) &&
         SerializeInt(nMode, &m_bBattleQuick, o ? &o->m_bBattleQuick : nullptr, hFile) &&
         SerializeInt(nMode, &m_bBattleStock, o ? &o->m_bBattleStock : nullptr, hFile) &&
         SerializeInt(nMode, &m_nTarget, o ? &o->m_nTarget : nullptr, hFile) &&
         (nVersion < 261 || SerializeInt(nMode, &m_nWeaponType, o ? &o->m_nWeaponType : nullptr, hFile)) &&
         (nVersion < 99 || SerializeInt(nMode, &m_nCompatiType, o ? &o->m_nCompatiType : nullptr, hFile)) &&
         (nVersion < 99 ||
          SerializeInt(nMode, &m_bSameCompatiAsWeapon, o ? &o->m_bSameCompatiAsWeapon : nullptr, hFile)) &&
         SerializeInt(nMode, &m_nElement, o ? &o->m_nElement : nullptr, hFile) &&
         (nVersion < 18 || SerializeInt(nMode, &m_nElementValue, o ? &o->m_nElementValue : nullptr, hFile)) &&
         (nVersion < 18 ||
          SerializeInt(nMode, &m_bSameElementAsWeapon, o ? &o->m_bSameElementAsWeapon : nullptr, hFile)) &&
         SerializeInt(nMode, &m_nHitRate, o ? &o->m_nHitRate : nullptr, hFile) &&
         (nVersion < 17 || SerializeInt(nMode, &m_bSameHitAsWeapon, o ? &o->m_bSameHitAsWeapon : nullptr, hFile)) &&
         SerializeInt(nMode, &m_nEffectValue, o ? &o->m_nEffectValue : nullptr, hFile) &&
         (nVersion < 79 || SerializeInt(nMode, &m_nDamageRate, o ? &o->m_nDamageRate : nullptr, hFile)) &&
         SerializeInt(nMode, &m_nCritRate, o ? &o->m_nCritRate : nullptr, hFile) &&
         SerializeInt(nMode, &m_bAddWeaponCrit, o ? &o->m_bAddWeaponCrit : nullptr, hFile) &&
         SerializeInt(nMode, &m_bIgnoreStats, o ? &o->m_bIgnoreStats : nullptr, hFile) &&
         SerializeIntArray(nMode, m_SubEffectA, o ? o->m_SubEffectA : nullptr, SKILL_STAT_COUNT, hFile) &&
         SerializeInt(nMode, &m_bSubEffectAPercent, o ? &o->m_bSubEffectAPercent : nullptr, hFile) &&
         (nVersion < 80 ||
          SerializeIntArray(nMode, m_SubEffectB, o ? o->m_SubEffectB : nullptr, SKILL_STAT_COUNT, hFile)) &&
         (nVersion < 80 ||
          SerializeInt(nMode, &m_bSubEffectBPercent, o ? &o->m_bSubEffectBPercent : nullptr, hFile)) &&
         SerializeInt(nMode, &m_nSpecialEffect, o ? &o->m_nSpecialEffect : nullptr, hFile) &&
         SerializeInt(nMode, &m_nSpecialValue, o ? &o->m_nSpecialValue : nullptr, hFile) &&
         (nVersion < 102 || SerializeInt(nMode, &m_bUseSortNo, o ? &o->m_bUseSortNo : nullptr, hFile)) &&
         (nVersion < 102 || SerializeDouble(nMode, &m_dSortNo, o ? &o->m_dSortNo : nullptr, hFile)) &&
         (nVersion < 17 ||
          SerializeInt(nMode, &m_bSameEffectAsWeapon, o ? &o->m_bSameEffectAsWeapon : nullptr, hFile)) &&
         SerializeInt(nMode, &m_nEffect, o ? &o->m_nEffect : nullptr, hFile) &&
         (nVersion < 14 || SerializeInt(nMode, &m_nCharaAnim, o ? &o->m_nCharaAnim : nullptr, hFile)) &&
         (nVersion < 14 || SerializeInt(nMode, &m_nEffectAnim, o ? &o->m_nEffectAnim : nullptr, hFile)) &&
         (nVersion < 36 || SerializeInt(nMode, &m_nZoom, o ? &o->m_nZoom : nullptr, hFile)) &&
         SerializeByte(nMode, &m_byAlpha, o ? &o->m_byAlpha : nullptr, hFile) &&
         (nVersion < 38 || SerializeShort(nMode, &m_sHue, o ? &o->m_sHue : nullptr, hFile)) &&
         (nVersion < 38 || SerializeShort(nMode, &m_sSaturation, o ? &o->m_sSaturation : nullptr, hFile)) &&
         (nVersion < 38 || SerializeShort(nMode, &m_sBrightness, o ? &o->m_sBrightness : nullptr, hFile)) &&
         (nVersion >= 39 || SerializeInt(nMode, &g_ObsoleteFieldSink, nullptr, hFile)) &&
         (nVersion >= 39 || SerializeInt(nMode, &g_ObsoleteFieldSink, nullptr, hFile)) &&
         SerializeInt(nMode, &m_nLearnRate, o ? &o->m_nLearnRate : nullptr, hFile) &&
         SerializeInt(nMode, &m_nOldLearnRateSense, o ? &o->m_nOldLearnRateSense : nullptr, hFile) &&
         (nVersion < 122 || SerializeDouble(nMode, &m_dLearnRateSense, o ? &o->m_dLearnRateSense : nullptr, hFile)) &&
         SerializeInt(nMode, &m_nLearnLvMin, o ? &o->m_nLearnLvMin : nullptr, hFile) &&
         SerializeInt(nMode, &m_nLearnLvMax, o ? &o->m_nLearnLvMax : nullptr, hFile) &&
         SerializeInt(nMode, &m_nSpare2, o ? &o->m_nSpare2 : nullptr, hFile) &&
         SerializeDouble(nMode, &m_dLearnLvSense, o ? &o->m_dLearnLvSense : nullptr, hFile) &&
         (nVersion < 103 || SerializeInt(nMode, &m_nRankMin, o ? &o->m_nRankMin : nullptr, hFile)) &&
         (nVersion < 103 || SerializeInt(nMode, &m_nRankMax, o ? &o->m_nRankMax : nullptr, hFile)) &&
         (nVersion < 103 || SerializeInt(nMode, &m_nRarity, o ? &o->m_nRarity : nullptr, hFile)) &&
         SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile) &&
         SerializeString(nMode, &m_strHelp, o ? &o->m_strHelp : nullptr, hFile) &&
         (nVersion >= 5 || SerializeString(nMode, &g_ObsoleteStringSink, nullptr, hFile)) &&
         (nVersion < 5 || SerializeInt(nMode, &m_nSound, o ? &o->m_nSound : nullptr, hFile)) &&
         SerializeString(nMode, &m_strMemo, o ? &o->m_strMemo : nullptr, hFile);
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

cSkillList::cSkillList() { InitDefault(); }

void cSkillList::InitDefault() {
  Clear();
  Normalize();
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
  cSkillList* o = OtherAs<cSkillList>(lpOther);
  return SerializeInt(nMode, &m_nIndex, o ? &o->m_nIndex : nullptr, hFile) &&
         SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile) &&
         SerializeInt(nMode, &m_nSlotType, o ? &o->m_nSlotType : nullptr, hFile) &&
         SerializeInt(nMode, &m_nFreeSlotCount, o ? &o->m_nFreeSlotCount : nullptr, hFile) &&
         SerializeInt(nMode, &m_bReserve, o ? &o->m_bReserve : nullptr, hFile) &&
         SerializeInt(nMode, &m_nReserveCount, o ? &o->m_nReserveCount : nullptr, hFile) &&
         SerializeInt(nMode, &m_bHeaderSp, o ? &o->m_bHeaderSp : nullptr, hFile) &&
         SerializeInt(nMode, &m_bSymbolSense, o ? &o->m_bSymbolSense : nullptr, hFile) &&
         SerializeInt(nMode, &m_bStatusSense, o ? &o->m_bStatusSense : nullptr, hFile) &&
         SerializeString(nMode, &m_strSenseLabel, o ? &o->m_strSenseLabel : nullptr, hFile) &&
         (nVersion < 70 || SerializeInt(nMode, &m_nSpare, o ? &o->m_nSpare : nullptr, hFile)) &&
         (nVersion < 7 || SerializeInt(nMode, &m_bMultiSame, o ? &o->m_bMultiSame : nullptr, hFile)) &&
         (nVersion < 6 || SerializeInt(nMode, &m_bRestoreUses, o ? &o->m_bRestoreUses : nullptr, hFile)) &&
         (nVersion < 82 || SerializeInt(nMode, &m_bStockCondSame, o ? &o->m_bStockCondSame : nullptr, hFile)) &&
         SerializeInt(nMode, &m_nTradeVar, o ? &o->m_nTradeVar : nullptr, hFile) &&
         (nVersion < 19 || SerializeInt(nMode, &m_bForgetOnDeath, o ? &o->m_bForgetOnDeath : nullptr, hFile)) &&
         (nVersion < 19 || SerializeInt(nMode, &m_bForgetOnRelease, o ? &o->m_bForgetOnRelease : nullptr, hFile)) &&
         (nVersion < 41 || SerializeInt(nMode, &m_bTestLearnAll, o ? &o->m_bTestLearnAll : nullptr, hFile)) &&
         (nVersion < 41 || SerializeInt(nMode, &m_bTestGetAll, o ? &o->m_bTestGetAll : nullptr, hFile)) &&
         SerializeInt(nMode, &m_bForgetToStock, o ? &o->m_bForgetToStock : nullptr, hFile) &&
         SerializeInt(nMode, &m_bConfirmLearn, o ? &o->m_bConfirmLearn : nullptr, hFile) &&
         SerializeInt(nMode, &m_bConfirmForget, o ? &o->m_bConfirmForget : nullptr, hFile) &&
         SerializeVector(nMode, &m_Slots, o ? &o->m_Slots : nullptr, hFile) &&
         SerializeVector(nMode, &m_Categs, o ? &o->m_Categs : nullptr, hFile) &&
         SerializeVector(nMode, &m_SceneFlags, o ? &o->m_SceneFlags : nullptr, hFile) &&
         SerializeVector(nMode, &m_MenuCmds, o ? &o->m_MenuCmds : nullptr, hFile) &&
         SerializeVector(nMode, &m_LearnCmds, o ? &o->m_LearnCmds : nullptr, hFile) &&
         (nVersion < 56 || SerializeVector(nMode, &m_SellCmds, o ? &o->m_SellCmds : nullptr, hFile)) &&
         SerializeVector(nMode, &m_ForgetCmds, o ? &o->m_ForgetCmds : nullptr, hFile) &&
         SerializeVector(nMode, &m_Skills, o ? &o->m_Skills : nullptr, hFile);
}

int cSkillList::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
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

void cSkillList::Normalize() {
  // Comparisons only: a type without categories sends every reference to 0.
  unsigned n = (unsigned)m_Categs.Size();
  for (cSkill& skill : m_Skills)
    if ((unsigned)skill.m_nCategory >= n) skill.m_nCategory = 0;
  for (cSlot& slot : m_Slots) {
    std::vector<cAcqCond>& conds = slot.m_AcqConds.m_v;
    for (size_t i = 0; i < conds.size();) {
      if ((unsigned)conds[i].m_nCateg >= n)
        conds.erase(conds.begin() + i);
      else
        ++i;
    }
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
  if (!LoadVectorFile(&g_SkillLists, lpPath)) return 0;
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
  cLearnSkill* o = OtherAs<cLearnSkill>(lpOther);
  return SerializeInt(nMode, &m_nSkillType, o ? &o->m_nSkillType : nullptr, hFile) &&
         SerializeInt(nMode, &m_nSkill, o ? &o->m_nSkill : nullptr, hFile) &&
         SerializeInt(nMode, &m_nLevel, o ? &o->m_nLevel : nullptr, hFile);
}

// ---- cAcqSkill

cAcqSkill::cAcqSkill() {
  Clear();
  m_Slot.m_bAllCategs = 1;
  m_Slot.m_bShowAllSymbols = 1;
}

int cAcqSkill::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cAcqSkill* o = OtherAs<cAcqSkill>(lpOther);
  return SerializeInt(nMode, &m_nSkillType, o ? &o->m_nSkillType : nullptr, hFile) &&
         SerializeInt(nMode, &m_nSkill, o ? &o->m_nSkill : nullptr, hFile) &&
         SerializeInt(nMode, &m_nUses, o ? &o->m_nUses : nullptr, hFile) &&
         SerializeInt(nMode, &m_bEquipped, o ? &o->m_bEquipped : nullptr, hFile) &&
         SerializeRecord(nMode, &m_Slot, o ? &o->m_Slot : nullptr, hFile);
}

// ---- cOrgSlotList

cOrgSlotList::cOrgSlotList() { InitDefault(); }

void cOrgSlotList::InitDefault() {
  Clear();
  m_Slots.Clear();
  m_Slots.PushBack(cSlot());
}

int cOrgSlotList::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cOrgSlotList* o = OtherAs<cOrgSlotList>(lpOther);
  return SerializeInt(nMode, &m_bOwnSlots, o ? &o->m_bOwnSlots : nullptr, hFile) &&
         SerializeVector(nMode, &m_Slots, o ? &o->m_Slots : nullptr, hFile);
}

// ---- cParam

cParam::cParam() { Clear(); }

int cParam::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cParam* o = OtherAs<cParam>(lpOther);
  return SerializeInt(nMode, &m_nStat, o ? &o->m_nStat : nullptr, hFile) &&
         SerializeInt(nMode, &m_nBase, o ? &o->m_nBase : nullptr, hFile) &&
         SerializeInt(nMode, &m_nValue, o ? &o->m_nValue : nullptr, hFile);
}

// ---- cShopSkill

cShopSkill::cShopSkill() {
  Clear();
  m_nSkill = 1;
  Normalize();
}

int cShopSkill::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cShopSkill* o = OtherAs<cShopSkill>(lpOther);
  return (nVersion < 55 || SerializeInt(nMode, &m_nSkillType, o ? &o->m_nSkillType : nullptr, hFile)) &&
         SerializeInt(nMode, &m_nSkill, o ? &o->m_nSkill : nullptr, hFile) &&
         (nVersion < 55 || SerializeInt(nMode, &m_nExtra1, o ? &o->m_nExtra1 : nullptr, hFile)) &&
         (nVersion < 55 || SerializeInt(nMode, &m_nExtra2, o ? &o->m_nExtra2 : nullptr, hFile));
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
