// Skill types, skills and the small records that refer to skills and slots.
//
// "data\database\Skill.dat" is a list file of cSkillList; each type holds its
// categories, slot layout, menu texts, rules and its skills. Everything else names
// a skill by two positions: the type in g_SkillLists and the skill in that type's
// m_Skills. Skill 0 of every type is the placeholder for "no skill".
#pragma once
#include <windows.h>

#include <cstring>
#include <string>

#include "model/container.h"

struct DD_SURFACE;  // the game's picture (game/engine/dd.h)

// One menu command: its text and whether the menu shows it.
class cCmd : public cSerial {
 public:
  std::string m_strName;
  int m_bShown;

  cCmd();
  explicit cCmd(const char* lpName);
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;

  // Number of shown commands.
  static int GetVisibleNum(const VECTOR_CLASS<cCmd>& vCmds);
  // Position in the list of the row-th shown command; 0 (with a debug box) when
  // there is none.
  static int GetCmdNum(int nRow, const VECTOR_CLASS<cCmd>& vCmds);
  // Row of the command at a list position; 0 when it is hidden, and 0 (with a
  // debug box) for a position outside the list.
  static int GetCursorPos(int nPos, const VECTOR_CLASS<cCmd>& vCmds);
  // nUnit x (characters of the longest shown name + 1); nUnit when none is shown.
  static int GetMenuWidth(const VECTOR_CLASS<cCmd>& vCmds, int nUnit);
};

// One category of a skill type.
class cCateg : public cSerial {
 public:
  std::string m_strName;  // one character
  int m_nSymbol;          // cell of the symbol picture
  double m_dRate;         // share of a random sense increase; 0 takes the category out

  cCateg();
  // A cleared category: no name, symbol 0, rate 0 (out of the distribution).
  void Empty() { Clear(); }
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
};

// One category that a slot accepts.
class cAcqCond : public cFlatSerial<cAcqCond> {
 public:
  int m_nCateg;  // index into the owning type's m_Categs

  cAcqCond();
  int Serialize(int nMode, cAcqCond* lpOther, HANDLE hFile, unsigned nVersion);
  static constexpr bool kNoText = true;
};

// One acquisition slot of a layout.
class cSlot : public cFlatSerial<cSlot> {
 public:
  int m_bAllCategs;                        // takes any category the character can learn
  int m_bShowAllSymbols;
  int m_nSymbol;                           // shown while the slot is empty
  LAZY_VECTOR_CLASS<cAcqCond> m_AcqConds;  // the categories this slot accepts

  cSlot();
  void InitDefault();
  // A cleared slot: limited to no category, both flags 0, symbol 0.
  void Empty() { Clear(); }
  int Serialize(int nMode, cSlot* lpOther, HANDLE hFile, unsigned nVersion);
  static constexpr bool kNoText = true;
  // Stored as four numbers when it has no conditions (the last is their count):
  // such a slot is read whole out of the read window.
  static const unsigned kWholeBytes = 16;
  bool ReadWhole(const BYTE* lpBytes);
  // The four numbers into lpBytes, or false, having written nothing, for a slot
  // with conditions (written field by field).
  bool WriteWhole(BYTE* lpBytes) const;
};

enum { SKILL_STAT_COUNT = 9 };  // HP, SP, attack, defence, magic, resistance, skill, reaction, agility

