// The data files of a project in the order each program loads them at start-up:
// one step per file (the nine database tables are one step), each with the table
// or record it fills. The editor's project loader runs g_EditorLoadOrder; the
// game's start-up runs g_GameSettingsLoadOrder, starts its devices and then runs
// g_GameTablesLoadOrder, a step an item of its start-up. The tests and the load
// benchmark run the same lists.
//
// A step whose file is missing, refused or damaged leaves its target as it was,
// or puts its fall-back in place when it has one. What a program does after a
// load (its numbering of terrain, classes and characters, the game's fitting of
// characters to their classes) is part of that program's step.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/replace.h"

// What a failed step means to the program.
enum {
  LOAD_NEEDED,      // the program names the file in its message and stops, unless it keeps going
  LOAD_SELF_SHOWN,  // the step has shown its own message; the load stops whatever
  LOAD_OPTIONAL,    // the program goes on (with the step's fall-back, if it has one)
  LOAD_WARNED,      // the program names the file in its message and goes on with the step's fall-back
};

struct LOAD_STEP {
  const char* lpFile;  // relative to the project folder, as messages name it
  int nFailure;        // LOAD_...
  int (*lpfnLoad)();   // 1 when the file was read whole
  void (*lpfnReset)();  // the target as a program starts with it
  // The files the step reads, when they are not just lpFile (the database tables,
  // the editor settings' default stage); null otherwise.
  std::vector<std::string> (*lpfnFiles)();
};

extern const std::vector<LOAD_STEP> g_EditorLoadOrder;
extern const std::vector<LOAD_STEP> g_GameSettingsLoadOrder;  // database, System.dat and System.ini
extern const std::vector<LOAD_STEP> g_GameTablesLoadOrder;    // the tables, the world map and the start event

// Runs the steps in order. A failed LOAD_NEEDED or LOAD_WARNED step is named to
// lpfnShowFailure (when given); a failed LOAD_NEEDED step then ends the run with 0,
// unless bKeepGoing; a failed LOAD_SELF_SHOWN step always ends it. After each step
// lpfnAfterEach (when given) may end the run with 0. 1 when the run got to its end.
int RunLoadSteps(const std::vector<LOAD_STEP>& steps, int bKeepGoing, void (*lpfnShowFailure)(const char* lpFile),
                 bool (*lpfnAfterEach)() = nullptr);

// The files a step reads.
std::vector<std::string> LoadStepFiles(const LOAD_STEP& step);

// Before either program reads the tables of "data\database": a save of them cut
// short is finished or rolled back, and what it left beside them removed
// (SettleFileSet over ProjectTableSet); then the tables are held for reading in
// *lpHold, so that no program replaces them until the program's last table read
// resets it. 1 when the tables are one set and held; 0 after one message that says
// what stands in the way and what the author can do: the tables that could not be
// put back and where their old bytes are, an unreadable note beside backups (every
// file kept), another program saving or reading the tables, or a hold that cannot
// be opened.
int SettleProjectTables(std::unique_ptr<FILE_SET_LOCK>* lpHold);
