// Window, dialog and property-sheet classes and the window manager.
//
// Every window of the editor is an object derived from WND_CLASS whose virtual
// operations receive its messages. A window procedure cannot be a member, so each
// window class D has one static procedure, StaticProc<D>, and one live object,
// LIVE_WND<D>::s_pInstance; the constructor of D calls SetClassProc<D>() to become
// that object. The pointer is cleared when the object's window is destroyed and
// when the object is deleted, so no message ever reaches a deleted object; running
// the window again (DoModal, CreateModeless, a sheet's Run) claims it anew. While
// two objects of one class live, the one constructed (or run) last takes the
// messages of both windows.
//
// A dialog binds its controls to fields (framework/ctrl.h): the constructor fills
// the binding records, OnInitDialog registers them and shows the fields
// (DataToCtrlAll), OK stores them back (CtrlToDataAll, then End(1)), Cancel ends
// with End(0) and stores nothing.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <functional>
#include <list>
#include <string>
#include <type_traits>

#include "base/util.h"
#include "framework/ctrl.h"
#include "framework/dib.h"
#include "framework/keyhook.h"
#include "framework/scrollbar.h"

class WND_CLASS;
class DLG_CLASS;
class PROP_CLASS;
class WND_MANAGER_CLASS;

// Drawing area of a window: client coordinates of its origin, and its size.
struct VIEW_AREA {
  int x, y, w, h;
};

// Tool-bar button with its tool-tip text.
struct TOOL_BUTTON {
  TBBUTTON m_Button;
  const char* m_lpTip;
};

struct ACCEL_ENTRY {
  HACCEL m_hAccel;
  HWND m_hTarget;  // the window itself, or one of its controls
};

// The live object of window class D.
template <class D>
struct LIVE_WND {
  static inline WND_CLASS* s_pInstance = nullptr;
};

class WND_CLASS {
 public:
  int m_nKind = 0;  // 0 plain window, 1 dialog, 2 property-sheet page
  HWND m_hWnd = nullptr;
  HINSTANCE m_hInstance = nullptr;
  WORD m_nTemplateId = 0;
  HWND m_hParentWnd = nullptr;
  HWND m_hSheetWnd = nullptr;  // pages: the sheet window
  WNDPROC m_lpfnProc = nullptr;  // the class's static procedure
  WND_CLASS* m_lpSelf = nullptr;  // set once a modeless dialog is listed by the window manager
  WND_MANAGER_CLASS* m_lpWndManager = nullptr;
  DIB_CLASS m_PaintDib;  // what the window shows
  DIB_CLASS m_BackDib;   // off-screen drawing
  int m_nPosX = 0, m_nPosY = 0;  // window position on the screen
  VIEW_AREA m_rcView = {0, 0, 0, 0};
  MOUSE_STATE m_Mouse;
  int m_nMouseScreenX = 0, m_nMouseScreenY = 0;  // where popup menus open
  MOUSE_STATE m_PrevMouse;
  int m_bRightClickArmed = 0;
  RECT m_rcInitClient = {0, 0, 0, 0};  // drawing size asked for by SetLayout
  RECT m_rcClient = {0, 0, 0, 0};
  RECT m_rcMin = {0, 0, 0, 0};  // right, bottom: minimum client size
  RECT m_rcMax = {0, 0, 0, 0};  // right, bottom: maximum client size
  RECT m_rcWindow = {0, 0, 0, 0};  // right, bottom: whole window size
  DWORD m_dwStyle = 0;
  int m_bHasMenu = 0;
  int m_bHasToolBar = 0;
  int m_nStatusBar = 0;  // 1 shown
  int m_nLayoutReserved = 0;
  int m_nScrollBars = 0;  // bit 0 own horizontal bar, bit 1 own vertical bar
  HWND m_hToolBar = nullptr;
  HWND m_hStatusBar = nullptr;
  // Frame (caption, menu, borders) and inner (tool bar, status bar, own bars) extras.
  int m_nFrameW = 0, m_nFrameH = 0, m_nFrameL = 0, m_nFrameR = 0, m_nFrameT = 0, m_nFrameB = 0;
  int m_nInnerW = 0, m_nInnerH = 0, m_nInnerL = 0, m_nInnerR = 0, m_nInnerT = 0, m_nInnerB = 0;
  HMENU m_hPopupMenu = nullptr;
  std::list<ACCEL_ENTRY> m_AccelList;
  int m_bInit = 0;        // the window finished its start-up
  int m_bLayoutDone = 0;  // the first layout after the bars exist has run
  int m_bInCommand = 0;   // a WM_COMMAND is being handled
  std::string m_strName;  // for the message trace
  int m_bTrace = 0;
  int m_nRestoreX = -1000, m_nRestoreY = -1000;  // explicit position; -1000 none
  CTRL_CLASS* m_lpPlaceCtrl = nullptr;
  WND_CLASS* m_lpPlaceWnd = nullptr;
  int m_bPlaceCentre = 0;
  WND_CLASS** m_lppInstance = nullptr;  // the class's live-object pointer
  HWND m_hOwnWnd = nullptr;             // the window this object created

