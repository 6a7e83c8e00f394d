// Game start-up in its steps (InitGame, on the window thread until the window
// shows, then each item on the start-up worker) and the steps behind the title
// (RunLaterStartStep), with the start-up worker, its cut, its look for a close and
// the tables' hold.
#pragma once
#include <windows.h>

// The event a slowed start-up (SKARN_SLOW_START) sets as its step begins, for the
// tests: the report may hold the step's line back behind a block still to come.
extern const char kSlowStepEventName[];  // "Skarnholt2_Game_SlowStep"

// The start-up in its steps, each false when the game cannot go on; InitGame runs
// them in order, after SetInitGameShow, and stops at the first that fails.
// InitGame serves the window between the steps and between the items of the long
// ones (the title's pictures a picture at a time, the fonts a font at a time, the
// tables a table at a time), and every few milliseconds between the rows of a PNG
// picture: a close there hides the window, and the start-up ends after the item in
// hand, a picture stopped at its row, as a close ends a run. Once the window shows,
// the steps run on the start-up worker while the window thread serves the window,
// so that no item holds a close: the worker's item stops at its next look. The next
// step then begins from the window's timer (INIT_GAME_TIMER, GoOnWithInitGame) as
// well as from InitGame's own loop, so that a loop of the window's own (the menu
// mode of Alt or F10, the system menu, a move) holds neither the start-up nor its
// end: the last step starts the game thread, and a close or a failed start ends
// such a loop (VIEW_MAIN::EndOwnLoops).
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
// missing ones in that order), the music manager and then the title's tune, the
// sound device and then an effect an item, the class textures a class an item.
// Their picture files are checked before the title shows. The music manager and
// the sound device are opened on the window thread, which owns them and releases
// them (UnInitGame). Every other item runs on the start-up worker while the window thread
// waits for it, serving the messages sent to it: a close that waits cuts the item
// (a PNG picture between its rows, the test switch's hold) and is served first
// while the item ends on the worker; the item runs again if the game goes on. A
// failed item sets g_StartFailed and closes the game; nothing runs after it. An
// item shows no box: what it would show waits for the window thread, which shows
// it owned by the game window (KeepStartItemBox).
// RunLaterStartStep runs the next item (or waits again for the one in hand); false
// when none is left or it failed.
struct LATER_START_STEP {
  const char* lpName;
  int (*lpfnItems)();        // the step's items once those before have run; null: one
  bool (*lpfnItem)(int n);   // item n, false when the game cannot go on
  bool bOpensOnWindow;       // item 0 opens a device: it runs on the window thread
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
// True once every step went well and the game thread runs (g_GameStarted).
bool InitGame(int nCmdShow);
// The game window's timer while InitGame's steps run on the start-up worker.
const UINT_PTR INIT_GAME_TIMER = 1;
// Window thread, while InitGame runs: once the worker's step has ended (waited for
// dwWaitMs at most, woken by what comes to the queue), its boxes are shown and the
// next step begins, or the steps are over.
void GoOnWithInitGame(DWORD dwWaitMs);
// Window thread, a close in the start-up (before the game thread runs): the item in
// hand is cut and a loop of the window's own that holds InitGame is ended; InitGame
// ends after the item.
void CutStartUp();
// The keeper of the boxes a start-up item raises (SetThreadBoxKeeper): one that
// only tells waits for the window thread, which shows it once the item has ended,
// and answers IDOK; a question, which no one could answer meanwhile, is refused:
// not kept, answered with its way out (IDNO, IDCANCEL, IDABORT), the report says so.
int KeepStartItemBox(const char* lpText, const char* lpCaption, UINT uType);
// Start-up, once the window shows: the display report, the transparent colour of
// the system data, the start-up pictures the title shows, the window skin in the
// party's colours and the five fonts. False when a picture or font fails.
bool LoadTitlePictures();
// The other start-up pictures: nGroup of LaterPictureGroupCount() groups, a picture
// with its views (the grey character sheet drawn with its slot). False when one fails.
int LaterPictureGroupCount();
bool LoadLaterPictureGroup(int nGroup);
// The game thread's loop: whether the title has faded in, when the set-up behind
// it begins; and the title's first frame as a start-up step of its own, with its
// beginning (BeginStartStep names the step) and its end (StartItemDone, as after
// every start-up item: the progress mark, the test switch's hold, the look for a
// close; false once the window closes).
bool FirstSceneShown();
void BeginStartStep(const char* lpName);
bool StartItemDone();
