#include "game/engine/gameview.h"

#include "audio/bgm.h"
#include "base/log.h"
#include "framework/shell.h"
#include "game/engine/app.h"
#include "game/engine/dd.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/engine/sound.h"
#include "game/engine/startrun.h"
#include "game/map/battle.h"
#include "game/map/mapscene.h"
#include "game/scenes/optionscene.h"
#include "game/scenes/party.h"
#include "game/scenes/ready.h"
#include "model/globals.h"
#include "model/savedalone.h"
#include "model/staletemp.h"
#include "resources/game/game_rc.h"

VIEW_MAIN g_GameView;

LRESULT CALLBACK GameWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return g_GameView.WndProc(hWnd, uMsg, wParam, lParam);
}

namespace {

const char kTestCaption[] = "テストコマンド";

// Zoom sizes offered on the system menu: command id (the zoom factor), text, client size.
struct ZOOM_ITEM {
  UINT nId;
  const char* lpText;
  int nWidth, nHeight;
};
const ZOOM_ITEM kZoomItems[] = {
    {IDM_ZOOM_500, "500% (3200*2400)", 3200, 2400}, {IDM_ZOOM_400, "400% (2560*1920)", 2560, 1920},
    {IDM_ZOOM_300, "300% (1920*1440)", 1920, 1440}, {IDM_ZOOM_200, "200% (1280*960)", 1280, 960},
    {IDM_ZOOM_100, "100% (640*480)", 640, 480},
};

// Test keys F1 to F8, in key order.
typedef void (VIEW_MAIN::*TEST_KEY_PROC)();

bool InUse(const cChara& c) { return c.m_nClass != 0; }

cBattleScene* BattleScene() { return static_cast<cBattleScene*>(g_SceneManager.m_pBattle); }

// The map scene while it is the current scene.
cMapScene* CurrentMap() { return g_SceneManager.m_nCurrent == SCENE_MAP ? g_MapScene : nullptr; }

void LevelUp(cChara* lpChara) {
  lpChara->m_nExp = 100;
  lpChara->UpdateLevel(0);
}

}  // namespace

void VIEW_MAIN::Attach(HWND hWnd) {
  m_hWnd = hWnd;
  m_lpfnProc = GameWndProc;
}

void VIEW_MAIN::OnCreate(WPARAM wParam, LPARAM lParam) { m_bInit = 1; }

LRESULT VIEW_MAIN::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_NCDESTROY) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  m_hWnd = hWnd;
  UpdateMouse(FALSE, 7);
  switch (uMsg) {
    case WM_CREATE:
      OnCreate(wParam, lParam);
      return 0;
    case WM_DESTROY:
      EcWrite("WM_DESTROY");
      m_hWnd = nullptr;
      g_hWndGame = nullptr;
      // The editor hears of the end once the report is closed (RunGame).
      PostQuitMessage(0);
      return 0;
    case WM_MOVE:
      ::GetClientRect(hWnd, &g_rcClientScreen);
      MapWindowPoints(hWnd, nullptr, (POINT*)&g_rcClientScreen, 2);
      return 0;
    case WM_SIZE:
      ReadStyle();
      return 0;
    case WM_PALETTECHANGED:
      if ((HWND)wParam == hWnd) return 0;
      break;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_ACTIVATEAPP:
      g_AppActive = (int)wParam;
      ECSP("bActive = %d", g_AppActive);
      return 0;
    case WM_KEYDOWN:
      NoteKeyMessage(uMsg, wParam, lParam, KeyMessageAge());
      OnKeyDown(wParam);
      return 0;
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      NoteKeyMessage(uMsg, wParam, lParam, KeyMessageAge());
      break;
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      return 0;
    case WM_INITMENUPOPUP:
      // The system menu opens (from the keyboard, the icon or the caption): the zoom
      // sizes that fit the monitor the window is on now.
      if ((HIWORD(lParam) || (HMENU)wParam == GetSystemMenu(hWnd, FALSE)) && g_D3DDevice && g_Windowed)
        BuildZoomMenu();
      break;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) >= IDM_ZOOM_100 && LOWORD(wParam) <= IDM_ZOOM_500) {
        Zoom(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
      return 0;
    case WM_GAME_BGM:
      PlayMusicRequest((int)wParam);
      return 0;
    case WM_GAME_SE:
      if (wParam < (WPARAM)g_SeTable.Size()) DSPlaySe(&g_SeTable[(int)wParam], 0);
      return 0;
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE:
      m_bSizeMove = uMsg == WM_ENTERSIZEMOVE;
      break;
    case WM_TIMER:
      if (wParam != INIT_GAME_TIMER) break;
      GoOnWithInitGame(0);
      return 0;
    case WM_GAME_START_STEP:
      if (m_bClosing) return 0;
      // What waits for the window, a close above all, goes before the next item:
      // the game thread asks again.
      if (HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE))) return 1;
      return RunLaterStartStep();
    case DD_WM_RESTORE:
      DDRestoreSurface();
      return 0;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void VIEW_MAIN::EndOwnLoops() {
  SendMessageA(m_hWnd, WM_CANCELMODE, 0, 0);
  if (m_bSizeMove) PostQuitMessage(0);
}

