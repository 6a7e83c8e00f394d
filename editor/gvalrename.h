// Common-variable names in the dialogs: combo lines of variables 1 to the last,
// the rename through a dialog's "_" button, and the write of the names' file.
#pragma once
#include <string>

#include "framework/ctrl_field.h"
#include "framework/window.h"

// "001 name" and so on for common variables 1 to the last.
void MakeGValLines(VECTOR_CLASS<std::string>* lpOut);

// Asks for the new name of common variable nVar (at most 12 characters) in a box
// placed at lpAt, centred on it when bCentre; the name goes into g_GValList at once. A variable outside 1 to
// the last beeps. 1 after OK.
int RenameCommonVariable(DLG_CLASS* lpOwner, int nVar, CTRL_CLASS* lpAt, BOOL bCentre);

// The same for the variable the combo (lines from MakeGValLines, offset 1) shows;
// after a rename lpLines is rebuilt and the combo refilled.
int RenameGValOfCombo(DLG_CLASS* lpDlg, CTRL_COMBO_CLASS<int>* lpCombo, VECTOR_CLASS<std::string>* lpLines,
                      CTRL_CLASS* lpAt, BOOL bCentre = FALSE);

// Writes g_GValList to "data\GValInfo.dat"; a failure is reported with the file's
// name: 0.
int SaveCommonVariableNames();
