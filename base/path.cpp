#include "base/path.h"

#include <shlwapi.h>

#include <cstring>

#include "base/util.h"

namespace {

// Copies a text that fits into a path buffer; false (destination untouched) when it does not.
bool CopyPath(char* lpDest, const char* lpSrc) {
  size_t n = strlen(lpSrc);
  if (n >= MAX_PATH) return false;
  memmove(lpDest, lpSrc, n + 1);
  return true;
}

// Offset of the last '\' that is a separator (not the trail byte of a double-byte
// character), looking only at bytes before nEnd; -1 when there is none.
int LastSeparator(const char* lpPath, size_t nEnd) {
  int nLast = -1;
  for (size_t i = 0; i < nEnd && lpPath[i];) {
    if (IsDbcsPair(lpPath + i)) {
      i += 2;
      continue;
    }
    if (lpPath[i] == '\\') nLast = (int)i;
    ++i;
  }
  return nLast;
}

}  // namespace

bool MakeRelativePath(char* lpPath) {
  if (PathIsRelativeA(lpPath)) return true;
  // Computed on UTF-16 so the result's length in bytes can be checked before the copy.
  // The result buffer holds the longest "..\" chain a current folder can need, so
  // the platform call cannot overrun it whatever its own checks are.
  WCHAR szCur[MAX_PATH], szPath[MAX_PATH], szRel[3 * MAX_PATH];
  DWORD n = GetCurrentDirectoryW(MAX_PATH, szCur);
  if (n == 0 || n >= MAX_PATH) return false;
  if (!MultiByteToWideChar(CP_ACP, 0, lpPath, -1, szPath, MAX_PATH)) return false;
  if (!PathRelativePathToW(szRel, szCur, FILE_ATTRIBUTE_DIRECTORY, szPath, FILE_ATTRIBUTE_NORMAL)) return false;
  char szOut[MAX_PATH];
  if (!WideCharToMultiByte(CP_ACP, 0, szRel, -1, szOut, MAX_PATH, nullptr, nullptr)) return false;
  return CopyPath(lpPath, szOut);
}

bool MakeAbsolutePath(char* lpPath) {
  if (!PathIsRelativeA(lpPath)) return true;
  char szFull[MAX_PATH];
  DWORD n = GetFullPathNameA(lpPath, MAX_PATH, szFull, nullptr);
  if (n == 0 || n >= MAX_PATH) return false;
  return CopyPath(lpPath, szFull);
}

bool MakeRelativePathStr(std::string* lpPath) {
  char szPath[MAX_PATH];
  if (!CopyPath(szPath, lpPath->c_str())) return false;
  if (!MakeRelativePath(szPath)) return false;
  lpPath->assign(szPath);
  return true;
}

bool PathInFolder(const char* lpPath, const char* lpFolder) {
  char szFull[MAX_PATH], szFolder[MAX_PATH];
  DWORD n = GetFullPathNameA(lpPath, MAX_PATH, szFull, nullptr);
  if (n == 0 || n >= MAX_PATH) return false;
  n = lpFolder ? GetFullPathNameA(lpFolder, MAX_PATH, szFolder, nullptr) : GetCurrentDirectoryA(MAX_PATH, szFolder);
  if (n == 0 || n >= MAX_PATH - 1) return false;
  if (LastSeparator(szFolder, n) != (int)n - 1) lstrcatA(szFolder, "\\");
  size_t nFolder = strlen(szFolder);
  if (strlen(szFull) <= nFolder) return false;
  szFull[nFolder] = '\0';
  return lstrcmpiA(szFull, szFolder) == 0;
}

