#include "game/engine/app.h"

#include <algorithm>

#include "base/log.h"
#include "base/util.h"
#include "game/engine/charatex.h"
#include "game/engine/dd.h"
#include "game/engine/framerate.h"
#include "game/engine/gamestart.h"
#include "game/engine/helpers.h"
#include "game/engine/input.h"
#include "game/engine/testplay.h"
#include "model/gameend.h"
#include "model/globals.h"

int g_TestPlay = 0;
BYTE g_GameStarted = 0;
int g_AppActive = 0;
HWND g_hWndGame = nullptr;
int g_Windowed = 0;
int g_ScreenBits = 0;
THREAD_CLASS g_GameThread;
THREAD_CLASS g_EventThread;
cWindowInfo g_WindowInfo;
int g_StartFailed = 0;
HANDLE g_hGameMutex = nullptr;

int cWindowInfo::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cWindowInfo> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cWindowInfo::m_nX);
  f.Int(&cWindowInfo::m_nY);
  f.Int(&cWindowInfo::m_nWidth);
  f.Int(&cWindowInfo::m_nHeight);
  f.Int(&cWindowInfo::m_bMaximized);
  return f.Result();
}

int cWindowInfo::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  KeepOnDesktop(&m_nX, &m_nY);
  return r;
}

void cWindowInfo::Set(int x, int y, int nWidth, int nHeight, int bMaximized) {
  m_nX = x;
  m_nY = y;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_bMaximized = bMaximized;
}

void SetFrameTiming(cSystemIniSettings* lpIni) {
  g_Windowed = lpIni->m_nWindowMode != 0;
  if (lpIni->m_nVSync >= 2) lpIni->m_nVSync = 1;
  int nFps = lpIni->m_nDirect3D && lpIni->m_nVSync == 1 ? 60 : std::max(20, std::min(lpIni->m_nFrameRate, 60));
  SetFrameRate(nFps);
  g_InputStates[0].SetRepeat((int)(g_FrameCountFactor * 18.0), std::max(1, (int)(g_FrameCountFactor * 6.0)));
}

const char* ChooseScreenBits(cSystemIniSettings* lpIni, int bWindowed, int nDesktopBits) {
  if (lpIni->m_nColor == 0) lpIni->m_nColor = bWindowed ? nDesktopBits : 32;
  int nBits = lpIni->m_nColor;
  bool bDepthOk = nBits == 16 || nBits == 32;
  if (bDepthOk && (!bWindowed || nBits == nDesktopBits)) return nullptr;
  if (bWindowed && bDepthOk)
    return "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";
  return "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";
}

bool StartDrawing(HWND hWnd) {
  if (!DDInit(hWnd, 640, 480, g_ScreenBits, g_SystemIni.m_nVSync != 0, g_Windowed, g_Surfaces, g_SurfaceSpecs,
              SURFACE_SLOT_COUNT))
    return false;
  g_D3DContext->strTextureFailMessage =
      "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。";
  LinkCharaSheetPairs();
  return true;
}

bool SuspendGameThreads() { return g_EventThread.Suspend() && g_GameThread.Suspend(); }

void ResumeGameThreads() {
  g_EventThread.Resume();
  g_GameThread.Resume();
}

namespace {

// The forced end's report line and end notice. Both take the heap, which the
// thread ended by force may hold, so they run on a thread of their own that the
// window thread waits for a few seconds at most.
DWORD WINAPI WriteLastWords(void*) {
  CloseReportLogAtForcedEnd("スレッドが終了しないため、プログラムを強制終了しました");
  if (g_TestPlay) NotifyEditorTestPlayEnd(g_hWndGame, 1);
  return 0;
}

}  // namespace

void EndAfterForcedStop() {
  HANDLE hThread = CreateThread(nullptr, 0, WriteLastWords, nullptr, 0, nullptr);
  if (hThread) WaitServingSentMessages(1, &hThread, kLastWordsWaitMs);
  ReleaseGameMutex(g_hGameMutex);
  TerminateProcess(GetCurrentProcess(), kForcedEndExitCode);
}

void StopGameThreads() {
  // One stop for both: the longest end is one kStopFarMs. A game thread that
  // has ended is seen so even when the event thread's stop used the bound up.
  DWORD dwSince = GetTickCount();
  g_EventThread.Stop(dwSince);
  if (!g_EventThread.m_bEndedByForce) g_GameThread.Stop(dwSince);
  if (g_EventThread.m_bEndedByForce || g_GameThread.m_bEndedByForce) EndAfterForcedStop();
}

