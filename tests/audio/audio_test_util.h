// Helpers of the audio tests: chunks of MIDI files.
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

}  // namespace audiotest
