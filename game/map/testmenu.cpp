// The map's test menu (button 7 from the free map cursor): retry the stage, clear
// it, move the turn forward, look at and edit the common variables, leave to the
// title. Outside a test play only the retry and the return to the title show.
#include <algorithm>

#include "base/util.h"
#include "game/engine/app.h"
#include "game/engine/dd.h"
#include "game/engine/font.h"
#include "game/engine/sound.h"
#include "game/map/eventrun.h"
#include "game/map/layout.h"
#include "game/map/mapscene.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/sceneutil.h"
#include "model/globals.h"

namespace {

enum {
  TEST_RETRY = 0,
  TEST_TO_TITLE = 4,
  MAP_STATE_TEST_MENU = 22,
  MAP_STATE_TEST_FIRST = 23,
  MSG_RETRY = 43,
  MSG_RETRY_CANCEL = 44,
  MSG_CLEAR = 45,
  MSG_CLEAR_CANCEL = 46,
  MSG_SET_TURN = 47,
  MSG_TO_TITLE = 48,
  MSG_TO_TITLE_CANCEL = 49,
  MAX_TURN = 999,
  MAX_VALUE = 999999,
  VALUE_LINES = 20,
  VALUE_CURSOR_X = 256,  // the value column, from the list's left edge
  TURN_X = 240,
  TURN_Y = 232,
};

// The first reported direction changes the number: up + 1, down - 1, left - 10,
// right + 10; kept within the bounds.
int StepNumber(int nValue, int nDir, int nMin, int nMax) {
  if (nDir & 4)
    nValue += 1;
  else if (nDir & 8)
    nValue -= 1;
  else if (nDir & 1)
    nValue -= 10;
  else if (nDir & 2)
    nValue += 10;
  return std::min(std::max(nValue, nMin), nMax);
}

}  // namespace

int cMapScene::StepTestPrompt(int nAccept, int nDecline) {
  if (m_nSubState == 0) {
    OpenPrompt(nAccept, nDecline);
    m_nSubState = 1;
  }
  return StepPromptOr(MAP_STATE_TEST_MENU);
}

