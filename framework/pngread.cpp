#include "framework/pngread.h"

#include <algorithm>
#include <cstring>

namespace {

// libpng reports through these: no console output, and errors return to the
// setjmp point of the step under way.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// Deflate makes at most 1032 bytes of one (a 258-byte match in two bits). Data is
// refused only when even half again that ratio, after a kilobyte more of data,
// cannot reach the rows: no real encoder comes near.
const long long kMostInflation = 1032;
const long long kSlackBytes = 1024;

// Adam7: first column and row of each pass, and the steps between them.
const int kPassX[7] = {0, 4, 0, 2, 0, 1, 0};
const int kPassY[7] = {0, 0, 4, 0, 2, 0, 1};
const int kPassStepX[7] = {8, 8, 4, 4, 2, 2, 1};
const int kPassStepY[7] = {8, 8, 8, 4, 4, 2, 2};

long long PassSpan(long long nSize, int nStart, int nStep) {
  return nSize > nStart ? (nSize - nStart + nStep - 1) / nStep : 0;
}

// Bytes of the image data from the first chunk, whose header libpng has just
// read, on through the chunks that follow it, as far as the file holds them.
long long ImageDataBytes(FILE* fp) {
  long long nResume = _ftelli64(fp);
  if (nResume < 8 || _fseeki64(fp, 0, SEEK_END) != 0) return -1;
  long long nEnd = _ftelli64(fp);
  long long nTotal = 0;
  png_byte head[8];
  for (long long nAt = nResume - 8;
       nAt + 8 <= nEnd && _fseeki64(fp, nAt, SEEK_SET) == 0 && fread(head, 1, 8, fp) == 8 &&
       memcmp(head + 4, "IDAT", 4) == 0;
       nAt += 12 + (long long)png_get_uint_32(head))
    nTotal += std::min((long long)png_get_uint_32(head), nEnd - nAt - 8);
  if (_fseeki64(fp, nResume, SEEK_SET) != 0) return -1;
  return nTotal;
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
  return (nDataBytes + kSlackBytes) * kMostInflation * 3 / 2 < nRowBytes;
}

PNG_READER_CLASS::PNG_READER_CLASS()
    : m_lpPng(nullptr), m_lpInfo(nullptr), m_fp(nullptr), m_nRowsLeft(0), m_bRowsDone(0) {}

PNG_READER_CLASS::~PNG_READER_CLASS() {
  if (m_lpPng) png_destroy_read_struct(&m_lpPng, m_lpInfo ? &m_lpInfo : nullptr, nullptr);
}

void PNG_READER_CLASS::ReadData(png_structp lpPng, png_bytep lpData, size_t nBytes) {
  PNG_READER_CLASS* lpThis = static_cast<PNG_READER_CLASS*>(png_get_io_ptr(lpPng));
  // Past the last row nothing more is read, so nothing more is inflated.
  if (lpThis->m_bRowsDone || fread(lpData, 1, nBytes, lpThis->m_fp) != nBytes) png_error(lpPng, "end of the data");
}

void PNG_READER_CLASS::CountRow(png_structp lpPng, png_row_infop, png_bytep) {
  // The row is stored before libpng asks for data again.
  PNG_READER_CLASS* lpThis = static_cast<PNG_READER_CLASS*>(png_get_io_ptr(lpPng));
  if (--lpThis->m_nRowsLeft == 0) lpThis->m_bRowsDone = 1;
}

int PNG_READER_CLASS::Open(FILE* fp, PNG_TRANSFORMS lpfnTransforms) {
  m_fp = fp;
  m_lpPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!m_lpPng) return PNG_OPEN_NO_READ_STRUCT;
  m_lpInfo = png_create_info_struct(m_lpPng);
  if (!m_lpInfo) return PNG_OPEN_NO_INFO;
  volatile int nStep = PNG_OPEN_NO_INFO;
  if (setjmp(png_jmpbuf(m_lpPng))) return nStep;
  png_set_read_fn(m_lpPng, this, ReadData);
  png_set_sig_bytes(m_lpPng, 8);
  nStep = PNG_OPEN_BAD_HEADER;
  png_read_info(m_lpPng, m_lpInfo);

  png_uint_32 nWidth = png_get_image_width(m_lpPng, m_lpInfo);
  png_uint_32 nHeight = png_get_image_height(m_lpPng, m_lpInfo);
  bool bInterlaced = png_get_interlace_type(m_lpPng, m_lpInfo) != PNG_INTERLACE_NONE;
  int nPixelBits = png_get_bit_depth(m_lpPng, m_lpInfo) * png_get_channels(m_lpPng, m_lpInfo);
  long long nData = ImageDataBytes(fp);
  if (nData < 0) return PNG_OPEN_BAD_HEADER;
  if (PngDataTooShort(nWidth, nHeight, nPixelBits, bInterlaced, nData)) return PNG_OPEN_SHORT_DATA;
  m_nRowsLeft = 0;
  for (int p = 0; p < (bInterlaced ? 7 : 1); ++p) {
    if (!bInterlaced)
      m_nRowsLeft = nHeight;
    else if (PassSpan(nWidth, kPassX[p], kPassStepX[p]) > 0)
      m_nRowsLeft += PassSpan(nHeight, kPassY[p], kPassStepY[p]);
  }

  if (!lpfnTransforms) return 0;
  lpfnTransforms(m_lpPng, m_lpInfo);
  if (bInterlaced) png_set_interlace_handling(m_lpPng);
  png_set_read_user_transform_fn(m_lpPng, CountRow);
  png_read_update_info(m_lpPng, m_lpInfo);
  return 0;
}

int PNG_READER_CLASS::ReadRows(png_bytep* lpRows) {
  if (!m_lpPng || !m_lpInfo) return 0;
  // The data ends for libpng once the last row is stored: that error is the
  // picture's end.
  if (setjmp(png_jmpbuf(m_lpPng))) return m_bRowsDone;
  png_read_image(m_lpPng, lpRows);
  return 1;
}
