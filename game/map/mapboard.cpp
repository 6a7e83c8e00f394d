#include "game/map/mapboard.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "game/map/charalogic.h"
#include "game/map/formula.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

const int kStepX[4] = {0, 0, -1, 1};  // up, down, left, right
const int kStepY[4] = {-1, 1, 0, 0};
const int kNotEntered = INT_MIN;  // a neighbour a directed search does not step on
const int kStartBudget = 999999;
const int kNoStep = -1;    // a step cost: the search does not enter the cell
const int kOutside = -2;   // a step cost: no cell of the stage

int UnitX(const cChara* lpUnit) { return lpUnit->m_nMapState[MAPSTATE_X]; }
int UnitY(const cChara* lpUnit) { return lpUnit->m_nMapState[MAPSTATE_Y]; }

const cClass* ClassOf(const cChara* lpUnit) {
  if ((unsigned)lpUnit->m_nClass >= (unsigned)g_ClassList.Size()) return nullptr;
  return &g_ClassList[lpUnit->m_nClass];
}

// Inserts at a list position: 0 the front, past the end the back.
template <class T>
typename std::list<T>::iterator InsertAt(std::list<T>* lpList, int nPos, const T& value) {
  auto it = lpList->begin();
  for (int i = 0; i < nPos && it != lpList->end(); ++i) ++it;
  return lpList->insert(it, value);
}

}  // namespace

int UnitMovePower(const cChara* lpUnit) {
  const cClass* lpClass = ClassOf(lpUnit);
  return lpClass ? lpClass->m_nMove : 0;
}

template <class ENTER, class STEP>
void cMapBoard::DirectedFlood(int x, int y, int v, int nAimX, int nAimY, ENTER lpEnter, STEP lpStep) {
  if (!lpEnter(x, y, v)) return;
  m_FloodStack.clear();
  m_FloodStack.push_back({x, y, v, 0});
  while (!m_FloodStack.empty()) {
    FLOOD_FRAME f = m_FloodStack.back();
    if (f.nDir == 4) {
      m_FloodStack.pop_back();
      continue;
    }
    m_FloodStack.back().nDir += 1;
    // Up or down first toward the aim's row, then left or right toward its column.
    int d = f.nDir < 2 ? (nAimY < f.y) == (f.nDir == 0) ? 0 : 1 : (nAimX < f.x) == (f.nDir == 2) ? 2 : 3;
    int nx = f.x + kStepX[d], ny = f.y + kStepY[d];
    if (CellOf(nx, ny) < 0) continue;
    int nv = lpStep(f.x, f.y, nx, ny, f.v);
    if (nv != kNotEntered && lpEnter(nx, ny, nv)) m_FloodStack.push_back({nx, ny, nv, 0});
  }
}

// Aimed above and left of every cell: up, down, left, right.
template <class ENTER, class STEP>
void cMapBoard::Flood(int x, int y, int v, ENTER lpEnter, STEP lpStep) {
  DirectedFlood(x, y, v, -1, -1, lpEnter, [&lpStep](int, int, int nx, int ny, int n) { return lpStep(nx, ny, n); });
}

void cMapBoard::PrepareCells() {
  int n = g_Stage.m_Chips.Size();
  for (VECTOR_CLASS<int>* lpMap : {&m_Reach, &m_AttackRange, &m_Threat, &m_TerrainArea, &m_FreeSearch, &m_WalkSteps,
                                   &m_PathCost, &m_PathSeen, &m_PathBack, &m_PathBest}) {
    lpMap->Resize(n);
    lpMap->SetAll(0);
  }
  m_CellUnits.Resize(n);
  m_CellUnits.SetAll(nullptr);
  m_FloodStack.reserve(n + 1);
}

int cMapBoard::CellOf(int x, int y) const {
  if (!g_Stage.IsInside(x, y)) return -1;
  int c = g_Stage.CellIndex(x, y);
  return c < m_CellUnits.Size() && c < g_Stage.m_Chips.Size() ? c : -1;
}

int cMapBoard::TerrainCost(int nCell) const {
  int nLand = g_Stage.m_Chips[nCell];
  if ((unsigned)nLand >= (unsigned)g_LandList.Size()) return 1;
  return std::max(g_LandList[nLand].m_nMoveCost, 1);
}

bool cMapBoard::IsImpassable(int nCell) const {
  int nLand = g_Stage.m_Chips[nCell];
  if ((unsigned)nLand >= (unsigned)g_LandList.Size()) return true;
  return g_LandList[nLand].m_bImpassable != 0;
}

void cMapBoard::ComputeReach(cChara* lpUnit, int x, int y) {
  m_Reach.SetAll(0);
  m_pCurrentUnit = lpUnit;
  const cClass* lpClass = ClassOf(lpUnit);
  bool bFlat = lpClass && lpClass->m_bFly;
  int nStart = CellOf(x, y);
  if (nStart < 0) return;
  // The start cell is always reached, whatever its terrain.
  auto enter = [this, nStart](int cx, int cy, int m) {
    int c = CellOf(cx, cy);
    if (m < 0 || m_Reach[c] > m || (c != nStart && IsImpassable(c))) return false;
    cChara* lpHere = m_CellUnits[c];
    if (lpHere && lpHere->IsOnMap() && lpHere->m_nKind != m_pCurrentUnit->m_nKind) return false;
    m_Reach[c] = m + 1;
    return true;
  };
  auto step = [this, bFlat](int cx, int cy, int m) { return m - (bFlat ? 1 : TerrainCost(CellOf(cx, cy))); };
  Flood(x, y, UnitMovePower(lpUnit), enter, step);
}

