// A table the editor saves alone while a replace of the tables is left standing
// (an Apply whose put-back failed, its note and backups kept): the world map's save
// and the battle-mode question's save of System.dat settle that replace first.
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/filesetlock.h"
#include "model/globals.h"
#include "model/replace.h"
#include "resources/editor/battlemode_rc.h"
#include "resources/editor/worldmap_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/editor/heldapply.h"

namespace {

using namespace dbsheet;

struct ALONE_SAVE {
  const char* lpWhat;
  int nTable;      // PP_ of the table the editor saves alone
  bool bFirstRun;  // asked at the first start, after the copy of the default folder
};

// The editor at a save of one table: the world-map window over a copy of the sample,
// or the battle-mode question of a first run. Meanwhile the test, as another
// program, runs an Apply whose put-back fails: fifteen tables keep their new bytes,
// their old ones in backups under the note, and the world map's new bytes wait in
// its temporary. Then the save: the replace is rolled back first, so every other
// table is old again, the saved one has the editor's new bytes, nothing is left
// beside the tables, the note is gone and the report log says so.
TEST(TableSavedAlone, AReplaceLeftStandingIsSettledFirst) {
  const ALONE_SAVE kSaves[] = {{"the world map's save", PP_WORLDMAP, false},
                               {"the battle-mode question", PP_SYSTEM, true}};
  for (const ALONE_SAVE& c : kSaves) {
    SCOPED_TRACE(c.lpWhat);
    std::string dir;
    std::unique_ptr<launch::Editor> first;
    std::unique_ptr<stagedrive::WorldSession> world;
    HWND hQuestion = nullptr;
    if (c.bFirstRun) {
      dir = launch::SampleProjectWithoutData("editor_alone_first");
      MarkOldTables(dir, "default");
      first.reset(new launch::Editor(dir));
      HWND hBox = guikit::WaitProcessDialog(first->pi.dwProcessId, "デフォルトデータ作成の確認", launch::kBusyBoundMs);
      ASSERT_NE(nullptr, hBox) << "the data-folder question";
      launch::Answer(hBox, IDYES);
      hQuestion = guikit::WaitProcessDialog(first->pi.dwProcessId, "戦闘モードの選択", launch::kBusyBoundMs);
      ASSERT_NE(nullptr, hQuestion) << "the battle-mode question";
    } else {
      dir = StageOldTables("editor_alone_world");
      world.reset(new stagedrive::WorldSession(dir));
      ASSERT_TRUE(world->Ready()) << "the world-map window and its chip palette";
    }
    launch::Editor& e = c.bFirstRun ? *first : world->stage.e;
    const std::vector<std::string> before = TableBytes(dir);
    std::string strSaved;  // what the editor's save makes of its table
    {
      launch::InFolder in(dir);
      HELD_APPLY held;
      ApplyWithHeldTables(&held);
      ASSERT_FALSE(HasFatalFailure());
      held.Release();
      if (c.nTable == PP_SYSTEM) {
        g_System.m_nBattleCommandMode = 1;
        g_System.m_nTurnSwitchMode = 1;
      }
      cSerial* lpRecord = c.nTable == PP_SYSTEM ? static_cast<cSerial*>(&g_System) : &g_WorldMap;
      ASSERT_EQ(1, lpRecord->SaveToFile("Saved.dat"));
      strSaved = guikit::ReadFileBytes("Saved.dat");
      DeleteFileA("Saved.dat");
    }
    ASSERT_TRUE(Exists(NotePath(dir))) << "the replace left standing";
    ASSERT_EQ(15u, ChangedTables(dir, before).size()) << "the tables not put back";
    size_t nAt = std::find(std::begin(kTableFiles), std::end(kTableFiles), c.nTable) - std::begin(kTableFiles);
    ASSERT_NE(before.at(nAt), strSaved) << "the save changes its table";

    if (c.bFirstRun) {
      SendMessageA(GetDlgItem(hQuestion, IDC_BATTLEMODE_COMBO), CB_SETCURSEL, 1, 0);
      guikit::PressButton(hQuestion, IDC_BATTLEMODE_OK);
      ASSERT_NE(nullptr, e.WaitFrame()) << "the editor's window after the question";
    } else {
      stagedrive::Activate(world->hWorld);
      stagedrive::CtrlKey('S');
    }
    // The save's end: a box that says why it failed, or its table written. The table
    // is read only while the test holds the tables to read, which no save shares: a
    // read as the save replaces the table would hold the file open, and the editor
    // refuses to replace a file another program holds open.
    HWND hBox = nullptr;
    stagedrive::Becomes(
        true,
        [&] {
          hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, "エラー", 0);
          if (hBox) return true;
          FILE_SET_LOCK hold(dir + "\\data\\database\\", FILE_SET_READ, 0);
          return hold.Held() && guikit::ReadFileBytes(Path(dir, c.nTable)) == strSaved;
        },
        "the save's end", launch::kBusyBoundMs);
    EXPECT_EQ(nullptr, hBox) << "no box: " << (hBox ? guikit::GetBoxText(hBox) : "");
    ASSERT_EQ(strSaved, guikit::ReadFileBytes(Path(dir, c.nTable))) << g_ProjectPaths[c.nTable] << " saved";
    EXPECT_EQ(std::vector<std::string>{g_ProjectPaths[c.nTable]}, ChangedTables(dir, before))
        << "every other table old";
    EXPECT_EQ(std::vector<std::string>(), SaveLeftovers(dir));
    EXPECT_FALSE(Exists(NotePath(dir)));
    std::string strLog = guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
    EXPECT_NE(std::string::npos,
              strLog.find("a replace of 16 files cut short was rolled back: every file has its old bytes"))
        << strLog;
    if (world) {
      PostMessageA(world->hWorld, WM_COMMAND, IDM_CLOSE, 0);
      EXPECT_TRUE(stagedrive::WaitGone(world->hWorld));
    }
    e.Quit();
  }
}

}  // namespace
