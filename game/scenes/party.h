// The party of a play-through (g_Party) and its 64 member slots (g_Members).
//
// Stand-in until the party is built: the music list and the operations the
// engine's test keys call; the operations do nothing yet.
#pragma once
#include "model/chara.h"
#include "model/container.h"

class cParty {
 public:
  VECTOR_CLASS<int> m_Bgm;  // music per kind 0-4, rows of the database music table

  cParty();
  int AddMoney(int nDelta);
  int AddOptPtVal(int nDelta);
  void GiveAllSkills();
};

extern cParty g_Party;
extern VECTOR_CLASS<cFriend> g_Members;  // a slot whose class is 0 is free
