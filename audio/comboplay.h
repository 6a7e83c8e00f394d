// Previews of the sound or music entry that a combo box of the database's sound
// or BGM table selects.
#pragma once
#include <windows.h>

#include "framework/ctrl_field.h"

// Entry 0 and values outside the table play nothing (0). 1 when the entry plays;
// a file that cannot be played shows "読み込み失敗！" and gives 0.
int PlayComboSound(CTRL_VECTOR<CTRL_COMBO_CLASS<int>>* lpVec, WORD nId);
int PlayComboBgm(CTRL_VECTOR<CTRL_COMBO_CLASS<int>>* lpVec, WORD nId);
