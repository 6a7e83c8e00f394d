#include "game/map/battle.h"

void cBattleChara::RecoverAll() {}

void cBattleChara::DrawSkillWindow(DD_SURFACE*, int, int, int, int, int, int) {}

void cBattleScene::Init() { m_Layout = TakeBattleLayout(); }
