#include "tests/kit/tinydisk.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kit {

namespace {

// Host paths go into single quotes of a shell command.
std::string Quoted(const std::string& strHostPath) { return "'" + strHostPath + "'"; }

}  // namespace

std::string HostPath(const std::string& strPath) {
  typedef char*(CDECL * UNIX_NAME_PROC)(LPCWSTR);
  auto lpfn = reinterpret_cast<UNIX_NAME_PROC>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!lpfn) return "";
  WCHAR wsz[MAX_PATH];
  if (!MultiByteToWideChar(CP_ACP, 0, strPath.c_str(), -1, wsz, MAX_PATH)) return "";
  char* lpHost = lpfn(wsz);
  if (!lpHost) return "";
  std::string str = lpHost;
  HeapFree(GetProcessHeap(), 0, lpHost);
  return str;
}

int RunHostShellStatus(const std::string& strCommand, DWORD nTimeoutMs) {
  char szTemp[MAX_PATH], szMarker[MAX_PATH];
  if (!GetTempPathA(MAX_PATH, szTemp) || !GetTempFileNameA(szTemp, "sh", 0, szMarker)) return -1;
  DeleteFileA(szMarker);
  std::string strMarker = HostPath(szMarker);
  if (strMarker.empty()) return -1;
  // The status lands under its own name only once it is whole.
  std::string strLine = "/bin/sh -c \"" + strCommand + "; echo $? > " + Quoted(strMarker + ".part") + " && mv " +
                        Quoted(strMarker + ".part") + " " + Quoted(strMarker) + "\"";
  // Host paths are UTF-8, as the rest of the line is.
  int nChars = MultiByteToWideChar(CP_UTF8, 0, strLine.c_str(), -1, nullptr, 0);
  if (nChars <= 0) return -1;
  std::wstring strWide(nChars, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, strLine.c_str(), -1, &strWide[0], nChars);
  STARTUPINFOW si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  // Wine gives no handles of a host program: what it leaves in pi is whatever its
  // stack held, which can be a handle of this process, so none is closed.
  if (!CreateProcessW(nullptr, &strWide[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
  DWORD dwStart = GetTickCount();
  while (GetFileAttributesA(szMarker) == INVALID_FILE_ATTRIBUTES) {
    if (GetTickCount() - dwStart > nTimeoutMs) return -1;
    Sleep(20);
  }
  char szStatus[16] = "";
  HANDLE h = CreateFileA(szMarker, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD nGot = 0;
  if (h != INVALID_HANDLE_VALUE) {
    ReadFile(h, szStatus, sizeof(szStatus) - 1, &nGot, nullptr);
    CloseHandle(h);
  }
  DeleteFileA(szMarker);
  return nGot > 0 ? atoi(szStatus) : -1;
}

bool RunHostShell(const std::string& strCommand, DWORD nTimeoutMs) { return RunHostShellStatus(strCommand, nTimeoutMs) == 0; }

bool MakeHostLink(const std::string& strLink, const std::string& strTarget) {
  std::string strHostLink = HostPath(strLink), strHostTarget = HostPath(strTarget);
  return !strHostLink.empty() && !strHostTarget.empty() &&
         RunHostShell("ln -s " + Quoted(strHostTarget) + " " + Quoted(strHostLink));
}

bool RemoveHostTree(const std::string& strDir) {
  std::string strHost = HostPath(strDir);
  return !strHost.empty() && RunHostShell("rm -rf " + Quoted(strHost));
}

std::string HostTreeSums(const std::string& strDir) {
  char szTemp[MAX_PATH], szOut[MAX_PATH];
  if (!GetTempPathA(MAX_PATH, szTemp) || !GetTempFileNameA(szTemp, "md", 0, szOut)) return "";
  std::string strHostDir = HostPath(strDir), strHostOut = HostPath(szOut);
  if (strHostDir.empty() || strHostOut.empty()) return "";
  std::string strCommand = "cd " + Quoted(strHostDir) + " && find . -printf '%y %p -> %l %s\\n' | LC_ALL=C sort > " +
                           Quoted(strHostOut) + " && find . -type f -exec md5sum {} + | LC_ALL=C sort >> " +
                           Quoted(strHostOut);
  std::string strSums;
  if (RunHostShell(strCommand)) {
    HANDLE h = CreateFileA(szOut, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    char buf[4096];
    DWORD nGot = 0;
    while (h != INVALID_HANDLE_VALUE && ReadFile(h, buf, sizeof(buf), &nGot, nullptr) && nGot) strSums.append(buf, nGot);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  DeleteFileA(szOut);
  return strSums;
}

TinyDisk::TinyDisk(const std::string& strDir, int nKBytes) : m_strDir(strDir), m_strFiller(strDir + "\\filler.bin") {
  CreateDirectoryA(strDir.c_str(), nullptr);
  std::string strHost = HostPath(strDir);
  if (strHost.empty()) {
    ADD_FAILURE() << "no host path for " << strDir;
    return;
  }
  std::string q = Quoted(strHost), qKept = Quoted(strHost + ".kept");
  // What a run that died left mounted goes first.
  std::string strCommand = "umount -l " + q + " 2>/dev/null; rm -rf " + qKept + " && cp -a " + q + " " + qKept +
                           " && mount -t tmpfs -o size=" + std::to_string(nKBytes) + "k tmpfs " + q + " && cp -a " +
                           qKept + "/. " + q + " && rm -rf " + qKept;
  m_bMounted = RunHostShell(strCommand);
  if (!m_bMounted) ADD_FAILURE() << "a tmpfs could not be mounted on " << strHost << " (mounting needs root)";
}

TinyDisk::~TinyDisk() {
  if (m_bMounted && !RunHostShell("umount -l " + Quoted(HostPath(m_strDir))))
    ADD_FAILURE() << "the tmpfs on " << m_strDir << " could not be unmounted";
}

bool TinyDisk::FillLeaving(DWORD nFreeBytes) {
  HANDLE h = CreateFileA(m_strFiller.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  // Whole pages: on a tmpfs a write of a page fits or fails whole.
  static const char s_Page[4096] = {};
  DWORD nDone = 0;
  LONGLONG nSize = 0;
  while (WriteFile(h, s_Page, sizeof(s_Page), &nDone, nullptr) && nDone == sizeof(s_Page)) nSize += nDone;
  LARGE_INTEGER at;
  at.QuadPart = nSize - nFreeBytes;
  // A full disk refuses even a size the file already has: only a cut is asked for.
  bool bOk = nSize >= (LONGLONG)nFreeBytes &&
             (!nFreeBytes || (SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && SetEndOfFile(h)));
  CloseHandle(h);
  return bOk;
}

void TinyDisk::Unfill() { DeleteFileA(m_strFiller.c_str()); }

}  // namespace kit
