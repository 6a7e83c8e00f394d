// The battle's action-time line: who acts in which time slot.
#include "game/map/battletime.h"

#include <algorithm>
#include <climits>

#include "base/log.h"
#include "game/engine/dd.h"
#include "game/engine/framerate.h"
#include "game/map/battleflow.h"
#include "model/chara.h"
#include "model/globals.h"

namespace {

enum {
  ACTION_COST = 1000,
  BAR_W = 500,
  BAR_H = 32,
  MARK_W = 4,
  MARK_Y = 32,          // the markers' row in the time picture
  MARK_CURRENT = 4,     // picture columns: ally pending, done, enemy pending, done, current (two)
  BLINK_SWITCH = 20,
  BLINK_PERIOD = 40,
  SLOT_TIME = 51,
};

void AddPoints(int* lpPoints, int nGain) { AddClamped(lpPoints, nGain, 0, INT_MAX); }

int Agility(const cBattleChara& u) { return u.m_Param[STAT_AGILITY].m_nValue; }

void Append(cBattleChara* lpUnit, int nSlot) {
  cActTimeInfo e;
  e.m_nSlot = nSlot;
  lpUnit->m_Schedule.PushBack(e);
}

void BuildTimeSchedule(cBattleChara* lpAtt, cBattleChara* lpInt, int nStart, int nLength) {
  const int gA = lpAtt->GetActionGain(Agility(*lpInt));
  const int gI = lpInt->GetActionGain(Agility(*lpAtt));
  int n = lpAtt->m_nActionPoints;
  for (int i = nStart; i < nLength; ++i) {
    if (i != nStart) AddPoints(&n, gA);
    if (n < ACTION_COST) continue;
    for (int k = n / ACTION_COST; k > 0; --k) Append(lpAtt, i);
    n %= ACTION_COST;
  }
  const VECTOR_CLASS<cActTimeInfo>& att = lpAtt->m_Schedule;
  int m = lpInt->m_nActionPoints;
  for (int g = nStart; g < nLength; ++g) {
    // With the waiting flag the intercepting side gains nothing until the
    // attacking side's first scheduled slot has passed.
    bool bWaits = g_System.m_bDefenderWaits && !lpAtt->m_bHasActed && (att.Size() == 0 || g <= att[0].m_nSlot);
    if (g != nStart && !bWaits) AddPoints(&m, gI);
    if (m < ACTION_COST) continue;
    for (int k = m / ACTION_COST; k > 0; --k) {
      // A tie goes to the attacking side: move on past the slots it uses.
      int h = g;
      for (const cActTimeInfo& e : att)
        if (e.m_nSlot == h) ++h;
      if (h < nLength) Append(lpInt, h);
    }
    m %= ACTION_COST;
  }
}

// Actions counted from the agility difference; slot 0 holds none.
void BuildSimpleSchedule(cBattleChara* lpAtt, cBattleChara* lpInt, int* lpLength) {
  const cSystem& sys = g_System;
  int d = Agility(*lpAtt) - Agility(*lpInt);
  int a = sys.m_nBaseActionCount[0];
  int b = sys.m_nBaseActionCount[1];
  // A difference step of 0 or less gives no extra action.
  if (d > 0 && sys.m_nAgilityPerAction[0] > 0) a += d / sys.m_nAgilityPerAction[0];
  if (d < 0 && sys.m_nAgilityPerAction[1] > 0) b += -d / sys.m_nAgilityPerAction[1];
  a = std::min(a, sys.m_nActionCountMax[0]);
  b = std::min(b, sys.m_nActionCountMax[1]);
  if (sys.m_nActionOrder == 0) {
    int s = 1;
    for (int t = 1; t <= 1000; ++t) {
      if (a >= t) Append(lpAtt, s++);
      if (b >= t) Append(lpInt, s++);
    }
  } else {
    for (int s = 1; s <= a; ++s) Append(lpAtt, s);
    for (int s = a + 1; s <= a + b; ++s) Append(lpInt, s);
  }
  *lpLength = a + b + 1;
}

// The first pending entry of the slot becomes done.
void MarkDone(cBattleChara* lpUnit, int nSlot) {
  for (cActTimeInfo& e : lpUnit->m_Schedule)
    if (!e.m_bDone && e.m_nSlot == nSlot) {
      e.m_bDone = 1;
      return;
    }
}

int HasPending(const cBattleChara& u, int nSlot) {
  for (const cActTimeInfo& e : u.m_Schedule)
    if (!e.m_bDone && e.m_nSlot == nSlot) return 1;
  return 0;
}

void DrawMarker(DD_SURFACE* lpDest, int x, int y, int nColumn) {
  DDBlt(lpDest, x, y, MARK_W, BAR_H, &g_Surfaces[SLOT_TIME], nColumn * MARK_W, MARK_Y, DDBLT_TRANS);
}

}  // namespace

