#include "game/engine/startrun.h"

#include <string>
#include <vector>

#include "base/crash.h"
#include "base/log.h"
#include "base/util.h"
#include "game/engine/app.h"
#include "game/engine/dd.h"
#include "game/engine/thread.h"

const char kSlowStepEventName[] = "Skarnholt2_Game_SlowStep";

namespace {

// The tests' slow start-up, SKARN_SLOW_START: "300" holds every start-up item
// 300 ms longer, "sounds:300" only the items of that step, whose beginning the
// report then names. "deaf sounds:8000" holds on the start-up worker deaf to the
// cut, as one long library call, and says so as the hold begins.
struct SLOW_START {
  std::string strStep;
  DWORD dwMs = 0;
  bool bDeaf = false;
};

SLOW_START ReadSlowStart() {
  SLOW_START slow;
  TEST_HOLD_SWITCH hold;
  if (!ReadTestHoldSwitch("SKARN_SLOW_START", &hold)) return slow;
  slow.strStep = hold.strWhat;
  slow.dwMs = hold.dwMs;
  const std::string strDeaf = "deaf ";
  if (!slow.strStep.compare(0, strDeaf.size(), strDeaf)) {
    slow.strStep.erase(0, strDeaf.size());
    slow.bDeaf = true;
  }
  return slow;
}

const SLOW_START& SlowStart() {
  static const SLOW_START s_Slow = ReadSlowStart();
  return s_Slow;
}

const START_UP_PLAN* s_lpPlan = nullptr;  // what the start-up in hand runs
START_UP_WINDOW* s_lpWindow = nullptr;    // the game window
const char* s_lpStep = "";     // the start-up step whose items run
bool s_bAnswerWindow = false;  // InitGame serves the window between items
bool s_bWindowShown = false;   // InitGame has shown the window: its steps run on the start-up worker

// Once the window shows, every start-up item runs on the start-up worker, a thread
// an item, while the window thread serves the window: a close is never held by an
// item. The window thread sets the cut event when it sees a close; the item looks
// for it between the rows of its pictures and between its own items, and the test
// switch's hold ends at it.
THREAD_CLASS s_StartWorker;
thread_local bool t_bStartWorker = false;
HANDLE s_hCutItem = nullptr;  // manual reset: the item in hand is to stop

bool SlowStep() { return SlowStart().dwMs && (SlowStart().strStep.empty() || SlowStart().strStep == s_lpStep); }

}  // namespace

START_UP_WINDOW::START_UP_WINDOW() { s_lpWindow = this; }

void BeginStartStep(const char* lpName) {
  s_lpStep = lpName;
  if (!SlowStep() || SlowStart().strStep.empty()) return;
  ReportLog("SKARN_SLOW_START : %s", lpName);
  if (!SlowStart().bDeaf) SignalTestEvent(kSlowStepEventName);
}

