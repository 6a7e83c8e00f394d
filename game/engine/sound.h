// Sound effects: short PCM WAV files played through DirectSound.
//
// Every effect is loaded once at start-up into a ring of static buffers that share
// one sample memory (the first buffer and its duplicates), so one effect can sound
// several times at once. The effect table g_SeTable (audio/seentry.h) holds the
// buffers; the name table beside it says what to load. Entries 0-17 are the system
// sounds of g_System, entries 18 on the database sounds 1, 2, ... Workers ask the
// window thread for an effect (WM_USER+4); the cursor sounds of menus play at once.
// Every function does nothing while DirectSound is not up.
#pragma once
#include <windows.h>
#include <mmreg.h>

#include "audio/seentry.h"
#include "base/container.h"

// What to load into one effect entry.
struct SeNameEntry {
  char m_szName[MAX_PATH];
  int m_nCount;   // buffers in the ring
  int m_nVolume;  // own volume in hundredths of a decibel, 0 full
};

extern VECTOR_CLASS<SeNameEntry> g_SeNameTable;

// A WAV file in memory: its format block (16 or 18 bytes as stored) and samples.
struct WAVE_DATA {
  WAVEFORMATEX m_Format;
  BYTE* m_lpData;
  DWORD m_nSize;
};

enum { SYSTEM_SE_COUNT = 18 };

bool DSInit(HWND hWnd, int nSamplesPerSec, int nBits, int nChannels);
int DSLoadSeTable(VECTOR_CLASS<SeEntry>* lpTable, VECTOR_CLASS<SeNameEntry>* lpNames, int nVolume);
// Entry i of the table from its name entry when it holds no effect yet, as
// DSLoadSeTable loads each: the start-up's item.
void DSLoadSeEntry(VECTOR_CLASS<SeEntry>* lpTable, VECTOR_CLASS<SeNameEntry>* lpNames, int i, int nVolume);
bool DSDuplicateSe(SeEntry* lpEntry, const char* lpFileName, int nCount, int nVolume);
bool DSCreateSe(IDirectSoundBuffer** lpBuffers, const char* lpFileName);
bool DSDuplicateBuffer(IDirectSoundBuffer** lpTarget, IDirectSoundBuffer* lpSource);
bool DSLoadWave(const char* lpFileName, WAVE_DATA* lpWave);
void DSFreeWave(WAVE_DATA* lpWave);
void DSPlaySe(SeEntry* lpEntry, DWORD dwFlags);
int DSGetVolume(SeEntry* lpEntry, int nIndex);
int DSSetVolume(SeEntry* lpEntry, int nIndex, int nVolume, int bRelative);
// Plays effect nSe of the table when the direction bits move on the axes asked for
// (bit 0 left/right, bit 1 up/down); a diagonal on both axes plays it twice.
void PlayCursorSe(int nDir, int nAxes, int nSe);

// Effect volume of the player options, step 0-10, in hundredths of a decibel.
int VolumeStepToDb(int nStep);
// Names the effects of the project: the 18 system sounds, then database sounds 1, 2, ...
void FillSeNameTable(VECTOR_CLASS<SeNameEntry>* lpNames);