int cBattleChara::GetActionGain(int nOtherAgility) const {
  const cSystem& sys = g_System;
  int nOwnPercent = sys.m_nAgilityPercent[m_bAttacking ? 0 : 1];
  int nOtherPercent = sys.m_nAgilityPercent[m_bAttacking ? 1 : 0];
  int nOwn = (int)((double)((m_Param[STAT_AGILITY].m_nValue + sys.m_nAgilityBase) * nOwnPercent) / 100);
  int nOther = (int)((double)((nOtherAgility + sys.m_nAgilityBase) * nOtherPercent) / 100);
  if (nOwn > 0 && nOther <= 0) return 200;
  if (nOwn <= 0 && nOther > 0) return 0;
  if (nOwn + nOther == 0) return 100;
  return (int)((double)nOwn / (nOwn + nOther) * 200);
}

void PruneSchedule(cBattleChara* lpUnit, int nSlot, int bDrop) {
  VECTOR_CLASS<cActTimeInfo>& s = lpUnit->m_Schedule;
  if (bDrop)
    for (int k = s.Size() - 1; k >= 0; --k)
      if (s[k].m_bDone && s[k].m_nSlot == nSlot) {
        s.EraseAt(k);
        break;
      }
  s.m_v.erase(std::remove_if(s.begin(), s.end(), [](const cActTimeInfo& e) { return !e.m_bDone; }), s.end());
}

void ActionTimeSchedule(cBattleChara* lpAtt, cBattleChara* lpInt, int nStart, int* lpLength, int nTerrain,
                        int bDrop) {
  if (g_System.m_nTurnSwitchMode != 0) {
    if (nStart <= 0) BuildSimpleSchedule(lpAtt, lpInt, lpLength);
    return;
  }
  int nLength = g_System.m_nBattleTime;
  if ((unsigned)nTerrain < (unsigned)g_LandList.Size() && g_LandList[nTerrain].m_nSpecialEffect == 1)
    nLength = PercentOf(nLength, g_LandList[nTerrain].m_nSpecialValue);
  *lpLength = nLength;
  PruneSchedule(lpAtt, nStart, bDrop);
  PruneSchedule(lpInt, nStart, bDrop);
  BuildTimeSchedule(lpAtt, lpInt, nStart, nLength);
}

void SetBattleSides(cBattleChara* lpAtt, cBattleChara* lpInt) {
  lpAtt->m_bAttacking = 1;
  lpAtt->m_nActionPoints = g_System.m_nInitActionValue[0];
  lpInt->m_bAttacking = 0;
  lpInt->m_nActionPoints = g_System.m_nInitActionValue[1];
}

int CountScheduledActions(cBattleChara* lpAtt, cBattleChara* lpInt, int nTerrain) {
  SetBattleSides(lpAtt, lpInt);
  int nLength = 0;
  ActionTimeSchedule(lpAtt, lpInt, 0, &nLength, nTerrain, 0);
  return lpAtt->m_Schedule.Size();
}

void cBattleFlow::Reschedule(int bDrop) {
  ActionTimeSchedule(m_pAttacker, m_pInterceptor, m_nSlot, &m_nLength, m_nTerrain, bDrop);
}

