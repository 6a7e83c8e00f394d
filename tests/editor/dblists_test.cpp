// The database sheet as an author uses it: Japanese typed into its pages, the
// list commands of every record-list page at their limits, the help topics, the
// battle-AI condition list's keys and menu, and pages that read whole.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "model/globals.h"
#include "model/ranges.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbmedia_rc.h"
#include "resources/editor/dbrules_rc.h"
#include "resources/editor/dbskill_rc.h"
#include "resources/editor/dbsystem_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/guikit/layoutcheck.h"
#include "tests/guikit/procdrive.h"
#include "tests/kit/globals_scope.h"

namespace {

using namespace dbsheet;
using namespace procdrive;

enum { TAB_HELP = 13, TAB_PTVAL = 6, TAB_ENEMY = 2, TAB_ELEMENTS = 18, TAB_LAND = 5 };

// The main list of each record-list tab.
const int kMainLists[] = {IDC_DBCLASS_LIST,   IDC_DBFRIEND_LIST, IDC_DBENEMY_LIST,  IDC_DBSKILL_LIST,
                          IDC_DBSKILLTYPE_LIST, IDC_DBLAND_LIST,   IDC_DBPTVAL_LIST,  IDC_DBCHARAANIM_LIST,
                          IDC_DBEFFECTANIM_LIST, IDC_DBPICTURE_LIST, IDC_DBBACK_LIST,  IDC_DBSOUND_LIST,
                          IDC_DBBGM_LIST,     IDC_DBHELP_LIST,   IDC_DBWORLDCHIP_LIST};

// Every page of the sheet reads whole at its size in its font: no control outside
// the page or over another, no text cut.
TEST(DatabaseLayout, EveryPageReadsWhole) {
  std::string dir = stagedrive::StageProject("editor_db_layout");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  for (int nTab = 0; nTab < 25; ++nTab) {
    s.SelectTab(nTab);
    HWND hPage = s.Page();
    ASSERT_NE(nullptr, hPage) << nTab;
    EXPECT_EQ("", layoutcheck::Join(layoutcheck::Problems(hPage, kTabTemplates[nTab]))) << "tab " << nTab + 1;
  }
  s.CancelAndQuit();
}

// Japanese typed into the edits of the pages reaches the tables whole.
TEST(DatabaseInput, DoubleByteTextTypedIntoThePagesIsStored) {
  std::string dir = stagedrive::StageProject("editor_db_dbcs");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  struct Case {
    int nTab, nEdit;
    const char* lpText;
  } cases[] = {{0, IDC_DBCLASS_NAME, "剣聖"}, {TAB_HELP, IDC_DBHELP_HEADING, "ｱｲﾃﾑと装備"},
               {15, IDC_SYS1_GAMENAME, "竜の剣Ⅱ"}};
  for (const Case& c : cases) {
    s.SelectTab(c.nTab);
    HWND hPage = s.Page();
    SetDlgItemTextA(hPage, c.nEdit, "");
    guikit::Pump(100);
    TypeBytes(GetDlgItem(hPage, c.nEdit), c.lpText);
    EXPECT_EQ(c.lpText, ItemText(hPage, c.nEdit)) << c.nTab;
  }
  s.Press(kApplyButton);
  EXPECT_EQ("剣聖", LoadTable<cClass>(dir, PP_CLASS).At(1).m_strName);
  EXPECT_EQ("ｱｲﾃﾑと装備", LoadTable<cEdHelp>(dir, PP_HELP).At(0).m_strHeading);
  cSystem sys;
  ASSERT_EQ(1, sys.LoadFromFile(Path(dir, PP_SYSTEM).c_str()));
  EXPECT_EQ("竜の剣Ⅱ", sys.m_strGameName);
  s.CancelAndQuit();
  // The reopened sheet shows the name again.
  Sheet again(dir);
  ASSERT_NE(nullptr, again.hSheet);
  EXPECT_EQ("剣聖", ItemText(again.Page(), IDC_DBCLASS_NAME));
  again.CancelAndQuit();
}

// A text edit takes no more characters than its field keeps: the character typed
// past the limit is refused (a double-byte character counts one), and what the
// edit shows is what Apply stores and the file gives back.
TEST(DatabaseInput, TextEditsTakeNoMoreThanTheirFieldKeeps) {
  std::string dir = stagedrive::StageProject("editor_db_text_limits");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  const std::string kSword = "剣";
  auto repeat = [](const std::string& str, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += str;
    return out;
  };
  struct Case {
    int nTab, nEdit, nChars;
    std::string strUnit;  // typed nChars + 1 times
  } cases[] = {{0, IDC_DBCLASS_NAME, 12, kSword},   {TAB_LAND, IDC_DBLAND_NAME, 8, "a"},
               {TAB_LAND, IDC_DBLAND_HELP, 32, kSword}, {15, IDC_SYS1_GAMENAME, 16, "ｱ"},
               {15, IDC_SYS1_GAMENAME, 16, kSword}};
  std::vector<std::string> kept;
  for (const Case& c : cases) {
    s.SelectTab(c.nTab);
    HWND hPage = s.Page();
    SetDlgItemTextA(hPage, c.nEdit, "");
    guikit::Pump(100);
    TypeBytes(GetDlgItem(hPage, c.nEdit), repeat(c.strUnit, c.nChars + 1));
    kept.push_back(repeat(c.strUnit, c.nChars));
    EXPECT_EQ(kept.back(), ItemText(hPage, c.nEdit)) << c.nEdit << " " << c.strUnit;
  }
  s.Press(kApplyButton);
  EXPECT_EQ(kept[0], LoadTable<cClass>(dir, PP_CLASS).At(1).m_strName);
  VECTOR_CLASS<cLand> lands = LoadTable<cLand>(dir, PP_LAND);
  EXPECT_EQ(kept[1], lands.At(0).m_strName);
  EXPECT_EQ(kept[2], lands.At(0).m_strHelp);
  cSystem sys;
  ASSERT_EQ(1, sys.LoadFromFile(Path(dir, PP_SYSTEM).c_str()));
  EXPECT_EQ(kept[4], sys.m_strGameName);
  s.CancelAndQuit();
}

// Ten help topics: made with "新規", headed, one cut and pasted elsewhere, applied
// and read back in their new order.
TEST(DatabaseHelp, TenTopicsAddedCutPastedAndApplied) {
  std::string dir = stagedrive::StageProject("editor_db_help_topics");
  ASSERT_EQ(4, LoadTable<cEdHelp>(dir, PP_HELP).Size());
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(TAB_HELP);
  HWND hPage = s.Page();
  for (int i = 4; i < 10; ++i) Send(hPage, IDC_DB_ADD, BN_CLICKED);
  ASSERT_EQ(11, ListCount(hPage, IDC_DBHELP_LIST));
  for (int i = 0; i < 10; ++i) {
    SelectLine(hPage, IDC_DBHELP_LIST, i);
    SetDlgItemTextA(hPage, IDC_DBHELP_HEADING, ("topic" + std::to_string(i)).c_str());
    guikit::Pump(50);
  }
  EXPECT_EQ("10 topic9", ListLine(hPage, IDC_DBHELP_LIST, 9));
  // Cut of topic 2 and its paste before the end row, by the keys.
  stagedrive::Activate(s.hSheet);
  ClickLine(hPage, IDC_DBHELP_LIST, 2);
  stagedrive::CtrlKey('X');
  ASSERT_EQ(10, ListCount(hPage, IDC_DBHELP_LIST));
  ClickLine(hPage, IDC_DBHELP_LIST, 9);
  stagedrive::CtrlKey('V');
  ASSERT_EQ(11, ListCount(hPage, IDC_DBHELP_LIST));
  EXPECT_EQ("10 topic2", ListLine(hPage, IDC_DBHELP_LIST, 9));
  // "ﾃﾞｰﾀ数" offers the page's whole range.
  Command(hPage, IDC_DB_COUNT, BN_CLICKED);
  ASSERT_TRUE(AnswerInput(s, "データ数", "12"));
  EXPECT_EQ(13, ListCount(hPage, IDC_DBHELP_LIST));
  Command(hPage, IDC_DB_COUNT, BN_CLICKED);
  ASSERT_TRUE(AnswerInput(s, "データ数", "10"));
  s.Press(kApplyButton);
  VECTOR_CLASS<cEdHelp> helps = LoadTable<cEdHelp>(dir, PP_HELP);
  ASSERT_EQ(10, helps.Size());
  const char* kOrder[] = {"topic0", "topic1", "topic3", "topic4", "topic5",
                          "topic6", "topic7", "topic8", "topic9", "topic2"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(kOrder[i], helps.At(i).m_strHeading) << i;
  s.CancelAndQuit();
}

// Text of a list row after its number.
std::string RowText(HWND hPage, int nList, int nRow) {
  std::string str = ListLine(hPage, nList, nRow);
  size_t n = str.find(' ');
  return n == std::string::npos ? "" : str.substr(n + 1);
}

// The shown popup menu of the process, waited for; null when none opens.
HWND ShownMenu(DWORD dwProcessId) {
  for (int i = 0; i < 80; ++i) {
    HWND hMenu = launch::FindProcessWindow(dwProcessId, "#32768");
    if (hMenu && IsWindowVisible(hMenu)) return hMenu;
    guikit::Pump(25);
  }
  return nullptr;
}

// Closes an open popup menu as a click elsewhere would.
void CloseMenu(HWND hMenu) {
  PostMessageA(hMenu, WM_CANCELMODE, 0, 0);
  for (int i = 0; i < 80 && IsWindowVisible(hMenu); ++i) guikit::Pump(25);
}

// The list commands of every record-list page at their limits: add at the maximum
// count (on a page whose first record is hidden, one whose first is shown, and the
// skill types with their own maximum; every page shares the list), cut of the last
// record, clear of several marked rows, the right-click menu.
TEST(DatabaseLists, CommandsOfEveryRecordListAtTheirLimits) {
  std::string dir = stagedrive::StageProject("editor_db_list_limits");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  for (int nTab = 0; nTab < 15; ++nTab) {
    s.SelectTab(nTab);
    HWND hPage = s.Page();
    int nList = kMainLists[nTab];
    if (nTab == 3 || nTab == 11 || nTab == TAB_HELP) {
      int nMax = nTab == 3 ? SKILL_TYPE_MAX : 999;  // the skill types have their own maximum
      Command(hPage, IDC_DB_COUNT, BN_CLICKED);
      ASSERT_TRUE(AnswerInput(s, "データ数", std::to_string(nMax).c_str())) << nTab;
      ASSERT_EQ(nMax + 1, ListCount(hPage, nList)) << nTab;
      Send(hPage, IDC_DB_ADD, BN_CLICKED);
      EXPECT_EQ(nMax + 1, ListCount(hPage, nList)) << nTab;
    }
    // Three records, the third a new one; rows 0 and 1 cleared become like it.
    for (const char* lpCount : {"2", "3"}) {
      Command(hPage, IDC_DB_COUNT, BN_CLICKED);
      ASSERT_TRUE(AnswerInput(s, "データ数", lpCount)) << nTab;
    }
    ASSERT_EQ(4, ListCount(hPage, nList)) << nTab;
    std::string strNew = RowText(hPage, nList, 2);
    SendDlgItemMessageA(hPage, nList, LB_SETSEL, TRUE, 0);
    SendDlgItemMessageA(hPage, nList, LB_SETSEL, TRUE, 1);
    Send(hPage, nList, LBN_SELCHANGE);
    Send(hPage, IDC_DB_CLEAR, BN_CLICKED);
    EXPECT_EQ(strNew, RowText(hPage, nList, 0)) << nTab;
    EXPECT_EQ(strNew, RowText(hPage, nList, 1)) << nTab;
    // One record: a cut keeps it.
    Command(hPage, IDC_DB_COUNT, BN_CLICKED);
    ASSERT_TRUE(AnswerInput(s, "データ数", "1")) << nTab;
    stagedrive::Activate(s.hSheet);
    ClickLine(hPage, nList, 0);
    stagedrive::CtrlKey('X');
    EXPECT_EQ(2, ListCount(hPage, nList)) << nTab;
    // The right-click menu opens on a row.
    RECT rc = {};
    GetWindowRect(GetDlgItem(hPage, nList), &rc);
    int nItem = (int)SendDlgItemMessageA(hPage, nList, LB_GETITEMHEIGHT, 0, 0);
    POINT pt = {rc.left + 20, rc.top + 2 + nItem / 2};
    guikit::Pump(200);
    stagedrive::RightDrag(pt, pt);
    HWND hMenu = ShownMenu(s.e.pi.dwProcessId);
    EXPECT_NE(nullptr, hMenu) << nTab;
    if (hMenu) CloseMenu(hMenu);
  }
  s.CancelAndQuit();
}

// The condition list of a battle-AI entry: Ctrl+I inserts, Ctrl+C and Ctrl+V copy,
// Delete removes, and a right click selects the row under the pointer and opens the
// menu there, whose "削除" removes it.
TEST(DatabaseEnemy, BattleAIConditionKeysAndMenu) {
  std::string dir = stagedrive::StageProject("editor_db_battleai_keys");
  {
    VECTOR_CLASS<cEnemy> enemies = LoadTable<cEnemy>(dir, PP_ENEMY);
    ASSERT_GE(enemies.Size(), 2);
    cBattleAI ai;
    cBattleAICond cond;
    cond.m_nValue = 7;
    ai.m_Conds.PushBack(cond);
    enemies.At(1).m_BattleAI.Clear();
    enemies.At(1).m_BattleAI.PushBack(ai);
    ASSERT_EQ(1, SaveVectorFile(&enemies, Path(dir, PP_ENEMY).c_str()));
  }
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(TAB_ENEMY);
  HWND hPage = s.Page();
  SelectLine(hPage, IDC_DBENEMY_AI, 0);
  Command(hPage, IDC_DBENEMY_AI_EDIT, BN_CLICKED);
  HWND hAI = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "戦闘AI");
  ASSERT_NE(nullptr, hAI);
  auto count = [&] { return ListCount(hAI, IDC_BATTLEAI_CONDS) - 1; };
  ASSERT_EQ(1, count());
  stagedrive::Activate(hAI);
  ClickLine(hAI, IDC_BATTLEAI_CONDS, 0);
  stagedrive::CtrlKey('C');
  stagedrive::CtrlKey('V');
  EXPECT_TRUE(stagedrive::Becomes(2, count, "conditions"));
  EXPECT_EQ("自分 の HP が 7 である", ListLine(hAI, IDC_BATTLEAI_CONDS, 1));
  stagedrive::CtrlKey('I');
  EXPECT_TRUE(stagedrive::Becomes(3, count, "conditions"));
  stagedrive::TapKey(VK_DELETE);
  EXPECT_TRUE(stagedrive::Becomes(2, count, "conditions"));
  // Right click on row 1, menu "削除" (the last item).
  RECT rc = {};
  GetWindowRect(GetDlgItem(hAI, IDC_BATTLEAI_CONDS), &rc);
  int nItem = (int)SendDlgItemMessageA(hAI, IDC_BATTLEAI_CONDS, LB_GETITEMHEIGHT, 0, 0);
  POINT pt = {rc.left + 20, rc.top + 2 + nItem + nItem / 2};
  stagedrive::RightDrag(pt, pt);
  HWND hMenu = ShownMenu(s.e.pi.dwProcessId);
  ASSERT_NE(nullptr, hMenu);
  EXPECT_EQ(1, (int)SendDlgItemMessageA(hAI, IDC_BATTLEAI_CONDS, LB_GETCARETINDEX, 0, 0));
  RECT rcMenu = {};
  GetWindowRect(hMenu, &rcMenu);
  stagedrive::Click(POINT{rcMenu.left + 20, rcMenu.bottom - 10});
  EXPECT_TRUE(stagedrive::Becomes(1, count, "conditions"));
  launch::Answer(hAI, IDC_DLG_OK);
  guikit::Pump(200);
  s.Press(kApplyButton);
  EXPECT_EQ(1, LoadTable<cEnemy>(dir, PP_ENEMY).At(1).m_BattleAI.At(0).m_Conds.Size());
  s.CancelAndQuit();
}

// The element dialog opens centred on the element list, like the sheet's other
// small editors.
TEST(DatabaseSystem, ElementDialogOpensCentredOnTheList) {
  std::string dir = stagedrive::StageProject("editor_db_elem_place");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(TAB_ELEMENTS);
  HWND hPage = s.Page();
  SelectLine(hPage, IDC_SYS4_ELEMENTS, 0);
  Command(hPage, IDC_SYS4_EDIT, BN_CLICKED);
  HWND hElem = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "属性の種類");
  ASSERT_NE(nullptr, hElem);
  RECT rcDlg = {}, rcList = {};
  GetWindowRect(hElem, &rcDlg);
  GetWindowRect(GetDlgItem(hPage, IDC_SYS4_ELEMENTS), &rcList);
  EXPECT_NEAR((rcList.left + rcList.right) / 2, (rcDlg.left + rcDlg.right) / 2, 2);
  EXPECT_NEAR((rcList.top + rcList.bottom) / 2, (rcDlg.top + rcDlg.bottom) / 2, 2);
  launch::Answer(hElem, IDC_DLG_CANCEL);
  s.CancelAndQuit();
}

