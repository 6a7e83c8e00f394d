// The end of a program that faulted or cannot go on: a fault that no handler takes,
// on any thread, a check of the program's own that fails (CRASH_CHECK_FAILED),
// std::terminate (an exception out of a destructor or a noexcept function, a pure
// virtual call) and abort end the process with its report line, which names what
// happened, and CRASH_EXIT_CODE.
//
// StartCrashWatch starts a watcher, a thread with a stack of its own that waits for
// a fault. The faulting thread only hands the fault over (its code, address and
// thread into static words, an event set) and waits, a bounded time, for the
// watcher to end the process: its own stack may be spent, as after a stack
// overflow, which a vectored handler takes first, before any frame of the program
// can try to run on what is left. Every thread keeps a stack guarantee for that
// handler. The watcher writes the line through the report's lock when it is free,
// else at once as the report's last words (the faulting thread may hold the lock),
// and ends the process. A fault on the watcher itself writes the line it had made
// and one of its own as last words and ends the process there. When the watcher
// does not end it within CRASH_LAST_WORDS_MS, or could not start, the faulting
// thread ends it itself. Faults other than a stack overflow and a failed check
// come through the unhandled-exception filter, so that a fault a handler of the
// program's or of the system's own takes goes on as before.
#pragma once
#include <windows.h>

// Exit code of a process that a fault ended.
const int CRASH_EXIT_CODE = 4;
// How long a faulting thread waits for the watcher's report line and end.
const DWORD CRASH_LAST_WORDS_MS = 5000;
// The exception a failed check of the program's own raises, noncontinuable, with
// two arguments: a static text that says what was found (a clause ending in "ため")
// and the address it concerns. Raised without a watcher, it ends the process as
// any unhandled exception does.
const DWORD CRASH_CHECK_FAILED = 0xE0534B43;
// The stack every thread keeps for the handler of its stack overflow.
const ULONG CRASH_STACK_GUARANTEE = 32 * 1024;

// Once, at a program's start: the watcher, both handlers (a filter set later hands
// on to this one), the terminate and abort handlers and the callback policy.
// Without a watcher the faulting thread ends the process alone, with no line.
void StartCrashWatch();
// The unhandled-exception filter set again, after a library that may set its own
// (Direct3D, Vox.dll, DirectSound) was loaded.
void RenewCrashFilter();

// 64-bit Windows runs a window procedure that a kernel callback reaches (WM_CREATE,
// WM_SIZE, ...) under a handler that swallows its fault unless the process's
// callback policy says otherwise: PROCESS_CALLBACK_FILTER_ENABLED is added to the
// flags the getter gives. The pair is kernel32's (Windows 7 SP1 and later), looked
// up by StartCrashWatch at run time. 1 when set; 0 when either is missing or fails.
typedef BOOL(WINAPI* GET_EXCEPTION_POLICY_PROC)(LPDWORD lpFlags);
typedef BOOL(WINAPI* SET_EXCEPTION_POLICY_PROC)(DWORD dwFlags);
int EnableCallbackFilter(GET_EXCEPTION_POLICY_PROC lpfnGet, SET_EXCEPTION_POLICY_PROC lpfnSet);

// The tests' crash, SKARN_CRASH "where:kind": when its where is lpWhere (the
// caller's name for its thread: "window", "startup", "game", "report"), the report
// names the thread's id (SKARN_CRASH : window 1234) and the thread ends, of kind
// "fault" (a write to address 0), "overflow" (a recursion without end),
// "terminate" (std::terminate), "abort" (abort), "locked" (a fault inside the
// report log while it holds the report) or "watcher" (a fault, and another on the
// watcher while it writes the line).
void CrashHereForTest(const char* lpWhere);
