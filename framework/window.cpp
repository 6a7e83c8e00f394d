#include "framework/window.h"

#include <cstdio>

WND_MANAGER_CLASS g_WndManager;

namespace {

struct MESSAGE_NAME {
  UINT uMsg;
  const char* lpName;
};

// The window and message that a window procedure handles now: a mouse press holds
// its button while it is handled.
HWND s_hMsgWnd = nullptr;
UINT s_uMsg = 0;

// Window messages by value as the platform headers name them; an alias ending in
// FIRST stands before the message it shares a value with, one ending in LAST after.
const MESSAGE_NAME kMessageNames[] = {
    {0x0000, "WM_NULL"}, {0x0001, "WM_CREATE"}, {0x0002, "WM_DESTROY"}, {0x0003, "WM_MOVE"},
    {0x0005, "WM_SIZE"}, {0x0006, "WM_ACTIVATE"}, {0x0007, "WM_SETFOCUS"}, {0x0008, "WM_KILLFOCUS"},
    {0x000A, "WM_ENABLE"}, {0x000B, "WM_SETREDRAW"}, {0x000C, "WM_SETTEXT"}, {0x000D, "WM_GETTEXT"},
    {0x000E, "WM_GETTEXTLENGTH"}, {0x000F, "WM_PAINT"}, {0x0010, "WM_CLOSE"},
    {0x0011, "WM_QUERYENDSESSION"}, {0x0012, "WM_QUIT"}, {0x0013, "WM_QUERYOPEN"},
    {0x0014, "WM_ERASEBKGND"}, {0x0015, "WM_SYSCOLORCHANGE"}, {0x0016, "WM_ENDSESSION"},
    {0x0018, "WM_SHOWWINDOW"}, {0x001A, "WM_WININICHANGE"}, {0x001B, "WM_DEVMODECHANGE"},
    {0x001C, "WM_ACTIVATEAPP"}, {0x001D, "WM_FONTCHANGE"}, {0x001E, "WM_TIMECHANGE"},
    {0x001F, "WM_CANCELMODE"}, {0x0020, "WM_SETCURSOR"}, {0x0021, "WM_MOUSEACTIVATE"},
    {0x0022, "WM_CHILDACTIVATE"}, {0x0023, "WM_QUEUESYNC"}, {0x0024, "WM_GETMINMAXINFO"},
    {0x0026, "WM_PAINTICON"}, {0x0027, "WM_ICONERASEBKGND"}, {0x0028, "WM_NEXTDLGCTL"},
    {0x002A, "WM_SPOOLERSTATUS"}, {0x002B, "WM_DRAWITEM"}, {0x002C, "WM_MEASUREITEM"},
    {0x002D, "WM_DELETEITEM"}, {0x002E, "WM_VKEYTOITEM"}, {0x002F, "WM_CHARTOITEM"},
    {0x0030, "WM_SETFONT"}, {0x0031, "WM_GETFONT"}, {0x0032, "WM_SETHOTKEY"}, {0x0033, "WM_GETHOTKEY"},
    {0x0037, "WM_QUERYDRAGICON"}, {0x0039, "WM_COMPAREITEM"}, {0x003D, "WM_GETOBJECT"},
    {0x0041, "WM_COMPACTING"}, {0x0044, "WM_COMMNOTIFY"}, {0x0046, "WM_WINDOWPOSCHANGING"},
    {0x0047, "WM_WINDOWPOSCHANGED"}, {0x0048, "WM_POWER"}, {0x004A, "WM_COPYDATA"},
    {0x004B, "WM_CANCELJOURNAL"}, {0x004E, "WM_NOTIFY"}, {0x0050, "WM_INPUTLANGCHANGEREQUEST"},
    {0x0051, "WM_INPUTLANGCHANGE"}, {0x0052, "WM_TCARD"}, {0x0053, "WM_HELP"}, {0x0054, "WM_USERCHANGED"},
    {0x0055, "WM_NOTIFYFORMAT"}, {0x007B, "WM_CONTEXTMENU"}, {0x007C, "WM_STYLECHANGING"},
    {0x007D, "WM_STYLECHANGED"}, {0x007E, "WM_DISPLAYCHANGE"}, {0x007F, "WM_GETICON"},
    {0x0080, "WM_SETICON"}, {0x0081, "WM_NCCREATE"}, {0x0082, "WM_NCDESTROY"}, {0x0083, "WM_NCCALCSIZE"},
    {0x0084, "WM_NCHITTEST"}, {0x0085, "WM_NCPAINT"}, {0x0086, "WM_NCACTIVATE"}, {0x0087, "WM_GETDLGCODE"},
    {0x0088, "WM_SYNCPAINT"}, {0x00A0, "WM_NCMOUSEMOVE"}, {0x00A1, "WM_NCLBUTTONDOWN"},
    {0x00A2, "WM_NCLBUTTONUP"}, {0x00A3, "WM_NCLBUTTONDBLCLK"}, {0x00A4, "WM_NCRBUTTONDOWN"},
    {0x00A5, "WM_NCRBUTTONUP"}, {0x00A6, "WM_NCRBUTTONDBLCLK"}, {0x00A7, "WM_NCMBUTTONDOWN"},
    {0x00A8, "WM_NCMBUTTONUP"}, {0x00A9, "WM_NCMBUTTONDBLCLK"}, {0x00AB, "WM_NCXBUTTONDOWN"},
    {0x00AC, "WM_NCXBUTTONUP"}, {0x00AD, "WM_NCXBUTTONDBLCLK"}, {0x00FE, "WM_INPUT_DEVICE_CHANGE"},
    {0x00FF, "WM_INPUT"}, {0x0100, "WM_KEYFIRST"}, {0x0100, "WM_KEYDOWN"}, {0x0101, "WM_KEYUP"},
    {0x0102, "WM_CHAR"}, {0x0103, "WM_DEADCHAR"}, {0x0104, "WM_SYSKEYDOWN"}, {0x0105, "WM_SYSKEYUP"},
    {0x0106, "WM_SYSCHAR"}, {0x0107, "WM_SYSDEADCHAR"}, {0x0109, "WM_UNICHAR"}, {0x0109, "WM_KEYLAST"},
    {0x010D, "WM_IME_STARTCOMPOSITION"}, {0x010E, "WM_IME_ENDCOMPOSITION"}, {0x010F, "WM_IME_COMPOSITION"},
    {0x010F, "WM_IME_KEYLAST"}, {0x0110, "WM_INITDIALOG"}, {0x0111, "WM_COMMAND"},
    {0x0112, "WM_SYSCOMMAND"}, {0x0113, "WM_TIMER"}, {0x0114, "WM_HSCROLL"}, {0x0115, "WM_VSCROLL"},
    {0x0116, "WM_INITMENU"}, {0x0117, "WM_INITMENUPOPUP"}, {0x0119, "WM_GESTURE"},
    {0x011A, "WM_GESTURENOTIFY"}, {0x011F, "WM_MENUSELECT"}, {0x0120, "WM_MENUCHAR"},
    {0x0121, "WM_ENTERIDLE"}, {0x0122, "WM_MENURBUTTONUP"}, {0x0123, "WM_MENUDRAG"},
    {0x0124, "WM_MENUGETOBJECT"}, {0x0125, "WM_UNINITMENUPOPUP"}, {0x0126, "WM_MENUCOMMAND"},
    {0x0127, "WM_CHANGEUISTATE"}, {0x0128, "WM_UPDATEUISTATE"}, {0x0129, "WM_QUERYUISTATE"},
    {0x0132, "WM_CTLCOLORMSGBOX"}, {0x0133, "WM_CTLCOLOREDIT"}, {0x0134, "WM_CTLCOLORLISTBOX"},
    {0x0135, "WM_CTLCOLORBTN"}, {0x0136, "WM_CTLCOLORDLG"}, {0x0137, "WM_CTLCOLORSCROLLBAR"},
    {0x0138, "WM_CTLCOLORSTATIC"}, {0x0200, "WM_MOUSEFIRST"}, {0x0200, "WM_MOUSEMOVE"},
    {0x0201, "WM_LBUTTONDOWN"}, {0x0202, "WM_LBUTTONUP"}, {0x0203, "WM_LBUTTONDBLCLK"},
    {0x0204, "WM_RBUTTONDOWN"}, {0x0205, "WM_RBUTTONUP"}, {0x0206, "WM_RBUTTONDBLCLK"},
    {0x0207, "WM_MBUTTONDOWN"}, {0x0208, "WM_MBUTTONUP"}, {0x0209, "WM_MBUTTONDBLCLK"},
    {0x020A, "WM_MOUSEWHEEL"}, {0x020B, "WM_XBUTTONDOWN"}, {0x020C, "WM_XBUTTONUP"},
    {0x020D, "WM_XBUTTONDBLCLK"}, {0x020E, "WM_MOUSEHWHEEL"}, {0x020E, "WM_MOUSELAST"},
    {0x0210, "WM_PARENTNOTIFY"}, {0x0211, "WM_ENTERMENULOOP"}, {0x0212, "WM_EXITMENULOOP"},
    {0x0213, "WM_NEXTMENU"}, {0x0214, "WM_SIZING"}, {0x0215, "WM_CAPTURECHANGED"}, {0x0216, "WM_MOVING"},
    {0x0218, "WM_POWERBROADCAST"}, {0x0219, "WM_DEVICECHANGE"}, {0x0220, "WM_MDICREATE"},
    {0x0221, "WM_MDIDESTROY"}, {0x0222, "WM_MDIACTIVATE"}, {0x0223, "WM_MDIRESTORE"},
    {0x0224, "WM_MDINEXT"}, {0x0225, "WM_MDIMAXIMIZE"}, {0x0226, "WM_MDITILE"}, {0x0227, "WM_MDICASCADE"},
    {0x0228, "WM_MDIICONARRANGE"}, {0x0229, "WM_MDIGETACTIVE"}, {0x0230, "WM_MDISETMENU"},
    {0x0231, "WM_ENTERSIZEMOVE"}, {0x0232, "WM_EXITSIZEMOVE"}, {0x0233, "WM_DROPFILES"},
    {0x0234, "WM_MDIREFRESHMENU"}, {0x0238, "WM_POINTERDEVICECHANGE"}, {0x0239, "WM_POINTERDEVICEINRANGE"},
    {0x023A, "WM_POINTERDEVICEOUTOFRANGE"}, {0x0240, "WM_TOUCH"}, {0x0241, "WM_NCPOINTERUPDATE"},
    {0x0242, "WM_NCPOINTERDOWN"}, {0x0243, "WM_NCPOINTERUP"}, {0x0245, "WM_POINTERUPDATE"},
    {0x0246, "WM_POINTERDOWN"}, {0x0247, "WM_POINTERUP"}, {0x0249, "WM_POINTERENTER"},
    {0x024A, "WM_POINTERLEAVE"}, {0x024B, "WM_POINTERACTIVATE"}, {0x024C, "WM_POINTERCAPTURECHANGED"},
    {0x024D, "WM_TOUCHHITTESTING"}, {0x024E, "WM_POINTERWHEEL"}, {0x024F, "WM_POINTERHWHEEL"},
    {0x0251, "WM_POINTERROUTEDTO"}, {0x0252, "WM_POINTERROUTEDAWAY"}, {0x0253, "WM_POINTERROUTEDRELEASED"},
    {0x0281, "WM_IME_SETCONTEXT"}, {0x0282, "WM_IME_NOTIFY"}, {0x0283, "WM_IME_CONTROL"},
    {0x0284, "WM_IME_COMPOSITIONFULL"}, {0x0285, "WM_IME_SELECT"}, {0x0286, "WM_IME_CHAR"},
    {0x0288, "WM_IME_REQUEST"}, {0x0290, "WM_IME_KEYDOWN"}, {0x0291, "WM_IME_KEYUP"},
    {0x02A0, "WM_NCMOUSEHOVER"}, {0x02A1, "WM_MOUSEHOVER"}, {0x02A2, "WM_NCMOUSELEAVE"},
    {0x02A3, "WM_MOUSELEAVE"}, {0x02B1, "WM_WTSSESSION_CHANGE"}, {0x02C0, "WM_TABLET_FIRST"},
    {0x02DF, "WM_TABLET_LAST"}, {0x02E0, "WM_DPICHANGED"}, {0x02E2, "WM_DPICHANGED_BEFOREPARENT"},
    {0x02E3, "WM_DPICHANGED_AFTERPARENT"}, {0x02E4, "WM_GETDPISCALEDSIZE"}, {0x0300, "WM_CUT"},
    {0x0301, "WM_COPY"}, {0x0302, "WM_PASTE"}, {0x0303, "WM_CLEAR"}, {0x0304, "WM_UNDO"},
    {0x0305, "WM_RENDERFORMAT"}, {0x0306, "WM_RENDERALLFORMATS"}, {0x0307, "WM_DESTROYCLIPBOARD"},
    {0x0308, "WM_DRAWCLIPBOARD"}, {0x0309, "WM_PAINTCLIPBOARD"}, {0x030A, "WM_VSCROLLCLIPBOARD"},
    {0x030B, "WM_SIZECLIPBOARD"}, {0x030C, "WM_ASKCBFORMATNAME"}, {0x030D, "WM_CHANGECBCHAIN"},
    {0x030E, "WM_HSCROLLCLIPBOARD"}, {0x030F, "WM_QUERYNEWPALETTE"}, {0x0310, "WM_PALETTEISCHANGING"},
    {0x0311, "WM_PALETTECHANGED"}, {0x0312, "WM_HOTKEY"}, {0x0317, "WM_PRINT"}, {0x0318, "WM_PRINTCLIENT"},
    {0x0319, "WM_APPCOMMAND"}, {0x031A, "WM_THEMECHANGED"}, {0x031D, "WM_CLIPBOARDUPDATE"},
    {0x031E, "WM_DWMCOMPOSITIONCHANGED"}, {0x031F, "WM_DWMNCRENDERINGCHANGED"},
    {0x0320, "WM_DWMCOLORIZATIONCOLORCHANGED"}, {0x0321, "WM_DWMWINDOWMAXIMIZEDCHANGE"},
    {0x0323, "WM_DWMSENDICONICTHUMBNAIL"}, {0x0326, "WM_DWMSENDICONICLIVEPREVIEWBITMAP"},
    {0x033F, "WM_GETTITLEBARINFOEX"}, {0x0358, "WM_HANDHELDFIRST"}, {0x035F, "WM_HANDHELDLAST"},
    {0x0360, "WM_AFXFIRST"}, {0x037F, "WM_AFXLAST"}, {0x0380, "WM_PENWINFIRST"}, {0x038F, "WM_PENWINLAST"},
    {0x8000, "WM_APP"}, {0x0400, "WM_USER"},
    {0, nullptr},
};

int BarHeight(HWND hBar) {
  RECT rc;
  if (!hBar || !GetWindowRect(hBar, &rc)) return 0;
  return rc.bottom - rc.top;
}

}  // namespace

