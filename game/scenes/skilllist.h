// Skill lists in the game: stepping between the skill lists (skill types) that
// carry a scene flag, operations on stock and goods entries, and the drawing of
// skill lines, list windows, previews of the next list and their help lines.
//
// A flag is an entry of cSkillList::m_SceneFlags. Usage contexts are those of
// cSkill::IsDimIn.
#pragma once
#include "game/scenes/party.h"
#include "model/chara.h"

class cBattleChara;

struct DD_SURFACE;

// Whether list nList exists and carries the flag.
bool SkillListHasFlag(int nList, int nFlag);
int CountSkillListsWith(int nFlag);
// *lpList + 1, 0 after the last, until a list with the flag (true) or the start
// again (false).
bool SkillListNextWrap(int* lpList, int nFlag);
// SkillListNextWrap; a changed list starts at its top (scroll and row 0).
bool SkillListNextResetSel(int* lpList, int* lpScroll, int* lpRow, int nFlag);
bool SkillListFirstWith(int* lpList, int nStart, int nFlag);
// Keeps a list that exists and carries the flag, else SkillListNextWrap.
bool SkillListNextWith(int* lpList, int nFlag);
// The first flagged list in which a slot holds a skill, else SkillListNextWith.
bool SelectFirstLearnedList(int* lpList, int nFlag, const ACQ_ROWS& slots);
// The first flagged list with an entry whose count is above 0, else SkillListNextWith.
bool FindFirstStockedList(int* lpList, int nFlag, const STOCK_LISTS& stock);
// In auto battle mode the active skill's list when flagged, else SkillListNextWith;
// otherwise SelectFirstLearnedList over the character's slots.
bool SelectSkillListForChara(int* lpList, int nFlag, cChara* lpChara);

// Entries of a stock or goods list (changing a count: ChangeSkillCount).
int FindSkillEntry(const VECTOR_CLASS<cHasSkill>& entries, int nSkill);  // -1 when absent
int GetSkillEntryCount(const VECTOR_CLASS<cHasSkill>& entries, int nSkill);
// The skill of an entry; null for an empty entry or one outside the tables.
const cSkill* FindSkill(int nList, int nSkill);

// Entry operations. Uses of a limited skill or SP for its cost.
bool IsSkillAvailable(int nList, int nSkill, int nCount, int nCurrentSp);
void PaySkillCost(int nList, int nSkill, int* lpUsesLeft, cChara* lpUser);
void PaySkillCost(int nList, int nSkill, int* lpUsesLeft, cParam* lpSp);  // a battle unit's SP
bool HasSkillStock(const cHasSkill& e);
bool IsSkillEntryValid(const cHasSkill& e);
// One of the entry's skill taken from the stock when the skill is used up from it.
bool ConsumeSkillStock(const cHasSkill& e, cParty* lpParty);

// The entry's line with its skill's maximum uses and the price of the mode, then
// its count (not drawn for 9999): mode 1 " %s%2d" with the stock word, else
// "%2d%s" with the count unit.
void DrawSkillEntry(DD_SURFACE* lpDest, int x, int y, const cHasSkill& e, int nContext, int bShowUses,
                    int bShowCount, int nMode);
// A list window of entries: 416 (272 in mode 0) wide, or 352 (208) when narrow;
// caption "ストック>name" unless one is given; rows dim in the context, or for
// skills the character may not put into the slot, or whose requirement the user
// does not meet.
void DrawSkillListCore(DD_SURFACE* lpDest, int x, int y, const VECTOR_CLASS<cHasSkill>& entries, int nList,
                       int nFirst, int nRows, int bWide, int nMode, int nContext, cChara* lpChara, cSlot* lpSlot,
                       cChara* lpUser, const char* lpCaption, const char* lpEmptyText);
void DrawSkillListText(DD_SURFACE* lpDest, int x, int y, const VECTOR_CLASS<cHasSkill>& entries, int nList,
                       int nFirst, int nRows, int bWide, int nMode, const char* lpCaption, const char* lpEmptyText);
void DrawSkillList(DD_SURFACE* lpDest, int x, int y, const VECTOR_CLASS<cHasSkill>& entries, int nList, int nFirst,
                   int nRows, int bWide, int nMode, int nContext);
void DrawSkillListOf(DD_SURFACE* lpDest, int x, int y, const VECTOR_CLASS<cHasSkill>& entries, int nList,
                     int nFirst, int nRows, int bWide, int nMode, int nContext, cChara* lpUser);

// Previews of the next flagged list (only with the system's preview setting).
void DrawCharaSkillPage(DD_SURFACE* lpDest, int x, int y, cChara* lpChara, int nList, int nFlag);
// The same for a battle unit, through its skill window.
void DrawBattleCharaSkillPage(DD_SURFACE* lpDest, int x, int y, cBattleChara* lpUnit, int nList, int nFlag,
                              int nOption);
void DrawNextStockList(DD_SURFACE* lpDest, int x, int y, const STOCK_LISTS& stock, int nList, int nFlag, int nRows,
                       int nContext);
void DrawSkillListWrapped(DD_SURFACE* lpDest, int x, int y, const STOCK_LISTS& stock, int nList, int nFlag,
                          int nRows);
void DrawStockSkillPage(DD_SURFACE* lpDest, int x, int y, const STOCK_LISTS& stock, int nList, cChara* lpUser,
                        int nFlag);

// Key help under a list of nRows rows: mode 0 main skills shown, 1 the reserve.
// Flag A hides the character and reserve keys, B the reserve key, C shows the
// character key, D the position-swap key.
void DrawSkillListHelp(DD_SURFACE* lpDest, int x, int y, int nList, int nRows, int nListCount, int nMode,
                       int bFlagA, int bFlagB, int bFlagC, int bFlagD);
