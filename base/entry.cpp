#include "base/entry.h"

#include <winternl.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// An entry this program alone writes while it holds it: others may read it and
// remove it.
const DWORD kAloneShare = FILE_SHARE_READ | FILE_SHARE_DELETE;
// A file is written (and looked at).
const DWORD kWriteAccess = GENERIC_WRITE | FILE_READ_ATTRIBUTES;

// Compared as UTF-16, so a trail byte 0x5C is never taken for a separator.
std::wstring Wide(const char* lpText) {
  int n = MultiByteToWideChar(CP_ACP, 0, lpText, -1, nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring str(n, L'\0');
  MultiByteToWideChar(CP_ACP, 0, lpText, -1, &str[0], n);
  str.resize(n - 1);
  return str;
}

std::wstring FinalPathW(HANDLE h) {
  WCHAR sz[MAX_PATH * 2];
  DWORD n = GetFinalPathNameByHandleW(h, sz, MAX_PATH * 2, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  return n && n < MAX_PATH * 2 ? std::wstring(sz, n) : std::wstring();
}

// Paths compared as the system compares names: case ignored.
bool SameText(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), (int)a.size(), b.c_str(), (int)b.size(), TRUE) == CSTR_EQUAL;
}

// The opened entry is a plain file of the folder lpPath names it in, with no other
// name: no link, no folder, no second hard link.
bool IsLoneFileAt(HANDLE h, const char* lpPath) {
  ENTRY_INFO info;
  return EntryInfoOf(h, &info) && !(info.dwAttributes & FILE_ATTRIBUTE_DIRECTORY) && !IsLinkEntry(info) &&
         info.nLinks == 1 && EntryInItsFolder(h, lpPath);
}

