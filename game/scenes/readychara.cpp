// The preparation scene's character shop: hiring from the party's hire list
// (state 6), reviving from its revive list (state 7) and releasing members
// (state 8), each for a price in a party value.
#include <algorithm>

#include "base/util.h"
#include "game/engine/font.h"
#include "game/engine/input.h"
#include "game/engine/sound.h"
#include "game/map/charalogic.h"
#include "game/map/layout.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/ready.h"
#include "game/scenes/sceneutil.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum { READY_STATE_MAIN = 1 };
enum { SUB_LIST = 1, SUB_MENU = 2, SUB_SKILLS = 3 };
enum { CMD_SKILLS, CMD_TAKE, CMD_BACK };
enum { CMD_RELEASE, CMD_RELEASE_BACK };
enum { SE_ACTIVE = 7, SE_HIRE = 9, SE_REVIVE = 10, SE_RELEASE = 11 };
enum { BTN_DECIDE = 1, BTN_CANCEL = 2, BTN_LIST = 4, BTN_RESERVE = 8 };
enum { MEMBER_LIMIT = 63 };
const int kStatusX = 16, kStatusY = 16, kListAX = 16, kListAY = 232, kPageX = 248, kGridX = 208, kGridY = 192;
const int kMenuX = 320, kMenuY = 320, kCandidateX = 24, kCandidateY = 64, kCandidateStep = 200, kMaxRows = 10;
// The price stands in the status window, right of the portrait (48 x 48) and above
// the name: its right edge 16 pixels left of the stats' column (x + 224).
const int kPriceRight = 208, kPriceY = 16;

// What hiring and reviving differ in.
struct CHARA_TRADE {
  VECTOR_CLASS<cFriend> cParty::*m_pList;
  VECTOR_CLASS<cCmd> cSystem::*m_pMenu;
  int (cChara::*m_lpfnPrice)();
  int cSystem::*m_pPtVal;
  bool (cParty::*m_lpfnTake)(cFriend*);
  int m_nSe;
};
const CHARA_TRADE kTrades[] = {
    {&cParty::m_HireList, &cSystem::m_vScoutMenu, &cChara::GetHirePrice, &cSystem::m_nHirePtVal, &cParty::Hire,
     SE_HIRE},
    {&cParty::m_ReviveList, &cSystem::m_vReviveMenu, &cChara::GetHirePrice2, &cSystem::m_nRevivePtVal,
     &cParty::Revive, SE_REVIVE},
};

int s_bReserveView = 0;  // the skill view shows the reserve

INPUT_CLASS& Input() { return g_InputStates[0]; }
bool Pressed(int nButtons) { return (Input().m_nButtons & nButtons) != 0; }

// "price unit" in a window fitted to the text, inside the status window drawn at
// (x, y): there it covers no text, neither of the status nor of the profile below.
void DrawPrice(int x, int y, int nPrice, int nPtVal) {
  std::string str;
  FormatString(&str, "%d%s", nPrice, g_Party.GetPtValUnit(nPtVal));
  int w = 0, h = 0;
  g_MainFont.MeasureTextFixed(str.c_str(), &w, &h);
  g_MainFont.DrawWindowTextFit(&g_BackBufferSD, x + kPriceRight - w, y + kPriceY, str.c_str());
}

VECTOR_CLASS<cAcqSkill>* ViewedSlots(cChara* lpChara, int nList) {
  ACQ_ROWS& rows = s_bReserveView ? lpChara->m_Reserve : lpChara->m_Slots;
  return (unsigned)nList < (unsigned)rows.Size() ? &rows[nList] : nullptr;
}

}  // namespace

void cReadyScene::Scout() { CharaTrade(0); }

void cReadyScene::Revive() { CharaTrade(1); }

