// The ally phase: the free map cursor, moving a unit and its command menu, the
// attack and the end of an action, the map menu and the end of the turn; the
// phase and action boundaries with their event timings.
#include <windows.h>

#include <algorithm>

#include "game/engine/dd.h"
#include "game/engine/helpers.h"
#include "game/engine/sound.h"
#include "game/map/battlerequest.h"
#include "game/map/charalogic.h"
#include "game/map/eventrun.h"
#include "game/map/layout.h"
#include "game/map/mapscene.h"
#include "game/map/startevent.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/ready.h"
#include "game/scenes/sceneutil.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum {
  MSG_END_TURN = 41,
  MSG_END_TURN_CANCEL = 42,
  TEXT_ACTOR = 8,
  TEXT_BATTLE_ALLY = 9,
  TEXT_BATTLE_ENEMY = 10,
  AUTO_END_PAUSE_MS = 1000,
  CMD_SPECIAL = 0,
  CMD_ATTACK = 1,
};

// The entry can be equipped for battle; bUsableNow also asks for its uses or SP.
bool CanEquipForBattle(cChara* lpUnit, int nList, int nSlot, int bUsableNow) {
  if (!lpUnit || (unsigned)nList >= (unsigned)lpUnit->m_Slots.Size()) return false;
  if ((unsigned)nSlot >= (unsigned)lpUnit->m_Slots[nList].Size()) return false;
  const cAcqSkill& e = lpUnit->m_Slots[nList][nSlot];
  const cSkill* lpSkill = FindSkill(nList, e.m_nSkill);
  if (!lpSkill || !lpSkill->CanBeActive()) return false;
  return !bUsableNow || lpUnit->IsSkillUsableNow(nList, e);
}

bool HasBattleSkill(cChara* lpUnit) {
  for (int l = 0; l < lpUnit->m_Slots.Size(); ++l)
    for (int s = 0; s < lpUnit->m_Slots[l].Size(); ++s)
      if (CanEquipForBattle(lpUnit, l, s, 0)) return true;
  return false;
}

}  // namespace

// Phases.

int cMapScene::StartPhase(int nSide) {
  if (RunEvents(nullptr, nSide == 0 ? TIMING_ALLY_START : TIMING_ENEMY_START)) return 1;
  if (RunEvents(nullptr, TIMING_PHASE_START)) return 1;
  if (nSide == 1) {
    m_GroupAreas.Clear();
    m_GroupAreas.Resize(100);
    for (int g = 1; g < 100; ++g) ComputeGroupArea(g);
  }
  return 0;
}

int cMapScene::EndPhase(int nSide) {
  std::list<cChara*>& units = nSide == 0 ? m_Allies : m_Enemies;
  for (cChara* lpUnit : units) lpUnit->m_nMapState[MAPSTATE_ACTED] = 0;
  m_bAllyPhase = nSide == 0 ? 0 : 1;
  if (RunEvents(nullptr, nSide == 0 ? TIMING_ALLY_END : TIMING_ENEMY_END)) return 1;
  if (RunEvents(nullptr, TIMING_PHASE_END)) return 1;
  if (nSide == 1) {
    ++m_nTurn;
    SetTurnText(m_nTurn);
  }
  return 0;
}

int cMapScene::EndUnitAction(cChara* lpUnit) {
  lpUnit->m_nMapState[MAPSTATE_ACTED] = 1;
  SetPartyText(TEXT_ACTOR, lpUnit->m_strName);
  if (lpUnit->m_nKind == 0 && RunEvents(lpUnit, TIMING_ALLY_ACTED)) return 1;
  if (lpUnit->m_nKind == 1 && RunEvents(lpUnit, TIMING_ENEMY_ACTED)) return 1;
  if (RunEvents(lpUnit, TIMING_ACTED)) return 1;
  return RunEvents(lpUnit, TIMING_OWNER_ACTED);
}

