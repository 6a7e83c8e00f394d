// The preparation scene's status and skill-equipment menu (state 2): the member
// grid with member swapping, then one member's skills list by list: learned
// slots, reserve, the skill list's command menu, the stock, restoring uses,
// selling and forgetting.
#include <algorithm>

#include "base/util.h"
#include "game/engine/font.h"
#include "game/engine/input.h"
#include "game/engine/sound.h"
#include "game/map/layout.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/ready.h"
#include "game/scenes/sceneutil.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum { READY_STATE_MAIN = 1 };
enum {
  SUB_GRID = 1,
  SUB_SWAP_MEMBERS = 2,
  SUB_LEARNED = 3,
  SUB_SWAP_SLOTS = 4,
  SUB_RESERVE = 5,
  SUB_SWAP_RESERVE = 6,
  SUB_COMMANDS = 7,
  SUB_STOCK = 8,
  SUB_CONFIRM_LEARN = 9,
  SUB_RESERVE_SWAP = 10,
  SUB_RESTORE = 11,
  SUB_CONFIRM_SELL = 15,
  SUB_CONFIRM_FORGET = 16,
  SUB_MESSAGE = 17,
};
enum { CMD_LEARN, CMD_RESERVE, CMD_ACTIVE, CMD_RESTORE, CMD_SELL, CMD_FORGET, CMD_BACK };
enum { SE_LEARNED = 6, SE_ACTIVE = 7, SE_PAY = 8 };
enum { MSG_NOT_RESTORED = 14, MSG_NO_FORGET = 15, MSG_STOCK_FULL = 16 };
enum { BTN_DECIDE = 1, BTN_CANCEL = 2, BTN_LIST = 4, BTN_RESERVE = 8, BTN_PREV = 0x10, BTN_NEXT = 0x20, BTN_SWAP = 0x80 };
const int kGridX = 208, kGridY = 192, kStatusX = 16, kStatusY = 16;
// The lists and the command menu stand lower by the member's profile (ListY).
const int kListBX = 16, kListY = 232, kPageX = 248, kCommandX = 256, kCommandDY = 16, kListCX = 360;
const int kMaxRows = 10;

INPUT_CLASS& Input() { return g_InputStates[0]; }
bool Pressed(int nButtons) { return (Input().m_nButtons & nButtons) != 0; }

// Cursor levels of the menu, counted from the main menu's.
enum { LEVEL_LEARNED = 2, LEVEL_COMMAND = 3 };
CURSOR_RECORD* CursorLevel(int n) { return n < g_Cursor.m_vRecords.Size() ? &g_Cursor.m_vRecords[n] : nullptr; }

// The marker on the cursor of a lower level: the learned slot being worked on, or
// the command chosen.
void DrawLevelMarker(int nLevel) {
  if (CURSOR_RECORD* lpLevel = CursorLevel(nLevel)) DrawMenuMarker(lpLevel->m_nX, lpLevel->m_nY);
}

VECTOR_CLASS<cAcqSkill> s_NoEntries;

VECTOR_CLASS<cAcqSkill>& RowOf(ACQ_ROWS& rows, int nList) {
  return (unsigned)nList < (unsigned)rows.Size() ? rows[nList] : s_NoEntries;
}

const cSkillList* ListOf(int nList) {
  return (unsigned)nList < (unsigned)g_SkillLists.Size() ? &g_SkillLists[nList] : nullptr;
}

// The next (nStep 1) or previous (-1) used member slot after nSlot, wrapping.
int StepMember(int nSlot, int nStep) {
  int n = g_Members.Size();
  for (int i = 1; i <= n; ++i) {
    int k = ((nSlot + nStep * i) % n + n) % n;
    if (g_Members[k].m_nClass) return k;
  }
  return nSlot;
}

