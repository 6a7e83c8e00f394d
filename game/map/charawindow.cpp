// A character's status window (608 x 160) and its skill-list windows.
#include <algorithm>
#include <string>

#include "base/util.h"
#include "game/engine/dd_menu.h"
#include "game/engine/font.h"
#include "game/engine/scenemanager.h"
#include "game/map/layout.h"
#include "game/map/valueformat.h"
#include "game/scenes/sceneutil.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum {
  LINE = 16,
  STATUS_W = 608,
  STATUS_H = 160,
  GRID_SIZE = 256,  // the formation grid
  GRID_GAP = 8,
  LIST_W = 224,
  PARAM_LEVEL = 9,  // entries 9 to 11 of the parameter list: level, experience, move
  PARAM_MOVE = 11,
  SLOT_WORD = 62,
  MSG_POWER = 0,
  MSG_RESERVE = 6,
};
const DWORD kSeparator = 0xFFFAFAFA;

void DrawMark(DD_SURFACE* lpDest, int x, int y, int nSrcX, int nSrcY) {
  DDBlt(lpDest, x, y, 16, 16, &g_Surfaces[SLOT_ACCESSORY], nSrcX, nSrcY, DDBLT_TRANS);
}
void DrawFlatCostMark(DD_SURFACE* lpDest, int x, int y) { DrawMark(lpDest, x, y, 80, 16); }
void DrawActiveMark(DD_SURFACE* lpDest, int x, int y) { DrawMark(lpDest, x, y, 64, 112); }

}  // namespace

std::string ValueFormat(const char* lpLead, int nDigits) {
  std::string str;
  FormatString(&str, "%s%%%dd", lpLead, nDigits);
  return str;
}

