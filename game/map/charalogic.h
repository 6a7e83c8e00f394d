// Game-side character logic (the operations of cChara that only the game has).
//
// Stand-in until it is built: the operations the engine's test keys call do
// nothing yet.
#pragma once

// Set by the start-up once the allies of the database are loaded and fitted.
extern int g_bFriendListLoaded;
