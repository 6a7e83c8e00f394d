// The database sheet's skill-type page with its category and slot dialogs, and
// the class page's sense and own-slot dialogs.
#include <windows.h>

#include <string>
#include <vector>

#include "model/globals.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbskill_rc.h"
#include "resources/editor/input_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/guikit/procdrive.h"
#include "tests/kit/globals_scope.h"

namespace {

using namespace dbsheet;
using namespace procdrive;

const int kSkillTab = 3;

std::vector<std::string> Lines(HWND hDlg, int nListId) {
  std::vector<std::string> v;
  int n = (int)SendDlgItemMessageA(hDlg, nListId, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; ++i) v.push_back(ListLine(hDlg, nListId, i));
  return v;
}


// Runs the number dialog with the caption opened by a command, entering lpValue.
bool EnterNumber(Sheet& s, HWND hDlg, int nButton, const char* lpCaption, const char* lpValue) {
  Command(hDlg, nButton, BN_CLICKED);
  HWND hInput = WaitDialogWith(s.e.pi.dwProcessId, lpCaption, IDC_INPUT_EDIT);
  if (!hInput) return false;
  SetDlgItemTextA(hInput, IDC_INPUT_EDIT, lpValue);
  launch::Answer(hInput, IDC_OK);
  guikit::Pump(200);
  return true;
}

// Opens the slot dialog on a slot of the page's current skill type.
HWND OpenSlot(Sheet& s, HWND hPage, int nLine) {
  SelectLine(hPage, IDC_DBSKILL_SLOTS, nLine);
  Command(hPage, IDC_DBSKILL_SLOT_EDIT, BN_CLICKED);
  return WaitDialogWith(s.e.pi.dwProcessId, "スロット", IDC_SLOT_CONDS);
}

struct SkillPage : Sheet {
  std::string m_strDir;
  HWND hPage = nullptr;
  explicit SkillPage(const std::string& dir) : Sheet(dir), m_strDir(dir) {
    if (!hSheet) return;
    SelectTab(kSkillTab);
    hPage = Page();
  }
  ~SkillPage() {
    if (IsWindow(hSheet)) {
      Press(IDCANCEL);
      WaitClosed();
    }
    e.Quit();
  }
  cSkillList Saved(int nType) {
    Press(kApplyButton);
    VECTOR_CLASS<cSkillList> types = LoadTable<cSkillList>(m_strDir, PP_SKILL);
    return nType < types.Size() ? types.At(nType) : cSkillList();
  }
};

TEST(DatabaseSkillType, SampleSlotRowsAndSlotTypeEnables) {
  SkillPage s(stagedrive::StageProject("editor_db_slots"));
  ASSERT_NE(nullptr, s.hPage);
  EXPECT_EQ((std::vector<std::string>{"1 スキル", "2 アイテム", std::string(64, '-')}), Lines(s.hPage, IDC_DBSKILL_LIST));
  EXPECT_EQ((std::vector<std::string>{"1 無制限", "2 無制限", "3 無制限", "4 剣 槍 弓 体 ", "5 炎 雷 癒 ",
                                      std::string(64, '-')}),
            Lines(s.hPage, IDC_DBSKILL_SLOTS));
  const int kSlotCtrls[] = {IDC_DBSKILL_SLOTS, IDC_DBSKILL_SLOT_ADD, IDC_DBSKILL_SLOT_EDIT, IDC_DBSKILL_SLOT_CLEAR,
                            IDC_DBSKILL_SLOT_COUNT};
  for (int nType : {1, 2, 0}) {
    SendDlgItemMessageA(s.hPage, IDC_DBSKILL_SLOTTYPE, CB_SETCURSEL, nType, 0);
    Send(s.hPage, IDC_DBSKILL_SLOTTYPE, CBN_SELCHANGE);
    for (int nId : kSlotCtrls) EXPECT_EQ(nType == 0, Enabled(s.hPage, nId)) << nType << " " << nId;
    cSkillList saved = s.Saved(0);
    EXPECT_EQ(nType, saved.m_nSlotType);
    EXPECT_EQ(5, saved.m_Slots.Size()) << "the slots stay";
  }
}

TEST(DatabaseSkillType, NewTypesTakeTheDefaultsUpToSixteen) {
  SkillPage s(stagedrive::StageProject("editor_db_newtype"));
  ASSERT_NE(nullptr, s.hPage);
  Send(s.hPage, IDC_DB_ADD, BN_CLICKED);
  EXPECT_EQ("スロット数とカテゴリーの制限無し", ItemText(s.hPage, IDC_DBSKILL_SLOTTYPE));
  EXPECT_EQ("覚える", ItemText(s.hPage, IDC_DBSKILL_MENUNAME));
  EXPECT_EQ("センス", ItemText(s.hPage, IDC_DBSKILL_SENSENAME));
  cSkillList expected;
  expected.m_nIndex = 2;
  cSkillList saved = s.Saved(2);
  EXPECT_TRUE(saved.IsEqual(&expected)) << "a new type has the defaults";
  EXPECT_EQ(200, saved.m_nReserveCount);
  // The number dialog keeps the count within 1..16; a 17th type is refused.
  ASSERT_TRUE(EnterNumber(s, s.hPage, IDC_DB_COUNT, "データ数", "17"));
  EXPECT_EQ(17u, Lines(s.hPage, IDC_DBSKILL_LIST).size());
  Send(s.hPage, IDC_DB_ADD, BN_CLICKED);
  EXPECT_EQ(17u, Lines(s.hPage, IDC_DBSKILL_LIST).size());
  // Copy and paste on the focused list: refused at 16 types.
  stagedrive::Activate(s.hSheet);
  HWND hList = GetDlgItem(s.hPage, IDC_DBSKILL_LIST);
  RECT rc = {};
  GetWindowRect(hList, &rc);
  stagedrive::Click(POINT{rc.left + 20, rc.top + 5});
  stagedrive::CtrlKey('C');
  stagedrive::CtrlKey('V');
  // The keys are handled in order: once Down has moved the caret, the paste was handled.
  stagedrive::TapKey(VK_DOWN);
  EXPECT_TRUE(stagedrive::Becomes(1, [&] { return (int)SendMessageA(hList, LB_GETCARETINDEX, 0, 0); }, "caret"));
  EXPECT_EQ(17u, Lines(s.hPage, IDC_DBSKILL_LIST).size());
  s.Press(kApplyButton);
  VECTOR_CLASS<cSkillList> types = LoadTable<cSkillList>(s.m_strDir, PP_SKILL);
  ASSERT_EQ(16, types.Size());
  for (int i = 0; i < types.Size(); ++i) EXPECT_EQ(i, types.At(i).m_nIndex) << "types are numbered by position";
  EXPECT_EQ("スキル", types.At(0).m_strName);
}

// A cleared type has no menu texts or scene flags: the controls show empty and
// keep nothing typed into them.
TEST(DatabaseSkillType, ClearedTypeShowsEmptyMenusAndKeepsNothing) {
  SkillPage s(stagedrive::StageProject("editor_db_cleartype"));
  ASSERT_NE(nullptr, s.hPage);
  Send(s.hPage, IDC_DB_CLEAR, BN_CLICKED);
  for (int nId : {IDC_DBSKILL_MENUNAME, IDC_DBSKILL_MENUNAME + 6, IDC_DBSKILL_LEARN1, IDC_DBSKILL_SELL2})
    EXPECT_EQ("", ItemText(s.hPage, nId)) << nId;
  for (int nId : {IDC_DBSKILL_MENUSHOW, IDC_DBSKILL_SCENE_ALL, IDC_DBSKILL_SCENE_BATTLESTOCK})
    EXPECT_EQ(BST_UNCHECKED, (int)SendDlgItemMessageA(s.hPage, nId, BM_GETCHECK, 0, 0)) << nId;
  SetDlgItemTextA(s.hPage, IDC_DBSKILL_MENUNAME, "abc");
  Click(s.hPage, IDC_DBSKILL_SCENE_ALL);
  cSkillList saved = s.Saved(0);
  EXPECT_EQ("", saved.m_strName);
  EXPECT_EQ(0, saved.m_MenuCmds.Size());
  EXPECT_EQ(0, saved.m_SceneFlags.Size());
  EXPECT_EQ(0, saved.m_Categs.Size());
  // A new type afterwards binds its own entries again.
  Send(s.hPage, IDC_DB_ADD, BN_CLICKED);
  SetDlgItemTextA(s.hPage, IDC_DBSKILL_MENUNAME, "習う");
  EXPECT_EQ("習う", s.Saved(2).m_MenuCmds.At(0).m_strName);
}

TEST(DatabaseSkillType, SlotDialogEditsConditionsAndCancelKeepsThem) {
  SkillPage s(stagedrive::StageProject("editor_db_slotdlg"));
  ASSERT_NE(nullptr, s.hPage);
  HWND hSlot = OpenSlot(s, s.hPage, 3);
  ASSERT_NE(nullptr, hSlot);
  EXPECT_EQ((std::vector<std::string>{"1 剣", "2 槍", "3 弓", "4 体", std::string(64, '-')}),
            Lines(hSlot, IDC_SLOT_CONDS));
  EXPECT_EQ("1 剣", ItemText(hSlot, IDC_SLOT_INSERTCATEG)) << "insertion starts on the first category";
  // The unlimited flag disables the conditions and keeps them.
  Click(hSlot, IDC_SLOT_UNLIMITED);
  guikit::Pump(200);
  for (int nId : {IDC_SLOT_CONDS, IDC_SLOT_INSERTCATEG, IDC_SLOT_INSERT, IDC_SLOT_DELETE})
    EXPECT_FALSE(Enabled(hSlot, nId)) << nId;
  launch::Answer(hSlot, IDC_DLG_OK);
  cSkillList saved = s.Saved(0);
  EXPECT_EQ(1, saved.m_Slots.At(3).m_bAllCategs);
  EXPECT_EQ(4, saved.m_Slots.At(3).m_AcqConds.Size());
  EXPECT_EQ("4 無制限", ListLine(s.hPage, IDC_DBSKILL_SLOTS, 3));
  // Insert 雷 before the first condition, delete the last: Cancel keeps all.
  for (int nButton : {IDC_DLG_CANCEL, IDC_DLG_OK}) {
    hSlot = OpenSlot(s, s.hPage, 4);
    ASSERT_NE(nullptr, hSlot);
    SendDlgItemMessageA(hSlot, IDC_SLOT_INSERTCATEG, CB_SETCURSEL, 4, 0);
    Send(hSlot, IDC_SLOT_INSERTCATEG, CBN_SELCHANGE);
    SelectLine(hSlot, IDC_SLOT_CONDS, 0);
    Send(hSlot, IDC_SLOT_INSERT, BN_CLICKED);
    SelectLine(hSlot, IDC_SLOT_CONDS, 3);
    Send(hSlot, IDC_SLOT_DELETE, BN_CLICKED);
    EXPECT_EQ((std::vector<std::string>{"1 雷", "2 炎", "3 雷", std::string(64, '-')}), Lines(hSlot, IDC_SLOT_CONDS));
    launch::Answer(hSlot, nButton);
    const char* lpRow = nButton == IDC_DLG_OK ? "5 雷 炎 雷 " : "5 炎 雷 癒 ";
    EXPECT_EQ(lpRow, ListLine(s.hPage, IDC_DBSKILL_SLOTS, 4)) << nButton;
  }
  saved = s.Saved(0);
  ASSERT_EQ(3, saved.m_Slots.At(4).m_AcqConds.Size());
  EXPECT_EQ(4, saved.m_Slots.At(4).m_AcqConds.At(0).m_nCateg);
  EXPECT_EQ(3, saved.m_Slots.At(4).m_AcqConds.At(1).m_nCateg);
}

// Cutting categories turns conditions on removed ones into conditions on the
// first category; the file holds none past the count.
TEST(DatabaseSkillType, ConditionsOnRemovedCategoriesShowTheFirst) {
  SkillPage s(stagedrive::StageProject("editor_db_categcut"));
  ASSERT_NE(nullptr, s.hPage);
  ASSERT_TRUE(EnterNumber(s, s.hPage, IDC_DBSKILL_CATEG_COUNT, "データ数", "2"));
  EXPECT_EQ((std::vector<std::string>{"1 剣", "2 槍", std::string(64, '-')}), Lines(s.hPage, IDC_DBSKILL_CATEGS));
  EXPECT_EQ("4 剣 槍 剣 剣 ", ListLine(s.hPage, IDC_DBSKILL_SLOTS, 3));
  EXPECT_EQ("5 剣 剣 剣 ", ListLine(s.hPage, IDC_DBSKILL_SLOTS, 4));
  cSkillList saved = s.Saved(0);
  ASSERT_EQ(2, saved.m_Categs.Size());
  for (const cSlot& slot : saved.m_Slots)
    for (const cAcqCond& cond : slot.m_AcqConds) EXPECT_LT(cond.m_nCateg, 2);
}

TEST(DatabaseSkillType, CategoryDialogEditsNameSymbolAndRate) {
  SkillPage s(stagedrive::StageProject("editor_db_categ"));
  ASSERT_NE(nullptr, s.hPage);
  for (int nButton : {IDC_DLG_CANCEL, IDC_DLG_OK}) {
    SelectLine(s.hPage, IDC_DBSKILL_CATEGS, 1);
    Command(s.hPage, IDC_DBSKILL_CATEG_EDIT, BN_CLICKED);
    HWND hCateg = WaitDialogWith(s.e.pi.dwProcessId, "カテゴリー", IDC_CATEG_RATE);
    ASSERT_NE(nullptr, hCateg);
    EXPECT_EQ("槍", ItemText(hCateg, IDC_CATEG_NAME));
    EXPECT_EQ("1", ItemText(hCateg, IDC_CATEG_SYMBOL));
    EXPECT_EQ("1.0", ItemText(hCateg, IDC_CATEG_RATE));
    SetDlgItemTextA(hCateg, IDC_CATEG_NAME, "斧");
    SetDlgItemTextA(hCateg, IDC_CATEG_RATE, "2.5");
    SendDlgItemMessageA(hCateg, IDC_CATEG_SYMBOL, CB_SETCURSEL, 5, 0);
    Send(hCateg, IDC_CATEG_SYMBOL, CBN_SELCHANGE);
    launch::Answer(hCateg, nButton);
  }
  EXPECT_EQ("2 斧", ListLine(s.hPage, IDC_DBSKILL_CATEGS, 1));
  EXPECT_EQ("4 剣 斧 弓 体 ", ListLine(s.hPage, IDC_DBSKILL_SLOTS, 3));
  cCateg categ = s.Saved(0).m_Categs.At(1);
  EXPECT_EQ("斧", categ.m_strName);
  EXPECT_EQ(5, categ.m_nSymbol);
  EXPECT_DOUBLE_EQ(2.5, categ.m_dRate);
}

// A symbol image narrower than one cell: the symbol lists are empty and OK keeps
// the symbols.
TEST(DatabaseSkillType, NoSymbolCells) {
  std::string dir = stagedrive::StageProject("editor_db_nosymbol");
  std::string strRows;
  for (int y = 0; y < 8; ++y) strRows += std::string(1, '\0') + std::string(8 * 3, '\x7f');
  std::string png = guikit::MakePng(8, 8, 8, 2, strRows);
  HANDLE h = CreateFileA((dir + "\\image\\Symbol.png").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, png.data(), (DWORD)png.size(), &n, nullptr));
  CloseHandle(h);
  SkillPage s(dir);
  ASSERT_NE(nullptr, s.hPage);
  SelectLine(s.hPage, IDC_DBSKILL_CATEGS, 1);
  Command(s.hPage, IDC_DBSKILL_CATEG_EDIT, BN_CLICKED);
  HWND hCateg = WaitDialogWith(s.e.pi.dwProcessId, "カテゴリー", IDC_CATEG_RATE);
  ASSERT_NE(nullptr, hCateg);
  EXPECT_EQ(0, (int)SendDlgItemMessageA(hCateg, IDC_CATEG_SYMBOL, CB_GETCOUNT, 0, 0));
  launch::Answer(hCateg, IDC_DLG_OK);
  HWND hSlot = OpenSlot(s, s.hPage, 4);
  ASSERT_NE(nullptr, hSlot);
  EXPECT_EQ(0, (int)SendDlgItemMessageA(hSlot, IDC_SLOT_SYMBOL, CB_GETCOUNT, 0, 0));
  launch::Answer(hSlot, IDC_DLG_OK);
  cSkillList saved = s.Saved(0);
  EXPECT_EQ(1, saved.m_Categs.At(1).m_nSymbol);
  EXPECT_EQ(8, saved.m_Slots.At(4).m_nSymbol);
}

