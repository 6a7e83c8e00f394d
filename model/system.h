// System settings: cSystem (data\database\System.dat) and the small records it
// holds in lists.
//
// The file is a version word and the fields of one cSystem in the order of
// cSystem::Serialize. Loading an older file runs the upgrade chain (texts, menu
// commands and settings added since, inserted at their positions), then
// Normalize; saving normalises first.
#pragma once
#include <windows.h>

#include <string>

#include "model/container.h"
#include "model/ini.h"

// Menu commands and categories; declared first so the two headers may include
// each other in either order.
class cCmd;
class cCateg;
#include "model/skill.h"

// One character stat: name, shown flag, display width and upper limit.
class cParamInfo : public cSerial {
 public:
  std::string m_strName;
  int m_bShow;    // the status window shows the stat
  int m_nDigits;  // display width; follows m_nMax (cSystem::UpdateParamDigits)
  int m_nMax;     // upper limit

  cParamInfo();
  ~cParamInfo() override;
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

// One element (attribute); skills and terrain refer to it by index.
class cElem : public cSerial {
 public:
  std::string m_strName;
  int m_nValue;  // stored before the name; read by nothing

  cElem();
  ~cElem() override;
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

// Element of an obsolete list that is still stored, copied and compared.
class cEdBack_Unused : public cSerial {
 public:
  int m_nValue;
  double m_dMin;
  double m_dMax;

  cEdBack_Unused();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

enum {
  SYSTEM_STAT_COUNT = 9,      // HP, SP, attack, defence, magic, resistance, skill, reaction, agility
  SYSTEM_PARAM_COUNT = 12,    // the nine stats, LV, EX, movement
  SYSTEM_MESSAGE_COUNT = 55,
  SYSTEM_SOUND_COUNT = 18,
  SYSTEM_BGM_COUNT = 5,
  SYSTEM_PREDICTION_COUNT = 4,
};

class cSystem : public cSerial {
 public:
  std::string m_strGameName;  // window title of the game

  // Random growth.
  int m_bMoveToTargetCell;
  int m_nRandGrowthMin;
  int m_nRandGrowthMax;
  double m_dRandGrowthScoutRate;
  int m_bRandGrowthCap;
  int m_nRandSenseMin;
  int m_nRandSenseMax;
  double m_dRandSenseScoutRate;
  int m_bRandSenseCap;
  int m_bScoutPower;
  int m_nScoutPtVal;
  int m_nGrowthTimingMin;
  int m_nGrowthTimingMax;
  int m_nRandGrowthUnit;
  int m_nRandSenseUnit;
  int m_bRandChange;
  int m_nRandChangeAmount;
  int m_nRandChangeCount;
  double m_dStatRate[SYSTEM_STAT_COUNT];

  // Enemies, experience, costs.
  int m_nEnemyStatPercent[SYSTEM_STAT_COUNT];
  int m_nExBase;
  double m_dExLevelRate;
  double m_dExDifficultyRate;
  double m_dExFinishRate;
  int m_nExMin;
  int m_nExMax;
  int m_bActAgainAfterKill;
  int m_bAutoTurnEnd;
  int m_nMoneyPtVal;
  int m_nHirePtVal;
  int m_nHireCost;
  int m_nHireCostPerLevel;
  int m_bReviveAfterClear;
  int m_nRevivePtVal;
  int m_nReviveCost;
  int m_nReviveCostPerLevel;
  int m_nReleasePtVal;
  int m_nReleasePrice;
  int m_nReleasePricePerLevel;
  int m_nSkillSellPercent;

  // Battle system.
  int m_nBattleCommandMode;  // 0 manual, 1 auto
  int m_nTurnSwitchMode;     // 0 time, 1 simple
  int m_nBattleTime;
  int m_nInitActionValue[2];
  int m_nAgilityPercent[2];
  int m_bDefenderWaits;
  int m_nAgilityBase;
  int m_nActionOrder;
  int m_nBaseActionCount[2];
  int m_nAgilityPerAction[2];
  int m_nActionCountMax[2];
  double m_dActionRate[2];  // reference numbers of actions; recomputed by Normalize
  int m_bShowActionOrder;
  double m_dHitRate;
  double m_dCriticalRate;
  double m_dAttackRate;
  double m_dDefenceRate;
  int m_nDamagePercentMin;
  int m_nDamagePercentMax;
  int m_nBattleHealPercent;
  int m_bMissNoCost;
  int m_bNoEvadeWhileGuard;
  int m_nDamageMax;  // always the limit of stat 0
  int m_nDifficultyPtVal;
  int m_nDifficultyInit;
  int m_bEnemyBoostPercent;
  int m_nEnemyBoost[SYSTEM_STAT_COUNT];
  int m_nReserved104;

