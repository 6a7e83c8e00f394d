// The skill shop.
#include "game/scenes/shop.h"

#include <algorithm>

#include "audio/seentry.h"
#include "game/engine/app.h"
#include "game/engine/dd_menu.h"
#include "game/engine/font.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/engine/sound.h"
#include "game/map/eventrun.h"
#include "game/scenes/menu.h"
#include "game/scenes/ready.h"
#include "game/scenes/sceneutil.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum { LIST_X = 72, LIST_Y = 64, MENU_Y = 272, AMOUNT_X = 240, MAX_ROWS = 15 };
enum { CMD_BUY = 0, CMD_SELL = 1, CMD_LEAVE = 2 };
enum { SE_BUY = 8 };
enum { MSG_COUNT_UNIT = 13, MSG_HELD = 21, MSG_HOW_MANY = 22 };

}  // namespace

void cShop::PlaySe(int n) {
  if (IsEventThreadRunning()) {
    g_EventThread.PostMsg(EVENT_REQ_SE, n, 0);
    return;
  }
  if (n >= 0 && n < g_SeTable.Size()) DSPlaySe(&g_SeTable[n], 0);
}

void cShop::Start(const STOCK_LISTS& goods) {
  m_Goods = goods;
  for (VECTOR_CLASS<cHasSkill>& v : m_Goods)
    if (v.Size() == 0) {
      cHasSkill placeholder;
      placeholder.m_nCount = GOODS_UNLIMITED;
      v.PushBack(placeholder);
    }
  m_nShopState = STATE_START;
}

void cShop::Finish() { g_Party.m_ShopGoods = m_Goods; }

void cShop::RemoveEntry(int nIndex) {
  if (m_pGoods && nIndex >= 0 && nIndex < m_pGoods->Size()) m_pGoods->EraseAt(nIndex);
}

int cShop::Close(int nSe) {
  PlaySe(nSe);
  Finish();
  m_nShopState = STATE_START;
  return 1;
}

int cShop::Frame() {
  if (m_nShopState == STATE_START) {
    SkillListFirstWith(&m_nShopList, 0, SKILL_SCENE_SHOP);
    m_nListCount = CountSkillListsWith(SKILL_SCENE_SHOP);
    m_nShopState = STATE_MENU;
  }
  INPUT_CLASS& input = g_InputStates[0];
  if (m_nShopState == STATE_MENU) {
    const VECTOR_CLASS<cCmd>& cmds = g_System.m_vShopMenu;
    int x = CenterCmdMenuX(320, cmds);
    g_Cursor.MoveGrid(input.m_nDir, x, MENU_Y, 0, 16, 1, cmds.Size());
    PlayCursorSe(input.m_nDir, 2, SE_CURSOR);
    int nRow = g_Cursor.m_lpTop->m_nRow;
    if (input.m_nButtons & 1) {
      if (nRow == CMD_LEAVE) return Close(SE_DECIDE);
      if (nRow == CMD_BUY && (m_Goods.Size() == 0 || m_nListCount == 0)) {
        PlaySe(SE_REFUSED);
        return 0;
      }
      if (nRow == CMD_BUY || nRow == CMD_SELL) {
        PlaySe(SE_DECIDE);
        m_nShopScroll = 0;
        g_Cursor.Push(0);
        m_nShopState = nRow == CMD_BUY ? STATE_BUY_LIST : STATE_SELL_LIST;
        return 0;
      }
    }
    if ((input.m_nButtons & 2) && g_SceneManager.m_nCurrent == SCENE_READY) return Close(SE_CANCEL);
    DrawBackground();
    DrawCmdMenu(&g_BackBufferSD, x, MENU_Y, cmds, 1);
    DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
    return 0;
  }
  switch (m_nShopState) {
    case STATE_BUY_LIST:
      BuyList();
      break;
    case STATE_BUY_AMOUNT:
      BuyAmount();
      break;
    case STATE_SELL_LIST:
      SellList();
      break;
    case STATE_SELL_AMOUNT:
      SellAmount();
      break;
  }
  return 0;
}

void cShop::MoveInList(VECTOR_CLASS<cHasSkill>* lpEntries) {
  m_nShopRows = std::min(lpEntries->Size(), (int)MAX_ROWS);
  g_Cursor.MoveList(g_InputStates[0].m_nDir, 1, &m_nShopScroll, LIST_Y + 16, 16, LIST_X, m_nShopRows,
                    lpEntries->Size(), 0, nullptr);
  PlayCursorSe(g_InputStates[0].m_nDir, 3, SE_CURSOR);
  int nRow = g_Cursor.m_lpTop->m_nRow;
  m_pEntry = nRow >= 0 && nRow < lpEntries->Size() ? &(*lpEntries)[nRow] : nullptr;
}

