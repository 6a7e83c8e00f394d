#include "model/chara.h"

#include "model/globals.h"

namespace {

// Fields of one int array slice [nFirst, nFirst + n) of a record and its other.
int SerializeWords(int nMode, int* lpArray, int* lpOther, int nFirst, int n, HANDLE hFile) {
  return SerializeIntArray(nMode, lpArray + nFirst, lpOther ? lpOther + nFirst : nullptr, n, hFile);
}

}  // namespace

// ---------------------------------------------------------------------------
// cChara

int cChara::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cChara* o = OtherAs<cChara>(lpOther);
  if (!SerializeInt(nMode, &m_nNo, o ? &o->m_nNo : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bRandomName, o ? &o->m_bRandomName : nullptr, hFile)) return 0;
  if (nVersion >= 88 && !SerializeInt(nMode, &m_nRandomNameList, o ? &o->m_nRandomNameList : nullptr, hFile))
    return 0;
  if (!SerializeInt(nMode, &m_nKind, o ? &o->m_nKind : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bLeader, o ? &o->m_bLeader : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nClass, o ? &o->m_nClass : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nLevel, o ? &o->m_nLevel : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nMaxLevel, o ? &o->m_nMaxLevel : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nExp, o ? &o->m_nExp : nullptr, hFile)) return 0;

  if (!SerializeIntArray(nMode, m_nOwnInit, o ? o->m_nOwnInit : nullptr, STAT_COUNT, hFile)) return 0;
  if (!SerializeIntArray(nMode, m_nOwnLast, o ? o->m_nOwnLast : nullptr, STAT_COUNT, hFile)) return 0;
  if (!SerializeIntArray(nMode, m_nInit, o ? o->m_nInit : nullptr, STAT_COUNT, hFile)) return 0;
  if (!SerializeIntArray(nMode, m_nLast, o ? o->m_nLast : nullptr, STAT_COUNT, hFile)) return 0;
  if (!SerializeIntArray(nMode, m_nGrowRest, o ? o->m_nGrowRest : nullptr, STAT_COUNT, hFile)) return 0;
  if (nVersion >= 73 && !SerializeIntArray(nMode, m_nGrowSeed, o ? o->m_nGrowSeed : nullptr, STAT_COUNT, hFile))
    return 0;

  if (!SerializeIntArray(nMode, m_bGrows, o ? o->m_bGrows : nullptr, STAT_COUNT, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bRandomGrowth, o ? &o->m_bRandomGrowth : nullptr, hFile)) return 0;
  if (nVersion >= 214 && !SerializeInt(nMode, &m_bRandomSense, o ? &o->m_bRandomSense : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bRandomSkill, o ? &o->m_bRandomSkill : nullptr, hFile)) return 0;
  if (nVersion >= 70 && !SerializeInt(nMode, &m_nGrowthTiming, o ? &o->m_nGrowthTiming : nullptr, hFile)) return 0;
  if (nVersion >= 232 && !SerializeInt(nMode, &m_nSenseVersion, o ? &o->m_nSenseVersion : nullptr, hFile))
    return 0;

  if (nVersion >= 4 && !SerializeRecordArray(nMode, m_Param, o ? o->m_Param : nullptr, STAT_COUNT, hFile))
    return 0;

  int* lpOtherState = o ? o->m_nMapState : nullptr;
  if (!SerializeWords(nMode, m_nMapState, lpOtherState, 0, 1, hFile)) return 0;
  if (nVersion >= 96 && !SerializeWords(nMode, m_nMapState, lpOtherState, 1, 3, hFile)) return 0;
  if (!SerializeWords(nMode, m_nMapState, lpOtherState, 4, 4, hFile)) return 0;
  if (nVersion >= 45 && !SerializeWords(nMode, m_nMapState, lpOtherState, 8, 1, hFile)) return 0;
  if (!SerializeWords(nMode, m_nMapState, lpOtherState, 9, 1, hFile)) return 0;
  if (nVersion >= 52 && !SerializeWords(nMode, m_nMapState, lpOtherState, 10, 2, hFile)) return 0;
  if (!SerializeWords(nMode, m_nMapState, lpOtherState, 12, 3, hFile)) return 0;
  if (nVersion >= 99 && !SerializeInt(nMode, &m_nCompatiType, o ? &o->m_nCompatiType : nullptr, hFile)) return 0;

  if (nVersion >= 34) {
    if (!SerializeInt(nMode, &m_bFixedExp, o ? &o->m_bFixedExp : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nFixedExp, o ? &o->m_nFixedExp : nullptr, hFile)) return 0;
  }
  if (nVersion >= 86) {
    if (!SerializeInt(nMode, &m_nPtVal, o ? &o->m_nPtVal : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nPtValAmount, o ? &o->m_nPtValAmount : nullptr, hFile)) return 0;
  }
  if (!SerializeIntArray(nMode, &m_SlotRefs[0][0], o ? &o->m_SlotRefs[0][0] : nullptr, 6, hFile)) return 0;

  if (!SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strText, o ? &o->m_strText : nullptr, hFile)) return 0;

  if (!SerializeVectorArray(nMode, m_GrowTable, o ? o->m_GrowTable : nullptr, STAT_COUNT, hFile)) return 0;
  if (nVersion >= 69 &&
      !SerializeVectorArray(nMode, m_BonusTable, o ? o->m_BonusTable : nullptr, STAT_COUNT, hFile))
    return 0;

  if (!SerializeVector(nMode, &m_Sense, o ? &o->m_Sense : nullptr, hFile)) return 0;
  if (nVersion >= 231) {
    if (!SerializeVector(nMode, &m_ClassSense, o ? &o->m_ClassSense : nullptr, hFile)) return 0;
    if (!SerializeVector(nMode, &m_OwnSense, o ? &o->m_OwnSense : nullptr, hFile)) return 0;
  }

  if (!SerializeVector(nMode, &m_Slots, o ? &o->m_Slots : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_Reserve, o ? &o->m_Reserve : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_LearnSkills, o ? &o->m_LearnSkills : nullptr, hFile)) return 0;
  return 1;
}