// A list of nRows visible rows below its title at (x, y); left and right jump a page.
void MoveStatusList(int nCount, int* lpScroll, int nRows, int x, int y, CURSOR_RECORD* lpMark) {
  g_Cursor.MoveList(Input().m_nDir, 1, lpScroll, y + 16, 16, x, nRows, nCount, 1, lpMark);
  PlayCursorSe(Input().m_nDir, 3, SE_CURSOR);
}

}  // namespace

void cReadyScene::PushTo(int nSe, int nMode, int nSub) {
  RequestSe(nSe);
  g_Cursor.Push(nMode);
  m_nSubState = nSub;
}

void cReadyScene::PopTo(int nSe, int nLevels, int nMode, int nSub) {
  RequestSe(nSe);
  for (int i = 0; i < nLevels; ++i) g_Cursor.Pop(nMode);
  m_nSubState = nSub;
}

void SwapMembers(cFriend* a, cFriend* b) {
  cFriend t = *a;
  *a = *b;
  *b = t;
}

void cReadyScene::Status() {
  typedef void (cReadyScene::*STATUS_PROC)();
  static const STATUS_PROC kStatusProcs[SUB_MESSAGE + 1] = {
      &cReadyScene::StatusEntry,        &cReadyScene::StatusGrid,          &cReadyScene::StatusSwapMembers,
      &cReadyScene::StatusLearned,      &cReadyScene::StatusSwapSlots,     &cReadyScene::StatusReserve,
      &cReadyScene::StatusSwapReserve,  &cReadyScene::StatusCommands,      &cReadyScene::StatusStock,
      &cReadyScene::StatusConfirmLearn, &cReadyScene::StatusReserveSwap,   &cReadyScene::StatusRestore,
      nullptr,                          nullptr,                           nullptr,
      &cReadyScene::StatusConfirmSell,  &cReadyScene::StatusConfirmForget, &cReadyScene::StatusMessage,
  };
  if ((unsigned)m_nSubState <= (unsigned)SUB_MESSAGE && kStatusProcs[m_nSubState])
    (this->*kStatusProcs[m_nSubState])();
  else
    PopToState(READY_STATE_MAIN);
}

void cReadyScene::StatusEntry() {
  *g_Cursor.m_lpTop = {};
  m_nScroll = 0;
  m_nStatusListCount = CountSkillListsWith(SKILL_SCENE_READY);
  m_nSubState = SUB_GRID;
  StatusGrid();
}

void cReadyScene::StatusGrid() {
  g_Cursor.MoveGrid(Input().m_nDir, kGridX, kGridY, 32, 32, 8, 8);
  PlayCursorSe(Input().m_nDir, 3, SE_CURSOR);
  int nSlot = g_Cursor.m_lpTop->m_nCol + g_Cursor.m_lpTop->m_nRow * 8;
  cFriend* lpMember = nSlot < g_Members.Size() && g_Members[nSlot].m_nClass ? &g_Members[nSlot] : nullptr;
  if (Pressed(BTN_DECIDE)) {
    if (lpMember && SelectSkillListForChara(&m_nSkillList, SKILL_SCENE_READY, lpMember)) {
      m_nStatusSlot = nSlot;
      m_pChara = lpMember;
      m_nScroll = 0;
      PushTo(SE_DECIDE, 0, SUB_LEARNED);
    } else {
      RequestSe(SE_REFUSED);
    }
    return;
  }
  if (CancelToState(READY_STATE_MAIN)) return;
  if (Pressed(BTN_SWAP)) {
    PushTo(SE_DECIDE, 1, SUB_SWAP_MEMBERS);
    return;
  }
  DrawGridPick(lpMember);
}

