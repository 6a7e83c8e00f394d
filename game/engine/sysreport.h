// The game's system report, made beside the start-up on a thread of its own.
//
// The system block measures the processor's clock across a sleeping second from
// the start; the diagnostics provider's answer for the display block takes
// processors and waits for the title. Neither holds up the window, the device,
// the pictures or the title, and an end waits for neither: the clock's second
// ends early, the provider is never asked after the end has come, and the process
// of one being asked is ended. Each block keeps its place in the report log
// (ReserveReportBlock, base/log.h), so the log reads line for line as if the
// blocks had been written in turn.
#pragma once
#include <windows.h>

#include <functional>

#include "game/engine/dxdiag.h"

// The game's program asks the diagnostics provider in a process of its own, its
// own file started with the query command: the provider's Direct3D work then holds
// none of the game's locks, and an end simply ends it. The answer comes on the
// process's standard output. That process ends with the game, however the game
// ends: the command carries the game's process handle, which it inherits and
// watches. Other programs (the tests) ask on the report's thread.
void AskProviderInAProcessOfItsOwn();
bool IsProviderQueryCommand(const char* lpCmdLine);
int AnswerProviderQuery(const char* lpCmdLine);

// The event that the provider, held back by the tests' SKARN_SLOW_DXDIAG, sets
// as it is asked, when a test has made it. In the game's program the hold is the
// provider's process's own.
extern const char kProviderAskedEventName[];

// Right after the version line: keeps the system block's place and starts the
// thread that fills it and, once the title shows, asks the provider. Without the
// thread the block is written at once.
void StartSystemReport();
// The title shows and what it does not show is set up: the provider may be asked
// now. Until then, or until the end or a bound of seconds, it waits.
void RunSystemReport();
// Calls fnAnswered with the provider's answer: at once when it is there, later on
// the report thread when it is still being asked, or asked now on the calling
// thread when no report thread runs.
void WhenDxDiagAnswered(const std::function<void(const DXDIAG_FACTS&)>& fnAnswered);
// The program's end: cuts the clock's second short, ends the provider's process
// and waits for the system block (moments). The blocks not filled are given up,
// keeping what they knew, and the lines behind them written.
void EndSystemReport();
// The report's end and the log let go (base/log.h CloseReportLog): called before the
// editor hears of the end and before the mutex lets another start in, so that no
// line of this run lands in the next run's report.
void CloseGameReport();
// The unhandled-exception filter from the report's start to its end: a crash
// before the report is made still leaves the lines written so far in the log,
// the blocks still unmade given up; the filter set before it (the program's crash
// watch, base/crash.h, which ends the process) is asked next.
LONG WINAPI WriteReportAtCrash(EXCEPTION_POINTERS* lpInfo);
