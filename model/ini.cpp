#include "model/ini.h"

#include <stdio.h>
#include <stdlib.h>

const char* const g_lpSystemIniFailedMessage =
    "System.ini の読み込みに失敗しました！\nSystem.ini のバージョンが古い可能性があります。";

const char kSystemIniPath[] = "System.ini";
cSystemIniSettings g_SystemIni;

cIni::cIni() { Clear(); }

cIni::~cIni() {}

int cIni::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cIni> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cIni::m_nType);
  f.String(&cIni::m_strKey);
  f.Int(&cIni::m_nDefault);
  f.String(&cIni::m_strValue);
  return f.Result();
}

void cIni::Set(const char* lpKey, int nDefault) {
  AssignCString(&m_strKey, lpKey);
  m_nType = 0;
  m_nDefault = nDefault;
}

namespace {

// Settings in record order, each with the key list position that feeds it.
struct INI_FIELD {
  int cSystemIniSettings::*lpField;
  int nPosition;
};
const INI_FIELD s_IniFields[SYSTEM_INI_KEY_COUNT] = {
    {&cSystemIniSettings::m_nWindowMode, 0}, {&cSystemIniSettings::m_nColor, 1},
    {&cSystemIniSettings::m_nFrameRate, 3},  {&cSystemIniSettings::m_nVSync, 2},
    {&cSystemIniSettings::m_nShowFps, 4},    {&cSystemIniSettings::m_nEnglish, 5},
    {&cSystemIniSettings::m_nMidiDirectMusic, 6},
};

const int SYSTEM_INI_MAX_LINES = 10000;

int* SettingOfPosition(cSystemIniSettings* lpSettings, int nPosition) {
  for (const INI_FIELD& f : s_IniFields)
    if (f.nPosition == nPosition) return &(lpSettings->*f.lpField);
  return nullptr;
}

// Reader states of one key read.
enum { KEY_VALUE, KEY_ALONE, READ_DONE, READ_FAILED };

// Reads a key up to '=' (KEY_VALUE) or a line feed (KEY_ALONE); a NUL byte ends the
// file (READ_DONE); the end of the file or an overlong key fails.
int ReadKey(FILE* fp, std::string* lpKey) {
  lpKey->clear();
  for (;;) {
    int c = getc(fp);
    if (c == EOF) return READ_FAILED;
    if (c == 0) return READ_DONE;
    if (c == '\r' || c == ' ' || c == '\t') continue;
    if (c == '\n') return KEY_ALONE;
    if (c == '=') return KEY_VALUE;
    if ((int)lpKey->size() >= SYSTEM_INI_MAX_TOKEN) return READ_FAILED;
    lpKey->push_back((char)c);
  }
}

// Reads a value up to a space, tab, '/', line feed or NUL (consumed, not kept).
int ReadValue(FILE* fp, std::string* lpValue) {
  lpValue->clear();
  for (;;) {
    int c = getc(fp);
    if (c == EOF) return 0;
    if (c == ' ' || c == '\t' || c == '/' || c == '\n' || c == 0) return 1;
    if ((int)lpValue->size() >= SYSTEM_INI_MAX_TOKEN) return 0;
    lpValue->push_back((char)c);
  }
}

}  // namespace

void SetSystemIniDefaults(cSystemIniSettings* lpSettings, VECTOR_CLASS<cIni>* lpKeys) {
  lpSettings->m_nDirect3D = 1;
  for (const INI_FIELD& f : s_IniFields) lpSettings->*f.lpField = lpKeys->At(f.nPosition).m_nDefault;
}

int ReadSystemIni(const char* lpPath, cSystemIniSettings* lpSettings, VECTOR_CLASS<cIni>* lpKeys) {
  FILE* fp = fopen(lpPath, "rb");
  if (!fp) return 0;
  int nResult = 1;
  std::string strKey, strValue;
  for (int nLine = 0; nLine < SYSTEM_INI_MAX_LINES; ++nLine) {
    int nKind = ReadKey(fp, &strKey);
    if (nKind == READ_DONE) break;
    if (nKind == READ_FAILED) {
      nResult = 0;
      break;
    }
    if (nKind == KEY_ALONE) {
      if (strKey == "Exit") break;
      continue;
    }
    if (!ReadValue(fp, &strValue)) {
      nResult = 0;
      break;
    }
    for (int i = 0; i < lpKeys->Size(); ++i) {
      if (strKey != lpKeys->At(i).m_strKey) continue;
      if (int* lpSetting = SettingOfPosition(lpSettings, i)) *lpSetting = (int)strtol(strValue.c_str(), nullptr, 10);
      break;
    }
  }
  fclose(fp);
  return nResult;
}

int LoadSystemIni(const char* lpPath, cSystemIniSettings* lpSettings, VECTOR_CLASS<cIni>* lpKeys) {
  SetSystemIniDefaults(lpSettings, lpKeys);
  int nResult = ReadSystemIni(lpPath, lpSettings, lpKeys);
  if (!nResult) SetSystemIniDefaults(lpSettings, lpKeys);
  return nResult;
}