  // Display.
  BYTE m_nTransR;
  BYTE m_nTransG;
  BYTE m_nTransB;
  short m_nWindowHue;
  short m_nWindowBrightness;
  short m_nWindowAlpha;
  VECTOR_CLASS<std::string> m_vSoundEffect;  // SYSTEM_SOUND_COUNT wave files
  VECTOR_CLASS<int> m_vBgm;                  // rows of the BGM table: title, world, stage, battle, option
  VECTOR_CLASS<unsigned char> m_vBgmLoop;
  int m_bShowPrediction;
  VECTOR_CLASS<int> m_vPredictionItem;  // hit, critical, damage, actions
  int m_bTwoSkillLists;
  int m_nFont;
  int m_bEvenSpacing;
  VECTOR_CLASS<std::string> m_vMessage;  // SYSTEM_MESSAGE_COUNT fixed texts
  VECTOR_CLASS<cParamInfo> m_vParamInfo;
  int m_bShowTitleImage;

  // Menus; each position is one particular command.
  VECTOR_CLASS<cCmd> m_vTitleMenu;
  VECTOR_CLASS<cCmd> m_vOptionMenu;
  VECTOR_CLASS<cCmd> m_vReadyMenu;
  VECTOR_CLASS<cCmd> m_vScoutMenu;
  VECTOR_CLASS<cCmd> m_vReviveMenu;
  VECTOR_CLASS<cCmd> m_vReleaseMenu;
  VECTOR_CLASS<cCmd> m_vConfigMenu;
  VECTOR_CLASS<cCmd> m_vShopMenu;
  VECTOR_CLASS<cCmd> m_vTrainingMenu;
  VECTOR_CLASS<cCmd> m_vEntryMenu;
  VECTOR_CLASS<cCmd> m_vEntrySideMenu;
  VECTOR_CLASS<cCmd> m_vStageReadyMenu;
  VECTOR_CLASS<cCmd> m_vActionMenu;
  VECTOR_CLASS<cCmd> m_vMapSystemMenu;
  VECTOR_CLASS<cCmd> m_vMapTestMenu;
  VECTOR_CLASS<cCmd> m_vBattleMenu;

  VECTOR_CLASS<cElem> m_vElem;
  VECTOR_CLASS<cCateg> m_vCateg;  // stored, copied and compared only
  VECTOR_CLASS<cEdBack_Unused> m_vOldBack;
  int m_nReadyBack;  // row of the background table
  VECTOR_CLASS<cIni> m_vIni;

  cSystem();
  ~cSystem() override;
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
  int Save(HANDLE hFile) override;

  void InitDefault();
  void Normalize();
  void UpdateParamDigits();

 private:
  void SetDefaultTexts();            // messages, menus, stat names (system_defaults.cpp)
  void Upgrade(unsigned nVersion);   // old files to the current layout (system_defaults.cpp)
  // The lists whose entries the programs take by position (stats, messages, sounds,
  // music, prediction items, menus, System.ini keys) get the entries of a new record
  // that they lack (system_defaults.cpp).
  void FillShortLists();
};

// Reference numbers of actions of attacker and defender.
void CalcActionRatesTime(double* lpOut, int nBattleTime, const int* lpInitAV, const int* lpAgilityPercent,
                         int bDefenderWaits);
void CalcActionRatesSimple(double* lpOut, const int* lpBaseCount);

// Positions of the commands a menu shows, in list order. A menu whose commands
// are all switched off shows every command instead, so the player is never left
// without a choice; only an empty list gives an empty result. Returns the count.
int GetShownCommands(const VECTOR_CLASS<cCmd>& vMenu, VECTOR_CLASS<int>* lpOut);
