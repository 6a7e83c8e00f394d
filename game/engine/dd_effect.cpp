// Effects on top of the blits: screen fades, hue/saturation/value shifts, the
// window skin in the party's colour, window boxes, numbers and wave blits.
#include <algorithm>
#include <cmath>

#include "framework/shell.h"
#include "game/engine/dd.h"
#include "game/scenes/party.h"

namespace {

const double kPi = 3.14159265358979323846;
const int kWindowSkinSlot = 6;
const int kWindowSourceSlot = 7;

// The colours of the skin's last whole recolouring, the only colours it has while
// the device alone holds it.
struct SKIN_COLOURS {
  short nHue, nVal;
  BYTE nAlpha;
};
SKIN_COLOURS s_WholeColours;
bool s_bWholeColours = false;
// The skin was made lockable for recolourings of fewer rows.
bool s_bSkinForRows = false;

double s_dFadeOutAngle = 90;
double s_dFadeInAngle = 0;

// One black quad over the back buffer with alpha 255 - trunc(255 * sin(angle)).
bool DrawFade(double dAngle) {
  if (!g_D3DContext || !g_BackBufferSD.lpDT) return false;
  BYTE b = (BYTE)(int)(255 * sin(dAngle * kPi / 180));
  DWORD dwColor = (DWORD)(255 - b) << 24;
  DD_VERTEX v[4];
  DDSetQuad(v, 0, 0, (float)g_BackBufferSD.nWidth, (float)g_BackBufferSD.nHeight, 0, 0, 0, 0, dwColor);
  if (!DDBeginScene() || !DDSetRenderTarget(&g_BackBufferSD)) return false;
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetTexture(0, nullptr);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  d->SetFVF(DD_FVF);
  d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(DD_VERTEX));
  DDSetRenderTarget(g_D3DContext->lpDefaultTarget);
  return true;
}

int Clamp255(int n) { return n < 0 ? 0 : (n > 255 ? 255 : n); }

// The shifted colour of a 32-bit pixel; its alpha is left to the caller.
DWORD ShiftPixel(DWORD dwPixel, int nHue, int nSat, int nVal) {
  WORD h = 0, s = 0, v = 0;
  RgbToHsv((BYTE)(dwPixel >> 16), (BYTE)(dwPixel >> 8), (BYTE)dwPixel, &h, &s, &v);
  int nH = (int)h + (short)nHue;
  if (nH < 0)
    nH += 360;
  else if (nH >= 360)
    nH -= 360;
  BYTE r = 0, g = 0, b = 0;
  HsvToRgb((short)nH, (short)Clamp255((int)s + nSat), (short)Clamp255((int)v + nVal), &r, &g, &b);
  return (dwPixel & 0xFF000000) | (DWORD)r << 16 | (DWORD)g << 8 | b;
}

DWORD ScaleAlpha(DWORD dwPixel, int nAlpha) {
  DWORD a = (DWORD)(int)(nAlpha / 255.0 * (dwPixel >> 24));
  return (dwPixel & 0x00FFFFFF) | a << 24;
}

// The rectangle limited to a surface; false when nothing is left.
bool ClipToSurface(const DD_SURFACE* lpSD, int* x0, int* y0, int* x1, int* y1) {
  *x0 = std::max(*x0, 0);
  *y0 = std::max(*y0, 0);
  *x1 = std::min(*x1, lpSD->nWidth);
  *y1 = std::min(*y1, lpSD->nHeight);
  return *x0 < *x1 && *y0 < *y1;
}

}  // namespace

bool DDFadeOut(int nStep) {
  if (!DrawFade(s_dFadeOutAngle)) return false;
  if (s_dFadeOutAngle > 0) {
    s_dFadeOutAngle = std::max(s_dFadeOutAngle - nStep, 0.0);
    return false;
  }
  s_dFadeOutAngle = 90;
  return true;
}

bool DDFadeIn(int nStep) {
  if (!DrawFade(s_dFadeInAngle)) return false;
  if (s_dFadeInAngle < 90) {
    s_dFadeInAngle = std::min(s_dFadeInAngle + nStep, 90.0);
    return false;
  }
  s_dFadeInAngle = 0;
  return true;
}

void DDResetFades() {
  s_dFadeOutAngle = 90;
  s_dFadeInAngle = 0;
}

