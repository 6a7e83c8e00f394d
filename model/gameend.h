// How long the game program can take to end, from the close of its window to the
// end of its process. The game's own start and the editor's test-play launch both
// wait this long for a game that is ending before they take it for one that runs on.
// Below them, the game's other bounded waits on its own threads and its device.
#pragma once

enum {
  // A worker thread that makes no progress for this long is ended by force.
  GAME_STOP_BOUND_MS = 5000,
  // A worker in one long library call (no progress marks) that has not run for this
  // long since its stop began is ended by force.
  GAME_STOP_LONGEST_MS = 15000,
  // A worker that has not ended this long after its stop began is ended by force,
  // however it still runs: far beyond what a starved machine needs.
  GAME_STOP_FARTHEST_MS = 60000,
  // After a forced end: the report's last line and the editor's end notice, at most.
  GAME_LAST_WORDS_MS = 3000,
  // After a normal end: the system report's last moments, at most.
  GAME_REPORT_END_MS = 5000,
  // The release of the device, the sound and the rest, on a busy machine.
  GAME_END_MARGIN_MS = 4000,
  // The slowest end: a stop at its farthest, then the longer of the two ends' last waits.
  GAME_LONGEST_END_MS = GAME_STOP_FARTHEST_MS +
                        (GAME_LAST_WORDS_MS > GAME_REPORT_END_MS ? GAME_LAST_WORDS_MS : GAME_REPORT_END_MS) +
                        GAME_END_MARGIN_MS
};

enum {
  // The window thread's wait for a worker to reach its pause point (the test keys,
  // the quit question): the worker then runs on. Shorter than a stop's longest.
  GAME_SUSPEND_WAIT_MS = 10000,
  // The device's first drawing, done before the window shows, waited for at most.
  GAME_WARM_UP_MS = 5000,
  // The system report's wait for the title before it asks the diagnostics provider
  // anyway; an end cuts it short.
  GAME_DIAGNOSTICS_TITLE_WAIT_MS = 15000,
  // The diagnostics provider's answer, asked in a process of its own, waited for at
  // most; an end cuts it short.
  GAME_DIAGNOSTICS_ANSWER_MS = 60000,
};
