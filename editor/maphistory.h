// Undo and redo histories of the map editors: one list of snapshots per layer of
// the map, entry k of every list together one step, the newest at the end.
#pragma once
#include <windows.h>

#include <tuple>
#include <utility>

#include "base/container.h"
#include "framework/sysinfo.h"

template <class... T>
class MAP_HISTORY {
 public:
  int Size() const { return (int)std::get<0>(m_Lists).size(); }
  void Clear() {
    std::apply([](auto&... l) { (l.clear(), ...); }, m_Lists);
  }
  // Appends a step, dropping the oldest ones beyond nDepth. When the free memory is
  // not above nBytes nothing is stored: lpfnShort runs (it empties the histories) and 0.
  template <class SHORT>
  int Push(int nDepth, SIZE_T nBytes, SHORT lpfnShort, const VECTOR_CLASS<T>&... layers) {
    if (GetFreePhysMemory() <= nBytes) {
      lpfnShort();
      return 0;
    }
    while (Size() >= nDepth) std::apply([](auto&... l) { (l.pop_front(), ...); }, m_Lists);
    Append(std::index_sequence_for<T...>(), layers...);
    return 1;
  }
  // One step back (or forward): the layers go onto lpOther and this history's newest
  // step comes back. 1 when the layers changed.
  template <class SHORT>
  int Step(MAP_HISTORY* lpOther, int nDepth, SIZE_T nBytes, SHORT lpfnShort, VECTOR_CLASS<T>*... lpLayers) {
    if (Size() == 0) return 0;
    if (!lpOther->Push(nDepth, nBytes, lpfnShort, *lpLayers...)) return 0;
    TakeNewest(std::index_sequence_for<T...>(), lpLayers...);
    return 1;
  }

 private:
  template <size_t... I>
  void Append(std::index_sequence<I...>, const VECTOR_CLASS<T>&... layers) {
    (std::get<I>(m_Lists).push_back(layers), ...);
  }
  template <size_t... I>
  void TakeNewest(std::index_sequence<I...>, VECTOR_CLASS<T>*... lpLayers) {
    ((*lpLayers = std::get<I>(m_Lists).back(), std::get<I>(m_Lists).pop_back()), ...);
  }

  std::tuple<LIST_CLASS<VECTOR_CLASS<T>>...> m_Lists;
};
