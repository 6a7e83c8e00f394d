#include "editor/worldmap.h"

#include <algorithm>

#include "base/log.h"
#include "editor/app.h"
#include "editor/dlgmain.h"
#include "editor/editorbars.h"
#include "editor/palettewnd.h"
#include "editor/savefailure.h"
#include "editor/stagemap.h"
#include "editor/worldchip.h"
#include "editor/worldevent.h"
#include "editor/worldeventset.h"
#include "editor/worldmapset.h"
#include "framework/cursor.h"
#include "model/globals.h"
#include "model/savedalone.h"
#include "resources/editor/worldmap_rc.h"

DLG_WORLDMAP* g_pDlgWorldMap = nullptr;
extern CURSOR_CLASS g_EditorCursor;

namespace {

const DWORD kWorldMapStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

const WORD kModeMenu[WORLD_MODE_COUNT] = {IDM_MODE_CHIPS, IDM_MODE_EVENTS};
const WORD kModeButtons[WORLD_MODE_COUNT] = {IDM_WORLD_TOOL_CHIPS, IDM_WORLD_TOOL_EVENTS};

const char kWorldMapChangedText[] = "ワールドマップが変更された可能性があります。\n保存しますか？";

}  // namespace

const DLG_WORLDMAP::COMMAND_ENTRY DLG_WORLDMAP::s_Commands[] = {
    {IDM_SAVE, 0, &DLG_WORLDMAP::CmdSave},
    {IDM_KEY_SAVE, 0, &DLG_WORLDMAP::CmdSave},
    {IDM_WORLD_SAVE_CLOSE, 0, &DLG_WORLDMAP::CmdSaveAndClose},
    {IDM_CLOSE, 0, &DLG_WORLDMAP::CmdClose},
    {IDM_UNDO, 0, &DLG_WORLDMAP::CmdUndo},
    {IDM_KEY_UNDO, 0, &DLG_WORLDMAP::CmdUndo},
    {IDM_REDO, 0, &DLG_WORLDMAP::CmdRedo},
    {IDM_KEY_REDO, 0, &DLG_WORLDMAP::CmdRedo},
    {IDM_MODE_CHIPS, 0, &DLG_WORLDMAP::CmdModeChips},
    {IDM_WORLD_TOOL_CHIPS, 0, &DLG_WORLDMAP::CmdModeChips},
    {IDM_MODE_EVENTS, 0, &DLG_WORLDMAP::CmdModeEvents},
    {IDM_WORLD_TOOL_EVENTS, 0, &DLG_WORLDMAP::CmdModeEvents},
    {IDM_CLEAR_CHIPS, 0, &DLG_WORLDMAP::CmdClearChips},
    {IDM_CLEAR_EVENTS, 0, &DLG_WORLDMAP::CmdClearEvents},
    {IDM_WORLD_SETTINGS, 0, &DLG_WORLDMAP::CmdSettings},
    {IDM_EVENT_CUT, 1, &DLG_WORLDMAP::CmdEventCut},
    {IDM_EVENT_COPY, 1, &DLG_WORLDMAP::CmdEventCopy},
    {IDM_EVENT_PASTE, 1, &DLG_WORLDMAP::CmdEventPaste},
    {IDM_EVENT_DELETE, 1, &DLG_WORLDMAP::CmdEventDelete},
    {IDM_EVENT_EDIT, 1, &DLG_WORLDMAP::CmdEventEdit},
    {IDM_EVENT_NEW, 1, &DLG_WORLDMAP::CmdEventNew},
};

DLG_WORLDMAP::DLG_WORLDMAP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : MAP_EDITOR_CLASS(IDD_WORLDMAP, lpParent, 1, lpManager, &g_WorldMap.m_nWidth, &g_WorldMap.m_nHeight,
                       &g_StageEditState.m_bWorldMapModified) {
  SetClassProc<DLG_WORLDMAP>();
  int nWidth = 640, nHeight = 480;
  if (!RestoreSavedPlacement(this, g_EditConfig.m_WndPos[WNDPOS_WORLDMAP], &nWidth, &nHeight) && lpParent &&
      lpParent->m_hWnd) {
    POINT pt = {0, 0};
    lpParent->GetPos(&pt);
    m_nRestoreX = pt.x;
    m_nRestoreY = pt.y;
  }
  SetLayout(nWidth, nHeight, 192, 160, 640, 480, kWorldMapStyle, TRUE, TRUE, 1, 0, 3);
  m_Picture.m_Init = {IDC_WORLDMAP_PICTURE, GetMaxWidth(), GetMaxHeight(), -1, -1};
  g_StageEditState.m_bWorldMapModified = 0;
}

