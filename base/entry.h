// What stands at a name, proven from the opened entry rather than from the name,
// which a link can carry elsewhere: the entry is opened without following links
// (where the system can), and its attributes, its count of names and its final path
// (its folder's own final path followed by its name) are compared.
#pragma once
#include <windows.h>

// The entry at lpPath opened as what the name itself is.
HANDLE OpenEntry(const char* lpPath, DWORD dwAccess);

// The opened entry is a plain file of the folder lpPath names it in, with no other
// name: no link, no folder, no second hard link.
bool IsLoneFileAt(HANDLE h, const char* lpPath);

// Renames the opened entry (DELETE access) to lpTo, over what stands there with
// bReplace: the entry at lpTo is replaced, never what a link there leads to.
bool RenameOpened(HANDLE h, const char* lpTo, bool bReplace);

// Removes the entry of a handle opened with DELETE access; the handle stays open.
bool RemoveOpenedEntry(HANDLE h);

// An empty lone file at lpPath, opened for writing (and DELETE): made new, or the
// lone file standing there emptied; anything else there (a link, a folder, a hard
// link) is never written through: a new file made beside it takes its name when
// that replaces the entry itself (*lpReplaced then 1). INVALID_HANDLE_VALUE when the
// name cannot be had so.
HANDLE CreateFreshFile(const char* lpPath, int* lpReplaced);
