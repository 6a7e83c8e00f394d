// The skill-type page (fourth tab of the database sheet): the skill types with
// their categories, slots, reserve, menu texts, confirmation texts and the scenes
// that show their skills. Categories and slots are edited one at a time in the
// category and slot dialogs.
#pragma once
#include "editor/database/dbpage.h"
#include "framework/ctrl_entry.h"
#include "model/skill.h"

class PROP_DBSKILL;

class DLG_DBSKILLLIST : public DLG_DBPAGE<cSkillList> {
 public:
  typedef CTRL_ENTRY_CLASS<CTRL_CHECK_CLASS<int>, cCmd, int> CMD_CHECK;
  typedef CTRL_ENTRY_CLASS<CTRL_EDITSTR_CLASS, cCmd, std::string> CMD_NAME;
  typedef CTRL_ENTRY_CLASS<CTRL_CHECK_CLASS<int>, int, int> SCENE_CHECK;

  CTRL_LIST_CLASS<cCateg> m_CategList;
  CTRL_LIST_INIT<cCateg> m_CategInit;
  CTRL_LIST_CLASS<cSlot> m_SlotList;
  CTRL_LIST_INIT<cSlot> m_SlotInit;
  // Controls bound to entries of the menu-command and scene-flag vectors, which a
  // cleared skill type does not have.
  CTRL_VECTOR<CMD_CHECK> m_CmdCheck;
  CTRL_VECTOR<CMD_NAME> m_CmdName;
  CTRL_VECTOR<SCENE_CHECK> m_SceneCheck;
  VECTOR_CLASS<std::string> m_PtValNames;  // combo 1390: party variables from 1
  HMENU m_hCategMenuBar = nullptr;
  HMENU m_hSlotMenuBar = nullptr;
  PROP_DBSKILL* m_lpSkillSheet = nullptr;  // the skill sheet on the current type, while open

  DLG_DBSKILLLIST(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  ~DLG_DBSKILLLIST() override;
  void SetIndex(cSkillList* lpRecord, int nIndex) override { lpRecord->m_nIndex = nIndex; }
  int OnPageCommand(WPARAM wParam) override;
  void EnableRules() override;
  void OnRefreshed() override;

  void BuildPtValNames();
  // Opens the skill sheet on the current type; every other window is disabled
  // until it closes.
  void OpenSkillSheet();
  static void SkillListItemText(std::string& text, int nIndex, const cSkillList& type);
  static void CategItemText(std::string& text, int nIndex, const cCateg& categ);
  static void SlotItemText(std::string& text, int nIndex, const cSlot& slot);

 protected:
  void RegisterPageLists() override;
  void RegisterPageCtrls() override;
  int OnRightClick(const POINT* lpPoint) override;

 private:
  // Run the dialog on the current category or slot; 1 after OK.
  int EditCateg();
  int EditSlot();
};