void cMapBoard::ComputeAttackRange(cChara* lpUnit, int x, int y, int bIncludeOwnCell) {
  int nStart = CellOf(x, y);
  if (nStart < 0) return;
  m_AttackRange.SetAll(0);
  m_pCurrentUnit = lpUnit;
  auto enter = [this](int cx, int cy, int n) {
    int c = CellOf(cx, cy);
    if (n < 0 || m_AttackRange[c] > n) return false;
    m_AttackRange[c] = n + 1;
    return true;
  };
  Flood(x, y, 1, enter, [](int, int, int n) { return n - 1; });
  if (!bIncludeOwnCell) m_AttackRange[nStart] = 0;
}

void cMapBoard::ComputeThreatArea(cChara* lpUnit, int x, int y) {
  int nStart = CellOf(x, y);
  if (nStart < 0) return;
  m_Threat.SetAll(0);
  m_WalkSteps.SetAll(0);
  m_pCurrentUnit = lpUnit;
  m_Threat[nStart] = 1;
  auto enter = [this](int cx, int cy, int s) {
    int c = CellOf(cx, cy);
    if (s < 0 || m_Reach[c] < 1 || m_WalkSteps[c] > s) return false;
    m_WalkSteps[c] = s + 1;
    cChara* lpHere = m_CellUnits[c];
    if (!lpHere || !lpHere->IsOnMap() || lpHere == m_pCurrentUnit)
      for (int d = 0; d < 4; ++d) {
        int n = CellOf(cx + kStepX[d], cy + kStepY[d]);
        if (n >= 0) m_Threat[n] = 1;
      }
    return true;
  };
  Flood(x, y, UnitMovePower(lpUnit), enter, [](int, int, int s) { return s - 1; });
}

void cMapBoard::ComputeTerrainArea(cChara* lpUnit, int x, int y) {
  if (CellOf(x, y) < 0) return;
  m_TerrainArea.SetAll(0);
  m_pCurrentUnit = lpUnit;
  int nPower = UnitMovePower(lpUnit);
  auto enter = [this, nPower](int cx, int cy, int) {
    int c = CellOf(cx, cy);
    if (m_TerrainArea[c]) return false;
    m_TerrainArea[c] = 1;
    return TerrainCost(c) <= nPower && !IsImpassable(c);
  };
  Flood(x, y, 0, enter, [](int, int, int v) { return v; });
}

int cMapBoard::ComputeGroupArea(int nGroup) {
  if (nGroup <= 0) return 0;
  if (m_GroupAreas.Size() <= nGroup) m_GroupAreas.Resize(nGroup + 1);
  VECTOR_CLASS<int>& area = m_GroupAreas[nGroup];
  area.Resize(m_CellUnits.Size());
  area.SetAll(0);
  for (cChara* lpUnit : m_Enemies) {
    if (!lpUnit->m_nMapState[MAPSTATE_IN_GROUP] || lpUnit->m_nMapState[MAPSTATE_GROUP] != nGroup ||
        !lpUnit->IsOnMap())
      continue;
    ComputeReach(lpUnit, UnitX(lpUnit), UnitY(lpUnit));
    ComputeThreatArea(lpUnit, UnitX(lpUnit), UnitY(lpUnit));
    for (int c = 0; c < area.Size(); ++c)
      if (m_Threat[c] == 1) area[c] = 1;
  }
  return 1;
}

int cMapBoard::IsUnitOnMap(cChara* lpUnit) { return lpUnit && lpUnit->IsOnMap(); }

int cMapBoard::CanAct(cChara* lpUnit) {
  if (!IsUnitOnMap(lpUnit) || lpUnit->m_nMapState[MAPSTATE_ACTED]) return 0;
  return lpUnit->m_nKind == 0 ? m_bAllyPhase == 1 : m_bAllyPhase == 0;
}

int cMapBoard::IsOpponent(cChara* lpUnit, cChara* lpOther) {
  return IsUnitOnMap(lpUnit) && lpOther && lpUnit->m_nKind != lpOther->m_nKind;
}

int cMapBoard::CanTargetWithSkill(cChara* lpTarget, cChara* lpUser, const cSkill& skill) {
  if (!IsUnitOnMap(lpTarget) || !lpUser) return 0;
  int nSide = skill.MatchTarget(lpUser->m_nKind);
  if (nSide != 0 && nSide != 1) return 0;
  if (lpTarget->m_nKind != nSide) return 0;
  if (skill.m_nKind != 2) return 1;
  const cParam* p = lpTarget->m_Param;
  int nHp = RecoveryFormula(lpUser->m_Param[4].m_nValue, skill.m_nEffectValue, skill.m_nDamageRate,
                            skill.m_SubEffectA[0]);
  if (nHp > 0 && p[0].m_nValue < p[0].m_nBase) return 1;
  return skill.m_SubEffectA[1] > 0 && p[1].m_nValue < p[1].m_nBase;
}

int cMapBoard::IsAtEventCell(cChara* lpUnit, const cEvent& event) {
  return IsUnitOnMap(lpUnit) && UnitX(lpUnit) == event.m_nX && UnitY(lpUnit) == event.m_nY;
}

int cMapBoard::IsInPointList(cChara* lpUnit, const VECTOR_CLASS<cCellPos>& points) {
  if (!IsUnitOnMap(lpUnit)) return 0;
  for (const cCellPos& p : points)
    if (p.x == UnitX(lpUnit) && p.y == UnitY(lpUnit)) return 1;
  return 0;
}

int cMapBoard::IsGroupShown(cChara* lpUnit) {
  if (!lpUnit) return 0;
  if (!lpUnit->m_nMapState[MAPSTATE_IN_GROUP]) return 1;
  int g = lpUnit->m_nMapState[MAPSTATE_GROUP];
  return (unsigned)g < (unsigned)m_GroupShown.Size() && m_GroupShown[g] != 0;
}

int cMapBoard::IsOnMarkedCell(cChara* lpUnit, const VECTOR_CLASS<int>& cells) {
  if (!lpUnit) return 0;
  int c = CellOf(UnitX(lpUnit), UnitY(lpUnit));
  return c >= 0 && c < cells.Size() && cells[c] != 0;
}

