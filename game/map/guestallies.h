// Allies an event placed on the stage that were not taken from the party. The map
// scene empties the list when it enters a stage; the units stay valid while the
// scene's unit lists point at them (a list never moves its elements).
#pragma once
#include <list>

#include "model/chara.h"

extern std::list<cFriend> g_GuestAllies;
