#include "game/scenes/worldmapscene.h"

#include <algorithm>
#include <string>

#include "base/log.h"
#include "base/util.h"
#include "game/engine/app.h"
#include "game/engine/font.h"
#include "game/engine/framerate.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/engine/sound.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/sceneutil.h"
#include "model/globals.h"

namespace {

enum { VIEW_COLS = 20, VIEW_ROWS = 15, MARKER_X = 288, MARKER_Y = 224, PROMPT_Y = 272 };
enum { MSG_TAKE_STAGE = 29, MSG_CANCEL_STAGE = 30, MSG_NO_LEADER = 31 };
int s_nDrawnViewX = 0;  // the view at the last drawing of the map picture
int s_nDrawnViewY = 0;
int s_nMarkerFrame = 0;

const cEdBack* WorldBack() {
  int n = g_WorldMap.m_nBackIndex;
  VECTOR_CLASS<cEdBack>& backs = g_Database.m_Backs;
  return (unsigned)n < (unsigned)backs.Size() ? &backs[n] : nullptr;
}

int GValOf(int n) { return (unsigned)n < (unsigned)g_Party.m_GVal.Size() ? g_Party.m_GVal[n] : 0; }

bool ChipBlocks(int x, int y) {
  int nChip = g_WorldMap.m_Chips[WorldCellIndex(x, y)];
  VECTOR_CLASS<cWorldChip>& chips = g_WorldMap.m_WorldChips;
  return (unsigned)nChip < (unsigned)chips.Size() && chips[nChip].m_bBlocked;
}

std::string StagePrompt(const cWorldEventPage* lpPage) {
  std::string str;
  FormatString(&str, "%s\n %s\n %s", lpPage->m_strStageName.c_str(), g_System.m_vMessage[MSG_TAKE_STAGE].c_str(),
               g_System.m_vMessage[MSG_CANCEL_STAGE].c_str());
  return str;
}

}  // namespace

int WorldCellIndex(int x, int y) {
  x = std::max(0, std::min(x, g_WorldMap.m_nWidth - 1));
  if (y < 0) return x;
  return x + (std::min(y, g_WorldMap.m_nHeight - 1) << g_WorldMap.m_nRowShift);
}

bool IsStageCleared(const cWorldEventPage* lpPage) {
  if (!lpPage) return false;
  int n = lpPage->m_nStageNo;
  return (unsigned)n < (unsigned)g_Party.m_StageCleared.Size() && g_Party.m_StageCleared[n] != 0;
}

bool CanPass(const cWorldEventPage* lpPage) { return lpPage->m_bPassable || IsStageCleared(lpPage); }

cWorldEventPage* GetActivePage(cWorldEvent* lpEvent) {
  if (!lpEvent) return nullptr;
  for (cWorldEventPage& page : lpEvent->m_Pages) {
    if (page.m_nCondStage >= 1) {
      int n = page.m_nCondStage;
      if ((unsigned)n >= (unsigned)g_Party.m_StageCleared.Size() || !g_Party.m_StageCleared[n]) continue;
    }
    if (page.m_nCondGVal != 0 && !CompareByOp(GValOf(page.m_nCondGVal), page.m_nCondValue, page.m_nCondOp)) continue;
    return &page;
  }
  return nullptr;
}

int GetMaxLineChars(const char* lpText) {
  int nMax = 0;
  std::string strLine;
  for (const char* p = lpText;; ++p) {
    if (*p == '\n' || *p == 0) {
      nMax = std::max(nMax, CountTextChars(strLine.c_str()));
      strLine.clear();
      if (*p == 0) break;
      continue;
    }
    if (IsDBCSLeadByteEx(932, (BYTE)*p) && p[1]) strLine += *p++;
    strLine += *p;
  }
  return nMax;
}

cWorldMapScene::cWorldMapScene() {
  SetStates<cWorldMapScene>({&cWorldMapScene::RunFadeIn, &cWorldMapScene::Walk, &cWorldMapScene::EnterStage,
                             &cWorldMapScene::RunFadeOut});
}