DLG_WORLDMAP::~DLG_WORLDMAP() { FreePalettes(); }

void DLG_WORLDMAP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  if (!g_EditConfig.m_WndPos[WNDPOS_WORLDMAP].m_bSaved)
    MakeRoomForPalettes(this,
                        std::max(CHIP_PALETTE_CLASS::WindowWidth(), PaletteTemplateWidth(m_hInstance, IDD_WORLDEVENT)));
  InitMapWindow(IDR_WORLDMAP_CONTEXT);
}

void DLG_WORLDMAP::UpdateCommandStates() {
  UpdatePaletteMenu();
  UpdatePaletteButtons();
  UpdateUndoMenu();
  UpdateUndoButtons();
}

void DLG_WORLDMAP::OnViewReady() { OpenChipPalette(); }

void DLG_WORLDMAP::CreateBars() {
  CreateMapBars("", IDC_WORLDMAP_STATUS, IDR_WORLDMAP_MENU, IDC_WORLDMAP_TOOLBAR);
  TOOL_BUTTON palettes[] = {
      MakeToolButton(0, IDM_WORLD_TOOL_CHIPS, BTNS_CHECKGROUP, "マップチップパレット"),
      MakeToolButton(1, IDM_WORLD_TOOL_EVENTS, BTNS_CHECKGROUP, "イベントパレット"),
  };
  AddStandardButtons(nullptr, 0);
  AddToolBitmap(palettes, ARRAYSIZE(palettes), "e_image\\ToolBar_WorldPalette.bmp");
}

void DLG_WORLDMAP::UpdateUndoButtons() {
  ShowUndoButtons(g_WorldMapEditState.m_Undo.Size(), g_WorldMapEditState.m_Redo.Size());
}

void DLG_WORLDMAP::UpdateUndoMenu() {
  ShowUndoMenu(g_WorldMapEditState.m_Undo.Size(), g_WorldMapEditState.m_Redo.Size());
}

void DLG_WORLDMAP::UpdatePaletteMenu() { CheckModeMenu(kModeMenu, WORLD_MODE_COUNT, g_WorldMapEditState.m_nEditMode); }

void DLG_WORLDMAP::UpdatePaletteButtons() {
  ShowModeButtons(kModeButtons, WORLD_MODE_COUNT, g_WorldMapEditState.m_nEditMode, TRUE);
}

LRESULT DLG_WORLDMAP::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = BaseProc(hWnd, uMsg, wParam, lParam);
  if (IsRightClicked() && g_WorldMapEditState.m_nEditMode == WORLD_MODE_EVENTS) OpenContextMenu();
  switch (uMsg) {
    case WM_SYSCOMMAND:
      // The window closes only through its menu.
      if ((wParam & 0xFFF0) == SC_CLOSE) return 1;
      return r ? 1 : 0;
    case WM_CLOSE:
      if (QuerySave()) End(0);
      return 1;
    case WM_DESTROY: {
      RECT rc;
      ::GetWindowRect(hWnd, &rc);
      g_EditConfig.m_WndPos[WNDPOS_WORLDMAP].Set(rc.left, rc.top, m_rcView.w, m_rcView.h);
      g_EditConfig.SaveToFile(SavedAlonePath(ALONE_EDIT_CONFIG).c_str());
      ClearWorldMapUndo();
      if (g_pDlgMain) g_pDlgMain->OnWorldMapClosed(TRUE);
      return 1;
    }
    case WM_KEYDOWN:
      if (wParam != VK_SPACE) return r ? 1 : 0;
      ToggleWorldMapMode();
      SetFocus(hWnd);
      break;
    default:
      if (!OnViewMessage(uMsg) && !r) return 0;
  }
  OnPaint();
  return 1;
}

// The popup menu of the events mode over the cell of the right click; the command
// runs at once, on the cursor record pushed here.
void DLG_WORLDMAP::OpenContextMenu() {
  if (!m_hContextMenu) return;
  cWorldMapEditState& s = g_WorldMapEditState;
  s.m_lpHitEvent = g_WorldMap.FindEventAt(Cursor()->m_nCol, Cursor()->m_nRow);
  EnableMenuItem(m_hContextMenu, IDM_EVENT_NEW, MF_BYCOMMAND | MF_ENABLED);
  TrackEventMenu(s.m_lpHitEvent != nullptr, s.m_bClipValid != 0);
}

