// The database sheet: its pages, the class, ally and enemy pages' controls, the
// learned-skill and battle-AI dialogs, and the main lists' menu and accelerators.
#pragma once
#include "listcmd_rc.h"

// Pages, in tab order.
#define IDD_DBCLASS 111
#define IDD_DBFRIEND 110
#define IDD_DBENEMY 127
#define IDD_DBSKILLLIST 196
#define IDD_DBSKILLTYPE 227
#define IDD_DBLAND 194
#define IDD_DB_PTVAL 197
#define IDD_DB_CHARAANIM 209
#define IDD_DB_EFFECTANIM 210
#define IDD_DB_PICTURE 217
#define IDD_DB_BACK 220
#define IDD_DB_SOUND 123
#define IDD_DB_BGM 195
#define IDD_DB_HELP 230
#define IDD_DBWORLDCHIP 226
#define IDD_DBSYSTEM 112
#define IDD_DBSYSTEM_2 128
#define IDD_DBSYSTEM_3 172
#define IDD_DBSYSTEM_4 191
#define IDD_DBSYSTEM_5 203
#define IDD_DBSYSTEM_6 204
#define IDD_DBSYSTEM_7 205
#define IDD_DBSYSTEM_8 206
#define IDD_DBSYSTEM_9 207
#define IDD_DBSYSTEM_10 208
// Dialogs of the character pages.
#define IDD_LEARNSKILL 126
#define IDD_BATTLEAI 132
#define IDD_BATTLEAI_COND 133

// Right-click menu and accelerators of every page's main list.
#define IDR_DBLIST_MENU IDR_LIST_MENU_A  // listcmd.rc
#define IDR_DBLIST_ACCEL IDR_LIST_ACCEL_A  // the stage editor's table 132 (main.rc)

// Every page template's own drawing control, hidden by the pages.
#define IDC_DB_DRAW 1075
// The three buttons of every list page.
#define IDC_DB_ADD 1066
#define IDC_DB_CLEAR 1067
#define IDC_DB_COUNT 11071
// Note of a page whose editing is not built yet.
#define IDC_DB_NOTE 1001

// Class page.
#define IDC_DBCLASS_LIST 1029
#define IDC_DBCLASS_NAME 1044
#define IDC_DBCLASS_GRAPHIC 1071
#define IDC_DBCLASS_GRAPHIC_SPIN 1509
#define IDC_DBCLASS_PICK 1227
#define IDC_DBCLASS_HUE 1552
#define IDC_DBCLASS_SAT 1553
#define IDC_DBCLASS_BRIGHT 1554
#define IDC_DBCLASS_HUE_VALUE 1514
#define IDC_DBCLASS_SAT_VALUE 1515
#define IDC_DBCLASS_BRIGHT_VALUE 1516
#define IDC_DBCLASS_ZOOM 1072
#define IDC_DBCLASS_ZOOM_SPIN 1510
#define IDC_DBCLASS_MOVE 1033
#define IDC_DBCLASS_MOVE_SPIN 1057
#define IDC_DBCLASS_FLY 1035
#define IDC_DBCLASS_EXRATE 1034
#define IDC_DBCLASS_EXRATE_SPIN 1064
#define IDC_DBCLASS_MAXLEVEL 1053
#define IDC_DBCLASS_MAXLEVEL_SPIN 1065
#define IDC_DBCLASS_ATTACK_TYPE 1517
#define IDC_DBCLASS_ATTACK_SKILL 1518
#define IDC_DBCLASS_NOATTACK 1073
#define IDC_DBCLASS_SENSE 1076
#define IDC_DBCLASS_SENSE_EDIT 1542
#define IDC_DBCLASS_RESIST 1074
#define IDC_DBCLASS_RESIST_EDIT 1077
#define IDC_DBCLASS_SLOTS 1094
#define IDC_DBCLASS_SLOTS_EDIT 1543
#define IDC_DBCLASS_PREVIEW 1070

// Stat rows shared by the class, ally and enemy pages: initial and final values.
#define IDC_DB_INIT_HP 1036
#define IDC_DB_INIT_AGI 21071
#define IDC_DB_INIT_SPIN_HP 1054
#define IDC_DB_INIT_SPIN_SP 1056
#define IDC_DB_INIT_SPIN_ATK 1058
#define IDC_DB_INIT_SPIN_AGI 21072
#define IDC_DB_LAST_HP 1045
#define IDC_DB_LAST_AGI 1078
#define IDC_DB_LAST_SPIN_HP 1055
#define IDC_DB_LAST_SPIN_SP 1081

// Ally and enemy pages.
#define IDC_DBCHARA_NAME 1044
#define IDC_DBCHARA_RANDOMNAME 12076
#define IDC_DBCHARA_NAMELIST 1120
#define IDC_DBCHARA_RANDOMGROWTH 1072
#define IDC_DBCHARA_TIMING 1119
#define IDC_DBCHARA_TIMING_SPIN 1068
#define IDC_DBCHARA_CLASS 1117
#define IDC_DBCHARA_LEVEL 1116
#define IDC_DBCHARA_LEVEL_SPIN 1064
#define IDC_DBCHARA_GAME_HP 1097
#define IDC_DBFRIEND_LIST 1121
#define IDC_DBFRIEND_SHOP 1035
#define IDC_DBFRIEND_HIRE 1065
#define IDC_DBFRIEND_NORELEASE 1053
#define IDC_DBFRIEND_RANDOMSENSE 1079
#define IDC_DBFRIEND_RANDOMSKILL 1073
#define IDC_DBFRIEND_SKILLS 1074
#define IDC_DBFRIEND_SKILL_INSERT 1069
#define IDC_DBFRIEND_SKILL_EDIT 1077
#define IDC_DBFRIEND_SKILL_DELETE 1071
#define IDC_DBFRIEND_REGENERATE 1076
#define IDC_DBENEMY_LIST 1121
