// The game's menu cursor stack and small predicates of menus and conditions.
#pragma once
#include <string>

#include "framework/cursor.h"

// Every scene starts with one zeroed level; a submenu pushes a level and pops it.
extern CURSOR_CLASS g_Cursor;

// Characters a text shows (CountTextChars).
int StringLength(const std::string& str);
// 0 a = b, 1 a != b, 2 a >= b, 3 a <= b, 4 a > b, 5 a < b, 6 |a| divisible by b
// (true for b 0), 7 |a| not divisible by b (false for b 0); other operators false.
bool CompareByOp(int a, int b, int nOp);
// True when p > 0 and p >= rand() % 100 + 1: 100 and more always, 0 and less never.
bool PercentChanceInt(int nPercent);
// An amount chosen with the directions: up +1, down -1, left -10, right +10, held
// in nMin .. nMax; the cursor sound for a move.
void StepAmount(int nDir, int* lpAmount, int nMin, int nMax);
