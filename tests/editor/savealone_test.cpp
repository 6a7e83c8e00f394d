// A table the editor saves alone while a replace of the tables is left standing
// (an Apply whose put-back failed, its note and backups kept): the world map's save
// and the battle-mode question's save of System.dat settle that replace first. A
// name that a save of one file makes, taken by a link to nothing, is named and kept.
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/filesetlock.h"
#include "model/globals.h"
#include "model/replace.h"
#include "model/savedalone.h"
#include "resources/editor/battlemode_rc.h"
#include "resources/editor/worldmap_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/editor/heldapply.h"
#include "tests/kit/tinydisk.h"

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

// The time of the last write to a file; 0 when it cannot be read.
ULONGLONG WriteTime(const std::string& strPath) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(strPath.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (ULONGLONG)data.ftLastWriteTime.dwHighDateTime << 32 | data.ftLastWriteTime.dwLowDateTime;
}

// A save of strFile (the world map's through its window, else the stage window's),
// until its box or its file written and the tables let go; the box, if one came.
HWND SaveOne(const std::string& dir, stagedrive::WorldSession* lpWorld, const std::string& strFile, bool bWorld) {
  const std::string strPath = dir + "\\" + strFile;
  const ULONGLONG nBefore = WriteTime(strPath);
  if (bWorld) {
    stagedrive::Activate(lpWorld->hWorld);
    stagedrive::CtrlKey('S');
  } else {
    PostMessageA(lpWorld->stage.hStage, WM_COMMAND, IDM_SAVE, 0);
  }
  HWND hBox = nullptr;
  stagedrive::Becomes(
      true,
      [&] {
        hBox = guikit::WaitProcessDialog(lpWorld->Pid(), "エラー", 0);
        if (hBox) return true;
        FILE_SET_LOCK hold(dir + "\\data\\database\\", FILE_SET_READ, 0);
        return hold.Held() && WriteTime(strPath) != nBefore;
      },
      "the save's end", launch::kBusyBoundMs);
  return hBox;
}

// A link to nothing (to a file beside the project that is not there) at a name that
// a save of one file makes: the world map's save, a table saved as a group of one
// (its temporary, its backup, the tables' note), and the stage's and the event
// palette's saves, files saved alone (their temporaries). The save fails with one
// box that names the file, the name and the link; the file is not written, the link
// stays and nothing is made where it leads. With the link gone, the save writes its
// file without a box.
TEST(TableSavedAlone, ALinkToNothingAtANameTheSaveMakesIsNamedAndKept) {
  const std::string strStage = "data\\stg\\Stage02.stg2", strPalette = SavedAlonePath(ALONE_EVENT_PALETTE);
  struct CASE {
    std::string strFile;  // the file saved
    std::string strName;  // the name taken by the link
    bool bTemporary;      // the file's temporary
    bool bWorld;          // the world map's save, else the stage window's
  };
  const CASE kCases[] = {
      {stagedrive::kWorldMapFile, std::string(stagedrive::kWorldMapFile) + ".tmp", true, true},
      {stagedrive::kWorldMapFile, std::string(stagedrive::kWorldMapFile) + ".Replace.bak", false, true},
      {stagedrive::kWorldMapFile, std::string("data\\database\\") + kReplaceNote, false, true},
      {strStage, strStage + ".tmp", true, false},
      {strPalette, strPalette + ".tmp", true, false},
  };
  const std::string strBeside = guikit::OutputDir() + "\\editor_alone_nothing_beside";
  ASSERT_TRUE(kit::RemoveHostTree(strBeside));
  ASSERT_TRUE(CreateDirectoryA(strBeside.c_str(), nullptr));
  const std::string strOutside = kit::HostTreeSums(strBeside);
  ASSERT_NE("", strOutside);
  ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\editor_alone_nothing"));
  const std::string dir = stagedrive::StageProject("editor_alone_nothing");
  stagedrive::WorldSession world(dir);
  ASSERT_TRUE(world.Ready()) << "the world-map window and its chip palette";
  auto save = [&](const CASE& c, HWND* lpBox) { *lpBox = SaveOne(dir, &world, c.strFile, c.bWorld); };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.strName);
    const std::string strLink = dir + "\\" + c.strName;
    ASSERT_TRUE(kit::MakeHostLink(strLink, strBeside + "\\nothing.dat"));
    const std::string strBytes = guikit::ReadFileBytes(dir + "\\" + c.strFile);
    HWND hBox;
    save(c, &hBox);
    if (!hBox) {
      ADD_FAILURE() << "no box; the link " << (kit::RunHostShell("[ -L '" + kit::HostPath(strLink) + "' ]") ? "kept" : "gone");
    } else {
      EXPECT_EQ("「" + c.strFile + "」の保存に失敗しました。\n" + (c.bTemporary ? "一時ファイルの名前「" : "保存に使う名前「") +
                    c.strName + "」にリンクがあるため、保存できませんでした（そのまま残してあります）。",
                guikit::GetBoxText(hBox));
      launch::Answer(hBox, IDOK);
      EXPECT_EQ(nullptr, guikit::WaitProcessDialog(world.Pid(), "エラー", 500)) << "the failure said once";
      EXPECT_EQ(strBytes, guikit::ReadFileBytes(dir + "\\" + c.strFile)) << "the file not written";
      EXPECT_TRUE(kit::RunHostShell("[ -L '" + kit::HostPath(strLink) + "' ]")) << "the link kept";
    }
    EXPECT_EQ(strOutside, kit::HostTreeSums(strBeside)) << "nothing made where the link leads";
    ASSERT_TRUE(kit::RemoveHostTree(strLink));
    save(c, &hBox);
    EXPECT_EQ(nullptr, hBox) << "no box once the link is gone: " << (hBox ? guikit::GetBoxText(hBox) : "");
    if (hBox) launch::Answer(hBox, IDOK);
  }
  EXPECT_EQ(std::vector<std::string>(), SaveLeftovers(dir));
  PostMessageA(world.hWorld, WM_COMMAND, IDM_CLOSE, 0);
  EXPECT_TRUE(stagedrive::WaitGone(world.hWorld));
  world.stage.e.Quit();
}