void DLG_WORLDMAP::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  RunCommand(this, s_Commands, LOWORD(wParam), [](const COMMAND_ENTRY&) { return true; });
}

// Saving and closing.

int DLG_WORLDMAP::Save() { return SaveProjectTableAlone(&g_WorldMap, g_ProjectPaths[PP_WORLDMAP]); }

// No reads the file back; when that fails the map stays as it was and so does
// the window.
int DLG_WORLDMAP::QuerySave() {
  if (!g_StageEditState.m_bWorldMapModified) return 1;
  int r = ShowMessageBox(m_hWnd, kWorldMapChangedText, "保存確認", MB_YESNOCANCEL);
  if (r == IDCANCEL) return 0;
  if (r == IDYES) {
    if (!Save()) return 0;
    g_StageEditState.m_bWorldMapModified = 0;
    return 1;
  }
  return LoadKeepingOld(&g_WorldMap, g_ProjectPaths[PP_WORLDMAP]);
}

void DLG_WORLDMAP::CmdSave() {
  if (Save()) g_StageEditState.m_bWorldMapModified = 0;
}

void DLG_WORLDMAP::CmdSaveAndClose() {
  Save();
  SendMessageA(m_hWnd, WM_CLOSE, 0, 0);
}

void DLG_WORLDMAP::CmdClose() { SendMessageA(m_hWnd, WM_CLOSE, 0, 0); }

// Undo.

void DLG_WORLDMAP::SaveUndoPoint() {
  g_WorldMapEditState.PushUndo();
  ShowUndoStates();
}

void DLG_WORLDMAP::CmdUndo() {
  g_WorldMapEditState.Undo();
  AfterHistoryStep();
}

void DLG_WORLDMAP::CmdRedo() {
  g_WorldMapEditState.Redo();
  AfterHistoryStep();
}

void DLG_WORLDMAP::AfterHistoryStep() {
  ShowUndoStates();
  g_StageEditState.m_bWorldMapModified = 1;
}

// Modes and palettes.

void DLG_WORLDMAP::CmdModeChips() { SelectMode(SetWorldMapMode, WORLD_MODE_CHIPS); }

void DLG_WORLDMAP::CmdModeEvents() { SelectMode(SetWorldMapMode, WORLD_MODE_EVENTS); }

void DLG_WORLDMAP::FreePalettes() {
  SafeFree(&m_lpChipPalette);
  SafeFree(&m_lpEventPalette);
}

void DLG_WORLDMAP::OpenChipPalette() {
  if (m_lpChipPalette) return;
  FreePalettes();
  CreatePalette(&m_lpChipPalette);
}

void DLG_WORLDMAP::OpenEventPalette() {
  if (m_lpEventPalette) return;
  FreePalettes();
  CreatePalette(&m_lpEventPalette);
}

void DLG_WORLDMAP::OpenModePalette() {
  static void (DLG_WORLDMAP::*const kOpeners[WORLD_MODE_COUNT])() = {&DLG_WORLDMAP::OpenChipPalette,
                                                                     &DLG_WORLDMAP::OpenEventPalette};
  (this->*kOpeners[g_WorldMapEditState.m_nEditMode])();
}

void DLG_WORLDMAP::RefreshPalette() {
  if (g_WorldMapEditState.m_nEditMode == WORLD_MODE_CHIPS && m_lpChipPalette) m_lpChipPalette->OnPaint();
  if (g_WorldMapEditState.m_nEditMode == WORLD_MODE_EVENTS && m_lpEventPalette && m_lpEventPalette->m_hWnd)
    m_lpEventPalette->Refresh();
}

void DLG_WORLDMAP::ShowWithPalettes(bool bShow) {
  Show(bShow);
  if (m_lpChipPalette && m_lpChipPalette->m_hWnd) m_lpChipPalette->Show(bShow);
  if (m_lpEventPalette && m_lpEventPalette->m_hWnd) m_lpEventPalette->Show(bShow);
}