WND_CLASS::~WND_CLASS() { ReleaseInstance(); }

void WND_CLASS::ClaimInstance() {
  if (m_lppInstance) *m_lppInstance = this;
}

void WND_CLASS::ReleaseInstance() {
  if (m_lppInstance && *m_lppInstance == this) *m_lppInstance = nullptr;
}

int WND_CLASS::BaseProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_NCDESTROY) {
    // The last message of the window: from now on the class has no live object.
    if (hWnd == m_hOwnWnd) {
      m_hOwnWnd = nullptr;
      ReleaseInstance();
    }
    if (hWnd == m_hWnd) m_hWnd = nullptr;
    return 0;
  }
  m_hWnd = hWnd;
  if (uMsg == WM_COMMAND) {
    if (m_bInCommand) return 0;  // a command sent from inside a command is dropped
    m_bInCommand = 1;
  }
  if (m_bTrace && uMsg != WM_GETTEXT)
    ECSP("%s | msg:%s | wp:%u(%u,%u) | lp:%d(%d,%d)", m_strName.c_str(), GetMessageName(uMsg), (unsigned)wParam,
         (unsigned)HIWORD(wParam), (unsigned)LOWORD(wParam), (int)lParam, (int)HIWORD(lParam),
         (int)LOWORD(lParam));
  if (!m_bLayoutDone && !(m_bHasToolBar && !m_hToolBar) && !(m_nStatusBar == 1 && !m_hStatusBar)) {
    m_bLayoutDone = 1;
    if (m_bHasToolBar || m_nStatusBar == 1) {
      RecalcLayout();
      Move(m_nPosX, m_nPosY);
      if (m_rcInitClient.right) ResizeClient(m_rcInitClient.right, m_rcInitClient.bottom);
    }
  }
  s_hMsgWnd = hWnd;
  s_uMsg = uMsg;
  UpdateMouse(FALSE, 7);

  switch (uMsg) {
    case WM_NCCREATE:
    case WM_INITDIALOG:
      m_hOwnWnd = hWnd;
      return 0;
    case WM_DESTROY:
      m_hWnd = nullptr;
      return 1;
    case WM_MOVE: {
      POINT pt = {m_nPosX, m_nPosY};
      GetPos(&pt);
      m_nPosX = pt.x;
      m_nPosY = pt.y;
      return 1;
    }
    case WM_SIZE:
      ReadStyle();
      if (m_hToolBar) SendMessageA(m_hToolBar, WM_SIZE, wParam, lParam);
      if (m_hStatusBar) {
        int h = GetStatusBarHeight();
        SetWindowPos(m_hStatusBar, nullptr, 0, (m_rcClient.bottom - m_rcClient.top) - h, m_rcView.w, h, 0);
        SendMessageA(m_hStatusBar, WM_SIZE, wParam, lParam);
      }
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hWnd, &ps);
      OnPaint();
      EndPaint(hWnd, &ps);
      return 1;
    }
    case WM_ACTIVATEAPP:
      return 1;
    case WM_GETMINMAXINFO:
      GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      return 1;
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      m_bInCommand = 0;
      return 1;
    case WM_MOUSEMOVE: OnMouseMove(wParam, lParam); return 1;
    case WM_LBUTTONDOWN: OnLButtonDown(wParam, lParam); return 1;
    case WM_LBUTTONUP: OnLButtonUp(wParam, lParam); return 1;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(wParam, lParam); return 1;
    case WM_RBUTTONDOWN: OnRButtonDown(wParam, lParam); return 1;
    case WM_RBUTTONUP: OnRButtonUp(wParam, lParam); return 1;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(wParam, lParam); return 1;
  }
  return 0;
}

