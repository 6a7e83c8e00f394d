#include "tests/kit/bytes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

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

// Adam7: first column and row of each pass, and the steps between them.
const int kPassX[7] = {0, 4, 0, 2, 0, 1, 0};
const int kPassY[7] = {0, 0, 4, 0, 2, 0, 1};
const int kPassStepX[7] = {8, 8, 4, 4, 2, 2, 1};
const int kPassStepY[7] = {8, 8, 8, 4, 4, 2, 2};

int Span(int nSize, int nStart, int nStep) { return nSize > nStart ? (nSize - nStart + nStep - 1) / nStep : 0; }

// The image data before compression: each row of each pass a filter byte 0 and
// its samples packed at the depth, the first sample in the high bits.
std::string PngRows(int nWidth, int nHeight, int nDepth, int nChannels, bool bInterlaced,
                    const std::function<unsigned(int x, int y, int c)>& fnSample) {
  std::string s;
  for (int p = 0; p < (bInterlaced ? 7 : 1); ++p) {
    int x0 = bInterlaced ? kPassX[p] : 0, y0 = bInterlaced ? kPassY[p] : 0;
    int dx = bInterlaced ? kPassStepX[p] : 1, dy = bInterlaced ? kPassStepY[p] : 1;
    if (!Span(nWidth, x0, dx)) continue;
    for (int y = y0; y < nHeight; y += dy) {
      s += '\0';
      unsigned nBits = 0, nHeld = 0;
      for (int x = x0; x < nWidth; x += dx)
        for (int c = 0; c < nChannels; ++c) {
          unsigned v = fnSample(x, y, c);
          if (nDepth == 16) {
            s += Be16(v);
          } else {
            nBits = nBits << nDepth | v;
            nHeld += nDepth;
            if (nHeld == 8) {
              s += (char)nBits;
              nBits = nHeld = 0;
            }
          }
        }
      if (nHeld) s += (char)(nBits << (8 - nHeld));
    }
  }
  return s;
}

struct PNG_FORM {
  const char* lpName;
  int nDepth;
  int nColorType;
  bool bTransparency;
};

const PNG_FORM kPngForms[] = {
    {"grey 1-bit", 1, 0, false},           {"grey 2-bit", 2, 0, false},
    {"grey 4-bit", 4, 0, false},           {"grey 8-bit", 8, 0, false},
    {"grey 16-bit", 16, 0, false},         {"grey 2-bit, transparent grey", 2, 0, true},
    {"grey 16-bit, transparent grey", 16, 0, true},
    {"RGB 8-bit", 8, 2, false},            {"RGB 16-bit", 16, 2, false},
    {"RGB 8-bit, transparent colour", 8, 2, true},
    {"RGB 16-bit, transparent colour", 16, 2, true},
    {"palette 1-bit", 1, 3, false},        {"palette 2-bit", 2, 3, false},
    {"palette 4-bit", 4, 3, false},        {"palette 8-bit", 8, 3, false},
    {"palette 4-bit, transparency", 4, 3, true},
    {"palette 8-bit, transparency", 8, 3, true},
    {"grey and alpha 8-bit", 8, 4, false}, {"grey and alpha 16-bit", 16, 4, false},
    {"RGBA 8-bit", 8, 6, false},           {"RGBA 16-bit", 16, 6, false},
};

int Channels(int nColorType) { return nColorType == 2 ? 3 : nColorType == 4 ? 2 : nColorType == 6 ? 4 : 1; }

uint32_t Argb(unsigned a, unsigned r, unsigned g, unsigned b) { return a << 24 | r << 16 | g << 8 | b; }

