// Byte strings for hand-made file fixtures, and the writer that puts them on disk.
//
// Numbers come in either byte order (the data files are little-endian, MIDI and
// PNG big-endian); the data files' own shapes (stored strings, vectors, list
// files) are built from them. A fixture that cannot be written fails the test.
#pragma once
#include <initializer_list>
#include <string>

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

// A RIFF WAVE file: a format chunk of nFormatSize bytes (16, or more with the
// extra bytes zero) with the tag and layout given, then the sample data.
std::string Wave(int nTag, int nFormatSize, int nChannels, int nRate, int nBits, const std::string& strData);

// Writes the bytes as the whole file. A file that cannot be written (or only in
// part) fails the running test with its path. Returns the path.
std::string WriteFixture(const std::string& strPath, const std::string& bytes);

}  // namespace kit
