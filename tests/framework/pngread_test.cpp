// The PNG reader of both programs: what libpng holds once it has read the chunks
// before the image data, whatever those chunks carry.
#include "framework/pngread.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>

#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"

namespace {

void NoTransforms(png_structp, png_infop) {}

// Every hostile file that opens, with and without the gamma chunks: libpng keeps
// no text and no profile of it, since it ignores every chunk the pixels do not
// need, and it would allocate at most 64 KB for a chunk it did take (its own
// default is 8,000,000 bytes).
TEST(PngReader, LibpngKeepsNoTextAndTakesNoLargeChunk) {
  const std::string strPath = guikit::MakeTempDir("pngread") + "\\hostile.png";
  int nOpened = 0;
  for (const kit::HOSTILE_PNG& h : kit::HostilePngs()) {
    kit::WriteFixture(strPath, h.bytes);
    for (int bGamma : {0, 1}) {
      FILE* fp = fopen(strPath.c_str(), "rb");
      ASSERT_NE(nullptr, fp) << h.strName;
      png_byte sig[8];
      ASSERT_EQ(8u, fread(sig, 1, 8, fp));
      {
        PNG_READER_CLASS reader;
        if (reader.Open(fp, NoTransforms, bGamma) == 0) {
          ++nOpened;
          png_textp lpText = nullptr;
          EXPECT_EQ(0, png_get_text(reader.m_lpPng, reader.m_lpInfo, &lpText, nullptr)) << h.strName;
          EXPECT_EQ(0u, png_get_valid(reader.m_lpPng, reader.m_lpInfo, PNG_INFO_iCCP)) << h.strName;
          EXPECT_EQ(65536u, png_get_chunk_malloc_max(reader.m_lpPng)) << h.strName;
        }
      }
      fclose(fp);
    }
  }
  EXPECT_GE(nOpened, 20);
}

// A grey picture of two rows of 300 bytes with their filter bytes: the first
// random, the second a copy of the first, 300 bytes back, in a stream whose
// header declares a window of 2^nWindowBits bytes.
std::string CopiedRowPng(int nWindowBits, std::string* lpRows) {
  const int nWidth = 299;
  std::string row(1, '\0');
  unsigned n = 31415;
  for (int x = 0; x < nWidth; ++x) {
    n = n * 1103515245u + 12345u;
    row += (char)(n >> 16);
  }
  *lpRows = row + row;
  std::string stream = kit::Deflate(*lpRows);
  int nCmf = (nWindowBits - 8) << 4 | Z_DEFLATED;
  stream[0] = (char)nCmf;
  stream[1] = (char)((31 - nCmf * 256 % 31) % 31);
  return kit::MakePngFile(nWidth, 2, 8, 0, false, stream);
}

// libpng inflates the image data a row at a time, so a copy from before the row
// reaches into the window the stream declares, not into the row's own output.
// The proof does the same: the second row, copied from 300 bytes back, proves and
// reads under a 32 KB window, and under a 256-byte one libpng refuses it and so
// does the proof, though the whole picture would fit in one call of its inflate.
TEST(PngReader, TheProofInflatesARowAtATimeAsLibpngDoes) {
  const std::string strPath = guikit::MakeTempDir("pngread") + "\\copied.png";
  for (int nWindowBits : {15, 8}) {
    SCOPED_TRACE("window bits " + std::to_string(nWindowBits));
    std::string rows;
    kit::WriteFixture(strPath, CopiedRowPng(nWindowBits, &rows));
    FILE* fp = fopen(strPath.c_str(), "rb");
    ASSERT_NE(nullptr, fp);
    png_byte sig[8];
    ASSERT_EQ(8u, fread(sig, 1, 8, fp));
    {
      PNG_READER_CLASS reader;
      ASSERT_EQ(0, reader.Open(fp, NoTransforms, 0));
      EXPECT_EQ(nWindowBits == 15 ? 0 : PNG_OPEN_BAD_DATA, reader.Prove());
      std::string got(rows.size(), '\1');
      png_bytep lpRows[2] = {reinterpret_cast<png_bytep>(&got[1]), reinterpret_cast<png_bytep>(&got[301])};
      EXPECT_EQ(nWindowBits == 15 ? 1 : 0, reader.ReadRows(lpRows)) << "libpng's own read";
      got[0] = got[300] = '\0';
      if (nWindowBits == 15) {
        EXPECT_EQ(rows, got);
      }
    }
    fclose(fp);
  }
}

// A go-on check that lets nGoOn rows go, then stops: the proof and the decoding
// stop there, say so, and a check that always goes on reads the picture whole.
int s_nGoOnLeft = 0;
bool CountedGoOn() { return s_nGoOnLeft-- > 0; }

TEST(PngReader, AGoOnCheckStopsTheProofAndTheRowsBetweenRows) {
  const std::string strPath = guikit::MakeTempDir("pngread") + "\\goon.png";
  std::string rows;
  kit::WriteFixture(strPath, CopiedRowPng(15, &rows));
  struct Case {
    int nGoOn;       // rows the check lets go
    bool bProve;     // the check asked at the proof, else at the decoding
    int nProof;      // what Prove answers
    int nRead;       // what ReadRows answers
    bool bCutShort;
  } cases[] = {
      {0, true, PNG_OPEN_CUT_SHORT, 0, true}, {0, false, 0, 0, true}, {1, false, 0, 0, true},
      {1000, true, 0, 1, false},             {1000, false, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nGoOn) + (c.bProve ? " at the proof" : " at the decoding"));
    FILE* fp = fopen(strPath.c_str(), "rb");
    ASSERT_NE(nullptr, fp);
    png_byte sig[8];
    ASSERT_EQ(8u, fread(sig, 1, 8, fp));
    {
      PNG_READER_CLASS reader;
      ASSERT_EQ(0, reader.Open(fp, NoTransforms, 0));
      s_nGoOnLeft = c.nGoOn;
      if (c.bProve) reader.SetGoOn(CountedGoOn);
      EXPECT_EQ(c.nProof, reader.Prove());
      if (!c.bProve) reader.SetGoOn(CountedGoOn);
      std::string got(rows.size(), '\1');
      png_bytep lpRows[2] = {reinterpret_cast<png_bytep>(&got[1]), reinterpret_cast<png_bytep>(&got[301])};
      if (c.nProof == 0) { EXPECT_EQ(c.nRead, reader.ReadRows(lpRows)); }
      EXPECT_EQ(c.bCutShort, reader.CutShort());
    }
    fclose(fp);
  }
}

}  // namespace
