// Skills and stock on the map: the equipped skill of auto battle mode (state 14),
// a learned recovery skill (15) or one from the party's stock (16) used on a unit
// within range, and the party's stock shown from the map menu (20).
#include <functional>

#include "game/engine/dd.h"
#include "game/engine/sound.h"
#include "game/map/charalogic.h"
#include "game/map/layout.h"
#include "game/map/mapscene.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/ready.h"
#include "game/scenes/sceneutil.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum { SE_EQUIPPED = 7, SE_MAP_RECOVERY = 16, STOCK_LIST_LINES = 20, MAP_STATE_USE_TARGET = 3 };

int UnitX(const cChara* lpUnit) { return lpUnit->m_nMapState[MAPSTATE_X]; }
int UnitY(const cChara* lpUnit) { return lpUnit->m_nMapState[MAPSTATE_Y]; }

VECTOR_CLASS<cHasSkill>* StockOf(int nList) {
  return (unsigned)nList < (unsigned)g_Party.m_Stock.Size() ? &g_Party.m_Stock[nList] : nullptr;
}

int StockLines(int nList) {
  const VECTOR_CLASS<cHasSkill>* lpStock = StockOf(nList);
  return lpStock ? lpStock->Size() : 0;
}

}  // namespace

// State 14.
void cMapScene::StateChangeActiveSkill() {
  if (m_nSubState == 0) {
    if (!IsAutoBattle()) {
      RequestSe(SE_REFUSED);
      ReturnToCommands();
      return;
    }
    if (!OpenBattleSkillList()) return;
    m_nSubState = 1;
  }
  int n = StepBattleSkillList(0);
  if (n > 0) RequestSe(SE_EQUIPPED);
  if (n < 0) ReturnToCommands();
}

int cMapScene::StepMapSkillPicker(int nFlag, int nLines, int y, const std::function<bool(int)>& usable) {
  m_bRelatch = 1;
  const INPUT_CLASS& in = Input();
  if (in.m_nButtons & 4) {
    RequestSe(SE_SWITCH);
    SkillListNextResetSel(&m_nSkillList, &m_nListTop, &g_Cursor.m_lpTop->m_nRow, nFlag);
  }
  g_Cursor.MoveList(in.m_nDir, 1, &m_nListTop, y + MAP_LINE, MAP_LINE, g_MapLayoutSkillList.x, MAP_LIST_LINES, nLines,
                    1, nullptr);
  PlayCursorSe(in.m_nDir, 3, SE_CURSOR);
  if (Decided()) {
    int nRow = g_Cursor.m_lpTop->m_nRow;
    if (nRow < nLines && usable(nRow))
      OpenTargetChoice();
    else
      RequestSe(SE_REFUSED);
    return 1;
  }
  if (Cancelled()) {
    RequestSe(SE_CANCEL);
    ReturnToCommands();
    return 1;
  }
  DrawMapPlain();
  DrawStatusOf(m_pSelUnit);
  return 0;
}

