// The map picture: background colour, stage background, terrain chips, event
// graphics, cell highlights and units; the map's windows; the view that follows
// the map cursor.
#include <algorithm>

#include "game/engine/dd.h"
#include "game/engine/font.h"
#include "game/engine/framerate.h"
#include "game/map/charalogic.h"
#include "game/map/layout.h"
#include "game/map/mapscene.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/sceneutil.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum {
  SLOT_STAGE_BACK = 4,
  SLOT_EVENT = 50,
  CELL = 32,
  VIEW_COLS = 20,
  VIEW_ROWS = 15,
  CURSOR_COL = 9,
  CURSOR_ROW = 7,
  LINE = 16,
};

// 0 for the first half of a period of nFrames x the frame scale, 32 for the second.
int BlinkPhase(int nCounter, int nFrames) {
  int nHalf = std::max((int)(nFrames * g_FrameCountFactor), 1);
  return nCounter % (2 * nHalf) < nHalf ? 0 : 32;
}

const cEdBack* StageBack() {
  int n = g_Stage.m_nBack;
  return (unsigned)n < (unsigned)g_Database.m_Backs.Size() ? &g_Database.m_Backs[n] : nullptr;
}

}  // namespace

const std::string& MapMessage(int n) {
  static const std::string kNone;
  return (unsigned)n < (unsigned)g_System.m_vMessage.Size() ? g_System.m_vMessage[n] : kNone;
}

bool cMapScene::CheckPageConditions(const cEventPage& page, const cEvent& event) {
  if (page.m_bTurnA) {
    int n = page.m_nTurnA1, k = page.m_nTurnA2;
    if (k == 0 ? m_nTurn != n : k == 1 ? m_nTurn < n : m_nTurn % k != n) return false;
  }
  if (page.m_bTurnB && (m_nTurn < page.m_nTurnB1 || m_nTurn > page.m_nTurnB2)) return false;
  if (page.m_bEventValCond && !CompareByOp(event.m_nEventVal, page.m_nEventValRef, page.m_nEventValCmp)) return false;
  if (page.m_nGValIndex != 0) {
    int n = page.m_nGValIndex;
    int nValue = (unsigned)n < (unsigned)g_Party.m_GVal.Size() ? g_Party.m_GVal[n] : 0;
    if (!CompareByOp(nValue, page.m_nGValRef, page.m_nGValCmp)) return false;
  }
  return !(page.m_bFirstTryOnly && m_bClearedBefore);
}

void cMapScene::DrawMap(int bHighlight, const VECTOR_CLASS<cCellPos>* lpPoints, int bUnitToggle) {
  DDClear(&g_BackBufferSD, 0xFF505050);
  if (const cEdBack* lpBack = StageBack()) m_Back.Draw(&g_BackBufferSD, &g_Surfaces[SLOT_STAGE_BACK], lpBack);
  DrawChips();
  DrawEvents();
  if (bHighlight && lpPoints) HighlightPoints(*lpPoints);
  DrawUnits(bUnitToggle);
  DrawEventItems();
}

void cMapScene::DrawChips() {
  DDBeginBatch(0);
  for (int r = 0; r < VIEW_ROWS; ++r)
    for (int col = 0; col < VIEW_COLS; ++col) {
      int c = CellOf(m_nViewX + col, m_nViewY + r);
      if (c < 0) continue;
      int nLand = g_Stage.m_Chips[c];
      if ((unsigned)nLand >= (unsigned)g_LandList.Size()) continue;
      int g = g_LandList[nLand].m_nGraphic;
      DDBlt(&g_BackBufferSD, col * CELL, r * CELL, CELL, CELL, &g_Surfaces[SLOT_MAP_CHIP], g % 8 * CELL,
            g / 8 * CELL, DDBLT_TRANS);
    }
  DDEndBatch();
}

