// Characters (allies and enemies) and classes, with the stat and skill-slot logic.
//
// The nine stats are always in this order: HP, SP, attack, defence, magic,
// resistance, skill, reaction, agility. Growth values are in hundredths of a
// stat point; experience is in hundredths of a level.
#pragma once
#include <string>
#include <vector>

#include "model/ai.h"
#include "model/container.h"
#include "model/serial.h"
#include "model/skill.h"

class cParty;

enum { STAT_COUNT = 9, MAPSTATE_COUNT = 15 };

// Adds delta, then limits the value to [nMin, nMax], the lower bound first (so a
// value below nMin gives nMin even when nMin > nMax). Returns the new value.
int AddClamped(int* lpValue, int nDelta, int nMin, int nMax);
// nValue * nPercent / 100, rounded half away from zero.
int PercentOf(int nValue, int nPercent);

struct DD_SURFACE;

typedef VECTOR_CLASS<VECTOR_CLASS<int>> INT_ROWS;
typedef VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>> ACQ_ROWS;

// The character base: used only as the base part of cFriend and cEnemy.
class cChara : public cSerial {
 public:
  int m_nNo = 0;               // index in its table
  std::string m_strName;
  int m_bRandomName = 0;
  int m_nRandomNameList = 0;
  std::string m_strText;
  int m_nKind = 0;             // 0 ally, 1 enemy
  int m_bLeader = 0;
  int m_nClass = 0;            // row of g_ClassList
  int m_nLevel = 0;
  int m_nMaxLevel = 0;
  int m_nExp = 0;              // hundredths of a level
  int m_nOwnInit[STAT_COUNT] = {};   // 0: the class's value
  int m_nOwnLast[STAT_COUNT] = {};   // 0: same as the initial value
  int m_nInit[STAT_COUNT] = {};
  int m_nLast[STAT_COUNT] = {};
  int m_nGrowRest[STAT_COUNT] = {};  // growth carried to the next level
  int m_nGrowSeed[STAT_COUNT] = {};  // the remainders as first drawn
  VECTOR_CLASS<int> m_GrowTable[STAT_COUNT];   // entry L: growth from level L to L + 1
  VECTOR_CLASS<int> m_BonusTable[STAT_COUNT];  // random growth bonus per level
  int m_bGrows[STAT_COUNT] = {};
  int m_bRandomGrowth = 0;
  int m_bRandomSense = 0;
  int m_bRandomSkill = 0;
  int m_nGrowthTiming = 0;     // -10 early .. 10 late, 0 even
  int m_nSenseVersion = 0;     // below 232: m_Sense holds totals only
  cParam m_Param[STAT_COUNT];
  int m_bFixedExp = 0;
  int m_nFixedExp = 0;
  int m_nPtVal = 0;            // row of g_Database.m_PartyVals
  int m_nPtValAmount = 0;
  int m_nMapState[MAPSTATE_COUNT] = {};  // the game's map state of the unit
  int m_nAiDestX = 0;          // game only, not stored: the cell the enemy AI heads for
  int m_nAiDestY = 0;
  int m_nCompatiType = 0;      // row of g_Database.m_CompatiTypes
  int m_SlotRefs[3][2] = {};   // remembered (skill type, slot) of three skill menus
  INT_ROWS m_Sense;            // per skill type, per category
  INT_ROWS m_ClassSense;
  INT_ROWS m_OwnSense;
  ACQ_ROWS m_Slots;            // per skill type
  ACQ_ROWS m_Reserve;          // per skill type
  VECTOR_CLASS<cLearnSkill> m_LearnSkills;

  ~cChara() override {}
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  // Defaults of the base part; the caller has cleared the record.
  virtual void InitDefault();

