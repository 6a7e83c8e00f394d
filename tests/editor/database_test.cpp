// The database sheet of the running editor: opening and closing, Apply of every
// table file, and the class, ally and enemy pages.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "editor/dlgmain.h"
#include "model/globals.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbsystem_rc.h"
#include "resources/editor/main_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/editor/launch.h"
#include "tests/guikit/layoutcheck.h"
#include "tests/guikit/procdrive.h"
#include "tests/kit/globals_scope.h"

namespace {

using namespace dbsheet;
using namespace procdrive;

TEST(Database, OpeningHidesTheEditorAndCancelBringsItBackWithNothingChanged) {
  std::string dir = stagedrive::StageProject("editor_db_cancel");
  std::vector<std::string> before = TableBytes(dir);
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  EXPECT_FALSE(IsWindowVisible(s.hStage));
  EXPECT_FALSE(IsWindowEnabled(s.hStage));
  // A change on the class page that is not applied goes nowhere.
  HWND hPage = s.Page();
  SetDlgItemTextA(hPage, IDC_DBCLASS_NAME, "Changed");
  guikit::Pump(200);
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  guikit::Pump(200);
  EXPECT_TRUE(IsWindowVisible(s.hStage));
  EXPECT_TRUE(IsWindowEnabled(s.hStage));
  EXPECT_EQ(before, TableBytes(dir));
  s.e.Quit();
}

// OK, the close box and Cancel each bring back the stage editor and its chip
// palette, which the open sheet hides and disables.
TEST(Database, EveryWayOfClosingBringsBackTheEditorAndItsPalette) {
  std::string dir = stagedrive::StageProject("editor_db_close");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  HWND hPalette = stagedrive::ChipPalette(s.e.pi.dwProcessId);
  ASSERT_NE(nullptr, hPalette);
  struct Closer {
    const char* lpName;
    UINT uMsg;
    WPARAM wParam;
  } closers[] = {{"OK", WM_COMMAND, IDOK}, {"close box", WM_SYSCOMMAND, SC_CLOSE}, {"Cancel", WM_COMMAND, IDCANCEL}};
  for (const Closer& c : closers) {
    PostMessageA(s.hStage, WM_COMMAND, IDM_DATABASE, 0);
    s.hSheet = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "データベースの設定");
    ASSERT_NE(nullptr, s.hSheet) << c.lpName;
    for (HWND h : {s.hStage, hPalette}) {
      EXPECT_FALSE(IsWindowVisible(h)) << c.lpName;
      EXPECT_FALSE(IsWindowEnabled(h)) << c.lpName;
    }
    PostMessageA(s.hSheet, c.uMsg, c.wParam, 0);
    ASSERT_TRUE(s.WaitClosed()) << c.lpName;
    guikit::Pump(200);
    for (HWND h : {s.hStage, hPalette}) {
      EXPECT_TRUE(IsWindowVisible(h)) << c.lpName;
      EXPECT_TRUE(IsWindowEnabled(h)) << c.lpName;
    }
  }
  s.e.Quit();
}

TEST(Database, ApplyWritesEveryTableFileTheSameEachTime) {
  std::string dir = stagedrive::StageProject("editor_db_apply");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  for (int n : kTableFiles) ASSERT_TRUE(DeleteFileA(Path(dir, n).c_str())) << g_ProjectPaths[n];
  // Nothing changed: 適用 stays disabled, and OK applies.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(s.hSheet, kApplyButton)));
  s.Press(IDOK);
  ASSERT_TRUE(s.WaitClosed());
  std::vector<std::string> first = TableBytes(dir);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_FALSE(first[i].empty()) << g_ProjectPaths[kTableFiles[i]];
  ASSERT_TRUE(s.Open());
  s.Press(IDOK);
  ASSERT_TRUE(s.WaitClosed());
  EXPECT_EQ(first, TableBytes(dir));
  // Every class, ally and enemy carries its position.
  VECTOR_CLASS<cClass> classes = LoadTable<cClass>(dir, PP_CLASS);
  VECTOR_CLASS<cFriend> friends = LoadTable<cFriend>(dir, PP_FRIEND);
  VECTOR_CLASS<cEnemy> enemies = LoadTable<cEnemy>(dir, PP_ENEMY);
  ASSERT_GE(classes.Size(), 2);
  ASSERT_GE(friends.Size(), 2);
  ASSERT_GE(enemies.Size(), 2);
  for (int i = 0; i < classes.Size(); ++i) EXPECT_EQ(i, classes.At(i).m_nNo);
  for (int i = 0; i < friends.Size(); ++i) EXPECT_EQ(i, friends.At(i).m_nNo);
  for (int i = 0; i < enemies.Size(); ++i) EXPECT_EQ(i, enemies.At(i).m_nNo);
  s.e.Quit();
}

