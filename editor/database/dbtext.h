// Names of table entries for the database pages' list rows. An index outside its
// table gives the placeholder "?" instead of reading past the table.
#pragma once
#include <string>

#include "model/ai.h"
#include "model/dbtables.h"
#include "model/skill.h"

extern const char kMissingName[];  // "?"

const char* ElementName(int nElem);
const char* CategoryName(int nType, int nCateg);
// The category name and the skill name of a skill of a skill type.
void SkillNames(int nType, int nSkill, const char** lpCateg, const char** lpSkill);

// "LV%d %s-%s": level, category, skill.
void LearnSkillRow(std::string& text, int nIndex, const cLearnSkill& learn);
// "攻撃 (優先%d-%d)", "スキル %s-%s (優先%d-%d)", "クイック ..."; empty for another action.
void BattleAIRow(std::string& text, int nIndex, const cBattleAI& ai);
// "%s の %s が %d %s", the value followed by "％" when it is a percentage.
void BattleAICondRow(std::string& text, int nIndex, const cBattleAICond& cond);
// "%s に対して %s %s %d": the other type's name in the stored compatibility-type
// table, the kind, the operator and the value.
void InflItemText(std::string& text, int nIndex, const cInfl& infl);
