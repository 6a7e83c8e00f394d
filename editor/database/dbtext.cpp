#include "editor/database/dbtext.h"

#include "base/util.h"
#include "editor/database/dblabels.h"
#include "model/eventvocab.h"
#include "model/globals.h"

const char kMissingName[] = "?";

namespace {

// A label table gives "" for a value outside it.
const char* OrMissing(const char* lpName) { return *lpName ? lpName : kMissingName; }

const char* CompareName(int nCompare) {
  if (nCompare < 0 || nCompare >= (int)(sizeof(g_CompareOpNames) / sizeof(g_CompareOpNames[0])) ||
      g_CompareOpNames[nCompare].empty())
    return kMissingName;
  return g_CompareOpNames[nCompare].c_str();
}

}  // namespace

const char* ElementName(int nElem) {
  if (nElem < 0 || nElem >= g_System.m_vElem.Size()) return kMissingName;
  return g_System.m_vElem.At(nElem).m_strName.c_str();
}

const char* CategoryName(int nType, int nCateg) {
  if (nType < 0 || nType >= g_SkillLists.Size()) return kMissingName;
  const VECTOR_CLASS<cCateg>& categs = g_SkillLists.At(nType).m_Categs;
  if (nCateg < 0 || nCateg >= categs.Size()) return kMissingName;
  return categs.At(nCateg).m_strName.c_str();
}

void SkillNames(int nType, int nSkill, const char** lpCateg, const char** lpSkill) {
  *lpCateg = *lpSkill = kMissingName;
  if (nType < 0 || nType >= g_SkillLists.Size()) return;
  const cSkillList& type = g_SkillLists.At(nType);
  if (nSkill < 0 || nSkill >= type.m_Skills.Size()) return;
  const cSkill& skill = type.m_Skills.At(nSkill);
  *lpSkill = skill.m_strName.c_str();
  *lpCateg = CategoryName(nType, skill.m_nCategory);
}

void LearnSkillRow(std::string& text, int, const cLearnSkill& learn) {
  const char *lpCateg, *lpSkill;
  SkillNames(learn.m_nSkillType, learn.m_nSkill, &lpCateg, &lpSkill);
  FormatString(&text, "LV%d %s-%s", learn.m_nLevel, lpCateg, lpSkill);
}

void BattleAIRow(std::string& text, int, const cBattleAI& ai) {
  text.clear();
  if (ai.m_nAction == 0) {
    FormatString(&text, "攻撃 (優先%d-%d)", ai.m_nPriority, ai.m_nWeight);
    return;
  }
  if (ai.m_nAction != 1 && ai.m_nAction != 2) return;
  const char *lpCateg, *lpSkill;
  SkillNames(ai.m_nSkillType, ai.m_nSkill, &lpCateg, &lpSkill);
  FormatString(&text, "%s %s-%s (優先%d-%d)", g_BattleAiActionNames[ai.m_nAction], lpCateg, lpSkill, ai.m_nPriority,
               ai.m_nWeight);
}

void BattleAICondRow(std::string& text, int, const cBattleAICond& cond) {
  FormatString(&text, cond.m_bPercent ? "%s の %s が %d％ %s" : "%s の %s が %d %s",
               OrMissing(LabelAt(g_BattleAiSubjectNames, cond.m_nSubject)),
               OrMissing(LabelAt(g_BattleAiStatusNames, cond.m_nStatus)), cond.m_nValue, CompareName(cond.m_nCompare));
}

void InflItemText(std::string& text, int, const cInfl& infl) {
  const VECTOR_CLASS<cCompatiType>& types = g_Database.m_CompatiTypes;
  const int nOps = (int)(sizeof(g_AssignOpNames) / sizeof(g_AssignOpNames[0]));
  const char* lpType = infl.m_nVersusType >= 0 && infl.m_nVersusType < types.Size()
                           ? types.At(infl.m_nVersusType).m_strName.c_str()
                           : kMissingName;
  const char* lpOp = infl.m_nOperator >= 0 && infl.m_nOperator < nOps && !g_AssignOpNames[infl.m_nOperator].empty()
                         ? g_AssignOpNames[infl.m_nOperator].c_str()
                         : kMissingName;
  FormatString(&text, "%s に対して %s %s %d", lpType, OrMissing(LabelAt(g_InflKindNames, infl.m_nKind)), lpOp,
               infl.m_nValue);
}
