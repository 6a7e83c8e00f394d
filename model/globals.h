// Global data objects of both programs and the program-level switches.
// Each object is defined once, in globals.cpp.
#pragma once
#include "model/container.h"
#include "model/serial.h"

// How the bad-index reaction closes the main window: the editor sets 1 so that its
// own thread destroys the window at once; otherwise (the game, and any other
// thread) WM_CLOSE is posted.
extern int g_CloseMainByDestroy;

// Skills, database tables, animation sequencer.
#include "model/animseq.h"
#include "model/database.h"
#include "model/skill.h"

extern cDatabase g_Database;
extern VECTOR_CLASS<cSkillList> g_SkillLists;

// System settings.
#include "model/system.h"

extern cSystem g_System;

// Terrain, common variables, AI, characters and classes, random names.
#include "model/ai.h"
#include "model/chara.h"
#include "model/land.h"

extern VECTOR_CLASS<cLand> g_LandList;
extern VECTOR_CLASS<cGValInfo> g_GValList;
extern VECTOR_CLASS<cClass> g_ClassList;
extern VECTOR_CLASS<cFriend> g_FriendList;
extern VECTOR_CLASS<cEnemy> g_EnemyList;
extern VECTOR_CLASS<cMoveAITemplate> g_MoveAITemplateList;

// Events, stages, world map, editor settings.
#include "model/editconfig.h"
#include "model/event.h"
#include "model/stage.h"
#include "model/worldmap.h"

extern cStage g_Stage;
extern cWorldMap g_WorldMap;
extern cEvent g_StartEvent;
extern VECTOR_CLASS<cEvent> g_EventPalette;
extern VECTOR_CLASS<cEventActPlt> g_EventActionPalette;
extern cEditConfig g_EditConfig;
extern cPropSheetSize g_PropSheetSize;
extern cTestPlay g_TestPlaySettings;

// 1 in the game: placed enemies keep their enemy index when a stage is normalised.
extern int g_KeepPlacedEnemyIndex;
