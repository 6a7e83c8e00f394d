#include "game/engine/startup.h"

#include <mmsystem.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "audio/bgm.h"
#include "base/crash.h"
#include "base/log.h"
#include "base/path.h"
#include "base/util.h"
#include "game/engine/app.h"
#include "game/engine/charatex.h"
#include "game/engine/dd.h"
#include "game/engine/dd_menu.h"
#include "game/engine/dd_report.h"
#include "game/engine/font.h"
#include "game/engine/framerate.h"
#include "game/engine/gamestart.h"
#include "game/engine/gameview.h"
#include "game/engine/helpers.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/engine/sound.h"
#include "game/engine/sysreport.h"
#include "game/engine/testplay.h"
#include "game/map/charalogic.h"
#include "game/map/randomname.h"
#include "game/scenes/optionscene.h"
#include "game/scenes/party.h"
#include "game/scenes/savefile.h"
#include "game/scenes/scene.h"
#include "game/scenes/title.h"
#include "model/editconfig.h"
#include "model/globals.h"
#include "model/loadorder.h"

const char kSlowStepEventName[] = "Skarnholt2_Game_SlowStep";

namespace {

// Folders every project has, made at start when missing.
const char* const kUserFolders[] = {
    "user_data", "data",          "data\\database", "data\\stg", "data\\random_name", "csv",
    "image",     "image\\back",   "image\\picture", "wave",      "bgm",
};

int DesktopBits(HWND hWnd) {
  HDC hdc = GetDC(hWnd);
  int n = GetDeviceCaps(hdc, BITSPIXEL);
  ReleaseDC(hWnd, hdc);
  return n;
}

// The tests' slow start-up, SKARN_SLOW_START: "300" holds every start-up item
// 300 ms longer, "sounds:300" only the items of that step, whose beginning the
// report then names. "deaf sounds:8000" holds on the start-up worker deaf to the
// cut, as one long library call, and says so as the hold begins.
struct SLOW_START {
  std::string strStep;
  DWORD dwMs = 0;
  bool bDeaf = false;
};

SLOW_START ReadSlowStart() {
  SLOW_START slow;
  TEST_HOLD_SWITCH hold;
  if (!ReadTestHoldSwitch("SKARN_SLOW_START", &hold)) return slow;
  slow.strStep = hold.strWhat;
  slow.dwMs = hold.dwMs;
  const std::string strDeaf = "deaf ";
  if (!slow.strStep.compare(0, strDeaf.size(), strDeaf)) {
    slow.strStep.erase(0, strDeaf.size());
    slow.bDeaf = true;
  }
  return slow;
}

const SLOW_START& SlowStart() {
  static const SLOW_START s_Slow = ReadSlowStart();
  return s_Slow;
}

const char* s_lpStep = "";     // the start-up step whose items run
bool s_bAnswerWindow = false;  // InitGame serves the window between items
bool s_bWindowShown = false;   // InitGame has shown the window: its steps run on the start-up worker

// Once the window shows, every start-up item runs on the start-up worker, a thread
// an item, while the window thread serves the window: a close is never held by an
// item. The window thread sets the cut event when it sees a close; the item looks
// for it between the rows of its pictures and between its own items, and the test
// switch's hold ends at it.
THREAD_CLASS s_StartWorker;
thread_local bool t_bStartWorker = false;
HANDLE s_hCutItem = nullptr;  // manual reset: the item in hand is to stop

bool SlowStep() { return SlowStart().dwMs && (SlowStart().strStep.empty() || SlowStart().strStep == s_lpStep); }

}  // namespace

void BeginStartStep(const char* lpName) {
  s_lpStep = lpName;
  if (!SlowStep() || SlowStart().strStep.empty()) return;
  ReportLog("SKARN_SLOW_START : %s", lpName);
  if (!SlowStart().bDeaf) SignalTestEvent(kSlowStepEventName);
}

