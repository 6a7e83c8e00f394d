// Event vocabulary shared by the editor and the game: the action kinds with their
// parameter counts, the trigger timings and the label tables of page conditions
// and action options. Label tables end with an empty string, which is not an item.
#pragma once
#include <string>

enum {
  EACT_NONE = 0,
  EACT_MESSAGE,
  EACT_PICTURE,
  EACT_WAIT,
  EACT_SETMAPCURSOR,
  EACT_WARP,
  EACT_CREASEENEMYGROUP,
  EACT_COPYENEMY,
  EACT_PUTFRIEND,
  EACT_CHANGESTARTPOS,
  EACT_CREASEEVENTVAL,
  EACT_CREASEGVAL,
  EACT_CHANGEMAPCHIP,
  EACT_CHANGEEVENTPIC,
  EACT_PLAYSOUND,
  EACT_CHANGEBGM,
  EACT_STATUS,
  EACT_CREASESALT,
  EACT_ACQUIRESKILL,
  EACT_CREASESTOCK,
  EACT_ADDSHOPSKILL,
  EACT_GETRANDOMSKILL,
  EACT_CHANGEFRIENDSHOP,
  EACT_CHANGEPARTY,
  EACT_STAGECLEAR,
  EACT_GAMEOVER,
  EACT_TURNBACK,
  EACT_COUNT  // 27
};

// One action kind: its name, the sizes of an action's parameter and text lists,
// and whether it may stand in the start event.
struct ACT_KIND_INFO {
  std::string m_strName;
  int m_nParams;
  int m_nTexts;
  int m_bStartEvent;
  ACT_KIND_INFO(const char* lpName, int nParams, int nTexts, int bStartEvent);
};

// One status item of the status action: name, value range and two spare words.
struct STATUS_ITEM_INFO {
  std::string m_strName;
  int m_nMin;
  int m_nMax;
  int m_nA;
  int m_nB;
  STATUS_ITEM_INFO(const char* lpName, int nMin, int nMax, int nA, int nB);
};

extern const ACT_KIND_INFO g_ActionKindTable[EACT_COUNT];
extern const STATUS_ITEM_INFO g_StatusItems[2];

// True when nKind is a row of g_ActionKindTable.
inline bool IsActionKind(int nKind) { return (unsigned)nKind < (unsigned)EACT_COUNT; }

// Page conditions.
extern const std::string g_TriggerTimingNames[24];   // 23 timings
extern const std::string g_TriggerAreaNames[5];
extern const std::string g_TriggerSubjectNames[7];
extern const std::string g_PresenceNames[3];
extern const std::string g_CompareOpNames[9];

// Action options.
extern const std::string g_MsgPositionNames[12];
extern const std::string g_DisplayTimeNames[4];
extern const std::string g_MsgSizeNames[3];
extern const std::string g_MsgAttachNames[10];
extern const std::string g_PicPositionNames[12];
extern const std::string g_PicDisplayTimeNames[4];
extern const std::string g_CursorTargetNames[5];
extern const std::string g_WarpTargetNames[3];
extern const std::string g_ChipAreaNames[8];
extern const std::string g_AllOrPartNames[3];
extern const std::string g_StatusOrVarNames[3];
extern const std::string g_StatusTargetNames[2];
extern const std::string g_VarKindNames[3];
extern const std::string g_OperandKindNames[5];
extern const std::string g_AssignOpNames[8];
extern const std::string g_RandomSkillModeNames[3];
extern const std::string g_BgmSceneNames[6];