int cBattleFlow::AdvanceTime() {
  if (m_nSlot >= m_nLength) return BATTLE_TIME_OVER;
  int r = TakeAction();
  if (r) return r;
  if (++m_nSlot >= m_nLength) return BATTLE_TIME_OVER;
  if (g_System.m_nTurnSwitchMode == 0) {
    cBattleChara& a = *m_pAttacker;
    cBattleChara& i = *m_pInterceptor;
    int gI = i.GetActionGain(Agility(a));
    AddPoints(&a.m_nActionPoints, a.GetActionGain(Agility(i)));
    if (!(g_System.m_bDefenderWaits && !a.m_bHasActed)) AddPoints(&i.m_nActionPoints, gI);
  } else {
    for (cBattleChara* u : {m_pAttacker, m_pInterceptor})
      if (HasPending(*u, m_nSlot)) u->m_nActionPoints = ACTION_COST;
  }
  return TakeAction();
}

int cBattleFlow::TakeAction() {
  cBattleChara* lpActor;
  if (m_pAttacker->m_nActionPoints >= ACTION_COST) {
    lpActor = m_pAttacker;
    m_bAttackerJustActed = 1;
  } else if (m_pInterceptor->m_nActionPoints >= ACTION_COST && !m_bAttackerJustActed) {
    lpActor = m_pInterceptor;
  } else {
    m_bAttackerJustActed = 0;
    return BATTLE_NOBODY;
  }
  lpActor->m_nActionPoints -= ACTION_COST;
  MarkDone(lpActor, m_nSlot);
  lpActor->m_bHasActed = 1;
  m_bAllyActs = lpActor->m_nSide != 1;
  return m_bAllyActs ? BATTLE_ALLY_ACTS : BATTLE_ENEMY_ACTS;
}

void cBattleFlow::ShiftTime(int n, cBattleChara* lpTarget) {
  const VECTOR_CLASS<cActTimeInfo>& s = lpTarget->m_Schedule;
  int nFound = -1;
  for (int k = s.Size() - 1; k >= 0 && nFound < 0; --k)
    if (s[k].m_bDone && s[k].m_nSlot == m_nSlot) nFound = k;
  if (nFound < 0) {
    ECMSP("%s", "時間操作失敗！");
    return;
  }
  int nIndex = nFound;
  AddClamped(&nIndex, n, -1, INT_MAX);
  if (nIndex == -1)
    m_nSlot = 0;
  else if (nIndex >= s.Size())
    m_nSlot = m_nLength;
  else
    m_nSlot = s[nIndex].m_nSlot;
  for (cBattleChara* u : {m_pAttacker, m_pInterceptor}) {
    VECTOR_CLASS<cActTimeInfo>& v = u->m_Schedule;
    const int nSlot = m_nSlot;
    v.m_v.erase(std::remove_if(v.begin(), v.end(),
                               [nSlot](const cActTimeInfo& e) { return e.m_bDone && e.m_nSlot >= nSlot; }),
                v.end());
  }
}

void cBattleFlow::DrawTimeBar(DD_SURFACE* lpDest, int x, int y) {
  if (!g_System.m_bShowActionOrder) return;
  DDBlt(lpDest, x, y, BAR_W, BAR_H, &g_Surfaces[SLOT_TIME], 0, 0, DDBLT_TRANS);
  if (++m_nBarBlink >= (int)(BLINK_PERIOD * g_FrameCountFactor)) m_nBarBlink = 0;
  if (m_nLength == 0) return;
  const double dScale = (double)BAR_W / m_nLength;
  const cBattleChara* lpUnits[2] = {&m_AllyUnit, &m_EnemyUnit};
  for (int side = 0; side < 2; ++side)
    for (const cActTimeInfo& e : lpUnits[side]->m_Schedule)
      DrawMarker(lpDest, x + (int)(e.m_nSlot * dScale), y, side * 2 + (e.m_bDone ? 1 : 0));
  DrawMarker(lpDest, x + (int)(m_nSlot * dScale), y, MARK_CURRENT + (m_nBarBlink >= (int)(BLINK_SWITCH * g_FrameCountFactor) ? 1 : 0));
}
