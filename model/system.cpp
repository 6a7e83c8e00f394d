#include "model/system.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/log.h"
#include "framework/util.h"
#include "model/globals.h"

// ---------------------------------------------------------------------------
// Sub-records.

cParamInfo::cParamInfo() {
  Clear();
  m_bShow = 1;
  m_nDigits = 3;
  m_nMax = 999;
}

cParamInfo::~cParamInfo() {}

int cParamInfo::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cParamInfo* o = OtherAs<cParamInfo>(lpOther);
  if (!SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bShow, o ? &o->m_bShow : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nDigits, o ? &o->m_nDigits : nullptr, hFile)) return 0;
  if (nVersion >= 9 && !SerializeInt(nMode, &m_nMax, o ? &o->m_nMax : nullptr, hFile)) return 0;
  return 1;
}

cElem::cElem() { Clear(); }

cElem::~cElem() {}

int cElem::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cElem* o = OtherAs<cElem>(lpOther);
  if (!SerializeInt(nMode, &m_nValue, o ? &o->m_nValue : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile)) return 0;
  return 1;
}

cEdBack_Unused::cEdBack_Unused() {
  Clear();
  m_nValue = 1;
  m_dMin = -0.1;
  m_dMax = 0.1;
}

int cEdBack_Unused::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cEdBack_Unused* o = OtherAs<cEdBack_Unused>(lpOther);
  if (!SerializeInt(nMode, &m_nValue, o ? &o->m_nValue : nullptr, hFile)) return 0;
  if (!SerializeDouble(nMode, &m_dMin, o ? &o->m_dMin : nullptr, hFile)) return 0;
  if (!SerializeDouble(nMode, &m_dMax, o ? &o->m_dMax : nullptr, hFile)) return 0;
  return 1;
}

// ---------------------------------------------------------------------------
// Battle-speed reference numbers.

namespace {

// Integer part toward zero; NaN gives 0 and values beyond an int are held at its ends.
int TruncToInt(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 2147483647.0) return INT_MAX;
  if (d <= -2147483648.0) return INT_MIN;
  return (int)d;
}

// Actions per battle: (increment × steps + initial value) ÷ 1000, the numerator
// taken as a 32-bit integer.
double ActionsOf(int nIncrement, long long nSteps, int nInitAV) {
  long long n = (long long)nIncrement * nSteps + nInitAV;
  return (double)(int)(unsigned)(unsigned long long)n / 1000.0;
}

}  // namespace

void CalcActionRatesTime(double* lpOut, int nBattleTime, const int* lpInitAV, const int* lpAgilityPercent,
                         int bDefenderWaits) {
  // Two sides of equal base agility (1000), corrected by their percents.
  double s0 = lpAgilityPercent[0] * 1000.0 / 100.0;
  double s1 = lpAgilityPercent[1] * 1000.0 / 100.0;
  double s = s1 + s0;
  // Increments per step, 0 to 200; with no agility on either side neither side gains.
  int r0 = s != 0.0 ? TruncToInt((s0 / s) * 200.0) : 0;
  int r1 = s != 0.0 ? TruncToInt(200.0 * (s1 / s)) : 0;
  long long t1 = nBattleTime;
  if (bDefenderWaits) {
    // The defender gains nothing until the attacker's first action; an attacker
    // that never gains acts at the first step.
    int k = r0 != 0 ? TruncToInt((1000 - lpInitAV[0]) / (double)r0 + 0.99999999999) : 0;
    t1 = (long long)nBattleTime - k - 1;
  }
  lpOut[0] = ActionsOf(r0, nBattleTime, lpInitAV[0]);
  lpOut[1] = ActionsOf(r1, t1, lpInitAV[1]);
}

void CalcActionRatesSimple(double* lpOut, const int* lpBaseCount) {
  lpOut[0] = lpBaseCount[0];
  lpOut[1] = lpBaseCount[1];
}

// ---------------------------------------------------------------------------
// cSystem.

