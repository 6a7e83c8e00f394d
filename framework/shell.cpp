#include "framework/shell.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>

#include "base/log.h"
#include "base/path.h"
#include "base/util.h"

namespace {

const char kFolderWindowClass[] = "Skarnholt2FolderWindow";

// The folder window and the shell's folder view that fills it.
HWND s_hFolderWnd;
IExplorerBrowser* s_lpBrowser;

LRESULT CALLBACK FolderWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_SIZE && s_lpBrowser && hWnd == s_hFolderWnd) {
    RECT rc = {0, 0, LOWORD(lParam), HIWORD(lParam)};
    s_lpBrowser->SetRect(nullptr, rc);
  } else if (uMsg == WM_DESTROY && hWnd == s_hFolderWnd) {
    s_lpBrowser->Destroy();
    s_lpBrowser->Release();
    s_lpBrowser = nullptr;
    s_hFolderWnd = nullptr;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The folder window, made (hidden) on first use; null when the folder view cannot be made.
HWND FolderWindow(HWND hOwner) {
  if (s_hFolderWnd) return s_hFolderWnd;
  static const HRESULT s_hrOle = OleInitialize(nullptr);  // once for this thread: drag and drop in the view
  if (FAILED(s_hrOle)) return nullptr;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = FolderWndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  wc.lpszClassName = kFolderWindowClass;
  RegisterClassA(&wc);
  RECT rcOwner = {};
  int bOwner = hOwner && GetWindowRect(hOwner, &rcOwner);
  HWND hWnd = CreateWindowExA(0, kFolderWindowClass, "", WS_OVERLAPPEDWINDOW, bOwner ? rcOwner.left + 32 : CW_USEDEFAULT,
                              bOwner ? rcOwner.top + 32 : CW_USEDEFAULT, 720, 480, nullptr, nullptr, wc.hInstance, nullptr);
  if (!hWnd) return nullptr;
  IExplorerBrowser* lpBrowser = nullptr;
  RECT rc;
  GetClientRect(hWnd, &rc);
  FOLDERSETTINGS fs = {FVM_DETAILS, 0};
  // The folder tree beside the view, as Explorer shows it.
  if (FAILED(CoCreateInstance(CLSID_ExplorerBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&lpBrowser))) ||
      FAILED(lpBrowser->SetOptions(EBO_SHOWFRAMES)) || FAILED(lpBrowser->Initialize(hWnd, &rc, &fs))) {
    if (lpBrowser) lpBrowser->Release();
    DestroyWindow(hWnd);
    return nullptr;
  }
  s_hFolderWnd = hWnd;
  s_lpBrowser = lpBrowser;
  return hWnd;
}

// Selects the file in the folder view (a missing file selects nothing).
void SelectInFolderView(const char* lpFile) {
  PIDLIST_ABSOLUTE pidl = ILCreateFromPathA(lpFile);
  IShellView* lpView = nullptr;
  if (pidl && SUCCEEDED(s_lpBrowser->GetCurrentView(IID_PPV_ARGS(&lpView)))) {
    lpView->SelectItem(ILFindLastID(pidl), SVSI_SELECT | SVSI_DESELECTOTHERS | SVSI_ENSUREVISIBLE | SVSI_FOCUSED);
    lpView->Release();
  }
  ILFree(pidl);
}

}  // namespace