  WND_CLASS() {}
  WND_CLASS(CTRL_CLASS* lpPlaceCtrl, BOOL bCentre) : m_lpPlaceCtrl(lpPlaceCtrl), m_bPlaceCentre(bCentre) {}
  WND_CLASS(WND_CLASS* lpPlaceWnd, BOOL bCentre) : m_lpPlaceWnd(lpPlaceWnd), m_bPlaceCentre(bCentre) {}
  WND_CLASS(const WND_CLASS&) = delete;
  WND_CLASS& operator=(const WND_CLASS&) = delete;
  virtual ~WND_CLASS();

  virtual void OnIdle() {}
  virtual void OnCommand(WPARAM wParam, LPARAM lParam) {}
  virtual void OnMouseMove(WPARAM wParam, LPARAM lParam) {}
  virtual void OnLButtonDown(WPARAM wParam, LPARAM lParam) {}
  virtual void OnRButtonDown(WPARAM wParam, LPARAM lParam) {}
  virtual void OnLButtonDblClk(WPARAM wParam, LPARAM lParam) {}
  virtual void OnRButtonDblClk(WPARAM wParam, LPARAM lParam) {}
  virtual void OnLButtonUp(WPARAM wParam, LPARAM lParam) {}
  virtual void OnRButtonUp(WPARAM wParam, LPARAM lParam) {}
  virtual LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) { return 0; }
  // 1 when the message was handled here.
  virtual int BaseProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  virtual void RedrawList() {}
  virtual void OnPaint() {}

  // Makes this object the live one of class D and gives the window D's procedure.
  template <class D>
  void SetClassProc();
  void ClaimInstance();
  void ReleaseInstance();

  void SetTemplate(WORD nTemplateId, HWND hParent, WND_MANAGER_CLASS* lpManager);
  void SetLayout(int nClientW, int nClientH, int nMinW, int nMinH, int nMaxW, int nMaxH, DWORD dwStyle,
                 BOOL bHasMenu, BOOL bHasToolBar, int nStatusBar, int nReserved, int nScrollBars);
  int RecalcLayout();  // drawing width
  void GetMinMaxInfo(MINMAXINFO* lpInfo);
  int GetMaxWidth();
  int GetMaxHeight();
  void GetPos(POINT* lpPos);
  void GetClientRect(RECT* lpRect);
  void Move(int x, int y);
  void CenterOnDesktop();  // same size, centred on the desktop window
  void SetClientSize(int x, int y, int nWidth, int nHeight);
  void ResizeClient(int nWidth, int nHeight);
  void ReadStyle();
  void AddStyle(DWORD dwBits);
  void RemoveStyle(DWORD dwBits);
  void Enable(BOOL bEnable);  // through WS_DISABLED directly
  void Show(BOOL bShow);
  void Place();
  BOOL UpdateMouse(BOOL bAnywhere, BYTE nMask);
  BOOL IsRightClicked();
  // Opens the menu at the pointer; with TPM_RETURNCMD in uFlags the chosen command
  // comes back (0: none) instead of being posted.
  UINT TrackPopup(HMENU hMenu, UINT uFlags = 0);
  void AddToolButtons(TOOL_BUTTON* lpButtons, int nCount);
  int AddToolBitmap(TOOL_BUTTON* lpButtons, int nCount, const char* lpBitmapFile);
  void AddToolTip(TOOL_BUTTON* lpButton, int nIndex);
  void AddAccelerator(HWND hTarget, WORD nId);
  void PresentBackBuffer();
  int GetToolBarHeight();
  int GetStatusBarHeight();

 protected:
  // This window (or, for a page, its sheet) is the active window.
  BOOL IsActiveWindow();
  // For a page: it is the page the active sheet shows; else the window is active.
  BOOL IsCurrentWindow();
};

