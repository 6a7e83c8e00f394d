// The enemy phase: each enemy on the map in list order takes its turn, paced in
// four steps of 120 ms of wall-clock time (its reach, its move, its target, its
// action); the movement AI chooses a rule of the enemy's list, a goal and what
// follows: a move only, a battle or a recovery skill.
#include "game/map/enemyphase.h"

#include <algorithm>
#include <cstdlib>

#include "game/engine/helpers.h"
#include "game/map/battlecalc.h"
#include "game/map/battlechara.h"
#include "game/map/battlerequest.h"
#include "game/map/battletime.h"
#include "game/map/charalogic.h"
#include "game/map/mapscene.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/sceneutil.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum { ENEMY_STEP_MS = 120, SE_MAP_RECOVERY = 16, MAP_STATE_ENEMY_TURN = 30, NO_SCORE = -100000 };

int UnitX(const cChara* lpUnit) { return lpUnit->m_nMapState[MAPSTATE_X]; }
int UnitY(const cChara* lpUnit) { return lpUnit->m_nMapState[MAPSTATE_Y]; }

cEnemy* AsEnemy(cChara* lpUnit) { return lpUnit && lpUnit->m_nKind == 1 ? static_cast<cEnemy*>(lpUnit) : nullptr; }

}  // namespace

int StatusPercent(int nValue, int nMax) { return nMax == 0 ? 0 : nValue * 100 / nMax; }

// State 29.
void cMapScene::StateNextEnemy() {
  for (cChara* lpEnemy : m_Enemies) {
    if (!CanAct(lpEnemy)) continue;
    m_pSelUnit = m_pActEnemy = lpEnemy;
    SetCursorCell(&g_Cursor, UnitX(lpEnemy), UnitY(lpEnemy));
    SetState(MAP_STATE_ENEMY_TURN, 0);
    DrawMapPlain();
    return;
  }
  if (EndPhase(1)) return;
  g_Cursor.PopKeep();
  // The ally phase opens on the leader, or on the first ally left when it has fallen.
  cChara* lpFocus = IsUnitOnMap(m_pLeader) ? m_pLeader : FirstAllyOnMap();
  if (lpFocus) SetCursorCell(&g_Cursor, UnitX(lpFocus), UnitY(lpFocus));
  if (StartPhase(0)) return;
  SetState(MAP_STATE_ALLY_PHASE, 0);
  DrawMapPlain();
}

void cMapScene::DrawEnemyStep(const VECTOR_CLASS<int>* lpCells) {
  DrawMapPlain();
  if (lpCells) HighlightCells(*lpCells);
  DrawAccessory(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY, 32, 32, 0, 32);
}

// State 30.
void cMapScene::EnemyTurn() {
  cChara* lpEnemy = m_pActEnemy;
  if (!lpEnemy) {
    SetState(MAP_STATE_NEXT_ENEMY, 0);
    return;
  }
  if (m_nSubState == 0) {
    m_pTarget = nullptr;
    SetCursorFromView(&g_Cursor);
    if (IsAutoBattle()) lpEnemy->CheckActiveSkill();
    int x = UnitX(lpEnemy), y = UnitY(lpEnemy);
    ComputeTerrainArea(lpEnemy, x, y);
    ComputeReach(lpEnemy, x, y);
    ComputeThreatArea(lpEnemy, x, y);
    ComputeAttackRange(lpEnemy, x, y, 1);
    StartTimer();
    m_nSubState = 1;
  }
  bool bDue = ElapsedTime() >= ENEMY_STEP_MS;
  switch (m_nSubState) {
    case 1:
      if (!bDue) return DrawEnemyStep(&m_Reach);
      m_pTarget = RunMoveAI(lpEnemy);
      MoveUnit(lpEnemy, lpEnemy->m_nAiDestX, lpEnemy->m_nAiDestY, &m_Reach);
      SetCursorCell(&g_Cursor, UnitX(lpEnemy), UnitY(lpEnemy));
      SetCursorFromView(&g_Cursor);
      break;
    case 2:
      if (!bDue) return DrawEnemyStep(nullptr);
      if (m_pTarget) {
        SetCursorCell(&g_Cursor, UnitX(m_pTarget), UnitY(m_pTarget));
        ComputeAttackRange(lpEnemy, UnitX(m_pTarget), UnitY(m_pTarget), m_nAiAction == 1);
      }
      break;
    case 3:
      if (!bDue) return DrawEnemyStep(m_pTarget ? &m_AttackRange : nullptr);
      break;
    case 4:
      if (!bDue) return DrawEnemyStep(nullptr);
      if (ExecuteAiAction(lpEnemy, m_pTarget)) {
        SetState(MAP_STATE_BATTLE_START, 0);
        return;
      }
      if (EndUnitAction(lpEnemy)) return;
      g_Cursor.PopKeep();
      SetState(MAP_STATE_NEXT_ENEMY, 0);
      return DrawEnemyStep(nullptr);
    default:
      return;
  }
  StartTimer();
  ++m_nSubState;
  DrawEnemyStep(nullptr);
}