// In a type without categories "挿入" adds no condition.
TEST(DatabaseSkillType, NoConditionWithoutCategories) {
  SkillPage s(stagedrive::StageProject("editor_db_nocateg"));
  ASSERT_NE(nullptr, s.hPage);
  // A cleared type has no categories; a slot added to it takes no condition.
  Send(s.hPage, IDC_DB_CLEAR, BN_CLICKED);
  Send(s.hPage, IDC_DBSKILL_SLOT_ADD, BN_CLICKED);
  HWND hSlot = OpenSlot(s, s.hPage, 0);
  ASSERT_NE(nullptr, hSlot);
  Click(hSlot, IDC_SLOT_UNLIMITED);
  guikit::Pump(200);
  Send(hSlot, IDC_SLOT_INSERT, BN_CLICKED);
  EXPECT_EQ(1, (int)SendDlgItemMessageA(hSlot, IDC_SLOT_CONDS, LB_GETCOUNT, 0, 0)) << "only the append line";
  launch::Answer(hSlot, IDC_DLG_OK);
  EXPECT_EQ("1 ", ListLine(s.hPage, IDC_DBSKILL_SLOTS, 0));
  cSkillList saved = s.Saved(0);
  ASSERT_EQ(1, saved.m_Slots.Size());
  EXPECT_EQ(0, saved.m_Slots.At(0).m_AcqConds.Size());
}

