// Class character textures: one recoloured texture per class and its mirror view.
//
// Stand-in until the drawing library is built: the texture list stays empty.
#pragma once
#include "game/engine/dd.h"
#include "model/container.h"

extern VECTOR_CLASS<DD_SURFACE> g_ClassCharaTextures;

void LinkCharaSheetPairs();
void BuildClassCharaTextures();
void ReleaseClassCharaTextures();
