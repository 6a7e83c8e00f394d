// A file this program made new and holds open (a save's temporary): put in place,
// copied or removed by a name only while that name still leads to the handle that
// wrote it. A name is looked at without following a link, so a link or another
// file put at the temporary's name while the save ran is never what moves: the
// name is compared with the handle's file right before the rename, and the target
// name right after it (under Wine a rename through a handle renames whatever stands
// at the name the file was opened by at that moment).
#pragma once
#include <windows.h>

#include <string>

// 1 when strPath, looked at without following a link, is the file of hOwn.
int NameLeadsTo(const std::string& strPath, HANDLE hOwn);

enum {
  OWN_PLACED = 1,   // strTo leads to the file of hOwn
  OWN_REFUSED = 0,  // strFrom did not lead to it (or the rename failed): nothing moved
  OWN_SWAPPED = -1, // the rename put something else at strTo: the caller puts it right
};

// Renames the file of hOwn (opened with DELETE access) from strFrom to strTo,
// replacing a file there with bReplace. OWN_... above; a refusal and a swap are
// named in the report log.
int PlaceOwnFile(HANDLE hOwn, const std::string& strFrom, const std::string& strTo, int bReplace);

// Removes strPath when it leads to the file of hOwn; closes hOwn in any case (a
// file whose name another entry took then goes with its handle). 1 removed.
int RemoveOwnFile(HANDLE hOwn, const std::string& strPath);

// A new file at strPath (never one that stands there, nor what a link leads to)
// with the bytes of hFrom from its start, flushed; *lpOut is its handle, opened with
// DELETE access. 1 when whole; 0 with nothing left at strPath.
int CopyToNew(HANDLE hFrom, const std::string& strPath, HANDLE* lpOut);

// Called with strFrom once it was found to lead to its handle, right before the
// rename: the tests put something at the name there. nullptr stops the calls.
typedef void (*OWN_CHECKED_PROC)(const char* lpPath);
void SetOwnCheckedProc(OWN_CHECKED_PROC lpfnProc);