void VIEW_MAIN::BuildZoomMenu() {
  HMENU hMenu = GetSystemMenu(m_hWnd, FALSE);
  for (const ZOOM_ITEM& z : kZoomItems) DeleteMenu(hMenu, z.nId, MF_BYCOMMAND);
  MENUITEMINFOA mii = {};
  mii.cbSize = sizeof(mii);
  mii.fMask = MIIM_ID | MIIM_TYPE;
  if (!m_bZoomMenu) {
    m_bZoomMenu = 1;
    mii.fType = MFT_SEPARATOR;
    InsertMenuItemA(hMenu, 0, TRUE, &mii);
  }
  RECT rcWork;
  WindowWorkArea(m_hWnd, &rcWork);
  for (const ZOOM_ITEM& z : kZoomItems) {
    if (rcWork.right - rcWork.left < z.nWidth || rcWork.bottom - rcWork.top < z.nHeight) continue;
    mii.fType = MFT_STRING;
    mii.wID = z.nId;
    mii.dwTypeData = const_cast<char*>(z.lpText);
    InsertMenuItemA(hMenu, 0, TRUE, &mii);
  }
}

void VIEW_MAIN::Zoom(int nFactor) {
  int nWidth = 640 * nFactor, nHeight = 480 * nFactor;
  RECT rcClient, rcWindow, rcWork;
  ::GetClientRect(m_hWnd, &rcClient);
  ::GetWindowRect(m_hWnd, &rcWindow);
  // The window keeps its horizontal centre and its top, inside the work area of
  // its monitor.
  int x = rcWindow.left + rcClient.right / 2 - nWidth / 2;
  int y = rcWindow.top;
  WindowWorkArea(m_hWnd, &rcWork);
  if (x < rcWork.left)
    x = rcWork.left;
  else if (x + nWidth >= rcWork.right)
    x = rcWork.right - nWidth;
  if (y < rcWork.top)
    y = rcWork.top;
  else if (y + nHeight >= rcWork.bottom)
    y = rcWork.bottom - nHeight;
  SetClientSize(x, y, nWidth, nHeight);
}

void VIEW_MAIN::OnClose() {
  // A close asked while the quit question stands (the task bar, a second Alt+F4)
  // is that same close: the question answers it.
  if (m_bClosing || m_bAsking) return;
  if (!g_TestPlay && g_Windowed && g_SceneManager.m_nCurrent != SCENE_TITLE) {
    m_bAsking = 1;
    SuspendGameThreads();
    bool bQuit = ConfirmQuit(m_hWnd, g_SystemIni.m_nEnglish);
    ResumeGameThreads();
    m_bAsking = 0;
    if (!bQuit) return;
  }
  // The window thread stands in the box inside the start-up's step, which the game
  // thread waits for: the close is served once the box is answered.
  if (m_bStartBox) {
    m_bCloseAfterBox = 1;
    ShowWindow(m_hWnd, SW_HIDE);
    return;
  }
  m_bClosing = 1;
  // The window goes at once; the rest of the end runs behind it.
  ShowWindow(m_hWnd, SW_HIDE);
  // In the start-up the start ends the run after the item in hand (InitGame).
  if (!g_GameStarted) {
    CutStartUp();
    return;
  }
  // A failed start keeps no place.
  if (g_SystemIni.m_nWindowMode != 0 && !g_StartFailed && !IsIconic(m_hWnd)) {
    POINT pt = {0, 0};
    GetPos(&pt);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    g_WindowInfo.Set(pt.x, pt.y, rc.right, rc.bottom, IsZoomed(m_hWnd) ? 1 : 0);
    // The window has gone: the report log tells of a place not kept.
    const std::string strPlace = SavedAlonePath(ALONE_WINDOW);
    if (!g_WindowInfo.SaveToFile(strPlace.c_str())) LogSaveFailure(strPlace);
  }
  // The game thread hears of the close first, so that it starts no event page
  // after the running one has been stopped, nor asks for the system report once
  // the set-up behind the title has ended.
  g_GameThread.PostQuit();
  // The set-up's item in hand ends before the music and the device are let go.
  StopStartItem();
  g_BgmManager.Stop();
  StopGameThreads();
  DestroyWindow(m_hWnd);
}

