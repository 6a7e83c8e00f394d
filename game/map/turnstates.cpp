// The pre-battle menu: deployment, swapping and withdrawing units, the map view
// with the units' skill lists, the end conditions, starting the battle and
// turning back; and the pieces every map state shares.
#include "game/engine/dd.h"
#include "game/engine/font.h"
#include "game/engine/helpers.h"
#include "game/engine/sound.h"
#include "game/map/charalogic.h"
#include "game/map/guestallies.h"
#include "game/map/layout.h"
#include "game/map/mapscene.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/ready.h"
#include "game/scenes/sceneutil.h"
#include "game/scenes/skilllist.h"
#include "game/scenes/worldmapscene.h"
#include "model/globals.h"

namespace {

enum {
  GRID_CELL = 32,
  PROMPT_Y = 224,
  MSG_NO_LEADER = 31,
  MSG_START = 37,
  MSG_START_CANCEL = 38,
  MSG_LEAVE = 39,
  MSG_LEAVE_CANCEL = 40,
};


}  // namespace

// Shared pieces.

const INPUT_CLASS& cMapScene::StepMapCursor() {
  MoveMapCursor(&g_Cursor, Input());
  PlayCursorSe(Input().m_nDir, 3, SE_CURSOR);
  m_pSelUnit = UnitAtCursor(&g_Cursor);
  return Input();
}

void cMapScene::DrawStatusOf(cChara* lpUnit) {
  if (lpUnit) lpUnit->DrawStatusWindow(&g_BackBufferSD, g_MapLayoutStatusWindow.x, g_MapLayoutStatusWindow.y, 0);
}

void cMapScene::DrawMapStep(const VECTOR_CLASS<cCellPos>* lpPoints) {
  DrawMapWithPoints(lpPoints != nullptr, lpPoints);
  DrawAccessory(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY, 32, 32, 0, 32);
  DrawStatusOf(m_pSelUnit);
  DrawTerrainHelp(Input());
}

const VECTOR_CLASS<cCellPos>* cMapScene::StartCells() {
  if ((unsigned)m_nStartGroup >= (unsigned)g_Stage.m_GroupPos.Size()) return nullptr;
  return &g_Stage.m_GroupPos[m_nStartGroup].m_Cells;
}

int cMapScene::IsStartCellFree(const CURSOR_RECORD& rec) {
  const VECTOR_CLASS<cCellPos>* lpCells = StartCells();
  if (!lpCells || !IsCursorInPointList(rec, *lpCells)) return 0;
  cChara* lpHere = UnitAtCursorRecord(rec);
  return !lpHere || (lpHere->m_nKind != 1 && !lpHere->m_nMapState[MAPSTATE_FIXED]);
}

int cMapScene::UnitListLines(cChara* lpUnit, int nList) {
  return lpUnit && (unsigned)nList < (unsigned)lpUnit->m_Slots.Size() ? lpUnit->m_Slots[nList].Size() : 0;
}

void cMapScene::OpenUnitSkills(cChara* lpUnit, int nSubState) {
  if (!SelectSkillListForChara(&m_nSkillList, SKILL_SCENE_MAP_VIEW, lpUnit)) {
    RequestSe(SE_REFUSED);
    return;
  }
  RequestSe(SE_DECIDE);
  m_nListTop = 0;
  g_Cursor.Push(0);
  m_nSubState = nSubState;
}

