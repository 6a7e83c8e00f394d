#include "model/globals.h"

#include "framework/log.h"

int g_CloseMainByDestroy = 0;

void ReportBadIndex(char cKind, int nIndex, int nCount, int nElementSize) {
  std::string strLine;
  FormatString(&strLine, "err %c[%d] ( %d , %d )", cKind, nIndex, nCount, nElementSize);
  EcWrite(strLine.c_str());
  ReportLog("%s", strLine.c_str());
  if (!g_hMainWnd) return;
  if (g_CloseMainByDestroy && GetWindowThreadProcessId(g_hMainWnd, nullptr) == GetCurrentThreadId())
    DestroyWindow(g_hMainWnd);
  else
    PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
}

// Skills, database tables, animation sequencer.

cDatabase g_Database;
VECTOR_CLASS<cSkillList> g_SkillLists;

// System settings.

cSystem g_System;

// Terrain, common variables, AI, characters and classes, random names.

VECTOR_CLASS<cLand> g_LandList;
VECTOR_CLASS<cGValInfo> g_GValList;
VECTOR_CLASS<cClass> g_ClassList;
VECTOR_CLASS<cFriend> g_FriendList;
VECTOR_CLASS<cEnemy> g_EnemyList;
VECTOR_CLASS<cMoveAITemplate> g_MoveAITemplateList;

// Events, stages, world map, editor settings.

// The stage first: new event pages are measured against its position groups.
cStage g_Stage;
cWorldMap g_WorldMap;
cEvent g_StartEvent;
VECTOR_CLASS<cEvent> g_EventPalette;
VECTOR_CLASS<cEventActPlt> g_EventActionPalette;
cEditConfig g_EditConfig;
cPropSheetSize g_PropSheetSize;
cTestPlay g_TestPlaySettings;
int g_KeepPlacedEnemyIndex = 0;
