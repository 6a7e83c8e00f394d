// Little-endian byte builders for hand-made data-file and media fixtures.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>

namespace fx {

inline std::string I(int n) {
  unsigned u = (unsigned)n;
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back((char)((u >> (8 * i)) & 255));
  return s;
}
inline std::string S16(int n) {
  unsigned u = (unsigned)n;
  return std::string{(char)(u & 255), (char)((u >> 8) & 255)};
}
inline std::string B(int n) { return std::string(1, (char)n); }
inline std::string D(double d) {
  char buf[8];
  memcpy(buf, &d, 8);
  return std::string(buf, 8);
}
// A stored string: length with the NUL, the bytes, the NUL; empty is the length 1 alone.
inline std::string Str(const std::string& s) { return s.empty() ? I(1) : I((int)s.size() + 1) + s + std::string(1, '\0'); }
// A stored vector: count, then the elements' bytes.
inline std::string Vec(int n, const std::string& elements) { return I(n) + elements; }
inline std::string Repeat(int n, const std::string& element) {
  std::string s;
  for (int i = 0; i < n; ++i) s += element;
  return s;
}
// A list file: version word, count, records.
inline std::string ListFile(unsigned nVersion, int n, const std::string& records) { return I((int)nVersion) + Vec(n, records); }

// A RIFF WAVE file: a format chunk of nFormatSize bytes (16, or more with the
// extra bytes zero) with the tag and layout given, then the sample data.
inline std::string Wave(int nTag, int nFormatSize, int nChannels, int nRate, int nBits, const std::string& data) {
  int nAlign = nChannels * nBits / 8;
  std::string fmt = S16(nTag) + S16(nChannels) + I(nRate) + I(nRate * nAlign) + S16(nAlign) + S16(nBits);
  fmt.resize(nFormatSize, '\0');
  std::string body = "WAVEfmt " + I(nFormatSize) + fmt + "data" + I((int)data.size()) + data;
  return "RIFF" + I((int)body.size()) + body;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  FILE* fp = fopen(path.c_str(), "wb");
  if (!fp) return;
  fwrite(bytes.data(), 1, bytes.size(), fp);
  fclose(fp);
}

}  // namespace fx
