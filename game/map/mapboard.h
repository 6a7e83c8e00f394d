// The units and per-cell maps of a stage: movement reach, attack range, threat,
// terrain and group areas, the cell table of units, placing and moving units,
// the stage's enemies, owned events and the units an event page's trigger names.
//
// Every search walks the cells depth first in the order up, down, left, right,
// with an explicit stack, so a large map cannot exhaust the thread's stack.
#pragma once
#include <list>
#include <vector>

#include "base/container.h"
#include "model/chara.h"
#include "model/event.h"
#include "model/stage.h"

class cHasSkill;

class cMapBoard {
 public:
  VECTOR_CLASS<int> m_Reach;        // remaining move power on arrival + 1, 0 not reachable
  VECTOR_CLASS<int> m_AttackRange;  // 2 own cell, 1 the four neighbours
  VECTOR_CLASS<int> m_Threat;
  VECTOR_CLASS<int> m_TerrainArea;
  VECTOR_CLASS<int> m_FreeSearch;   // work map of PlaceUnitNear
  VECTOR_CLASS<int> m_WalkSteps;    // work map of the threat walk
  VECTOR_CLASS<int> m_PathCost;     // path searches: budget left on arrival + 1, then costs
  VECTOR_CLASS<int> m_PathSeen;
  VECTOR_CLASS<int> m_PathBack;
  VECTOR_CLASS<VECTOR_CLASS<int>> m_GroupAreas;  // per enemy group
  VECTOR_CLASS<cChara*> m_CellUnits;             // the unit on each cell, or null
  std::list<cChara*> m_Allies;      // ally units of the stage
  std::list<cChara*> m_Enemies;     // enemy units, into m_EnemyChars
  std::list<cEnemy> m_EnemyChars;  // the stage's own copies of the enemies
  VECTOR_CLASS<int> m_GroupShown;   // per enemy group: its enemies appear
  cChara* m_pCurrentUnit = nullptr; // the unit the last search worked for
  cChara* m_pLeader = nullptr;
  int m_bAllyPhase = 1;
  int m_nStartGroup = 0;            // position group of the start cells
  int m_nDifficulty = 0;            // the party's difficulty value for new enemies
  int m_nSkillList = 0;             // the skill the movement AI chose: list and learned slot
  int m_nSkillSlot = 0;

  virtual ~cMapBoard() {}

  // Sizes every per-cell map to g_Stage and empties them and the cell table.
  void PrepareCells();
  int CellOf(int x, int y) const;  // -1 outside g_Stage

  void ComputeReach(cChara* lpUnit, int x, int y);
  void ComputeAttackRange(cChara* lpUnit, int x, int y, int bIncludeOwnCell);
  void ComputeThreatArea(cChara* lpUnit, int x, int y);
  void ComputeTerrainArea(cChara* lpUnit, int x, int y);
  int ComputeGroupArea(int nGroup);

  int IsUnitOnMap(cChara* lpUnit);
  int CanAct(cChara* lpUnit);
  int IsOpponent(cChara* lpUnit, cChara* lpOther);
  int CanTargetWithSkill(cChara* lpTarget, cChara* lpUser, const cSkill& skill);
  int IsAtEventCell(cChara* lpUnit, const cEvent& event);
  int IsInPointList(cChara* lpUnit, const VECTOR_CLASS<cCellPos>& points);
  int IsGroupShown(cChara* lpUnit);
  int IsOnMarkedCell(cChara* lpUnit, const VECTOR_CLASS<int>& cells);
  cChara* FindUnitByCharaId(std::list<cChara*>& units, int nId);

  void SetUnitCell(cChara* lpUnit, int x, int y);
  int MoveUnit(cChara* lpUnit, int x, int y, const VECTOR_CLASS<int>* lpReach);
  void RemoveFromCells(cChara* lpUnit);
  int RemoveUnit(cChara* lpUnit);
  int PlaceUnit(cChara* lpUnit, int nCell);
  cChara* UnitAt(int x, int y);
  int FindLeaderCell();
  int PlaceUnitNear(cChara* lpUnit, int x, int y, int bExact);
  void BuildEnemies();
  int PutEnemyUnit(int nPos, const cPutEnemy& placement, int bExact);
  int AddEnemyAt(int nPos, int nEnemy, int x, int y, const VECTOR_CLASS<cMoveAI>& moveAI, int bExact);
  int CopyEnemyUnit(int nPos, cChara* lpSource, int bExact);
  void AssignEventOwners();
  cEvent* OwnedEvent(cChara* lpUnit);
  // Path searches toward a goal beyond the move power. Steps
  // cost the terrain's move cost, 1 for a flying class; a terrain search enters no
  // cell costing more than the unit's move power.
  // m_PathCost := the cost from the start to every cell visited, 1000000 where not
  // visited; 1 when the target was reached, 0 when not or outside the map.
  int PathCostTo(cChara* lpUnit, int nTargetX, int nTargetY, int nStartX, int nStartY);
  // Cost + 1 from the start to the target (which is always entered); -1 for a
  // flying class that cannot reach it; without a path for a terrain class the cost
  // from the nearest meeting cell of the target's area + 100000 (99999 when none),
  // and that cell in *lpOutX, *lpOutY (else -1, -1); 0 outside the map.
  int PathCost(cChara* lpUnit, int nTargetX, int nTargetY, int nStartX, int nStartY, int* lpOutX, int* lpOutY);
  // The unit's AI destination: the free cell of its reach (m_Reach) with the
  // lowest m_PathCost (1 next to the goal), the straightest to the goal on ties.
  void ChooseApproachCell(cChara* lpUnit, int x, int y, int nGoalX, int nGoalY);
  int IsNextToSearchTarget(int x, int y);
  // The enemy's AI destination toward the goal (gx, gy); 0 when the goal's path
  // costs do not reach the enemy.
  int ApproachGoal(cChara* lpEnemy, int gx, int gy);
  // Goals of the enemy movement AI (behaviours 7-9: a unit of the enemies' own
  // side; 10: a cell of the rule's position group): the AI destination toward the
  // best candidate. The caller has computed the acting enemy's reach, attack range,
  // threat and terrain area. 1 when the rule's action follows (AiChooseUnit: with
  // the target in *lppTarget and the skill in m_nSkillList, m_nSkillSlot).
  int AiChooseUnit(cChara* lpEnemy, const cMoveAI& ai, cChara** lppTarget);
  int AiChooseGroupCell(cChara* lpEnemy, const cMoveAI& ai);
  int CanTargetWithAcqSkill(cChara* lpTarget, cChara* lpUser, const cAcqSkill& e);