cChara* cMapBoard::FindUnitByCharaId(std::list<cChara*>& units, int nId) {
  for (cChara* lpUnit : units)
    if (lpUnit->m_nMapState[MAPSTATE_HAS_ID] && lpUnit->m_nMapState[MAPSTATE_ID] == nId) return lpUnit;
  return nullptr;
}

void cMapBoard::SetUnitCell(cChara* lpUnit, int x, int y) {
  lpUnit->m_nMapState[MAPSTATE_X] = x;
  lpUnit->m_nMapState[MAPSTATE_Y] = y;
  if (cEvent* lpEvent = OwnedEvent(lpUnit)) {
    lpEvent->m_nX = x;
    lpEvent->m_nY = y;
  }
  int c = CellOf(x, y);
  if (c >= 0) m_CellUnits[c] = lpUnit;
}

int cMapBoard::MoveUnit(cChara* lpUnit, int x, int y, const VECTOR_CLASS<int>* lpReach) {
  int c = CellOf(x, y);
  if (c < 0) return 0;
  if (lpReach && (c >= lpReach->Size() || (*lpReach)[c] < 1)) return 0;
  if (m_CellUnits[c] && m_CellUnits[c] != lpUnit) return 0;
  int nOld = CellOf(UnitX(lpUnit), UnitY(lpUnit));
  if (nOld >= 0 && m_CellUnits[nOld] == lpUnit) m_CellUnits[nOld] = nullptr;
  SetUnitCell(lpUnit, x, y);
  return 1;
}

void cMapBoard::RemoveFromCells(cChara* lpUnit) {
  for (cChara*& lpHere : m_CellUnits)
    if (lpHere == lpUnit) lpHere = nullptr;
}

int cMapBoard::RemoveUnit(cChara* lpUnit) {
  if (!lpUnit || lpUnit->m_nMapState[MAPSTATE_FIXED]) return 0;
  for (cChara*& lpHere : m_CellUnits) {
    if (lpHere != lpUnit) continue;
    lpUnit->m_nMapState[MAPSTATE_ON_MAP] = 0;
    lpUnit->m_nMapState[MAPSTATE_FIXED] = 0;
    lpHere = nullptr;
    return 1;
  }
  return 0;
}

int cMapBoard::PlaceUnit(cChara* lpUnit, int nCell) {
  if ((unsigned)m_nStartGroup >= (unsigned)g_Stage.m_GroupPos.Size() || (unsigned)nCell >= (unsigned)m_CellUnits.Size())
    return 0;
  int x = -1, y = -1;
  for (const cCellPos& p : g_Stage.m_GroupPos[m_nStartGroup].m_Cells)
    if (CellOf(p.x, p.y) == nCell) {
      x = p.x;
      y = p.y;
    }
  if (x < 0) return 0;
  cChara* lpHere = m_CellUnits[nCell];
  if (lpHere == lpUnit && lpUnit) return 1;
  // Both removals are checked first, so a refused placement moves nobody.
  bool bHereMovable = !lpHere || (lpHere->m_nKind == 0 && !lpHere->m_nMapState[MAPSTATE_FIXED]);
  bool bUnitMovable = !lpUnit || !lpUnit->m_nMapState[MAPSTATE_ON_MAP] || !lpUnit->m_nMapState[MAPSTATE_FIXED];
  if (!bHereMovable || !bUnitMovable) return 0;
  if (lpHere) RemoveUnit(lpHere);
  if (!lpUnit) return 1;
  if (lpUnit->m_nMapState[MAPSTATE_ON_MAP]) RemoveUnit(lpUnit);
  lpUnit->m_nMapState[MAPSTATE_ON_MAP] = 1;
  SetUnitCell(lpUnit, x, y);
  return 1;
}

cChara* cMapBoard::UnitAt(int x, int y) {
  int c = CellOf(x, y);
  return c < 0 ? nullptr : m_CellUnits[c];
}

int cMapBoard::FindLeaderCell() {
  for (int c = 0; c < m_CellUnits.Size(); ++c) {
    cChara* lpHere = m_CellUnits[c];
    if (lpHere && lpHere->m_nKind == 0 && lpHere->m_bLeader) return c;
  }
  return -1;
}

int cMapBoard::PlaceUnitNear(cChara* lpUnit, int x, int y, int bExact) {
  int nStart = CellOf(x, y);
  if (nStart < 0) return 0;
  if (m_CellUnits[nStart] == lpUnit) return 1;
  int bx = x, by = y;
  if (m_CellUnits[nStart]) {
    if (bExact) return 0;
    m_FreeSearch.SetAll(0);
    int nBest = 0;
    auto enter = [this, &nBest, &bx, &by](int cx, int cy, int v) {
      int c = CellOf(cx, cy);
      if (m_FreeSearch[c] > v || nBest >= v + 1) return false;
      m_FreeSearch[c] = v + 1;
      cChara* lpHere = m_CellUnits[c];
      if (!lpHere || !lpHere->IsOnMap()) {
        nBest = v + 1;
        bx = cx;
        by = cy;
      }
      return true;
    };
    Flood(x, y, 999999, enter, [](int, int, int v) { return v - 1; });
    if (nBest == 0) return 0;
  }
  SetUnitCell(lpUnit, bx, by);
  return 1;
}

void cMapBoard::BuildEnemies() {
  m_EnemyChars.clear();
  m_Enemies.clear();
  int n = 0;
  for (const cPutEnemy& p : g_Stage.m_PutEnemies)
    if (p.m_nEnemy > 0 && p.m_nEnemy < g_EnemyList.Size()) PutEnemyUnit(n++, p, 0);
}

