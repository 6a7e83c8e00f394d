// What a stage restart goes back to: copies of the members, the party, the system
// and the stage taken when the stage is entered for the first time.
#pragma once
#include <string>

#include "base/container.h"
#include "game/scenes/party.h"
#include "model/stage.h"
#include "model/system.h"

extern VECTOR_CLASS<cFriend> g_MembersBackup;
extern cParty g_PartyBackup;
extern cSystem g_SystemBackup;
extern cStage g_StageBackup;
// The stage file of the world-map page being played, kept by the first entry.
extern std::string g_strPlayedStagePath;

// First entry of a stage (g_Stage already read from lpStagePath): takes the copies
// and keeps the path for the restarts.
void TakeStageSnapshot(const char* lpStagePath);
// A restart: reads the stage file again and puts the copies back. A stage file
// that cannot be read gives the stage as it was at the first entry (logged), not
// the stage as the events left it. 1 when the file was read.
int RestoreStageSnapshot(const char* lpStagePath);
