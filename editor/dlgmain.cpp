#include "editor/dlgmain.h"

#include <algorithm>

#include "base/log.h"
#include "base/path.h"
#include "editor/app.h"
#include "editor/database/propdatabase.h"
#include "editor/dlgchip.h"
#include "editor/dlgenemy.h"
#include "editor/dlggrouppos.h"
#include "editor/dlgstage.h"
#include "editor/editorbars.h"
#include "editor/editstate.h"
#include "editor/mapeventclip.h"
#include "editor/palettewnd.h"
#include "editor/savefailure.h"
#include "editor/event/eventpalette.h"
#include "editor/sheetsize.h"
#include "editor/stagemap.h"
#include "editor/testplaydlg.h"
#include "editor/worldmap.h"
#include "framework/cursor.h"
#include "framework/dlgutil.h"
#include "framework/shell.h"
#include "model/globals.h"
#include "model/savedalone.h"
#include "resources/editor/enemy_rc.h"
#include "resources/editor/event_rc.h"
#include "resources/editor/main_rc.h"

DLG_MAIN* g_pDlgMain = nullptr;
extern CURSOR_CLASS g_EditorCursor;

namespace {

const DWORD kMainStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;

// Commands enabled while no stage is open, and those that need one. 40134 and
// 40136 are never greyed.
const WORD kAlwaysMenu[] = {IDM_NEW, IDM_OPEN, IDM_DEFAULT_STAGE, IDM_DATABASE, IDM_START_EVENT, IDM_WORLDMAP,
                            IDM_TESTPLAY};
const WORD kStageMenu[] = {IDM_CLOSE,       IDM_SAVE_AS,       IDM_SAVE,         IDM_UNDO,          IDM_REDO,
                           IDM_MODE_CHIPS,  IDM_MODE_ENEMIES,  IDM_MODE_EVENTS,  IDM_CLEAR_CHIPS,   IDM_CLEAR_ENEMIES,
                           IDM_CLEAR_EVENTS, IDM_STAGE_SETTINGS, IDM_GROUPPOS};
const WORD kAlwaysButtons[] = {IDM_NEW, IDM_OPEN, IDM_TESTPLAY_TOOL};
const WORD kStageButtons[] = {IDM_SAVE, IDM_UNDO, IDM_REDO, IDM_TOOL_CHIPS, IDM_TOOL_ENEMIES, IDM_TOOL_EVENTS};

// Palette menu items and buttons by edit mode.
const WORD kModeMenu[EDIT_MODE_COUNT] = {IDM_MODE_CHIPS, IDM_MODE_ENEMIES, IDM_MODE_EVENTS};
const WORD kModeButtons[EDIT_MODE_COUNT] = {IDM_TOOL_CHIPS, IDM_TOOL_ENEMIES, IDM_TOOL_EVENTS};

const char kStageChangedText[] = "ステージが変更された可能性があります。\n保存しますか？";
const char kPaletteChangedText[] = "イベントパレットが変更された可能性があります。\n保存しますか？";
const char kSaveCaption[] = "保存確認";
const char kOtherDriveText[] =
    "ブリンドルムーア2本体が存在するドライブとステージファイルが存在するドライブとが異なります！\n"
    "全てのファイルは同一ドライブに保存することを推奨します。";

const char* StageFilter(std::string* lpOut) {
  std::string strDesc, strPattern;
  FormatString(&strDesc, "StageFile ( *.%s )", g_FileExtensions[0]);
  FormatString(&strPattern, "*.%s", g_FileExtensions[0]);
  return MakeFileFilter(lpOut, strDesc.c_str(), strPattern.c_str());
}

// An existing stage file of "data\stg" chosen in the open-file dialog.
bool ChooseStageFile(HWND hOwner, char* lpPath, const char* lpTitle) {
  std::string strFilter;
  return OpenFileDialog(hOwner, lpPath, MAX_PATH, "data\\stg", lpTitle, StageFilter(&strFilter), g_FileExtensions[0]);
}

// A stage path is kept relative to the project; one on another drive stays
// absolute, after a warning.
void MakeStagePathRelative(char* lpPath) {
  char szRelative[MAX_PATH];
  lstrcpynA(szRelative, lpPath, MAX_PATH);
  if (MakeRelativePath(szRelative))
    lstrcpynA(lpPath, szRelative, MAX_PATH);
  else
    ErrorBoxF("%s", kOtherDriveText);
}

}  // namespace