TEST(Database, ApplyThenCancelKeepsTheAppliedData) {
  std::string dir = stagedrive::StageProject("editor_db_keep");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  SetDlgItemTextA(s.Page(), IDC_DBCLASS_NAME, "Knight");
  guikit::Pump(200);
  s.Press(kApplyButton);
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  EXPECT_EQ("Knight", LoadTable<cClass>(dir, PP_CLASS).At(1).m_strName);
  // The editor's table kept it too: the next Apply writes it again.
  PostMessageA(s.hStage, WM_COMMAND, IDM_DATABASE, 0);
  s.hSheet = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "データベースの設定");
  ASSERT_NE(nullptr, s.hSheet);
  EXPECT_EQ("Knight", ItemText(s.Page(), IDC_DBCLASS_NAME));
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

// A table of 0 or 1 record gets the hidden record 0 and one shown record.
TEST(Database, SmallTablesOpenWithTwoRecords) {
  std::string dir = stagedrive::StageProject("editor_db_small");
  {
    VECTOR_CLASS<cClass> classes;
    classes.Resize(1);
    ASSERT_EQ(1, SaveVectorFile(&classes, Path(dir, PP_CLASS).c_str()));
    VECTOR_CLASS<cFriend> friends;
    ASSERT_EQ(1, SaveVectorFile(&friends, Path(dir, PP_FRIEND).c_str()));
    VECTOR_CLASS<cEnemy> enemies;
    enemies.Resize(1);
    ASSERT_EQ(1, SaveVectorFile(&enemies, Path(dir, PP_ENEMY).c_str()));
  }
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  struct Case {
    int nTab;
    int nListId;
  };
  for (const Case& c : {Case{0, IDC_DBCLASS_LIST}, Case{1, IDC_DBFRIEND_LIST}, Case{2, IDC_DBENEMY_LIST}}) {
    s.SelectTab(c.nTab);
    // One record row and the append line.
    EXPECT_EQ(2, (int)SendDlgItemMessageA(s.Page(), c.nListId, LB_GETCOUNT, 0, 0)) << c.nTab;
  }
  s.Press(IDOK);
  ASSERT_TRUE(s.WaitClosed());
  EXPECT_EQ(2, LoadTable<cClass>(dir, PP_CLASS).Size());
  EXPECT_EQ(2, LoadTable<cFriend>(dir, PP_FRIEND).Size());
  EXPECT_EQ(2, LoadTable<cEnemy>(dir, PP_ENEMY).Size());
  s.e.Quit();
}

// "通常攻撃なし" disables both normal-attack combos and keeps their values.
TEST(DatabaseClass, NoNormalAttackDisablesTheCombosAndKeepsTheirValues) {
  std::string dir = stagedrive::StageProject("editor_db_noattack");
  cClass before = LoadTable<cClass>(dir, PP_CLASS).At(1);
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  HWND hPage = s.Page();
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hPage, IDC_DBCLASS_ATTACK_TYPE)));
  Click(hPage, IDC_DBCLASS_NOATTACK);
  guikit::Pump(200);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hPage, IDC_DBCLASS_ATTACK_TYPE)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hPage, IDC_DBCLASS_ATTACK_SKILL)));
  s.Press(kApplyButton);
  cClass after = LoadTable<cClass>(dir, PP_CLASS).At(1);
  EXPECT_EQ(1, after.m_bNoAttack);
  EXPECT_EQ(before.m_nAttackType, after.m_nAttackType);
  EXPECT_EQ(before.m_nAttackSkill, after.m_nAttackSkill);
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

