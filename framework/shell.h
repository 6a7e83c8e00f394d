// Shell, desktop, colour and scrolling helpers shared by the editor and the game.
#pragma once
#include <windows.h>

#include <string>

// Explorer's arguments that open the folder holding the file, the file selected:
// /select,"<absolute path>", and that folder. 0 when the path cannot be made
// absolute or cannot stand in one quoted argument.
int ExplorerSelectArgs(const char* lpPath, std::string* lpArgs, std::string* lpFolder);
// Starts Explorer on the file's folder with the file selected; the launch result.
HINSTANCE ShowInExplorer(const char* lpPath, HWND hOwner);
bool ConfirmQuit(HWND hOwner, int bEnglish);
void SetWaitCursor();
void SetArrowCursor();
void RgbToHsv(BYTE r, BYTE g, BYTE b, WORD* lpH, WORD* lpS, WORD* lpV);
void HsvToRgb(short h, short s, short v, BYTE* lpR, BYTE* lpG, BYTE* lpB);
bool SmoothScrollStep(double* lpX, double* lpY, int nTargetX, int nTargetY, double dSpeed);