void cMapScene::BuildUnitCommands(cChara* lpUnit) {
  const VECTOR_CLASS<cCmd>& menu = g_System.m_vActionMenu;
  m_UnitCmds.Clear();
  for (cEvent& event : g_Stage.m_Events)
    for (cEventPage& page : event.m_Pages) {
      if (page.m_nTiming != TIMING_ALLY_SPECIAL && page.m_nTiming != TIMING_OWNER_SPECIAL) continue;
      if (!CheckPageConditions(page, event) || !CheckTriggerTarget(lpUnit, event, page, nullptr)) continue;
      cMapCmd cmd;
      cmd.m_nKind = CMD_SPECIAL;
      cmd.m_pPage = &page;
      cmd.m_strName = page.m_strCommand;
      m_UnitCmds.PushBack(cmd);
    }
  int x = lpUnit->m_nMapState[MAPSTATE_X], y = lpUnit->m_nMapState[MAPSTATE_Y];
  bool bEnemyNear = false;
  const int kSides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto& d : kSides) {
    int nx = std::max(0, std::min(x + d[0], g_Stage.m_nWidth - 1));
    int ny = std::max(0, std::min(y + d[1], g_Stage.m_nHeight - 1));
    cChara* lpNear = UnitAt(nx, ny);
    if (IsUnitOnMap(lpNear) && lpNear->m_nKind == 1) bEnemyNear = true;
  }
  int nShown = cCmd::GetVisibleNum(menu);
  for (int i = 0; i < nShown; ++i) {
    int n = cCmd::GetCmdNum(i, menu);
    if (n == CMD_SPECIAL || (n == CMD_ATTACK && !bEnemyNear)) continue;
    cMapCmd cmd;
    cmd.m_nKind = n;
    cmd.m_strName = menu[n].m_strName;
    m_UnitCmds.PushBack(cmd);
  }
}

void cMapScene::DrawRangeStep(const VECTOR_CLASS<int>& cells) {
  DrawMapPlain();
  HighlightCells(cells);
  DrawTerrainHelp(Input());
  DrawAccessory(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY, 32, 32, 0, 32);
}

bool cMapScene::IsAllyPhaseDone() {
  bool bAllActed = std::none_of(m_Allies.begin(), m_Allies.end(), [](cChara* lpUnit) {
    return lpUnit->IsOnMap() && !lpUnit->m_nMapState[MAPSTATE_ACTED];
  });
  return g_System.m_bAutoTurnEnd && m_bAllyPhase == 1 && bAllActed;
}

int cMapScene::PassToEnemyPhase() {
  if (EndPhase(0) || StartPhase(1)) return 1;
  DrawMapPlain();
  DDPresent();
  Sleep(AUTO_END_PAUSE_MS);
  DrawMapPlain();
  DDPresent();
  return 0;
}

cChara* cMapScene::FirstAllyOnMap() {
  auto it = std::find_if(m_Allies.begin(), m_Allies.end(), [](cChara* lpUnit) { return lpUnit->IsOnMap(); });
  return it != m_Allies.end() ? *it : nullptr;
}

// State 9.
void cMapScene::StateAllyPhase() {
  if (m_nSubState == 0) {
    g_Cursor.Reset();
    SetCursorFromView(&g_Cursor);
    // Nobody is left to act, also when no ally is on the map at all: the turn ends
    // by itself, so the enemies and the later turns' events still come.
    if (IsAllyPhaseDone()) {
      if (!PassToEnemyPhase()) SetState(MAP_STATE_NEXT_ENEMY, 0);
      return;
    }
    m_nListCount = CountSkillListsWith(SKILL_SCENE_MAP_VIEW);
    m_nSubState = 1;
  }
  if (m_nSubState == 2) {
    if (StepUnitSkills(nullptr)) m_nSubState = 1;
    return;
  }
  if (m_nSubState == 3) {
    if (Cancelled()) {
      RequestSe(SE_CANCEL);
      g_Cursor.Pop(2);
      m_nSubState = 1;
      return;
    }
    DrawRangeStep(m_Reach);
    return;
  }
  if (m_nSubState != 1) return;
  const INPUT_CLASS& in = StepMapCursor();
  bool bUnit = IsUnitOnMap(m_pSelUnit);
  if (Decided()) {
    if (!bUnit) {
      RequestSe(SE_DECIDE);
      g_Cursor.Push(0);
      SetState(MAP_STATE_MAP_MENU, 0);
      return;
    }
    bool bOther = m_pSelUnit->m_nKind != 0;
    if (!bOther && !CanAct(m_pSelUnit)) {
      RequestSe(SE_REFUSED);
      return;
    }
    RequestSe(SE_DECIDE);
    ComputeReach(m_pSelUnit, m_pSelUnit->m_nMapState[MAPSTATE_X], m_pSelUnit->m_nMapState[MAPSTATE_Y]);
    g_Cursor.Push(1);
    if (bOther) {
      m_nSubState = 3;
    } else {
      SetState(MAP_STATE_MOVE, 0);
    }
    return;
  }
  if (Cancelled()) {
    if (bUnit) OpenUnitSkills(m_pSelUnit, 2);
    return;
  }
  if (in.m_nButtons & 0x80) {
    RequestSe(SE_DECIDE);
    g_Cursor.Push(0);
    SetState(22, 0);
    return;
  }
  DrawMapStep(nullptr);
}

