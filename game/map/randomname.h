// Random names of characters: the name lists of "data\random_name\", read once at
// start-up.
#pragma once
#include <string>

#include "base/container.h"

enum { RANDOM_NAME_MAX = 16 };  // bytes of one name

extern VECTOR_CLASS<VECTOR_CLASS<std::string>> g_RandomNameLists;

// Reads every name file in list order: one name per line; an empty line gives
// no name and a line longer than RANDOM_NAME_MAX bytes is dropped whole. 0.
int LoadRandomNames(VECTOR_CLASS<VECTOR_CLASS<std::string>>* lpLists);
