#include "game/map/mapscene.h"

#include "game/map/restart.h"
#include "game/scenes/party.h"
#include "model/globals.h"

cMapScene* g_MapScene = nullptr;

enum { ENEMY_GROUP_COUNT = 101 };

cMapScene::cMapScene() {
  // Coming back from this scene is a restart: the stage as the first entry left it.
  if (g_SceneManager.m_nPrevious == SCENE_MAP)
    RestoreStageSnapshot(g_strPlayedStagePath.c_str());
  else
    TakeStageSnapshot();
  m_GroupShown.Resize(ENEMY_GROUP_COUNT);
  m_GroupShown.SetAll(0);
  m_GroupShown[0] = 1;
}

cMapScene::~cMapScene() {
  if (g_MapScene == this) g_MapScene = nullptr;
}

void cMapScene::Init() {
  PrepareCells();
  m_GroupAreas.Clear();
  m_GroupAreas.Resize(ENEMY_GROUP_COUNT - 1);
  if (g_Stage.m_bAllGroupsAtStart) {
    m_GroupShown.SetAll(1);
    m_GroupShown[0] = 0;
  }
  m_pLeader = nullptr;
  for (cFriend& m : g_Members) {
    m.ResetForStage();
    if (m.m_nClass != 0 && m.m_bLeader) m_pLeader = &m;
  }
  BuildEnemies();
}