void DLG_WORLDMAP::EnableWithPalettes(bool bEnable) {
  Enable(bEnable);
  if (m_lpChipPalette && m_lpChipPalette->m_hWnd) m_lpChipPalette->Enable(bEnable);
  if (m_lpEventPalette && m_lpEventPalette->m_hWnd) m_lpEventPalette->Enable(bEnable);
}

// Clearing and settings.

int DLG_WORLDMAP::AskClear(const char* lpText) {
  return ShowMessageBox(m_hWnd, lpText, "データクリアの確認", MB_YESNO) == IDYES;
}

void DLG_WORLDMAP::CmdClearChips() {
  ClearAfterQuestion("全てのマップチップをクリアしますか？", [] { g_WorldMap.ClearChips(); });
}

void DLG_WORLDMAP::CmdClearEvents() {
  ClearAfterQuestion("全てのイベントをクリアしますか？", [] { g_WorldMap.m_Events.Clear(); });
}

void DLG_WORLDMAP::CmdSettings() {
  DLG_WORLDMAP_SET* lpDlg = NewChild<DLG_WORLDMAP_SET>();
  if (!lpDlg) return;
  ShowWithPalettes(false);
  EnableWithPalettes(false);
  if (lpDlg->DoModal(0) == 1) {
    g_WorldMap.Normalize();
    AfterMapResize(ClearWorldMapUndo);
  }
  delete lpDlg;
  ShowWithPalettes(true);
  EnableWithPalettes(true);
  SetActiveWindow(m_hWnd);
}

// Popup commands on the cell of the right click.

void DLG_WORLDMAP::AssignFreeStageNumbers(cWorldEvent* lpEvent, int x, int y) {
  if (g_EditConfig.m_bWorldAutoStageNo) g_WorldMap.AssignStageIds(*lpEvent, g_WorldMap.FindEventAt(x, y));
}

MAP_EVENT_COMMANDS<DLG_WORLDMAP, cWorldMap, cWorldEvent> DLG_WORLDMAP::EventCommands() {
  cWorldMapEditState& s = g_WorldMapEditState;
  return {this, &g_WorldMap, &s.m_lpHitEvent, &s.m_bClipValid, &s.m_ClipEvent, &g_StageEditState.m_bWorldMapModified,
          &DLG_WORLDMAP::AssignFreeStageNumbers, m_lpEventPalette ? &m_lpEventPalette->m_EventList : nullptr};
}

void DLG_WORLDMAP::CmdEventCut() { EventCommands().Cut(); }

void DLG_WORLDMAP::CmdEventCopy() { EventCommands().Copy(); }

void DLG_WORLDMAP::CmdEventPaste() { EventCommands().Paste(); }

void DLG_WORLDMAP::CmdEventDelete() { EventCommands().Delete(); }

// The event dialog on the placed event the menu opened over.
void DLG_WORLDMAP::CmdEventEdit() {
  cWorldEvent* lpHit = g_WorldMapEditState.m_lpHitEvent;
  if (lpHit && RunWorldEventDialog(this, lpHit, 0)) g_StageEditState.m_bWorldMapModified = 1;
}

// A default event for the cell, placed there after the dialog's OK.
void DLG_WORLDMAP::CmdEventNew() {
  const CURSOR_RECORD* c = Cursor();
  int x = c->m_nCol, y = c->m_nRow;
  m_WorkEvent.InitDefault();
  m_WorkEvent.m_nX = x;
  m_WorkEvent.m_nY = y;
  AssignFreeStageNumbers(&m_WorkEvent, x, y);
  if (!RunWorldEventDialog(this, &m_WorkEvent, 1)) return;
  g_WorldMap.PutEventAt(m_WorkEvent, x, y);
  g_StageEditState.m_bWorldMapModified = 1;
}

// Opening from the stage editor.

void OpenWorldMapEditor(WND_CLASS* lpParent) {
  g_WorldMapEditState.Reset();
  SafeFree(&g_pDlgWorldMap);
  g_pDlgWorldMap = new (std::nothrow) DLG_WORLDMAP(lpParent, &g_WndManager);
  if (!g_pDlgWorldMap) {
    OutOfMemoryBox();
    return;
  }
  g_pDlgWorldMap->CreateModeless(RUN_HIDE_ALL | RUN_DISABLE_ALL, TRUE);
  g_ActiveEditor = 2;
}

void FreeWorldMapEditor() { SafeFree(&g_pDlgWorldMap); }
