// Drawing of skill lines, skill-list windows, previews of the next list and the
// key help under a list.
#include <string>

#include "base/util.h"
#include "game/engine/dd_menu.h"
#include "game/engine/font.h"
#include "game/map/battle.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum {
  SLOT_WORD = 62,  // 8 x 8 digits of the required sense
  LINE = 16,
  MSG_STOCK = 5,
  MSG_KEY_LIST = 8,
  MSG_KEY_MAIN = 9,
  MSG_KEY_RESERVE = 10,
  MSG_KEY_CHARA = 11,
  MSG_KEY_SWAP = 12,
  MSG_COUNT_UNIT = 13,
  MSG_SUPPLY = 23,
};
const DWORD kSeparator = 0xFFFAFAFA;

Font& TextFont(bool bDim) { return bDim ? g_Fonts[3] : g_Fonts[2]; }
Font& SmallFont(bool bDim) { return bDim ? g_Fonts[1] : g_Fonts[0]; }


const cSkillList* FindList(int nList) {
  return (unsigned)nList < (unsigned)g_SkillLists.Size() ? &g_SkillLists[nList] : nullptr;
}

}  // namespace

void cSkill::DrawLine(DD_SURFACE* lpDest, int x, int y, int nList, int nContext, int bShowUses, int nUsesLeft,
                      int nPriceMode) const {
  const cSkillList* lpList = FindList(nList);
  if (!IsDefined() || !lpList) return;
  bool bDim = IsDimIn(nContext);
  Font& font = TextFont(bDim);
  if (const cCateg* c = lpList->FindCateg(m_nCategory)) DrawIcon16(lpDest, x, y, c->m_nSymbol);
  if (lpList->m_bSymbolSense)
    DDDrawNumber(lpDest, x, y + 8, 8, 8, &g_Surfaces[SLOT_WORD], 0, 0, DDBLT_TRANS, m_nReqSense, 2, 0);
  font.DrawText(lpDest, x + 16, y, m_strName.c_str(), 0);
  if (bShowUses && !IsEquipment() && (m_bMapSkill || m_bBattleSkill || m_bBattleQuick)) {
    if (m_nResourceType != 0) {
      Font& small = SmallFont(bDim);
      if (m_bUnlimitedUses) {
        small.DrawText(lpDest, x + 150, y, "-", 0);
        small.DrawText(lpDest, x + 174, y + 6, "-", 0);
      } else {
        small.Printf(lpDest, x + 150, y, "%2d", nUsesLeft);
        small.Printf(lpDest, x + 174, y + 6, "%2d", m_nUseLimit);
      }
      small.DrawText(lpDest, x + 167, y + 3, "/", 0);
    } else {
      font.Printf(lpDest, x + 148, y, "%3d", m_nSpCost);
    }
  }
  if (nPriceMode == 1 || nPriceMode == 2)
    font.Printf(lpDest, x + 208, y, "%6d%s", nPriceMode == 1 ? m_nPrice : GetSellPrice(),
                g_Party.GetPtValUnit(lpList->m_nTradeVar));
}

void cSkill::DrawLinePlain(DD_SURFACE* lpDest, int x, int y, int nList, int nContext, int bShowUses,
                           int nUsesLeft) const {
  DrawLine(lpDest, x, y, nList, nContext, bShowUses, nUsesLeft, 0);
}

void cSkill::DrawNameWindow(DD_SURFACE* lpDest, int x, int y, int nList) const {
  g_MainFont.DrawWindow(lpDest, x, y, (CountTextChars(m_strName.c_str()) + 1) * LINE, LINE);
  DrawLinePlain(lpDest, x, y, nList, 0, 0, 0);
}

void cSkill::DrawDescription(DD_SURFACE* lpDest, int x, int y) const {
  if (!IsDefined()) return;
  g_MainFont.DrawWindow(lpDest, x, y, 608, LINE);
  g_MainFont.DrawText(lpDest, x, y, m_strHelp.c_str(), 0);
}

