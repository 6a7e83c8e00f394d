// The battle's course without a scene: the background is the scene's.
#pragma once
#include "game/map/battleflow.h"

class cTestBattle : public cBattleFlow {
 protected:
  void LoadBackground() override {}
};
