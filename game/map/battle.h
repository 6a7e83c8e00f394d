// The battle scene (scene 4) and its two units.
//
// Stand-in until the battle is built: the ally-side unit the test keys change; a
// battle hands the map back as soon as it has faded in, both units unchanged. The
// unit's skill window is a stand-in too: it draws nothing yet.
#pragma once
#include "game/engine/scenemanager.h"
#include "game/map/battlechara.h"
#include "game/map/layout.h"
#include "game/scenes/standin.h"

class cBattleScene : public cStandInScene<SCENE_BATTLE> {
 public:
  cBattleChara m_AllyUnit;  // the unit on the left
  BATTLE_LAYOUT m_Layout = {};  // this battle's unit and terrain points

  cBattleScene();
  void Init() override;
  void FadeOut() override;

 private:
  void ReturnToMap();
};
