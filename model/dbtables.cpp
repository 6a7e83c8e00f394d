#include "model/dbtables.h"

#include "model/globals.h"

namespace {

// The run-time binding of a party variable. The file holds a 4-byte word without
// meaning: written as 0, read and dropped; a loaded record is unbound.
int SerializeBinding(int nMode, int** lpField, int** lpOther, HANDLE hFile) {
  switch (nMode) {
    case SERIAL_CLEAR: *lpField = nullptr; return 1;
    case SERIAL_COPY: if (lpOther) *lpField = *lpOther; return 1;
    case SERIAL_COMPARE: return !lpOther || *lpField == *lpOther;
    case SERIAL_READ:
      SerializeInt(nMode, &g_ObsoleteFieldSink, nullptr, hFile);
      *lpField = nullptr;
      return 1;
    case SERIAL_WRITE: {
      int nZero = 0;
      return SerializeInt(nMode, &nZero, nullptr, hFile);
    }
  }
  return 1;
}

}  // namespace

// ---- cInfl

cInfl::cInfl() { InitDefault(); }

void cInfl::InitDefault() {
  Clear();
  m_nVersusType = 1;
}

int cInfl::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cInfl* o = OtherAs<cInfl>(lpOther);
  return SerializeInt(nMode, &m_nVersusType, o ? &o->m_nVersusType : nullptr, hFile) &&
         SerializeInt(nMode, &m_nKind, o ? &o->m_nKind : nullptr, hFile) &&
         SerializeInt(nMode, &m_nOperator, o ? &o->m_nOperator : nullptr, hFile) &&
         SerializeInt(nMode, &m_nValue, o ? &o->m_nValue : nullptr, hFile);
}

// ---- cCompatiType

cCompatiType::cCompatiType() { InitDefault(); }

void cCompatiType::InitDefault() {
  Clear();
  m_Infls.Clear();
}

int cCompatiType::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cCompatiType* o = OtherAs<cCompatiType>(lpOther);
  return SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile) &&
         SerializeVector(nMode, &m_Infls, o ? &o->m_Infls : nullptr, hFile);
}

int cCompatiType::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  Normalize();
  return r;
}

int cCompatiType::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}

void cCompatiType::Normalize() {
  unsigned n = (unsigned)g_Database.m_CompatiTypes.Size();
  std::vector<cInfl>& infls = m_Infls.m_v;
  for (size_t i = 0; i < infls.size();) {
    if ((unsigned)infls[i].m_nVersusType >= n)
      infls.erase(infls.begin() + i);
    else
      ++i;
  }
}

// ---- cPtVal

cPtVal::cPtVal() { InitDefault(); }

void cPtVal::InitDefault() {
  Clear();
  m_nCommonVar = 1;
  m_nMin = 0;
  m_nMax = 999999;
  m_bShowStatus = 0;
  m_bShowSaveData = 0;
}

int cPtVal::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cPtVal* o = OtherAs<cPtVal>(lpOther);
  return SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile) &&
         SerializeString(nMode, &m_strUnit, o ? &o->m_strUnit : nullptr, hFile) &&
         SerializeInt(nMode, &m_nCommonVar, o ? &o->m_nCommonVar : nullptr, hFile) &&
         SerializeInt(nMode, &m_nMin, o ? &o->m_nMin : nullptr, hFile) &&
         SerializeInt(nMode, &m_nMax, o ? &o->m_nMax : nullptr, hFile) &&
         SerializeInt(nMode, &m_bShowStatus, o ? &o->m_bShowStatus : nullptr, hFile) &&
         (nVersion < 31 || SerializeInt(nMode, &m_bShowSaveData, o ? &o->m_bShowSaveData : nullptr, hFile)) &&
         SerializeBinding(nMode, &m_pValue, o ? &o->m_pValue : nullptr, hFile);
}

// ---- cCharaAnim

cCharaAnim::cCharaAnim() { InitDefault(); }

void cCharaAnim::InitDefault() {
  Clear();
  m_nTime = 1;
}

int cCharaAnim::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cCharaAnim* o = OtherAs<cCharaAnim>(lpOther);
  return SerializeInt(nMode, &m_nCell, o ? &o->m_nCell : nullptr, hFile) &&
         SerializeInt(nMode, &m_nTime, o ? &o->m_nTime : nullptr, hFile) &&
         SerializeInt(nMode, &m_bEffectStart, o ? &o->m_bEffectStart : nullptr, hFile) &&
         (nVersion < 28 || SerializeInt(nMode, &m_nMoveX, o ? &o->m_nMoveX : nullptr, hFile)) &&
         (nVersion < 28 || SerializeInt(nMode, &m_nMoveY, o ? &o->m_nMoveY : nullptr, hFile)) &&
         (nVersion < 120 || SerializeInt(nMode, &m_bInstantMove, o ? &o->m_bInstantMove : nullptr, hFile));
}

// ---- cEffectAnim

cEffectAnim::cEffectAnim() { InitDefault(); }

