// Editing commands of the list controls, and the right-click menus and accelerator
// tables that send them. Each list holds a key table and a menu table of seven
// slots: cut, copy, paste, add, insert, clear, delete.
#pragma once

// Keys of the first family (Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+I, Ctrl+I, Delete, Delete).
#define IDM_LIST_KEY_CUT 40030
#define IDM_LIST_KEY_COPY 40031
#define IDM_LIST_KEY_PASTE 40032
#define IDM_LIST_KEY_ADD 40082
#define IDM_LIST_KEY_INSERT 40069
#define IDM_LIST_KEY_CLEAR 40083
#define IDM_LIST_KEY_DELETE 40034
// Its menu items.
#define IDM_LIST_CUT 40027
#define IDM_LIST_COPY 40024
#define IDM_LIST_PASTE 40025
#define IDM_LIST_INSERT 40070
#define IDM_LIST_CLEAR 40081
#define IDM_LIST_DELETE 40029

// Second family: a second list of the same dialog.
#define IDM_LIST2_KEY_CUT 40040
#define IDM_LIST2_KEY_COPY 40035
#define IDM_LIST2_KEY_PASTE 40038
#define IDM_LIST2_KEY_ADD 40084
#define IDM_LIST2_KEY_INSERT 40071
#define IDM_LIST2_KEY_CLEAR 40085
#define IDM_LIST2_KEY_DELETE 40039
// Keys of table 130 that no list handles.
#define IDM_LIST2_KEY_NEW 40036
#define IDM_LIST2_KEY_OPEN 40074
#define IDM_LIST2_KEY_SAVE 40037
#define IDM_LIST2_KEY_REDO 40072
#define IDM_LIST2_KEY_UNDO 40073
#define IDM_LIST2_CUT 40075
#define IDM_LIST2_COPY 40076
#define IDM_LIST2_PASTE 40077
#define IDM_LIST2_INSERT 40078
#define IDM_LIST2_CLEAR 40086
#define IDM_LIST2_DELETE 40079

// Third family.
#define IDM_LIST3_KEY_CUT 40101
#define IDM_LIST3_KEY_COPY 40093
#define IDM_LIST3_KEY_PASTE 40098
#define IDM_LIST3_KEY_ADD 40104
#define IDM_LIST3_KEY_CLEAR 40100
#define IDM_LIST3_KEY_INSERT 40094
#define IDM_LIST3_KEY_DELETE 40099
#define IDM_LIST3_CUT 40088
#define IDM_LIST3_COPY 40089
#define IDM_LIST3_PASTE 40090
#define IDM_LIST3_CLEAR 40133
#define IDM_LIST3_INSERT 40091
#define IDM_LIST3_DELETE 40092
#define IDM_LIST3_KEY_NEW 40095
#define IDM_LIST3_KEY_OPEN 40096
#define IDM_LIST3_KEY_SAVE 40097
#define IDM_LIST3_KEY_REDO 40102
#define IDM_LIST3_KEY_UNDO 40103

// Right-click menus and accelerator tables of the command sets A to E.
#define IDR_LIST_MENU_A 170
#define IDR_LIST_ACCEL_A 132
#define IDR_LIST_MENU_B 116
#define IDR_LIST_ACCEL_B 117
#define IDR_LIST_MENU_C 169
#define IDR_LIST_ACCEL_C 130
#define IDR_LIST_MENU_D 171
#define IDR_LIST_ACCEL_D 133
#define IDR_LIST_MENU_E 177
#define IDR_LIST_ACCEL_E 134
#define IDR_LIST_MENU_G 174
#define IDR_LIST_ACCEL_G 131
