// The tables the game loads at start-up that the map reads, from the sample
// project in the current folder, with its first stage and the unit and
// accessory sheets (slots 48 and 11).
#pragma once
#include "game/engine/dd.h"
#include "game/scenes/party.h"
#include "model/globals.h"
#include <gtest/gtest.h>

inline void LoadSampleMapTables() {
  ASSERT_TRUE(g_System.LoadFromFile("data\\database\\System.dat"));
  ASSERT_TRUE(g_Database.LoadAll());
  ASSERT_TRUE(LoadVectorFile(&g_LandList, "data\\database\\Land.dat"));
  ASSERT_TRUE(LoadSkillLists("data\\database\\Skill.dat"));
  ASSERT_TRUE(LoadVectorFile(&g_ClassList, "data\\database\\Class.dat"));
  ASSERT_TRUE(LoadVectorFile(&g_EnemyList, "data\\database\\Enemy.dat"));
  for (int i = 0; i < g_EnemyList.Size(); ++i) {
    g_EnemyList[i].m_nNo = i;
    g_EnemyList[i].ApplyClass(false);
  }
  ASSERT_TRUE(g_Stage.LoadFromFile("data\\stg\\Default.stg2"));
  const int kSlots[] = {11, 48};
  ASSERT_TRUE(DDLoadSurfaceTable(g_Surfaces, kSlots, 2));
}
