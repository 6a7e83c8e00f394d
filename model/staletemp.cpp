#include "model/staletemp.h"

#include <windows.h>

#include <map>

#include "base/entry.h"
#include "base/log.h"
#include "base/path.h"
#include "base/util.h"
#include "model/serial.h"

namespace {

const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

const char* const kLink = "リンク";

// What the opened entry is, against a plain file (or folder) in its own folder:
// null when it is one, else the word a failure names it by.
const char* ForeignWhat(HANDLE h, const std::string& strPath, int bFolder) {
  ENTRY_INFO info;
  if (!EntryInfoOf(h, &info)) return "開くことのできないもの";
  if (IsLinkEntry(info) || !EntryInItsFolder(h, strPath.c_str())) return kLink;
  bool bIsFolder = (info.dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (bIsFolder != (bFolder != 0)) return bIsFolder ? "フォルダ" : "ファイル";
  return nullptr;
}

bool Missing(DWORD dwError) { return dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND; }

// After an open of the name found nothing: a name that no open reaches yet is taken
// all the same, by a link to nothing.
bool LinkToNothingAt(const std::string& strPath) {
  DWORD dwError = GetLastError();
  bool bTaken = EntryAt(strPath.c_str());
  SetLastError(dwError);
  return bTaken;
}

void LogForeign(const std::string& strPath) {
  ReportLog("DataFile : %s is not a file this program leaves (a link, or a folder), left alone", strPath.c_str());
}

// The leftover opened for a change, when it is a plain one; else INVALID_HANDLE_VALUE
// with *lpKind saying why (LEFTOVER_UNOPENED: the open failed, see GetLastError) and
// *lpWhat, for a foreign one, what it is.
HANDLE OpenPlain(const std::string& strPath, int bFolder, DWORD dwAccess, int* lpKind, const char** lpWhat = nullptr) {
  HANDLE h = OpenEntry(strPath.c_str(), dwAccess | FILE_READ_ATTRIBUTES);
  if (h == INVALID_HANDLE_VALUE) {
    *lpKind = Missing(GetLastError()) ? LEFTOVER_NONE : LEFTOVER_UNOPENED;
    if (*lpKind == LEFTOVER_NONE && LinkToNothingAt(strPath)) {
      *lpKind = LEFTOVER_FOREIGN;
      if (lpWhat) *lpWhat = kLink;
      LogForeign(strPath);
      SetLastError(ERROR_BAD_FILE_TYPE);
    }
    return h;
  }
  const char* lpForeign = ForeignWhat(h, strPath, bFolder);
  *lpKind = lpForeign ? LEFTOVER_FOREIGN : LEFTOVER_PLAIN;
  if (lpWhat) *lpWhat = lpForeign;
  if (*lpKind == LEFTOVER_PLAIN) return h;
  CloseHandle(h);
  LogForeign(strPath);
  SetLastError(ERROR_BAD_FILE_TYPE);
  return INVALID_HANDLE_VALUE;
}

// What stopped the last save of each file, by its temporary's full path: what the
// clear of the temporary's name found standing there and kept, or what the system
// refused; a name cleared since has no entry. Apart from it, what the last look at
// each other name a save makes found there.
SRWLOCK s_BlockedLock = SRWLOCK_INIT;
std::map<std::string, std::string> s_Blocked;
std::map<std::string, const char*> s_Taken;

std::string BlockedKey(const std::string& strTemp) {
  char full[MAX_PATH * 2];
  DWORD n = GetFullPathNameA(strTemp.c_str(), sizeof(full), full, nullptr);
  return n && n < sizeof(full) ? full : strTemp;
}

template <class T>
void NoteIn(std::map<std::string, T>* lpNoted, const std::string& strName, const T& what, bool bNoted) {
  std::string strKey = BlockedKey(strName);
  SRW_LOCK_SCOPE lock(&s_BlockedLock);
  if (bNoted)
    (*lpNoted)[strKey] = what;
  else
    lpNoted->erase(strKey);
}

// A sentence for the save that strTemp is the temporary of; empty forgets the last.
void NoteCause(const std::string& strTemp, const std::string& strCause) {
  NoteIn(&s_Blocked, strTemp, strCause, !strCause.empty());
}

std::string KeptText(const std::string& strTemp, const char* lpWhat) {
  std::string strText;
  if (lpWhat)
    FormatString(&strText, "一時ファイルの名前「%s」に%sがあるため、保存できませんでした（そのまま残してあります）。",
                 strTemp.c_str(), lpWhat);
  return strText;
}

void NoteBlocked(const std::string& strTemp, const char* lpWhat) { NoteCause(strTemp, KeptText(strTemp, lpWhat)); }

// What stands at a name, looked at without following a link: the word a failure
// names it by, lpPlain for a plain file of its folder, null for nothing.
const char* WhatStandsAt(const std::string& strName, const char* lpPlain) {
  HANDLE h = OpenEntry(strName.c_str(), FILE_READ_ATTRIBUTES);
  if (h == INVALID_HANDLE_VALUE) return EntryAt(strName.c_str()) ? kLink : nullptr;
  const char* lpWhat = ForeignWhat(h, strName, 0);
  CloseHandle(h);
  return lpWhat ? lpWhat : lpPlain;
}

// What the system's dwError, refusing a save at strAt (its temporary with
// bTemporary, else the file), says stands in the way.
std::string RefusalText(const std::string& strAt, bool bTemporary, DWORD dwError) {
  std::string strName = (bTemporary ? "一時ファイル「" : "「") + strAt + "」", strText;
  // Wine refuses a rename over a file held open without a shared delete as a denied
  // access: the file is asked whether it can be removed.
  if (dwError == ERROR_ACCESS_DENIED) {
    HANDLE h = CreateFileA(strAt.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h != INVALID_HANDLE_VALUE)
      CloseHandle(h);
    else if (GetLastError() == ERROR_SHARING_VIOLATION)
      dwError = ERROR_SHARING_VIOLATION;
  }
  switch (dwError) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return strName + "を他のプログラムが開いているため、保存できませんでした。そのプログラムを閉じてから、もう一度保存してください。";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "ディスクの空き容量が足りないため、保存できませんでした。";
    case ERROR_FILE_READ_ONLY: return strName + "が読み取り専用のため、保存できませんでした。";
    case ERROR_PATH_NOT_FOUND: return strName + "を入れるフォルダがないため、保存できませんでした。";
  }
  // A name taken by what a save never replaces (a folder, a link) is named as such.
  if (const char* lpWhat = WhatStandsAt(strAt, nullptr)) {
    if (bTemporary) return KeptText(strAt, lpWhat);
    FormatString(&strText, "%sに%sがあるため、保存できませんでした（そのまま残してあります）。", strName.c_str(), lpWhat);
    return strText;
  }
  if (dwError == ERROR_ACCESS_DENIED || dwError == ERROR_WRITE_PROTECT)
    return strName + "のフォルダへの書き込みが許可されていないため、保存できませんでした。";
  FormatString(&strText, "%sに書き込めませんでした（エラー %lu）。", strName.c_str(), dwError);
  return strText;
}

}  // namespace