void DDShiftHsv(DD_SURFACE* lpSD, int x, int y, int w, int h, int nHue, int nSat, int nVal, int nAlpha) {
  if (!g_D3DContext || !lpSD || (g_ColorBits != 16 && g_ColorBits != 32)) return;
  int x0 = x, y0 = y, x1 = x + w, y1 = y + h;
  if (!ClipToSurface(DDResolveMirror(lpSD), &x0, &y0, &x1, &y1)) return;
  SURFACE_LOCK_CLASS lock;
  if (!lock.Lock(lpSD, 32)) return;
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) {
      DWORD* p = lock.Pixel32(px, py);
      if ((*p >> 24) == 0) continue;
      DWORD dw = ShiftPixel(*p, nHue, nSat, nVal);
      *p = nAlpha != 255 ? ScaleAlpha(dw, nAlpha) : dw;
    }
}

void DDShiftHsvRect(DD_SURFACE* lpSD, int x, int y, int w, int h, int nHue, int nSat, int nVal) {
  DDShiftHsv(lpSD, x, y, w, h, nHue, nSat, nVal, 255);
}

void DDShiftHsvCopy(DD_SURFACE* lpDest, int x, int y, int w, int h, DD_SURFACE* lpSrc, int nHue, int nSat, int nVal,
                    int nAlpha) {
  if (!g_D3DContext || !lpDest || !lpSrc || (g_ColorBits != 16 && g_ColorBits != 32)) return;
  int x0 = x, y0 = y, x1 = x + w, y1 = y + h;
  // Limited to the destination too, so a smaller destination is never written past.
  if (!ClipToSurface(DDResolveMirror(lpSrc), &x0, &y0, &x1, &y1) ||
      !ClipToSurface(DDResolveMirror(lpDest), &x0, &y0, &x1, &y1))
    return;
  SURFACE_LOCK_CLASS src, dst;
  if (!src.Lock(lpSrc, 32) || !dst.Lock(lpDest, 32)) return;
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px)
      *dst.Pixel32(px, py) = ScaleAlpha(ShiftPixel(*src.Pixel32(px, py), nHue, nSat, nVal), nAlpha);
}

void DDRecolorWindow(const cParty* lpParty, int nHeight) {
  if (!g_DDSurfaceArray) return;
  DD_SURFACE* lpSkin = &g_DDSurfaceArray[kWindowSkinSlot];
  DD_SURFACE* lpSource = &g_DDSurfaceArray[kWindowSourceSlot];
  const SKIN_COLOURS now = {(short)lpParty->m_nWindowColor, (short)lpParty->m_nWindowBright,
                            (BYTE)lpParty->m_nWindowAlpha};
  const int nRows = std::min(std::max(nHeight, 0), std::max(lpSkin->nHeight, 0));
  DD_TEXTURE* lpDT = lpSkin->lpDT;
  if (nRows == lpSkin->nHeight) {
    // Every row is written: the file's pixels in system memory are all it needs,
    // and its next draw hands it to the device.
    if (lpDT && (lpDT->bDevicePool || s_bSkinForRows)) DDMakeStaged(lpSkin);
    s_bSkinForRows = false;
  } else if (lpDT && lpDT->bDevicePool) {
    // Its pixels are the device's alone: it is made again from its file where the
    // recolourings of fewer rows that follow (a preview) find it, and the rows
    // this one does not reach take again the colours of the last whole one.
    DDMakeLockable(lpSkin);
    s_bSkinForRows = true;
    if (s_bWholeColours)
      DDShiftHsvCopy(lpSkin, 0, nRows, lpSkin->nWidth, lpSkin->nHeight - nRows, lpSource, s_WholeColours.nHue, 0,
                     s_WholeColours.nVal, s_WholeColours.nAlpha);
  }
  DDShiftHsvCopy(lpSkin, 0, 0, lpSkin->nWidth, nHeight, lpSource, now.nHue, 0, now.nVal, now.nAlpha);
  if (nRows == lpSkin->nHeight) {
    s_WholeColours = now;
    s_bWholeColours = true;
  }
  // Only the next recolouring reads the source again: its lock makes it from the file.
  DDReleaseToFirstUse(lpSource);
}

