// A new file at a name, proven from the opened entry rather than from the name,
// which a link can carry elsewhere: what stands there is opened without following
// links (where the system can), and its attributes, its count of names and its
// final path (its folder's own final path followed by its name) are compared.
#pragma once
#include <windows.h>

#include <string>

// The entry at lpPath opened as what the name itself is: a link is not followed,
// a folder opens too. Shared for reading, writing and removal.
HANDLE OpenEntry(const char* lpPath, DWORD dwAccess);

// What the opened entry is, asked of its handle alone: GetFileInformationByHandle
// also asks for its volume's information, which under Wine is a slow call of the
// mount manager. nIndex is the entry's index on its volume.
struct ENTRY_INFO {
  DWORD dwAttributes = 0;
  DWORD nLinks = 0;
  ULONGLONG nIndex = 0;
};
bool EntryInfoOf(HANDLE h, ENTRY_INFO* lpInfo);

// Whether the opened entry's final path is its folder's own followed by its name,
// as lpPath names it: a link, wherever it leads, has another. Compared as UTF-16,
// so a trail byte 0x5C is never taken for a separator.
bool EntryInItsFolder(HANDLE h, const char* lpPath);
// The two halves of EntryInItsFolder, for a name whose folder's final path is
// looked up once: the final path of the entry lpPath names in its folder (empty
// when the folder cannot be opened), and whether the opened entry's is that one.
std::wstring FinalPathInFolder(const char* lpPath);
bool EntryAtFinalPath(HANDLE h, const std::wstring& strExpected);

// Renames the opened entry (DELETE access) to lpTo, over what stands there with
// bReplace: the entry at lpTo is replaced, never what a link there leads to.
bool RenameOpened(HANDLE h, const char* lpTo, bool bReplace);

// Removes the entry of a handle opened with DELETE access; the handle stays open.
bool RemoveOpenedEntry(HANDLE h);

// An empty lone file at lpPath, opened for writing (shared for reading, writing and
// removal, so that it may be kept open while the program runs): made new, or the
// plain file of that folder with no other name standing there emptied; anything
// else there (a link, a folder, a hard link) is never written through: a new file
// made beside it takes its name when that replaces the entry itself (*lpReplaced
// then 1). INVALID_HANDLE_VALUE when the name cannot be had so.
HANDLE CreateFreshFile(const char* lpPath, int* lpReplaced);
