// The party of a play-through (g_Party) and its 64 member slots (g_Members).
//
// The party holds what a play-through adds to the project: the common-variable
// values (the party variables are views on them), the skill stock and the shop's
// goods, characters on offer for hire or waiting to be revived, the world-map
// position, event texts, music choices, switches and the training settings. It is
// saved in a save file, the members right behind it.
#pragma once
#include <string>

#include "base/container.h"
#include "model/chara.h"
#include "model/container.h"
#include "model/serial.h"

class cWorldEventPage;
struct DD_SURFACE;
class cPtVal;

// One entry of a skill stock or of the shop's goods; skill 0 marks a free entry.
class cHasSkill : public cSerial {
 public:
  int m_nList = 0;
  int m_nSkill = 0;
  int m_nCount = 0;  // in the shop's goods 9999 is an unlimited supply

  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

void SwapHasSkill(cHasSkill* a, cHasSkill* b);

enum { GOODS_UNLIMITED = 9999, MEMBER_SLOT_COUNT = 64, PARTY_TEXT_COUNT = 12 };
enum { MAP_STATE_DEFEATED = 5 };  // word of cChara::m_nMapState
enum {
  PARTY_TEXT_BEFORE = 0,
  PARTY_TEXT_CHANGE = 1,
  PARTY_TEXT_INC = 2,
  PARTY_TEXT_AFTER = 3,
  PARTY_TEXT_SKILL = 4,
  PARTY_TEXT_CHARA = 5,
  PARTY_TEXT_LEADER = 6,
  PARTY_TEXT_TURN = 11
};

// Training battle settings: two combatants (side 0 ally, 1 enemy; index), the
// terrain and the victories needed.
class cTraining : public cSerial {
 public:
  int m_nEntry1[2] = {};
  int m_nEntry2[2] = {};
  int m_nLand = 0;
  int m_nWinsNeeded = 0;

  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

typedef VECTOR_CLASS<VECTOR_CLASS<cHasSkill>> STOCK_LISTS;

class cParty : public cSerial {
 public:
  VECTOR_CLASS<cFriend> m_HireList;
  VECTOR_CLASS<cFriend> m_ReviveList;
  STOCK_LISTS m_Stock;      // one vector per skill list, one entry per skill
  STOCK_LISTS m_ShopGoods;  // one vector per skill list
  int m_nWorldX = 0;
  int m_nWorldY = 0;
  int m_nStageNo = 0;
  cWorldEventPage* m_pStagePage = nullptr;  // saved as a 0 word
  VECTOR_CLASS<int> m_StageCleared;         // entry 0 is always 1
  VECTOR_CLASS<int> m_GVal;                 // common-variable values
  VECTOR_CLASS<std::string> m_Texts;        // event keyword texts
  VECTOR_CLASS<int> m_EnemyMet;
  int m_nLap = 0;
  int m_nWorldDir = 0;  // 0 down, 1 up, 2 left, 3 right
  int m_bRetreated = 0;
  int m_nPrevWorldX = 0;
  int m_nPrevWorldY = 0;
  int m_bSwitchA = 0;
  int m_bSwitchB = 0;
  int m_bSwitchC = 0;
  int m_nWindowColor = 0;    // hue shift of the window skin, 0 to 359
  int m_nWindowBright = 0;   // value shift, -255 to 255
  int m_nWindowAlpha = 160;  // opacity of the window skin, 0 to 255
  int m_nMapStockList = 0;
  int m_nMapStockEntry = 0;
  int m_nBattleStockList = 0;
  int m_nBattleStockEntry = 0;
  int m_nLastSlot = 0;
  SYSTEMTIME m_SaveTime = {};  // after the fields in a save file, from version 32
  VECTOR_CLASS<int> m_Bgm;     // music per kind 0-4, rows of the database music table
  cTraining m_Training;

  cParty();
  // A new game's party: cleared, 1000 stage flags (0 cleared) and values, the texts,
  // switches A and B on, five music entries.
  void InitDefault();

  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;  // fields, time, upgrades of older files, Normalize
  int Save(HANDLE hFile) override;  // Normalize, fields, time
  void Normalize();