// The world map's pictures go with it: no other scene draws them, and its Init
// loads them again.
cWorldMapScene::~cWorldMapScene() {
  const int nSlots[] = {SLOT_WORLDBACK, SLOT_WORLDCHIP, SLOT_WORLDEVENT, SLOT_WORLD_PICTURE, SLOT_BACK_WORLDMAP};
  for (int nSlot : nSlots) DDReleaseSurface(&g_Surfaces[nSlot]);
}

void cWorldMapScene::Init() {
  int bLoop = g_System.m_vBgmLoop.Size() >= 2 ? g_System.m_vBgmLoop[1] : 0;
  g_SceneManager.RequestBgm(g_Party.BgmOf(BGM_KIND_WORLDMAP), bLoop, BGM_KIND_WORLDMAP);
  lstrcpynA(g_SurfaceSpecs[SLOT_WORLDBACK].szFileName, g_WorldMap.m_strBackImage.c_str(), MAX_PATH);
  const int nSlots[] = {SLOT_WORLDBACK, SLOT_WORLDCHIP, SLOT_WORLDEVENT, SLOT_WORLD_PICTURE};
  if (!DDLoadSurfaceTable(g_Surfaces, nSlots, 4)) PostMessageA(g_hWndGame, WM_CLOSE, 0, 0);
  DDReloadSurfaceFile(SLOT_BACK_WORLDMAP, WorldBack());
  for (cFriend& m : g_Members) m.ResetAfterStage();
  g_Cursor.Reset();
  g_Cursor.m_lpTop->m_nCol = g_Party.m_nWorldX;
  g_Cursor.m_lpTop->m_nRow = g_Party.m_nWorldY;
  CenterView();
  m_nDir = g_Party.m_nWorldDir;
  LookAtCell();
  m_SavedCursor = *g_Cursor.m_lpTop;
  DrawMapPicture();
  m_nSubState = 0;
}

void cWorldMapScene::LookAtCell() {
  m_pEvent = g_WorldMap.FindEventAt(g_Cursor.m_lpTop->m_nCol, g_Cursor.m_lpTop->m_nRow);
  m_pPage = GetActivePage(m_pEvent);
}

void cWorldMapScene::CenterView() {
  m_nViewX = g_Cursor.m_lpTop->m_nCol - 9;
  m_nViewY = g_Cursor.m_lpTop->m_nRow - 7;
}

void cWorldMapScene::DrawMapPicture() {
  DD_SURFACE* lpDest = &g_Surfaces[SLOT_WORLD_PICTURE];
  if (const cEdBack* lpBack = WorldBack()) m_Back.Draw(lpDest, &g_Surfaces[SLOT_BACK_WORLDMAP], lpBack);
  if (g_WorldMap.m_bBackImage)
    DDBlt(lpDest, 32 * std::max(-m_nViewX, 0), 32 * std::max(-m_nViewY, 0), 640, 480, &g_Surfaces[SLOT_WORLDBACK],
          32 * std::max(m_nViewX, 0), 32 * std::max(m_nViewY, 0), 0);
  DDBeginBatch(1);
  for (int r = 0; r < VIEW_ROWS; ++r)
    for (int c = 0; c < VIEW_COLS; ++c) {
      int x = m_nViewX + c, y = m_nViewY + r;
      if (!g_WorldMap.IsInside(x, y)) continue;
      int nChip = g_WorldMap.m_Chips[WorldCellIndex(x, y)];
      if ((unsigned)nChip >= (unsigned)g_WorldMap.m_WorldChips.Size()) continue;
      int p = g_WorldMap.m_WorldChips[nChip].m_nGraphic;
      DDBlt(lpDest, 32 * c, 32 * r, 32, 32, &g_Surfaces[SLOT_WORLDCHIP], 32 * (p % 8), 32 * (p / 8), 1);
    }
  DDEndBatch();
  DDBeginBatch(1);
  for (cWorldEvent& e : g_WorldMap.m_Events) {
    cWorldEventPage* lpPage = GetActivePage(&e);
    if (!lpPage) continue;
    DDBlt(lpDest, 32 * (e.m_nX - m_nViewX), 32 * (e.m_nY - m_nViewY), 32, 32, &g_Surfaces[SLOT_WORLDEVENT],
          IsStageCleared(lpPage) ? 32 : 0, 32 * lpPage->m_nGraphic, 1);
  }
  DDEndBatch();
  s_nDrawnViewX = m_nViewX;
  s_nDrawnViewY = m_nViewY;
}

