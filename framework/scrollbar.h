// Scroll-bar control and the per-window mouse-button state.
#pragma once
#include <windows.h>

#include "framework/ctrl.h"

// Mouse state of one window for one pass (WND_CLASS::UpdateMouse fills it).
struct MOUSE_STATE {
  int m_nX = 0, m_nY = 0;  // drawing-area coordinates
  int m_nMask = 7;         // 1 read states, 2 press edges, 4 release edges
  int m_bLDown = 0, m_bRDown = 0;
  int m_bLPress = 0, m_bRPress = 0;      // pressed in this pass
  int m_bLRelease = 0, m_bRRelease = 0;  // released in this pass
};

// Reads the buttons into the record. A press is reported once, to the first
// window that updates while the button is down (the latches are program-wide).
void UpdateMouseButtons(MOUSE_STATE* lpState, BYTE nMask);

struct CTRL_SCROLL_INIT {
  WORD m_nId;
  HWND* m_phBarWnd;  // window whose own bar this is, or null for a scroll-bar control
  int m_nBar;        // SB_HORZ or SB_VERT of that window
  int m_nReserved;
  int m_nMin, m_nMax, m_nPage;
  int m_bRedraw;
};

// A scroll-bar control of a dialog, or a window's own bar. A right-button release
// on the control opens no menu.
class CTRL_SCROLL_CLASS : public CTRL_CLASS {
 public:
  typedef CTRL_SCROLL_INIT INIT;
  HWND* m_phBarWnd = nullptr;
  int m_nBar = 0;
  int m_nReserved = 0;
  int m_nMin = 0, m_nMax = 0, m_nPage = 0;
  int m_bRedraw = 0;

  CTRL_SCROLL_CLASS() : CTRL_CLASS(CTRL_TYPE_SCROLL) {}
  CTRL_SCROLL_CLASS(const CTRL_SCROLL_CLASS&) = default;
  CTRL_SCROLL_CLASS& operator=(const CTRL_SCROLL_CLASS&) = default;

  int Create(DLG_CLASS* lpOwner, const INIT* lpInit);
  // Applies a scroll code when lParam is this bar; TRUE when the position changed.
  BOOL OnScrollCode(WORD nCode, HWND hBar);
  void SetScrollPos(int nPos);
  int Step(int nDelta);         // position after the step, as the system kept it
  BOOL ScrollBy(int nDelta);    // TRUE when the position changed
  int GetPos();
  void SetRange(int nMin, int nMax);
  void SetPage(int nPage);

  static LRESULT CALLBACK SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

 private:
  // The bar the operations work on: the control itself, or the bound window's bar.
  HWND BarWindow(int* lpBar) const;
  int ReadPos();
  void WritePos(int nPos);
};
