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
  cEventAct* o = OtherAs<cEventAct>(lpOther);
  if (!SerializeInt(nMode, &m_nKind, o ? &o->m_nKind : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_Params, o ? &o->m_Params : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_Texts, o ? &o->m_Texts : nullptr, hFile)) return 0;
  if (nVersion < 55) SerializeVector(nMode, &m_OldShopSkills, (VECTOR_CLASS<cShopSkill>*)nullptr, hFile);
  return 1;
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
  cEventPage* o = OtherAs<cEventPage>(lpOther);
  if (!SerializeInt(nMode, &m_nGraphic, o ? &o->m_nGraphic : nullptr, hFile)) return 0;
  if (nVersion >= 27 && !SerializeInt(nMode, &m_bTurnA, o ? &o->m_bTurnA : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nTurnA1, o ? &o->m_nTurnA1 : nullptr, hFile)) return 0;
  if (nVersion >= 27) {
    if (!SerializeInt(nMode, &m_nTurnA2, o ? &o->m_nTurnA2 : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_bTurnB, o ? &o->m_bTurnB : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nTurnB1, o ? &o->m_nTurnB1 : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nTurnB2, o ? &o->m_nTurnB2 : nullptr, hFile)) return 0;
  }
  if (!SerializeInt(nMode, &m_bEventValCond, o ? &o->m_bEventValCond : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nEventValRef, o ? &o->m_nEventValRef : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nEventValCmp, o ? &o->m_nEventValCmp : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nGValIndex, o ? &o->m_nGValIndex : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nGValRef, o ? &o->m_nGValRef : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nGValCmp, o ? &o->m_nGValCmp : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bFirstTryOnly, o ? &o->m_bFirstTryOnly : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nTrigArea, o ? &o->m_nTrigArea : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nTrigSubject, o ? &o->m_nTrigSubject : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nTrigPresence, o ? &o->m_nTrigPresence : nullptr, hFile)) return 0;
  if (nVersion >= 42 && !SerializeInt(nMode, &m_nFriendCond, o ? &o->m_nFriendCond : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nGroupPos, o ? &o->m_nGroupPos : nullptr, hFile)) return 0;
  if (nVersion >= 114) {
    if (!SerializeInt(nMode, &m_bGroupCond, o ? &o->m_bGroupCond : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nGroup, o ? &o->m_nGroup : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_bCharaIdCond, o ? &o->m_bCharaIdCond : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nCharaId, o ? &o->m_nCharaId : nullptr, hFile)) return 0;
  }
  if (!SerializeInt(nMode, &m_nTiming, o ? &o->m_nTiming : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strCommand, o ? &o->m_strCommand : nullptr, hFile)) return 0;
  if (nVersion >= 75 && !SerializeInt(nMode, &m_bContinue, o ? &o->m_bContinue : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_Acts, o ? &o->m_Acts : nullptr, hFile)) return 0;
  return 1;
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
  cEvent* o = OtherAs<cEvent>(lpOther);
  if (!SerializeInt(nMode, &m_nX, o ? &o->m_nX : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nY, o ? &o->m_nY : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bOwned, o ? &o->m_bOwned : nullptr, hFile)) return 0;
  switch (nMode) {
    case SERIAL_CLEAR: m_lpOwner = nullptr; break;
    case SERIAL_COPY: if (o) m_lpOwner = o->m_lpOwner; break;
    case SERIAL_COMPARE: if (o && m_lpOwner != o->m_lpOwner) return 0; break;
    case SERIAL_READ:
      SerializeInt(nMode, &g_ObsoleteFieldSink, &g_ObsoleteFieldSink, hFile);
      m_lpOwner = nullptr;
      break;
    case SERIAL_WRITE: {
      int nWord = 0;
      SerializeInt(nMode, &nWord, nullptr, hFile);
      break;
    }
  }
  if (!SerializeInt(nMode, &m_nEventVal, o ? &o->m_nEventVal : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bDone, o ? &o->m_bDone : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_Pages, o ? &o->m_Pages : nullptr, hFile)) return 0;
  return 1;
}

// ---- cEventActPlt

cEventActPlt::cEventActPlt() { InitDefault(); }

void cEventActPlt::InitDefault() {
  Clear();
  m_Acts.Clear();
}

int cEventActPlt::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cEventActPlt* o = OtherAs<cEventActPlt>(lpOther);
  if (!SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strDesc, o ? &o->m_strDesc : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_Acts, o ? &o->m_Acts : nullptr, hFile)) return 0;
  return 1;
}
