// Pictures that events put on the map (action kind 2, or attached to a message
// window), and the placing that pictures and message windows share.
#pragma once
#include <iterator>
#include <list>

#include "base/container.h"
#include "game/engine/dd.h"

class cEventMessage;

// Where a picture's settings stand in an action's parameters; -1 where the action
// has none (the field keeps its default).
struct PICTURE_PARAMS {
  int nPicture, nHasId, nId, nPosition, nCol, nRow, nOffsetX, nOffsetY, nKeepInside, nFixed, nMirrorH, nMirrorV,
      nAlpha, nScale, nMode, nTime, nHelp, nPlace;
};
extern const PICTURE_PARAMS g_PictureActParams;      // the picture action (kind 2)
extern const PICTURE_PARAMS g_MessagePictureParams;  // the picture of a message action (kind 1)

// Where an event window or picture sits on the 640 x 480 screen: one of nine
// anchors (0 centre, 1 left, 2 right, 3 bottom, 4 bottom left, 5 bottom right,
// 6 top, 7 top left, 8 top right), cells of the screen (9) or of the stage (10),
// plus an offset in pixels.
class cEventPlace {
 public:
  int m_nPosition = 0;
  int m_nCol = 0;
  int m_nRow = 0;
  int m_nOffsetX = 0;
  int m_nOffsetY = 0;
  int m_bKeepInside = 1;
  int m_bFixed = 0;  // stays on its screen place while the map scrolls
  int m_bLatched = 0;
  int m_nLatchX = 0;
  int m_nLatchY = 0;

  // The top left of a w x h item for the view (the map cell at the screen's top
  // left). Anchored and screen-cell items that are not fixed keep their first map
  // position and move with the map; a fixed stage-cell item keeps its first screen
  // position.
  void GetPosition(int w, int h, int nViewX, int nViewY, int* x, int* y);
};

// Frames that a time in tenths of a second lasts at the game's frame rate.
int EventFrames(int nTenths);

// What message windows and pictures share.
class cEventItem {
 public:
  DD_SURFACE m_Surface;  // owned
  cEventPlace m_Place;
  int m_nWidth = 0;  // drawn size
  int m_nHeight = 0;
  int m_nMode = 0;  // 0 until the decide button, 1 until the stage ends, 2 timed
  int m_nFramesLeft = 0;
  int m_bHasId = 0;
  int m_nId = 0;
  int m_bHelpToggle = 0;  // shown only while the information display is on (mode 1)

  cEventItem() = default;
  cEventItem(const cEventItem&) = delete;
  cEventItem& operator=(const cEventItem&) = delete;
  ~cEventItem() { DDReleaseSurface(&m_Surface); }
  bool IsHidden() const;  // help-toggled while the information display is off
};

// Index of the first item with the ID (lpItem: of that item); -1 when none.
template <class T>
int FindEventItem(const std::list<T>& items, int nId, const T* lpItem = nullptr) {
  int n = 0;
  for (const T& x : items) {
    if (lpItem ? &x == lpItem : x.m_bHasId && x.m_nId == nId) return n;
    ++n;
  }
  return -1;
}

// Erases item n; the links to it from the other list's items become null.
template <class T, class U>
void EraseEventItem(std::list<T>* lpItems, int n, std::list<U>* lpOthers, T* U::*lpLink) {
  if (n < 0 || n >= (int)lpItems->size()) return;
  auto it = std::next(lpItems->begin(), n);
  for (U& u : *lpOthers)
    if (u.*lpLink == &*it) u.*lpLink = nullptr;
  lpItems->erase(it);
}

class cEventPicture : public cEventItem {
 public:
  int m_nPicture = 0;  // row of the database picture table
  int m_bStretch = 0;
  int m_nScale = 100;
  int m_bMirrorH = 0;
  int m_bMirrorV = 0;
  int m_nAlpha = 255;
  cEventMessage* m_pMessage = nullptr;  // the window it is attached to

  // From an action's parameters: loads the picture, sizes it, applies the
  // transparency and, attached to a message (place: 0 above, 1 above left,
  // 2 above right, 3 below, 4 below left, 5 below right, 6 left, 7 right,
  // 8 screen), places it by the window, kept inside the screen. A file that
  // cannot be read is reported in a box; false then.
  bool Setup(const VECTOR_CLASS<int>& P, const PICTURE_PARAMS& at, cEventMessage* lpMessage, int nViewX, int nViewY);
  void Draw(DD_SURFACE* lpDest, int nViewX, int nViewY);
};
