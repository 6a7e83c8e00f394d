// Apply of the database sheet as a user meets it: only a change enables 適用, after
// Apply the keyboard goes on where it was, a name the Apply makes that something
// already takes is named and kept, and a link swapped in by another program moves
// nothing it leads to.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string>
#include <vector>

#include "base/path.h"
#include "editor/database/propdatabase.h"
#include "editor/project.h"
#include "model/globals.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbrules_rc.h"
#include "resources/editor/dbskill_rc.h"
#include "resources/editor/dbsystem_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/kit/tinydisk.h"
#include "tests/model/swaplink.h"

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

// A link to nothing (to a file beside the project that is not there) at a name the
// Apply makes beside the tables, put there while the sheet is open: the backups of
// a table, linked or copied, also of a table that had no old bytes (removed before
// the Apply), the note, and the temporaries of a table and of the note. The Apply
// puts nothing in place: one box names the table or the name, and the link; every
// table keeps its bytes, nothing else is left beside them, the link stays and
// nothing is made where it leads. With the link gone, the next 適用 stores the change.
TEST(DatabaseApply, ALinkToNothingAtANameTheApplyMakesIsNamedAndKept) {
  struct CASE {
    const char* lpName;    // in the database folder
    const char* lpFailed;  // the box's line of what was not saved
    bool bTemporary;       // the name is its temporary's
    bool bNoOldBytes;      // Class.dat removed before the Apply
  };
  const CASE kCases[] = {
      {"Class.dat.Replace.bak", "Class.dat.Replace.bak", false, false},
      {"Enemy.dat.Replace.bak", "Enemy.dat.Replace.bak", false, false},
      {"Class.dat.Replace.bak.tmp", "Class.dat.Replace.bak.tmp", false, false},
      {"Replace.dat", "Replace.dat", false, false},
      {"Class.dat.tmp", "Class.dat", true, false},
      {"Replace.dat.tmp", "Replace.dat", true, false},
      {"Class.dat.Replace.bak", "Class.dat.Replace.bak", false, true},
  };
  const std::string strBeside = guikit::OutputDir() + "\\editor_db_nothing_beside";
  ASSERT_TRUE(kit::RemoveHostTree(strBeside));
  ASSERT_TRUE(CreateDirectoryA(strBeside.c_str(), nullptr));
  const std::string strNothing = strBeside + "\\nothing.dat";
  const std::string strOutside = kit::HostTreeSums(strBeside);
  ASSERT_NE("", strOutside);
  ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\editor_db_nothing"));
  std::string dir = stagedrive::StageProject("editor_db_nothing");
  const std::string db = "data\\database\\";
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(kClassTab);
  HWND hApply = GetDlgItem(s.hSheet, kApplyButton);
  int nHp = 70;
  for (const CASE& c : kCases) {
    SCOPED_TRACE(std::string(c.lpName) + (c.bNoOldBytes ? ", Class.dat removed" : ""));
    const std::string strLink = dir + "\\" + db + c.lpName;
    ASSERT_TRUE(kit::MakeHostLink(strLink, strNothing));
    if (c.bNoOldBytes) {
      ASSERT_TRUE(DeleteFileA(Path(dir, PP_CLASS).c_str()));
    }
    const std::vector<std::string> before = TableBytes(dir);
    SetDlgItemTextA(s.Page(), IDC_DB_INIT_HP, std::to_string(++nHp).c_str());
    ASSERT_TRUE(stagedrive::Becomes(true, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 after a change"));
    guikit::PressButton(s.hSheet, kApplyButton);
    // The Apply's end: its box, or 適用 disabled by an Apply that put every table in place.
    HWND hBox = nullptr;
    stagedrive::Becomes(
        true,
        [&] {
          hBox = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "エラー", 0);
          return hBox || !IsWindowEnabled(hApply);
        },
        "the Apply's end", launch::kBusyBoundMs);
    if (!hBox) {
      ADD_FAILURE() << "no box; the tables changed: " << testing::PrintToString(ChangedTables(dir, before))
                    << "; the link " << (kit::RunHostShell("[ -L '" + kit::HostPath(strLink) + "' ]") ? "kept" : "gone");
      kit::RemoveHostTree(strLink);
      continue;
    }
    const std::string strName = db + c.lpName;
    EXPECT_EQ("次のファイルを保存できませんでした。\n" + db + c.lpFailed + "\n  " +
                  (c.bTemporary ? "一時ファイルの名前「" : "保存に使う名前「") + strName +
                  "」にリンクがあるため、保存できませんでした（そのまま残してあります）。",
              guikit::GetBoxText(hBox));
    launch::Answer(hBox, IDOK);
    EXPECT_EQ(nullptr, guikit::WaitProcessDialog(s.e.pi.dwProcessId, "エラー", 500)) << "the failure said once";
    EXPECT_EQ(std::vector<std::string>(), ChangedTables(dir, before)) << "every table keeps its bytes";
    EXPECT_EQ(std::vector<std::string>(), SaveLeftovers(dir));
    EXPECT_TRUE(kit::RunHostShell("[ -L '" + kit::HostPath(strLink) + "' ]")) << "the link kept";
    EXPECT_EQ(strOutside, kit::HostTreeSums(strBeside)) << "nothing made where the link leads";
    ASSERT_TRUE(kit::RemoveHostTree(strLink));
  }
  SetDlgItemTextA(s.Page(), IDC_DB_INIT_HP, "77");
  ASSERT_TRUE(stagedrive::Becomes(true, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 after a change"));
  s.Press(kApplyButton);
  ASSERT_TRUE(stagedrive::Becomes(false, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 after Apply"));
  EXPECT_EQ(nullptr, guikit::WaitProcessDialog(s.e.pi.dwProcessId, "エラー", 0));
  EXPECT_EQ(77, LoadTable<cClass>(dir, PP_CLASS).At(1).m_nInit[0]);
  EXPECT_EQ(std::vector<std::string>(), SaveLeftovers(dir));
  EXPECT_FALSE(Exists(NotePath(dir)));
  s.CancelAndQuit();
}

// The Apply's own code on a project whose Class.dat is gone once loaded (a table
// with no old bytes: its backup is an empty file), while another program of the
// host puts a link at Class.dat's temporary between the Apply's look at that name
// and its rename: to a file beside the project, and to Enemy.dat. The rename puts
// the link in Class.dat's place; the Apply puts that right without removing what
// the link leads to: the file beside the project and Enemy.dat keep their bytes,
// Class.dat is missing again, every other table keeps its bytes, and nothing is left
// beside them. The Apply fails naming Class.dat.
TEST(DatabaseApply, ALinkSwappedInAtATemporaryOfATableWithNoOldBytesLeavesWhatItLeadsTo) {
  const std::string strBeside = guikit::OutputDir() + "\\editor_db_swapnew_beside";
  ASSERT_TRUE(kit::RemoveHostTree(strBeside));
  ASSERT_TRUE(CreateDirectoryA(strBeside.c_str(), nullptr));
  kit::WriteFixture(strBeside + "\\victim.dat", "victim bytes");
  const std::string strOutside = kit::HostTreeSums(strBeside);
  ASSERT_NE("", strOutside);
  for (bool bToEnemy : {false, true}) {
    SCOPED_TRACE(bToEnemy ? "a link to Enemy.dat" : "a link to a file beside the project");
    ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\editor_db_swapnew"));
    const std::string dir = stagedrive::StageProject("editor_db_swapnew");
    launch::InFolder in(dir);
    ASSERT_EQ(PROJECT_LOADED, LoadProject(0));
    ASSERT_TRUE(DeleteFileA(g_ProjectPaths[PP_CLASS]));
    const std::vector<std::string> before = TableBytes(dir);
    const std::string strTemp = std::string(g_ProjectPaths[PP_CLASS]) + ".tmp";
    VECTOR_CLASS<std::string> failed, notBack;
    int bSaved;
    {
      swaplink::AtCheck swap(strTemp, bToEnemy ? std::string(g_ProjectPaths[PP_ENEMY]) : strBeside + "\\victim.dat");
      bSaved = SaveDatabaseFiles(&failed, &notBack);
      ASSERT_TRUE(swap.Done()) << "the link put at the name between the look and the rename";
    }
    EXPECT_EQ(0, bSaved);
    EXPECT_EQ(std::vector<std::string>{g_ProjectPaths[PP_CLASS]}, failed.m_v);
    EXPECT_EQ(std::vector<std::string>(), notBack.m_v);
    EXPECT_EQ(strOutside, kit::HostTreeSums(strBeside)) << "beside the project";
    EXPECT_EQ(std::vector<std::string>(), ChangedTables(dir, before)) << "every table as before, Enemy.dat too";
    EXPECT_FALSE(EntryAt(g_ProjectPaths[PP_CLASS])) << "Class.dat missing again";
    EXPECT_EQ(std::vector<std::string>(), SaveLeftovers(dir));
    EXPECT_FALSE(Exists(NotePath(dir)));
  }
}

}  // namespace