int cMapBoard::PutEnemyUnit(int nPos, const cPutEnemy& placement, int bExact) {
  if (placement.m_nEnemy <= 0 || placement.m_nEnemy >= g_EnemyList.Size()) return 0;
  cEnemy& e = *InsertAt(&m_EnemyChars, nPos, g_EnemyList[placement.m_nEnemy]);
  e.m_nNo = placement.m_nEnemy;
  e.m_nMapState[MAPSTATE_X] = placement.m_nX;
  e.m_nMapState[MAPSTATE_Y] = placement.m_nY;
  e.m_nMapState[MAPSTATE_IN_GROUP] = placement.m_bGroup;
  e.m_nMapState[MAPSTATE_GROUP] = placement.m_bGroup ? placement.m_nGroup : 0;
  e.m_nMapState[MAPSTATE_HAS_ID] = placement.m_bCharaId;
  e.m_nMapState[MAPSTATE_ID] = placement.m_bCharaId ? placement.m_nCharaId : 0;
  e.m_nMapState[MAPSTATE_EVENT] = 0;
  e.m_MoveAI = placement.m_MoveAI;
  for (cMoveAI& ai : e.m_MoveAI)
    ai.m_lpDest = (unsigned)ai.m_nDest < (unsigned)g_Stage.m_GroupPos.Size() ? &g_Stage.m_GroupPos[ai.m_nDest] : nullptr;
  e.RebuildEnemy(m_nDifficulty);
  InsertAt<cChara*>(&m_Enemies, nPos, &e);
  if (CellOf(placement.m_nX, placement.m_nY) >= 0 && IsGroupShown(&e)) {
    e.m_nMapState[MAPSTATE_ON_MAP] = 1;
    if (PlaceUnitNear(&e, placement.m_nX, placement.m_nY, bExact)) return 1;
  }
  e.m_nMapState[MAPSTATE_ON_MAP] = 0;
  e.m_nMapState[MAPSTATE_FIXED] = 0;
  return CellOf(placement.m_nX, placement.m_nY) >= 0 && IsGroupShown(&e) ? 0 : 1;
}

int cMapBoard::AddEnemyAt(int nPos, int nEnemy, int x, int y, const VECTOR_CLASS<cMoveAI>& moveAI, int bExact) {
  cPutEnemy p;
  p.m_nEnemy = nEnemy;
  p.m_nX = x;
  p.m_nY = y;
  p.m_bGroup = p.m_nGroup = p.m_bCharaId = p.m_nCharaId = 0;
  p.m_MoveAI = moveAI;
  return PutEnemyUnit(nPos, p, bExact);
}

int cMapBoard::CopyEnemyUnit(int nPos, cChara* lpSource, int bExact) {
  const VECTOR_CLASS<cMoveAI> none;
  const cEnemy* lpEnemy = lpSource->m_nKind == 1 ? static_cast<const cEnemy*>(lpSource) : nullptr;
  if (!AddEnemyAt(nPos, lpSource->m_nNo, UnitX(lpSource), UnitY(lpSource), lpEnemy ? lpEnemy->m_MoveAI : none, bExact))
    return 0;
  cChara* lpCopy = *std::next(m_Enemies.begin(), std::min<size_t>(nPos, m_Enemies.size() - 1));
  lpCopy->m_Param[0].m_nValue = lpSource->m_Param[0].m_nValue;
  lpCopy->m_Param[1].m_nValue = lpSource->m_Param[1].m_nValue;
  lpCopy->m_Slots = lpSource->m_Slots;
  return 1;
}

cEvent* cMapBoard::OwnedEvent(cChara* lpUnit) {
  int n = lpUnit->m_nMapState[MAPSTATE_EVENT] - 1;
  return (unsigned)n < (unsigned)g_Stage.m_Events.Size() ? &g_Stage.m_Events[n] : nullptr;
}

void cMapBoard::AssignEventOwners() {
  for (cChara* lpUnit : m_Allies) lpUnit->m_nMapState[MAPSTATE_EVENT] = 0;
  for (cChara* lpUnit : m_Enemies) lpUnit->m_nMapState[MAPSTATE_EVENT] = 0;
  for (int i = 0; i < g_Stage.m_Events.Size(); ++i) {
    cEvent& event = g_Stage.m_Events[i];
    event.m_lpOwner = nullptr;
    if (!event.m_bOwned) continue;
    for (std::list<cChara*>* lpUnits : {&m_Allies, &m_Enemies})
      for (cChara* lpUnit : *lpUnits) {
        if (UnitX(lpUnit) != event.m_nX || UnitY(lpUnit) != event.m_nY) continue;
        if (event.m_lpOwner) static_cast<cChara*>(event.m_lpOwner)->m_nMapState[MAPSTATE_EVENT] = 0;
        event.m_lpOwner = lpUnit;
        lpUnit->m_nMapState[MAPSTATE_EVENT] = i + 1;
        break;
      }
  }
}

bool cMapBoard::UnitMatches(cChara* lpUnit, const cEvent& event, int nArea, int nGroupPos, int nAllyNo, int bGroup,
                            int nGroup, int bCharaId, int nCharaId) {
  if (nAllyNo != 0 && (lpUnit->m_nKind != 0 || lpUnit->m_nNo != nAllyNo)) return false;
  if (bGroup && nGroup != 0 &&
      (lpUnit->m_nKind != 1 || !lpUnit->m_nMapState[MAPSTATE_IN_GROUP] || lpUnit->m_nMapState[MAPSTATE_GROUP] != nGroup))
    return false;
  if (bCharaId && nCharaId != 0 &&
      (lpUnit->m_nKind != 1 || !lpUnit->m_nMapState[MAPSTATE_HAS_ID] || lpUnit->m_nMapState[MAPSTATE_ID] != nCharaId))
    return false;
  switch (nArea) {
    case 1:
      return IsUnitOnMap(lpUnit);
    case 2:
      return IsAtEventCell(lpUnit, event);
    case 3:
      return (unsigned)nGroupPos < (unsigned)g_Stage.m_GroupPos.Size() &&
             IsInPointList(lpUnit, g_Stage.m_GroupPos[nGroupPos].m_Cells);
    default:
      return false;
  }
}

