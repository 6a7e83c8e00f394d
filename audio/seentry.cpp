#include "audio/seentry.h"

IDirectSound8* g_lpDirectSound = nullptr;
IDirectSoundBuffer* g_lpPrimaryBuffer = nullptr;
VECTOR_CLASS<SeEntry> g_SeTable;

void SeEntry::Release() {
  if (!g_lpDirectSound || !m_lpBuffers) return;
  for (int i = 1; i < m_nBufferCount; ++i)
    if (m_lpBuffers[i]) {
      m_lpBuffers[i]->Release();
      m_lpBuffers[i] = nullptr;
    }
  if (m_lpBuffers[0]) {
    m_lpBuffers[0]->Release();
    m_lpBuffers[0] = nullptr;
  }
  delete[] m_lpBuffers;
  m_lpBuffers = nullptr;
}

void DSRelease() {
  if (!g_lpDirectSound) return;
  for (SeEntry& entry : g_SeTable) entry.Release();
  if (g_lpPrimaryBuffer) {
    g_lpPrimaryBuffer->Release();
    g_lpPrimaryBuffer = nullptr;
  }
  g_lpDirectSound->Release();
  g_lpDirectSound = nullptr;
}