void cMapScene::DrawMapSkillHelp(int y) {
  DrawSkillListHelp(&g_BackBufferSD, g_MapLayoutSkillList.x, y, m_nSkillList, MAP_LIST_LINES, m_nListCount, 0, 1, 0, 0,
                    0);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cMapScene::OpenMapSkillList(int nFlag, int bOpened, int nList, int nLine) {
  *g_Cursor.m_lpTop = CURSOR_RECORD{};
  m_nListCount = CountSkillListsWith(nFlag);
  if (!bOpened) {
    RequestSe(SE_REFUSED);
    ReturnToCommands();
    return;
  }
  m_nSkillList = nList;
  g_Cursor.m_lpTop->m_nRow = nLine;
  m_nListTop = nLine;
  m_nSubState = 1;
}

void cMapScene::OpenTargetChoice() {
  int x = UnitX(m_pSelUnit), y = UnitY(m_pSelUnit);
  RequestSe(SE_DECIDE);
  m_nSkillSlot = g_Cursor.m_lpTop->m_nRow;
  ComputeAttackRange(m_pSelUnit, x, y, 1);
  g_Cursor.PushAt(x, y);
  SetCursorCell(&g_Cursor, x, y);
  m_nSubState = MAP_STATE_USE_TARGET;
}

int cMapScene::StepTargetChoice() {
  MoveMapCursor(&g_Cursor, Input());
  PlayCursorSe(Input().m_nDir, 3, SE_CURSOR);
  m_pTarget = UnitAtCursor(&g_Cursor);
  if (Decided()) {
    if (m_pTarget && IsOnMarkedCell(m_pTarget, m_AttackRange)) return 1;
    RequestSe(SE_REFUSED);
    return 0;
  }
  if (Cancelled()) {
    RequestSe(SE_CANCEL);
    g_Cursor.Pop(1);
    m_nSubState = 1;
    return 0;
  }
  DrawRangeStep(m_AttackRange);
  DrawStatusOf(m_pTarget);
  return 0;
}

// State 15.
void cMapScene::StateUseSkill() {
  cChara* lpUnit = m_pSelUnit;
  if (m_nSubState == 0) {
    int nList = 0, nSlot = 0;
    int bOpened = lpUnit->GetLastMapSkill(&nList, &nSlot);
    OpenMapSkillList(SKILL_SCENE_MAP_SKILL, bOpened, nList, nSlot);
    if (m_nSubState != 1) return;
  }
  int nLines = UnitListLines(lpUnit, m_nSkillList);
  if (m_nSubState == MAP_STATE_USE_TARGET) {
    if (!StepTargetChoice()) return;
    cAcqSkill* lpEntry = &lpUnit->m_Slots[m_nSkillList][m_nSkillSlot];
    if (!UseLearnedSkill(m_pTarget, lpUnit, lpEntry)) {
      RequestSe(SE_REFUSED);
      return;
    }
    RequestSe(SE_MAP_RECOVERY);
    lpUnit->m_SlotRefs[0][0] = m_nSkillList;
    lpUnit->m_SlotRefs[0][1] = m_nSkillSlot;
    SetState(MAP_STATE_END_ACTION, 3);
    return;
  }
  int y = MapSkillListY(*lpUnit, g_MapLayoutSkillList);
  auto usable = [&](int nRow) { return IsMapSkillUsable(lpUnit, lpUnit->m_Slots[m_nSkillList][nRow]) != 0; };
  if (StepMapSkillPicker(SKILL_SCENE_MAP_SKILL, nLines, y, usable)) return;
  lpUnit->DrawSkillList(&g_BackBufferSD, g_MapLayoutSkillList.x, y, m_nSkillList, m_nListTop, MAP_LIST_LINES, nullptr,
                        0);
  DrawCharaSkillPage(&g_BackBufferSD, g_MapLayoutSkillPage.x, y, lpUnit, m_nSkillList, SKILL_SCENE_MAP_SKILL);
  DrawMapSkillHelp(y);
}

// State 16.
void cMapScene::StateUseStock() {
  cChara* lpUnit = m_pSelUnit;
  if (m_nSubState == 0) {
    int nList = 0, nLine = 0;
    int bOpened = g_Party.GetMapStockPos(&nList, &nLine);
    OpenMapSkillList(SKILL_SCENE_MAP_STOCK, bOpened, nList, nLine);
    if (m_nSubState != 1) return;
  }
  VECTOR_CLASS<cHasSkill>* lpStock = StockOf(m_nSkillList);
  int nLines = lpStock ? lpStock->Size() : 0;
  if (m_nSubState == MAP_STATE_USE_TARGET) {
    if (!StepTargetChoice()) return;
    // A copy: taking the last one from the stock frees its entry.
    cHasSkill e = (*lpStock)[m_nSkillSlot];
    if (!UseStockSkill(m_pTarget, lpUnit, e)) {
      RequestSe(SE_REFUSED);
      return;
    }
    RequestSe(SE_MAP_RECOVERY);
    g_Party.m_nMapStockList = m_nSkillList;
    g_Party.m_nMapStockEntry = m_nSkillSlot;
    SetState(MAP_STATE_END_ACTION, 3);
    return;
  }
  int y = MapSkillListY(*lpUnit, g_MapLayoutSkillList);
  auto usable = [&](int nRow) { return IsStockSkillUsable(lpUnit, (*lpStock)[nRow]) != 0; };
  if (StepMapSkillPicker(SKILL_SCENE_MAP_STOCK, nLines, y, usable)) return;
  if (lpStock)
    DrawSkillListOf(&g_BackBufferSD, g_MapLayoutSkillList.x, y, *lpStock, m_nSkillList, m_nListTop, MAP_LIST_LINES, 1,
                    0, 6, lpUnit);
  DrawSkillListWrapped(&g_BackBufferSD, g_MapLayoutSkillPage.x, y, g_Party.m_Stock, m_nSkillList,
                       SKILL_SCENE_MAP_STOCK, MAP_LIST_LINES);
  DrawMapSkillHelp(y);
}

// State 20.
void cMapScene::StateStockList() {
  if (m_nSubState == 0) {
    *g_Cursor.m_lpTop = CURSOR_RECORD{};
    m_nListTop = 0;
    FindFirstStockedList(&m_nSkillList, SKILL_SCENE_MAP_STOCK, g_Party.m_Stock);
    m_nListCount = CountSkillListsWith(SKILL_SCENE_MAP_STOCK);
    m_nSubState = 1;
  }
  m_bRelatch = 1;
  const INPUT_CLASS& in = Input();
  if (in.m_nButtons & 4) {
    RequestSe(SE_SWITCH);
    SkillListNextResetSel(&m_nSkillList, &m_nListTop, &g_Cursor.m_lpTop->m_nRow, SKILL_SCENE_MAP_STOCK);
  }
  const LAYOUT_RECORD& at = g_MapLayoutSkillList;
  g_Cursor.MoveList(in.m_nDir, 1, &m_nListTop, at.y + MAP_LINE, MAP_LINE, at.x, STOCK_LIST_LINES,
                    StockLines(m_nSkillList), 1, nullptr);
  PlayCursorSe(in.m_nDir, 3, SE_CURSOR);
  if (Cancelled()) {
    RequestSe(SE_CANCEL);
    g_Cursor.Pop(1);
    SetState(MAP_STATE_MAP_MENU, 0);
    return;
  }
  DrawMapPlain();
  DrawPartyValues(&g_BackBufferSD, g_MapLayoutPartyValues.x, g_MapLayoutPartyValues.y);
  if (const VECTOR_CLASS<cHasSkill>* lpStock = StockOf(m_nSkillList)) {
    DrawSkillListText(&g_BackBufferSD, at.x, at.y, *lpStock, m_nSkillList, m_nListTop, STOCK_LIST_LINES, 1, 0, nullptr,
                      nullptr);
    int nRow = g_Cursor.m_lpTop->m_nRow;
    if (nRow < lpStock->Size())
      if (const cSkill* s = FindSkill((*lpStock)[nRow].m_nList, (*lpStock)[nRow].m_nSkill))
        s->DrawNameWindow(&g_BackBufferSD, g_MapLayoutSkillPage.x, at.y - 32, m_nSkillList);
  }
  DrawSkillListWrapped(&g_BackBufferSD, g_MapLayoutSkillPage.x, at.y, g_Party.m_Stock, m_nSkillList,
                       SKILL_SCENE_MAP_STOCK, STOCK_LIST_LINES);
  DrawSkillListHelp(&g_BackBufferSD, at.x, at.y, m_nSkillList, STOCK_LIST_LINES, m_nListCount, 0, 1, 0, 0, 0);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}