void cChara::DrawStatusWindow(DD_SURFACE* lpDest, int x, int y, int bShowBase, int bProfile) {
  if (m_nClass == 0 || (unsigned)m_nClass >= (unsigned)g_ClassList.Size()) return;
  const cClass& cls = g_ClassList[m_nClass];
  const VECTOR_CLASS<cParamInfo>& info = g_System.m_vParamInfo;
  g_MainFont.DrawWindow(lpDest, x, y, STATUS_W, STATUS_H);
  DrawPortrait(lpDest, x, y - 4, 0, 0);
  g_MainFont.Printf(lpDest, x + 2, y + 48, "%s\n%s", m_strName.c_str(), cls.m_strName.c_str());

  // Level, experience and move power.
  const int nLeft[3] = {m_nLevel, m_nExp, cls.m_nMove};
  int ly = y + 80;
  for (int p = PARAM_LEVEL; p <= PARAM_MOVE && p < info.Size(); ++p) {
    if (!info[p].m_bShow) continue;
    int nNameChars = CountTextChars(info[p].m_strName.c_str());
    g_MainFont.DrawText(lpDest, x + 2, ly, info[p].m_strName.c_str(), 0);
    int vx = x + 2 + nNameChars * LINE;
    g_MainFont.Printf(lpDest, vx, ly, ValueFormat(" ", info[p].m_nDigits).c_str(), nLeft[p - PARAM_LEVEL]);
    if (p == PARAM_MOVE && cls.m_bFly) DrawFlatCostMark(lpDest, vx + (1 + info[p].m_nDigits) * LINE, ly);
    ly += LINE;
  }

  // The nine stats.
  int nWidest = 0;
  for (int k = 0; k < STAT_COUNT && k < info.Size(); ++k)
    nWidest = std::max(nWidest, CountTextChars(info[k].m_strName.c_str()));
  int ry = y;
  for (int k = 0; k < STAT_COUNT && k < info.Size(); ++k) {
    if (!info[k].m_bShow) continue;
    const cParam& p = m_Param[k];
    int nDigits = info[k].m_nDigits;
    g_MainFont.DrawText(lpDest, x + 224, ry, info[k].m_strName.c_str(), 0);
    std::string strFormat = ValueFormat("", nDigits);
    if (k < 2)
      strFormat += ValueFormat(" / ", nDigits);
    else if (bShowBase)
      strFormat += ValueFormat("  (", nDigits) + ")";
    g_MainFont.Printf(lpDest, x + (nWidest + 14) * LINE, ry, strFormat.c_str(), p.m_nValue, p.m_nBase);
    ry += LINE;
  }

  // Senses of the lists shown in the status.
  int sx = x + 2, sy = y + 128;
  auto advance = [&](int w) {
    if (sx + w > x + 224) {
      sx = x + 2;
      sy += LINE;
    }
  };
  for (int l = 0; l < g_SkillLists.Size() && l < m_Sense.Size(); ++l) {
    const cSkillList& list = g_SkillLists[l];
    if (!list.m_bStatusSense || list.m_strSenseLabel.empty()) continue;
    int w = CountTextChars(list.m_strSenseLabel.c_str()) * LINE;
    advance(w);
    g_MainFont.DrawText(lpDest, sx, sy, list.m_strSenseLabel.c_str(), 0);
    sx += w;
    for (int c = 0; c < m_Sense[l].Size(); ++c) {
      const cCateg* lpCateg = list.FindCateg(c);
      int nSense = m_Sense[l][c];
      if (!lpCateg || nSense <= 0) continue;
      int cw = list.m_bSymbolSense ? 2 * LINE : LINE;
      advance(cw);
      DrawIcon16(lpDest, sx, sy, lpCateg->m_nSymbol);
      if (list.m_bSymbolSense)
        DDDrawNumber(lpDest, sx + LINE, sy + 8, 8, 8, &g_Surfaces[SLOT_WORD], 0, 0, DDBLT_TRANS, nSense, 2, 0);
      sx += cw;
    }
  }

  // The active skill and its power.
  cAcqSkill* lpActive = g_System.m_nBattleCommandMode == 1 ? GetActiveSkillEntry() : nullptr;
  int nActiveList = GetActiveSkillList();
  const cSkill* lpSkill = lpActive ? FindSkill(nActiveList, lpActive->m_nSkill) : nullptr;
  if (lpSkill && IsActiveCommandShown(nActiveList)) {
    DrawActiveMark(lpDest, x + 224, y + 144);
    lpSkill->DrawLine(lpDest, x + 240, y + 144, nActiveList, 0, 1, lpActive->m_nUses, 0);
    int nStat = lpSkill->m_nKind == 0 ? 2 : lpSkill->m_nKind == 1 ? 4 : -1;
    if (!lpSkill->m_bIgnoreStats && nStat >= 0)
      g_MainFont.Printf(lpDest, x + 464, y + 144, "%s%d", g_System.m_vMessage[MSG_POWER].c_str(),
                        m_Param[nStat].m_nValue + lpSkill->m_nEffectValue);
  }

  if (bProfile) DrawProfile(lpDest, x - 2, y + 168, STATUS_W + 2);
}

void cChara::DrawProfile(DD_SURFACE* lpDest, int x, int y, int w) {
  if (m_strText.empty()) return;
  g_MainFont.PrintfWindow(lpDest, x, y, w, LINE * CountProfileLines(*this), "%s", m_strText.c_str());
}

void cChara::DrawStatusOverGrid(DD_SURFACE* lpDest, int x, int y, int nGridX, int nGridY) {
  DrawStatusWindow(lpDest, x, y, 0, 0);
  if (m_strText.empty()) return;
  int w = 0, h = 0;
  g_MainFont.MeasureTextFixed(m_strText.c_str(), &w, &h);
  // Room right of the grid, the frames kept apart.
  const int px = nGridX + GRID_SIZE + GRID_GAP;
  if (px + w + GRID_GAP / 2 > DD_SCREEN_WIDTH || LINE * CountProfileLines(*this) > GRID_SIZE) return;
  DrawProfile(lpDest, px, nGridY, w);
}