void DrawSkillEntry(DD_SURFACE* lpDest, int x, int y, const cHasSkill& e, int nContext, int bShowUses,
                    int bShowCount, int nMode) {
  const cSkill* s = FindSkill(e.m_nList, e.m_nSkill);
  if (!s) return;
  s->DrawLine(lpDest, x, y, e.m_nList, nContext, bShowUses, s->m_nUseLimit, nMode);
  if (!bShowCount || e.m_nCount == GOODS_UNLIMITED) return;
  int cx = x + 320 - (nMode == 0 ? 112 : 0) - (bShowUses ? 0 : 64);
  Font& font = TextFont(s->IsDimIn(nContext));
  if (nMode == 1)
    font.Printf(lpDest, cx, y, " %s%2d", g_System.m_vMessage[MSG_SUPPLY].c_str(), e.m_nCount);
  else
    font.Printf(lpDest, cx, y, "%2d%s", e.m_nCount, g_System.m_vMessage[MSG_COUNT_UNIT].c_str());
}

void DrawSkillListCore(DD_SURFACE* lpDest, int x, int y, const VECTOR_CLASS<cHasSkill>& entries, int nList,
                       int nFirst, int nRows, int bWide, int nMode, int nContext, cChara* lpChara, cSlot* lpSlot,
                       cChara* lpUser, const char* lpCaption, const char* lpEmptyText) {
  int w = bWide ? (nMode ? 416 : 272) : (nMode ? 352 : 208);
  g_MainFont.DrawWindow(lpDest, x, y, w, (nRows + 1) * LINE);
  DDFillRect(lpDest, x, y + 15, w, 1, kSeparator);
  const cSkillList* lpList = FindList(nList);
  if (lpCaption)
    g_MainFont.DrawText(lpDest, x, y, lpCaption, 0);
  else
    g_MainFont.Printf(lpDest, x, y, "%s>%s", g_System.m_vMessage[MSG_STOCK].c_str(), lpList ? lpList->m_strName.c_str() : "");
  for (int r = 0; r < nRows && nFirst + r >= 0 && nFirst + r < entries.Size(); ++r) {
    const cHasSkill& e = entries[nFirst + r];
    int ry = y + LINE + r * LINE;
    if (e.m_nSkill == 0) {
      if (lpEmptyText) g_MainFont.DrawText(lpDest, x + 16, ry, lpEmptyText, 0);
      continue;
    }
    int nRowContext = nContext;
    if (lpList && FindSkill(nList, e.m_nSkill)) {
      if (lpChara && lpSlot && !lpChara->CanPlaceSkill(nList, lpSlot, e.m_nSkill, true, !lpList->m_bMultiSame))
        nRowContext = 1;
      if (lpUser && lpList->m_bStockCondSame && !lpUser->MeetsSkillRequirement(nList, e.m_nSkill, true))
        nRowContext = 1;
    }
    DrawSkillEntry(lpDest, x + 16, ry, e, nRowContext, 1, 1, nMode);
  }
}

void DrawSkillListText(DD_SURFACE* lpDest, int x, int y, const VECTOR_CLASS<cHasSkill>& entries, int nList,
                       int nFirst, int nRows, int bWide, int nMode, const char* lpCaption, const char* lpEmptyText) {
  DrawSkillListCore(lpDest, x, y, entries, nList, nFirst, nRows, bWide, nMode, 0, nullptr, nullptr, nullptr, lpCaption,
                    lpEmptyText);
}

void DrawSkillList(DD_SURFACE* lpDest, int x, int y, const VECTOR_CLASS<cHasSkill>& entries, int nList, int nFirst,
                   int nRows, int bWide, int nMode, int nContext) {
  DrawSkillListCore(lpDest, x, y, entries, nList, nFirst, nRows, bWide, nMode, nContext, nullptr, nullptr, nullptr,
                    nullptr, nullptr);
}

void DrawSkillListOf(DD_SURFACE* lpDest, int x, int y, const VECTOR_CLASS<cHasSkill>& entries, int nList,
                     int nFirst, int nRows, int bWide, int nMode, int nContext, cChara* lpUser) {
  DrawSkillListCore(lpDest, x, y, entries, nList, nFirst, nRows, bWide, nMode, nContext, nullptr, nullptr, lpUser,
                    nullptr, nullptr);
}