cSystem::cSystem() { InitDefault(); }

cSystem::~cSystem() {}

void cSystem::InitDefault() {
  Clear();

  m_bRandGrowthCap = 1;
  m_bRandSenseCap = 1;
  m_bScoutPower = 1;
  for (int& n : m_nEnemyStatPercent) n = 100;
  m_nBattleCommandMode = 0;
  m_nTurnSwitchMode = 0;
  m_nBattleTime = 27;
  m_nInitActionValue[0] = 600;
  m_nInitActionValue[1] = 500;
  m_nAgilityPercent[0] = m_nAgilityPercent[1] = 100;
  m_bDefenderWaits = 1;
  m_nAgilityBase = 10;
  m_nActionOrder = 0;
  m_nBaseActionCount[0] = m_nBaseActionCount[1] = 1;
  m_nAgilityPerAction[0] = m_nAgilityPerAction[1] = 10;
  m_nActionCountMax[0] = m_nActionCountMax[1] = 99;
  m_bShowActionOrder = 1;
  m_dHitRate = 4.0;
  m_dCriticalRate = 2.0;
  m_dAttackRate = 1.0;
  m_dDefenceRate = 1.0;
  m_nDamagePercentMin = 90;
  m_nDamagePercentMax = 110;
  m_nBattleHealPercent = 50;
  m_bMissNoCost = 1;
  m_bNoEvadeWhileGuard = 1;
  m_nDifficultyInit = 0;
  m_bEnemyBoostPercent = 1;
  for (int& n : m_nEnemyBoost) n = 10;
  m_bShowPrediction = 1;
  m_bShowTitleImage = 1;
  m_nReadyBack = 1;

  CalcActionRatesTime(m_dActionRate, m_nBattleTime, m_nInitActionValue, m_nAgilityPercent, m_bDefenderWaits);

  m_vPredictionItem.Resize(SYSTEM_PREDICTION_COUNT);
  m_vPredictionItem.SetAll(1);

  // Stats, menus and messages; the digits and the damage limit follow the limits.
  SetDefaultTexts();
  UpdateParamDigits();

  if (m_vElem.Size() < 2) m_vElem.Resize(2);
  if (m_vCateg.Size() < 1) m_vCateg.Resize(1);

  m_vSoundEffect.Resize(SYSTEM_SOUND_COUNT);
  m_vBgm.Resize(SYSTEM_BGM_COUNT);
  m_vBgm.SetAll(0);
  m_vBgmLoop.Resize(SYSTEM_BGM_COUNT);
  m_vBgmLoop.SetAll(1);

  m_nWindowBrightness = 0;
  m_nWindowAlpha = 0;
  m_nWindowHue = 0;

  m_vIni.Resize(SYSTEM_INI_KEY_COUNT);
  m_vIni[0].Set("WindowMode", 2);
  m_vIni[1].Set("Color", 0);
  m_vIni[2].Set("VSync", 2);
  m_vIni[3].Set("FrameRate", 60);
  m_vIni[4].Set("ShowFps", 2);
  m_vIni[5].Set("English", 0);
  m_vIni[6].Set("Midi_DirectMusic", 1);
}

