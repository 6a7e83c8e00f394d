#include "framework/cursor.h"

CURSOR_CLASS::CURSOR_CLASS() : m_lpTop(nullptr), m_lpBelow(nullptr) { Reset(); }

// The pointers are renewed after every change: a push may move the storage.
void CURSOR_CLASS::Relink() {
  int n = m_vRecords.Size();
  m_lpTop = &m_vRecords.At(n - 1);
  m_lpBelow = n >= 2 ? &m_vRecords.At(n - 2) : nullptr;
}

void CURSOR_CLASS::Reset() {
  m_vRecords.Resize(1);
  m_lpTop = &m_vRecords.At(0);
  *m_lpTop = CURSOR_RECORD{};
  m_lpBelow = nullptr;
}

void CURSOR_CLASS::Push(int nMode) {
  m_vRecords.PushBack(CURSOR_RECORD{});
  Relink();
  if (nMode == 1 && m_lpBelow) *m_lpTop = *m_lpBelow;
}

void CURSOR_CLASS::Pop(int nMode) {
  if (m_vRecords.Size() <= 1) return;
  CURSOR_RECORD popped = *m_lpTop;
  m_vRecords.EraseAt(m_vRecords.Size() - 1);
  Relink();
  if (nMode == 0)
    *m_lpTop = CURSOR_RECORD{};
  else if (nMode == 2)
    *m_lpTop = popped;
}
