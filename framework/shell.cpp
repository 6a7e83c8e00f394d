#include "framework/shell.h"

#include <cstdlib>

bool PercentChance(double dPercent, int nDecimals) {
  if (dPercent <= 0) return false;
  int nScale = 1;
  for (int i = 0; i < nDecimals; ++i) nScale *= 10;
  return rand() % (100 * nScale) + 1 <= (int)(dPercent * nScale);
}
