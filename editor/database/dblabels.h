// Fixed choices of the database pages' combo boxes. A field's value is the index
// of its entry; each table but the kind names ends with an empty string.
#pragma once
#include "editor/labels.h"  // LabelAt

extern const char* const g_BattleAiActionNames[];
extern const char* const g_BattleAiSubjectNames[];
extern const char* const g_BattleAiStatusNames[];
extern const char* const g_EnemyTrainingNames[];
extern const char* const g_SkillResourceNames[];
extern const char* const g_SkillKindNames[];
extern const char* const g_SkillTargetNames[];
extern const char* const g_WeaponSkillNames[];
extern const char* const g_SkillSpecialEffectNames[];
extern const char* const g_SlotTypeNames[];
extern const char* const g_CsvKindNames[5];  // read by index only

extern const char* const g_BackDisplayTypeNames[];
extern const char* const g_LandEffectNames[];
extern const char* const g_InflKindNames[];
