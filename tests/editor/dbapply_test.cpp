// Apply of the database sheet as a user meets it: only a change enables 適用, and
// after Apply the keyboard goes on where it was.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string>

#include "editor/database/propdatabase.h"
#include "model/globals.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbskill_rc.h"
#include "tests/editor/dbsheet.h"

namespace {

using namespace dbsheet;

const int kClassTab = 0;
const int kAllyTab = 1;
const int kSkillTypeTab = 3;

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

}  // namespace
