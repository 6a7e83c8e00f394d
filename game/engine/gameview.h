// The game window's object and procedure. Besides the window's own duties it serves
// the workers (their messages are in game/engine/app.h): music (WM_GAME_BGM, kind
// 0-4), sound effects (WM_GAME_SE, effect index), the start-up's later steps
// (WM_GAME_START_STEP, answering 1 "ask again": an item ran, or
// input waits to be served first; 0 "set-up over": none is left, one failed, or the
// close has begun; each item runs on the start-up worker meanwhile) and device
// restore (DD_WM_RESTORE, WM_USER+100)
// are sent to it and run on the window thread. Its timer INIT_GAME_TIMER begins the
// start-up's next step (game/engine/startrun.h), also under a loop of its own; the
// start-up's machinery sees it as its START_UP_WINDOW.
// It offers the zoom sizes on the system menu, saves the window placement on close,
// asks before quitting, and in a test play runs the test keys F1 to F8.
#pragma once
#include "framework/window.h"
#include "game/engine/startrun.h"

class VIEW_MAIN : public VIEW_CLASS, public START_UP_WINDOW {
 public:
  int m_bZoomMenu = 0;  // the zoom items' separator is on the system menu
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
  void EndOwnLoops() override;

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
