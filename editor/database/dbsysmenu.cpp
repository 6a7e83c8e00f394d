#include "editor/database/dbsysmenu.h"

#include "model/globals.h"

namespace {

int RowsOf(int nRows, int nListSize) { return nRows < nListSize ? nRows : nListSize; }

const SYS_MENU_ROWS kMenus5[] = {
    {&cSystem::m_vTitleMenu, IDC_SYS5_TITLE_CHECK, IDC_SYS5_TITLE_NAME, 4, 16, 1},
    {&cSystem::m_vOptionMenu, IDC_SYS5_OPTION_CHECK, IDC_SYS5_OPTION_NAME, 3, 8, 1},
};
const SYS_TERM_ROW kTerms5[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 6}, {13, 1}, {6, 6}, {7, 8}};

const SYS_MENU_ROWS kMenus6[] = {
    {&cSystem::m_vReadyMenu, IDC_SYS6_READY_CHECK, IDC_SYS6_READY_NAME, 13, 10, 1},
    {&cSystem::m_vScoutMenu, IDC_SYS6_SCOUT_CHECK, IDC_SYS6_SCOUT_NAME, 3, 16, 1},
    {&cSystem::m_vReviveMenu, IDC_SYS6_REVIVE_CHECK, IDC_SYS6_REVIVE_NAME, 3, 16, 1},
    {&cSystem::m_vReleaseMenu, IDC_SYS6_RELEASE_CHECK, IDC_SYS6_RELEASE_NAME, 2, 16, 1},
    {&cSystem::m_vConfigMenu, IDC_SYS6_CONFIG_CHECK, IDC_SYS6_CONFIG_NAME, 5, 16, 0},
    {&cSystem::m_vShopMenu, IDC_SYS6_SHOP_CHECK, IDC_SYS6_SHOP_NAME, 3, 10, 1},
};
const SYS_TERM_ROW kTerms6[] = {{17, 16}, {18, 16}, {19, 16}, {20, 16}, {23, 2},  {21, 8},  {22, 8}, {8, 16},
                                {9, 16},  {10, 16}, {11, 16}, {12, 16}, {14, 38}, {15, 38}, {16, 38}};

const SYS_MENU_ROWS kMenus7[] = {
    {&cSystem::m_vTrainingMenu, IDC_SYS7_TRAINING_CHECK, IDC_SYS7_TRAINING_NAME, 6, 10, 1},
    {&cSystem::m_vEntryMenu, IDC_SYS7_ENTRY_CHECK, IDC_SYS7_ENTRY_NAME, 4, 16, 1},
    {&cSystem::m_vEntrySideMenu, IDC_SYS7_SIDE_CHECK, IDC_SYS7_SIDE_NAME, 3, 16, 1},
    {&cSystem::m_vStageReadyMenu, IDC_SYS7_READY_CHECK, IDC_SYS7_READY_NAME, 7, 10, 1},
};
const SYS_TERM_ROW kTerms7[] = {{24, 8},  {25, 16}, {26, 16}, {27, 16}, {28, 16}, {29, 16},
                                {30, 16}, {31, 16}, {37, 16}, {38, 16}, {39, 16}, {40, 16}};

const SYS_MENU_ROWS kMenus8[] = {
    {&cSystem::m_vMapSystemMenu, IDC_SYS8_SYSTEM_CHECK, IDC_SYS8_SYSTEM_NAME, 4, 16, 1},
    {&cSystem::m_vMapTestMenu, IDC_SYS8_TEST_CHECK, IDC_SYS8_TEST_NAME, 5, 16, 1},
};
const SYS_TERM_ROW kTerms8[] = {{41, 16}, {42, 16}, {32, 16}, {33, 16}, {34, 16}, {35, 16}, {36, 20}, {50, 8},
                                {51, 8},  {43, 16}, {44, 16}, {45, 16}, {46, 16}, {47, 16}, {48, 16}, {49, 16}};

const SYS_MENU_ROWS kMenus9[] = {
    {&cSystem::m_vActionMenu, IDC_SYS9_ACTION_CHECK, IDC_SYS9_ACTION_NAME, 6, 4, 1},
    {&cSystem::m_vBattleMenu, IDC_SYS9_BATTLE_CHECK, IDC_SYS9_BATTLE_NAME, 4, 4, 1},
};
const SYS_TERM_ROW kTerms9[] = {{52, 16}, {53, 16}, {54, 16}};

