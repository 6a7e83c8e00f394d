#include "game/map/mapscene.h"

cMapScene* g_MapScene = nullptr;

cMapScene::~cMapScene() {
  if (g_MapScene == this) g_MapScene = nullptr;
}
