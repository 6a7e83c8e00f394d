// Global data objects of both programs and the program-level switches.
// Each object is defined once, in globals.cpp.
#pragma once
#include "model/container.h"
#include "model/serial.h"

// Files of the project folder, relative to the current folder (the project).
// Both programs name every project file through this table, by index; entries that
// nothing reads keep their places.
enum {
  PP_DATA_FOLDER = 0,       // the data folder
  PP_DEFAULT_FOLDER,        // spare copy of the data folder
  PP_DEFAULT_STAGE,
  PP_SHEET_SIZE,
  PP_EDIT_CONFIG_OLD,
  PP_EDIT_CONFIG,
  PP_TESTPLAY,
  PP_GVAL_INFO,
  PP_MOVEAI_TEMPLATE,
  PP_EVENT_PALETTE,
  PP_EVENT_ACTION_PALETTE,
  PP_WORLDMAP,
  PP_START_EVENT,
  PP_CLASS,
  PP_FRIEND,
  PP_ENEMY,
  PP_SKILL,
  PP_COMPATITYPE,
  PP_LAND,
  PP_PARTYVAL,
  PP_PICTURE,
  PP_BACK,
  PP_SOUND,
  PP_BGM,
  PP_CHARAANIM,
  PP_EFFECTANIM,
  PP_HELP,
  PP_SYSTEM,
  PP_CLASS_CSV,
  PP_FRIEND_CSV,
  PP_ENEMY_CSV,
  PP_SKILL_CSV_PREFIX,
  PP_LAND_CSV,
  PP_USER_FOLDER,
  PP_KEY_CONFIG,
  PP_BOOT,
  PP_WINDOW,
  PP_OPTION,
  PROJECT_PATH_COUNT  // 38
};
// Constant-initialised, so usable from the constructors of other globals.
extern const char* const g_ProjectPaths[PROJECT_PATH_COUNT];
// 0 stage files ("stg2"); the others are not read.
extern const char* const g_FileExtensions[4];
// The editor's frame window, to which the game sends its test-play notices.
extern const char kEditorWindowClass[];  // "Brindlemoor2_Editor"
extern const char kEditorWindowTitle[];  // "ブリンドルムーア2"
// The game's window class; the editor's tests look for the game by it.
extern const char kGameWindowClass[];  // "Brindlemoor2"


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
extern int g_bGValLoaded;  // 1 when the editor's load read "data\GValInfo.dat" whole, so it may be written back
extern VECTOR_CLASS<cClass> g_ClassList;
extern VECTOR_CLASS<cFriend> g_FriendList;
extern int g_bFriendListLoaded;  // 1 once the game's load read the allies whole and fitted them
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
extern int g_bEventPaletteUnread;  // 1 when the editor's load found "data\EventPlt.dat" but could not read it
extern VECTOR_CLASS<cEventActPlt> g_EventActionPalette;
extern cEditConfig g_EditConfig;
extern cPropSheetSize g_PropSheetSize;
extern cTestPlay g_TestPlaySettings;

// 1 in the game: placed enemies keep their enemy index when a stage is normalised.
extern int g_KeepPlacedEnemyIndex;
