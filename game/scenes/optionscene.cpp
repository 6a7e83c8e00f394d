#include "game/scenes/optionscene.h"

#include "audio/seentry.h"
#include "base/util.h"
#include "game/engine/app.h"
#include "game/engine/font.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/engine/sound.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/sceneutil.h"
#include "model/chara.h"
#include "model/globals.h"
#include "model/savedalone.h"
#include "model/staletemp.h"

cOption g_Option;

namespace {

enum { OPT_MUSIC = 0, OPT_VOLUME = 1, OPT_BACK = 2 };
const int kOptX = 48, kOptY = 96;

const VECTOR_CLASS<cCmd>& OptionCmds() { return g_System.m_vOptionMenu; }

}  // namespace

int cOption::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cOption> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cOption::m_bMusic);
  f.Int(&cOption::m_nSeVolume);
  return f.Result();
}

void cOption::Limit() {
  AddClamped(&m_bMusic, 0, 0, 1);
  AddClamped(&m_nSeVolume, 0, 0, 10);
}

void ApplySeVolume() {
  int nDb = VolumeStepToDb(g_Option.m_nSeVolume);
  for (SeEntry& e : g_SeTable)
    for (int i = 0; i < e.m_nBufferCount; ++i) DSSetVolume(&e, i, nDb, 0);
}

cOptionScene::cOptionScene() {
  SetStates<cOptionScene>({&cOptionScene::RunFadeIn, &cOptionScene::Main, &cOptionScene::RunFadeOut});
}

cOptionScene::~cOptionScene() {
  for (DD_SURFACE& sd : m_vWork) DDReleaseSurface(&sd);
}

void cOptionScene::Init() {
  g_SceneManager.RequestBgm(g_System.m_vBgm[BGM_KIND_OPTION], g_System.m_vBgmLoop[BGM_KIND_OPTION],
                            BGM_KIND_OPTION);
  g_Cursor.Reset();
  m_nOptCount = 0;
  for (int i = 0; i < OptionCmds().Size() && m_nOptCount < 3; ++i)
    if (OptionCmds()[i].m_bShown) m_OptIndex[m_nOptCount++] = i;
  if (!m_nOptCount) m_OptIndex[m_nOptCount++] = 0;
  g_Party.m_nWindowColor = g_System.m_nWindowHue;
  g_Party.m_nWindowBright = g_System.m_nWindowBrightness;
  g_Party.m_nWindowAlpha = 255;
  DDReloadWindowSkin(&g_Party);
  for (DD_SURFACE& sd : m_vWork) DDReleaseSurface(&sd);
  m_vWork.Clear();
  m_vWorkSpecs.Clear();
  if (!CreateSceneSurface(&m_vWork, &m_vWorkSpecs, 640, 480, 0)) {
    PostMessageA(g_hWndGame, WM_CLOSE, 0, 0);
    return;
  }
  DrawPage(&m_vWork[0]);
  m_nSubState = 0;
}

void cOptionScene::DrawPage(DD_SURFACE* lpDest) {
  DDClear(lpDest, 0xFF000000);
  g_SubFont.DrawWindow(lpDest, 1, 1, 638, 478);
  const std::string& strCaption = g_System.m_vTitleMenu[OPT_BACK].m_strName;
  g_SubFont.DrawText(lpDest, 320 - 16 * CountTextChars(strCaption.c_str()), 32, strCaption.c_str(), 0);
  for (int i = 0; i < m_nOptCount; ++i) {
    int nItem = m_OptIndex[i];
    int y = kOptY + 16 * i;
    g_MainFont.DrawText(lpDest, 64, y, OptionCmds()[nItem].m_strName.c_str(), 0);
    if (nItem == OPT_MUSIC) g_MainFont.DrawText(lpDest, 208, y, g_Option.m_bMusic ? "ON" : "OFF", 0);
    if (nItem == OPT_VOLUME) g_MainFont.Printf(lpDest, 208, y, "%d", g_Option.m_nSeVolume);
  }
}