void WND_CLASS::SetTemplate(WORD nTemplateId, HWND hParent, WND_MANAGER_CLASS* lpManager) {
  m_nTemplateId = nTemplateId;
  m_hParentWnd = hParent;
  m_lpWndManager = lpManager;
  m_hInstance = g_hMainWnd ? (HINSTANCE)GetWindowLongPtrA(g_hMainWnd, GWLP_HINSTANCE) : nullptr;
}

void WND_CLASS::SetLayout(int nClientW, int nClientH, int nMinW, int nMinH, int nMaxW, int nMaxH, DWORD dwStyle,
                          BOOL bHasMenu, BOOL bHasToolBar, int nStatusBar, int nReserved, int nScrollBars) {
  m_dwStyle = dwStyle;
  m_bHasMenu = bHasMenu;
  m_bHasToolBar = bHasToolBar;
  m_nStatusBar = nStatusBar;
  m_nLayoutReserved = nReserved;
  m_nScrollBars = nScrollBars;
  m_nFrameW = m_nFrameH = m_nFrameL = m_nFrameR = m_nFrameT = m_nFrameB = 0;
  m_nInnerW = m_nInnerH = m_nInnerL = m_nInnerR = m_nInnerT = m_nInnerB = 0;
  if (nScrollBars & 1) m_nInnerB += GetSystemMetrics(SM_CYHSCROLL);
  if (nScrollBars & 2) m_nInnerR += GetSystemMetrics(SM_CXVSCROLL);
  if (nStatusBar == 1) m_nInnerB += GetStatusBarHeight();
  if (bHasToolBar) m_nInnerT += GetToolBarHeight();
  m_nInnerW = m_nInnerL + m_nInnerR;
  m_nInnerH = m_nInnerT + m_nInnerB;
  RectSet(&m_rcClient, 0, 0, nClientW, nClientH);
  RectCopy(&m_rcInitClient, &m_rcClient);
  m_rcView.x = 0;
  m_rcView.y = GetToolBarHeight();
  RectSet(&m_rcMin, 0, 0, nMinW, nMinH);
  RectSet(&m_rcMax, 0, 0, nMaxW, nMaxH);
  if (m_nKind == 0) RecalcLayout();
}

