#include "editor/database/dbsystem.h"

#include "framework/namelist.h"
#include "model/battlelabels.h"
#include "model/globals.h"

// ---------------------------------------------------------------------------
// Shared part.

void DLG_DBSYSTEM_BASE::BindInt(WORD nId, int* lpField, int nMin, int nMax, WORD nSpinId) {
  m_EditInt.Resize(m_EditInt.Size() + 1);
  m_EditInt[m_EditInt.Size() - 1].m_Init = {nId, lpField, nMin, nMax, nSpinId, 1};
}

void DLG_DBSYSTEM_BASE::BindDouble(WORD nId, double* lpField, double dMin, double dMax, WORD nSpinId,
                                   double dStep) {
  m_EditDbl.Resize(m_EditDbl.Size() + 1);
  m_EditDbl[m_EditDbl.Size() - 1].m_Init = {nId, lpField, dMin, dMax, nSpinId, dStep};
}

void DLG_DBSYSTEM_BASE::BindText(WORD nId, std::string* lpField, int nChars, int bBytes) {
  m_EditStr.Resize(m_EditStr.Size() + 1);
  m_EditStr[m_EditStr.Size() - 1].m_Init = {nId, lpField, nChars + 1, nChars, 1, !bBytes, nullptr};
}

void DLG_DBSYSTEM_BASE::BindCheck(WORD nId, int* lpField) {
  m_Check.Resize(m_Check.Size() + 1);
  m_Check[m_Check.Size() - 1].m_Init = {nId, lpField};
}

void DLG_DBSYSTEM_BASE::BindCombo(WORD nId, int* lpField, const char* const* lpLabels,
                                  VECTOR_CLASS<std::string>* lpItems, int nOffset) {
  m_Combo.Resize(m_Combo.Size() + 1);
  m_Combo[m_Combo.Size() - 1].m_Init = {nId, lpField, lpLabels, lpItems, nOffset, nullptr};
}

void DLG_DBSYSTEM_BASE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_DB_DRAW), SW_HIDE);
  RegisterCtrls(&m_EditInt);
  RegisterCtrls(&m_EditDbl);
  RegisterCtrls(&m_EditShort);
  RegisterCtrls(&m_EditByte);
  RegisterCtrls(&m_EditStr);
  RegisterCtrls(&m_Check);
  RegisterCtrls(&m_Combo);
  RegisterPageCtrls();
  OnSetActive();
  DataToCtrlAll();
  UpdateControlStates();
  m_bInit = 1;
}

void DLG_DBSYSTEM_BASE::OnSetActive() {
  if (!m_bRefreshNeeded) return;
  RefreshAll((UINT)-1);
  m_bRefreshNeeded = 0;
  OnRefreshed();
}

void DLG_DBSYSTEM_BASE::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  // As on the list pages: the controls' notices while the page fills them, and a
  // control that only gained or lost the focus, leave the sheet unchanged.
  if (IsFillNotice(wParam)) {
    NotifyCtrl(wParam);
    return;
  }
  auto run = [&] {
    DLG_CLASS::OnCommand(wParam, lParam);
    OnPageCommand(wParam);
    if (m_bInit && UpdatesStates(LOWORD(wParam))) UpdateControlStates();
    RedrawList();
  };
  if (RunSelectionNotice(wParam, run)) return;
  run();
  if (m_hSheetWnd) SendMessageA(m_hSheetWnd, PSM_CHANGED, (WPARAM)m_hWnd, 0);
}

LRESULT DLG_DBSYSTEM_BASE::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT r = BaseProc(hWnd, uMsg, wParam, lParam);
  IsRightClicked();  // a right click on a system page does nothing
  if (uMsg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == (UINT)PSN_SETACTIVE) ShowPage();
  if (uMsg == WM_NOTIFY && AnswerSheetNotify(hWnd, lParam)) return 1;
  return r;
}

void DLG_DBSYSTEM_BASE::OnPaint() {
  if (!m_BackDib.m_hDC) return;
  m_BackDib.ClearRGB(0, 0, 0);
  PresentBackBuffer();
}

void DLG_DBSYSTEM_BASE::Apply() {
  if (m_hWnd) CtrlToDataAll();
}

