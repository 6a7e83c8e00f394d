// Common-variable choices of the action dialogs: combo lines of variables 1 to
// 999 and their rename through the button beside the combo.
#pragma once
#include <string>

#include "framework/ctrl_field.h"
#include "framework/window.h"

// "001 name" and so on for common variables 1 to the last.
void MakeGValLines(VECTOR_CLASS<std::string>* lpOut);

// Asks for a new name of the variable the combo (offset 1) shows, written into
// g_GValList at once; then lpLines is rebuilt and the combo refilled. No variable
// chosen: a beep. 1 after a rename.
int RenameGValOfCombo(DLG_CLASS* lpDlg, CTRL_COMBO_CLASS<int>* lpCombo, VECTOR_CLASS<std::string>* lpLines,
                      CTRL_CLASS* lpButton);
