// The tables the game loads at start-up, from the sample project in the current
// folder, fitted as the game fits them; for the map also its first stage and the
// unit and accessory sheets (slots 48 and 11).
#pragma once
#include "game/engine/dd.h"
#include "game/scenes/party.h"
#include "model/globals.h"
#include <gtest/gtest.h>

// Allies and enemies know their index and take their class's values.
template <class T>
void FitSampleCharacters(VECTOR_CLASS<T>* lpList) {
  for (int i = 0; i < lpList->Size(); ++i) {
    (*lpList)[i].m_nNo = i;
    (*lpList)[i].ApplyClass(false);
  }
}

inline void LoadSampleTables() {
  ASSERT_TRUE(g_System.LoadFromFile("data\\database\\System.dat"));
  ASSERT_TRUE(g_Database.LoadAll());
  ASSERT_TRUE(LoadVectorFile(&g_LandList, "data\\database\\Land.dat"));
  ASSERT_TRUE(LoadSkillLists("data\\database\\Skill.dat"));
  ASSERT_TRUE(LoadVectorFile(&g_ClassList, "data\\database\\Class.dat"));
  ASSERT_TRUE(LoadVectorFile(&g_FriendList, "data\\database\\Friend.dat"));
  FitSampleCharacters(&g_FriendList);
  ASSERT_TRUE(LoadVectorFile(&g_EnemyList, "data\\database\\Enemy.dat"));
  FitSampleCharacters(&g_EnemyList);
  ASSERT_TRUE(g_WorldMap.LoadFromFile("data\\database\\WorldMap.dat"));
}

inline void LoadSampleMapTables() {
  LoadSampleTables();
  if (testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(g_Stage.LoadFromFile("data\\stg\\Default.stg2"));
  const int kSlots[] = {11, 48};
  ASSERT_TRUE(DDLoadSurfaceTable(g_Surfaces, kSlots, 2));
}
