#include "model/chara.h"

#include "model/editconfig.h"
#include "model/globals.h"
#include "model/ranges.h"

// ---------------------------------------------------------------------------
// cChara

int cChara::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cChara> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cChara::m_nNo);
  f.Int(&cChara::m_bRandomName);
  f.Int(&cChara::m_nRandomNameList, Since(88));
  f.Int(&cChara::m_nKind);
  f.Int(&cChara::m_bLeader);
  f.Int(&cChara::m_nClass);
  f.Int(&cChara::m_nLevel);
  f.Int(&cChara::m_nMaxLevel);
  f.Int(&cChara::m_nExp);

  f.Ints(&cChara::m_nOwnInit);
  f.Ints(&cChara::m_nOwnLast);
  f.Ints(&cChara::m_nInit);
  f.Ints(&cChara::m_nLast);
  f.Ints(&cChara::m_nGrowRest);
  f.Ints(&cChara::m_nGrowSeed, Since(73));

  f.Ints(&cChara::m_bGrows);
  f.Int(&cChara::m_bRandomGrowth);
  f.Int(&cChara::m_bRandomSense, Since(214));
  f.Int(&cChara::m_bRandomSkill);
  f.Int(&cChara::m_nGrowthTiming, Since(70));
  f.Int(&cChara::m_nSenseVersion, Since(232));

  f.Records(&cChara::m_Param, Since(4));

  f.IntSlice(&cChara::m_nMapState, 0, 1);
  f.IntSlice(&cChara::m_nMapState, 1, 3, Since(96));
  f.IntSlice(&cChara::m_nMapState, 4, 4);
  f.IntSlice(&cChara::m_nMapState, 8, 1, Since(45));
  f.IntSlice(&cChara::m_nMapState, 9, 1);
  f.IntSlice(&cChara::m_nMapState, 10, 2, Since(52));
  f.IntSlice(&cChara::m_nMapState, 12, 3);
  f.Int(&cChara::m_nCompatiType, Since(99));

  f.Int(&cChara::m_bFixedExp, Since(34));
  f.Int(&cChara::m_nFixedExp, Since(34));
  f.Int(&cChara::m_nPtVal, Since(86));
  f.Int(&cChara::m_nPtValAmount, Since(86));
  f.Ints(&cChara::m_SlotRefs);

  f.String(&cChara::m_strName);
  f.String(&cChara::m_strText);

  f.Vectors(&cChara::m_GrowTable);
  f.Vectors(&cChara::m_BonusTable, Since(69));

  f.Vector(&cChara::m_Sense);
  f.Vector(&cChara::m_ClassSense, Since(231));
  f.Vector(&cChara::m_OwnSense, Since(231));

  f.Vector(&cChara::m_Slots);
  f.Vector(&cChara::m_Reserve);
  f.Vector(&cChara::m_LearnSkills);
  return f.Result();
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

cFriend::cFriend(READ_BLANK) {
  Clear();
  cChara::InitDefault();
  SetKindDefaults();
}

void cFriend::InitDefault() {
  Clear();
  cChara::InitDefault();
  Normalize();
  SetKindDefaults();
}

void cFriend::SetKindDefaults() {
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
  SERIAL_FIELDS<cFriend> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cFriend::m_nSpare1);
  f.Int(&cFriend::m_nSpare2);
  f.Int(&cFriend::m_bInShop);
  f.Int(&cFriend::m_bHireAnyTimes);
  f.Int(&cFriend::m_bNoDismiss);
  f.Int(&cFriend::m_bRegenerate, Since(121));
  return f.Result();
}

namespace {
FRIEND_LOAD_PROC s_lpfnFriendLoaded = nullptr;
}  // namespace

void SetFriendLoadProc(FRIEND_LOAD_PROC lpfnProc) { s_lpfnFriendLoaded = lpfnProc; }

int cFriend::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  if (g_FileVersion < 121) m_bRegenerate = 1;
  if (g_FileVersion < 214 && m_bRandomSkill) m_bRandomSense = 1;
  if (g_FileVersion < 232) m_nSenseVersion = 0;
  Normalize();
  if (s_lpfnFriendLoaded) s_lpfnFriendLoaded(this);
  return r;
}

int cFriend::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}

// ---------------------------------------------------------------------------
// cEnemy

cEnemy::cEnemy(READ_BLANK) {
  Clear();
  cChara::InitDefault();
  SetKindDefaults();
}

void cEnemy::InitDefault() {
  Clear();
  cChara::InitDefault();
  Normalize();
  SetKindDefaults();
}

void cEnemy::SetKindDefaults() {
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
  SERIAL_FIELDS<cEnemy> f(nMode, this, lpOther, hFile, nVersion);
  f.SkipInts(2, Only(33));
  f.Int(&cEnemy::m_bHasMoved, Since(51));
  f.SkipInts(1, Only(44));
  f.Int(&cEnemy::m_nTraining);
  f.Vector(&cEnemy::m_MoveAI);
  f.Vector(&cEnemy::m_BattleAI);
  return f.Result();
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

// The slot layout stays empty: the read replaces it, and a file too old to hold
// one gets from the load's fitting a default layout for every skill type, as the
// one layout of InitDefault would.
cClass::cClass(READ_BLANK) {
  Clear();
  SetValueDefaults();
}

void cClass::InitDefault() {
  Clear();
  Normalize();
  SetValueDefaults();
  m_OrgSlots.Clear();
  m_OrgSlots.PushBack(cOrgSlotList());
}

void cClass::SetValueDefaults() {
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
  SERIAL_FIELDS<cClass> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cClass::m_nNo);
  f.Int(&cClass::m_nGraphic);
  f.Short(&cClass::m_nHue, Since(40));
  f.Short(&cClass::m_nSaturation, Since(40));
  f.Short(&cClass::m_nBrightness, Since(40));
  f.Int(&cClass::m_nZoom, Since(36));
  f.Int(&cClass::m_nMove);
  f.Int(&cClass::m_bFly);
  f.Int(&cClass::m_nExRate);
  f.Int(&cClass::m_nMaxLevel);
  f.Ints(&cClass::m_nInit);
  f.Ints(&cClass::m_nLast);
  f.SkipInts(3, Before(35));
  f.Int(&cClass::m_nAttackType, Since(16));
  f.Int(&cClass::m_nAttackSkill, Since(16));
  f.Int(&cClass::m_bNoAttack, Since(116));
  f.Vector(&cClass::m_OrgSlots, Since(83), SKILL_TYPE_MAX);
  f.String(&cClass::m_strName);
  f.Vector(&cClass::m_Sense);
  f.Vector(&cClass::m_ElemRate);
  return f.Result();
}

int cClass::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  // Every character of the class gets level tables of this size.
  Clamp(m_nMaxLevel, CLASS_LEVEL_MIN, CLASS_LEVEL_MAX);
  if (g_FileVersion < 36) m_nZoom = 200;
  Normalize();
  return r;
}

int cClass::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}
