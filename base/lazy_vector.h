// A bounds-tested vector that takes no storage until it holds an element.
//
// LAZY_VECTOR_CLASS<T> is one 32-bit number in its record: a list that is empty
// in nearly every record (the conditions of a character's acquired skill's slot)
// costs the record 4 bytes, not a whole vector nor a pointer, so that a record of
// a few numbers and such a list packs without padding. A list that holds elements
// keeps its vector in a place of its own, named by that number (0 for none), in
// one range of address space that every list shares. Indices are tested as in
// VECTOR_CLASS; copies are deep.
#pragma once
#include <atomic>
#include <new>
#include <utility>

#include "base/container.h"

// The places of the lists' vectors: LIST_PLACE_BYTES each, at g_lpListPlaces plus
// the place's number times that, taken and given back under a lock. 0 when the
// range is spent (or could not be reserved).
const size_t LIST_PLACE_BYTES = 32;
unsigned TakeListPlace();
void GiveListPlace(unsigned nPlace);
extern std::atomic<unsigned char*> g_lpListPlaces;  // set by TakeListPlace only

template <class T>
class LAZY_VECTOR_CLASS {
 public:
  LAZY_VECTOR_CLASS() = default;
  // Delegating, so that a copy cut short by a failed allocation gives its place back.
  LAZY_VECTOR_CLASS(const LAZY_VECTOR_CLASS& o) : LAZY_VECTOR_CLASS() {
    if (o.Size()) Row() = *o.Held();
  }
  LAZY_VECTOR_CLASS(LAZY_VECTOR_CLASS&& o) noexcept : m_nPlace(o.m_nPlace) { o.m_nPlace = 0; }
  LAZY_VECTOR_CLASS& operator=(const LAZY_VECTOR_CLASS& o) {
    if (this == &o) return *this;
    if (!o.Size())
      Clear();
    else
      Row() = *o.Held();
    return *this;
  }
  LAZY_VECTOR_CLASS& operator=(LAZY_VECTOR_CLASS&& o) noexcept {
    if (this == &o) return *this;
    Clear();
    std::swap(m_nPlace, o.m_nPlace);
    return *this;
  }
  ~LAZY_VECTOR_CLASS() { Clear(); }

  // The elements as a whole vector, made empty first when there is none yet: for
  // code that binds a vector (a dialog's list control). Its address holds until
  // Clear or an assignment from an empty list.
  VECTOR_CLASS<T>& Row() {
    if (!m_nPlace) {
      unsigned n = TakeListPlace();
      if (!n) throw std::bad_alloc();  // as a failed operator new does
      new (Place(n)) VECTOR_CLASS<T>();
      m_nPlace = n;
    }
    return *Held();
  }

  T& At(int nIndex) {
    if (m_nPlace) return Held()->At(nIndex);
    ReportBadIndex('V', nIndex, 0, (int)sizeof(T));
    return OrphanElement<T>();
  }
  const T& At(int nIndex) const { return const_cast<LAZY_VECTOR_CLASS*>(this)->At(nIndex); }
  T& operator[](int nIndex) { return At(nIndex); }
  const T& operator[](int nIndex) const { return At(nIndex); }

  int Size() const { return m_nPlace ? Held()->Size() : 0; }
  void Resize(int n) {
    if (n > 0)
      Row().Resize(n);
    else
      Clear();
  }
  void PushBack(const T& value) { Row().PushBack(value); }
  int EraseAt(int nIndex) { return m_nPlace ? Held()->EraseAt(nIndex) : 0; }
  void Clear() {
    if (!m_nPlace) return;
    Held()->~VECTOR_CLASS<T>();
    GiveListPlace(m_nPlace);
    m_nPlace = 0;
  }
  bool IsEqual(const LAZY_VECTOR_CLASS& o) const {
    if (Size() != o.Size()) return false;
    return !Size() || Held()->IsEqual(*o.Held());
  }
  void FixUp() {
    if (m_nPlace) Held()->FixUp();
  }

  T* begin() { return m_nPlace ? Held()->m_v.data() : nullptr; }
  T* end() { return m_nPlace ? Held()->m_v.data() + Held()->m_v.size() : nullptr; }
  const T* begin() const { return const_cast<LAZY_VECTOR_CLASS*>(this)->begin(); }
  const T* end() const { return const_cast<LAZY_VECTOR_CLASS*>(this)->end(); }

 private:
  static_assert(sizeof(VECTOR_CLASS<T>) <= LIST_PLACE_BYTES && alignof(VECTOR_CLASS<T>) <= 16,
                "a list's vector fits its place");
  static void* Place(unsigned n) {
    return g_lpListPlaces.load(std::memory_order_acquire) + (size_t)n * LIST_PLACE_BYTES;
  }
  VECTOR_CLASS<T>* Held() const { return static_cast<VECTOR_CLASS<T>*>(Place(m_nPlace)); }

  unsigned m_nPlace = 0;  // 0: no elements
};