const DLG_MAIN::COMMAND_ENTRY DLG_MAIN::s_Commands[] = {
    {IDM_NEW, 0, 0, &DLG_MAIN::CmdNew},
    {IDM_OPEN, 0, 0, &DLG_MAIN::CmdOpen},
    {IDM_KEY_OPEN, 0, 0, &DLG_MAIN::CmdOpen},
    {IDM_CLOSE, 0, 0, &DLG_MAIN::CmdClose},
    {IDM_SAVE, 1, 0, &DLG_MAIN::CmdSave},
    {IDM_KEY_SAVE, 1, 0, &DLG_MAIN::CmdSave},
    {IDM_SAVE_AS, 0, 0, &DLG_MAIN::CmdSaveAs},
    {IDM_SAVE_PALETTE, 0, 0, &DLG_MAIN::CmdSavePalette},
    {IDM_DEFAULT_STAGE, 0, 0, &DLG_MAIN::CmdDefaultStage},
    {IDM_UNDO, 1, 0, &DLG_MAIN::CmdUndo},
    {IDM_KEY_UNDO, 1, 0, &DLG_MAIN::CmdUndo},
    {IDM_REDO, 1, 0, &DLG_MAIN::CmdRedo},
    {IDM_KEY_REDO, 1, 0, &DLG_MAIN::CmdRedo},
    {IDM_TOOL_CHIPS, 1, 0, &DLG_MAIN::CmdModeChips},
    {IDM_MODE_CHIPS, 1, 0, &DLG_MAIN::CmdModeChips},
    {IDM_TOOL_ENEMIES, 1, 0, &DLG_MAIN::CmdModeEnemies},
    {IDM_MODE_ENEMIES, 1, 0, &DLG_MAIN::CmdModeEnemies},
    {IDM_TOOL_EVENTS, 1, 0, &DLG_MAIN::CmdModeEvents},
    {IDM_MODE_EVENTS, 1, 0, &DLG_MAIN::CmdModeEvents},
    {IDM_CLEAR_CHIPS, 0, 0, &DLG_MAIN::CmdClearChips},
    {IDM_CLEAR_ENEMIES, 0, 0, &DLG_MAIN::CmdClearEnemies},
    {IDM_CLEAR_EVENTS, 0, 0, &DLG_MAIN::CmdClearEvents},
    {IDM_TESTPLAY_TOOL, 0, 0, &DLG_MAIN::CmdTestPlay},
    {IDM_TESTPLAY, 0, 0, &DLG_MAIN::CmdTestPlay},
    {IDM_TESTPLAY_KEY, 0, 0, &DLG_MAIN::CmdTestPlay},
    {IDM_TESTPLAY_SETTINGS, 0, 0, &DLG_MAIN::CmdTestPlaySettings},
    {IDM_EVENT_CUT, 1, 1, &DLG_MAIN::CmdEventCut},
    {IDM_EVENT_COPY, 1, 1, &DLG_MAIN::CmdEventCopy},
    {IDM_EVENT_PASTE, 1, 1, &DLG_MAIN::CmdEventPaste},
    {IDM_EVENT_DELETE, 1, 1, &DLG_MAIN::CmdEventDelete},
    {IDM_STAGE_SETTINGS, 1, 0, &DLG_MAIN::CmdStageSettings},
    {IDM_GROUPPOS, 1, 0, &DLG_MAIN::CmdGroupPos},
    {IDM_WORLDMAP, 0, 0, &DLG_MAIN::CmdWorldMap},
    {IDM_DATABASE, 0, 0, &DLG_MAIN::CmdDatabase},
    {IDM_START_EVENT, 0, 0, &DLG_MAIN::CmdStartEvent},
    {IDM_EVENT_EDIT, 1, 1, &DLG_MAIN::CmdEventEdit},
    {IDM_EVENT_NEW, 1, 1, &DLG_MAIN::CmdEventNew},
};

