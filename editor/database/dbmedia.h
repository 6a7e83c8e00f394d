// The picture, sound-effect, background and BGM pages of the database sheet. Each
// record is a name and a file of the project folder; the picture, sound and BGM
// pages can keep the name equal to the file's name, the sound and BGM pages play
// the file, the background page draws in one of three ways.
#pragma once
#include "editor/database/dbpage.h"
#include "framework/ctrl_slider.h"
#include "model/dbtables.h"
#include "resources/editor/dbmedia_rc.h"

// What "参照" offers: the first folder, title, filter and default extension.
struct MEDIA_BROWSE {
  const char* lpFolder;
  const char* lpTitle;
  const char* lpDescription;
  const char* lpPattern;
  const char* lpDefExt;
};

// While "ファイル名と同じ" is checked the name edit is greyed and shows the path's
// file name without its extension (unchanged for a path without one).
void UpdateNameFromFile(DLG_CLASS* lpPage);
// Runs the file picker and puts the chosen file, relative to the project folder,
// into the path edit. 1 when the path changed.
int BrowseMediaFile(DLG_CLASS* lpPage, const MEDIA_BROWSE& browse);

template <class T>
class DLG_DBMEDIA : public DLG_DBPAGE<T> {
 public:
  typedef DLG_DBPAGE<T> BASE;
  const MEDIA_BROWSE* m_lpBrowse;

  static void MediaRow(std::string& text, int, const T& record) { text = record.m_strName; }

  DLG_DBMEDIA(WORD nTemplateId, WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager, VECTOR_CLASS<T>* lpTable,
              WORD nListId, const MEDIA_BROWSE* lpBrowse)
      : BASE(nTemplateId, lpOwner, lpManager, lpTable, nListId, &MediaRow), m_lpBrowse(lpBrowse) {
    T& e = this->m_Edit;
    this->m_EditStr.Resize(2);
    this->m_EditStr[0].m_Init = {IDC_DBMEDIA_NAME, &e.m_strName, 13, 12, 1, 1, nullptr};
    this->m_EditStr[1].m_Init = {IDC_DBMEDIA_PATH, &e.m_strPath, MAX_PATH + 1, 0, 1, 0, nullptr};
    this->m_Button.Resize(4);
    this->m_Button[3].m_Init = {IDC_DBMEDIA_BROWSE};
  }

  int OnPageCommand(WPARAM wParam) override {
    if (LOWORD(wParam) != IDC_DBMEDIA_BROWSE) return OnMediaCommand(wParam);
    if (HIWORD(wParam) == BN_CLICKED) BrowseMediaFile(this, *m_lpBrowse);
    return 1;
  }
  // The page's buttons besides "参照" (a PAGE_COMMAND_ answer).
  virtual int OnMediaCommand(WPARAM wParam) { return 0; }
  void OnRefreshed() override { this->EnableRules(); }
};

// A page whose name can follow the file.
template <class T>
class DLG_DBNAMEDFILE : public DLG_DBMEDIA<T> {
 public:
  DLG_DBNAMEDFILE(WORD nTemplateId, WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager, VECTOR_CLASS<T>* lpTable,
                  WORD nListId, const MEDIA_BROWSE* lpBrowse)
      : DLG_DBMEDIA<T>(nTemplateId, lpOwner, lpManager, lpTable, nListId, lpBrowse) {
    this->m_Check.Resize(1);
    this->m_Check[0].m_Init = {IDC_DBMEDIA_FROMFILE, &this->m_Edit.m_bNameFromFile};
  }
  void EnableRules() override { UpdateNameFromFile(this); }
};

class DLG_DB_PICTURE : public DLG_DBNAMEDFILE<cEdPicture> {
 public:
  DLG_DB_PICTURE(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
};

class DLG_DB_SOUND : public DLG_DBNAMEDFILE<cEdSound> {
 public:
  DLG_DB_SOUND(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  int OnMediaCommand(WPARAM wParam) override;
};

class DLG_DB_BGM : public DLG_DBNAMEDFILE<cEdBgm> {
 public:
  CTRL_VECTOR<CTRL_SLIDER_CLASS<int>> m_Slider;

  DLG_DB_BGM(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  int OnMediaCommand(WPARAM wParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

 protected:
  void RegisterPageCtrls() override;
};

class DLG_DB_BACK : public DLG_DBMEDIA<cEdBack> {
 public:
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<unsigned char>> m_EditByte;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<double>> m_EditDouble;

  DLG_DB_BACK(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  // Enables the controls of the display type chosen in the combo.
  void EnableRules() override;
  void OnAfterCommand() override { OnPaint(); }
  // The swatch shows the colour typed into the three edits.
  void OnPaint() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

 protected:
  void RegisterPageCtrls() override;
};