// Delete on the focused class list resets the selected class; no class goes.
TEST(DatabaseClass, DeleteResetsTheSelectedRecordsAndRemovesNone) {
  std::string dir = stagedrive::StageProject("editor_db_delete");
  VECTOR_CLASS<cClass> before = LoadTable<cClass>(dir, PP_CLASS);
  ASSERT_GE(before.Size(), 3);
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  stagedrive::Activate(s.hSheet);
  HWND hList = GetDlgItem(s.Page(), IDC_DBCLASS_LIST);
  RECT rc = {};
  GetWindowRect(hList, &rc);
  int nItem = (int)SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0);
  stagedrive::Click(POINT{rc.left + 20, rc.top + 2 + nItem + nItem / 2});  // the second class
  stagedrive::TapKey(VK_DELETE);
  guikit::Pump(300);
  s.Press(kApplyButton);
  VECTOR_CLASS<cClass> after = LoadTable<cClass>(dir, PP_CLASS);
  ASSERT_EQ(before.Size(), after.Size());
  EXPECT_EQ(before.At(1).m_strName, after.At(1).m_strName);
  EXPECT_EQ("", after.At(2).m_strName);
  EXPECT_NE(before.At(2).m_strName, after.At(2).m_strName);
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

// Moving the hue track bar recolours the class preview.
TEST(DatabaseClass, HueTrackBarRecoloursThePreview) {
  std::string dir = stagedrive::StageProject("editor_db_hue");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  HWND hPage = s.Page();
  HWND hPreview = GetDlgItem(hPage, IDC_DBCLASS_PREVIEW);
  guikit::Pump(300);
  std::vector<COLORREF> before = Shot(hPreview);
  ASSERT_FALSE(before.empty());
  EXPECT_NE(before.end(), std::find_if(before.begin(), before.end(), [&](COLORREF c) { return c != before[0]; }))
      << "the class graphic is drawn";
  HWND hHue = GetDlgItem(hPage, IDC_DBCLASS_HUE);
  SendMessageA(hHue, TBM_SETPOS, TRUE, 180);
  SendMessageA(hPage, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 180), (LPARAM)hHue);
  guikit::Pump(300);
  EXPECT_EQ("180", ItemText(hPage, IDC_DBCLASS_HUE_VALUE));
  std::vector<COLORREF> after = Shot(hPreview);
  ASSERT_EQ(before.size(), after.size());
  EXPECT_NE(before, after);
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