void cMapScene::DrawEvents() {
  int p = BlinkPhase(m_nEventBlink++, 30);
  DDBeginBatch(0);
  for (cEvent& e : g_Stage.m_Events) {
    int col = e.m_nX - m_nViewX, row = e.m_nY - m_nViewY;
    if (col < 0 || row < 0 || col >= VIEW_COLS || row >= VIEW_ROWS) continue;
    for (const cEventPage& page : e.m_Pages) {
      if (!CheckPageConditions(page, e)) continue;
      int g = page.m_nGraphic;
      DDBlt(&g_BackBufferSD, col * CELL, row * CELL, CELL, CELL, &g_Surfaces[SLOT_EVENT], p + g / 32 * 64,
            g % 32 * CELL, DDBLT_TRANS);
      break;
    }
  }
  DDEndBatch();
}

void cMapScene::HighlightCells(const VECTOR_CLASS<int>& cells) {
  int p = BlinkPhase(m_nHighlightBlink++, 20);
  DDBeginBatch(0);
  for (int r = 0; r < VIEW_ROWS; ++r)
    for (int col = 0; col < VIEW_COLS; ++col) {
      int c = CellOf(m_nViewX + col, m_nViewY + r);
      if (c >= 0 && c < cells.Size() && cells[c])
        DDBlt(&g_BackBufferSD, col * CELL, r * CELL, CELL, CELL, &g_Surfaces[SLOT_ACCESSORY], p, 64, DDBLT_TRANS);
    }
  DDEndBatch();
}

void cMapScene::HighlightPoints(const VECTOR_CLASS<cCellPos>& points) {
  int p = BlinkPhase(m_nHighlightBlink++, 20);
  DDBeginBatch(0);
  for (const cCellPos& pt : points) {
    int col = pt.x - m_nViewX, row = pt.y - m_nViewY;
    if (CellOf(pt.x, pt.y) < 0 || col < 0 || row < 0 || col >= VIEW_COLS || row >= VIEW_ROWS) continue;
    DDBlt(&g_BackBufferSD, col * CELL, row * CELL, CELL, CELL, &g_Surfaces[SLOT_ACCESSORY], p, 64, DDBLT_TRANS);
  }
  DDEndBatch();
}

void cMapScene::DrawUnits(int bUnitToggle) {
  const INPUT_CLASS& input = g_InputStates[0];
  if (input.m_nButtons & 0x08) return;
  if (input.m_nButtons & 0x40) {
    RequestSe(SE_SWITCH);
    g_Party.m_bSwitchC = !g_Party.m_bSwitchC;
  }
  if (bUnitToggle) {
    if (g_System.m_nBattleCommandMode != 1) {
      g_Party.m_bSwitchB = 0;
    } else if (input.m_nButtons & 0x20) {
      RequestSe(SE_SWITCH);
      g_Party.m_bSwitchB = !g_Party.m_bSwitchB;
    }
  }
  RedrawGreyMapCharaIfLost();
  BeginMapCharaBatch();
  for (int r = 0; r < VIEW_ROWS; ++r)
    for (int col = 0; col < VIEW_COLS; ++col) {
      int c = CellOf(m_nViewX + col, m_nViewY + r);
      cChara* lpUnit = c < 0 ? nullptr : m_CellUnits[c];
      if (lpUnit && lpUnit->IsOnMap()) lpUnit->DrawMapChara(&g_BackBufferSD, col * CELL, r * CELL, 0);
    }
  DDEndBatch();
}

