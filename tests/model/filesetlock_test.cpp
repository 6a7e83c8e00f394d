// The hold of a set's folder as other programs meet it: a program of another Wine
// server (its own prefix, as on another machine sharing the folder) waits for it or
// is refused as one of the same server is, never holds beside another, and a link
// or a folder at the hold's name is never used nor removed, and is named. The
// hold's file stays; a refusal of its open is waited for, and only a folder in
// which no file can be made goes without a hold.
#include <windows.h>

#include <memory>
#include <string>

#include "base/log.h"
#include "model/filesetlock.h"
#include "model/replace.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/otherserver.h"
#include "tests/kit/tinydisk.h"

namespace {

std::string ProbePath() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof(path));
  std::string str(path, n);
  return str.substr(0, str.find_last_of('\\') + 1) + "hold_probe.exe";
}

bool Exists(const std::string& strPath) { return GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Whether the file is there within nBoundMs.
bool Appears(const std::string& strPath, DWORD nBoundMs) {
  for (DWORD dwStart = GetTickCount(); !Exists(strPath); Sleep(20))
    if (GetTickCount() - dwStart > nBoundMs) return false;
  return true;
}

// This program holds the folder (or not), and the probe on the other server tries
// to take it without waiting: it finds what a program of this server finds.
TEST(FileSetLockAcrossServers, AProgramOfAnotherWineServerMeetsTheHold) {
  std::string dir = guikit::MakeTempDir("hold_across");
  std::string strFolder = dir + "\\";
  kit::OtherWineServer other;
  ASSERT_TRUE(other.Ready());
  const int kNone = -1;
  struct CASE {
    int nMine;           // how this program holds the folder, or kNone
    const char* lpTheirs;  // how the other program tries
    int nFound;          // what it finds
  } const kCases[] = {
      {FILE_SET_WRITE, "write", FILE_SET_SAVING}, {FILE_SET_WRITE, "read", FILE_SET_SAVING},
      {FILE_SET_READ, "write", FILE_SET_READING}, {FILE_SET_READ, "read", FILE_SET_FREE},
      {kNone, "write", FILE_SET_FREE},            {kNone, "read", FILE_SET_FREE},
  };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(std::string("held ") + (c.nMine == kNone ? "by none" : c.nMine == FILE_SET_READ ? "to read" : "to write") +
                 ", tried to " + c.lpTheirs);
    {
      std::unique_ptr<FILE_SET_LOCK> lpMine(c.nMine == kNone ? nullptr : new FILE_SET_LOCK(strFolder, c.nMine, 0));
      if (lpMine) {
        ASSERT_TRUE(lpMine->Held());
      }
      EXPECT_EQ(c.nFound, other.Run(ProbePath(), "'" + strFolder + "' " + c.lpTheirs, dir, 60000));
      // A refused program leaves the hold's file to its holder.
      if (lpMine) {
        EXPECT_TRUE(Exists(strFolder + kFileSetLock));
      }
    }
    EXPECT_TRUE(Exists(strFolder + kFileSetLock)) << "the hold's file stays";
  }
}

