#include "game/map/battlerequest.h"

#include "model/chara.h"

cBattleRequest g_BattleRequest;

void cBattleRequest::SetTraining(cChara* lpAllyChara, cChara* lpEnemyChara, cEnemy* lpAllyEnemy, cChara* lpEnemy) {
  m_nKind = BATTLE_KIND_TRAINING;
  m_pAllyChara = lpAllyChara;
  m_pEnemyChara = lpEnemyChara;
  m_pAllyEnemy = lpAllyEnemy;
  m_pEnemy = lpEnemy;
}

void cBattleRequest::SetTrainingAllyVsAlly(cFriend* a, cFriend* b) { SetTraining(a, b, nullptr, nullptr); }

void cBattleRequest::SetTrainingAllyVsEnemy(cFriend* a, cEnemy* b) { SetTraining(a, nullptr, nullptr, b); }

void cBattleRequest::SetTrainingEnemyVsAlly(cEnemy* a, cFriend* b) { SetTraining(nullptr, b, a, nullptr); }

void cBattleRequest::SetTrainingEnemyVsEnemy(cEnemy* a, cEnemy* b) { SetTraining(nullptr, nullptr, a, b); }

cChara* cBattleRequest::First() const {
  if (m_pAllyChara) return m_pAllyChara;
  return m_pAllyEnemy;
}

cChara* cBattleRequest::Second() const {
  if (m_pEnemyChara) return m_pEnemyChara;
  return m_pEnemy;
}
