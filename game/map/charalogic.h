// Game-side character logic: the operations of cChara that only the game has
// (declared with the record in model/chara.h).
#pragma once

// Set by the party loader while a save file is read: learned skills are then
// kept as stored.
extern int g_bReadingSaveFile;
// Start-up option: every ally loaded once the allies of the database are there is
// built again from its template at its level (no new random values).
extern int g_bRebuildMembers;

#include "base/container.h"

class cFriend;
// The game's last step of loading an ally (installed for every load): its learned
// skills checked against the tables, and with the rebuild option its growth built
// again from its template.
void FinishFriendLoad(cFriend* lpFriend);
// The system's battle mode 1: units fight with their active skill.
bool IsAutoBattle();
// Number of used member slots (those with a class).
int CountPartyMembers(const VECTOR_CLASS<cFriend>& members);

// Words of cChara::m_nMapState.
enum {
  MAPSTATE_ON_MAP = 0,
  MAPSTATE_FIXED = 1,
  MAPSTATE_GUEST = 2,       // made by an event from the ally table, not a party member
  MAPSTATE_JOIN_AFTER = 3,  // the guest joins the party when the stage is cleared
  MAPSTATE_ACTED = 4,
  MAPSTATE_DEAD = 5,
  MAPSTATE_X = 6,
  MAPSTATE_Y = 7,
  MAPSTATE_IN_GROUP = 8,
  MAPSTATE_GROUP = 9,
  MAPSTATE_HAS_ID = 10,
  MAPSTATE_ID = 11,
  MAPSTATE_EVENT = 12,
};
