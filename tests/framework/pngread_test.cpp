// The PNG reader of both programs: what libpng holds once it has read the chunks
// before the image data, whatever those chunks carry.
#include "framework/pngread.h"

#include <gtest/gtest.h>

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

}  // namespace
