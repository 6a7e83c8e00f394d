// Ids of the game program's resources.
#pragma once

// String "GAME", by which the editor recognises the game program for a test play.
#define IDS_GAME_MARKER 1
