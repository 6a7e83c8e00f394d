#include "game/engine/charatex.h"

VECTOR_CLASS<DD_SURFACE> g_ClassCharaTextures;

void LinkCharaSheetPairs() {}

void BuildClassCharaTextures() {}

void ReleaseClassCharaTextures() { g_ClassCharaTextures.Clear(); }
