// The files each program saves alone: each written by itself through its own
// temporary ("<file>.tmp", model/serial.h), never as a member of a FILE_SET. The
// saves name their files from this list, and each program's start removes the
// temporaries that its saves of these files, cut short, left: a file saved alone
// always has its leftover cleaned at the next start of the program that saves it.
#pragma once
#include <string>
#include <vector>

// Which program saves a file.
enum {
  SAVER_EDITOR = 1,
  SAVER_GAME = 2,
};

// The files, in list order.
enum {
  ALONE_SHEET_SIZE = 0,
  ALONE_EDIT_CONFIG,
  ALONE_TESTPLAY,
  ALONE_GVAL_INFO,
  ALONE_MOVEAI_TEMPLATE,
  ALONE_EVENT_PALETTE,
  ALONE_EVENT_ACTION_PALETTE,
  ALONE_START_EVENT,
  ALONE_STAGES,  // the stages in the stage folder, named by the author
  ALONE_WINDOW,
  ALONE_OPTION,
  ALONE_SAVE_SLOTS,  // "SaveData01.dat" and on, a file a slot
  SAVED_ALONE_COUNT
};

struct SAVED_ALONE {
  int nSaver;          // SAVER_...
  int nPath;           // the file in g_ProjectPaths; for a kind of file, a path in its folder
  const char* lpKind;  // for a kind of file, the names in that folder ('*' any text, '#' a
                       // digit); else null
};

// An entry of the list (ALONE_...).
const SAVED_ALONE& SavedAlone(int nFile);
// The path of a listed file, relative to the project; for a kind of file, its
// folder and names (a save slot's "#" filled with nNumber, zero-padded).
std::string SavedAlonePath(int nFile, int nNumber = 0);
// Whether a path relative to the project names a listed file of the saver.
bool IsSavedAlone(const std::string& strPath, int nSaver);
// The saver's listed files whose temporary is there: each such temporary removed
// (RemoveStaleTemporary), a report line each.
void RemoveSavedAloneTemporaries(int nSaver);