// A common variable renamed on the party-variable page is in GValInfo.dat at once.
TEST(DatabasePartyVal, RenameWritesTheVariableNamesAtOnce) {
  std::string dir = stagedrive::StageProject("editor_db_ptval_rename");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(TAB_PTVAL);
  HWND hPage = s.Page();
  SelectLine(hPage, IDC_DBPTVAL_LIST, 0);
  int nVar = (int)SendDlgItemMessageA(hPage, IDC_DBPTVAL_COMMONVAR, CB_GETCURSEL, 0, 0) + 1;
  ASSERT_GT(nVar, 0);
  Command(hPage, IDC_DBPTVAL_RENAME, BN_CLICKED);
  ASSERT_TRUE(AnswerInput(s, "変数名の入力", "所持金"));
  // The save follows the answer on the editor's own thread: the file is read until
  // it holds the new name.
  VECTOR_CLASS<cGValInfo> names;
  for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < 20000; Sleep(50)) {
    if (LoadVectorFile(&names, Path(dir, PP_GVAL_INFO).c_str()) == 1 && names.Size() > nVar &&
        names.At(nVar).m_strName == "所持金")
      break;
  }
  ASSERT_EQ(1, LoadVectorFile(&names, Path(dir, PP_GVAL_INFO).c_str()));
  ASSERT_GT(names.Size(), nVar);
  EXPECT_EQ("所持金", names.At(nVar).m_strName);
  s.CancelAndQuit();
}