int cMapBoard::CollectPass(std::vector<cChara*>* lpTargets, std::list<cChara*>& units, const cEvent& event, int nArea,
                           int nGroupPos, int nAllyNo, int bGroup, int nGroup, int bCharaId, int nCharaId) {
  int bFound = 0;
  for (cChara* lpUnit : units) {
    if (!UnitMatches(lpUnit, event, nArea, nGroupPos, nAllyNo, bGroup, nGroup, bCharaId, nCharaId)) continue;
    if (!lpTargets) return 1;
    lpTargets->push_back(lpUnit);
    bFound = 1;
  }
  return bFound;
}

int cMapBoard::CollectTriggerTargets(std::vector<cChara*>* lpTargets, cChara* lpActor, const cEvent& event, int nArea,
                                     int nSubject, int nGroupPos, int nAllyNo, int bGroup, int nGroup, int bCharaId,
                                     int nCharaId) {
  if (lpTargets) lpTargets->clear();
  if (nArea == 0) return 1;
  switch (nSubject) {
    case 0: {
      int bAllies = CollectPass(lpTargets, m_Allies, event, nArea, nGroupPos, 0, 0, 0, 0, 0);
      int bEnemies = CollectPass(lpTargets, m_Enemies, event, nArea, nGroupPos, 0, 0, 0, 0, 0);
      return bAllies || bEnemies;
    }
    case 1:
      return CollectPass(lpTargets, m_Allies, event, nArea, nGroupPos, nAllyNo, 0, 0, 0, 0);
    case 2:
      return CollectPass(lpTargets, m_Enemies, event, nArea, nGroupPos, 0, bGroup, nGroup, bCharaId, nCharaId);
    case 3:
    case 4:
    case 5: {
      cChara* lpUnit = nSubject == 3 ? lpActor : nSubject == 4 ? m_pLeader : static_cast<cChara*>(event.m_lpOwner);
      if (!IsUnitOnMap(lpUnit)) return 0;
      bool bMatch = nSubject == 4 ? UnitMatches(lpUnit, event, nArea, nGroupPos, nAllyNo, 0, 0, 0, 0)
                                  : UnitMatches(lpUnit, event, nArea, nGroupPos, nAllyNo, bGroup, nGroup, bCharaId,
                                                nCharaId);
      if (!bMatch) return 0;
      if (lpTargets) lpTargets->push_back(lpUnit);
      return 1;
    }
    default:
      return 0;
  }
}

int cMapBoard::IsNextToSearchTarget(int x, int y) { return std::abs(x - m_nSearchX) + std::abs(y - m_nSearchY) <= 1; }

int cMapBoard::ApproachGoal(cChara* lpEnemy, int gx, int gy) {
  int ex = UnitX(lpEnemy), ey = UnitY(lpEnemy);
  if (!PathCostTo(lpEnemy, ex, ey, gx, gy)) return 0;
  ChooseApproachCell(lpEnemy, ex, ey, gx, gy);
  return 1;
}

// The goal is the winner's cell with the system's direct approach, else the meeting
// cell of a path toward it when there is one.
int cMapBoard::AiChooseUnit(cChara* lpEnemy, const cMoveAI& ai, cChara** lppTarget) {
  *lppTarget = nullptr;
  if (ai.m_nTarget < 7 || ai.m_nTarget > 9) return 0;
  int ex = UnitX(lpEnemy), ey = UnitY(lpEnemy);
  cChara* lpWinner = nullptr;
  int nBest = -10000, mx = -1, my = -1;
  for (cChara* u : m_Enemies) {
    if (!IsUnitOnMap(u) || !IsOnMarkedCell(u, m_TerrainArea)) continue;
    if ((ai.m_nArea == 1 && !IsOnMarkedCell(u, m_Threat)) || (ai.m_nArea == 2 && !IsOnMarkedCell(u, m_AttackRange)))
      continue;
    int nRate = 0, x = -1, y = -1;
    if (ai.m_nTarget == 7) {
      if (u == lpEnemy) continue;
      int nCost = PathCost(lpEnemy, ex, ey, UnitX(u), UnitY(u), &x, &y);
      if (nCost == -1) continue;
      nRate = kStartBudget - nCost;
    } else if (ai.m_nTarget == 8) {
      nRate = u->m_Param[0].m_nBase - u->m_Param[0].m_nValue;
      if (nRate <= 0) continue;
    } else if (u != lpEnemy) {
      continue;
    }
    if (nRate > nBest) {
      nBest = nRate;
      lpWinner = u;
      mx = x;
      my = y;
    }
  }
  if (!lpWinner) return 0;
  int gx = UnitX(lpWinner), gy = UnitY(lpWinner);
  bool bDirect = g_System.m_bMoveToTargetCell != 0;
  if (!bDirect && ai.m_nTarget != 7) PathCost(lpEnemy, ex, ey, gx, gy, &mx, &my);
  if (!bDirect && mx >= 0) {
    gx = mx;
    gy = my;
  }
  if (!ApproachGoal(lpEnemy, gx, gy)) return 0;
  if (ai.m_nAction == 0) return 1;
  if (ai.m_nAction != 2) return 0;
  if (!IsOnMarkedCell(lpWinner, ai.m_nArea == 2 ? m_AttackRange : m_Threat)) return 0;
  int k = lpEnemy->FindLearnedSlot(ai.m_nSkillType, ai.m_nSkill);
  if (k < 0 || !CanTargetWithAcqSkill(lpWinner, lpEnemy, lpEnemy->m_Slots[ai.m_nSkillType][k])) return 0;
  *lppTarget = lpWinner;
  m_nSkillList = ai.m_nSkillType;
  m_nSkillSlot = k;
  return 1;
}