namespace {

// After SwitchEditMode, while the stage editor is open: the mode's menu check,
// buttons and palette.
void ShowSwitchedEditMode() {
  if (!g_pDlgMain) return;
  g_pDlgMain->UpdatePaletteChecks();
  g_pDlgMain->UpdatePaletteButtons();
  g_pDlgMain->OpenModePalette();
}

}  // namespace

DLG_MAIN::DLG_MAIN(WND_CLASS* lpParent, int nKind, WND_MANAGER_CLASS* lpManager)
    : MAP_EDITOR_CLASS(IDD_MAIN, lpParent, nKind, lpManager, &g_Stage.m_nWidth, &g_Stage.m_nHeight,
                       &g_StageEditState.m_bStageModified) {
  SetClassProc<DLG_MAIN>();
  int nWidth = 640, nHeight = 480;
  m_nRestoreX = 50;
  m_nRestoreY = 50;
  RestoreSavedPlacement(this, g_EditConfig.m_WndPos[WNDPOS_STAGE], &nWidth, &nHeight);
  SetLayout(nWidth, nHeight, 384, 160, 640, 480, kMainStyle, TRUE, TRUE, 1, 0, 3);
  m_Picture.m_Init = {IDC_MAIN_PICTURE, GetMaxWidth(), GetMaxHeight(), -1, -1};
  g_ActiveEditor = 0;
  g_lpfnShowEditMode = ShowSwitchedEditMode;
}

DLG_MAIN::~DLG_MAIN() {
  FreeWorldMapEditor();
  SafeFree(&m_lpChipPalette);
  SafeFree(&m_lpEventPalette);
  SafeFree(&m_lpEnemyPalette);
  SafeFree(&m_lpSheetSize);
  SafeFree(&m_lpDatabase);
}

void DLG_MAIN::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  if (!g_EditConfig.m_WndPos[WNDPOS_STAGE].m_bSaved)
    MakeRoomForPalettes(this, std::max({CHIP_PALETTE_CLASS::WindowWidth(), PaletteTemplateWidth(m_hInstance, IDD_ENEMY),
                                        PaletteTemplateWidth(m_hInstance, IDD_EVENTPALETTE)}));
  SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, (LPARAM)LoadIconA(m_hInstance, MAKEINTRESOURCEA(IDI_EDITOR)));
  UpdateTitle();
  InitMapWindow(IDR_MAIN_CONTEXT);
}

void DLG_MAIN::CreateBars() {
  CreateMapBars("DLG_MAIN", IDC_MAIN_STATUS, IDR_MAIN_MENU, IDC_MAIN_TOOLBAR);
  TOOL_BUTTON files[] = {
      MakeToolButton(STD_FILENEW, IDM_NEW, BTNS_BUTTON, "新規作成"),
      MakeToolButton(STD_FILEOPEN, IDM_OPEN, BTNS_BUTTON, "開く"),
  };
  TOOL_BUTTON palettes[] = {
      MakeToolButton(0, IDM_TOOL_CHIPS, BTNS_CHECKGROUP, "マップチップパレット"),
      MakeToolButton(1, IDM_TOOL_ENEMIES, BTNS_CHECKGROUP, "敵パレット"),
      MakeToolButton(2, IDM_TOOL_EVENTS, BTNS_CHECKGROUP, "イベントパレット"),
  };
  TOOL_BUTTON separator[] = {MakeToolButton(0, 0, BTNS_SEP, nullptr)};
  TOOL_BUTTON testPlay[] = {MakeToolButton(0, IDM_TESTPLAY_TOOL, BTNS_BUTTON, "テストプレイ")};
  AddStandardButtons(files, ARRAYSIZE(files));
  AddToolBitmap(palettes, ARRAYSIZE(palettes), "e_image\\ToolBar_Palette.bmp");
  AddToolButtons(separator, ARRAYSIZE(separator));
  AddToolBitmap(testPlay, ARRAYSIZE(testPlay), "e_image\\ToolBar_TestPlay.bmp");
}

