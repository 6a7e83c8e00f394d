#include "game/scenes/party.h"

cParty g_Party;
VECTOR_CLASS<cFriend> g_Members;

cParty::cParty() { m_Bgm.Resize(5, 0); }

int cParty::AddMoney(int nDelta) { return 0; }

int cParty::AddOptPtVal(int nDelta) { return 0; }

void cParty::GiveAllSkills() {}
