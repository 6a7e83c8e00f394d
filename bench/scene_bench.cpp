// Scene benchmark: the game started in process on the sample project (the start-up
// steps timed one by one, then the title's first frame), and the map scene's frames
// with the real drawing library on the display: the sample's first stage and a
// generated 64 x 64 stage with 100 enemies, each in the idle map, with a view step
// every frame, the unit command menu open and the map menu open, and a battle.
// Each case reports the scene's own work per frame (input, update and draw calls up
// to the present) and the whole frame with its present; beside them, in the same
// run, a frame that only draws one textured quad of the whole view and presents.
#include "bench/scene_bench.h"

#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/draw_bench.h"
#include "bench/sample_dir.h"
#include "game/engine/app.h"
#include "game/engine/gamemain.h"
#include "game/engine/charatex.h"
#include "game/engine/dd.h"
#include "game/engine/font.h"
#include "game/engine/gameview.h"
#include "game/engine/scenemanager.h"
#include "game/engine/startup.h"
#include "game/map/battle.h"
#include "game/map/battlerequest.h"
#include "game/map/charalogic.h"
#include "game/map/mapscene.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/title.h"
#include "model/globals.h"
#include "tests/game/scriptkeys.h"

namespace {

const int kFrames = 120;
const int kWarmFrames = 10;
const int kBigSize = 64;
const int kBigUnits = 100;

struct FRAME_ROW {
  std::string strName;
  double dSceneMs;
  double dFrameMs;
  double dQuadMs;
};

std::vector<std::pair<std::string, double>> s_Steps;
std::vector<FRAME_ROW> s_Rows;

void Poll(std::set<int> keys) {
  ScriptedKeys() = keys;
  g_InputStates[0].Poll(0, 3, 60);
}

void Present() { DDPresentD3D(0, 0, 0); }

// nFrames frames after a few unmeasured ones: fnFrame(i) polls and runs the scene.
void TimeFrames(int nFrames, const std::function<void(int)>& fnFrame, double* lpSceneMs, double* lpFrameMs) {
  for (int i = 0; i < kWarmFrames; ++i) {
    fnFrame(i);
    Present();
  }
  double dScene = 0, dStart = BenchNowMs();
  for (int i = 0; i < nFrames; ++i) {
    double t = BenchNowMs();
    fnFrame(i);
    dScene += BenchNowMs() - t;
    Present();
  }
  *lpFrameMs = (BenchNowMs() - dStart) / nFrames;
  *lpSceneMs = dScene / nFrames;
}

// The one-quad frame: the whole view from one 640 x 480 texture, presented.
double OneQuadMs() {
  DD_SURFACE* lpSkin = &g_Surfaces[6];
  double dScene = 0, dFrame = 0;
  TimeFrames(kFrames, [&](int) { DDBlt(&g_BackBufferSD, 0, 0, DD_SCREEN_WIDTH, DD_SCREEN_HEIGHT, lpSkin, 0, 0, 0); },
             &dScene, &dFrame);
  return dFrame;
}

void AddRow(const std::string& strName, const std::function<void(int)>& fnFrame) {
  FRAME_ROW row = {strName, 0, 0, 0};
  TimeFrames(kFrames, fnFrame, &row.dSceneMs, &row.dFrameMs);
  row.dQuadMs = OneQuadMs();
  s_Rows.push_back(row);
}

bool StartGame() {
  if (!RegisterGameClass(GetModuleHandleA(nullptr)) || !CreateGameWindow(GetModuleHandleA(nullptr))) return false;
  SetInitGameShow(SW_SHOWNORMAL);
  for (const INIT_GAME_STEP& step : g_InitGameSteps) {
    double t = BenchNowMs();
    if (!step.lpfnStep()) {
      fprintf(stderr, "bench: start-up step %s failed\n", step.lpName);
      return false;
    }
    s_Steps.push_back({step.lpName, BenchNowMs() - t});
  }
  StartScriptedInput();
  double t = BenchNowMs();
  g_SceneManager.GameFrame();
  s_Steps.push_back({"title's first frame", BenchNowMs() - t});
  // What the title does not show, set up once the title shows.
  t = BenchNowMs();
  while (RunLaterStartStep()) {
  }
  s_Steps.push_back({"after the title: pictures, music, sounds, chara textures", BenchNowMs() - t});
  return true;
}

// The generated stage: the sample stage's lands over 64 x 64 cells, its start
// cells kept, 100 enemies spread over the rest.
void MakeBigStage() {
  g_Stage.Resize(kBigSize, kBigSize);
  for (int y = 0; y < kBigSize; ++y)
    for (int x = 0; x < kBigSize; ++x)
      if (x >= 16 || y >= 10) g_Stage.m_Chips[g_Stage.CellIndex(x, y)] = 1 + (x * 7 + y * 3) % (g_LandList.Size() - 1);
  g_Stage.m_PutEnemies.Clear();
  for (int i = 0; i < kBigUnits; ++i) {
    cPutEnemy p;
    p.m_nEnemy = 1 + i % (g_EnemyList.Size() - 1);
    p.m_nX = 4 + i % 10 * 6;
    p.m_nY = 12 + i / 10 * 5;
    g_Stage.m_PutEnemies.PushBack(p);
  }
}

// The map scene of the stage in g_Stage in the ally phase, the party's first two
// members on the start cells.
std::unique_ptr<cMapScene> EnterAllyPhase() {
  auto events = g_Stage.m_Events;
  g_Stage.m_Events.Clear();
  g_SceneManager.m_nPrevious = SCENE_WORLDMAP;
  g_SceneManager.m_nCurrent = SCENE_MAP;
  std::unique_ptr<cMapScene> pScene(new cMapScene);
  g_MapScene = pScene.get();
  for (int i = 0; i < 300 && pScene->m_nState <= 0; ++i) {
    Poll({});
    pScene->Frame();
    Present();
  }
  g_Stage.m_Events = events;
  const cGroupPos& start = g_Stage.m_GroupPos[g_Stage.m_nStartGroupPos];
  for (int i = 0; i < 2; ++i) {
    pScene->PlaceUnit(&g_Members[i], pScene->CellOf(start.m_Cells[i].x, start.m_Cells[i].y));
    pScene->m_Allies.push_back(&g_Members[i]);
  }
  pScene->m_nState = MAP_STATE_ALLY_PHASE;
  pScene->m_nSubState = 0;
  Poll({});
  pScene->Frame();
  return pScene;
}

void Press(cMapScene* lpScene, int nKey) {
  for (int bDown : {1, 0}) {
    Poll(bDown ? std::set<int>{nKey} : std::set<int>{});
    lpScene->Frame();
    Present();
  }
}

void MeasureStage(const std::string& strStage) {
  std::unique_ptr<cMapScene> pScene = EnterAllyPhase();
  cMapScene* s = pScene.get();
  if (s->m_nState != MAP_STATE_ALLY_PHASE) {
    fprintf(stderr, "bench: %s did not reach the ally phase\n", strStage.c_str());
    return;
  }
  auto idle = [s](int) {
    Poll({});
    s->Frame();
  };
  AddRow(strStage + " idle", idle);
  int x = g_Cursor.m_lpTop->m_nCol, y = g_Cursor.m_lpTop->m_nRow;
  AddRow(strStage + " view step", [s, x, y](int i) {
    s->SetCursorCell(&g_Cursor, x + i % 2, y);
    Poll({});
    s->Frame();
  });
  s->SetCursorCell(&g_Cursor, x, y);
  cChara* lpAlly = &g_Members[0];
  s->SetCursorCell(&g_Cursor, lpAlly->m_nMapState[MAPSTATE_X], lpAlly->m_nMapState[MAPSTATE_Y]);
  Press(s, 'Z');
  Press(s, 'Z');
  if (s->m_nState == MAP_STATE_MOVE && s->m_nSubState == 2) AddRow(strStage + " unit menu", idle);
  for (int i = 0; i < 5 && s->m_nState != MAP_STATE_ALLY_PHASE; ++i) Press(s, 'X');
  int nFree = 0;
  while (nFree < g_Stage.m_nWidth * g_Stage.m_nHeight && s->m_CellUnits[nFree]) ++nFree;
  s->SetCursorCell(&g_Cursor, nFree % g_Stage.m_nWidth, nFree / g_Stage.m_nWidth);
  Press(s, 'Z');
  if (s->m_nState == MAP_STATE_MAP_MENU) AddRow(strStage + " map menu", idle);
  for (int i = 0; i < 5 && s->m_nState != MAP_STATE_ALLY_PHASE; ++i) Press(s, 'X');

  // A battle of the first ally against the first enemy, decided on every other frame.
  std::unique_ptr<cBattleScene> pBattle;
  auto battle = [&](int i) {
    if (!pBattle || g_SceneManager.m_nCurrent != SCENE_BATTLE) {
      g_BattleRequest = cBattleRequest();
      g_BattleRequest.m_pAllyChara = lpAlly;
      g_BattleRequest.m_pEnemy = s->m_Enemies.front();
      g_BattleRequest.m_bAllyAttacks = 1;
      lpAlly->m_Param[0].m_nValue = lpAlly->m_Param[0].m_nBase;
      s->m_Enemies.front()->m_Param[0].m_nValue = s->m_Enemies.front()->m_Param[0].m_nBase;
      g_SceneManager.m_nPrevious = SCENE_MAP;
      g_SceneManager.m_nCurrent = SCENE_BATTLE;
      pBattle.reset();
      pBattle.reset(new cBattleScene);
    }
    Poll(i % 2 ? std::set<int>{} : std::set<int>{'Z'});
    pBattle->Frame();
  };
  if (!s->m_Enemies.empty()) AddRow(strStage + " battle", battle);
  pBattle.reset();
  g_SceneManager.m_nCurrent = SCENE_MAP;
  pScene.reset();
}

void SceneFrames(benchmark::State& state) {
  for (auto _ : state) {
    char szOld[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, szOld);
    if (!SetCurrentDirectoryA(SampleDir().c_str()) || !StartGame()) {
      state.SkipWithError("the game could not start on the sample (no display or device?)");
      SetCurrentDirectoryA(szOld);
      return;
    }
    g_SceneManager.DeleteAll();
    NewGame();
    g_Members[0] = g_FriendList[1];
    g_Members[1] = g_FriendList[2];
    g_Party.SetLeader(0);
    if (!g_Stage.LoadFromFile("data\\stg\\Default.stg2")) {
      state.SkipWithError("the sample's first stage did not load");
    } else {
      MeasureStage("sample");
      MakeBigStage();
      MeasureStage("64x64");
    }
    UnInitGame();
    DestroyWindow(g_GameView.m_hWnd);
    SetCurrentDirectoryA(szOld);
  }
}

BENCHMARK(SceneFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

void PrintSceneTables() {
  if (!s_Steps.empty()) {
    printf("\n%-24s %10s\n", "start-up step", "ms");
    double dTotal = 0;
    for (const auto& step : s_Steps) {
      printf("%-24s %10.1f\n", step.first.c_str(), step.second);
      dTotal += step.second;
    }
    printf("%-24s %10.1f   (goal: the title within 1 s of the window)\n", "total", dTotal);
  }
  if (!s_Rows.empty()) {
    printf("\n%-24s %10s %10s %12s %10s   (goal: 64x64 scene at most 2 ms, frame at most 2x one-quad)\n",
           "frame case", "scene ms", "frame ms", "one-quad ms", "ratio");
    for (const FRAME_ROW& r : s_Rows)
      printf("%-24s %10.2f %10.2f %12.2f %10.1f\n", r.strName.c_str(), r.dSceneMs, r.dFrameMs, r.dQuadMs,
             r.dQuadMs > 0 ? r.dFrameMs / r.dQuadMs : 0);
  }
  fflush(stdout);
}
