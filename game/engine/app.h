// Game program: entry body (called by WinMain), start-up, the game thread's loop
// and shutdown.
//
// Threads: the window thread runs GameMain, InitGame, the message pump, the window
// procedure (game/engine/gameview.h) and UnInitGame; once the window shows, each
// start-up item runs on a thread started for it (the start-up worker), which ends
// with the item, while the window thread waits for it; the game thread runs GameLoop,
// one frame per pass; the event thread (started by the map scene) runs event
// actions while the game thread waits for it. Workers ask the window thread for
// music, sound effects and device restore with SendMessageA to g_hWndGame.
// GameMain first takes the run's mutex (the second start, game/engine/gamestart.h).
// The game runs in the project folder: every path is relative to the current folder.
#pragma once
#include <windows.h>

#include "game/engine/thread.h"
#include "model/ini.h"
#include "model/serial.h"

// The event a slowed start-up (SKARN_SLOW_START) sets as its step begins, for the
// tests: the report may hold the step's line back behind a block still to come.
extern const char kSlowStepEventName[];  // "Skarnholt2_Game_SlowStep"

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

int GameMain(HINSTANCE hInstance, int nCmdShow);
// The process's exit code when a worker did not stop and was ended by force.
const int kForcedEndExitCode = 3;
// How long the forced end waits for its report line and end notice, after the
// stop (a worker judged stuck, or kStopFarMs at most; game/engine/thread.h).
const DWORD kLastWordsWaitMs = GAME_LAST_WORDS_MS;
// The game window's class, and the window at its start-up size, hidden until the start-up shows it.
bool RegisterGameClass(HINSTANCE hInstance);
HWND CreateGameWindow(HINSTANCE hInstance);
// The start-up in its steps, each false when the game cannot go on; InitGame runs
// them in order, after SetInitGameShow, and stops at the first that fails.
// InitGame serves the window between the steps and between the items of the long
// ones (the title's pictures a picture at a time, the fonts a font at a time, the
// tables a table at a time), and every few milliseconds between the rows of a PNG
// picture: a close there hides the window, and the start-up ends after the item in
// hand, a picture stopped at its row, as a close ends a run. Once the window shows,
// the steps run on the start-up worker while the window thread serves the window,
// so that no item holds a close: the worker's item stops at its next look.
struct INIT_GAME_STEP {
  const char* lpName;
  bool (*lpfnStep)();
};
const int INIT_GAME_STEP_COUNT = 11;
extern const INIT_GAME_STEP g_InitGameSteps[INIT_GAME_STEP_COUNT];
// What the title does not show, set up once the title has faded in, an item a pass
// of the game thread's loop, which asks the window thread for each
// (WM_GAME_START_STEP), so that a close and a stop are served between two: the
// other start-up pictures
// (a picture and its views an item, in the start-up order, so the report names the
// missing ones in that order), the music, the sound device and then an effect an
// item, the class textures a class an item. Their picture files are checked before
// the title shows. Each item runs on the start-up worker while the window thread
// waits for it, serving the messages sent to it: a close that waits cuts the item
// (a PNG picture between its rows, the test switch's hold) and is served first
// while the item ends on the worker; the item runs again if the game goes on. A
// failed item sets g_StartFailed and closes the game; nothing runs after it. The
// music manager and the sound device an item makes belong to the window thread,
// which alone plays through them and releases them (UnInitGame): the worker that
// made them has ended by then. An item shows no box: what it would show waits
// for the window thread, which shows it owned by the game window.
// RunLaterStartStep runs the next item (or waits again for the one in hand); false
// when none is left or it failed.
struct LATER_START_STEP {
  const char* lpName;
  int (*lpfnItems)();        // the step's items once those before have run; null: one
  bool (*lpfnItem)(int n);   // item n, false when the game cannot go on
};
const int LATER_START_STEP_COUNT = 4;
extern const LATER_START_STEP g_LaterStartSteps[LATER_START_STEP_COUNT];
bool RunLaterStartStep();
// The start cannot go on once the window shows (a later item, the title's first
// pictures): g_StartFailed is set and the window asked to close; the run ends as
// a failed start, its window's place not kept.
void FailStart();
// Whether the start-up runs: from SetInitGameShow until the later steps are over.
bool StartUpRuns();
// Window thread, at the close: the start-up item on the start-up worker, if one
// runs, is cut and stopped (THREAD_CLASS::Stop) with kStopLongestMs as its still
// bound (inside one library call it marks no progress); a stuck one is ended by
// force, which ends the process as a worker's forced stop does.
void StopStartItem();
// A start-up begins: how the window step shows the window; no later step has run.
void SetInitGameShow(int nCmdShow);
bool InitGame(int nCmdShow);
void UnInitGame();  // also after a partial InitGame
unsigned __stdcall GameLoop(void* lpArg);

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
// Start-up, once the window shows: the display report, the transparent colour of
// the system data, the start-up pictures the title shows, the window skin in the
// party's colours and the five fonts. False when a picture or font fails.
bool LoadTitlePictures();
// The other start-up pictures: nGroup of LaterPictureGroupCount() groups, a picture
// with its views (the grey character sheet drawn with its slot). False when one fails.
int LaterPictureGroupCount();
bool LoadLaterPictureGroup(int nGroup);
// Start-up: "Color" 0 becomes the desktop's depth in a window, 32 full screen. Null
// when the depth can be used (16 or 32, in a window the desktop's), else the message.
const char* ChooseScreenBits(cSystemIniSettings* lpIni, int bWindowed, int nDesktopBits);
