// The battle scene's life cycle, its set-up from the request and its picture.
#include "game/map/battle.h"

#include <windows.h>

#include "game/engine/app.h"
#include "game/engine/font.h"
#include "game/engine/framerate.h"
#include "game/engine/scenemanager.h"
#include "game/map/battlerequest.h"
#include "game/map/battletime.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/sceneutil.h"
#include "model/globals.h"

namespace {

enum { SLOT_TIME = 51, SLOT_NUMBER = 61, SLOT_BATTLE_BACK = 64, MSG_QUIT_KEY = 28 };
const int kBattleSlots[] = {SLOT_TIME, SLOT_NUMBER};

// Blink counter of the training help text; it runs across bouts.
int s_nHelpBlink = 0;

}  // namespace

void RequestSkillSe(int nSound) {
  if (nSound) RequestSe(nSound + 17);
}

void PickBattleTerrain(int bAllyAttacks) {
  cBattleRequest& r = g_BattleRequest;
  r.m_bAllyAttacks = bAllyAttacks;
  if (r.m_nKind == BATTLE_KIND_MAP || !r.m_pTrainingTerrains) return;
  const VECTOR_CLASS<int>& lands = *r.m_pTrainingTerrains;
  int nEntry = r.m_nTrainingTerrain;
  // Entry 0 stands for "random": one of the others; with none, terrain 0.
  if (nEntry == 0) {
    if (lands.Size() < 2) {
      r.m_nTerrain = 0;
      return;
    }
    nEntry = rand() % (lands.Size() - 1) + 1;
  }
  if ((unsigned)nEntry < (unsigned)lands.Size()) r.m_nTerrain = lands[nEntry];
}

cBattleScene::cBattleScene() {
  SetStates<cBattleScene>({&cBattleScene::RunFadeIn, &cBattleScene::StateTimeStep, &cBattleScene::StateCommand,
                           &cBattleScene::StateAttackTarget, &cBattleScene::StateSkill, &cBattleScene::StateQuick,
                           &cBattleScene::StateStock, &cBattleScene::StateAutoAction, &cBattleScene::StateActionName,
                           &cBattleScene::StateEffect, &cBattleScene::StateDamageNumbers, &cBattleScene::StateMessages,
                           &cBattleScene::StateDefeat, &cBattleScene::StateAfterAction, &cBattleScene::StateResult,
                           &cBattleScene::RunFadeOut});
}

cBattleScene::~cBattleScene() {
  for (int nSlot : kBattleSlots) DDReleaseSurface(&g_Surfaces[nSlot]);
  DDReleaseSurface(&g_Surfaces[SLOT_BATTLE_BACK]);
  DDReleaseSurface(&m_EffectWork);
}

bool cBattleScene::IsTraining() const { return g_BattleRequest.m_nKind != BATTLE_KIND_MAP; }

bool cBattleScene::IsAuto() { return g_System.m_nBattleCommandMode == 1; }

void cBattleScene::LoadBackground() {
  int nBack = (unsigned)m_nTerrain < (unsigned)g_LandList.Size() ? g_LandList[m_nTerrain].m_nBattleBack : 0;
  if ((unsigned)nBack < (unsigned)g_Database.m_Backs.Size())
    DDReloadSurfaceFile(SLOT_BATTLE_BACK, &g_Database.m_Backs[nBack]);
  else
    DDReleaseSurface(&g_Surfaces[SLOT_BATTLE_BACK]);
  m_Back = BACK_SCROLL_CLASS();
}

void cBattleScene::Init() {
  if (g_Party.m_Bgm.Size() > BGM_KIND_BATTLE && g_System.m_vBgmLoop.Size() > BGM_KIND_BATTLE)
    g_SceneManager.RequestBgm(g_Party.m_Bgm[BGM_KIND_BATTLE], g_System.m_vBgmLoop[BGM_KIND_BATTLE], BGM_KIND_BATTLE);
  // The loader reports a picture it cannot read; the battle goes on without it.
  if (!DDLoadSurfaceTable(g_Surfaces, kBattleSlots, 2)) PostMessageA(g_hWndGame, WM_CLOSE, 0, 0);
  const cBattleRequest& r = g_BattleRequest;
  m_nTerrain = r.m_nTerrain;
  LoadBackground();

  m_AllyUnit.Clear();
  m_EnemyUnit.Clear();
  if (r.m_pAllyChara)
    m_AllyUnit.SetFromChara(r.m_pAllyChara);
  else if (r.m_pAllyEnemy)
    m_AllyUnit.SetFromEnemy(r.m_pAllyEnemy);
  m_AllyUnit.m_nSide = 0;
  if (r.m_pEnemyChara)
    m_EnemyUnit.SetFromChara(r.m_pEnemyChara);
  else if (r.m_pEnemy)
    m_EnemyUnit.SetFromEnemy(static_cast<cEnemy*>(r.m_pEnemy));  // the map's enemies and training records are cEnemy
  m_EnemyUnit.m_nSide = 1;

  // The shifted points are taken anew from the constant table in every battle.
  m_Layout = TakeBattleLayout();
  auto place = [](cBattleChara* lpUnit, const LAYOUT_RECORD& point) {
    int nZoom = (unsigned)lpUnit->m_nClass < (unsigned)g_ClassList.Size() ? g_ClassList[lpUnit->m_nClass].m_nZoom : 100;
    lpUnit->SetPosition(nZoom, point.x, point.y);
  };
  place(&m_AllyUnit, m_Layout.UnitLeft);
  place(&m_EnemyUnit, m_Layout.UnitRight);

  m_pAttacker = r.m_bAllyAttacks ? &m_AllyUnit : &m_EnemyUnit;
  m_pInterceptor = r.m_bAllyAttacks ? &m_EnemyUnit : &m_AllyUnit;
  SetBattleSides(m_pAttacker, m_pInterceptor);
  m_pActor = m_pAttacker;
  m_pOpponent = m_pInterceptor;

  if ((unsigned)m_nTerrain < (unsigned)g_LandList.Size()) {
    ApplyTerrainStats(&m_AllyUnit, m_nTerrain, nullptr);
    ApplyTerrainStats(&m_EnemyUnit, m_nTerrain, nullptr);
  }
  m_nSlot = 0;
  Reschedule(0);
  BeginTurn(&m_AllyUnit);
  BeginTurn(&m_EnemyUnit);
  g_Cursor.Reset();
}

