// Shell, desktop, colour and scrolling helpers shared by the editor and the game.
#pragma once
#include <windows.h>

// Shows the folder holding the file in this process's folder window (the shell's
// folder view, the file selected; one window, reused). No other process shows it:
// under Wine a separate Explorer leaving the desktop can end the desktop process,
// and with it every program that runs on it. ShellExecute's result: above 32 when
// shown, SE_ERR_PNF when the path cannot be made absolute, SE_ERR_NOASSOC when the
// folder view cannot be made or browse there. A new window opens over the owner's
// top-left corner.
HINSTANCE ShowInExplorer(const char* lpPath, HWND hOwner);
bool ConfirmQuit(HWND hOwner, int bEnglish);
void SetWaitCursor();
void SetArrowCursor();
void RgbToHsv(BYTE r, BYTE g, BYTE b, WORD* lpH, WORD* lpS, WORD* lpV);
void HsvToRgb(short h, short s, short v, BYTE* lpR, BYTE* lpG, BYTE* lpB);
bool SmoothScrollStep(double* lpX, double* lpY, int nTargetX, int nTargetY, double dSpeed);
