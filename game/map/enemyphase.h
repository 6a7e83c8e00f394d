// The enemy phase's states and movement AI are members of cMapScene (mapscene.h,
// enemyphase.cpp); this header holds what its tests use beside them.
#pragma once

// A status condition in percent: nValue * 100 / nMax, 0 for a maximum of 0.
int StatusPercent(int nValue, int nMax);