void cChara::InitDefault() {
  m_nClass = 1;
  m_nLevel = 1;
  m_nPtVal = 1;
  for (int i = 0; i < STAT_COUNT; ++i) {
    m_Param[i].Clear();
    m_Param[i].m_nStat = i;
  }
  m_Sense.Clear();
  m_ClassSense.Clear();
  m_OwnSense.Clear();
  m_Slots.Clear();
  m_Reserve.Clear();
  m_LearnSkills.Clear();
}

// ---------------------------------------------------------------------------
// cFriend

void cFriend::InitDefault() {
  Clear();
  cChara::InitDefault();
  Normalize();
  m_nKind = 0;
  m_bRandomName = 1;
  m_bRandomGrowth = 1;
  m_bRandomSkill = 1;
  m_bInShop = 1;
  m_bHireAnyTimes = 1;
  m_bNoDismiss = 0;
  m_bRegenerate = 1;
}

int cFriend::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  if (!cChara::Serialize(nMode, lpOther, hFile, nVersion)) return 0;
  cFriend* o = OtherAs<cFriend>(lpOther);
  if (!SerializeInt(nMode, &m_nSpare1, o ? &o->m_nSpare1 : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nSpare2, o ? &o->m_nSpare2 : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bInShop, o ? &o->m_bInShop : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bHireAnyTimes, o ? &o->m_bHireAnyTimes : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bNoDismiss, o ? &o->m_bNoDismiss : nullptr, hFile)) return 0;
  if (nVersion >= 121 && !SerializeInt(nMode, &m_bRegenerate, o ? &o->m_bRegenerate : nullptr, hFile)) return 0;
  return 1;
}

int cFriend::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  if (g_FileVersion < 121) m_bRegenerate = 1;
  if (g_FileVersion < 214 && m_bRandomSkill) m_bRandomSense = 1;
  if (g_FileVersion < 232) m_nSenseVersion = 0;
  Normalize();
  return r;
}

int cFriend::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}

// ---------------------------------------------------------------------------
// cEnemy

void cEnemy::InitDefault() {
  Clear();
  cChara::InitDefault();
  Normalize();
  m_nKind = 1;
  m_bRandomGrowth = 0;
  m_bRandomSkill = 0;
  m_MoveAI.Clear();
  m_BattleAI.Clear();
  if (g_System.m_nBattleCommandMode == 0) {
    cBattleAI rule;
    rule.m_nAction = 0;
    m_BattleAI.PushBack(rule);
  }
}

