// Fixed choices of the editor's combo boxes. A field's value is the index of its
// entry; each table ends with an empty string, which is not shown.
#pragma once

// Movement-AI rules.
extern const char* const g_MoveAIActionNames[];
extern const char* const g_MoveAIRangeNames[];
extern const char* const g_MoveAITargetNames[];
extern const char* const g_MoveAIStatNames[];
extern const char* const g_MoveAICondJoinNames[];

// End-condition target kinds.
extern const char* const g_EndCondTargetNames[];

// Test-play settings.
extern const char* const g_TestSkillLearnNames[];
extern const char* const g_TestSkillLevelNames[];
extern const char* const g_TestTrainingNames[];

// World events.
extern const char* const g_WorldEventKindNames[];
extern const char* const g_WorldEventAfterNames[];

// Entry n of a label table, or "" when n lies outside it.
const char* LabelAt(const char* const* lpTable, int n);