int WND_CLASS::RecalcLayout() {
  RectCopy(&m_rcWindow, &m_rcClient);
  int l = 0, r = 0, t = 0, b = 0;
  m_nInnerL = m_nInnerR = m_nInnerT = m_nInnerB = 0;
  if ((m_dwStyle & WS_CAPTION) == WS_CAPTION) t += GetSystemMetrics(SM_CYCAPTION);
  int nFrameX = 0;
  if (m_dwStyle & WS_THICKFRAME) {
    nFrameX = GetSystemMetrics(SM_CXFRAME);
    l += nFrameX;
    r += nFrameX;
    t += GetSystemMetrics(SM_CYFRAME);
    b += GetSystemMetrics(SM_CYFRAME);
  } else if (m_dwStyle & WS_DLGFRAME) {
    nFrameX = GetSystemMetrics(SM_CXDLGFRAME);
    l += nFrameX;
    r += nFrameX;
    t += GetSystemMetrics(SM_CYDLGFRAME);
    b += GetSystemMetrics(SM_CYDLGFRAME);
  }
  if (m_dwStyle & WS_HSCROLL) b += GetSystemMetrics(SM_CYHSCROLL);
  if (m_dwStyle & WS_VSCROLL) r += GetSystemMetrics(SM_CXVSCROLL);
  if (m_nScrollBars & 1) m_nInnerB += GetSystemMetrics(SM_CYHSCROLL);
  if (m_nScrollBars & 2) m_nInnerR += GetSystemMetrics(SM_CXVSCROLL);
  if (m_nStatusBar == 1) m_nInnerB += GetStatusBarHeight();
  if (m_bHasToolBar) m_nInnerT += GetToolBarHeight();
  if (m_bHasMenu) {
    if (m_nKind == 0) {
      t += GetSystemMetrics(SM_CYMENU);
    } else if (m_hWnd) {
      RECT rcWnd, rcCli;
      ::GetWindowRect(m_hWnd, &rcWnd);
      ::GetClientRect(m_hWnd, &rcCli);
      t += (rcWnd.bottom - rcWnd.top) - (rcCli.bottom - rcCli.top) - GetSystemMetrics(SM_CYCAPTION) - 2 * nFrameX;
    }
  }
  int nClientW = m_rcClient.right - m_rcClient.left;
  int nClientH = m_rcClient.bottom - m_rcClient.top;
  m_nFrameL = l;
  m_nFrameR = r;
  m_nFrameT = t;
  m_nFrameB = b;
  m_nFrameW = l + r;
  m_nFrameH = t + b;
  m_nInnerW = m_nInnerL + m_nInnerR;
  m_nInnerH = m_nInnerT + m_nInnerB;
  RectSet(&m_rcWindow, 0, 0, nClientW + l + r, nClientH + t + b);
  m_rcView.x = 0;
  m_rcView.y = GetToolBarHeight();
  m_rcView.w = nClientW - m_nInnerW;
  m_rcView.h = nClientH - m_nInnerH;
  return m_rcView.w;
}

