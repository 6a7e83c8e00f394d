// Random names of characters: the name lists of "data\random_name\".
//
// Stand-in until the game-side character logic is built: no list is read.
#pragma once
#include <string>

#include "base/container.h"

extern VECTOR_CLASS<VECTOR_CLASS<std::string>> g_RandomNameLists;

int LoadRandomNames(VECTOR_CLASS<VECTOR_CLASS<std::string>>* lpLists);
