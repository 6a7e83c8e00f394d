// The second start of the game: one game runs a project folder's files at a time.
//
// A start takes the named mutex kGameMutexName before it touches any file and
// holds it for its run. Beside the mutex lies a shared word, kGameHolderName: the
// process id of the game that holds the mutex, written by the holder once it owns
// it and cleared as it lets go. A start that finds the mutex held waits, with a
// notice on screen, while no game shows its window (the holder is ending, or still
// starting), at most as long as the game's slowest end (model/gameend.h); a game
// that shows its window, a holder that shows a box before its window, or a holder
// that has not let go by then, brings the question whether to end it. Yes ends the
// holder found by the kept id, when it runs this very program file (the same final
// path), and takes the mutex.
#pragma once
#include <windows.h>

extern const char kGameMutexName[];   // "Skarnholt2_Game"
extern const char kGameHolderName[];  // "Skarnholt2_Game_Holder"
// The notice while a start waits for the game that holds the mutex without a
// window: that game is starting or ending.
extern const char kGameWaitText[];  // "前に起動したゲームの起動または終了を待っています…"

// What became of a start that found the mutex held.
enum {
  GAME_START_GOES_ON = 1,   // this start holds the mutex
  GAME_START_DECLINED = 0,  // the user kept the running game
  GAME_START_REFUSED = -1,  // the running game could not be ended (which was said)
};
// Takes the mutex for this run (null into lpMutex when it cannot be made: that does
// not hold the start up); the start ends here unless GAME_START_GOES_ON.
int TakeGameMutex(HANDLE* lpMutex);
// Lets the run's mutex go, the holder id cleared when it is this process's.
void ReleaseGameMutex(HANDLE hMutex);
