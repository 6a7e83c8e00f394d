// Formulas of the battle calculation that the map uses too.
#pragma once

// HP restored by a recovery skill: magic x the system's attack factor plus the
// effect value, in percent of the damage modifier; the sub effect's HP is added
// (and is all that is left when the first part is negative).
int RecoveryFormula(int nMagic, int nEffectValue, int nDamageRate, int nSubHp);
