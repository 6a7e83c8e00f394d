// Event records. An action's parameter and text lists always take the counts of its
// kind's row in g_ActionKindTable when it is loaded or saved; files older than the
// current version are first upgraded: kinds renumbered where kinds were inserted,
// and parameters inserted where a kind gained them.
#include "model/event.h"

#include "model/editconfig.h"
#include "model/globals.h"

// ---- cEventAct

const ACT_NORMALIZER g_ActionNormalizers[EACT_COUNT] = {
    nullptr,                          // EACT_NONE
    nullptr,                          // EACT_MESSAGE
    &cEventAct::NormalizePicture,     // EACT_PICTURE
    nullptr,                          // EACT_WAIT
    &cEventAct::NormalizeMapCursor,   // EACT_SETMAPCURSOR
    &cEventAct::NormalizeWarp,        // EACT_WARP
    nullptr,                          // EACT_CREASEENEMYGROUP
    nullptr,                          // EACT_COPYENEMY
    &cEventAct::NormalizePutFriend,   // EACT_PUTFRIEND
    &cEventAct::NormalizeStartPos,    // EACT_CHANGESTARTPOS
    nullptr,                          // EACT_CREASEEVENTVAL
    nullptr,                          // EACT_CREASEGVAL
    &cEventAct::NormalizeMapChip,     // EACT_CHANGEMAPCHIP
    &cEventAct::NormalizeNothing,     // EACT_CHANGEEVENTPIC
    &cEventAct::NormalizeSound,       // EACT_PLAYSOUND
    &cEventAct::NormalizeBgm,         // EACT_CHANGEBGM
    &cEventAct::NormalizeNothing,     // EACT_STATUS
    nullptr,                          // EACT_CREASESALT
    &cEventAct::NormalizeSkill,       // EACT_ACQUIRESKILL
    &cEventAct::NormalizeSkill,       // EACT_CREASESTOCK
    &cEventAct::NormalizeSkill,       // EACT_ADDSHOPSKILL
    &cEventAct::NormalizeRandomSkill, // EACT_GETRANDOMSKILL
    &cEventAct::NormalizeFriend,      // EACT_CHANGEFRIENDSHOP
    &cEventAct::NormalizeFriend,      // EACT_CHANGEPARTY
    nullptr,                          // EACT_STAGECLEAR
    nullptr,                          // EACT_GAMEOVER
    nullptr,                          // EACT_TURNBACK
};

cEventAct::cEventAct() { InitDefault(); }

void cEventAct::InitDefault() {
  Clear();
  Normalize();
}

int cEventAct::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cEventAct> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cEventAct::m_nKind);
  f.Vector(&cEventAct::m_Params);
  f.Vector(&cEventAct::m_Texts);
  f.OldVector(&cEventAct::m_OldShopSkills, Before(55));
  return f.Result();
}

// A kind outside the table comes only from a damaged file: the file is refused and
// the action becomes the empty kind, so no table row past the end is ever read.
int cEventAct::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  if (!IsActionKind(m_nKind)) {
    MarkDataFileDamaged(hFile);
    m_nKind = EACT_NONE;
  }
  if (g_FileVersion < 290) {
    Upgrade(g_FileVersion);
    if (!IsActionKind(m_nKind)) {
      MarkDataFileDamaged(hFile);
      m_nKind = EACT_NONE;
    }
  }
  Normalize();
  return r;
}

int cEventAct::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}

// Inserts a value at a parameter position; the last parameter falls off the end.
void cEventAct::InsertParam(int nIndex, int nValue) {
  if (nIndex >= m_Params.Size()) return;
  m_Params.InsertShift(nIndex);
  m_Params[nIndex] = nValue;
}