// A link to a file beside the project, a link to nothing, or a folder at the hold's
// name: the set cannot be held, the report log and a program's message name what
// stands there, and the link, its target's bytes and the folder are kept.
TEST(FileSetLockAcrossServers, ALinkOrAFolderAtTheHoldsNameIsKeptAndNamed) {
  std::string strOut = guikit::MakeTempDir("hold_link_beside");
  std::string strVictim = strOut + "\\victim.dat";
  enum { LINK_TO_FILE, LINK_TO_NOTHING, FOLDER };
  for (int nKind : {LINK_TO_FILE, LINK_TO_NOTHING, FOLDER}) {
    SCOPED_TRACE(nKind == FOLDER ? "a folder" : nKind == LINK_TO_NOTHING ? "a link to nothing" : "a link to a file beside");
    std::string dir = guikit::MakeTempDir("hold_link");
    guikit::ReportLogFile log("hold_link_log");
    std::string strHold = dir + "\\" + kFileSetLock;
    kit::WriteFixture(strVictim, "the author's bytes");
    if (nKind == FOLDER)
      ASSERT_TRUE(CreateDirectoryA(strHold.c_str(), nullptr));
    else
      ASSERT_TRUE(kit::MakeHostLink(strHold, nKind == LINK_TO_NOTHING ? strOut + "\\gone.dat" : strVictim));
    std::string strBefore = kit::HostTreeSums(strOut) + kit::HostTreeSums(dir);
    for (int nHow : {FILE_SET_WRITE, FILE_SET_READ}) {
      FILE_SET_LOCK lock(dir + "\\", nHow, 0);
      EXPECT_EQ(FILE_SET_NO_HOLD, lock.Busy());
    }
    FILE_SET set = {dir + "\\", {"t1.dat"}};
    SETTLE_FAILURE failure;
    EXPECT_EQ(0, SettleFileSet(set, 1, &failure));
    EXPECT_EQ("プロジェクトのデータ（" + set.strFolder + "）の " + strHold +
                  " を開けないため、データを読み込めません。\nReplace.lock がファイルであることを確かめてください。",
              SettleFailureText(set, failure));
    EXPECT_EQ(strBefore, kit::HostTreeSums(strOut) + kit::HostTreeSums(dir)) << "every file kept";
    EXPECT_EQ("the author's bytes", guikit::ReadFileBytes(strVictim));
    std::string strLog = log.Text();
    EXPECT_NE(std::string::npos,
              strLog.find(strHold + " is not a file this program leaves (a link, or a folder), left alone"))
        << strLog;
    ASSERT_TRUE(kit::RemoveHostTree(dir));
  }
}

// The last reader lets the set go while another open of the hold's file stays alive
// in its Wine server (a waiting writer's look at who holds it). A program of another server
// then takes the hold; once the look is closed, this program finds it held: never
// two holders at once, and the one file stays.
TEST(FileSetLockAcrossServers, AHoldLetGoUnderAnotherOpenIsNeverTakenTwice) {
  std::string dir = guikit::MakeTempDir("hold_look");
  std::string strFolder = dir + "\\set\\", strHold = strFolder + kFileSetLock;
  ASSERT_TRUE(CreateDirectoryA(strFolder.c_str(), nullptr));
  std::string strHeld = dir + "\\held", strRelease = dir + "\\release";
  kit::OtherWineServer other;
  ASSERT_TRUE(other.Ready());
  HANDLE hLook;
  {
    FILE_SET_LOCK mine(strFolder, FILE_SET_READ, 0);
    ASSERT_TRUE(mine.Held());
    hLook = CreateFileA(strHold.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hLook);
  }
  ASSERT_TRUE(other.Start(ProbePath(), "'" + strFolder + "' write '" + strHeld + "' '" + strRelease + "'", dir));
  bool bTheirs = Appears(strHeld, 60000);
  CloseHandle(hLook);
  ASSERT_TRUE(bTheirs) << "the program of the other server took the hold";
  {
    FILE_SET_LOCK mine(strFolder, FILE_SET_WRITE, 0);
    EXPECT_EQ(FILE_SET_SAVING, mine.Busy()) << "held here beside the other server's holder";
  }
  kit::WriteFixture(strRelease, "");
  ASSERT_TRUE(other.EndPrograms());
  EXPECT_TRUE(Exists(strHold)) << "the hold's file stays";
  FILE_SET_LOCK mine(strFolder, FILE_SET_WRITE, 0);
  EXPECT_TRUE(mine.Held()) << "free once the other program let it go";
}