void WND_CLASS::GetMinMaxInfo(MINMAXINFO* lpInfo) {
  lpInfo->ptMinTrackSize.x = m_rcMin.right + m_nFrameW + m_nInnerW;
  lpInfo->ptMinTrackSize.y = m_rcMin.bottom + m_nFrameH + m_nInnerH;
  // A window without size limits keeps the system's maximum.
  if (m_rcMax.right > 0 && m_rcMax.bottom > 0) {
    lpInfo->ptMaxTrackSize.x = m_rcMax.right + m_nFrameW + m_nInnerW;
    lpInfo->ptMaxTrackSize.y = m_rcMax.bottom + m_nFrameH + m_nInnerH;
  }
}

int WND_CLASS::GetMaxWidth() { return m_rcMax.right + m_nInnerW; }

int WND_CLASS::GetMaxHeight() { return m_rcMax.bottom + m_nInnerH; }

void WND_CLASS::GetPos(POINT* lpPos) {
  RECT rc;
  if (m_hWnd && ::GetWindowRect(m_hWnd, &rc)) {
    lpPos->x = rc.left;
    lpPos->y = rc.top;
  }
}

void WND_CLASS::GetClientRect(RECT* lpRect) {
  if (m_hWnd) ::GetClientRect(m_hWnd, lpRect);
}

// The system keeps a window within its size limits, so after a move or resize
// the layout follows the client area the window really got.
void WND_CLASS::Move(int x, int y) {
  if (m_hWnd) SetWindowPos(m_hWnd, nullptr, x, y, m_rcWindow.right, m_rcWindow.bottom, 0);
  m_nPosX = x;
  m_nPosY = y;
  if (m_hWnd)
    ReadStyle();
  else
    RecalcLayout();
}

void WND_CLASS::CenterOnDesktop() {
  RECT rcWnd, rcDesk;
  if (!m_hWnd || !::GetWindowRect(m_hWnd, &rcWnd) || !::GetWindowRect(GetDesktopWindow(), &rcDesk)) return;
  int x = (rcWnd.left + rcDesk.right - rcWnd.right) / 2;
  int y = (rcWnd.top + rcDesk.bottom - rcWnd.bottom) / 2;
  SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  m_nPosX = x;
  m_nPosY = y;
}

void WND_CLASS::SetClientSize(int x, int y, int nWidth, int nHeight) {
  RectSet(&m_rcClient, 0, 0, nWidth + m_nInnerW, nHeight + m_nInnerH);
  if (m_hWnd) {
    SetWindowPos(m_hWnd, nullptr, x, y, m_rcClient.right + m_nFrameW, m_rcClient.bottom + m_nFrameH, 0);
    ReadStyle();
  } else {
    RecalcLayout();
  }
}

// A window is placed at its template size before it grows to its layout: at its
// final size it is kept inside the work area again.
void WND_CLASS::ResizeClient(int nWidth, int nHeight) {
  POINT pt = {m_nPosX, m_nPosY};
  GetPos(&pt);
  int x = pt.x, y = pt.y;
  // It stays on the monitor it is on, though at its new size most of it may lie on
  // the next one.
  RECT rcNow;
  bool bShown = m_hWnd && ::GetWindowRect(m_hWnd, &rcNow);
  KeepInWorkArea(&x, &y, nWidth + m_nInnerW + m_nFrameW, nHeight + m_nInnerH + m_nFrameH, bShown ? &rcNow : nullptr);
  SetClientSize(x, y, nWidth, nHeight);
  m_nPosX = x;
  m_nPosY = y;
  if (!m_lpPlaceWnd && !m_lpPlaceCtrl && m_nRestoreX != -1000 && m_nRestoreY != -1000) {
    m_nRestoreX = x;
    m_nRestoreY = y;
  }
}

void WND_CLASS::ReadStyle() {
  if (!m_hWnd) return;
  m_dwStyle = (DWORD)GetWindowLongA(m_hWnd, GWL_STYLE);
  ::GetClientRect(m_hWnd, &m_rcClient);
  RecalcLayout();
}

void WND_CLASS::AddStyle(DWORD dwBits) {
  if (!m_hWnd) return;
  SetWindowLongA(m_hWnd, GWL_STYLE, GetWindowLongA(m_hWnd, GWL_STYLE) | (LONG)dwBits);
  ReadStyle();
}

void WND_CLASS::RemoveStyle(DWORD dwBits) {
  if (!m_hWnd) return;
  SetWindowLongA(m_hWnd, GWL_STYLE, GetWindowLongA(m_hWnd, GWL_STYLE) & ~(LONG)dwBits);
  ReadStyle();
}