void cReadyScene::StatusSwapMembers() {
  g_Cursor.MoveGrid(Input().m_nDir, kGridX, kGridY, 32, 32, 8, 8);
  PlayCursorSe(Input().m_nDir, 3, SE_CURSOR);
  CURSOR_RECORD* lpFirst = g_Cursor.GetMemory(1);
  if (Pressed(BTN_DECIDE | BTN_SWAP | BTN_CANCEL)) {
    int a = lpFirst->m_nCol + lpFirst->m_nRow * 8;
    int b = g_Cursor.m_lpTop->m_nCol + g_Cursor.m_lpTop->m_nRow * 8;
    if (Pressed(BTN_CANCEL)) {
      RequestSe(SE_CANCEL);
    } else if (a == b || a >= g_Members.Size() || b >= g_Members.Size()) {
      RequestSe(SE_REFUSED);
    } else {
      RequestSe(SE_DECIDE);
      SwapMembers(&g_Members[a], &g_Members[b]);
    }
    g_Cursor.Pop(2);
    m_nSubState = SUB_GRID;
    return;
  }
  DrawBase(1, 1);
  DrawAccessory(lpFirst->m_nX, lpFirst->m_nY, 32, 32, 32, 32);
  DrawAccessory(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY, 32, 32, 0, 32);
}

