#include "game/map/battle.h"

#include "game/map/battlerequest.h"

cBattleScene::cBattleScene() {
  SetStates<cBattleScene>({&cBattleScene::RunFadeIn, &cBattleScene::ReturnToMap, &cBattleScene::RunFadeOut});
}

void cBattleChara::DrawSkillWindow(DD_SURFACE*, int, int, int, int, int, int) {}

void cBattleScene::Init() { m_Layout = TakeBattleLayout(); }

void cBattleScene::ReturnToMap() { Leave(SCENE_MAP); }

// The scene is kept with the map: the next battle starts it anew.
void cBattleScene::FadeOut() {
  if (!StepFadeOut()) return;
  HandOver(SCENE_BATTLE);
  m_nState = -1;
}