FILE_ID FileIdOf(HANDLE h) {
  FILE_ID id;
  ENTRY_INFO info;
  if (EntryInfoOf(h, &info)) id = {(DWORD)(info.nIndex >> 32), (DWORD)info.nIndex};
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
  bool bDone = RemoveOpenedEntry(h);
  DWORD dwError = GetLastError();
  CloseHandle(h);
  SetLastError(dwError);
  return bDone;
}

namespace {

// A plain file (or empty folder) removed through its handle; with bReadOnlyToo a
// read-only file is first made writable through the same handle.
bool RemovePlain(const std::string& strPath, int bFolder, bool bReadOnlyToo = false) {
  int nKind;
  HANDLE h = OpenPlain(strPath, bFolder, DELETE | (bReadOnlyToo ? FILE_WRITE_ATTRIBUTES : 0), &nKind);
  if (h == INVALID_HANDLE_VALUE) return false;
  FILE_BASIC_INFO basic;
  if (bReadOnlyToo && GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof(basic)) &&
      (basic.FileAttributes & FILE_ATTRIBUTE_READONLY)) {
    // Times of 0 stay as they are; attributes of 0 would too.
    basic.CreationTime.QuadPart = basic.LastAccessTime.QuadPart = 0;
    basic.LastWriteTime.QuadPart = basic.ChangeTime.QuadPart = 0;
    basic.FileAttributes &= ~FILE_ATTRIBUTE_READONLY;
    if (!basic.FileAttributes) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    SetFileInformationByHandle(h, FileBasicInfo, &basic, sizeof(basic));
  }
  return RemoveOpened(h);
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
      bOk = RemovePlain(strPath, 0, true);
    }
  } while (bOk && FindNextFileA(hFind, &fd));
  FindClose(hFind);
  return bOk;
}

}  // namespace

