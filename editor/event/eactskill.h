// Parameter dialogs of the skill and shop kinds: learn skill (template 199),
// stock (200), shop item (187), random skill (229) and ally shop (183).
#pragma once
#include <string>

#include "editor/event/eactform.h"

// Learn skill; the base of the dialogs that pick a skill type, then a skill.
class DLG_EACT_ACQUIRESKILL : public DLG_EACT_FORM {
 public:
  VECTOR_CLASS<std::string> m_SkillTypeNames;
  VECTOR_CLASS<std::string> m_SkillNames;

  DLG_EACT_ACQUIRESKILL(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  // The skill list follows the chosen type, keeping the skill index it has.
  void UpdateEnable() override;

 protected:
  // For the derived kinds: their template, new-action defaults and edits come first.
  DLG_EACT_ACQUIRESKILL(WORD nTemplateId, WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  // Binds the type combo (parameter 0) and the skill combo (parameter 1).
  void BindSkillCombos();
};

class DLG_EACT_CREASESTOCK : public DLG_EACT_ACQUIRESKILL {
 public:
  DLG_EACT_CREASESTOCK(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
};

class DLG_EACT_ADDSHOPSKILL : public DLG_EACT_ACQUIRESKILL {
 public:
  DLG_EACT_ADDSHOPSKILL(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  // Also: "在庫は無限" ticked disables the added stock.
  void UpdateEnable() override;
};

class DLG_EACT_GETRANDOMSKILL : public DLG_EACT_FORM {
 public:
  VECTOR_CLASS<std::string> m_SkillTypeNames;

  DLG_EACT_GETRANDOMSKILL(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
};

class DLG_EACT_CHANGEFRIENDSHOP : public DLG_EACT_FORM {
 public:
  VECTOR_CLASS<std::string> m_FriendNames;

  DLG_EACT_CHANGEFRIENDSHOP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
};
