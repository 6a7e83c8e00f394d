#include "game/scenes/ready.h"

#include "base/util.h"
#include "game/engine/app.h"
#include "game/engine/font.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/engine/sound.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/sceneutil.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum { READY_STATE_MAIN = 1, READY_STATE_LEAVE = 10, READY_STATE_FADEOUT = 15 };
enum { CMD_SCOUT = 4, CMD_REVIVE = 5, CMD_TRAINING = 9 };
enum { MSG_END_GAME = 19, MSG_END_CANCEL = 20 };
const int kMenuX = 64, kMenuY = 192, kGridX = 208, kGridY = 192, kValuesX = 16, kValuesY = 460;
const int kStatusX = 16, kStatusY = 16, kQuitX = 240, kQuitY = 224;
const int kStockX = 16, kStockY = 48, kStockPageX = 296, kStockRows = 20;

const cEdBack* ReadyBack() {
  int n = g_System.m_nReadyBack;
  return (unsigned)n < (unsigned)g_Database.m_Backs.Size() ? &g_Database.m_Backs[n] : nullptr;
}

}  // namespace

cReadyScene::cReadyScene() {
  SetStates<cReadyScene>({&cReadyScene::RunFadeIn, &cReadyScene::MainMenu, &cReadyScene::Status, &cReadyScene::Stock,
                          &cReadyScene::Shop, &cReadyScene::Leader, &cReadyScene::Scout, &cReadyScene::Revive,
                          &cReadyScene::Release, &cReadyScene::Save, &cReadyScene::Leave, &cReadyScene::Training,
                          &cReadyScene::Config, &cReadyScene::Help, &cReadyScene::EndGame, &cReadyScene::RunFadeOut});
  m_Shop.m_lpReady = this;
}

cReadyScene::~cReadyScene() {
  DDReleaseSurface(&g_Surfaces[SLOT_MAPCHARA]);
  DDReleaseSurface(&g_Surfaces[SLOT_BACK_READY]);
}

void cReadyScene::RequestReadyBgm() {
  int bLoop = g_System.m_vBgmLoop.Size() >= 2 ? g_System.m_vBgmLoop[1] : 0;
  g_SceneManager.RequestBgm(g_Party.BgmOf(BGM_KIND_WORLDMAP), bLoop, BGM_KIND_WORLDMAP);
}

void cReadyScene::Init() {
  RequestReadyBgm();
  const int nSlots[] = {SLOT_MAPCHARA};
  if (!DDLoadSurfaceTable(g_Surfaces, nSlots, 1)) PostMessageA(g_hWndGame, WM_CLOSE, 0, 0);
  DDReloadSurfaceFile(SLOT_BACK_READY, ReadyBack());
  m_MainCmds = g_System.m_vReadyMenu;
  if (g_TestPlay && (g_TestPlaySettings.m_nTraining == 1 || g_TestPlaySettings.m_nTraining == 2) &&
      m_MainCmds.Size() > CMD_TRAINING)
    m_MainCmds[CMD_TRAINING].m_bShown = 1;
  for (cFriend& m : g_Members) m.ClearMapFlags();
  g_Cursor.Reset();
}

void cReadyScene::DrawBase(int bMenu, int bValues) {
  DDFillRect(&g_BackBufferSD, 0, 0, 640, 480, 0xFF505050);
  if (const cEdBack* lpBack = ReadyBack()) m_Back.Draw(&g_BackBufferSD, &g_Surfaces[SLOT_BACK_READY], lpBack);
  if (bMenu) {
    DrawCmdMenu(&g_BackBufferSD, kMenuX, kMenuY, m_MainCmds, 1);
    DrawFormationGrid(&g_BackBufferSD, kGridX, kGridY, 0);
  }
  if (bValues) DrawPartyValues(&g_BackBufferSD, kValuesX, kValuesY);
}

void cReadyScene::DrawGridPick(cChara* lpMember) {
  DrawBase(1, 1);
  if (lpMember) lpMember->DrawStatusOverGrid(&g_BackBufferSD, kStatusX, kStatusY, kGridX, kGridY);
  if (CURSOR_RECORD* lpMain = g_Cursor.GetMemory(1)) DrawMenuMarker(lpMain->m_nX, lpMain->m_nY);
  DrawAccessory(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY, 32, 32, 0, 32);
}

void cReadyScene::FadeIn() {
  DrawBase(1, 1);
  DrawMenuCursor(kMenuX, kMenuY);
  StepFadeIn();
}