template <class T, int N>
constexpr int CountOf(const T (&)[N]) {
  return N;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared part of pages 5 to 9.

DLG_DBSYSTEM_MENUPAGE::DLG_DBSYSTEM_MENUPAGE(WORD nTemplateId, WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager,
                                             const SYS_MENU_ROWS* lpMenus, int nMenus, WORD nTermId,
                                             const SYS_TERM_ROW* lpTerms, int nTerms)
    : DLG_DBSYSTEM_BASE(nTemplateId, lpOwner, lpManager), m_lpMenus(lpMenus), m_nMenus(nMenus) {
  m_vBound.Resize(nMenus);
  for (int i = 0; i < nMenus; ++i) {
    VECTOR_CLASS<cCmd>& menu = g_System.*(lpMenus[i].m_lpMenu);
    m_vBound.At(i) = RowsOf(lpMenus[i].m_nRows, menu.Size());
    for (int r = 0; r < m_vBound.At(i); ++r) {
      BindCheck(lpMenus[i].m_nCheckId + r, &menu.At(r).m_bShown);
      BindText(lpMenus[i].m_nNameId + r, &menu.At(r).m_strName, lpMenus[i].m_nChars);
    }
  }
  for (int i = 0; i < nTerms; ++i)
    if (lpTerms[i].m_nTerm < g_System.m_vMessage.Size())
      BindText(nTermId + lpTerms[i].m_nTerm, &g_System.m_vMessage.At(lpTerms[i].m_nTerm), lpTerms[i].m_nChars);
}

void DLG_DBSYSTEM_MENUPAGE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_DBSYSTEM_BASE::OnInitDialog(wParam, lParam);
  for (int i = 0; i < m_nMenus; ++i) {
    GreyRows(m_lpMenus[i].m_nCheckId, m_vBound.At(i), m_lpMenus[i].m_nRows);
    GreyRows(m_lpMenus[i].m_nNameId, m_vBound.At(i), m_lpMenus[i].m_nRows);
  }
}

void DLG_DBSYSTEM_MENUPAGE::GreyRows(WORD nFirstId, int nFrom, int nRows) {
  for (int r = nFrom; r < nRows; ++r) EnableWindow(GetDlgItem(m_hWnd, nFirstId + r), FALSE);
}

int DLG_DBSYSTEM_MENUPAGE::CheckOn(WORD nId) {
  return FindCtrl<CTRL_CHECK_CLASS<int>>(this, nId)->GetCheck() == BST_CHECKED;
}

void DLG_DBSYSTEM_MENUPAGE::UpdateControlStates() {
  for (int i = 0; i < m_nMenus; ++i) {
    const SYS_MENU_ROWS& m = m_lpMenus[i];
    if (!m.m_bGreys) continue;
    int bAllowed = MenuCaptionsAllowed(i);
    for (int r = 0; r < m_vBound.At(i); ++r)
      FindCtrl<CTRL_EDITSTR_CLASS>(this, m.m_nNameId + r)->Enable(bAllowed && CheckOn(m.m_nCheckId + r));
  }
}

// ---------------------------------------------------------------------------
// Page 5.

DLG_DBSYSTEM_5::DLG_DBSYSTEM_5(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBSYSTEM_MENUPAGE(IDD_DBSYSTEM_5, lpOwner, lpManager, kMenus5, CountOf(kMenus5), IDC_SYS5_TERM, kTerms5,
                            CountOf(kTerms5)) {
  SetClassProc<DLG_DBSYSTEM_5>();
  cSystem& s = g_System;
  m_nParams = RowsOf(SYSTEM_PARAM_COUNT, s.m_vParamInfo.Size());
  for (int i = 0; i < m_nParams; ++i) {
    BindCheck(IDC_SYS5_PARAM_SHOW + i, &s.m_vParamInfo.At(i).m_bShow);
    BindText(IDC_SYS5_PARAM_NAME + i, &s.m_vParamInfo.At(i).m_strName, 4);
    // LV, EX and the movement keep their limits.
    if (i < SYSTEM_STAT_COUNT)
      BindInt(IDC_SYS5_PARAM_MAX + i, &s.m_vParamInfo.At(i).m_nMax, 1, 999999, IDC_SYS5_PARAM_MAX_SPIN + i);
  }
  BindCheck(IDC_SYS5_PREDICTION, &s.m_bShowPrediction);
  m_nPredictions = RowsOf(SYSTEM_PREDICTION_COUNT, s.m_vPredictionItem.Size());
  for (int i = 0; i < m_nPredictions; ++i) BindCheck(IDC_SYS5_PRED_CHECK + i, &s.m_vPredictionItem.At(i));
  BindCheck(IDC_SYS5_TWO_LISTS, &s.m_bTwoSkillLists);
  BindCheck(IDC_SYS5_TITLE_IMAGE, &s.m_bShowTitleImage);
}

void DLG_DBSYSTEM_5::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_DBSYSTEM_MENUPAGE::OnInitDialog(wParam, lParam);
  GreyRows(IDC_SYS5_PARAM_SHOW, m_nParams, SYSTEM_PARAM_COUNT);
  GreyRows(IDC_SYS5_PARAM_NAME, m_nParams, SYSTEM_PARAM_COUNT);
  GreyRows(IDC_SYS5_PARAM_MAX, m_nParams, SYSTEM_STAT_COUNT);
  GreyRows(IDC_SYS5_PARAM_MAX_SPIN, m_nParams, SYSTEM_STAT_COUNT);
  GreyRows(IDC_SYS5_PRED_CHECK, m_nPredictions, SYSTEM_PREDICTION_COUNT);
}

