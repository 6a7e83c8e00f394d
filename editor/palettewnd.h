// What the map editors' floating palettes share: the window position kept in the
// editor settings, the keys they hand on to the stage editor, and the event
// palette window of both editors (EVENT_PALETTE_CLASS).
#pragma once
#include <windows.h>

#include "framework/ctrl_field.h"
#include "framework/ctrl_list.h"
#include "framework/window.h"

// Where a palette opens: at its position saved in window-position record nSlot,
// set up by its constructor (PlacePalette). Once its window has its size,
// PlaceSizedPalette moves it inside the work area: to the saved position or, with
// none saved, beside the window hBeside, right of it or, where the work area has
// no room there, left of it, nTopGap pixels below its top.
void PlacePalette(WND_CLASS* lpPalette, int nSlot);
void PlaceSizedPalette(WND_CLASS* lpPalette, int nSlot, HWND hBeside, int nTopGap);
// The window width of a palette made from dialog template nTemplate.
int PaletteTemplateWidth(HINSTANCE hInstance, int nTemplate);
// A map window with no saved place keeps room on its right for its palettes, the
// widest nPaletteWidth pixels wide: it moves left from where it opened as far as
// that needs, not past the work area's left edge.
void MakeRoomForPalettes(WND_CLASS* lpMapWnd, int nPaletteWidth);
// The window's position and client size into window-position record nSlot.
void StorePalettePos(HWND hWnd, int nSlot);
// Space (the next edit mode) and F5 (test play) go on to the stage editor.
void ForwardPaletteKey(WPARAM wParam, LPARAM lParam);

// Binds an event palette's list with the palette keys and popup menu (command set
// H) and makes line nLine current (line 0 when it lies outside); returns the menu.
template <class T>
HMENU AttachPaletteList(DLG_CLASS* lpDlg, CTRL_LIST_CLASS<T>* lpList, CTRL_LIST_INIT<T>* lpInit, int nLine) {
  lpList->Attach(lpDlg, lpInit);
  lpDlg->m_CtrlList.PushBack(lpList);
  lpDlg->AddAccelerator(lpList->m_hWnd, g_ListCmdSetH.m_nAccelId);
  lpList->SetCommandSet(&g_ListCmdSetH);
  if (nLine < 0 || nLine >= lpList->LineCount()) nLine = 0;
  lpList->SelectOnly(nLine, TRUE);
  return LoadMenuA(lpDlg->m_hInstance, MAKEINTRESOURCEA(g_ListCmdSetH.m_nMenuId));
}

// The brush of an event palette (STATE: the stage's or the world map's working
// state) from the list's current line: that palette event 1 by 1, or nothing on
// the append line.
template <class STATE, class T>
void SelectPaletteEvent(STATE* lpState, CTRL_LIST_CLASS<T>* lpList, const VECTOR_CLASS<T>& palette) {
  int nLine = lpList->m_nCurLine;
  lpState->m_nListRow = nLine;
  if (!lpList->IsElementLine(nLine)) {
    lpState->m_nSelIndex = -1;
    lpState->m_nBrushW = lpState->m_nBrushH = 0;
    return;
  }
  lpState->m_nSelIndex = nLine;
  lpState->m_PlaceEvent = palette.At(nLine);
  lpState->m_nBrushW = lpState->m_nBrushH = 1;
}

// An event palette (DLG_EVENT of the stage editor, DLG_WORLDEVENT of the
// world-map editor): the list of template events with its keys and popup menu,
// the check boxes of how events are placed and the count button. It keeps its
// place in window-position record m_nPosSlot and stays open while its mode lasts.
template <class EVENT>
class EVENT_PALETTE_CLASS : public DLG_CLASS {
 public:
  CTRL_LIST_CLASS<EVENT> m_EventList;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;

  ~EVENT_PALETTE_CLASS() override {
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    if (m_hMenu) DestroyMenu(m_hMenu);
  }
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    int r = BaseProc(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
      case WM_CONTEXTMENU:
        TrackListMenuAt(this, &m_EventList, m_hMenu, lParam);
        return 1;
      case WM_DESTROY:
        StorePalettePos(hWnd, m_nPosSlot);
        return 1;
      case WM_CLOSE:
        return 1;
      case WM_KEYDOWN:
        if (OnPaletteKey(wParam, lParam)) return 1;
        break;
    }
    return r;
  }

 protected:
  // Opens beside its map window lpParent when no place was saved; nCountId: the
  // count button.
  EVENT_PALETTE_CLASS(int nTemplate, WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, int nPosSlot,
                      WORD nCountId)
      : DLG_CLASS(nTemplate, lpParent, 1, lpManager), m_nPosSlot(nPosSlot) {
    SetLayout(0, 0, 100, 100, 640, 480, 0, FALSE, FALSE, 0, 0, 0);
    PlacePalette(this, nPosSlot);
    m_Button.Resize(1);
    m_Button[0].m_Init = {nCountId};
  }

  // The current line became another one, or it was double-clicked.
  virtual void OnLineChosen() = 0;
  virtual void Edit() = 0;
  // A key the palette hands on; 1 when it did (the palette may be gone then).
  virtual int OnPaletteKey(WPARAM, LPARAM) { return 0; }

  // The window beside its map window when no place was saved; the list bound to
  // *lpInit with line nLine current, the check boxes and the count button bound
  // and shown.
  void AttachControls(CTRL_LIST_INIT<EVENT>* lpInit, int nLine) {
    PlaceSizedPalette(this, m_nPosSlot, m_hParentWnd, 10);
    m_hMenu = AttachPaletteList(this, &m_EventList, lpInit, nLine);
    RegisterCtrls(&m_Check);
    RegisterCtrls(&m_Button);
    DataToCtrlAll();
    m_EventList.Redraw();
  }
  // A notification of the list: a new selection is read, a double click edits.
  void OnListNotify(WORD nCode) {
    if (nCode == LBN_SELCHANGE) {
      m_EventList.ReadSelection();
      OnLineChosen();
    } else if (nCode == LBN_DBLCLK) {
      Edit();
    }
  }

  HMENU m_hMenu = nullptr;
  int m_nPosSlot;
};