// Steps in ascending order of the version that introduced them; each step sees the
// kind numbers the earlier steps produced.
void cEventAct::Upgrade(unsigned nVersion) {
  m_Params.Resize(g_ActionKindTable[m_nKind].m_nParams);
  m_Texts.Resize(g_ActionKindTable[m_nKind].m_nTexts);
  if (nVersion < 25) {
    if (m_nKind >= 5) ++m_nKind;
    if (m_nKind >= 7) ++m_nKind;
  }
  if (nVersion < 57 && m_nKind == EACT_MESSAGE && m_Params.Size() > 21) m_Params[21] = 100;
  if (nVersion < 59) {
    if (m_nKind == EACT_MESSAGE) {
      InsertParam(20, 0);
      InsertParam(21, 0);
    } else if (m_nKind == EACT_PICTURE) {
      InsertParam(9, 0);
      InsertParam(10, 0);
    }
  }
  if (nVersion < 60) {
    if (m_nKind == EACT_MESSAGE)
      InsertParam(9, 0);
    else if (m_nKind == EACT_PICTURE)
      InsertParam(16, 0);
  }
  if (nVersion < 62) {
    if (m_nKind == EACT_MESSAGE)
      InsertParam(23, 255);
    else if (m_nKind == EACT_PICTURE)
      InsertParam(11, 255);
  }
  if (nVersion < 67 && m_nKind >= 8) ++m_nKind;
  if (nVersion < 71 && m_nKind == 15) {
    m_Params.Resize(15);
    m_Params.SetAll(0);
  }
  if (nVersion < 95 && m_nKind >= 8) ++m_nKind;
  if (nVersion < 103 && m_nKind >= 21) ++m_nKind;
  if (nVersion < 126 && m_nKind == EACT_CHANGEMAPCHIP) InsertParam(1, 0);
  // Music changes gained their loop flag: stage music (scene 2) kept looping.
  if (nVersion < 281 && m_nKind == EACT_CHANGEBGM) {
    m_Params.Resize(g_ActionKindTable[EACT_CHANGEBGM].m_nParams);
    m_Params[2] = m_Params[0] == 2 ? 1 : 0;
  }
}

void cEventAct::Normalize() {
  if (!IsActionKind(m_nKind)) m_nKind = EACT_NONE;
  m_Params.Resize(g_ActionKindTable[m_nKind].m_nParams);
  m_Texts.Resize(g_ActionKindTable[m_nKind].m_nTexts);
  if (ACT_NORMALIZER lpfn = g_ActionNormalizers[m_nKind]) (this->*lpfn)();
}

namespace {

int StageGroups() { return g_Stage.m_GroupPos.Size(); }
int StageWidth() { return g_Stage.m_nWidth; }
int StageHeight() { return g_Stage.m_nHeight; }

}  // namespace

void cEventAct::NormalizeNothing() {}

void cEventAct::NormalizePicture() { Clamp(m_Params[0], 0, g_Database.m_Pictures.Size() - 1); }

void cEventAct::NormalizeMapCursor() {
  Clamp(m_Params[1], 1, StageGroups() - 1);
  Clamp(m_Params[2], 0, StageWidth() - 1);
  Clamp(m_Params[3], 0, StageHeight() - 1);
}

void cEventAct::NormalizeWarp() {
  Clamp(m_Params[1], 0, StageWidth() - 1);
  Clamp(m_Params[2], 0, StageHeight() - 1);
}

void cEventAct::NormalizePutFriend() {
  Clamp(m_Params[0], 1, g_FriendList.Size() - 1);
  Clamp(m_Params[3], 0, StageWidth() - 1);
  Clamp(m_Params[4], 0, StageHeight() - 1);
}

void cEventAct::NormalizeStartPos() { Clamp(m_Params[0], 1, StageGroups() - 1); }

void cEventAct::NormalizeMapChip() {
  Clamp(m_Params[2], 0, g_LandList.Size() - 1);
  Clamp(m_Params[3], 0, g_LandList.Size() - 1);
  Clamp(m_Params[4], 1, StageGroups() - 1);
}

void cEventAct::NormalizeSound() { Clamp(m_Params[0], 1, g_Database.m_Sounds.Size() - 1); }

void cEventAct::NormalizeBgm() { Clamp(m_Params[1], 1, g_Database.m_Bgms.Size() - 1); }

