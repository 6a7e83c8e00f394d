// Preparation scene (scene 1). Stand-in: state 1 is its top menu.
#pragma once
#include "game/engine/scenemanager.h"
#include "game/scenes/standin.h"

class cReadyScene : public cStandInScene<SCENE_READY> {
 public:
  void Frame() override { RunFrame(0xFF); }
};
