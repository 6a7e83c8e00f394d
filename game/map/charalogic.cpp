#include "game/map/charalogic.h"

#include "model/chara.h"

int g_bFriendListLoaded = 0;

void cChara::UpdateLevel(int bNoLearn) {}

void cChara::RecoverAll() {}

void cChara::LearnAllSkills() {}
