#include "framework/pngread.h"

#include <io.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

// libpng reports through these: no console output, and errors return to the
// setjmp point of the step under way.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// Deflate makes at most 1032 bytes of one: a 258-byte match costs a bit of length
// code and a bit of distance code at the least. The stream's header and check sum
// make none, so no real stream needs more slack than that.
const long long kMostInflation = 1032;

const size_t kStreamBuffer = 65536;

// Adam7: first column and row of each pass, and the steps between them.
const int kPassX[7] = {0, 4, 0, 2, 0, 1, 0};
const int kPassY[7] = {0, 0, 4, 0, 2, 0, 1};
const int kPassStepX[7] = {8, 8, 4, 4, 2, 2, 1};
const int kPassStepY[7] = {8, 8, 8, 4, 4, 2, 2};

long long PassSpan(long long nSize, int nStart, int nStep) {
  return nSize > nStart ? (nSize - nStart + nStep - 1) / nStep : 0;
}

bool IsType(const png_byte* lpHead, const char* lpType) { return memcmp(lpHead + 4, lpType, 4) == 0; }

// Bytes of the image data in the run of chunks that starts at nAt, as far as the
// file holds them.
long long ImageDataBytes(FILE* fp, long long nAt) {
  long long nEnd = _filelengthi64(_fileno(fp));
  PNG_STREAM_CLASS in;
  in.Start(fp, nAt);
  long long nTotal = 0;
  png_byte head[8];
  while (in.Read(head, 8) == 8 && IsType(head, "IDAT")) {
    long long nLength = png_get_uint_32(head);
    nTotal += std::max(0LL, std::min(nLength, nEnd - in.Tell()));
    in.Skip(nLength + 4);
  }
  return nTotal;
}

// Every chunk from nAt to the end chunk lies whole in the file and has its check
// sum right. Nothing is inflated.
bool ChunksSound(FILE* fp, long long nAt) {
  PNG_STREAM_CLASS in;
  in.Start(fp, nAt);
  png_byte head[8];
  while (in.Read(head, 8) == 8) {
    png_uint_32 nLeft = png_get_uint_32(head);
    if (nLeft > PNG_UINT_31_MAX) return false;
    uLong nSum = crc32(0, head + 4, 4);
    while (nLeft > 0) {
      const png_byte* lpData = nullptr;
      size_t n = in.Take(&lpData, nLeft);
      if (n == 0) return false;
      nSum = crc32(nSum, lpData, (uInt)n);
      nLeft -= (png_uint_32)n;
    }
    png_byte sum[4];
    if (in.Read(sum, 4) != 4 || png_get_uint_32(sum) != nSum) return false;
    if (IsType(head, "IEND")) return true;
  }
  return false;
}

}  // namespace

bool PngDataTooShort(long long nWidth, long long nHeight, int nPixelBits, bool bInterlaced, long long nDataBytes) {
  // Each row of each pass is a filter byte and its pixels.
  long long nRowBytes = 0;
  for (int p = 0; p < (bInterlaced ? 7 : 1); ++p) {
    long long nColumns = bInterlaced ? PassSpan(nWidth, kPassX[p], kPassStepX[p]) : nWidth;
    long long nRows = bInterlaced ? PassSpan(nHeight, kPassY[p], kPassStepY[p]) : nHeight;
    if (nColumns > 0) nRowBytes += nRows * (1 + (nColumns * nPixelBits + 7) / 8);
  }
  return nDataBytes * kMostInflation < nRowBytes;
}

void PNG_STREAM_CLASS::Start(FILE* fp, long long nAt) {
  m_fp = fp;
  m_nBufferAt = nAt;
  m_nNext = m_nHeld = 0;
}

size_t PNG_STREAM_CLASS::Take(const png_byte** lplpData, size_t nMost) {
  if (m_nNext == m_nHeld) {
    m_nBufferAt += (long long)m_nHeld;
    m_nNext = m_nHeld = 0;
    if (m_vBuffer.empty()) m_vBuffer.resize(kStreamBuffer);
    if (_fseeki64(m_fp, m_nBufferAt, SEEK_SET) != 0) return 0;
    m_nHeld = fread(m_vBuffer.data(), 1, m_vBuffer.size(), m_fp);
  }
  size_t n = std::min(nMost, m_nHeld - m_nNext);
  *lplpData = m_vBuffer.data() + m_nNext;
  m_nNext += n;
  return n;
}

size_t PNG_STREAM_CLASS::Read(png_bytep lpDest, size_t nBytes) {
  size_t nDone = 0;
  while (nDone < nBytes) {
    const png_byte* lpData = nullptr;
    size_t n = Take(&lpData, nBytes - nDone);
    if (n == 0) break;
    memcpy(lpDest + nDone, lpData, n);
    nDone += n;
  }
  return nDone;
}

void PNG_STREAM_CLASS::Skip(long long nBytes) {
  if (nBytes <= (long long)(m_nHeld - m_nNext)) {
    m_nNext += (size_t)nBytes;
    return;
  }
  // Past the buffer: the next Take starts afresh there.
  m_nBufferAt = Tell() + nBytes;
  m_nNext = m_nHeld = 0;
}

PNG_READER_CLASS::PNG_READER_CLASS()
    : m_lpPng(nullptr), m_lpInfo(nullptr), m_fp(nullptr), m_nDataAt(0), m_nRowsLeft(0), m_bRowsDone(0) {}

PNG_READER_CLASS::~PNG_READER_CLASS() {
  if (m_lpPng) png_destroy_read_struct(&m_lpPng, m_lpInfo ? &m_lpInfo : nullptr, nullptr);
}

