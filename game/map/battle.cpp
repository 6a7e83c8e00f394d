#include "game/map/battle.h"

void cBattleChara::RecoverAll() {}

void cBattleScene::Init() { m_Layout = TakeBattleLayout(); }