void cParty::DrawStockList(DD_SURFACE* lpDest, int x, int y, int nList, int nFirst, int nRows, int nMode,
                           int nContext, cChara* lpChara, cSlot* lpSlot, cChara* lpUser) {
  if ((unsigned)nList >= (unsigned)m_Stock.Size()) return;
  DrawSkillListCore(lpDest, x, y, m_Stock[nList], nList, nFirst, nRows, 1, nMode, nContext, lpChara, lpSlot, lpUser,
                    nullptr, nullptr);
}

void cParty::DrawStockListFor(DD_SURFACE* lpDest, int x, int y, int nList, int nFirst, int nRows, int nMode,
                              int nContext, cChara* lpChara, cSlot* lpSlot) {
  DrawStockList(lpDest, x, y, nList, nFirst, nRows, nMode, nContext, lpChara, lpSlot, nullptr);
}

void DrawCharaSkillPage(DD_SURFACE* lpDest, int x, int y, cChara* lpChara, int nList, int nFlag) {
  if (!g_System.m_bTwoSkillLists || !lpChara || lpChara->m_nClass == 0) return;
  int nNext = nList;
  if (SkillListNextWrap(&nNext, nFlag)) lpChara->DrawSkillListPlain(lpDest, x, y, nNext, 0, 10);
}

void DrawBattleCharaSkillPage(DD_SURFACE* lpDest, int x, int y, cBattleChara* lpUnit, int nList, int nFlag,
                              int nOption) {
  if (!g_System.m_bTwoSkillLists || !lpUnit) return;
  int nNext = nList;
  if (SkillListNextWrap(&nNext, nFlag)) lpUnit->DrawSkillWindow(lpDest, x, y, nNext, 0, 10, nOption);
}

void DrawNextStockList(DD_SURFACE* lpDest, int x, int y, const STOCK_LISTS& stock, int nList, int nFlag, int nRows,
                       int nContext) {
  if (!g_System.m_bTwoSkillLists) return;
  int nNext = nList;
  if (SkillListNextWrap(&nNext, nFlag) && nNext < stock.Size())
    DrawSkillListOf(lpDest, x, y, stock[nNext], nNext, 0, nRows, 1, 0, nContext, nullptr);
}

void DrawSkillListWrapped(DD_SURFACE* lpDest, int x, int y, const STOCK_LISTS& stock, int nList, int nFlag,
                          int nRows) {
  DrawNextStockList(lpDest, x, y, stock, nList, nFlag, nRows, 0);
}

void DrawStockSkillPage(DD_SURFACE* lpDest, int x, int y, const STOCK_LISTS& stock, int nList, cChara* lpUser,
                        int nFlag) {
  if (!g_System.m_bTwoSkillLists) return;
  int nNext = nList;
  if (SkillListNextWrap(&nNext, nFlag) && nNext < stock.Size())
    DrawSkillListOf(lpDest, x, y, stock[nNext], nNext, 0, 10, 1, 0, 6, lpUser);
}

void DrawSkillListHelp(DD_SURFACE* lpDest, int x, int y, int nList, int nRows, int nListCount, int nMode,
                       int bFlagA, int bFlagB, int bFlagC, int bFlagD) {
  std::string strText;
  auto add = [&](int nMessage) {
    if (!strText.empty()) strText += "\n";
    strText += g_System.m_vMessage[nMessage].c_str();
  };
  const cSkillList* lpList = FindList(nList);
  auto addReserveKey = [&]() {
    if (lpList && lpList->m_bReserve && !bFlagB) add(nMode == 1 ? MSG_KEY_MAIN : MSG_KEY_RESERVE);
  };
  if (nMode == 0) {
    if (nListCount > 1) add(MSG_KEY_LIST);
    if (!bFlagA) {
      if (bFlagC) add(MSG_KEY_CHARA);
      addReserveKey();
    }
  } else if (nMode == 1 && !bFlagA) {
    addReserveKey();
  }
  if (bFlagD && g_System.m_vMessage[MSG_KEY_SWAP].c_str()[0]) add(MSG_KEY_SWAP);
  if (!strText.empty()) g_SubFont.DrawWindowTextFit(lpDest, x, y + nRows * LINE + 20, strText.c_str());
}
