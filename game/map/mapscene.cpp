#include "game/map/mapscene.h"

#include "game/engine/dd.h"
#include "game/map/restart.h"
#include "game/scenes/menu.h"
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
  SetStates<cMapScene>({&cMapScene::RunFadeIn, &cMapScene::StateView, &cMapScene::RunFadeOut});
}

cMapScene::~cMapScene() {
  if (g_MapScene == this) g_MapScene = nullptr;
}

void cMapScene::Init() {
  // The loader reports a picture it cannot read; nothing more to say here.
  static const int kSlots[] = {47, 50, 63};
  if (!DDLoadSurfaceTable(g_Surfaces, kSlots, 3)) PostMessageA(g_DDhWnd, WM_CLOSE, 0, 0);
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
  int x = 0, y = 0;
  if ((unsigned)g_Stage.m_nStartGroupPos < (unsigned)g_Stage.m_GroupPos.Size()) {
    m_nStartGroup = g_Stage.m_nStartGroupPos;
    x = g_Stage.m_GroupPos[m_nStartGroup].m_nCenterX;
    y = g_Stage.m_GroupPos[m_nStartGroup].m_nCenterY;
  }
  g_Cursor.Reset();
  SetCursorCell(&g_Cursor, x, y);
}

void cMapScene::StateView() {
  if (g_InputStates.Size()) MoveMapCursor(&g_Cursor, g_InputStates[0]);
  DrawMap(0, nullptr);
}
