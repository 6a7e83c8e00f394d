#include "tests/kit/bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kit {

namespace {

std::string Number(unsigned n, int nBytes, bool bBigEndian) {
  std::string s;
  for (int i = 0; i < nBytes; ++i) {
    int nShift = 8 * (bBigEndian ? nBytes - 1 - i : i);
    s.push_back((char)((n >> nShift) & 0xFF));
  }
  return s;
}

}  // namespace

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int n : values) s.push_back((char)n);
  return s;
}

std::string Le16(unsigned n) { return Number(n, 2, false); }
std::string Le32(unsigned n) { return Number(n, 4, false); }
std::string Be16(unsigned n) { return Number(n, 2, true); }
std::string Be32(unsigned n) { return Number(n, 4, true); }

unsigned ReadLe32(const std::string& bytes, size_t n) {
  unsigned v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | (unsigned char)bytes[n + i];
  return v;
}

unsigned ReadBe32(const std::string& bytes, size_t n) {
  unsigned v = 0;
  for (int i = 0; i < 4; ++i) v = v << 8 | (unsigned char)bytes[n + i];
  return v;
}

std::string Ints(std::initializer_list<int> values) {
  std::string s;
  for (int n : values) s += Le32((unsigned)n);
  return s;
}

std::string Dbl(double d) {
  char buf[sizeof(double)];
  memcpy(buf, &d, sizeof(buf));
  return std::string(buf, sizeof(buf));
}

std::string Str(const std::string& s) {
  return s.empty() ? Le32(1) : Le32((unsigned)s.size() + 1) + s + std::string(1, '\0');
}

std::string Vec(int n, const std::string& elements) { return Le32((unsigned)n) + elements; }

std::string Repeat(int n, const std::string& element) {
  std::string s;
  for (int i = 0; i < n; ++i) s += element;
  return s;
}

std::string ListFile(unsigned nVersion, int n, const std::string& records) { return Le32(nVersion) + Vec(n, records); }

std::string MakeBmp(int nWidth, int nHeight, int nBits, const std::string& strPalette, const std::string& strRows) {
  uint32_t nOff = 14 + 40 + (uint32_t)strPalette.size();
  std::string s = "BM" + Le32(nOff + (uint32_t)strRows.size()) + Le32(0) + Le32(nOff);
  s += Le32(40) + Le32((uint32_t)nWidth) + Le32((uint32_t)nHeight) + Le16(1) + Le16((uint32_t)nBits);
  s += Le32(0) + Le32((uint32_t)strRows.size()) + Le32(2835) + Le32(2835) + Le32(0) + Le32(0);
  return s + strPalette + strRows;
}

std::string Wave(int nTag, int nFormatSize, int nChannels, int nRate, int nBits, const std::string& strData) {
  unsigned nAlign = (unsigned)(nChannels * nBits / 8);
  std::string fmt = Le16((unsigned)nTag) + Le16((unsigned)nChannels) + Le32((unsigned)nRate) +
                    Le32((unsigned)nRate * nAlign) + Le16(nAlign) + Le16((unsigned)nBits);
  fmt.resize((size_t)nFormatSize, '\0');
  std::string body = "WAVEfmt " + Le32((unsigned)nFormatSize) + fmt + "data" + Le32((unsigned)strData.size()) + strData;
  return "RIFF" + Le32((unsigned)body.size()) + body;
}

std::string WriteFixture(const std::string& strPath, const std::string& bytes) {
  FILE* fp = fopen(strPath.c_str(), "wb");
  if (!fp) {
    ADD_FAILURE() << "cannot create the fixture " << strPath;
    return strPath;
  }
  size_t nWritten = fwrite(bytes.data(), 1, bytes.size(), fp);
  if (fclose(fp) != 0 || nWritten != bytes.size())
    ADD_FAILURE() << "cannot write the fixture " << strPath << " (" << nWritten << " of " << bytes.size() << " bytes)";
  return strPath;
}

}  // namespace kit
