// PNG files through libpng, for the editor's bitmaps and the game's textures.
//
// Before libpng sees a byte, one pass over the chunks from the signature to the
// end chunk holds every chunk's length to the bytes the file has left and checks
// the sum of every chunk the pixels need: the header, palette, transparency, image
// data and end. Every other chunk is skipped unread by the pass: libpng ignores
// text, time, histogram and unknown chunks, inflates and keeps none, and allocates
// no more than 64 KB for any chunk. A caller that applies the file's gamma gets its
// gamma chunks (gAMA, sRGB) through libpng, which drops one whose sum is wrong: the
// picture shows as if the file had none. An sRGB chunk with a rendering intent
// that does not exist never reaches libpng, which would drop the gAMA with it.
//
// Before the caller builds anything for a picture, its file must hold enough image
// data for the rows its header announces: deflate makes at most 1032 bytes of one,
// so data shorter than the rows over that ratio is a lie and the file is refused.
// Then the picture is proven: its image data is inflated as libpng inflates it
// (the window the stream's header declares, a row at a time), every row must
// start with a filter PNG has, and the stream must end right after the last row
// with its check sum right. A picture that fails costs no more than its own data,
// and nothing was built for it.
#pragma once
#include <png.h>

#include <cstdio>
#include <vector>

// Steps at which Open and Prove fail.
enum {
  PNG_OPEN_NO_READ_STRUCT = -1,  // libpng's read structure
  PNG_OPEN_NO_INFO = -2,         // its info structure, or the set-up
  PNG_OPEN_BAD_HEADER = -3,      // the chunks up to the image data, or the transforms
  PNG_OPEN_SHORT_DATA = -4,      // the image data cannot hold the rows
  PNG_OPEN_BAD_DATA = -5,        // a row, the stream's end, or a chunk from the image data to the end
  PNG_OPEN_CUT_SHORT = -6,       // the caller's go-on check stopped the proof
};

// Asked now and then while the rows are proven or decoded; false stops the picture.
typedef bool (*PNG_GO_ON)();

// Sets libpng's transforms between the header and the rows.
typedef void (*PNG_TRANSFORMS)(png_structp lpPng, png_infop lpInfo);

// True when nDataBytes of image data cannot hold the rows of the header: nWidth x
// nHeight pixels of nPixelBits, interlaced or not.
bool PngDataTooShort(long long nWidth, long long nHeight, int nPixelBits, bool bInterlaced, long long nDataBytes);

// A file read forward through a buffer of its own, so that chunk headers cost no
// seek each. Every refill seeks to the stream's own place first: several streams
// may read one file in turn.
class PNG_STREAM_CLASS {
 public:
  PNG_STREAM_CLASS() : m_fp(nullptr), m_nBufferAt(0), m_nNext(0), m_nHeld(0) {}
  void Start(FILE* fp, long long nAt);
  long long Tell() const { return m_nBufferAt + (long long)m_nNext; }
  // Up to nMost bytes from the current place, in the buffer; 0 at the end of the file.
  size_t Take(const png_byte** lplpData, size_t nMost);
  // nBytes into lpDest; fewer only at the end of the file.
  size_t Read(png_bytep lpDest, size_t nBytes);
  void Skip(long long nBytes);

 private:
  FILE* m_fp;
  std::vector<png_byte> m_vBuffer;
  long long m_nBufferAt;  // the file's place of the buffer's first byte
  size_t m_nNext;
  size_t m_nHeld;
};

class PNG_READER_CLASS {
 public:
  PNG_READER_CLASS();
  ~PNG_READER_CLASS();  // libpng's structures go; the file stays open
  PNG_READER_CLASS(const PNG_READER_CLASS&) = delete;
  PNG_READER_CLASS& operator=(const PNG_READER_CLASS&) = delete;

  // For an open file whose 8 signature bytes were read: scans its chunks, reads
  // the chunks up to the image data through libpng, checks the image data against
  // the header, then sets the transforms and updates the info. bGamma: the
  // transforms apply the file's gamma, so its gamma chunks are used. 0, or a
  // PNG_OPEN_ step.
  int Open(FILE* fp, PNG_TRANSFORMS lpfnTransforms, int bGamma);
  // After Open, before anything is built for the picture: the image data inflates
  // to the rows and ends there. 0, or PNG_OPEN_BAD_DATA. ReadRows may follow.
  int Prove();
  // Decodes every row into the given rows (one pointer per row of the image).
  // 1 when every row was read; 0 when libpng gave up first.
  int ReadRows(png_bytep* lpRows);
  // Set before Prove and ReadRows: asked between rows, its false cuts the picture
  // short there (PNG_OPEN_CUT_SHORT, ReadRows 0) and CutShort() tells so.
  void SetGoOn(PNG_GO_ON lpfnGoOn) { m_lpfnGoOn = lpfnGoOn; }
  bool CutShort() const { return m_bCutShort != 0; }

  png_structp m_lpPng;
  png_infop m_lpInfo;

 private:
  static void ReadData(png_structp lpPng, png_bytep lpData, size_t nBytes);
  static void CountRow(png_structp lpPng, png_row_infop lpRow, png_bytep lpData);
  int Start(int bGamma);
  int Prepare(PNG_TRANSFORMS lpfnTransforms);

  FILE* m_fp;
  PNG_STREAM_CLASS m_Stream;
  long long m_nDataAt;    // the file's place of the first image data chunk
  std::vector<long long> m_vHidden;  // places of the chunks libpng is not given, in order
  size_t m_nNextHidden;              // the first of them still ahead of libpng
  int m_nPixelBits;       // bits of a pixel as stored
  long long m_nRowsLeft;  // rows that libpng has still to decode, over all passes
  int m_bRowsDone;        // the last row is in the caller's rows
  PNG_GO_ON m_lpfnGoOn;   // null: every row goes on
  int m_bCutShort;        // the go-on check stopped the picture
  bool GoesOn();          // asks the check; false sets m_bCutShort
};