// One skill.
class cSkill : public cSerial {
 public:
  int m_nSpare;
  int m_nIndex;  // position in its type's list; 0 is the placeholder
  int m_bUnused;
  int m_nPrice;
  int m_nStockMax;
  int m_nResourceType;  // 0 SP, 1 limited uses
  int m_nSpCost;
  int m_nUseLimit;
  int m_bUnlimitedUses;
  int m_bVanishFromStock;
  int m_nCategory;  // index into the type's m_Categs
  int m_nReqSense;
  int m_nClass;  // index into g_ClassList, 0 = every class
  int m_bNoForget;
  int m_nKind;  // 0..9; 7, 8, 9 are the weapon and armour kinds
  int m_bMapSkill;
  int m_bMapStock;
  int m_bBattleSkill;
  int m_bBattleQuick;
  int m_bBattleStock;
  int m_nTarget;
  int m_nWeaponType;
  int m_nCompatiType;  // index into g_Database.m_CompatiTypes
  int m_bSameCompatiAsWeapon;
  int m_nElement;  // index into g_System.m_vElem
  int m_nElementValue;
  int m_bSameElementAsWeapon;
  int m_nHitRate;
  int m_bSameHitAsWeapon;
  int m_nEffectValue;
  int m_nDamageRate;
  int m_nCritRate;
  int m_bAddWeaponCrit;
  int m_bIgnoreStats;
  int m_SubEffectA[SKILL_STAT_COUNT];
  int m_bSubEffectAPercent;
  int m_SubEffectB[SKILL_STAT_COUNT];
  int m_bSubEffectBPercent;
  int m_nSpecialEffect;
  int m_nSpecialValue;
  int m_bUseSortNo;
  double m_dSortNo;
  int m_bSameEffectAsWeapon;
  int m_nEffect;      // effect picture number
  int m_nCharaAnim;   // index into g_Database.m_CharaAnims
  int m_nEffectAnim;  // index into g_Database.m_EffectAnims
  int m_nZoom;
  BYTE m_byAlpha;
  short m_sHue;
  short m_sSaturation;
  short m_sBrightness;
  int m_nLearnRate;
  int m_nOldLearnRateSense;  // files before 122 kept the sense correction here
  double m_dLearnRateSense;
  int m_nLearnLvMin;
  int m_nLearnLvMax;
  double m_dLearnLvSense;
  int m_nSpare2;
  int m_nRankMin;
  int m_nRankMax;
  int m_nRarity;
  std::string m_strName;
  std::string m_strHelp;
  int m_nSound;  // index into g_Database.m_Sounds
  std::string m_strMemo;

  cSkill();
  void InitDefault();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
  int Save(HANDLE hFile) override;

  void Normalize();       // compatibility type and element inside their tables
  void NormalizeClass();  // class restriction inside g_ClassList

  // Whom the skill aims at, for a user of side nSide (1 enemy): 1 or 0 by the
  // target code (0 the user's opponents seen from side 1, 1 the other case), 2 and
  // 3 for skills that aim at no unit, 0 for any other code.
  int MatchTarget(int nSide) const;
  // A real skill (not the placeholder of a list).
  bool IsDefined() const { return m_nIndex != 0; }
  // Kinds 7, 8 and 9 are weapons and armour: worn, never used.
  bool IsEquipment() const { return m_nKind == 7 || m_nKind == 8 || m_nKind == 9; }
  // May be a character's active skill: defined, not equipment, usable in battle.
  bool CanBeActive() const { return IsDefined() && !IsEquipment() && m_bBattleSkill; }

  // Game only (game/scenes/skilllist.cpp, skilldraw.cpp). Usage contexts: 0 never
  // dim, 1 always dim, 2 to 6 dim when the skill may not be used from the map's
  // skill or stock command, the battle's skill, quick or stock command.
  bool IsDimIn(int nContext) const;
  int GetSellPrice() const;  // price x the system's sell rate / 100, halves away from zero
  // The skill's line: category icon (and required sense), name, uses or SP cost
  // when asked, price (mode 1) or sell price (mode 2) with the list's currency.
  void DrawLine(DD_SURFACE* lpDest, int x, int y, int nList, int nContext, int bShowUses, int nUsesLeft,
                int nPriceMode) const;
  void DrawLinePlain(DD_SURFACE* lpDest, int x, int y, int nList, int nContext, int bShowUses,
                     int nUsesLeft) const;
  void DrawNameWindow(DD_SURFACE* lpDest, int x, int y, int nList) const;
  void DrawDescription(DD_SURFACE* lpDest, int x, int y) const;
};

// Entries of cSkillList::m_SceneFlags: where the list is shown and used.
enum {
  SKILL_SCENE_READY = 0,         // the preparation scene's views
  SKILL_SCENE_READY_STOCK = 1,
  SKILL_SCENE_SHOP = 2,
  SKILL_SCENE_MAP_VIEW = 4,      // the map's view of a unit's lists
  SKILL_SCENE_MAP_BATTLE = 5,    // lists a unit equips for battle on the map
  SKILL_SCENE_MAP_SKILL = 6,     // the map's "スキル" command
  SKILL_SCENE_MAP_STOCK = 7,
  SKILL_SCENE_BATTLE_SKILL = 8,
  SKILL_SCENE_BATTLE_QUICK = 9,
  SKILL_SCENE_BATTLE_STOCK = 10,
  SKILL_SCENE_COUNT = 11,
  SKILL_MENU_CMD_COUNT = 7,
};

