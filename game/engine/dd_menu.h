// Drawing helpers the scenes share: scrolling database backgrounds, the grey copy
// of the map character sheet, 16 by 16 symbols and vertical command menus.
#pragma once
#include "game/engine/dd.h"
#include "base/container.h"

class cCmd;
class cEdBack;

const int SLOT_WINDOW_SKIN = 6;
const int SLOT_SYMBOL = 10;
const int SLOT_ACCESSORY_SHEET = 11;
const int SLOT_MAP_CHIP = 47;
const int SLOT_MAP_CHARA = 48;
const int SLOT_GREY_MAP_CHARA = 49;

// A background scrolling by its record's speed; one per drawn background.
class BACK_SCROLL_CLASS {
 public:
  // The image surface is the slot DDReloadSurfaceFile loaded from the record.
  void DrawEx(DD_SURFACE* lpDest, DD_SURFACE* lpImage, const cEdBack* lpBack, int nTerrain);
  void Draw(DD_SURFACE* lpDest, DD_SURFACE* lpImage, const cEdBack* lpBack);

  int m_bStarted = 0;
  double m_dX = 0;
  double m_dY = 0;
};

// The map character sheet (slot 48) at half brightness, transparency kept.
void DrawGreyMapChara(DD_SURFACE* lpDest);
// Draws it into slot 49 again when a device reset left that slot blank.
void RedrawGreyMapCharaIfLost();
// A sorted batch for map characters: the grey and plain sheets, the symbols, then
// the leader mark and the HP bar pieces of the accessory sheet on top. Closed with
// DDEndBatch.
void BeginMapCharaBatch();
void DrawIcon16(DD_SURFACE* lpDest, int x, int y, int nIcon);
// The shown commands one under another in the main font, in a window box when
// asked; 0 when nothing is drawn.
int DrawCmdMenu(DD_SURFACE* lpDest, int x, int y, const VECTOR_CLASS<cCmd>& vCmds, int bWindow);
// Characters of the widest shown command name.
int WidestShownName(const VECTOR_CLASS<cCmd>& vCmds);
// x moved left by half the menu's box width.
int CenterCmdMenuX(int x, const VECTOR_CLASS<cCmd>& vCmds);