void cChara::DrawMapChara(DD_SURFACE* lpDest, int x, int y, int bDeploy) {
  if ((unsigned)m_nClass >= (unsigned)g_ClassList.Size() || m_nClass == 0 || m_nMapState[MAPSTATE_DEAD]) return;
  int g = g_ClassList[m_nClass].m_nGraphic;
  bool bGrey = bDeploy ? m_nMapState[MAPSTATE_ON_MAP] != 0 : m_nMapState[MAPSTATE_ACTED] != 0;
  DD_SURFACE* lpSheet = &g_Surfaces[bGrey ? SLOT_GREY_MAP_CHARA : SLOT_MAP_CHARA];
  DDBlt(lpDest, x, y, CELL, CELL, lpSheet, (m_nKind + g / 20 * 2) * CELL, g % 20 * CELL, DDBLT_TRANS);
  const cAcqSkill* lpActive = g_Party.m_bSwitchB && IsAutoBattle() ? GetActiveSkillEntry() : nullptr;
  const cSkill* lpSkill = lpActive ? FindSkill(GetActiveSkillList(), lpActive->m_nSkill) : nullptr;
  const cCateg* lpCateg = lpSkill ? g_SkillLists[GetActiveSkillList()].FindCateg(lpSkill->m_nCategory) : nullptr;
  if (lpCateg) DrawIcon16(lpDest, x + 16, y + 16, lpCateg->m_nSymbol);
  if (m_bLeader) DDBlt(lpDest, x + 16, y, 16, 16, &g_Surfaces[SLOT_ACCESSORY], 64, 16, DDBLT_TRANS);
  int nMax = m_Param[0].m_nBase;
  if (!g_Party.m_bSwitchC || g_SceneManager.m_nCurrent != SCENE_MAP || nMax <= 0) return;
  double r = (double)m_Param[0].m_nValue / nMax;
  DDBlt(lpDest, x + 1, y, 30, 1, &g_Surfaces[SLOT_ACCESSORY], 64, 96, DDBLT_TRANS);
  DDBlt(lpDest, x + 1, y, (int)(r * 30), 1, &g_Surfaces[SLOT_ACCESSORY], 64, r <= 0.4 ? 98 : 97, DDBLT_TRANS);
}

void cMapScene::DrawTerrainHelp(const INPUT_CLASS& input) {
  if (input.m_nButtons & 0x10) {
    RequestSe(SE_SWITCH);
    g_Party.m_bSwitchA = !g_Party.m_bSwitchA;
  }
  if (!g_Party.m_bSwitchA) return;
  const CURSOR_RECORD* lpTop = g_Cursor.GetMemory(0);
  int c = lpTop ? CellOf(lpTop->m_nCol, lpTop->m_nRow) : -1;
  if (c < 0 || (unsigned)g_Stage.m_Chips[c] >= (unsigned)g_LandList.Size()) return;
  const LAYOUT_RECORD& at = g_MapLayoutTerrainWindow;
  g_LandList[g_Stage.m_Chips[c]].DrawHelp(&g_BackBufferSD, at.x, at.y, 1);
}

void cMapScene::DrawUnitCommands() {
  const LAYOUT_RECORD& at = g_MapLayoutUnitCommandMenu;
  g_MainFont.DrawWindow(&g_BackBufferSD, at.x, at.y, 80, m_UnitCmds.Size() * LINE);
  for (int i = 0; i < m_UnitCmds.Size(); ++i)
    g_MainFont.DrawText(&g_BackBufferSD, at.x + LINE, at.y + i * LINE, m_UnitCmds[i].m_strName.c_str(), 0);
}

void cMapScene::DrawEndConditions() {
  int x = g_MapLayoutEndConditions.x, y = g_MapLayoutEndConditions.y;
  g_MainFont.DrawWindow(&g_BackBufferSD, x, y, 496, (END_COND_LINES + 3) * LINE);
  g_MainFont.Printf(&g_BackBufferSD, x, y, "%d%s", m_nTurn, MapMessage(32).c_str());
  y += 2 * LINE;
  for (int i = 0; i < END_COND_LINES; ++i) {
    int ry = y + i * LINE;
    if (i % 6 == 0) g_MainFont.Printf(&g_BackBufferSD, x, ry, "%s", MapMessage(33 + i / 6).c_str());
    if (m_CondLines[i]) g_MainFont.Printf(&g_BackBufferSD, x + LINE, ry, "%s", m_CondLines[i]->m_strText.c_str());
  }
  g_MainFont.Printf(&g_BackBufferSD, x, y + END_COND_LINES * LINE, "%s", MapMessage(36).c_str());
}