int cMapScene::StepUnitSkills(const VECTOR_CLASS<cCellPos>* lpPoints) {
  m_bRelatch = 1;
  const INPUT_CLASS& in = Input();
  if (in.m_nButtons & 4) {
    RequestSe(SE_SWITCH);
    SkillListNextResetSel(&m_nSkillList, &m_nListTop, &g_Cursor.m_lpTop->m_nRow, SKILL_SCENE_MAP_VIEW);
  }
  int y = m_pSelUnit ? MapSkillListY(*m_pSelUnit, g_MapLayoutSkillList) : g_MapLayoutSkillList.y;
  g_Cursor.MoveList(in.m_nDir, 1, &m_nListTop, y + MAP_LINE, MAP_LINE, g_MapLayoutSkillList.x, MAP_LIST_LINES,
                    UnitListLines(m_pSelUnit, m_nSkillList), 1, nullptr);
  PlayCursorSe(in.m_nDir, 3, SE_CURSOR);
  if (Cancelled()) {
    RequestSe(SE_CANCEL);
    g_Cursor.Pop(1);
    return 1;
  }
  DrawMapWithPoints(lpPoints != nullptr, lpPoints);
  DrawStatusOf(m_pSelUnit);
  if (m_pSelUnit) {
    m_pSelUnit->DrawSkillListPlain(&g_BackBufferSD, g_MapLayoutSkillList.x, y, m_nSkillList, m_nListTop, MAP_LIST_LINES);
    DrawCharaSkillPage(&g_BackBufferSD, g_MapLayoutSkillPage.x, y, m_pSelUnit, m_nSkillList, SKILL_SCENE_MAP_VIEW);
  }
  DrawSkillListHelp(&g_BackBufferSD, g_MapLayoutSkillList.x, y, m_nSkillList, MAP_LIST_LINES, m_nListCount, 0, 1, 0, 0,
                    0);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
  return 0;
}

void cMapScene::OpenPrompt(int nAccept, int nDecline) {
  m_strPrompt = MapMessage(nAccept) + "\n" + MapMessage(nDecline);
  *g_Cursor.m_lpTop = CURSOR_RECORD{};
  g_Cursor.m_lpTop->m_nRow = 1;
}

int cMapScene::StepPromptOr(int nBackState) {
  int n = StepPrompt();
  if (n == 0) return 1;
  if (n > 0) PopToState(nBackState);
  return 0;
}

int cMapScene::StepPrompt() {
  int x = 320 - 8 * GetMaxLineChars(m_strPrompt.c_str());
  g_Cursor.MoveGrid(Input().m_nDir, x, PROMPT_Y, 0, MAP_LINE, 1, 2);
  PlayCursorSe(Input().m_nDir, 2, SE_CURSOR);
  if (Decided()) {
    RequestSe(SE_DECIDE);
    return g_Cursor.m_lpTop->m_nRow == 0 ? 0 : 1;
  }
  if (Cancelled()) {
    RequestSe(SE_CANCEL);
    return 2;
  }
  DrawPrompt();
  return -1;
}

