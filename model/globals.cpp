#include "model/globals.h"

const char* const g_ProjectPaths[PROJECT_PATH_COUNT] = {
    "data\\",
    "default\\",
    "data\\stg\\Default.stg2",
    "e_data\\SheetSize.dat",
    "data\\EditConfig.dat",
    "e_data\\EditConfig.dat",
    "e_data\\Testplay.dat",
    "data\\GValInfo.dat",
    "data\\MoveAITemplate.dat",
    "data\\EventPlt.dat",
    "data\\EventActionPlt.dat",
    "data\\database\\WorldMap.dat",
    "data\\database\\StartEvent.dat",
    "data\\database\\Class.dat",
    "data\\database\\Friend.dat",
    "data\\database\\Enemy.dat",
    "data\\database\\Skill.dat",
    "data\\database\\CompatiType.dat",
    "data\\database\\Land.dat",
    "data\\database\\PartyVal.dat",
    "data\\database\\Picture.dat",
    "data\\database\\Back.dat",
    "data\\database\\Sound.dat",
    "data\\database\\Bgm.dat",
    "data\\database\\CharaAnim.dat",
    "data\\database\\EffectAnim.dat",
    "data\\database\\Help.dat",
    "data\\database\\System.dat",
    "csv\\Class.csv",
    "csv\\Friend.csv",
    "csv\\Enemy.csv",
    "csv\\Skill",
    "csv\\Land.csv",
    "user_data\\",
    "user_data\\KeyConfig.dat",
    "user_data\\Boot.dat",
    "user_data\\Window.dat",
    "user_data\\Option.dat",
};
const char* const g_FileExtensions[4] = {"stg2", "mva", "plt", "csv"};
const char kEditorWindowClass[] = "Brindlemoor2_Editor";
const char kEditorWindowTitle[] = "ブリンドルムーア2";
const char kGameWindowClass[] = "Brindlemoor2";

// Skills, database tables, animation sequencer.

cDatabase g_Database;
VECTOR_CLASS<cSkillList> g_SkillLists;

// System settings.

cSystem g_System;

// Terrain, common variables, AI, characters and classes, random names.

VECTOR_CLASS<cLand> g_LandList;
VECTOR_CLASS<cGValInfo> g_GValList;
int g_bGValLoaded = 0;
VECTOR_CLASS<cClass> g_ClassList;
VECTOR_CLASS<cFriend> g_FriendList;
int g_bFriendListLoaded = 0;
VECTOR_CLASS<cEnemy> g_EnemyList;
VECTOR_CLASS<cMoveAITemplate> g_MoveAITemplateList;

// Events, stages, world map, editor settings.

// The stage first: new event pages are measured against its position groups.
cStage g_Stage;
cWorldMap g_WorldMap;
cEvent g_StartEvent;
VECTOR_CLASS<cEvent> g_EventPalette;
int g_bEventPaletteUnread = 0;
VECTOR_CLASS<cEventActPlt> g_EventActionPalette;
cEditConfig g_EditConfig;
cPropSheetSize g_PropSheetSize;
cTestPlay g_TestPlaySettings;
int g_KeepPlacedEnemyIndex = 0;
