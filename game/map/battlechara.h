// A battle unit: the battle-time copy of one character with its stats, learned
// skills, battle AI, time line, guard values and what drawing it needs.
//
// The battle scene holds two (side 0 on the left, side 1 on the right); the map's
// battle preview and the enemy AI build their own. Data and rules are in
// battlechara.cpp, the drawing in battlecharadraw.cpp, the action gain in
// battletime.cpp.
#pragma once
#include <string>

#include "model/animseq.h"
#include "model/chara.h"

struct DD_SURFACE;
class cLand;
class cStringList;

enum { BATTLE_SIDE_ALLY = 0, BATTLE_SIDE_ENEMY = 1 };
// Whom an action works on (cBattleChara::GetActionTarget).
enum { BATTLE_TARGET_ALLY = 0, BATTLE_TARGET_ENEMY = 1, BATTLE_TARGET_TIME = 2, BATTLE_TARGET_TERRAIN = 3 };
// The unit's defeated word.
enum { BATTLE_ALIVE = 0, BATTLE_DEFEATED = 1, BATTLE_DEFEAT_SHOWN = 2 };
// Hit kinds of the number display (rows of the number picture).
enum { BATTLE_HIT_MISS = 0, BATTLE_HIT = 1, BATTLE_HIT_CRITICAL = 2, BATTLE_HIT_RECOVERY = 3 };
// Action types of the battle's choice and calculation.
enum {
  BATTLE_ACT_ATTACK = 0,
  BATTLE_ACT_SKILL = 1,
  BATTLE_ACT_QUICK = 2,
  BATTLE_ACT_STOCK = 3,
  BATTLE_ACT_NONE = 4,
};
enum { BATTLE_DIGIT_COUNT = 6 };

// One predicted action of a unit's time line.
class cActTimeInfo : public cSerial {
 public:
  int m_nSlot = 0;  // the time slot of the action
  int m_bDone = 0;  // 1 once the action has been taken

  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

// The falling digits that show what an action did to a unit.
struct cBattleNumbers {
  int m_bShown = 0;
  int m_nValue = 0;
  int m_nDigits[BATTLE_DIGIT_COUNT] = {};   // lowest first
  int m_nDigitCount = 0;
  int m_nFrame = 0;
  int m_nOffsets[BATTLE_DIGIT_COUNT] = {};  // vertical offset of each digit
  int m_nHitKind = 0;                       // BATTLE_HIT_*
};

// What an action shows: the effect picture and animation, its colour shift and
// size, the actor's motion and the sound.
struct cEffectParams {
  int m_nEffect = 0;      // effect picture number
  int m_nEffectAnim = 0;  // row of g_Database.m_EffectAnims
  short m_sHue = 0;
  short m_sSaturation = 0;
  short m_sBrightness = 0;
  BYTE m_byAlpha = 255;
  int m_nZoom = 100;      // percent
  int m_nCharaAnim = 0;   // row of g_Database.m_CharaAnims
  int m_nSound = 0;       // 0 none, else the database's sound n
};

class cBattleChara : public cSerial {
 public:
  cChara* m_pChara = nullptr;    // the character the unit was made from
  std::string m_strName;
  int m_bEnemy = 0;              // made from an enemy record: chooses by itself in manual battle
  int m_nSide = 0;               // BATTLE_SIDE_*
  int m_nClass = 0;              // row of g_ClassList; class 0 is not drawn
  cParam m_Param[STAT_COUNT];    // HP, SP: maximum and current; the others: base and current
  ACQ_ROWS m_Slots;              // learned skills per skill type, copied from the character
  VECTOR_CLASS<cBattleAI> m_BattleAI;
  int m_nTurn = 0;               // turns begun in this battle
  int m_nActionPoints = 0;
  VECTOR_CLASS<cActTimeInfo> m_Schedule;  // ascending slots
  int m_bAttacking = 0;          // the attacking side
  int m_bHasActed = 0;
  int m_bQuickUsed = 0;          // a quick was used this turn
  int m_bGuard = 0;              // a damage-reduction skill holds until the next turn
  int m_nGuardReduction = 0;
  int m_nGuardPercent = 100;
  int m_nDefeated = 0;           // BATTLE_ALIVE, BATTLE_DEFEATED, BATTLE_DEFEAT_SHOWN
  int m_nCompatiType = 0;        // the character's; then that of each action the unit takes
  RECT m_rcBody = {};            // the body on screen (centres texts and effects)
  RECT m_rcPicture = {};         // the whole drawn picture
  double m_dScale = 1.0;         // class scale / 100
  cAnimSequencer m_Motion;       // animation 0 rest, 1 the current motion
  double m_dMotionX = 0;         // movement of the picture during a motion
  double m_dMotionY = 0;
  double m_dMotionSpeedX = 0;    // per drawn frame
  double m_dMotionSpeedY = 0;
  int m_nMotion = 0;             // row of g_Database.m_CharaAnims being played
  int m_nHitFrame = 0;           // first frame of the motion marked as the hit frame
  cBattleNumbers m_Numbers;
  int m_nBlink = 0;              // frames of blinking left
  int m_bCritical = 0;           // set by a critical normal attack

