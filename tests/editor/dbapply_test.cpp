// Apply of the database sheet as a user meets it: only a change enables 適用, and
// after Apply the keyboard goes on where it was.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string>

#include "editor/database/propdatabase.h"
#include "model/globals.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbrules_rc.h"
#include "resources/editor/dbskill_rc.h"
#include "resources/editor/dbsystem_rc.h"
#include "tests/editor/dbsheet.h"

namespace {

using namespace dbsheet;

const int kClassTab = 0;
const int kAllyTab = 1;
const int kSkillTypeTab = 3;
const int kLandTab = 5;
const int kPartyValTab = 6;
const int kSystem4Tab = 18;

// Showing a page loads its controls, after an Apply all of them anew: none of that
// enables 適用, on a page shown for the first time or again.
TEST(DatabaseApply, ShowingAnyPageAfterAnApplyLeavesApplyDisabled) {
  std::string dir = stagedrive::StageProject("editor_db_apply_pages");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  HWND hApply = GetDlgItem(s.hSheet, kApplyButton);
  auto visitAll = [&](const char* lpWhen) {
    for (int nTab = 0; nTab < DB_PAGE_COUNT; ++nTab) {
      s.SelectTab(nTab);
      EXPECT_FALSE(IsWindowEnabled(hApply)) << "tab " << nTab << " shown " << lpWhen;
    }
  };
  visitAll("first");
  s.SelectTab(kAllyTab);
  SetDlgItemTextA(s.Page(), IDC_DB_INIT_HP, "77");
  ASSERT_TRUE(stagedrive::Becomes(true, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 after a change"));
  s.Press(kApplyButton);
  ASSERT_TRUE(stagedrive::Becomes(false, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 after Apply"));
  std::string strClassFile = guikit::ReadFileBytes(Path(dir, PP_CLASS));
  visitAll("after an Apply");
  guikit::Pump(300);
  EXPECT_FALSE(IsWindowEnabled(hApply)) << "after the last tab";
  EXPECT_EQ(strClassFile, guikit::ReadFileBytes(Path(dir, PP_CLASS)));
  s.CancelAndQuit();
}

// Alt+A, or a click on 適用, leaves the focus and the caret where they were:
// typing goes on at the edit's end, and Enter presses OK, which closes the sheet
// with what was typed. The class page's HP and the skill-type page's name.
TEST(DatabaseApply, TypingGoesOnAfterApplyAndEnterPressesOk) {
  struct CASE {
    const char* lpName;
    int nTab;
    int nEditId;
    const char* lpStart;
    std::string (*lpfnStored)(const std::string& dir);
  };
  const CASE kCases[] = {
      {"class_hp", kClassTab, IDC_DB_INIT_HP, "30",
       [](const std::string& dir) { return std::to_string(LoadTable<cClass>(dir, PP_CLASS).At(1).m_nInit[0]); }},
      {"skill_type_name", kSkillTypeTab, IDC_DBSKILL_NAME, "ab",
       [](const std::string& dir) { return LoadTable<cSkillList>(dir, PP_SKILL).At(0).m_strName; }},
  };
  for (const CASE& c : kCases) {
    for (bool bClickApply : {false, true}) {
      SCOPED_TRACE(std::string(c.lpName) + (bClickApply ? ", a click on 適用" : ", Alt+A"));
      std::string dir = stagedrive::StageProject(std::string("editor_db_apply_") + c.lpName + (bClickApply ? "_click" : "_alta"));
      Sheet s(dir);
      ASSERT_NE(nullptr, s.hSheet);
      s.SelectTab(c.nTab);
      TypeAroundApply(s.hSheet, GetDlgItem(s.Page(), c.nEditId), bClickApply, c.lpStart, '5', '6');
      if (HasFatalFailure()) return;
      EXPECT_EQ(std::string(c.lpStart) + "5", c.lpfnStored(dir)) << "what Apply stored";
      stagedrive::TapKey(VK_RETURN);
      ASSERT_TRUE(s.WaitClosed()) << "Enter closes the sheet";
      EXPECT_EQ(std::string(c.lpStart) + "56", c.lpfnStored(dir)) << "what OK stored";
      s.e.Quit();
    }
  }
}

// A click into a list and End move its selection and change nothing: 適用 stays
// disabled. A change to the page still enables it.
TEST(DatabaseApply, SelectingInAListLeavesApplyDisabled) {
  struct CASE {
    const char* lpName;
    int nTab;
    int nListId;
    int nEditId;
  };
  const CASE kCases[] = {
      {"terrain list", kLandTab, IDC_DBLAND_LIST, IDC_DBLAND_NAME},
      {"terrain rates", kLandTab, IDC_DBLAND_RATES, IDC_DBLAND_NAME},
      {"class list", kClassTab, IDC_DBCLASS_LIST, IDC_DB_INIT_HP},
      {"class resistances", kClassTab, IDC_DBCLASS_RESIST, IDC_DB_INIT_HP},
      {"party variables", kPartyValTab, IDC_DBPTVAL_LIST, IDC_DBPTVAL_MIN},
      {"elements", kSystem4Tab, IDC_SYS4_ELEMENTS, IDC_SYS4_TRANS_R},
  };
  std::string dir = stagedrive::StageProject("editor_db_apply_select");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  HWND hApply = GetDlgItem(s.hSheet, kApplyButton);
  auto applyEnabled = [&] { return IsWindowEnabled(hApply) != FALSE; };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.lpName);
    s.SelectTab(c.nTab);
    HWND hList = GetDlgItem(s.Page(), c.nListId);
    int nLast = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0) - 1;
    ASSERT_GT(nLast, 1) << "lines of the list";
    ClickLine(s.Page(), c.nListId, 1);
    ASSERT_TRUE(stagedrive::Becomes(hList, [&] { return FocusOf(hList); }, "the focus after a click on the list"));
    ASSERT_TRUE(stagedrive::Becomes(1, [&] { return (int)SendMessageA(hList, LB_GETCARETINDEX, 0, 0); },
                                    "the line clicked"));
    stagedrive::TapKey(VK_END);
    ASSERT_TRUE(stagedrive::Becomes(nLast, [&] { return (int)SendMessageA(hList, LB_GETCARETINDEX, 0, 0); },
                                    "the line after End"));
    EXPECT_FALSE(applyEnabled()) << "after a click and End";
    SetDlgItemTextA(s.Page(), c.nEditId, "7");
    ASSERT_TRUE(stagedrive::Becomes(true, applyEnabled, "適用 after a change"));
    s.Press(kApplyButton);
    ASSERT_TRUE(stagedrive::Becomes(false, applyEnabled, "適用 after Apply"));
  }
  s.CancelAndQuit();
}

}  // namespace
