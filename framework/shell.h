// Shell, desktop, colour and scrolling helpers shared by the editor and the game.
#pragma once
#include <windows.h>

HINSTANCE ShowInExplorer(const char* lpPath, HWND hOwner);
bool ConfirmQuit(HWND hOwner, int bEnglish);
void SetWaitCursor();
void SetArrowCursor();
void RgbToHsv(BYTE r, BYTE g, BYTE b, WORD* lpH, WORD* lpS, WORD* lpV);
void HsvToRgb(short h, short s, short v, BYTE* lpR, BYTE* lpG, BYTE* lpB);
bool SmoothScrollStep(double* lpX, double* lpY, int nTargetX, int nTargetY, double dSpeed);