  // Party variables: n is a row of the party-variable table.
  int GetPtVal(int n);
  int AddPtVal(int n, int nDelta);
  const char* GetPtValUnit(int n);
  int GetMoney();
  void SetMoney(int nValue);
  int AddMoney(int nDelta);
  int GetOptPtVal();  // scout power; 0 when the system disables it
  void SetOptPtVal(int nValue);
  void AddOptPtVal(int nDelta);
  int GetScalePtVal();  // difficulty
  int* GetScalePtValRef();
  void SetScalePtVal(int nValue);
  int GetListCurrency(int nList);
  int AddListCurrency(int nList, int nDelta);
  void ClampAllPtVals();

  // Stock and goods.
  int GetStockCount(int nList, int nSkill);
  bool AddStock(int nList, int nSkill, int nDelta);
  void SetGoodsCount(const cHasSkill& goods, int nCount);
  void SortGoods();
  void GiveAllSkills();
  // The remembered stock position of the map's (and the battle's) stock command, or
  // the first entry of the first skill list usable there; false when none is.
  bool GetMapStockPos(int* lpList, int* lpEntry);
  // Skill nSkill from the stock into the character's slot; the skill there goes
  // back to the stock (false, nothing changed, when it cannot).
  bool SwapLearnedSkill(cChara* lpChara, int nList, int nSlot, int nSkill);
  // The stock of one list in a wide window (skill-list helpers, skilldraw.cpp).
  void DrawStockList(DD_SURFACE* lpDest, int x, int y, int nList, int nFirst, int nRows, int nMode, int nContext,
                     cChara* lpChara, cSlot* lpSlot, cChara* lpUser);
  void DrawStockListFor(DD_SURFACE* lpDest, int x, int y, int nList, int nFirst, int nRows, int nMode, int nContext,
                        cChara* lpChara, cSlot* lpSlot);
  bool GetBattleStockPos(int* lpList, int* lpEntry);

  // Members, hire and revive lists.
  bool AddMember(const cChara& chara, std::string* lpName);
  bool Hire(cFriend* lpEntry);
  bool Revive(cFriend* lpEntry);
  // A fallen member into the revive list: its skills of lists lost on death back to
  // the stock, full HP and SP, the leader mark dropped (the party may have chosen
  // another leader by the time it comes back), a copy appended; false for a free slot.
  bool AddToReviveList(cFriend* lpMember);
  // After a clear: every fallen member goes to the revive list and its slot is
  // freed, unless the system revives the fallen after a clear (the world map then
  // brings them back); a member is never in both.
  void RestoreMembers();
  bool AddToHireList(const cFriend& chara, std::string* lpName);
  void FillInitialHireList();
  // After a clear: every entry of the hire list that asks to be made again after
  // each clear is replaced, in its place, by a rebuilt copy of its database ally.
  void RenewHireList();
  void SetLeader(int nMember);
  void UpdateLeaderName();
  void SetBgmList(const VECTOR_CLASS<int>& vBgm);
  int BgmOf(int nKind) const;  // the music row of a kind; 0 (none) outside the list

  // Event actions (game/map/startevent.cpp): the music of one scene kind; the
  // next play-through (no stage cleared but entry 0, back at the world map's start).
  void SetSceneBgm(int nBgm, int nScene);
  void StartNextRound();

 private:
  int* PtValRef(int n);
  bool GetStockPos(int* lpRememberedList, int* lpRememberedEntry, int nSceneFlag, int cSkill::*lpUsable,
                   int* lpList, int* lpEntry);
};

// Binds every party variable to its common variable in vGVal and clamps it;
// returns the number of party variables.
int BindPtVals(VECTOR_CLASS<cPtVal>* lpPtVals, VECTOR_CLASS<int>* lpGVal);

// Stock-count rule on one skill list's entries: s 0 does nothing (false); c > 0
// raises the entry of (l, s) or takes the first free one; c < 0 lowers the first
// entry of s and frees it at 0; counts stay within 0 and the skill's maximum held.
bool ChangeSkillCount(VECTOR_CLASS<cHasSkill>* lpEntries, int nList, int nSkill, int nDelta);

// Index of the first used slot with the leader mark; -1 when none.
int FindLeaderMember();
// 64 default member slots, all free.
void ClearMembers();
// First free member slot (class 0); -1 when all 64 are used.
int FindFreeMember();

extern cParty g_Party;
extern VECTOR_CLASS<cFriend> g_Members;  // a slot whose class is 0 is free
