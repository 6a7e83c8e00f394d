// The tactical map scene (scene 3), published as g_MapScene while it exists.
//
// Stand-in until the map scene is built: it holds the units and cells of the
// stage, takes or restores the restart copies when it is made, and its Init
// resets the members and builds the stage's enemies; its states fade in and wait.
#pragma once
#include "game/engine/scenemanager.h"
#include "game/map/mapboard.h"
#include "game/scenes/standin.h"

class cMapScene : public cStandInScene<SCENE_MAP>, public cMapBoard {
 public:
  BYTE m_bMusicFlag = 1;  // loop flag of the stage music
  int m_nTurn = 1;

  cMapScene();
  ~cMapScene() override;
  void Init() override;
};

// Set by the scene manager when it builds the map scene; cleared by its destructor.
extern cMapScene* g_MapScene;
