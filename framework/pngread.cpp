#include "framework/pngread.h"

#include <io.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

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

// libpng inflates the image data a row at a time, from pieces of at most this
// many bytes of a chunk (its read size for image data). The proof makes the same
// calls: a distance back beyond the window the stream's header declares fails
// there only when it reaches before the call's own output, and so it fails here.
const png_uint_32 kDataPiece = 8192;

// The chunks libpng keeps before the image data are a palette, transparency and
// gamma: none comes near this.
const png_alloc_size_t kMostChunkBytes = 65536;

// A chunk of one byte of data, with its length, type and check sum.
const long long kOneByteChunk = 13;

// The gamma chunks, in libpng's list form.
const png_byte kGammaChunks[] = {'g', 'A', 'M', 'A', 0, 's', 'R', 'G', 'B', 0};

// Adam7: first column and row of each pass, and the steps between them.
const int kPassX[7] = {0, 4, 0, 2, 0, 1, 0};
const int kPassY[7] = {0, 0, 4, 0, 2, 0, 1};
const int kPassStepX[7] = {8, 8, 4, 4, 2, 2, 1};
const int kPassStepY[7] = {8, 8, 8, 4, 4, 2, 2};

long long PassSpan(long long nSize, int nStart, int nStep) {
  return nSize > nStart ? (nSize - nStart + nStep - 1) / nStep : 0;
}

// The rows of each pass as stored (one pass when not interlaced): their count,
// none for a pass without columns, and the bytes of each with its filter byte.
struct PASS_ROWS {
  long long nRows;
  long long nRowBytes;
};

int PassRows(long long nWidth, long long nHeight, int nPixelBits, bool bInterlaced, PASS_ROWS* lpPasses) {
  int nPasses = bInterlaced ? 7 : 1;
  for (int p = 0; p < nPasses; ++p) {
    long long nColumns = bInterlaced ? PassSpan(nWidth, kPassX[p], kPassStepX[p]) : nWidth;
    long long nRows = bInterlaced ? PassSpan(nHeight, kPassY[p], kPassStepY[p]) : nHeight;
    lpPasses[p].nRows = nColumns > 0 ? nRows : 0;
    lpPasses[p].nRowBytes = 1 + (nColumns * nPixelBits + 7) / 8;
  }
  return nPasses;
}

bool IsInterlaced(png_structp png, png_infop info) {
  return png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
}

bool IsType(const png_byte* lpHead, const char* lpType) { return memcmp(lpHead + 4, lpType, 4) == 0; }

// The chunks whose bytes the pixels cannot do without.
bool IsUsed(const png_byte* lpHead) {
  for (const char* lpType : {"IHDR", "PLTE", "tRNS", "IDAT", "IEND"})
    if (IsType(lpHead, lpType)) return true;
  return false;
}

// Where the image data starts, the bytes of its first run of chunks, and the
// places of the chunks libpng is not given.
struct CHUNK_SCAN {
  long long nDataAt;
  long long nDataBytes;
  std::vector<long long> vHidden;
};

