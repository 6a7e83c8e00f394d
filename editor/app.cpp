#include "editor/app.h"

#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>

#include "audio/bgm.h"
#include "audio/mcisound.h"
#include "base/crash.h"
#include "base/log.h"
#include "base/path.h"
#include "base/util.h"
#include "editor/database/animpreview.h"
#include "editor/database/propdatabase.h"
#include "editor/database/skillcsv.h"
#include "editor/dlgmain.h"
#include "editor/editstate.h"
#include "editor/event/eventpalette.h"
#include "editor/project.h"
#include "editor/savefailure.h"
#include "editor/sheetsize.h"
#include "editor/viewmain.h"
#include "framework/keyhook.h"
#include "framework/sysinfo.h"
#include "framework/timing.h"
#include "model/globals.h"
#include "model/randomname.h"
#include "model/serial.h"
#include "model/savedalone.h"
#include "model/staletemp.h"
#include "resources/editor/main_rc.h"

const char kEditorMutexName[] = "Skarnholt2_Editor";
const unsigned kPreviewFps = 20;  // idle passes per second while a preview animates

HINSTANCE g_hInstance = nullptr;
int bTestPlay = 0;
int g_bAppActive = 0;
int g_bRestoreFocus = 0;
int g_ActiveEditor = 0;
BYTE g_StartupDone = 0;
int g_StartFailedAndSaid = 0;

namespace {

// Folders every project has, made at start when missing.
const char* const kProjectFolders[] = {
    "e_data", "e_image", "user_data", "data", "data\\database", "data\\stg", "data\\random_name",
    "csv",    "image",  "image\\back", "image\\picture", "wave", "bgm",
};

void LoadEditConfig() {
  const std::string strPath = SavedAlonePath(ALONE_EDIT_CONFIG);
  if (g_EditConfig.LoadFromFile(strPath.c_str())) return;
  if (GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES) {
    EcWrite("EditConfig.Load 失敗");
    return;
  }
  // Settings of older editors lie in the data folder: move them.
  if (!g_EditConfig.LoadFromFile(g_ProjectPaths[PP_EDIT_CONFIG_OLD])) {
    EcWrite("EditConfig.Load 失敗 (旧パス)");
    return;
  }
  // The old name goes only as a plain file of the data folder, through its handle:
  // a link there stays, and what it leads to with it.
  if (g_EditConfig.SaveToFile(strPath.c_str()) && !RemoveLeftover(g_ProjectPaths[PP_EDIT_CONFIG_OLD]))
    ReportLog("EditConfig : %s, the settings' old place, kept (error %lu)", g_ProjectPaths[PP_EDIT_CONFIG_OLD],
              GetLastError());
}

// The CSV commands' folder window, left out while SKARN_NO_EXPLORER is set (tests
// that drive the editor set it).
HINSTANCE ShowNoFile(const char*, HWND) { return nullptr; }

// A smaller screen for the tests of window places: SKARN_WORK_AREA "1024x768" makes
// the work area of this process that large, from the screen's origin.
void LimitWorkArea() {
  char szArea[32];
  int nWidth = 0, nHeight = 0;
  DWORD n = GetEnvironmentVariableA("SKARN_WORK_AREA", szArea, sizeof(szArea));
  if (!n || n >= sizeof(szArea) || sscanf(szArea, "%dx%d", &nWidth, &nHeight) != 2 || nWidth <= 0 || nHeight <= 0)
    return;
  RECT rc = {0, 0, nWidth, nHeight};
  SystemParametersInfoA(SPI_SETWORKAREA, 0, &rc, 0);
}

// The tests' slow replace, SKARN_SLOW_REPLACE: "300" holds every step of a group's
// replace or of a settle (SetReplaceStepProc) 300 ms after it is done, "17:300" only
// the 17th step since the start, which the report then names; a test ends the
// editor in the hold.
struct SLOW_REPLACE {
  unsigned nStep = 0;  // 0: every step
  DWORD dwMs = 0;
  unsigned nDone = 0;
};

SLOW_REPLACE s_SlowReplace;

void HoldReplaceStep(const char* lpPath) {
  ++s_SlowReplace.nDone;
  if (s_SlowReplace.nStep && s_SlowReplace.nStep != s_SlowReplace.nDone) return;
  if (s_SlowReplace.nStep) ReportLog("SKARN_SLOW_REPLACE : step %u, %s", s_SlowReplace.nDone, lpPath);
  Sleep(s_SlowReplace.dwMs);
}

void SlowReplace() {
  TEST_HOLD_SWITCH hold;
  if (!ReadTestHoldSwitch("SKARN_SLOW_REPLACE", &hold)) return;
  s_SlowReplace.nStep = strtoul(hold.strWhat.c_str(), nullptr, 10);
  s_SlowReplace.dwMs = hold.dwMs;
  if (s_SlowReplace.dwMs) SetReplaceStepProc(HoldReplaceStep);
}

// The stage open at the last close. One outside the project folder (settings handed
// on with a project may name a file of the author's own, which a save would write
// over) opens only when the author says so. Its place is that of the file it opens
// to, so a link inside the project leading out is asked about too; a missing file
// is judged by its name.
void OpenStoredStage(const std::string& strPath) {
  std::string strFinal;
  int nPlace = strPath.empty() ? OPENED_MISSING : OpenedPlace(strPath.c_str(), &strFinal);
  if (nPlace == OPENED_INSIDE || (nPlace == OPENED_MISSING && (strPath.empty() || PathInFolder(strPath.c_str())))) {
    LoadCurrentStage(strPath);
    return;
  }
  char szFull[MAX_PATH] = "";
  DWORD n = GetFullPathNameA(strPath.c_str(), MAX_PATH, szFull, nullptr);
  const char* lpShown = !strFinal.empty() ? strFinal.c_str() : n && n < MAX_PATH ? szFull : strPath.c_str();
  std::string strText;
  FormatString(&strText, "前回開いていたステージはプロジェクトのフォルダの外にあります。\n%s\n開きますか？", lpShown);
  if (ShowMessageBox(nullptr, strText.c_str(), "ステージを開く", MB_YESNO) == IDYES) {
    if (LoadCurrentStage(strPath))
      ReportLog("Stage : %s, outside the project, opened as the author chose", lpShown);
    else
      ReportLog("Stage : %s, outside the project, could not be read", lpShown);
    return;
  }
  ReportLog("Stage : %s, outside the project, not opened", lpShown);
  LoadCurrentStage("");
}

}  // namespace

