// World-map scene (scene 2). Stand-in.
#pragma once
#include "game/engine/scenemanager.h"
#include "game/scenes/standin.h"

class cWorldMapScene : public cStandInScene<SCENE_WORLDMAP> {};
