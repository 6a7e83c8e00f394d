#include "game/map/restart.h"

#include "base/log.h"
#include "model/globals.h"

VECTOR_CLASS<cFriend> g_MembersBackup;
cParty g_PartyBackup;
cSystem g_SystemBackup;
cStage g_StageBackup;
std::string g_strPlayedStagePath;

void TakeStageSnapshot(const char* lpStagePath) {
  g_strPlayedStagePath = lpStagePath;
  g_MembersBackup = g_Members;
  g_PartyBackup = g_Party;
  g_SystemBackup = g_System;
  g_StageBackup = g_Stage;
}

int RestoreStageSnapshot(const char* lpStagePath) {
  int bRead = g_Stage.LoadFromFile(lpStagePath);
  if (!bRead) {
    ReportLog("%s を読み込めないため、最初に入ったときのステージで再開します", lpStagePath);
    g_Stage = g_StageBackup;
  }
  g_Members = g_MembersBackup;
  g_Party = g_PartyBackup;
  g_System = g_SystemBackup;
  return bRead;
}
