#include "game/scenes/title.h"

#include "game/scenes/menu.h"
#include "model/globals.h"

void cTitleScene::Init() {
  g_Cursor.Reset();
  g_SceneManager.RequestBgm(g_System.m_vBgm[BGM_KIND_TITLE], g_System.m_vBgmLoop[BGM_KIND_TITLE], BGM_KIND_TITLE);
}