// The conditions of a move-AI rule, in the order they are tested.
namespace {
struct MOVE_COND {
  int cMoveAI::*lpSwitch;
  bool (cMapScene::*lpHolds)(cChara*, const cMoveAI&);
};
}  // namespace

bool cMapScene::GroupHasAllyNear(cChara* lpEnemy, const cMoveAI&) {
  int g = lpEnemy->m_nMapState[MAPSTATE_GROUP];
  if (!lpEnemy->m_nMapState[MAPSTATE_IN_GROUP] || (unsigned)g >= (unsigned)m_GroupAreas.Size()) return false;
  const VECTOR_CLASS<int>& area = m_GroupAreas[g];
  for (int c = 0; c < area.Size() && c < m_CellUnits.Size(); ++c) {
    cChara* lpHere = m_CellUnits[c];
    if (area[c] && IsUnitOnMap(lpHere) && lpHere->m_nKind == 0) return true;
  }
  return false;
}

bool cMapScene::EnemyHasActed(cChara* lpEnemy, const cMoveAI&) {
  cEnemy* lpSelf = AsEnemy(lpEnemy);
  return lpSelf && lpSelf->m_bHasMoved;
}

bool cMapScene::StatusCondHolds(cChara* lpEnemy, const cMoveAI& ai) {
  const cParam& p = lpEnemy->m_Param[ai.m_nStatusKind == 1 ? 1 : 0];
  int nValue = ai.m_bStatusPercent ? StatusPercent(p.m_nValue, p.m_nBase) : p.m_nValue;
  return CompareByOp(nValue, ai.m_nStatusValue, ai.m_nStatusCompare);
}

bool cMapScene::GValCondHolds(cChara*, const cMoveAI& ai) {
  int n = ai.m_nGVal;
  int nValue = (unsigned)n < (unsigned)g_Party.m_GVal.Size() ? g_Party.m_GVal[n] : 0;
  return CompareByOp(nValue, ai.m_nGValValue, ai.m_nGValCompare);
}

int cMapScene::IsMoveAiTaken(cChara* lpEnemy, const cMoveAI& ai) {
  static const MOVE_COND kConds[] = {
      {&cMoveAI::m_bGroupAlly, &cMapScene::GroupHasAllyNear},
      {&cMoveAI::m_bActed, &cMapScene::EnemyHasActed},
      {&cMoveAI::m_bStatusCond, &cMapScene::StatusCondHolds},
      {&cMoveAI::m_bGValCond, &cMapScene::GValCondHolds},
  };
  if (!ai.m_bHasCond || (ai.m_bLatch && ai.m_bSatisfied)) return 1;
  bool bAll = ai.m_nJudge == 0;
  for (const MOVE_COND& cond : kConds) {
    if (!(ai.*cond.lpSwitch)) continue;
    bool v = (this->*cond.lpHolds)(lpEnemy, ai);
    if (bAll && !v) return 0;
    if (!bAll && v) return 1;
  }
  return bAll;
}

cChara* cMapScene::RunMoveAI(cChara* lpEnemy) {
  if (cEnemy* lpSelf = AsEnemy(lpEnemy)) {
    for (cMoveAI& ai : lpSelf->m_MoveAI) {
      if (!IsMoveAiTaken(lpEnemy, ai)) continue;
      ai.m_bSatisfied = 1;
      if (ai.m_nAction == 2) {
        int k = lpEnemy->FindLearnedSlot(ai.m_nSkillType, ai.m_nSkill);
        if (k < 0 || !IsMapSkillUsable(lpEnemy, lpEnemy->m_Slots[ai.m_nSkillType][k])) continue;
      }
      cChara* lpTarget = nullptr;
      int bFound = 0;
      if (ai.m_nTarget >= 0 && ai.m_nTarget <= 6)
        bFound = ChooseAiTarget(lpEnemy, ai, &lpTarget);
      else if (ai.m_nTarget >= 7 && ai.m_nTarget <= 9)
        bFound = AiChooseUnit(lpEnemy, ai, &lpTarget);
      else if (ai.m_nTarget == 10)
        bFound = AiChooseGroupCell(lpEnemy, ai);
      if (!bFound) continue;
      m_nAiAction = ai.m_nAction;
      lpSelf->m_bHasMoved = 1;
      return lpTarget;
    }
  }
  m_nAiAction = 0;
  lpEnemy->m_nAiDestX = UnitX(lpEnemy);
  lpEnemy->m_nAiDestY = UnitY(lpEnemy);
  return nullptr;
}

