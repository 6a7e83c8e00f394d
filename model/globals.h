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

// System settings.

// Terrain, common variables, AI, characters and classes, random names.

// Events, stages, world map, editor settings.