int cMapBoard::AiChooseGroupCell(cChara* lpEnemy, const cMoveAI& ai) {
  if (!ai.m_lpDest) return 0;
  int ex = UnitX(lpEnemy), ey = UnitY(lpEnemy);
  int nBest = -10000, gx = -1, gy = -1, mx = -1, my = -1;
  for (const cCellPos& p : ai.m_lpDest->m_Cells) {
    int c = CellOf(p.x, p.y);
    if (c < 0 || !m_TerrainArea[c] || (ai.m_nArea == 1 && !m_Reach[c]) || (ai.m_nArea == 2 && !m_AttackRange[c]))
      continue;
    int x, y;
    int nCost = PathCost(lpEnemy, ex, ey, p.x, p.y, &x, &y);
    if (nCost == -1 || kStartBudget - nCost <= nBest) continue;
    nBest = kStartBudget - nCost;
    gx = p.x;
    gy = p.y;
    mx = x;
    my = y;
  }
  if (gx < 0) return 0;
  if (!g_System.m_bMoveToTargetCell && mx >= 0) {
    gx = mx;
    gy = my;
  }
  return ApproachGoal(lpEnemy, gx, gy) && ai.m_nAction == 0;
}

int cMapBoard::CanTargetWithAcqSkill(cChara* lpTarget, cChara* lpUser, const cAcqSkill& e) {
  const cSkill* s = FindSkill(e.m_nSkillType, e.m_nSkill);
  return s && CanTargetWithSkill(lpTarget, lpUser, *s);
}

void cMapBoard::PrepareSteps(bool bFlat, bool bToTarget, int nMaxCost) {
  int nLands = g_LandList.Size();
  m_nMaxStep = 1;
  auto stepOf = [&](const cLand& land, bool bTarget) {
    int nCost = bFlat ? 1 : std::max(land.m_nMoveCost, 1);
    bool bEntered = !land.m_bImpassable && nCost <= nMaxCost && (bFlat || nCost <= m_nSearchPower || bTarget);
    if (bEntered) m_nMaxStep = std::max(m_nMaxStep, nCost);
    return bEntered ? nCost : kNoStep;
  };
  m_LandStep.resize(nLands);
  for (int l = 0; l < nLands; ++l) m_LandStep[l] = stepOf(g_LandList[l], false);
  const int nStride = g_Stage.m_nRowStride, w = g_Stage.m_nWidth, h = g_Stage.m_nHeight;
  const int nCells = std::min(g_Stage.m_Chips.Size(), m_CellUnits.Size());
  m_CellSteps.assign((size_t)(h + 2) * nStride, kOutside);
  int* lpStep = &m_CellSteps[nStride];
  const int* lpChips = g_Stage.m_Chips.m_v.data();
  for (int y = 0; y < h; ++y)
    for (int c = y * nStride, nEnd = std::min(c + w, nCells); c < nEnd; ++c)
      lpStep[c] = (unsigned)lpChips[c] < (unsigned)nLands ? m_LandStep[lpChips[c]] : kNoStep;
  int nTarget = CellOf(m_nSearchX, m_nSearchY);
  if (nTarget >= 0 && (unsigned)lpChips[nTarget] < (unsigned)nLands)
    lpStep[nTarget] = stepOf(g_LandList[lpChips[nTarget]], bToTarget);
}

int cMapBoard::FindBestBudgets(VECTOR_CLASS<int>* lpMap, int nStart, int v, int nMinBudget, const int* lpStops,
                               int nStops) {
  std::fill(lpMap->begin(), lpMap->end(), 0);
  if (v < nMinBudget || IsImpassable(nStart)) return -1;
  int* lpBest = lpMap->m_v.data();
  const int nStride = g_Stage.m_nRowStride, nMask = nStride - 1, w = g_Stage.m_nWidth;
  const int* lpStep = &m_CellSteps[nStride];
  // Cells by their budget, in buckets taken round: a step costs at most
  // m_nMaxStep, so it never lands in the bucket being emptied.
  const int nRound = m_nMaxStep + 1;
  if ((int)m_Buckets.size() < nRound) m_Buckets.resize(nRound);
  lpBest[nStart] = v + 1;
  m_Buckets[0].push_back(nStart);
  int nFound = -1, nPending = 1;
  for (int b = v, nSlot = 0; nPending > 0; --b, nSlot = nSlot + 1 < nRound ? nSlot + 1 : 0) {
    // Every cell with a larger budget is done: a stop cell's budget is final.
    for (int i = 0; i < nStops; ++i)
      if (lpBest[lpStops[i]] == b + 1) nFound = b;
    if (nFound >= 0) break;
    std::vector<int>& bucket = m_Buckets[nSlot];
    for (size_t i = 0; i < bucket.size(); ++i) {
      int c = bucket[i];
      --nPending;
      if (lpBest[c] != b + 1) continue;
      auto relax = [&](int n) {
        int k = lpStep[n], nb = b - k;
        if (k < 0 || nb < nMinBudget || nb + 1 <= lpBest[n]) return;
        lpBest[n] = nb + 1;
        int nTo = nSlot + k;
        m_Buckets[nTo < nRound ? nTo : nTo - nRound].push_back(n);
        ++nPending;
      };
      int x = c & nMask;
      relax(c - nStride);
      relax(c + nStride);
      if (x > 0) relax(c - 1);
      if (x + 1 < w) relax(c + 1);
    }
    bucket.clear();
  }
  if (nPending > 0)
    for (std::vector<int>& bucket : m_Buckets) bucket.clear();
  return nFound;
}

