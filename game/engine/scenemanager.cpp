#include "game/engine/scenemanager.h"

#include <cstdarg>
#include <new>

#include "audio/bgm.h"
#include "base/log.h"
#include "framework/timing.h"
#include "base/util.h"
#include "game/engine/app.h"
#include "game/engine/charatex.h"
#include "game/engine/dd.h"
#include "game/engine/font.h"
#include "game/engine/input.h"
#include "game/map/battle.h"
#include "game/map/mapscene.h"
#include "game/scenes/optionscene.h"
#include "game/scenes/party.h"
#include "game/scenes/ready.h"
#include "game/scenes/title.h"
#include "game/scenes/worldmapscene.h"
#include "model/globals.h"

cSceneManager g_SceneManager;

namespace {

// Scene objects by index: where the manager keeps each, and how it is built.
cScene* cSceneManager::*const kSceneSlots[SCENE_COUNT] = {
    &cSceneManager::m_pTitle, &cSceneManager::m_pReady,  &cSceneManager::m_pWorldMap,
    &cSceneManager::m_pMap,   &cSceneManager::m_pBattle, &cSceneManager::m_pOption,
};

cScene* NewMapScene() {
  g_MapScene = new (std::nothrow) cMapScene;
  return g_MapScene;
}

typedef cScene* (*SCENE_FACTORY)();
const SCENE_FACTORY kSceneFactories[SCENE_COUNT] = {
    []() -> cScene* { return new (std::nothrow) cTitleScene; },
    []() -> cScene* { return new (std::nothrow) cReadyScene; },
    []() -> cScene* { return new (std::nothrow) cWorldMapScene; },
    NewMapScene,
    []() -> cScene* { return new (std::nothrow) cBattleScene; },
    []() -> cScene* { return new (std::nothrow) cOptionScene; },
};

DWORD s_dwFrameStart = 0;
int s_nFrameTime = 0;

// Work times of the last 16 frames and their published average.
struct FPS_RING {
  int nSamples[16];
  int nPos;
  int nAverage;
};
FPS_RING s_FpsRing = {};

}  // namespace

cScene** cSceneManager::Slot(int nIndex) {
  if (nIndex < 0 || nIndex >= SCENE_COUNT) return nullptr;
  return &(this->*kSceneSlots[nIndex]);
}

cScene* cSceneManager::Scene(int nIndex) {
  cScene** lpSlot = Slot(nIndex);
  return lpSlot ? *lpSlot : nullptr;
}

void cSceneManager::Step(int nIndex) {
  if (!m_bKeepOthers)
    for (int i = 0; i < SCENE_COUNT; ++i)
      if (i != nIndex) SafeFree(Slot(i));
  cScene** lpSlot = Slot(nIndex);
  if (m_bRebuildNext) {
    m_bRebuildNext = 0;
    if (lpSlot) SafeFree(lpSlot);
  }
  if (!lpSlot || *lpSlot) return;
  *lpSlot = kSceneFactories[nIndex]();
  if (!*lpSlot) OutOfMemoryBox();
}

void cSceneManager::DeleteAll() {
  for (int i = 0; i < SCENE_COUNT; ++i) SafeFree(Slot(i));
}

void cSceneManager::RequestBgm(int nBgm, int bKeep, int nKind) {
  if (nBgm != 0 && bKeep && nBgm == m_nLastBgm && m_bLastBgmKeep) return;
  m_nLastBgm = nBgm;
  m_bLastBgmKeep = bKeep;
  m_nLastBgmKind = nKind;
  SendMessageA(g_hWndGame, WM_GAME_BGM, (WPARAM)nKind, 0);
}

void cSceneManager::RepeatBgmRequest() {
  if (m_nLastBgmKind >= 0) PlayMusicRequest(m_nLastBgmKind);
}

void cSceneManager::ForgetBgm() {
  m_nLastBgm = 0;
  m_bLastBgmKeep = 0;
}

void cSceneManager::DrawFps() {
  int nFps = FpsCounter(1);
  int nWork = FrameTime(1);
  if (!g_SystemIni.m_nShowFps) return;
  s_FpsRing.nSamples[s_FpsRing.nPos] = nWork;
  s_FpsRing.nPos = (s_FpsRing.nPos + 1) & 15;
  if (s_FpsRing.nPos == 0) {
    int nSum = 0;
    for (int n : s_FpsRing.nSamples) nSum += n;
    s_FpsRing.nAverage = nSum >> 4;
  }
  Font& font = g_SystemIni.m_nShowFps == 2 ? g_SubFont : g_MainFont;
  font.PrintfWindow(&g_BackBufferSD, 1, 1, 0, 0, "FPS%2d(%2d)", nFps, s_FpsRing.nAverage);
}

