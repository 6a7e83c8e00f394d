#include "editor/database/propdatabase.h"

#include <new>

#include "base/log.h"
#include "editor/database/dbanim.h"
#include "editor/database/dbchara.h"
#include "editor/database/dbclass.h"
#include "editor/database/dbcompati.h"
#include "editor/database/dbhelp.h"
#include "editor/database/dbmedia.h"
#include "editor/database/dbrules.h"
#include "editor/database/dbpage.h"
#include "editor/database/dbskill.h"
#include "editor/database/dbskilllist.h"
#include "editor/database/dbsysmenu.h"
#include "editor/database/dbsystem.h"
#include "editor/database/dbsystem4.h"
#include "model/globals.h"
#include "model/staletemp.h"

namespace {

typedef DLG_DBPAGE_BASE* (*PAGE_FACTORY)(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);

template <class P>
DLG_DBPAGE_BASE* NewPage(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager) {
  return new (std::nothrow) P(lpOwner, lpManager);
}

// The pages in tab order.
const PAGE_FACTORY kPageFactories[DB_PAGE_COUNT] = {
    &NewPage<DLG_DBCLASS>,
    &NewPage<DLG_DBFRIEND>,
    &NewPage<DLG_DBENEMY>,
    &NewPage<DLG_DBSKILLLIST>,
    &NewPage<DLG_DBSKILLTYPE>,
    &NewPage<DLG_DBLAND>,
    &NewPage<DLG_DB_PTVAL>,
    &NewPage<DLG_DB_CHARAANIM>,
    &NewPage<DLG_DB_EFFECTANIM>,
    &NewPage<DLG_DB_PICTURE>,
    &NewPage<DLG_DB_BACK>,
    &NewPage<DLG_DB_SOUND>,
    &NewPage<DLG_DB_BGM>,
    &NewPage<DLG_DB_HELP>,
    &NewPage<DLG_DBWORLDCHIP>,
    &NewPage<DLG_DBSYSTEM>,
    &NewPage<DLG_DBSYSTEM_2>,
    &NewPage<DLG_DBSYSTEM_3>,
    &NewPage<DLG_DBSYSTEM_4>,
    &NewPage<DLG_DBSYSTEM_5>,
    &NewPage<DLG_DBSYSTEM_6>,
    &NewPage<DLG_DBSYSTEM_7>,
    &NewPage<DLG_DBSYSTEM_8>,
    &NewPage<DLG_DBSYSTEM_9>,
    &NewPage<DLG_DBSYSTEM_10>,
};

// Tab indexes in the order Apply stores them: the system pages first, then
// terrain and skills, on which the characters' tables are fitted, then the rest.
const int kApplyOrder[DB_PAGE_COUNT] = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 5, 3, 4,
                                         0,  1,  2,  6,  7,  8,  9,  10, 11, 12, 13, 14};

}  // namespace

PROP_DATABASE::PROP_DATABASE(int nKind, DLG_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager, PROP_DATABASE** lppHolder)
    : PROP_CLASS(nKind, lpOwner, lpManager) {
  if (lpManager) lpManager->AddSheet(this, lppHolder);
}

PROP_DATABASE::~PROP_DATABASE() {
  Close();
  for (DLG_DBPAGE_BASE*& p : m_lpPages) SafeFree(&p);
  // The windows shown again as the sheet closed (the palettes) may have taken the
  // activation: the keys go back to the window that opened the sheet.
  HWND hOwner = m_lpOwner ? m_lpOwner->m_hWnd : nullptr;
  if (hOwner && IsWindowVisible(hOwner) && IsWindowEnabled(hOwner)) {
    SetForegroundWindow(hOwner);
    SetFocus(hOwner);
  }
}

void PROP_DATABASE::CreatePages() {
  if (MakePages()) OpenSheet();
}

