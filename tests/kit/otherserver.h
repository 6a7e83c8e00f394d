// A second Wine server for programs a test starts: a copy of the entry's prefix
// (SKARN_WINEPREFIX, itself the entry's own copy) with a server of its own, as a program started under another
// prefix, or on another machine sharing the folder, would run. Its programs see the
// test's folders through the Z: drive, and none of the test's handles or share
// modes. The server and every program on it end with the object.
#pragma once
#include <windows.h>

#include <string>

namespace kit {

class OtherWineServer {
 public:
  OtherWineServer();  // a copy that cannot be made fails the running test
  ~OtherWineServer();
  OtherWineServer(const OtherWineServer&) = delete;
  OtherWineServer& operator=(const OtherWineServer&) = delete;

  bool Ready() const { return !m_strPrefix.empty(); }
  // Runs the Windows program strExe (a Windows path) there with strArgs (no double
  // quotes), in the folder strDir: its exit code, or -1 when it did not end within
  // nTimeoutMs.
  int Run(const std::string& strExe, const std::string& strArgs, const std::string& strDir, DWORD nTimeoutMs);
  // Starts it there without waiting; true when started.
  bool Start(const std::string& strExe, const std::string& strArgs, const std::string& strDir);
  // Ends every program there and the server, waiting for them; true once gone. A
  // program that stands on a box (no one of this test answers it) ends so.
  bool EndPrograms();

 private:
  std::string Command(const std::string& strExe, const std::string& strArgs, const std::string& strDir) const;
  std::string m_strPrefix;  // the host's path of the copy
};

}  // namespace kit
