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

void KeepOnDesktop(int* lpX, int* lpY) {
  int nLeft = GetSystemMetrics(SM_XVIRTUALSCREEN), nTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
  Clamp(*lpX, nLeft, nLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN));
  Clamp(*lpY, nTop, nTop + GetSystemMetrics(SM_CYVIRTUALSCREEN));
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
  SERIAL_FIELDS<cWndPosInfo> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cWndPosInfo::m_bSaved);
  f.Int(&cWndPosInfo::m_nX);
  f.Int(&cWndPosInfo::m_nY);
  f.Int(&cWndPosInfo::m_nWidth);
  f.Int(&cWndPosInfo::m_nHeight);
  f.Int(&cWndPosInfo::m_nReserved);
  return f.Result();
}

int cWndPosInfo::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  KeepOnDesktop(&m_nX, &m_nY);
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
  SERIAL_FIELDS<cEditConfig> f(nMode, this, lpOther, hFile, nVersion);
  f.String(&cEditConfig::m_strStagePath);
  f.Int(&cEditConfig::m_nEditMode);
  f.SkipInts(2, Before(74));
  f.Int(&cEditConfig::m_nUndoDepth);
  f.Int(&cEditConfig::m_bEditPlaced);
  f.Int(&cEditConfig::m_bEditBeforePut);
  f.Int(&cEditConfig::m_bWorldEditPlaced);
  f.Int(&cEditConfig::m_bWorldEditBeforePut);
  f.Int(&cEditConfig::m_bWorldAutoStageNo);
  f.SkipInts(1, Before(77));
  f.Int(&cEditConfig::m_bOldAutoFind);
  f.String(&cEditConfig::m_strOldGamePath);
  f.String(&cEditConfig::m_strDefaultStage);
  f.String(&cEditConfig::m_strReserved);
  f.Int(&cEditConfig::m_nReserved, Since(26));
  return f.Result();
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
  SERIAL_FIELDS<cPropSheetSize> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cPropSheetSize::m_nOsMajor);
  f.Int(&cPropSheetSize::m_nOsMinor);
  f.String(&cPropSheetSize::m_strFontFace);
  f.Int(&cPropSheetSize::m_nFontWidth);
  f.Int(&cPropSheetSize::m_nFontHeight);
  f.Double(&cPropSheetSize::m_dRateX);
  f.Double(&cPropSheetSize::m_dRateY);
  return f.Result();
}

cTestPlay::cTestPlay() { InitDefault(); }

void cTestPlay::InitDefault() {
  Clear();
  m_bAutoFind = 1;
  m_strGamePath.clear();
  m_nTraining = 2;
}

int cTestPlay::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cTestPlay> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cTestPlay::m_bAutoFind, Since(221));
  f.String(&cTestPlay::m_strGamePath, Since(221));
  f.Int(&cTestPlay::m_bNoRandomGrowth);
  f.Int(&cTestPlay::m_bNoRandomSense);
  f.Int(&cTestPlay::m_nRandomSkill);
  f.Int(&cTestPlay::m_nSkillLevel);
  f.Int(&cTestPlay::m_nTraining);
  return f.Result();
}
