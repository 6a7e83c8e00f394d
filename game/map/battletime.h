// The action-time line of a battle. In time mode each unit gains action points
// every slot by agility and acts per 1000 points; in simple mode each unit gets a
// number of actions from the agility difference. A unit's schedule lists the
// slots of its predicted actions (pending) and of those taken (done).
#pragma once

class cBattleChara;

// The attacking and intercepting sides at a battle's start: their flags and first
// action points.
void SetBattleSides(cBattleChara* lpAttacker, cBattleChara* lpInterceptor);
// The attacker's actions in a battle of the two on the terrain (both set up as the
// sides and scheduled from slot 0).
int CountScheduledActions(cBattleChara* lpAttacker, cBattleChara* lpInterceptor, int nTerrain);
// Rebuilds both schedules from nStart: in time mode *lpLength becomes the battle
// time (scaled by the terrain); simple mode builds only from slot 0 or before,
// and sets *lpLength.
void ActionTimeSchedule(cBattleChara* lpAttacker, cBattleChara* lpInterceptor, int nStart, int* lpLength,
                        int nTerrain, int bDrop);
// Drops the pending entries, and with bDrop first the last done entry of nSlot.
void PruneSchedule(cBattleChara* lpUnit, int nSlot, int bDrop);
