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

// The steps up to the title are over: the tables are let go.
void LetGoOfTables() { s_lpTablesHold.reset(); }

// The project: the timer resolution and the random seed, the data folder, the
// tables' settle and their hold, the project's folders, the leftovers of the
// files the game saves, the test play's settings and the random names.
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

// The frame rate and the key repeat from System.ini.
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

// The colour depth for the screen, the sizing border of WindowMode 2, and the
// window published to the rest of the game.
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

// The Direct3D 9 device on the window, and the display block of the report.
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

// The window shown, at its kept place and size when it fits the work area there.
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
  NoteStartWindowShown();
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

// The input records and the key configuration (the defaults when it cannot be read).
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

// The game's name on the window's caption.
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

}  // namespace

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

const START_UP_PLAN kGameStartUp = {g_InitGameSteps, INIT_GAME_STEP_COUNT, g_LaterStartSteps, LATER_START_STEP_COUNT,
                                    LetGoOfTables};

}  // namespace

void SetInitGameShow(int nCmdShow) {
  s_nCmdShow = nCmdShow;
  BeginStartUp(&kGameStartUp);
}

bool InitGame(int nCmdShow, bool (*lpfnStartGame)()) {
  SetInitGameShow(nCmdShow);
  return RunStartUp(lpfnStartGame);
}
