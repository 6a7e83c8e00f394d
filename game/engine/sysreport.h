// The game's system report, made beside the start-up on a thread of its own.
//
// The system block (with its one-second measurement of the processor's clock) and
// the diagnostics provider's answer for the display block take seconds; the window,
// the device, the pictures and the title do not wait for them, and they wait for
// the title so as not to take processors from it. Each block keeps
// its place in the report log (ReserveReportBlock, base/log.h), so the log reads
// line for line as if the blocks had been written in turn.
#pragma once
#include <windows.h>

#include <functional>

#include "game/engine/dd_report.h"

// Right after the version line: keeps the system block's place and starts the
// thread that fills it and then asks the provider. Without the thread the block
// is written at once.
void StartSystemReport();
// The title shows and what it does not show is set up: the thread may measure
// now. Until then, or until the end or a bound of seconds, it waits.
void RunSystemReport();
// Calls fnAnswered with the provider's answer: at once when it is there, later on
// the report thread when it is still being asked, or asked now on the calling
// thread when no report thread runs.
void WhenDxDiagAnswered(const std::function<void(const DXDIAG_FACTS&)>& fnAnswered);
// The program's end: waits for the report thread (a few seconds at most); a thread
// that is still busy then is left to the end of the process, and the blocks it
// has not filled are given up, the lines behind them written.
void EndSystemReport();
// The report's end and the log let go (base/log.h CloseReportLog): called before the
// editor hears of the end and before the mutex lets another start in, so that no
// line of this run lands in the next run's report.
void CloseGameReport();
// The unhandled-exception filter from the report's start to its end: a crash
// before the report is made still leaves the lines written so far in the log,
// the blocks still unmade given up.
LONG WINAPI WriteReportAtCrash(EXCEPTION_POINTERS* lpInfo);