void cEffectAnim::InitDefault() {
  Clear();
  m_nTime = 1;
}

int cEffectAnim::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cEffectAnim* o = OtherAs<cEffectAnim>(lpOther);
  return SerializeInt(nMode, &m_nCell, o ? &o->m_nCell : nullptr, hFile) &&
         SerializeInt(nMode, &m_nTime, o ? &o->m_nTime : nullptr, hFile) &&
         (nVersion < 29 || SerializeInt(nMode, &m_nMoveX, o ? &o->m_nMoveX : nullptr, hFile)) &&
         (nVersion < 29 || SerializeInt(nMode, &m_nMoveY, o ? &o->m_nMoveY : nullptr, hFile)) &&
         (nVersion < 201 || SerializeInt(nMode, &m_bInstantMove, o ? &o->m_bInstantMove : nullptr, hFile));
}

int cEffectAnim::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  // Effect frames always moved at once before the flag existed.
  if (g_FileVersion < 201) m_bInstantMove = 1;
  return r;
}

// ---- cEdPicture, cEdSound, cEdBgm

cEdPicture::cEdPicture() { Clear(); }

int cEdPicture::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cEdPicture* o = OtherAs<cEdPicture>(lpOther);
  return SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile) &&
         SerializeInt(nMode, &m_bNameFromFile, o ? &o->m_bNameFromFile : nullptr, hFile) &&
         SerializeString(nMode, &m_strPath, o ? &o->m_strPath : nullptr, hFile);
}

cEdSound::cEdSound() { InitDefault(); }

void cEdSound::InitDefault() {
  Clear();
  m_bNameFromFile = 1;
}

int cEdSound::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cEdSound* o = OtherAs<cEdSound>(lpOther);
  return SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile) &&
         SerializeInt(nMode, &m_bNameFromFile, o ? &o->m_bNameFromFile : nullptr, hFile) &&
         SerializeString(nMode, &m_strPath, o ? &o->m_strPath : nullptr, hFile);
}

cEdBgm::cEdBgm() { InitDefault(); }

void cEdBgm::InitDefault() {
  Clear();
  m_bNameFromFile = 1;
  m_nVolume = 100;
}

int cEdBgm::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cEdBgm* o = OtherAs<cEdBgm>(lpOther);
  return SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile) &&
         SerializeInt(nMode, &m_bNameFromFile, o ? &o->m_bNameFromFile : nullptr, hFile) &&
         SerializeString(nMode, &m_strPath, o ? &o->m_strPath : nullptr, hFile) &&
         (nVersion < 100 || SerializeInt(nMode, &m_nVolume, o ? &o->m_nVolume : nullptr, hFile));
}

// ---- cEdBack

cEdBack::cEdBack() { InitDefault(); }

void cEdBack::InitDefault() {
  Clear();
  m_nChipWidth = 32;
  m_nChipHeight = 32;
  m_dScrollX = 0.0;
  m_dScrollY = 0.0;
}

int cEdBack::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cEdBack* o = OtherAs<cEdBack>(lpOther);
  return SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile) &&
         SerializeInt(nMode, &m_nDisplayType, o ? &o->m_nDisplayType : nullptr, hFile) &&
         SerializeInt(nMode, &m_nChipWidth, o ? &o->m_nChipWidth : nullptr, hFile) &&
         SerializeInt(nMode, &m_nChipHeight, o ? &o->m_nChipHeight : nullptr, hFile) &&
         SerializeString(nMode, &m_strPath, o ? &o->m_strPath : nullptr, hFile) &&
         SerializeByte(nMode, &m_nTransR, o ? &o->m_nTransR : nullptr, hFile) &&
         SerializeByte(nMode, &m_nTransG, o ? &o->m_nTransG : nullptr, hFile) &&
         SerializeByte(nMode, &m_nTransB, o ? &o->m_nTransB : nullptr, hFile) &&
         SerializeDouble(nMode, &m_dScrollX, o ? &o->m_dScrollX : nullptr, hFile) &&
         SerializeDouble(nMode, &m_dScrollY, o ? &o->m_dScrollY : nullptr, hFile);
}

// ---- cEdHelpText, cEdHelp

cEdHelpText::cEdHelpText() { Clear(); }

int cEdHelpText::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cEdHelpText* o = OtherAs<cEdHelpText>(lpOther);
  return SerializeString(nMode, &m_strText, o ? &o->m_strText : nullptr, hFile);
}

cEdHelp::cEdHelp() { InitDefault(); }

void cEdHelp::InitDefault() {
  Clear();
  m_Texts.PushBack(cEdHelpText());
}

int cEdHelp::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cEdHelp* o = OtherAs<cEdHelp>(lpOther);
  return SerializeString(nMode, &m_strParent, o ? &o->m_strParent : nullptr, hFile) &&
         SerializeString(nMode, &m_strHeading, o ? &o->m_strHeading : nullptr, hFile) &&
         SerializeVector(nMode, &m_Texts, o ? &o->m_Texts : nullptr, hFile);
}