void DLG_MAIN::UpdateCommandStates() {
  BOOL bStage = g_StageEditState.m_bStageLoaded != 0;
  for (WORD n : kAlwaysMenu) SetMenuEnabled(n, FALSE);
  for (WORD n : kStageMenu) SetMenuEnabled(n, FALSE);
  for (WORD n : kAlwaysMenu) SetMenuEnabled(n, TRUE);
  for (WORD n : kStageMenu) SetMenuEnabled(n, bStage);
  for (WORD n : kAlwaysButtons) SetButtonState(n, TBSTATE_ENABLED);
  for (WORD n : kStageButtons) SetButtonState(n, bStage ? TBSTATE_ENABLED : 0);
  UpdatePaletteChecks();
  UpdatePaletteButtons();
  UpdateUndoMenu();
  UpdateUndoButtons();
}

void DLG_MAIN::UpdateUndoButtons() { ShowUndoButtons(g_StageEditState.m_Undo.Size(), g_StageEditState.m_Redo.Size()); }

void DLG_MAIN::UpdateUndoMenu() { ShowUndoMenu(g_StageEditState.m_Undo.Size(), g_StageEditState.m_Redo.Size()); }

void DLG_MAIN::UpdatePaletteChecks() { CheckModeMenu(kModeMenu, EDIT_MODE_COUNT, g_StageEditState.m_nEditMode); }

void DLG_MAIN::UpdatePaletteButtons() {
  ShowModeButtons(kModeButtons, EDIT_MODE_COUNT, g_StageEditState.m_nEditMode, g_StageEditState.m_bStageLoaded);
}

void DLG_MAIN::UpdateTitle() {
  if (!m_hWnd) return;
  std::string strTitle = kEditorWindowTitle;
  if (!g_StageEditState.m_StagePath.empty()) AppendFormat(&strTitle, "  %s", g_StageEditState.m_StagePath.c_str());
  SetWindowTextA(m_hWnd, strTitle.c_str());
}

LRESULT DLG_MAIN::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = BaseProc(hWnd, uMsg, wParam, lParam);
  if (IsRightClicked() && g_StageEditState.m_nEditMode == EDIT_MODE_EVENTS) OpenContextMenu();
  int bHandled = 1;
  switch (uMsg) {
    case WM_DESTROY: {
      POINT pt = {m_nPosX, m_nPosY};
      GetPos(&pt);
      g_EditConfig.m_WndPos[WNDPOS_STAGE].Set(pt.x, pt.y, GetMaxWidth(), GetMaxHeight());
      g_pDlgMain = nullptr;
      return 1;
    }
    case WM_CLOSE:
      if (ConfirmStageClose()) {
        End(0);
        DestroyWindow(g_hMainWnd);
        return 1;
      }
      break;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && !m_Mouse.m_bLDown && !m_Mouse.m_bRDown) {
        g_StageEditState.NextEditMode();
        SetFocus(hWnd);
      } else if (wParam == VK_F5) {
        SendMessageA(hWnd, WM_COMMAND, IDM_TESTPLAY_KEY, 0);
      }
      break;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != SC_MINIMIZE) return r ? 1 : 0;
      HideEditorWindows();
      m_bMinimized = 1;
      ShowWindow(g_hMainWnd, SW_MINIMIZE);
      break;
    case WM_RBUTTONDBLCLK:
      OnMapMouse(uMsg);
      break;
    case WM_MOUSEWHEEL:
      OnMouseWheel(wParam);
      break;
    default:
      bHandled = OnViewMessage(uMsg);
  }
  if (!bHandled && !r) return 0;
  OnPaint();
  return 1;
}

// A forward turn of k notches (1 to 9) scrolls k cells; any backward turn one cell.
void DLG_MAIN::OnMouseWheel(WPARAM wParam) {
  int n = (WORD)HIWORD(wParam) / WHEEL_DELTA;
  if (n >= 10) n = -1;
  if (GetAsyncKeyState(VK_CONTROL) & 0x8000) {
    m_VScroll.ScrollBy(-n);
    m_nScrollY = m_VScroll.GetPos();
  } else {
    m_HScroll.ScrollBy(-n);
    m_nScrollX = m_HScroll.GetPos();
  }
}

void DLG_MAIN::OpenContextMenu() {
  if (!m_hContextMenu) return;
  cStageEditState& s = g_StageEditState;
  const CURSOR_RECORD* c = g_EditorCursor.m_lpTop;
  s.g_pEditEvent = g_Stage.FindEventAt(c->m_nCol, c->m_nRow);
  TrackEventMenu(s.g_pEditEvent != nullptr, s.m_bClipValid != 0);
}