// Skill type and skill; with no skill types at all there is no skill list to test.
void cEventAct::NormalizeSkill() {
  if ((unsigned)m_Params[0] >= (unsigned)g_SkillLists.Size()) {
    m_Params[0] = 0;
    m_Params[1] = 1;
  }
  if (g_SkillLists.Size() == 0) return;
  if ((unsigned)m_Params[1] >= (unsigned)g_SkillLists[m_Params[0]].m_Skills.Size()) m_Params[1] = 1;
}

void cEventAct::NormalizeRandomSkill() {
  if ((unsigned)m_Params[0] >= (unsigned)g_SkillLists.Size()) m_Params[0] = 0;
}

void cEventAct::NormalizeFriend() { Clamp(m_Params[0], 1, g_FriendList.Size() - 1); }

// ---- cEventPage

cEventPage::cEventPage() { InitDefault(); }

void cEventPage::InitDefault() {
  Clear();
  m_nGroupPos = 1;
  Normalize();
}

void cEventPage::Normalize() {
  if ((unsigned)m_nGroupPos >= (unsigned)g_Stage.m_GroupPos.Size()) m_nGroupPos = 0;
  if ((unsigned)m_nFriendCond >= (unsigned)g_FriendList.Size()) m_nFriendCond = 0;
}

int cEventPage::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cEventPage> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cEventPage::m_nGraphic);
  f.Int(&cEventPage::m_bTurnA, Since(27));
  f.Int(&cEventPage::m_nTurnA1);
  f.Int(&cEventPage::m_nTurnA2, Since(27));
  f.Int(&cEventPage::m_bTurnB, Since(27));
  f.Int(&cEventPage::m_nTurnB1, Since(27));
  f.Int(&cEventPage::m_nTurnB2, Since(27));
  f.Int(&cEventPage::m_bEventValCond);
  f.Int(&cEventPage::m_nEventValRef);
  f.Int(&cEventPage::m_nEventValCmp);
  f.Int(&cEventPage::m_nGValIndex);
  f.Int(&cEventPage::m_nGValRef);
  f.Int(&cEventPage::m_nGValCmp);
  f.Int(&cEventPage::m_bFirstTryOnly);
  f.Int(&cEventPage::m_nTrigArea);
  f.Int(&cEventPage::m_nTrigSubject);
  f.Int(&cEventPage::m_nTrigPresence);
  f.Int(&cEventPage::m_nFriendCond, Since(42));
  f.Int(&cEventPage::m_nGroupPos);
  f.Int(&cEventPage::m_bGroupCond, Since(114));
  f.Int(&cEventPage::m_nGroup, Since(114));
  f.Int(&cEventPage::m_bCharaIdCond, Since(114));
  f.Int(&cEventPage::m_nCharaId, Since(114));
  f.Int(&cEventPage::m_nTiming);
  f.String(&cEventPage::m_strCommand);
  f.Int(&cEventPage::m_bContinue, Since(75));
  f.Vector(&cEventPage::m_Acts);
  return f.Result();
}

int cEventPage::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  Normalize();
  return r;
}

int cEventPage::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}

// ---- cEvent

cEvent::cEvent() { InitDefault(); }

void cEvent::InitDefault() {
  Clear();
  m_Pages.Clear();
  m_Pages.Resize(1);
}

// The owner link is a pointer of the running game; its 32-bit slot in a file is
// written as 0 and never taken back as a pointer.
int cEvent::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cEvent> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cEvent::m_nX);
  f.Int(&cEvent::m_nY);
  f.Int(&cEvent::m_bOwned);
  f.Pointer(&cEvent::m_lpOwner);
  f.Int(&cEvent::m_nEventVal);
  f.Int(&cEvent::m_bDone);
  f.String(&cEvent::m_strName);
  f.Vector(&cEvent::m_Pages);
  return f.Result();
}

// ---- cEventActPlt

cEventActPlt::cEventActPlt() { InitDefault(); }

void cEventActPlt::InitDefault() {
  Clear();
  m_Acts.Clear();
}

int cEventActPlt::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cEventActPlt> f(nMode, this, lpOther, hFile, nVersion);
  f.String(&cEventActPlt::m_strName);
  f.String(&cEventActPlt::m_strDesc);
  f.Vector(&cEventActPlt::m_Acts);
  return f.Result();
}
