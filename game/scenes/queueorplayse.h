// Sound effects asked for while an event page may run.
#pragma once

// While the event thread runs, a code-1 request on its message list (the game
// thread plays it); otherwise the effect is asked for at once.
void QueueOrPlaySe(int nSe);