void cBattleScene::BeginTurn(cBattleChara* lpUnit) {
  lpUnit->m_bQuickUsed = 0;
  lpUnit->m_bGuard = 0;
  lpUnit->m_nGuardReduction = 0;
  lpUnit->m_nGuardPercent = 100;
  m_Messages.Clear();
  ++lpUnit->m_nTurn;
}

void cBattleScene::FadeIn() {
  Draw();
  StepFadeIn();
}

// Another training bout builds a fresh scene; otherwise the map is kept no longer.
void cBattleScene::FadeOut() {
  if (!StepFadeOut()) return;
  if (m_nNextScene == SCENE_BATTLE)
    g_SceneManager.m_bRebuildNext = 1;
  else
    g_SceneManager.m_bKeepOthers = 0;
  g_SceneManager.m_nNext = m_nNextScene;
  HandOver(SCENE_BATTLE);
  m_nState = -1;
}

void cBattleScene::Draw() {
  DD_SURFACE* lpDest = &g_BackBufferSD;
  DDFillRect(lpDest, 0, 0, 640, 480, 0xFF505050);
  if ((unsigned)m_nTerrain < (unsigned)g_LandList.Size()) {
    int nBack = g_LandList[m_nTerrain].m_nBattleBack;
    if ((unsigned)nBack < (unsigned)g_Database.m_Backs.Size())
      m_Back.DrawEx(lpDest, &g_Surfaces[SLOT_BATTLE_BACK], &g_Database.m_Backs[nBack], m_nTerrain);
  }
  // Auto battle: one window under both units' lines.
  if (IsAuto()) {
    g_MainFont.DrawWindow(lpDest, 2, BATTLE_INFO_Y, 636, 160);
    DrawBattleUnitInfo(lpDest, m_AllyUnit, 2, BATTLE_INFO_Y);
    DrawBattleUnitInfo(lpDest, m_EnemyUnit, 322, BATTLE_INFO_Y);
  } else {
    m_AllyUnit.DrawInfoWindow(lpDest, 2, BATTLE_INFO_Y);
    m_EnemyUnit.DrawInfoWindow(lpDest, 322, BATTLE_INFO_Y);
  }
  cBattleChara* lpFirst = m_pActor == &m_AllyUnit ? &m_EnemyUnit : &m_AllyUnit;
  lpFirst->Draw(lpDest);
  (lpFirst == &m_AllyUnit ? m_EnemyUnit : m_AllyUnit).Draw(lpDest);
  DrawTimeBar(lpDest, g_BattleLayoutTimeBar.x, g_BattleLayoutTimeBar.y);
  DrawTerrainHelp();
  if (IsTraining()) DrawTrainingMarks();
}

void cBattleScene::DrawTerrainHelp() {
  if ((unsigned)m_nTerrain < (unsigned)g_LandList.Size())
    g_LandList[m_nTerrain].DrawHelp(&g_BackBufferSD, m_Layout.TerrainWindow.x, m_Layout.TerrainWindow.y, 0);
}

// The attack and defence markers over the units, the bouts won (a lit cell per
// bout) and the quit key.
void cBattleScene::DrawTrainingMarks() {
  const cBattleRequest& r = g_BattleRequest;
  DrawAccessory(m_Layout.UnitLeft.x, m_Layout.UnitLeft.y - 112, 64, 64, m_AllyUnit.m_bAttacking ? 0 : 64, 224);
  DrawAccessory(m_Layout.UnitRight.x + 32, m_Layout.UnitRight.y - 112, 64, 64, m_EnemyUnit.m_bAttacking ? 0 : 64, 224);
  for (int i = 0; i < r.m_nBoutsToWin; ++i) {
    DrawAccessory((9 - i) * 32, 4, 32, 32, r.m_nAllyBouts > i ? 32 : 0, 64);
    DrawAccessory(320 + i * 32, 4, 32, 32, r.m_nEnemyBouts > i ? 32 : 0, 64);
  }
  if (++s_nHelpBlink > 120) s_nHelpBlink = 0;
  if (s_nHelpBlink <= 60 && g_System.m_vMessage.Size() > MSG_QUIT_KEY)
    g_MainFont.DrawText(&g_BackBufferSD, 4, 18, g_System.m_vMessage[MSG_QUIT_KEY].c_str(), 0);
}
