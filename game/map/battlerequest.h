// The battle request: what the map or a training battle asks of the battle scene.
// The first combatant is ally A, or enemy A when there is no ally A; the second
// ally B, or else enemy B.
#pragma once
#include "base/container.h"
#include "model/chara.h"

enum { BATTLE_KIND_MAP = 0, BATTLE_KIND_TRAINING = 1 };

class cBattleRequest {
 public:
  int m_nKind = BATTLE_KIND_MAP;
  cFriend* m_pAllyA = nullptr;
  cFriend* m_pAllyB = nullptr;
  cEnemy* m_pEnemyA = nullptr;
  cEnemy* m_pEnemyB = nullptr;
  int m_nLand = 0;        // row of g_LandList
  int m_nLandIndex = 0;   // the training terrain choice, 0 random
  VECTOR_CLASS<int> m_LandList;
  int m_nWinsNeeded = 0;
  int m_nFirstSide = 0;   // the side that acts first
  int m_nWins[2] = {};

  // A training battle between the two combatants; the other two are cleared.
  void SetTrainingAllyVsAlly(cFriend* a, cFriend* b);
  void SetTrainingAllyVsEnemy(cFriend* a, cEnemy* b);
  void SetTrainingEnemyVsAlly(cEnemy* a, cFriend* b);
  void SetTrainingEnemyVsEnemy(cEnemy* a, cEnemy* b);
  cChara* First() const;
  cChara* Second() const;

 private:
  void SetTraining(cFriend* lpAllyA, cFriend* lpAllyB, cEnemy* lpEnemyA, cEnemy* lpEnemyB);
};

extern cBattleRequest g_BattleRequest;
