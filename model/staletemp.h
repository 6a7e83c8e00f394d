// Leftovers: temporaries that a save cut short leaves beside its file ("<file>.tmp",
// the safe writes of model/serial.h), a replace's backups and a copy of a folder
// made beside it. The file keeps its last whole bytes, so each program's start only
// removes the temporaries of the files it saves itself.
//
// A leftover is touched only when it is what a save leaves: a plain file (for a
// folder's copy a plain folder) lying in the folder it is named in. That is proven
// from the opened file itself, not from its name, which a link can carry to a file
// elsewhere: it is opened without following links, and its attributes and final
// path (its folder's own final path and its name) are compared. Anything else is
// left alone and named in the report log, a link to nothing too: a name that no
// open reaches but the folder holds is never a free name.
#pragma once
#include <windows.h>

#include <string>

enum {
  LEFTOVER_NONE = 0,     // no entry of that name
  LEFTOVER_PLAIN = 1,    // a plain file (or folder) in its own folder
  LEFTOVER_FOREIGN = 2,  // a link (one to nothing too), a folder in a file's place or a file elsewhere: left alone
  LEFTOVER_UNOPENED = 3, // there, but it could not be opened to be looked at: left alone
};

// Which file an opened handle or a name leads to: its index on its volume; all
// zeros when none could be opened. The files compared lie in one folder (a file and
// the temporary renamed over it, a hold and its name), so on one volume: the
// volume's serial is not compared. Under Wine it is the serial of the drive letter
// that the file is reached through, which changes when another letter comes to lead
// to its folder, and is 0 for a letter the mount manager does not know.
struct FILE_ID {
  DWORD dwHigh = 0, dwLow = 0;
  bool Known() const { return dwHigh || dwLow; }
  bool operator==(const FILE_ID& o) const { return dwHigh == o.dwHigh && dwLow == o.dwLow; }
};
FILE_ID FileIdOf(HANDLE h);
FILE_ID FileIdAt(const std::string& strPath);

// What lies under strPath, looked at as a file or, with bFolder, as a folder. An
// entry that could not be opened counts as foreign.
int LeftoverKind(const std::string& strPath, int bFolder = 0);

// Removes the entry of a handle opened with DELETE access, and closes the handle. 1
// removed; 0 with the system's error GetLastError's.
int RemoveOpened(HANDLE h);

// Removes a plain leftover file, through its opened handle. 1 removed; 0 when there
// was none, it was foreign (named in the report log) or the removal failed (the
// system's error is then GetLastError's).
int RemoveLeftover(const std::string& strPath);

// Renames a plain leftover file (with bFolder a plain folder) to strTo (over it with
// bReplace), through its opened handle. 1 moved; 0 as RemoveLeftover.
int MoveLeftover(const std::string& strFrom, const std::string& strTo, int bReplace, int bFolder = 0);

// Removes a plain folder left by a copy cut short, with everything in it; nothing
// at all when anything in it is not plain: *lpForeign then names it. 1 when the
// folder is gone.
int RemoveLeftoverFolder(const std::string& strFolder, std::string* lpForeign);

// Removes strFile's temporary when there is one, with a report line; 1 removed.
int RemoveStaleTemporary(const std::string& strFile);

// Makes way for a save's temporary: a plain leftover at strTemp is removed through
// its handle. 1 when nothing stands there any more; 0 when something the save must
// not touch stands there (named in the report log, kept, and noted for
// TemporaryBlockedText) or the leftover could not be removed.
int ClearTemporaryName(const std::string& strTemp);

// A save's temporary found not to be its own file any more right before it was to
// be put in place: what stands at strTemp now is kept for TemporaryBlockedText.
void NoteTemporaryFound(const std::string& strTemp);

// A name that a save makes beside its file itself (a backup, a note), looked at:
// what stands there (a plain file too, a link to nothing, a folder, ...), or that
// nothing does, is kept for SaveBlockedText.
void NoteNameTaken(const std::string& strName);

// A save of strFile refused by the system's error dwError at strAt (the file's
// temporary or the file itself; ERROR_FILE_READ_ONLY for a read-only file): what
// stands in the way (another program holding it open, a folder or a link at the
// name, a full disk, ...) is kept for TemporaryBlockedText, until the next clear of
// the temporary's name.
void NoteSaveRefused(const std::string& strFile, const std::string& strAt, DWORD dwError);

// When the last clear of strFile's temporary's name, or the look before it was put
// in place, found something other than a plain file of its folder standing there (a
// link, one to nothing too, a folder, ...) and kept it, a sentence that names the
// temporary, says what stands there and that it is kept; when the system refused
// the save since (NoteSaveRefused), a sentence that says what stands in the way;
// empty otherwise. The name is not looked at again.
std::string TemporaryBlockedText(const std::string& strFile);

// For a path that a failed save of a group names: for a name the save makes itself
// that NoteNameTaken last found taken, a sentence that names it, says what stands
// there and that it is kept; else TemporaryBlockedText.
std::string SaveBlockedText(const std::string& strPath);

// "「<file>」の保存に失敗しました。", followed on a line of its own by
// TemporaryBlockedText when it has any.
std::string SaveFailureText(const std::string& strFile);

// The same in a line of the report log, for a save no one waits to hear of.
void LogSaveFailure(const std::string& strFile);
