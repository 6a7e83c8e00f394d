// States 1 to 14 of the battle scene: the time step, the player's menus, the
// automatic choice, the action's name, effect, numbers and messages, and the
// results.
#include <algorithm>

#include "game/engine/font.h"
#include "game/engine/framerate.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/engine/sound.h"
#include "game/map/battle.h"
#include "game/map/battlerequest.h"
#include "game/map/charalogic.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/sceneutil.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum { LINE = 16, LIST_ROWS = 10, BUTTON_QUIT = 8, SE_HIT = 14, SE_CRITICAL = 15 };

const INPUT_CLASS& Input() { return g_InputStates[0]; }
bool Decided() { return (Input().m_nButtons & 1) != 0; }
bool Cancelled() { return (Input().m_nButtons & 2) != 0; }

// Frames at 60 per second in this frame rate.
double Frames(int n) { return n * g_FrameCountFactor; }

// The description of the skill on the cursor's row of a choice list at y.
template <class ENTRY>
void DrawCursorDescription(int nSkillType, const VECTOR_CLASS<ENTRY>* lpRow, int y) {
  int nRow = g_Cursor.m_lpTop->m_nRow;
  if (!lpRow || (unsigned)nRow >= (unsigned)lpRow->Size()) return;
  if (const cSkill* s = FindSkill(nSkillType, (*lpRow)[nRow].m_nSkill)) s->DrawDescription(&g_BackBufferSD, 16, y - 24);
}

}  // namespace

void cBattleScene::GoState(int nState) {
  m_nState = nState;
  m_nSubState = 0;
}

bool cBattleScene::CheckTrainingQuit() {
  if (!IsTraining() || !(Input().m_nButtons & BUTTON_QUIT)) return false;
  // Quitting in the middle of a bout restores both characters as well.
  m_bTrainingQuit = 1;
  RestoreTrainingCharas(1);
  m_nNextScene = SCENE_READY;
  GoState(BATTLE_STATE_FADEOUT);
  return true;
}

int cBattleScene::ChooserState() const {
  return IsAuto() || m_pActor->m_bEnemy ? BATTLE_STATE_AUTO : BATTLE_STATE_COMMAND;
}

void cBattleScene::StartActing(cBattleChara* lpActor, cBattleChara* lpOpponent) {
  BeginTurn(lpActor);
  m_pActor = lpActor;
  m_pOpponent = lpOpponent;
  GoState(ChooserState());
}

// State 1.
void cBattleScene::StateTimeStep() {
  if (CheckTrainingQuit()) return;
  if (m_nSubState == 0) {
    g_Cursor.Reset();
    m_nWait = 0;
    m_nSubState = 1;
  }
  if (m_nSubState == 1) {
    if (++m_nWait > Frames(12)) m_nSubState = 2;
  } else {
    switch (AdvanceTime()) {
      case 0:
        m_nSubState = 1;
        break;
      case 1:
        StartActing(&m_AllyUnit, &m_EnemyUnit);
        break;
      case 2:
        StartActing(&m_EnemyUnit, &m_AllyUnit);
        break;
      default:
        BuildResults();
        GoState(BATTLE_STATE_RESULT);
        break;
    }
    if (g_System.m_nTurnSwitchMode == 0) Reschedule(0);
  }
  Draw();
}