// One pass from the signature to the end chunk: every chunk lies whole in the
// file, and the used ones have their check sums right. Nothing is inflated. 0, or
// the step of the first chunk that fails: before the image data, or from it on.
int ScanChunks(FILE* fp, CHUNK_SCAN* lpScan) {
  long long nEnd = _filelengthi64(_fileno(fp));
  PNG_STREAM_CLASS in;
  in.Start(fp, 8);
  lpScan->nDataAt = -1;
  lpScan->nDataBytes = 0;
  bool bRunOver = false;
  png_byte head[8];
  while (in.Read(head, 8) == 8) {
    png_uint_32 nLength = png_get_uint_32(head);
    if (IsType(head, "IDAT")) {
      if (lpScan->nDataAt < 0) lpScan->nDataAt = in.Tell() - 8;
      if (!bRunOver) lpScan->nDataBytes += nLength;
    } else {
      bRunOver = lpScan->nDataAt >= 0;
    }
    int nFail = lpScan->nDataAt < 0 ? PNG_OPEN_BAD_HEADER : PNG_OPEN_BAD_DATA;
    if (nLength > PNG_UINT_31_MAX || (long long)nLength + 4 > nEnd - in.Tell()) return nFail;
    if (!IsUsed(head)) {
      long long nSkip = (long long)nLength + 4;
      // An sRGB chunk whose rendering intent does not exist: libpng would take it
      // as a broken colour space and drop the file's gAMA with it. The first
      // chunk stays for libpng, which wants the header there.
      png_byte intent = 0;
      long long nAt = in.Tell() - 8;
      if (IsType(head, "sRGB") && nLength == 1 && in.Read(&intent, 1) == 1) {
        --nSkip;
        if (intent >= PNG_sRGB_INTENT_LAST && nAt > 8) lpScan->vHidden.push_back(nAt);
      }
      in.Skip(nSkip);
      continue;
    }
    uLong nSum = crc32(0, head + 4, 4);
    for (png_uint_32 nLeft = nLength; nLeft > 0;) {
      const png_byte* lpData = nullptr;
      size_t n = in.Take(&lpData, nLeft);
      if (n == 0) return nFail;
      nSum = crc32(nSum, lpData, (uInt)n);
      nLeft -= (png_uint_32)n;
    }
    png_byte sum[4];
    if (in.Read(sum, 4) != 4 || png_get_uint_32(sum) != nSum) return nFail;
    if (IsType(head, "IEND")) return lpScan->nDataAt >= 0 ? 0 : PNG_OPEN_BAD_HEADER;
  }
  return lpScan->nDataAt < 0 ? PNG_OPEN_BAD_HEADER : PNG_OPEN_BAD_DATA;
}

// The inflated image data met byte by byte against the rows: each row starts
// with a filter PNG has, and nothing comes after the last row.
class ROW_CHECK_CLASS {
 public:
  ROW_CHECK_CLASS(const PASS_ROWS* lpPasses, int nPasses)
      : m_lpPasses(lpPasses), m_nPasses(nPasses), m_nPass(0), m_nRowsLeft(lpPasses[0].nRows), m_nRowLeft(0) {}
  // Bytes still to come in the current row; 0 once the last row is whole.
  size_t Wanted() {
    NextRow();
    return (size_t)m_nRowLeft;
  }
  // False at a filter that does not exist, or at a byte past the last row.
  bool Take(const Bytef* lpData, size_t nBytes) {
    while (nBytes > 0) {
      NextRow();
      if (m_nRowLeft == 0) return false;
      if (m_nRowLeft == m_lpPasses[m_nPass].nRowBytes && *lpData > PNG_FILTER_VALUE_PAETH) return false;
      size_t n = (size_t)std::min(m_nRowLeft, (long long)nBytes);
      m_nRowLeft -= (long long)n;
      lpData += n;
      nBytes -= n;
    }
    return true;
  }
  bool Done() {
    NextRow();
    return m_nRowLeft == 0;
  }

 private:
  // Starts the next row once the current one is whole, when there is one.
  void NextRow() {
    if (m_nRowLeft > 0) return;
    while (m_nRowsLeft == 0 && m_nPass + 1 < m_nPasses) m_nRowsLeft = m_lpPasses[++m_nPass].nRows;
    if (m_nRowsLeft == 0) return;
    --m_nRowsLeft;
    m_nRowLeft = m_lpPasses[m_nPass].nRowBytes;
  }

  const PASS_ROWS* m_lpPasses;
  int m_nPasses;
  int m_nPass;
  long long m_nRowsLeft;  // rows of the pass still to begin
  long long m_nRowLeft;   // bytes of the current row still to come
};

}  // namespace

