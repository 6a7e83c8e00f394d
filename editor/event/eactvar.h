// Parameter dialogs of the variable kinds: event variable (template 185), common
// variable (177), status assignment (222) and money (175).
#pragma once
#include <string>

#include "editor/event/eactform.h"

class DLG_EACT_CREASEEVENTVAL : public DLG_EACT_FORM {
 public:
  DLG_EACT_CREASEEVENTVAL(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
};

class DLG_EACT_CREASEGVAL : public DLG_EACT_FORM {
 public:
  VECTOR_CLASS<std::string> m_GValNames;

  DLG_EACT_CREASEGVAL(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// One assignment: a character status or a variable on the left, an operator, and
// a constant, random range, status or variable on the right.
class DLG_EACT_STATUS : public DLG_EACT_FORM {
 public:
  VECTOR_CLASS<std::string> m_GValNames;
  VECTOR_CLASS<std::string> m_StatusNames;

  DLG_EACT_STATUS(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void UpdateEnable() override;
  void UpdateOperandCtrls();
  void UpdateSourceCtrls();
  // Limits of the value edits after a status-item choice (1607 left, 1617 right).
  void UpdateValueRange(WORD nId);
  // In the start event: no character status, then no event variable.
  int RefuseOk() override;
  // A combo that shows no selection (its stored value lies outside its table)
  // keeps the stored value.
  void StoreAll() override;

 private:
  void EnableId(WORD nId, BOOL bEnable);
  void UpdateVarCtrls(WORD nSideId, int nSideVariable, WORD nKindId, WORD nGValId, WORD nButtonId);
  // The rename button of one side; it renames only while the side is a common variable.
  void RenameSide(WORD nSideId, int nSideVariable, WORD nKindId, WORD nGValId, WORD nButtonId);
};

class DLG_EACT_CREASESALT : public DLG_EACT_FORM {
 public:
  DLG_EACT_CREASESALT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
};