// One skill type.
class cSkillList : public cSerial {
 public:
  int m_nIndex;  // position in g_SkillLists
  std::string m_strName;
  VECTOR_CLASS<cCateg> m_Categs;
  int m_nSlotType;  // 0 slots as laid out, 1 m_nFreeSlotCount open slots, 2 one slot
  VECTOR_CLASS<cSlot> m_Slots;
  int m_nFreeSlotCount;
  int m_bReserve;
  int m_nReserveCount;
  int m_bHeaderSp;
  int m_bSymbolSense;
  int m_bStatusSense;
  std::string m_strSenseLabel;
  int m_nSpare;
  int m_bMultiSame;
  int m_bRestoreUses;
  int m_bStockCondSame;
  int m_nTradeVar;  // index into g_Database.m_PartyVals
  int m_bForgetOnDeath;
  int m_bForgetOnRelease;
  int m_bTestLearnAll;
  int m_bTestGetAll;
  VECTOR_CLASS<int> m_SceneFlags;  // SKILL_SCENE_COUNT flags
  VECTOR_CLASS<cCmd> m_MenuCmds;
  int m_bForgetToStock;
  int m_bConfirmLearn;
  int m_bConfirmForget;
  VECTOR_CLASS<cCmd> m_LearnCmds;
  VECTOR_CLASS<cCmd> m_SellCmds;
  VECTOR_CLASS<cCmd> m_ForgetCmds;
  VECTOR_CLASS<cSkill> m_Skills;  // entry 0 is the placeholder

  // A new type: one category, two skills (the placeholder and one), one slot, the
  // default menu texts and rules.
  cSkillList();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
  int Save(HANDLE hFile) override;

  // Empties every field and list, then normalises: what clearing a type in a list
  // leaves, which is not a new type (no category, no skill, no slot, no menu text).
  void Empty();
  // Keeps every category reference of the type inside m_Categs.
  void Normalize();
  // Sets every skill's m_nIndex to its position.
  void NumberSkills();

  // The category at nCateg, or null when the type has no such category (a type
  // loaded without categories has none at all). Drawing code names categories
  // through these instead of indexing m_Categs.
  const cCateg* FindCateg(int nCateg) const;
  const char* CategName(int nCateg) const;  // "" when there is no such category
};

// Sets every type's m_nIndex, and every skill's, to its position.
void NumberSkillLists(VECTOR_CLASS<cSkillList>* lpTypes);
// Loads the skill-type list file into g_SkillLists and numbers it; 0 when the file
// cannot be read (g_SkillLists is then untouched).
int LoadSkillLists(const char* lpPath);

// A skill a character learns at a level.
class cLearnSkill : public cSerial {
 public:
  int m_nSkillType;
  int m_nSkill;
  int m_nLevel;

  cLearnSkill();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

// One acquisition slot of a character and the skill it holds.
class cAcqSkill : public cFlatSerial<cAcqSkill> {
 public:
  int m_nSkillType;
  int m_nSkill;  // 0 = empty
  int m_nUses;
  int m_bEquipped;
  cSlot m_Slot;  // copied from the layout that made the slot

  cAcqSkill();
  int Serialize(int nMode, cAcqSkill* lpOther, HANDLE hFile, unsigned nVersion);
  static constexpr bool kNoText = true;
  // Stored as eight numbers when its slot has no conditions (the last is their
  // count): such a record is read whole out of the read window.
  static const unsigned kWholeBytes = 32;
  bool ReadWhole(const BYTE* lpBytes);
  bool WriteWhole(BYTE* lpBytes) const;  // as cSlot's
  // Its whole form is its memory: the count of no conditions is an empty list's
  // place.
  static bool IsImage(const BYTE* lpBytes) {
    int nConds;
    memcpy(&nConds, lpBytes + 28, sizeof(nConds));
    return !nConds;
  }
};

// A class's own slot layout for one skill type.
class cOrgSlotList : public cSerial {
 public:
  int m_bOwnSlots;
  VECTOR_CLASS<cSlot> m_Slots;

  cOrgSlotList();
  void InitDefault();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  static constexpr bool kNoText = true;
  // Stored as six numbers when it holds one slot without conditions (a class's
  // default layout): such a list is read whole out of the read window.
  static const unsigned kWholeBytes = 24;
  bool ReadWhole(const BYTE* lpBytes);
};

// One stat entry of a character.
class cParam : public cSerial {
 public:
  int m_nStat;  // 0..8
  int m_nBase;
  int m_nValue;

  cParam();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

// An entry of the shop list that event actions held before version 55; such files
// store only m_nSkill.
class cShopSkill : public cSerial {
 public:
  int m_nSkillType;
  int m_nSkill;
  int m_nExtra1;
  int m_nExtra2;

  cShopSkill();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  void Normalize();  // skill reference inside g_SkillLists
};
