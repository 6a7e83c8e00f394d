// The ally and enemy pages of the database sheet.
#pragma once
#include "editor/database/dbpage.h"
#include "model/chara.h"

class DLG_DBFRIEND : public DLG_DBPAGE<cFriend> {
 public:
  DLG_DBFRIEND(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  void SetIndex(cFriend* lpRecord, int nIndex) override { lpRecord->m_nNo = nIndex; }
};

class DLG_DBENEMY : public DLG_DBPAGE<cEnemy> {
 public:
  DLG_DBENEMY(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  void SetIndex(cEnemy* lpRecord, int nIndex) override { lpRecord->m_nNo = nIndex; }
};