// The hold's file refuses its open to write in a folder where files can be made (on
// Windows while its removal is pending; here the host's immutable flag): a writer
// waits for it, as for a holder, and says so, never going on unheld nor refusing
// at once; it takes the hold once the file lets it. A reader needs no more than to
// read the file, and holds it.
TEST(FileSetLock, AHoldsFileThatRefusesItsOpenIsWaitedFor) {
  for (int nHow : {FILE_SET_WRITE, FILE_SET_READ}) {
    SCOPED_TRACE(nHow == FILE_SET_READ ? "to read" : "to write");
    std::string dir = guikit::MakeTempDir("hold_refused");
    std::string strFolder = dir + "\\", strHold = strFolder + kFileSetLock;
    std::string strHostHold = "'" + kit::HostPath(strHold) + "'";
    guikit::ReportLogFile log("hold_refused_log");
    kit::WriteFixture(strHold, "");
    struct IMMUTABLE {
      std::string strHostHold;
      bool bOn = false;
      ~IMMUTABLE() {
        if (bOn) {
          EXPECT_TRUE(kit::RunHostShell("chattr -i " + strHostHold));
        }
      }
    } immutable = {strHostHold};
    ASSERT_TRUE(kit::RunHostShell("chattr +i " + strHostHold));
    immutable.bOn = true;
    HANDLE hTry = CreateFileA(strHold.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD dwError = GetLastError();
    if (hTry != INVALID_HANDLE_VALUE) CloseHandle(hTry);
    ASSERT_EQ((DWORD)ERROR_ACCESS_DENIED, dwError) << "the hold's file refuses its open to write";
    {
      FILE_SET_LOCK lock(strFolder, nHow, 200);
      EXPECT_EQ(nHow == FILE_SET_READ ? FILE_SET_FREE : FILE_SET_SAVING, lock.Busy());
    }
    std::string strLog = log.Text();
    if (nHow == FILE_SET_WRITE) {
      EXPECT_NE(std::string::npos, strLog.find("another program is still saving " + strFolder)) << strLog;
    }
    EXPECT_EQ(std::string::npos, strLog.find("needs no hold")) << strLog;
    ASSERT_TRUE(kit::RunHostShell("chattr -i " + strHostHold));
    immutable.bOn = false;
    FILE_SET_LOCK lock(strFolder, nHow, 0);
    EXPECT_TRUE(lock.Held()) << "taken once the file lets it";
    EXPECT_TRUE(Exists(strHold));
  }
}

// A read-only disk: no file can be made in the folder, so a program there holds
// the set to read through a hold's file that is there, and needs none where none
// is; a writer can change nothing there and goes without.
TEST(FileSetLock, AFolderOnAReadOnlyDiskIsReadHeldOrUnheld) {
  for (int bHoldFile : {1, 0}) {
    SCOPED_TRACE(bHoldFile ? "the hold's file there" : "no hold's file");
    std::string dir = guikit::MakeTempDir("hold_readonly");
    std::string strHost = kit::HostPath(dir);
    ASSERT_FALSE(strHost.empty());
    struct MOUNT {
      std::string strHost;
      ~MOUNT() { EXPECT_TRUE(kit::RunHostShell("umount '" + strHost + "'")) << "the read-only disk unmounted"; }
    };
    ASSERT_TRUE(kit::RunHostShell("mount -t tmpfs -o size=64k tmpfs '" + strHost + "'"));
    MOUNT mount = {strHost};
    std::string strFolder = dir + "\\", strHold = strFolder + kFileSetLock;
    if (bHoldFile) kit::WriteFixture(strHold, "");
    ASSERT_TRUE(kit::RunHostShell("mount -o remount,ro '" + strHost + "'"));
    guikit::ReportLogFile log("hold_readonly_log");
    {
      FILE_SET_LOCK reader(strFolder, FILE_SET_READ, 0);
      EXPECT_TRUE(reader.Held());
      // A hold's file there is held: an open that shares nothing is refused.
      HANDLE h = CreateFileA(strHold.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      EXPECT_EQ(bHoldFile ? (DWORD)ERROR_SHARING_VIOLATION : (DWORD)ERROR_FILE_NOT_FOUND, GetLastError());
      EXPECT_EQ(INVALID_HANDLE_VALUE, h) << "the reader's hold";
      if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    FILE_SET_LOCK writer(strFolder, FILE_SET_WRITE, 0);
    EXPECT_TRUE(writer.Held());
    std::string strLog = log.Text();
    EXPECT_NE(std::string::npos, strLog.find(strFolder + " cannot be written; it needs no hold")) << strLog;
  }
}

}  // namespace
