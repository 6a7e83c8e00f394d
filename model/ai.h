// Battle and movement AI of enemies, and the editor's movement-AI templates.
#pragma once
#include <string>

#include "model/container.h"
#include "model/serial.h"

class cGroupPos;

// One condition of a battle-AI rule: subject's status compared with a value.
class cBattleAICond : public cSerial {
 public:
  int m_nSubject = 0;   // 0 the acting unit, 1 its opponent
  int m_nStatus = 0;    // 0-8 the stats, 9 class, 10 level, 11 turn, 12 turns left, 13 time, 14 terrain
  int m_nValue = 0;
  int m_nCompare = 0;   // index into the shared comparison names
  int m_bPercent = 0;   // the value is a percentage

  cBattleAICond() { InitDefault(); }
  void InitDefault();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

// One action rule of an enemy's battle AI.
class cBattleAI : public cSerial {
 public:
  int m_nAction = 0;       // 0 attack, 1 skill, 2 quick
  int m_nSkillType = 0;    // index into g_SkillLists
  int m_nHeldIndex = 0;    // entry of the unit's held skills of that type (set by the game)
  int m_nSkill = 0;        // skill within the type (list starts at 1)
  int m_nPriority = 0;     // 1..9
  int m_nWeight = 0;       // weight of the random choice
  int m_bIgnoreForTarget = 0;
  VECTOR_CLASS<cBattleAICond> m_Conds;  // all must hold

  cBattleAI() { InitDefault(); }
  ~cBattleAI() override {}
  void InitDefault();
  // Skill and quick rules: the skill reference stays inside g_SkillLists.
  void Normalize();

  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override { return cSerial::Load(hFile); }
  int Save(HANDLE hFile) override { return cSerial::Save(hFile); }
};

// One movement rule of an enemy.
class cMoveAI : public cSerial {
 public:
  int m_nArea = 0;        // 0 whole map, 1 movement range, 2 self and the four neighbours
  int m_nTarget = 0;      // 0-10
  int m_nAction = 0;      // 0 wait, 1 fight, 2 heal
  int m_nSkillType = 0;   // index into g_SkillLists
  int m_nSkill = 0;       // healing skill within the type
  int m_nDest = 0;        // position group of the stage that holds the rule
  cGroupPos* m_lpDest = nullptr;  // set by the game from m_nDest; not stored
  int m_bHasCond = 0;
  int m_bGroupAlly = 0;
  int m_bStatusCond = 0;
  int m_nStatusKind = 0;  // 0 HP, 1 SP
  int m_nStatusValue = 0;
  int m_bStatusPercent = 0;
  int m_nStatusCompare = 0;
  int m_bGValCond = 0;
  int m_nGVal = 1;        // index into g_GValList (list starts at 1)
  int m_nGValValue = 0;
  int m_nGValCompare = 0;
  int m_bActed = 0;
  int m_nJudge = 0;       // 0 all conditions, 1 any condition
  int m_bLatch = 0;       // once satisfied, holds from then on
  int m_bSatisfied = 0;   // set by the game

  cMoveAI() {}  // the defaults are those of the members
  void InitDefault();
  // True when any of the four condition switches is on (m_bHasCond is not looked at).
  bool HasConditions() const;
  // Skill reference inside g_SkillLists, destination inside the position groups of
  // g_Stage. Only for rules that belong to the loaded stage (its placed enemies).
  void Normalize();
  // The skill part of Normalize alone. A rule's own load and save run this, so that
  // the destinations of rules outside the stage (database enemies, templates) keep
  // their stored value whichever stage is loaded.
  void NormalizeSkill();
  // The destination group for a stage with nGroupCount groups: m_nDest, or 0 when
  // it is not one of them.
  int GetDest(int nGroupCount) const;

  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
  int Save(HANDLE hFile) override;
  // From version 113 on a rule is stored as 21 numbers: a rule of such a file is
  // read whole out of the read window, one of an older file field by field.
  static const unsigned kWholeBytes = 84;
  bool ReadWhole(const BYTE* lpBytes);
  static constexpr bool kNoText = true;

 private:
  void AfterRead();  // old targets and condition marks upgraded, the skill repaired
};

// A named movement-AI list: element of g_MoveAITemplateList (editor only).
class cMoveAITemplate : public cSerial {
 public:
  std::string m_strName;
  std::string m_strComment;
  VECTOR_CLASS<cMoveAI> m_Rules;

  cMoveAITemplate() { Clear(); }
  ~cMoveAITemplate() override {}
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override { return cSerial::Load(hFile); }
  int Save(HANDLE hFile) override { return cSerial::Save(hFile); }
};