int cSystem::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cSystem* o = OtherAs<cSystem>(lpOther);
  if (!SerializeInt(nMode, &m_bMoveToTargetCell, o ? &o->m_bMoveToTargetCell : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nRandGrowthMin, o ? &o->m_nRandGrowthMin : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nRandGrowthMax, o ? &o->m_nRandGrowthMax : nullptr, hFile)) return 0;
  if (!SerializeDouble(nMode, &m_dRandGrowthScoutRate, o ? &o->m_dRandGrowthScoutRate : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bRandGrowthCap, o ? &o->m_bRandGrowthCap : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nRandSenseMin, o ? &o->m_nRandSenseMin : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nRandSenseMax, o ? &o->m_nRandSenseMax : nullptr, hFile)) return 0;
  if (!SerializeDouble(nMode, &m_dRandSenseScoutRate, o ? &o->m_dRandSenseScoutRate : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bRandSenseCap, o ? &o->m_bRandSenseCap : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bScoutPower, o ? &o->m_bScoutPower : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nScoutPtVal, o ? &o->m_nScoutPtVal : nullptr, hFile)) return 0;
  if (nVersion >= 70) {
    if (!SerializeInt(nMode, &m_nGrowthTimingMin, o ? &o->m_nGrowthTimingMin : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nGrowthTimingMax, o ? &o->m_nGrowthTimingMax : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nRandGrowthUnit, o ? &o->m_nRandGrowthUnit : nullptr, hFile)) return 0;
  }
  if (nVersion >= 122 && !SerializeInt(nMode, &m_nRandSenseUnit, o ? &o->m_nRandSenseUnit : nullptr, hFile))
    return 0;
  if (nVersion >= 70) {
    if (!SerializeInt(nMode, &m_bRandChange, o ? &o->m_bRandChange : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nRandChangeAmount, o ? &o->m_nRandChangeAmount : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nRandChangeCount, o ? &o->m_nRandChangeCount : nullptr, hFile)) return 0;
  }
  if (!SerializeDoubleArray(nMode, m_dStatRate, o ? o->m_dStatRate : nullptr, SYSTEM_STAT_COUNT, hFile)) return 0;
  if (!SerializeIntArray(nMode, m_nEnemyStatPercent, o ? o->m_nEnemyStatPercent : nullptr, SYSTEM_STAT_COUNT, hFile))
    return 0;
  if (!SerializeInt(nMode, &m_nExBase, o ? &o->m_nExBase : nullptr, hFile)) return 0;
  if (!SerializeDouble(nMode, &m_dExLevelRate, o ? &o->m_dExLevelRate : nullptr, hFile)) return 0;
  if (nVersion >= 89 && !SerializeDouble(nMode, &m_dExDifficultyRate, o ? &o->m_dExDifficultyRate : nullptr, hFile))
    return 0;
  if (!SerializeDouble(nMode, &m_dExFinishRate, o ? &o->m_dExFinishRate : nullptr, hFile)) return 0;
  if (nVersion >= 33) {
    if (!SerializeInt(nMode, &m_nExMin, o ? &o->m_nExMin : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nExMax, o ? &o->m_nExMax : nullptr, hFile)) return 0;
  }
  if (!SerializeInt(nMode, &m_bActAgainAfterKill, o ? &o->m_bActAgainAfterKill : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bAutoTurnEnd, o ? &o->m_bAutoTurnEnd : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nMoneyPtVal, o ? &o->m_nMoneyPtVal : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nHirePtVal, o ? &o->m_nHirePtVal : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nHireCost, o ? &o->m_nHireCost : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nHireCostPerLevel, o ? &o->m_nHireCostPerLevel : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bReviveAfterClear, o ? &o->m_bReviveAfterClear : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nRevivePtVal, o ? &o->m_nRevivePtVal : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nReviveCost, o ? &o->m_nReviveCost : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nReviveCostPerLevel, o ? &o->m_nReviveCostPerLevel : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nReleasePtVal, o ? &o->m_nReleasePtVal : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nReleasePrice, o ? &o->m_nReleasePrice : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nReleasePricePerLevel, o ? &o->m_nReleasePricePerLevel : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nSkillSellPercent, o ? &o->m_nSkillSellPercent : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nBattleCommandMode, o ? &o->m_nBattleCommandMode : nullptr, hFile)) return 0;
  if (nVersion >= 101 && !SerializeInt(nMode, &m_nTurnSwitchMode, o ? &o->m_nTurnSwitchMode : nullptr, hFile))
    return 0;
  if (!SerializeInt(nMode, &m_nBattleTime, o ? &o->m_nBattleTime : nullptr, hFile)) return 0;
  if (!SerializeIntArray(nMode, m_nInitActionValue, o ? o->m_nInitActionValue : nullptr, 2, hFile)) return 0;
  if (!SerializeIntArray(nMode, m_nAgilityPercent, o ? o->m_nAgilityPercent : nullptr, 2, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bDefenderWaits, o ? &o->m_bDefenderWaits : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nAgilityBase, o ? &o->m_nAgilityBase : nullptr, hFile)) return 0;
  if (nVersion >= 101) {
    if (!SerializeInt(nMode, &m_nActionOrder, o ? &o->m_nActionOrder : nullptr, hFile)) return 0;
    if (!SerializeIntArray(nMode, m_nBaseActionCount, o ? o->m_nBaseActionCount : nullptr, 2, hFile)) return 0;
    if (!SerializeIntArray(nMode, m_nAgilityPerAction, o ? o->m_nAgilityPerAction : nullptr, 2, hFile)) return 0;
    if (!SerializeIntArray(nMode, m_nActionCountMax, o ? o->m_nActionCountMax : nullptr, 2, hFile)) return 0;
  }
  if (!SerializeDoubleArray(nMode, m_dActionRate, o ? o->m_dActionRate : nullptr, 2, hFile)) return 0;
  if (nVersion >= 123 && !SerializeInt(nMode, &m_bShowActionOrder, o ? &o->m_bShowActionOrder : nullptr, hFile))
    return 0;
  if (!SerializeDouble(nMode, &m_dHitRate, o ? &o->m_dHitRate : nullptr, hFile)) return 0;
  if (!SerializeDouble(nMode, &m_dCriticalRate, o ? &o->m_dCriticalRate : nullptr, hFile)) return 0;
  if (!SerializeDouble(nMode, &m_dAttackRate, o ? &o->m_dAttackRate : nullptr, hFile)) return 0;
  if (!SerializeDouble(nMode, &m_dDefenceRate, o ? &o->m_dDefenceRate : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nDamagePercentMin, o ? &o->m_nDamagePercentMin : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nDamagePercentMax, o ? &o->m_nDamagePercentMax : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nBattleHealPercent, o ? &o->m_nBattleHealPercent : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bMissNoCost, o ? &o->m_bMissNoCost : nullptr, hFile)) return 0;
  if (nVersion >= 81 && !SerializeInt(nMode, &m_bNoEvadeWhileGuard, o ? &o->m_bNoEvadeWhileGuard : nullptr, hFile))
    return 0;
  if (nVersion >= 9 && !SerializeInt(nMode, &m_nDamageMax, o ? &o->m_nDamageMax : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nDifficultyPtVal, o ? &o->m_nDifficultyPtVal : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nDifficultyInit, o ? &o->m_nDifficultyInit : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bEnemyBoostPercent, o ? &o->m_bEnemyBoostPercent : nullptr, hFile)) return 0;
  if (!SerializeIntArray(nMode, m_nEnemyBoost, o ? o->m_nEnemyBoost : nullptr, SYSTEM_STAT_COUNT, hFile)) return 0;
  if (nVersion >= 104 && !SerializeInt(nMode, &m_nReserved104, o ? &o->m_nReserved104 : nullptr, hFile)) return 0;
  if (!SerializeByte(nMode, &m_nTransR, o ? &o->m_nTransR : nullptr, hFile)) return 0;
  if (!SerializeByte(nMode, &m_nTransG, o ? &o->m_nTransG : nullptr, hFile)) return 0;
  if (!SerializeByte(nMode, &m_nTransB, o ? &o->m_nTransB : nullptr, hFile)) return 0;
  if (nVersion >= 85) {
    if (!SerializeShort(nMode, &m_nWindowHue, o ? &o->m_nWindowHue : nullptr, hFile)) return 0;
    if (!SerializeShort(nMode, &m_nWindowBrightness, o ? &o->m_nWindowBrightness : nullptr, hFile)) return 0;
    if (!SerializeShort(nMode, &m_nWindowAlpha, o ? &o->m_nWindowAlpha : nullptr, hFile)) return 0;
  }
  if (!SerializeString(nMode, &m_strGameName, o ? &o->m_strGameName : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_vSoundEffect, o ? &o->m_vSoundEffect : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_vBgm, o ? &o->m_vBgm : nullptr, hFile)) return 0;
  if (nVersion >= 23 && !SerializeVector(nMode, &m_vBgmLoop, o ? &o->m_vBgmLoop : nullptr, hFile)) return 0;
  if (nVersion >= 10 && !SerializeInt(nMode, &m_bShowPrediction, o ? &o->m_bShowPrediction : nullptr, hFile))
    return 0;
  if (nVersion >= 90 && nVersion <= 123 &&
      !SerializeInt(nMode, &g_ObsoleteFieldSink, &g_ObsoleteFieldSink, hFile))
    return 0;
  if (nVersion >= 125 && !SerializeVector(nMode, &m_vPredictionItem, o ? &o->m_vPredictionItem : nullptr, hFile))
    return 0;
  if (nVersion >= 119 && !SerializeInt(nMode, &m_bTwoSkillLists, o ? &o->m_bTwoSkillLists : nullptr, hFile))
    return 0;
  if (nVersion >= 91) {
    if (!SerializeInt(nMode, &m_nFont, o ? &o->m_nFont : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_bEvenSpacing, o ? &o->m_bEvenSpacing : nullptr, hFile)) return 0;
  }
  if (!SerializeVector(nMode, &m_vMessage, o ? &o->m_vMessage : nullptr, hFile)) return 0;
  if (nVersion >= 8 && !SerializeVector(nMode, &m_vParamInfo, o ? &o->m_vParamInfo : nullptr, hFile)) return 0;
  if (nVersion >= 11) {
    if (!SerializeInt(nMode, &m_bShowTitleImage, o ? &o->m_bShowTitleImage : nullptr, hFile)) return 0;
    if (!SerializeVector(nMode, &m_vTitleMenu, o ? &o->m_vTitleMenu : nullptr, hFile)) return 0;
    if (!SerializeVector(nMode, &m_vOptionMenu, o ? &o->m_vOptionMenu : nullptr, hFile)) return 0;
  }
  if (!SerializeVector(nMode, &m_vReadyMenu, o ? &o->m_vReadyMenu : nullptr, hFile)) return 0;
  if (nVersion >= 12) {
    if (!SerializeVector(nMode, &m_vScoutMenu, o ? &o->m_vScoutMenu : nullptr, hFile)) return 0;
    if (!SerializeVector(nMode, &m_vReviveMenu, o ? &o->m_vReviveMenu : nullptr, hFile)) return 0;
    if (!SerializeVector(nMode, &m_vReleaseMenu, o ? &o->m_vReleaseMenu : nullptr, hFile)) return 0;
  }
  if (nVersion >= 63 && !SerializeVector(nMode, &m_vConfigMenu, o ? &o->m_vConfigMenu : nullptr, hFile)) return 0;
  if (nVersion >= 11) {
    if (!SerializeVector(nMode, &m_vShopMenu, o ? &o->m_vShopMenu : nullptr, hFile)) return 0;
    if (!SerializeVector(nMode, &m_vTrainingMenu, o ? &o->m_vTrainingMenu : nullptr, hFile)) return 0;
    if (!SerializeVector(nMode, &m_vEntryMenu, o ? &o->m_vEntryMenu : nullptr, hFile)) return 0;
    if (!SerializeVector(nMode, &m_vEntrySideMenu, o ? &o->m_vEntrySideMenu : nullptr, hFile)) return 0;
  }
  if (!SerializeVector(nMode, &m_vStageReadyMenu, o ? &o->m_vStageReadyMenu : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_vActionMenu, o ? &o->m_vActionMenu : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_vMapSystemMenu, o ? &o->m_vMapSystemMenu : nullptr, hFile)) return 0;
  if (nVersion >= 43 && !SerializeVector(nMode, &m_vMapTestMenu, o ? &o->m_vMapTestMenu : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_vBattleMenu, o ? &o->m_vBattleMenu : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_vElem, o ? &o->m_vElem : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_vCateg, o ? &o->m_vCateg : nullptr, hFile)) return 0;
  if (nVersion >= 64 && !SerializeVector(nMode, &m_vOldBack, o ? &o->m_vOldBack : nullptr, hFile)) return 0;
  if (nVersion >= 66 && !SerializeInt(nMode, &m_nReadyBack, o ? &o->m_nReadyBack : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_vIni, o ? &o->m_vIni : nullptr, hFile)) return 0;
  return 1;
}