void cMapScene::DrawPrompt() {
  DrawMapPlain();
  int x = 320 - 8 * GetMaxLineChars(m_strPrompt.c_str());
  g_MainFont.DrawWindowTextEx(&g_BackBufferSD, x, PROMPT_Y, 0, 0, m_strPrompt.c_str(), 0);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

int cMapScene::StepCmdMenu(const VECTOR_CLASS<cCmd>& menu, const LAYOUT_RECORD& at, int nRulesCmd, int nFirstState) {
  g_Cursor.MoveGrid(Input().m_nDir, at.x, at.y, 0, MAP_LINE, 1, cCmd::GetVisibleNum(menu));
  PlayCursorSe(Input().m_nDir, 2, SE_CURSOR);
  if (!Decided()) return 0;
  RequestSe(SE_DECIDE);
  int n = cCmd::GetCmdNum(g_Cursor.m_lpTop->m_nRow, menu);
  if (n == nRulesCmd) {
    m_nReturnState = m_nState;
    m_nReturnSubState = m_nSubState;
  }
  SetState(nFirstState + n, 0);
  g_Cursor.Push(0);
  return 1;
}

// State 1.
void cMapScene::StatePreBattleMenu() {
  if (m_nSubState == 0) m_nSubState = 1;
  if (m_nSubState != 1) return;
  if (StepCmdMenu(g_System.m_vStageReadyMenu, g_MapLayoutPreStageMenu, 4, 2)) return;
  DrawMapPlain();
  DrawFormationGrid(&g_BackBufferSD, g_MapLayoutMemberGrid.x, g_MapLayoutMemberGrid.y, 1);
  DrawPartyValues(&g_BackBufferSD, g_MapLayoutPartyValues.x, g_MapLayoutPartyValues.y);
  DrawPreBattleMenu();
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

// State 2.
void cMapScene::StateDeploy() {
  if (m_nSubState == 0) {
    *g_Cursor.m_lpTop = CURSOR_RECORD{};
    m_nSubState = 1;
  }
  if (m_nSubState == 1) {
    g_Cursor.MoveGrid(Input().m_nDir, g_MapLayoutMemberGrid.x, g_MapLayoutMemberGrid.y, GRID_CELL, GRID_CELL, 8, 8);
    PlayCursorSe(Input().m_nDir, 3, SE_CURSOR);
    m_pDeployMember = FindMemberByChara(*g_Cursor.m_lpTop);
    if (Decided()) {
      if (!m_pDeployMember || m_pDeployMember->m_nMapState[MAPSTATE_FIXED]) {
        RequestSe(SE_REFUSED);
        return;
      }
      RequestSe(SE_DECIDE);
      g_Cursor.Push(0);
      SetCursorFromView(&g_Cursor);
      m_nSubState = 2;
      return;
    }
    if (CancelToState(MAP_STATE_PREBATTLE)) return;
    DrawMapPlain();
    DrawFormationGrid(&g_BackBufferSD, g_MapLayoutMemberGrid.x, g_MapLayoutMemberGrid.y, 1);
    DrawPartyValues(&g_BackBufferSD, g_MapLayoutPartyValues.x, g_MapLayoutPartyValues.y);
    DrawPreBattleMenu();
    if (m_pDeployMember)
      m_pDeployMember->DrawStatusOverGrid(&g_BackBufferSD, g_MapLayoutStatusWindow.x, g_MapLayoutStatusWindow.y,
                                          g_MapLayoutMemberGrid.x, g_MapLayoutMemberGrid.y);
    if (const CURSOR_RECORD* lpMenu = g_Cursor.GetMemory(1)) DrawMenuCursor(lpMenu->m_nX, lpMenu->m_nY);
    DrawAccessory(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY, 32, 32, 0, 32);
    return;
  }
  if (m_nSubState != 2) return;
  StepMapCursor();
  if (Decided()) {
    RequestSe(PlaceUnitAtCursor(m_pDeployMember, &g_Cursor) ? SE_DECIDE : SE_REFUSED);
    return;
  }
  if (Cancelled()) {
    RequestSe(SE_CANCEL);
    g_Cursor.Pop(1);
    m_nSubState = 1;
    return;
  }
  DrawMapStep(StartCells());
}

// State 3.
void cMapScene::StateSwapPositions() {
  if (m_nSubState == 0) {
    SetCursorFromView(&g_Cursor);
    m_nSubState = 1;
  }
  if (m_nSubState != 1 && m_nSubState != 2) return;
  StepMapCursor();
  if (Decided()) {
    if (!IsStartCellFree(*g_Cursor.m_lpTop)) {
      RequestSe(SE_REFUSED);
      return;
    }
    RequestSe(SE_DECIDE);
    if (m_nSubState == 1) {
      g_Cursor.Push(1);
      m_nSubState = 2;
      return;
    }
    const CURSOR_RECORD& first = *g_Cursor.m_lpBelow;
    cChara* a = UnitAtCursorRecord(first);
    cChara* b = UnitAtCursor(&g_Cursor);
    PlaceUnit(b, CellOf(first.m_nCol, first.m_nRow));
    PlaceUnitAtCursor(a, &g_Cursor);
    g_Cursor.Pop(2);
    m_nSubState = 1;
    return;
  }
  if (m_nSubState == 1 && CancelToState(MAP_STATE_PREBATTLE)) return;
  if (Cancelled()) {
    RequestSe(SE_CANCEL);
    g_Cursor.Pop(2);
    m_nSubState = 1;
    return;
  }
  DrawMapStep(StartCells());
  if (m_nSubState == 2) {
    const CURSOR_RECORD& first = *g_Cursor.m_lpBelow;
    DrawAccessory((first.m_nCol - m_nViewX) * 32, (first.m_nRow - m_nViewY) * 32, 32, 32, 0, 32);
  }
}

// State 4.
void cMapScene::StateWithdraw() {
  if (m_nSubState == 0) {
    SetCursorFromView(&g_Cursor);
    m_nSubState = 1;
  }
  if (m_nSubState != 1) return;
  StepMapCursor();
  if (Decided()) {
    bool bOk = m_pSelUnit && m_pSelUnit->m_nKind == 0 && RemoveUnit(m_pSelUnit);
    RequestSe(bOk ? SE_DECIDE : SE_REFUSED);
    return;
  }
  if (CancelToState(MAP_STATE_PREBATTLE)) return;
  DrawMapStep(StartCells());
}

// State 5.
void cMapScene::StateViewSkills() {
  if (m_nSubState == 0) {
    SetCursorFromView(&g_Cursor);
    m_nListCount = CountSkillListsWith(SKILL_SCENE_MAP_VIEW);
    m_nSubState = 1;
  }
  if (m_nSubState == 2) {
    if (StepUnitSkills(nullptr)) m_nSubState = 1;
    return;
  }
  if (m_nSubState != 1) return;
  StepMapCursor();
  if (Decided()) {
    if (m_pSelUnit) OpenUnitSkills(m_pSelUnit, 2);
    return;
  }
  if (CancelToState(MAP_STATE_PREBATTLE)) return;
  DrawMapStep(StartCells());
}

void cMapScene::BuildEndConditionLines() {
  const VECTOR_CLASS<cEndCond>* kLists[3] = {&g_Stage.m_WinConds, &g_Stage.m_LoseConds, &g_Stage.m_OtherConds};
  m_bHasConds = 0;
  for (int b = 0; b < 3; ++b) {
    const VECTOR_CLASS<cEndCond>& list = *kLists[b];
    if (list.Size() > 0) m_bHasConds = 1;
    for (int i = 0; i < 6; ++i) {
      const cEndCond* lpCond = i >= 1 && i <= 4 && i - 1 < list.Size() ? &list[i - 1] : nullptr;
      m_CondLines[b * 6 + i] = lpCond && !lpCond->m_strText.empty() ? lpCond : nullptr;
    }
  }
}

int cMapScene::FocusEndCondition(const cEndCond& cond) {
  switch (cond.m_nTarget) {
    case 1:
      if (IsUnitOnMap(m_pLeader))
        SetCursorCell(&g_Cursor, m_pLeader->m_nMapState[MAPSTATE_X], m_pLeader->m_nMapState[MAPSTATE_Y]);
      else
        SetCursorFromView(&g_Cursor);
      return 1;
    case 2: {
      cChara* lpUnit = FindUnitByCharaId(m_Enemies, cond.m_nCharaId);
      if (IsUnitOnMap(lpUnit))
        SetCursorCell(&g_Cursor, lpUnit->m_nMapState[MAPSTATE_X], lpUnit->m_nMapState[MAPSTATE_Y]);
      else
        SetCursorFromView(&g_Cursor);
      return 1;
    }
    case 3: {
      // A group the stage does not have is refused rather than guessed.
      if ((unsigned)cond.m_nGroupPos >= (unsigned)g_Stage.m_GroupPos.Size()) return 0;
      const cGroupPos& group = g_Stage.m_GroupPos[cond.m_nGroupPos];
      SetCursorCell(&g_Cursor, group.m_nCenterX, group.m_nCenterY);
      return 1;
    }
    case 4:
      SetCursorCell(&g_Cursor, cond.m_nX, cond.m_nY);
      return 1;
    default:
      return 1;
  }
}

// States 6 and 19.
void cMapScene::StateEndConditions() {
  if (m_nSubState == 0) {
    BuildEndConditionLines();
    *g_Cursor.m_lpTop = CURSOR_RECORD{};
    m_nListCount = CountSkillListsWith(SKILL_SCENE_MAP_VIEW);
    m_nSubState = 1;
  }
  const VECTOR_CLASS<cCellPos>* lpShown = nullptr;
  if (m_pCond && m_pCond->m_nShowGroupPosNum != 0 &&
      (unsigned)m_pCond->m_nShowGroupPosNum < (unsigned)g_Stage.m_GroupPos.Size())
    lpShown = &g_Stage.m_GroupPos[m_pCond->m_nShowGroupPosNum].m_Cells;
  if (m_nSubState == 1) {
    const INPUT_CLASS& in = Input();
    g_Cursor.MoveGrid(in.m_nDir, g_MapLayoutEndConditions.x, g_MapLayoutEndConditions.y + 2 * MAP_LINE, 0, MAP_LINE, 1,
                      END_COND_LINES);
    PlayCursorSe(in.m_nDir, 2, SE_CURSOR);
    if (m_bHasConds) {
      // One round at most: conditions whose texts are all empty leave no line to stop on.
      int nStep = in.m_nDir & 4 ? END_COND_LINES - 1 : 1;
      for (int i = 0; i < END_COND_LINES && !m_CondLines[g_Cursor.m_lpTop->m_nRow]; ++i) {
        int nRow = (g_Cursor.m_lpTop->m_nRow + nStep) % END_COND_LINES;
        g_Cursor.m_lpTop->m_nRow = nRow;
        g_Cursor.m_lpTop->m_nY = g_MapLayoutEndConditions.y + (2 + nRow) * MAP_LINE;
      }
    }
    if (Decided() && m_bHasConds) {
      const cEndCond* lpCond = m_CondLines[g_Cursor.m_lpTop->m_nRow];
      if (!lpCond || (lpCond->m_nTarget == 0 && lpCond->m_nShowGroupPosNum == 0)) {
        RequestSe(SE_REFUSED);
        return;
      }
      g_Cursor.Push(0);
      if (!FocusEndCondition(*lpCond)) {
        g_Cursor.Pop(1);
        RequestSe(SE_REFUSED);
        return;
      }
      RequestSe(SE_DECIDE);
      m_pCond = lpCond;
      m_nSubState = 3;
      return;
    }
    if (Cancelled()) {
      RequestSe(SE_CANCEL);
      g_Cursor.Pop(1);
      SetState(m_nReturnState, m_nReturnSubState);
      return;
    }
    DrawMapPlain();
    DrawEndConditions();
    DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
    return;
  }
  if (m_nSubState == 2) {
    if (StepUnitSkills(lpShown)) m_nSubState = 3;
    return;
  }
  if (m_nSubState != 3) return;
  StepMapCursor();
  if (Decided()) {
    if (m_pSelUnit) OpenUnitSkills(m_pSelUnit, 2);
    return;
  }
  if (Cancelled()) {
    RequestSe(SE_CANCEL);
    g_Cursor.Pop(1);
    m_pCond = nullptr;
    m_nSubState = 1;
    return;
  }
  DrawMapStep(lpShown);
}

// State 7.
void cMapScene::StateStartBattle() {
  if (m_nSubState == 0) {
    int c = FindLeaderCell();
    if (c >= 0) {
      OpenPrompt(MSG_START, MSG_START_CANCEL);
      m_nSubState = 2;
      return;
    }
    RequestSe(SE_REFUSED);
    m_nSubState = 1;
  }
  if (m_nSubState == 1) {
    if (Decided()) {
      RequestSe(SE_DECIDE);
      PopToState(MAP_STATE_PREBATTLE);
      return;
    }
    DrawMapPlain();
    g_MainFont.DrawWindowTextEx(&g_BackBufferSD, FONT_CENTER, FONT_CENTER, 0, 0, MapMessage(MSG_NO_LEADER).c_str(), 0);
    return;
  }
  if (m_nSubState != 2 || !StepPromptOr(MAP_STATE_PREBATTLE)) return;
  m_Allies.clear();
  for (cFriend& m : g_Members)
    if (m.m_nMapState[MAPSTATE_ON_MAP]) m_Allies.push_back(&m);
  for (cFriend& g : g_GuestAllies)
    if (g.m_nMapState[MAPSTATE_ON_MAP]) m_Allies.push_back(&g);
  AssignEventOwners();
  if (StartPhase(0)) return;
  SetState(MAP_STATE_ALLY_PHASE, 0);
}

// State 8.
void cMapScene::StateLeave() {
  if (m_nSubState == 0) {
    OpenPrompt(MSG_LEAVE, MSG_LEAVE_CANCEL);
    m_nSubState = 2;
  }
  if (m_nSubState != 2 || !StepPromptOr(MAP_STATE_PREBATTLE)) return;
  g_Party.m_bRetreated = 1;
  g_SceneManager.m_nNext = SCENE_WORLDMAP;
  SetState(MAP_STATE_FADEOUT, 0);
}