// The procedure of window class D: messages go to D's live object. Without one a
// dialog answers FALSE and a plain window gets the default handling.
template <class D>
LRESULT CALLBACK StaticProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  WND_CLASS* lpWnd = LIVE_WND<D>::s_pInstance;
  if (lpWnd) return lpWnd->WndProc(hWnd, uMsg, wParam, lParam);
  if constexpr (std::is_base_of<DLG_CLASS, D>::value)
    return 0;
  else
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

template <class D>
void WND_CLASS::SetClassProc() {
  m_lppInstance = &LIVE_WND<D>::s_pInstance;
  m_lpfnProc = &StaticProc<D>;
  ClaimInstance();
}

// A top-level window created from a window class (the editor's hidden frame, the
// game's window).
class VIEW_CLASS : public WND_CLASS {
 public:
  VIEW_CLASS() {}
  int BaseProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  virtual void OnCreate(WPARAM wParam, LPARAM lParam) {}
};

// Ids of every dialog's own scroll bars (horizontal, vertical); the program sets its
// own at start-up (DLG_CLASS::SetScrollBarIds).
struct SCROLL_BAR_IDS {
  WORD m_nHorz, m_nVert;
};
extern SCROLL_BAR_IDS g_ScrollBarIds;

enum {
  RUN_HIDE_ALL = 2,     // every window of the manager is hidden while the dialog runs
  RUN_DISABLE_ALL = 4,  // and/or disabled
};

class DLG_CLASS : public WND_CLASS {
 public:
  int m_bModeless = 0;
  int m_nRunFlags = 0;
  WNDPROC m_lpfnOldProc = nullptr;
  int m_nResult = 0;
  cHook m_Hook;
  WND_CLASS* m_lpParentClass = nullptr;
  PROP_CLASS* m_lpPropSheet = nullptr;  // pages: the owning sheet
  CTRL_PICTURE_CLASS m_Picture;
  CTRL_SCROLL_CLASS m_HScroll;
  CTRL_SCROLL_INIT m_HScrollInit = {};
  CTRL_SCROLL_CLASS m_VScroll;
  CTRL_SCROLL_INIT m_VScrollInit = {};
  int m_bRefreshNeeded = 0;  // a sheet's Apply asks the page to show every field again
  int m_bNoReadBack = 0;     // set around every DataToCtrl: CtrlToData must not read
  VECTOR_CLASS<CTRL_CLASS*> m_CtrlList;  // bound controls, in registration order

  DLG_CLASS(WORD nTemplateId, WND_CLASS* lpParent, int nKind, WND_MANAGER_CLASS* lpManager);
  DLG_CLASS(WORD nTemplateId, WND_CLASS* lpParent, int nKind, WND_MANAGER_CLASS* lpManager,
            CTRL_CLASS* lpPlaceCtrl, BOOL bCentre);
  DLG_CLASS(WORD nTemplateId, WND_CLASS* lpParent, int nKind, WND_MANAGER_CLASS* lpManager,
            WND_CLASS* lpPlaceWnd, BOOL bCentre);
  ~DLG_CLASS() override;

  // The notified control's change or focus loss, then every list's drawing held
  // until RedrawList.
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void NotifyCtrl(WPARAM wParam);  // the control's part only
  int BaseProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void RedrawList() override;
  virtual void OnInitDialog(WPARAM wParam, LPARAM lParam);