// A class renamed on the class page shows under its new name in the ally page's
// class list before any Apply.
TEST(DatabaseFriend, ClassListShowsARenamedClassAtOnce) {
  std::string dir = stagedrive::StageProject("editor_db_class_rename");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  SelectLine(s.Page(), IDC_DBCLASS_LIST, 0);
  SetDlgItemTextA(s.Page(), IDC_DBCLASS_NAME, "Paladin");
  guikit::Pump(200);
  s.SelectTab(1);
  EXPECT_EQ("001 Paladin", ComboLine(s.Page(), IDC_DBCHARA_CLASS, 0));
  s.CancelAndQuit();
}

// A class slot naming a category its type no longer has shows the type's first
// category and stores 0.
TEST(DatabaseClass, SlotOfARemovedCategoryShowsTheFirstAndStoresZero) {
  std::string dir = stagedrive::StageProject("editor_db_class_slot");
  kit::GlobalTablesScope tables;
  ASSERT_EQ(1, LoadSkillLists(Path(dir, PP_SKILL).c_str()));
  ASSERT_GT(g_SkillLists.At(0).m_Categs.Size(), 0);
  {
    VECTOR_CLASS<cClass> classes = LoadTable<cClass>(dir, PP_CLASS);
    cClass& c = classes.At(1);
    if (c.m_OrgSlots.Size() < 1) c.m_OrgSlots.Resize(1);
    cSlot slot;
    slot.m_bAllCategs = 0;
    cAcqCond cond;
    cond.m_nCateg = 99;
    slot.m_AcqConds.PushBack(cond);
    c.m_OrgSlots.At(0).m_Slots.Clear();
    c.m_OrgSlots.At(0).m_Slots.PushBack(slot);
    ASSERT_EQ(1, SaveVectorFile(&classes, Path(dir, PP_CLASS).c_str()));
  }
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  HWND hPage = s.Page();
  SelectLine(hPage, IDC_DBCLASS_LIST, 0);
  const cSkillList& type = g_SkillLists.At(0);
  EXPECT_EQ(type.m_strName + " - " + type.m_Categs.At(0).m_strName + " ", ListLine(hPage, IDC_DBCLASS_SLOTS, 0));
  SetDlgItemTextA(hPage, IDC_DBCLASS_NAME, "Changed");
  guikit::Pump(200);
  s.Press(kApplyButton);
  VECTOR_CLASS<cClass> classes = LoadTable<cClass>(dir, PP_CLASS);
  const cOrgSlotList& slots = classes.At(1).m_OrgSlots.At(0);
  ASSERT_EQ(1, slots.m_Slots.Size());
  ASSERT_EQ(1, slots.m_Slots.At(0).m_AcqConds.Size());
  EXPECT_EQ(0, slots.m_Slots.At(0).m_AcqConds.At(0).m_nCateg);
  s.CancelAndQuit();
}

}  // namespace