void cMapBoard::MarkWalkToTarget(int nStart, int nTarget, int nFloor) {
  int* lpBest = m_PathCost.m_v.data();
  const int nStride = g_Stage.m_nRowStride, nShift = g_Stage.m_nRowShift, nMask = nStride - 1;
  const int w = g_Stage.m_nWidth, tx = m_nSearchX, ty = m_nSearchY;
  const int* lpStep = &m_CellSteps[nStride];
  // The neighbours (up, down, left, right) vertically, then horizontally, each time
  // toward the target first, by where the target lies: below or above, right or
  // left; stacked last first.
  const int kOffsets[4] = {-nStride, nStride, -1, 1};
  const int kOrders[4][4] = {{2, 3, 0, 1}, {2, 3, 1, 0}, {3, 2, 0, 1}, {3, 2, 1, 0}};
  // A neighbour reached with its best budget is stacked and entered when taken,
  // unless the walk has entered it since: the order of a recursion.
  m_WalkStack.clear();
  m_WalkStack.push_back(nStart);
  while (!m_WalkStack.empty()) {
    int c = m_WalkStack.back();
    m_WalkStack.pop_back();
    if (lpBest[c] < 0) continue;
    int b = lpBest[c] - 1;
    lpBest[c] = -lpBest[c];
    if (c == nTarget) return;
    // A cell with the floor's budget leads only below it.
    if (b == nFloor) continue;
    int x = c & nMask;
    for (int d : kOrders[(ty < (c >> nShift) ? 1 : 0) | (tx < x ? 2 : 0)]) {
      if ((d == 2 && x == 0) || (d == 3 && x + 1 >= w)) continue;
      int n = c + kOffsets[d], k = lpStep[n], nb = b - k;
      if (k >= 0 && nb >= nFloor && lpBest[n] == nb + 1) m_WalkStack.push_back(n);
    }
  }
}

// The walk of the original order enters a cell once more only with a larger budget,
// and stops where the budget cannot beat the best found at the target. Only the
// arrivals with a cell's largest budget change anything: a smaller one stores less
// than that arrival does and can reach the target only with less than the best.
// Once the target is reached with its best, no arrival reaching it with less goes
// on, while each cell cheaper than it ends with its largest budget. Of the cells as
// dear as the target, those the walk over the best arrivals enters before it keep
// their cost. The cells dearer than the target are left out: no approach stops on
// them, and the walk beyond them touches only dearer cells.
int cMapBoard::PathCostTo(cChara* lpUnit, int nTargetX, int nTargetY, int nStartX, int nStartY) {
  int nStart = CellOf(nStartX, nStartY), nTarget = CellOf(nTargetX, nTargetY);
  if (nTarget < 0 || nStart < 0) return 0;
  m_nSearchX = nTargetX;
  m_nSearchY = nTargetY;
  m_nSearchPower = UnitMovePower(lpUnit);
  const cClass* lpClass = ClassOf(lpUnit);
  // A budget of 0 never beats the best, which starts at 0.
  PrepareSteps(lpClass && lpClass->m_bFly, false, kStartBudget - 1);
  int nTargetBest = FindBestBudgets(&m_PathCost, nStart, kStartBudget, 1, &nTarget, 1);
  if (nTargetBest >= 0) MarkWalkToTarget(nStart, nTarget, nTargetBest);
  // Entered by the walk (marked below 0), cheaper than the target, or left out.
  const int nKept = nTargetBest + 1;
  for (int& v : m_PathCost) v = v < 0 ? 1000000 + v : v > nKept ? 1000000 - v : 1000000;
  return m_PathCost[nTarget] < kStartBudget;
}

int cMapBoard::PathCost(cChara* lpUnit, int nTargetX, int nTargetY, int nStartX, int nStartY, int* lpOutX,
                        int* lpOutY) {
  *lpOutX = *lpOutY = -1;
  int nStart = CellOf(nStartX, nStartY), nTarget = CellOf(nTargetX, nTargetY);
  if (nTarget < 0 || nStart < 0) return 0;
  m_nSearchX = nTargetX;
  m_nSearchY = nTargetY;
  m_nSearchPower = UnitMovePower(lpUnit);
  const cClass* lpClass = ClassOf(lpUnit);
  bool bFlat = lpClass && lpClass->m_bFly;
  PrepareSteps(bFlat, true, kStartBudget);
  const int nTargetStep = m_CellSteps[g_Stage.m_nRowStride + nTarget];
  // Only the target's cost counts. The search back from the target gives the area
  // around it the unit can walk (m_PathBack), which the meeting cell needs. Every
  // arrival that raises a cell's budget goes on, so each cell ends with its largest
  // budget, whatever the order of the walk.
  int nBest = -1;
  bool bBounded = ArePathsWithinBudget();
  if (bBounded && nStart != nTarget) {
    // While no budget runs out, a best path to the target is a best path back to a
    // neighbour of the start turned round, which enters the target instead.
    int nNear[4], nCount = 0;
    if (!IsImpassable(nStart))
      for (int d = 0; d < 4; ++d) {
        int n = CellOf(nStartX + kStepX[d], nStartY + kStepY[d]);
        if (n >= 0) nNear[nCount++] = n;
      }
    int nBack = FindBestBudgets(&m_PathBack, nTarget, kStartBudget, 0, nNear, nCount);
    if (nBack >= 0) nBest = nBack - nTargetStep;
  } else {
    nBest = FindBestBudgets(&m_PathBest, nStart, kStartBudget, 0, &nTarget, 1);
    if (nBest == -1 && !bFlat) FindBestBudgets(&m_PathBack, nTarget, kStartBudget, 0, nullptr, 0);
  }
  if (bFlat) return nBest == -1 ? -1 : 1000000 - nBest;
  if (nBest != -1) return 1000000 - nBest;
  // No admissible path: the cell of the target's area nearest to the start.
  int nBestDist = INT_MAX, nBestBack = INT_MAX, nTies = 0;
  // The walk: a cell of the area is a meeting cell, the nearest to the start wins,
  // the cheaper back to the target of two as near, the first found of two alike.
  auto meet = [&](int cx, int cy, int c) {
    int nDist = std::abs(cx - nStartX) + std::abs(cy - nStartY), nBack = 1000000 - m_PathBack[c];
    if (nDist == nBestDist && nBack == nBestBack) ++nTies;
    if (nDist > nBestDist || (nDist == nBestDist && nBack >= nBestBack)) return;
    nBestDist = nDist;
    nBestBack = nBack;
    nTies = 1;
    *lpOutX = cx;
    *lpOutY = cy;
  };
  // While no budget can run out, the cells the walk meets do not depend on its
  // order: a breadth-first pass finds them, and only a tie needs the walk.
  if (!bBounded || !FindMeetingCellsBreadthFirst(nStart, meet) || nTies > 1) {
    nBestDist = nBestBack = INT_MAX;
    *lpOutX = *lpOutY = -1;
    m_PathSeen.SetAll(0);
    auto enterMeet = [&](int cx, int cy, int b) {
      int c = CellOf(cx, cy);
      if (m_PathSeen[c]) return false;
      m_PathSeen[c] = 1;
      if (b < 0) return false;
      if (m_PathBack[c] <= 0) return true;
      meet(cx, cy, c);
      return false;
    };
    auto stepMeet = [this](int, int, int nx, int ny, int b) { return b - TerrainCost(CellOf(nx, ny)); };
    DirectedFlood(nStartX, nStartY, kStartBudget, nTargetX, nTargetY, enterMeet, stepMeet);
  }
  if (*lpOutX < 0) return 99999;
  int nMeet = CellOf(*lpOutX, *lpOutY);
  // The search from the meeting cell to the target: the best path back from the
  // target turned round, which enters the target instead of the meeting cell.
  if (nMeet == nTarget)
    nBest = kStartBudget;
  else if (bBounded)
    nBest = m_PathBack[nMeet] - 1 + TerrainCost(nMeet) - nTargetStep;
  else
    nBest = FindBestBudgets(&m_PathBest, nMeet, kStartBudget, 0, &nTarget, 1);
  return nBest == -1 ? 99999 : 1100000 - nBest;
}