int cSystem::Load(HANDLE hFile) {
  int nResult = cSerial::Load(hFile);
  if (g_FileVersion < 290) Upgrade(g_FileVersion);
  Normalize();
  return nResult;
}

int cSystem::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}

void cSystem::Normalize() {
  if (m_nTurnSwitchMode == 0)
    CalcActionRatesTime(m_dActionRate, m_nBattleTime, m_nInitActionValue, m_nAgilityPercent, m_bDefenderWaits);
  else
    CalcActionRatesSimple(m_dActionRate, m_nBaseActionCount);
  if ((unsigned)m_nReadyBack >= (unsigned)g_Database.m_Backs.Size()) m_nReadyBack = 1;
  for (int& nBgm : m_vBgm)
    if ((unsigned)nBgm >= (unsigned)g_Database.m_Bgms.Size()) nBgm = 0;
  UpdateParamDigits();
}

void cSystem::UpdateParamDigits() {
  for (cParamInfo& p : m_vParamInfo) p.m_nDigits = CountDigits(p.m_nMax);
  m_nDamageMax = m_vParamInfo.At(0).m_nMax;
}

// ---------------------------------------------------------------------------
// Menus.

int GetShownCommands(const VECTOR_CLASS<cCmd>& vMenu, VECTOR_CLASS<int>* lpOut) {
  lpOut->Clear();
  for (int i = 0; i < vMenu.Size(); ++i)
    if (vMenu.m_v[i].m_bShown) lpOut->PushBack(i);
  if (lpOut->Size() == 0)
    for (int i = 0; i < vMenu.Size(); ++i) lpOut->PushBack(i);
  return lpOut->Size();
}