  void ResetGrowthRemainders(bool bFixed, bool bRestore);
  void ResetBaseStatus();
  void ApplySkillEffects();
  bool MeetsSkillRequirement(int nType, int nSkill, bool bCheckSense);
  bool HasSense(int nType, int nCategory, int nValue);
  bool CanPlaceSkill(int nType, cSlot* lpSlot, int nSkill, bool bCheckSense, bool bRefuseDuplicate);
  bool CanPlaceSkillAt(int nType, int nIndex, int nSkill, bool bCheckSense, bool bRefuseDuplicate);
  bool SlotAcceptsSkill(int nType, cSlot* lpSlot, int nCategory, int nRequiredSense);
  void ValidateMainSkill();
  bool LearnSkill(int nType, int nSkill, bool bRefuseDuplicate);
  void LearnSkillsUpToLevel(int nLevel);
  void ScaleStats(const int nPercent[STAT_COUNT], bool bForce);
  void SetLevel(int nLevel, int nExp, bool bExact, bool bRestore);
  void GrowToLevel(bool bExact);
  // Adds nHundredths plus the remainder of stat i to its base value, whole
  // points only, and keeps the rest as the new remainder.
  void AddGrowth(int i, int nHundredths);
  void ApplyClass(bool bLevelOne);
  void RebuildSkillSlots(bool bReset);
  void Normalize();
  // What Normalize does to a character normalised since the tables last changed,
  // its stats and marks changed or not: nothing, except that a reserve the first
  // pass shortened (dropping skills outside their type) is made whole again. Only
  // then does it run Normalize.
  void NormalizeAgain();
  void BuildLevelTables(bool bRandomStats, int nScoutPower, bool bFixed, bool bTablesOnly, const cChara& source);

  // Game only (game/map/charalogic.cpp): levels from experience, full recovery,
  // every skill the skill types let a character learn, slot search, experience
  // of a fight, shop prices, the random name and the map-state flags.
  void UpdateLevel(int bNoLearn);
  void RecoverAll();
  void LearnAllSkills();
  int FindLearnedSlot(int nType, int nSkill);
  int GetBattleExp(int nEnemyLevel, int bFinished, int bFixed, int nFixed, int nDifficulty);
  int GetHirePrice();
  int PickRandomName();
  int IsOnMap();
  // Off the map, not fixed, not acted, alive; an active skill no longer usable
  // gives way to the default one.
  void ResetForStage();
  // Builds the character anew from its template (g_FriendList or g_EnemyList at
  // m_nNo) at its level and experience, then recovers it fully. 0 without a
  // template.
  int Rebuild(int nPartyValue);
  // An enemy unit: Rebuild, the system's enemy stat percentages and the
  // difficulty bonus.
  int RebuildEnemy(int nDifficulty);

  // Skill operations of the game (game/map/charalogic.cpp). The active skill is
  // the one marked learned entry a unit fights with in auto battle mode.
  // nList, nSlot index m_Slots; an index outside the rows refuses.
  void CheckActiveSkill();  // a skill no longer usable gives way to the default one
  void GetActiveSkillPos(int* lpList, int* lpSlot);  // (0, 0) in manual mode, (-1, -1) for none
  int GetActiveSkillList();
  int GetActiveSkillSlot();
  cAcqSkill* GetActiveSkillEntry();
  int SetActiveSkill(int nList, int nSlot);  // -1 clears every mark; 0 when refused
  void ClearActiveSkill();
  int SetDefaultActiveSkill();  // the class's normal attack; 0 when the class forbids it
  int IsActiveCommandShown(int nList);  // the list's menu shows its active-skill command
  int IsSkillUsableNow(int nList, const cAcqSkill& e);  // uses left, or SP for its cost
  // A usable skill of the kind (0 physical, 1 magic attack): in manual battle mode
  // the class's normal attack, else a learned skill usable now (game/map/mapskill.cpp).
  int HasUsableSkillOfKind(int nKind);
  int HasUsableKind0Skill() { return HasUsableSkillOfKind(0); }
  int HasUsableKind1Skill() { return HasUsableSkillOfKind(1); }
  int SetLearnedSkill(int nList, int nSlot, int nSkill, int bCheckSense);
  int SwapLearnedSkills(int nList, int nSlotA, int nSlotB);
  int SwapReserveEntries(int nList, int nEntryA, int nEntryB);
  int SwapWithReserve(int nList, int nSlot, int nEntry);  // a slot with a reserve entry
  int MoveToReserve(int nList, int nSlot);
  // 0 done (or an empty slot), 1 the skill cannot be forgotten, 2 the stock refused it.
  int UnlearnSkill(int nList, int nSlot, int bToStock, cParty* lpParty);
  // Every skill of the lists flagged to return on death (on release) back to the
  // stock; 1 when at least one went back.
  int ReturnSkillsFlaggedA(cParty* lpParty);
  int ReturnSkillsOnRelease(cParty* lpParty);
  // 0 done, 1 the reserve is full, 2 the old skill cannot be forgotten, 3 the stock
  // refused the old skill, 4 the slot refuses the skill.
  int EquipSkillFromStock(int nList, int nSlot, int nSkill, cParty* lpParty);
  int HasFullSkillUses(int nList, int nSlot, int bCheck);
  // Normalize, then the learned skills the slots no longer take go to the reserve
  // or back to the stock (unless a save file is being read).
  void Revalidate(cParty* lpParty);
  // Revalidate for a character normalised since the tables last changed, with
  // NormalizeAgain in place of Normalize.
  void RevalidateNormalized(cParty* lpParty);
  void ClearMapFlags();
  void ResetAfterStage();
  int GetHirePrice2();  // the revive price
  // Over the learned skills of kind 8 (bFlag) or kind 7: the integer average of
  // their hit rates (0 for none), the sum of their critical rates, the element all
  // of those with an element share (0 when none has one or two differ), and one
  // of them at random for its effect settings (null for none); the compatibility
  // type shared likewise; the attribute values of the learned armour (kind 9) of
  // an element.
  int AveragePassiveRate(int bFlag);
  int SumPassiveBonus(int bFlag);
  int CommonPassiveAttribute(int bFlag);
  int CommonPassiveCompatiType(int bFlag);
  int SumArmourElementValue(int nElement);
  const cSkill* PickPassiveEffect(int bFlag);
  // The remembered (list, slot) of the map's skill, the battle's skill and quick
  // commands, moved to the first list usable there when it no longer is; 0 when
  // no list is.
  int GetLastMapSkill(int* lpList, int* lpSlot);
  int GetLastBattleSkill(int* lpList, int* lpSlot);
  int GetLastQuickSkill(int* lpList, int* lpSlot);

