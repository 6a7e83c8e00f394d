// Pieces the game's scenes share: their picture slots, sound requests and cursor
// images.
#pragma once
#include "game/engine/dd.h"

// Picture slots of g_Surfaces that the scenes use.
enum {
  SLOT_BACK_WORLDMAP = 2,
  SLOT_BACK_READY = 3,
  SLOT_WINDOW = 6,
  SLOT_TITLE = 8,
  SLOT_GAMEMODE = 9,
  SLOT_ACCESSORY = 11,
  SLOT_WORLDCHIP = 44,
  SLOT_WORLDEVENT = 45,
  SLOT_WORLDBACK = 46,
  SLOT_MAPCHARA = 47,
  SLOT_WORLD_PICTURE = 65,
};

// Sound effects by number: 0 cursor, 1 decide, 2 cancel, 3 refused, 4 back to the
// preparation, 5 list or page switch.
enum { SE_CURSOR = 0, SE_DECIDE = 1, SE_CANCEL = 2, SE_REFUSED = 3, SE_BACK = 4, SE_SWITCH = 5 };

// Asks the window thread to play an effect of the sound table.
void RequestSe(int nSe);
// The menu cursor (16 x 16 at (64, 0) of the accessory sheet), the marker of a
// lower level (80, 0), and any other cell of that sheet.
void DrawMenuCursor(int x, int y);
void DrawMenuMarker(int x, int y);
void DrawAccessory(int x, int y, int w, int h, int nSrcX, int nSrcY);
// A 640 x 480 render target appended to the scene's own surfaces.
bool CreateSceneSurface(VECTOR_CLASS<DD_SURFACE>* lpSurfaces, VECTOR_CLASS<SURFACE_SPEC>* lpSpecs, int w, int h,
                        int bColorKey);
