// The tactical map scene (scene 3), published as g_MapScene while it exists.
//
// Stand-in until the map scene is built: the ally units the test keys change and
// the music loop flag of the stage music.
#pragma once
#include <list>

#include "game/engine/scenemanager.h"
#include "game/scenes/standin.h"
#include "model/chara.h"

class cMapScene : public cStandInScene<SCENE_MAP> {
 public:
  std::list<cChara*> m_Allies;  // ally units of the stage
  BYTE m_bMusicFlag = 1;        // loop flag of the stage music

  ~cMapScene() override;
};

// Set by the scene manager when it builds the map scene; cleared by its destructor.
extern cMapScene* g_MapScene;