std::string FinalPathOf(HANDLE h) {
  WCHAR sz[MAX_PATH * 2];
  DWORD n = GetFinalPathNameByHandleW(h, sz, MAX_PATH * 2, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (!n || n >= MAX_PATH * 2) return "";
  std::wstring str(sz, n);
  if (str.compare(0, 8, L"\\\\?\\UNC\\") == 0)
    str = L"\\" + str.substr(7);
  else if (str.compare(0, 4, L"\\\\?\\") == 0)
    str = str.substr(4);
  char szFinal[MAX_PATH * 2];
  int nBytes = WideCharToMultiByte(CP_ACP, 0, str.c_str(), -1, szFinal, sizeof(szFinal), nullptr, nullptr);
  return nBytes ? szFinal : "";
}

std::string OpenedFinalPath(const char* lpPath, DWORD* lpError) {
  HANDLE h = CreateFileA(lpPath, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  DWORD dwError = h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
  if (lpError) *lpError = dwError;
  if (h == INVALID_HANDLE_VALUE) return "";
  std::string str = FinalPathOf(h);
  CloseHandle(h);
  return str;
}

int OpenedPlace(const char* lpPath, std::string* lpFinal) {
  DWORD dwError = 0;
  std::string strFinal = OpenedFinalPath(lpPath, &dwError);
  if (dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND) return OPENED_MISSING;
  std::string strFolder = OpenedFinalPath(".");
  if (strFinal.empty() || strFolder.empty()) return OPENED_UNREADABLE;
  if (lpFinal) *lpFinal = strFinal;
  if (!EndsInSeparator(strFolder)) strFolder += '\\';
  if (strFinal.size() <= strFolder.size()) return OPENED_OUTSIDE;
  return lstrcmpiA(strFinal.substr(0, strFolder.size()).c_str(), strFolder.c_str()) == 0 ? OPENED_INSIDE
                                                                                          : OPENED_OUTSIDE;
}

void PathToFileName(char* lpPath) {
  size_t nLen = strlen(lpPath);
  if (nLen < 2) return;
  int nSep = LastSeparator(lpPath, nLen - 1);
  if (nSep >= 0) memmove(lpPath, lpPath + nSep + 1, nLen - nSep);
}

void PathToFileNameStr(std::string* lpPath) {
  if (lpPath->size() < 2) return;
  int nSep = LastSeparator(lpPath->c_str(), lpPath->size() - 1);
  if (nSep >= 0) lpPath->erase(0, nSep + 1);
}

void PathToFolder(char* lpPath) {
  int nSep = LastSeparator(lpPath, strlen(lpPath));
  lpPath[nSep + 1] = '\0';
}

std::string PathFolderStr(const std::string& strPath) {
  return strPath.substr(0, LastSeparator(strPath.c_str(), strPath.size()) + 1);
}

bool EndsInSeparator(const std::string& strPath) {
  return !strPath.empty() && LastSeparator(strPath.c_str(), strPath.size()) == (int)strPath.size() - 1;
}

bool EntryAt(const char* lpPath) {
  // The attributes of a link are its own (Windows), or those of what it leads to
  // (Wine): either way a look that lists no folder.
  if (GetFileAttributesA(lpPath) != INVALID_FILE_ATTRIBUTES) return true;
  DWORD dwError = GetLastError();
  if (dwError != ERROR_FILE_NOT_FOUND) return dwError != ERROR_PATH_NOT_FOUND;
  // Wine opens no link to nothing, yet its lookup finds the name in the folder: a
  // path on through it lacks only its last part, where one through a free name
  // lacks a folder.
  if (GetFileAttributesA((std::string(lpPath) + "\\_").c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  return GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool ExistsAt(const char* lpPath) { return GetFileAttributesA(lpPath) != INVALID_FILE_ATTRIBUTES; }

bool IsFolderAt(const char* lpPath) {
  DWORD dw = GetFileAttributesA(lpPath);
  return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFileAt(const char* lpPath) {
  DWORD dw = GetFileAttributesA(lpPath);
  return dw != INVALID_FILE_ATTRIBUTES && !(dw & FILE_ATTRIBUTE_DIRECTORY);
}

bool ChangeExtension(char* lpDest, const char* lpSrc, const char* lpExt) {
  char szWork[MAX_PATH];
  if (!CopyPath(szWork, lpSrc)) {
    lpDest[0] = '\0';
    return false;
  }
  char* lpDot = strrchr(szWork, '.');
  if (lpDot && !lpExt) {
    *lpDot = '\0';
  } else if (lpDot) {
    size_t nRoom = MAX_PATH - (size_t)(lpDot + 1 - szWork);
    if (strlen(lpExt) >= nRoom) lpDot = nullptr;  // would not fit: refuse
    else strcpy(lpDot + 1, lpExt);
  }
  CopyPath(lpDest, szWork);
  return lpDot != nullptr;
}

bool GetExtension(char* lpDest, const char* lpPath, size_t nDestSize) {
  if (nDestSize) lpDest[0] = '\0';
  const char* lpDot = strrchr(lpPath, '.');
  if (!lpDot || strlen(lpDot + 1) >= nDestSize) return false;
  strcpy(lpDest, lpDot + 1);
  return true;
}

bool HasExtension(const char* lpPath, const char* lpExt) {
  const char* lpDot = strrchr(lpPath, '.');
  return lpDot && strcmp(lpDot + 1, lpExt) == 0;
}

bool RemoveExtension(char* lpPath) {
  char* lpDot = strrchr(lpPath, '.');
  if (!lpDot) return false;
  *lpDot = '\0';
  return true;
}

bool RemoveExtensionStr(std::string* lpPath) {
  size_t nDot = lpPath->rfind('.');
  if (nDot == std::string::npos) return false;
  lpPath->erase(nDot);
  return true;
}

bool EnumerateFiles(std::vector<std::string>* lpList, const char* lpFolder, const char* lpExt) {
  std::string strPattern = std::string(lpFolder) + "\\*." + lpExt;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(strPattern.c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return false;
  do {
    lpList->push_back(std::string(lpFolder) + "\\" + fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return true;
}