int DLG_DBSYSTEM_5::MenuCaptionsAllowed(int nMenu) {
  // The title image replaces the title menu's captions.
  return nMenu != 0 || !CheckOn(IDC_SYS5_TITLE_IMAGE);
}

void DLG_DBSYSTEM_5::UpdateControlStates() {
  for (int i = 0; i < m_nParams; ++i)
    FindCtrl<CTRL_EDITSTR_CLASS>(this, IDC_SYS5_PARAM_NAME + i)->Enable(CheckOn(IDC_SYS5_PARAM_SHOW + i));
  int bWindow = CheckOn(IDC_SYS5_PREDICTION);
  for (int i = 0; i < m_nPredictions; ++i) {
    FindCtrl<CTRL_CHECK_CLASS<int>>(this, IDC_SYS5_PRED_CHECK + i)->Enable(bWindow);
    FindCtrl<CTRL_EDITSTR_CLASS>(this, IDC_SYS5_TERM + 1 + i)->Enable(bWindow && CheckOn(IDC_SYS5_PRED_CHECK + i));
  }
  DLG_DBSYSTEM_MENUPAGE::UpdateControlStates();
}

// ---------------------------------------------------------------------------
// Pages 6 to 8.

DLG_DBSYSTEM_6::DLG_DBSYSTEM_6(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBSYSTEM_MENUPAGE(IDD_DBSYSTEM_6, lpOwner, lpManager, kMenus6, CountOf(kMenus6), IDC_SYS6_TERM, kTerms6,
                            CountOf(kTerms6)) {
  SetClassProc<DLG_DBSYSTEM_6>();
  short* lpFields[3] = {&g_System.m_nWindowHue, &g_System.m_nWindowBrightness, &g_System.m_nWindowAlpha};
  const short kMin[3] = {0, -255, -255}, kMax[3] = {359, 255, 255};
  m_EditShort.Resize(3);
  for (int i = 0; i < 3; ++i)
    m_EditShort[i].m_Init = {(WORD)(IDC_SYS6_WINDOW + i), lpFields[i], kMin[i], kMax[i],
                             (WORD)(IDC_SYS6_WINDOW_SPIN + i), 1};
}

DLG_DBSYSTEM_7::DLG_DBSYSTEM_7(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBSYSTEM_MENUPAGE(IDD_DBSYSTEM_7, lpOwner, lpManager, kMenus7, CountOf(kMenus7), IDC_SYS7_TERM, kTerms7,
                            CountOf(kTerms7)) {
  SetClassProc<DLG_DBSYSTEM_7>();
}

DLG_DBSYSTEM_8::DLG_DBSYSTEM_8(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBSYSTEM_MENUPAGE(IDD_DBSYSTEM_8, lpOwner, lpManager, kMenus8, CountOf(kMenus8), IDC_SYS8_TERM, kTerms8,
                            CountOf(kTerms8)) {
  SetClassProc<DLG_DBSYSTEM_8>();
}

// ---------------------------------------------------------------------------
// Page 9. A key's default is bound only for an integer key (type word 0).

DLG_DBSYSTEM_9::DLG_DBSYSTEM_9(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBSYSTEM_MENUPAGE(IDD_DBSYSTEM_9, lpOwner, lpManager, kMenus9, CountOf(kMenus9), IDC_SYS9_TERM, kTerms9,
                            CountOf(kTerms9)) {
  SetClassProc<DLG_DBSYSTEM_9>();
  VECTOR_CLASS<cIni>& keys = g_System.m_vIni;
  m_nKeys = RowsOf(SYSTEM_INI_KEY_COUNT, keys.Size());
  for (int i = 0; i < m_nKeys; ++i) {
    m_bDefaultBound[i] = keys.At(i).m_nType == 0;
    if (m_bDefaultBound[i])
      BindInt(IDC_SYS9_INI_DEFAULT + i, &keys.At(i).m_nDefault, 0, 99, IDC_SYS9_INI_DEFAULT_SPIN + i);
  }
  for (int i = 0; i < m_nKeys; ++i) BindText(IDC_SYS9_INI_KEY + i, &keys.At(i).m_strKey, 64, 1);
}

void DLG_DBSYSTEM_9::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_DBSYSTEM_MENUPAGE::OnInitDialog(wParam, lParam);
  GreyRows(IDC_SYS9_INI_KEY, m_nKeys, SYSTEM_INI_KEY_COUNT);
  for (int i = 0; i < SYSTEM_INI_KEY_COUNT; ++i) {
    if (m_bDefaultBound[i]) continue;
    GreyRows(IDC_SYS9_INI_DEFAULT + i, 0, 1);
    GreyRows(IDC_SYS9_INI_DEFAULT_SPIN + i, 0, 1);
  }
}
