#include "editor/database/dbchara.h"

#include "model/globals.h"

namespace {

template <class T>
void CharaRow(std::string& text, int, const T& c) {
  text = c.m_strName;
}

}  // namespace

DLG_DBFRIEND::DLG_DBFRIEND(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBPAGE<cFriend>(IDD_DBFRIEND, lpOwner, lpManager, &g_FriendList, IDC_DBFRIEND_LIST,
                          &CharaRow<cFriend>) {
  SetClassProc<DLG_DBFRIEND>();
  m_EditStr.Resize(1);
  m_EditStr[0].m_Init = {IDC_DBCHARA_NAME, &m_Edit.m_strName, 13, 12, 1, 1, nullptr};
}

DLG_DBENEMY::DLG_DBENEMY(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBPAGE<cEnemy>(IDD_DBENEMY, lpOwner, lpManager, &g_EnemyList, IDC_DBENEMY_LIST,
                         &CharaRow<cEnemy>) {
  SetClassProc<DLG_DBENEMY>();
  m_EditStr.Resize(1);
  m_EditStr[0].m_Init = {IDC_DBCHARA_NAME, &m_Edit.m_strName, 13, 12, 1, 1, nullptr};
}