// A name a save uses held open by another program (sharing no delete): the
// temporary of the world map's table (a group of one), of the stage and of the event
// palette (files saved alone), or the world map's table and the stage themselves.
// The save fails with one box that names the file and says which name another
// program holds open; the file keeps its bytes. Once the name is let go, the save
// writes its file without a box.
TEST(TableSavedAlone, ANameHeldOpenByAnotherProgramIsNamed) {
  const std::string strStage = "data\\stg\\Stage02.stg2", strPalette = SavedAlonePath(ALONE_EVENT_PALETTE);
  struct CASE {
    std::string strFile;  // the file saved
    bool bTemporary;      // its temporary held, else the file itself
    bool bWorld;          // the world map's save, else the stage window's
  };
  const CASE kCases[] = {
      {stagedrive::kWorldMapFile, true, true},
      {stagedrive::kWorldMapFile, false, true},
      {strStage, true, false},
      {strStage, false, false},
      {strPalette, true, false},
  };
  ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\editor_alone_held"));
  const std::string dir = stagedrive::StageProject("editor_alone_held");
  stagedrive::WorldSession world(dir);
  ASSERT_TRUE(world.Ready()) << "the world-map window and its chip palette";
  auto save = [&](const CASE& c, HWND* lpBox) { *lpBox = SaveOne(dir, &world, c.strFile, c.bWorld); };
  for (const CASE& c : kCases) {
    const std::string strHeld = c.strFile + (c.bTemporary ? ".tmp" : "");
    SCOPED_TRACE(strHeld);
    const std::string strBytes = guikit::ReadFileBytes(dir + "\\" + c.strFile);
    HANDLE hHeld = CreateFileA((dir + "\\" + strHeld).c_str(), GENERIC_READ | GENERIC_WRITE, c.bTemporary ? 0 : FILE_SHARE_READ,
                               nullptr, c.bTemporary ? CREATE_NEW : OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    HWND hBox;
    save(c, &hBox);
    if (!hBox) {
      ADD_FAILURE() << "no box";
    } else {
      EXPECT_EQ("「" + c.strFile + "」の保存に失敗しました。\n" + (c.bTemporary ? "一時ファイル「" : "「") + strHeld +
                    "」を他のプログラムが開いているため、保存できませんでした。そのプログラムを閉じてから、もう一度保存してください。",
                guikit::GetBoxText(hBox));
      launch::Answer(hBox, IDOK);
      EXPECT_EQ(nullptr, guikit::WaitProcessDialog(world.Pid(), "エラー", 500)) << "the failure said once";
    }
    CloseHandle(hHeld);
    if (c.bTemporary) {
      ASSERT_TRUE(DeleteFileA((dir + "\\" + strHeld).c_str()));
    }
    EXPECT_EQ(strBytes, guikit::ReadFileBytes(dir + "\\" + c.strFile)) << "the file not written";
    save(c, &hBox);
    EXPECT_EQ(nullptr, hBox) << "no box once the name is let go: " << (hBox ? guikit::GetBoxText(hBox) : "");
    if (hBox) launch::Answer(hBox, IDOK);
  }
  EXPECT_EQ(std::vector<std::string>(), SaveLeftovers(dir));
  PostMessageA(world.hWorld, WM_COMMAND, IDM_CLOSE, 0);
  EXPECT_TRUE(stagedrive::WaitGone(world.hWorld));
  world.stage.e.Quit();
}

}  // namespace
