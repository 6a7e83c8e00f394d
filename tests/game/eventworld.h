// The pieces the event-action tests share: an action of a kind with its
// parameters, and the small world of tests/model/chara_world.h with three allies
// and a new party that keeps the party as the test found it.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/scenes/party.h"
#include "model/event.h"
#include "model/eventvocab.h"
#include "tests/model/chara_world.h"

namespace eventworld {

// An action of the kind with its full parameter list, the first ones given.
inline cEventAct Act(int nKind, std::initializer_list<int> params) {
  cEventAct act;
  act.m_nKind = nKind;
  act.m_Params.Resize(g_ActionKindTable[nKind].m_nParams);
  int i = 0;
  for (int v : params)
    if (i < act.m_Params.Size()) act.m_Params[i++] = v;
  return act;
}

// The chara world, allies 1 to 3 of class 1 ("アル", "ベル", "セラ"; record 0
// has no class), a new party without party values and no member.
class WorldTest : public testing::Test {
 protected:
  void SetUp() override {
    charaworld::BuildWorld();
    g_FriendList.Clear();
    g_FriendList.Resize(4);
    g_FriendList[0].m_nClass = 0;
    const char* kNames[] = {"", "アル", "ベル", "セラ"};
    for (int i = 1; i < 4; ++i) {
      g_FriendList[i].m_nNo = i;
      g_FriendList[i].m_nClass = 1;
      g_FriendList[i].m_strName = kNames[i];
      g_FriendList[i].m_bRandomName = 0;
      g_FriendList[i].ApplyClass(false);
    }
    g_Party.InitDefault();
    g_Database.m_PartyVals.Clear();
    BindPtVals(&g_Database.m_PartyVals, &g_Party.m_GVal);
    ClearMembers();
  }
  void TearDown() override {
    g_Party = m_SavedParty;
    g_Members = m_SavedMembers;
  }

  charaworld::TablesScope m_Scope;
  cParty m_SavedParty = g_Party;
  VECTOR_CLASS<cFriend> m_SavedMembers = g_Members;
};

}  // namespace eventworld