  void SetTemplate(WORD nTemplateId, WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  INT_PTR DoModal(int nFlags);
  void CreateModeless(int nFlags, BOOL bShow);
  void End(int nResult);
  void DataToCtrlAll();
  void DataToCtrlOthers(CTRL_CLASS* lpChanged);
  void CtrlToDataAll();
  void RefreshAll(UINT nCommandId) { DataToCtrlAll(); }
  void RefreshOthers(UINT nCommandId, CTRL_CLASS* lpChanged) { DataToCtrlOthers(lpChanged); }
  WORD FindCommandCtrl(WPARAM wParam);
  void SetZOrder(const WORD* lpIds);
  void AutoScrollAtEdge(int* lpHorzPos, int* lpVertPos);
  void RestoreWindows();
  // Shared WndProc of small modal sub-dialogs: dispatch, close on WM_CLOSE, repaint.
  LRESULT SubDialogWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  static void SetScrollBarIds(WORD nHorz, WORD nVert);

  template <class C>
  void RegisterCtrls(CTRL_VECTOR<C>* lpVec) {
    for (CTRL_ENTRY<C>& e : *lpVec) {
      e.m_Ctrl.Create(this, &e.m_Init);
      m_CtrlList.PushBack(&e.m_Ctrl);
    }
  }

  static LRESULT CALLBACK SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

 private:
  void CreateOwnBar(CTRL_SCROLL_CLASS* lpBar, CTRL_SCROLL_INIT* lpInit, WORD nId, int nBar);
  void PlaceOwnBars();
  void Unsubclass(HWND hWnd);
};

// The control of class C bound to the id among the dialog's registered controls.
template <class C>
C* FindCtrl(DLG_CLASS* lpDlg, WORD nId) {
  for (CTRL_CLASS* c : lpDlg->m_CtrlList)
    if (c->m_nId == nId)
      if (C* p = dynamic_cast<C*>(c)) return p;
  return UnboundCtrl<C>(nId);
}

// Modeless property sheet built from DLG_CLASS pages (window kind 2). The derived
// sheet owns its pages, appends them to m_Pages and registers itself with the
// window manager (AddSheet), which deletes it once the user has closed it.
class PROP_CLASS {
 public:
  int m_bModeless = 0;
  HWND m_hOwnerWnd = nullptr;
  DLG_CLASS* m_lpOwner = nullptr;
  PROP_CLASS* m_lpSelf = nullptr;  // value in the manager's sheet list
  WND_MANAGER_CLASS* m_lpWndManager = nullptr;
  VECTOR_CLASS<DLG_CLASS*> m_Pages;
  HPROPSHEETPAGE* m_lpPageHandles = nullptr;
  VECTOR_CLASS<void*> m_Templates;  // scaled copies of the page templates
  VECTOR_CLASS<DWORD> m_TemplateSizes;  // their sizes in bytes
  HWND m_hSheetWnd = nullptr;
  int m_nReserved = 0;
  cHook m_Hook;

  PROP_CLASS(int nKind, DLG_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  PROP_CLASS(const PROP_CLASS&) = delete;
  PROP_CLASS& operator=(const PROP_CLASS&) = delete;
  virtual ~PROP_CLASS();

  int Run();  // 1 when the sheet window exists
  int GetCurPage();
  void Close();
  void AddStyle(DWORD dwBits);
  void RemoveStyle(DWORD dwBits);

 private:
  WNDPROC m_lpfnApplyProc = nullptr;  // the 適用 button's own procedure while it is subclassed
  HWND m_hApplyFocusFrom = nullptr;   // the window that had the focus before 適用 took it

  // A page template's font and size as the sheet fits it to the work area.
  struct PAGE_FONT {
    int nPage;
    size_t nCx, nFont;  // offsets of cx (cy follows) and of the point size
    int nPoints;        // the template's own
    WORD cx, cy;        // scaled, at nPoints
    SIZE szUnits;       // the font's base units at nPoints
    int nShownPoints;   // what the sheet is built with
    WORD cxShown, cyShown;
  };

  void FreePages();
  SIZE PageSize();  // of the largest page templates, in dialog units
  void FitToPages();
  // A sheet still taller than its work area gives up the margins around its tab
  // control and its buttons, down to kTightMargin pixels each.
  void FitMarginsToWorkArea();
  // A hidden sheet of the templates, at its first page; nullptr when none could be made.
  HWND OpenTrialSheet(HINSTANCE hModule);
  // The outer size of the sheet the templates make, without room its pages leave,
  // and its dialog base unit across: 1, -1 when a tab's label is cut, 0 when no
  // trial sheet could be made.
  int TrialSize(HINSTANCE hModule, SIZE* lpSize, int* lpUnitX);
  BYTE* Template(const PAGE_FONT& f) { return static_cast<BYTE*>(m_Templates[f.nPage]); }
  // Builds the pages nDrop points below their own font (not below the least a sheet
  // takes); 0, nothing changed, when that font has no units.
  int SetPageFonts(VECTOR_CLASS<PAGE_FONT>* lpFonts, int nDrop);
  void SetPageWidth(const VECTOR_CLASS<PAGE_FONT>& fonts, int cx);
  // Cuts each page's height to its lowest control and a margin.
  void TrimPageHeights(HINSTANCE hModule);
  void FitToWorkArea(HINSTANCE hModule);
  // 適用 disables itself once it has applied, and a disabled button holds no focus:
  // the focus then goes back to where it came from, so the keyboard goes on.
  void HookApplyButton();
  void UnhookApplyButton(HWND hButton);
  void RestoreFocusAfterApply(HWND hButton);
  static LRESULT CALLBACK ApplyButtonProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
};

int CALLBACK PropSheetProc(HWND hWnd, UINT uMsg, LPARAM lParam);

// Scale of the page templates: dialog units grow and shrink with the system font.
extern double g_SheetRateX;
extern double g_SheetRateY;
// Scales cx and cy of a dialog template copy by the sheet scale.
void ScalePageTemplate(void* lpTemplate, DWORD nSize);
// 1 for a rate a measurement can give; a damaged one (0, negative, huge, not a
// number) scales nothing.
int SheetRateUsable(double d);
// The pixel sizes of one large dialog-unit rectangle in the font of the sheet's
// current page and in the sheet's own font; 0 when either cannot be mapped.
int MapSheetUnits(HWND hSheet, SIZE* lpPage, SIZE* lpSheet);
// 1 when stored rates are what this system measures: a hidden sheet of the one page
// nTemplateId (the measuring page) gives rates close to them.
int SheetRatesFit(HINSTANCE hModule, int nTemplateId, double dRateX, double dRateY);
// Rates from the pixel sizes of one dialog-unit rectangle in a page's font and in
// the sheet's own font (the sheet sizes its pages by its font): page / sheet, 1.0
// for a size that is not known.
void SetSheetRate(SIZE szPage, SIZE szSheet);

struct SHEET_ENTRY {
  PROP_CLASS* m_lpSheet;
  std::function<void()> m_lpfnDelete;  // deletes the sheet through its holder variable
};

class WND_MANAGER_CLASS {
 public:
  std::list<WND_CLASS*> m_WndList;  // modeless dialogs, in registration order
  std::list<SHEET_ENTRY> m_SheetList;