int LeftoverKind(const std::string& strPath, int bFolder) {
  HANDLE h = OpenEntry(strPath.c_str(), FILE_READ_ATTRIBUTES);
  if (h == INVALID_HANDLE_VALUE)
    return Missing(GetLastError()) && !LinkToNothingAt(strPath) ? LEFTOVER_NONE : LEFTOVER_FOREIGN;
  int nKind = ForeignWhat(h, strPath, bFolder) ? LEFTOVER_FOREIGN : LEFTOVER_PLAIN;
  CloseHandle(h);
  return nKind;
}

int RemoveLeftover(const std::string& strPath) { return RemovePlain(strPath, 0); }

int MoveLeftover(const std::string& strFrom, const std::string& strTo, int bReplace, int bFolder) {
  // Wine would rename over a link to nothing as over a free name.
  if (!bReplace && EntryAt(strTo.c_str())) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return 0;
  }
  int nKind;
  HANDLE h = OpenPlain(strFrom, bFolder, DELETE, &nKind);
  if (h == INVALID_HANDLE_VALUE) return 0;
  bool bDone = RenameOpened(h, strTo.c_str(), bReplace != 0);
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
  const char* lpWhat = nullptr;
  HANDLE h = OpenPlain(strTemp, 0, DELETE, &nKind, &lpWhat);
  NoteBlocked(strTemp, nKind == LEFTOVER_FOREIGN ? lpWhat : nullptr);
  if (nKind == LEFTOVER_NONE) return 1;
  if (h == INVALID_HANDLE_VALUE) {
    // A foreign entry is named already; an entry that could not be looked at is
    // no proven leftover either.
    if (nKind == LEFTOVER_UNOPENED) {
      DWORD dwError = GetLastError();
      ReportLog("DataFile : %s could not be looked at (error %lu), left alone", strTemp.c_str(), dwError);
      NoteCause(strTemp, RefusalText(strTemp, true, dwError));
    }
    return 0;
  }
  if (!RemoveOpened(h)) {
    DWORD dwError = GetLastError();
    ReportLog("DataFile : %s left by a save cut short, not removed (error %lu)", strTemp.c_str(), dwError);
    NoteCause(strTemp, RefusalText(strTemp, true, dwError));
    return 0;
  }
  ReportLog("DataFile : %s left by a save cut short, removed", strTemp.c_str());
  return 1;
}

namespace {

template <class T>
T NotedIn(const std::map<std::string, T>& noted, const std::string& strName) {
  std::string strKey = BlockedKey(strName);
  SRW_LOCK_SCOPE lock(&s_BlockedLock);
  auto it = noted.find(strKey);
  return it != noted.end() ? it->second : T();
}

}  // namespace

void NoteTemporaryFound(const std::string& strTemp) { NoteBlocked(strTemp, WhatStandsAt(strTemp, nullptr)); }

void NoteNameTaken(const std::string& strName) {
  const char* lpWhat = WhatStandsAt(strName, "ファイル");
  NoteIn<const char*>(&s_Taken, strName, lpWhat, lpWhat != nullptr);
}

void NoteSaveRefused(const std::string& strFile, const std::string& strAt, DWORD dwError) {
  std::string strTemp = DataFileTempPath(strFile);
  NoteCause(strTemp, RefusalText(strAt, BlockedKey(strAt) == BlockedKey(strTemp), dwError));
}

std::string TemporaryBlockedText(const std::string& strFile) { return NotedIn(s_Blocked, DataFileTempPath(strFile)); }

std::string SaveBlockedText(const std::string& strPath) {
  const char* lpWhat = NotedIn(s_Taken, strPath);
  if (!lpWhat) return TemporaryBlockedText(strPath);
  std::string strText;
  FormatString(&strText, "保存に使う名前「%s」に%sがあるため、保存できませんでした（そのまま残してあります）。",
               strPath.c_str(), lpWhat);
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
