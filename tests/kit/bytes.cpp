#include "tests/kit/bytes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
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

// The rows of TrailingZerosPixels, 8 x 8 RGB.
std::string TrailingZerosRows() {
  std::string rows;
  for (uint32_t px : TrailingZerosPixels()) {
    if (rows.size() % 25 == 0) rows += '\0';
    rows += Bytes({(int)(px >> 16 & 0xFF), (int)(px >> 8 & 0xFF), (int)(px & 0xFF)});
  }
  return rows;
}

// One part of a zlib stream: the bytes deflate makes of the input with the flush.
std::string DeflatePart(z_stream* lpZ, const std::string& in, int nFlush) {
  std::string out(deflateBound(lpZ, (uLong)in.size()) + 64, '\0');
  lpZ->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  lpZ->avail_in = (uInt)in.size();
  lpZ->next_out = reinterpret_cast<Bytef*>(&out[0]);
  lpZ->avail_out = (uInt)out.size();
  deflate(lpZ, nFlush);
  out.resize(out.size() - lpZ->avail_out);
  return out;
}

// The zlib stream of the rows of TrailingZerosPixels, then nMegabytes of zeros:
// a megabyte compressed once and repeated. Each part ends in a full flush, so the
// next starts afresh; the stream's check sum covers everything. *lpRowsEnd: the
// bytes of the rows' part.
std::string TrailingZerosStream(int nMegabytes, size_t* lpRowsEnd) {
  const std::string rows = TrailingZerosRows();
  const std::string zeros((size_t)1 << 20, '\0');
  z_stream z = {};
  deflateInit(&z, Z_BEST_COMPRESSION);
  std::string stream = DeflatePart(&z, rows, Z_FULL_FLUSH);
  if (lpRowsEnd) *lpRowsEnd = stream.size();
  std::string part = nMegabytes ? DeflatePart(&z, zeros, Z_FULL_FLUSH) : std::string();
  std::string end = DeflatePart(&z, "", Z_FINISH);
  deflateEnd(&z);
  uLong nZerosSum = adler32(1, reinterpret_cast<const Bytef*>(zeros.data()), (uInt)zeros.size());
  uLong nSum = adler32(1, reinterpret_cast<const Bytef*>(rows.data()), (uInt)rows.size());
  stream.reserve(stream.size() + part.size() * nMegabytes + end.size());
  for (int i = 0; i < nMegabytes; ++i) {
    stream += part;
    nSum = adler32_combine(nSum, nZerosSum, (z_off_t)zeros.size());
  }
  return stream + end.substr(0, end.size() - 4) + Be32((unsigned)nSum);
}

// The zlib stream of nBytes zeros (a megabyte or more) but the first, which is
// nFirst, made as the one above: the first megabyte, a megabyte of zeros
// compressed once and repeated, then the rest. Its check sum is that of those
// bytes.
std::string ZerosStream(long long nBytes, int nFirst = 0) {
  const std::string zeros((size_t)1 << 20, '\0');
  z_stream z = {};
  deflateInit(&z, Z_BEST_COMPRESSION);
  std::string first = zeros;
  first[0] = (char)nFirst;
  std::string stream = DeflatePart(&z, "", Z_FULL_FLUSH) + DeflatePart(&z, first, Z_FULL_FLUSH);
  std::string part = DeflatePart(&z, zeros, Z_FULL_FLUSH);
  std::string end = DeflatePart(&z, zeros.substr(0, (size_t)(nBytes % zeros.size())), Z_FINISH);
  deflateEnd(&z);
  for (long long n = nBytes / (long long)zeros.size(); n > 1; --n) stream += part;
  // Over zeros the sum's low half stays where the first byte put it, and its high
  // half adds that for every byte.
  unsigned nLow = 1 + (unsigned)nFirst;
  return stream + end.substr(0, end.size() - 4) + Be32((unsigned)(nBytes % 65521 * nLow % 65521) << 16 | nLow);
}

std::string BeforeEnd(const std::string& png, const std::string& chunk) {
  return png.substr(0, png.size() - 12) + chunk + png.substr(png.size() - 12);
}

