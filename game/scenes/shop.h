// The skill shop: buying from the party's goods lists and selling from its stock.
// The preparation scene (and later the map) starts it and runs it frame by frame
// until it closes; the party's goods change only when it closes.
#pragma once
#include "game/scenes/party.h"

class cReadyScene;

class cShop {
 public:
  enum { STATE_START, STATE_MENU, STATE_BUY_LIST, STATE_BUY_AMOUNT, STATE_SELL_LIST, STATE_SELL_AMOUNT };

  int m_nShopState = 0;
  int m_nShopScroll = 0;
  int m_nShopRows = 0;   // visible rows, at most 15
  int m_nShopList = 0;   // the skill list shown
  int m_nListCount = 0;  // skill lists sold in the shop
  VECTOR_CLASS<cHasSkill>* m_pGoods = nullptr;
  VECTOR_CLASS<cHasSkill>* m_pStock = nullptr;
  STOCK_LISTS m_Goods;  // working copy of the party's goods
  cHasSkill* m_pEntry = nullptr;
  int m_nAmount = 0;
  cReadyScene* m_lpReady = nullptr;  // draws the ground while the preparation scene runs

  // Copies the goods; an empty goods list gets one placeholder (skill 0, 9999).
  void Start(const STOCK_LISTS& goods);
  // One frame; 1 on the frame the shop closes.
  int Frame();
  // The goods copy back into the party's goods.
  void Finish();
  // Sound n: on the event thread's message list while the event thread runs, else now.
  static void PlaySe(int n);
  void RemoveEntry(int nIndex);

 private:
  void Menu();
  void BuyList();
  void BuyAmount();
  void SellList();
  void SellAmount();
  void EntryList(int bSell);  // the goods to buy or the stock to sell
  void Back(int nSe, int nState);  // sound (none for -1), the list level dropped, a state
  // Takes the current list's goods (or stock) and moves the list cursor.
  void MoveInList(VECTOR_CLASS<cHasSkill>* lpEntries);
  const cSkill* EntrySkill() const;
  int AmountY() const;  // top of the amount window
  void DrawBackground();
  void DrawBuyList();
  void DrawSellList();
  void DrawEntryDescription();
  void DrawMoney();
  void DrawHeldCount();
  void DrawAmount(int nUnitPrice);
  int Close(int nSe);
};
