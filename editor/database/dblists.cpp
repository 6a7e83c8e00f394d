// The list controls of the database pages, compiled for every element type they
// edit.
#include "framework/ctrl_list.h"
#include "model/ai.h"
#include "model/chara.h"
#include "model/dbtables.h"
#include "model/land.h"
#include "model/skill.h"
#include "model/system.h"
#include "model/worldmap.h"

template class CTRL_LIST_CLASS<int>;
template class CTRL_LIST_CLASS<VECTOR_CLASS<int>>;
template class CTRL_LIST_CLASS<cClass>;
template class CTRL_LIST_CLASS<cOrgSlotList>;
template class CTRL_LIST_CLASS<cSlot>;
template class CTRL_LIST_CLASS<cCompatiType>;
template class CTRL_LIST_CLASS<cInfl>;
template class CTRL_LIST_CLASS<cEffectAnimPat>;
template class CTRL_LIST_CLASS<cEffectAnim>;
template class CTRL_LIST_CLASS<cCharaAnimPat>;
template class CTRL_LIST_CLASS<cCharaAnim>;
template class CTRL_LIST_CLASS<cEdBack>;
template class CTRL_LIST_CLASS<cEdBgm>;
template class CTRL_LIST_CLASS<cEnemy>;
template class CTRL_LIST_CLASS<cBattleAI>;
template class CTRL_LIST_CLASS<cBattleAICond>;
template class CTRL_LIST_CLASS<cFriend>;
template class CTRL_LIST_CLASS<cLearnSkill>;
template class CTRL_LIST_CLASS<cEdHelp>;
template class CTRL_LIST_CLASS<cEdHelpText>;
template class CTRL_LIST_CLASS<cLand>;
template class CTRL_LIST_CLASS<cEdPicture>;
template class CTRL_LIST_CLASS<cPtVal>;
template class CTRL_LIST_CLASS<cAcqCond>;
template class CTRL_LIST_CLASS<cCateg>;
template class CTRL_LIST_CLASS<cSkillList>;
template class CTRL_LIST_CLASS<cEdSound>;
template class CTRL_LIST_CLASS<cWorldChip>;
template class CTRL_LIST_CLASS<cElem>;
template class CTRL_LIST_CLASS<cSkill>;