// Bytes of the rows before compression: each row of each pass a filter byte and
// its pixels.
long long RowBytes(int nSide, int nPixelBits, bool bInterlaced) {
  long long nBytes = 0;
  for (int p = 0; p < (bInterlaced ? 7 : 1); ++p) {
    long long nColumns = bInterlaced ? Span(nSide, kPassX[p], kPassStepX[p]) : nSide;
    long long nRows = bInterlaced ? Span(nSide, kPassY[p], kPassStepY[p]) : nSide;
    if (nColumns > 0) nBytes += nRows * (1 + (nColumns * nPixelBits + 7) / 8);
  }
  return nBytes;
}

// A 1-bit picture whose data is a zlib header and random bytes, nLess bytes
// shorter than the rows need at deflate's best ratio.
std::string PngRandomAtBound(int nSide, bool bInterlaced, int nLess) {
  long long nBytes = (RowBytes(nSide, 1, bInterlaced) + 1031) / 1032 - nLess;
  std::string data = Bytes({0x78, 0xDA});
  unsigned n = 4242;
  while ((long long)data.size() < nBytes) {
    n = n * 1103515245u + 12345u;
    data += (char)(n >> 16);
  }
  return MakePngFile(nSide, nSide, 1, 0, bInterlaced, data);
}

// A 1-bit picture of zeros whose last row has a filter that does not exist.
std::string PngZerosFailingLastRow(int nSide) {
  std::string rows((size_t)RowBytes(nSide, 1, false), '\0');
  rows[rows.size() - 1 - (nSide + 7) / 8] = 5;
  return MakePngFile(nSide, nSide, 1, 0, false, Deflate(rows));
}

// The rows of PngWithWindow: the first four random, each later one the row four
// above it.
const int kWindowPngWidth = 4095;
std::string WindowRows(int nHeight) {
  const size_t nRow = kWindowPngWidth + 1;
  std::string rows;
  unsigned n = 2718;
  for (int y = 0; y < nHeight; ++y) {
    if (y >= 4) {
      rows += rows.substr((size_t)(y - 4) * nRow, nRow);
      continue;
    }
    rows += '\0';
    for (int x = 0; x < kWindowPngWidth; ++x) {
      n = n * 1103515245u + 12345u;
      rows += (char)(n >> 16);
    }
  }
  return rows;
}

// An 8 x 8 picture of TrailingZerosPixels with a chunk of the type (iCCP or zTXt)
// before its image data: a name and 200 KB of compressed data.
std::string PngWithLargeChunk(const std::string& strType) {
  // A profile or text: a name, its compression byte and 200 KB of data that
  // deflate cannot shrink.
  std::string data;
  unsigned n = 1414;
  while (data.size() < 200 * 1024) {
    n = n * 1103515245u + 12345u;
    data += (char)(n >> 16);
  }
  std::string body = std::string(strType == "iCCP" ? "Profile" : "Comment") + std::string(2, '\0') + Deflate(data);
  return MakePngFile(8, 8, 8, 2, false, TrailingZerosStream(0, nullptr), {{strType, body}});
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
  // Image data in chunks of one byte.
  for (bool bInterlaced : {false, true}) {
    PNG_PICTURE pic = FormPicture(kPngForms[19], 13, 11, bInterlaced);
    pic.strName += " in 1-byte chunks";
    pic.bytes = SplitImageData(pic.bytes, 1);
    v.push_back(pic);
  }
  // After the last row: the stream's end in a chunk of its own, a text chunk
  // after it; and bytes after the stream's end.
  size_t nRowsEnd = 0;
  const std::string stream = TrailingZerosStream(0, &nRowsEnd);
  PNG_PICTURE after = {"the stream's end in a further chunk", 8, 8, std::string(), false, TrailingZerosPixels()};
  after.bytes = BeforeEnd(MakePngFile(8, 8, 8, 2, false, stream.substr(0, nRowsEnd)),
                          PngChunk("IDAT", stream.substr(nRowsEnd)) +
                              PngChunk("tEXt", std::string("Comment\0after", 13)));
  v.push_back(after);
  after.strName = "bytes after the end of the stream";
  after.bytes = MakePngFile(8, 8, 8, 2, false, stream + "after the end");
  v.push_back(after);
  return v;
}

std::string SplitImageData(const std::string& png, size_t nPiece) {
  std::string out = png.substr(0, 8), data;
  size_t nDataAt = std::string::npos;
  for (size_t n = 8; n + 12 <= png.size();) {
    size_t nLength = ReadBe32(png, n);
    std::string type = png.substr(n + 4, 4);
    if (type == "IDAT") {
      if (nDataAt == std::string::npos) nDataAt = out.size();
      data += png.substr(n + 8, nLength);
    } else {
      out += png.substr(n, 12 + nLength);
    }
    n += 12 + nLength;
  }
  std::string chunks;
  for (size_t n = 0; n < data.size(); n += nPiece) chunks += PngChunk("IDAT", data.substr(n, nPiece));
  return out.insert(nDataAt, chunks);
}

