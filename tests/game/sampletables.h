// The tables the game loads at start-up, from the sample project in the current
// folder, fitted as the game fits them; for the map also its first stage and the
// unit and accessory sheets (slots 48 and 11).
#pragma once
#include "game/engine/dd.h"
#include "game/scenes/party.h"
#include "game/scenes/savefile.h"
#include "game/scenes/title.h"
#include "model/globals.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"
#include <gtest/gtest.h>

#include <string>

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

// A save in slot 0 of the sample project in the folder: a new game's party with
// ally 1 as its leader, standing just below the first stage "はじまりの草原" (11, 11)
// on the world map; with bSkill the leader holds the first skill in its first
// slot. The tables, the party and the members are put back afterwards.
inline void SaveLeaderBelowTheFirstStage(const std::string& strDir, bool bSkill) {
  kit::GlobalTablesScope tables;
  cParty savedParty = g_Party;
  VECTOR_CLASS<cFriend> savedMembers = g_Members;
  kit::CurrentFolderScope in(strDir);
  LoadSampleTables();
  if (testing::Test::HasFatalFailure()) return;
  NewGame();
  ASSERT_GT(g_FriendList.Size(), 1);
  g_Members[0] = g_FriendList[1];
  ASSERT_NE(0, g_Members[0].m_nClass);
  if (bSkill) {
    ASSERT_EQ(1, g_Members[0].SetLearnedSkill(0, 0, 1, 0));
  }
  g_Party.SetLeader(0);
  g_Party.m_nWorldX = 11;
  g_Party.m_nWorldY = 12;
  EXPECT_TRUE(SaveGame(0));
  g_Party = savedParty;
  g_Members = savedMembers;
}
