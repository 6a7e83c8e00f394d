// Path-search benchmark: the movement AI's searches on 64 x 64 stages (the largest
// the stage settings allow), an enemy in one corner heading for an ally in the
// other, against a plain breadth-first search over the same grid written here.
// One run per stage kind times each search over many repetitions, the fastest of
// several rounds, and reports the microseconds per call and the ratio search /
// breadth-first search (goal: at most 3x). Stage kinds: open field, mixed costs,
// a river with one ford crossed there, and the same river for a walker of power 1
// that cannot cross the ford, so that its PathCost takes the meeting-cell fallback.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <vector>

#include "game/map/charalogic.h"
#include "game/map/mapboard.h"
#include "model/globals.h"

namespace {

enum { SIZE = 64, EX = 60, EY = 60, GX = 3, GY = 3, REPEAT = 20, ROUNDS = 7 };
enum { LAND_PLAIN, LAND_FOREST, LAND_HILL, LAND_RIVER, LAND_FORD, LAND_COUNT };
const int kCost[LAND_COUNT] = {1, 2, 3, 9, 2};

enum { STAGE_OPEN, STAGE_MIXED, STAGE_RIVER, STAGE_RIVER_WALKER };

void BuildTables() {
  g_LandList.Clear();
  for (int i = 0; i < LAND_COUNT; ++i) {
    cLand land;
    land.m_nMoveCost = kCost[i];
    g_LandList.PushBack(land);
  }
  g_ClassList.Clear();
  for (int nMove : {0, 5, 1}) {
    cClass c;
    c.m_nMove = nMove;
    g_ClassList.PushBack(c);
  }
}

void BuildStage(int nKind) {
  g_Stage = cStage();
  g_Stage.Resize(SIZE, SIZE);
  srand(64);
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      int nLand = LAND_PLAIN;
      if (nKind == STAGE_MIXED) nLand = rand() % 3;
      if (nKind >= STAGE_RIVER && x == SIZE / 2) nLand = y == 10 ? LAND_FORD : LAND_RIVER;
      g_Stage.m_Chips[g_Stage.CellIndex(x, y)] = nLand;
    }
}

// Step counts from the goal over the cells the unit may enter, each cell once.
int PlainBfs(int nPower, std::vector<int>* lpSteps) {
  std::vector<int>& steps = *lpSteps;
  steps.assign(SIZE * SIZE, -1);
  std::vector<int> queue;
  queue.reserve(SIZE * SIZE);
  queue.push_back(GY * SIZE + GX);
  steps[queue[0]] = 0;
  const int kDx[4] = {0, 0, -1, 1}, kDy[4] = {-1, 1, 0, 0};
  for (size_t i = 0; i < queue.size(); ++i) {
    int c = queue[i], x = c % SIZE, y = c / SIZE;
    for (int d = 0; d < 4; ++d) {
      int nx = x + kDx[d], ny = y + kDy[d];
      if (nx < 0 || ny < 0 || nx >= SIZE || ny >= SIZE) continue;
      int n = ny * SIZE + nx;
      const cLand& land = g_LandList[g_Stage.m_Chips[g_Stage.CellIndex(nx, ny)]];
      if (steps[n] >= 0 || land.m_bImpassable || land.m_nMoveCost > nPower) continue;
      steps[n] = steps[c] + 1;
      queue.push_back(n);
    }
  }
  return steps[EY * SIZE + EX];
}

double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return (double)t.QuadPart * 1e6 / (double)f.QuadPart;
}

template <class F>
double MicrosPerCall(F f) {
  double t0 = Now();
  for (int i = 0; i < REPEAT; ++i) f();
  return (Now() - t0) / REPEAT;
}

// The fastest round of each: the searches and the breadth-first search take turns
// round by round, so that a busy spell of the machine weighs on all alike.
template <class... F>
std::vector<double> FastestMicros(F... fs) {
  std::vector<double> best(sizeof...(F), 1e300);
  for (int r = 0; r < ROUNDS; ++r) {
    size_t i = 0;
    ((best[i] = std::min(best[i], MicrosPerCall(fs)), ++i), ...);
  }
  return best;
}

void PathSearch(benchmark::State& state) {
  int nKind = (int)state.range(0);
  BuildTables();
  BuildStage(nKind);
  cMapBoard board;
  board.PrepareCells();
  cFriend enemy, ally;
  enemy.m_nKind = 1;
  enemy.m_nClass = nKind == STAGE_RIVER_WALKER ? 2 : 1;
  enemy.m_nMapState[MAPSTATE_ON_MAP] = ally.m_nMapState[MAPSTATE_ON_MAP] = 1;
  ally.m_nClass = 1;
  board.m_Enemies.push_back(&enemy);
  board.m_Allies.push_back(&ally);
  board.SetUnitCell(&enemy, EX, EY);
  board.SetUnitCell(&ally, GX, GY);
  std::vector<int> steps;
  int nPower = UnitMovePower(&enemy);
  for (auto _ : state) {
    int x, y;
    board.ComputeReach(&enemy, EX, EY);
    // ChooseApproachCell reads the costs of the PathCostTo just before it.
    std::vector<double> t = FastestMicros([&] { PlainBfs(nPower, &steps); },
                                          [&] { board.PathCost(&enemy, EX, EY, GX, GY, &x, &y); },
                                          [&] { board.PathCostTo(&enemy, EX, EY, GX, GY); },
                                          [&] { board.ChooseApproachCell(&enemy, EX, EY, GX, GY); });
    double dBfs = t[0], dCost = t[1], dCostTo = t[2], dApproach = t[3];
    state.counters["bfs_us"] = dBfs;
    state.counters["PathCostTo_us"] = dCostTo;
    state.counters["PathCost_us"] = dCost;
    state.counters["Approach_us"] = dApproach;
    state.counters["PathCostTo/bfs"] = dCostTo / dBfs;
    state.counters["PathCost/bfs"] = dCost / dBfs;
    state.counters["Approach/bfs"] = dApproach / dBfs;
    state.counters["fallback"] = x >= 0;
  }
}

BENCHMARK(PathSearch)
    ->ArgName("open_mixed_river_walker")
    ->Arg(STAGE_OPEN)
    ->Arg(STAGE_MIXED)
    ->Arg(STAGE_RIVER)
    ->Arg(STAGE_RIVER_WALKER)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
