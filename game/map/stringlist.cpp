#include "game/map/stringlist.h"

const std::string& cStringList::Current() const {
  static const std::string s_Empty;
  return (unsigned)m_nIndex < (unsigned)m_vItems.Size() ? m_vItems[m_nIndex] : s_Empty;
}

int cStringList::Next() {
  if (++m_nIndex < m_vItems.Size()) return 0;
  m_nIndex = 0;
  return 1;
}
