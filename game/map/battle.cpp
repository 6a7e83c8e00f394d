#include "game/map/battle.h"

void cBattleChara::RecoverAll() {}
