// Apply of the database sheet when not every file can be written: the sixteen
// files change together or not at all, the box names the files that failed, and
// nothing is left beside them.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/globals.h"
#include "resources/editor/database_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/kit/bytes.h"
#include "tests/kit/tinydisk.h"
#include "tests/model/swaplink.h"

namespace {

using namespace dbsheet;

const int kClassTab = 0;
const char kHeader[] = "次のファイルを保存できませんでした。";

// Each way of failing: what stands in the way (set up on the staged project), what
// the box must name, and what clears the way again.
struct Failure {
  const char* lpName;
  std::function<void(const std::string& dir)> block;
  std::function<void(const std::string& text)> checkBox;
  std::function<void()> clear;
  const char* lpKept = nullptr;  // a name of the database folder kept as it was, with the tables
};

// The box's line for a file whose temporary's name a link or a folder takes.
std::string Blocked(const char* lpFile, const char* lpWhat) {
  return std::string("\n") + lpFile + "\n  一時ファイルの名前「" + lpFile + ".tmp」に" + lpWhat +
         "があるため、保存できませんでした（そのまま残してあります）。";
}

// The box's line for a file (or with bTemporary its temporary) another program holds open.
std::string Held(const char* lpFile, bool bTemporary) {
  return std::string("\n") + lpFile + "\n  " + (bTemporary ? "一時ファイル「" : "「") + lpFile + (bTemporary ? ".tmp" : "") +
         "」を他のプログラムが開いているため、保存できませんでした。そのプログラムを閉じてから、もう一度保存してください。";
}

// A folder beside the project made anew with victim.dat in it; its host tree, or
// empty when it could not be made.
std::string MakeBeside(const std::string& strBeside) {
  if (!kit::RemoveHostTree(strBeside) || !CreateDirectoryA(strBeside.c_str(), nullptr)) return "";
  kit::WriteFixture(strBeside + "\\victim.dat", "victim bytes");
  return kit::HostTreeSums(strBeside);
}

// The first class's HP changed to 77, then 適用 pressed once it is enabled.
void ApplyClassHp(Sheet& s) {
  s.SelectTab(kClassTab);
  SetDlgItemTextA(s.Page(), IDC_DB_INIT_HP, "77");
  HWND hApply = GetDlgItem(s.hSheet, kApplyButton);
  ASSERT_TRUE(stagedrive::Becomes(true, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 after a change"));
  guikit::PressButton(s.hSheet, kApplyButton);
}

// A change of the first class's HP, written to Class.dat before Friend.dat and
// Enemy.dat are written; the failing Apply, its box; then, the way cleared, OK
// stores the change.
TEST(DatabaseSaveFailure, ApplyChangesNoFileWhenOneCannotBeWrittenOrReplaced) {
  HANDLE hLock = INVALID_HANDLE_VALUE;
  std::unique_ptr<kit::TinyDisk> disk;
  std::string strReadOnly, strHeldTemp;
  DWORD dwReadOnly = 0;
  const std::string strBeside = guikit::OutputDir() + "\\editor_db_savefail_beside";
  const std::string strVictim = strBeside + "\\victim.dat";
  const std::string strOutside = MakeBeside(strBeside);
  ASSERT_NE("", strOutside);
  // A host link in the project; once the way is cleared, the file behind it is
  // checked and the link goes (only the link).
  std::string strLink;
  auto LinkBlock = [&](const std::string& strAt, const std::string& strTo) {
    strLink = strAt;
    ASSERT_TRUE(kit::MakeHostLink(strAt, strTo));
  };
  auto Unblock = [&] {
    EXPECT_EQ(strOutside, kit::HostTreeSums(strBeside)) << "beside the project";
    EXPECT_TRUE(kit::RemoveHostTree(strLink));
  };
  const Failure kFailures[] = {
      // A read-only table is refused before any file is replaced, and keeps its
      // attribute.
      {"a read-only Class.dat",
       [&](const std::string& dir) {
         strReadOnly = Path(dir, PP_CLASS);
         ASSERT_TRUE(SetFileAttributesA(strReadOnly.c_str(), FILE_ATTRIBUTE_READONLY));
         dwReadOnly = GetFileAttributesA(strReadOnly.c_str());
       },
       [](const std::string& text) {
         EXPECT_EQ(std::string(kHeader) + "\ndata\\database\\Class.dat\n  「data\\database\\Class.dat」が読み取り専用のため、保存できませんでした。",
                   text);
       },
       [&] {
         EXPECT_EQ(dwReadOnly, GetFileAttributesA(strReadOnly.c_str())) << "the attributes kept";
         SetFileAttributesA(strReadOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
       }},
      {"a folder of the temporary's name",
       [](const std::string& dir) {
         ASSERT_TRUE(CreateDirectoryA((Path(dir, PP_ENEMY) + ".tmp").c_str(), nullptr));
       },
       [](const std::string& text) { EXPECT_EQ(std::string(kHeader) + Blocked("data\\database\\Enemy.dat", "フォルダ"), text); },
       [] {}},
      // Links of a temporary's name, to a file beside the project and to a table of
      // the project, and of the note's: neither is written through, both are kept.
      {"a link of Class.dat's temporary's name to a file beside the project",
       [&](const std::string& dir) { LinkBlock(dir + "\\" + g_ProjectPaths[PP_CLASS] + ".tmp", strVictim); },
       [](const std::string& text) { EXPECT_EQ(std::string(kHeader) + Blocked("data\\database\\Class.dat", "リンク"), text); },
       [&] { Unblock(); }, "Class.dat.tmp"},
      {"a link of Enemy.dat's temporary's name to Class.dat",
       [&](const std::string& dir) { LinkBlock(Path(dir, PP_ENEMY) + ".tmp", Path(dir, PP_CLASS)); },
       [](const std::string& text) { EXPECT_EQ(std::string(kHeader) + Blocked("data\\database\\Enemy.dat", "リンク"), text); },
       [&] { Unblock(); }, "Enemy.dat.tmp"},
      {"a link of the note's temporary's name to a file beside the project",
       [&](const std::string& dir) { LinkBlock(NotePath(dir) + ".tmp", strVictim); },
       [](const std::string& text) { EXPECT_EQ(std::string(kHeader) + Blocked("data\\database\\Replace.dat", "リンク"), text); },
       [&] { Unblock(); }, "Replace.dat.tmp"},
      // Held open without shared delete, Enemy.dat cannot be replaced, after the
      // files before it were.
      {"a target that cannot be replaced",
       [&](const std::string& dir) {
         hLock = CreateFileA(Path(dir, PP_ENEMY).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                             nullptr);
         ASSERT_NE(INVALID_HANDLE_VALUE, hLock);
       },
       [](const std::string& text) { EXPECT_EQ(std::string(kHeader) + Held("data\\database\\Enemy.dat", false), text); },
       [&] {
         CloseHandle(hLock);
         hLock = INVALID_HANDLE_VALUE;
       }},
      // A temporary's name held open by another program without sharing, as a
      // backup program holds a file it copies.
      {"a temporary held open",
       [&](const std::string& dir) {
         strHeldTemp = Path(dir, PP_FRIEND) + ".tmp";
         hLock = CreateFileA(strHeldTemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
         ASSERT_NE(INVALID_HANDLE_VALUE, hLock);
       },
       [](const std::string& text) { EXPECT_EQ(std::string(kHeader) + Held("data\\database\\Friend.dat", true), text); },
       [&] {
         CloseHandle(hLock);
         hLock = INVALID_HANDLE_VALUE;
         EXPECT_TRUE(DeleteFileA(strHeldTemp.c_str()));
       },
       "Friend.dat.tmp"},
      // 40 KB free: the small files fit, Friend.dat (70 KB) and Enemy.dat (90 KB) do not.
      {"a disk with 40 KB free",
       [&](const std::string& dir) {
         disk.reset(new kit::TinyDisk(dir + "\\data\\database", 2048));
         ASSERT_TRUE(disk->Mounted());
         ASSERT_TRUE(disk->FillLeaving(40 * 1024));
       },
       [](const std::string& text) {
         EXPECT_EQ(0u, text.find(std::string(kHeader) + "\n")) << text;
         const std::string strNoRoom = "\n  ディスクの空き容量が足りないため、保存できませんでした。";
         EXPECT_NE(std::string::npos, text.find("\ndata\\database\\Friend.dat" + strNoRoom)) << text;
         EXPECT_NE(std::string::npos, text.find("\ndata\\database\\Enemy.dat" + strNoRoom)) << text;
       },
       [&] { disk->Unfill(); }},
  };
  for (const Failure& f : kFailures) {
    SCOPED_TRACE(f.lpName);
    // The shell's delete of a staged project would follow a link an earlier run left.
    ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\editor_db_savefail"));
    std::string dir = stagedrive::StageProject("editor_db_savefail");
    f.block(dir);
    if (HasFatalFailure()) return;
    std::vector<std::string> before = TableBytes(dir);
    {
      Sheet s(dir);
      ASSERT_NE(nullptr, s.hSheet);
      ApplyClassHp(s);
      ASSERT_FALSE(HasFatalFailure());
      HWND hBox = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "エラー");
      ASSERT_NE(nullptr, hBox);
      f.checkBox(guikit::GetBoxText(hBox));
      launch::Answer(hBox, IDOK);
      EXPECT_EQ(std::vector<std::string>(), ChangedTables(dir, before)) << "every file keeps its bytes";
      EXPECT_EQ(f.lpKept ? std::vector<std::string>{f.lpKept} : std::vector<std::string>(), SaveLeftovers(dir));
      EXPECT_FALSE(Exists(NotePath(dir)));

      f.clear();
      RemoveDirectoryA((Path(dir, PP_ENEMY) + ".tmp").c_str());
      s.Press(IDOK);
      ASSERT_TRUE(s.WaitClosed()) << "OK writes once the way is clear";
      EXPECT_EQ(77, LoadTable<cClass>(dir, PP_CLASS).At(1).m_nInit[0]);
      EXPECT_EQ(std::vector<std::string>(), SaveLeftovers(dir));
      s.e.Quit();
    }
    disk.reset();
  }
}

// The new Class.dat is held open by another program (its temporary was, while the
// replace held its first step, sharing everything), so once in place it cannot be
// moved over; Enemy.dat cannot be replaced. The box names Enemy.dat as not saved
// and Class.dat as left new, with where its old bytes are; the next start puts them
// back, says so in the report log, and leaves nothing beside the tables.
TEST(DatabaseSaveFailure, APutBackThatFailsIsNamedAndTheNextStartPutsItBack) {
  std::string dir = stagedrive::StageProject("editor_db_putback");
  std::vector<std::string> before = TableBytes(dir);
  {
    // The note written, the replace waits a while: the new Class.dat is opened there.
    SetEnvironmentVariableA("SKARN_SLOW_REPLACE", "1:5000");
    Sheet s(dir);
    SetEnvironmentVariableA("SKARN_SLOW_REPLACE", nullptr);
    ASSERT_NE(nullptr, s.hSheet);
    HANDLE hLock =
        CreateFileA(Path(dir, PP_ENEMY).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hLock);
    s.SelectTab(kClassTab);
    SetDlgItemTextA(s.Page(), IDC_DB_INIT_HP, "77");
    HWND hApply = GetDlgItem(s.hSheet, kApplyButton);
    ASSERT_TRUE(stagedrive::Becomes(true, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 after a change"));
    guikit::PressButton(s.hSheet, kApplyButton);
    HANDLE hNew = INVALID_HANDLE_VALUE;
    for (DWORD dwStart = GetTickCount(); hNew == INVALID_HANDLE_VALUE && GetTickCount() - dwStart < (DWORD)launch::kBusyBoundMs;
         Sleep(hNew == INVALID_HANDLE_VALUE ? 5 : 0))
      hNew = CreateFileA((Path(dir, PP_CLASS) + ".tmp").c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hNew) << "the new Class.dat before it is put in place";
    HWND hBox = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "エラー");
    ASSERT_NE(nullptr, hBox);
    EXPECT_EQ(std::string(kHeader) + Held("data\\database\\Enemy.dat", false) +
                  "\n次のファイルは新しい内容のままです。元の内容は次の起動時に戻ります。"
                  "\ndata\\database\\Class.dat（元の内容: data\\database\\Class.dat.Replace.bak）",
              guikit::GetBoxText(hBox));
    launch::Answer(hBox, IDOK);
    EXPECT_EQ(std::vector<std::string>{"data\\database\\Class.dat"}, ChangedTables(dir, before));
    EXPECT_EQ(before[0], guikit::ReadFileBytes(Path(dir, PP_CLASS) + ".Replace.bak"));
    EXPECT_TRUE(Exists(NotePath(dir)));
    CloseHandle(hNew);
    CloseHandle(hLock);
    s.CancelAndQuit();
  }
  launch::Editor e(dir);
  ASSERT_NE(nullptr, e.WaitFrame());
  EXPECT_EQ(std::vector<std::string>(), ChangedTables(dir, before)) << "every file has its old bytes";
  EXPECT_EQ(std::vector<std::string>(), SaveLeftovers(dir));
  EXPECT_FALSE(Exists(NotePath(dir)));
  std::string strLog = guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
  EXPECT_NE(std::string::npos, strLog.find("a replace of 16 files cut short was rolled back")) << strLog;
  e.Quit();
}

// A link put at Class.dat's temporary by another program of the host while the
// Apply holds its Commit (the note written, no table yet put in place): to a file
// beside the project, and to Enemy.dat. The Apply puts nothing in place: one box
// names Class.dat and the link, every table keeps its bytes, the link stays at the
// temporary's name and nothing beside the project changes (the host's whole tree).
TEST(DatabaseSaveFailure, ALinkSwappedInAtATemporaryDuringTheApplyMovesNothing) {
  const std::string strBeside = guikit::OutputDir() + "\\editor_db_swap_beside";
  const std::string strVictim = strBeside + "\\victim.dat";
  const std::string strOutside = MakeBeside(strBeside);
  ASSERT_NE("", strOutside);
  for (bool bToEnemy : {false, true}) {
    SCOPED_TRACE(bToEnemy ? "a link to Enemy.dat" : "a link to a file beside the project");
    ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\editor_db_swap"));
    std::string dir = stagedrive::StageProject("editor_db_swap");
    const std::vector<std::string> before = TableBytes(dir);
    const std::string strTemp = Path(dir, PP_CLASS) + ".tmp";
    SetEnvironmentVariableA("SKARN_SLOW_REPLACE", "1:10000");
    Sheet s(dir);
    SetEnvironmentVariableA("SKARN_SLOW_REPLACE", nullptr);
    ASSERT_NE(nullptr, s.hSheet);
    ApplyClassHp(s);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(stagedrive::Becomes(
        true,
        [&] {
          return guikit::ReadFileBytes(dir + "\\Report_Editor.txt").find("SKARN_SLOW_REPLACE : step 1,") !=
                 std::string::npos;
        },
        "the Commit held at its note", launch::kBusyBoundMs));
    ASSERT_TRUE(swaplink::SwapInHostLink(strTemp, bToEnemy ? Path(dir, PP_ENEMY) : strVictim));
    HWND hBox = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "エラー", launch::kBusyBoundMs);
    ASSERT_NE(nullptr, hBox);
    EXPECT_EQ(std::string(kHeader) + Blocked("data\\database\\Class.dat", "リンク"), guikit::GetBoxText(hBox));
    launch::Answer(hBox, IDOK);
    EXPECT_EQ(nullptr, guikit::WaitProcessDialog(s.e.pi.dwProcessId, "エラー", 1000)) << "the failure said once";
    EXPECT_EQ(std::vector<std::string>(), ChangedTables(dir, before)) << "every table keeps its bytes";
    EXPECT_EQ(std::vector<std::string>{"Class.dat.tmp"}, SaveLeftovers(dir)) << "the link kept";
    EXPECT_FALSE(Exists(NotePath(dir)));
    EXPECT_EQ(strOutside, kit::HostTreeSums(strBeside)) << "beside the project";
    EXPECT_TRUE(kit::RemoveHostTree(strTemp));
    s.CancelAndQuit();
  }
}

}  // namespace