void SetEditModeIfLoaded(int nMode) {
  if (g_StageEditState.m_bStageLoaded) SwitchEditMode(nMode);
}

bool AppInit() {
  timeBeginPeriod(1);
  g_CurVersion = 290;
  g_FixAfterLoad = 0;
  g_FileTooNew = 0;
  g_CloseMainByDestroy = 1;
  if (!g_SkillCsvColumns.Size()) BuildSkillCsvColumns(&g_SkillCsvColumns);
  if (GetEnvironmentVariableA("SKARN_NO_EXPLORER", nullptr, 0)) g_lpfnShowCsvFile = &ShowNoFile;
  LimitWorkArea();
  SlowReplace();
  CrashHereForTest("window");

  int bCopied = 0;
  int nData = EnsureDataFolder(g_hMainWnd, &bCopied);
  if (nData != DATA_FOLDER_READY) {
    g_StartFailedAndSaid = nData == DATA_FOLDER_COPY_FAILED;
    return false;
  }
  for (const char* lpFolder : kProjectFolders) CreateDirectoryA(lpFolder, nullptr);
  RemoveSavedAloneTemporaries(SAVER_EDITOR);

  LoadRandomNameList(&g_RandomNameLabels);
  LoadEditConfig();

  int nLoaded = LoadProject(0);
  // Tables that could not be settled: their box said what to do; every setting stays.
  if (nLoaded == PROJECT_NOT_SETTLED) {
    g_StartFailedAndSaid = 1;
    return false;
  }
  // The load's box named the file that failed; this one says the start ends.
  if (nLoaded != PROJECT_LOADED) {
    if (g_FileTooNew)
      ErrorBoxF("%s", "プロジェクトのロードに失敗しました！");
    else
      ErrorBoxF("%s", "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！");
    g_StartFailedAndSaid = 1;
    g_EditConfig.m_strStagePath.clear();
    g_EditConfig.SaveToFile(SavedAlonePath(ALONE_EDIT_CONFIG).c_str());
    return false;
  }
  SetAsideUnreadEventPalette();
  OpenStoredStage(g_EditConfig.m_strStagePath);
  LoadSystemIni("System.ini", &g_SystemIni, &g_System.m_vIni);

  if (bCopied && RunBattleModeDialog(nullptr) == 0) return false;

  g_BgmManager.Init(EDITOR_BGM_CHANNELS, g_EditorBgmOgg, g_EditorBgmMidi, EDITOR_BGM_SLOTS,
                    g_SystemIni.m_nMidiDirectMusic);
  g_MciSound.Start();
  g_MciSound.Init("waveaudio", g_EditorSoundFiles);
  RenewCrashFilter();  // Vox.dll and the sound drivers may set a filter of their own
  InitCommonControls();

  g_ViewMain.SetLayout(640, 480, 100, 100, 640, 480, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                       FALSE, FALSE, 0, 0, 0);
  HWND hWnd = CreateWindowExA(0, kEditorWindowClass, kEditorWindowTitle, 0, 9999, 9999, g_ViewMain.m_rcWindow.right,
                              g_ViewMain.m_rcWindow.bottom, nullptr, nullptr, g_hInstance, nullptr);
  if (!hWnd) {
    OutOfMemoryBox();
    return false;
  }
  g_hMainWnd = hWnd;
  ShowWindow(hWnd, SW_SHOW);
  UpdateWindow(hWnd);
  TellUnreadEventPalette(hWnd);

  g_ViewMain.Attach(0, nullptr, &g_WndManager);
  g_ViewMain.CreateStageWindow();
  g_pDlgMain = g_ViewMain.m_pDlgMain;
  if (!g_pDlgMain) return false;
  SetEditModeIfLoaded(g_EditConfig.m_nEditMode);
  SetFocus(g_pDlgMain->m_hWnd);

  InitSheetRate(SavedAlonePath(ALONE_SHEET_SIZE).c_str(), g_pDlgMain, &g_pDlgMain->m_lpSheetSize);
  g_StartupDone = 1;
  return true;
}

