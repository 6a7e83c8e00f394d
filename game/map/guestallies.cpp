#include "game/map/guestallies.h"

std::list<cFriend> g_GuestAllies;