  // Skills used on the map: recovery from the learned slots or the party's stock.
  // An active skill is a defined battle skill that is no weapon or armour skill.
  int IsActivatableSkill(cChara* lpUnit, const cAcqSkill& e, int bCheckUse);
  int IsMapSkillUsable(cChara* lpUnit, const cAcqSkill& e);
  int IsStockSkillUsable(cChara* lpUnit, const cHasSkill& e);
  // Tests, pays and heals; 1 once paid, whether or not the recovery took place.
  int UseMapSkill(cChara* lpTarget, cChara* lpUser, const cSkill& skill, cAcqSkill* lpLearned,
                  const cHasSkill* lpStock);
  int UseLearnedSkill(cChara* lpTarget, cChara* lpUser, cAcqSkill* lpEntry);
  int UseStockSkill(cChara* lpTarget, cChara* lpUser, const cHasSkill& e);
  // On the chance roll: both amounts at nRate percent, HP doubled on the second
  // roll, HP kept within 1..maximum and SP within 0..maximum.
  int ApplyMapRecovery(cChara* lpTarget, int nHp, int nSp, int nChance, int nDouble, int nRate);
  int CollectTriggerTargets(std::vector<cChara*>* lpTargets, cChara* lpActor, const cEvent& event, int nArea,
                            int nSubject, int nGroupPos, int nAllyNo, int bGroup, int nGroup, int bCharaId,
                            int nCharaId);

 private:
  struct FLOOD_FRAME {
    int x, y, v, nDir;
  };
  std::vector<FLOOD_FRAME> m_FloodStack;

  // Depth-first walk from (x, y) with value v: lpEnter (x, y, v) handles a cell and
  // tells whether to go on to its neighbours; lpStep (x, y, v) gives the value a
  // neighbour at (x, y) is entered with from a cell of value v.
  template <class ENTER, class STEP>
  void Flood(int x, int y, int v, ENTER lpEnter, STEP lpStep);
  // Flood with the neighbours of each cell taken vertically, then horizontally,
  // each time toward (nAimX, nAimY) first; lpStep (from x, from y, x, y, v) gives
  // a neighbour's value, or INT_MIN for a neighbour that is not entered.
  template <class ENTER, class STEP>
  void DirectedFlood(int x, int y, int v, int nAimX, int nAimY, ENTER lpEnter, STEP lpStep);
  // m_CellSteps := the step cost into each cell for the search toward (m_nSearchX,
  // m_nSearchY) with power m_nSearchPower, kNoStep where not entered, with a row
  // of kOutside above and below the stage; the target is entered whatever its cost
  // when bToTarget. m_nMaxStep := the largest step.
  void PrepareSteps(bool bFlat, bool bToTarget, int nMaxCost);
  std::vector<int> m_CellSteps;
  std::vector<int> m_LandStep;  // per terrain
  int m_nMaxStep = 1;
  // *lpMap := the largest budget (at least nMinBudget) + 1 each cell can be
  // reached with from nStart by the steps of m_CellSteps, 0 where none; stops once
  // the budget of one of the nStops cells lpStops is known, and returns it (-1 not
  // reached).
  int FindBestBudgets(VECTOR_CLASS<int>* lpMap, int nStart, int v, int nMinBudget, const int* lpStops, int nStops);
  std::vector<std::vector<int>> m_Buckets;  // its cells by budget, round
  // The directed walk from nStart over the arrivals with a cell's best budget
  // (m_PathCost: budget + 1), none below nFloor, until it enters nTarget: the
  // cells it enters are marked by negating their m_PathCost.
  void MarkWalkToTarget(int nStart, int nTarget, int nFloor);
  std::vector<int> m_WalkStack;
  VECTOR_CLASS<int> m_PathBest;
  // No path without a repeated cell runs out of the start budget on this stage.
  bool ArePathsWithinBudget() const;
  // The cells of the target's area (m_PathBack) that cells outside it lead to from
  // nStart, each given to meet (x, y, cell) once; false when nStart is in the area.
  template <class MEET>
  bool FindMeetingCellsBreadthFirst(int nStart, MEET meet);
  std::vector<int> m_CellQueue;
  int m_nSearchX = 0;  // the target of the path searches
  int m_nSearchY = 0;
  int m_nSearchPower = 0;
  int TerrainCost(int nCell) const;
  bool IsImpassable(int nCell) const;
  bool UnitMatches(cChara* lpUnit, const cEvent& event, int nArea, int nGroupPos, int nAllyNo, int bGroup,
                   int nGroup, int bCharaId, int nCharaId);
  int CollectPass(std::vector<cChara*>* lpTargets, std::list<cChara*>& units, const cEvent& event, int nArea,
                  int nGroupPos, int nAllyNo, int bGroup, int nGroup, int bCharaId, int nCharaId);
};

// Unit move power from its class; 0 for a class beyond the table.
int UnitMovePower(const cChara* lpUnit);