  cBattleChara();
  ~cBattleChara() override {}
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;

  // Clears the unit for a new battle: counters 0, guard 0 / 0 / 100, the motion
  // player at rest; side, stats and skills are kept.
  void Clear();
  // Fills the unit from a party character (recomputed first). In auto battle the
  // AI list holds one rule: the character's active skill.
  void SetFromChara(cChara* lpChara);
  // The same from an enemy record, which keeps its values; the AI list is the enemy's.
  void SetFromEnemy(cEnemy* lpEnemy);
  // Picture and body rectangles for a class scale in percent and a layout position.
  void SetPosition(int nScalePercent, int x, int y);
  int CenterX() const;
  int CenterY() const;
  void RecoverAll();

  // BATTLE_TARGET_* of an action of this unit: a normal attack aims at the other
  // side, a skill by its target code.
  int GetActionTarget(int nActionType, int nSkillType, int nSkill) const;
  cEffectParams GetEffectParams(const cSkill& skill) const;

  // Skill values with the weapon skills (learned kind 7 for weapon type 0, kind 8
  // for type 1) standing in where the skill says so.
  int GetSkillAccuracy(const cSkill& skill) const;
  int GetSkillCritRate(const cSkill& skill) const;
  int GetSkillCompatType(const cSkill& skill) const;
  int GetSkillAttribute(const cSkill& skill) const;
  // Hit rate of this unit's attack on lpTarget: 999 when the target guards and the
  // system says guarding units do not evade; else the hit formula.
  int GetHitRate(int nBase, const cBattleChara* lpTarget, const cSkill& skill) const;
  // Percent this unit takes of an attribute: 100 for attribute 0, else the class
  // rate plus the learned armour skills of that attribute, 0 to 999.
  int GetAttributeRate(int nAttribute) const;

  // Points gained per time slot against the other unit's agility (battletime.cpp).
  int GetActionGain(int nOtherAgility) const;

  // Drawing (battlecharadraw.cpp).
  void StartMotion(int nAnim);
  void Draw(DD_SURFACE* lpDest);
  void DrawInfoWindow(DD_SURFACE* lpDest, int x, int y);
  // The window of skill list nList from row nFirst, at most nRows rows; nOption 1
  // marks the quick list.
  void DrawSkillWindow(DD_SURFACE* lpDest, int x, int y, int nList, int nFirst, int nRows, int nOption);
  void StartNumbers();
  int StepNumbers(DD_SURFACE* lpDest);  // 1 when the display has ended

 private:
  // Name, flags, class, stats and learned skills of the character.
  void CopyChara(cChara* lpChara);
};

// Adds nDelta to *lpValue, limited to 0 .. nMax (the lower bound first).
int AddClampedDelta(int* lpValue, int nDelta, int nMax);

// Changes stat nStat of lpUnit by nDelta within 0 .. nLimit; a change other than 0
// appends "%s + %d" or "%s - %d" with the stat's name to lpMessages when given.
void ChangeStat(cBattleChara* lpUnit, int nStat, int nDelta, int nLimit, cStringList* lpMessages);

// Stats 2-8 of the unit: the modifiers of lpOldTerrain come off (when given), those
// of terrain nTerrain go on; each change stays within 0 .. the stat's maximum.
void ApplyTerrainStats(cBattleChara* lpUnit, int nTerrain, const cLand* lpOldTerrain);

// Writes a map battle's unit back to its character: HP, SP, uses left, defeat; a
// defeated unit leaves the map, and a defeated party member goes to the revive
// list unless the system revives fallen allies after a clear. Refused in a
// training battle.
void RenewMapChara(cBattleChara* lpUnit);
