// A bounds-tested vector that takes no storage until it holds an element.
//
// LAZY_VECTOR_CLASS<T> is one pointer in its record: a list that is empty in
// nearly every record (the conditions of a character's acquired skill's slot)
// costs the record 8 bytes, not a whole vector. Indices are tested as in
// VECTOR_CLASS; copies are deep.
#pragma once
#include <memory>

#include "base/container.h"

template <class T>
class LAZY_VECTOR_CLASS {
 public:
  LAZY_VECTOR_CLASS() = default;
  LAZY_VECTOR_CLASS(const LAZY_VECTOR_CLASS& o) : m_lpRow(o.Size() ? new VECTOR_CLASS<T>(*o.m_lpRow) : nullptr) {}
  LAZY_VECTOR_CLASS(LAZY_VECTOR_CLASS&&) noexcept = default;
  LAZY_VECTOR_CLASS& operator=(const LAZY_VECTOR_CLASS& o) {
    if (this == &o) return *this;
    if (!o.Size())
      m_lpRow.reset();
    else if (m_lpRow)
      *m_lpRow = *o.m_lpRow;
    else
      m_lpRow.reset(new VECTOR_CLASS<T>(*o.m_lpRow));
    return *this;
  }
  LAZY_VECTOR_CLASS& operator=(LAZY_VECTOR_CLASS&&) noexcept = default;

  // The elements as a whole vector, made empty first when there is none yet: for
  // code that binds a vector (a dialog's list control). Its address holds until
  // Clear or an assignment from an empty list.
  VECTOR_CLASS<T>& Row() {
    if (!m_lpRow) m_lpRow.reset(new VECTOR_CLASS<T>());
    return *m_lpRow;
  }

  T& At(int nIndex) {
    if (m_lpRow) return m_lpRow->At(nIndex);
    ReportBadIndex('V', nIndex, 0, (int)sizeof(T));
    return OrphanElement<T>();
  }
  const T& At(int nIndex) const { return const_cast<LAZY_VECTOR_CLASS*>(this)->At(nIndex); }
  T& operator[](int nIndex) { return At(nIndex); }
  const T& operator[](int nIndex) const { return At(nIndex); }

  int Size() const { return m_lpRow ? m_lpRow->Size() : 0; }
  void Resize(int n) {
    if (n > 0)
      Row().Resize(n);
    else
      Clear();
  }
  void PushBack(const T& value) { Row().PushBack(value); }
  int EraseAt(int nIndex) { return m_lpRow ? m_lpRow->EraseAt(nIndex) : 0; }
  void Clear() { m_lpRow.reset(); }
  bool IsEqual(const LAZY_VECTOR_CLASS& o) const {
    if (Size() != o.Size()) return false;
    return !Size() || m_lpRow->IsEqual(*o.m_lpRow);
  }
  void FixUp() {
    if (m_lpRow) m_lpRow->FixUp();
  }

  T* begin() { return m_lpRow ? m_lpRow->m_v.data() : nullptr; }
  T* end() { return m_lpRow ? m_lpRow->m_v.data() + m_lpRow->m_v.size() : nullptr; }
  const T* begin() const { return const_cast<LAZY_VECTOR_CLASS*>(this)->begin(); }
  const T* end() const { return const_cast<LAZY_VECTOR_CLASS*>(this)->end(); }

 private:
  std::unique_ptr<VECTOR_CLASS<T>> m_lpRow;
};