std::string BadChunkSum(const std::string& png, const std::string& strType) {
  std::string out = png;
  for (size_t n = 8; n + 12 <= out.size(); n += 12 + ReadBe32(out, n)) {
    if (out.compare(n + 4, 4, strType) != 0) continue;
    out[n + 11 + ReadBe32(out, n)] ^= 1;
    return out;
  }
  ADD_FAILURE() << "no " << strType << " chunk to damage";
  return out;
}

ZEROS_PNG ZerosPng(int nForm, int nSide, bool bInterlaced) {
  struct FORM {
    const char* lpName;
    int nDepth;
    int nColorType;
  } const kForms[kZerosForms] = {
      {"grey 1-bit", 1, 0},    {"grey 2-bit", 2, 0},    {"grey 4-bit", 4, 0},    {"grey 8-bit", 8, 0},
      {"grey 16-bit", 16, 0},  {"palette 1-bit", 1, 3}, {"palette 2-bit", 2, 3}, {"palette 4-bit", 4, 3},
      {"palette 8-bit", 8, 3}, {"RGB 8-bit", 8, 2},     {"RGB 16-bit", 16, 2},   {"RGBA 8-bit", 8, 6},
      {"RGBA 16-bit", 16, 6},
  };
  const FORM& f = kForms[nForm];
  long long nRowBytes = RowBytes(nSide, f.nDepth * Channels(f.nColorType), bInterlaced);
  // Zeros fed to zlib a megabyte at a time: the stream is the same as from all at once.
  const std::string zeros((size_t)1 << 20, '\0');
  z_stream z = {};
  deflateInit(&z, Z_BEST_COMPRESSION);
  std::string stream;
  std::string out((size_t)1 << 16, '\0');
  for (long long nLeft = nRowBytes;;) {
    uInt nIn = (uInt)std::min<long long>(nLeft, (long long)zeros.size());
    nLeft -= nIn;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = nIn;
    int nFlush = nLeft ? Z_NO_FLUSH : Z_FINISH;
    int nResult = Z_OK;
    do {
      z.next_out = reinterpret_cast<Bytef*>(&out[0]);
      z.avail_out = (uInt)out.size();
      nResult = deflate(&z, nFlush);
      stream.append(out, 0, out.size() - z.avail_out);
    } while (z.avail_out == 0 || (nFlush == Z_FINISH && nResult != Z_STREAM_END));
    if (!nLeft) break;
  }
  deflateEnd(&z);
  std::vector<std::pair<std::string, std::string>> vChunks;
  if (f.nColorType == 3) vChunks.push_back({"PLTE", Bytes({0x10, 0x20, 0x30})});
  ZEROS_PNG pic;
  pic.strName = std::string(f.lpName) + " zeros " + std::to_string(nSide) + " x " + std::to_string(nSide) +
                (bInterlaced ? " interlaced" : "");
  pic.bytes = MakePngFile(nSide, nSide, f.nDepth, f.nColorType, bInterlaced, stream, vChunks);
  pic.nPixel = f.nColorType == 3 ? 0xFF102030 : f.nColorType == 6 ? 0 : 0xFF000000;
  return pic;
}

std::vector<ZEROS_CASE> EveryZerosForm(int nSide) {
  std::vector<ZEROS_CASE> cases;
  for (int nForm = 0; nForm < kZerosForms; ++nForm)
    for (bool bInterlaced : {false, true}) cases.push_back({nForm, nSide, bInterlaced});
  return cases;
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

std::string PngWithTrailingZeros(int nMegabytes) {
  return MakePngFile(8, 8, 8, 2, false, TrailingZerosStream(nMegabytes, nullptr));
}

std::vector<uint32_t> TrailingZerosPixels() {
  std::vector<uint32_t> v;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) v.push_back(Argb(255, x * 32, y * 32, 100));
  return v;
}

std::string Zeros65536Png() {
  return MakePngFile(65536, 65536, 1, 0, false, ZerosStream(RowBytes(65536, 1, false)));
}

