// Parameter dialogs of the message, picture, wait, sound-effect and BGM actions.
#pragma once
#include <string>

#include "editor/event/eactform.h"

// Kind 1: a message with its window, position, display time and picture.
class DLG_EACT_MESSAGE : public DLG_EACT_FORM {
 public:
  int m_nSymbol = 0;  // the symbol shown for reference; not stored
  VECTOR_CLASS<std::string> m_SymbolNames;
  int m_nGVal = 1;  // the common variable shown for reference and renaming; not stored
  VECTOR_CLASS<std::string> m_GValNames;
  VECTOR_CLASS<std::string> m_PictureNames;

  DLG_EACT_MESSAGE(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void UpdateEnable() override;

 private:
  void RenameGVal();
};

// Kind 2: a picture of the database shown or erased.
class DLG_EACT_PICTURE : public DLG_EACT_FORM {
 public:
  VECTOR_CLASS<std::string> m_PictureNames;

  DLG_EACT_PICTURE(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  void UpdateEnable() override;
};

// Kind 3: the event waits.
class DLG_EACT_WAIT : public DLG_EACT_FORM {
 public:
  DLG_EACT_WAIT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
};

// Kind 14: a sound effect; choosing one plays it.
class DLG_EACT_PLAYSOUND : public DLG_EACT_FORM {
 public:
  VECTOR_CLASS<std::string> m_SoundNames;

  DLG_EACT_PLAYSOUND(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// Kind 15: the music of a scene; "再生" plays the chosen music once.
class DLG_EACT_CHANGEBGM : public DLG_EACT_FORM {
 public:
  VECTOR_CLASS<std::string> m_BgmNames;

  DLG_EACT_CHANGEBGM(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void UpdateEnable() override;
};