void cWorldMapScene::DrawMarker() {
  static const int kSrc[4][2] = {{0, 128}, {64, 128}, {64, 160}, {0, 160}};
  int nDir = (unsigned)m_nDir < 4 ? m_nDir : 0;
  int nSrcX = kSrc[nDir][0] + (++s_nMarkerFrame > 40 ? 32 : 0);
  if (s_nMarkerFrame >= 80) s_nMarkerFrame = 0;
  DrawAccessory(MARKER_X, MARKER_Y, 32, 32, nSrcX, kSrc[nDir][1]);
}

void cWorldMapScene::Draw() {
  DD_SURFACE& picture = g_Surfaces[SLOT_WORLD_PICTURE];
  if (picture.bContentsLost) {
    picture.bContentsLost = 0;
    DrawMapPicture();
  }
  DDBlt(&g_BackBufferSD, 0, 0, 640, 480, &picture, 0, 0, 0);
  DrawMarker();
}

void cWorldMapScene::FadeIn() {
  Draw();
  if (!DDFadeIn(g_FadeStep)) return;
  if (m_pPage && m_pPage->m_nKind == WEVENT_STAGE && g_Party.m_bRetreated) {
    g_Party.m_bRetreated = 0;
    if (!IsStageCleared(m_pPage)) {
      g_Cursor.m_lpTop->m_nCol = g_Party.m_nPrevWorldX;
      g_Cursor.m_lpTop->m_nRow = g_Party.m_nPrevWorldY;
      CenterView();
      LookAtCell();
      DrawMapPicture();
    }
  }
  m_nState = 1;
  m_nSubState = 0;
}

void cWorldMapScene::FadeOut() {
  Draw();
  if (!StepFadeOut()) return;
  g_Cursor.Reset();
  HandOver(SCENE_WORLDMAP);
}

void cWorldMapScene::Step() {
  int nDir = g_InputStates[0].m_nDir;
  CURSOR_RECORD& top = *g_Cursor.m_lpTop;
  if (nDir & 15) {
    g_Party.m_nPrevWorldX = top.m_nCol;
    g_Party.m_nPrevWorldY = top.m_nRow;
    m_SavedCursor = top;
  }
  if (nDir & 1) {
    m_nDir = 2;
    top.m_nCol = std::max(top.m_nCol - 1, 0);
  } else if (nDir & 2) {
    m_nDir = 3;
    top.m_nCol = std::min(top.m_nCol + 1, g_WorldMap.m_nWidth - 1);
  } else if (nDir & 4) {
    m_nDir = 1;
    top.m_nRow = std::max(top.m_nRow - 1, 0);
  } else if (nDir & 8) {
    m_nDir = 0;
    top.m_nRow = std::min(top.m_nRow + 1, g_WorldMap.m_nHeight - 1);
  }
}

