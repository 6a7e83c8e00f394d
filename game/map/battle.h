// The battle scene (scene 4) and its two units.
//
// Stand-in until the battle is built: the ally-side unit the test keys change; a
// battle hands the map back as soon as it has faded in, both units unchanged.
#pragma once
#include "game/engine/scenemanager.h"
#include "game/map/layout.h"
#include "game/scenes/standin.h"
#include "model/chara.h"

class cBattleChara {
 public:
  cParam m_Param[STAT_COUNT];  // stat 0 HP: m_nBase maximum, m_nValue current

  void RecoverAll();
  // Stand-in until the unit's skill window is built: the window of skill list
  // nList from row nFirst, at most nRows rows; draws nothing yet.
  void DrawSkillWindow(DD_SURFACE* lpDest, int x, int y, int nList, int nFirst, int nRows, int nOption);
};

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
