// Renaming a common variable from a dialog's "_" button.
#pragma once
#include "framework/window.h"

class CTRL_CLASS;

// Asks for the new name of common variable nVar (at most 12 characters) in a box
// placed at lpAt, centred on it when bCentre; the name goes into g_GValList at once. A variable outside 1 to
// the last beeps. 1 after OK.
int RenameCommonVariable(DLG_CLASS* lpOwner, int nVar, CTRL_CLASS* lpAt, BOOL bCentre);

// Writes g_GValList to "data\GValInfo.dat"; a failure is reported with the file's
// name: 0.
int SaveCommonVariableNames();