// State 22.
void cMapScene::StateSystemMenu() {
  if (m_nSubState == 0) {
    m_SysCmds = g_System.m_vMapTestMenu;
    if (!g_TestPlay)
      for (int i = 0; i < m_SysCmds.Size(); ++i)
        if (i != TEST_RETRY && i != TEST_TO_TITLE) m_SysCmds[i].m_bShown = 0;
    m_nSubState = 1;
  }
  if (StepCmdMenu(m_SysCmds, g_MapLayoutMapMenu, -1, MAP_STATE_TEST_FIRST)) return;
  if (CancelToState(MAP_STATE_ALLY_PHASE)) return;
  DrawMapPlain();
  DrawSystemMenu();
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

// State 23.
void cMapScene::StateRestartStage() {
  if (!StepTestPrompt(MSG_RETRY, MSG_RETRY_CANCEL)) return;
  g_Cursor.PopKeep();
  g_SceneManager.m_nNext = SCENE_MAP;
  SetState(MAP_STATE_FADEOUT, 0);
}

// State 24.
void cMapScene::StateClearStage() {
  if (!StepTestPrompt(MSG_CLEAR, MSG_CLEAR_CANCEL)) return;
  g_Cursor.PopKeep();
  SetState(MAP_STATE_STAGE_CLEAR, 0);
}

// State 25.
void cMapScene::StateSetTurn() {
  if (m_nSubState == 0) {
    if (m_nTurn >= MAX_TURN) {
      PopToState(MAP_STATE_TEST_MENU);
      return;
    }
    *g_Cursor.m_lpTop = CURSOR_RECORD{};
    m_nTurnBefore = m_nTurn;
    m_nEditMin = m_nTurn;
    m_nEditMax = MAX_TURN;
    m_nSubState = 1;
  }
  const INPUT_CLASS& in = Input();
  const std::string& strAsk = MapMessage(MSG_SET_TURN);
  g_Cursor.MoveGrid(in.m_nDir, TURN_X + 16 * (CountTextChars(strAsk.c_str()) + 1), TURN_Y, 0, 0, 1, 1);
  PlayCursorSe(in.m_nDir, 3, SE_CURSOR);
  m_nTurn = StepNumber(m_nTurn, in.m_nDir, m_nEditMin, m_nEditMax);
  SetTurnText(m_nTurn);
  if (Decided()) {
    RequestSe(SE_DECIDE);
    PopToState(MAP_STATE_TEST_MENU);
    return;
  }
  if (Cancelled()) {
    RequestSe(SE_CANCEL);
    m_nTurn = m_nTurnBefore;
    SetTurnText(m_nTurn);
    PopToState(MAP_STATE_TEST_MENU);
    return;
  }
  DrawMapPlain();
  g_MainFont.PrintfWindow(&g_BackBufferSD, TURN_X, 10000, 0, 0, "%s  %d", strAsk.c_str(), m_nTurn);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

// State 26.
void cMapScene::StateEditValues() {
  VECTOR_CLASS<int>& values = g_Party.m_GVal;
  int nCount = std::max(values.Size() - 1, 0);  // variable 0 is not listed
  int x = g_MapLayoutVariableList.x, y = g_MapLayoutVariableList.y;
  if (m_nSubState == 0) {
    m_nListTop = 0;
    m_GValsBefore = values;
    *g_Cursor.m_lpTop = CURSOR_RECORD{};
    m_nEditMin = -MAX_VALUE;
    m_nEditMax = MAX_VALUE;
    m_nSubState = 1;
  }
  const INPUT_CLASS& in = Input();
  if (m_nSubState == 1) {
    g_Cursor.MoveList(in.m_nDir, 1, &m_nListTop, y + MAP_LINE, MAP_LINE, x, VALUE_LINES, nCount, 1, nullptr);
    PlayCursorSe(in.m_nDir, 3, SE_CURSOR);
    if (Decided() && nCount > 0) {
      RequestSe(SE_DECIDE);
      m_nEditVal = g_Cursor.m_lpTop->m_nRow + 1;
      m_nEditValBefore = values[m_nEditVal];
      g_Cursor.Push(0);
      m_nSubState = 2;
      return;
    }
    if (Cancelled()) {
      RequestSe(SE_CANCEL);
      g_Party.ClampAllPtVals();
      PopToState(MAP_STATE_TEST_MENU);
      return;
    }
    if (in.m_nButtons & 4) {
      RequestSe(SE_CANCEL);
      values = m_GValsBefore;
      PopToState(MAP_STATE_TEST_MENU);
      return;
    }
  } else {
    int nLineY = y + MAP_LINE * (m_nEditVal - m_nListTop);
    g_Cursor.MoveGrid(in.m_nDir, x + VALUE_CURSOR_X, nLineY, 0, 0, 1, 1);
    PlayCursorSe(in.m_nDir, 3, SE_CURSOR);
    values[m_nEditVal] = StepNumber(values[m_nEditVal], in.m_nDir, m_nEditMin, m_nEditMax);
    if (Decided() || Cancelled()) {
      RequestSe(Decided() ? SE_DECIDE : SE_CANCEL);
      if (!Decided()) values[m_nEditVal] = m_nEditValBefore;
      g_Cursor.Pop(1);
      m_nSubState = 1;
      return;
    }
  }
  int nLines = std::min(nCount, (int)VALUE_LINES);
  DrawMapPlain();
  DrawCommonValues(&g_BackBufferSD, x, y, values, m_nListTop + 1, nLines);
  g_MainFont.DrawWindowTextFit(&g_BackBufferSD, x, y + (nLines + 1) * MAP_LINE + 20, "Ｃキーで全ての値の変更を取り消す");
  if (m_nSubState == 2 && g_Cursor.m_lpBelow) DrawMenuMarker(g_Cursor.m_lpBelow->m_nX, g_Cursor.m_lpBelow->m_nY);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

// State 27.
void cMapScene::StateToTitle() {
  if (!StepTestPrompt(MSG_TO_TITLE, MSG_TO_TITLE_CANCEL)) return;
  g_SceneManager.m_nNext = SCENE_TITLE;
  SetState(MAP_STATE_FADEOUT, 0);
}