void DDForgetWindowColours() {
  s_bWholeColours = false;
  s_bSkinForRows = false;
}

void DDReloadWindowSkin(const cParty* lpParty) {
  if (!g_DDSurfaceArray) return;
  DDRecolorWindow(lpParty, g_DDSurfaceArray[kWindowSourceSlot].nHeight);
}

void DDDrawWindowFrame(DD_SURFACE* lpDest, int x, int y, int w, int h, DD_SURFACE* lpSkin, int nThickness,
                       DWORD dwColor) {
  DDBlt(lpDest, x, y, w, h, lpSkin, 0, 0, DDBLT_TRANS);
  DDDrawFrameBorder(lpDest, x - nThickness, y - nThickness, w + 2 * nThickness, h + 2 * nThickness, nThickness,
                    dwColor);
}

void DDDrawFrameBorder(DD_SURFACE* lpDest, int x, int y, int w, int h, int nThickness, DWORD dwColor) {
  DDBeginFillBatch();
  DDFillRect(lpDest, x, y, w, nThickness, dwColor);
  DDFillRect(lpDest, x, y + h - nThickness, w, nThickness, dwColor);
  DDFillRect(lpDest, x, y, nThickness, h, dwColor);
  DDFillRect(lpDest, x + w - nThickness, y, nThickness, h, dwColor);
  DDEndFillBatch();
}

void DDDrawNumber(DD_SURFACE* lpDest, int x, int y, int nDigitW, int nDigitH, DD_SURFACE* lpDigits, int nSrcX,
                  int nSrcY, int nFlags, int nValue, int nMinDigits, int bCenter) {
  int nDigits[10];
  int n = 0;
  unsigned u = (unsigned)nValue;
  do {
    nDigits[n++] = (int)(u % 10);
    u /= 10;
  } while (u && n < 10);
  if (n < nMinDigits) x += bCenter ? (nMinDigits - n) * nDigitW / 2 : (nMinDigits - n) * nDigitW;
  for (int i = n - 1; i >= 0; --i, x += nDigitW)
    DDBlt(lpDest, x, y, nDigitW, nDigitH, lpDigits, nSrcX + nDigits[i] * nDigitW, nSrcY, nFlags);
}

void DDWaveBltH(DD_SURFACE* lpDest, int x, int y, int w, int h, double dAngleFactor, double dAmplitude,
                double dPhase, int nBand, DD_SURFACE* lpSrc, int nSrcX, int nSrcY, int nFlags, int bColumns) {
  if (nBand <= 0) return;
  DDBeginBatch(0);
  int nSize = bColumns ? w : h;
  for (int nOff = 0, k = 1; nOff < nSize; nOff += nBand, ++k) {
    int nLen = std::min(nBand, nSize - nOff);
    double dAngle = (k * 360.0 / nSize * nBand + dPhase) * dAngleFactor * kPi / 180;
    int d = (int)(dAmplitude * sin(dAngle));
    if (bColumns)
      DDBlt(lpDest, x + nOff, y + d, nLen, h, lpSrc, nSrcX + nOff, nSrcY, nFlags);
    else
      DDBlt(lpDest, x + d, y + nOff, w, nLen, lpSrc, nSrcX, nSrcY + nOff, nFlags);
  }
  DDEndBatch();
}

void DDWaveBltV(DD_SURFACE* lpDest, int x, int y, int w, int h, int nBand, int nOffset, DD_SURFACE* lpSrc,
                int nSrcX, int nSrcY, int nFlags, int bColumns) {
  if (nBand == 0) {
    DDBlt(lpDest, x, y, w, h, lpSrc, nSrcX, nSrcY, nFlags);
    return;
  }
  if (nBand < 0) return;
  DDBeginBatch(0);
  int nBands = (bColumns ? w : h) / nBand;
  for (int k = 0; k < nBands; ++k) {
    int d = k % 2 == 0 ? nOffset : -nOffset;
    int nOff = k * nBand;
    if (bColumns)
      DDBlt(lpDest, x + nOff, y + d, nBand, h, lpSrc, nSrcX + nOff, nSrcY, nFlags);
    else
      DDBlt(lpDest, x + d, y + nOff, w, nBand, lpSrc, nSrcX, nSrcY + nOff, nFlags);
  }
  DDEndBatch();
}
