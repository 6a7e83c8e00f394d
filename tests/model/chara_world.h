// A small, known database for the terrain, AI and character tests, and a scope
// that gives every table and switch those records read back as the test found it.
#pragma once
#include <string>

#include "base/log.h"
#include "model/globals.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/globals_scope.h"

namespace charaworld {

// The global tables as the test found them, and no report log afterwards.
class TablesScope : public kit::GlobalTablesScope {
 public:
  ~TablesScope() { g_ReportLogPath[0] = '\0'; }
};

inline cSkill MakeSkill(int nCategory) {
  cSkill s;
  s.m_nCategory = nCategory;
  return s;
}

// Two skill types, two classes, stat limits of 999, two elements, two rows in
// every database table, manual battle mode.
//  type 0 "剣": slot mode 0 with slot A (category 0 only) and slot B (every
//    category); categories 0 and 1 with sense rates 1.0 and 2.0; a reserve of 2.
//    Skills 1 (category 0), 2 (category 1), 3 (unused).
//  type 1 "魔法": slot mode 1 with 2 open slots; no reserve; one category, rate
//    0.5. Skills 1 and 2.
//  class 1: highest level 5; initial 20,10,5,5,5,5,5,5,5; final
//    40,10,13,9,5,21,0,5,7 (stat 6 does not grow); senses 2,1 and 3.
inline void BuildWorld() {
  g_System = cSystem();
  for (cParamInfo& p : g_System.m_vParamInfo) p.m_nMax = 999;
  g_System.m_nBattleCommandMode = 0;
  g_Database.InitDefault();

  g_SkillLists.Clear();
  cSkillList sword;
  sword.m_strName = "剣";
  sword.m_nSlotType = 0;
  sword.m_Slots.Clear();
  cSlot slotA;
  slotA.m_bAllCategs = 0;
  slotA.m_AcqConds.PushBack(cAcqCond());
  sword.m_Slots.PushBack(slotA);
  sword.m_Slots.PushBack(cSlot());
  sword.m_Categs.Clear();
  cCateg categ;
  categ.m_dRate = 1.0;
  sword.m_Categs.PushBack(categ);
  categ.m_dRate = 2.0;
  sword.m_Categs.PushBack(categ);
  sword.m_bReserve = 1;
  sword.m_nReserveCount = 2;
  sword.m_bMultiSame = 1;
  sword.m_Skills.Clear();
  sword.m_Skills.PushBack(cSkill());
  sword.m_Skills.PushBack(MakeSkill(0));
  sword.m_Skills.PushBack(MakeSkill(1));
  sword.m_Skills.PushBack(MakeSkill(0));
  sword.m_Skills[3].m_bUnused = 1;
  g_SkillLists.PushBack(sword);

  cSkillList magic;
  magic.m_strName = "魔法";
  magic.m_nSlotType = 1;
  magic.m_nFreeSlotCount = 2;
  magic.m_bReserve = 0;
  magic.m_Categs.Clear();
  categ.m_dRate = 0.5;
  magic.m_Categs.PushBack(categ);
  magic.m_Skills.Clear();
  magic.m_Skills.PushBack(cSkill());
  magic.m_Skills.PushBack(MakeSkill(0));
  magic.m_Skills.PushBack(MakeSkill(0));
  g_SkillLists.PushBack(magic);
  NumberSkillLists(&g_SkillLists);

  g_ClassList.Clear();
  g_ClassList.PushBack(cClass());
  cClass fighter;
  fighter.m_nNo = 1;
  fighter.m_nMaxLevel = 5;
  const int init[9] = {20, 10, 5, 5, 5, 5, 5, 5, 5};
  const int last[9] = {40, 10, 13, 9, 5, 21, 0, 5, 7};
  for (int i = 0; i < 9; ++i) {
    fighter.m_nInit[i] = init[i];
    fighter.m_nLast[i] = last[i];
  }
  fighter.m_Sense[0][0] = 2;
  fighter.m_Sense[0][1] = 1;
  fighter.m_Sense[1][0] = 3;
  g_ClassList.PushBack(fighter);
}

}  // namespace charaworld
