// Helpers of the audio tests: byte strings for MIDI files and files in a scratch
// folder.
#pragma once
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/guikit/guikit.h"

namespace audiotest {

typedef std::basic_string<unsigned char> Bytes;

inline Bytes B(std::initializer_list<int> list) {
  Bytes b;
  for (int v : list) b.push_back((unsigned char)v);
  return b;
}

inline Bytes Be16(int n) { return B({(n >> 8) & 0xFF, n & 0xFF}); }
inline Bytes Be32(unsigned n) { return B({(int)(n >> 24), (int)(n >> 16) & 0xFF, (int)(n >> 8) & 0xFF, (int)n & 0xFF}); }
inline Bytes Text(const char* s) { return Bytes((const unsigned char*)s, (const unsigned char*)s + strlen(s)); }

// "MThd" head: length 6, format, track count, division.
inline Bytes SmfHead(int nFormat, int nTracks, int nDivision) {
  return Text("MThd") + Be32(6) + Be16(nFormat) + Be16(nTracks) + Be16(nDivision);
}
inline Bytes Track(const Bytes& events) { return Text("MTrk") + Be32((unsigned)events.size()) + events; }

// Writes the bytes to a file in the folder and returns its path.
inline std::string WriteFile(const std::string& strFolder, const char* lpName, const Bytes& bytes) {
  std::string strPath = strFolder + "\\" + lpName;
  FILE* fp = fopen(strPath.c_str(), "wb");
  if (fp) {
    fwrite(bytes.data(), 1, bytes.size(), fp);
    fclose(fp);
  }
  return strPath;
}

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
