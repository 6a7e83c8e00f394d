// A list of texts shown one after another (the battle's messages and results).
#pragma once
#include <string>

#include "base/container.h"

class cStringList {
 public:
  VECTOR_CLASS<std::string> m_vItems;
  int m_nIndex = 0;  // the entry shown

  void Add(const std::string& str) { m_vItems.PushBack(str); }
  void Clear() {
    m_vItems.Clear();
    m_nIndex = 0;
  }
  int Size() const { return m_vItems.Size(); }
  // The entry shown; "" for an empty list.
  const std::string& Current() const;
  // Moves to the next entry; past the last it returns 1 and starts over.
  int Next();
};