int IdleStep() {
  if (!g_pDlgMain) return 1;
  // An animated database preview paces the idle passes; else they wait for input.
  if (g_pDlgMain->m_lpDatabase && g_pDlgMain->m_lpDatabase->WantsPreviewPace()) {
    while (!FrameLimiter(kPreviewFps)) Sleep(1);
  } else {
    WaitMessage();
  }
  if (g_bRestoreFocus) {
    g_bRestoreFocus = 0;
    if (g_ActiveEditor == 0 && g_pDlgMain->m_hWnd) SetFocus(g_pDlgMain->m_hWnd);
  }
  for (WND_CLASS* w : g_WndManager.m_WndList) w->OnIdle();
  NextPreviewTick();
  if (g_pDlgMain->m_lpDatabase) g_pDlgMain->m_lpDatabase->AnimatePreview(1);
  return 1;
}

void AppShutdown() {
  timeEndPeriod(1);
  if (g_StartupDone) {
    g_EditConfig.m_strStagePath = g_StageEditState.m_StagePath;
    g_EditConfig.m_nEditMode = g_StageEditState.m_nEditMode;
    const std::string strConfig = SavedAlonePath(ALONE_EDIT_CONFIG);
    if (!g_EditConfig.SaveToFile(strConfig.c_str())) ReportSaveFailure(strConfig);
  }
  // Names that never loaded must not replace the file.
  const std::string strNames = SavedAlonePath(ALONE_GVAL_INFO);
  if (g_bGValLoaded && !SaveVectorFile(&g_GValList, strNames.c_str())) ReportSaveFailure(strNames);
  g_MciSound.Shutdown();
  g_BgmManager.Release();
  cHook::Unhook();
}

int EditorMain(HINSTANCE hInstance, int nCmdShow) {
  StartCrashWatch();
  DLG_CLASS::SetScrollBarIds(IDC_DLG_HSCROLL, IDC_DLG_VSCROLL);
  SetEcLog(0, "EC_Editor.txt");
  // A start that does not go on writes nothing: the running editor's report and
  // files stay as they are.
  HANDLE hMutex = CreateMutexA(nullptr, FALSE, kEditorMutexName);
  if (GetLastError() == ERROR_ALREADY_EXISTS &&
      ShowMessageBox(nullptr, "既に起動しています。\n二重起動しますか？  ※非推奨。データの上書き保存に注意！\n", "二重起動",
                     MB_YESNO) == IDNO) {
    if (hMutex) CloseHandle(hMutex);
    return 0;
  }
  char szLog[MAX_PATH] = "Report_Editor.txt";
  if (!MakeAbsolutePath(szLog) || !CreateReportLog(szLog)) {
    if (hMutex) CloseHandle(hMutex);
    return ReportLogFailure("Report_Editor.txt");
  }
  ReportLog("App : ver %s", "290");
  WriteSystemReport();

  g_hInstance = hInstance;
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = EditorWndProc;
  wc.hInstance = hInstance;
  wc.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(IDI_EDITOR));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
  wc.lpszMenuName = MAKEINTRESOURCEA(IDR_MAIN_MENU);
  wc.lpszClassName = kEditorWindowClass;
  if (!RegisterClassExA(&wc)) return 0;

  if (!AppInit()) return g_StartFailedAndSaid ? START_FAILED_EXIT : 0;
  HWND hFrame = g_hMainWnd;

  // The loop also ends with the frame window: under Wine the quit message that the
  // frame's WM_DESTROY posts can be lost after a test play, and WaitMessage would
  // then wait for ever.
  MSG msg = {};
  while (IsWindow(hFrame)) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      if (g_WndManager.PreTranslate(&msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    } else if (bTestPlay || !g_bAppActive) {
      WaitMessage();
    } else {
      IdleStep();
    }
  }
  // A quit still queued would end the boxes of the close's saves at once.
  if (msg.message != WM_QUIT) PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  AppShutdown();
  if (hMutex) ReleaseMutex(hMutex);
  return msg.message == WM_QUIT ? (int)msg.wParam : 0;
}