// An enemy's battle-AI row, the condition rows of the entry dialog, and a cancel
// that drops the conditions added in it.
TEST(DatabaseEnemy, BattleAIEntryAndConditionsCancelled) {
  std::string dir = stagedrive::StageProject("editor_db_battleai");
  {
    VECTOR_CLASS<cEnemy> enemies = LoadTable<cEnemy>(dir, PP_ENEMY);
    ASSERT_GE(enemies.Size(), 2);
    cBattleAI ai;
    ai.m_nAction = 0;
    ai.m_nPriority = 3;
    ai.m_nWeight = 10;
    enemies.At(1).m_BattleAI.Clear();
    enemies.At(1).m_BattleAI.PushBack(ai);
    ASSERT_EQ(1, SaveVectorFile(&enemies, Path(dir, PP_ENEMY).c_str()));
  }
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(2);
  HWND hPage = s.Page();
  EXPECT_EQ("攻撃 (優先3-10)", ListLine(hPage, IDC_DBENEMY_AI, 0));
  SendDlgItemMessageA(hPage, IDC_DBENEMY_AI, LB_SETSEL, TRUE, 0);
  Command(hPage, IDC_DBENEMY_AI, LBN_SELCHANGE);
  Command(hPage, IDC_DBENEMY_AI_EDIT, BN_CLICKED);
  HWND hAI = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "戦闘AI");
  ASSERT_NE(nullptr, hAI);
  // The skill combos are off for a normal attack.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hAI, IDC_BATTLEAI_TYPE)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hAI, IDC_BATTLEAI_SKILL)));
  struct Case {
    int nSubject, nStatus, bPercent;
    const char* lpRow;
  } cases[] = {{1, 0, 1, "相手 の HP が 30％ 以下"}, {0, 2, 0, "自分 の 攻撃 が 30 以下"}};
  int nLine = 0;
  for (const Case& c : cases) {
    Command(hAI, IDC_BATTLEAI_COND_INSERT, BN_CLICKED);
    HWND hCond = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "戦闘AI 条件");
    ASSERT_NE(nullptr, hCond);
    SendDlgItemMessageA(hCond, IDC_BATTLEAI_COND_SUBJECT, CB_SETCURSEL, c.nSubject, 0);
    SendDlgItemMessageA(hCond, IDC_BATTLEAI_COND_STATUS, CB_SETCURSEL, c.nStatus, 0);
    SendDlgItemMessageA(hCond, IDC_BATTLEAI_COND_COMPARE, CB_SETCURSEL, 3, 0);
    SetDlgItemTextA(hCond, IDC_BATTLEAI_COND_VALUE, "30");
    if (c.bPercent) Click(hCond, IDC_BATTLEAI_COND_PERCENT);
    launch::Answer(hCond, IDC_DLG_OK);
    guikit::Pump(200);
    EXPECT_EQ(c.lpRow, ListLine(hAI, IDC_BATTLEAI_CONDS, nLine));
    ++nLine;
  }
  // A condition dialog cancelled inserts nothing.
  Command(hAI, IDC_BATTLEAI_COND_INSERT, BN_CLICKED);
  HWND hCond = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "戦闘AI 条件");
  ASSERT_NE(nullptr, hCond);
  launch::Answer(hCond, IDC_DLG_CANCEL);
  guikit::Pump(200);
  EXPECT_EQ(3, (int)SendDlgItemMessageA(hAI, IDC_BATTLEAI_CONDS, LB_GETCOUNT, 0, 0));
  launch::Answer(hAI, IDC_DLG_CANCEL);
  guikit::Pump(200);
  s.Press(kApplyButton);
  VECTOR_CLASS<cEnemy> after = LoadTable<cEnemy>(dir, PP_ENEMY);
  ASSERT_EQ(1, after.At(1).m_BattleAI.Size());
  EXPECT_EQ(0, after.At(1).m_BattleAI.At(0).m_Conds.Size());
  EXPECT_EQ(3, after.At(1).m_BattleAI.At(0).m_nPriority);
  // OK keeps a condition added in the dialog.
  Command(hPage, IDC_DBENEMY_AI_EDIT, BN_CLICKED);
  hAI = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "戦闘AI");
  ASSERT_NE(nullptr, hAI);
  Command(hAI, IDC_BATTLEAI_COND_INSERT, BN_CLICKED);
  hCond = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "戦闘AI 条件");
  ASSERT_NE(nullptr, hCond);
  SendDlgItemMessageA(hCond, IDC_BATTLEAI_COND_SUBJECT, CB_SETCURSEL, 1, 0);
  launch::Answer(hCond, IDC_DLG_OK);
  launch::Answer(hAI, IDC_DLG_OK);
  guikit::Pump(200);
  s.Press(kApplyButton);
  after = LoadTable<cEnemy>(dir, PP_ENEMY);
  ASSERT_EQ(1, after.At(1).m_BattleAI.At(0).m_Conds.Size());
  EXPECT_EQ(1, after.At(1).m_BattleAI.At(0).m_Conds.At(0).m_nSubject);
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

