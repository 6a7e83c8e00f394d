// System.ini: the player-side settings file that both programs read at start-up
// and never write.
//
// The file holds lines "key=value". Carriage returns, spaces and tabs inside a key
// are dropped; the value ends at a space, tab, '/', line feed or NUL, and whatever
// follows on the line is read as the next key (so a trailing comment without '='
// is ignored). A line "Exit" ends the file; reaching the end of the file before
// it counts as a failure. The keys come from the cIni list of g_System: a key's
// position in that list, not its text, selects the setting it fills.
#pragma once
#include <windows.h>

#include <string>

#include "model/container.h"

// One System.ini key and its default value.
class cIni : public cSerial {
 public:
  int m_nType;             // kind word; Set makes it 0
  std::string m_strKey;    // key text of the line
  int m_nDefault;          // value when the file does not give one
  std::string m_strValue;  // stored text, used by nothing else

  cIni();
  ~cIni() override;
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  void Set(const char* lpKey, int nDefault);
};

// The settings that System.ini fills. FrameRate and VSync stand in the opposite
// order to the key list.
struct cSystemIniSettings {
  int m_nDirect3D = 1;         // renderer word, always 1
  int m_nWindowMode = 0;       // key list position 0
  int m_nColor = 0;            // position 1
  int m_nFrameRate = 0;        // position 3
  int m_nVSync = 0;            // position 2
  int m_nShowFps = 0;          // position 4
  int m_nEnglish = 0;          // position 5
  int m_nMidiDirectMusic = 0;  // position 6
};

enum { SYSTEM_INI_KEY_COUNT = 7 };  // key list positions that fill a setting

// Longest key or value the reader takes; a longer one fails the read.
enum { SYSTEM_INI_MAX_TOKEN = 2047 };

// Shown by the game when the file cannot be read.
extern const char* const g_lpSystemIniFailedMessage;

extern const char kSystemIniPath[];        // "System.ini", in the project folder
extern cSystemIniSettings g_SystemIni;     // what each program read at start-up

// Renderer word 1, then every setting the default of its key list position
// (positions read through VECTOR_CLASS::At, so a short list is reported).
void SetSystemIniDefaults(cSystemIniSettings* lpSettings, VECTOR_CLASS<cIni>* lpKeys);

// Reads the file over the settings: 1 at the "Exit" line, a NUL byte in a key or
// after 10000 lines; 0 for a missing file, the end of the file before the end
// marker, or a key or value longer than SYSTEM_INI_MAX_TOKEN bytes. Settings read
// before a failure stay; callers reset them to the defaults on 0.
int ReadSystemIni(const char* lpPath, cSystemIniSettings* lpSettings, VECTOR_CLASS<cIni>* lpKeys);

// The start-up sequence of both programs: defaults, read, and defaults again when
// the read fails, so a half-read file leaves nothing behind. Returns the result of
// ReadSystemIni; the caller decides whether to show g_lpSystemIniFailedMessage.
int LoadSystemIni(const char* lpPath, cSystemIniSettings* lpSettings, VECTOR_CLASS<cIni>* lpKeys);