void cOptionScene::RedrawPage() {
  if (m_vWork.Size()) DrawPage(&m_vWork[0]);
}

void cOptionScene::Draw() {
  if (!m_vWork.Size()) return;
  if (m_vWork[0].bContentsLost) {
    m_vWork[0].bContentsLost = 0;
    DrawPage(&m_vWork[0]);
  }
  DDBlt(&g_BackBufferSD, 0, 0, 640, 480, &m_vWork[0], 0, 0, 0);
}

void cOptionScene::FadeIn() {
  Draw();
  StepFadeIn();
}

void cOptionScene::FadeOut() {
  if (!StepFadeOut()) return;
  DDClear(&g_BackBufferSD, 0xFF000000);
  ApplyMusicOption();
  const std::string strOption = SavedAlonePath(ALONE_OPTION);
  if (!g_Option.SaveToFile(strOption.c_str())) LogSaveFailure(strOption);
  g_Cursor.Reset();
  HandOver(SCENE_OPTION);
}

void cOptionScene::Main() {
  if (m_nSubState == 0) {
    *g_Cursor.m_lpTop = {};
    m_nSubState = 1;
  }
  if (m_nSubState == 1)
    Choose();
  else
    Change();
}

void cOptionScene::Choose() {
  INPUT_CLASS& input = g_InputStates[0];
  g_Cursor.MoveGrid(input.m_nDir, kOptX, kOptY, 0, 16, 1, m_nOptCount);
  PlayCursorSe(input.m_nDir, 2, SE_CURSOR);
  if (input.m_nButtons & 1) {
    RequestSe(SE_DECIDE);
    m_nOptItem = m_OptIndex[g_Cursor.m_lpTop->m_nRow];
    if (m_nOptItem == OPT_MUSIC || m_nOptItem == OPT_VOLUME) {
      m_pOptValue = m_nOptItem == OPT_MUSIC ? &g_Option.m_bMusic : &g_Option.m_nSeVolume;
      m_nOptMin = 0;
      m_nOptMax = m_nOptItem == OPT_MUSIC ? 1 : 10;
      m_nOptSaved = *m_pOptValue;
      g_Cursor.Push(0);
      m_nSubState = 2;
    } else if (m_nOptItem == OPT_BACK) {
      Leave(SCENE_TITLE);
    }
    return;
  }
  if (input.m_nButtons & 2) {
    RequestSe(SE_CANCEL);
    Leave(SCENE_TITLE);
    return;
  }
  Draw();
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cOptionScene::Change() {
  INPUT_CLASS& input = g_InputStates[0];
  int nDelta = (input.m_nDir & 4) ? 1 : (input.m_nDir & 8) ? -1 : 0;
  if (nDelta) {
    AddClamped(m_pOptValue, nDelta, m_nOptMin, m_nOptMax);
    if (m_nOptItem == OPT_VOLUME) ApplySeVolume();
    RedrawPage();
  }
  PlayCursorSe(input.m_nDir, 2, SE_CURSOR);
  if (input.m_nButtons & 1) {
    RequestSe(SE_DECIDE);
    g_Cursor.Pop(1);
    m_nSubState = 1;
    return;
  }
  if (input.m_nButtons & 2) {
    RequestSe(SE_CANCEL);
    *m_pOptValue = m_nOptSaved;
    if (m_nOptItem == OPT_VOLUME) ApplySeVolume();
    g_Cursor.Pop(1);
    m_nSubState = 1;
    RedrawPage();
    return;
  }
  Draw();
  CURSOR_RECORD* lpBelow = g_Cursor.m_lpBelow;
  if (lpBelow) {
    DrawMenuMarker(lpBelow->m_nX, lpBelow->m_nY);
    DrawMenuCursor(192, lpBelow->m_nY);
  }
}