// The class page's sense and own-slot dialogs: Cancel changes nothing, OK writes
// the class and Apply stores it in Class.dat.
TEST(DatabaseClass, SenseAndOwnSlotDialogs) {
  std::string dir = stagedrive::StageProject("editor_db_sense");
  // Classes fit their tables to the skill types as they load.
  kit::GlobalTablesScope tables;
  ASSERT_EQ(1, LoadSkillLists(Path(dir, PP_SKILL).c_str()));
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  DWORD pid = s.e.pi.dwProcessId;
  HWND hPage = s.Page();
  cClass before = LoadTable<cClass>(dir, PP_CLASS).At(1);
  for (int nButton : {IDC_DLG_CANCEL, IDC_DLG_OK}) {
    SelectLine(hPage, IDC_DBCLASS_SENSE, 0);
    Command(hPage, IDC_DBCLASS_SENSE_EDIT, BN_CLICKED);
    HWND hSense = WaitDialogWith(pid, "センス", IDC_SENSE_LIST);
    ASSERT_NE(nullptr, hSense);
    SelectLine(hSense, IDC_SENSE_LIST, 0);
    ASSERT_TRUE(EnterNumber(s, hSense, IDC_SENSE_EDIT, "センス", "7"));
    EXPECT_EQ("1 剣 7", ListLine(hSense, IDC_SENSE_LIST, 0));
    launch::Answer(hSense, nButton);
    guikit::Pump(200);
    EXPECT_EQ(nButton == IDC_DLG_OK, ListLine(hPage, IDC_DBCLASS_SENSE, 0).find("剣7 ") != std::string::npos)
        << ListLine(hPage, IDC_DBCLASS_SENSE, 0);

    SelectLine(hPage, IDC_DBCLASS_SLOTS, 0);
    Command(hPage, IDC_DBCLASS_SLOTS_EDIT, BN_CLICKED);
    HWND hOrg = WaitDialogWith(pid, "スロット", IDC_ORGSLOT_OWN);
    ASSERT_NE(nullptr, hOrg);
    EXPECT_FALSE(Enabled(hOrg, IDC_ORGSLOT_LIST));
    Click(hOrg, IDC_ORGSLOT_OWN);
    guikit::Pump(200);
    EXPECT_TRUE(Enabled(hOrg, IDC_ORGSLOT_LIST));
    EXPECT_TRUE(Enabled(hOrg, IDC_DBSKILL_SLOT_COUNT));
    // A slot edited and cancelled in the slot dialog stays as it was.
    SelectLine(hOrg, IDC_ORGSLOT_LIST, 0);
    Command(hOrg, IDC_DBSKILL_SLOT_EDIT, BN_CLICKED);
    HWND hSlot = WaitDialogWith(pid, "スロット", IDC_SLOT_CONDS);
    ASSERT_NE(nullptr, hSlot);
    Click(hSlot, IDC_SLOT_UNLIMITED);
    launch::Answer(hSlot, IDC_DLG_CANCEL);
    EXPECT_EQ("1 無制限", ListLine(hOrg, IDC_ORGSLOT_LIST, 0));
    launch::Answer(hOrg, nButton);

    s.Press(kApplyButton);
    cClass after = LoadTable<cClass>(dir, PP_CLASS).At(1);
    if (nButton == IDC_DLG_CANCEL) {
      EXPECT_TRUE(after.m_Sense.IsEqual(before.m_Sense)) << "cancel keeps the sense";
      EXPECT_EQ(before.m_OrgSlots.At(0).m_bOwnSlots, after.m_OrgSlots.At(0).m_bOwnSlots);
    } else {
      EXPECT_EQ(7, after.m_Sense.At(0).At(0));
      EXPECT_EQ(1, after.m_OrgSlots.At(0).m_bOwnSlots);
      EXPECT_EQ(1, after.m_OrgSlots.At(0).m_Slots.At(0).m_bAllCategs);
    }
  }
  s.Press(IDCANCEL);
  ASSERT_TRUE(s.WaitClosed());
  s.e.Quit();
}

}  // namespace