int PROP_DATABASE::MakePages() {
  for (int i = 0; i < DB_PAGE_COUNT; ++i) {
    m_lpPages[i] = kPageFactories[i](m_lpOwner, m_lpWndManager);
    if (!m_lpPages[i]) {
      OutOfMemoryBox();
      return 0;
    }
    m_Pages.PushBack(m_lpPages[i]);
  }
  return 1;
}

int PROP_DATABASE::OpenSheet() {
  if (!Run()) return 0;
  SetWindowTextA(m_hSheetWnd, "データベースの設定");
  return 1;
}

int PROP_DATABASE::Apply() {
  for (int nPass = 0; nPass < 2; ++nPass)
    for (int i : kApplyOrder)
      if (m_lpPages[i]) m_lpPages[i]->Apply();
  for (DLG_DBPAGE_BASE* p : m_lpPages)
    if (p) p->m_bRefreshNeeded = 1;
  VECTOR_CLASS<std::string> failed, notBack;
  int bBusy = 0;
  if (SaveDatabaseFiles(&failed, &notBack, &bBusy)) return 1;
  if (bBusy == FILE_SET_SAVING || bBusy == FILE_SET_READING) {
    ErrorBoxF("別のプログラムがプロジェクトのデータ（%s）を%sため、保存できませんでした。\nどのファイルも元の内容のままです。",
              ProjectTableSet().strFolder.c_str(), bBusy == FILE_SET_SAVING ? "保存している" : "読み込んでいる");
    return 0;
  }
  std::string strText = "次のファイルを保存できませんでした。";
  for (const std::string& s : failed) {
    std::string strBlocked = SaveBlockedText(s);
    strText += "\n" + s + (strBlocked.empty() ? "" : "\n  " + strBlocked);
  }
  if (notBack.Size()) {
    strText += "\n次のファイルは新しい内容のままです。元の内容は次の起動時に戻ります。";
    for (const std::string& s : notBack) strText += "\n" + NotPutBackLine(s);
  }
  ErrorBoxF("%s", strText.c_str());
  return 0;
}

void PROP_DATABASE::AnimatePreview(int bAnimate) {
  if (!m_hSheetWnd) return;
  if (PROP_DBSKILL* lpSkillSheet = SkillSheet()) lpSkillSheet->AnimatePreview(bAnimate);
  int nPage = GetCurPage();
  if (nPage >= 0 && nPage < DB_PAGE_COUNT && m_lpPages[nPage] && m_lpPages[nPage]->m_bInit)
    m_lpPages[nPage]->DrawPreview(bAnimate);
}

int PROP_DATABASE::WantsPreviewPace() {
  if (!m_hSheetWnd) return 0;
  if (SkillSheet()) return 1;
  int nPage = GetCurPage();
  return nPage == 7 || nPage == 8;
}

PROP_DBSKILL* PROP_DATABASE::SkillSheet() {
  return m_lpPages[3] ? static_cast<DLG_DBSKILLLIST*>(m_lpPages[3])->m_lpSkillSheet : nullptr;
}

DLG_DBCLASS* PROP_DATABASE::ClassPage() { return static_cast<DLG_DBCLASS*>(m_lpPages[0]); }
DLG_DBFRIEND* PROP_DATABASE::FriendPage() { return static_cast<DLG_DBFRIEND*>(m_lpPages[1]); }
DLG_DBENEMY* PROP_DATABASE::EnemyPage() { return static_cast<DLG_DBENEMY*>(m_lpPages[2]); }

int SaveDatabaseFiles(VECTOR_CLASS<std::string>* lpFailed, VECTOR_CLASS<std::string>* lpNotPutBack, int* lpBusy) {
  DATA_FILE_GROUP group(ProjectTableSet());
  SaveProjectTables(&group);
  int bSaved = group.Commit(&lpFailed->m_v, lpNotPutBack ? &lpNotPutBack->m_v : nullptr);
  if (lpBusy) *lpBusy = group.WasBusy();
  return bSaved;
}