void cWorldMapScene::Walk() {
  INPUT_CLASS& input = g_InputStates[0];
  Step();
  LookAtCell();
  CURSOR_RECORD& top = *g_Cursor.m_lpTop;
  bool bBlocked = m_pPage ? m_pPage->m_nKind == WEVENT_WALL : ChipBlocks(top.m_nCol, top.m_nRow);
  if (bBlocked) {
    top = m_SavedCursor;
  } else {
    CenterView();
    g_Party.m_nWorldDir = m_nDir;
    if (m_nViewX != s_nDrawnViewX || m_nViewY != s_nDrawnViewY) DrawMapPicture();
  }
  top.m_nX = MARKER_X;
  top.m_nY = MARKER_Y;
  PlayCursorSe(input.m_nDir, 3, SE_CURSOR);
  LookAtCell();
  if (m_pPage && m_pPage->m_nKind == WEVENT_STAGE) {
    bool bEnter = !CanPass(m_pPage);
    if (CanPass(m_pPage) && (input.m_nButtons & 1)) {
      if (!m_pPage->m_bReplayable && IsStageCleared(m_pPage)) return;
      bEnter = true;
    }
    if (bEnter) {
      g_Party.m_nWorldX = top.m_nCol;
      g_Party.m_nWorldY = top.m_nRow;
      g_Cursor.Push(0);
      m_nState = 2;
      m_nSubState = 0;
      return;
    }
  }
  if (input.m_nButtons & 2) {
    RequestSe(SE_BACK);
    g_Party.m_nWorldX = top.m_nCol;
    g_Party.m_nWorldY = top.m_nRow;
    Leave(SCENE_READY);
    return;
  }
  Draw();
}

void cWorldMapScene::BackToWalk() {
  PopToState(1);
  if (!m_pPage || CanPass(m_pPage)) return;
  // A stage that blocks the way would ask again at once: the marker steps back to
  // the cell it came from.
  CURSOR_RECORD& top = *g_Cursor.m_lpTop;
  top.m_nCol = std::max(0, std::min(g_Party.m_nPrevWorldX, g_WorldMap.m_nWidth - 1));
  top.m_nRow = std::max(0, std::min(g_Party.m_nPrevWorldY, g_WorldMap.m_nHeight - 1));
  m_SavedCursor = top;
  g_Party.m_nWorldX = top.m_nCol;
  g_Party.m_nWorldY = top.m_nRow;
  CenterView();
  LookAtCell();
  if (m_nViewX != s_nDrawnViewX || m_nViewY != s_nDrawnViewY) DrawMapPicture();
}

void cWorldMapScene::EnterStage() {
  INPUT_CLASS& input = g_InputStates[0];
  if (m_nSubState == 0) {
    RequestSe(SE_DECIDE);
    m_bStageFailed = 0;
    if (!g_Stage.LoadFromFile(m_pPage->m_strStagePath.c_str())) {
      ErrorBoxF("ステージファイル %s が読み込めません！", m_pPage->m_strStagePath.c_str());
      m_bStageFailed = 1;
    }
    g_Cursor.m_lpTop->m_nRow = 1;
    m_nSubState = 1;
  }
  if (m_nSubState == 2) {
    if (input.m_nButtons & 1) {
      RequestSe(SE_DECIDE);
      BackToWalk();
      return;
    }
    Draw();
    g_MainFont.DrawWindowTextEx(&g_BackBufferSD, 10000, 10000, 0, 0, g_System.m_vMessage[MSG_NO_LEADER].c_str(), 0);
    return;
  }
  std::string strText = StagePrompt(m_pPage);
  int x = 320 - 8 * GetMaxLineChars(strText.c_str());
  g_Cursor.MoveGrid(input.m_nDir, x, PROMPT_Y + 16, 0, 16, 1, 2);
  PlayCursorSe(input.m_nDir, 2, SE_CURSOR);
  if (input.m_nButtons & 1) {
    RequestSe(SE_DECIDE);
    if (g_Cursor.m_lpTop->m_nRow == 1 || m_bStageFailed) {
      BackToWalk();
    } else if (FindLeaderMember() < 0) {
      RequestSe(SE_REFUSED);
      m_nSubState = 2;
    } else {
      g_Party.m_nWorldDir = m_nDir;
      g_Party.m_pStagePage = m_pPage;
      g_Party.m_nStageNo = m_pPage->m_nStageNo;
      Leave(SCENE_MAP);
    }
    return;
  }
  if (input.m_nButtons & 2) {
    RequestSe(SE_CANCEL);
    BackToWalk();
    return;
  }
  Draw();
  g_MainFont.PrintfWindow(&g_BackBufferSD, x, PROMPT_Y, 0, 0, "%s", strText.c_str());
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}
