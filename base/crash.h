// The end of a program whose thread faulted: a fault that no handler takes, on any
// thread, ends the process with its report line and CRASH_EXIT_CODE.
//
// StartCrashWatch starts a watcher, a thread with a stack of its own that waits for
// a fault. The faulting thread only hands the fault over (its code, address and
// thread into static words, an event set) and waits, a bounded time, for the
// watcher to end the process: its own stack may be spent, as after a stack
// overflow, which a vectored handler takes first, before any frame of the program
// can try to run on what is left. The watcher writes the line (skipped while the
// log stays held: the faulting thread may hold it) and ends the process. When the
// watcher does not end it within CRASH_LAST_WORDS_MS, or could not start, the
// faulting thread ends it itself. Faults other than a stack overflow come through
// the unhandled-exception filter, so that a fault a handler of the program's or of
// the system's own takes goes on as before.
#pragma once
#include <windows.h>

// Exit code of a process that a fault ended.
const int CRASH_EXIT_CODE = 4;
// How long a faulting thread waits for the watcher's report line and end.
const DWORD CRASH_LAST_WORDS_MS = 5000;

// Once, at a program's start: the watcher and both handlers (a filter set later
// hands on to this one). Without a watcher the faulting thread ends the process
// alone, with no line.
void StartCrashWatch();

// The tests' crash, SKARN_CRASH "where:kind": when its where is lpWhere (the
// caller's name for its thread: "window", "startup", "game", "report"), the report
// names the thread's id (SKARN_CRASH : window 1234) and the thread faults, of kind
// "fault" (a write to address 0) or "overflow" (a recursion without end).
void CrashHereForTest(const char* lpWhere);
