// Title scene (scene 0). Stand-in: it asks for the title music and waits.
#pragma once
#include "game/engine/scenemanager.h"
#include "game/scenes/standin.h"

class cTitleScene : public cStandInScene<SCENE_TITLE> {
 public:
  void Frame() override { RunFrame(0x33); }
  void Init() override;
};
