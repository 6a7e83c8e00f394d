// PNG files through libpng, for the editor's bitmaps and the game's textures.
//
// Before the caller builds anything for a picture, its file must hold enough image
// data for the rows its header announces: deflate makes at most 1032 bytes of one,
// so data far shorter than the rows over that ratio is a lie and the file is
// refused. Reading ends with the last row: the image data after it is never
// inflated, and whatever follows is taken as the end of the picture.
#pragma once
#include <png.h>

#include <cstdio>

// Steps at which Open fails.
enum {
  PNG_OPEN_NO_READ_STRUCT = -1,  // libpng's read structure
  PNG_OPEN_NO_INFO = -2,         // its info structure, or the set-up
  PNG_OPEN_BAD_HEADER = -3,      // the chunks up to the image data, or the transforms
  PNG_OPEN_SHORT_DATA = -4,      // the image data cannot hold the rows
};

// Sets libpng's transforms between the header and the rows.
typedef void (*PNG_TRANSFORMS)(png_structp lpPng, png_infop lpInfo);

// True when nDataBytes of image data cannot hold the rows of the header: nWidth x
// nHeight pixels of nPixelBits, interlaced or not.
bool PngDataTooShort(long long nWidth, long long nHeight, int nPixelBits, bool bInterlaced, long long nDataBytes);

class PNG_READER_CLASS {
 public:
  PNG_READER_CLASS();
  ~PNG_READER_CLASS();  // libpng's structures go; the file stays open
  PNG_READER_CLASS(const PNG_READER_CLASS&) = delete;
  PNG_READER_CLASS& operator=(const PNG_READER_CLASS&) = delete;

  // Reads the chunks up to the image data of an open file whose 8 signature bytes
  // were read, checks the image data against the header, then sets the transforms
  // (none for a header alone) and updates the info. 0, or a PNG_OPEN_ step.
  int Open(FILE* fp, PNG_TRANSFORMS lpfnTransforms);
  // Decodes every row into the given rows (one pointer per row of the image).
  // 1 when every row was read; 0 when libpng gave up first.
  int ReadRows(png_bytep* lpRows);

  png_structp m_lpPng;
  png_infop m_lpInfo;

 private:
  static void ReadData(png_structp lpPng, png_bytep lpData, size_t nBytes);
  static void CountRow(png_structp lpPng, png_row_infop lpRow, png_bytep lpData);

  FILE* m_fp;
  long long m_nRowsLeft;  // rows that libpng has still to decode, over all passes
  int m_bRowsDone;        // the last row is in the caller's rows
};