void DLG_MAIN::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  // A command that needs the stage does nothing without one.
  RunCommand(this, s_Commands, LOWORD(wParam),
             [](const COMMAND_ENTRY& e) { return !e.m_bNeedsStage || g_StageEditState.m_bStageLoaded; });
}

// Stage files.

void DLG_MAIN::AfterStageSwitch() {
  ClearStageUndo();
  ShowUndoStates();
  PostMessageA(g_hMainWnd, WM_USER, 1, 0);
  g_StageEditState.m_bStageModified = 0;
}

int DLG_MAIN::NewStage() {
  const char* lpPath = g_EditConfig.m_strDefaultStage.c_str();
  if (!g_Stage.LoadFromFile(lpPath)) {
    g_Stage.InitDefault();
    g_Stage.Normalize();
    ErrorBoxF("デフォルトステージ %s の読み込みに失敗しました！", lpPath);
  }
  g_StageEditState.m_bStageLoaded = 1;
  g_StageEditState.m_StagePath.clear();
  return 1;
}

// A stage that cannot be read leaves the open one as it was.
int DLG_MAIN::OpenStage() {
  char szPath[MAX_PATH];
  if (!ChooseStageFile(m_hWnd, szPath, "読み込むファイルの選択")) return 0;
  MakeStagePathRelative(szPath);
  if (!LoadKeepingOld(&g_Stage, szPath)) return 0;
  g_StageEditState.m_bStageLoaded = 1;
  g_StageEditState.m_StagePath = szPath;
  return 1;
}

int DLG_MAIN::SaveStage(int bOverwrite, std::string* lpTried) {
  std::string& strPath = g_StageEditState.m_StagePath;
  if (lpTried) lpTried->clear();
  if (bOverwrite && !strPath.empty()) {
    if (lpTried) *lpTried = strPath;
    return g_Stage.SaveToFile(strPath.c_str()) ? 1 : 0;
  }
  char szPath[MAX_PATH] = "";
  std::string strFilter;
  if (!SaveFileDialog(m_hWnd, szPath, "data\\stg\\", "保存先のファイルの選択", StageFilter(&strFilter),
                      g_FileExtensions[0]))
    return 0;
  if (lpTried) *lpTried = szPath;
  if (!g_Stage.SaveToFile(szPath)) return 0;
  MakeStagePathRelative(szPath);
  strPath = szPath;
  return 1;
}

int DLG_MAIN::SaveEventPalette() {
  return SaveVectorFile(&g_EventPalette, SavedAlonePath(ALONE_EVENT_PALETTE).c_str());
}

int DLG_MAIN::SaveStageReported(int bOverwrite) {
  std::string strTried;
  if (SaveStage(bOverwrite, &strTried)) return 1;
  if (!strTried.empty()) ReportSaveFailure(strTried);
  return 0;
}

// An unread palette file that could not be moved aside keeps its bytes: the
// palette is not saved this run, as the start's box said, and no save says so again.
int DLG_MAIN::SaveEventPaletteReported() {
  if (EventPaletteFileHeld()) return 1;
  if (!SaveEventPalette()) {
    ReportSaveFailure(SavedAlonePath(ALONE_EVENT_PALETTE));
    return 0;
  }
  g_StageEditState.m_bPaletteModified = 0;
  return 1;
}

int DLG_MAIN::ChangeDefaultStage() {
  char szPath[MAX_PATH];
  if (!ChooseStageFile(m_hWnd, szPath, "デフォルトステージの選択") || !MakeRelativePath(szPath)) return 0;
  g_EditConfig.m_strDefaultStage = szPath;
  // The choice stays in memory either way; the settings are written again on exit.
  const std::string strConfig = SavedAlonePath(ALONE_EDIT_CONFIG);
  if (g_EditConfig.SaveToFile(strConfig.c_str()) == 1) return 1;
  ReportSaveFailure(strConfig);
  return 0;
}

int DLG_MAIN::ConfirmStageDrop() {
  cStageEditState& s = g_StageEditState;
  if (!s.m_bStageLoaded || !s.m_bStageModified) return 1;
  int r = ShowMessageBox(m_hWnd, kStageChangedText, kSaveCaption, MB_YESNOCANCEL);
  if (r == IDCANCEL) return 0;
  if (r == IDYES) {
    if (!SaveStageReported(1)) return 0;
    s.m_bStageModified = 0;
    UpdateTitle();
  }
  return 1;
}

