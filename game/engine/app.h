// The game program's shared state: the globals of a run, the saved window
// placement, the workers' holds and stops, the frame timing and the drawing
// library's start. Everything in game/engine builds on it; the entry that runs
// the game is game/engine/gamemain.h.
//
// Threads: the window thread runs GameMain, the start-up, the message pump, the
// window procedure (game/engine/gameview.h) and UnInitGame, and opens the music and
// the sound device; once the window shows, every other start-up item runs on a
// thread started for it (the start-up worker), which ends with the item, while the
// window thread waits for it; the game thread runs GameLoop, one frame per pass;
// the event thread (started by the map scene) runs event actions while the game
// thread waits for it. Workers ask the window thread for music, sound effects, the
// start-up's later steps and device restore with SendMessageA to g_hWndGame.
// The game runs in the project folder: every path is relative to the current folder.
#pragma once
#include <windows.h>

#include "game/engine/thread.h"
#include "model/ini.h"
#include "model/serial.h"

// Saved placement of the game window ("user_data\Window.dat").
class cWindowInfo : public cSerial {
 public:
  int m_nX = 0, m_nY = 0;            // window's top-left corner on the screen
  int m_nWidth = 0, m_nHeight = 0;   // client size
  int m_bMaximized = 0;

  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  // The standard load, then the position is brought onto the primary screen.
  int Load(HANDLE hFile) override;
  void Set(int x, int y, int nWidth, int nHeight, int bMaximized);
};

extern int g_TestPlay;        // started with SW_SHOW, as the editor's test play does
extern BYTE g_GameStarted;    // set just before the game thread starts
extern int g_AppActive;       // wParam of the last WM_ACTIVATEAPP
extern HWND g_hWndGame;       // the game window, once InitGame published it
extern int g_Windowed;        // "WindowMode" != 0
extern int g_ScreenBits;      // colour depth of the drawing library, 16 or 32
extern THREAD_CLASS g_GameThread;
extern THREAD_CLASS g_EventThread;
extern cWindowInfo g_WindowInfo;
extern int g_StartFailed;      // a later start-up step failed: the game ends as a failed start
extern HANDLE g_hGameMutex;    // the run's mutex (game/engine/gamestart.h), from GameMain on

// What the workers send to the game window, served on the window thread
// (VIEW_MAIN, game/engine/gameview.h): music (kind 0-4), a sound effect (its
// index), the start-up's next later item (game/engine/startrun.h).
enum {
  WM_GAME_BGM = WM_USER + 2,
  WM_GAME_SE = WM_USER + 4,
  WM_GAME_START_STEP = WM_USER + 6,
};

// The process's exit code when a worker did not stop and was ended by force.
const int kForcedEndExitCode = 3;
// How long the forced end waits for its report line and end notice, after the
// stop (a worker judged stuck, or kStopFarMs at most; game/engine/thread.h).
const DWORD kLastWordsWaitMs = GAME_LAST_WORDS_MS;

// The forced end of a worker that did not stop: the process ends here, as
// StopGameThreads tells.
void EndAfterForcedStop();

// Window thread: holds both workers at a pause point around work that touches
// the game's data (the test commands, the quit question), and lets them go on.
// False when a worker did not pause: it runs on until ResumeGameThreads.
bool SuspendGameThreads();
void ResumeGameThreads();
// Window thread, at the close: stops the event thread, then the game thread.
// When one of them had to be ended by force the process ends here, taking no
// lock the ended thread may hold: the report's last line (when the log is free)
// and the editor's end notice on a thread of their own for a few seconds at
// most, the mutex released, the process ended with kForcedEndExitCode.
void StopGameThreads();

// Start-up: "VSync" 2 and above become 1; the frame rate is 60 with Direct3D and
// vertical sync, else "FrameRate" held in 20 .. 60. Publishes the frame-rate values
// in g_SceneManager and sets the key repeat of the player's input record.
void SetFrameTiming(cSystemIniSettings* lpIni);
// Start-up of the drawing library on the game window (g_ScreenBits, "VSync" and
// g_Windowed as chosen): the device, the texture-failure message and the
// character-sheet pairs. False when the device cannot start.
bool StartDrawing(HWND hWnd);
// Start-up: "Color" 0 becomes the desktop's depth in a window, 32 full screen. Null
// when the depth can be used (16 or 32, in a window the desktop's), else the message.
const char* ChooseScreenBits(cSystemIniSettings* lpIni, int bWindowed, int nDesktopBits);