int cMapScene::ChooseAiTarget(cChara* lpEnemy, const cMoveAI& ai, cChara** lppTarget) {
  *lppTarget = nullptr;
  cChara* lpBest = nullptr;
  int nBest = NO_SCORE;
  bool bNeedsAttack = IsAutoBattle() && ai.m_nAction == 1;
  for (cChara* g : m_Allies) {
    if (!IsUnitOnMap(g) || !IsOnMarkedCell(g, m_TerrainArea)) continue;
    if ((ai.m_nArea == 1 && !IsOnMarkedCell(g, m_Threat)) || (ai.m_nArea == 2 && !IsOnMarkedCell(g, m_AttackRange)))
      continue;
    if (bNeedsAttack && !lpEnemy->HasUsableKind0Skill() && !lpEnemy->HasUsableKind1Skill()) continue;
    int nScore = NO_SCORE;
    switch (ai.m_nTarget) {
      case 0: {
        int x, y;
        int nCost = PathCost(lpEnemy, UnitX(lpEnemy), UnitY(lpEnemy), UnitX(g), UnitY(g), &x, &y);
        if (nCost == -1) continue;
        nScore = 999999 - nCost;
        break;
      }
      case 1:
      case 2:
      case 3:
        if (!RateByBattle(lpEnemy, g, ai, &nScore)) continue;
        break;
      case 4:
        nScore = -g->m_Param[0].m_nValue;
        break;
      case 5:
        if (g->m_bLeader) lpBest = g;
        continue;
      case 6:
        nScore = rand() % 10001;
        break;
      default:
        continue;
    }
    if (nScore > nBest) {
      nBest = nScore;
      lpBest = g;
    }
  }
  if (!lpBest || !ApproachGoal(lpEnemy, UnitX(lpBest), UnitY(lpBest))) return 0;
  if (ai.m_nAction == 0) return 1;
  if (ai.m_nAction != 1 || !IsOnMarkedCell(lpBest, ai.m_nArea == 2 ? m_AttackRange : m_Threat)) return 0;
  *lppTarget = lpBest;
  return 1;
}

int cMapScene::ExecuteAiAction(cChara* lpEnemy, cChara* lpTarget) {
  if (m_nAiAction == 1 && lpTarget) {
    g_BattleRequest = cBattleRequest();
    g_BattleRequest.m_nKind = BATTLE_KIND_MAP;
    g_BattleRequest.m_pAllyChara = lpTarget;
    g_BattleRequest.m_pEnemy = m_pActEnemy;
    g_BattleRequest.m_nTerrain = MapLayerAt(UnitX(lpTarget), UnitY(lpTarget));
    g_BattleRequest.m_bAllyAttacks = m_bAllyPhase;
    return 1;
  }
  if (m_nAiAction == 2 && lpTarget && (unsigned)m_nSkillList < (unsigned)lpEnemy->m_Slots.Size() &&
      (unsigned)m_nSkillSlot < (unsigned)lpEnemy->m_Slots[m_nSkillList].Size()) {
    if (UseLearnedSkill(lpTarget, lpEnemy, &lpEnemy->m_Slots[m_nSkillList][m_nSkillSlot])) RequestSe(SE_MAP_RECOVERY);
  }
  return 0;
}

