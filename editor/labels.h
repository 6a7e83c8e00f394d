// Fixed choices of the editor's combo boxes. A field's value is the index of its
// entry; each table ends with an empty string, which is not shown.
#pragma once
#include <string>
#include <type_traits>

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

// A label table of std::string texts (the last one empty) as the terminated
// pointer table a combo box takes; one pointer table per label table.
template <auto& kTable>
const char* const* LabelTable() {
  constexpr size_t kCount = std::extent<std::remove_reference_t<decltype(kTable)>>::value;
  static const char* s_lpTexts[kCount];
  for (size_t i = 0; i < kCount; ++i) s_lpTexts[i] = kTable[i].c_str();
  return s_lpTexts;
}