void WND_CLASS::Enable(BOOL bEnable) {
  if (bEnable)
    RemoveStyle(WS_DISABLED);
  else
    AddStyle(WS_DISABLED);
}

void WND_CLASS::Show(BOOL bShow) {
  if (m_hWnd) ShowWindow(m_hWnd, bShow ? SW_SHOW : SW_HIDE);
}

void WND_CLASS::Place() {
  int nOwnW = m_rcClient.right - m_rcClient.left;
  int nOwnH = m_rcClient.bottom - m_rcClient.top;
  int x, y;
  RECT rc = {}, rcCli;
  if (m_lpPlaceWnd && m_lpPlaceWnd->m_hWnd) {
    ::GetWindowRect(m_lpPlaceWnd->m_hWnd, &rc);
    ::GetClientRect(m_lpPlaceWnd->m_hWnd, &rcCli);
    x = rc.left;
    y = rc.top;
    if (m_bPlaceCentre) {
      x += rcCli.right / 2 - nOwnW / 2;
      y += rcCli.bottom / 2 - nOwnH / 2;
    }
  } else if (m_lpPlaceCtrl && m_lpPlaceCtrl->m_hWnd) {
    ::GetWindowRect(m_lpPlaceCtrl->m_hWnd, &rc);
    ::GetClientRect(m_lpPlaceCtrl->m_hWnd, &rcCli);
    x = rc.left;
    y = rc.top;
    if (m_bPlaceCentre) {
      x += rcCli.right / 2 - nOwnW / 2;
      y += rcCli.bottom / 2 - nOwnH / 2;
    }
  } else if (m_nRestoreX != -1000 && m_nRestoreY != -1000) {
    x = m_nRestoreX;
    y = m_nRestoreY;
  } else {
    return;
  }
  // Over a window it opens on that window's monitor.
  bool bOver = (m_lpPlaceWnd && m_lpPlaceWnd->m_hWnd) || (m_lpPlaceCtrl && m_lpPlaceCtrl->m_hWnd);
  KeepInWorkArea(&x, &y, m_rcWindow.right, m_rcWindow.bottom, bOver ? &rc : nullptr);
  if (!m_lpPlaceWnd && !m_lpPlaceCtrl) {
    m_nRestoreX = x;
    m_nRestoreY = y;
  }
  Move(x, y);
}

BOOL WND_CLASS::IsActiveWindow() {
  HWND hActive = GetActiveWindow();
  if (!hActive) return FALSE;
  return hActive == m_hWnd || (m_hSheetWnd && hActive == m_hSheetWnd);
}

BOOL WND_CLASS::IsCurrentWindow() {
  HWND hActive = GetActiveWindow();
  if (m_nKind == 2)
    return m_hSheetWnd && hActive == m_hSheetWnd &&
           (HWND)SendMessageA(m_hSheetWnd, PSM_GETCURRENTPAGEHWND, 0, 0) == m_hWnd && m_hWnd;
  return m_hWnd && hActive == m_hWnd;
}

BOOL WND_CLASS::UpdateMouse(BOOL bAnywhere, BYTE nMask) {
  static POINT s_Cursor = {0, 0};
  if (!GetCursorPos(&s_Cursor)) ECSP("%s", "GetCursorPos失敗！");
  POINT pt = s_Cursor;
  if (m_hWnd) ScreenToClient(m_hWnd, &pt);
  pt.x -= m_rcView.x;
  pt.y -= m_rcView.y;
  if (!bAnywhere && (pt.x < 0 || pt.x >= m_rcView.w || pt.y < 0 || pt.y >= m_rcView.h)) return FALSE;
  m_Mouse.m_nX = pt.x;
  m_Mouse.m_nY = pt.y;
  m_nMouseScreenX = s_Cursor.x;  // popup menus open at the pointer
  m_nMouseScreenY = s_Cursor.y;
  if (IsActiveWindow()) {
    UpdateMouseButtons(&m_Mouse, nMask);
    // A press and its release sent at once (touchpads, tablets): the live state is
    // up again while the press is handled, yet the press holds its button.
    if (m_hWnd && s_hMsgWnd == m_hWnd && (nMask & 1)) {
      if (s_uMsg == WM_LBUTTONDOWN) m_Mouse.m_bLDown = 1;
      if (s_uMsg == WM_RBUTTONDOWN) m_Mouse.m_bRDown = 1;
    }
  }
  return TRUE;
}

BOOL WND_CLASS::IsRightClicked() {
  if (!m_bInit) return FALSE;
  if (!m_bRightClickArmed) {
    if (!m_Mouse.m_bRDown) m_bRightClickArmed = 1;
    return FALSE;
  }
  if (!m_Mouse.m_bLDown && m_Mouse.m_bRRelease && IsCurrentWindow()) {
    m_bRightClickArmed = 0;
    return TRUE;
  }
  return FALSE;
}

UINT WND_CLASS::TrackPopup(HMENU hMenu, UINT uFlags) {
  return (UINT)TrackPopupMenu(hMenu, TPM_RIGHTBUTTON | uFlags, m_nMouseScreenX, m_nMouseScreenY, 0, m_hWnd, nullptr);
}