int DLG_MAIN::ConfirmStageClose() {
  if (!ConfirmStageDrop()) return 0;
  if (!g_StageEditState.m_bPaletteModified) return 1;
  int r = ShowMessageBox(m_hWnd, kPaletteChangedText, kSaveCaption, MB_YESNOCANCEL);
  if (r == IDCANCEL) return 0;
  return r == IDYES ? SaveEventPaletteReported() : 1;
}

// Commands.

void DLG_MAIN::CmdNew() {
  if (g_StageEditState.m_bStageLoaded &&
      ShowMessageBox(m_hWnd, "現在のステージは破棄されます。\n新規作成しますか？\n", "新規作成の確認", MB_YESNO) == IDNO)
    return;
  m_lpWndManager->EnableAll(FALSE);
  NewStage();
  m_lpWndManager->EnableAll(TRUE);
  AfterStageSwitch();
}

void DLG_MAIN::CmdOpen() {
  if (!ConfirmStageDrop()) return;
  m_lpWndManager->EnableAll(FALSE);
  int bOpened = OpenStage();
  m_lpWndManager->EnableAll(TRUE);
  if (bOpened) AfterStageSwitch();
}

void DLG_MAIN::CmdClose() {
  if (!ConfirmStageDrop()) return;
  SetWaitCursor();
  g_StageEditState.m_bStageLoaded = 0;
  g_StageEditState.m_StagePath.clear();
  g_Stage.InitDefault();
  AfterStageSwitch();
  SetArrowCursor();
}

void DLG_MAIN::CmdSave() {
  SavePaletteAndStage(1);
  SetActiveWindow(m_hWnd);
}

void DLG_MAIN::CmdSaveAs() { SavePaletteAndStage(0); }

// The event palette, then the stage over its file or under a new name, with every
// window disabled.
void DLG_MAIN::SavePaletteAndStage(int bOverwrite) {
  m_lpWndManager->EnableAll(FALSE);
  SaveEventPaletteReported();
  if (SaveStageReported(bOverwrite)) g_StageEditState.m_bStageModified = 0;
  m_lpWndManager->EnableAll(TRUE);
  UpdateTitle();
}

void DLG_MAIN::CmdSavePalette() { SaveEventPaletteReported(); }

void DLG_MAIN::CmdDefaultStage() {
  m_lpWndManager->EnableAll(FALSE);
  ChangeDefaultStage();
  m_lpWndManager->EnableAll(TRUE);
}

void DLG_MAIN::CmdUndo() {
  UndoStep(&g_Stage.m_Chips, &g_Stage.m_PutEnemies, &g_Stage.m_Events);
  AfterHistoryStep();
}

void DLG_MAIN::CmdRedo() {
  RedoStep(&g_Stage.m_Chips, &g_Stage.m_PutEnemies, &g_Stage.m_Events);
  AfterHistoryStep();
}

void DLG_MAIN::AfterHistoryStep() {
  ShowUndoStates();
  RefreshPalette();
  g_StageEditState.m_bStageModified = 1;
}

void DLG_MAIN::CmdModeChips() { SelectMode(SwitchEditMode, EDIT_MODE_CHIPS); }

void DLG_MAIN::CmdModeEnemies() { SelectMode(SwitchEditMode, EDIT_MODE_ENEMIES); }

void DLG_MAIN::CmdModeEvents() { SelectMode(SwitchEditMode, EDIT_MODE_EVENTS); }

int DLG_MAIN::AskClear(const char* lpText) {
  m_lpWndManager->EnableAll(FALSE);
  int r = ShowMessageBox(m_hWnd, lpText, "データクリアの確認", MB_YESNO);
  m_lpWndManager->EnableAll(TRUE);
  return r == IDYES;
}

void DLG_MAIN::CmdClearChips() {
  ClearAfterQuestion("全てのマップチップをクリアしますか？", [] { g_Stage.ClearChips(); });
}

void DLG_MAIN::CmdClearEnemies() {
  ClearAfterQuestion("全ての敵をクリアしますか？", [this] {
    g_Stage.m_PutEnemies.Clear();
    RefreshPalette();
  });
}