int cMapScene::PrepareAiAction(cBattleCalc* lpCalc, cBattleChara* lpAttacker, cBattleChara* lpDefender,
                               int nTerrain, const cBattleAI* lpAi, int nTypeFilter) {
  cChara* lpChara = lpAttacker->m_pChara;
  if (!lpChara) return 0;
  int nList = 0, nSkill = 0;
  int nAction = lpAi ? lpAi->m_nAction : BATTLE_ACT_ATTACK;
  if (IsAutoBattle()) {
    cAcqSkill* lpActive = lpChara->GetActiveSkillEntry();
    if (!lpActive || !lpChara->IsSkillUsableNow(lpChara->GetActiveSkillList(), *lpActive)) return 0;
    nList = lpChara->GetActiveSkillList();
    nSkill = lpActive->m_nSkill;
  } else if (nAction == BATTLE_ACT_ATTACK) {
    if ((unsigned)lpChara->m_nClass >= (unsigned)g_ClassList.Size()) return 0;
    nList = g_ClassList[lpChara->m_nClass].m_nAttackType;
    nSkill = g_ClassList[lpChara->m_nClass].m_nAttackSkill;
  } else if (nAction == BATTLE_ACT_SKILL || nAction == BATTLE_ACT_QUICK) {
    nList = lpAi->m_nSkillType;
    nSkill = lpAi->m_nSkill;
  } else {
    return 0;  // the battle AI's rules know no other action
  }
  int nSlot = lpChara->FindLearnedSlot(nList, nSkill);
  if (nSlot < 0) return 0;
  if (!IsAutoBattle()) {
    if (nAction != BATTLE_ACT_ATTACK && !lpChara->IsSkillUsableNow(nList, lpChara->m_Slots[nList][nSlot])) return 0;
    const cSkill* s = FindSkill(nList, nSkill);
    int nKind = s ? s->m_nKind : -1;
    bool bFits = nTypeFilter == 0 || (nTypeFilter == 1 && nKind == 0) || (nTypeFilter == 2 && nKind == 1) ||
                 (nTypeFilter == 3 && (nKind == 0 || nKind == 1));
    if (!bFits) return 0;
  }
  cBattleChara* lpAlly = lpAttacker->m_nSide == BATTLE_SIDE_ALLY ? lpAttacker : lpDefender;
  cBattleChara* lpEnemy = lpAlly == lpAttacker ? lpDefender : lpAttacker;
  lpCalc->Setup(lpAlly, lpEnemy, lpAttacker, lpDefender, nTerrain, BATTLE_ACT_SKILL, 0, nList, nSkill);
  return 1;
}

int cMapScene::PrepareAiActionFor(cBattleCalc* lpCalc, cBattleChara* lpAttacker, cBattleChara* lpDefender,
                                  int nTerrain, const cBattleAI& ai, int nTypeFilter) {
  return PrepareAiAction(lpCalc, lpAttacker, lpDefender, nTerrain, &ai, nTypeFilter);
}

int cMapScene::PrepareDefaultAction(cBattleCalc* lpCalc, cBattleChara* lpAttacker, cBattleChara* lpDefender,
                                    int nTerrain) {
  return PrepareAiAction(lpCalc, lpAttacker, lpDefender, nTerrain, nullptr, 0);
}

namespace {

// Sums of the rated actions: hit and critical as chances 0..1, the damage.
struct AI_RATING {
  double dHit = 0, dCrit = 0;
  int nDamage = 0, nCount = 0;
  void Add(const cBattleCalc& calc) {
    dHit += std::min(calc.m_nHitRate / 100.0, 1.0);
    dCrit += std::min(calc.m_nCritRate / 100.0, 1.0);
    nDamage += calc.m_nEffectValue;
    ++nCount;
  }
};

}  // namespace

int cMapScene::RateByBattle(cChara* lpEnemy, cChara* lpAlly, const cMoveAI& ai, int* lpScore) {
  cEnemy* lpSelf = AsEnemy(lpEnemy);
  if (!lpSelf) return 0;
  int nTerrain = MapLayerAt(UnitX(lpAlly), UnitY(lpAlly));
  cBattleChara ally, enemy;
  ally.m_nSide = BATTLE_SIDE_ALLY;
  enemy.m_nSide = BATTLE_SIDE_ENEMY;
  ally.SetFromChara(lpAlly);
  enemy.SetFromEnemy(lpSelf);
  ApplyTerrainStats(&ally, nTerrain, nullptr);
  ApplyTerrainStats(&enemy, nTerrain, nullptr);
  cBattleCalc calc;
  AI_RATING r;
  if (IsAutoBattle()) {
    if (!PrepareDefaultAction(&calc, &enemy, &ally, nTerrain)) return 0;
    r.Add(calc);
  } else {
    // Behaviour 1 rates physical attacks first, 2 magic first, 3 both at once.
    const int kFilters[3][2] = {{1, 2}, {2, 1}, {3, 0}};
    for (int nFilter : kFilters[ai.m_nTarget - 1]) {
      if (nFilter == 0 || r.nCount > 0) break;
      for (const cBattleAI& rule : lpSelf->m_BattleAI)
        if (!rule.m_bIgnoreForTarget && PrepareAiActionFor(&calc, &enemy, &ally, nTerrain, rule, nFilter)) r.Add(calc);
    }
    if (r.nCount > 0) {
      r.dHit /= r.nCount;
      r.dCrit /= r.nCount;
      r.nDamage /= r.nCount;
    } else if (PrepareAiActionFor(&calc, &enemy, &ally, nTerrain, cBattleAI(), 3)) {
      r.Add(calc);
    }
  }
  int nHp = lpAlly->m_Param[0].m_nValue;
  int nActions = CountScheduledActions(&enemy, &ally, nTerrain);
  *lpScore = r.nDamage < 0 ? r.nDamage - nHp : (int)(r.nDamage * r.dHit * (r.dCrit + 1) * nActions) - nHp;
  return 1;
}
