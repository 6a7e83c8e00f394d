// Playing the real game program from a test: keys sent to its window while it is
// the active program, and its picture read back from the screen.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/globals.h"
#include "tests/guikit/guikit.h"
#include "tests/guikit/launch.h"

namespace gamedrive {

// Makes the game the foreground window and waits until it is: the game runs its
// frames and reads the keys only while it is the active program. False when it is
// not in front after the bound.
inline bool BringToFront(HWND hWnd, int nTimeoutMs = 10000) {
  for (DWORD dwStart = GetTickCount(); GetForegroundWindow() != hWnd; guikit::Pump(25)) {
    if ((int)(GetTickCount() - dwStart) >= nTimeoutMs || !IsWindow(hWnd)) return false;
    SetForegroundWindow(hWnd);
  }
  return true;
}

// A key pressed and released in the game window; false when the game was not in
// front for it.
inline bool Key(HWND hWnd, WORD nVirtKey, int nHoldMs = 150) {
  if (!BringToFront(hWnd)) return false;
  guikit::SendKey(nVirtKey, true);
  guikit::Pump(nHoldMs);
  bool bFront = GetForegroundWindow() == hWnd;
  guikit::SendKey(nVirtKey, false);
  guikit::Pump(250);
  return bFront;
}

// The colour of a point of the window's client area as the screen shows it, the
// window brought to the top first.
inline DWORD ClientPixel(HWND hWnd, int x, int y) {
  SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  POINT pt = {x, y};
  ClientToScreen(hWnd, &pt);
  HDC hScreen = GetDC(nullptr);
  COLORREF cr = GetPixel(hScreen, pt.x, pt.y);
  ReleaseDC(nullptr, hScreen);
  return (DWORD)GetRValue(cr) << 16 | (DWORD)GetGValue(cr) << 8 | GetBValue(cr);
}

// Waits until the point shows the colour; false after the timeout.
inline bool WaitPixel(HWND hWnd, int x, int y, DWORD dwRgb, int nTimeoutMs = 60000) {
  for (int i = 0; i < nTimeoutMs / 50; ++i) {
    if (ClientPixel(hWnd, x, y) == dwRgb) return true;
    guikit::Pump(50);
  }
  return ClientPixel(hWnd, x, y) == dwRgb;
}

// Places where the sample's scenes move by themselves every few frames: the
// preparation's background scrolls in this corner under every menu, and the world
// map animates its marker in these rows (the marker's cell row).
const RECT kPreparationMoving = {576, 420, 636, 476};
const RECT kWorldMapMoving = {0, 224, 640, 256};

// The window's own background before the game's first frame (LTGRAY_BRUSH).
const DWORD kBlankWindow = 0xC0C0C0;

// Waits until the game has drawn its first frame (the start-up can take several
// seconds on a loaded machine); false after the timeout.
inline bool WaitDrawn(HWND hWnd, int nTimeoutMs = 60000) {
  for (int nWaited = 0; nWaited < nTimeoutMs; nWaited += 50) {
    DWORD dw = ClientPixel(hWnd, 320, 240);
    if (dw != 0 && dw != kBlankWindow) return true;
    guikit::Pump(50);
  }
  return false;
}

// The window of the game program just started, shown, in front and with the
// title's first frame drawn; null when that does not come.
inline HWND WaitTitle(launch::Process& game) {
  HWND hWnd = game.WaitWindow(kGameWindowClass);
  if (!hWnd) return nullptr;
  for (int i = 0; i < 400 && !IsWindowVisible(hWnd); ++i) guikit::Pump(25);
  BringToFront(hWnd);
  return WaitDrawn(hWnd) ? hWnd : nullptr;
}

// Waits until a fade is over: the picture is drawn (neither black nor the blank
// window) and three points keep their colours for 400 ms. False at the timeout,
// which a scrolling background always reaches.
inline bool WaitSettled(HWND hWnd, int nTimeoutMs = 6000) {
  const POINT kPoints[3] = {{8, 200}, {320, 240}, {600, 400}};
  DWORD dwLast[3] = {};
  int nSame = 0;
  for (DWORD dwStart = GetTickCount(); nSame < 8 && (int)(GetTickCount() - dwStart) < nTimeoutMs;) {
    BringToFront(hWnd);
    guikit::Pump(50);
    bool bSame = true, bBlack = true;
    for (int k = 0; k < 3; ++k) {
      DWORD dw = ClientPixel(hWnd, kPoints[k].x, kPoints[k].y);
      bSame = bSame && dw == dwLast[k];
      bBlack = bBlack && (dw == 0 || dw == kBlankWindow);
      dwLast[k] = dw;
    }
    nSame = bSame && !bBlack ? nSame + 1 : 0;
  }
  return nSame >= 8;
}

// The 0xRRGGBB pixels of a rectangle of the client area, row by row, as the screen
// shows them.
inline std::vector<DWORD> ClientShot(HWND hWnd, const RECT& rc) {
  SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  POINT pt = {rc.left, rc.top};
  ClientToScreen(hWnd, &pt);
  return guikit::ScreenPixels(pt.x, pt.y, rc.right - rc.left, rc.bottom - rc.top);
}

// Waits until the picture in rcMoving, a place where the game's picture moves by
// itself (a scrolling background), has changed nChanges times: then the game has
// drawn that many frames. False after the timeout.
inline bool WaitFrames(HWND hWnd, const RECT& rcMoving, int nChanges, int nTimeoutMs = 5000) {
  std::vector<DWORD> last = ClientShot(hWnd, rcMoving);
  for (DWORD dwStart = GetTickCount(); nChanges > 0 && (int)(GetTickCount() - dwStart) < nTimeoutMs;) {
    guikit::Pump(10);
    std::vector<DWORD> now = ClientShot(hWnd, rcMoving);
    if (now != last) --nChanges;
    last.swap(now);
  }
  return nChanges <= 0;
}

// A key of a scripted play, sent while the game is in front: held until the game
// has drawn a frame with it down (the press message alone counts it, so a short
// hold is enough) but never as long as the game's key repeat delay (18 frames),
// then released until the game has drawn frames with it up, so that the next press
// of the same key is a new press. A key sent while the game was not in front went
// to another window and is sent again; a game that draws no frame after the key
// fails the key, naming the step.
inline ::testing::AssertionResult FrameKey(HWND hWnd, WORD nVirtKey, const RECT& rcMoving,
                                           const std::string& strStep = "") {
  const int kTries = 3;
  const int kHoldMs = 250;
  const int kFramesUpMs = 20000;
  for (int nTry = 1; nTry <= kTries; ++nTry) {
    if (!BringToFront(hWnd)) continue;
    DWORD dwDown = GetTickCount();
    guikit::SendKey(nVirtKey, true);
    WaitFrames(hWnd, rcMoving, 1, kHoldMs);
    for (int nLeft = kHoldMs / 2 - (int)(GetTickCount() - dwDown); nLeft > 0; nLeft -= 10) guikit::Pump(10);
    bool bFront = GetForegroundWindow() == hWnd;
    guikit::SendKey(nVirtKey, false);
    if (!bFront) continue;
    // Two frames with the key up, the game kept in front (it draws only while active).
    int nFrames = 0;
    for (DWORD dwUp = GetTickCount(); nFrames < 2 && (int)(GetTickCount() - dwUp) < kFramesUpMs;)
      if (BringToFront(hWnd) && WaitFrames(hWnd, rcMoving, 1, 1000)) ++nFrames;
    if (nFrames < 2)
      return ::testing::AssertionFailure() << "step \"" << strStep << "\": the game drew no frame within "
                                           << kFramesUpMs / 1000 << " s after its key";
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "step \"" << strStep << "\": the game was not in front for its key ("
                                       << kTries << " tries)";
}

// Keys of the sample's preparation and world map, over the places they move.
inline ::testing::AssertionResult PreparationKey(HWND hWnd, WORD nVirtKey, const std::string& strStep) {
  return FrameKey(hWnd, nVirtKey, kPreparationMoving, strStep);
}
inline ::testing::AssertionResult WorldMapKey(HWND hWnd, WORD nVirtKey, const std::string& strStep) {
  return FrameKey(hWnd, nVirtKey, kWorldMapMoving, strStep);
}

// A scripted play over a place where the game's picture moves by itself: each key
// a named step (FrameKey), each check of what a step led to named too. After the
// first failed step no further key is sent, so the play ends at once with that
// step named instead of playing on from the wrong place.
struct SCRIPT {
  HWND hWnd;
  RECT rcMoving;
  bool bFailed = false;

  bool Key(WORD nVirtKey, const std::string& strStep) {
    return !bFailed && Check(FrameKey(hWnd, nVirtKey, rcMoving, strStep));
  }
  bool Keys(WORD nVirtKey, int nTimes, const std::string& strStep) {
    for (int i = 0; i < nTimes; ++i)
      if (!Key(nVirtKey, strStep + " (" + std::to_string(i + 1) + " of " + std::to_string(nTimes) + ")")) return false;
    return !bFailed;
  }
  bool Check(const ::testing::AssertionResult& result) {
    if (bFailed) return false;
    if (!result) {
      ADD_FAILURE() << result.message();
      bFailed = true;
    }
    return !bFailed;
  }
};

// Waits until the file exists; fails naming the step after the bound.
inline ::testing::AssertionResult WaitFile(const std::string& strPath, const std::string& strStep,
                                           int nTimeoutMs = 20000) {
  for (DWORD dwStart = GetTickCount(); GetFileAttributesA(strPath.c_str()) == INVALID_FILE_ATTRIBUTES;
       guikit::Pump(50))
    if ((int)(GetTickCount() - dwStart) >= nTimeoutMs)
      return ::testing::AssertionFailure() << "step \"" << strStep << "\": no " << strPath << " within "
                                           << nTimeoutMs / 1000 << " s";
  return ::testing::AssertionSuccess();
}

// A key pressed on a still picture until the picture changes (the frame-rate
// corner aside): sent again only when nothing changed for a long while after it
// (the game sets up what the title does not show while the title stands still), at
// most three times; fails naming the step.
inline ::testing::AssertionResult KeyUntilChange(HWND hWnd, WORD nVirtKey, const std::string& strStep = "",
                                                 int nWaitMs = 20000) {
  const RECT kBelowFps = {0, 24, 640, 480};
  std::vector<DWORD> before = ClientShot(hWnd, kBelowFps);
  for (int nTry = 0; nTry < 3; ++nTry) {
    Key(hWnd, nVirtKey);
    for (DWORD dwStart = GetTickCount(); (int)(GetTickCount() - dwStart) < nWaitMs; guikit::Pump(50))
      if (ClientShot(hWnd, kBelowFps) != before) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "step \"" << strStep << "\": the picture did not change after 3 keys";
}

// The mean brightness (0 to 255) of the client area below the frame-rate corner,
// from every eighth pixel of every eighth row.
inline int Brightness(HWND hWnd) {
  const RECT kBelowFps = {0, 24, 640, 480};
  std::vector<DWORD> px = ClientShot(hWnd, kBelowFps);
  long long nSum = 0, nCount = 0;
  for (size_t y = 0; y < 456; y += 8)
    for (size_t x = 0; x < 640 && y * 640 + x < px.size(); x += 8, ++nCount) {
      DWORD c = px[y * 640 + x];
      nSum += (c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF);
    }
  return nCount ? (int)(nSum / (3 * nCount)) : 0;
}

// Waits for the change of scene that a key began: until the picture goes dark, as
// it does between two scenes (a fade out ends black, the loading shows its last
// frame, a fade in starts black), then until it has settled. Dark is black, or at
// most a quarter as bright as the first look (taken after the key, when the fade
// may have begun): a loaded machine can draw so few frames of a fade that its
// black one is missed between two looks. Fails naming the step when no dark moment
// comes within the bound.
inline ::testing::AssertionResult WaitNextScene(HWND hWnd, const std::string& strStep = "",
                                                int nDarkTimeoutMs = 20000) {
  const int nFirst = Brightness(hWnd);
  const int nDark = std::max(4, nFirst / 4);
  int nLeast = nFirst;
  for (DWORD dwStart = GetTickCount(); nLeast > nDark;) {
    // The game draws its frames only while it is the active program.
    if (!BringToFront(hWnd))
      return ::testing::AssertionFailure() << "step \"" << strStep << "\": the game is not in front";
    if ((int)(GetTickCount() - dwStart) >= nDarkTimeoutMs)
      return ::testing::AssertionFailure() << "step \"" << strStep << "\": no change of scene within "
                                           << nDarkTimeoutMs / 1000 << " s (brightness " << nFirst
                                           << " at the first look, " << nLeast << " at the darkest)";
    guikit::Pump(10);
    nLeast = std::min(nLeast, Brightness(hWnd));
  }
  WaitSettled(hWnd);
  return ::testing::AssertionSuccess();
}

// Whether the 0xRRGGBB pixels (w by h, row by row) show readable text: enough
// bright text pixels, drawn as strokes. A glyph the face lacks is drawn as a solid
// box, whose pixels are mostly surrounded by other text pixels.
inline ::testing::AssertionResult ShowsGlyphs(const std::vector<DWORD>& px, int w, int h, int nMinPixels = 60,
                                             int nLevel = 200) {
  auto Bright = [&](int x, int y) {
    DWORD c = px[(size_t)y * w + x];
    return (int)(c >> 16 & 0xFF) >= nLevel && (int)(c >> 8 & 0xFF) >= nLevel && (int)(c & 0xFF) >= nLevel;
  };
  int nText = 0, nInside = 0;
  for (int y = 1; y + 1 < h; ++y)
    for (int x = 1; x + 1 < w; ++x) {
      if (!Bright(x, y)) continue;
      ++nText;
      bool bInside = true;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) bInside = bInside && Bright(x + dx, y + dy);
      if (bInside) ++nInside;
    }
  if (nText < nMinPixels) return ::testing::AssertionFailure() << "only " << nText << " text pixels";
  if (nInside * 3 > nText)
    return ::testing::AssertionFailure() << "boxes, not strokes: " << nInside << " of " << nText
                                         << " text pixels lie inside solid text";
  return ::testing::AssertionSuccess() << nText << " text pixels, " << nInside << " inside";
}

// The same for a rectangle of the game window's client area as the screen shows it.
// The same on the screen, in rc of the client area. The game's small text is
// smoothed into its window, so its strokes are lighter than the level of 200 the
// drawing tests use: a pixel counts as text from nLevel in every channel.
inline ::testing::AssertionResult ShowsGlyphsAt(HWND hWnd, const RECT& rc, int nLevel = 120) {
  return ShowsGlyphs(ClientShot(hWnd, rc), rc.right - rc.left, rc.bottom - rc.top, 60, nLevel);
}

}  // namespace gamedrive
