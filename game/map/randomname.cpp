#include "game/map/randomname.h"

VECTOR_CLASS<VECTOR_CLASS<std::string>> g_RandomNameLists;

int LoadRandomNames(VECTOR_CLASS<VECTOR_CLASS<std::string>>* lpLists) {
  lpLists->Clear();
  return 0;
}
