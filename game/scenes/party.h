// The party of a play-through (g_Party) and its 64 member slots (g_Members).
//
// Stand-in until the party is built: the window colour that the drawing library
// reads, the music list and the operations the engine's test keys call; the
// operations do nothing yet.
#pragma once
#include "model/chara.h"
#include "base/container.h"

class cParty {
 public:
  int m_nWindowColor = 0;    // hue shift of the window skin, 0 to 359
  int m_nWindowBright = 0;   // value shift, -255 to 255
  int m_nWindowAlpha = 160;  // opacity of the window skin, 0 to 255
  VECTOR_CLASS<int> m_Bgm;   // music per kind 0-4, rows of the database music table

  cParty();
  int AddMoney(int nDelta);
  int AddOptPtVal(int nDelta);
  void GiveAllSkills();
};

extern cParty g_Party;
extern VECTOR_CLASS<cFriend> g_Members;  // a slot whose class is 0 is free
