// The database sheet: 25 pages over the database tables. Apply stores every page
// and writes every table file; the sheet is modeless and, while it is open, the
// other editor windows are hidden and disabled.
#pragma once
#include <string>

#include "base/container.h"
#include "framework/window.h"

class DLG_DBPAGE_BASE;
class DLG_DBCLASS;
class DLG_DBFRIEND;
class DLG_DBENEMY;
class PROP_DBSKILL;

enum { DB_PAGE_COUNT = 25 };

class PROP_DATABASE : public PROP_CLASS {
 public:
  DLG_DBPAGE_BASE* m_lpPages[DB_PAGE_COUNT] = {};  // tab order

  PROP_DATABASE(int nKind, DLG_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager, PROP_DATABASE** lppHolder);
  ~PROP_DATABASE() override;

  // Makes the page objects, then opens the sheet on its first page.
  void CreatePages();
  int MakePages();   // 0 when out of memory (after its message)
  int OpenSheet();   // 0 when the sheet could not be made
  // Stores every page and writes all sixteen files; 0 when a file could not be
  // written (after one message naming each such file).
  int Apply();
  void AnimatePreview(int bAnimate);
  // The idle step runs at preview pace while this is 1: on the animation tabs and
  // while the skill sheet is open.
  int WantsPreviewPace();

  // The skill sheet opened from the skill-type page; null while none is open.
  PROP_DBSKILL* SkillSheet();
  DLG_DBCLASS* ClassPage();
  DLG_DBFRIEND* FriendPage();
  DLG_DBENEMY* EnemyPage();
};

// Writes the sixteen database files of the project in the current folder as one
// group (ProjectTableSet): all of them are replaced and 1 is returned, or none is
// and the path of every file that could not be written or replaced is added to
// *lpFailed; a file whose old bytes could not be put back is added to *lpNotPutBack
// when given (DATA_FILE_GROUP::Commit); *lpBusy, when given, is 1 when another
// program held the tables, so that no file was tried.
int SaveDatabaseFiles(VECTOR_CLASS<std::string>* lpFailed, VECTOR_CLASS<std::string>* lpNotPutBack = nullptr,
                      int* lpBusy = nullptr);
