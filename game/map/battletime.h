// The action-time line of a battle. In time mode each unit gains action points
// every slot by agility and acts per 1000 points; in simple mode each unit gets a
// number of actions from the agility difference. A unit's schedule lists the
// slots of its predicted actions (pending) and of those taken (done).
#pragma once

class cBattleChara;

// Rebuilds both schedules from nStart: in time mode *lpLength becomes the battle
// time (scaled by the terrain); simple mode builds only from slot 0 or before,
// and sets *lpLength.
void ActionTimeSchedule(cBattleChara* lpAttacker, cBattleChara* lpInterceptor, int nStart, int* lpLength,
                        int nTerrain, int bDrop);
// Drops the pending entries, and with bDrop first the last done entry of nSlot.
void PruneSchedule(cBattleChara* lpUnit, int nSlot, int bDrop);
