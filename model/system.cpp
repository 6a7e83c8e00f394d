#include "model/system.h"

#include <climits>
#include <cmath>

#include "base/util.h"
#include "model/globals.h"
#include "model/ranges.h"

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
  SERIAL_FIELDS<cParamInfo> f(nMode, this, lpOther, hFile, nVersion);
  f.String(&cParamInfo::m_strName);
  f.Int(&cParamInfo::m_bShow);
  f.Int(&cParamInfo::m_nDigits);
  f.Int(&cParamInfo::m_nMax, Since(9));
  return f.Result();
}

cElem::cElem() { Clear(); }

cElem::~cElem() {}

int cElem::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cElem> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cElem::m_nValue);
  f.String(&cElem::m_strName);
  return f.Result();
}

cEdBack_Unused::cEdBack_Unused() {
  Clear();
  m_nValue = 1;
  m_dMin = -0.1;
  m_dMax = 0.1;
}

int cEdBack_Unused::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cEdBack_Unused> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cEdBack_Unused::m_nValue);
  f.Double(&cEdBack_Unused::m_dMin);
  f.Double(&cEdBack_Unused::m_dMax);
  return f.Result();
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
  SERIAL_FIELDS<cSystem> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cSystem::m_bMoveToTargetCell);
  f.Int(&cSystem::m_nRandGrowthMin);
  f.Int(&cSystem::m_nRandGrowthMax);
  f.Double(&cSystem::m_dRandGrowthScoutRate);
  f.Int(&cSystem::m_bRandGrowthCap);
  f.Int(&cSystem::m_nRandSenseMin);
  f.Int(&cSystem::m_nRandSenseMax);
  f.Double(&cSystem::m_dRandSenseScoutRate);
  f.Int(&cSystem::m_bRandSenseCap);
  f.Int(&cSystem::m_bScoutPower);
  f.Int(&cSystem::m_nScoutPtVal);
  f.Int(&cSystem::m_nGrowthTimingMin, Since(70));
  f.Int(&cSystem::m_nGrowthTimingMax, Since(70));
  f.Int(&cSystem::m_nRandGrowthUnit, Since(70));
  f.Int(&cSystem::m_nRandSenseUnit, Since(122));
  f.Int(&cSystem::m_bRandChange, Since(70));
  f.Int(&cSystem::m_nRandChangeAmount, Since(70));
  f.Int(&cSystem::m_nRandChangeCount, Since(70));
  f.Doubles(&cSystem::m_dStatRate);
  f.Ints(&cSystem::m_nEnemyStatPercent);
  f.Int(&cSystem::m_nExBase);
  f.Double(&cSystem::m_dExLevelRate);
  f.Double(&cSystem::m_dExDifficultyRate, Since(89));
  f.Double(&cSystem::m_dExFinishRate);
  f.Int(&cSystem::m_nExMin, Since(33));
  f.Int(&cSystem::m_nExMax, Since(33));
  f.Int(&cSystem::m_bActAgainAfterKill);
  f.Int(&cSystem::m_bAutoTurnEnd);
  f.Int(&cSystem::m_nMoneyPtVal);
  f.Int(&cSystem::m_nHirePtVal);
  f.Int(&cSystem::m_nHireCost);
  f.Int(&cSystem::m_nHireCostPerLevel);
  f.Int(&cSystem::m_bReviveAfterClear);
  f.Int(&cSystem::m_nRevivePtVal);
  f.Int(&cSystem::m_nReviveCost);
  f.Int(&cSystem::m_nReviveCostPerLevel);
  f.Int(&cSystem::m_nReleasePtVal);
  f.Int(&cSystem::m_nReleasePrice);
  f.Int(&cSystem::m_nReleasePricePerLevel);
  f.Int(&cSystem::m_nSkillSellPercent);
  f.Int(&cSystem::m_nBattleCommandMode);
  f.Int(&cSystem::m_nTurnSwitchMode, Since(101));
  f.Int(&cSystem::m_nBattleTime);
  f.Ints(&cSystem::m_nInitActionValue);
  f.Ints(&cSystem::m_nAgilityPercent);
  f.Int(&cSystem::m_bDefenderWaits);
  f.Int(&cSystem::m_nAgilityBase);
  f.Int(&cSystem::m_nActionOrder, Since(101));
  f.Ints(&cSystem::m_nBaseActionCount, Since(101));
  f.Ints(&cSystem::m_nAgilityPerAction, Since(101));
  f.Ints(&cSystem::m_nActionCountMax, Since(101));
  f.Doubles(&cSystem::m_dActionRate);
  f.Int(&cSystem::m_bShowActionOrder, Since(123));
  f.Double(&cSystem::m_dHitRate);
  f.Double(&cSystem::m_dCriticalRate);
  f.Double(&cSystem::m_dAttackRate);
  f.Double(&cSystem::m_dDefenceRate);
  f.Int(&cSystem::m_nDamagePercentMin);
  f.Int(&cSystem::m_nDamagePercentMax);
  f.Int(&cSystem::m_nBattleHealPercent);
  f.Int(&cSystem::m_bMissNoCost);
  f.Int(&cSystem::m_bNoEvadeWhileGuard, Since(81));
  f.Int(&cSystem::m_nDamageMax, Since(9));
  f.Int(&cSystem::m_nDifficultyPtVal);
  f.Int(&cSystem::m_nDifficultyInit);
  f.Int(&cSystem::m_bEnemyBoostPercent);
  f.Ints(&cSystem::m_nEnemyBoost);
  f.Int(&cSystem::m_nReserved104, Since(104));
  f.Byte(&cSystem::m_nTransR);
  f.Byte(&cSystem::m_nTransG);
  f.Byte(&cSystem::m_nTransB);
  f.Short(&cSystem::m_nWindowHue, Since(85));
  f.Short(&cSystem::m_nWindowBrightness, Since(85));
  f.Short(&cSystem::m_nWindowAlpha, Since(85));
  f.String(&cSystem::m_strGameName);
  f.Vector(&cSystem::m_vSoundEffect);
  f.Vector(&cSystem::m_vBgm);
  f.Vector(&cSystem::m_vBgmLoop, Since(23));
  f.Int(&cSystem::m_bShowPrediction, Since(10));
  f.SkipInts(1, Between(90, 123));
  f.Vector(&cSystem::m_vPredictionItem, Since(125));
  f.Int(&cSystem::m_bTwoSkillLists, Since(119));
  f.Int(&cSystem::m_nFont, Since(91));
  f.Int(&cSystem::m_bEvenSpacing, Since(91));
  f.Vector(&cSystem::m_vMessage);
  f.Vector(&cSystem::m_vParamInfo, Since(8));
  f.Int(&cSystem::m_bShowTitleImage, Since(11));
  f.Vector(&cSystem::m_vTitleMenu, Since(11));
  f.Vector(&cSystem::m_vOptionMenu, Since(11));
  f.Vector(&cSystem::m_vReadyMenu);
  f.Vector(&cSystem::m_vScoutMenu, Since(12));
  f.Vector(&cSystem::m_vReviveMenu, Since(12));
  f.Vector(&cSystem::m_vReleaseMenu, Since(12));
  f.Vector(&cSystem::m_vConfigMenu, Since(63));
  f.Vector(&cSystem::m_vShopMenu, Since(11));
  f.Vector(&cSystem::m_vTrainingMenu, Since(11));
  f.Vector(&cSystem::m_vEntryMenu, Since(11));
  f.Vector(&cSystem::m_vEntrySideMenu, Since(11));
  f.Vector(&cSystem::m_vStageReadyMenu);
  f.Vector(&cSystem::m_vActionMenu);
  f.Vector(&cSystem::m_vMapSystemMenu);
  f.Vector(&cSystem::m_vMapTestMenu, Since(43));
  f.Vector(&cSystem::m_vBattleMenu);
  f.Vector(&cSystem::m_vElem, {}, ELEMENT_MAX);
  f.Vector(&cSystem::m_vCateg);
  f.Vector(&cSystem::m_vOldBack, Since(64));
  f.Int(&cSystem::m_nReadyBack, Since(66));
  f.Vector(&cSystem::m_vIni);
  return f.Result();
}

int cSystem::Load(HANDLE hFile) {
  int nResult = cSerial::Load(hFile);
  // A damaged file is refused: its upgrades and normalisers would only meet lists cut short.
  if (DataFileDamaged(hFile)) return nResult;
  if (g_FileVersion < 290) Upgrade(g_FileVersion);
  Normalize();
  return nResult;
}

int cSystem::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}

void cSystem::Normalize() {
  FillShortLists();
  if (m_nTurnSwitchMode == 0)
    CalcActionRatesTime(m_dActionRate, m_nBattleTime, m_nInitActionValue, m_nAgilityPercent, m_bDefenderWaits);
  else
    CalcActionRatesSimple(m_dActionRate, m_nBaseActionCount);
  m_nReadyBack = RowInTable(m_nReadyBack, g_Database.m_Backs.Size(), 1);
  for (int& nBgm : m_vBgm) nBgm = RowInTable(nBgm, g_Database.m_Bgms.Size(), 0);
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