namespace {

DWORD s_dwWindowThread = 0;  // the thread that runs the start-up's window

// InitGame: serves what waits for the window, a close above all; false once the
// window closes.
bool AnswerWindow() {
  MSG msg;
  while (!g_GameView.m_bClosing && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return !g_GameView.m_bClosing;
}

bool ItemCut() { return WaitForSingleObject(s_hCutItem, 0) == WAIT_OBJECT_0; }

// The test switch's hold of an item, as long a piece of the item's own work that a
// close cuts short: on the start-up worker it ends at the cut; in InitGame before
// the window shows the window is answered meanwhile; on the game thread it ends at
// the thread's WM_QUIT.
void HoldItem(DWORD dwMs) {
  if (t_bStartWorker && SlowStart().bDeaf) {
    SignalTestEvent(kSlowStepEventName);
    Sleep(dwMs);
    return;
  }
  if (t_bStartWorker) {
    WaitForSingleObject(s_hCutItem, dwMs);
    return;
  }
  DWORD dwMask = s_bAnswerWindow ? QS_ALLINPUT : QS_POSTMESSAGE;
  for (DWORD dwStart = GetTickCount();;) {
    if (s_bAnswerWindow ? !AnswerWindow() : QuitPostedToThisThread()) return;
    DWORD dwHeld = GetTickCount() - dwStart;
    if (dwHeld >= dwMs || MsgWaitForMultipleObjects(0, nullptr, FALSE, dwMs - dwHeld, dwMask) == WAIT_FAILED) return;
  }
}

// Whether the start-up item in hand was stopped for a close, between two rows of a
// picture or, before the window shows, at an item's end: it is made again once the
// close has been served (a later step), or the start-up ends (InitGame).
bool s_bItemCutShort = false;
const DWORD kLookMs = 15;  // how often the rows of a picture look for a close
DWORD s_dwLastLook = 0;

// Throttled to one look every kLookMs: the first look of an item is at once.
bool TimeToLook() {
  DWORD dwNow = GetTickCount();
  if (dwNow - s_dwLastLook < kLookMs) return false;
  s_dwLastLook = dwNow;
  return true;
}

// A close waits in the window thread's queue: posted, or the input that makes one
// (a click on the close box, SC_CLOSE, Alt+F4 while F4 is down, Escape). Other
// input (Alt alone, a click on the caption) does not cut an item short.
bool ACloseWaits() {
  const UINT kFlags = PM_NOREMOVE | PM_QS_INPUT | PM_QS_POSTMESSAGE;
  auto First = [&](UINT uMsg, MSG* lpMsg) { return PeekMessageA(lpMsg, nullptr, uMsg, uMsg, kFlags) != 0; };
  MSG msg;
  if (First(WM_CLOSE, &msg)) return true;
  if (First(WM_SYSCOMMAND, &msg) && (msg.wParam & 0xFFF0) == SC_CLOSE) return true;
  if (First(WM_NCLBUTTONDOWN, &msg) && msg.wParam == HTCLOSE) return true;
  if (First(WM_SYSKEYDOWN, &msg) && (msg.wParam == VK_F4 || GetAsyncKeyState(VK_F4) < 0)) return true;
  return First(WM_KEYDOWN, &msg) && msg.wParam == VK_ESCAPE;
}

// Asked between the rows of the start-up's pictures and of its other long work,
// every few milliseconds: on the start-up worker the cut stops the item; on the
// window thread, before the window shows, the window is answered and a close stops
// the picture.
bool StartPictureGoesOn() {
  if (!StartUpRuns()) return true;
  if (t_bStartWorker) {
    MarkWorkerProgress();
    if (!TimeToLook() || !ItemCut()) return true;
  } else if (GetCurrentThreadId() != s_dwWindowThread || !s_bAnswerWindow || !TimeToLook() || AnswerWindow()) {
    return true;
  }
  s_bItemCutShort = true;
  return false;
}

}  // namespace

bool StartItemDone() {
  MarkWorkerProgress();
  CrashHereForTest(t_bStartWorker ? "startup" : GetCurrentThreadId() == s_dwWindowThread ? "window" : "game");
  if (SlowStep()) HoldItem(SlowStart().dwMs);
  if (t_bStartWorker) return !ItemCut();
  if (!s_bAnswerWindow || AnswerWindow()) return true;
  s_bItemCutShort = true;
  return false;
}

namespace {

// A box the start-up worker's item raised, for the window thread to show.
struct KEPT_BOX {
  std::string strText;
  std::string strCaption;
  UINT uType;
};

// The item in hand on the start-up worker and its answer, with the boxes it raised.
struct START_ITEM {
  bool (*lpfnItem)(int n);
  int n;
  bool bOk;
  std::vector<KEPT_BOX> vBoxes;
};
START_ITEM s_Item = {};
HANDLE s_hItemRuns = nullptr;  // the worker's handle while the item runs, the window thread's copy

}  // namespace

int KeepStartItemBox(const char* lpText, const char* lpCaption, UINT uType) {
  UINT uKind = uType & MB_TYPEMASK;
  if (uKind == MB_OK) {
    s_Item.vBoxes.push_back({lpText, lpCaption, uType});
    return IDOK;
  }
  ReportLog("起動中の確認を断りました（%s）: %s", lpCaption, lpText);
  return uKind == MB_YESNO ? IDNO : uKind == MB_ABORTRETRYIGNORE ? IDABORT : IDCANCEL;
}

namespace {

unsigned __stdcall RunStartItem(void*) {
  t_bStartWorker = true;
  // The worker owns no window: its boxes wait for the window thread.
  SetThreadBoxKeeper(KeepStartItemBox);
  // Its progress marks count from here, for the stop at a close.
  s_StartWorker.PausePoint();
  s_Item.bOk = s_Item.lpfnItem(s_Item.n);
  return 0;
}

// Starts item n on the start-up worker, cut already when bCut (a close waits); the
// first look for the cut is at once. Where no thread starts the item runs here.
void BeginItem(bool (*lpfnItem)(int), int n, bool bCut) {
  s_Item = {lpfnItem, n, false, {}};
  s_bItemCutShort = false;
  s_dwLastLook = GetTickCount() - kLookMs;
  if (bCut)
    SetEvent(s_hCutItem);
  else
    ResetEvent(s_hCutItem);
  if (s_StartWorker.Start(RunStartItem, nullptr, &s_hItemRuns)) return;
  ReportLog("%s", "StartWorker Err");
  s_Item.bOk = lpfnItem(n);
}

// The worker has ended its item.
void ItemEnded() {
  CloseHandle(s_hItemRuns);
  s_hItemRuns = nullptr;
  s_StartWorker.ReleaseEnded();
}

// The tests' failed wait, SKARN_FAIL_WAIT: the wait for an item of the step it
// names is made on no handle, and fails.
bool WaitFailsForTest() {
  static const std::string s_strStep = [] {
    char sz[64] = "";
    DWORD n = GetEnvironmentVariableA("SKARN_FAIL_WAIT", sz, sizeof(sz));
    return std::string(n < sizeof(sz) ? sz : "");
  }();
  return !s_strStep.empty() && s_strStep == s_lpStep;
}

// Whether the item in hand is over: it ran here, it ended on the worker, or the
// wait for it cannot be made (the item is then stopped as at a close, and counts as
// failed). Waits up to dwMs for its end, woken by what comes to the queue.
bool ItemOver(DWORD dwMs) {
  if (!s_hItemRuns) return true;
  HANDLE hWait = WaitFailsForTest() ? nullptr : s_hItemRuns;
  DWORD r = MsgWaitForMultipleObjects(1, &hWait, FALSE, dwMs, QS_ALLINPUT);
  if (r == WAIT_OBJECT_0) {
    ItemEnded();
    return true;
  }
  if (r != WAIT_FAILED) return false;
  ReportLog("WaitItem Err %lu", GetLastError());
  StopStartItem();
  s_Item.bOk = false;
  s_bItemCutShort = false;
  return true;
}

// Waits for an item of the set-up behind the title while the messages sent to the
// window thread are served and a close is looked for, every few milliseconds
// besides what comes to the queue: a look at the queue takes its news, also of a
// close that came after the look passed it. True once the item is over; false when
// a close came first: the cut is set, and the item ends on the worker at its next
// look.
bool WaitItem() {
  while (!ItemOver(kLookMs)) {
    bool bClose = ACloseWaits();
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    if (bClose) {
      SetEvent(s_hCutItem);
      return false;
    }
  }
  return true;
}

// Window thread, once the item has ended: the boxes it raised, owned by the game
// window, which they disable while they stand. A close meanwhile only hides the
// window (VIEW_MAIN::OnClose); it is served after the boxes, unless the start
// fails there anyway.
void ShowItemBoxes(bool bFailed) {
  if (s_Item.vBoxes.empty()) return;
  g_GameView.m_bStartBox = 1;
  for (const KEPT_BOX& box : s_Item.vBoxes)
    ShowMessageBox(g_hWndGame, box.strText.c_str(), box.strCaption.c_str(), box.uType);
  s_Item.vBoxes.clear();
  g_GameView.m_bStartBox = 0;
  if (g_GameView.m_bCloseAfterBox && !bFailed) PostMessageA(g_hWndGame, WM_CLOSE, 0, 0);
  g_GameView.m_bCloseAfterBox = 0;
}

// Surfaces of the start-up in their order, a picture with its views (record-only
// slots of the same file right behind it, which take its size and its report).
std::vector<std::vector<int>> PictureGroups(const int* lpSlots, int nCount, bool (*lpfnTake)(int nSlot)) {
  std::vector<std::vector<int>> vGroups;
  for (int i = 0; i < nCount; ++i) {
    int nSlot = lpSlots[i];
    if (!lpfnTake(nSlot)) continue;
    const SURFACE_SPEC& spec = g_SurfaceSpecs[nSlot];
    bool bView = spec.bRecordOnly && !vGroups.empty() &&
                 strcmp(g_SurfaceSpecs[vGroups.back().back()].szFileName, spec.szFileName) == 0;
    if (!bView) vGroups.emplace_back();
    vGroups.back().push_back(nSlot);
  }
  return vGroups;
}

bool IsTitleSurface(int nSlot) {
  return std::find(g_TitleSurfaceSlots, g_TitleSurfaceSlots + TITLE_SURFACE_COUNT, nSlot) !=
         g_TitleSurfaceSlots + TITLE_SURFACE_COUNT;
}

bool IsLaterSurface(int nSlot) { return !IsTitleSurface(nSlot); }

bool AnySurface(int) { return true; }

// The start-up surfaces the title does not show, in their order.
const std::vector<std::vector<int>>& LaterGroups() {
  static const std::vector<std::vector<int>> s_vGroups =
      PictureGroups(g_StartupSurfaceSlots, STARTUP_SURFACE_COUNT, IsLaterSurface);
  return s_vGroups;
}

}  // namespace

void StopStartItem() {
  if (!s_hItemRuns) return;
  SetEvent(s_hCutItem);
  CloseHandle(s_hItemRuns);
  s_hItemRuns = nullptr;
  // An item inside one long library call (a font, the music's device) marks no
  // progress there: it may sit still as long as a worker's longest stop before it
  // is taken for stuck.
  s_StartWorker.Stop(GetTickCount(), kStopLongestMs);
  if (s_StartWorker.m_bEndedByForce) EndAfterForcedStop();
}

bool LoadTitlePictures() {
  DDSetTransmit(g_System.m_nTransR, g_System.m_nTransG, g_System.m_nTransB);
  static const std::vector<std::vector<int>> s_vGroups =
      PictureGroups(g_TitleSurfaceSlots, TITLE_SURFACE_COUNT, AnySurface);
  for (const std::vector<int>& vGroup : s_vGroups)
    if (!StartItemDone() || !DDLoadSurfaceTable(g_Surfaces, vGroup.data(), (int)vGroup.size())) return false;
  if (!StartItemDone()) return false;
  DDReloadWindowSkin(&g_Party);
  SetFontDescFaces(g_System.m_nFont);
  for (int i = 0; i < FONT_COUNT; ++i)
    if (!StartItemDone() || !DDCreateFonts(&g_Fonts[i], &g_FontDescs[i], 1)) return false;
  g_MainFont.m_bIcons = 1;
  g_MainFont.m_bCenter = g_System.m_bEvenSpacing;
  return true;
}

bool LoadLaterPictureGroup(int nGroup) {
  if (nGroup < 0 || nGroup >= LaterPictureGroupCount()) return false;
  const std::vector<int>& vGroup = LaterGroups()[nGroup];
  if (!DDLoadSurfaceTable(g_Surfaces, vGroup.data(), (int)vGroup.size())) return false;
  if (vGroup[0] == SLOT_GREY_MAP_CHARA) DrawGreyMapChara(&g_Surfaces[SLOT_GREY_MAP_CHARA]);
  return true;
}

int LaterPictureGroupCount() { return (int)LaterGroups().size(); }

namespace {

int s_nCmdShow = SW_SHOWNORMAL;

// From the tables' settle to their last read; taken and let go on the window
// thread (InitGame), whose list of holds it is on.
std::unique_ptr<FILE_SET_LOCK> s_lpTablesHold;

bool StartProject() {
  timeBeginPeriod(1);
  srand(timeGetTime());
  g_CurVersion = 290;
  g_FixAfterLoad = 1;
  g_FileTooNew = 0;
  g_KeepPlacedEnemyIndex = 1;
  if (!IsFolderAt(g_ProjectPaths[PP_DATA_FOLDER])) {
    ReportLogError("%s", "データ（「data」フォルダ）が存在しません！ゲームを中止します。");
    return false;
  }
  if (!SettleProjectTables(&s_lpTablesHold)) return false;
  for (const char* lpFolder : kUserFolders) CreateDirectoryA(lpFolder, nullptr);
  RemoveStaleTemporaries();
  if (g_TestPlay && !g_TestPlaySettings.LoadFromFile(g_ProjectPaths[PP_TESTPLAY])) g_TestPlaySettings.InitDefault();
  LoadRandomNames(&g_RandomNameLists);
  return true;
}

void ShowLoadFailure(const char* lpFile) {
  if (strcmp(lpFile, kSystemIniPath) == 0)
    ReportLogError("%s", g_lpSystemIniFailedMessage);
  else
    ErrorBoxF("%s のロードに失敗！", lpFile);
}

// The database, System.dat and System.ini, a file an item.
bool LoadSettings() { return RunLoadSteps(g_GameSettingsLoadOrder, 0, ShowLoadFailure, StartItemDone) != 0; }

bool StartFrameTiming() {
  SetFrameTiming(&g_SystemIni);
  return true;
}

// Every start-up picture, the title's own and those decoded once it shows, is
// looked for in the order of their loads before the window shows or its place is
// kept; a missing one ends the start. Every picture the title shows, its start-up
// surfaces and the title scene's own, which its first frame loads, is read through
// too: a damaged one ends the start here as well, before any window.
bool CheckPictureFiles() {
  if (!DDSurfaceFilesRead(g_SurfaceSpecs, g_TitleSurfaceSlots, TITLE_SURFACE_COUNT)) return false;
  if (!DDSurfaceFilesRead(g_SurfaceSpecs, g_TitleScenePictures, TITLE_SCENE_PICTURE_COUNT)) return false;
  for (const std::vector<int>& vGroup : LaterGroups())
    if (!DDSurfaceFilesExist(g_SurfaceSpecs, vGroup.data(), (int)vGroup.size())) return false;
  return true;
}

bool ChooseScreen() {
  HWND hWnd = g_GameView.m_hWnd;
  if (const char* lpError = ChooseScreenBits(&g_SystemIni, g_Windowed, DesktopBits(hWnd))) {
    ErrorBoxF("%s", lpError);
    return false;
  }
  g_ScreenBits = g_SystemIni.m_nColor;
  if (g_SystemIni.m_nWindowMode == 2) {
    // The sizing border; the client keeps its size.
    g_GameView.AddStyle(WS_THICKFRAME);
    g_GameView.ResizeClient(640, 480);
  }
  InitCommonControls();
  g_GameView.Attach(hWnd);
  g_hWndGame = hWnd;
  g_hMainWnd = hWnd;
  return true;
}

bool StartGameDrawing() {
  if (StartDrawing(g_hWndGame)) {
    RenewCrashFilter();  // Direct3D's libraries may set a filter of their own
    // The device's first drawing is slow on a loaded machine; a close right after
    // the window shows would wait for it.
    DDWarmUp();
    // The display block is in the report before the window shows.
    WriteDisplayReport(1);
    EcWrite("DDInit成功");
    return true;
  }
  EcWrite("DDInit失敗");
  if (g_Windowed)
    ReportLogError("Direct3Dを初期化できません！（ウインドウ 640x480 %dbit）\nビデオカードとドライバの設定を確認して下さい。",
                   g_ScreenBits);
  else
    ReportLogError("画面モード（フルスクリーン 640x480 %dbit）に切り替えられません！\nSystem.iniのWindowModeを1にするとウインドウで起動します。",
                   g_ScreenBits);
  return false;
}

// Whether the window can take a stored client size at the place: not below the
// window's smallest client, the whole window inside the work area there. Counted
// in 64 bits: the stored size is outside input.
bool ClientSizeFits(int x, int y, int nWidth, int nHeight) {
  RECT rcWindow, rcClient;
  GetWindowRect(g_hWndGame, &rcWindow);
  GetClientRect(g_hWndGame, &rcClient);
  long long nFrameW = (rcWindow.right - rcWindow.left) - rcClient.right;
  long long nFrameH = (rcWindow.bottom - rcWindow.top) - rcClient.bottom;
  if (nWidth < g_GameView.m_rcMin.right || nHeight < g_GameView.m_rcMin.bottom) return false;
  RECT rcAt = {x, y, x + 1, y + 1};
  RECT rcWork;
  MonitorWorkArea(&rcAt, &rcWork);
  return nWidth + nFrameW <= rcWork.right - rcWork.left && nHeight + nFrameH <= rcWork.bottom - rcWork.top;
}

bool ShowGameWindow() {
  int nShow = s_nCmdShow;
  if (g_Windowed && g_WindowInfo.LoadFromFile(g_ProjectPaths[PP_WINDOW])) {
    // The whole window, its caption at least, stays in the work area.
    RECT rc;
    GetWindowRect(g_hWndGame, &rc);
    int x = g_WindowInfo.m_nX, y = g_WindowInfo.m_nY;
    KeepInWorkArea(&x, &y, rc.right - rc.left, rc.bottom - rc.top);
    g_GameView.Move(x, y);
    // A stored size the window cannot show leaves it at its own.
    if (g_SystemIni.m_nWindowMode == 2 && ClientSizeFits(x, y, g_WindowInfo.m_nWidth, g_WindowInfo.m_nHeight))
      g_GameView.ResizeClient(g_WindowInfo.m_nWidth, g_WindowInfo.m_nHeight);
    if (g_WindowInfo.m_bMaximized) nShow = SW_MAXIMIZE;
  }
  ShowWindow(g_hWndGame, nShow);
  s_bWindowShown = true;
  return true;
}

// The tests' note of the thread that opens a device, SKARN_OPEN_THREAD: set, the
// report names the device and the opening thread's id.
void NoteOpenThread(const char* lpDevice) {
  static const bool s_bNote = GetEnvironmentVariableA("SKARN_OPEN_THREAD", nullptr, 0) != 0;
  if (s_bNote) ReportLog("SKARN_OPEN_THREAD : %s %lu", lpDevice, GetCurrentThreadId());
}

// The music manager: the MIDI library's device and the OGG players.
bool StartMusic() {
  // A damaged options file leaves the defaults whole.
  cOption option;
  if (option.LoadFromFile(g_ProjectPaths[PP_OPTION])) g_Option = option;
  g_Option.Limit();
  if (!g_Windowed) g_SystemIni.m_nMidiDirectMusic = 0;
  if (!g_Option.m_bMusic) return true;
  NoteOpenThread("music");
  g_BgmManager.Init(GAME_BGM_CHANNELS, g_GameBgmOgg, g_GameBgmMidi, GAME_BGM_SLOTS, g_SystemIni.m_nMidiDirectMusic);
  RenewCrashFilter();  // Vox.dll may set a filter of its own
  return true;
}

// The sound device, then an effect an item.
int SoundItems() { return 1 + g_SeNameTable.Size(); }

// Item 0 opens the device, on the window thread; an effect only makes and fills
// buffers of the device, which any thread may do.
bool StartSounds(int n) {
  if (n > 0) {
    DSLoadSeEntry(&g_SeTable, &g_SeNameTable, n - 1, VolumeStepToDb(g_Option.m_nSeVolume));
    return true;
  }
  FillSeNameTable(&g_SeNameTable);
  g_SeTable.Clear();
  g_SeTable.Resize(g_SeNameTable.Size());
  NoteOpenThread("sounds");
  // Without a sound device the game runs silent.
  if (!DSInit(g_hWndGame, 22050, 8, 1)) ReportLog("%s", "DS_Init失敗！");
  RenewCrashFilter();  // as may DirectSound's drivers
  return true;
}

bool StartInput() {
  for (INPUT_CLASS& input : g_InputStates) input.Reset();
  if (!ReadKeyConfig(g_ProjectPaths[PP_KEY_CONFIG], &g_KeyConfig)) DefaultKeyConfig(&g_KeyConfig);
  return true;
}

// The tables, a file an item; InitGame lets them go after the step.
bool StartTables() {
  if (!RunLoadSteps(g_GameTablesLoadOrder, 0, ShowLoadFailure, StartItemDone)) return false;
  g_SaveSlotInfo.Clear();
  g_SaveSlotInfo.Resize(SAVE_SLOT_COUNT);
  return true;
}

bool ShowGameName() {
  SetWindowTextA(g_hWndGame, g_System.m_strGameName.c_str());
  return true;
}

// The music manager, then the request the title made before it could play,
// played: reading its tune may take long, so it runs on the worker, and the
// players it starts run on threads of their own.
int MusicItems() { return 2; }

bool StartLaterMusic(int n) {
  if (n == 0) return StartMusic();
  g_SceneManager.RepeatBgmRequest();
  return true;
}

// The table made ready, then a class an item.
int CharaTextureItems() { return 1 + g_ClassList.Size(); }

bool BuildCharaTextures(int n) {
  if (n == 0)
    BeginClassCharaTextures();
  else
    BuildClassCharaTexture(n - 1);
  return true;
}

bool LoadLaterPictures(int n) { return LoadLaterPictureGroup(n); }

int s_nLaterStep = 0;
int s_nLaterItem = 0;

}  // namespace

bool FirstSceneShown() {
  cScene* lpScene = g_SceneManager.Scene(g_SceneManager.m_nCurrent);
  return lpScene && lpScene->m_nState > 0;
}

const INIT_GAME_STEP g_InitGameSteps[INIT_GAME_STEP_COUNT] = {
    {"project", StartProject},
    {"database", LoadSettings},
    {"system", StartFrameTiming},
    {"picture files", CheckPictureFiles},
    {"screen", ChooseScreen},
    {"drawing", StartGameDrawing},
    {"window", ShowGameWindow},
    {"title pictures", LoadTitlePictures},
    {"input", StartInput},
    {"tables", StartTables},
    {"game name", ShowGameName},
};

const LATER_START_STEP g_LaterStartSteps[LATER_START_STEP_COUNT] = {
    {"pictures", LaterPictureGroupCount, LoadLaterPictures, false},
    {"music", MusicItems, StartLaterMusic, true},
    {"sounds", SoundItems, StartSounds, true},
    {"chara textures", CharaTextureItems, BuildCharaTextures, false},
};

namespace {

int LaterItemCount(const LATER_START_STEP& step) { return step.lpfnItems ? step.lpfnItems() : 1; }

// Item n of the later step in hand, on the start-up worker, with the test switch's
// hold after it.
bool RunLaterItem(int n) {
  bool bOk = g_LaterStartSteps[s_nLaterStep].lpfnItem(n);
  if (!s_bItemCutShort) StartItemDone();
  return bOk;
}

// Item 0 of a step that opens a device, here on the window thread, which owns the
// device: a short call, neither held by the test switch nor cut. Its boxes wait
// as a worker's do.
void RunWindowItem(bool (*lpfnItem)(int)) {
  s_Item = {lpfnItem, 0, false, {}};
  s_bItemCutShort = false;
  SetThreadBoxKeeper(KeepStartItemBox);
  s_Item.bOk = lpfnItem(0);
  SetThreadBoxKeeper(nullptr);
}

// Step i of InitGame on the start-up worker.
bool RunInitStep(int i) { return g_InitGameSteps[i].lpfnStep() && StartItemDone(); }

// The window step's end once the window shows (the test switch's hold), on the
// start-up worker as the steps after it.
bool EndWindowStep(int) { return StartItemDone(); }

// InitGame once the window shows: the next step, and how the steps ended.
enum { INIT_RUNS, INIT_OVER, INIT_FAILED };
int s_nInitStep = 0;
int s_nInitEnd = INIT_RUNS;
bool s_bGoingOn = false;  // GoOnWithInitGame runs: the boxes it shows run loops of their own

// The steps are over: the tables are let go, and once every step went well the game
// thread starts (one that cannot fails the start). A failed start ends a loop of
// the window's own that may hold InitGame.
void EndInitSteps(bool bOk) {
  KillTimer(g_hWndGame, INIT_GAME_TIMER);
  s_lpTablesHold.reset();
  s_nInitEnd = bOk && StartGameThread() ? INIT_OVER : INIT_FAILED;
  if (s_nInitEnd == INIT_FAILED) g_GameView.EndOwnLoops();
}

}  // namespace

void GoOnWithInitGame(DWORD dwWaitMs) {
  if (s_bGoingOn || s_nInitEnd != INIT_RUNS || g_GameView.m_bClosing || !ItemOver(dwWaitMs)) return;
  s_bGoingOn = true;
  bool bOk = s_Item.bOk;
  ShowItemBoxes(!bOk);
  if (bOk && s_nInitStep < INIT_GAME_STEP_COUNT) {
    BeginStartStep(g_InitGameSteps[s_nInitStep].lpName);
    BeginItem(RunInitStep, s_nInitStep++, false);
  } else {
    EndInitSteps(bOk);
  }
  s_bGoingOn = false;
}

bool RunLaterStartStep() {
  for (;;) {
    if (!s_hItemRuns) {
      // A step without items is passed; a step's count is read again after each item.
      while (s_nLaterStep < LATER_START_STEP_COUNT &&
             s_nLaterItem >= LaterItemCount(g_LaterStartSteps[s_nLaterStep])) {
        ++s_nLaterStep;
        s_nLaterItem = 0;
      }
      if (g_StartFailed || s_nLaterStep >= LATER_START_STEP_COUNT) return false;
      const LATER_START_STEP& step = g_LaterStartSteps[s_nLaterStep];
      if (s_nLaterItem == 0) BeginStartStep(step.lpName);
      if (s_nLaterItem == 0 && step.bOpensOnWindow) {
        RunWindowItem(step.lpfnItem);
        break;
      }
      // A close that waits already is seen at the item's first look.
      BeginItem(RunLaterItem, s_nLaterItem, ACloseWaits());
    }
    // A close is served first: the item, cut, ends on the worker meanwhile.
    if (!WaitItem()) return true;
    if (!s_bItemCutShort) break;
    // Stopped for a close: the window serves it, and the item runs again if the
    // game still goes on.
    if (ACloseWaits()) return true;
  }
  ++s_nLaterItem;
  // A failed start keeps no place, also when the close comes while its box stands.
  if (!s_Item.bOk) g_StartFailed = 1;
  ShowItemBoxes(!s_Item.bOk);
  if (s_Item.bOk) return true;
  // No further step runs.
  FailStart();
  return false;
}

bool StartUpRuns() { return s_nLaterStep < LATER_START_STEP_COUNT; }

void FailStart() {
  g_StartFailed = 1;
  PostMessageA(g_hWndGame, WM_CLOSE, 0, 0);
}

void SetInitGameShow(int nCmdShow) {
  s_nCmdShow = nCmdShow;
  s_dwWindowThread = GetCurrentThreadId();
  s_nLaterStep = 0;
  s_nLaterItem = 0;
  s_bAnswerWindow = false;
  s_bWindowShown = false;
  s_bItemCutShort = false;
  if (!s_hCutItem) s_hCutItem = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  g_StartFailed = 0;
  DDSetPictureGoOn(StartPictureGoesOn);
}

bool InitGame(int nCmdShow) {
  SetInitGameShow(nCmdShow);
  // Until the window shows the steps run here, and the window is answered between
  // their items: a close ends the start-up after the item in hand.
  s_bAnswerWindow = true;
  s_nInitEnd = INIT_RUNS;
  bool bOk = true;
  for (s_nInitStep = 0; bOk && !s_bWindowShown && s_nInitStep < INIT_GAME_STEP_COUNT;) {
    const INIT_GAME_STEP& step = g_InitGameSteps[s_nInitStep++];
    BeginStartStep(step.lpName);
    bOk = step.lpfnStep();
    // A step that ends without a close cutting it short failed, also when the
    // close came while its box stood.
    if (!bOk && !s_bItemCutShort) g_StartFailed = 1;
    bOk = bOk && (s_bWindowShown || StartItemDone());
  }
  s_bAnswerWindow = false;
  if (!bOk) {
    s_nInitEnd = INIT_FAILED;
  } else {
    // The window shows: the end of its step and every step after it run on the
    // start-up worker while the window is served here. The next step begins from
    // GoOnWithInitGame, here and at the window's timer, which a loop of the
    // window's own (a menu, a move, a box) dispatches too: none holds the start-up,
    // and a close or a failed start ends such a loop.
    SetTimer(g_hWndGame, INIT_GAME_TIMER, kLookMs, nullptr);
    BeginItem(EndWindowStep, 0, false);
    while (s_nInitEnd == INIT_RUNS && !g_GameView.m_bClosing) {
      GoOnWithInitGame(kLookMs);
      AnswerWindow();
    }
    KillTimer(g_hWndGame, INIT_GAME_TIMER);
  }
  // Closed or failed: the item in hand, cut, is stopped, and the tables let go on
  // the thread that took them.
  if (s_nInitEnd != INIT_OVER) StopStartItem();
  s_lpTablesHold.reset();
  return s_nInitEnd == INIT_OVER;
}

void CutStartUp() {
  SetEvent(s_hCutItem);
  g_GameView.EndOwnLoops();
}
