// Starting the game program on the saved project for a test play.
//
// The game program is recognised by its string-table entry IDS_GAME_MARKER, "GAME".
// With automatic search on, the first such program of the current folder runs;
// otherwise the path of the test-play settings, which runs without a question only
// when it lies in the editor's own folder or was chosen in this session: a settings
// file brought in with a project must not pick the program silently. The game
// reports its end to the frame window (WM_COPYDATA, dwData 0), which clears bTestPlay.
// Its process may still be ending then, or its window still going (a close still to be
// handled); the next launch gives the window TESTPLAY_WINDOW_GOING_MS to go, then
// waits for the game's end as long as its slowest end can take (model/gameend.h),
// with the editor running on and a notice saying so (kTestPlayWaitText), and starts
// once it has ended. A game that shows a box of its own runs on: the launch is
// refused at once. A game that ends without that notice (killed, crashed) is
// noticed by its process handle: the frame window's timer looks at it until the
// process has ended, and so does the next launch command.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

extern DWORD g_TestPlayStartTime;  // timeGetTime of the last launch
enum { TESTPLAY_GUARD_MS = 3000 };  // a second command this soon is a double press
enum { TESTPLAY_WATCH_MS = 500 };   // how often the frame window looks at the game's process
enum { TESTPLAY_WAIT_LOOK_MS = 50 };  // how often, while a launch waits for the last game's end
// A launch while the last game still shows its window gives the window this long to
// go (a close in hand) before it takes the game for one that runs on.
enum { TESTPLAY_WINDOW_GOING_MS = 3000 };
// The notice while a launch waits for the last test play's end.
inline constexpr char kTestPlayWaitText[] = "前のテストプレイの終了を待っています…";

// String-table entry nId of the module as a new zero-terminated copy (delete[]),
// or null when it is missing or empty.
wchar_t* ReadStringResource(HMODULE hModule, unsigned nId);
// Appends the names of the current folder's *.exe files; 0 when there is none.
int ListExeFiles(std::vector<std::string>* lpOut);
// 1 and the bare file name of the first program carrying the marker.
int FindGameProgram(char* lpOut);
// 1 and the path of the program to start; 0 and an empty lpOut.
int GetGameProgramPath(char* lpOut);
// Marks a stored program path as the user's own choice for this session.
void ConfirmGameProgram(const std::string& strPath);
// The game's end notice: bTestPlay cleared; its process is watched until it ends.
void EndTestPlay();
// The frame window's timer. When the game's process has ended: bTestPlay cleared,
// the process handle closed and the watch stopped; then a launch that waited for
// that end starts its game (or is refused once the game's slowest end is over).
void WatchTestPlay();
// Whether a launch waits for the last test play's end.
bool TestPlayLaunchWaits();
