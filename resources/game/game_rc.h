// Ids of the game program's resources.
#pragma once

// String "GAME", by which the editor recognises the game program for a test play.
#define IDS_GAME_MARKER 1

// The window class's large and small icon.
#define IDI_GAME 101

// Zoom sizes on the game window's system menu; the id is the zoom factor.
#define IDM_ZOOM_100 1
#define IDM_ZOOM_200 2
#define IDM_ZOOM_300 3
#define IDM_ZOOM_400 4
#define IDM_ZOOM_500 5