  // Accelerators, closed sheets and dialog navigation; TRUE when the message was consumed.
  BOOL PreTranslate(MSG* lpMsg);
  void ShowAll(BOOL bShow);
  void EnableAll(BOOL bEnable);
  BOOL RemoveSheet(PROP_CLASS* lpSheet);
  // Lists an open sheet; after it closes it is deleted and *lppHolder set to null.
  template <class T>
  void AddSheet(T* lpSheet, T** lppHolder) {
    lpSheet->m_lpSelf = lpSheet;
    m_SheetList.push_back({lpSheet, [lppHolder]() { SafeFree(lppHolder); }});
  }
};

extern WND_MANAGER_CLASS g_WndManager;

template <class T>
int RemoveFromList(std::list<T>* lpList, const T& value) {
  for (auto it = lpList->begin(); it != lpList->end(); ++it)
    if (*it == value) {
      lpList->erase(it);
      return 1;
    }
  return 0;
}

int AllowCommand(WPARAM wParam);
const char* GetMessageName(UINT uMsg);
void RectSet(RECT* lpRect, int nLeft, int nTop, int nRight, int nBottom);
void RectCopy(RECT* lpDest, const RECT* lpSrc);
BOOL RectContains(const RECT* lpRect, const POINT* lpPt);
// The work area of the monitor that holds most of the rectangle, or of the nearest
// one. The primary monitor's is the system's work area (SPI_GETWORKAREA), which the
// process may have set smaller.
void MonitorWorkArea(const RECT* lpRect, RECT* lpWork);
// The work area of the monitor the window is on; the primary one's without a window.
void WindowWorkArea(HWND hWnd, RECT* lpWork);
// Moves the top-left corner of a window of the size up and left until its right
// and bottom edges lie inside the work area of its monitor, but not past the work
// area's top-left corner: a window larger than the work area keeps its caption on it.
// The monitor is the one holding lpOn when given (the window it opens over, or its
// own place before it grows), else the one holding most of the window.
void KeepInWorkArea(int* lpX, int* lpY, int nWidth, int nHeight, const RECT* lpOn = nullptr);
void ClearPoint(POINT* lpPt);
void Rect16Clear(RECT* lpRect);
void ClearToolButton(TOOL_BUTTON* lpButton);
// "システムリソース不足です！" to the debug box, a beep, and the main window closes.
void ShowResourceError();