void cMapScene::DrawCommonValues(DD_SURFACE* lpDest, int x, int y, const VECTOR_CLASS<int>& values, int nFirst,
                                 int nLines) {
  g_MainFont.DrawWindow(lpDest, x, y, 384, (nLines + 1) * LINE);
  const VECTOR_CLASS<cCmd>& menu = g_System.m_vMapTestMenu;
  if (menu.Size() > 3) g_MainFont.DrawText(lpDest, x, y, menu[3].m_strName.c_str(), 0);
  for (int i = 0; i < nLines && nFirst + i < values.Size(); ++i) {
    int n = nFirst + i, ry = y + (i + 1) * LINE;
    if (i + 1 < nLines) DDFillRect(lpDest, x, ry + LINE - 1, 384, 1, 0xFFFAFAFA);
    g_MainFont.Printf(lpDest, x + 16, ry, "%03d", n);
    if (n < g_GValList.Size()) g_MainFont.DrawText(lpDest, x + 64, ry, g_GValList[n].m_strName.c_str(), 0);
    g_MainFont.Printf(lpDest, x + 272, ry, "%6d", values[n]);
  }
}

void cMapScene::DrawPreBattleMenu() {
  DrawCmdMenu(&g_BackBufferSD, g_MapLayoutPreStageMenu.x, g_MapLayoutPreStageMenu.y, g_System.m_vStageReadyMenu, 1);
}

void cMapScene::DrawMapMenu() {
  DrawCmdMenu(&g_BackBufferSD, g_MapLayoutMapMenu.x, g_MapLayoutMapMenu.y, g_System.m_vMapSystemMenu, 1);
}

void cMapScene::DrawSystemMenu() {
  DrawCmdMenu(&g_BackBufferSD, g_MapLayoutMapMenu.x, g_MapLayoutMapMenu.y, m_SysCmds, 1);
}

void cMapScene::SetViewFromCursor(const CURSOR_RECORD& rec) {
  m_nViewX = rec.m_nCol - CURSOR_COL;
  m_nViewY = rec.m_nRow - CURSOR_ROW;
}

void cMapScene::SetCursorFromView(CURSOR_CLASS* lpCursor) {
  SetCursorCell(lpCursor, m_nViewX + CURSOR_COL, m_nViewY + CURSOR_ROW);
}

void cMapScene::SetCursorCell(CURSOR_CLASS* lpCursor, int nCol, int nRow) {
  CURSOR_RECORD* lpTop = lpCursor->GetMemory(0);
  if (!lpTop) return;
  lpTop->m_nCol = nCol;
  lpTop->m_nRow = nRow;
  lpTop->m_nX = CURSOR_COL * CELL;
  lpTop->m_nY = CURSOR_ROW * CELL;
  SetViewFromCursor(*lpTop);
}

void cMapScene::MoveMapCursor(CURSOR_CLASS* lpCursor, const INPUT_CLASS& input) {
  CURSOR_RECORD* lpTop = lpCursor->GetMemory(0);
  if (!lpTop) return;
  int nStep = input.m_nButtons & 4 ? 3 : 1;
  int x = lpTop->m_nCol, y = lpTop->m_nRow;
  if (input.m_nDir & 1) x -= nStep;
  if (input.m_nDir & 2) x += nStep;
  if (input.m_nDir & 4) y -= nStep;
  if (input.m_nDir & 8) y += nStep;
  x = std::max(std::min(x, g_Stage.m_nWidth - 1), 0);
  y = std::max(std::min(y, g_Stage.m_nHeight - 1), 0);
  SetCursorCell(lpCursor, x, y);
}

cChara* cMapScene::UnitAtCursorRecord(const CURSOR_RECORD& rec) { return UnitAt(rec.m_nCol, rec.m_nRow); }

cChara* cMapScene::UnitAtCursor(CURSOR_CLASS* lpCursor) {
  const CURSOR_RECORD* lpTop = lpCursor->GetMemory(0);
  return lpTop ? UnitAtCursorRecord(*lpTop) : nullptr;
}

int cMapScene::PlaceUnitAtCursor(cChara* lpUnit, CURSOR_CLASS* lpCursor) {
  const CURSOR_RECORD* lpTop = lpCursor->GetMemory(0);
  return lpTop ? PlaceUnit(lpUnit, CellOf(lpTop->m_nCol, lpTop->m_nRow)) : 0;
}

int cMapScene::IsDeployed(cChara* lpUnit) { return lpUnit && lpUnit->m_nMapState[MAPSTATE_ON_MAP] != 0; }
