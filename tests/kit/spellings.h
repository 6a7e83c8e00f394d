// Other spellings of one folder, as another program may be given them: its 8.3
// short name, and its path through a second drive letter (under Wine a link in
// the prefix's dosdevices folder, made and removed by the host's shell).
#pragma once
#include <windows.h>

#include <cstdlib>
#include <string>

#include "tests/kit/tinydisk.h"

namespace kit {

// The folder's short name, or "" when it has none.
inline std::string ShortSpelling(const std::string& strFolder) {
  char szShort[MAX_PATH];
  DWORD n = GetShortPathNameA(strFolder.c_str(), szShort, MAX_PATH);
  if (!n || n >= MAX_PATH || lstrcmpiA(szShort, strFolder.c_str()) == 0) return "";
  return szShort;
}

// Waits up to ten seconds for a path to be there, or to be gone.
inline bool WaitPath(const std::string& strPath, bool bThere) {
  for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < 10000; Sleep(20))
    if ((GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES) == bThere) return true;
  return false;
}

// A drive letter for a folder while in scope: Letter() is 0 when none could be made.
class DriveLetterScope {
 public:
  explicit DriveLetterScope(const std::string& strFolder) {
    typedef char*(CDECL * UNIX_NAME)(LPCWSTR);
    UNIX_NAME lpfnUnixName =
        (UNIX_NAME)(void*)GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name");
    const char* lpPrefix = getenv("WINEPREFIX");
    WCHAR wFolder[MAX_PATH];
    if (!lpfnUnixName || !lpPrefix || !MultiByteToWideChar(CP_ACP, 0, strFolder.c_str(), -1, wFolder, MAX_PATH)) return;
    char* lpUnix = lpfnUnixName(wFolder);
    if (!lpUnix) return;
    std::string strUnix = lpUnix;
    HeapFree(GetProcessHeap(), 0, lpUnix);
    DWORD dwUsed = GetLogicalDrives();
    char cLetter = 'q';
    while (cLetter <= 'y' && (dwUsed & (1u << (cLetter - 'a')))) ++cLetter;
    if (cLetter > 'y') return;
    std::string strLink = std::string(lpPrefix) + "/dosdevices/" + cLetter + ":";
    if (!RunHostShell("ln -s '" + strUnix + "' '" + strLink + "'")) return;
    m_strLink = strLink;
    m_strRoot = std::string(1, (char)(cLetter - 'a' + 'A')) + ":\\";
    if (WaitPath(m_strRoot, true)) m_cLetter = m_strRoot[0];
    SettleLetters();
  }
  ~DriveLetterScope() {
    if (!m_strLink.empty() && RunHostShell("rm -f '" + m_strLink + "'")) WaitPath(m_strRoot, false);
    SettleLetters();
  }
  DriveLetterScope(const DriveLetterScope&) = delete;
  DriveLetterScope& operator=(const DriveLetterScope&) = delete;
  char Letter() const { return m_cLetter; }
  // The folder's path through the letter: "Q:\"
  std::string Root() const { return m_cLetter ? std::string(1, m_cLetter) + ":\\" : ""; }

 private:
  // Wine looks at the drive letters again once a second: until then a final path
  // may name a file through one letter and its folder through another.
  static void SettleLetters() { Sleep(1100); }

  std::string m_strLink;  // the link in the prefix
  std::string m_strRoot;
  char m_cLetter = 0;
};

}  // namespace kit
