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

// Makes the game the foreground window and waits until it holds there: the game
// runs its frames only while it is the active program, and keys go to the
// foreground window. No click on the caption: that starts the system's move loop,
// which swallows the keys that follow. False when it is not in front after the
// bound.
inline bool BringToFront(HWND hWnd, int nTimeoutMs = 10000) {
  for (DWORD dwStart = GetTickCount();; guikit::Pump(25)) {
    if (GetForegroundWindow() == hWnd) {
      guikit::Pump(25);
      if (GetForegroundWindow() == hWnd) return true;
    }
    if ((int)(GetTickCount() - dwStart) >= nTimeoutMs || !IsWindow(hWnd)) return false;
    SetForegroundWindow(hWnd);
  }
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

// Points spread over the client area; all of them showing the window's own
// background means the window was erased and no frame has been presented since.
inline bool ShowsBlank(HWND hWnd) {
  const POINT kPoints[5] = {{8, 200}, {320, 240}, {600, 400}, {100, 60}, {540, 120}};
  for (const POINT& pt : kPoints)
    if (ClientPixel(hWnd, pt.x, pt.y) != kBlankWindow) return false;
  return true;
}

// Waits until the game has polled its keys in a frame that began after this call,
// also on a picture that stands still. The window is erased to its own background
// (its window procedure paints it so) and the game's next present covers it; the
// present that covers the second erase comes from a frame after the one that
// covered the first. The game is kept in front (it draws only while active).
// False when the game drew no such frame within the bound or did not answer.
inline bool WaitFrame(HWND hWnd, int nTimeoutMs = 20000) {
  DWORD dwStart = GetTickCount();
  for (int nErase = 0; nErase < 2; ++nErase) {
    InvalidateRect(hWnd, nullptr, TRUE);
    DWORD_PTR dwResult = 0;
    int nLeftMs = std::max(1, nTimeoutMs - (int)(GetTickCount() - dwStart));
    if (!SendMessageTimeoutA(hWnd, WM_PAINT, 0, 0, SMTO_NORMAL, (UINT)std::min(nLeftMs, 10000), &dwResult))
      return false;
    while (ShowsBlank(hWnd)) {
      if ((int)(GetTickCount() - dwStart) >= nTimeoutMs || !BringToFront(hWnd)) return false;
      guikit::Pump(5);
    }
  }
  return true;
}

// Waits until the picture in rc stays the same over frames (a fade is over);
// false after the bound.
inline bool WaitStill(HWND hWnd, const RECT& rc, int nTimeoutMs = 60000) {
  for (DWORD dwStart = GetTickCount(); (int)(GetTickCount() - dwStart) < nTimeoutMs;) {
    if (!WaitFrame(hWnd)) return false;
    std::vector<DWORD> before = ClientShot(hWnd, rc);
    if (WaitFrame(hWnd) && WaitFrame(hWnd) && ClientShot(hWnd, rc) == before) return true;
  }
  return false;
}

// A key of a scripted play. The game counts a press by the key's state at a poll
// or by its press message, and repeats a key whose state its polls see held for
// its key repeat delay (18 frames of its clock, 300 ms): a loaded machine can
// stretch a hold that waits for frames past that, and the key then acts twice. So
// the key is tapped once the game runs its frames, held for a fixed 80 ms by the
// clock (its press message reaches the next poll), and released until two frames
// polled it up. A key sent while another window was in front (its messages went
// there) is sent again; a game that draws no frame fails the key, naming the step.
inline ::testing::AssertionResult FrameKey(HWND hWnd, WORD nVirtKey, const std::string& strStep) {
  const int kTries = 3;
  const int kHoldMs = 80;
  const int kFrameMs = 20000;
  for (int nTry = 1; nTry <= kTries; ++nTry) {
    if (!BringToFront(hWnd) || !WaitFrame(hWnd, kFrameMs))
      return ::testing::AssertionFailure() << "step \"" << strStep << "\": the game drew no frame in front within "
                                           << kFrameMs / 1000 << " s before its key";
    bool bFront = GetForegroundWindow() == hWnd;
    DWORD dwDown = GetTickCount();
    guikit::SendKey(nVirtKey, true);
    while ((int)(GetTickCount() - dwDown) < kHoldMs) guikit::Pump(5);
    guikit::SendKey(nVirtKey, false);
    if (!bFront) continue;
    for (int nUp = 0; nUp < 2; ++nUp)
      if (!WaitFrame(hWnd, kFrameMs))
        return ::testing::AssertionFailure() << "step \"" << strStep << "\": the game drew no frame within "
                                             << kFrameMs / 1000 << " s after its key";
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "step \"" << strStep << "\": the game was not in front for its key ("
                                       << kTries << " tries)";
}

// A key whose effect the test can see: sent (FrameKey), then the state it leads
// to waited for. When the state has not come and the game has drawn frames since
// the key was released, the key was not taken (its effect shows in the frame that
// takes it), so sending it again is harmless: at most three times, then the step
// fails naming itself.
template <class STATE>
::testing::AssertionResult KeyTo(HWND hWnd, WORD nVirtKey, const std::string& strStep, STATE fnState,
                                 int nStateMs = 3000) {
  const int kTries = 3;
  for (int nTry = 1; nTry <= kTries; ++nTry) {
    ::testing::AssertionResult key = FrameKey(hWnd, nVirtKey, strStep);
    if (!key) return key;
    for (DWORD dwStart = GetTickCount(); (int)(GetTickCount() - dwStart) < nStateMs; guikit::Pump(50))
      if (fnState()) return ::testing::AssertionSuccess();
    if (!WaitFrame(hWnd)) break;
    if (fnState()) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "step \"" << strStep << "\": its state did not come after " << kTries
                                       << " keys";
}

// A scripted play: each key a named step (FrameKey), each check of what a step led
// to named too. After the first failed step no further key is sent, so the play
// ends at once with that step named instead of playing on from the wrong place.
struct SCRIPT {
  HWND hWnd;
  bool bFailed = false;

  bool Key(WORD nVirtKey, const std::string& strStep) { return !bFailed && Check(FrameKey(hWnd, nVirtKey, strStep)); }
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

// Whether most of the sampled pixels (every eighth of every eighth row) of two
// shots of the client area below the frame-rate corner differ: another scene.
inline bool MostlyOther(const std::vector<DWORD>& a, const std::vector<DWORD>& b) {
  if (a.size() != b.size()) return true;
  size_t nOther = 0, nCount = 0;
  for (size_t y = 0; y < 456; y += 8)
    for (size_t x = 0; x < 640 && y * 640 + x < a.size(); x += 8, ++nCount) nOther += a[y * 640 + x] != b[y * 640 + x];
  return nOther * 2 > nCount;
}

// A key that changes the scene. The change is watched from before the key: the
// game may fade out, load and fade in while the key waits for its frames. It has
// come when the picture went dark, as it does between two scenes (black, or at
// most a quarter as bright as before the key: a loaded machine can draw so few
// frames of a fade that its black one is missed between two looks), or when most
// of the picture is another one; then the new scene is given time to settle. The
// key is not sent again (a second one would act in the new scene); fails naming
// the step when no change comes within the bound.
inline ::testing::AssertionResult SceneKey(HWND hWnd, WORD nVirtKey, const std::string& strStep,
                                           int nChangeMs = 20000) {
  const RECT kBelowFps = {0, 24, 640, 480};
  const std::vector<DWORD> before = ClientShot(hWnd, kBelowFps);
  const int nFirst = Brightness(hWnd);
  const int nDark = std::max(4, nFirst / 4);
  ::testing::AssertionResult key = FrameKey(hWnd, nVirtKey, strStep);
  if (!key) return key;
  int nLeast = nFirst;
  for (DWORD dwStart = GetTickCount(); nLeast > nDark;) {
    if (!ShowsBlank(hWnd)) {
      if (MostlyOther(before, ClientShot(hWnd, kBelowFps))) break;
      nLeast = std::min(nLeast, Brightness(hWnd));
    }
    // The game draws its frames only while it is the active program.
    if (!BringToFront(hWnd))
      return ::testing::AssertionFailure() << "step \"" << strStep << "\": the game is not in front";
    if ((int)(GetTickCount() - dwStart) >= nChangeMs)
      return ::testing::AssertionFailure() << "step \"" << strStep << "\": no change of scene within "
                                           << nChangeMs / 1000 << " s (brightness " << nFirst
                                           << " before the key, " << nLeast << " at the darkest)";
    guikit::Pump(10);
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

// Where the title's save list shows its heading.
const RECT kSaveListHeading = {6, 28, 110, 48};

// The title's save list opened with "続きから", on the latest save; on the first
// visit the cursor moves one line down to it first (the title remembers its
// command). Each key waits for what it leads to.
inline ::testing::AssertionResult OpenSaveList(HWND hWnd, bool bFirstVisit) {
  const RECT kBelowFps = {0, 24, 640, 480};
  if (!WaitStill(hWnd, kBelowFps))
    return ::testing::AssertionFailure() << "step \"title\": the title did not stand still within 60 s";
  if (bFirstVisit) {
    const std::vector<DWORD> title = ClientShot(hWnd, kBelowFps);
    ::testing::AssertionResult moved = KeyTo(hWnd, VK_DOWN, "title: to 続きから", [&] {
      return !ShowsBlank(hWnd) && ClientShot(hWnd, kBelowFps) != title;
    });
    if (!moved) return moved;
  }
  return KeyTo(hWnd, 'Z', "title: 続きから", [&] { return (bool)ShowsGlyphsAt(hWnd, kSaveListHeading); });
}

// The latest save loaded from the open save list, and the preparation shown.
inline ::testing::AssertionResult LoadLatestSave(HWND hWnd) {
  return SceneKey(hWnd, 'Z', "title: the latest save, into the preparation");
}

// From the title into the preparation through the latest save.
inline ::testing::AssertionResult ContinueFromTitle(HWND hWnd, bool bFirstVisit) {
  ::testing::AssertionResult opened = OpenSaveList(hWnd, bFirstVisit);
  return opened ? LoadLatestSave(hWnd) : opened;
}

// The night background of the sample's first stage "はじまりの草原" at (8, 200).
const DWORD kFirstStageNight = 0x181828;

// The diagnostics provider held back (milliseconds) for the games started in the
// scope, so that a close comes while the display block waits for its answer.
struct SlowProvider {
  explicit SlowProvider(int nMs) : SlowProvider(std::to_string(nMs)) {}
  // "deaf:MS": the report thread itself held, deaf to the end.
  explicit SlowProvider(const std::string& strHold) { SetEnvironmentVariableA("SKARN_SLOW_DXDIAG", strHold.c_str()); }
  ~SlowProvider() { SetEnvironmentVariableA("SKARN_SLOW_DXDIAG", nullptr); }
};

// Where the world map shows the question of the stage the party stands on.
const RECT kStageQuestion = {262, 274, 384, 318};

// From the title to the first stage with a save of SaveLeaderBelowTheFirstStage
// (tests/game/sampletables.h) in slot 0: "続きから", the preparation, "移動", the
// world map, its stage question and "ステージに挑む", up to the key that begins the
// fade to the stage (bEnter false leaves the question open, the cursor on it).
// The world map takes no step while it fades in, which a loaded machine can draw
// for seconds: the step onto the stage is sent until its question shows.
inline ::testing::AssertionResult WalkToTheFirstStage(HWND hWnd, bool bEnter = true) {
  ::testing::AssertionResult step = ContinueFromTitle(hWnd, true);
  if (step) step = SceneKey(hWnd, 'X', "preparation: 移動, to the world map");
  if (step)
    step = KeyTo(hWnd, VK_UP, "world map: the stage's question", [&] { return (bool)ShowsGlyphsAt(hWnd, kStageQuestion); },
                 10000);
  if (step) step = FrameKey(hWnd, VK_UP, "world map: ステージに挑む");
  if (step && bEnter) step = FrameKey(hWnd, 'Z', "world map: into the stage");
  return step;
}

}  // namespace gamedrive
