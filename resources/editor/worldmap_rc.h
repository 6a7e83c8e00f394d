// World-map editor: window, menus, settings dialog and chip palette. The file,
// undo, palette and popup commands it shares with the stage editor keep the ids
// of main_rc.h.
#pragma once
#include "main_rc.h"

#define IDD_WORLDMAP 152
#define IDD_WORLDMAP_SET 153
#define IDD_WORLDCHIP 154
#define IDR_WORLDMAP_MENU 155
#define IDR_WORLDMAP_CONTEXT 163

#define IDC_WORLDMAP_STATUS 1
#define IDC_WORLDMAP_TOOLBAR 193
#define IDC_WORLDMAP_PICTURE 1075
#define IDC_WORLDCHIP_PICTURE 1075

// Menu 155 and the tool bar, beside the shared ids.
#define IDM_WORLD_SAVE_CLOSE 40054
#define IDM_WORLD_SETTINGS 40056
#define IDM_WORLD_TOOL_CHIPS 40109
#define IDM_WORLD_TOOL_EVENTS 40110

// Settings dialog 153.
#define IDC_WORLDSET_PICTURE 1075
#define IDC_WORLDSET_OK 1006
#define IDC_WORLDSET_CANCEL 1007
#define IDC_WORLDSET_BACKIMAGE_ON 1035
#define IDC_WORLDSET_SPIN_HEIGHT 1166
#define IDC_WORLDSET_WIDTH 1210
#define IDC_WORLDSET_HEIGHT 1211
#define IDC_WORLDSET_SPIN_WIDTH 1212
#define IDC_WORLDSET_START_X 1213
#define IDC_WORLDSET_SPIN_START_X 1214
#define IDC_WORLDSET_START_Y 1215
#define IDC_WORLDSET_SPIN_START_Y 1216
#define IDC_WORLDSET_BACKIMAGE 1255
#define IDC_WORLDSET_BROWSE 1256
#define IDC_WORLDSET_BACK 1594
