#include "game/engine/app.h"

#include <mmsystem.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "audio/bgm.h"
#include "base/crash.h"
#include "base/log.h"
#include "base/path.h"
#include "base/util.h"
#include "game/engine/charatex.h"
#include "game/engine/dd.h"
#include "game/engine/dd_menu.h"
#include "game/engine/dd_report.h"
#include "game/engine/font.h"
#include "game/engine/framerate.h"
#include "game/engine/gamestart.h"
#include "game/engine/gameview.h"
#include "game/engine/helpers.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/engine/sound.h"
#include "game/engine/startup.h"
#include "game/engine/sysreport.h"
#include "game/engine/testplay.h"
#include "game/map/charalogic.h"
#include "game/map/randomname.h"
#include "game/scenes/optionscene.h"
#include "game/scenes/party.h"
#include "game/scenes/savefile.h"
#include "game/scenes/scene.h"
#include "game/scenes/title.h"
#include "model/editconfig.h"
#include "model/gameend.h"
#include "model/globals.h"
#include "model/loadorder.h"
#include "resources/game/game_rc.h"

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

bool RegisterGameClass(HINSTANCE hInstance) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = GameWndProc;
  wc.hInstance = hInstance;
  wc.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(IDI_GAME));
  wc.hIconSm = wc.hIcon;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
  wc.lpszClassName = kGameWindowClass;
  return RegisterClassExA(&wc) != 0;
}

HWND CreateGameWindow(HINSTANCE hInstance) {
  g_GameView.SetLayout(640, 480, 100, 100, 640, 480,
                       WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, FALSE, FALSE, 0, 0, 0);
  HWND hWnd = CreateWindowExA(0, kGameWindowClass, "", g_GameView.m_dwStyle, 100, 100, g_GameView.m_rcWindow.right,
                              g_GameView.m_rcWindow.bottom, nullptr, nullptr, hInstance, nullptr);
  g_GameView.m_hWnd = hWnd;
  return hWnd;
}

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

void UnInitGame() {
  timeEndPeriod(1);
  DSRelease();
  g_BgmManager.Release();
  g_SceneManager.DeleteAll();
  ReleaseClassCharaTextures();
  for (Font& font : g_Fonts) font.Release();
  DDUnInit();
}

unsigned __stdcall GameLoop(void* lpArg) {
  srand(timeGetTime());
  MSG msg;
  bool bSetUp = false;
  bool bFirstFrame = true;
  for (;;) {
    g_GameThread.PausePoint();
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message != WM_QUIT) continue;
      EcWrite("GameLoop WM_QUIT!");
      return 1;
    }
    // Once the title shows, the window thread sets up what it does not show, a
    // step a pass.
    if (!bSetUp && FirstSceneShown()) {
      bSetUp = !SendMessageA(g_hWndGame, WM_GAME_START_STEP, 0, 0);
      // A close ends the setting up too: the provider is not asked then.
      if (bSetUp && !g_StartFailed && !QuitPostedToThisThread()) RunSystemReport();
      continue;
    }
    if (!g_AppActive) {
      Sleep(1);
      continue;
    }
    // The title's first frame ends the start-up: its first pictures and drawing.
    if (bFirstFrame) BeginStartStep("first frame");
    g_SceneManager.GameFrame();
    if (bFirstFrame) StartItemDone();
    bFirstFrame = false;
  }
}

bool StartGameThread() {
  if (!g_GameThread.Start(GameLoop, nullptr)) return false;
  g_GameStarted = 1;
  // The thread owns a message queue once a post to it succeeds.
  while (!PostThreadMessageA(g_GameThread.m_nThreadId, 0x8000, 0, 0)) Sleep(1);
  return true;
}

bool SuspendGameThreads() { return g_EventThread.Suspend() && g_GameThread.Suspend(); }

void ResumeGameThreads() {
  g_EventThread.Resume();
  g_GameThread.Resume();
}