  // Windows (game/map/charawindow.cpp, portrait.cpp).
  void DrawPortrait(DD_SURFACE* lpDest, int x, int y, int nSize, int bAlternate);
  // The status window (608 x 160) and, unless bProfile is 0, the profile (second
  // text) in a window 610 wide under it at (x - 2, y + 168).
  void DrawStatusWindow(DD_SURFACE* lpDest, int x, int y, int bShowBase, int bProfile = 1);
  // The profile in a window w pixels wide (w 0: fitted to the text), 16 pixels a
  // line; nothing for an empty profile.
  void DrawProfile(DD_SURFACE* lpDest, int x, int y, int w);
  // The status window of a member picked on the 256 x 256 formation grid at
  // (nGridX, nGridY), whose menu stands left of it under the status window: the
  // profile, which would lie over both, stands right of the grid, fitted to its
  // text, where it fits there, and is left out where it does not.
  void DrawStatusOverGrid(DD_SURFACE* lpDest, int x, int y, int nGridX, int nGridY);
  // One skill list (the reserve with bReserve) in a window 224 wide; with a filter
  // slot, skills it refuses are dim.
  void DrawSkillList(DD_SURFACE* lpDest, int x, int y, int nList, int nFirst, int nLines, cSlot* lpFilter,
                     int bReserve);
  void DrawSkillListPlain(DD_SURFACE* lpDest, int x, int y, int nList, int nFirst, int nLines);
  void DrawSkillListMarked(DD_SURFACE* lpDest, int x, int y, int nList, int nFirst, int nLines);
  void DrawSkillListFiltered(DD_SURFACE* lpDest, int x, int y, int nList, int nFirst, int nLines, cSlot* lpFilter);
  // Game only (game/map/mapdraw.cpp): the unit's map picture at (x, y), grey when
  // it has acted, or with bDeploy when it is deployed; its leader mark and HP bar.
  void DrawMapChara(DD_SURFACE* lpDest, int x, int y, int bDeploy);

 protected:
  cChara() { Clear(); }