void PNG_READER_CLASS::ReadData(png_structp lpPng, png_bytep lpData, size_t nBytes) {
  PNG_READER_CLASS* lpThis = static_cast<PNG_READER_CLASS*>(png_get_io_ptr(lpPng));
  // Past the last row nothing more is read, so nothing more is inflated.
  if (lpThis->m_bRowsDone || lpThis->m_Stream.Read(lpData, nBytes) != nBytes) png_error(lpPng, "end of the data");
}

void PNG_READER_CLASS::CountRow(png_structp lpPng, png_row_infop, png_bytep) {
  // The row is stored before libpng asks for data again.
  PNG_READER_CLASS* lpThis = static_cast<PNG_READER_CLASS*>(png_get_io_ptr(lpPng));
  if (--lpThis->m_nRowsLeft == 0) lpThis->m_bRowsDone = 1;
}

// libpng's structures, and the chunks up to the image data from nAt on (just past
// the signature).
int PNG_READER_CLASS::Start(FILE* fp, long long nAt) {
  m_fp = fp;
  m_Stream.Start(fp, nAt);
  m_lpPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!m_lpPng) return PNG_OPEN_NO_READ_STRUCT;
  m_lpInfo = png_create_info_struct(m_lpPng);
  if (!m_lpInfo) return PNG_OPEN_NO_INFO;
  volatile int nStep = PNG_OPEN_NO_INFO;
  if (setjmp(png_jmpbuf(m_lpPng))) return nStep;
  png_set_read_fn(m_lpPng, this, ReadData);
  png_set_sig_bytes(m_lpPng, 8);
  // A wrong check sum refuses the picture, on any chunk.
  png_set_crc_action(m_lpPng, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
  nStep = PNG_OPEN_BAD_HEADER;
  png_read_info(m_lpPng, m_lpInfo);
  // libpng has read the header of the first image data chunk.
  m_nDataAt = m_Stream.Tell() - 8;
  return 0;
}

// The transforms, when there are any, and the count of the rows libpng will decode.
int PNG_READER_CLASS::Prepare(PNG_TRANSFORMS lpfnTransforms) {
  png_uint_32 nWidth = png_get_image_width(m_lpPng, m_lpInfo);
  png_uint_32 nHeight = png_get_image_height(m_lpPng, m_lpInfo);
  bool bInterlaced = png_get_interlace_type(m_lpPng, m_lpInfo) != PNG_INTERLACE_NONE;
  m_nRowsLeft = 0;
  for (int p = 0; p < (bInterlaced ? 7 : 1); ++p) {
    if (!bInterlaced)
      m_nRowsLeft = nHeight;
    else if (PassSpan(nWidth, kPassX[p], kPassStepX[p]) > 0)
      m_nRowsLeft += PassSpan(nHeight, kPassY[p], kPassStepY[p]);
  }
  if (setjmp(png_jmpbuf(m_lpPng))) return PNG_OPEN_BAD_HEADER;
  // Without transforms the rows come pass by pass, as stored.
  if (lpfnTransforms) {
    lpfnTransforms(m_lpPng, m_lpInfo);
    if (bInterlaced) png_set_interlace_handling(m_lpPng);
  }
  png_set_read_user_transform_fn(m_lpPng, CountRow);
  png_read_update_info(m_lpPng, m_lpInfo);
  return 0;
}

int PNG_READER_CLASS::Open(FILE* fp, PNG_TRANSFORMS lpfnTransforms) {
  int nStart = Start(fp, _ftelli64(fp));
  if (nStart != 0) return nStart;
  png_uint_32 nWidth = png_get_image_width(m_lpPng, m_lpInfo);
  png_uint_32 nHeight = png_get_image_height(m_lpPng, m_lpInfo);
  bool bInterlaced = png_get_interlace_type(m_lpPng, m_lpInfo) != PNG_INTERLACE_NONE;
  int nPixelBits = png_get_bit_depth(m_lpPng, m_lpInfo) * png_get_channels(m_lpPng, m_lpInfo);
  if (PngDataTooShort(nWidth, nHeight, nPixelBits, bInterlaced, ImageDataBytes(fp, m_nDataAt)))
    return PNG_OPEN_SHORT_DATA;
  return lpfnTransforms ? Prepare(lpfnTransforms) : 0;
}

int PNG_READER_CLASS::Prove() {
  if (!m_lpPng || !m_lpInfo || !ChunksSound(m_fp, m_nDataAt)) return PNG_OPEN_BAD_DATA;
  // A second reader of the same file decodes every row at the file's depth into
  // one row: its own buffers are a row or two, whatever the picture's size.
  PNG_READER_CLASS proof;
  if (proof.Start(m_fp, 8) != 0 || proof.Prepare(nullptr) != 0) return PNG_OPEN_BAD_DATA;
  std::unique_ptr<png_byte[]> lpRow(new (std::nothrow) png_byte[png_get_rowbytes(proof.m_lpPng, proof.m_lpInfo)]);
  return lpRow && proof.ReadEachRow(lpRow.get()) ? 0 : PNG_OPEN_BAD_DATA;
}

int PNG_READER_CLASS::ReadEachRow(png_bytep lpRow) {
  if (setjmp(png_jmpbuf(m_lpPng))) return m_bRowsDone;
  for (long long n = m_nRowsLeft; n > 0; --n) png_read_row(m_lpPng, lpRow, nullptr);
  return m_bRowsDone;
}

int PNG_READER_CLASS::ReadRows(png_bytep* lpRows) {
  if (!m_lpPng || !m_lpInfo) return 0;
  // The data ends for libpng once the last row is stored: that error is the
  // picture's end.
  if (setjmp(png_jmpbuf(m_lpPng))) return m_bRowsDone;
  png_read_image(m_lpPng, lpRows);
  return 1;
}
