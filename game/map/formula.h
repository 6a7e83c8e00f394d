// Formulas of the battle calculation that the map uses too.
#pragma once

// HP restored by a recovery skill: magic x the system's attack factor plus the
// effect value, in percent of the damage modifier; the sub effect's HP is added
// (and is all that is left when the first part is negative).
int RecoveryFormula(int nMagic, int nEffectValue, int nDamageRate, int nSubHp);

// The assignment operators of the event actions and the compatibility influences
// (rows of g_AssignOpNames): 0 set, 1 add, 2 subtract, 3 multiply, 4 divide and 5
// remainder (both skipped for an operand of 0), 6 percent of the value; the result
// is held to nMin..nMax. The arithmetic is 64-bit, so a product or sum beyond the
// 32-bit range ends at the bound on its side. Returns the new value.
int ApplyOperation(int nValue, int nOperand, int nOp, int nMin, int nMax);
// Applies the operation to *lpValue; with bPercent the operand is first taken as a percentage of nBase.
int ApplyInfluence(int* lpValue, int nOperand, int nOp, int bPercent, int nBase, int nMin, int nMax);