// State 2.
void cBattleScene::StateCommand() {
  if (CheckTrainingQuit()) return;
  const VECTOR_CLASS<cCmd>& menu = g_System.m_vBattleMenu;
  const LAYOUT_RECORD& point = g_BattleLayoutCommandMenu[m_pActor->m_nSide ? 1 : 0];
  g_Cursor.MoveGrid(Input().m_nDir, point.x, point.y, 0, LINE, 1, cCmd::GetVisibleNum(menu));
  PlayCursorSe(Input().m_nDir, 2, SE_CURSOR);
  if (Decided()) {
    int nCmd = cCmd::GetCmdNum(g_Cursor.m_lpTop->m_nRow, menu);
    if (nCmd == BATTLE_ACT_QUICK && m_pActor->m_bQuickUsed) {
      RequestSe(SE_REFUSED);
      return;
    }
    RequestSe(SE_DECIDE);
    m_bQuick = nCmd == BATTLE_ACT_QUICK;
    g_Cursor.Push(0);
    GoState(BATTLE_STATE_ATTACK + nCmd);
    return;
  }
  Draw();
  DrawCommandMenu();
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cBattleScene::DrawCommandMenu() {
  const LAYOUT_RECORD& point = g_BattleLayoutCommandMenu[m_pActor->m_nSide ? 1 : 0];
  DrawCmdMenu(&g_BackBufferSD, point.x, point.y, g_System.m_vBattleMenu, 1);
}

// State 3.
void cBattleScene::StateAttackTarget() {
  if (CheckTrainingQuit()) return;
  if (m_nSubState == 0) {
    m_nActionType = BATTLE_ACT_ATTACK;
    const cClass* lpClass =
        (unsigned)m_pActor->m_nClass < (unsigned)g_ClassList.Size() ? &g_ClassList[m_pActor->m_nClass] : nullptr;
    m_nSkillType = lpClass ? lpClass->m_nAttackType : 0;
    m_nSkill = lpClass ? lpClass->m_nAttackSkill : 0;
    m_pChosenSkill = nullptr;
    m_lpAcqSkill = nullptr;
    PlaceTargetCursor();
    PrepareCalc();
    m_nSubState = 1;
  }
  if (Decided()) {
    RequestSe(SE_DECIDE);
    GoState(BATTLE_STATE_NAME);
    return;
  }
  if (CancelToState(BATTLE_STATE_COMMAND)) return;
  Draw();
  DrawActionInfo();
  DrawTargetCursor();
}

// States 4 and 5.
void cBattleScene::StateSkill() { SkillOrQuick(0); }

void cBattleScene::StateQuick() { SkillOrQuick(1); }

void cBattleScene::SkillOrQuick(int bQuick) {
  if (CheckTrainingQuit()) return;
  int nFlag = bQuick ? SKILL_SCENE_BATTLE_QUICK : SKILL_SCENE_BATTLE_SKILL;
  const LAYOUT_RECORD& point = g_BattleLayoutSkillWindow;
  if (m_nSubState == 0) {
    m_nActionType = bQuick ? BATTLE_ACT_QUICK : BATTLE_ACT_SKILL;
    m_nListCount = CountSkillListsWith(nFlag);
    m_nListTop = 0;
    if (!m_pActor->m_pChara || !SelectSkillListForChara(&m_nSkillType, nFlag, m_pActor->m_pChara)) {
      RequestSe(SE_REFUSED);
      PopToState(BATTLE_STATE_COMMAND);
      return;
    }
    m_nSubState = 1;
  }
  VECTOR_CLASS<cAcqSkill>* lpRow =
      (unsigned)m_nSkillType < (unsigned)m_pActor->m_Slots.Size() ? &m_pActor->m_Slots[m_nSkillType] : nullptr;
  if (m_nSubState == 1) {
    if (SwitchChoicePage(nFlag))
      lpRow = (unsigned)m_nSkillType < (unsigned)m_pActor->m_Slots.Size() ? &m_pActor->m_Slots[m_nSkillType] : nullptr;
    MoveChoiceCursor(point, lpRow ? lpRow->Size() : 0);
    if (Decided()) {
      int nRow = g_Cursor.m_lpTop->m_nRow;
      cAcqSkill* lpEntry = lpRow && (unsigned)nRow < (unsigned)lpRow->Size() ? &(*lpRow)[nRow] : nullptr;
      if (!lpEntry || !IsSkillUsable(m_pActor, lpEntry, bQuick)) {
        RequestSe(SE_REFUSED);
        return;
      }
      TakeChoice(lpEntry->m_nSkill, lpEntry, nullptr);
      return;
    }
    if (CancelToState(BATTLE_STATE_COMMAND)) return;
    Draw();
    m_pActor->DrawSkillWindow(&g_BackBufferSD, point.x, point.y, m_nSkillType, m_nListTop, m_nListRows, bQuick);
    DrawCursorDescription(m_nSkillType, lpRow, point.y);
    DrawBattleCharaSkillPage(&g_BackBufferSD, g_BattleLayoutSkillPage.x, g_BattleLayoutSkillPage.y, m_pActor,
                             m_nSkillType, nFlag, bQuick);
    DrawSkillListHelp(&g_BackBufferSD, point.x, point.y, m_nSkillType, m_nListRows, m_nListCount, 0, 1, 1, 0, 0);
    DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
    return;
  }
  ConfirmTarget(bQuick);
}

// State 6.
void cBattleScene::StateStock() {
  if (CheckTrainingQuit()) return;
  const int nFlag = SKILL_SCENE_BATTLE_STOCK;
  const LAYOUT_RECORD& point = g_BattleLayoutStockList;
  STOCK_LISTS& stock = g_Party.m_Stock;
  if (m_nSubState == 0) {
    m_nActionType = BATTLE_ACT_STOCK;
    m_nListCount = CountSkillListsWith(nFlag);
    m_nListTop = 0;
    if (!FindFirstStockedList(&m_nSkillType, nFlag, stock)) {
      RequestSe(SE_REFUSED);
      PopToState(BATTLE_STATE_COMMAND);
      return;
    }
    m_nSubState = 1;
  }
  VECTOR_CLASS<cHasSkill>* lpRow = (unsigned)m_nSkillType < (unsigned)stock.Size() ? &stock[m_nSkillType] : nullptr;
  if (m_nSubState == 1) {
    if (SwitchChoicePage(nFlag))
      lpRow = (unsigned)m_nSkillType < (unsigned)stock.Size() ? &stock[m_nSkillType] : nullptr;
    MoveChoiceCursor(point, lpRow ? lpRow->Size() : 0);
    if (Decided()) {
      int nRow = g_Cursor.m_lpTop->m_nRow;
      cHasSkill* lpEntry = lpRow && (unsigned)nRow < (unsigned)lpRow->Size() ? &(*lpRow)[nRow] : nullptr;
      if (!lpEntry || !IsStockUsable(m_pActor, *lpEntry)) {
        RequestSe(SE_REFUSED);
        return;
      }
      TakeChoice(lpEntry->m_nSkill, nullptr, lpEntry);
      return;
    }
    if (CancelToState(BATTLE_STATE_COMMAND)) return;
    Draw();
    if (lpRow)
      DrawSkillListOf(&g_BackBufferSD, point.x, point.y, *lpRow, m_nSkillType, m_nListTop, m_nListRows, 1, 0, 6,
                      m_pActor->m_pChara);
    DrawCursorDescription(m_nSkillType, lpRow, point.y);
    DrawStockSkillPage(&g_BackBufferSD, g_BattleLayoutStockPage.x, g_BattleLayoutStockPage.y, stock, m_nSkillType,
                       m_pActor->m_pChara, nFlag);
    DrawSkillListHelp(&g_BackBufferSD, point.x, point.y, m_nSkillType, m_nListRows, m_nListCount, 0, 1, 1, 0, 0);
    DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
    return;
  }
  ConfirmTarget(0);
}

// The page switch of the skill and stock menus: the next list with the flag; true
// when it was pressed.
bool cBattleScene::SwitchChoicePage(int nFlag) {
  if (!(Input().m_nButtons & 4)) return false;
  RequestSe(SE_SWITCH);
  SkillListNextResetSel(&m_nSkillType, &m_nListTop, &g_Cursor.m_lpTop->m_nRow, nFlag);
  return true;
}

// The list cursor over nCount entries, at most 10 rows from the row under point.
void cBattleScene::MoveChoiceCursor(const LAYOUT_RECORD& point, int nCount) {
  const INPUT_CLASS& in = Input();
  m_nListRows = std::min(nCount, (int)LIST_ROWS);
  g_Cursor.MoveList(in.m_nDir, 1, &m_nListTop, point.y + LINE, LINE, point.x, LIST_ROWS, nCount, 1, nullptr);
  PlayCursorSe(in.m_nDir, 3, SE_CURSOR);
}

// A usable entry chosen: the learned entry or the stock entry pays; the action is
// calculated and its target shown.
void cBattleScene::TakeChoice(int nSkill, cAcqSkill* lpEntry, cHasSkill* lpStock) {
  RequestSe(SE_DECIDE);
  m_nSkill = nSkill;
  m_pChosenSkill = lpEntry;
  m_lpAcqSkill = lpStock;
  PrepareCalc();
  g_Cursor.Push(0);
  PlaceTargetCursor();
  m_nSubState = 2;
}

// Sub-state 2 of the skill and stock menus: decide takes the action (a quick is
// used up for this turn), cancel goes back to the list.
void cBattleScene::ConfirmTarget(int bQuick) {
  if (Decided()) {
    RequestSe(SE_DECIDE);
    if (bQuick) m_pActor->m_bQuickUsed = 1;
    GoState(BATTLE_STATE_NAME);
    return;
  }
  if (Cancelled()) {
    RequestSe(SE_CANCEL);
    g_Cursor.Pop(1);
    m_nSubState = 1;
    return;
  }
  Draw();
  DrawActionInfo();
  DrawTargetCursor();
}

// State 7.
void cBattleScene::StateAutoAction() {
  if (CheckTrainingQuit()) return;
  ChooseAction(m_pActor, m_pOpponent);
  if (m_nActionType == BATTLE_ACT_NONE) {
    GoState(BATTLE_STATE_TIME);
    return;
  }
  PrepareCalc();
  GoState(BATTLE_STATE_NAME);
  Draw();
}

// State 8: the skill's name over the actor; a normal attack waits half as long.
void cBattleScene::StateActionName() {
  if (CheckTrainingQuit()) return;
  if (m_nSubState == 0) {
    m_nWait = 0;
    m_nSubState = 1;
  }
  Draw();
  const cSkill* lpSkill = m_nActionType == BATTLE_ACT_ATTACK ? nullptr : FindSkill(m_nSkillType, m_nSkill);
  if (lpSkill) {
    int w = (CountTextChars(lpSkill->m_strName.c_str()) + 1) * LINE;
    lpSkill->DrawNameWindow(&g_BackBufferSD, BodyCenterX(*m_pActor) - w / 2, m_pActor->m_rcBody.top - 36, m_nSkillType);
  }
  m_nWait += m_nActionType == BATTLE_ACT_ATTACK ? 2 : 1;
  if (m_nWait < Frames(60)) return;
  StartEffect();
  GoState(BATTLE_STATE_EFFECT);
}

// State 9: the actor's motion up to its hit frame, then the effect; the action
// is executed when the effect has ended.
void cBattleScene::StateEffect() {
  if (CheckTrainingQuit()) return;
  Draw();
  if (m_pActor->m_Motion.m_nAnim == 1 && m_pActor->m_Motion.m_nStep < m_pActor->m_nHitFrame) return;
  PlayEffectSe();
  if (!StepEffect()) return;
  ExecuteAction();
  GoState(BATTLE_STATE_NUMBERS);
}

// State 10.
void cBattleScene::StateDamageNumbers() {
  if (CheckTrainingQuit()) return;
  cBattleChara* lpUnits[2] = {&m_AllyUnit, &m_EnemyUnit};
  if (m_nSubState == 0) {
    for (cBattleChara* u : lpUnits) u->StartNumbers();
    if (!m_AllyUnit.m_Numbers.m_bShown && !m_EnemyUnit.m_Numbers.m_bShown) {
      GoState(BATTLE_STATE_MESSAGES);
      return;
    }
    for (cBattleChara* u : lpUnits) {
      if (u->m_nBlink <= 0) continue;
      RequestSe(u->m_bCritical ? SE_CRITICAL : SE_HIT);
      u->m_bCritical = 0;
    }
    m_nSubState = 1;
  }
  Draw();
  if (m_AllyUnit.m_nBlink > 0 || m_EnemyUnit.m_nBlink > 0) return;
  bool bEnded = false;
  for (cBattleChara* u : lpUnits)
    if (u->m_Numbers.m_bShown && u->StepNumbers(&g_BackBufferSD)) bEnded = true;
  if (bEnded) GoState(BATTLE_STATE_MESSAGES);
}

// State 11: each message for 70 frames; the first frame of one draws the scene only.
void cBattleScene::StateMessages() {
  if (CheckTrainingQuit()) return;
  if (m_Messages.m_nIndex >= m_Messages.Size()) {
    GoState(BATTLE_STATE_DEFEAT);
    return;
  }
  Draw();
  if (m_nSubState == 0) {
    m_nWait = 0;
    m_nSubState = 1;
    return;
  }
  DrawMessage();
  if (++m_nWait < Frames(70)) return;
  m_nSubState = 0;
  if (m_Messages.Next()) GoState(BATTLE_STATE_DEFEAT);
}

// State 12.
void cBattleScene::StateDefeat() {
  if (CheckTrainingQuit()) return;
  Draw();
  if (m_AllyUnit.m_nDefeated != 1 && m_EnemyUnit.m_nDefeated != 1) {
    GoState(BATTLE_STATE_AFTER);
    return;
  }
  if (m_nSubState == 0) {
    m_nSubState = 1;
    return;
  }
  for (cBattleChara* u : {&m_AllyUnit, &m_EnemyUnit})
    if (u->m_nDefeated == 1) u->m_nDefeated = 2;
  GoState(BATTLE_STATE_AFTER);
}

// State 13: after a quick the same unit chooses again; any other action ends its turn.
void cBattleScene::StateAfterAction() {
  if (CheckTrainingQuit()) return;
  Draw();
  if (m_AllyUnit.m_nDefeated || m_EnemyUnit.m_nDefeated) {
    BuildResults();
    GoState(BATTLE_STATE_RESULT);
    return;
  }
  m_Messages.Clear();
  g_Cursor.Reset();
  if (m_nActionType != BATTLE_ACT_QUICK) {
    GoState(BATTLE_STATE_TIME);
    return;
  }
  if (g_System.m_nTurnSwitchMode == 0) Reschedule(0);
  if (m_nSlot >= m_nLength) {
    BuildResults();
    GoState(BATTLE_STATE_RESULT);
    return;
  }
  GoState(m_pActor->m_bEnemy ? BATTLE_STATE_AUTO : BATTLE_STATE_COMMAND);
}

// State 14: the result pages, one per decide.
void cBattleScene::StateResult() {
  if (CheckTrainingQuit()) return;
  Draw();
  if (m_Results.m_nIndex < m_Results.Size()) {
    DrawResultMessage();
    if (!Decided()) return;
    RequestSe(SE_DECIDE);
    if (!m_Results.Next()) return;
  }
  EndResults();
}

void cBattleScene::EndResults() {
  if (!IsTraining()) {
    RenewMapChara(&m_AllyUnit);
    RenewMapChara(&m_EnemyUnit);
    // Checked on the written-back SP, so a skill the battle used up gives way.
    if (IsAuto())
      for (cBattleChara* u : {&m_AllyUnit, &m_EnemyUnit})
        if (u->m_pChara) u->m_pChara->CheckActiveSkill();
    m_nNextScene = SCENE_MAP;
  } else if (m_bTrainingQuit) {
    RestoreTrainingCharas(1);
    m_nNextScene = SCENE_READY;
  } else {
    // A decided bout restores both; a bout ended by time keeps the HP and SP.
    RestoreTrainingCharas(m_AllyUnit.m_nDefeated || m_EnemyUnit.m_nDefeated);
    PickBattleTerrain(!g_BattleRequest.m_bAllyAttacks);
    m_nNextScene = SCENE_BATTLE;
  }
  GoState(BATTLE_STATE_FADEOUT);
}

void cBattleScene::RestoreTrainingCharas(int bFull) {
  for (cBattleChara* u : {&m_AllyUnit, &m_EnemyUnit})
    if (u->m_pChara)
      for (int k = 0; k < 2; ++k)
        u->m_pChara->m_Param[k].m_nValue = bFull ? u->m_Param[k].m_nBase : u->m_Param[k].m_nValue;
}
