// Parameter dialogs of the message, picture, wait, sound-effect and BGM actions.
#pragma once
#include <string>
#include <vector>

#include "editor/event/eventact.h"
#include "framework/ctrl_num.h"
#include "framework/edit_text.h"

// Kind 1: a message with its window, position, display time and picture.
class DLG_EACT_MESSAGE : public DLG_EACT_BASE {
 public:
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_PICTURE_CLASS> m_Preview;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;
  int m_nSymbol = 0;  // the symbol shown for reference; not stored
  VECTOR_CLASS<std::string> m_SymbolNames;
  int m_nGVal = 1;  // the common variable shown for reference and renaming; not stored
  VECTOR_CLASS<std::string> m_GValNames;
  VECTOR_CLASS<std::string> m_PictureNames;

  DLG_EACT_MESSAGE(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  ~DLG_EACT_MESSAGE() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void UpdateEnable() override;

 private:
  std::vector<const char*> m_Labels[4];
  void RenameGVal();
};

// Kind 2: a picture of the database shown or erased.
class DLG_EACT_PICTURE : public DLG_EACT_BASE {
 public:
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  VECTOR_CLASS<std::string> m_PictureNames;

  DLG_EACT_PICTURE(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  ~DLG_EACT_PICTURE() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void UpdateEnable() override;

 private:
  std::vector<const char*> m_Labels[2];
};

// Kind 3: the event waits.
class DLG_EACT_WAIT : public DLG_EACT_BASE {
 public:
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;

  DLG_EACT_WAIT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  ~DLG_EACT_WAIT() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
};

// Kind 14: a sound effect; choosing one plays it.
class DLG_EACT_PLAYSOUND : public DLG_EACT_BASE {
 public:
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  VECTOR_CLASS<std::string> m_SoundNames;

  DLG_EACT_PLAYSOUND(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  ~DLG_EACT_PLAYSOUND() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
};

// Kind 15: the music of a scene; "再生" plays the chosen music once.
class DLG_EACT_CHANGEBGM : public DLG_EACT_BASE {
 public:
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  VECTOR_CLASS<std::string> m_BgmNames;

  DLG_EACT_CHANGEBGM(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  ~DLG_EACT_CHANGEBGM() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void UpdateEnable() override;

 private:
  std::vector<const char*> m_SceneLabels;
};