bool cMapBoard::ArePathsWithinBudget() const {
  int nMaxCost = 1;
  for (const cLand& land : g_LandList) nMaxCost = std::max(nMaxCost, land.m_nMoveCost);
  return (long long)m_PathSeen.Size() * nMaxCost <= kStartBudget;
}

template <class MEET>
bool cMapBoard::FindMeetingCellsBreadthFirst(int nStart, MEET meet) {
  std::fill(m_PathSeen.begin(), m_PathSeen.end(), 0);
  int* lpSeen = m_PathSeen.m_v.data();
  const int* lpBack = m_PathBack.m_v.data();
  const int nStride = g_Stage.m_nRowStride, nShift = g_Stage.m_nRowShift, nMask = nStride - 1;
  const int w = g_Stage.m_nWidth;
  const int* lpStep = &m_CellSteps[nStride];
  lpSeen[nStart] = 1;
  if (lpBack[nStart] > 0) return false;
  m_CellQueue.clear();
  m_CellQueue.push_back(nStart);
  auto visit = [&](int n) {
    if (lpStep[n] == kOutside || lpSeen[n]) return;
    lpSeen[n] = 1;
    if (lpBack[n] > 0)
      meet(n & nMask, n >> nShift, n);
    else
      m_CellQueue.push_back(n);
  };
  for (size_t i = 0; i < m_CellQueue.size(); ++i) {
    int c = m_CellQueue[i], x = c & nMask;
    visit(c - nStride);
    visit(c + nStride);
    if (x > 0) visit(c - 1);
    if (x + 1 < w) visit(c + 1);
  }
  return true;
}

void cMapBoard::ChooseApproachCell(cChara* lpUnit, int x, int y, int nGoalX, int nGoalY) {
  if (CellOf(x, y) < 0) return;
  m_nSearchX = nGoalX;
  m_nSearchY = nGoalY;
  m_nSearchPower = UnitMovePower(lpUnit);
  const cClass* lpClass = ClassOf(lpUnit);
  bool bFlat = lpClass && lpClass->m_bFly;
  int nBestCost = kStartBudget, nBestSkew = kStartBudget;
  // A cell is walked on once: a second arrival has the same budget (only the
  // arrivals with the reach's own budget go on) and finds the same.
  m_PathSeen.SetAll(0);
  auto enter = [&](int cx, int cy, int b) {
    int c = CellOf(cx, cy);
    if (m_Reach[c] <= 0 || m_Reach[c] > b + 1 || m_PathSeen[c]) return false;
    m_PathSeen[c] = 1;
    cChara* lpHere = m_CellUnits[c];
    if (lpHere && lpHere != lpUnit && lpHere->IsOnMap()) return true;
    int nCost = IsNextToSearchTarget(cx, cy) ? 1 : m_PathCost[c];
    int nSkew = std::abs(std::abs(cx - nGoalX) - std::abs(cy - nGoalY));
    if (nCost < nBestCost || (nCost == nBestCost && nSkew < nBestSkew)) {
      nBestCost = nCost;
      nBestSkew = nSkew;
      lpUnit->m_nAiDestX = cx;
      lpUnit->m_nAiDestY = cy;
    }
    return true;
  };
  auto step = [&](int fx, int fy, int nx, int ny, int b) {
    cChara* lpHere = m_CellUnits[CellOf(fx, fy)];
    if (lpHere && lpHere != lpUnit && lpHere->IsOnMap() && nx == nGoalX && ny == nGoalY) return kNotEntered;
    if (bFlat) return b - 1;
    int nCost = TerrainCost(CellOf(nx, ny));
    return nCost <= m_nSearchPower ? b - nCost : kNotEntered;
  };
  DirectedFlood(x, y, m_nSearchPower, nGoalX, nGoalY, enter, step);
}
