// The event runner: at each trigger timing the pages of the stage's events that
// apply run one after another, each on the event thread (one action step per
// frame) while the game thread waits and plays the sounds and music the actions
// ask for. The runner's part is cMapScene::RunEvents, RunEventPages,
// CheckTriggerTarget and EventThreadMain (eventrun.cpp).
#pragma once
#include <windows.h>

#include <string>

// Trigger timings (rows of g_TriggerTimingNames).
enum {
  TIMING_ALLY_START = 0,
  TIMING_ALLY_END = 1,
  TIMING_ALLY_ACTED = 2,
  TIMING_ALLY_SPECIAL = 3,
  TIMING_ENEMY_START = 4,
  TIMING_ENEMY_END = 5,
  TIMING_ENEMY_ACTED = 6,
  TIMING_PHASE_START = 7,
  TIMING_PHASE_END = 8,
  TIMING_ACTED = 9,
  TIMING_BATTLE = 10,
  TIMING_AFTER_BATTLE = 11,
  TIMING_ALLIES_WON = 12,
  TIMING_ALLIES_LOST = 13,
  TIMING_LEADER_LOST = 14,
  TIMING_OWNER_ACTED = 15,
  TIMING_OWNER_SPECIAL = 16,
  TIMING_OWNER_BATTLE = 17,
  TIMING_OWNER_AFTER_BATTLE = 18,
  TIMING_OWNER_WON = 19,
  TIMING_OWNER_LOST = 20,
  TIMING_STAGE_START = 21,
  TIMING_STAGE_CLEAR = 22,
};

// Requests of the event thread, served by the game thread while a page runs.
enum {
  EVENT_REQ_STAGE_BGM = 0,  // ask for the stage music again
  EVENT_REQ_SE = 1,         // play the sound effect of the value
};

// Event results (cMapScene::m_nEventResult).
enum { EVENT_RESULT_NONE = 0, EVENT_RESULT_CLEAR = 1, EVENT_RESULT_GAME_OVER = 2, EVENT_RESULT_TURN_BACK = 3 };

// Party text slot n (the keywords of messages); nothing beyond the slots.
void SetPartyText(int n, const std::string& str);
// True while the event thread runs.
bool IsEventThreadRunning();
// While the event thread runs, a sound request on its message list (the game
// thread plays it); otherwise the effect is asked for at once.
void QueueOrPlaySe(int nSe);
// The turn slot shows the turn.
void SetTurnText(int nTurn);

// The event thread: seeds its random numbers and runs the page of the map scene
// given as the argument.
unsigned __stdcall EventThreadProc(void* lpArg);
