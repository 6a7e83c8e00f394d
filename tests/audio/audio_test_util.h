// Helpers of the audio tests: chunks of MIDI files and waiting for the players.
#pragma once
#include <windows.h>

#include <string>

#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"

namespace audiotest {

// "MThd" head: length 6, format, track count, division.
inline std::string SmfHead(int nFormat, int nTracks, int nDivision) {
  return "MThd" + kit::Be32(6) + kit::Be16(nFormat) + kit::Be16(nTracks) + kit::Be16(nDivision);
}
inline std::string Track(const std::string& events) { return "MTrk" + kit::Be32((unsigned)events.size()) + events; }

// Polls the condition for up to nMs milliseconds.
template <class F>
bool WaitFor(F condition, int nMs = 3000) {
  for (int i = 0; i < nMs / 10; ++i) {
    if (condition()) return true;
    Sleep(10);
  }
  return condition();
}

}  // namespace audiotest
