// The end of a stage: the clear (state 34) with its events, reward and "CLEAR"
// picture, and the game over (state 35) with its "GAMEOVER" picture.
#include <algorithm>

#include "game/engine/app.h"
#include "game/engine/dd.h"
#include "game/engine/font.h"
#include "game/engine/framerate.h"
#include "game/map/charalogic.h"
#include "game/map/guestallies.h"
#include "game/map/mapscene.h"
#include "game/scenes/party.h"
#include "game/scenes/sceneutil.h"
#include "model/globals.h"
#include "model/worldmap.h"

namespace {

enum {
  TIMING_BEFORE_CLEAR = 22,
  SLOT_WORD = 63,  // "CLEAR" at (0, 0), "GAMEOVER" at (0, 128)
  WORD_X = 160,
  WORD_Y = 176,
  WORD_W = 320,
  WORD_H = 128,
  REWARD_Y = 320,
  SE_STAGE_CLEAR = 17,
  CLEAR_COUNTDOWN = 240,
  GAMEOVER_COUNTDOWN = 200,
  AFTER_CLEAR_NEXT_ROUND = 1,
  AFTER_CLEAR_END_GAME = 2,
};

// The reward of a clear on the turn: the base less a step (or a percentage of the
// base) per elapsed turn, not below 0; a stage cleared before pays its percentage.
int StageReward(int nTurn, int bClearedBefore) {
  int nStep = g_Stage.m_bRewardTurnCutPercent ? PercentOf(g_Stage.m_nReward, g_Stage.m_nRewardTurnCut)
                                              : g_Stage.m_nRewardTurnCut;
  int r = std::max(g_Stage.m_nReward - nStep * (nTurn - 1), 0);
  return bClearedBefore ? PercentOf(r, g_Stage.m_nRewardRepeatRate) : r;
}

void DrawWord(int nSrcY) {
  DDBlt(&g_BackBufferSD, WORD_X, WORD_Y, WORD_W, WORD_H, &g_Surfaces[SLOT_WORD], 0, nSrcY, DDBLT_TRANS);
}

// "CLEAR" shaken in bands of eight rows, by the countdown.
void ShakeClear(double dCountdown) {
  DDWaveBltV(&g_BackBufferSD, WORD_X, WORD_Y, WORD_W, WORD_H, 8, (int)dCountdown, &g_Surfaces[SLOT_WORD], 0, 0,
             DDBLT_TRANS, 0);
}

// "GAMEOVER" bent by a sine wave as wide as the countdown.
void WaveGameOver(double dCountdown) {
  DDWaveBltH(&g_BackBufferSD, WORD_X, WORD_Y, WORD_W, WORD_H, 5, dCountdown, 0, 1, &g_Surfaces[SLOT_WORD], 0,
             WORD_H, DDBLT_TRANS, 0);
}

}  // namespace

void cMapScene::DrawClearPicture() {
  DrawMapPlain();
  DrawWord(0);
  if (m_nReward > 0 && (unsigned)g_Stage.m_nRewardPtVal < (unsigned)g_Database.m_PartyVals.Size())
    g_MainFont.PrintfWindow(&g_BackBufferSD, FONT_CENTER, REWARD_Y, 0, 0, "%s + %d",
                            g_Database.m_PartyVals[g_Stage.m_nRewardPtVal].m_strName.c_str(), m_nReward);
}

void cMapScene::DrawGameOverPicture() {
  DrawMapPlain();
  DrawWord(WORD_H);
}

bool cMapScene::StepEndPicture(int bShown, void (*lpfnEffect)(double), void (cMapScene::*lpfnStill)()) {
  if (!bShown) return true;
  if (m_nSubState == 1) {
    if (!Decided() && m_dEndCountdown > 0) {
      m_dEndCountdown -= 2 * g_FrameSpeedFactor;
      DrawMapPlain();
      lpfnEffect(m_dEndCountdown);
      return false;
    }
    // Decide ends the effect; the still picture waits for the next press.
    m_nSubState = 2;
  } else if (Decided()) {
    return true;
  }
  (this->*lpfnStill)();
  return false;
}

void cMapScene::StateStageClear() {
  if (m_nSubState == 0) {
    if (RunEvents(nullptr, TIMING_BEFORE_CLEAR) != 0 && m_nEventResult != 0 && m_nEventResult != 1) return;
    if (g_Stage.m_bShowClearImage) RequestSe(SE_STAGE_CLEAR);
    m_dEndCountdown = CLEAR_COUNTDOWN;
    // Guests that stood to the end and join after a clear become members.
    for (cFriend& g : g_GuestAllies)
      if (g.m_nClass != 0 && g.m_nMapState[MAPSTATE_JOIN_AFTER] && !g.m_nMapState[MAPSTATE_DEAD])
        g_Party.AddMember(g, nullptr);
    g_Party.RestoreMembers();
    g_Party.RenewHireList();
    m_nReward = StageReward(m_nTurn, m_bClearedBefore);
    g_Party.AddPtVal(g_Stage.m_nRewardPtVal, m_nReward);
    m_nSubState = 1;
  }
  if (!StepEndPicture(g_Stage.m_bShowClearImage, ShakeClear, &cMapScene::DrawClearPicture)) return;
  RequestSe(SE_DECIDE);
  int nStage = g_Party.m_nStageNo;
  if ((unsigned)nStage < (unsigned)g_Party.m_StageCleared.Size()) g_Party.m_StageCleared[nStage] = 1;
  const cWorldEventPage* lpPage = g_Party.m_pStagePage;
  if (lpPage && lpPage->m_nAfterClear == AFTER_CLEAR_NEXT_ROUND) g_Party.StartNextRound();
  if (lpPage && lpPage->m_nAfterClear == AFTER_CLEAR_END_GAME) PostMessageA(g_hWndGame, WM_CLOSE, 0, 0);
  ResetStageTexts();
  g_SceneManager.m_nNext = SCENE_WORLDMAP;
  SetState(MAP_STATE_FADEOUT, 0);
}

void cMapScene::StateGameOver() {
  if (m_nSubState == 0) {
    m_dEndCountdown = GAMEOVER_COUNTDOWN;
    m_nSubState = 1;
  }
  if (!StepEndPicture(g_Stage.m_bShowGameOverImage, WaveGameOver, &cMapScene::DrawGameOverPicture)) return;
  ResetStageTexts();
  g_SceneManager.m_nNext = SCENE_TITLE;
  SetState(MAP_STATE_FADEOUT, 0);
}
