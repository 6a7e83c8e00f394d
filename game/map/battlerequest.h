// The battle the map or the preparation scene asks the battle scene (scene 4) for.
#pragma once

#include "base/container.h"

class cChara;
class cEnemy;

class cBattleRequest {
 public:
  int m_nKind = 0;                      // 0 a battle on the map, else training
  cChara* m_pAllyChara = nullptr;       // party character on the ally side
  cChara* m_pEnemyChara = nullptr;      // party character on the enemy side (training)
  cEnemy* m_pAllyEnemy = nullptr;       // enemy on the ally side when no character is
  cChara* m_pEnemy = nullptr;           // the enemy-side unit of a map battle
  int m_nTerrain = 0;                   // row of g_LandList
  int m_nTrainingTerrain = 0;           // entry of the training list; 0 random
  VECTOR_CLASS<int>* m_pTrainingTerrains = nullptr;
  int m_nBoutsToWin = 0;
  int m_bAllyAttacks = 0;               // 1 when the ally side attacks
  int m_nAllyBouts = 0;
  int m_nEnemyBouts = 0;
};

extern cBattleRequest g_BattleRequest;