 private:
  // After a build in auto battle mode: the first skill that may be active other
  // than the class's normal attack, else the normal attack.
  void ChooseFirstActiveSkill();
  // Exchanges skill, uses and mark when each skill fits the other's slot.
  int SwapEntries(int nList, cAcqSkill* a, cAcqSkill* b);
  // The learned skills of one kind, in list and slot order.
  std::vector<const cSkill*> LearnedOfKind(int nKind);
  int CommonPassiveValue(int bFlag, int cSkill::*lpField);
  int GetLastSkill(int nRef, int nSceneFlag, int cSkill::*lpUsable, int* lpList, int* lpSlot);
  int ReturnSkillsOf(int cSkillList::*lpFlag, cParty* lpParty);
  bool HoldsSkill(int nType, int nSkill);
  // The sense of a category; 0 for a category its skill type does not have (a
  // type may have no categories at all).
  int SenseOf(int nType, int nCategory);
  // The learned skills the slots no longer take go to the reserve or back to the
  // stock (unless a save file is being read); then the stats are recomputed.
  void RevalidateSkills(cParty* lpParty);
  void ResetBaseStats();  // the stats of ResetBaseStatus, without its senses
  void ApplyStatEffects(const int nMods[STAT_COUNT], int bPercent);
  void DrawRandomGrowth(int nScoutPower);
  void DrawRandomSense(int nScoutPower);
  void DrawRandomSkills();
};

// An ally: element of g_FriendList ("data\database\Friend.dat").
class cFriend : public cChara {
 public:
  int m_nSpare1 = 0;
  int m_nSpare2 = 0;
  int m_bInShop = 0;         // in the friend shop from the start
  int m_bHireAnyTimes = 0;
  int m_bNoDismiss = 0;
  int m_bRegenerate = 0;     // the shop's copy is made again after every stage clear

  cFriend() { InitDefault(); }
  explicit cFriend(READ_BLANK);  // the defaults without fitting to the database, for a record about to be read
  ~cFriend() override {}
  void InitDefault() override;
  void Normalize();

  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
  int Save(HANDLE hFile) override;

  // Game only: what releasing the member pays (0 when it may not be released).
  int GetReleaseValue();

 private:
  void SetKindDefaults();  // the defaults that InitDefault sets after fitting
};

// A step that the game adds at the end of every load of an ally (the editor has
// none); nullptr removes it.
typedef void (*FRIEND_LOAD_PROC)(cFriend* lpFriend);
void SetFriendLoadProc(FRIEND_LOAD_PROC lpfnProc);

// An enemy: element of g_EnemyList ("data\database\Enemy.dat").
class cEnemy : public cChara {
 public:
  VECTOR_CLASS<cMoveAI> m_MoveAI;
  VECTOR_CLASS<cBattleAI> m_BattleAI;
  int m_bHasMoved = 0;       // set by the game
  int m_nTraining = 0;       // 0 after defeating it, 1 from the start, 2 never

  cEnemy() { InitDefault(); }
  explicit cEnemy(READ_BLANK);  // the defaults without fitting to the database, for a record about to be read
  ~cEnemy() override {}
  void InitDefault() override;
  void Normalize();

  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
  int Save(HANDLE hFile) override;

 private:
  void SetKindDefaults();  // the defaults that InitDefault sets after fitting
};

// A character class: element of g_ClassList ("data\database\Class.dat").
class cClass : public cSerial {
 public:
  int m_nWork = 0;           // not stored; copied by the copy constructor only
  int m_nNo = 0;
  int m_nGraphic = 0;
  short m_nHue = 0;
  short m_nSaturation = 0;
  short m_nBrightness = 0;
  int m_nZoom = 0;           // percent
  int m_nMove = 0;
  int m_bFly = 0;
  int m_nExRate = 0;         // experience modifier in percent
  int m_nMaxLevel = 0;
  int m_nInit[STAT_COUNT] = {};
  int m_nLast[STAT_COUNT] = {};  // 0: no growth
  INT_ROWS m_Sense;          // per skill type, per category
  VECTOR_CLASS<int> m_ElemRate;  // per element, percent
  int m_nAttackType = 0;     // normal attack: skill type
  int m_nAttackSkill = 0;    // normal attack: skill within the type
  int m_bNoAttack = 0;
  VECTOR_CLASS<cOrgSlotList> m_OrgSlots;  // per skill type
  std::string m_strName;

  cClass() { InitDefault(); }
  explicit cClass(READ_BLANK);  // the defaults without fitting to the database, for a record about to be read
  cClass(const cClass&) = default;
  cClass& operator=(const cClass& o);
  ~cClass() override {}

  void InitDefault();
  // Fits the sense rows, element rates and slot lists to the current tables.
  void Normalize();

  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
  int Save(HANDLE hFile) override;

 private:
  void SetValueDefaults();  // the defaults that InitDefault sets after fitting, but the slot layout
};

// Empties every entry of a slot or reserve row; the empty slots accept every category.
void ResetAcqSkillRow(VECTOR_CLASS<cAcqSkill>* lpRow);