namespace {

HANDLE s_hGameMutex = nullptr;

// The forced end's report line and end notice. Both take the heap, which the
// thread ended by force may hold, so they run on a thread of their own that the
// window thread waits for a few seconds at most.
DWORD WINAPI WriteLastWords(void*) {
  CloseReportLogAtForcedEnd("スレッドが終了しないため、プログラムを強制終了しました");
  if (g_TestPlay) NotifyEditorTestPlayEnd(1);
  return 0;
}

}  // namespace

void EndAfterForcedStop() {
  HANDLE hThread = CreateThread(nullptr, 0, WriteLastWords, nullptr, 0, nullptr);
  if (hThread) WaitServingSentMessages(1, &hThread, kLastWordsWaitMs);
  ReleaseGameMutex(s_hGameMutex);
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

namespace {

// Everything after the report log's first lines, up to the end of the pump.
int RunGame(HINSTANCE hInstance, int nCmdShow, HANDLE hMutex) {
  g_TestPlay = nCmdShow == SW_SHOW;

  s_hGameMutex = hMutex;
  if (!RegisterGameClass(hInstance)) {
    ReleaseGameMutex(hMutex);
    return START_FAILED_EXIT;
  }
  HWND hWnd = CreateGameWindow(hInstance);
  if (!hWnd) {
    ErrorBox("ウインドウが生成出来ません！");
    CloseGameReport();
    if (g_TestPlay) NotifyEditorTestPlayEnd(0);
    ReleaseGameMutex(hMutex);
    return START_FAILED_EXIT;
  }
  g_GameView.CenterOnDesktop();
  if (g_TestPlay) NotifyEditorTestPlayStart(1);

  if (!InitGame(nCmdShow)) {
    // A close in the start-up ends the run as a close does: the window goes first.
    // A failed start stays one, also when a close came while its box stood.
    bool bClosed = g_GameView.m_bClosing != 0;
    if (bClosed) DestroyWindow(hWnd);
    UnInitGame();
    CloseGameReport();
    if (g_TestPlay) NotifyEditorTestPlayEnd(bClosed && !g_StartFailed);
    ReleaseGameMutex(hMutex);
    return bClosed && !g_StartFailed ? 0 : START_FAILED_EXIT;
  }

  MSG msg = {};
  for (;;) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    } else if (!g_hWndGame) {
      // The window is gone and a loop of its own (a move) took its WM_QUIT.
      msg.wParam = 0;
      break;
    } else if (!g_AppActive) {
      WaitMessage();
    }
    Sleep(1);
  }
  EcWrite("MainLoop WM_QUIT!");
  UnInitGame();
  EcWrite("UnInitGame後");
  // The report is whole before the editor hears of the end (its one end notice)
  // or a next start can begin another run.
  CloseGameReport();
  if (g_TestPlay) NotifyEditorTestPlayEnd(!g_StartFailed);
  ReleaseGameMutex(hMutex);
  EcWrite("ReleaseMutex後");
  return g_StartFailed ? START_FAILED_EXIT : (int)msg.wParam;
}

}  // namespace

int GameMain(HINSTANCE hInstance, int nCmdShow) {
  StartCrashWatch();
  SetEcLog(0, "EC_Game.txt");
  // Held for the run. A game that is still ending keeps its report until it lets
  // go, and a start that does not go on writes nothing.
  HANDLE hMutex = nullptr;
  int nTaken = TakeGameMutex(&hMutex);
  if (nTaken != GAME_START_GOES_ON) return nTaken == GAME_START_DECLINED ? 0 : START_FAILED_EXIT;
  char szLog[MAX_PATH] = "Report_Game.txt";
  if (!MakeAbsolutePath(szLog) || !CreateReportLog(szLog)) {
    ReleaseGameMutex(hMutex);
    return ReportLogFailure("Report_Game.txt");
  }
  ReportLog("App : ver %s", "290");
  // The system block is made beside the start-up; the end waits for it.
  StartSystemReport();
  int nExit = RunGame(hInstance, nCmdShow, hMutex);
  // A report thread still running is left behind: the usual exit ends it.
  EndSystemReport();
  return nExit;
}
