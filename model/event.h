// Event records: a map event with its pages, a page's actions, and the entries of
// the action palette. Every action keeps exactly the parameter and text counts of
// its kind (g_ActionKindTable) after a load and before a save; older files are
// upgraded to the current kind numbers and parameter positions while they load.
#pragma once
#include <string>

#include "model/container.h"
#include "model/eventvocab.h"
#include "model/skill.h"

// One action: its kind and its parameters.
class cEventAct : public cSerial {
 public:
  int m_nKind;
  VECTOR_CLASS<int> m_Params;
  VECTOR_CLASS<std::string> m_Texts;
  VECTOR_CLASS<cShopSkill> m_OldShopSkills;  // files older than 55 only; never written

  cEventAct();

  void InitDefault();
  void Normalize();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
  int Save(HANDLE hFile) override;

  // Range rules of the kinds whose parameters index project tables or map cells.
  void NormalizeNothing();
  void NormalizePicture();
  void NormalizeMapCursor();
  void NormalizeWarp();
  void NormalizePutFriend();
  void NormalizeStartPos();
  void NormalizeMapChip();
  void NormalizeSound();
  void NormalizeBgm();
  void NormalizeSkill();
  void NormalizeRandomSkill();
  void NormalizeFriend();

 private:
  void Upgrade(unsigned nVersion);
  void InsertParam(int nIndex, int nValue);
};

// Range rule per action kind, in kind order; null where a kind has none.
typedef void (cEventAct::*ACT_NORMALIZER)();
extern const ACT_NORMALIZER g_ActionNormalizers[EACT_COUNT];

// One page of an event: its appearance conditions, trigger and actions.
class cEventPage : public cSerial {
 public:
  int m_nGraphic;
  int m_bTurnA;
  int m_nTurnA1;
  int m_nTurnA2;
  int m_bTurnB;
  int m_nTurnB1;
  int m_nTurnB2;
  int m_bEventValCond;
  int m_nEventValRef;
  int m_nEventValCmp;    // row of g_CompareOpNames
  int m_nGValIndex;      // 0: no common-variable condition
  int m_nGValRef;
  int m_nGValCmp;
  int m_bFirstTryOnly;
  int m_nTrigArea;       // row of g_TriggerAreaNames
  int m_nTrigSubject;    // row of g_TriggerSubjectNames
  int m_nTrigPresence;   // row of g_PresenceNames
  int m_nFriendCond;     // row of g_FriendList; 0: none
  int m_nGroupPos;       // position group of g_Stage
  int m_bGroupCond;
  int m_nGroup;
  int m_bCharaIdCond;
  int m_nCharaId;
  int m_nTiming;         // row of g_TriggerTimingNames; 23: none
  std::string m_strCommand;
  int m_bContinue;
  VECTOR_CLASS<cEventAct> m_Acts;

  cEventPage();
  void InitDefault();
  void Normalize();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
  int Save(HANDLE hFile) override;
};

// A map event (also the start event and the entries of the event palette).
class cEvent : public cSerial {
 public:
  int m_nX;
  int m_nY;
  int m_bOwned;
  void* m_lpOwner;  // the game's owning unit while a map runs; stored as a 32-bit word, 0 in files
  int m_nEventVal;
  int m_bDone;
  std::string m_strName;
  VECTOR_CLASS<cEventPage> m_Pages;

  cEvent();
  void InitDefault();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

// An entry of the action palette: a named, described list of actions.
class cEventActPlt : public cSerial {
 public:
  std::string m_strName;
  std::string m_strDesc;
  VECTOR_CLASS<cEventAct> m_Acts;

  cEventActPlt();
  void InitDefault();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};
