#include "game/engine/dd_menu.h"

#include <algorithm>

#include "base/util.h"
#include "game/engine/font.h"
#include "game/engine/framerate.h"
#include "model/dbtables.h"
#include "model/globals.h"
#include "model/skill.h"

namespace {

const int kMenuUnit = 16;
const int kMaxTiles = 1000;

DD_SURFACE* Slot(int n) { return g_DDSurfaceArray ? &g_DDSurfaceArray[n] : nullptr; }

bool HasTexture(const DD_SURFACE* lpSD) { return lpSD && lpSD->lpDT && lpSD->lpDT->lpTexture; }

// Start of a tiling: the offset rounded when the axis does not scroll, inside the image.
int TileStart(double dOffset, double dSpeed, int nSize) {
  int n = (int)(dOffset + (dSpeed == 0 ? 0.5 : 0)) % nSize;
  return n < 0 ? n + nSize : n;
}

void DrawImage(DD_SURFACE* lpDest, DD_SURFACE* lpImage, int sx, int sy) {
  const int nW = lpImage->nWidth, nH = lpImage->nHeight;
  DDBeginBatch(0);
  int y = 0;
  for (int nRow = 0; y <= DD_SCREEN_HEIGHT - 1 && nRow < kMaxTiles; ++nRow) {
    int nSrcY = nRow == 0 ? sy : 0;
    int x = 0;
    for (int nCol = 0; x < DD_SCREEN_WIDTH && nCol < kMaxTiles; ++nCol) {
      int nSrcX = nCol == 0 ? sx : 0;
      DDBlt(lpDest, x, y, nW - nSrcX, nH - nSrcY, lpImage, nSrcX, nSrcY, DDBLT_TRANS);
      x += nW - nSrcX;
    }
    y += nH - nSrcY;
  }
  DDEndBatch();
}

}  // namespace

int WidestShownName(const VECTOR_CLASS<cCmd>& vCmds) {
  int nWidest = 0;
  for (const cCmd& cmd : vCmds)
    if (cmd.m_bShown) nWidest = std::max(nWidest, CountTextChars(cmd.m_strName.c_str()));
  return nWidest;
}

void BACK_SCROLL_CLASS::DrawEx(DD_SURFACE* lpDest, DD_SURFACE* lpImage, const cEdBack* lpBack, int nTerrain) {
  if (!lpDest || !lpDest->lpDT || !lpDest->lpDT->lpSurface) return;
  if (!m_bStarted) {
    m_bStarted = 1;
    if (lpBack->m_nChipWidth > DD_SCREEN_WIDTH) m_dX = (lpBack->m_nChipWidth - DD_SCREEN_WIDTH) / 2;
    if (lpBack->m_nChipHeight > DD_SCREEN_HEIGHT) m_dY = (lpBack->m_nChipHeight - DD_SCREEN_HEIGHT) / 2;
  }
  const double dStepX = -(lpBack->m_dScrollX * g_FrameSpeedFactor);
  const double dStepY = -(lpBack->m_dScrollY * g_FrameSpeedFactor);
  DD_SURFACE* lpChips = Slot(SLOT_MAP_CHIP);
  switch (lpBack->m_nDisplayType) {
    case 1: {
      if (!HasTexture(lpImage) || lpImage->nWidth <= 0 || lpImage->nHeight <= 0) return;
      AddWrapDouble(&m_dX, dStepX, 0, lpImage->nWidth - 1);
      AddWrapDouble(&m_dY, dStepY, 0, lpImage->nHeight - 1);
      DrawImage(lpDest, lpImage, TileStart(m_dX, lpBack->m_dScrollX, lpImage->nWidth),
                TileStart(m_dY, lpBack->m_dScrollY, lpImage->nHeight));
      return;
    }
    case 0:
      if (HasTexture(lpChips)) {
        const int nChipW = lpBack->m_nChipWidth, nChipH = lpBack->m_nChipHeight;
        AddWrapDouble(&m_dX, dStepX, 0, nChipW);
        AddWrapDouble(&m_dY, dStepY, 0, nChipH);
        const int n = g_LandList[nTerrain].m_nGraphic;
        DDBeginBatch(0);
        for (int i = 0; i < kMaxTiles; ++i) {
          int y = (int)(i * nChipH - m_dY);
          if (y > DD_SCREEN_HEIGHT - 1) break;
          for (int j = 0; j < kMaxTiles; ++j) {
            int x = (int)(j * nChipW - m_dX);
            if (x > DD_SCREEN_WIDTH - 1) break;
            DDBltStretch(lpDest, x, y, nChipW, nChipH, lpChips, (n % 8) * 32, (n / 8) * 32, 32, 32, DDBLT_COPY);
          }
        }
        DDEndBatch();
        return;
      }
      [[fallthrough]];
    case 2:
      DDFillRect(lpDest, 0, 0, DD_SCREEN_WIDTH, DD_SCREEN_HEIGHT,
                 0xFF000000 | (DWORD)lpBack->m_nTransR << 16 | (DWORD)lpBack->m_nTransG << 8 | lpBack->m_nTransB);
      return;
    default:
      return;
  }
}

