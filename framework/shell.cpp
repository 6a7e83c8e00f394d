#include "framework/shell.h"

#include <shellapi.h>

#include <string>

#include "base/log.h"
#include "base/path.h"
#include "base/util.h"

int ExplorerSelectArgs(const char* lpPath, std::string* lpArgs, std::string* lpFolder) {
  char szFull[MAX_PATH];
  DWORD n = lpPath && *lpPath ? GetFullPathNameA(lpPath, sizeof(szFull), szFull, nullptr) : 0;
  if (n == 0 || n >= sizeof(szFull)) return 0;
  // One quoted argument: no quote may end it early, no control character split it.
  for (const char* p = szFull; *p; ++p)
    if (*p == '"' || (unsigned char)*p < 0x20) return 0;
  FormatString(lpArgs, "/select,\"%s\"", szFull);
  char szFolder[MAX_PATH];
  lstrcpynA(szFolder, szFull, sizeof(szFolder));
  PathToFolder(szFolder);
  lpFolder->assign(szFolder);
  return 1;
}

HINSTANCE ShowInExplorer(const char* lpPath, HWND hOwner) {
  std::string strArgs, strFolder;
  if (!ExplorerSelectArgs(lpPath, &strArgs, &strFolder)) return (HINSTANCE)(INT_PTR)SE_ERR_FNF;
  char szWindows[MAX_PATH] = "";
  GetWindowsDirectoryA(szWindows, sizeof(szWindows));
  std::string strExe;
  FormatString(&strExe, "%s\\EXPLORER.EXE", szWindows);
  return ShellExecuteA(hOwner, "open", strExe.c_str(), strArgs.c_str(), strFolder.c_str(), SW_SHOWNORMAL);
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
