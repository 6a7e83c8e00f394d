#include "game/map/mapscene.h"

#include "base/log.h"
#include "framework/timing.h"
#include "game/engine/app.h"
#include "game/engine/dd.h"
#include "game/engine/framerate.h"
#include "game/map/battlerequest.h"
#include "game/map/charalogic.h"
#include "game/map/eventrun.h"
#include "game/map/guestallies.h"
#include "game/map/restart.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/sceneutil.h"
#include "model/globals.h"

cMapScene* g_MapScene = nullptr;

namespace {

enum { ENEMY_GROUP_COUNT = 101, SLOT_STAGE_BACK = 4 };
const int kMapSlots[] = {47, 50, 63};

const cEdBack* StageBack() {
  int n = g_Stage.m_nBack;
  return (unsigned)n < (unsigned)g_Database.m_Backs.Size() ? &g_Database.m_Backs[n] : nullptr;
}

}  // namespace

cMapScene::cMapScene() {
  // Coming back from this scene is a restart: the stage file read again, the
  // party as the first entry left it.
  if (g_SceneManager.m_nPrevious == SCENE_MAP)
    RestoreStageSnapshot(g_strPlayedStagePath.c_str());
  else
    TakeStageSnapshot(g_Party.m_pStagePage ? g_Party.m_pStagePage->m_strStagePath.c_str() : "");
  m_GroupShown.Resize(ENEMY_GROUP_COUNT);
  m_GroupShown.SetAll(0);
  m_GroupShown[0] = 1;
  int nStage = g_Party.m_nStageNo;
  m_bClearedBefore = nStage == 0 || ((unsigned)nStage < (unsigned)g_Party.m_StageCleared.Size() &&
                                     g_Party.m_StageCleared[nStage] != 0);
  auto S = [](void (cMapScene::*h)()) { return static_cast<SCENE_STATE_PROC>(h); };
  const SCENE_STATE_PROC E = S(&cMapScene::EmptyMethod);
  const SCENE_STATE_PROC kStates[MAP_STATE_COUNT] = {
      S(&cMapScene::RunFadeIn),
      S(&cMapScene::StatePreBattleMenu),
      S(&cMapScene::StateDeploy),
      S(&cMapScene::StateSwapPositions),
      S(&cMapScene::StateWithdraw),
      S(&cMapScene::StateViewSkills),
      S(&cMapScene::StateEndConditions),
      S(&cMapScene::StateStartBattle),
      S(&cMapScene::StateLeave),
      S(&cMapScene::StateAllyPhase),
      S(&cMapScene::StateMoveAndCommand),
      S(&cMapScene::StateSpecialCommand),
      S(&cMapScene::StateAttack),
      S(&cMapScene::StateEndAction),
      S(&cMapScene::StateChangeActiveSkill),
      S(&cMapScene::StateUseSkill),
      S(&cMapScene::StateUseStock),
      S(&cMapScene::StateMapMenu),
      S(&cMapScene::StateNextReadyAlly),
      S(&cMapScene::StateEndConditions),
      S(&cMapScene::StateStockList),
      S(&cMapScene::StateEndTurn),
      S(&cMapScene::StateSystemMenu),
      S(&cMapScene::StateRestartStage),
      S(&cMapScene::StateClearStage),
      S(&cMapScene::StateSetTurn),
      S(&cMapScene::StateEditValues),
      S(&cMapScene::StateToTitle),
      S(&cMapScene::StateBattleStart),
      S(&cMapScene::StateNextEnemy),
      S(&cMapScene::EnemyTurn),
      S(&cMapScene::EventThreadMain),
      E, E,
      S(&cMapScene::StateStageClear),
      S(&cMapScene::StateGameOver),
      S(&cMapScene::RunFadeOut),
  };
  m_StateHandlers.Clear();
  for (SCENE_STATE_PROC h : kStates) m_StateHandlers.PushBack(h);
  m_ActHandlers.Resize(MAP_ACT_COUNT);
  m_ActHandlers.SetAll(&cMapScene::ActNone);
  m_ActHandlers[0] = &cMapScene::ActNone;
  const MAP_ACT_PROC kActs[] = {
      &cMapScene::ActWait,           &cMapScene::ActSetMapCursor,  &cMapScene::ActWarp,
      &cMapScene::ActCreaseEnemyGroup, &cMapScene::ActCopyEnemy,   &cMapScene::ActPutFriend,
      &cMapScene::ActChangeStartPos, &cMapScene::ActCreaseEventVal, &cMapScene::ActCreaseGVal,
      &cMapScene::ActChangeMapChip,  &cMapScene::ActChangeEventPic, &cMapScene::ActPlaySound,
      &cMapScene::ActChangeBgm,      &cMapScene::ActStatus,         &cMapScene::ActCreaseSalt,
      &cMapScene::ActAcquireSkill,   &cMapScene::ActCreaseStock,    &cMapScene::ActAddShopSkill,
      &cMapScene::ActGetRandomSkill, &cMapScene::ActChangeFriendShop, &cMapScene::ActChangeParty,
  };
  for (int k = 0; k < (int)(sizeof(kActs) / sizeof(kActs[0])); ++k) m_ActHandlers[EACT_WAIT + k] = kActs[k];
  m_ActHandlers[1] = &cMapScene::ActMessage;
  m_ActHandlers[2] = &cMapScene::ActPicture;
  m_ActHandlers[24] = &cMapScene::ActStageClear;
  m_ActHandlers[25] = &cMapScene::ActGameOver;
  m_ActHandlers[26] = &cMapScene::ActTurnBack;
}

