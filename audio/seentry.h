// Release half of the game's sound effects on DirectSound, shared by both programs.
// The game fills the table and plays it (game/engine/sound.h); at exit DSRelease
// tears everything down.
// In the editor DirectSound is never started, so DSRelease does nothing there.
#pragma once
#include <windows.h>
#include <dsound.h>

#include "base/container.h"

struct SeEntry {
  char m_szName[MAX_PATH] = "";  // the file the effect was loaded from
  // Buffers of the effect, allocated with new[]: element 0 the loaded sound,
  // 1 ... count - 1 its duplicates for overlapping plays.
  IDirectSoundBuffer** m_lpBuffers = nullptr;
  int m_nBufferCount = 0;
  int m_nRingPos = 0;  // buffer of the next play

  void Clear() { *this = SeEntry(); }  // forgets the buffers without releasing them
  void Release();  // frees the buffers and the array; the count stays
};

extern IDirectSound8* g_lpDirectSound;        // null while DirectSound is not up
extern IDirectSoundBuffer* g_lpPrimaryBuffer;
extern VECTOR_CLASS<SeEntry> g_SeTable;

void DSRelease();
