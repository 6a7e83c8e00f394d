// The window base of the two map editors (DLG_MAIN and DLG_WORLDMAP): the map
// view with its scroll bars, the undo, redo and edit-mode states of menu and tool
// bar, the popup menu of placed events, the command table and the creation of the
// floating palettes and dialogs.
#pragma once
#include <new>

#include "base/log.h"
#include "framework/cursor.h"
#include "framework/window.h"
#include "model/serial.h"

extern CURSOR_CLASS g_EditorCursor;

class MAP_EDITOR_CLASS : public DLG_CLASS {
 public:
  int m_nScrollX = 0, m_nScrollY = 0;  // first visible column and row
  HMENU m_hContextMenuBar = nullptr;
  HMENU m_hContextMenu = nullptr;  // sub-menu 0 of the popup menu

  virtual void SaveUndoPoint() = 0;
  virtual void UpdateUndoButtons() = 0;
  virtual void UpdateUndoMenu() = 0;
  virtual void RefreshPalette() = 0;
  virtual void OnMapMouse(UINT uMsg) = 0;
  virtual void UpdateCommandStates() = 0;  // menu items and tool-bar buttons
  // The map layers into the view's image; 0 when there is no map to draw (no
  // grid and cursor then).
  virtual int DrawMap(DIB_CLASS* lpDib) = 0;
  virtual void DrawCursor(DIB_CLASS* lpDib) = 0;

 protected:
  // lpnMapWidth and lpnMapHeight: the map's size in cells; lpbModified: its
  // modified flag.
  MAP_EDITOR_CLASS(int nTemplate, WND_CLASS* lpParent, int nKind, WND_MANAGER_CLASS* lpManager,
                   const int* lpnMapWidth, const int* lpnMapHeight, int* lpbModified);
  ~MAP_EDITOR_CLASS() override;

  virtual int AskClear(const char* lpText) = 0;
  virtual void CreateBars() = 0;
  // Runs once the map view is attached, before the window counts as initialised.
  virtual void OnViewReady() {}

  // The window's bars, command states and map view, accelerators and the popup
  // menu (sub-menu 0 of nContextMenuId), bound controls; the window counts as
  // initialised from here on.
  void InitMapWindow(int nContextMenuId);
  // Status bar (simple mode), menu nMenuId and an empty tool bar.
  void CreateMapBars(const char* lpStatusText, int nStatusId, int nMenuId, int nToolBarId);
  // The standard-image buttons: nLead buttons, then save, undo and redo, each
  // group followed by a separator.
  void AddStandardButtons(const TOOL_BUTTON* lpLead, int nLead);
  void SetMenuEnabled(WORD nId, BOOL bEnable);
  void SetButtonState(WORD nId, BYTE nState);
  void ShowUndoButtons(int nUndo, int nRedo);
  void ShowUndoMenu(int nUndo, int nRedo);
  void ShowUndoStates();  // UpdateUndoButtons and UpdateUndoMenu
  // The check mark on the menu item of nMode, of nModes items lpIds.
  void CheckModeMenu(const WORD* lpIds, int nModes, int nMode);
  // The button of nMode pressed and the others up; all of them disabled without
  // bEnabled.
  void ShowModeButtons(const WORD* lpIds, int nModes, int nMode, BOOL bEnabled);
  void LayoutView();
  // The map, grid and cursor drawn and shown; the cursor cell in the status bar.
  void PaintMap();
  // The pen of the cursor frame: the pick colour while a brush is picked.
  static void SetCursorPen(DIB_CLASS* lpDib, bool bPicking);
  // The cell the map cursor stands on (the top record of g_EditorCursor).
  static CURSOR_RECORD* Cursor() { return g_EditorCursor.m_lpTop; }
  // WM_SIZE, the scroll bars and the mouse over the map; 0 for other messages.
  int OnViewMessage(UINT uMsg);
  // The popup menu over the cursor cell: the event commands by bHit, paste by
  // bClip. A chosen command runs at once, on the cursor record pushed here, so its
  // cell is the one the menu opened over; a menu left without a command drops the
  // record too.
  void TrackEventMenu(bool bHit, bool bClip);
  // Runs the row of nId in a command table (rows with m_nId, m_bContextMenu and
  // m_lpfnRun) when bMayRun(row) allows it. A command of the popup menu then
  // drops the cursor record the menu pushed.
  template <class T, class E, size_t N, class F>
  void RunCommand(T* lpWnd, const E (&table)[N], WORD nId, F bMayRun) {
    for (const E& e : table) {
      if (e.m_nId != nId) continue;
      if (bMayRun(e)) (lpWnd->*e.m_lpfnRun)();
      if (e.m_bContextMenu) g_EditorCursor.Pop(2);
      return;
    }
  }
  // Reads lpPath into lpMap; a file that cannot be read leaves the map as it was
  // (the load may have changed it already, so it comes back from a copy) and is
  // reported: 0.
  template <class MAP>
  static int LoadKeepingOld(MAP* lpMap, const char* lpPath) {
    MAP kept;
    kept.Copy(lpMap);
    if (lpMap->LoadFromFile(lpPath)) return 1;
    lpMap->Copy(&kept);
    ShowLoadError(lpPath);
    return 0;
  }
  // An edit-mode command: the mode through lpfnSetMode, the focus back here.
  void SelectMode(void (*lpfnSetMode)(int), int nMode);
  // A child window of class D on this window and its manager; null after the
  // out-of-memory box.
  template <class D>
  D* NewChild() {
    D* lpChild = new (std::nothrow) D(this, m_lpWndManager);
    if (!lpChild) OutOfMemoryBox();
    return lpChild;
  }
  // A floating palette created and shown modeless.
  template <class P>
  void CreatePalette(P** lppPalette) {
    *lppPalette = NewChild<P>();
    if (*lppPalette) (*lppPalette)->CreateModeless(0, TRUE);
  }
  // The question (AskClear); on Yes an undo point, lpfnClear, and the map is
  // modified.
  template <class F>
  void ClearAfterQuestion(const char* lpText, F lpfnClear) {
    if (!AskClear(lpText)) return;
    SaveUndoPoint();
    lpfnClear();
    *m_lpbModified = 1;
  }
  // After the map's size changed: the view laid out, the palette refreshed, the
  // histories (of the old size) emptied by lpfnClearUndo, the map modified.
  void AfterMapResize(void (*lpfnClearUndo)());

  const int* m_lpnMapWidth;
  const int* m_lpnMapHeight;
  int* m_lpbModified;
};
