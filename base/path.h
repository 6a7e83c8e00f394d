// Paths.
//
// Paths are Shift-JIS char[260] buffers (MAX_PATH) relative to the project folder,
// which is the current folder. A '\' that is the second byte of a double-byte
// character is part of that character, never a separator. Every copy into a path
// buffer is bounded: a result that would not fit is refused (false), never cut.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// The char* forms take a char[MAX_PATH] buffer.
bool MakeRelativePath(char* lpPath);  // absolute -> relative to the current folder
bool MakeAbsolutePath(char* lpPath);  // relative -> full path; absolute stays
bool MakeRelativePathStr(std::string* lpPath);
// Whether lpPath (relative to the current folder, or absolute; ".." resolved) names
// something inside the folder lpFolder (the same forms; null: the current folder).
bool PathInFolder(const char* lpPath, const char* lpFolder = nullptr);
// Where the file or folder lpPath opens to lies against the current folder, both
// judged from their opened final paths, so a link on the way counts where it leads.
// *lpFinal (when given) receives the opened item's full path.
enum {
  OPENED_INSIDE = 1,
  OPENED_OUTSIDE = 0,
  OPENED_MISSING = -1,  // nothing at that name (or a link leading nowhere)
  OPENED_UNREADABLE = -2,  // it could not be opened, or its place not be told
};
int OpenedPlace(const char* lpPath, std::string* lpFinal = nullptr);
// The full path of the file or folder h is opened on, links followed; empty when it
// cannot be told.
std::string FinalPathOf(HANDLE h);
// The same of what lpPath opens to; empty when it cannot be opened (*lpError, when
// given: the open's error).
std::string OpenedFinalPath(const char* lpPath, DWORD* lpError = nullptr);
void PathToFileName(char* lpPath);    // keeps the part after the last separator
void PathToFileNameStr(std::string* lpPath);
void PathToFolder(char* lpPath);      // keeps the part up to and including the last separator
std::string PathFolderStr(const std::string& strPath);  // the same part of a copy
// Whether the path ends in a separator of its own (not a character's trail byte).
bool EndsInSeparator(const std::string& strPath);
// What stands at a name, by its attributes, a link followed: for a read, never for
// a change that rests on what the name is (model/staletemp.h proves that).
bool ExistsAt(const char* lpPath);
bool IsFolderAt(const char* lpPath);
bool IsFileAt(const char* lpPath);  // anything but a folder
// Whether the name is taken by any entry: a file, a folder or a link, one leading
// nowhere too. Only a name the system says is not there counts as free.
bool EntryAt(const char* lpPath);
// Extensions: the text after the last '.' of the whole string.
// lpExt null removes the '.' and the extension; false (plain copy) without a '.'.
bool ChangeExtension(char* lpDest, const char* lpSrc, const char* lpExt);
bool GetExtension(char* lpDest, const char* lpPath, size_t nDestSize = MAX_PATH);
bool HasExtension(const char* lpPath, const char* lpExt);  // case-sensitive
bool RemoveExtension(char* lpPath);
bool RemoveExtensionStr(std::string* lpPath);
// Appends "folder\name" for every entry matching folder\*.ext; false when none matches.
bool EnumerateFiles(std::vector<std::string>* lpList, const char* lpFolder, const char* lpExt);