// The 攻撃 game and reference values of enemies 1 (攻撃 from the class) and 2 (攻撃
// of its own) with the system's enemy 攻撃 percentage set to nPercent.
void EnemyAttackValues(int nPercent, int nOut[4]) {
  std::string dir = stagedrive::StageProject("editor_db_rates" + std::to_string(nPercent));
  cSystem sys;
  ASSERT_EQ(1, sys.LoadFromFile(Path(dir, PP_SYSTEM).c_str()));
  for (int& n : sys.m_nEnemyStatPercent) n = 100;
  sys.m_nEnemyStatPercent[2] = nPercent;
  ASSERT_EQ(1, sys.SaveToFile(Path(dir, PP_SYSTEM).c_str()));
  VECTOR_CLASS<cEnemy> enemies = LoadTable<cEnemy>(dir, PP_ENEMY);
  enemies.Resize(3);
  for (int i = 1; i < 3; ++i) {
    enemies.At(i).m_nClass = 1;
    enemies.At(i).m_nLevel = 5;
    enemies.At(i).m_nOwnInit[2] = i == 1 ? 0 : 40;
  }
  ASSERT_EQ(1, SaveVectorFile(&enemies, Path(dir, PP_ENEMY).c_str()));
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(2);
  HWND hPage = s.Page();
  for (int i = 0; i < 2; ++i) {
    SelectLine(hPage, IDC_DBENEMY_LIST, i);
    nOut[2 * i] = atoi(ItemText(hPage, 1099).c_str());
    nOut[2 * i + 1] = atoi(ItemText(hPage, 1108).c_str());
  }
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

TEST(DatabaseEnemy, ValueColumnsFollowTheEnemyStatPercentages) {
  int nFull[4] = {}, nHalf[4] = {};
  EnemyAttackValues(100, nFull);
  EnemyAttackValues(50, nHalf);
  ASSERT_GT(nFull[0], 1);
  EXPECT_EQ(PercentOf(nFull[0], 50), nHalf[0]) << "攻撃 from the class is scaled";
  EXPECT_EQ(nFull[2], nHalf[2]) << "an enemy's own 攻撃 is not";
  EXPECT_EQ(PercentOf(nFull[1], 50), nHalf[1]) << "the reference value is";
  EXPECT_EQ(PercentOf(nFull[3], 50), nHalf[3]);
}

// The random-name list follows "ランダムで名前を決定", the growth timing the
// opposite of "ランダム能力値成長", the fixed experience its check box.
TEST(DatabaseChara, CheckBoxesEnableTheirFields) {
  Sheet s(stagedrive::StageProject("editor_db_chara_enable"));
  ASSERT_NE(nullptr, s.hSheet);
  struct Case {
    int nTab, nCheck, nField;
    bool bOnWhenChecked;
  } cases[] = {{1, IDC_DBCHARA_RANDOMNAME, IDC_DBCHARA_NAMELIST, true},
               {1, IDC_DBCHARA_RANDOMGROWTH, IDC_DBCHARA_TIMING, false},
               {2, IDC_DBCHARA_RANDOMNAME, IDC_DBENEMY_NAMELIST, true},
               {2, IDC_DBCHARA_RANDOMGROWTH, IDC_DBENEMY_TIMING, false},
               {2, IDC_DBENEMY_FIXEDEXP, IDC_DBENEMY_EXP, true}};
  for (const Case& c : cases) {
    s.SelectTab(c.nTab);
    HWND hPage = s.Page();
    for (int nClick = 0; nClick < 2; ++nClick) {
      bool bChecked = SendDlgItemMessageA(hPage, c.nCheck, BM_GETCHECK, 0, 0) == BST_CHECKED;
      EXPECT_EQ(bChecked == c.bOnWhenChecked, IsWindowEnabled(GetDlgItem(hPage, c.nField)) != FALSE)
          << c.nTab << " " << c.nCheck << " " << bChecked;
      Click(hPage, c.nCheck);
      guikit::Pump(200);
    }
  }
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

// The ally and enemy pages show every control inside the page, none over another,
// every text whole.
TEST(DatabaseChara, PagesLayOutTheirControlsWithoutOverlap) {
  std::string dir = stagedrive::StageProject("editor_db_chara_layout");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  for (int nTab : {1, 2}) {
    s.SelectTab(nTab);
    EXPECT_EQ("", layoutcheck::Join(layoutcheck::Problems(s.Page(), nTab == 1 ? IDD_DBFRIEND : IDD_DBENEMY))) << nTab;
  }
  s.CancelAndQuit();
}

// Every flag of the ally page reaches Friend.dat.
TEST(DatabaseFriend, FlagsAreStored) {
  std::string dir = stagedrive::StageProject("editor_db_friend_flags");
  kit::GlobalTablesScope tables;
  ASSERT_EQ(1, LoadSkillLists(Path(dir, PP_SKILL).c_str()));
  cFriend before = LoadTable<cFriend>(dir, PP_FRIEND).At(1);
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(1);
  struct Case {
    int nId;
    int cFriend::*lpField;
  } cases[] = {{IDC_DBCHARA_RANDOMNAME, &cFriend::m_bRandomName},  {IDC_DBCHARA_RANDOMGROWTH, &cFriend::m_bRandomGrowth},
               {IDC_DBFRIEND_SHOP, &cFriend::m_bInShop},           {IDC_DBFRIEND_HIRE, &cFriend::m_bHireAnyTimes},
               {IDC_DBFRIEND_NORELEASE, &cFriend::m_bNoDismiss},   {IDC_DBFRIEND_RANDOMSENSE, &cFriend::m_bRandomSense},
               {IDC_DBFRIEND_RANDOMSKILL, &cFriend::m_bRandomSkill}, {IDC_DBFRIEND_REGENERATE, &cFriend::m_bRegenerate}};
  for (const Case& c : cases) Click(s.Page(), c.nId);
  SetDlgItemTextA(s.Page(), IDC_DBCHARA_TIMING, "-7");
  guikit::Pump(200);
  s.Press(kApplyButton);
  cFriend after = LoadTable<cFriend>(dir, PP_FRIEND).At(1);
  for (const Case& c : cases) EXPECT_EQ(!(before.*c.lpField), after.*c.lpField) << c.nId;
  EXPECT_EQ(-7, after.m_nGrowthTiming);
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

// A learned skill inserted through its dialog, one cancelled, and the list's own
// keys: Ctrl+I inserts a default entry, Delete removes it.
TEST(DatabaseFriend, LearnedSkillsThroughTheDialogAndKeys) {
  std::string dir = stagedrive::StageProject("editor_db_learn");
  kit::GlobalTablesScope tables;
  ASSERT_EQ(1, LoadSkillLists(Path(dir, PP_SKILL).c_str()));
  int nBefore = LoadTable<cFriend>(dir, PP_FRIEND).At(1).m_LearnSkills.Size();
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(1);
  HWND hPage = s.Page();
  auto count = [&] { return (int)SendDlgItemMessageA(hPage, IDC_DBFRIEND_SKILLS, LB_GETCOUNT, 0, 0) - 1; };
  ASSERT_EQ(nBefore, count());
  for (int nButton : {IDC_DLG_CANCEL, IDC_DLG_OK}) {
    SelectLine(hPage, IDC_DBFRIEND_SKILLS, 0);
    Command(hPage, IDC_DBFRIEND_SKILL_INSERT, BN_CLICKED);
    HWND hLearn = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "習得スキル");
    ASSERT_NE(nullptr, hLearn);
    SendDlgItemMessageA(hLearn, IDC_LEARNSKILL_SKILL, CB_SETCURSEL, 1, 0);
    SetDlgItemTextA(hLearn, IDC_LEARNSKILL_LEVEL, "5");
    launch::Answer(hLearn, nButton);
    guikit::Pump(200);
  }
  ASSERT_EQ(nBefore + 1, count());
  EXPECT_EQ("LV5 槍-突き", ListLine(hPage, IDC_DBFRIEND_SKILLS, 0));
  stagedrive::Activate(s.hSheet);
  RECT rc = {};
  GetWindowRect(GetDlgItem(hPage, IDC_DBFRIEND_SKILLS), &rc);
  stagedrive::Click(POINT{rc.left + 20, rc.top + 5});
  stagedrive::CtrlKey('I');
  EXPECT_TRUE(stagedrive::Becomes(nBefore + 2, count, "learned skills"));
  stagedrive::TapKey(VK_DELETE);
  EXPECT_TRUE(stagedrive::Becomes(nBefore + 1, count, "learned skills"));
  s.Press(kApplyButton);
  cFriend after = LoadTable<cFriend>(dir, PP_FRIEND).At(1);
  ASSERT_EQ(nBefore + 1, after.m_LearnSkills.Size());
  const cLearnSkill& learn = after.m_LearnSkills.At(0);
  EXPECT_EQ(0, learn.m_nSkillType);
  EXPECT_EQ(2, learn.m_nSkill);
  EXPECT_EQ(5, learn.m_nLevel);
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

// After an Apply that changed the element count the class page's resistance
// rows follow the new list.
TEST(DatabaseClass, ResistanceRowsFollowTheElementCountAfterApply) {
  const int kElementTab = 18;
  std::string dir = stagedrive::StageProject("editor_db_class_elems");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  const int kSampleElements = 4;
  int nOtherRows = ListCount(s.Page(), IDC_DBCLASS_RESIST) - kSampleElements;
  for (int nCount : {6, 2}) {
    s.SelectTab(kElementTab);
    Command(s.Page(), IDC_SYS4_COUNT, BN_CLICKED);
    ASSERT_TRUE(AnswerInput(s, "データ数", std::to_string(nCount).c_str()));
    s.Press(kApplyButton);
    s.SelectTab(0);
    HWND hPage = s.Page();
    EXPECT_EQ(nCount + nOtherRows, ListCount(hPage, IDC_DBCLASS_RESIST));
    EXPECT_EQ(0u, ListLine(hPage, IDC_DBCLASS_RESIST, 0).find("炎 ")) << ListLine(hPage, IDC_DBCLASS_RESIST, 0);
    // The Apply on the element page wrote the classes' rows; showing them is no change.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(s.hSheet, kApplyButton))) << nCount;
  }
  VECTOR_CLASS<cClass> classes = LoadTable<cClass>(dir, PP_CLASS);
  for (int i = 1; i < classes.Size(); ++i) EXPECT_EQ(2, classes.At(i).m_ElemRate.Size()) << i;
  s.CancelAndQuit();
}

// Description, fixed experience and money reach Enemy.dat; the training value
// stays; the icon choice shows its cell and is not stored.
TEST(DatabaseEnemy, DescriptionExperienceMoneyAndIcon) {
  std::string dir = stagedrive::StageProject("editor_db_enemy_fields");
  {
    VECTOR_CLASS<cEnemy> enemies = LoadTable<cEnemy>(dir, PP_ENEMY);
    enemies.At(1).m_nTraining = 2;
    enemies.At(1).m_bFixedExp = 0;
    ASSERT_EQ(1, SaveVectorFile(&enemies, Path(dir, PP_ENEMY).c_str()));
  }
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(2);
  HWND hPage = s.Page();
  SetDlgItemTextA(hPage, IDC_DBENEMY_TEXT, "つよい\r\n#P5");
  Click(hPage, IDC_DBENEMY_FIXEDEXP);
  SetDlgItemTextA(hPage, IDC_DBENEMY_EXP, "120");
  SendDlgItemMessageA(hPage, IDC_DBENEMY_MONEYVAR, CB_SETCURSEL, 1, 0);
  Command(hPage, IDC_DBENEMY_MONEYVAR, CBN_SELCHANGE);
  SetDlgItemTextA(hPage, IDC_DBENEMY_MONEY, "500");
  guikit::Pump(300);
  HWND hIcon = GetDlgItem(hPage, IDC_DBENEMY_ICON_PREVIEW);
  std::vector<COLORREF> shots[2];
  for (int i = 0; i < 2; ++i) {
    SendDlgItemMessageA(hPage, IDC_DBENEMY_ICON, CB_SETCURSEL, i * 5, 0);
    Command(hPage, IDC_DBENEMY_ICON, CBN_SELCHANGE);
    guikit::Pump(300);
    shots[i] = Shot(hIcon);
  }
  ASSERT_FALSE(shots[1].empty());
  EXPECT_NE(shots[0], shots[1]) << "icon 5 is drawn";
  EXPECT_NE(shots[1].end(), std::find_if(shots[1].begin(), shots[1].end(), [](COLORREF c) { return c != 0; }));
  s.Press(kApplyButton);
  cEnemy after = LoadTable<cEnemy>(dir, PP_ENEMY).At(1);
  EXPECT_EQ("つよい\r\n#P5", after.m_strText);
  EXPECT_EQ(1, after.m_bFixedExp);
  EXPECT_EQ(120, after.m_nFixedExp);
  EXPECT_EQ(2, after.m_nPtVal);
  EXPECT_EQ(500, after.m_nPtValAmount);
  EXPECT_EQ(2, after.m_nTraining);
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

}  // namespace