void BACK_SCROLL_CLASS::Draw(DD_SURFACE* lpDest, DD_SURFACE* lpImage, const cEdBack* lpBack) {
  DrawEx(lpDest, lpImage, lpBack, 0);
}

void DrawGreyMapChara(DD_SURFACE* lpDest) {
  DD_SURFACE* lpSheet = Slot(SLOT_MAP_CHARA);
  if (!lpSheet) return;
  const DD_EFFECT effect = {0xFF808080, g_DefaultStageState};
  DDBltEx(lpDest, 0, 0, lpSheet->nWidth, lpSheet->nHeight, lpSheet, 0, 0, DDBLT_COPY, &effect);
}

void RedrawGreyMapCharaIfLost() {
  DD_SURFACE* lpGrey = Slot(SLOT_GREY_MAP_CHARA);
  if (!lpGrey || !lpGrey->bContentsLost) return;
  DrawGreyMapChara(lpGrey);
  lpGrey->bContentsLost = 0;
}

void BeginMapCharaBatch() {
  DDBeginBatch(1);
  for (int nSlot : {SLOT_GREY_MAP_CHARA, SLOT_MAP_CHARA, SLOT_SYMBOL}) DDBatchUseTexture(Slot(nSlot));
  for (int nSrcY : {16, 96, 97, 98}) DDBatchUseTextureEx(Slot(SLOT_ACCESSORY_SHEET), 64, nSrcY);
}

void DrawIcon16(DD_SURFACE* lpDest, int x, int y, int nIcon) {
  DDBlt(lpDest, x, y, 16, 16, Slot(SLOT_SYMBOL), (nIcon % 32) * 16, (nIcon / 32) * 16, DDBLT_TRANS);
}

int DrawCmdMenu(DD_SURFACE* lpDest, int x, int y, const VECTOR_CLASS<cCmd>& vCmds, int bWindow) {
  if (vCmds.Size() == 0) return 0;
  int n = cCmd::GetVisibleNum(vCmds);
  int nWidest = WidestShownName(vCmds);
  if (nWidest == 0) return 0;
  if (bWindow) g_MainFont.DrawWindow(lpDest, x, y, (nWidest + 1) * kMenuUnit, n * kMenuUnit);
  for (int j = 0; j < n; ++j)
    g_MainFont.DrawText(lpDest, x + kMenuUnit, y + kMenuUnit * j, vCmds[cCmd::GetCmdNum(j, vCmds)].m_strName.c_str(),
                        0);
  return 1;
}

int CenterCmdMenuX(int x, const VECTOR_CLASS<cCmd>& vCmds) {
  int nWidest = WidestShownName(vCmds);
  return nWidest ? x - (nWidest + 1) * kMenuUnit / 2 : x;
}