void cChara::DrawSkillList(DD_SURFACE* lpDest, int x, int y, int nList, int nFirst, int nLines, cSlot* lpFilter,
                           int bReserve) {
  g_MainFont.DrawWindow(lpDest, x, y, LIST_W, (nLines + 1) * LINE);
  DDFillRect(lpDest, x, y + 15, LIST_W, 1, kSeparator);
  if (m_nClass == 0 || (unsigned)nList >= (unsigned)g_SkillLists.Size()) return;
  const cSkillList& list = g_SkillLists[nList];
  if (bReserve) {
    g_MainFont.DrawText(lpDest, x, y, g_System.m_vMessage[MSG_RESERVE].c_str(), 0);
  } else {
    g_MainFont.DrawText(lpDest, x, y, list.m_strName.c_str(), 0);
    if (list.m_bHeaderSp && g_System.m_vParamInfo.Size() > 1)
      g_MainFont.DrawText(lpDest, x + 164, y, g_System.m_vParamInfo[1].m_strName.c_str(), 0);
  }
  ACQ_ROWS& rows = bReserve ? m_Reserve : m_Slots;
  if (nList >= rows.Size()) return;
  VECTOR_CLASS<cAcqSkill>& row = rows[nList];
  bool bAuto = g_System.m_nBattleCommandMode == 1;
  bool bReady = g_SceneManager.m_nCurrent == SCENE_READY;
  for (int r = 0; r < nLines && nFirst + r >= 0 && nFirst + r < row.Size(); ++r) {
    cAcqSkill& e = row[nFirst + r];
    int ry = y + LINE + r * LINE;
    if (const cSkill* s = FindSkill(nList, e.m_nSkill)) {
      bool bDim = lpFilter ? !SlotAcceptsSkill(nList, lpFilter, s->m_nCategory, s->m_nReqSense)
                           : !bReserve && !IsSkillUsableNow(nList, e);
      int sx = x + 16;
      if (bAuto && e.m_bEquipped) {
        DrawActiveMark(lpDest, sx, ry);
        sx += 16;
      }
      s->DrawLine(lpDest, sx, ry, nList, bDim ? 1 : 0, 1, e.m_nUses, 0);
      continue;
    }
    if (list.m_nSlotType == 0 && !bReserve && bReady && e.m_Slot.m_bShowAllSymbols) {
      int ix = x + 16;
      auto icon = [&](int c) {
        if (const cCateg* lpCateg = list.FindCateg(c)) {
          DrawIcon16(lpDest, ix, ry, lpCateg->m_nSymbol);
          ix += 16;
        }
      };
      if (e.m_Slot.m_bAllCategs) {
        for (int c = 0; c < list.m_Categs.Size(); ++c)
          if (SlotAcceptsSkill(nList, &e.m_Slot, c, 1)) icon(c);
      } else {
        for (const cAcqCond& cond : e.m_Slot.m_AcqConds) icon(cond.m_nCateg);
      }
    } else {
      DrawIcon16(lpDest, x + 16, ry, e.m_Slot.m_nSymbol);
    }
  }
}

void cChara::DrawSkillListPlain(DD_SURFACE* lpDest, int x, int y, int nList, int nFirst, int nLines) {
  DrawSkillList(lpDest, x, y, nList, nFirst, nLines, nullptr, 0);
}

void cChara::DrawSkillListMarked(DD_SURFACE* lpDest, int x, int y, int nList, int nFirst, int nLines) {
  DrawSkillList(lpDest, x, y, nList, nFirst, nLines, nullptr, 1);
}

void cChara::DrawSkillListFiltered(DD_SURFACE* lpDest, int x, int y, int nList, int nFirst, int nLines,
                                   cSlot* lpFilter) {
  DrawSkillList(lpDest, x, y, nList, nFirst, nLines, lpFilter, 1);
}