void cReadyScene::CharaTrade(int nKind) {
  const CHARA_TRADE& trade = kTrades[nKind];
  VECTOR_CLASS<cFriend>& list = g_Party.*trade.m_pList;
  const VECTOR_CLASS<cCmd>& menu = g_System.*trade.m_pMenu;
  int nPtVal = g_System.*trade.m_pPtVal;
  if (m_nSubState == 0) {
    *g_Cursor.m_lpTop = {};
    m_nScroll = 0;
    m_nViewListCount = CountSkillListsWith(SKILL_SCENE_READY);
    m_nSubState = SUB_LIST;
  }
  if (m_nSubState == SUB_LIST) {
    g_Cursor.MoveList(Input().m_nDir, 1, &m_nScroll, 128, kCandidateStep, 0, 2, list.Size(), 1, nullptr);
    PlayCursorSe(Input().m_nDir, 3, SE_CURSOR);
    int nRow = g_Cursor.m_lpTop->m_nRow;
    if (Pressed(BTN_DECIDE)) {
      if (nRow >= list.Size()) {
        RequestSe(SE_REFUSED);
        return;
      }
      m_pChara = &list[nRow];
      PushTo(SE_DECIDE, 0, SUB_MENU);
      g_Cursor.m_lpTop->m_nRow = cCmd::GetCursorPos(CMD_BACK, menu);
      return;
    }
    if (CancelToState(READY_STATE_MAIN)) return;
    DrawBase(0, 1);
    for (int k = 0; k < 2 && m_nScroll + k < list.Size(); ++k) {
      cFriend& f = list[m_nScroll + k];
      const int y = kCandidateY + kCandidateStep * k;
      f.DrawStatusWindow(&g_BackBufferSD, kCandidateX, y, 0);
      if (f.m_nClass) DrawPrice(kCandidateX, y, (f.*trade.m_lpfnPrice)(), nPtVal);
    }
    if (nRow < list.Size()) DrawAccessory(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY, 32, 32, 0, 0);
    return;
  }
  if (m_nSubState == SUB_MENU) {
    int x = CenterCmdMenuX(kMenuX, menu);
    g_Cursor.MoveGrid(Input().m_nDir, x, kMenuY, 0, 16, 1, cCmd::GetVisibleNum(menu));
    PlayCursorSe(Input().m_nDir, 2, SE_CURSOR);
    if (Pressed(BTN_DECIDE)) {
      int nCmd = cCmd::GetCmdNum(g_Cursor.m_lpTop->m_nRow, menu);
      if (nCmd == CMD_SKILLS) {
        if (SelectSkillListForChara(&m_nSkillList, SKILL_SCENE_READY, m_pChara)) {
          OpenCharaSkillView();
          PushTo(SE_DECIDE, 0, SUB_SKILLS);
        } else {
          RequestSe(SE_REFUSED);
        }
        return;
      }
      if (nCmd == CMD_TAKE) {
        int nPrice = (m_pChara->*trade.m_lpfnPrice)();
        if (g_Party.GetPtVal(nPtVal) < nPrice || CountPartyMembers(g_Members) > MEMBER_LIMIT) {
          RequestSe(SE_REFUSED);
          return;
        }
        if ((g_Party.*trade.m_lpfnTake)(static_cast<cFriend*>(m_pChara))) {
          g_Party.AddPtVal(nPtVal, -nPrice);
          RequestSe(trade.m_nSe);
        }
      } else {
        RequestSe(SE_DECIDE);
      }
      g_Cursor.Pop(1);
      m_nSubState = SUB_LIST;
      return;
    }
    if (Pressed(BTN_CANCEL)) {
      PopTo(SE_CANCEL, 1, 1, SUB_LIST);
      return;
    }
    DrawTradeMenu(m_pChara, (m_pChara->*trade.m_lpfnPrice)(), nPtVal, menu);
    return;
  }
  if (!CharaSkillView(SKILL_SCENE_READY, SUB_MENU, 0)) return;
  if (m_pChara->m_nClass) DrawPrice(kStatusX, kStatusY, (m_pChara->*trade.m_lpfnPrice)(), nPtVal);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::OpenCharaSkillView() {
  s_bReserveView = 0;
  m_nScroll2 = 0;
}

int cReadyScene::CharaSkillView(int nFlag, int nBackSub, int bSetActive) {
  if (Pressed(BTN_LIST) && !s_bReserveView) {
    RequestSe(SE_SWITCH);
    SkillListNextResetSel(&m_nSkillList, &m_nScroll2, &g_Cursor.m_lpTop->m_nRow, nFlag);
  }
  VECTOR_CLASS<cAcqSkill>* lpSlots = ViewedSlots(m_pChara, m_nSkillList);
  int nCount = lpSlots ? lpSlots->Size() : 0;
  m_nRows = std::min(nCount, kMaxRows);
  // Below the profile, so that the skill description above the list stays clear of it.
  const int nListY = kListAY + ProfileListDrop(*m_pChara);
  g_Cursor.MoveList(Input().m_nDir, 1, &m_nScroll2, nListY + 16, 16, kListAX, m_nRows, nCount, 1, nullptr);
  PlayCursorSe(Input().m_nDir, 3, SE_CURSOR);
  int bActiveMode = bSetActive && g_System.m_nBattleCommandMode == 1;
  if (Pressed(BTN_DECIDE)) {
    if (!bSetActive)
      RequestSe(SE_DECIDE);
    else if (bActiveMode && !s_bReserveView)
      RequestSe(m_pChara->SetActiveSkill(m_nSkillList, g_Cursor.m_lpTop->m_nRow) ? (int)SE_ACTIVE : (int)SE_REFUSED);
    return 0;
  }
  if (Pressed(BTN_CANCEL)) {
    PopTo(SE_CANCEL, 1, 1, nBackSub);
    return 0;
  }
  if (Pressed(BTN_RESERVE) && !Pressed(BTN_LIST) && (unsigned)m_nSkillList < (unsigned)g_SkillLists.Size() &&
      g_SkillLists[m_nSkillList].m_bReserve) {
    RequestSe(SE_SWITCH);
    s_bReserveView = !s_bReserveView;
    *g_Cursor.m_lpTop = {};
    m_nScroll2 = 0;
    return 0;
  }
  DrawBase(0, 1);
  m_pChara->DrawStatusWindow(&g_BackBufferSD, kStatusX, kStatusY, 0);
  if (bActiveMode && !s_bReserveView)
    m_pChara->DrawSkillListMarked(&g_BackBufferSD, kListAX, nListY, m_nSkillList, m_nScroll2, m_nRows);
  else
    m_pChara->DrawSkillList(&g_BackBufferSD, kListAX, nListY, m_nSkillList, m_nScroll2, m_nRows, nullptr,
                            s_bReserveView);
  int nRow = g_Cursor.m_lpTop->m_nRow;
  if (lpSlots && nRow < nCount)
    if (const cSkill* s = FindSkill(m_nSkillList, (*lpSlots)[nRow].m_nSkill)) s->DrawDescription(&g_BackBufferSD, 16, nListY - 24);
  if (!s_bReserveView) DrawCharaSkillPage(&g_BackBufferSD, kPageX, nListY, m_pChara, m_nSkillList, nFlag);
  DrawSkillListHelp(&g_BackBufferSD, kListAX, nListY, m_nSkillList, m_nRows, m_nViewListCount, s_bReserveView, 0, 0, 0,
                    0);
  return 1;
}

void cReadyScene::Release() {
  const VECTOR_CLASS<cCmd>& menu = g_System.m_vReleaseMenu;
  int nPtVal = g_System.m_nReleasePtVal;
  if (m_nSubState == 0) {
    *g_Cursor.m_lpTop = {};
    m_nScroll = 0;
    m_nSubState = SUB_LIST;
  }
  if (m_nSubState == SUB_LIST) {
    g_Cursor.MoveGrid(Input().m_nDir, kGridX, kGridY, 32, 32, 8, 8);
    PlayCursorSe(Input().m_nDir, 3, SE_CURSOR);
    cFriend* lpMember = FindMemberByChara(*g_Cursor.m_lpTop);
    if (Pressed(BTN_DECIDE)) {
      if (!lpMember) {
        RequestSe(SE_REFUSED);
        return;
      }
      m_pChara = lpMember;
      PushTo(SE_DECIDE, 0, SUB_MENU);
      g_Cursor.m_lpTop->m_nRow = cCmd::GetCursorPos(CMD_RELEASE_BACK, menu);
      return;
    }
    if (CancelToState(READY_STATE_MAIN)) return;
    DrawGridPick(lpMember);
    return;
  }
  cFriend* lpMember = static_cast<cFriend*>(m_pChara);
  int x = CenterCmdMenuX(kMenuX, menu);
  g_Cursor.MoveGrid(Input().m_nDir, x, kMenuY, 0, 16, 1, cCmd::GetVisibleNum(menu));
  PlayCursorSe(Input().m_nDir, 2, SE_CURSOR);
  if (Pressed(BTN_DECIDE)) {
    if (cCmd::GetCmdNum(g_Cursor.m_lpTop->m_nRow, menu) == CMD_RELEASE) {
      if (lpMember->m_bNoDismiss) {
        RequestSe(SE_REFUSED);
        return;
      }
      RequestSe(SE_RELEASE);
      g_Party.AddPtVal(nPtVal, lpMember->GetReleaseValue());
      lpMember->ReturnSkillsOnRelease(&g_Party);
      lpMember->InitDefault();
      lpMember->m_nClass = 0;
    } else {
      RequestSe(SE_DECIDE);
    }
    g_Cursor.Pop(1);
    m_nSubState = SUB_LIST;
    return;
  }
  if (Pressed(BTN_CANCEL)) {
    PopTo(SE_CANCEL, 1, 1, SUB_LIST);
    return;
  }
  DrawTradeMenu(lpMember, lpMember->GetReleaseValue(), nPtVal, menu);
}

void cReadyScene::DrawTradeMenu(cChara* lpChara, int nPrice, int nPtVal, const VECTOR_CLASS<cCmd>& menu) {
  DrawBase(0, 1);
  lpChara->DrawStatusWindow(&g_BackBufferSD, kStatusX, kStatusY, 0);
  if (lpChara->m_nClass) DrawPrice(kStatusX, kStatusY, nPrice, nPtVal);
  DrawCmdMenu(&g_BackBufferSD, CenterCmdMenuX(kMenuX, menu), kMenuY, menu, 1);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}
