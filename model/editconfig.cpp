#include "model/editconfig.h"

#include "model/globals.h"
#include "model/stage.h"

int Clamp(int& nValue, int nLow, int nHigh) {
  if (nValue < nLow)
    nValue = nLow;
  else if (nValue > nHigh)
    nValue = nHigh;
  return nValue;
}

cWndPosInfo::cWndPosInfo() {
  Clear();
  m_nReserved = 1;
}

void cWndPosInfo::Set(int x, int y, int nWidth, int nHeight) {
  m_nX = x;
  m_nY = y;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_bSaved = 1;
}

int cWndPosInfo::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cWndPosInfo* o = OtherAs<cWndPosInfo>(lpOther);
  if (!SerializeInt(nMode, &m_bSaved, o ? &o->m_bSaved : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nX, o ? &o->m_nX : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nY, o ? &o->m_nY : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nWidth, o ? &o->m_nWidth : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nHeight, o ? &o->m_nHeight : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nReserved, o ? &o->m_nReserved : nullptr, hFile)) return 0;
  return 1;
}

int cWndPosInfo::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  Clamp(m_nX, 0, GetSystemMetrics(SM_CXFULLSCREEN));
  Clamp(m_nY, 0, GetSystemMetrics(SM_CYFULLSCREEN));
  return r;
}

cEditConfig::cEditConfig() { InitDefault(); }

void cEditConfig::InitDefault() {
  Clear();
  m_nUndoDepth = 3;
  m_bEditPlaced = 1;
  m_bEditBeforePut = 1;
  m_bWorldEditPlaced = 1;
  m_bWorldEditBeforePut = 1;
  m_bWorldAutoStageNo = 1;
  m_bOldAutoFind = 1;
  m_strOldGamePath.clear();
  m_strDefaultStage = g_ProjectPaths[PP_DEFAULT_STAGE];
}

int cEditConfig::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cEditConfig* o = OtherAs<cEditConfig>(lpOther);
  if (!SerializeString(nMode, &m_strStagePath, o ? &o->m_strStagePath : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nEditMode, o ? &o->m_nEditMode : nullptr, hFile)) return 0;
  if (nVersion < 74) {
    SerializeInt(nMode, &g_ObsoleteFieldSink, &g_ObsoleteFieldSink, hFile);
    SerializeInt(nMode, &g_ObsoleteFieldSink, &g_ObsoleteFieldSink, hFile);
  }
  if (!SerializeInt(nMode, &m_nUndoDepth, o ? &o->m_nUndoDepth : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bEditPlaced, o ? &o->m_bEditPlaced : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bEditBeforePut, o ? &o->m_bEditBeforePut : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bWorldEditPlaced, o ? &o->m_bWorldEditPlaced : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bWorldEditBeforePut, o ? &o->m_bWorldEditBeforePut : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bWorldAutoStageNo, o ? &o->m_bWorldAutoStageNo : nullptr, hFile)) return 0;
  if (nVersion < 77) SerializeInt(nMode, &g_ObsoleteFieldSink, &g_ObsoleteFieldSink, hFile);
  if (!SerializeInt(nMode, &m_bOldAutoFind, o ? &o->m_bOldAutoFind : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strOldGamePath, o ? &o->m_strOldGamePath : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strDefaultStage, o ? &o->m_strDefaultStage : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strReserved, o ? &o->m_strReserved : nullptr, hFile)) return 0;
  if (nVersion >= 26 && !SerializeInt(nMode, &m_nReserved, o ? &o->m_nReserved : nullptr, hFile)) return 0;
  return 1;
}

int cEditConfig::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  for (cWndPosInfo& pos : m_WndPos) pos.Load(hFile);
  if (g_FileVersion < 106) {
    SetStageExtension(&m_strStagePath);
    SetStageExtension(&m_strDefaultStage);
  }
  return r;
}

int cEditConfig::Save(HANDLE hFile) {
  int r = cSerial::Save(hFile);
  for (cWndPosInfo& pos : m_WndPos) pos.Save(hFile);
  return r;
}

cPropSheetSize::cPropSheetSize() { Clear(); }

int cPropSheetSize::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cPropSheetSize* o = OtherAs<cPropSheetSize>(lpOther);
  if (!SerializeInt(nMode, &m_nOsMajor, o ? &o->m_nOsMajor : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nOsMinor, o ? &o->m_nOsMinor : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strFontFace, o ? &o->m_strFontFace : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nFontWidth, o ? &o->m_nFontWidth : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nFontHeight, o ? &o->m_nFontHeight : nullptr, hFile)) return 0;
  if (!SerializeDouble(nMode, &m_dRateX, o ? &o->m_dRateX : nullptr, hFile)) return 0;
  if (!SerializeDouble(nMode, &m_dRateY, o ? &o->m_dRateY : nullptr, hFile)) return 0;
  return 1;
}

cTestPlay::cTestPlay() { InitDefault(); }

void cTestPlay::InitDefault() {
  Clear();
  m_bAutoFind = 1;
  m_strGamePath.clear();
  m_nTraining = 2;
}

int cTestPlay::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cTestPlay* o = OtherAs<cTestPlay>(lpOther);
  if (nVersion >= 221) {
    if (!SerializeInt(nMode, &m_bAutoFind, o ? &o->m_bAutoFind : nullptr, hFile)) return 0;
    if (!SerializeString(nMode, &m_strGamePath, o ? &o->m_strGamePath : nullptr, hFile)) return 0;
  }
  if (!SerializeInt(nMode, &m_bNoRandomGrowth, o ? &o->m_bNoRandomGrowth : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bNoRandomSense, o ? &o->m_bNoRandomSense : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nRandomSkill, o ? &o->m_nRandomSkill : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nSkillLevel, o ? &o->m_nSkillLevel : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nTraining, o ? &o->m_nTraining : nullptr, hFile)) return 0;
  return 1;
}