int cSceneManager::GameFrame() {
  FrameStart();
  RestoreClassCharaTextures();
  DDRestore();
  PollPlayerInput();
  Step(m_nCurrent);
  if (cScene* lpScene = Scene(m_nCurrent)) lpScene->Frame();
  MarkWorkerProgress();
  // A close that came during a long frame (a scene's first, on a loaded machine)
  // is not kept waiting for its picture.
  if (QuitPostedToThisThread()) return 1;
  DrawFps();
  DDPresent();
  return 1;
}

bool FirstSceneShown() {
  cScene* lpScene = g_SceneManager.Scene(g_SceneManager.m_nCurrent);
  return lpScene && lpScene->m_nState > 0;
}

void PollPlayerInput() {
  INPUT_CLASS& input = g_InputStates[0];
  if (g_KeyConfig.m_bUseTable)
    input.PollAll(1, 60);
  else
    input.Poll(0, 3, 60);
}

void FrameStart() { s_dwFrameStart = TimingNow(); }

int FrameTime(int bUpdate) {
  if (bUpdate) s_nFrameTime = (int)(TimingNow() - s_dwFrameStart);
  return s_nFrameTime;
}

void WaitFrameTime() {}

void LogAndClose(HWND hWnd, const char* lpFormat, ...) {
  std::string strText;
  va_list args;
  va_start(args, lpFormat);
  FormatStringV(&strText, lpFormat, args);
  va_end(args);
  EcWrite(strText.c_str());
  PostMessageA(hWnd, WM_CLOSE, 0, 0);
}

void PlayMusicRequest(int nKind) {
  if (!g_BgmManager.m_bEnabled || nKind < 0 || nKind >= BGM_KIND_COUNT) return;
  // The title and option music come from the system's list, the others from the
  // party's (events change it); the volume is the system choice's, the piece's own
  // when that is outside the table. A row outside the music table (a save made
  // before the table shrank) is none.
  VECTOR_CLASS<cEdBgm>& bgms = g_Database.m_Bgms;
  auto Row = [&](int n) { return (unsigned)n < (unsigned)bgms.Size() ? &bgms[n] : nullptr; };
  int nSystem = nKind < g_System.m_vBgm.Size() ? g_System.m_vBgm[nKind] : 0;
  int nPiece = nKind == BGM_KIND_TITLE || nKind == BGM_KIND_OPTION ? nSystem : g_Party.BgmOf(nKind);
  const cEdBgm* lpPiece = Row(nPiece);
  if (nPiece == 0 || !lpPiece) {
    g_BgmManager.Stop();
    return;
  }
  const cEdBgm* lpVolume = Row(nSystem) ? Row(nSystem) : lpPiece;
  int bLoop = nKind < g_System.m_vBgmLoop.Size() ? g_System.m_vBgmLoop[nKind] : 0;
  auto SetAndPlay = [&](int nChannel, int bPausePrevious) {
    g_BgmManager.SetSlot(nKind, lpPiece->m_strPath.c_str(), lpVolume->m_nVolume);
    g_BgmManager.Play(nChannel, nKind, bLoop, bPausePrevious, 1);
  };
  if (nKind != BGM_KIND_STAGE) {
    SetAndPlay(nKind == BGM_KIND_BATTLE ? 1 : 0, 0);
    return;
  }
  if (g_MapScene) bLoop = g_MapScene->m_bMusicFlag;
  if (g_EventThread.m_hThread || g_SceneManager.m_nPrevious == SCENE_WORLDMAP) {
    SetAndPlay(0, 1);
  } else if (g_SceneManager.m_nPrevious == SCENE_BATTLE) {
    // The own MIDI player cannot go on with a paused piece: it starts again.
    if (!g_BgmManager.m_bOutsideMidi && g_BgmManager.m_ChannelStates[0] == BGM_CHANNEL_MIDI)
      SetAndPlay(0, 1);
    else
      g_BgmManager.Resume(0, BGM_KIND_STAGE, bLoop, 1, 1, 1);
  }
}

void ApplyMusicOption() {
  if ((g_BgmManager.m_bEnabled != 0) == (g_Option.m_bMusic != 0)) return;
  g_BgmManager.Release();
  if (g_Option.m_bMusic)
    g_BgmManager.Init(GAME_BGM_CHANNELS, g_GameBgmOgg, g_GameBgmMidi, GAME_BGM_SLOTS, g_SystemIni.m_nMidiDirectMusic);
  g_SceneManager.ForgetBgm();
}
