#include "game/engine/gamemain.h"

#include <mmsystem.h>

#include <cstdlib>

#include "audio/bgm.h"
#include "base/crash.h"
#include "base/log.h"
#include "base/path.h"
#include "game/engine/app.h"
#include "game/engine/charatex.h"
#include "game/engine/dd.h"
#include "game/engine/font.h"
#include "game/engine/gamestart.h"
#include "game/engine/gameview.h"
#include "game/engine/scenemanager.h"
#include "game/engine/sound.h"
#include "game/engine/startup.h"
#include "game/engine/sysreport.h"
#include "game/engine/testplay.h"
#include "model/globals.h"
#include "resources/game/game_rc.h"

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

namespace {

// Everything after the report log's first lines, up to the end of the pump.
int RunGame(HINSTANCE hInstance, int nCmdShow, HANDLE hMutex) {
  g_TestPlay = nCmdShow == SW_SHOW;

  g_hGameMutex = hMutex;
  if (!RegisterGameClass(hInstance)) {
    ReleaseGameMutex(hMutex);
    return START_FAILED_EXIT;
  }
  HWND hWnd = CreateGameWindow(hInstance);
  if (!hWnd) {
    ErrorBox("ウインドウが生成出来ません！");
    CloseGameReport();
    if (g_TestPlay) NotifyEditorTestPlayEnd(g_GameView.m_hWnd, 0);
    ReleaseGameMutex(hMutex);
    return START_FAILED_EXIT;
  }
  g_GameView.CenterOnDesktop();
  if (g_TestPlay) NotifyEditorTestPlayStart(g_GameView.m_hWnd, 1);

  if (!InitGame(nCmdShow, StartGameThread)) {
    // A close in the start-up ends the run as a close does: the window goes first.
    // A failed start stays one, also when a close came while its box stood.
    bool bClosed = g_GameView.m_bClosing != 0;
    if (bClosed) DestroyWindow(hWnd);
    UnInitGame();
    CloseGameReport();
    if (g_TestPlay) NotifyEditorTestPlayEnd(g_GameView.m_hWnd, bClosed && !g_StartFailed);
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
  if (g_TestPlay) NotifyEditorTestPlayEnd(g_GameView.m_hWnd, !g_StartFailed);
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