void WND_CLASS::AddToolTip(TOOL_BUTTON* lpButton, int nIndex) {
  HWND hTip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, m_hInstance, nullptr);
  if (!hTip) return;
  if (nIndex == -1) nIndex = (int)SendMessageA(m_hToolBar, TB_BUTTONCOUNT, 0, 0) - 1;
  TOOLINFOA ti = {};
  ti.cbSize = TTTOOLINFOA_V2_SIZE;
  ti.uFlags = TTF_SUBCLASS;
  ti.hwnd = m_hToolBar;
  ti.uId = (UINT_PTR)lpButton->m_lpTip;
  ti.hinst = m_hInstance;
  ti.lpszText = const_cast<char*>(lpButton->m_lpTip);
  SendMessageA(m_hToolBar, TB_GETITEMRECT, (WPARAM)nIndex, (LPARAM)&ti.rect);
  SendMessageA(hTip, TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

void WND_CLASS::AddToolButtons(TOOL_BUTTON* lpButtons, int nCount) {
  TBADDBITMAP ab = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  int nFirst = (int)SendMessageA(m_hToolBar, TB_ADDBITMAP, 0, (LPARAM)&ab);
  for (int i = 0; i < nCount; ++i) {
    if (lpButtons[i].m_Button.fsStyle != BTNS_SEP) lpButtons[i].m_Button.iBitmap += nFirst;
    SendMessageA(m_hToolBar, TB_ADDBUTTONSA, 1, (LPARAM)&lpButtons[i].m_Button);
    AddToolTip(&lpButtons[i], -1);
  }
}

int WND_CLASS::AddToolBitmap(TOOL_BUTTON* lpButtons, int nCount, const char* lpBitmapFile) {
  HBITMAP hBmp = (HBITMAP)LoadImageA(nullptr, lpBitmapFile, IMAGE_BITMAP, nCount * 16, 15,
                                     LR_LOADFROMFILE | LR_SHARED);
  if (!hBmp) return 0;
  TBADDBITMAP ab = {nullptr, (UINT_PTR)hBmp};
  int nFirst = (int)SendMessageA(m_hToolBar, TB_ADDBITMAP, (WPARAM)nCount, (LPARAM)&ab);
  for (int i = 0; i < nCount; ++i) lpButtons[i].m_Button.iBitmap += nFirst;
  for (int i = 0; i < nCount; ++i) {
    SendMessageA(m_hToolBar, TB_ADDBUTTONSA, 1, (LPARAM)&lpButtons[i].m_Button);
    AddToolTip(&lpButtons[i], -1);
  }
  return 1;
}

void WND_CLASS::AddAccelerator(HWND hTarget, WORD nId) {
  HACCEL hAccel = LoadAcceleratorsA(m_hInstance, MAKEINTRESOURCEA(nId));
  m_AccelList.push_back({hAccel, hTarget});
}

void WND_CLASS::PresentBackBuffer() {
  m_PaintDib.Blt(m_rcView.x, m_rcView.y, m_BackDib.m_nWidth, m_BackDib.m_nHeight, &m_BackDib, 0, 0, 0);
}

int WND_CLASS::GetToolBarHeight() { return BarHeight(m_hToolBar); }

int WND_CLASS::GetStatusBarHeight() { return BarHeight(m_hStatusBar); }

int VIEW_CLASS::BaseProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = WND_CLASS::BaseProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_CREATE) OnCreate(wParam, lParam);
  return r;
}

namespace {

// A typed character arrives as WM_CHAR bytes: a double-byte character as its lead
// byte, with the trail byte as the next WM_CHAR of the window. Makes lpMsg the one
// wide character; 0 when the bytes are no character.
BOOL WideCharMessage(MSG* lpMsg) {
  char szBytes[2] = {(char)lpMsg->wParam, 0};
  int nBytes = 1;
  MSG trail;
  if (IsDBCSLeadByte((BYTE)lpMsg->wParam) && PeekMessageA(&trail, lpMsg->hwnd, WM_CHAR, WM_CHAR, PM_REMOVE)) {
    szBytes[1] = (char)trail.wParam;
    nBytes = 2;
  }
  wchar_t wch = 0;
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, szBytes, nBytes, &wch, 1) != 1) return FALSE;
  lpMsg->wParam = wch;
  return TRUE;
}

// A sheet opened from a page of another sheet gives the keyboard focus back to
// that sheet's current page when it closes. The other windows were disabled while
// it was open, so the system found none to take the activation then, and the
// keys of the owner sheet (Alt+A for its Apply) would reach nothing.
void FocusOwnerPage(DLG_CLASS* lpOwner) {
  if (!lpOwner || lpOwner->m_nKind != 2 || !lpOwner->m_hSheetWnd) return;
  HWND hSheet = lpOwner->m_hSheetWnd;
  if (!IsWindowVisible(hSheet) || !IsWindowEnabled(hSheet)) return;
  SetForegroundWindow(hSheet);
  HWND hPage = (HWND)SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
  HWND hFocus = GetFocus();
  if (hPage && hFocus != hPage && !IsChild(hPage, hFocus)) SetFocus(hPage);
}

}  // namespace