namespace {

DWORD s_dwWindowThread = 0;  // the thread that runs the start-up's window

// InitGame: serves what waits for the window, a close above all; false once the
// window closes.
bool AnswerWindow() {
  MSG msg;
  while (!s_lpWindow->m_bClosing && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return !s_lpWindow->m_bClosing;
}

bool ItemCut() { return WaitForSingleObject(s_hCutItem, 0) == WAIT_OBJECT_0; }

// The test switch's hold of an item, as long a piece of the item's own work that a
// close cuts short: on the start-up worker it ends at the cut; in InitGame before
// the window shows the window is answered meanwhile; on the game thread it ends at
// the thread's WM_QUIT.
void HoldItem(DWORD dwMs) {
  if (t_bStartWorker && SlowStart().bDeaf) {
    SignalTestEvent(kSlowStepEventName);
    Sleep(dwMs);
    return;
  }
  if (t_bStartWorker) {
    WaitForSingleObject(s_hCutItem, dwMs);
    return;
  }
  DWORD dwMask = s_bAnswerWindow ? QS_ALLINPUT : QS_POSTMESSAGE;
  for (DWORD dwStart = GetTickCount();;) {
    if (s_bAnswerWindow ? !AnswerWindow() : QuitPostedToThisThread()) return;
    DWORD dwHeld = GetTickCount() - dwStart;
    if (dwHeld >= dwMs || MsgWaitForMultipleObjects(0, nullptr, FALSE, dwMs - dwHeld, dwMask) == WAIT_FAILED) return;
  }
}

// Whether the start-up item in hand was stopped for a close, between two rows of a
// picture or, before the window shows, at an item's end: it is made again once the
// close has been served (a later step), or the start-up ends (InitGame).
bool s_bItemCutShort = false;
const DWORD kLookMs = 15;  // how often the rows of a picture look for a close
DWORD s_dwLastLook = 0;

// Throttled to one look every kLookMs: the first look of an item is at once.
bool TimeToLook() {
  DWORD dwNow = GetTickCount();
  if (dwNow - s_dwLastLook < kLookMs) return false;
  s_dwLastLook = dwNow;
  return true;
}

// A close waits in the window thread's queue: posted, or the input that makes one
// (a click on the close box, SC_CLOSE, Alt+F4 while F4 is down, Escape). Other
// input (Alt alone, a click on the caption) does not cut an item short.
bool ACloseWaits() {
  const UINT kFlags = PM_NOREMOVE | PM_QS_INPUT | PM_QS_POSTMESSAGE;
  auto First = [&](UINT uMsg, MSG* lpMsg) { return PeekMessageA(lpMsg, nullptr, uMsg, uMsg, kFlags) != 0; };
  MSG msg;
  if (First(WM_CLOSE, &msg)) return true;
  if (First(WM_SYSCOMMAND, &msg) && (msg.wParam & 0xFFF0) == SC_CLOSE) return true;
  if (First(WM_NCLBUTTONDOWN, &msg) && msg.wParam == HTCLOSE) return true;
  if (First(WM_SYSKEYDOWN, &msg) && (msg.wParam == VK_F4 || GetAsyncKeyState(VK_F4) < 0)) return true;
  return First(WM_KEYDOWN, &msg) && msg.wParam == VK_ESCAPE;
}

// Asked between the rows of the start-up's pictures and of its other long work,
// every few milliseconds: on the start-up worker the cut stops the item; on the
// window thread, before the window shows, the window is answered and a close stops
// the picture.
bool StartPictureGoesOn() {
  if (!StartUpRuns()) return true;
  if (t_bStartWorker) {
    MarkWorkerProgress();
    if (!TimeToLook() || !ItemCut()) return true;
  } else if (GetCurrentThreadId() != s_dwWindowThread || !s_bAnswerWindow || !TimeToLook() || AnswerWindow()) {
    return true;
  }
  s_bItemCutShort = true;
  return false;
}

}  // namespace

bool StartItemDone() {
  MarkWorkerProgress();
  CrashHereForTest(t_bStartWorker ? "startup" : GetCurrentThreadId() == s_dwWindowThread ? "window" : "game");
  if (SlowStep()) HoldItem(SlowStart().dwMs);
  if (t_bStartWorker) return !ItemCut();
  if (!s_bAnswerWindow || AnswerWindow()) return true;
  s_bItemCutShort = true;
  return false;
}

namespace {

// A box the start-up worker's item raised, for the window thread to show.
struct KEPT_BOX {
  std::string strText;
  std::string strCaption;
  UINT uType;
};

// The item in hand on the start-up worker and its answer, with the boxes it raised.
struct START_ITEM {
  bool (*lpfnItem)(int n);
  int n;
  bool bOk;
  std::vector<KEPT_BOX> vBoxes;
};
START_ITEM s_Item = {};
HANDLE s_hItemRuns = nullptr;  // the worker's handle while the item runs, the window thread's copy

}  // namespace

int KeepStartItemBox(const char* lpText, const char* lpCaption, UINT uType) {
  UINT uKind = uType & MB_TYPEMASK;
  if (uKind == MB_OK) {
    s_Item.vBoxes.push_back({lpText, lpCaption, uType});
    return IDOK;
  }
  ReportLog("起動中の確認を断りました（%s）: %s", lpCaption, lpText);
  return uKind == MB_YESNO ? IDNO : uKind == MB_ABORTRETRYIGNORE ? IDABORT : IDCANCEL;
}

namespace {

unsigned __stdcall RunStartItem(void*) {
  t_bStartWorker = true;
  // The worker owns no window: its boxes wait for the window thread.
  SetThreadBoxKeeper(KeepStartItemBox);
  // Its progress marks count from here, for the stop at a close.
  s_StartWorker.PausePoint();
  s_Item.bOk = s_Item.lpfnItem(s_Item.n);
  return 0;
}

// Starts item n on the start-up worker, cut already when bCut (a close waits); the
// first look for the cut is at once. Where no thread starts the item runs here.
void BeginItem(bool (*lpfnItem)(int), int n, bool bCut) {
  s_Item = {lpfnItem, n, false, {}};
  s_bItemCutShort = false;
  s_dwLastLook = GetTickCount() - kLookMs;
  if (bCut)
    SetEvent(s_hCutItem);
  else
    ResetEvent(s_hCutItem);
  if (s_StartWorker.Start(RunStartItem, nullptr, &s_hItemRuns)) return;
  ReportLog("%s", "StartWorker Err");
  s_Item.bOk = lpfnItem(n);
}

// The worker has ended its item.
void ItemEnded() {
  CloseHandle(s_hItemRuns);
  s_hItemRuns = nullptr;
  s_StartWorker.ReleaseEnded();
}

// The tests' failed wait, SKARN_FAIL_WAIT: the wait for an item of the step it
// names is made on no handle, and fails.
bool WaitFailsForTest() {
  static const std::string s_strStep = [] {
    char sz[64] = "";
    DWORD n = GetEnvironmentVariableA("SKARN_FAIL_WAIT", sz, sizeof(sz));
    return std::string(n < sizeof(sz) ? sz : "");
  }();
  return !s_strStep.empty() && s_strStep == s_lpStep;
}

// Whether the item in hand is over: it ran here, it ended on the worker, or the
// wait for it cannot be made (the item is then stopped as at a close, and counts as
// failed). Waits up to dwMs for its end, woken by what comes to the queue.
bool ItemOver(DWORD dwMs) {
  if (!s_hItemRuns) return true;
  HANDLE hWait = WaitFailsForTest() ? nullptr : s_hItemRuns;
  DWORD r = MsgWaitForMultipleObjects(1, &hWait, FALSE, dwMs, QS_ALLINPUT);
  if (r == WAIT_OBJECT_0) {
    ItemEnded();
    return true;
  }
  if (r != WAIT_FAILED) return false;
  ReportLog("WaitItem Err %lu", GetLastError());
  StopStartItem();
  s_Item.bOk = false;
  s_bItemCutShort = false;
  return true;
}

// Waits for an item of the set-up behind the title while the messages sent to the
// window thread are served and a close is looked for, every few milliseconds
// besides what comes to the queue: a look at the queue takes its news, also of a
// close that came after the look passed it. True once the item is over; false when
// a close came first: the cut is set, and the item ends on the worker at its next
// look.
bool WaitItem() {
  while (!ItemOver(kLookMs)) {
    bool bClose = ACloseWaits();
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    if (bClose) {
      SetEvent(s_hCutItem);
      return false;
    }
  }
  return true;
}

// Window thread, once the item has ended: the boxes it raised, owned by the game
// window, which they disable while they stand. A close meanwhile only hides the
// window (VIEW_MAIN::OnClose); it is served after the boxes, unless the start
// fails there anyway.
void ShowItemBoxes(bool bFailed) {
  if (s_Item.vBoxes.empty()) return;
  s_lpWindow->m_bStartBox = 1;
  for (const KEPT_BOX& box : s_Item.vBoxes)
    ShowMessageBox(g_hWndGame, box.strText.c_str(), box.strCaption.c_str(), box.uType);
  s_Item.vBoxes.clear();
  s_lpWindow->m_bStartBox = 0;
  if (s_lpWindow->m_bCloseAfterBox && !bFailed) PostMessageA(g_hWndGame, WM_CLOSE, 0, 0);
  s_lpWindow->m_bCloseAfterBox = 0;
}

}  // namespace

void NoteStartWindowShown() { s_bWindowShown = true; }

void StopStartItem() {
  if (!s_hItemRuns) return;
  SetEvent(s_hCutItem);
  CloseHandle(s_hItemRuns);
  s_hItemRuns = nullptr;
  // An item inside one long library call (a font, the music's device) marks no
  // progress there: it may sit still as long as a worker's longest stop before it
  // is taken for stuck.
  s_StartWorker.Stop(GetTickCount(), kStopLongestMs);
  if (s_StartWorker.m_bEndedByForce) EndAfterForcedStop();
}

namespace {

int s_nLaterStep = 0;
int s_nLaterItem = 0;

int LaterItemCount(const LATER_START_STEP& step) { return step.lpfnItems ? step.lpfnItems() : 1; }

// Item n of the later step in hand, on the start-up worker, with the test switch's
// hold after it.
bool RunLaterItem(int n) {
  bool bOk = s_lpPlan->lpLater[s_nLaterStep].lpfnItem(n);
  if (!s_bItemCutShort) StartItemDone();
  return bOk;
}

// Item 0 of a step that opens a device, here on the window thread, which owns the
// device: a short call, neither held by the test switch nor cut. Its boxes wait
// as a worker's do.
void RunWindowItem(bool (*lpfnItem)(int)) {
  s_Item = {lpfnItem, 0, false, {}};
  s_bItemCutShort = false;
  SetThreadBoxKeeper(KeepStartItemBox);
  s_Item.bOk = lpfnItem(0);
  SetThreadBoxKeeper(nullptr);
}

// Step i of InitGame on the start-up worker.
bool RunInitStep(int i) { return s_lpPlan->lpSteps[i].lpfnStep() && StartItemDone(); }

// The window step's end once the window shows (the test switch's hold), on the
// start-up worker as the steps after it.
bool EndWindowStep(int) { return StartItemDone(); }

// InitGame once the window shows: the next step, and how the steps ended.
enum { INIT_RUNS, INIT_OVER, INIT_FAILED };
int s_nInitStep = 0;
int s_nInitEnd = INIT_RUNS;
bool s_bGoingOn = false;  // GoOnWithInitGame runs: the boxes it shows run loops of their own
bool (*s_lpfnStartGame)() = nullptr;  // starts the game thread once every step went well

// The steps are over: what they hold is let go, and once every step went well the
// game thread starts (one that cannot fails the start). A failed start ends a loop
// of the window's own that may hold InitGame.
void EndInitSteps(bool bOk) {
  KillTimer(g_hWndGame, INIT_GAME_TIMER);
  s_lpPlan->lpfnStepsOver();
  s_nInitEnd = bOk && s_lpfnStartGame() ? INIT_OVER : INIT_FAILED;
  if (s_nInitEnd == INIT_FAILED) s_lpWindow->EndOwnLoops();
}

}  // namespace

void GoOnWithInitGame(DWORD dwWaitMs) {
  if (s_bGoingOn || s_nInitEnd != INIT_RUNS || s_lpWindow->m_bClosing || !ItemOver(dwWaitMs)) return;
  s_bGoingOn = true;
  bool bOk = s_Item.bOk;
  ShowItemBoxes(!bOk);
  if (bOk && s_nInitStep < s_lpPlan->nSteps) {
    BeginStartStep(s_lpPlan->lpSteps[s_nInitStep].lpName);
    BeginItem(RunInitStep, s_nInitStep++, false);
  } else {
    EndInitSteps(bOk);
  }
  s_bGoingOn = false;
}

bool RunLaterStartStep() {
  for (;;) {
    if (!s_hItemRuns) {
      // A step without items is passed; a step's count is read again after each item.
      while (s_nLaterStep < s_lpPlan->nLater && s_nLaterItem >= LaterItemCount(s_lpPlan->lpLater[s_nLaterStep])) {
        ++s_nLaterStep;
        s_nLaterItem = 0;
      }
      if (g_StartFailed || s_nLaterStep >= s_lpPlan->nLater) return false;
      const LATER_START_STEP& step = s_lpPlan->lpLater[s_nLaterStep];
      if (s_nLaterItem == 0) BeginStartStep(step.lpName);
      if (s_nLaterItem == 0 && step.bOpensOnWindow) {
        RunWindowItem(step.lpfnItem);
        break;
      }
      // A close that waits already is seen at the item's first look.
      BeginItem(RunLaterItem, s_nLaterItem, ACloseWaits());
    }
    // A close is served first: the item, cut, ends on the worker meanwhile.
    if (!WaitItem()) return true;
    if (!s_bItemCutShort) break;
    // Stopped for a close: the window serves it, and the item runs again if the
    // game still goes on.
    if (ACloseWaits()) return true;
  }
  ++s_nLaterItem;
  // A failed start keeps no place, also when the close comes while its box stands.
  if (!s_Item.bOk) g_StartFailed = 1;
  ShowItemBoxes(!s_Item.bOk);
  if (s_Item.bOk) return true;
  // No further step runs.
  FailStart();
  return false;
}

bool StartUpRuns() { return !s_lpPlan || s_nLaterStep < s_lpPlan->nLater; }

void FailStart() {
  g_StartFailed = 1;
  PostMessageA(g_hWndGame, WM_CLOSE, 0, 0);
}

void BeginStartUp(const START_UP_PLAN* lpPlan) {
  s_lpPlan = lpPlan;
  s_dwWindowThread = GetCurrentThreadId();
  s_nLaterStep = 0;
  s_nLaterItem = 0;
  s_bAnswerWindow = false;
  s_bWindowShown = false;
  s_bItemCutShort = false;
  if (!s_hCutItem) s_hCutItem = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  g_StartFailed = 0;
  DDSetPictureGoOn(StartPictureGoesOn);
}

bool RunStartUp(bool (*lpfnStartGame)()) {
  s_lpfnStartGame = lpfnStartGame;
  // Until the window shows the steps run here, and the window is answered between
  // their items: a close ends the start-up after the item in hand.
  s_bAnswerWindow = true;
  s_nInitEnd = INIT_RUNS;
  bool bOk = true;
  for (s_nInitStep = 0; bOk && !s_bWindowShown && s_nInitStep < s_lpPlan->nSteps;) {
    const INIT_GAME_STEP& step = s_lpPlan->lpSteps[s_nInitStep++];
    BeginStartStep(step.lpName);
    bOk = step.lpfnStep();
    // A step that ends without a close cutting it short failed, also when the
    // close came while its box stood.
    if (!bOk && !s_bItemCutShort) g_StartFailed = 1;
    bOk = bOk && (s_bWindowShown || StartItemDone());
  }
  s_bAnswerWindow = false;
  if (!bOk) {
    s_nInitEnd = INIT_FAILED;
  } else {
    // The window shows: the end of its step and every step after it run on the
    // start-up worker while the window is served here. The next step begins from
    // GoOnWithInitGame, here and at the window's timer, which a loop of the
    // window's own (a menu, a move, a box) dispatches too: none holds the start-up,
    // and a close or a failed start ends such a loop.
    SetTimer(g_hWndGame, INIT_GAME_TIMER, kLookMs, nullptr);
    BeginItem(EndWindowStep, 0, false);
    while (s_nInitEnd == INIT_RUNS && !s_lpWindow->m_bClosing) {
      GoOnWithInitGame(kLookMs);
      AnswerWindow();
    }
    KillTimer(g_hWndGame, INIT_GAME_TIMER);
  }
  // Closed or failed: the item in hand, cut, is stopped, and what the steps hold let
  // go on the thread that took it.
  if (s_nInitEnd != INIT_OVER) StopStartItem();
  s_lpPlan->lpfnStepsOver();
  return s_nInitEnd == INIT_OVER;
}

void CutStartUp() {
  SetEvent(s_hCutItem);
  s_lpWindow->EndOwnLoops();
}
