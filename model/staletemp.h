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
// left alone and named in the report log.
#pragma once
#include <string>

enum {
  LEFTOVER_NONE = 0,     // nothing of that name
  LEFTOVER_PLAIN = 1,    // a plain file (or folder) in its own folder
  LEFTOVER_FOREIGN = 2,  // a link, a folder in a file's place or a file elsewhere: left alone
};

// What lies under strPath, looked at as a file or, with bFolder, as a folder.
int LeftoverKind(const std::string& strPath, int bFolder = 0);

// Removes a plain leftover file, through its opened handle. 1 removed; 0 when there
// was none, it was foreign (named in the report log) or the removal failed (the
// system's error is then GetLastError's).
int RemoveLeftover(const std::string& strPath);

// Renames a plain leftover file to strTo (over it with bReplace), through its opened
// handle. 1 moved; 0 as RemoveLeftover.
int MoveLeftover(const std::string& strFrom, const std::string& strTo, int bReplace);

// Removes a plain folder left by a copy cut short, with everything in it; nothing
// at all when anything in it is not plain: *lpForeign then names it. 1 when the
// folder is gone.
int RemoveLeftoverFolder(const std::string& strFolder, std::string* lpForeign);

// Removes strFile's temporary when there is one, with a report line; 1 removed.
int RemoveStaleTemporary(const std::string& strFile);