void DLG_MAIN::CmdClearEvents() {
  ClearAfterQuestion("全てのイベントをクリアしますか？", [] { g_Stage.m_Events.Clear(); });
}

void DLG_MAIN::CmdTestPlay() { StartTestPlay(); }

void DLG_MAIN::CmdTestPlaySettings() { RunTestPlayDialog(this); }

void DLG_MAIN::CmdDatabase() {
  g_WndManager.ShowAll(FALSE);
  g_WndManager.EnableAll(FALSE);
  SafeFree(&m_lpDatabase);
  m_lpDatabase = new (std::nothrow) PROP_DATABASE(1, this, &g_WndManager, &m_lpDatabase);
  if (!m_lpDatabase) {
    OutOfMemoryBox();
    return;
  }
  m_lpDatabase->CreatePages();
}

void DLG_MAIN::OnDatabaseClosed() {
  if (g_StageEditState.m_bStageLoaded) g_Stage.Normalize();
  g_WndManager.ShowAll(TRUE);
  g_WndManager.EnableAll(TRUE);
  if (m_lpChipPalette && m_lpChipPalette->m_hWnd) m_lpChipPalette->FitHeight();
  RefreshPalette();
  OnPaint();
}

namespace {

MAP_EVENT_COMMANDS<DLG_MAIN, cStage, cEvent> StageEventCommands(DLG_MAIN* lpMain) {
  cStageEditState& s = g_StageEditState;
  DLG_EVENT* lpPalette = lpMain->m_lpEventPalette;
  return {lpMain, &g_Stage, &s.g_pEditEvent, &s.m_bClipValid, &s.m_ClipEvent, &s.m_bStageModified, nullptr,
          lpPalette ? &lpPalette->m_EventList : nullptr};
}

}  // namespace

void DLG_MAIN::CmdEventCut() { StageEventCommands(this).Cut(); }

void DLG_MAIN::CmdEventCopy() { StageEventCommands(this).Copy(); }

void DLG_MAIN::CmdEventPaste() { StageEventCommands(this).Paste(); }

void DLG_MAIN::CmdEventDelete() { StageEventCommands(this).Delete(); }

void DLG_MAIN::CmdWorldMap() { OpenWorldMapEditor(this); }

void DLG_MAIN::OnWorldMapClosed(BOOL bReturn) {
  if (!bReturn) return;
  g_ActiveEditor = 0;
  m_lpWndManager->ShowAll(TRUE);
  m_lpWndManager->EnableAll(TRUE);
  if (!g_StageEditState.m_bStageLoaded && m_lpChipPalette) m_lpChipPalette->Show(FALSE);
}

void DLG_MAIN::CmdStartEvent() {
  m_bStartEvent = 1;
  g_StageEditState.g_pEditEvent = &g_StartEvent;
  RunEventSettings();
  m_bStartEvent = 0;
  g_StageEditState.g_pEditEvent = nullptr;
}

void DLG_MAIN::CmdEventEdit() {
  cStageEditState& s = g_StageEditState;
  if (!s.g_pEditEvent) return;
  m_bStartEvent = 0;
  if (RunEventSettings()) s.m_bStageModified = 1;
}

// A default event at the cell the menu opened over, placed after OK.
void DLG_MAIN::CmdEventNew() {
  cStageEditState& s = g_StageEditState;
  const CURSOR_RECORD* c = g_EditorCursor.m_lpTop;
  int x = c->m_nCol, y = c->m_nRow;
  m_NewEvent = cEvent();
  m_NewEvent.m_nX = x;
  m_NewEvent.m_nY = y;
  m_bStartEvent = 0;
  s.g_pEditEvent = &m_NewEvent;
  if (RunEventSettings()) {
    g_Stage.PutEventAt(m_NewEvent, x, y);
    s.m_bStageModified = 1;
  }
  s.g_pEditEvent = nullptr;
}

// After OK the stage is normalised to its new size and the histories, which hold
// layers of the old size, are emptied.
void DLG_MAIN::CmdStageSettings() {
  DLG_STAGE* lpDlg = NewChild<DLG_STAGE>();
  if (!lpDlg) return;
  INT_PTR r = lpDlg->DoModal(RUN_DISABLE_ALL);
  delete lpDlg;
  if (r != 1) return;
  g_Stage.Normalize();
  AfterMapResize(ClearStageUndo);
}

