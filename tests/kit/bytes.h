// Byte strings for hand-made file fixtures, and the writer that puts them on disk.
//
// Numbers come in either byte order (the data files are little-endian, MIDI and
// PNG big-endian); the data files' own shapes (stored strings, vectors, list
// files) are built from them. A fixture that cannot be written fails the test.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kit {

// Each value as one byte.
std::string Bytes(std::initializer_list<int> values);
std::string Le16(unsigned n);
std::string Le32(unsigned n);
std::string Be16(unsigned n);
std::string Be32(unsigned n);
// The 32-bit number at byte n, in either byte order.
unsigned ReadLe32(const std::string& bytes, size_t n);
unsigned ReadBe32(const std::string& bytes, size_t n);
// Several 32-bit little-endian words.
std::string Ints(std::initializer_list<int> values);
// The eight bytes of a double as stored.
std::string Dbl(double d);

// A stored string: length with the NUL, the bytes, the NUL; empty is the length 1 alone.
std::string Str(const std::string& s);
// A stored vector: count, then the elements' bytes.
std::string Vec(int n, const std::string& elements);
std::string Repeat(int n, const std::string& element);
// A list file: version word, count, records.
std::string ListFile(unsigned nVersion, int n, const std::string& records);

// A BMP file: headers, the colour table (8 bits) and the rows as given
// (already padded, in file order).
std::string MakeBmp(int nWidth, int nHeight, int nBits, const std::string& strPalette, const std::string& strRows);

// PNG files. A chunk: length, type, data and check sum. A zlib stream of the bytes
// at the best compression. A file: signature, header chunk (interlaced by Adam7
// when asked), the extra chunks, the image data as given in one chunk, the end.
std::string PngChunk(const std::string& strType, const std::string& data);
std::string Deflate(const std::string& raw);
std::string MakePngFile(int nWidth, int nHeight, int nDepth, int nColorType, bool bInterlaced,
                        const std::string& strImageData,
                        const std::vector<std::pair<std::string, std::string>>& vChunks = {});

// A picture in one of PNG's forms, and each of its pixels as 0xAARRGGBB after
// expansion to 8 bits a channel: grey spread to the three colours, low depths
// scaled up (a 2-bit 1 is 0x55), 16-bit samples to their high byte, palettes
// looked up, transparency chunks to alpha 0 or 255. No gamma chunk.
struct PNG_PICTURE {
  std::string strName;
  int nWidth;
  int nHeight;
  std::string bytes;
  bool bAlpha;                    // an alpha channel or a transparency chunk
  std::vector<uint32_t> vPixels;  // row by row
};
// Every colour type at every depth it allows, with and without a transparency
// chunk where the type takes one, each plain and interlaced, at a size where every
// pass has pixels and at sizes where some have none; a large picture of zeros at
// the best compression, whose data comes near the most deflate can hold; image
// data in chunks of one byte; and data after the last row, in the stream and after
// its end, in further chunks with others after them.
std::vector<PNG_PICTURE> WellFormedPngs();

// The file with its image data cut into chunks of nPiece bytes.
std::string SplitImageData(const std::string& png, size_t nPiece);
// The file with a wrong check sum on its first chunk of the type.
std::string BadChunkSum(const std::string& png, const std::string& strType);

// The most compressible pictures: nSide x nSide, every sample and filter byte zero,
// in one zlib stream at the best compression. Form nForm of kZerosForms: grey at 1,
// 2, 4, 8 and 16 bits, a palette of one colour at 1, 2, 4 and 8, RGB and RGBA at 8
// and 16.
const int kZerosForms = 13;
struct ZEROS_PNG {
  std::string strName;
  std::string bytes;
  uint32_t nPixel;  // every pixel, as in PNG_PICTURE
};
ZEROS_PNG ZerosPng(int nForm, int nSide, bool bInterlaced);
struct ZEROS_CASE {
  int nForm;
  int nSide;
  bool bInterlaced;
};
// Every form at nSide, plain and interlaced.
std::vector<ZEROS_CASE> EveryZerosForm(int nSide);

// Hostile PNG files, as damaged files met in use: a picture whose header says
// nSide x nSide but whose 3.4 KB file holds the start of its first row only; and
// an 8 x 8 picture whose image stream carries nMegabytes of zeros after its last
// row, with TrailingZerosPixels as its pixels.
std::string PngShortOfData(int nSide);
std::string PngWithTrailingZeros(int nMegabytes);
std::vector<uint32_t> TrailingZerosPixels();

// A 1-bit 65536 x 65536 picture of zeros in half a megabyte, sound to its end:
// larger than either program takes.
std::string Zeros65536Png();

// A grey picture 4095 pixels wide, so that its rows with their filter bytes are 4
// KB each, and nHeight high: the first four rows random, each later one the row
// four above it, which the stream copies from 16 KB back. Its zlib header declares
// a window of 2^nWindowBits bytes (8 to 15); the rest of the file is the same
// whatever it declares. Its pixels as in PNG_PICTURE.
std::string PngWithWindow(int nHeight, int nWindowBits);
std::vector<uint32_t> WindowPngPixels(int nHeight);

enum HOSTILE_END {
  HOSTILE_LOADS,      // a picture all the same, with TrailingZerosPixels: its rows are whole
  HOSTILE_SHORT,      // image data too short for the rows: no image can be made for it
  HOSTILE_DAMAGED,    // a row, the stream's end or a used chunk fails: the reader's message
  HOSTILE_TOO_LARGE,  // a sound picture larger than either program takes: refused from its header
};
struct HOSTILE_PNG {
  std::string strName;
  std::string bytes;
  int nSide;  // width and height of the header
  HOSTILE_END nEnd;
};
// 16384 x 16384 and 8192 x 8192 in 3.4 KB; 1-bit pictures of those sizes whose
// random data is just long enough for the rows (the larger also interlaced) or a
// byte too short, and whose zeros fail at the last row; a 1-bit 65536 x 65536
// picture of zeros, and one whose first row has a filter that does not exist; a
// stream declaring a 256-byte window that copies from 16 KB back
// (PngWithWindow); 3 GB of zeros after the rows in 3.1 MB, a megabyte after them
// in further chunks; a wrong stream check sum alone in the last image data chunk;
// a million empty image data chunks before the data; 100 compressed and 100
// international texts of 8 MB each before it, a text of a megabyte, and a colour
// profile and a compressed text of 200 KB; wrong check sums on the image data
// (the only chunk, the last, one after the last row, a flipped bit), on text and
// unknown chunks before and after it (skipped: the picture loads), on a
// transparency chunk and on the end chunk; a chunk running past the end of the
// file, no end chunk, and text, palette suggestion and calibration chunks before
// the data whose lengths claim 1 or 2 GB.
std::vector<HOSTILE_PNG> HostilePngs();

// A RIFF WAVE file: a format chunk of nFormatSize bytes (16, or more with the
// extra bytes zero) with the tag and layout given, then the sample data.
std::string Wave(int nTag, int nFormatSize, int nChannels, int nRate, int nBits, const std::string& strData);

// Writes the bytes as the whole file. A file that cannot be written (or only in
// part) fails the running test with its path. Returns the path.
std::string WriteFixture(const std::string& strPath, const std::string& bytes);

}  // namespace kit
