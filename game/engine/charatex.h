// One recoloured texture per character class and a mirrored view of it, built
// from the class's row on its character sheet and its colour shifts.
#pragma once
#include "game/engine/dd.h"
#include "base/container.h"

// Entry 2c is class c's row, entry 2c + 1 its mirror view (each 48-pixel cell flipped).
extern VECTOR_CLASS<DD_SURFACE> g_ClassCharaTextures;
extern VECTOR_CLASS<SURFACE_SPEC> g_ClassCharaSpecs;

// Slot n + 1 becomes the mirror view of slot n for the sheets 12 to 42.
void LinkCharaSheetPairs();
void BuildClassCharaTextures();
// The same a class at a time (the start-up's items): Begin empties the table and
// makes room for every class; then class 0, 1, ... in order. The work surface they
// share goes after the last class, or with ReleaseClassCharaTextures.
void BeginClassCharaTextures();
void BuildClassCharaTexture(int nClass);
// Rebuilds every texture when a device reset left the first one blank (an empty
// list is a bad index); 1 when rebuilt.
int RestoreClassCharaTextures();
void ReleaseClassCharaTextures();