void cReadyScene::FadeOut() {
  DrawBase(1, 1);
  if (!StepFadeOut()) return;
  HandOver(SCENE_READY);
  m_nState = -1;
}

void cReadyScene::MainMenu() {
  INPUT_CLASS& input = g_InputStates[0];
  g_Cursor.MoveGrid(input.m_nDir, kMenuX, kMenuY, 0, 16, 1, cCmd::GetVisibleNum(m_MainCmds));
  PlayCursorSe(input.m_nDir, 2, SE_CURSOR);
  if (input.m_nButtons & 1) {
    int k = cCmd::GetCmdNum(g_Cursor.m_lpTop->m_nRow, m_MainCmds);
    if ((k == CMD_SCOUT && !g_Party.m_HireList.Size()) || (k == CMD_REVIVE && !g_Party.m_ReviveList.Size())) {
      RequestSe(SE_REFUSED);
      return;
    }
    RequestSe(SE_DECIDE);
    m_nState = k + 2;
    m_nSubState = 0;
    g_Cursor.Push(0);
    return;
  }
  if (input.m_nButtons & 2) {
    RequestSe(SE_CANCEL);
    m_nState = READY_STATE_LEAVE;
    return;
  }
  DrawBase(1, 1);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::Stock() {
  INPUT_CLASS& input = g_InputStates[0];
  if (m_nSubState == 0) {
    *g_Cursor.m_lpTop = {};
    m_nScroll = 0;
    SkillListFirstWith(&m_nSkillList, 0, SKILL_SCENE_READY_STOCK);
    m_nStockListCount = CountSkillListsWith(SKILL_SCENE_READY_STOCK);
    m_nSubState = 1;
  }
  if (m_nSubState == 1 && (input.m_nButtons & 4)) {
    RequestSe(SE_SWITCH);
    SkillListNextResetSel(&m_nSkillList, &m_nScroll, &g_Cursor.m_lpTop->m_nRow, SKILL_SCENE_READY_STOCK);
  }
  if ((unsigned)m_nSkillList >= (unsigned)g_Party.m_Stock.Size()) {
    PopToState(READY_STATE_MAIN);
    return;
  }
  VECTOR_CLASS<cHasSkill>& stock = g_Party.m_Stock[m_nSkillList];
  m_nRows = std::min(stock.Size(), kStockRows);
  CURSOR_RECORD* lpFirst = m_nSubState == 2 ? g_Cursor.GetMemory(1) : nullptr;
  g_Cursor.MoveList(input.m_nDir, 1, &m_nScroll, kStockY + 16, 16, kStockX, m_nRows, stock.Size(), 0, lpFirst);
  PlayCursorSe(input.m_nDir, 3, SE_CURSOR);
  int nRow = g_Cursor.m_lpTop->m_nRow;
  if (input.m_nButtons & 0x81) {
    RequestSe(SE_DECIDE);
    if (m_nSubState == 1) {
      g_Cursor.Push(1);
      m_nSubState = 2;
    } else {
      if (lpFirst && lpFirst->m_nRow < stock.Size() && nRow < stock.Size())
        SwapHasSkill(&stock[lpFirst->m_nRow], &stock[nRow]);
      g_Cursor.Pop(2);
      m_nSubState = 1;
    }
    return;
  }
  if (input.m_nButtons & 2) {
    if (m_nSubState == 1) {
      CancelToState(READY_STATE_MAIN);
    } else {
      RequestSe(SE_CANCEL);
      g_Cursor.Pop(2);
      m_nSubState = 1;
    }
    return;
  }
  DrawBase(0, 1);
  DrawSkillListText(&g_BackBufferSD, kStockX, kStockY, stock, m_nSkillList, m_nScroll, m_nRows, 1, 0, nullptr,
                    nullptr);
  if (nRow < stock.Size())
    if (const cSkill* s = FindSkill(stock[nRow].m_nList, stock[nRow].m_nSkill)) s->DrawDescription(&g_BackBufferSD, 16, 24);
  DrawSkillListWrapped(&g_BackBufferSD, kStockPageX, kStockY, g_Party.m_Stock, m_nSkillList, SKILL_SCENE_READY_STOCK,
                       kStockRows);
  DrawSkillListHelp(&g_BackBufferSD, kStockX, kStockY, m_nSkillList, m_nRows, m_nStockListCount, 0, 1, 0, 0, 0);
  if (lpFirst) DrawMenuMarker(lpFirst->m_nX, lpFirst->m_nY);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::Shop() {
  if (m_nSubState == 0) {
    *g_Cursor.m_lpTop = {};
    m_nScroll = 0;
    m_Shop.Start(g_Party.m_ShopGoods);
    m_nSubState = 1;
  }
  if (m_Shop.Frame()) PopToState(READY_STATE_MAIN);
}

void cReadyScene::Leave() { cScene::Leave(SCENE_WORLDMAP); }

void cReadyScene::Leader() {
  INPUT_CLASS& input = g_InputStates[0];
  if (m_nSubState == 0) {
    *g_Cursor.m_lpTop = {};
    m_nSubState = 1;
  }
  g_Cursor.MoveGrid(input.m_nDir, kGridX, kGridY, 32, 32, 8, 8);
  PlayCursorSe(input.m_nDir, 3, SE_CURSOR);
  int nSlot = g_Cursor.m_lpTop->m_nCol + g_Cursor.m_lpTop->m_nRow * 8;
  if (input.m_nButtons & 1) {
    RequestSe(SE_DECIDE);
    if (!g_Members[nSlot].m_nClass) {
      RequestSe(SE_REFUSED);
      return;
    }
    g_Party.SetLeader(nSlot);
    PopToState(READY_STATE_MAIN);
    return;
  }
  if (CancelToState(READY_STATE_MAIN)) return;
  DrawGridPick(FindMemberByChara(*g_Cursor.m_lpTop));
}

void cReadyScene::EndGame() {
  INPUT_CLASS& input = g_InputStates[0];
  if (m_nSubState == 0) {
    *g_Cursor.m_lpTop = {};
    g_Cursor.m_lpTop->m_nRow = 1;
    m_nSubState = 1;
  }
  g_Cursor.MoveGrid(input.m_nDir, kQuitX, kQuitY, 0, 16, 1, 2);
  PlayCursorSe(input.m_nDir, 2, SE_CURSOR);
  if (input.m_nButtons & 1) {
    RequestSe(SE_DECIDE);
    if (g_Cursor.m_lpTop->m_nRow == 0)
      cScene::Leave(SCENE_TITLE);
    else
      PopToState(READY_STATE_MAIN);
    return;
  }
  if (CancelToState(READY_STATE_MAIN)) return;
  DrawBase(0, 0);
  std::string strText;
  FormatString(&strText, "%s\n%s", g_System.m_vMessage[MSG_END_GAME].c_str(),
               g_System.m_vMessage[MSG_END_CANCEL].c_str());
  g_MainFont.DrawWindowTextEx(&g_BackBufferSD, kQuitX, 10000, 0, 0, strText.c_str(), 16);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void DrawFormationGrid(DD_SURFACE* lpDest, int x, int y, int nMode) {
  DDDrawWindowFrame(lpDest, x, y, 256, 256, &g_Surfaces[SLOT_WINDOW], 1, 0xFFFAFAFA);
  if (g_System.m_nBattleCommandMode == 1) {
    if (g_InputStates[0].m_nButtons & 0x20) {
      g_Party.m_bSwitchB = !g_Party.m_bSwitchB;
      RequestSe(SE_SWITCH);
    }
  } else {
    g_Party.m_bSwitchB = 0;
  }
  BeginMapCharaBatch();
  for (int n = 0; n < 64 && n < g_Members.Size(); ++n)
    g_Members[n].DrawMapChara(lpDest, x + n % 8 * 32, y + n / 8 * 32, nMode);
  DDEndBatch();
}

std::string PartyValuesText() {
  std::string str, strEntry;
  for (int n = 0; n < g_Database.m_PartyVals.Size(); ++n) {
    const cPtVal& v = g_Database.m_PartyVals[n];
    if (!v.m_bShowStatus) continue;
    if (!str.empty()) str += "  ";
    str += FormatString(&strEntry, "%s %d%s", v.m_strName.c_str(), g_Party.GetPtVal(n), v.m_strUnit.c_str());
  }
  return str;
}

void DrawPartyValues(DD_SURFACE* lpDest, int x, int y) {
  g_MainFont.DrawWindowTextFit(lpDest, x, y, PartyValuesText().c_str());
}

cFriend* FindMemberByChara(const CURSOR_RECORD& rec) {
  int nSlot = rec.m_nCol + rec.m_nRow * 8;
  if ((unsigned)nSlot >= (unsigned)g_Members.Size() || !g_Members[nSlot].m_nClass) return nullptr;
  return &g_Members[nSlot];
}

cFriend* FindMemberById(int nId) {
  for (cFriend& m : g_Members)
    if (m.m_nClass && !m.m_nMapState[0] && m.m_nNo == nId) return &m;
  return nullptr;
}
