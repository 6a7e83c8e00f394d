// Playing the real game program from a test: keys sent to its window while it is
// the active program, and its picture read back from the screen.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "model/globals.h"
#include "tests/guikit/guikit.h"
#include "tests/guikit/launch.h"

namespace gamedrive {

// Makes the game the foreground window and waits until it is: the game runs its
// frames and reads the keys only while it is the active program.
inline void BringToFront(HWND hWnd) {
  for (int i = 0; i < 200 && GetForegroundWindow() != hWnd; ++i) {
    SetForegroundWindow(hWnd);
    guikit::Pump(25);
  }
}

// A key pressed and released in the game window.
inline void Key(HWND hWnd, WORD nVirtKey, int nHoldMs = 150) {
  BringToFront(hWnd);
  guikit::SendKey(nVirtKey, true);
  guikit::Pump(nHoldMs);
  guikit::SendKey(nVirtKey, false);
  guikit::Pump(250);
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
// window) and three points keep their colours for 400 ms (a scrolling background
// ends the wait at the timeout).
inline void WaitSettled(HWND hWnd, int nTimeoutMs = 6000) {
  const POINT kPoints[3] = {{8, 200}, {320, 240}, {600, 400}};
  DWORD dwLast[3] = {};
  int nSame = 0;
  for (int i = 0; i < nTimeoutMs / 50 && nSame < 8; ++i) {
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
}

// Waits for the change of scene that a key began: until the picture goes dark, as
// it does between two scenes (a fade out ends black, the loading shows its last
// frame, a fade in starts black), then until it has settled. A loaded machine can
// take seconds to start the fade; a dark moment missed between two looks ends the
// first wait at its limit.
inline void WaitNextScene(HWND hWnd, int nDarkTimeoutMs = 10000) {
  const POINT kPoints[3] = {{8, 200}, {320, 240}, {600, 400}};
  for (int nWaited = 0; nWaited < nDarkTimeoutMs; nWaited += 20) {
    bool bDark = true;
    for (const POINT& pt : kPoints) {
      DWORD dw = ClientPixel(hWnd, pt.x, pt.y);
      bDark = bDark && (dw >> 16 & 0xFF) <= 0x10 && (dw >> 8 & 0xFF) <= 0x10 && (dw & 0xFF) <= 0x10;
    }
    if (bDark) break;
    guikit::Pump(20);
  }
  WaitSettled(hWnd);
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
  for (int nWaited = 0; nChanges > 0 && nWaited < nTimeoutMs; nWaited += 20) {
    guikit::Pump(20);
    std::vector<DWORD> now = ClientShot(hWnd, rcMoving);
    if (now != last) --nChanges;
    last.swap(now);
  }
  return nChanges <= 0;
}

// A key held until the game has drawn frames with it down, then released until it
// has drawn frames with it up: every frame reads the keys once, so the key is seen
// however slowly the frames come, and released long before it would repeat (the
// screen shows a frame a little after the game read the keys for it).
inline void FrameKey(HWND hWnd, WORD nVirtKey, const RECT& rcMoving) {
  BringToFront(hWnd);
  guikit::SendKey(nVirtKey, true);
  WaitFrames(hWnd, rcMoving, 4);
  guikit::SendKey(nVirtKey, false);
  WaitFrames(hWnd, rcMoving, 4);
}

// A key pressed on a still picture until the picture changes (the frame-rate
// corner aside), at most three times; false when nothing changed.
inline bool KeyUntilChange(HWND hWnd, WORD nVirtKey) {
  const RECT kBelowFps = {0, 24, 640, 480};
  std::vector<DWORD> before = ClientShot(hWnd, kBelowFps);
  for (int nTry = 0; nTry < 3; ++nTry) {
    Key(hWnd, nVirtKey);
    for (int nWaited = 0; nWaited < 1500; nWaited += 50) {
      if (ClientShot(hWnd, kBelowFps) != before) return true;
      guikit::Pump(50);
    }
  }
  return false;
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

// The night background of the sample's first stage "はじまりの草原" at (8, 200).
const DWORD kFirstStageNight = 0x181828;

// From the title to the first stage with a save of SaveLeaderBelowTheFirstStage
// (tests/game/sampletables.h) in slot 0: "続きから", the preparation, "移動", the
// world map, its stage question and "ステージに挑む", up to the key that begins the
// fade to the stage (bEnter false leaves the question open, the cursor on it).
inline void WalkToTheFirstStage(HWND hWnd, bool bEnter = true) {
  WaitSettled(hWnd);
  Key(hWnd, VK_DOWN);  // "続きから"
  Key(hWnd, 'Z');
  guikit::Pump(300);
  Key(hWnd, 'Z');  // slot 0
  WaitNextScene(hWnd);
  Key(hWnd, 'X');  // cancel is "移動"
  WaitNextScene(hWnd);
  Key(hWnd, VK_UP);  // the stage's question
  guikit::Pump(300);
  Key(hWnd, VK_UP);  // "ステージに挑む"
  if (bEnter) Key(hWnd, 'Z');
}

}  // namespace gamedrive
