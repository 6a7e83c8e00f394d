// The hold of a set's folder as other programs meet it: a program of another Wine
// server (its own prefix, as on another machine sharing the folder) waits for it or
// is refused as one of the same server is, and a link or a folder at the hold's
// name is never used nor removed, and is named.
#include <windows.h>

#include <memory>
#include <string>

#include "base/log.h"
#include "model/filesetlock.h"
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
    EXPECT_FALSE(Exists(strFolder + kFileSetLock)) << "the last holder removed the hold's file";
  }
}

// A link to a file beside the project, or a folder, at the hold's name: the set
// cannot be held, the report log names what stands there, and the link, its
// target's bytes and the folder are kept.
TEST(FileSetLockAcrossServers, ALinkOrAFolderAtTheHoldsNameIsKeptAndNamed) {
  std::string strOut = guikit::MakeTempDir("hold_link_beside");
  std::string strVictim = strOut + "\\victim.dat";
  for (int bFolder : {0, 1}) {
    SCOPED_TRACE(bFolder ? "a folder" : "a link to a file beside");
    std::string dir = guikit::MakeTempDir("hold_link");
    guikit::ReportLogFile log("hold_link_log");
    std::string strHold = dir + "\\" + kFileSetLock;
    kit::WriteFixture(strVictim, "the author's bytes");
    if (bFolder)
      ASSERT_TRUE(CreateDirectoryA(strHold.c_str(), nullptr));
    else
      ASSERT_TRUE(kit::MakeHostLink(strHold, strVictim));
    std::string strBefore = kit::HostTreeSums(strOut) + kit::HostTreeSums(dir);
    for (int nHow : {FILE_SET_WRITE, FILE_SET_READ}) {
      FILE_SET_LOCK lock(dir + "\\", nHow, 0);
      EXPECT_EQ(FILE_SET_NO_HOLD, lock.Busy());
    }
    EXPECT_EQ(strBefore, kit::HostTreeSums(strOut) + kit::HostTreeSums(dir)) << "every file kept";
    EXPECT_EQ("the author's bytes", guikit::ReadFileBytes(strVictim));
    std::string strLog = log.Text();
    EXPECT_NE(std::string::npos,
              strLog.find(strHold + " is not a file this program leaves (a link, or a folder), left alone"))
        << strLog;
    ASSERT_TRUE(kit::RemoveHostTree(dir));
  }
}

}  // namespace
