#include "game/scenes/title.h"

#include <algorithm>

#include "base/util.h"
#include "game/engine/app.h"
#include "game/engine/font.h"
#include "game/engine/framerate.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/engine/sound.h"
#include "game/engine/startrun.h"
#include "game/map/startevent.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/savefile.h"
#include "game/scenes/sceneutil.h"
#include "model/globals.h"

const int g_TitleScenePictures[TITLE_SCENE_PICTURE_COUNT] = {SLOT_TITLE, SLOT_GAMEMODE};

namespace {

enum { TITLE_NEW = 0, TITLE_CONTINUE = 1, TITLE_OPTION = 2, TITLE_END = 3 };
enum { LOAD_LIST_X = 8, LOAD_LIST_Y = 32, LOAD_LIST_ROWS = 20 };
// Steps of the load list: the slots to read, the list, the message on an unreadable slot.
enum { LOAD_READ = 0, LOAD_LIST = 1, LOAD_UNREADABLE = 2 };
const int kMenuX = 192, kMenuY = 320;

const VECTOR_CLASS<cCmd>& TitleCmds() { return g_System.m_vTitleMenu; }

int LongestShownName(const VECTOR_CLASS<cCmd>& vCmds) {
  int n = 0;
  for (const cCmd& c : vCmds)
    if (c.m_bShown) n = std::max(n, CountTextChars(c.m_strName.c_str()));
  return n;
}

void ApplySystemWindowColours() {
  g_Party.m_nWindowColor = g_System.m_nWindowHue;
  g_Party.m_nWindowBright = g_System.m_nWindowBrightness;
  g_Party.m_nWindowAlpha = g_System.m_nWindowAlpha;
  DDReloadWindowSkin(&g_Party);
}

}  // namespace

cTitleScene::cTitleScene() {
  SetStates<cTitleScene>({&cTitleScene::RunFadeIn, &cTitleScene::MainMenu, &cTitleScene::LoadMenu,
                          &cTitleScene::RunFadeOut});
}

cTitleScene::~cTitleScene() {
  DDReleaseSurface(&g_Surfaces[SLOT_TITLE]);
  DDReleaseSurface(&g_Surfaces[SLOT_GAMEMODE]);
  for (DD_SURFACE& sd : m_vWork) DDReleaseSurface(&sd);
}

void cTitleScene::Init() {
  g_SceneManager.RequestBgm(g_System.m_vBgm[BGM_KIND_TITLE], g_System.m_vBgmLoop[BGM_KIND_TITLE], BGM_KIND_TITLE);
  // At the start these were read before the window showed; one that fails now
  // (changed since, or no texture) still ends the start as a failed start.
  if (!DDLoadSurfaceTable(g_Surfaces, g_TitleScenePictures, TITLE_SCENE_PICTURE_COUNT)) {
    if (StartUpRuns())
      FailStart();
    else
      PostMessageA(g_hWndGame, WM_CLOSE, 0, 0);
  }
  ApplySystemWindowColours();
  int nPictureWidth = g_Surfaces[SLOT_GAMEMODE].nWidth;
  m_nMenuX = g_System.m_bShowTitleImage ? 288 - nPictureWidth / 2 : kMenuX;
  int h = 32 * cCmd::GetVisibleNum(TitleCmds()) + 2;
  int w = g_System.m_bShowTitleImage ? nPictureWidth + 32 : 32 * LongestShownName(TitleCmds()) + 34;
  if (!CreateSceneSurface(&m_vWork, &m_vWorkSpecs, w, h, 1)) {
    PostMessageA(g_hWndGame, WM_CLOSE, 0, 0);
    return;
  }
  DrawMenu(&m_vWork[0]);
  m_nSubState = 0;
  g_Cursor.Reset();
  g_Cursor.m_lpTop->m_nRow = cCmd::GetCursorPos(g_SceneManager.m_nTitleChoice, TitleCmds());
}

void cTitleScene::DrawMenu(DD_SURFACE* lpWork) {
  int i = 0;
  if (g_System.m_bShowTitleImage) {
    // The project's transparent colour: the fill leaves the work surface clear.
    DDClear(lpWork, g_D3DContext ? g_D3DContext->dwColorKey : 0);
    for (int k = 0; k < TitleCmds().Size(); ++k)
      if (TitleCmds()[k].m_bShown)
        DDBlt(lpWork, 32, 32 * i++, g_Surfaces[SLOT_GAMEMODE].nWidth, 32, &g_Surfaces[SLOT_GAMEMODE], 0, 32 * k, 0);
    return;
  }
  DDClear(lpWork, 0);
  DDDrawWindowFrame(lpWork, 1, 1, lpWork->nWidth - 2, lpWork->nHeight - 2, &g_Surfaces[SLOT_WINDOW], 1, 0xFFFAFAFA);
  for (const cCmd& c : TitleCmds())
    if (c.m_bShown) g_SubFont.DrawText(lpWork, 32, 32 * i++, c.m_strName.c_str(), 0);
}

void cTitleScene::Draw() {
  DDBlt(&g_BackBufferSD, 0, 0, 640, 480, &g_Surfaces[SLOT_TITLE], 0, 0, 0);
  if (!m_vWork.Size()) return;
  DD_SURFACE& work = m_vWork[0];
  if (work.bContentsLost) {
    work.bContentsLost = 0;
    DrawMenu(&work);
  }
  DDBlt(&g_BackBufferSD, m_nMenuX, kMenuY, work.nWidth, work.nHeight, &work, 0, 0, 1);
}

void cTitleScene::FadeIn() {
  Draw();
  StepFadeIn();
}

void cTitleScene::FadeOut() {
  Draw();
  if (!StepFadeOut()) return;
  g_Cursor.Reset();
  HandOver(SCENE_TITLE);
}