bool PngDataTooShort(long long nWidth, long long nHeight, int nPixelBits, bool bInterlaced, long long nDataBytes) {
  PASS_ROWS passes[7];
  long long nRowBytes = 0;
  for (int p = 0, n = PassRows(nWidth, nHeight, nPixelBits, bInterlaced, passes); p < n; ++p)
    nRowBytes += passes[p].nRows * passes[p].nRowBytes;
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
    : m_lpPng(nullptr),
      m_lpInfo(nullptr),
      m_fp(nullptr),
      m_nDataAt(0),
      m_nNextHidden(0),
      m_nPixelBits(0),
      m_nRowsLeft(0),
      m_bRowsDone(0),
      m_lpfnGoOn(nullptr),
      m_bCutShort(0) {}

bool PNG_READER_CLASS::GoesOn() {
  if (m_bCutShort || (m_lpfnGoOn && !m_lpfnGoOn())) m_bCutShort = 1;
  return !m_bCutShort;
}

PNG_READER_CLASS::~PNG_READER_CLASS() {
  if (m_lpPng) png_destroy_read_struct(&m_lpPng, m_lpInfo ? &m_lpInfo : nullptr, nullptr);
}

void PNG_READER_CLASS::ReadData(png_structp lpPng, png_bytep lpData, size_t nBytes) {
  PNG_READER_CLASS* lpThis = static_cast<PNG_READER_CLASS*>(png_get_io_ptr(lpPng));
  // Past the last row nothing more is read, so nothing more is inflated.
  if (lpThis->m_bRowsDone) png_error(lpPng, "end of the data");
  // libpng reads a chunk's header in a call of its own: a hidden chunk is passed
  // over whole there.
  std::vector<long long>& vHidden = lpThis->m_vHidden;
  size_t& nNext = lpThis->m_nNextHidden;
  while (nNext < vHidden.size() && vHidden[nNext] <= lpThis->m_Stream.Tell())
    if (vHidden[nNext++] == lpThis->m_Stream.Tell()) lpThis->m_Stream.Skip(kOneByteChunk);
  if (lpThis->m_Stream.Read(lpData, nBytes) != nBytes) png_error(lpPng, "end of the data");
}

void PNG_READER_CLASS::CountRow(png_structp lpPng, png_row_infop, png_bytep) {
  // The row is stored before libpng asks for data again.
  PNG_READER_CLASS* lpThis = static_cast<PNG_READER_CLASS*>(png_get_io_ptr(lpPng));
  if (!lpThis->GoesOn()) png_error(lpPng, "cut short");
  if (--lpThis->m_nRowsLeft == 0) lpThis->m_bRowsDone = 1;
}

// libpng's structures, and the chunks up to the image data from just past the
// signature, the scanned file's chunks that no decoding uses skipped.
int PNG_READER_CLASS::Start(int bGamma) {
  m_Stream.Start(m_fp, 8);
  m_lpPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!m_lpPng) return PNG_OPEN_NO_READ_STRUCT;
  m_lpInfo = png_create_info_struct(m_lpPng);
  if (!m_lpInfo) return PNG_OPEN_NO_INFO;
  volatile int nStep = PNG_OPEN_NO_INFO;
  if (setjmp(png_jmpbuf(m_lpPng))) return nStep;
  png_set_read_fn(m_lpPng, this, ReadData);
  png_set_sig_bytes(m_lpPng, 8);
  // The scan checked the sums of the chunks the pixels need. Any other chunk
  // whose sum is wrong is dropped, as the format lets a decoder: a damaged gamma
  // chunk is as none, and the rest are skipped whatever their sums.
  png_set_crc_action(m_lpPng, PNG_CRC_ERROR_QUIT, PNG_CRC_WARN_DISCARD);
  png_set_keep_unknown_chunks(m_lpPng, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  if (bGamma) png_set_keep_unknown_chunks(m_lpPng, PNG_HANDLE_CHUNK_AS_DEFAULT, kGammaChunks, 2);
  png_set_chunk_malloc_max(m_lpPng, kMostChunkBytes);
  nStep = PNG_OPEN_BAD_HEADER;
  png_read_info(m_lpPng, m_lpInfo);
  return 0;
}

// The transforms, and the count of the rows libpng will decode.
int PNG_READER_CLASS::Prepare(PNG_TRANSFORMS lpfnTransforms) {
  PASS_ROWS passes[7];
  m_nRowsLeft = 0;
  for (int p = 0, n = PassRows(png_get_image_width(m_lpPng, m_lpInfo), png_get_image_height(m_lpPng, m_lpInfo),
                               m_nPixelBits, IsInterlaced(m_lpPng, m_lpInfo), passes);
       p < n; ++p)
    m_nRowsLeft += passes[p].nRows;
  if (setjmp(png_jmpbuf(m_lpPng))) return PNG_OPEN_BAD_HEADER;
  lpfnTransforms(m_lpPng, m_lpInfo);
  if (IsInterlaced(m_lpPng, m_lpInfo)) png_set_interlace_handling(m_lpPng);
  png_set_read_user_transform_fn(m_lpPng, CountRow);
  png_read_update_info(m_lpPng, m_lpInfo);
  return 0;
}

int PNG_READER_CLASS::Open(FILE* fp, PNG_TRANSFORMS lpfnTransforms, int bGamma) {
  m_fp = fp;
  CHUNK_SCAN scan;
  int nScan = ScanChunks(fp, &scan);
  if (nScan != 0) return nScan;
  m_nDataAt = scan.nDataAt;
  m_vHidden.swap(scan.vHidden);
  int nStart = Start(bGamma);
  if (nStart != 0) return nStart;
  m_nPixelBits = png_get_bit_depth(m_lpPng, m_lpInfo) * png_get_channels(m_lpPng, m_lpInfo);
  if (PngDataTooShort(png_get_image_width(m_lpPng, m_lpInfo), png_get_image_height(m_lpPng, m_lpInfo),
                      m_nPixelBits, IsInterlaced(m_lpPng, m_lpInfo), scan.nDataBytes))
    return PNG_OPEN_SHORT_DATA;
  return Prepare(lpfnTransforms);
}

int PNG_READER_CLASS::Prove() {
  if (!m_lpPng || !m_lpInfo) return PNG_OPEN_BAD_DATA;
  PASS_ROWS passes[7];
  int nPasses = PassRows(png_get_image_width(m_lpPng, m_lpInfo), png_get_image_height(m_lpPng, m_lpInfo),
                         m_nPixelBits, IsInterlaced(m_lpPng, m_lpInfo), passes);
  long long nWidest = 1;
  for (int p = 0; p < nPasses; ++p)
    if (passes[p].nRows > 0) nWidest = std::max(nWidest, passes[p].nRowBytes);
  ROW_CHECK_CLASS rows(passes, nPasses);
  z_stream z = {};
  // The window the stream's header declares, as libpng takes it.
  if (inflateInit2(&z, 0) != Z_OK) return PNG_OPEN_BAD_DATA;
  std::vector<Bytef> vRow((size_t)nWidest);
  png_byte piece[kDataPiece];
  PNG_STREAM_CLASS in;
  in.Start(m_fp, m_nDataAt);
  png_uint_32 nChunkLeft = 0;
  bool bInChunk = false, bDataOver = false, bSound = true;
  int nResult = Z_OK;
  bool bGoesOn = true;
  while (bSound && nResult != Z_STREAM_END && (bGoesOn = GoesOn())) {
    // The image data chunks in turn, as libpng reads them; their sums were
    // checked by the scan.
    while (z.avail_in == 0 && !bDataOver) {
      if (nChunkLeft == 0) {
        png_byte head[8];
        if (bInChunk) in.Skip(4);
        bInChunk = true;
        bDataOver = in.Read(head, 8) != 8 || !IsType(head, "IDAT");
        nChunkLeft = bDataOver ? 0 : png_get_uint_32(head);
        continue;
      }
      size_t n = in.Read(piece, std::min(nChunkLeft, kDataPiece));
      bDataOver = n == 0;
      nChunkLeft -= (png_uint_32)n;
      z.next_in = piece;
      z.avail_in = (uInt)n;
    }
    // The rest of the row; past the last row a single byte of room: any byte
    // there refuses the picture.
    size_t nRoom = std::max<size_t>(rows.Wanted(), 1);
    z.next_out = vRow.data();
    z.avail_out = (uInt)nRoom;
    // With the data over, a stream that cannot go on ends short (Z_BUF_ERROR).
    nResult = inflate(&z, Z_NO_FLUSH);
    bSound = (nResult == Z_OK || nResult == Z_STREAM_END) && rows.Take(vRow.data(), nRoom - z.avail_out);
  }
  inflateEnd(&z);
  if (!bGoesOn) return PNG_OPEN_CUT_SHORT;
  return bSound && rows.Done() ? 0 : PNG_OPEN_BAD_DATA;
}

int PNG_READER_CLASS::ReadRows(png_bytep* lpRows) {
  if (!m_lpPng || !m_lpInfo) return 0;
  // The data ends for libpng once the last row is stored: that error is the
  // picture's end.
  if (setjmp(png_jmpbuf(m_lpPng))) return m_bRowsDone;
  png_read_image(m_lpPng, lpRows);
  return 1;
}
