// Pieces of the enemy phase that its tests and the battle-rating code share; the
// states and the movement AI are members of cMapScene (mapscene.h).
#pragma once

// A status condition in percent: nValue * 100 / nMax, 0 for a maximum of 0.
int StatusPercent(int nValue, int nMax);
