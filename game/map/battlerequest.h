// The battle the map or the preparation scene asks the battle scene (scene 4) for.
// The first combatant is the ally character, or the ally enemy record when there is
// none; the second the enemy character, or else the enemy record.
#pragma once

#include "base/container.h"

class cChara;
class cEnemy;
class cFriend;

enum { BATTLE_KIND_MAP = 0, BATTLE_KIND_TRAINING = 1 };

class cBattleRequest {
 public:
  int m_nKind = BATTLE_KIND_MAP;        // 0 a battle on the map, else training
  cChara* m_pAllyChara = nullptr;       // party character on the ally side
  cChara* m_pEnemyChara = nullptr;      // party character on the enemy side (training)
  cEnemy* m_pAllyEnemy = nullptr;       // enemy on the ally side when no character is
  cChara* m_pEnemy = nullptr;           // the enemy-side unit
  int m_nTerrain = 0;                   // row of g_LandList
  int m_nTrainingTerrain = 0;           // entry of the training list; 0 random
  VECTOR_CLASS<int>* m_pTrainingTerrains = nullptr;
  int m_nBoutsToWin = 0;
  int m_bAllyAttacks = 0;               // 1 when the ally side attacks
  int m_nAllyBouts = 0;
  int m_nEnemyBouts = 0;

  // A training battle between the two combatants; the other two are cleared.
  void SetTrainingAllyVsAlly(cFriend* a, cFriend* b);
  void SetTrainingAllyVsEnemy(cFriend* a, cEnemy* b);
  void SetTrainingEnemyVsAlly(cEnemy* a, cFriend* b);
  void SetTrainingEnemyVsEnemy(cEnemy* a, cEnemy* b);
  cChara* First() const;
  cChara* Second() const;

 private:
  void SetTraining(cChara* lpAllyChara, cChara* lpEnemyChara, cEnemy* lpAllyEnemy, cChara* lpEnemy);
};

extern cBattleRequest g_BattleRequest;
