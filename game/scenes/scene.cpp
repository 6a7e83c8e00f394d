#include "game/scenes/scene.h"

#include "game/engine/dd.h"
#include "game/engine/framerate.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/scenes/menu.h"
#include "game/scenes/sceneutil.h"

void cScene::Frame() { RunFrame(0x3F); }

void cScene::RunFrame(int nButtonMask) {
  INPUT_CLASS& input = g_InputStates[0];
  input.UpdateDirRepeat();
  input.TriggerButtons(nButtonMask);
  if (m_nState == -1) {
    Init();
    m_nState = 0;
  }
  SCENE_STATE_PROC lpfnState = m_StateHandlers[m_nState];
  if (lpfnState) (this->*lpfnState)();
}

void cScene::StepFadeIn() {
  if (!DDFadeIn(g_FadeStep)) return;
  m_nState = 1;
  m_nSubState = 0;
}

bool cScene::StepFadeOut() { return DDFadeOut(g_FadeStep); }

void cScene::PopToState(int nState) {
  g_Cursor.Pop(1);
  m_nState = nState;
  m_nSubState = 0;
}

bool cScene::CancelToState(int nState) {
  if (!(g_InputStates[0].m_nButtons & 2)) return false;
  RequestSe(SE_CANCEL);
  PopToState(nState);
  return true;
}

void cScene::Leave(int nNextScene) {
  g_SceneManager.m_nNext = nNextScene;
  m_nState = m_StateHandlers.Size() - 1;
  m_nSubState = 0;
}

void cScene::HandOver(int nOwnIndex) {
  DDClear(&g_BackBufferSD, 0xFF000000);
  g_SceneManager.m_nCurrent = g_SceneManager.m_nNext;
  g_SceneManager.m_nPrevious = nOwnIndex;
}
