#include "model/dbtables.h"

#include "model/globals.h"

// ---- cInfl

cInfl::cInfl() { InitDefault(); }

void cInfl::InitDefault() {
  Clear();
  m_nVersusType = 1;
}

int cInfl::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cInfl> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cInfl::m_nVersusType);
  f.Int(&cInfl::m_nKind);
  f.Int(&cInfl::m_nOperator);
  f.Int(&cInfl::m_nValue);
  return f.Result();
}

// ---- cCompatiType

cCompatiType::cCompatiType() { InitDefault(); }

void cCompatiType::InitDefault() {
  Clear();
  m_Infls.Clear();
}

int cCompatiType::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cCompatiType> f(nMode, this, lpOther, hFile, nVersion);
  f.String(&cCompatiType::m_strName);
  f.Vector(&cCompatiType::m_Infls);
  return f.Result();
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
  SERIAL_FIELDS<cPtVal> f(nMode, this, lpOther, hFile, nVersion);
  f.String(&cPtVal::m_strName);
  f.String(&cPtVal::m_strUnit);
  f.Int(&cPtVal::m_nCommonVar);
  f.Int(&cPtVal::m_nMin);
  f.Int(&cPtVal::m_nMax);
  f.Int(&cPtVal::m_bShowStatus);
  f.Int(&cPtVal::m_bShowSaveData, Since(31));
  f.Pointer(&cPtVal::m_lpValue);
  return f.Result();
}

// ---- cCharaAnim

cCharaAnim::cCharaAnim() { InitDefault(); }

void cCharaAnim::InitDefault() {
  Clear();
  m_nTime = 1;
}

int cCharaAnim::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cCharaAnim> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cCharaAnim::m_nCell);
  f.Int(&cCharaAnim::m_nTime);
  f.Int(&cCharaAnim::m_bEffectStart);
  f.Int(&cCharaAnim::m_nMoveX, Since(28));
  f.Int(&cCharaAnim::m_nMoveY, Since(28));
  f.Int(&cCharaAnim::m_bInstantMove, Since(120));
  return f.Result();
}

// ---- cEffectAnim

cEffectAnim::cEffectAnim() { InitDefault(); }

void cEffectAnim::InitDefault() {
  Clear();
  m_nTime = 1;
}

int cEffectAnim::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cEffectAnim> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cEffectAnim::m_nCell);
  f.Int(&cEffectAnim::m_nTime);
  f.Int(&cEffectAnim::m_nMoveX, Since(29));
  f.Int(&cEffectAnim::m_nMoveY, Since(29));
  f.Int(&cEffectAnim::m_bInstantMove, Since(201));
  return f.Result();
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
  SERIAL_FIELDS<cEdPicture> f(nMode, this, lpOther, hFile, nVersion);
  f.String(&cEdPicture::m_strName);
  f.Int(&cEdPicture::m_bNameFromFile);
  f.String(&cEdPicture::m_strPath);
  return f.Result();
}

cEdSound::cEdSound() { InitDefault(); }

void cEdSound::InitDefault() {
  Clear();
  m_bNameFromFile = 1;
}

int cEdSound::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cEdSound> f(nMode, this, lpOther, hFile, nVersion);
  f.String(&cEdSound::m_strName);
  f.Int(&cEdSound::m_bNameFromFile);
  f.String(&cEdSound::m_strPath);
  return f.Result();
}

cEdBgm::cEdBgm() { InitDefault(); }

void cEdBgm::InitDefault() {
  Clear();
  m_bNameFromFile = 1;
  m_nVolume = 100;
}

int cEdBgm::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cEdBgm> f(nMode, this, lpOther, hFile, nVersion);
  f.String(&cEdBgm::m_strName);
  f.Int(&cEdBgm::m_bNameFromFile);
  f.String(&cEdBgm::m_strPath);
  f.Int(&cEdBgm::m_nVolume, Since(100));
  return f.Result();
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
  SERIAL_FIELDS<cEdBack> f(nMode, this, lpOther, hFile, nVersion);
  f.String(&cEdBack::m_strName);
  f.Int(&cEdBack::m_nDisplayType);
  f.Int(&cEdBack::m_nChipWidth);
  f.Int(&cEdBack::m_nChipHeight);
  f.String(&cEdBack::m_strPath);
  f.Byte(&cEdBack::m_nTransR);
  f.Byte(&cEdBack::m_nTransG);
  f.Byte(&cEdBack::m_nTransB);
  f.Double(&cEdBack::m_dScrollX);
  f.Double(&cEdBack::m_dScrollY);
  return f.Result();
}

// ---- cEdHelpText, cEdHelp

cEdHelpText::cEdHelpText() { Clear(); }

int cEdHelpText::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cEdHelpText> f(nMode, this, lpOther, hFile, nVersion);
  f.String(&cEdHelpText::m_strText);
  return f.Result();
}

cEdHelp::cEdHelp() { InitDefault(); }

void cEdHelp::InitDefault() {
  Clear();
  m_Texts.PushBack(cEdHelpText());
}

int cEdHelp::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cEdHelp> f(nMode, this, lpOther, hFile, nVersion);
  f.String(&cEdHelp::m_strParent);
  f.String(&cEdHelp::m_strHeading);
  f.Vector(&cEdHelp::m_Texts);
  return f.Result();
}
