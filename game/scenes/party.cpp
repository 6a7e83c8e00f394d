#include "game/scenes/party.h"

cParty g_Party;
