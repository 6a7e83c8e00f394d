// Parameter dialogs of the map-cursor, warp, enemy-group, copy-enemy,
// ally-placement, start-position, party, map-chip and event-graphic actions.
#pragma once
#include <string>

#include "editor/event/eactform.h"

// Kind 4: the map cursor moves to this event, the leader, a group or a cell.
class DLG_EACT_SETMAPCURSOR : public DLG_EACT_FORM {
 public:
  VECTOR_CLASS<std::string> m_GroupNames;

  DLG_EACT_SETMAPCURSOR(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  void UpdateEnable() override;
};

// Kind 5: a character warps to a cell.
class DLG_EACT_WARP : public DLG_EACT_FORM {
 public:
  DLG_EACT_WARP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
};

// Kind 6: an enemy group appears or leaves.
class DLG_EACT_CREASEENEMYGROUP : public DLG_EACT_FORM {
 public:
  VECTOR_CLASS<std::string> m_SwitchNames;

  DLG_EACT_CREASEENEMYGROUP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
};

// Kind 7: the enemies of a group are copied.
class DLG_EACT_COPYENEMY : public DLG_EACT_FORM {
 public:
  DLG_EACT_COPYENEMY(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
};

// Kind 8: an ally is placed on the map.
class DLG_EACT_PUTFRIEND : public DLG_EACT_FORM {
 public:
  VECTOR_CLASS<std::string> m_FriendNames;

  DLG_EACT_PUTFRIEND(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  void UpdateEnable() override;
};

// Kind 9: a position group becomes the allies' start positions.
class DLG_EACT_CHANGESTARTPOS : public DLG_EACT_FORM {
 public:
  VECTOR_CLASS<std::string> m_GroupNames;

  DLG_EACT_CHANGESTARTPOS(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
};

// Kind 23: members made from an ally join or leave the party.
class DLG_EACT_CHANGEPARTY : public DLG_EACT_FORM {
 public:
  VECTOR_CLASS<std::string> m_FriendNames;

  DLG_EACT_CHANGEPARTY(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
};

// Kind 12: map chips of an area are replaced.
class DLG_EACT_CHANGEMAPCHIP : public DLG_EACT_FORM {
 public:
  VECTOR_CLASS<std::string> m_FromChipNames;
  VECTOR_CLASS<std::string> m_ToChipNames;
  VECTOR_CLASS<std::string> m_GroupNames;

  DLG_EACT_CHANGEMAPCHIP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  // OK keeps a stored chip that its combo cannot show (past the terrain table).
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void UpdateEnable() override;
};

// Kind 13: the graphic of the running page changes.
class DLG_EACT_CHANGEEVENTPIC : public DLG_EACT_FORM {
 public:
  DLG_EACT_CHANGEEVENTPIC(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  // The graphic whose number the edit holds now.
  void DrawGraphicPreview();
};