void DLG_MAIN::CmdGroupPos() { RunGroupPosDialog(this); }

// Undo points and palettes.

void DLG_MAIN::SaveUndoPoint() {
  PushUndo(&g_StageEditState.m_Undo, g_Stage.m_Chips, g_Stage.m_PutEnemies, g_Stage.m_Events);
  g_StageEditState.m_Redo.Clear();
  ShowUndoStates();
}

void DLG_MAIN::OpenChipPalette() {
  if (g_StageEditState.m_bStageLoaded) CloseEventPalette();
  if (!g_StageEditState.m_bStageLoaded || m_lpChipPalette) return;
  SafeFree(&m_lpEnemyPalette);
  CreatePalette(&m_lpChipPalette);
}

// The enemy palette is a window of its own; opening it closes the others.
void DLG_MAIN::OpenEnemyPalette() {
  if (!g_StageEditState.m_bStageLoaded) return;
  SafeFree(&m_lpChipPalette);
  CloseEventPalette();
  if (!m_lpEnemyPalette) CreatePalette(&m_lpEnemyPalette);
}

// The event palette is a window of its own; opening it closes the other palettes.
void DLG_MAIN::OpenEventPalette() {
  if (!g_StageEditState.m_bStageLoaded) return;
  SafeFree(&m_lpChipPalette);
  SafeFree(&m_lpEnemyPalette);
  if (!m_lpEventPalette) CreatePalette(&m_lpEventPalette);
}

void DLG_MAIN::CloseEventPalette() {
  if (!m_lpEventPalette) return;
  if (g_StageEditState.m_bPaletteModified &&
      ShowMessageBox(m_hWnd, kPaletteChangedText, kSaveCaption, MB_YESNO) == IDYES)
    SaveEventPaletteReported();
  SafeFree(&m_lpEventPalette);
}

void DLG_MAIN::OpenModePalette() {
  static void (DLG_MAIN::*const kOpeners[EDIT_MODE_COUNT])() = {
      &DLG_MAIN::OpenChipPalette, &DLG_MAIN::OpenEnemyPalette, &DLG_MAIN::OpenEventPalette};
  (this->*kOpeners[g_StageEditState.m_nEditMode])();
}

void DLG_MAIN::RefreshPalette() {
  if (g_StageEditState.m_nEditMode == EDIT_MODE_CHIPS && m_lpChipPalette) m_lpChipPalette->OnPaint();
  if (g_StageEditState.m_nEditMode == EDIT_MODE_ENEMIES && m_lpEnemyPalette) m_lpEnemyPalette->Refresh();
}

void DLG_MAIN::ShowEditorWindows() {
  Show(TRUE);
  if (g_StageEditState.m_bStageLoaded && m_lpChipPalette) m_lpChipPalette->Show(TRUE);
  if (g_StageEditState.m_bStageLoaded && m_lpEventPalette) m_lpEventPalette->Show(TRUE);
  if (g_StageEditState.m_bStageLoaded && m_lpEnemyPalette) m_lpEnemyPalette->Show(TRUE);
}

void DLG_MAIN::HideEditorWindows() {
  Show(FALSE);
  if (m_lpChipPalette) m_lpChipPalette->Show(FALSE);
  if (m_lpEventPalette) m_lpEventPalette->Show(FALSE);
  if (m_lpEnemyPalette) m_lpEnemyPalette->Show(FALSE);
}

void DLG_MAIN::EnableEditorWindows(BOOL bEnable) {
  if (m_hWnd) EnableWindow(m_hWnd, bEnable);
  if (m_lpChipPalette && m_lpChipPalette->m_hWnd) EnableWindow(m_lpChipPalette->m_hWnd, bEnable);
  if (m_lpEventPalette && m_lpEventPalette->m_hWnd) EnableWindow(m_lpEventPalette->m_hWnd, bEnable);
  if (m_lpEnemyPalette && m_lpEnemyPalette->m_hWnd) EnableWindow(m_lpEnemyPalette->m_hWnd, bEnable);
}
