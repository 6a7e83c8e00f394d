// The event actions that change numbers and possessions, as executors that take
// the action alone: the map's action handlers call them, and a new game runs its
// start event through g_StartEventExecutors, where no map, running event or unit
// exists. They fill the party's text slots BEFORE, CHANGE, INC, AFTER, SKILL and
// CHARA that messages show.
#pragma once
#include <string>

#include "model/event.h"
#include "model/eventvocab.h"

class cChara;

// An executor finishes in one call and returns 1, also when it had nothing to do.
typedef int (*EVENT_EXECUTOR)(const cEventAct& act);

int ExecCreaseGVal(const cEventAct& act);       // common variable P0 (operator P1, operand P2)
int ExecChangeBgm(const cEventAct& act);        // scene P0's music := P1
int ExecStatusNoUnit(const cEventAct& act);     // the status action without a unit
int ExecCreaseSalt(const cEventAct& act);       // money + P0
int ExecCreaseStock(const cEventAct& act);      // stock of skill (P0, P1) + P2
int ExecAddShopSkill(const cEventAct& act);     // shop goods: skill (P0, P1), unlimited P2 or + P3
int ExecGetRandomSkill(const cEventAct& act);   // P4 skills of list P0 with a rank in P1..P2
int ExecChangeFriendShop(const cEventAct& act); // ally P0 into (P1 > 0) or out of the hire list
int ExecChangeParty(const cEventAct& act);      // ally P0 joins (P1 > 0) or leaves the party

// By action kind; null for the kinds a start event may not hold.
extern const EVENT_EXECUTOR g_StartEventExecutors[EACT_COUNT];

// Runs the actions of the event's first page in order through the executors;
// an action of a kind without one is skipped.
void RunStartEvent(const cEvent& event);

// The status action for one unit (null for none): the left side (P0 0 the unit's
// HP or SP, 1 a variable), operator P5, the operand by P6 (0 constant, 1 random,
// 2 the unit's HP or SP, 3 a variable), P14 percent. lpEventVal is the running
// event's variable, null without one. False when the operand is a unit's status
// and there are several units.
bool EvalStatusAction(cChara* lpUnit, const cEventAct& act, bool bSeveral, int* lpEventVal);

// The change slots as "%d" of the value before, the difference and the value
// after (bInc: INC as well).
void SetChangeTexts(int nBefore, int nAfter, bool bInc);
// The SKILL slot: the icon code of the skill's category and its name.
void SetSkillText(int nList, int nSkill);