cMapScene::~cMapScene() {
  for (int nSlot : kMapSlots) DDReleaseSurface(&g_Surfaces[nSlot]);
  DDReleaseSurface(&g_Surfaces[SLOT_STAGE_BACK]);
  if (g_MapScene == this) g_MapScene = nullptr;
}

void cMapScene::Frame() {
  int nMask = m_bRelatch ? 0xF7 : 0xF3;
  m_bRelatch = 0;
  RunFrame(nMask);
}

void cMapScene::Init() {
  if (g_Party.m_Bgm.Size() > BGM_KIND_STAGE) g_Party.m_Bgm[BGM_KIND_STAGE] = g_Stage.m_nBgm;
  m_bMusicFlag = 1;
  g_SceneManager.RequestBgm(g_Stage.m_nBgm, m_bMusicFlag, BGM_KIND_STAGE);
  // The loader reports a picture it cannot read; nothing more to say here.
  if (!DDLoadSurfaceTable(g_Surfaces, kMapSlots, 3)) PostMessageA(g_hWndGame, WM_CLOSE, 0, 0);
  DDReloadSurfaceFile(SLOT_STAGE_BACK, StageBack());
  PrepareCells();
  g_GuestAllies.clear();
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
  m_nDifficulty = g_Party.GetScalePtVal();
  BuildEnemies();
  int x = 0, y = 0;
  if ((unsigned)g_Stage.m_nStartGroupPos < (unsigned)g_Stage.m_GroupPos.Size()) {
    m_nStartGroup = g_Stage.m_nStartGroupPos;
    x = g_Stage.m_GroupPos[m_nStartGroup].m_nCenterX;
    y = g_Stage.m_GroupPos[m_nStartGroup].m_nCenterY;
  }
  m_nViewX = x - 9;
  m_nViewY = y - 7;
  const cWorldEventPage* lpPage = g_Party.m_pStagePage;
  if (lpPage && lpPage->m_bSetGVal && (unsigned)lpPage->m_nSetGVal < (unsigned)g_Party.m_GVal.Size())
    g_Party.m_GVal[lpPage->m_nSetGVal] = lpPage->m_nSetValue;
  ResetStageTexts();
  g_Cursor.Reset();
}

void cMapScene::FadeIn() {
  DrawMapPlain();
  if (!DDFadeIn(g_FadeStep)) return;
  switch (g_SceneManager.m_nPrevious) {
    case SCENE_WORLDMAP:
    case SCENE_MAP:
      if (RunEvents(nullptr, TIMING_STAGE_START)) return;
      g_Cursor.Reset();
      m_nState = MAP_STATE_PREBATTLE;
      m_nSubState = 0;
      return;
    case SCENE_BATTLE:
      g_SceneManager.RequestBgm(g_Stage.m_nBgm, m_bMusicFlag, BGM_KIND_STAGE);
      g_Cursor.Reset();
      if (RunAfterBattleEvents()) return;
      if (m_bAllyPhase) {
        if (IsUnitOnMap(m_pSelUnit))
          SetCursorCell(&g_Cursor, m_pSelUnit->m_nMapState[MAPSTATE_X], m_pSelUnit->m_nMapState[MAPSTATE_Y]);
        cChara* lpEnemy = g_BattleRequest.Second();
        if (g_System.m_bActAgainAfterKill && lpEnemy && lpEnemy->m_nMapState[MAPSTATE_DEAD]) m_bActAgain = 1;
        m_nState = MAP_STATE_END_ACTION;
        m_nSubState = 3;
      } else {
        if (EndUnitAction(g_BattleRequest.m_pEnemy)) return;
        g_Cursor.PopKeep();
        m_nState = MAP_STATE_NEXT_ENEMY;
        m_nSubState = 0;
      }
      return;
    default:
      return;
  }
}

void cMapScene::FadeOut() {
  if (!DDFadeOut(g_FadeStep)) return;
  DDClear(&g_BackBufferSD, 0xFF000000);
  switch (g_SceneManager.m_nNext) {
    case SCENE_TITLE:
    case SCENE_WORLDMAP:
      m_nState = -1;
      break;
    case SCENE_MAP:
      g_SceneManager.m_bRebuildNext = 1;
      break;
    case SCENE_BATTLE:
      g_SceneManager.m_bKeepOthers = 1;
      m_nState = MAP_STATE_FADEIN;
      break;
    default:
      break;
  }
  g_SceneManager.m_nCurrent = g_SceneManager.m_nNext;
  g_SceneManager.m_nPrevious = SCENE_MAP;
}

int cMapScene::RunAct(cEventAct* lpAct) {
  if (!lpAct || (unsigned)lpAct->m_nKind >= (unsigned)m_ActHandlers.Size()) return 1;
  m_pAct = lpAct;
  return (this->*m_ActHandlers[lpAct->m_nKind])();
}

int cMapScene::ActStageClear() {
  m_nEventResult = 1;
  return 1;
}

int cMapScene::ActGameOver() {
  m_nEventResult = 2;
  return 1;
}

int cMapScene::ActTurnBack() {
  if (m_nTiming != TIMING_STAGE_START) {
    if (g_TestPlay) ErrorBoxF("%s", "イベントエラー！\n「引き返す」は「ステージ開始前」のみ有効です。");
    return 1;
  }
  m_nEventResult = 3;
  g_Party.m_bRetreated = 1;
  return 1;
}

void cMapScene::StartTimer() { m_dwTimerStart = TimingNow(); }

DWORD cMapScene::ElapsedTime() { return TimingNow() - m_dwTimerStart; }