void cTitleScene::MainMenu() {
  INPUT_CLASS& input = g_InputStates[0];
  g_Cursor.MoveGrid(input.m_nDir, m_nMenuX, kMenuY, 0, 32, 1, cCmd::GetVisibleNum(TitleCmds()));
  PlayCursorSe(input.m_nDir, 2, SE_CURSOR);
  if (!(input.m_nButtons & 1)) {
    Draw();
    DrawAccessory(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY, 32, 32, 0, 0);
    return;
  }
  RequestSe(SE_DECIDE);
  int nCommand = cCmd::GetCmdNum(g_Cursor.m_lpTop->m_nRow, TitleCmds());
  g_SceneManager.m_nTitleChoice = nCommand;
  DoCommand(nCommand);
}

void cTitleScene::DoCommand(int nCommand) {
  switch (nCommand) {
    case TITLE_NEW:
      NewGame();
      Leave(SCENE_READY);
      break;
    case TITLE_CONTINUE:
      g_Cursor.Push(0);
      m_nState = 2;
      m_nSubState = 0;
      break;
    case TITLE_OPTION:
      Leave(SCENE_OPTION);
      break;
    case TITLE_END:
      PostMessageA(g_hWndGame, WM_CLOSE, 0, 0);
      break;
  }
}

int FindLatestSlot(const VECTOR_CLASS<cSaveFileInfo>& vInfos) {
  int nBest = 0;
  double dBest = 0;
  for (int k = 0; k < vInfos.Size(); ++k) {
    if (!vInfos[k].m_bUsed) continue;
    double d;
    SYSTEMTIME t = vInfos[k].m_SaveTime;
    if (t.wMonth == 0 || !SystemTimeToVariantTime(&t, &d)) continue;
    if (d > dBest) {
      dBest = d;
      nBest = k;
    }
  }
  return nBest;
}

void cTitleScene::LoadMenu() {
  if (m_nSubState == LOAD_READ) {
    *g_Cursor.m_lpTop = {};
    m_nSlotScroll = 0;
    ProbeSaveSlots(&g_SaveSlotInfo);
    int nRow = FindLatestSlot(g_SaveSlotInfo);
    g_Cursor.m_lpTop->m_nRow = nRow;
    if (nRow >= LOAD_LIST_ROWS) m_nSlotScroll = nRow - 11;
    m_nSubState = LOAD_LIST;
  }
  m_nSlotRows = std::min(g_SaveSlotInfo.Size(), (int)LOAD_LIST_ROWS);
  INPUT_CLASS& input = g_InputStates[0];
  if (m_nSubState == LOAD_UNREADABLE) {
    if (input.m_nButtons & 3) {
      RequestSe(input.m_nButtons & 1 ? SE_DECIDE : SE_CANCEL);
      m_nSubState = LOAD_LIST;
      return;
    }
    Draw();
    DrawSaveSlotList(&g_BackBufferSD, LOAD_LIST_X, LOAD_LIST_Y, &g_SaveSlotInfo, m_nSlotScroll, m_nSlotRows);
    g_MainFont.DrawWindowTextEx(&g_BackBufferSD, FONT_CENTER, FONT_CENTER, 0, 0, kUnreadableSave, 0);
    return;
  }
  g_Cursor.MoveList(input.m_nDir, 1, &m_nSlotScroll, LOAD_LIST_Y + 16, 16, LOAD_LIST_X, m_nSlotRows,
                    g_SaveSlotInfo.Size(), 1, nullptr);
  PlayCursorSe(input.m_nDir, 3, SE_CURSOR);
  int nSlot = g_Cursor.m_lpTop->m_nRow;
  if (input.m_nButtons & 1) {
    // A slot with a file is read again: a failed load marks it empty or unreadable
    // as its file now is, and the list stays.
    const cSaveFileInfo& info = g_SaveSlotInfo[nSlot];
    if (!(info.m_bUsed || info.m_bUnreadable) || !LoadGame(nSlot)) {
      RequestSe(SE_REFUSED);
      if (info.m_bUnreadable) m_nSubState = LOAD_UNREADABLE;
      return;
    }
    RequestSe(SE_DECIDE);
    g_Party.m_nLastSlot = nSlot;
    DDReloadWindowSkin(&g_Party);
    Leave(SCENE_READY);
    return;
  }
  if (CancelToState(1)) return;
  Draw();
  DrawSaveSlotList(&g_BackBufferSD, LOAD_LIST_X, LOAD_LIST_Y, &g_SaveSlotInfo, m_nSlotScroll, m_nSlotRows);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void NewGame() {
  ClearMembers();
  g_Party.InitDefault();
  BindPtVals(&g_Database.m_PartyVals, &g_Party.m_GVal);
  g_Party.SetMoney(0);
  g_Party.SetOptPtVal(0);
  g_Party.m_Stock.Resize(g_SkillLists.Size());
  for (int l = 0; l < g_SkillLists.Size(); ++l) g_Party.m_Stock[l].Resize(g_SkillLists[l].m_Skills.Size());
  g_Party.m_ShopGoods.Resize(g_SkillLists.Size());
  g_Party.m_nWorldX = g_WorldMap.m_nStartX;
  g_Party.m_nWorldY = g_WorldMap.m_nStartY;
  g_Party.m_nLap = 0;
  g_Party.FillInitialHireList();
  g_Party.SetBgmList(g_System.m_vBgm);
  g_Party.SetScalePtVal(g_System.m_nDifficultyInit);
  g_Party.m_EnemyMet.Resize(g_EnemyList.Size(), 0);
  ApplySystemWindowColours();
  RunStartEvent(g_StartEvent);
}