const cSkill* cShop::EntrySkill() const { return m_pEntry ? FindSkill(m_pEntry->m_nList, m_pEntry->m_nSkill) : nullptr; }

int cShop::AmountY() const { return LIST_Y + m_nShopRows * 16 + 96; }

void cShop::BuyList() { EntryList(0); }

void cShop::SellList() { EntryList(1); }

void cShop::EntryList(int bSell) {
  INPUT_CLASS& input = g_InputStates[0];
  if (input.m_nButtons & 4) {
    RequestSe(SE_SWITCH);
    SkillListNextWrap(&m_nShopList, SKILL_SCENE_SHOP);
  }
  STOCK_LISTS& lists = bSell ? g_Party.m_Stock : m_Goods;
  if ((unsigned)m_nShopList >= (unsigned)lists.Size()) {
    Back(SE_REFUSED, STATE_MENU);
    return;
  }
  VECTOR_CLASS<cHasSkill>*& lpEntries = bSell ? m_pStock : m_pGoods;
  lpEntries = &lists[m_nShopList];
  MoveInList(lpEntries);
  if (input.m_nButtons & 1) {
    const cSkill* s = EntrySkill();
    // What is sold must be held and have a price.
    if (!s || (bSell && (m_pEntry->m_nCount <= 0 || s->m_nPrice == 0))) {
      PlaySe(SE_REFUSED);
      return;
    }
    m_nAmount = 1;
    PlaySe(SE_DECIDE);
    g_Cursor.Push(1);
    m_nShopState = bSell ? STATE_SELL_AMOUNT : STATE_BUY_AMOUNT;
    return;
  }
  if (input.m_nButtons & 2) {
    Back(SE_CANCEL, STATE_MENU);
    return;
  }
  DrawBackground();
  if (bSell)
    DrawSellList();
  else
    DrawBuyList();
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cShop::Back(int nSe, int nState) {
  if (nSe >= 0) PlaySe(nSe);
  g_Cursor.Pop(1);
  m_nShopState = nState;
}

void cShop::BuyAmount() {
  INPUT_CLASS& input = g_InputStates[0];
  const cSkill* s = EntrySkill();
  if (!s) {
    Back(-1, STATE_BUY_LIST);
    return;
  }
  int nList = m_pEntry->m_nList, nSkill = m_pEntry->m_nSkill;
  int nLimit = s->m_nStockMax - g_Party.GetStockCount(nList, nSkill);
  if (m_pEntry->m_nCount != GOODS_UNLIMITED && m_pEntry->m_nCount < nLimit) nLimit = m_pEntry->m_nCount;
  StepAmount(input.m_nDir, &m_nAmount, 0, nLimit);
  int nMoney = g_Party.GetListCurrency(nList);
  if (s->m_nPrice != 0 && nMoney < m_nAmount * s->m_nPrice) m_nAmount = std::min(nMoney / s->m_nPrice, nLimit);
  *g_Cursor.m_lpTop = {};
  g_Cursor.m_lpTop->m_nX = AMOUNT_X;
  g_Cursor.m_lpTop->m_nY = AmountY() + 16;
  if (input.m_nButtons & 1) {
    if (m_nAmount < 1) {
      PlaySe(SE_REFUSED);
      return;
    }
    PlaySe(SE_BUY);
    g_Party.AddStock(nList, nSkill, m_nAmount);
    g_Party.AddListCurrency(nList, -m_nAmount * s->m_nPrice);
    bool bSoldOut = false;
    if (m_pEntry->m_nCount != GOODS_UNLIMITED) {
      m_pEntry->m_nCount -= m_nAmount;
      bSoldOut = m_pEntry->m_nCount <= 0;
    }
    Back(-1, STATE_BUY_LIST);
    if (!bSoldOut) return;
    // The sold-out row goes; the only row stays as an empty one.
    m_pEntry = nullptr;
    if (m_pGoods->Size() > 1) {
      RemoveEntry(g_Cursor.m_lpTop->m_nRow);
      if (g_Cursor.m_lpTop->m_nRow >= m_pGoods->Size()) g_Cursor.m_lpTop->m_nRow = m_pGoods->Size() - 1;
    } else {
      m_pGoods->Resize(1);
      (*m_pGoods)[0].m_nSkill = 0;
      (*m_pGoods)[0].m_nCount = GOODS_UNLIMITED;
    }
    return;
  }
  if (input.m_nButtons & 2) {
    Back(SE_CANCEL, STATE_BUY_LIST);
    return;
  }
  DrawBackground();
  DrawBuyList();
  DrawAmount(s->m_nPrice);
}

void cShop::SellAmount() {
  INPUT_CLASS& input = g_InputStates[0];
  const cSkill* s = EntrySkill();
  if (!s) {
    Back(-1, STATE_SELL_LIST);
    return;
  }
  int nList = m_pEntry->m_nList, nSkill = m_pEntry->m_nSkill;
  StepAmount(input.m_nDir, &m_nAmount, 1, g_Party.GetStockCount(nList, nSkill));
  *g_Cursor.m_lpTop = {};
  g_Cursor.m_lpTop->m_nX = AMOUNT_X;
  g_Cursor.m_lpTop->m_nY = AmountY() + 16;
  if (input.m_nButtons & 3) {
    if (input.m_nButtons & 1) {
      PlaySe(SE_BUY);
      g_Party.AddStock(nList, nSkill, -m_nAmount);
      g_Party.AddListCurrency(nList, m_nAmount * s->GetSellPrice());
    } else {
      PlaySe(SE_CANCEL);
    }
    Back(-1, STATE_SELL_LIST);
    return;
  }
  DrawBackground();
  DrawSellList();
  DrawAmount(s->GetSellPrice());
}

void cShop::DrawBackground() {
  if (g_SceneManager.m_nCurrent == SCENE_READY && m_lpReady) m_lpReady->DrawBase(0, 0);
}

void cShop::DrawBuyList() {
  std::string strCaption;
  const VECTOR_CLASS<cCmd>& cmds = g_System.m_vShopMenu;
  const char* lpBuy = cmds.Size() > CMD_BUY ? cmds[CMD_BUY].m_strName.c_str() : "";
  const char* lpList = (unsigned)m_nShopList < (unsigned)g_SkillLists.Size() ? g_SkillLists[m_nShopList].m_strName.c_str() : "";
  FormatString(&strCaption, "%s>%s", lpBuy, lpList);
  DrawSkillListText(&g_BackBufferSD, LIST_X, LIST_Y, *m_pGoods, m_nShopList, m_nShopScroll, m_nShopRows, 1, 1,
                    strCaption.c_str(), nullptr);
  DrawEntryDescription();
  DrawMoney();
  DrawHeldCount();
  DrawSkillListHelp(&g_BackBufferSD, LIST_X, LIST_Y, m_nShopList, m_nShopRows, m_nListCount, 0, 1, 0, 0, 0);
}

void cShop::DrawSellList() {
  DrawSkillListText(&g_BackBufferSD, LIST_X, LIST_Y, *m_pStock, m_nShopList, m_nShopScroll, m_nShopRows, 1, 2,
                    nullptr, nullptr);
  DrawEntryDescription();
  DrawMoney();
  DrawHeldCount();
}

void cShop::DrawEntryDescription() {
  if (const cSkill* s = EntrySkill()) s->DrawDescription(&g_BackBufferSD, 16, LIST_Y + m_nShopRows * 16 + 36);
}

void cShop::DrawMoney() {
  int nTradeVar = (unsigned)m_nShopList < (unsigned)g_SkillLists.Size() ? g_SkillLists[m_nShopList].m_nTradeVar : 0;
  g_MainFont.PrintfWindow(&g_BackBufferSD, AMOUNT_X, LIST_Y + m_nShopRows * 16 + 56, 0, 0, "%d%s",
                          g_Party.GetListCurrency(m_nShopList), g_Party.GetPtValUnit(nTradeVar));
}

void cShop::DrawHeldCount() {
  if (!EntrySkill()) return;
  g_MainFont.PrintfWindow(&g_BackBufferSD, AMOUNT_X, LIST_Y + m_nShopRows * 16 + 76, 0, 0, "%d%s",
                          g_Party.GetStockCount(m_pEntry->m_nList, m_pEntry->m_nSkill),
                          g_System.m_vMessage[MSG_HELD].c_str());
}

void cShop::DrawAmount(int nUnitPrice) {
  int nTradeVar = g_SkillLists[m_pEntry->m_nList].m_nTradeVar;
  g_MainFont.PrintfWindow(&g_BackBufferSD, AMOUNT_X, AmountY(), 0, 0, "%s\n %2d%s %6d%s",
                          g_System.m_vMessage[MSG_HOW_MANY].c_str(), m_nAmount,
                          g_System.m_vMessage[MSG_COUNT_UNIT].c_str(), m_nAmount * nUnitPrice,
                          g_Party.GetPtValUnit(nTradeVar));
  if (CURSOR_RECORD* lpList = g_Cursor.GetMemory(1)) DrawMenuMarker(lpList->m_nX, lpList->m_nY);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}