int cCmd::GetVisibleNum(const VECTOR_CLASS<cCmd>& vMenu) {
  VECTOR_CLASS<int> vShown;
  return GetShownCommands(vMenu, &vShown);
}

int cCmd::GetCmdNum(int nRow, const VECTOR_CLASS<cCmd>& vMenu) {
  VECTOR_CLASS<int> vShown;
  if (nRow < 0 || nRow >= GetShownCommands(vMenu, &vShown)) {
    ECMSP("%s", "cCmd::GetCmdNum 番号が不正です！");
    return 0;
  }
  return vShown[nRow];
}

int cCmd::GetCursorPos(int nPos, const VECTOR_CLASS<cCmd>& vMenu) {
  if (nPos < 0 || nPos >= vMenu.Size()) {
    ECMSP("%s", "cCmd::GetCursorPos 番号が不正です！");
    return 0;
  }
  VECTOR_CLASS<int> vShown;
  GetShownCommands(vMenu, &vShown);
  for (int nRow = 0; nRow < vShown.Size(); ++nRow)
    if (vShown[nRow] == nPos) return nRow;
  return 0;
}

int cCmd::GetMenuWidth(const VECTOR_CLASS<cCmd>& vMenu, int nUnit) {
  VECTOR_CLASS<int> vShown;
  GetShownCommands(vMenu, &vShown);
  int nLongest = 0;
  for (int nPos : vShown) nLongest = std::max(nLongest, CountTextChars(vMenu[nPos].m_strName.c_str()));
  return nUnit * (nLongest + 1);
}