// A picture of the form at the size: samples drawn from the place, the alpha
// channel running through 255, 0, 128, 1 and 254.
PNG_PICTURE FormPicture(const PNG_FORM& f, int nWidth, int nHeight, bool bInterlaced) {
  const int nLevels = 1 << (f.nDepth == 16 ? 8 : f.nDepth);
  const unsigned kAlpha[5] = {255, 0, 128, 1, 254};
  const int nEntries = nLevels < 37 ? nLevels : 37;
  const int nChannels = Channels(f.nColorType);
  const bool bAlpha = f.nColorType == 4 || f.nColorType == 6;
  // A sample at 8 bits or less (the high byte of a 16-bit one).
  auto Small = [&](int x, int y, int c) -> unsigned {
    if (bAlpha && c == nChannels - 1) return nLevels == 256 ? kAlpha[(x + 2 * y) % 5] : 0;
    if (f.nColorType == 3) return (unsigned)((x * 3 + y * 5) % nEntries);
    return (unsigned)((x * 37 + y * 71 + c * 101 + 13) % nLevels);
  };
  auto Stored = [&](int x, int y, int c) { return f.nDepth == 16 ? Small(x, y, c) * 257 : Small(x, y, c); };
  auto Palette = [](int i) { return Argb(255, (i * 67 + 5) % 256, (i * 29 + 200) % 256, (i * 13 + 77) % 256); };
  const unsigned kPaletteAlpha[4] = {0, 128, 255, 40};
  const int nPaletteAlphas = nEntries < 6 ? nEntries : 6;
  const int nScale = f.nDepth >= 8 ? 1 : 255 / (nLevels - 1);

  std::vector<std::pair<std::string, std::string>> vChunks;
  if (f.nColorType == 3) {
    std::string plte, trns;
    for (int i = 0; i < nEntries; ++i) plte += Be32(Palette(i) << 8).substr(0, 3);
    for (int i = 0; i < nPaletteAlphas; ++i) trns += (char)kPaletteAlpha[i % 4];
    vChunks.push_back({"PLTE", plte});
    if (f.bTransparency) vChunks.push_back({"tRNS", trns});
  } else if (f.bTransparency) {
    // The colour of pixel (1, 0) is the transparent one.
    std::string trns;
    for (int c = 0; c < nChannels; ++c) trns += Be16(Stored(1, 0, c));
    vChunks.push_back({"tRNS", trns});
  }

  PNG_PICTURE pic;
  pic.strName = std::string(f.lpName) + " " + std::to_string(nWidth) + " x " + std::to_string(nHeight) +
                (bInterlaced ? " interlaced" : "");
  pic.nWidth = nWidth;
  pic.nHeight = nHeight;
  pic.bAlpha = bAlpha || f.bTransparency;
  pic.bytes = MakePngFile(nWidth, nHeight, f.nDepth, f.nColorType, bInterlaced,
                          Deflate(PngRows(nWidth, nHeight, f.nDepth, nChannels, bInterlaced, Stored)), vChunks);
  for (int y = 0; y < nHeight; ++y)
    for (int x = 0; x < nWidth; ++x) {
      if (f.nColorType == 3) {
        int i = (int)Small(x, y, 0);
        unsigned a = f.bTransparency && i < nPaletteAlphas ? kPaletteAlpha[i % 4] : 255;
        pic.vPixels.push_back((Palette(i) & 0xFFFFFF) | a << 24);
        continue;
      }
      unsigned v[4] = {};
      for (int c = 0; c < nChannels; ++c) v[c] = Small(x, y, c) * (bAlpha && c == nChannels - 1 ? 1 : nScale);
      bool bGrey = f.nColorType == 0 || f.nColorType == 4;
      unsigned a = bAlpha ? v[nChannels - 1] : 255;
      if (f.bTransparency) {
        bool bSame = true;
        for (int c = 0; c < nChannels; ++c) bSame = bSame && Stored(x, y, c) == Stored(1, 0, c);
        if (bSame) a = 0;
      }
      pic.vPixels.push_back(bGrey ? Argb(a, v[0], v[0], v[0]) : Argb(a, v[0], v[1], v[2]));
    }
  return pic;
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

std::string PngChunk(const std::string& strType, const std::string& data) {
  std::string body = strType + data;
  uLong nCrc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), (uInt)body.size());
  return Be32((unsigned)data.size()) + body + Be32((unsigned)nCrc);
}

std::string Deflate(const std::string& raw) {
  uLongf nZip = compressBound((uLong)raw.size());
  std::string zip(nZip, '\0');
  if (compress2(reinterpret_cast<Bytef*>(&zip[0]), &nZip, reinterpret_cast<const Bytef*>(raw.data()),
                (uLong)raw.size(), Z_BEST_COMPRESSION) != Z_OK) {
    ADD_FAILURE() << "cannot compress " << raw.size() << " bytes";
    return std::string();
  }
  zip.resize(nZip);
  return zip;
}

