// The stage's layers as the map views draw them: chips, placed enemies and events
// of the cells from (nLeft, nTop) on, into a drawing area of the given size.
#pragma once
#include "framework/dib.h"

void DrawStageLayers(DIB_CLASS* lpDib, int nLeft, int nTop, int nWidth, int nHeight);
