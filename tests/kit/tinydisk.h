// A small disk for tests of writes that really fail: a tmpfs of the host mounted on
// a folder of the test (mounting needs root, as the test machines run), which Wine
// sees through its Z: drive. Wine starts a host program through CreateProcess but
// gives no handle to wait on, so each host command leaves its exit status in a file
// that the test waits for, bounded by the clock.
#pragma once
#include <windows.h>

#include <string>

namespace kit {

// The host's path of a Windows path; empty outside Wine.
std::string HostPath(const std::string& strPath);

// Runs a command of the host's shell (no double quotes in it); its exit status, or
// -1 when it did not end within nTimeoutMs.
int RunHostShellStatus(const std::string& strCommand, DWORD nTimeoutMs = 20000);
// True when it ended with status 0 within nTimeoutMs.
bool RunHostShell(const std::string& strCommand, DWORD nTimeoutMs = 20000);

// A symbolic link of the host at strLink, leading to strTarget (a file or a folder,
// which need not exist), as an archive unpacked there leaves it; true when made.
bool MakeHostLink(const std::string& strLink, const std::string& strTarget);

// Removes strDir and everything under it, links themselves and not what they lead
// to (the shell's delete of Windows follows them under Wine).
bool RemoveHostTree(const std::string& strDir);

// Every entry under strDir as the host sees it, links not followed: its type, path,
// where a link leads, its size, and each file's md5. Empty when it could not be taken.
std::string HostTreeSums(const std::string& strDir);

class TinyDisk {
 public:
  // Puts a tmpfs of nKBytes on the folder, with the files the folder held copied
  // onto it (the folder is made when missing). A disk that cannot be mounted fails
  // the running test.
  TinyDisk(const std::string& strDir, int nKBytes);
  ~TinyDisk();  // unmounts: the disk's files go with it
  TinyDisk(const TinyDisk&) = delete;
  TinyDisk& operator=(const TinyDisk&) = delete;

  bool Mounted() const { return m_bMounted; }
  // Fills the disk with a file of its own, then frees nFreeBytes of it (whole pages
  // of 4096 bytes): every write beyond them fails for want of room.
  bool FillLeaving(DWORD nFreeBytes);
  // Frees the room the fill took.
  void Unfill();

 private:
  std::string m_strDir;
  std::string m_strFiller;
  bool m_bMounted = false;
};

}  // namespace kit
