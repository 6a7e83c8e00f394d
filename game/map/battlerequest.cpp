#include "game/map/battlerequest.h"

cBattleRequest g_BattleRequest;

void cBattleRequest::SetTraining(cFriend* lpAllyA, cFriend* lpAllyB, cEnemy* lpEnemyA, cEnemy* lpEnemyB) {
  m_nKind = BATTLE_KIND_TRAINING;
  m_pAllyA = lpAllyA;
  m_pAllyB = lpAllyB;
  m_pEnemyA = lpEnemyA;
  m_pEnemyB = lpEnemyB;
}

void cBattleRequest::SetTrainingAllyVsAlly(cFriend* a, cFriend* b) { SetTraining(a, b, nullptr, nullptr); }

void cBattleRequest::SetTrainingAllyVsEnemy(cFriend* a, cEnemy* b) { SetTraining(a, nullptr, nullptr, b); }

void cBattleRequest::SetTrainingEnemyVsAlly(cEnemy* a, cFriend* b) { SetTraining(nullptr, b, a, nullptr); }

void cBattleRequest::SetTrainingEnemyVsEnemy(cEnemy* a, cEnemy* b) { SetTraining(nullptr, nullptr, a, b); }

cChara* cBattleRequest::First() const {
  if (m_pAllyA) return m_pAllyA;
  return m_pEnemyA;
}

cChara* cBattleRequest::Second() const {
  if (m_pAllyB) return m_pAllyB;
  return m_pEnemyB;
}