// State 10.
void cMapScene::StateMoveAndCommand() {
  if (m_nSubState == 0) {
    SetCursorFromView(&g_Cursor);
    m_nSubState = 1;
  }
  if (m_nSubState == 1) {
    MoveMapCursor(&g_Cursor, Input());
    PlayCursorSe(Input().m_nDir, 3, SE_CURSOR);
    if (Decided()) {
      RequestSe(SE_DECIDE);
      if (!MoveUnit(m_pSelUnit, g_Cursor.m_lpTop->m_nCol, g_Cursor.m_lpTop->m_nRow, &m_Reach)) {
        RequestSe(SE_REFUSED);
        return;
      }
      g_Cursor.Push(0);
      m_nSubState = 2;
      BuildUnitCommands(m_pSelUnit);
      return;
    }
    if (CancelToState(MAP_STATE_ALLY_PHASE)) return;
    DrawRangeStep(m_Reach);
    return;
  }
  if (m_nSubState != 2) return;
  g_Cursor.MoveGrid(Input().m_nDir, g_MapLayoutUnitCommandMenu.x, g_MapLayoutUnitCommandMenu.y, 0, MAP_LINE, 1,
                    m_UnitCmds.Size());
  PlayCursorSe(Input().m_nDir, 2, SE_CURSOR);
  if (Decided()) {
    int nRow = g_Cursor.m_lpTop->m_nRow;
    if ((unsigned)nRow >= (unsigned)m_UnitCmds.Size()) return;
    RequestSe(SE_DECIDE);
    const cMapCmd& cmd = m_UnitCmds[nRow];
    if (cmd.m_nKind == CMD_SPECIAL) m_pCmdPage = cmd.m_pPage;
    SetState(MAP_STATE_SPECIAL + cmd.m_nKind, 0);
    g_Cursor.Push(0);
    return;
  }
  if (Cancelled()) {
    RequestSe(SE_CANCEL);
    g_Cursor.Pop(1);
    MoveUnit(m_pSelUnit, g_Cursor.m_lpBelow->m_nCol, g_Cursor.m_lpBelow->m_nRow, &m_Reach);
    *g_Cursor.m_lpTop = *g_Cursor.m_lpBelow;
    SetViewFromCursor(*g_Cursor.m_lpTop);
    m_nSubState = 1;
    return;
  }
  DrawMapPlain();
  DrawUnitCommands();
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

// State 11.
void cMapScene::StateSpecialCommand() {
  if (RunEvents(m_pSelUnit, TIMING_ALLY_SPECIAL) || RunEvents(m_pSelUnit, TIMING_OWNER_SPECIAL)) return;
  SetState(MAP_STATE_END_ACTION, 3);
}

void cMapScene::ReturnToCommands() {
  g_Cursor.Pop(1);
  SetViewFromCursor(*g_Cursor.m_lpBelow);
  SetState(MAP_STATE_MOVE, 2);
}

int cMapScene::OpenBattleSkillList() {
  *g_Cursor.m_lpTop = CURSOR_RECORD{};
  m_nListCount = CountSkillListsWith(SKILL_SCENE_MAP_BATTLE);
  int nList = m_pSelUnit->GetActiveSkillList(), nSlot = m_pSelUnit->GetActiveSkillSlot();
  if (nList >= 0 && SkillListHasFlag(nList, SKILL_SCENE_MAP_BATTLE)) {
    m_nSkillList = nList;
    g_Cursor.m_lpTop->m_nRow = std::max(nSlot, 0);
  } else if (!SkillListFirstWith(&m_nSkillList, 0, SKILL_SCENE_MAP_BATTLE)) {
    RequestSe(SE_REFUSED);
    ReturnToCommands();
    return 0;
  }
  m_nListTop = g_Cursor.m_lpTop->m_nRow;
  return 1;
}

int cMapScene::StepBattleSkillList(int bUsableNow) {
  m_bRelatch = 1;
  const INPUT_CLASS& in = Input();
  if (in.m_nButtons & 4) {
    RequestSe(SE_SWITCH);
    SkillListNextResetSel(&m_nSkillList, &m_nListTop, &g_Cursor.m_lpTop->m_nRow, SKILL_SCENE_MAP_BATTLE);
  }
  int y = MapSkillListY(*m_pSelUnit, g_MapLayoutSkillList);
  g_Cursor.MoveList(in.m_nDir, 1, &m_nListTop, y + MAP_LINE, MAP_LINE, g_MapLayoutSkillList.x, MAP_LIST_LINES,
                    UnitListLines(m_pSelUnit, m_nSkillList), 1, nullptr);
  PlayCursorSe(in.m_nDir, 3, SE_CURSOR);
  if (Decided()) {
    int nRow = g_Cursor.m_lpTop->m_nRow;
    if (!CanEquipForBattle(m_pSelUnit, m_nSkillList, nRow, bUsableNow)) {
      RequestSe(SE_REFUSED);
      return 0;
    }
    m_nSkillSlot = nRow;
    m_pSelUnit->SetActiveSkill(m_nSkillList, nRow);
    return 1;
  }
  if (Cancelled()) {
    RequestSe(SE_CANCEL);
    return -1;
  }
  DrawMapPlain();
  DrawStatusOf(m_pSelUnit);
  m_pSelUnit->DrawSkillList(&g_BackBufferSD, g_MapLayoutSkillList.x, y, m_nSkillList, m_nListTop, MAP_LIST_LINES,
                            nullptr, 0);
  DrawCharaSkillPage(&g_BackBufferSD, g_MapLayoutSkillPage.x, y, m_pSelUnit, m_nSkillList, SKILL_SCENE_MAP_BATTLE);
  DrawSkillListHelp(&g_BackBufferSD, g_MapLayoutSkillList.x, y, m_nSkillList, MAP_LIST_LINES, m_nListCount, 0, 1, 0, 0,
                    0);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
  return 0;
}

// State 12.
void cMapScene::StateAttack() {
  int x = m_pSelUnit->m_nMapState[MAPSTATE_X], y = m_pSelUnit->m_nMapState[MAPSTATE_Y];
  if (m_nSubState == 0) {
    if (IsAutoBattle()) {
      m_nSavedList = m_pSelUnit->GetActiveSkillList();
      m_nSavedSlot = m_pSelUnit->GetActiveSkillSlot();
      if (OpenBattleSkillList()) m_nSubState = 2;
      return;
    }
    *g_Cursor.m_lpTop = CURSOR_RECORD{};
    ComputeAttackRange(m_pSelUnit, x, y, 1);
    SetCursorCell(&g_Cursor, x, y);
    m_nSubState = 1;
  }
  if (m_nSubState == 2) {
    int n = StepBattleSkillList(1);
    if (n > 0) {
      RequestSe(SE_DECIDE);
      ComputeAttackRange(m_pSelUnit, x, y, 1);
      g_Cursor.PushAt(x, y);
      SetCursorCell(&g_Cursor, x, y);
      m_nSubState = 1;
    } else if (n < 0) {
      m_pSelUnit->SetActiveSkill(m_nSavedList, m_nSavedSlot);
      ReturnToCommands();
    }
    return;
  }
  if (m_nSubState == 3) {
    g_BattleRequest = cBattleRequest();
    g_BattleRequest.m_nKind = 0;
    g_BattleRequest.m_pAllyChara = m_pSelUnit;
    g_BattleRequest.m_pEnemy = m_pTarget;
    g_BattleRequest.m_nTerrain = MapLayerAt(m_pTarget->m_nMapState[MAPSTATE_X], m_pTarget->m_nMapState[MAPSTATE_Y]);
    g_BattleRequest.m_bAllyAttacks = m_bAllyPhase;
    SetState(MAP_STATE_BATTLE_START, 0);
    return;
  }
  if (m_nSubState != 1) return;
  MoveMapCursor(&g_Cursor, Input());
  PlayCursorSe(Input().m_nDir, 3, SE_CURSOR);
  m_pTarget = UnitAtCursor(&g_Cursor);
  if (Decided()) {
    if (!m_pTarget || !IsOnMarkedCell(m_pTarget, m_AttackRange) || !IsOpponent(m_pSelUnit, m_pTarget)) {
      RequestSe(SE_REFUSED);
      return;
    }
    RequestSe(SE_DECIDE);
    m_nSubState = 3;
    return;
  }
  if (Cancelled()) {
    RequestSe(SE_CANCEL);
    if (IsAutoBattle()) {
      g_Cursor.Pop(1);
      m_nSubState = 2;
    } else {
      ReturnToCommands();
    }
    return;
  }
  DrawRangeStep(m_AttackRange);
  DrawStatusOf(m_pTarget);
  if (m_pTarget && IsAutoBattle())
    BattlePreview(300, m_pSelUnit, m_pTarget,
                  MapLayerAt(m_pTarget->m_nMapState[MAPSTATE_X], m_pTarget->m_nMapState[MAPSTATE_Y]));
}

// State 13.
void cMapScene::StateEndAction() {
  if (m_nSubState == 0) {
    if (!IsAutoBattle()) {
      m_nSubState = 3;
    } else if (!HasBattleSkill(m_pSelUnit)) {
      m_nSkillList = 0;
      m_nSkillSlot = 0;
      m_pSelUnit->SetActiveSkill(0, 0);
      m_nSubState = 3;
    } else {
      if (!OpenBattleSkillList()) return;
      m_nSubState = 1;
    }
  }
  if (m_nSubState == 1) {
    int n = StepBattleSkillList(0);
    if (n > 0) {
      RequestSe(7);
      m_nSubState = 3;
    } else if (n < 0) {
      ReturnToCommands();
    }
    return;
  }
  if (m_nSubState == 3) EndActionStep();
}

void cMapScene::EndActionStep() {
  if (EndUnitAction(m_pSelUnit)) return;
  if (m_bActAgain) {
    m_bActAgain = 0;
    m_pSelUnit->m_nMapState[MAPSTATE_ACTED] = 0;
  }
  int nNext = MAP_STATE_ALLY_PHASE;
  if (IsAllyPhaseDone()) {
    if (PassToEnemyPhase()) return;
    nNext = MAP_STATE_NEXT_ENEMY;
  }
  g_Cursor.PopKeep();
  SetState(nNext, 0);
}

// State 17.
void cMapScene::StateMapMenu() {
  if (m_nSubState == 0) m_nSubState = 1;
  if (m_nSubState != 1) return;
  if (StepCmdMenu(g_System.m_vMapSystemMenu, g_MapLayoutMapMenu, 1, MAP_STATE_NEXT_READY)) return;
  if (CancelToState(MAP_STATE_ALLY_PHASE)) return;
  DrawMapPlain();
  DrawMapMenu();
  DrawPartyValues(&g_BackBufferSD, g_MapLayoutPartyValues.x, g_MapLayoutPartyValues.y);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

// State 18.
void cMapScene::StateNextReadyAlly() {
  auto it = std::find_if(m_Allies.begin(), m_Allies.end(), [](cChara* lpUnit) {
    return lpUnit->IsOnMap() && !lpUnit->m_nMapState[MAPSTATE_ACTED];
  });
  if (it != m_Allies.end())
    SetCursorCell(&g_Cursor, (*it)->m_nMapState[MAPSTATE_X], (*it)->m_nMapState[MAPSTATE_Y]);
  else
    SetCursorFromView(&g_Cursor);
  g_Cursor.PopKeep();
  SetState(MAP_STATE_ALLY_PHASE, 0);
}

// State 21.
void cMapScene::StateEndTurn() {
  if (m_nSubState == 0) {
    OpenPrompt(MSG_END_TURN, MSG_END_TURN_CANCEL);
    m_nSubState = 1;
  }
  if (m_nSubState != 1 || !StepPromptOr(MAP_STATE_MAP_MENU)) return;
  if (EndPhase(0) || StartPhase(1)) return;
  g_Cursor.PopKeep();
  SetState(MAP_STATE_NEXT_ENEMY, 0);
}

// State 28.
void cMapScene::StateBattleStart() {
  bool bAlly = m_pSelUnit->m_nKind == 0;
  SetPartyText(TEXT_BATTLE_ALLY, bAlly ? m_pSelUnit->m_strName : m_pTarget->m_strName);
  SetPartyText(TEXT_BATTLE_ENEMY, bAlly ? m_pTarget->m_strName : m_pSelUnit->m_strName);
  if (RunEvents(m_pSelUnit, TIMING_BATTLE) || RunEvents(m_pSelUnit, TIMING_OWNER_BATTLE)) return;
  g_SceneManager.m_nNext = SCENE_BATTLE;
  SetState(MAP_STATE_FADEOUT, 0);
}