void VIEW_MAIN::OnKeyDown(WPARAM nKey) {
  static const TEST_KEY_PROC kTestKeys[8] = {
      &VIEW_MAIN::TestLevelUpFirst, &VIEW_MAIN::TestLevelUpAll,   &VIEW_MAIN::TestAddMoney, &VIEW_MAIN::TestAddOptPtVal,
      &VIEW_MAIN::TestAllyActAgain, &VIEW_MAIN::TestRecover,      &VIEW_MAIN::TestHpOne,    &VIEW_MAIN::TestAllSkills,
  };
  if (g_TestPlay && nKey >= VK_F1 && nKey <= VK_F9) {
    if (g_SceneManager.m_nCurrent == SCENE_TITLE) return;
    if (nKey <= VK_F8) {
      // A worker that does not pause may be using what the command changes.
      if (SuspendGameThreads())
        (this->*kTestKeys[nKey - VK_F1])();
      else
        ReportLog("テストコマンドF%dを中止しました", (int)(nKey - VK_F1 + 1));
      ResumeGameThreads();
    }
  }
  if (nKey == VK_ESCAPE) PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
}

void VIEW_MAIN::TestLevelUpFirst() {
  if (g_Members.Size() && InUse(g_Members[0])) LevelUp(&g_Members[0]);
}

void VIEW_MAIN::TestLevelUpAll() {
  for (cFriend& m : g_Members)
    if (InUse(m)) LevelUp(&m);
}

void VIEW_MAIN::TestAddMoney() { g_Party.AddMoney(100); }

void VIEW_MAIN::TestAddOptPtVal() { g_Party.AddOptPtVal(10); }

void VIEW_MAIN::TestAllyActAgain() {
  if (cMapScene* lpMap = CurrentMap())
    for (cChara* lpAlly : lpMap->m_Allies)
      if (InUse(*lpAlly)) lpAlly->m_nMapState[4] = 0;
}

void VIEW_MAIN::TestRecover() {
  if (cBattleScene* lpBattle = BattleScene()) {
    lpBattle->m_AllyUnit.RecoverAll();
    return;
  }
  cMapScene* lpMap = CurrentMap();
  if (!lpMap || ShowMessageBox(m_hWnd, "味方全員を全回復させますか？", kTestCaption, MB_YESNO) != IDYES) return;
  for (cChara* lpAlly : lpMap->m_Allies)
    if (InUse(*lpAlly)) lpAlly->RecoverAll();
}

void VIEW_MAIN::TestHpOne() {
  if (cBattleScene* lpBattle = BattleScene()) {
    lpBattle->m_AllyUnit.m_Param[0].m_nValue = 1;
    return;
  }
  cMapScene* lpMap = CurrentMap();
  if (!lpMap || ShowMessageBox(m_hWnd, "味方全員のHPを1にしますか？", kTestCaption, MB_YESNO) != IDYES) return;
  for (cChara* lpAlly : lpMap->m_Allies)
    if (InUse(*lpAlly)) lpAlly->m_Param[0].m_nValue = 1;
}

void VIEW_MAIN::TestAllSkills() {
  cScene* lpReady = g_SceneManager.m_pReady;
  if (!lpReady || lpReady->m_nState != 1) {
    ShowMessageBox(m_hWnd,
                   "テストプレイ用のF8キー（全てのスキルを入手＆習得）は、編成メニューでメインメニュー選択前の状態からのみ実行で"
                   "きます。",
                   kTestCaption, MB_OK);
    return;
  }
  if (ShowMessageBox(m_hWnd, "全てのスキルを１つずつ入手し、なおかつ味方全員に全てのスキルを習得させますか？", kTestCaption,
                     MB_YESNO) != IDYES)
    return;
  g_Party.GiveAllSkills();
  for (cFriend& m : g_Members)
    if (InUse(m)) m.LearnAllSkills();
}
