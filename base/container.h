// Bounds-tested containers.
//
// VECTOR_CLASS<T> and LIST_CLASS<T> test every index. A bad index writes
// "err V[i] ( count , size )" (or "err L[...]") to the logs, closes the main
// window and goes on with element 0, or with a default element that belongs to
// no container, so the running code can return normally.
#pragma once
#include <windows.h>

#include <list>
#include <string>
#include <type_traits>
#include <vector>

#include "base/util.h"

// How the bad-index reaction closes the main window: the editor sets 1 so that its
// own thread destroys the window at once; otherwise (the game, and any other
// thread) WM_CLOSE is posted.
extern int g_CloseMainByDestroy;

// The bad-index reaction: logs the line and closes the main window.
void ReportBadIndex(char cKind, int nIndex, int nCount, int nElementSize);

// One default element per type for bad indices on empty containers.
template <class T>
T& OrphanElement() {
  static T* s_lpOrphan = new T();
  return *s_lpOrphan;
}

// Element comparison and fix-up by kind. Plain values of other types add their own
// overloads beside the type.
inline int ElementsEqual(const int& a, const int& b) { return a == b; }
inline int ElementsEqual(const unsigned char& a, const unsigned char& b) { return a == b; }
inline int ElementsEqual(const std::string& a, const std::string& b) { return !StringDiffers(a, b); }
template <class T>
int ElementsEqual(const T& a, const T& b);  // records and rows, below

inline void FixUpElement(int&) {}
inline void FixUpElement(unsigned char&) {}
inline void FixUpElement(std::string& s) { StripCarriageReturns(&s); }
template <class T>
void FixUpElement(T& x);

template <class T>
class VECTOR_CLASS {
 public:
  std::vector<T> m_v;

  T& At(int nIndex) {
    if (nIndex >= 0 && nIndex < Size()) return m_v[nIndex];
    ReportBadIndex('V', nIndex, Size(), (int)sizeof(T));
    return m_v.empty() ? OrphanElement<T>() : m_v[0];
  }
  const T& At(int nIndex) const { return const_cast<VECTOR_CLASS*>(this)->At(nIndex); }
  T& operator[](int nIndex) { return At(nIndex); }
  const T& operator[](int nIndex) const { return At(nIndex); }

  int Size() const { return (int)m_v.size(); }
  void Resize(int n) { m_v.resize(n < 0 ? 0 : n); }
  void Resize(int n, const T& value) { m_v.resize(n < 0 ? 0 : n, value); }
  void PushBack(const T& value) { m_v.push_back(value); }
  void InsertAt(int nIndex, const T& value) {
    if ((unsigned)nIndex < (unsigned)Size())
      m_v.insert(m_v.begin() + nIndex, value);
    else
      m_v.push_back(value);
  }
  int EraseAt(int nIndex) {
    if ((unsigned)nIndex >= (unsigned)Size()) return 0;
    m_v.erase(m_v.begin() + nIndex);
    return 1;
  }
  int Remove(T* lpElement) {
    for (size_t i = 0; i < m_v.size(); ++i)
      if (&m_v[i] == lpElement) {
        m_v.erase(m_v.begin() + i);
        return 1;
      }
    return 0;
  }
  void Clear() { std::vector<T>().swap(m_v); }
  void SetAll(const T& value) {
    for (T& x : m_v) x = value;
  }
  // Moves elements index..count-2 up by one; the last element is lost, the count stays.
  void InsertShift(int nIndex) {
    for (int i = Size() - 1; i >= nIndex + 1 && i >= 1; --i) m_v[i] = m_v[i - 1];
  }
  bool IsEqual(const VECTOR_CLASS& o) const {
    if (Size() != o.Size()) return false;
    for (size_t i = 0; i < m_v.size(); ++i)
      if (!ElementsEqual(m_v[i], o.m_v[i])) return false;
    return true;
  }
  void FixUp() {
    for (T& x : m_v) FixUpElement(x);
  }

  typename std::vector<T>::iterator begin() { return m_v.begin(); }
  typename std::vector<T>::iterator end() { return m_v.end(); }
  typename std::vector<T>::const_iterator begin() const { return m_v.begin(); }
  typename std::vector<T>::const_iterator end() const { return m_v.end(); }
};

template <class T>
class LIST_CLASS : public std::list<T> {
 public:
  T& At(int nIndex) {
    if (nIndex >= 0 && nIndex < (int)this->size()) {
      auto it = this->begin();
      std::advance(it, nIndex);
      return *it;
    }
    ReportBadIndex('L', nIndex, (int)this->size(), (int)sizeof(T));
    return OrphanElement<T>();
  }
  int Size() const { return (int)this->size(); }
};

template <class T>
struct IsRow : std::false_type {};
template <class T>
struct IsRow<VECTOR_CLASS<T>> : std::true_type {};

template <class T>
int ElementsEqual(const T& a, const T& b) {
  if constexpr (IsRow<T>::value)
    return a.IsEqual(b);
  else
    return const_cast<T&>(a).IsEqual(const_cast<T*>(&b));
}

template <class T>
void FixUpElement(T& x) {
  x.FixUp();
}
