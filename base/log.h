// Report log, EC (debug) log and message boxes.
//
// Two failure levels:
//  - ReportLog: a line in the report log; callers go on and ignore the result.
//  - ErrorBox / ErrorBoxF / OutOfMemoryBox: the user is told. OutOfMemoryBox also
//    posts WM_CLOSE to g_hMainWnd so the program closes from its own thread.
#pragma once
#include <windows.h>

extern char g_ReportLogPath[MAX_PATH];
extern int g_EcLogEnabled;
extern char g_EcLogPath[MAX_PATH];
extern HWND g_hMainWnd;

// Makes the report log anew at lpPath (CreateFreshFile: what stood at the name is
// never written through) and keeps its handle until the log is let go (another
// CreateReportLog, CloseReportLog): every line is written through it at once, so it
// is on disk when its call returns and goes nowhere else whatever later stands at
// the name. 0 when it cannot be made (then no log is kept), or when lpPath does not
// fit a path buffer (then the log before is kept).
int CreateReportLog(const char* lpPath);
int ReportLogWritable();  // 1 while the report log's handle is kept
// Whole lines (each ending in "\n") at the end of the report log; 0 without a log.
int AppendReportText(const char* lpText);
int ReportLog(const char* lpFormat, ...) __attribute__((format(printf, 1, 2)));
// The line also goes to the EC log; 1 when it reached the report log.
int ReportLogEc(const char* lpFormat, ...) __attribute__((format(printf, 1, 2)));
// The same, and an error box with the whole text, shown also when the report log
// cannot be written.
int ReportLogError(const char* lpFormat, ...) __attribute__((format(printf, 1, 2)));

// Blocks made beside the program (the game's system report runs on a thread of
// its own): ReserveReportBlock keeps a block's place at the end of the report log,
// and every line written after it waits, in order, until the block is filled; the
// file then reads as if the block had been written at its place. The waiting lines
// are in memory only until then. EndReportBlocks gives up the blocks still open
// (a block filled later is dropped) and writes the lines that waited; a given-up
// block leaves what it already knew (lpKnown, whole lines) at its place.
int ReserveReportBlock(const char* lpKnown = "");  // the block's number, 0 without a report log
void FillReportBlock(int nBlock, const char* lpText);
void EndReportBlocks();
// The run's last word: the blocks are given up as above and the log is let go, so
// that nothing this program writes later lands in the report of a run after it.
void CloseReportLog();
// The same from a crash handler, so that the waiting lines survive the crash;
// skipped while another writer holds the log (it may be the crashed thread).
void EndReportBlocksAtCrash();
// The run's last word when a thread was ended by force: as the crash handler,
// skipped while another writer holds the log (it may be the ended thread);
// otherwise lpLine (one line) is written last and the log let go. 0 when skipped.
int CloseReportLogAtForcedEnd(const char* lpLine);

// The run's last words from a crash, however the report stands: lpText as one line
// (its own line ends become spaces, cut to kLastWordsBytes - 2 bytes) and CR LF,
// written at once through the report's kept handle. It takes no lock and allocates
// nothing, so any thread may call it while another holds the report's lock or
// faulted inside ReportLog; nothing is written once the log was let go.
const int kLastWordsBytes = 1024;
void ReportLogLastWords(const char* lpText);

// The EC log at lpPath: its first write after this makes it anew.
void SetEcLog(int nEnabled, const char* lpPath);
void EcWrite(const char* lpText);
void ECSP(const char* lpFormat, ...) __attribute__((format(printf, 1, 2)));
void ECMSP(const char* lpFormat, ...) __attribute__((format(printf, 1, 2)));

int ShowMessageBox(HWND hOwner, const char* lpText, const char* lpCaption, UINT uType);
// The owner a box of this thread takes, so that it stands in front of the window it
// disables: the active window, or while another program is active (or the main
// window, which may lie off the screen, is), the main window's popup that was
// active last, when the main window is this thread's.
HWND FrontBoxOwner();
// A box owned by FrontBoxOwner().
int ShowMessageBoxActive(const char* lpText, const char* lpCaption, UINT uType);
int ErrorBox(const char* lpText);
int ErrorBoxF(const char* lpFormat, ...) __attribute__((format(printf, 1, 2)));
int OutOfMemoryBox();

// Exit code of a start that cannot go on (after a message that says why).
const int START_FAILED_EXIT = 1;
// Start of either program when its report log (lpName in the current folder)
// cannot be made: a box names what stands in the way (a folder at the name, a file
// another program holds open without sharing, else the folder that cannot be
// written). Returns START_FAILED_EXIT.
int ReportLogFailure(const char* lpName);

// Full-screen route: the game's drawing library sets this while it owns a
// full-screen device; the editor leaves it empty.
typedef int (*FULLSCREEN_BOX_PROC)(const char* lpText, const char* lpCaption, UINT uType);
extern FULLSCREEN_BOX_PROC g_lpfnFullScreenBox;

// Boxes of a thread that owns no window (a worker) are kept, not shown: lpfnKeep
// takes each box's text, caption and kind, for the window's thread to show them
// later, and gives the box's answer. Null: the calling thread shows its boxes.
typedef int (*BOX_KEEPER_PROC)(const char* lpText, const char* lpCaption, UINT uType);
void SetThreadBoxKeeper(BOX_KEEPER_PROC lpfnKeep);

// Every box passes through this procedure; tests replace it to record and answer.
typedef int (*MESSAGE_BOX_PROC)(HWND hOwner, const char* lpText, const char* lpCaption, UINT uType);
void SetMessageBoxProc(MESSAGE_BOX_PROC lpfnProc);  // nullptr restores MessageBoxA
