#include "model/staletemp.h"

#include <windows.h>

#include <vector>

#include "base/log.h"
#include "base/path.h"
#include "base/util.h"
#include "model/serial.h"

namespace {

const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opened as what the name itself is: a link is not followed.
HANDLE OpenUnfollowed(const std::string& strPath, DWORD dwAccess) {
  return CreateFileA(strPath.c_str(), dwAccess, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The opened entry's final path is its folder's own followed by its name: a link,
// wherever it leads, has another.
bool IsHere(HANDLE h, const std::string& strPath) {
  char full[MAX_PATH * 2];
  char* lpName = nullptr;
  DWORD n = GetFullPathNameA(strPath.c_str(), sizeof(full), full, &lpName);
  if (!n || n >= sizeof(full) || !lpName || !*lpName) return false;
  std::string strName = lpName;
  *lpName = '\0';
  std::string strExpected = OpenedFinalPath(full);
  if (strExpected.empty()) return false;
  if (strExpected.back() != '\\') strExpected += '\\';
  strExpected += strName;
  return lstrcmpiA(FinalPathOf(h).c_str(), strExpected.c_str()) == 0;
}

// The opened file is a plain file (or folder) in its own folder.
bool IsPlainHere(HANDLE h, const std::string& strPath, int bFolder) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
  if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != !bFolder) return false;
  return IsHere(h, strPath);
}

bool Missing(DWORD dwError) { return dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND; }

// An entry that cannot be opened stands at the name, as a link to nothing does:
// the name cannot be taken by a new file. A file made in the probe goes at once.
bool IsTaken(const std::string& strPath) {
  HANDLE h = CreateFileA(strPath.c_str(), DELETE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS;
  CloseHandle(h);
  return false;
}

// The leftover opened for a change, when it is a plain one; else INVALID_HANDLE_VALUE
// with *lpKind saying why (LEFTOVER_UNOPENED: the open failed, see GetLastError).
HANDLE OpenPlain(const std::string& strPath, int bFolder, DWORD dwAccess, int* lpKind) {
  HANDLE h = OpenUnfollowed(strPath, dwAccess | FILE_READ_ATTRIBUTES);
  if (h == INVALID_HANDLE_VALUE) {
    *lpKind = Missing(GetLastError()) ? LEFTOVER_NONE : LEFTOVER_UNOPENED;
    return h;
  }
  *lpKind = IsPlainHere(h, strPath, bFolder) ? LEFTOVER_PLAIN : LEFTOVER_FOREIGN;
  if (*lpKind == LEFTOVER_PLAIN) return h;
  CloseHandle(h);
  ReportLog("DataFile : %s is not a file this program leaves (a link, or a folder), left alone", strPath.c_str());
  SetLastError(ERROR_BAD_FILE_TYPE);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

FILE_ID FileIdOf(HANDLE h) {
  FILE_ID id;
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileInformationByHandle(h, &info)) id = {info.nFileIndexHigh, info.nFileIndexLow};
  return id;
}

FILE_ID FileIdAt(const std::string& strPath) {
  HANDLE h = CreateFileA(strPath.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FILE_ID();
  FILE_ID id = FileIdOf(h);
  CloseHandle(h);
  return id;
}

int RemoveOpened(HANDLE h) {
  FILE_DISPOSITION_INFO disposition = {TRUE};
  bool bDone = SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof(disposition)) != FALSE;
  DWORD dwError = GetLastError();
  CloseHandle(h);
  SetLastError(dwError);
  return bDone;
}

namespace {

// A plain file (or empty folder) removed through its handle.
bool RemovePlain(const std::string& strPath, int bFolder) {
  int nKind;
  HANDLE h = OpenPlain(strPath, bFolder, DELETE, &nKind);
  return h != INVALID_HANDLE_VALUE && RemoveOpened(h);
}

// Each entry of a plain folder, checked (and with bRemove removed, deepest first);
// the first that is not plain is named in *lpForeign.
bool WalkFolder(const std::string& strFolder, bool bRemove, std::string* lpForeign) {
  WIN32_FIND_DATAA fd;
  HANDLE hFind = FindFirstFileA((strFolder + "\\*").c_str(), &fd);
  if (hFind == INVALID_HANDLE_VALUE) return false;
  bool bOk = true;
  do {
    std::string strName = fd.cFileName;
    if (strName == "." || strName == "..") continue;
    std::string strPath = strFolder + "\\" + strName;
    int bFolder = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    int nKind = LeftoverKind(strPath, bFolder);
    if (nKind == LEFTOVER_FOREIGN) {
      *lpForeign = strPath;
      bOk = false;
    } else if (bFolder) {
      bOk = WalkFolder(strPath, bRemove, lpForeign) && (!bRemove || RemovePlain(strPath, 1));
    } else if (bRemove) {
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesA(strPath.c_str(), FILE_ATTRIBUTE_NORMAL);
      bOk = RemoveLeftover(strPath) != 0;
    }
  } while (bOk && FindNextFileA(hFind, &fd));
  FindClose(hFind);
  return bOk;
}

}  // namespace

int LeftoverKind(const std::string& strPath, int bFolder) {
  HANDLE h = OpenUnfollowed(strPath, FILE_READ_ATTRIBUTES);
  if (h == INVALID_HANDLE_VALUE) return Missing(GetLastError()) ? LEFTOVER_NONE : LEFTOVER_FOREIGN;
  int nKind = IsPlainHere(h, strPath, bFolder) ? LEFTOVER_PLAIN : LEFTOVER_FOREIGN;
  CloseHandle(h);
  return nKind;
}

int RemoveLeftover(const std::string& strPath) { return RemovePlain(strPath, 0); }

int MoveLeftover(const std::string& strFrom, const std::string& strTo, int bReplace) {
  WCHAR wszTo[MAX_PATH * 2];
  char full[MAX_PATH * 2];
  DWORD n = GetFullPathNameA(strTo.c_str(), sizeof(full), full, nullptr);
  int nChars = n && n < sizeof(full) ? MultiByteToWideChar(CP_ACP, 0, full, -1, wszTo, MAX_PATH * 2) : 0;
  if (!nChars) return 0;
  int nKind;
  HANDLE h = OpenPlain(strFrom, 0, DELETE, &nKind);
  if (h == INVALID_HANDLE_VALUE) return 0;
  std::vector<BYTE> info(sizeof(FILE_RENAME_INFO) + nChars * sizeof(WCHAR));
  FILE_RENAME_INFO* lpInfo = reinterpret_cast<FILE_RENAME_INFO*>(info.data());
  lpInfo->ReplaceIfExists = bReplace ? TRUE : FALSE;
  lpInfo->RootDirectory = nullptr;
  lpInfo->FileNameLength = (nChars - 1) * sizeof(WCHAR);
  memcpy(lpInfo->FileName, wszTo, nChars * sizeof(WCHAR));
  bool bDone = SetFileInformationByHandle(h, FileRenameInfo, lpInfo, (DWORD)info.size()) != FALSE;
  DWORD dwError = GetLastError();
  CloseHandle(h);
  SetLastError(dwError);
  return bDone;
}

int RemoveLeftoverFolder(const std::string& strFolder, std::string* lpForeign) {
  int nKind = LeftoverKind(strFolder, 1);
  if (nKind == LEFTOVER_NONE) return 1;
  if (nKind == LEFTOVER_FOREIGN) {
    *lpForeign = strFolder;
    ReportLog("DataFile : %s is not a folder this program leaves (a link, or a file), left alone", strFolder.c_str());
    return 0;
  }
  if (!WalkFolder(strFolder, false, lpForeign)) {
    if (!lpForeign->empty()) ReportLog("DataFile : %s holds %s, which is not this program's (a link), so it is left alone",
                                       strFolder.c_str(), lpForeign->c_str());
    return 0;
  }
  return WalkFolder(strFolder, true, lpForeign) && RemovePlain(strFolder, 1);
}

int RemoveStaleTemporary(const std::string& strFile) {
  std::string strTemp = DataFileTempPath(strFile);
  if (RemoveLeftover(strTemp)) {
    ReportLog("DataFile : %s left by a save cut short, removed", strTemp.c_str());
    return 1;
  }
  DWORD dwError = GetLastError();
  // Gone (its save has just ended), or a folder or a link, named already.
  if (Missing(dwError) || dwError == ERROR_BAD_FILE_TYPE) return 0;
  // A save in hand holds its temporary open until it takes the file's name.
  if (dwError == ERROR_SHARING_VIOLATION) {
    ReportLog("DataFile : %s is being saved, kept", strTemp.c_str());
    return 0;
  }
  ReportLog("DataFile : %s left by a save cut short, not removed (error %lu)", strTemp.c_str(), dwError);
  return 0;
}

int ClearTemporaryName(const std::string& strTemp) {
  int nKind;
  HANDLE h = OpenPlain(strTemp, 0, DELETE, &nKind);
  if (nKind == LEFTOVER_NONE) return 1;
  if (h == INVALID_HANDLE_VALUE) {
    // A link or a folder is named already; an entry that could not be looked at is
    // no proven leftover either.
    if (nKind == LEFTOVER_UNOPENED)
      ReportLog("DataFile : %s could not be looked at (error %lu), left alone", strTemp.c_str(), GetLastError());
    return 0;
  }
  if (!RemoveOpened(h)) {
    ReportLog("DataFile : %s left by a save cut short, not removed (error %lu)", strTemp.c_str(), GetLastError());
    return 0;
  }
  ReportLog("DataFile : %s left by a save cut short, removed", strTemp.c_str());
  return 1;
}

std::string TemporaryBlockedText(const std::string& strFile) {
  std::string strTemp = DataFileTempPath(strFile);
  HANDLE h = OpenUnfollowed(strTemp, FILE_READ_ATTRIBUTES);
  const char* lpWhat = "開くことのできないもの";
  if (h == INVALID_HANDLE_VALUE && Missing(GetLastError())) {
    if (!IsTaken(strTemp)) return "";
    lpWhat = "リンク";  // a link to nothing
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info)) {
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || !IsHere(h, strTemp))
      lpWhat = "リンク";
    else
      lpWhat = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? "フォルダ" : nullptr;
  }
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  std::string strText;
  if (lpWhat)
    FormatString(&strText, "一時ファイルの名前「%s」に%sがあるため、保存できませんでした（そのまま残してあります）。",
                 strTemp.c_str(), lpWhat);
  return strText;
}

std::string SaveFailureText(const std::string& strFile) {
  std::string strText, strBlocked = TemporaryBlockedText(strFile);
  FormatString(&strText, "「%s」の保存に失敗しました。", strFile.c_str());
  if (!strBlocked.empty()) strText += "\n" + strBlocked;
  return strText;
}

void LogSaveFailure(const std::string& strFile) {
  std::string strBlocked = TemporaryBlockedText(strFile);
  ReportLog("DataFile : %s not saved%s%s", strFile.c_str(), strBlocked.empty() ? "" : ": ", strBlocked.c_str());
}
