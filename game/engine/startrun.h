// The start-up's machinery: what runs the game's start-up steps (the list is
// game/engine/startup.h), with the start-up worker, its cut, its look for a close,
// the boxes of its items and the tests' holds of a step.
//
// The steps up to the title run in order (RunStartUp), each false when the game
// cannot go on, and the run stops at the first that fails. RunStartUp serves the
// window between the steps and between the items of the long ones (the title's
// pictures a picture at a time, the fonts a font at a time, the tables a table at
// a time), and every few milliseconds between the rows of a PNG picture: a close
// there hides the window, and the start-up ends after the item in hand, a picture
// stopped at its row, as a close ends a run. Once the window shows, the steps run
// on the start-up worker while the window thread serves the window, so that no
// item holds a close: the worker's item stops at its next look. The next step then
// begins from the window's timer (INIT_GAME_TIMER, GoOnWithInitGame) as well as
// from RunStartUp's own loop, so that a loop of the window's own (the menu mode of
// Alt or F10, the system menu, a move) holds neither the start-up nor its end: the
// last step starts the game thread, and a close or a failed start ends such a loop
// (VIEW_MAIN::EndOwnLoops).
//
// The steps behind the title, an item a pass of the game thread's loop, which asks
// the window thread for each (WM_GAME_START_STEP), so that a close and a stop are
// served between two. A step whose item 0 opens a device runs that item on the
// window thread, which owns the device and releases it (UnInitGame). Every other
// item runs on the start-up worker while the window thread waits for it, serving
// the messages sent to it: a close that waits cuts the item (a PNG picture between
// its rows, the test switch's hold) and is served first while the item ends on the
// worker; the item runs again if the game goes on. A failed item sets
// g_StartFailed and closes the game; nothing runs after it. An item shows no box:
// what it would show waits for the window thread, which shows it owned by the game
// window (KeepStartItemBox).
#pragma once
#include <windows.h>

// The event a slowed start-up (SKARN_SLOW_START) sets as its step begins, for the
// tests: the report may hold the step's line back behind a block still to come.
extern const char kSlowStepEventName[];  // "Skarnholt2_Game_SlowStep"

// A step up to the title: false when the game cannot go on.
struct INIT_GAME_STEP {
  const char* lpName;
  bool (*lpfnStep)();
};
// A step behind the title, in items.
struct LATER_START_STEP {
  const char* lpName;
  int (*lpfnItems)();        // the step's items once those before have run; null: one
  bool (*lpfnItem)(int n);   // item n, false when the game cannot go on
  bool bOpensOnWindow;       // item 0 opens a device: it runs on the window thread
};
// The game window as the start-up's machinery sees it (VIEW_MAIN,
// game/engine/gameview.h): whether its close has begun, a start-up item's box
// standing on it and a close that came meanwhile, and the end of a loop of its own.
// The game has one window object: made, it is the one the start-up serves.
class START_UP_WINDOW {
 public:
  START_UP_WINDOW();
  int m_bClosing = 0;        // the close has begun: the window is hidden, no start-up item runs
  int m_bStartBox = 0;       // a box of a start-up item stands, owned by the window
  int m_bCloseAfterBox = 0;  // a close came while it stood: the window is hidden
  virtual void EndOwnLoops() = 0;

 protected:
  ~START_UP_WINDOW() = default;
};
// What a start-up runs.
struct START_UP_PLAN {
  const INIT_GAME_STEP* lpSteps;    // up to the title, in order
  int nSteps;
  const LATER_START_STEP* lpLater;  // behind the title, in order
  int nLater;
  void (*lpfnStepsOver)();          // the steps up to the title are over, however they ended
};

// A start-up of the plan begins: no step has run. The steps' pictures look for a
// close between their rows (DDSetPictureGoOn).
void BeginStartUp(const START_UP_PLAN* lpPlan);
// The steps up to the title, after BeginStartUp; once every step went well
// lpfnStartGame starts the game thread (false when it cannot: the start fails).
// True once every step went well and the game thread runs (g_GameStarted).
bool RunStartUp(bool (*lpfnStartGame)());
// A step has shown the window: the end of its step and every step after it run on
// the start-up worker.
void NoteStartWindowShown();
// RunLaterStartStep runs the next item behind the title (or waits again for the
// one in hand); false when none is left or it failed.
bool RunLaterStartStep();
// The start cannot go on once the window shows (a later item, the title's first
// pictures): g_StartFailed is set and the window asked to close; the run ends as
// a failed start, its window's place not kept.
void FailStart();
// Whether the start-up runs: from BeginStartUp until the later steps are over.
bool StartUpRuns();
// Window thread, at the close: the start-up item on the start-up worker, if one
// runs, is cut and stopped (THREAD_CLASS::Stop) with kStopLongestMs as its still
// bound (inside one library call it marks no progress); a stuck one is ended by
// force, which ends the process as a worker's forced stop does.
void StopStartItem();
// The game window's timer while the steps run on the start-up worker.
const UINT_PTR INIT_GAME_TIMER = 1;
// Window thread, while RunStartUp runs: once the worker's step has ended (waited
// for dwWaitMs at most, woken by what comes to the queue), its boxes are shown and
// the next step begins, or the steps are over.
void GoOnWithInitGame(DWORD dwWaitMs);
// Window thread, a close in the start-up (before the game thread runs): the item in
// hand is cut and a loop of the window's own that holds RunStartUp is ended;
// RunStartUp ends after the item.
void CutStartUp();
// The keeper of the boxes a start-up item raises (SetThreadBoxKeeper): one that
// only tells waits for the window thread, which shows it once the item has ended,
// and answers IDOK; a question, which no one could answer meanwhile, is refused:
// not kept, answered with its way out (IDNO, IDCANCEL, IDABORT), the report says so.
int KeepStartItemBox(const char* lpText, const char* lpCaption, UINT uType);
// The title's first frame as a start-up step of its own (the game thread's loop),
// with its beginning (BeginStartStep names the step) and its end (StartItemDone, as
// after every start-up item: the progress mark, the test switch's hold, the look
// for a close; false once the window closes).
void BeginStartStep(const char* lpName);
bool StartItemDone();