void cReadyScene::StatusLearned() {
  if (Pressed(BTN_NEXT) || Pressed(BTN_PREV)) {
    RequestSe(SE_SWITCH);
    m_nStatusSlot = StepMember(m_nStatusSlot, Pressed(BTN_NEXT) ? 1 : -1);
    m_pChara = &g_Members[m_nStatusSlot];
  }
  if (Pressed(BTN_LIST)) {
    RequestSe(SE_SWITCH);
    SkillListNextResetSel(&m_nSkillList, &m_nScroll, &g_Cursor.m_lpTop->m_nRow, SKILL_SCENE_READY);
  }
  VECTOR_CLASS<cAcqSkill>& slots = RowOf(m_pChara->m_Slots, m_nSkillList);
  m_nRows = std::min(slots.Size(), kMaxRows);
  MoveStatusList(slots.Size(), &m_nScroll, m_nRows, kListBX, ListY(), nullptr);
  const cSkillList* lpList = ListOf(m_nSkillList);
  if (Pressed(BTN_DECIDE)) {
    if (lpList && lpList->m_MenuCmds.Size() && slots.Size())
      PushTo(SE_DECIDE, 0, SUB_COMMANDS);
    else
      RequestSe(SE_DECIDE);
    return;
  }
  if (Pressed(BTN_CANCEL)) {
    PopTo(SE_CANCEL, 1, 1, SUB_GRID);
    return;
  }
  if (!Pressed(BTN_LIST)) {
    if (Pressed(BTN_RESERVE) && lpList && lpList->m_bReserve) {
      m_nScroll = 0;
      PushTo(SE_SWITCH, 0, SUB_RESERVE);
      return;
    }
    if (Pressed(BTN_SWAP)) {
      PushTo(SE_DECIDE, 1, SUB_SWAP_SLOTS);
      return;
    }
  }
  DrawStatusLists(1, 1);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::StatusSwapSlots() { SwapInList(0); }

void cReadyScene::StatusSwapReserve() { SwapInList(1); }

void cReadyScene::SwapInList(int bReserve) {
  VECTOR_CLASS<cAcqSkill>& row = RowOf(bReserve ? m_pChara->m_Reserve : m_pChara->m_Slots, m_nSkillList);
  int x = bReserve ? kListCX : kListBX, y = ListY();
  int nBack = bReserve ? SUB_RESERVE : SUB_LEARNED;
  int (cChara::*lpfnSwap)(int, int, int) = bReserve ? &cChara::SwapReserveEntries : &cChara::SwapLearnedSkills;
  CURSOR_RECORD* lpFirst = g_Cursor.GetMemory(1);
  MoveStatusList(row.Size(), &m_nScroll, m_nRows, x, y, lpFirst);
  int a = lpFirst->m_nRow, b = g_Cursor.m_lpTop->m_nRow;
  if (Pressed(BTN_DECIDE | BTN_SWAP | BTN_CANCEL)) {
    if (Pressed(BTN_CANCEL)) {
      RequestSe(SE_CANCEL);
    } else if (a != b && (m_pChara->*lpfnSwap)(m_nSkillList, a, b)) {
      RequestSe(SE_DECIDE);
    } else {
      RequestSe(SE_REFUSED);
      if (a != b) return;  // refused: choose again
    }
    g_Cursor.Pop(2);
    m_nSubState = nBack;
    return;
  }
  if (bReserve)
    DrawReserveList(0);
  else
    DrawStatusLists(0, 0);
  DrawMenuMarker(lpFirst->m_nX, lpFirst->m_nY);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::StatusReserve() {
  VECTOR_CLASS<cAcqSkill>& reserve = RowOf(m_pChara->m_Reserve, m_nSkillList);
  m_nRows = std::min(reserve.Size(), kMaxRows);
  MoveStatusList(reserve.Size(), &m_nScroll, m_nRows, kListCX, ListY(), nullptr);
  if (Pressed(BTN_DECIDE | BTN_SWAP)) {
    PushTo(SE_DECIDE, 1, SUB_SWAP_RESERVE);
    return;
  }
  if (Pressed(BTN_CANCEL)) {
    PopTo(SE_CANCEL, 2, 1, SUB_GRID);
    return;
  }
  if (Pressed(BTN_RESERVE) && !Pressed(BTN_LIST)) {
    PopTo(SE_SWITCH, 1, 1, SUB_LEARNED);
    return;
  }
  DrawReserveList(1);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::DrawReserveList(int bHelp) {
  VECTOR_CLASS<cAcqSkill>& reserve = RowOf(m_pChara->m_Reserve, m_nSkillList);
  DrawBase(0, 1);
  m_pChara->DrawStatusWindow(&g_BackBufferSD, kStatusX, kStatusY, 0);
  m_pChara->DrawSkillListMarked(&g_BackBufferSD, kListCX, ListY(), m_nSkillList, m_nScroll, m_nRows);
  int nRow = g_Cursor.m_lpTop->m_nRow;
  if (nRow < reserve.Size())
    if (const cSkill* s = FindSkill(m_nSkillList, reserve[nRow].m_nSkill)) s->DrawDescription(&g_BackBufferSD, 16, ListY() - 24);
  if (bHelp)
    DrawSkillListHelp(&g_BackBufferSD, kListCX, ListY(), m_nSkillList, m_nRows, m_nStatusListCount, 1, 0, 0, 0, 1);
}

int cReadyScene::ListY() { return kListY + (m_pChara ? ProfileListDrop(*m_pChara) : 0); }

int cReadyScene::StatusSlot() {
  CURSOR_RECORD* lpList = CursorLevel(LEVEL_LEARNED);
  return lpList ? lpList->m_nRow : 0;
}

cAcqSkill* cReadyScene::StatusSlotEntry() {
  VECTOR_CLASS<cAcqSkill>& slots = RowOf(m_pChara->m_Slots, m_nSkillList);
  int n = StatusSlot();
  return n < slots.Size() ? &slots[n] : nullptr;
}

const cSkill* cReadyScene::StatusSlotSkill() {
  cAcqSkill* e = StatusSlotEntry();
  return e ? FindSkill(m_nSkillList, e->m_nSkill) : nullptr;
}

int cReadyScene::SideMenuX() {
  const cSkillList* lpList = ListOf(m_nSkillList);
  return kCommandX + (lpList ? cCmd::GetMenuWidth(lpList->m_MenuCmds, 16) : 16) + 8;
}

void cReadyScene::ShowStatusMessage(int nMessage) {
  m_strMessage = g_System.m_vMessage[nMessage];
  m_nReturnSubState = m_nSubState;
  PushTo(SE_REFUSED, 0, SUB_MESSAGE);
}

void cReadyScene::ForgetResult(int nResult, int nPops) {
  if (nResult == 1) {
    ShowStatusMessage(MSG_NO_FORGET);
  } else if (nResult == 2) {
    ShowStatusMessage(MSG_STOCK_FULL);
  } else {
    PopTo(SE_DECIDE, nPops, 1, SUB_LEARNED);
  }
}

void cReadyScene::StatusCommands() {
  const cSkillList& list = g_SkillLists[m_nSkillList];
  const VECTOR_CLASS<cCmd>& cmds = list.m_MenuCmds;
  g_Cursor.MoveGrid(Input().m_nDir, kCommandX, ListY() + kCommandDY, 0, 16, 1, cCmd::GetVisibleNum(cmds));
  PlayCursorSe(Input().m_nDir, 2, SE_CURSOR);
  int nSlot = StatusSlot();
  cAcqSkill* lpEntry = StatusSlotEntry();
  const cSkill* s = StatusSlotSkill();
  if (Pressed(BTN_DECIDE)) {
    switch (cCmd::GetCmdNum(g_Cursor.m_lpTop->m_nRow, cmds)) {
      case CMD_LEARN:
        if (!m_pChara->HasFullSkillUses(m_nSkillList, nSlot, list.m_bForgetToStock)) {
          ShowStatusMessage(MSG_NOT_RESTORED);
          return;
        }
        m_nScroll2 = 0;
        PushTo(SE_DECIDE, 0, SUB_STOCK);
        return;
      case CMD_RESERVE:
        if (!list.m_bReserve) break;
        m_nScroll2 = 0;
        PushTo(SE_DECIDE, 0, SUB_RESERVE_SWAP);
        return;
      case CMD_ACTIVE:
        if (!m_pChara->SetActiveSkill(m_nSkillList, nSlot)) break;
        PopTo(SE_ACTIVE, 1, 1, SUB_LEARNED);
        return;
      case CMD_RESTORE:
        // A skill without a use count is never divided by: nothing to restore.
        if (!s || s->m_nResourceType == 0 || s->m_bUnlimitedUses || s->m_nUseLimit <= 0 ||
            lpEntry->m_nUses == s->m_nUseLimit || s->m_nPrice == 0)
          break;
        m_nRestoreCount = s->m_nUseLimit - lpEntry->m_nUses;
        PushTo(SE_DECIDE, 0, SUB_RESTORE);
        return;
      case CMD_SELL:
        if (!s || s->m_bNoForget || s->m_nPrice == 0) break;
        PushTo(SE_DECIDE, 0, SUB_CONFIRM_SELL);
        g_Cursor.m_lpTop->m_nRow = 1;
        return;
      case CMD_FORGET:
        if (!s) break;
        if (list.m_bConfirmForget) {
          PushTo(SE_DECIDE, 0, SUB_CONFIRM_FORGET);
          g_Cursor.m_lpTop->m_nRow = 1;
          return;
        }
        if (!m_pChara->HasFullSkillUses(m_nSkillList, nSlot, list.m_bForgetToStock)) {
          ShowStatusMessage(MSG_NOT_RESTORED);
          return;
        }
        ForgetResult(m_pChara->UnlearnSkill(m_nSkillList, nSlot, list.m_bForgetToStock, &g_Party), 1);
        return;
      case CMD_BACK:
        PopTo(SE_DECIDE, 1, 1, SUB_LEARNED);
        return;
    }
    RequestSe(SE_REFUSED);
    return;
  }
  if (Pressed(BTN_CANCEL)) {
    PopTo(SE_CANCEL, 1, 1, SUB_LEARNED);
    return;
  }
  DrawStatusLists(0, 0);
  DrawLevelMarker(LEVEL_LEARNED);
  DrawCommandMenu();
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::EquipFromStock(int nSkill, int nPops) {
  switch (m_pChara->EquipSkillFromStock(m_nSkillList, StatusSlot(), nSkill, &g_Party)) {
    case 0:
      PopTo(SE_LEARNED, nPops, 1, SUB_LEARNED);
      return;
    case 2:
      ShowStatusMessage(MSG_NO_FORGET);
      return;
    case 3:
      ShowStatusMessage(MSG_STOCK_FULL);
      return;
    default:
      RequestSe(SE_REFUSED);
  }
}

void cReadyScene::StatusStock() {
  const cSkillList& list = g_SkillLists[m_nSkillList];
  VECTOR_CLASS<cHasSkill> none;
  VECTOR_CLASS<cHasSkill>& stock = m_nSkillList < g_Party.m_Stock.Size() ? g_Party.m_Stock[m_nSkillList] : none;
  m_nRows2 = std::min(stock.Size(), kMaxRows);
  MoveStatusList(stock.Size(), &m_nScroll2, m_nRows2, kListCX, ListY(), nullptr);
  int nRow = g_Cursor.m_lpTop->m_nRow;
  const cHasSkill* lpEntry = nRow < stock.Size() ? &stock[nRow] : nullptr;
  if (Pressed(BTN_DECIDE)) {
    if (lpEntry && lpEntry->m_nSkill && lpEntry->m_nCount > 0 && list.m_bConfirmLearn) {
      PushTo(SE_DECIDE, 0, SUB_CONFIRM_LEARN);
      g_Cursor.m_lpTop->m_nRow = 1;
    } else if (list.m_bForgetToStock) {
      EquipFromStock(lpEntry ? lpEntry->m_nSkill : 0, 2);
    } else {
      RequestSe(SE_REFUSED);
    }
    return;
  }
  if (Pressed(BTN_CANCEL)) {
    PopTo(SE_CANCEL, 1, 1, SUB_COMMANDS);
    return;
  }
  DrawStatusLists(0, 0);
  cAcqSkill* lpSlot = StatusSlotEntry();
  g_Party.DrawStockListFor(&g_BackBufferSD, kListCX, ListY(), m_nSkillList, m_nScroll2, m_nRows2, 0, 0, m_pChara,
                           lpSlot ? &lpSlot->m_Slot : nullptr);
  if (lpEntry)
    if (const cSkill* s = FindSkill(lpEntry->m_nList, lpEntry->m_nSkill)) s->DrawDescription(&g_BackBufferSD, 16, ListY() - 24);
  DrawLevelMarker(LEVEL_LEARNED);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::StatusConfirmLearn() {
  const cSkillList& list = g_SkillLists[m_nSkillList];
  CURSOR_RECORD* lpStock = g_Cursor.GetMemory(1);
  int x = kListCX + 64, y = lpStock->m_nY;
  g_Cursor.MoveGrid(Input().m_nDir, x, y, 0, 16, 1, 2);
  PlayCursorSe(Input().m_nDir, 2, SE_CURSOR);
  if (Pressed(BTN_DECIDE) && g_Cursor.m_lpTop->m_nRow == 0) {
    int nRow = lpStock->m_nRow;
    const VECTOR_CLASS<cHasSkill>& stock = g_Party.m_Stock[m_nSkillList];
    EquipFromStock(nRow < stock.Size() ? stock[nRow].m_nSkill : 0, 3);
    return;
  }
  if (Pressed(BTN_DECIDE | BTN_CANCEL)) {
    PopTo(Pressed(BTN_DECIDE) ? SE_DECIDE : SE_CANCEL, 1, 1, SUB_STOCK);
    return;
  }
  DrawStatusLists(0, 0);
  DrawCmdMenu(&g_BackBufferSD, x, y, list.m_LearnCmds, 1);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::StatusReserveSwap() {
  VECTOR_CLASS<cAcqSkill>& reserve = RowOf(m_pChara->m_Reserve, m_nSkillList);
  m_nRows2 = std::min(reserve.Size(), kMaxRows);
  MoveStatusList(reserve.Size(), &m_nScroll2, m_nRows2, kListCX, ListY(), nullptr);
  if (Pressed(BTN_DECIDE)) {
    if (!m_pChara->SwapWithReserve(m_nSkillList, StatusSlot(), g_Cursor.m_lpTop->m_nRow)) {
      RequestSe(SE_REFUSED);
      return;
    }
    PopTo(SE_LEARNED, 2, 1, SUB_LEARNED);
    return;
  }
  if (Pressed(BTN_CANCEL)) {
    PopTo(SE_CANCEL, 1, 1, SUB_COMMANDS);
    return;
  }
  DrawStatusLists(0, 0);
  cAcqSkill* lpSlot = StatusSlotEntry();
  m_pChara->DrawSkillListFiltered(&g_BackBufferSD, kListCX, ListY(), m_nSkillList, m_nScroll2, m_nRows2,
                                  lpSlot ? &lpSlot->m_Slot : nullptr);
  DrawLevelMarker(LEVEL_LEARNED);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::StatusRestore() {
  cAcqSkill* lpEntry = StatusSlotEntry();
  const cSkill* s = StatusSlotSkill();
  CURSOR_RECORD* lpCommand = CursorLevel(LEVEL_COMMAND);
  if (!s || s->m_nUseLimit <= 0) {
    PopTo(SE_REFUSED, 1, 1, SUB_COMMANDS);
    return;
  }
  int nMax = s->m_nUseLimit - lpEntry->m_nUses;
  StepAmount(Input().m_nDir, &m_nRestoreCount, 0, nMax);
  int nUnit = s->m_nPrice / s->m_nUseLimit;
  int nMoney = g_Party.GetListCurrency(m_nSkillList);
  if (nUnit != 0 && nMoney < m_nRestoreCount * nUnit) m_nRestoreCount = std::min(nMoney / nUnit, nMax);
  int x = SideMenuX(), y = lpCommand->m_nY;
  *g_Cursor.m_lpTop = {};
  g_Cursor.m_lpTop->m_nX = x;
  g_Cursor.m_lpTop->m_nY = y + 16;
  if (Pressed(BTN_DECIDE)) {
    if (m_nRestoreCount <= 0) {
      RequestSe(SE_REFUSED);
      return;
    }
    AddClamped(&lpEntry->m_nUses, m_nRestoreCount, 0, s->m_nUseLimit);
    g_Party.AddListCurrency(m_nSkillList, -m_nRestoreCount * nUnit);
    PopTo(SE_PAY, 2, 1, SUB_LEARNED);
    return;
  }
  if (Pressed(BTN_CANCEL)) {
    PopTo(SE_CANCEL, 1, 1, SUB_COMMANDS);
    return;
  }
  DrawStatusLists(0, 0);
  g_MainFont.DrawWindow(&g_BackBufferSD, x, y, 220, 32);
  s->DrawLine(&g_BackBufferSD, x, y, m_nSkillList, 0, 1, lpEntry->m_nUses, 0);
  g_MainFont.Printf(&g_BackBufferSD, x + 16, y + 16, "+%d", m_nRestoreCount);
  g_MainFont.Printf(&g_BackBufferSD, x + 80, y + 16, "%8d%s", m_nRestoreCount * nUnit,
                    g_Party.GetPtValUnit(g_SkillLists[m_nSkillList].m_nTradeVar));
  DrawLevelMarker(LEVEL_LEARNED);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

int cReadyScene::SaleValue() {
  const cSkill* s = StatusSlotSkill();
  if (!s) return 0;
  // A limited skill without a use count sells for its plain price.
  if (s->m_nResourceType == 0 || s->m_bUnlimitedUses || s->m_nUseLimit <= 0) return s->GetSellPrice();
  return s->GetSellPrice() / s->m_nUseLimit * StatusSlotEntry()->m_nUses;
}

void cReadyScene::StatusConfirmSell() {
  const cSkillList& list = g_SkillLists[m_nSkillList];
  int x = SideMenuX(), y = CursorLevel(LEVEL_COMMAND)->m_nY;
  g_Cursor.MoveGrid(Input().m_nDir, x, y, 0, 16, 1, 2);
  PlayCursorSe(Input().m_nDir, 2, SE_CURSOR);
  int nValue = SaleValue();
  if (Pressed(BTN_DECIDE) && g_Cursor.m_lpTop->m_nRow == 0) {
    if (m_pChara->UnlearnSkill(m_nSkillList, StatusSlot(), 0, &g_Party) == 0) {
      PopTo(SE_PAY, 2, 1, SUB_LEARNED);
      g_Party.AddListCurrency(m_nSkillList, nValue);
    }
    return;
  }
  if (Pressed(BTN_DECIDE | BTN_CANCEL)) {
    PopTo(Pressed(BTN_DECIDE) ? SE_DECIDE : SE_CANCEL, 1, 1, SUB_COMMANDS);
    return;
  }
  DrawStatusLists(0, 0);
  DrawCommandMenu();
  std::string strValue;
  FormatString(&strValue, "+%d%s", nValue, g_Party.GetPtValUnit(list.m_nTradeVar));
  g_MainFont.DrawWindowTextFit(&g_BackBufferSD, x, y - 20, strValue.c_str());
  DrawCmdMenu(&g_BackBufferSD, x, y, list.m_SellCmds, 1);
  DrawLevelMarker(LEVEL_LEARNED);
  DrawLevelMarker(LEVEL_COMMAND);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::StatusConfirmForget() {
  const cSkillList& list = g_SkillLists[m_nSkillList];
  int x = SideMenuX(), y = CursorLevel(LEVEL_COMMAND)->m_nY;
  g_Cursor.MoveGrid(Input().m_nDir, x, y, 0, 16, 1, 2);
  PlayCursorSe(Input().m_nDir, 2, SE_CURSOR);
  if (Pressed(BTN_DECIDE) && g_Cursor.m_lpTop->m_nRow == 0) {
    ForgetResult(m_pChara->UnlearnSkill(m_nSkillList, StatusSlot(), list.m_bForgetToStock, &g_Party), 2);
    return;
  }
  if (Pressed(BTN_DECIDE | BTN_CANCEL)) {
    PopTo(SE_CANCEL, 1, 1, SUB_COMMANDS);
    return;
  }
  DrawStatusLists(0, 0);
  DrawCommandMenu();
  DrawLevelMarker(LEVEL_COMMAND);
  DrawCmdMenu(&g_BackBufferSD, x, y, list.m_ForgetCmds, 1);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::StatusMessage() {
  if (Pressed(BTN_DECIDE)) {
    PopTo(SE_DECIDE, 1, 1, m_nReturnSubState);
    return;
  }
  DrawBase(0, 0);
  g_MainFont.DrawWindowTextEx(&g_BackBufferSD, FONT_CENTER, FONT_CENTER, 0, 0, m_strMessage.c_str(), 0);
}

void cReadyScene::DrawStatusLists(int bPage, int bHelp) {
  DrawBase(0, 1);
  m_pChara->DrawStatusWindow(&g_BackBufferSD, kStatusX, kStatusY, 0);
  m_pChara->DrawSkillListPlain(&g_BackBufferSD, kListBX, ListY(), m_nSkillList, m_nScroll, m_nRows);
  if (const cSkill* s = StatusSlotSkill()) s->DrawDescription(&g_BackBufferSD, 16, ListY() - 24);
  if (bPage) DrawCharaSkillPage(&g_BackBufferSD, kPageX, ListY(), m_pChara, m_nSkillList, SKILL_SCENE_READY);
  if (bHelp)
    DrawSkillListHelp(&g_BackBufferSD, kListBX, ListY(), m_nSkillList, m_nRows, m_nStatusListCount, 0, 0, 0, 1, 1);
}

void cReadyScene::DrawCommandMenu() {
  DrawCmdMenu(&g_BackBufferSD, kCommandX, ListY() + kCommandDY, g_SkillLists[m_nSkillList].m_MenuCmds, 1);
}