HINSTANCE ShowInExplorer(const char* lpPath, HWND hOwner) {
  char szFull[MAX_PATH];
  DWORD n = lpPath && *lpPath ? GetFullPathNameA(lpPath, sizeof(szFull), szFull, nullptr) : 0;
  if (n == 0 || n >= sizeof(szFull)) return (HINSTANCE)(INT_PTR)SE_ERR_PNF;
  char szFolder[MAX_PATH];
  lstrcpynA(szFolder, szFull, sizeof(szFolder));
  PathToFolder(szFolder);
  PIDLIST_ABSOLUTE pidl = ILCreateFromPathA(szFolder);
  HWND hWnd = pidl ? FolderWindow(hOwner) : nullptr;
  HRESULT hr = hWnd ? s_lpBrowser->BrowseToIDList(pidl, SBSP_ABSOLUTE) : E_FAIL;
  ILFree(pidl);
  if (FAILED(hr)) return (HINSTANCE)(INT_PTR)SE_ERR_NOASSOC;
  SelectInFolderView(szFull);
  // The title is the folder without its last separator (a drive's root keeps it).
  size_t nLen = strlen(szFolder);
  if (nLen > 3) szFolder[nLen - 1] = 0;
  SetWindowTextA(hWnd, szFolder);
  ShowWindow(hWnd, IsIconic(hWnd) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(hWnd);
  return (HINSTANCE)(INT_PTR)(SE_ERR_DLLNOTFOUND + 1);
}

bool ConfirmQuit(HWND hOwner, int bEnglish) {
  const char* lpText = bEnglish ? "Would you like to quit?\n" : "終了しますか？\n";
  const char* lpCaption = bEnglish ? "End confirmation" : "終了確認";
  return ShowMessageBox(hOwner, lpText, lpCaption, MB_YESNO) == IDYES;
}

void SetWaitCursor() { SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }

void SetArrowCursor() { SetCursor(LoadCursorA(nullptr, IDC_ARROW)); }

void RgbToHsv(BYTE r, BYTE g, BYTE b, WORD* lpH, WORD* lpS, WORD* lpV) {
  // A zero maximum or a zero spread is taken as 1: black gives (240, 255, 1), a grey
  // keeps hue 0 and saturation 255 / max.
  int nMax = r > g ? (r > b ? r : b) : (g > b ? g : b);
  int nMin = r < g ? (r < b ? r : b) : (g < b ? g : b);
  if (nMax == 0) nMax = 1;
  int nDelta = nMax - nMin;
  if (nDelta == 0) nDelta = 1;
  double dR = (double)(nMax - r) / nDelta;
  double dG = (double)(nMax - g) / nDelta;
  double dB = (double)(nMax - b) / nDelta;
  double dH;
  if (nMax == r)
    dH = dB - dG;
  else if (nMax == g)
    dH = 2 + dR - dB;
  else
    dH = 4 + dG - dR;
  int nHue = (int)(dH * 60);
  if (nHue < 0) nHue += 360;
  *lpH = (WORD)nHue;
  *lpS = (WORD)(nDelta * 255 / nMax);
  *lpV = (WORD)nMax;
}

void HsvToRgb(short h, short s, short v, BYTE* lpR, BYTE* lpG, BYTE* lpB) {
  if (s == 0) {
    *lpR = *lpG = *lpB = (BYTE)v;
    return;
  }
  int nSector = h / 60;  // truncates toward zero: -59 to -1 fall into sector 0
  double dF = h / 60.0 - nSector;
  double dS = s / 255.0;
  int p = (int)(v * (1 - dS));
  int q = (int)(v * (1 - dS * dF));
  int t = (int)(v * (1 - dS * (1 - dF)));
  int rgb[3];
  switch (nSector) {
    case 0: rgb[0] = v; rgb[1] = t; rgb[2] = p; break;
    case 1: rgb[0] = q; rgb[1] = v; rgb[2] = p; break;
    case 2: rgb[0] = p; rgb[1] = v; rgb[2] = t; break;
    case 3: rgb[0] = p; rgb[1] = q; rgb[2] = v; break;
    case 4: rgb[0] = t; rgb[1] = p; rgb[2] = v; break;
    case 5: rgb[0] = v; rgb[1] = p; rgb[2] = q; break;
    default: return;  // hue of 360 or more, or below -59: outputs unchanged
  }
  *lpR = (BYTE)rgb[0];
  *lpG = (BYTE)rgb[1];
  *lpB = (BYTE)rgb[2];
}

bool SmoothScrollStep(double* lpX, double* lpY, int nTargetX, int nTargetY, double dSpeed) {
  // Bresenham walk in ten sub-steps of a tenth of the speed; the longer axis moves
  // every sub-step, the shorter one when the error term overflows.
  int dx = nTargetX - (int)*lpX;
  int dy = nTargetY - (int)*lpY;
  double dStepX = dx < 0 ? -0.1 * dSpeed : 0.1 * dSpeed;
  double dStepY = dy < 0 ? -0.1 * dSpeed : 0.1 * dSpeed;
  int nAbsX = dx < 0 ? -dx : dx;
  int nAbsY = dy < 0 ? -dy : dy;
  bool bXMajor = nAbsX > nAbsY;
  double* lpMajor = bXMajor ? lpX : lpY;
  double* lpMinor = bXMajor ? lpY : lpX;
  double dMajorStep = bXMajor ? dStepX : dStepY;
  double dMinorStep = bXMajor ? dStepY : dStepX;
  int nMajor = bXMajor ? nAbsX : nAbsY;
  int nMinor = bXMajor ? nAbsY : nAbsX;
  int nError = nMajor / 2;
  for (int i = 0; i < 10; ++i) {
    nError += nMinor;
    if (nError >= nMajor) {
      *lpMinor += dMinorStep;
      nError -= nMajor;
    }
    *lpMajor += dMajorStep;
    if ((int)*lpX == nTargetX && (int)*lpY == nTargetY) return true;
  }
  return false;
}
