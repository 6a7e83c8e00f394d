// The system pages of the database sheet (tabs 16 to 25) in the running editor:
// what they show, grey and compute, and what Apply stores in System.dat.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "model/globals.h"
#include "model/ini.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbrules_rc.h"
#include "resources/editor/dbsysmenu_rc.h"
#include "resources/editor/dbsystem_rc.h"
#include "resources/editor/input_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/editor/stagedrive.h"
#include "tests/guikit/ctrldrive.h"
#include "tests/guikit/procdrive.h"
#include "tests/kit/bytes.h"
#include "tests/kit/globals_scope.h"

namespace {

using dbsheet::kApplyButton;
using dbsheet::Path;
using dbsheet::Sheet;
using procdrive::Choose;
using procdrive::Click;
using procdrive::ComboLine;
using procdrive::Command;
using procdrive::Enabled;
using procdrive::ItemText;
using procdrive::ListLine;
using procdrive::Shot;

const int kFirstSystemTab = 15;  // 0-based tab of page 1

cSystem LoadSystem(const std::string& dir) {
  cSystem s;
  EXPECT_EQ(1, s.LoadFromFile(Path(dir, PP_SYSTEM).c_str()));
  return s;
}

void SaveSystem(const std::string& dir, cSystem& s) { ASSERT_EQ(1, s.SaveToFile(Path(dir, PP_SYSTEM).c_str())); }

// Types a text into an emptied edit of the page as the user would, a
// double-byte character as one character as the input method gives it, and
// leaves the edit.
void Type(HWND hPage, int nId, const char* lpText) {
  HWND hEdit = GetDlgItem(hPage, nId);
  SetWindowTextA(hEdit, "");
  ctrldrive::TypeChars(hEdit, lpText);
  Command(hPage, nId, EN_KILLFOCUS);
}

std::string OneDecimal(double d) {
  char sz[32];
  snprintf(sz, sizeof(sz), "%.1f", d);
  return sz;
}

// Opening every built system page and applying (OK) without typing anything
// writes System.dat back byte for byte, so no page binds a field it does not
// show; OK with no system page opened does too, and so does Cancel after typing.
// Opening the pages leaves 適用 disabled.
TEST(DatabaseSystem, PagesOpenedButNotEditedStoreTheFileUnchanged) {
  std::string dir = stagedrive::StageProject("editor_dbsys_same");
  {
    // Page 1 would store 1 for a distribution unit of 0: start from stored values.
    cSystem s = LoadSystem(dir);
    s.m_nRandGrowthUnit = s.m_nRandSenseUnit = s.m_nRandChangeAmount = s.m_nRandChangeCount = 1;
    s.m_bMoveToTargetCell = 1;
    SaveSystem(dir, s);
  }
  std::string before = guikit::ReadFileBytes(Path(dir, PP_SYSTEM));
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  EXPECT_FALSE(Enabled(s.hSheet, kApplyButton));
  s.Press(IDOK);
  ASSERT_TRUE(s.WaitClosed());
  EXPECT_EQ(before, guikit::ReadFileBytes(Path(dir, PP_SYSTEM)));
  ASSERT_TRUE(s.Open());
  for (int nTab = kFirstSystemTab; nTab < kFirstSystemTab + 10; ++nTab) s.SelectTab(nTab);
  EXPECT_FALSE(Enabled(s.hSheet, kApplyButton)) << "opening a page changes nothing";
  s.Press(IDOK);
  ASSERT_TRUE(s.WaitClosed());
  EXPECT_EQ(before, guikit::ReadFileBytes(Path(dir, PP_SYSTEM)));
  ASSERT_TRUE(s.Open());
  s.SelectTab(kFirstSystemTab);
  Type(s.Page(), IDC_SYS1_GAMENAME, "Cancelled");
  guikit::Pump(100);
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  EXPECT_EQ(before, guikit::ReadFileBytes(Path(dir, PP_SYSTEM)));
  s.e.Quit();
}

// The keyboard focus moved through the controls of every page with Tab, from a
// click into its first edit, changes nothing: 適用 stays disabled.
TEST(DatabaseSystem, FocusMovesLeaveApplyDisabled) {
  Sheet s(stagedrive::StageProject("editor_dbsys_focus"));
  ASSERT_NE(nullptr, s.hSheet);
  DWORD dwThread = GetWindowThreadProcessId(s.hSheet, nullptr);
  auto focus = [&] {
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(dwThread, &info) ? info.hwndFocus : nullptr;
  };
  stagedrive::Activate(s.hSheet);
  int nPagesWithEdits = 0;
  for (int nTab = 0; nTab < 25; ++nTab) {
    s.SelectTab(nTab);
    HWND hPage = s.Page(), hEdit = nullptr;
    for (HWND h = GetWindow(hPage, GW_CHILD); h && !hEdit; h = GetWindow(h, GW_HWNDNEXT)) {
      char szClass[16] = "";
      GetClassNameA(h, szClass, sizeof(szClass));
      if (!lstrcmpiA(szClass, "Edit") && IsWindowVisible(h) && IsWindowEnabled(h)) hEdit = h;
    }
    if (!hEdit) continue;
    ++nPagesWithEdits;
    RECT rc = {};
    GetWindowRect(hEdit, &rc);
    stagedrive::Click(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    EXPECT_TRUE(stagedrive::Becomes(hEdit, focus, "focus")) << "tab " << nTab + 1;
    for (int i = 0; i < 10; ++i) {
      HWND hBefore = focus();
      stagedrive::TapKey(VK_TAB);
      for (int n = 0; n < 400 && focus() == hBefore; ++n) Sleep(25);
    }
    EXPECT_FALSE(Enabled(s.hSheet, kApplyButton)) << "tab " << nTab + 1;
    if (Enabled(s.hSheet, kApplyButton)) break;  // marked for good: later pages would tell nothing
  }
  EXPECT_GE(nPagesWithEdits, 20);
  s.CancelAndQuit();
}

TEST(DatabaseSystem, Page1StoresWhatIsTypedClampedAndGreysByItsChecks) {
  std::string dir = stagedrive::StageProject("editor_dbsys_page1");
  cSystem before = LoadSystem(dir);
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(kFirstSystemTab);
  HWND hPage = s.Page();
  // Party-variable items from record 1; the sample's scout power is 名声.
  EXPECT_EQ("001 ゴールド", ComboLine(hPage, IDC_SYS1_SCOUT_PTVAL, 0));
  EXPECT_EQ("002 難易度", ComboLine(hPage, IDC_SYS1_SCOUT_PTVAL, 1));
  EXPECT_EQ("003 名声", ComboLine(hPage, IDC_SYS1_SCOUT_PTVAL, 2));
  EXPECT_EQ(3, (int)SendDlgItemMessageA(hPage, IDC_SYS1_SCOUT_PTVAL, CB_GETCOUNT, 0, 0));
  EXPECT_EQ(before.m_nScoutPtVal - 1, (int)SendDlgItemMessageA(hPage, IDC_SYS1_SCOUT_PTVAL, CB_GETCURSEL, 0, 0));
  // Each check greys its controls at once, and only those.
  struct Greying {
    int nCheck;
    int nControl;
  } greying[] = {{IDC_SYS1_SCOUT, IDC_SYS1_SCOUT_PTVAL},
                 {IDC_SYS1_CHANGE, IDC_SYS1_CHANGE_AMOUNT},
                 {IDC_SYS1_CHANGE, IDC_SYS1_CHANGE_AMOUNT_SPIN},
                 {IDC_SYS1_CHANGE, IDC_SYS1_CHANGE_COUNT},
                 {IDC_SYS1_CHANGE, IDC_SYS1_CHANGE_COUNT_SPIN}};
  for (const Greying& g : greying) {
    bool bOn = SendDlgItemMessageA(hPage, g.nCheck, BM_GETCHECK, 0, 0) == BST_CHECKED;
    EXPECT_EQ(bOn, Enabled(hPage, g.nControl)) << g.nControl;
    Click(hPage, g.nCheck);
    guikit::Pump(50);
    EXPECT_EQ(!bOn, Enabled(hPage, g.nControl)) << g.nControl;
    Click(hPage, g.nCheck);
    guikit::Pump(50);
  }
  EXPECT_TRUE(Enabled(hPage, IDC_SYS1_GROWTH_MIN));
  // The scout power off; its party variable still stored.
  if (SendDlgItemMessageA(hPage, IDC_SYS1_SCOUT, BM_GETCHECK, 0, 0) == BST_CHECKED) Click(hPage, IDC_SYS1_SCOUT);
  Choose(hPage, IDC_SYS1_SCOUT_PTVAL, 0);
  Type(hPage, IDC_SYS1_GAMENAME, "剣と魔法のタクティクス物語ですよね");
  Type(hPage, IDC_SYS1_GROWTH_MAX, "1234567");
  Type(hPage, IDC_SYS1_TIMING_MIN, "-15");
  Type(hPage, IDC_SYS1_GROWTH_SCOUT, "1.2346");
  Type(hPage, IDC_SYS1_RATE + 8, "2.5");
  guikit::Pump(200);
  EXPECT_FALSE(Enabled(hPage, IDC_SYS1_SCOUT_PTVAL));
  s.Press(kApplyButton);
  cSystem after = LoadSystem(dir);
  EXPECT_EQ("剣と魔法のタクティクス物語ですよ", after.m_strGameName) << "16 characters";
  EXPECT_EQ(0, after.m_bScoutPower);
  EXPECT_EQ(1, after.m_nScoutPtVal);
  EXPECT_EQ(999999, after.m_nRandGrowthMax);
  EXPECT_EQ(-10, after.m_nGrowthTimingMin);
  EXPECT_DOUBLE_EQ(1.235, after.m_dRandGrowthScoutRate);
  EXPECT_DOUBLE_EQ(2.5, after.m_dStatRate[8]);
  // A distribution unit of 0 shows and stores as 1.
  EXPECT_EQ(before.m_nRandSenseUnit < 1 ? 1 : before.m_nRandSenseUnit, after.m_nRandSenseUnit);
  EXPECT_EQ(before.m_nRandGrowthMin, after.m_nRandGrowthMin);
  EXPECT_EQ(before.m_bMoveToTargetCell, after.m_bMoveToTargetCell);
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

TEST(DatabaseSystem, Page2StoresItsNumbersChecksAndPartyVariables) {
  std::string dir = stagedrive::StageProject("editor_dbsys_page2");
  {
    cSystem s = LoadSystem(dir);
    s.m_bMoveToTargetCell = 1;
    s.m_nReleasePtVal = 9;  // beyond the party-variable table
    SaveSystem(dir, s);
  }
  cSystem before = LoadSystem(dir);
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(kFirstSystemTab + 1);
  HWND hPage = s.Page();
  EXPECT_EQ(-1, (int)SendDlgItemMessageA(hPage, IDC_SYS2_RELEASE_PTVAL, CB_GETCURSEL, 0, 0));
  EXPECT_EQ("001 ゴールド", ItemText(hPage, IDC_SYS2_MONEY_PTVAL));
  Type(hPage, IDC_SYS2_ENEMY + 2, "1500");
  Type(hPage, IDC_SYS2_EX_DIFFICULTY, "-12.5");
  Type(hPage, IDC_SYS2_EX_LEVEL, "-3");
  Type(hPage, IDC_SYS2_HIRE_LV, "77");
  Choose(hPage, IDC_SYS2_REVIVE_PTVAL, 2);
  Click(hPage, IDC_SYS2_AUTO_TURN_END);
  guikit::Pump(200);
  s.Press(kApplyButton);
  cSystem after = LoadSystem(dir);
  EXPECT_EQ(999, after.m_nEnemyStatPercent[2]);
  EXPECT_EQ(before.m_nEnemyStatPercent[3], after.m_nEnemyStatPercent[3]);
  EXPECT_DOUBLE_EQ(-12.5, after.m_dExDifficultyRate);
  EXPECT_DOUBLE_EQ(0.0, after.m_dExLevelRate) << "held within its range";
  EXPECT_EQ(77, after.m_nHireCostPerLevel);
  EXPECT_EQ(3, after.m_nRevivePtVal);
  EXPECT_EQ(0, after.m_nReleasePtVal) << "an empty combo stores 0";
  EXPECT_EQ(!before.m_bAutoTurnEnd, after.m_bAutoTurnEnd);
  EXPECT_EQ(1, after.m_bMoveToTargetCell) << "no page shows it; Apply leaves it";
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

// Party variables renamed on their page and applied show their new names on
// pages 1 to 3 when these are shown again; every combo keeps its choice.
TEST(DatabaseSystem, PartyVariableRenamedOnItsPageReachesPages1To3AfterApply) {
  const int kPartyVarTab = 6;
  std::string dir = stagedrive::StageProject("editor_dbsys_ptvalname");
  cSystem before = LoadSystem(dir);
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  struct Combo {
    int nTab;
    int nId;
    int nChoice;
  } combos[] = {{kFirstSystemTab, IDC_SYS1_SCOUT_PTVAL, before.m_nScoutPtVal},
                {kFirstSystemTab + 1, IDC_SYS2_MONEY_PTVAL, before.m_nMoneyPtVal},
                {kFirstSystemTab + 1, IDC_SYS2_REVIVE_PTVAL, before.m_nRevivePtVal},
                {kFirstSystemTab + 2, IDC_SYS3_DIFFICULTY_PTVAL, before.m_nDifficultyPtVal}};
  for (const Combo& c : combos) {
    s.SelectTab(c.nTab);
    ASSERT_EQ("001 ゴールド", ComboLine(s.Page(), c.nId, 0));
  }
  s.SelectTab(kPartyVarTab);
  HWND hPtVal = s.Page();
  const char* names[] = {"所持金", "危険度", "人気"};
  for (int i = 0; i < 3; ++i) {
    procdrive::SelectLine(hPtVal, IDC_DBPTVAL_LIST, i);
    Type(hPtVal, IDC_DBPTVAL_NAME, names[i]);
  }
  guikit::Pump(100);
  s.SelectTab(kFirstSystemTab);
  EXPECT_EQ("001 ゴールド", ComboLine(s.Page(), IDC_SYS1_SCOUT_PTVAL, 0)) << "the table changes only at Apply";
  s.Press(kApplyButton);
  for (const Combo& c : combos) {
    s.SelectTab(c.nTab);
    HWND hPage = s.Page();
    EXPECT_EQ("001 所持金", ComboLine(hPage, c.nId, 0)) << c.nId;
    EXPECT_EQ("002 危険度", ComboLine(hPage, c.nId, 1)) << c.nId;
    EXPECT_EQ("003 人気", ComboLine(hPage, c.nId, 2)) << c.nId;
    EXPECT_EQ(c.nChoice - 1, (int)SendDlgItemMessageA(hPage, c.nId, CB_GETCURSEL, 0, 0)) << c.nId;
  }
  // Showing the pages with their new names is no change of the author's.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(s.hSheet, kApplyButton)));
  cSystem after = LoadSystem(dir);
  EXPECT_EQ(before.m_nScoutPtVal, after.m_nScoutPtVal);
  EXPECT_EQ(before.m_nMoneyPtVal, after.m_nMoneyPtVal);
  EXPECT_EQ(before.m_nRevivePtVal, after.m_nRevivePtVal);
  EXPECT_EQ(before.m_nDifficultyPtVal, after.m_nDifficultyPtVal);
  s.CancelAndQuit();
}

TEST(DatabaseSystem, Page3ReferenceNumbersAndTurnModeGreying) {
  std::string dir = stagedrive::StageProject("editor_dbsys_page3");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(kFirstSystemTab + 2);
  HWND hPage = s.Page();
  EXPECT_EQ("3.3", ItemText(hPage, IDC_SYS3_RATE_A));
  EXPECT_EQ("2.7", ItemText(hPage, IDC_SYS3_RATE_D));
  const int kTimeIds[] = {IDC_SYS3_BATTLE_TIME, IDC_SYS3_INIT_AV_A,    IDC_SYS3_INIT_AV_D,     IDC_SYS3_AGILITY_A,
                          IDC_SYS3_AGILITY_D,   IDC_SYS3_AGILITY_BASE, IDC_SYS3_DEFENDER_WAITS};
  const int kSimpleIds[] = {IDC_SYS3_ORDER,  IDC_SYS3_COUNT_A, IDC_SYS3_COUNT_D,
                            IDC_SYS3_PER_A,  IDC_SYS3_PER_D,   IDC_SYS3_LIMIT_A, IDC_SYS3_LIMIT_D};
  struct Mode {
    int nIndex;
    bool bTime;
  };
  for (Mode m : {Mode{0, true}, Mode{1, false}, Mode{0, true}, Mode{1, false}}) {
    Choose(hPage, IDC_SYS3_TURN_MODE, m.nIndex);
    guikit::Pump(100);
    for (int n : kTimeIds) EXPECT_EQ(m.bTime, Enabled(hPage, n)) << n << " mode " << m.nIndex;
    for (int n : kSimpleIds) EXPECT_EQ(!m.bTime, Enabled(hPage, n)) << n << " mode " << m.nIndex;
  }
  // The simple mode shows the two base action counts; the other simple edits do not count.
  EXPECT_EQ("1.0", ItemText(hPage, IDC_SYS3_RATE_A));
  EXPECT_EQ("1.0", ItemText(hPage, IDC_SYS3_RATE_D));
  Type(hPage, IDC_SYS3_PER_A, "3");
  Type(hPage, IDC_SYS3_LIMIT_A, "2");
  guikit::Pump(100);
  EXPECT_EQ("1.0", ItemText(hPage, IDC_SYS3_RATE_A));
  Type(hPage, IDC_SYS3_COUNT_D, "4");
  guikit::Pump(100);
  EXPECT_EQ("4.0", ItemText(hPage, IDC_SYS3_RATE_D));
  // Back in the time mode, the numbers follow the edits as typed; with both
  // agility corrections 0 they show the model's guarded result.
  Choose(hPage, IDC_SYS3_TURN_MODE, 0);
  struct Case {
    const char* lpTime;
    const char* lpAgilityA;
    const char* lpAgilityD;
  } cases[] = {{"27", "100", "100"}, {"40", "150", "100"}, {"27", "0", "0"}};
  for (const Case& c : cases) {
    Type(hPage, IDC_SYS3_BATTLE_TIME, c.lpTime);
    Type(hPage, IDC_SYS3_AGILITY_A, c.lpAgilityA);
    Type(hPage, IDC_SYS3_AGILITY_D, c.lpAgilityD);
    guikit::Pump(100);
    int nInit[2] = {600, 500}, nAgility[2] = {atoi(c.lpAgilityA), atoi(c.lpAgilityD)};
    double dRates[2];
    CalcActionRatesTime(dRates, atoi(c.lpTime), nInit, nAgility, 1);
    EXPECT_EQ(OneDecimal(dRates[0]), ItemText(hPage, IDC_SYS3_RATE_A)) << c.lpTime << " " << c.lpAgilityA;
    EXPECT_EQ(OneDecimal(dRates[1]), ItemText(hPage, IDC_SYS3_RATE_D)) << c.lpTime << " " << c.lpAgilityA;
  }
  Choose(hPage, IDC_SYS3_ORDER, 1);
  Choose(hPage, IDC_SYS3_DIFFICULTY_PTVAL, 0);
  Type(hPage, IDC_SYS3_BOOST + 8, "55");
  guikit::Pump(100);
  s.Press(kApplyButton);
  cSystem after = LoadSystem(dir);
  EXPECT_EQ(0, after.m_nTurnSwitchMode);
  EXPECT_EQ(1, after.m_nActionOrder);
  EXPECT_EQ(1, after.m_nDifficultyPtVal);
  EXPECT_EQ(55, after.m_nEnemyBoost[8]);
  EXPECT_EQ(4, after.m_nBaseActionCount[1]);
  EXPECT_EQ(0, after.m_nAgilityPercent[0]);
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

// Pages 5 to 9: one case per kind of row. Texts keep their limits in characters.
TEST(DatabaseSystem, MenuPagesStoreTextsNumbersAndChecks) {
  std::string dir = stagedrive::StageProject("editor_dbsys_menus");
  cSystem before = LoadSystem(dir);
  struct TextCase {
    int nPage;
    int nId;
    const char* lpTyped;
    std::string (*lpfnGet)(const cSystem&);
    const char* lpStored;
  } texts[] = {
      {5, IDC_SYS5_PARAM_NAME + 0, "たいりょく", [](const cSystem& s) { return s.m_vParamInfo.At(0).m_strName; }, "たいりょ"},
      {5, IDC_SYS5_PARAM_NAME + 11, "移動", [](const cSystem& s) { return s.m_vParamInfo.At(11).m_strName; }, "移動"},
      {5, IDC_SYS5_TERM + 13, "個数", [](const cSystem& s) { return s.m_vMessage.At(13); }, "個"},
      {5, IDC_SYS5_TERM + 4, "回数", [](const cSystem& s) { return s.m_vMessage.At(4); }, "回数"},
      {5, IDC_SYS5_TITLE_NAME + 1, "つづき", [](const cSystem& s) { return s.m_vTitleMenu.At(1).m_strName; }, "つづき"},
      {5, IDC_SYS5_OPTION_NAME + 2, "もどる", [](const cSystem& s) { return s.m_vOptionMenu.At(2).m_strName; }, "もどる"},
      {6, IDC_SYS6_TERM + 23, "在庫数", [](const cSystem& s) { return s.m_vMessage.At(23); }, "在庫"},
      {6, IDC_SYS6_TERM + 14, "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらり",
       [](const cSystem& s) { return s.m_vMessage.At(14); }, "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよ"},
      {6, IDC_SYS6_READY_NAME + 12, "おしまい", [](const cSystem& s) { return s.m_vReadyMenu.At(12).m_strName; }, "おしまい"},
      {6, IDC_SYS6_SHOP_NAME + 2, "でる", [](const cSystem& s) { return s.m_vShopMenu.At(2).m_strName; }, "でる"},
      {7, IDC_SYS7_READY_NAME + 6, "もどる", [](const cSystem& s) { return s.m_vStageReadyMenu.At(6).m_strName; }, "もどる"},
      {7, IDC_SYS7_TERM + 31, "リーダー不在", [](const cSystem& s) { return s.m_vMessage.At(31); }, "リーダー不在"},
      {8, IDC_SYS8_TERM + 36, "ＺキーでターゲットやもくてきちをＨＹＯＵＪＩ",
       [](const cSystem& s) { return s.m_vMessage.At(36); }, "ＺキーでターゲットやもくてきちをＨＹＯＵ"},
      {8, IDC_SYS8_TERM + 42, "やめる", [](const cSystem& s) { return s.m_vMessage.At(42); }, "やめる"},
      {8, IDC_SYS8_TEST_NAME + 4, "おわる", [](const cSystem& s) { return s.m_vMapTestMenu.At(4).m_strName; }, "おわる"},
      {9, IDC_SYS9_ACTION_NAME + 0, "とくしゅ技", [](const cSystem& s) { return s.m_vActionMenu.At(0).m_strName; }, "とくしゅ"},
      {9, IDC_SYS9_TERM + 54, "覚えた！", [](const cSystem& s) { return s.m_vMessage.At(54); }, "覚えた！"},
      {9, IDC_SYS9_INI_KEY + 3, "Fps", [](const cSystem& s) { return s.m_vIni.At(3).m_strKey; }, "Fps"},
  };
  struct NumberCase {
    int nPage;
    int nId;
    const char* lpTyped;
    int (*lpfnGet)(const cSystem&);
    int nStored;
  } numbers[] = {
      {5, IDC_SYS5_PARAM_MAX + 0, "1234567", [](const cSystem& s) { return s.m_vParamInfo.At(0).m_nMax; }, 999999},
      {5, IDC_SYS5_PARAM_MAX + 8, "0", [](const cSystem& s) { return s.m_vParamInfo.At(8).m_nMax; }, 1},
      {6, IDC_SYS6_WINDOW + 0, "400", [](const cSystem& s) { return (int)s.m_nWindowHue; }, 359},
      {6, IDC_SYS6_WINDOW + 1, "-300", [](const cSystem& s) { return (int)s.m_nWindowBrightness; }, -255},
      {6, IDC_SYS6_WINDOW + 2, "-100", [](const cSystem& s) { return (int)s.m_nWindowAlpha; }, -100},
      {9, IDC_SYS9_INI_DEFAULT + 3, "120", [](const cSystem& s) { return s.m_vIni.At(3).m_nDefault; }, 99},
  };
  struct CheckCase {
    int nPage;
    int nId;
    int (*lpfnGet)(const cSystem&);
  } checks[] = {
      {5, IDC_SYS5_PARAM_SHOW + 11, [](const cSystem& s) { return s.m_vParamInfo.At(11).m_bShow; }},
      {5, IDC_SYS5_PRED_CHECK + 3, [](const cSystem& s) { return s.m_vPredictionItem.At(3); }},
      {5, IDC_SYS5_TWO_LISTS, [](const cSystem& s) { return s.m_bTwoSkillLists; }},
      {5, IDC_SYS5_OPTION_CHECK + 2, [](const cSystem& s) { return s.m_vOptionMenu.At(2).m_bShown; }},
      {6, IDC_SYS6_CONFIG_CHECK + 4, [](const cSystem& s) { return s.m_vConfigMenu.At(4).m_bShown; }},
      {6, IDC_SYS6_RELEASE_CHECK + 1, [](const cSystem& s) { return s.m_vReleaseMenu.At(1).m_bShown; }},
      {7, IDC_SYS7_TRAINING_CHECK + 5, [](const cSystem& s) { return s.m_vTrainingMenu.At(5).m_bShown; }},
      {7, IDC_SYS7_SIDE_CHECK + 2, [](const cSystem& s) { return s.m_vEntrySideMenu.At(2).m_bShown; }},
      {8, IDC_SYS8_SYSTEM_CHECK + 3, [](const cSystem& s) { return s.m_vMapSystemMenu.At(3).m_bShown; }},
      {9, IDC_SYS9_BATTLE_CHECK + 3, [](const cSystem& s) { return s.m_vBattleMenu.At(3).m_bShown; }},
  };
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  for (int nPage = 5; nPage <= 9; ++nPage) {
    s.SelectTab(kFirstSystemTab + nPage - 1);
    HWND hPage = s.Page();
    for (const TextCase& c : texts)
      if (c.nPage == nPage) Type(hPage, c.nId, c.lpTyped);
    for (const NumberCase& c : numbers)
      if (c.nPage == nPage) Type(hPage, c.nId, c.lpTyped);
    for (const CheckCase& c : checks)
      if (c.nPage == nPage) Click(hPage, c.nId);
    guikit::Pump(100);
  }
  s.Press(kApplyButton);
  cSystem after = LoadSystem(dir);
  for (const TextCase& c : texts) EXPECT_EQ(c.lpStored, c.lpfnGet(after)) << c.nId;
  for (const NumberCase& c : numbers) EXPECT_EQ(c.nStored, c.lpfnGet(after)) << c.nId;
  for (const CheckCase& c : checks) EXPECT_EQ(!c.lpfnGet(before), c.lpfnGet(after)) << c.nId;
  // The limits page 5 does not show, and the terms beside those typed, stay.
  for (int i = SYSTEM_STAT_COUNT; i < SYSTEM_PARAM_COUNT; ++i)
    EXPECT_EQ(before.m_vParamInfo.At(i).m_nMax, after.m_vParamInfo.At(i).m_nMax) << i;
  EXPECT_EQ(before.m_vMessage.At(49), after.m_vMessage.At(49));
  EXPECT_EQ(before.m_vMessage.At(41), after.m_vMessage.At(41));
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

// What each check greys on pages 5 to 9; greyed values are stored unchanged.
TEST(DatabaseSystem, MenuPagesGreyCaptionsByTheirChecks) {
  std::string dir = stagedrive::StageProject("editor_dbsys_grey");
  {
    cSystem s = LoadSystem(dir);
    s.m_bShowTitleImage = 1;
    s.m_bShowPrediction = 1;
    for (int& n : s.m_vPredictionItem) n = 1;
    SaveSystem(dir, s);
  }
  cSystem before = LoadSystem(dir);
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  struct Case {
    int nPage;
    int nClick;  // 0: look only
    int nId;
    bool bEnabled;
  } cases[] = {
      {5, 0, IDC_SYS5_TITLE_NAME + 0, false},  // the title image greys every title caption
      {5, 0, IDC_SYS5_TITLE_NAME + 3, false},
      {5, IDC_SYS5_TITLE_CHECK + 1, IDC_SYS5_TITLE_NAME + 1, false},
      {5, IDC_SYS5_TITLE_IMAGE, IDC_SYS5_TITLE_NAME + 0, true},
      {5, 0, IDC_SYS5_TITLE_NAME + 1, false},  // its own check is off
      {5, 0, IDC_SYS5_TITLE_NAME + 2, true},
      {5, IDC_SYS5_PARAM_SHOW + 0, IDC_SYS5_PARAM_NAME + 0, false},
      {5, 0, IDC_SYS5_PARAM_MAX + 0, true},
      {5, IDC_SYS5_PRED_CHECK + 1, IDC_SYS5_TERM + 2, false},
      {5, 0, IDC_SYS5_TERM + 1, true},
      {5, IDC_SYS5_PREDICTION, IDC_SYS5_PRED_CHECK + 0, false},
      {5, 0, IDC_SYS5_TERM + 1, false},
      {5, 0, IDC_SYS5_TERM + 0, true},
      {5, IDC_SYS5_OPTION_CHECK + 0, IDC_SYS5_OPTION_NAME + 0, false},
      {6, IDC_SYS6_READY_CHECK + 0, IDC_SYS6_READY_NAME + 0, false},
      {6, IDC_SYS6_SHOP_CHECK + 1, IDC_SYS6_SHOP_NAME + 1, false},
      {6, IDC_SYS6_CONFIG_CHECK + 1, IDC_SYS6_CONFIG_NAME + 1, true},
      {6, 0, IDC_SYS6_WINDOW + 0, true},
      {7, IDC_SYS7_READY_CHECK + 6, IDC_SYS7_READY_NAME + 6, false},
      {7, 0, IDC_SYS7_TERM + 39, true},
      {8, IDC_SYS8_TEST_CHECK + 0, IDC_SYS8_TEST_NAME + 0, false},
      {8, 0, IDC_SYS8_TERM + 43, true},
      {9, IDC_SYS9_ACTION_CHECK + 0, IDC_SYS9_ACTION_NAME + 0, false},
      {9, 0, IDC_SYS9_INI_KEY + 0, true},
  };
  for (const Case& c : cases) {
    s.SelectTab(kFirstSystemTab + c.nPage - 1);
    HWND hPage = s.Page();
    if (c.nClick) Click(hPage, c.nClick);
    guikit::Pump(50);
    EXPECT_EQ(c.bEnabled, Enabled(hPage, c.nId)) << "page " << c.nPage << " control " << c.nId;
  }
  s.Press(kApplyButton);
  cSystem after = LoadSystem(dir);
  EXPECT_EQ(before.m_vParamInfo.At(0).m_strName, after.m_vParamInfo.At(0).m_strName);
  EXPECT_EQ(0, after.m_vParamInfo.At(0).m_bShow);
  EXPECT_EQ(before.m_vTitleMenu.At(1).m_strName, after.m_vTitleMenu.At(1).m_strName);
  EXPECT_EQ(0, after.m_bShowPrediction);
  EXPECT_EQ(before.m_vMessage.At(2), after.m_vMessage.At(2));
  EXPECT_EQ(0, after.m_vPredictionItem.At(1));
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

// A key renamed on page 9 is the one the System.ini reader looks for.
TEST(DatabaseSystem, RenamedSystemIniKeyIsTheOneRead) {
  std::string dir = stagedrive::StageProject("editor_dbsys_ini");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(kFirstSystemTab + 8);
  EXPECT_EQ("FrameRate", ItemText(s.Page(), IDC_SYS9_INI_KEY + 3));
  EXPECT_EQ("60", ItemText(s.Page(), IDC_SYS9_INI_DEFAULT + 3));
  Type(s.Page(), IDC_SYS9_INI_KEY + 3, "Fps");
  guikit::Pump(100);
  s.Press(kApplyButton);
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
  cSystem after = LoadSystem(dir);
  struct Case {
    const char* lpFile;
    int nFrameRate;
  } cases[] = {{"Fps=30\r\nExit\r\n", 30}, {"FrameRate=30\r\nExit\r\n", 60}};
  std::string ini = dir + "\\TestSystem.ini";
  for (const Case& c : cases) {
    kit::WriteFixture(ini, c.lpFile);
    cSystemIniSettings settings;
    EXPECT_EQ(1, LoadSystemIni(ini.c_str(), &settings, &after.m_vIni)) << c.lpFile;
    EXPECT_EQ(c.nFrameRate, settings.m_nFrameRate) << c.lpFile;
  }
}

// Lists longer than the page's rows and a key of another type: only the rows
// both have are bound, a key of another type shows no default, and everything
// else is stored as it was; a menu with every command off is stored so too.
TEST(DatabaseSystem, OddListsAreStoredUnchanged) {
  std::string dir = stagedrive::StageProject("editor_dbsys_odd");
  {
    cSystem s = LoadSystem(dir);
    s.m_vMapSystemMenu.Resize(6);
    s.m_vMapSystemMenu.At(5).m_strName = "余り";
    s.m_vActionMenu.Resize(8);
    s.m_vActionMenu.At(7).m_strName = "八番";
    s.m_vIni.At(2).m_nType = 1;
    s.m_vIni.At(2).m_nDefault = 7;
    SaveSystem(dir, s);
  }
  cSystem before = LoadSystem(dir);
  ASSERT_EQ(6, before.m_vMapSystemMenu.Size());
  ASSERT_EQ(1, before.m_vIni.At(2).m_nType);
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(kFirstSystemTab + 7);
  s.SelectTab(kFirstSystemTab + 8);
  HWND hPage = s.Page();
  EXPECT_EQ("", ItemText(hPage, IDC_SYS9_INI_DEFAULT + 2));
  EXPECT_FALSE(Enabled(hPage, IDC_SYS9_INI_DEFAULT + 2));
  EXPECT_EQ("VSync", ItemText(hPage, IDC_SYS9_INI_KEY + 2));
  for (int i = 0; i < 4; ++i)
    if (SendDlgItemMessageA(hPage, IDC_SYS9_BATTLE_CHECK + i, BM_GETCHECK, 0, 0) == BST_CHECKED)
      Click(hPage, IDC_SYS9_BATTLE_CHECK + i);
  guikit::Pump(100);
  s.Press(kApplyButton);
  EXPECT_TRUE(IsWindow(s.hSheet));
  cSystem after = LoadSystem(dir);
  ASSERT_EQ(6, after.m_vMapSystemMenu.Size());
  EXPECT_EQ("余り", after.m_vMapSystemMenu.At(5).m_strName);
  ASSERT_EQ(8, after.m_vActionMenu.Size());
  EXPECT_EQ("八番", after.m_vActionMenu.At(7).m_strName);
  EXPECT_EQ(1, after.m_vIni.At(2).m_nType);
  EXPECT_EQ(7, after.m_vIni.At(2).m_nDefault);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(0, after.m_vBattleMenu.At(i).m_bShown) << i;
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

// Page 4's element list: rows from element 1, the element dialog on a double
// click taking one character, "新規" appending; g_System changes at Apply.
TEST(DatabaseSystem, Page4ElementListAndItsDialog) {
  std::string dir = stagedrive::StageProject("editor_dbsys_elem");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(kFirstSystemTab + 3);
  HWND hPage = s.Page();
  const char* const kRows[] = {"1 炎", "2 氷", "3 雷", "4 聖"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(kRows[i], ListLine(hPage, IDC_SYS4_ELEMENTS, i)) << i;
  EXPECT_EQ(5, (int)SendDlgItemMessageA(hPage, IDC_SYS4_ELEMENTS, LB_GETCOUNT, 0, 0)) << "and the end row";
  procdrive::SelectLine(hPage, IDC_SYS4_ELEMENTS, 1);
  Command(hPage, IDC_SYS4_ELEMENTS, LBN_DBLCLK);
  HWND hElem = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "属性の種類");
  ASSERT_NE(nullptr, hElem);
  EXPECT_EQ("氷", ItemText(hElem, IDC_ELEM_NAME));
  Type(hElem, IDC_ELEM_NAME, "水x");
  EXPECT_EQ("水", ItemText(hElem, IDC_ELEM_NAME)) << "one character";
  launch::Answer(hElem, IDC_DLG_OK);
  guikit::Pump(200);
  EXPECT_EQ("2 水", ListLine(hPage, IDC_SYS4_ELEMENTS, 1));
  // Cancel keeps the row.
  Command(hPage, IDC_SYS4_EDIT, BN_CLICKED);
  hElem = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "属性の種類");
  ASSERT_NE(nullptr, hElem);
  Type(hElem, IDC_ELEM_NAME, "風");
  launch::Answer(hElem, IDC_DLG_CANCEL);
  guikit::Pump(200);
  EXPECT_EQ("2 水", ListLine(hPage, IDC_SYS4_ELEMENTS, 1));
  // "クリア" empties the marked element and keeps its place.
  procdrive::SelectLine(hPage, IDC_SYS4_ELEMENTS, 2);
  Command(hPage, IDC_SYS4_CLEAR, BN_CLICKED);
  guikit::Pump(200);
  EXPECT_EQ("3 ", ListLine(hPage, IDC_SYS4_ELEMENTS, 2));
  EXPECT_EQ("4 聖", ListLine(hPage, IDC_SYS4_ELEMENTS, 3));
  Command(hPage, IDC_SYS4_NEW, BN_CLICKED);
  guikit::Pump(200);
  EXPECT_EQ(6, (int)SendDlgItemMessageA(hPage, IDC_SYS4_ELEMENTS, LB_GETCOUNT, 0, 0));
  EXPECT_EQ("氷", LoadSystem(dir).m_vElem.At(2).m_strName) << "nothing written before Apply";
  s.Press(kApplyButton);
  cSystem after = LoadSystem(dir);
  ASSERT_EQ(6, after.m_vElem.Size());
  EXPECT_EQ("無", after.m_vElem.At(0).m_strName);
  EXPECT_EQ("水", after.m_vElem.At(2).m_strName);
  EXPECT_EQ("", after.m_vElem.At(3).m_strName);
  EXPECT_EQ("聖", after.m_vElem.At(4).m_strName);
  // "データ数" asks from the number of shown elements and cuts the list.
  Command(hPage, IDC_SYS4_COUNT, BN_CLICKED);
  HWND hInput = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "データ数");
  ASSERT_NE(nullptr, hInput);
  EXPECT_EQ("5", ItemText(hInput, IDC_INPUT_EDIT));
  SetDlgItemTextA(hInput, IDC_INPUT_EDIT, "2");
  guikit::PressButton(hInput, IDC_OK);
  guikit::Pump(200);
  EXPECT_EQ(3, (int)SendDlgItemMessageA(hPage, IDC_SYS4_ELEMENTS, LB_GETCOUNT, 0, 0));
  s.Press(kApplyButton);
  after = LoadSystem(dir);
  ASSERT_EQ(3, after.m_vElem.Size());
  EXPECT_EQ("水", after.m_vElem.At(2).m_strName);
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

// Page 4's other rows: what is stored, the hidden stage music row kept, the font
// sample drawn, a font index outside the table kept, and the previews.
TEST(DatabaseSystem, Page4StoresItsRowsAndPreviews) {
  std::string dir = stagedrive::StageProject("editor_dbsys_page4");
  // The music rows are fitted to the music table whenever the file is read or
  // written: the sample's six tunes.
  kit::GlobalTablesScope tables;
  g_Database.m_Bgms.Resize(6);
  {
    cSystem s = LoadSystem(dir);
    s.m_nFont = 500;
    s.m_vBgm.At(2) = 2;
    s.m_vBgmLoop.At(2) = 0;
    SaveSystem(dir, s);
  }
  cSystem before = LoadSystem(dir);
  ASSERT_EQ(500, before.m_nFont);
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(kFirstSystemTab + 3);
  HWND hPage = s.Page();
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(hPage, IDC_SYS4_BGM_STAGE)));
  EXPECT_EQ(-1, (int)SendDlgItemMessageA(hPage, IDC_SYS4_FONT, CB_GETCURSEL, 0, 0));
  EXPECT_EQ("なし", ComboLine(hPage, IDC_SYS4_BGM_TITLE, 0));
  // The sample is drawn, in the default face while no font is chosen.
  guikit::Pump(300);
  std::vector<COLORREF> sample = Shot(GetDlgItem(hPage, IDC_SYS4_FONT_SAMPLE));
  ASSERT_FALSE(sample.empty());
  EXPECT_NE(sample.end(), std::find(sample.begin(), sample.end(), RGB(255, 255, 255))) << "white text on black";
  // A missing sound file and music "なし".
  Type(hPage, IDC_SYS4_SOUND_FIRST, "wave\\Missing.wav");
  Command(hPage, IDC_SYS4_PLAY_FIRST, BN_CLICKED);
  HWND hBox = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "エラー");
  ASSERT_NE(nullptr, hBox);
  EXPECT_EQ("読み込み失敗！", guikit::GetBoxText(hBox));
  launch::Answer(hBox, IDOK);
  Choose(hPage, IDC_SYS4_BGM_TITLE, 0);
  Command(hPage, IDC_SYS4_BGM_PLAY_TITLE, BN_CLICKED);
  EXPECT_EQ(nullptr, guikit::WaitProcessDialog(s.e.pi.dwProcessId, "エラー", 500));
  Type(hPage, IDC_SYS4_TRANS_G, "300");
  Type(hPage, IDC_SYS4_SOUND_17, "wave\\Fanfare.wav");
  Choose(hPage, IDC_SYS4_READY_BACK, 0);
  Choose(hPage, IDC_SYS4_BGM_BATTLE, 1);
  Click(hPage, IDC_SYS4_LOOP_OPTION);
  Click(hPage, IDC_SYS4_EVEN_SPACING);
  guikit::Pump(100);
  s.Press(kApplyButton);
  cSystem after = LoadSystem(dir);
  EXPECT_EQ(500, after.m_nFont) << "kept, not stored as no selection";
  EXPECT_EQ(255, after.m_nTransG);
  EXPECT_EQ(before.m_nTransR, after.m_nTransR);
  EXPECT_EQ("wave\\Missing.wav", after.m_vSoundEffect.At(0));
  EXPECT_EQ("wave\\Fanfare.wav", after.m_vSoundEffect.At(17));
  EXPECT_EQ(before.m_vSoundEffect.At(1), after.m_vSoundEffect.At(1));
  EXPECT_EQ(1, after.m_nReadyBack);
  EXPECT_EQ(0, after.m_vBgm.At(0));
  EXPECT_EQ(1, after.m_vBgm.At(3));
  EXPECT_EQ(2, after.m_vBgm.At(2)) << "the hidden stage row";
  EXPECT_EQ(0, after.m_vBgmLoop.At(2));
  EXPECT_EQ(!before.m_vBgmLoop.At(4), after.m_vBgmLoop.At(4));
  EXPECT_EQ(!before.m_bEvenSpacing, after.m_bEvenSpacing);
  // A face chosen from the table is stored by its index.
  Choose(hPage, IDC_SYS4_FONT, 60);
  guikit::Pump(100);
  s.Press(kApplyButton);
  EXPECT_EQ(60, LoadSystem(dir).m_nFont);
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

// The element list's keys (copy, then paste before the current row) and the
// sound picker, which puts the chosen file's relative path into its row.
TEST(DatabaseSystem, Page4ListKeysAndSoundPicker) {
  std::string dir = stagedrive::StageProject("editor_dbsys_keys");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(kFirstSystemTab + 3);
  HWND hPage = s.Page();
  stagedrive::Activate(s.hSheet);
  HWND hList = GetDlgItem(hPage, IDC_SYS4_ELEMENTS);
  RECT rc = {};
  GetWindowRect(hList, &rc);
  int nItem = (int)SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0);
  auto Row = [&](int n) { return POINT{rc.left + 20, rc.top + 2 + n * nItem + nItem / 2}; };
  stagedrive::Click(Row(0));
  stagedrive::CtrlKey('C');
  stagedrive::Click(Row(2));
  stagedrive::CtrlKey('V');
  guikit::Pump(200);
  const char* const kRows[] = {"1 炎", "2 氷", "3 炎", "4 雷", "5 聖"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(kRows[i], ListLine(hPage, IDC_SYS4_ELEMENTS, i)) << i;
  Command(hPage, IDC_SYS4_BROWSE_17, BN_CLICKED);
  ASSERT_TRUE(stagedrive::ChooseFile(s.e.pi.dwProcessId, "効果音の選択", "Decide.wav"));
  guikit::Pump(200);
  EXPECT_EQ(".\\wave\\Decide.wav", ItemText(hPage, IDC_SYS4_SOUND_17)) << "relative to the project";
  s.Press(kApplyButton);
  cSystem after = LoadSystem(dir);
  ASSERT_EQ(6, after.m_vElem.Size());
  EXPECT_EQ("炎", after.m_vElem.At(3).m_strName);
  EXPECT_EQ(".\\wave\\Decide.wav", after.m_vSoundEffect.At(17));
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

}  // namespace
