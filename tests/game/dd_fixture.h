// A started drawing library in a 640 by 480 window of each test's own, and helpers
// that make test images and read pictures back from surfaces.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/engine/dd.h"

namespace ddtest {

// Pixels of a surface as A8R8G8B8 (the back buffer's alpha byte is not kept).
struct PIXELS {
  int nWidth = 0;
  int nHeight = 0;
  std::vector<DWORD> v;
  DWORD At(int x, int y) const { return v[(size_t)y * nWidth + x]; }
  DWORD Rgb(int x, int y) const { return At(x, y) & 0xFFFFFF; }
  // Bounding box of the pixels whose colour differs from the background; false when none.
  bool Bounds(DWORD dwBackground, RECT* lpRect) const;
  // Bounding box of the pixels (in lpWithin, when given) that differ from another
  // picture of the same size; false when none does.
  bool DiffBounds(const PIXELS& other, RECT* lpRect, const RECT* lpWithin = nullptr) const;
};

// Read from the texture (or the back buffer) directly, not through the library; a
// picture the device alone holds is first made lockable, as a lock makes it.
PIXELS ReadPixels(DD_SURFACE* lpSD);

// A blank render target (colour key flag as given) with each pixel from the function.
void MakeSurface(DD_SURFACE* lpSD, int w, int h, int bColorKey, const std::function<DWORD(int, int)>& fnPixel);
void Paint(DD_SURFACE* lpSD, const std::function<DWORD(int, int)>& fnPixel);

// An RGBA PNG file of the given pixels (0xAARRGGBB).
std::string WritePng(const std::string& strPath, int w, int h, const std::function<DWORD(int, int)>& fnPixel);

// Lines of a text file.
std::vector<std::string> ReadLines(const std::string& strPath);
bool HasLine(const std::vector<std::string>& vLines, const std::string& strLine);
// Cuts a file to its first nKeep bytes; 0 keeps half of it.
void CutFile(const std::string& strPath, size_t nKeep);

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Starts the library in the test's window, which goes after the test; the fixture
  // does it unless a test sets m_bStartLater and calls it itself.
  bool Start(int nColorBits = 32);

  static HWND s_hWnd;
  bool m_bStartLater = false;
};

// With the five fonts, a 640 by 480 window skin (slot 6) of kSkin and a symbol
// sheet (slot 10) whose icon n is the colour n + 1.
const DWORD kSkin = 0xFF303030;
DWORD IconPixel(int x, int y);

class FontDrawTest : public DrawTest {
 protected:
  void SetUp() override;
};

// The game's start-up steps of that name (g_InitGameSteps); false when it fails or
// there is none.
bool RunInitStep(const char* lpName);
// The start-up's pictures in the game's order, in the started library: the later
// pictures' files checked and the title's pictures and fonts before the title,
// then the later pictures a group at a time. False at the first that fails.
bool LoadPicturesLikeTheGame();

}  // namespace ddtest
