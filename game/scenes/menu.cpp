#include "game/scenes/menu.h"

#include <algorithm>
#include <cstdlib>

#include "base/util.h"
#include "game/engine/sound.h"
#include "game/scenes/sceneutil.h"

CURSOR_CLASS g_Cursor;

int StringLength(const std::string& str) { return CountTextChars(str.c_str()); }

namespace {

bool Divides(long long a, long long b) { return b == 0 || (a < 0 ? -a : a) % b == 0; }

typedef bool (*COMPARE_PROC)(long long a, long long b);
const COMPARE_PROC kCompareOps[8] = {
    [](long long a, long long b) { return a == b; },  [](long long a, long long b) { return a != b; },
    [](long long a, long long b) { return a >= b; },  [](long long a, long long b) { return a <= b; },
    [](long long a, long long b) { return a > b; },   [](long long a, long long b) { return a < b; },
    [](long long a, long long b) { return Divides(a, b); },
    [](long long a, long long b) { return b != 0 && !Divides(a, b); },
};

}  // namespace

bool CompareByOp(int a, int b, int nOp) {
  if (nOp < 0 || nOp >= 8) return false;
  return kCompareOps[nOp](a, b);
}

bool PercentChanceInt(int nPercent) { return nPercent > 0 && nPercent >= rand() % 100 + 1; }

void StepAmount(int nDir, int* lpAmount, int nMin, int nMax) {
  int& n = *lpAmount;
  if (nDir & 4) n += 1;
  if (nDir & 8) n -= 1;
  if (nDir & 1) n -= 10;
  if (nDir & 2) n += 10;
  n = std::max(nMin, std::min(n, nMax));
  PlayCursorSe(nDir, 3, SE_CURSOR);
}