DLG_DBSYSTEM_PTVAL::DLG_DBSYSTEM_PTVAL(WORD nTemplateId, WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBSYSTEM_BASE(nTemplateId, lpOwner, lpManager) {
  BuildPartyValNames();
}

void DLG_DBSYSTEM_PTVAL::BuildPartyValNames() { MakeNameList(&m_PtValItems, &g_Database.m_PartyVals); }

// New names after an Apply; each combo keeps the record its field holds (a field
// without a record stays empty).
void DLG_DBSYSTEM_PTVAL::OnRefreshed() {
  BuildPartyValNames();
  for (CTRL_ENTRY<CTRL_COMBO_CLASS<int>>& e : m_Combo) {
    if (e.m_Init.m_pItems != &m_PtValItems) continue;
    e.m_Ctrl.SetItems(&m_PtValItems, nullptr);
    e.m_Ctrl.DataToCtrl();
  }
  UpdateControlStates();
}

// ---------------------------------------------------------------------------
// Page 1.

DLG_DBSYSTEM::DLG_DBSYSTEM(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBSYSTEM_PTVAL(IDD_DBSYSTEM, lpOwner, lpManager) {
  SetClassProc<DLG_DBSYSTEM>();
  cSystem& s = g_System;
  BindInt(IDC_SYS1_GROWTH_MIN, &s.m_nRandGrowthMin, 0, 999999, IDC_SYS1_GROWTH_MIN_SPIN);
  BindInt(IDC_SYS1_GROWTH_MAX, &s.m_nRandGrowthMax, 0, 999999, IDC_SYS1_GROWTH_MAX_SPIN);
  BindInt(IDC_SYS1_SENSE_MIN, &s.m_nRandSenseMin, 0, 1000, IDC_SYS1_SENSE_MIN_SPIN);
  BindInt(IDC_SYS1_SENSE_MAX, &s.m_nRandSenseMax, 0, 1000, IDC_SYS1_SENSE_MAX_SPIN);
  BindInt(IDC_SYS1_GROWTH_UNIT, &s.m_nRandGrowthUnit, 1, 9999, IDC_SYS1_GROWTH_UNIT_SPIN);
  BindInt(IDC_SYS1_SENSE_UNIT, &s.m_nRandSenseUnit, 1, 9999, IDC_SYS1_SENSE_UNIT_SPIN);
  BindInt(IDC_SYS1_CHANGE_AMOUNT, &s.m_nRandChangeAmount, 1, 9999, IDC_SYS1_CHANGE_AMOUNT_SPIN);
  BindInt(IDC_SYS1_CHANGE_COUNT, &s.m_nRandChangeCount, 1, 99, IDC_SYS1_CHANGE_COUNT_SPIN);
  BindInt(IDC_SYS1_TIMING_MIN, &s.m_nGrowthTimingMin, -10, 10, IDC_SYS1_TIMING_MIN_SPIN);
  BindInt(IDC_SYS1_TIMING_MAX, &s.m_nGrowthTimingMax, -10, 10, IDC_SYS1_TIMING_MAX_SPIN);
  BindDouble(IDC_SYS1_GROWTH_SCOUT, &s.m_dRandGrowthScoutRate, 0.0, 100.0, IDC_SYS1_GROWTH_SCOUT_SPIN, 0.001);
  BindDouble(IDC_SYS1_SENSE_SCOUT, &s.m_dRandSenseScoutRate, 0.0, 100.0, IDC_SYS1_SENSE_SCOUT_SPIN, 0.001);
  for (int i = 0; i < SYSTEM_STAT_COUNT; ++i)
    BindDouble(IDC_SYS1_RATE + i, &s.m_dStatRate[i], 0.0, 99.9, IDC_SYS1_RATE_SPIN + i, 0.1);
  BindText(IDC_SYS1_GAMENAME, &s.m_strGameName, 16);
  BindCheck(IDC_SYS1_GROWTH_CAP, &s.m_bRandGrowthCap);
  BindCheck(IDC_SYS1_SENSE_CAP, &s.m_bRandSenseCap);
  BindCheck(IDC_SYS1_SCOUT, &s.m_bScoutPower);
  BindCheck(IDC_SYS1_CHANGE, &s.m_bRandChange);
  BindPartyVal(IDC_SYS1_SCOUT_PTVAL, &s.m_nScoutPtVal);
}

void DLG_DBSYSTEM::UpdateControlStates() {
  BOOL bScout = FindCtrl<CTRL_CHECK_CLASS<int>>(this, IDC_SYS1_SCOUT)->GetCheck() == BST_CHECKED;
  FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_SYS1_SCOUT_PTVAL)->Enable(bScout);
  BOOL bChange = FindCtrl<CTRL_CHECK_CLASS<int>>(this, IDC_SYS1_CHANGE)->GetCheck() == BST_CHECKED;
  FindCtrl<CTRL_EDITVAL_CLASS<int>>(this, IDC_SYS1_CHANGE_AMOUNT)->Enable(bChange);
  FindCtrl<CTRL_EDITVAL_CLASS<int>>(this, IDC_SYS1_CHANGE_COUNT)->Enable(bChange);
}

// ---------------------------------------------------------------------------
// Page 2. The field m_bMoveToTargetCell is shown on no page, so no control is
// bound to it and Apply leaves it as it is.

DLG_DBSYSTEM_2::DLG_DBSYSTEM_2(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBSYSTEM_PTVAL(IDD_DBSYSTEM_2, lpOwner, lpManager) {
  SetClassProc<DLG_DBSYSTEM_2>();
  cSystem& s = g_System;
  for (int i = 0; i < SYSTEM_STAT_COUNT; ++i)
    BindInt(IDC_SYS2_ENEMY + i, &s.m_nEnemyStatPercent[i], 0, 999, IDC_SYS2_ENEMY_SPIN + i);
  BindInt(IDC_SYS2_EX_BASE, &s.m_nExBase, 0, 1000, IDC_SYS2_EX_BASE_SPIN);
  BindInt(IDC_SYS2_EX_MIN, &s.m_nExMin, 0, 9999, IDC_SYS2_EX_MIN_SPIN);
  BindInt(IDC_SYS2_EX_MAX, &s.m_nExMax, 0, 9999, IDC_SYS2_EX_MAX_SPIN);
  BindInt(IDC_SYS2_HIRE, &s.m_nHireCost, 0, 999999, IDC_SYS2_HIRE_SPIN);
  BindInt(IDC_SYS2_HIRE_LV, &s.m_nHireCostPerLevel, 0, 999999, IDC_SYS2_HIRE_LV_SPIN);
  BindInt(IDC_SYS2_REVIVE, &s.m_nReviveCost, 0, 999999, IDC_SYS2_REVIVE_SPIN);
  BindInt(IDC_SYS2_REVIVE_LV, &s.m_nReviveCostPerLevel, 0, 999999, IDC_SYS2_REVIVE_LV_SPIN);
  BindInt(IDC_SYS2_RELEASE, &s.m_nReleasePrice, 0, 999999, IDC_SYS2_RELEASE_SPIN);
  BindInt(IDC_SYS2_RELEASE_LV, &s.m_nReleasePricePerLevel, 0, 999999, IDC_SYS2_RELEASE_LV_SPIN);
  BindInt(IDC_SYS2_SELL, &s.m_nSkillSellPercent, 0, 999, IDC_SYS2_SELL_SPIN);
  BindDouble(IDC_SYS2_EX_LEVEL, &s.m_dExLevelRate, 0.0, 100.0, IDC_SYS2_EX_LEVEL_SPIN, 0.1);
  BindDouble(IDC_SYS2_EX_DIFFICULTY, &s.m_dExDifficultyRate, -100.0, 100.0, IDC_SYS2_EX_DIFFICULTY_SPIN, 0.1);
  BindDouble(IDC_SYS2_EX_FINISH, &s.m_dExFinishRate, 0.0, 100.0, IDC_SYS2_EX_FINISH_SPIN, 0.1);
  BindCheck(IDC_SYS2_REVIVE_AFTER, &s.m_bReviveAfterClear);
  BindCheck(IDC_SYS2_ACT_AGAIN, &s.m_bActAgainAfterKill);
  BindCheck(IDC_SYS2_AUTO_TURN_END, &s.m_bAutoTurnEnd);
  BindPartyVal(IDC_SYS2_MONEY_PTVAL, &s.m_nMoneyPtVal);
  BindPartyVal(IDC_SYS2_HIRE_PTVAL, &s.m_nHirePtVal);
  BindPartyVal(IDC_SYS2_REVIVE_PTVAL, &s.m_nRevivePtVal);
  BindPartyVal(IDC_SYS2_RELEASE_PTVAL, &s.m_nReleasePtVal);
}

// ---------------------------------------------------------------------------
// Page 3.

namespace {

// The controls of the two turn switch modes.
const WORD kTimeModeIds[] = {IDC_SYS3_BATTLE_TIME, IDC_SYS3_INIT_AV_A, IDC_SYS3_INIT_AV_D,
                             IDC_SYS3_AGILITY_A,   IDC_SYS3_AGILITY_D, IDC_SYS3_AGILITY_BASE};
const WORD kSimpleModeIds[] = {IDC_SYS3_COUNT_A, IDC_SYS3_COUNT_D, IDC_SYS3_PER_A,
                               IDC_SYS3_PER_D,   IDC_SYS3_LIMIT_A, IDC_SYS3_LIMIT_D};
// The controls the reference numbers or the greying depend on.
const WORD kStateSourceIds[] = {IDC_SYS3_DEFENDER_WAITS, IDC_SYS3_AGILITY_A, IDC_SYS3_AGILITY_D,
                                IDC_SYS3_BATTLE_TIME,    IDC_SYS3_INIT_AV_A, IDC_SYS3_INIT_AV_D,
                                IDC_SYS3_COUNT_A,        IDC_SYS3_COUNT_D,   IDC_SYS3_TURN_MODE};

}  // namespace

DLG_DBSYSTEM_3::DLG_DBSYSTEM_3(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBSYSTEM_PTVAL(IDD_DBSYSTEM_3, lpOwner, lpManager) {
  SetClassProc<DLG_DBSYSTEM_3>();
  cSystem& s = g_System;
  BindInt(IDC_SYS3_BATTLE_TIME, &s.m_nBattleTime, 0, 100, IDC_SYS3_BATTLE_TIME_SPIN);
  BindInt(IDC_SYS3_INIT_AV_A, &s.m_nInitActionValue[0], 0, 9999, IDC_SYS3_INIT_AV_A_SPIN);
  BindInt(IDC_SYS3_INIT_AV_D, &s.m_nInitActionValue[1], 0, 9999, IDC_SYS3_INIT_AV_D_SPIN);
  BindInt(IDC_SYS3_AGILITY_A, &s.m_nAgilityPercent[0], 0, 9999, IDC_SYS3_AGILITY_A_SPIN);
  BindInt(IDC_SYS3_AGILITY_D, &s.m_nAgilityPercent[1], 0, 9999, IDC_SYS3_AGILITY_D_SPIN);
  BindInt(IDC_SYS3_AGILITY_BASE, &s.m_nAgilityBase, 0, 999999, IDC_SYS3_AGILITY_BASE_SPIN);
  BindInt(IDC_SYS3_COUNT_A, &s.m_nBaseActionCount[0], 0, 99, IDC_SYS3_COUNT_A_SPIN);
  BindInt(IDC_SYS3_COUNT_D, &s.m_nBaseActionCount[1], 0, 99, IDC_SYS3_COUNT_D_SPIN);
  BindInt(IDC_SYS3_PER_A, &s.m_nAgilityPerAction[0], 0, 9999, IDC_SYS3_PER_A_SPIN);
  BindInt(IDC_SYS3_PER_D, &s.m_nAgilityPerAction[1], 0, 9999, IDC_SYS3_PER_D_SPIN);
  BindInt(IDC_SYS3_LIMIT_A, &s.m_nActionCountMax[0], 0, 99, IDC_SYS3_LIMIT_A_SPIN);
  BindInt(IDC_SYS3_LIMIT_D, &s.m_nActionCountMax[1], 0, 99, IDC_SYS3_LIMIT_D_SPIN);
  BindInt(IDC_SYS3_DAMAGE_MIN, &s.m_nDamagePercentMin, 0, 999, IDC_SYS3_DAMAGE_MIN_SPIN);
  BindInt(IDC_SYS3_DAMAGE_MAX, &s.m_nDamagePercentMax, 0, 999, IDC_SYS3_DAMAGE_MAX_SPIN);
  BindInt(IDC_SYS3_HEAL, &s.m_nBattleHealPercent, 0, 999, IDC_SYS3_HEAL_SPIN);
  BindInt(IDC_SYS3_DIFFICULTY, &s.m_nDifficultyInit, 0, 10, IDC_SYS3_DIFFICULTY_SPIN);
  for (int i = 0; i < SYSTEM_STAT_COUNT; ++i)
    BindInt(IDC_SYS3_BOOST + i, &s.m_nEnemyBoost[i], 0, 999999, IDC_SYS3_BOOST_SPIN + i);
  BindDouble(IDC_SYS3_RATE_A, &s.m_dActionRate[0], 0.0, 999.9, 0, 0.1);
  BindDouble(IDC_SYS3_RATE_D, &s.m_dActionRate[1], 0.0, 999.9, 0, 0.1);
  BindDouble(IDC_SYS3_HIT, &s.m_dHitRate, 0.0, 99.9, IDC_SYS3_HIT_SPIN, 0.1);
  BindDouble(IDC_SYS3_CRITICAL, &s.m_dCriticalRate, 0.0, 99.9, IDC_SYS3_CRITICAL_SPIN, 0.1);
  BindDouble(IDC_SYS3_ATTACK, &s.m_dAttackRate, 0.0, 99.9, IDC_SYS3_ATTACK_SPIN, 0.1);
  BindDouble(IDC_SYS3_DEFENCE, &s.m_dDefenceRate, 0.0, 99.9, IDC_SYS3_DEFENCE_SPIN, 0.1);
  BindCheck(IDC_SYS3_ORDER_INFO, &s.m_bShowActionOrder);
  BindCheck(IDC_SYS3_DEFENDER_WAITS, &s.m_bDefenderWaits);
  BindCheck(IDC_SYS3_MISS_NO_COST, &s.m_bMissNoCost);
  BindCheck(IDC_SYS3_NO_EVADE, &s.m_bNoEvadeWhileGuard);
  BindCheck(IDC_SYS3_BOOST_PERCENT, &s.m_bEnemyBoostPercent);
  BindCombo(IDC_SYS3_COMMAND_MODE, &s.m_nBattleCommandMode, g_BattleCommandModeNames, nullptr, 0);
  BindCombo(IDC_SYS3_TURN_MODE, &s.m_nTurnSwitchMode, g_TurnSwitchModeNames, nullptr, 0);
  BindCombo(IDC_SYS3_ORDER, &s.m_nActionOrder, g_ActionOrderNames, nullptr, 0);
  BindPartyVal(IDC_SYS3_DIFFICULTY_PTVAL, &s.m_nDifficultyPtVal);
}

int DLG_DBSYSTEM_3::UpdatesStates(WORD nId) {
  for (WORD n : kStateSourceIds)
    if (n == nId) return 1;
  return 0;
}

void DLG_DBSYSTEM_3::UpdateControlStates() {
  // No selection counts as the simple mode.
  BOOL bTime = FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_SYS3_TURN_MODE)->GetCurSel() == 0;
  for (WORD n : kTimeModeIds) FindCtrl<CTRL_EDITVAL_CLASS<int>>(this, n)->Enable(bTime);
  CTRL_CHECK_CLASS<int>* lpWaits = FindCtrl<CTRL_CHECK_CLASS<int>>(this, IDC_SYS3_DEFENDER_WAITS);
  lpWaits->Enable(bTime);
  FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_SYS3_ORDER)->Enable(!bTime);
  for (WORD n : kSimpleModeIds) FindCtrl<CTRL_EDITVAL_CLASS<int>>(this, n)->Enable(!bTime);
  // The reference numbers from what the edits show now, held within their ranges.
  auto Live = [this](WORD nId) {
    CTRL_EDITVAL_CLASS<int>* c = FindCtrl<CTRL_EDITVAL_CLASS<int>>(this, nId);
    int n = c->ParseText();
    return Clamp(&n, c->m_Min, c->m_Max);
  };
  double dRates[2] = {};
  if (bTime) {
    int nInit[2] = {Live(IDC_SYS3_INIT_AV_A), Live(IDC_SYS3_INIT_AV_D)};
    int nAgility[2] = {Live(IDC_SYS3_AGILITY_A), Live(IDC_SYS3_AGILITY_D)};
    CalcActionRatesTime(dRates, Live(IDC_SYS3_BATTLE_TIME), nInit, nAgility, lpWaits->GetCheck() == BST_CHECKED);
  } else {
    int nCount[2] = {Live(IDC_SYS3_COUNT_A), Live(IDC_SYS3_COUNT_D)};
    CalcActionRatesSimple(dRates, nCount);
  }
  FindCtrl<CTRL_EDITVAL_CLASS<double>>(this, IDC_SYS3_RATE_A)->Refresh(dRates[0]);
  FindCtrl<CTRL_EDITVAL_CLASS<double>>(this, IDC_SYS3_RATE_D)->Refresh(dRates[1]);
}