std::string PngWithWindow(int nHeight, int nWindowBits) {
  const std::string rows = WindowRows(nHeight);
  z_stream z = {};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::string body = DeflatePart(&z, rows, Z_FINISH);
  deflateEnd(&z);
  int nCmf = (nWindowBits - 8) << 4 | Z_DEFLATED;
  int nFlg = (31 - nCmf * 256 % 31) % 31;
  uLong nSum = adler32(1, reinterpret_cast<const Bytef*>(rows.data()), (uInt)rows.size());
  return MakePngFile(kWindowPngWidth, nHeight, 8, 0, false, Bytes({nCmf, nFlg}) + body + Be32((unsigned)nSum));
}

std::vector<uint32_t> WindowPngPixels(int nHeight) {
  const std::string rows = WindowRows(nHeight);
  std::vector<uint32_t> v;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i % (kWindowPngWidth + 1) == 0) continue;
    unsigned c = (unsigned char)rows[i];
    v.push_back(Argb(255, c, c, c));
  }
  return v;
}

std::vector<HOSTILE_PNG> HostilePngs() {
  // Pictures of TrailingZerosPixels: the stream of the rows alone, and cut after the
  // rows' part ahead of the stream's end.
  size_t nRowsEnd = 0;
  const std::string stream = TrailingZerosStream(0, &nRowsEnd);
  const std::string sig("\x89PNG\r\n\x1a\n", 8);
  const std::string head = sig + PngChunk("IHDR", Be32(8) + Be32(8) + Bytes({8, 2, 0, 0, 0}));
  const std::string data = PngChunk("IDAT", stream), end = PngChunk("IEND", "");
  const std::string text = PngChunk("tEXt", std::string("Comment\0damaged", 15));
  const std::string unknown = PngChunk("prVt", "private bytes");
  // A transparent colour that no pixel has: whole, the pixels stay as they are.
  const std::string trns = PngChunk("tRNS", Be16(1) + Be16(2) + Be16(3));
  auto BadSum = [](std::string chunk) {
    chunk.back() ^= 1;
    return chunk;
  };
  std::string flipped = PngChunk("IDAT", stream.substr(0, stream.size() - 4));
  flipped[8 + nRowsEnd / 2] ^= 0x10;
  std::string empties = Repeat(1000000, PngChunk("IDAT", ""));
  // One pixel changed, every chunk's sum made over it: only the stream's check
  // sum, in an image data chunk of its own, is left from the picture before.
  std::string rows = TrailingZerosRows();
  uLong nRowsSum = adler32(1, reinterpret_cast<const Bytef*>(rows.data()), (uInt)rows.size());
  rows[30] ^= 0x40;
  std::string changed = Deflate(rows);
  std::string loneSum = head + PngChunk("IDAT", changed.substr(0, changed.size() - 4)) +
                        PngChunk("IDAT", Be32((unsigned)nRowsSum)) + end;
  // Text that inflates to 8 MB, 100 times over, before the image data.
  const std::string zeros = Deflate(std::string((size_t)8 << 20, '\0'));
  std::string zText = Repeat(100, PngChunk("zTXt", std::string("Comment\0\0", 9) + zeros));
  std::string iText = Repeat(100, PngChunk("iTXt", std::string("Comment\0\1\0\0\0", 12) + zeros));
  std::vector<HOSTILE_PNG> v = {
      {"16384 x 16384 in 3.4 KB", PngShortOfData(16384), 16384, HOSTILE_SHORT},
      {"8192 x 8192 in 3.4 KB", PngShortOfData(8192), 8192, HOSTILE_SHORT},
      {"1-bit 16384 x 16384, random data just long enough", PngRandomAtBound(16384, false, 0), 16384,
       HOSTILE_DAMAGED},
      {"1-bit 16384 x 16384 interlaced, random data just long enough", PngRandomAtBound(16384, true, 0), 16384,
       HOSTILE_DAMAGED},
      {"1-bit 8192 x 8192, random data just long enough", PngRandomAtBound(8192, false, 0), 8192, HOSTILE_DAMAGED},
      {"1-bit 8192 x 8192, random data a byte too short", PngRandomAtBound(8192, false, 1), 8192, HOSTILE_SHORT},
      {"1-bit 16384 x 16384 of zeros, the last row failing", PngZerosFailingLastRow(16384), 16384, HOSTILE_DAMAGED},
      {"1-bit 8192 x 8192 of zeros, the last row failing", PngZerosFailingLastRow(8192), 8192, HOSTILE_DAMAGED},
      {"1-bit 65536 x 65536 of zeros", Zeros65536Png(), 65536, HOSTILE_TOO_LARGE},
      {"1-bit 65536 x 65536 of zeros, the first row's filter failing",
       MakePngFile(65536, 65536, 1, 0, false, ZerosStream(RowBytes(65536, 1, false), 5)), 65536, HOSTILE_TOO_LARGE},
      {"4095 x 4095, a 256-byte window copying from 16 KB back", PngWithWindow(4095, 8), 4095, HOSTILE_DAMAGED},
      {"3 GB of zeros after the last row", PngWithTrailingZeros(3072), 8, HOSTILE_DAMAGED},
      {"a megabyte of zeros after the last row, in further chunks",
       BeforeEnd(SplitImageData(PngWithTrailingZeros(1), 4096), text), 8, HOSTILE_DAMAGED},
      {"a wrong stream check sum alone in the last image data chunk", loneSum, 8, HOSTILE_DAMAGED},
      {"a million empty image data chunks", head + empties + data + end, 8, HOSTILE_LOADS},
      {"100 compressed texts of 8 MB before the image data", head + zText + data + end, 8, HOSTILE_LOADS},
      {"a colour profile of 200 KB before the image data", PngWithLargeChunk("iCCP"), 8, HOSTILE_LOADS},
      {"a compressed text of 200 KB before the image data", PngWithLargeChunk("zTXt"), 8, HOSTILE_LOADS},
      {"a text of a megabyte before the image data",
       head + PngChunk("tEXt", "Comment" + std::string(1, '\0') + std::string((size_t)1 << 20, 'a')) + data + end, 8,
       HOSTILE_LOADS},
      {"100 international texts of 8 MB before the image data", head + iText + data + end, 8, HOSTILE_LOADS},
      {"wrong check sum on the only image data chunk", head + BadSum(data) + end, 8, HOSTILE_DAMAGED},
      {"wrong check sum on the last image data chunk",
       head + PngChunk("IDAT", stream.substr(0, 20)) + BadSum(PngChunk("IDAT", stream.substr(20))) + end, 8,
       HOSTILE_DAMAGED},
      {"wrong check sum on image data after the last row",
       head + PngChunk("IDAT", stream.substr(0, nRowsEnd)) + BadSum(PngChunk("IDAT", stream.substr(nRowsEnd))) + end,
       8, HOSTILE_DAMAGED},
      {"a flipped bit in the first of two image data chunks",
       head + flipped + PngChunk("IDAT", stream.substr(stream.size() - 4)) + end, 8, HOSTILE_DAMAGED},
      {"wrong check sum on a text chunk before the image data", head + BadSum(text) + data + end, 8, HOSTILE_LOADS},
      {"wrong check sum on a text chunk after the image data", head + data + BadSum(text) + end, 8, HOSTILE_LOADS},
      {"wrong check sum on an unknown chunk before the image data", head + BadSum(unknown) + data + end, 8,
       HOSTILE_LOADS},
      {"wrong check sum on an unknown chunk after the image data", head + data + BadSum(unknown) + end, 8,
       HOSTILE_LOADS},
      {"a transparency chunk", head + trns + data + end, 8, HOSTILE_LOADS},
      {"wrong check sum on a transparency chunk", head + BadSum(trns) + data + end, 8, HOSTILE_DAMAGED},
      {"wrong check sum on the end chunk", head + data + BadSum(end), 8, HOSTILE_DAMAGED},
      {"a chunk running past the end of the file after the image data",
       head + data + Be32(1000) + "tEXtComment", 8, HOSTILE_DAMAGED},
      {"no end chunk", head + data, 8, HOSTILE_DAMAGED},
  };
  // Chunks before the image data whose lengths claim 1 and 2 GB of a file of a
  // hundred bytes.
  for (const char* lpType : {"tEXt", "zTXt", "iTXt", "sPLT", "pCAL", "sCAL"})
    for (unsigned nLength : {1u << 30, 0x7FFFFFFFu})
      v.push_back({std::string(lpType) + " claiming " + std::to_string(nLength) + " bytes",
                   head + Be32(nLength) + lpType + std::string("Comment\0\0\0\0", 11) + data + end, 8,
                   HOSTILE_DAMAGED});
  return v;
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