BOOL WND_MANAGER_CLASS::PreTranslate(MSG* lpMsg) {
  HWND hActive = GetActiveWindow();
  for (WND_CLASS* w : m_WndList) {
    for (const ACCEL_ENTRY& a : w->m_AccelList) {
      if (!a.m_hAccel) continue;
      bool bCurrent;
      if (w->m_nKind == 2)
        bCurrent = w->m_hSheetWnd && w->m_hSheetWnd == hActive &&
                   (HWND)SendMessageA(w->m_hSheetWnd, PSM_GETCURRENTPAGEHWND, 0, 0) == w->m_hWnd;
      else
        bCurrent = w->m_hWnd && w->m_hWnd == hActive;
      if (!bCurrent) continue;
      if (a.m_hTarget == w->m_hWnd || GetFocus() == a.m_hTarget) {
        if (TranslateAcceleratorA(w->m_hWnd, a.m_hAccel, lpMsg)) return TRUE;
      }
    }
  }
  // A sheet the user has closed has no current page: reap it (one per message).
  // The message itself goes on, so a key or close right after start-up is not lost.
  for (SHEET_ENTRY& e : m_SheetList) {
    PROP_CLASS* lpSheet = e.m_lpSheet;
    if (!lpSheet->m_hSheetWnd) continue;
    if (SendMessageA(lpSheet->m_hSheetWnd, PSM_GETCURRENTPAGEHWND, 0, 0)) continue;
    DLG_CLASS* lpOwner = lpSheet->m_lpOwner;
    lpSheet->Close();
    std::function<void()> lpfnDelete = e.m_lpfnDelete;  // the entry goes with the sheet
    lpfnDelete();
    FocusOwnerPage(lpOwner);
    break;
  }
  // Dialog navigation reads a typed character as a wide one (a sheet's does so even
  // from this ANSI loop), so a character goes through it, and on to its window, in
  // wide form: a double-byte character would otherwise become two characters.
  MSG wide = *lpMsg;
  BOOL bChar = lpMsg->message == WM_CHAR && WideCharMessage(&wide);
  for (WND_CLASS* w : m_WndList)
    if (w->m_hWnd && (bChar ? IsDialogMessageW(w->m_hWnd, &wide) : IsDialogMessageA(w->m_hWnd, lpMsg))) return TRUE;
  for (SHEET_ENTRY& e : m_SheetList) {
    HWND hSheet = e.m_lpSheet->m_hSheetWnd;
    if (hSheet && SendMessageA(hSheet, PSM_ISDIALOGMESSAGE, 0, (LPARAM)(bChar ? &wide : lpMsg))) return TRUE;
  }
  if (!bChar) return FALSE;
  DispatchMessageW(&wide);
  return TRUE;
}


void WND_MANAGER_CLASS::ShowAll(BOOL bShow) {
  for (WND_CLASS* w : m_WndList)
    if (w->m_hWnd) ShowWindow(w->m_hWnd, bShow ? SW_SHOW : SW_HIDE);
  for (SHEET_ENTRY& e : m_SheetList)
    if (e.m_lpSheet->m_hSheetWnd) ShowWindow(e.m_lpSheet->m_hSheetWnd, bShow ? SW_SHOW : SW_HIDE);
}

void WND_MANAGER_CLASS::EnableAll(BOOL bEnable) {
  for (WND_CLASS* w : m_WndList) w->Enable(bEnable);
  for (SHEET_ENTRY& e : m_SheetList) {
    if (!e.m_lpSheet->m_hSheetWnd) continue;
    if (bEnable)
      e.m_lpSheet->RemoveStyle(WS_DISABLED);
    else
      e.m_lpSheet->AddStyle(WS_DISABLED);
  }
}

BOOL WND_MANAGER_CLASS::RemoveSheet(PROP_CLASS* lpSheet) {
  for (auto it = m_SheetList.begin(); it != m_SheetList.end(); ++it)
    if (it->m_lpSheet == lpSheet) {
      m_SheetList.erase(it);
      return TRUE;
    }
  return FALSE;
}

int AllowCommand(WPARAM wParam) { return 1; }

const char* GetMessageName(UINT uMsg) {
  for (const MESSAGE_NAME* p = kMessageNames; p->lpName; ++p)
    if (p->uMsg == uMsg) return p->lpName;
  static char s_szNumber[16];
  snprintf(s_szNumber, sizeof(s_szNumber), "%u", uMsg);
  return s_szNumber;
}

void RectSet(RECT* lpRect, int nLeft, int nTop, int nRight, int nBottom) {
  lpRect->left = nLeft;
  lpRect->top = nTop;
  lpRect->right = nRight;
  lpRect->bottom = nBottom;
}

void RectCopy(RECT* lpDest, const RECT* lpSrc) { *lpDest = *lpSrc; }

BOOL RectContains(const RECT* lpRect, const POINT* lpPt) {
  return lpRect->left <= lpPt->x && lpPt->x <= lpRect->right && lpRect->top <= lpPt->y &&
         lpPt->y <= lpRect->bottom;
}

void MonitorWorkArea(const RECT* lpRect, RECT* lpWork) {
  SystemParametersInfoA(SPI_GETWORKAREA, 0, lpWork, 0);
  MONITORINFO mi = {};
  mi.cbSize = sizeof(mi);
  HMONITOR hMonitor = MonitorFromRect(lpRect, MONITOR_DEFAULTTONEAREST);
  if (hMonitor && GetMonitorInfoA(hMonitor, &mi) && !(mi.dwFlags & MONITORINFOF_PRIMARY)) *lpWork = mi.rcWork;
}

void WindowWorkArea(HWND hWnd, RECT* lpWork) {
  RECT rc = {0, 0, 1, 1};
  if (hWnd) ::GetWindowRect(hWnd, &rc);
  MonitorWorkArea(&rc, lpWork);
}

void KeepInWorkArea(int* lpX, int* lpY, int nWidth, int nHeight, const RECT* lpOn) {
  RECT rc = {*lpX, *lpY, *lpX + nWidth, *lpY + nHeight};
  RECT rcWork;
  MonitorWorkArea(lpOn ? lpOn : &rc, &rcWork);
  if (*lpX + nWidth >= rcWork.right) *lpX = rcWork.right - nWidth;
  if (*lpY + nHeight >= rcWork.bottom) *lpY = rcWork.bottom - nHeight;
  // A window larger than the work area keeps its top-left corner in it.
  if (*lpX < rcWork.left) *lpX = rcWork.left;
  if (*lpY < rcWork.top) *lpY = rcWork.top;
}

void ClearPoint(POINT* lpPt) { lpPt->x = lpPt->y = 0; }

void Rect16Clear(RECT* lpRect) { RectSet(lpRect, 0, 0, 0, 0); }

void ClearToolButton(TOOL_BUTTON* lpButton) { *lpButton = TOOL_BUTTON{}; }

void ShowResourceError() {
  ECMSP("%s", "システムリソース不足です！");
  MessageBeep(0);
  PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
}
