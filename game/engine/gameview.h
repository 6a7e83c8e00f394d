// The game window's object and procedure. Besides the window's own duties it serves
// the workers: music (WM_USER+2, kind 0-4), sound effects (WM_USER+4, effect index),
// the start-up's later steps (WM_USER+6, answering 1 "ask again": an item ran, or
// input waits to be served first; 0 "set-up over": none is left, one failed, or the
// close has begun; each item runs on the start-up worker meanwhile) and device
// restore (DD_WM_RESTORE, WM_USER+100)
// are sent to it and run on the window thread. Its timer INIT_GAME_TIMER begins the
// start-up's next step (game/engine/startup.h), also under a loop of its own.
// It offers the zoom sizes on the system menu, saves the window placement on close,
// asks before quitting, and in a test play runs the test keys F1 to F8.
#pragma once
#include "framework/window.h"

enum {
  WM_GAME_BGM = WM_USER + 2,
  WM_GAME_SE = WM_USER + 4,
  WM_GAME_START_STEP = WM_USER + 6,
};

class VIEW_MAIN : public VIEW_CLASS {
 public:
  int m_bZoomMenu = 0;  // the zoom items' separator is on the system menu
  int m_bClosing = 0;   // the close has begun: the window is hidden, no start-up item runs
  int m_bStartBox = 0;       // a box of a start-up item stands, owned by the window
  int m_bCloseAfterBox = 0;  // a close came while it stood: the window is hidden
  int m_bSizeMove = 0;       // the window thread is in the window's move or size loop
  int m_bAsking = 0;         // the quit question stands

  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCreate(WPARAM wParam, LPARAM lParam) override;
  // Takes the window created from the class "Brindlemoor2" (whose procedure,
  // GameWndProc, forwards to this object).
  void Attach(HWND hWnd);
  // Ends a loop of the window's own that the window thread may be in, so that the
  // loop under it goes on: the menu mode (Alt, F10, the system menu) at
  // WM_CANCELMODE, a move or a size at WM_QUIT, which that loop takes.
  void EndOwnLoops();

 private:
  // The zoom items on the system menu, those that fit the work area of the
  // window's monitor; the items of an earlier opening go.
  void BuildZoomMenu();
  void Zoom(int nFactor);
  void OnClose();
  void OnKeyDown(WPARAM nKey);
  // Test keys F1 to F8, run with both workers held.
  void TestLevelUpFirst();
  void TestLevelUpAll();
  void TestAddMoney();
  void TestAddOptPtVal();
  void TestAllyActAgain();
  void TestRecover();
  void TestHpOne();
  void TestAllSkills();
};

extern VIEW_MAIN g_GameView;

LRESULT CALLBACK GameWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The music of a kind (0 title, 1 world map, 2 stage, 3 battle, 4 option) from the
// system's and the party's music lists and the database music table, on the
// calling thread: the window thread (WM_GAME_BGM), or the start-up's music item.
void PlayMusicRequest(int nKind);

// After the option scene changed the music switch: the music manager is released
// or started again; the next request plays.
void ApplyMusicOption();
