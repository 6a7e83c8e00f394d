// A stage of the given size with no background, events or enemies, for map
// scene tests that build what they need in code.
#pragma once
#include "model/globals.h"

inline void MakeEmptyStage(int nWidth, int nHeight) {
  g_Database.m_Backs.Clear();
  g_Stage = cStage();
  g_Stage.Resize(nWidth, nHeight);
  g_Stage.m_Events.Clear();
  g_Stage.m_PutEnemies.Clear();
}