std::string MakePngFile(int nWidth, int nHeight, int nDepth, int nColorType, bool bInterlaced,
                        const std::string& strImageData,
                        const std::vector<std::pair<std::string, std::string>>& vChunks) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  png += PngChunk("IHDR", Be32((unsigned)nWidth) + Be32((unsigned)nHeight) +
                              Bytes({nDepth, nColorType, 0, 0, bInterlaced ? 1 : 0}));
  for (const auto& chunk : vChunks) png += PngChunk(chunk.first, chunk.second);
  return png + PngChunk("IDAT", strImageData) + PngChunk("IEND", "");
}

std::vector<PNG_PICTURE> WellFormedPngs() {
  std::vector<PNG_PICTURE> v;
  for (const PNG_FORM& f : kPngForms)
    for (bool bInterlaced : {false, true}) v.push_back(FormPicture(f, 13, 11, bInterlaced));
  // Pictures too small for some passes of the interlacing.
  for (const PNG_FORM& f : {kPngForms[0], kPngForms[19]})
    for (int nSize : {0x101, 0x201, 0x103, 0x404, 0x205}) v.push_back(FormPicture(f, nSize >> 8, nSize & 0xFF, true));
  // 16 MB of rows in 16 KB of data: the best zlib does.
  PNG_PICTURE zeros;
  zeros.strName = "RGBA 16-bit zeros 2048 x 1024";
  zeros.nWidth = 2048;
  zeros.nHeight = 1024;
  zeros.bAlpha = true;
  zeros.bytes = MakePngFile(2048, 1024, 16, 6, false, Deflate(std::string((size_t)1024 * (1 + 2048 * 8), '\0')));
  zeros.vPixels.assign((size_t)2048 * 1024, 0);
  v.push_back(zeros);
  return v;
}

std::string PngShortOfData(int nSide) {
  // The first row's start, of bytes that do not compress, cut to 3.3 KB of data.
  std::string row(1, '\0');
  unsigned n = 12345;
  for (int i = 0; i < 4000; ++i) {
    n = n * 1103515245u + 12345u;
    row += (char)(n >> 16);
  }
  return MakePngFile(nSide, nSide, 8, 2, false, Deflate(row).substr(0, 3300));
}

std::vector<uint32_t> TrailingZerosPixels() {
  std::vector<uint32_t> v;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) v.push_back(Argb(255, x * 32, y * 32, 100));
  return v;
}

std::string PngWithTrailingZeros(int nMegabytes) {
  std::string rows;
  for (uint32_t px : TrailingZerosPixels()) {
    if (rows.size() % 25 == 0) rows += '\0';
    rows += Bytes({(int)(px >> 16 & 0xFF), (int)(px >> 8 & 0xFF), (int)(px & 0xFF)});
  }
  // The rows, then a megabyte of zeros compressed once and repeated: each part
  // ends in a full flush, so the next starts afresh. The stream's check sum
  // covers everything.
  const std::string zeros((size_t)1 << 20, '\0');
  z_stream z = {};
  deflateInit(&z, Z_BEST_COMPRESSION);
  auto Part = [&](const std::string& in, int nFlush) {
    std::string out(deflateBound(&z, (uLong)in.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = (uInt)in.size();
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = (uInt)out.size();
    deflate(&z, nFlush);
    out.resize(out.size() - z.avail_out);
    return out;
  };
  std::string stream = Part(rows, Z_FULL_FLUSH);
  std::string part = Part(zeros, Z_FULL_FLUSH);
  std::string end = Part("", Z_FINISH);
  deflateEnd(&z);
  uLong nZerosSum = adler32(1, reinterpret_cast<const Bytef*>(zeros.data()), (uInt)zeros.size());
  uLong nSum = adler32(1, reinterpret_cast<const Bytef*>(rows.data()), (uInt)rows.size());
  stream.reserve(stream.size() + part.size() * nMegabytes + end.size());
  for (int i = 0; i < nMegabytes; ++i) {
    stream += part;
    nSum = adler32_combine(nSum, nZerosSum, (z_off_t)zeros.size());
  }
  stream += end.substr(0, end.size() - 4) + Be32((unsigned)nSum);
  return MakePngFile(8, 8, 8, 2, false, stream);
}

std::vector<HOSTILE_PNG> HostilePngs() {
  return {{"16384 x 16384 in 3.4 KB", PngShortOfData(16384), false},
          {"8192 x 8192 in 3.4 KB", PngShortOfData(8192), false},
          {"3 GB of zeros after the last row", PngWithTrailingZeros(3072), true}};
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