int cEnemy::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  if (!cChara::Serialize(nMode, lpOther, hFile, nVersion)) return 0;
  cEnemy* o = OtherAs<cEnemy>(lpOther);
  if (nVersion == 33) {
    if (!SerializeInt(nMode, &g_ObsoleteFieldSink, &g_ObsoleteFieldSink, hFile)) return 0;
    if (!SerializeInt(nMode, &g_ObsoleteFieldSink, &g_ObsoleteFieldSink, hFile)) return 0;
  }
  if (nVersion >= 51 && !SerializeInt(nMode, &m_bHasMoved, o ? &o->m_bHasMoved : nullptr, hFile)) return 0;
  if (nVersion == 44 && !SerializeInt(nMode, &g_ObsoleteFieldSink, &g_ObsoleteFieldSink, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nTraining, o ? &o->m_nTraining : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_MoveAI, o ? &o->m_MoveAI : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_BattleAI, o ? &o->m_BattleAI : nullptr, hFile)) return 0;
  return 1;
}

int cEnemy::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  if (g_FileVersion < 104) m_nTraining = 0;
  Normalize();
  return r;
}

int cEnemy::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}

// ---------------------------------------------------------------------------
// cClass

cClass& cClass::operator=(const cClass& o) {
  if (this != &o) Copy(const_cast<cClass*>(&o));
  return *this;
}

void cClass::InitDefault() {
  Clear();
  Normalize();
  m_nGraphic = 1;
  m_nZoom = 200;
  m_nMove = 4;
  m_bFly = 0;
  m_nExRate = 100;
  m_nMaxLevel = 30;
  for (int i = 0; i < STAT_COUNT; ++i) {
    m_nInit[i] = 1;
    m_nLast[i] = 1;
  }
  m_ElemRate.SetAll(100);
  m_nAttackType = 0;
  m_nAttackSkill = 1;
  m_OrgSlots.Clear();
  m_OrgSlots.PushBack(cOrgSlotList());
}

void cClass::Normalize() {
  int nTypes = g_SkillLists.Size();
  m_Sense.Resize(nTypes);
  for (int t = 0; t < nTypes; ++t) m_Sense[t].Resize(g_SkillLists[t].m_Categs.Size(), 0);
  int nElems = g_System.m_vElem.Size();
  if (m_ElemRate.Size() != nElems) m_ElemRate.Resize(nElems, 100);
  m_OrgSlots.Resize(nTypes);
}

int cClass::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cClass* o = OtherAs<cClass>(lpOther);
  if (!SerializeInt(nMode, &m_nNo, o ? &o->m_nNo : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nGraphic, o ? &o->m_nGraphic : nullptr, hFile)) return 0;
  if (nVersion >= 40) {
    if (!SerializeShort(nMode, &m_nHue, o ? &o->m_nHue : nullptr, hFile)) return 0;
    if (!SerializeShort(nMode, &m_nSaturation, o ? &o->m_nSaturation : nullptr, hFile)) return 0;
    if (!SerializeShort(nMode, &m_nBrightness, o ? &o->m_nBrightness : nullptr, hFile)) return 0;
  }
  if (nVersion >= 36 && !SerializeInt(nMode, &m_nZoom, o ? &o->m_nZoom : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nMove, o ? &o->m_nMove : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bFly, o ? &o->m_bFly : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nExRate, o ? &o->m_nExRate : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nMaxLevel, o ? &o->m_nMaxLevel : nullptr, hFile)) return 0;
  if (!SerializeIntArray(nMode, m_nInit, o ? o->m_nInit : nullptr, STAT_COUNT, hFile)) return 0;
  if (!SerializeIntArray(nMode, m_nLast, o ? o->m_nLast : nullptr, STAT_COUNT, hFile)) return 0;
  if (nVersion < 35) {
    for (int i = 0; i < 3; ++i)
      if (!SerializeInt(nMode, &g_ObsoleteFieldSink, &g_ObsoleteFieldSink, hFile)) return 0;
  }
  if (nVersion >= 16) {
    if (!SerializeInt(nMode, &m_nAttackType, o ? &o->m_nAttackType : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nAttackSkill, o ? &o->m_nAttackSkill : nullptr, hFile)) return 0;
  }
  if (nVersion >= 116 && !SerializeInt(nMode, &m_bNoAttack, o ? &o->m_bNoAttack : nullptr, hFile)) return 0;
  if (nVersion >= 83 && !SerializeVector(nMode, &m_OrgSlots, o ? &o->m_OrgSlots : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_Sense, o ? &o->m_Sense : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_ElemRate, o ? &o->m_ElemRate : nullptr, hFile)) return 0;
  return 1;
}

int cClass::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  if (g_FileVersion < 36) m_nZoom = 200;
  Normalize();
  return r;
}

int cClass::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}
