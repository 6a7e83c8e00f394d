// The default project's records, built through the model's own classes, and the
// writing of a project's files. make_sample writes the sample project with them;
// the benchmark grows the same records into its large project. Everything works on
// the global tables and on the current folder (the project folder).
#pragma once
#include <windows.h>

#include <initializer_list>
#include <string>

#include "model/globals.h"

namespace sample {

// 1 once a file was not written, a map row was malformed or a message box came up.
extern int g_bFailed;
void Check(int bOk, const char* lpWhat);  // reports on stderr and sets g_bFailed when bOk is 0
// Message-box hook (SetMessageBoxProc): no box waits for a user here; reported on stderr.
int BoxToStderr(HWND hOwner, const char* lpText, const char* lpCaption, UINT uType);

void MakeFolders();  // "data" with its subfolders, "csv", "user_data"
// System settings, database, terrain, skills, classes, allies, enemies, common
// variables and movement-AI templates, in dependency order.
void BuildTables();
void SaveTables();     // the files of BuildTables' tables
void BuildPalettes();  // event and action palettes and the start event, normalised against a new stage
void SavePalettes();
void BuildStages();    // the three stages, written to "data\stg"
void BuildWorldMap();
void SaveWorldMap();
void WriteRandomNames();
void WriteSystemIni();
void WriteEditorSettings();  // "e_data": the editor opens on the first stage
void CopyTree(const std::string& strFrom, const std::string& strTo);

// Pieces of stages and of the world map.
VECTOR_CLASS<cMoveAI> ChargeRules();
VECTOR_CLASS<cMoveAI> GuardRules();
VECTOR_CLASS<cMoveAI> AmbushRules();
cEvent OpeningEvent(const char* lpText);
cEvent VictoryByRout();
cEvent Defeat();
cEvent TreasureChest(int nGold);
cEvent Signpost(const char* lpText);
cGroupPos Group(const char* lpName, std::initializer_list<cCellPos> cells);
void PutEnemy(int nEnemy, int x, int y, const VECTOR_CLASS<cMoveAI>& rules, int nCharaId = 0);  // onto g_Stage
void PutEvent(cEvent event, int x, int y);                                                    // onto g_Stage
cEndCond Cond(int nTarget, const char* lpText, int nCharaId = 0, int nGroup = 0);
cWorldEvent WorldEvent(const char* lpName, int nKind, int nGraphic, int nStageNo, const char* lpStage,
                       const char* lpPath, int nCondStage);

}  // namespace sample