// A new file at lpPath, or the lone file there emptied through its handle; a file
// that another handle writes (an earlier run's fresh file, still open) is never
// emptied.
HANDLE OpenFresh(const char* lpPath) {
  HANDLE h = CreateFileA(lpPath, kWriteAccess, kAloneShare, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) return h;
  if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return h;
  h = OpenEntryAlone(lpPath, kWriteAccess);
  if (h == INVALID_HANDLE_VALUE) return h;
  if (IsLoneFileAt(h, lpPath) && SetFilePointer(h, 0, nullptr, FILE_BEGIN) == 0 && SetEndOfFile(h)) return h;
  CloseHandle(h);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

HANDLE OpenEntry(const char* lpPath, DWORD dwAccess) {
  return CreateFileA(lpPath, dwAccess, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

HANDLE OpenEntryAlone(const char* lpPath, DWORD dwAccess) {
  return CreateFileA(lpPath, dwAccess, kAloneShare, nullptr, OPEN_EXISTING,
                     FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool EntryInfoOf(HANDLE h, ENTRY_INFO* lpInfo) {
  FILE_ATTRIBUTE_TAG_INFO tag;
  FILE_STANDARD_INFO standard;
  FILE_INTERNAL_INFORMATION internal;
  IO_STATUS_BLOCK io;
  if (!GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof(tag)) ||
      !GetFileInformationByHandleEx(h, FileStandardInfo, &standard, sizeof(standard)) ||
      NtQueryInformationFile(h, &io, &internal, sizeof(internal), FileInternalInformation) < 0)
    return false;
  lpInfo->dwAttributes = tag.FileAttributes;
  lpInfo->dwReparseTag = tag.ReparseTag;
  lpInfo->nLinks = standard.NumberOfLinks;
  lpInfo->nIndex = (ULONGLONG)internal.IndexNumber.QuadPart;
  return true;
}

bool IsLinkEntry(const ENTRY_INFO& info) {
  return (info.dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(info.dwReparseTag);
}

bool EntryInItsFolder(HANDLE h, const char* lpPath) {
  std::wstring strFinal = FinalPathW(h);
  if (strFinal.empty()) return false;
  // Mostly the final path is the name's own full path, and the folder need not be
  // opened; any other spelling (a short name, a link on the way) is compared with
  // the folder's own final path.
  WCHAR szFull[MAX_PATH * 2];
  DWORD n = GetFullPathNameW(Wide(lpPath).c_str(), MAX_PATH * 2, szFull, nullptr);
  if (n && n < MAX_PATH * 2 && SameText(strFinal, L"\\\\?\\" + std::wstring(szFull, n))) return true;
  std::wstring strExpected = FinalPathInFolder(lpPath);
  return !strExpected.empty() && SameText(strFinal, strExpected);
}

std::wstring FinalPathInFolder(const char* lpPath) {
  WCHAR szFull[MAX_PATH * 2];
  WCHAR* lpName = nullptr;
  DWORD n = GetFullPathNameW(Wide(lpPath).c_str(), MAX_PATH * 2, szFull, &lpName);
  if (!n || n >= MAX_PATH * 2 || !lpName || !*lpName) return std::wstring();
  std::wstring strName = lpName;
  *lpName = L'\0';
  HANDLE hFolder = CreateFileW(szFull, FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (hFolder == INVALID_HANDLE_VALUE) return std::wstring();
  std::wstring strExpected = FinalPathW(hFolder);
  CloseHandle(hFolder);
  if (strExpected.empty()) return strExpected;
  if (strExpected.back() != L'\\') strExpected += L'\\';
  return strExpected + strName;
}

bool EntryAtFinalPath(HANDLE h, const std::wstring& strExpected) {
  return !strExpected.empty() && SameText(FinalPathW(h), strExpected);
}

bool RenameOpened(HANDLE h, const char* lpTo, bool bReplace) {
  WCHAR szTo[MAX_PATH * 2];
  DWORD n = GetFullPathNameW(Wide(lpTo).c_str(), MAX_PATH * 2, szTo, nullptr);
  if (!n || n >= MAX_PATH * 2) return false;
  std::vector<BYTE> info(sizeof(FILE_RENAME_INFO) + (n + 1) * sizeof(WCHAR));
  FILE_RENAME_INFO* lpInfo = reinterpret_cast<FILE_RENAME_INFO*>(info.data());
  lpInfo->ReplaceIfExists = bReplace ? TRUE : FALSE;
  lpInfo->RootDirectory = nullptr;
  lpInfo->FileNameLength = n * sizeof(WCHAR);
  memcpy(lpInfo->FileName, szTo, (n + 1) * sizeof(WCHAR));
  return SetFileInformationByHandle(h, FileRenameInfo, lpInfo, (DWORD)info.size()) != FALSE;
}

bool RemoveOpenedEntry(HANDLE h) {
  FILE_DISPOSITION_INFO disposition = {TRUE};
  return SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof(disposition)) != FALSE;
}

HANDLE CreateFreshFile(const char* lpPath, int* lpReplaced) {
  *lpReplaced = 0;
  HANDLE h = OpenFresh(lpPath);
  if (h != INVALID_HANDLE_VALUE) return h;
  // Something else stands at the name: a new file beside it takes the name (never
  // that of a file another handle holds open). It is renamed through a handle of
  // its own, so that the one returned holds no DELETE access, which readers that do
  // not share removal meet.
  std::string strNew = std::string(lpPath) + ".new";
  h = OpenFresh(strNew.c_str());
  if (h == INVALID_HANDLE_VALUE) return h;
  HANDLE hMove = ReOpenFile(h, DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE, kShareAll, 0);
  bool bPlaced = hMove != INVALID_HANDLE_VALUE && RenameOpened(hMove, lpPath, true) && IsLoneFileAt(hMove, lpPath);
  if (hMove != INVALID_HANDLE_VALUE) {
    if (!bPlaced) RemoveOpenedEntry(hMove);
    CloseHandle(hMove);
  }
  if (bPlaced) {
    *lpReplaced = 1;
    return h;
  }
  CloseHandle(h);
  return INVALID_HANDLE_VALUE;
}
