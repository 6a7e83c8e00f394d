// Blits of textured quads, the software path for surfaces that are not render
// targets, rectangle fills, fill batches, sorted draw batches and debug text.
#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "base/log.h"
#include "base/util.h"
#include "game/engine/dd.h"

namespace {

const int kMaxBatches = 100;
const int kTextureOrderStep = 100000;  // key offset of the n-th registered texture: (n + 1) * step

struct DD_BATCH_CMD {
  int nIndex;  // submission order
  int nKey;
  DD_SURFACE* lpDest;
  DD_SURFACE* lpSrc;
  int x, y, w, h;
  int nSrcX, nSrcY, nSrcW, nSrcH;
  int nFlags;
  DWORD dwColor;
  DWORD dwTextureFactor;
  DD_STAGE_STATE State;
  int nReserved;
  int bMatchedPos;
};

struct DD_TEXTURE_ORDER {
  DD_SURFACE* lpSD;
  int bWithPos;
  int nSrcX, nSrcY;
  int nKeyOffset;
};

struct DD_BATCH {
  int bOpen = 1;
  std::vector<DD_BATCH_CMD> vCmds;
  int nCounter = 0;
  int nSortMode = 0;
  std::vector<DD_TEXTURE_ORDER> vTextureOrder;
};

struct DD_FILL {
  DD_SURFACE* lpDest;
  int x, y, w, h;
  DWORD dwColor;
};

std::vector<DD_BATCH> s_BatchList;
int s_bFillBatch = 0;
std::vector<DD_FILL> s_FillQueue;

DD_BATCH* CurrentBatch() { return s_BatchList.empty() ? nullptr : &s_BatchList.back(); }

void SetQuad(DD_VERTEX* v, float x, float y, float w, float h, float u0, float v0, float u1, float v1,
             DWORD dwColor) {
  const float l = x - 0.5f, t = y - 0.5f, r = x + w - 0.5f, b = y + h - 0.5f;
  v[0] = DD_VERTEX{l, t, 0.0f, 1.0f, dwColor, u0, v0};
  v[1] = DD_VERTEX{l, b, 0.0f, 1.0f, dwColor, u0, v1};
  v[2] = DD_VERTEX{r, t, 0.0f, 1.0f, dwColor, u1, v0};
  v[3] = DD_VERTEX{r, b, 0.0f, 1.0f, dwColor, u1, v1};
}

// The quad of a blit: positions from the destination rectangle, texture
// coordinates from the source rectangle over the source's texture size.
void SetBlitQuad(DD_VERTEX* v, const DD_BATCH_CMD& c) {
  const float tw = (float)(c.lpSrc->nTexWidth ? c.lpSrc->nTexWidth : 1);
  const float th = (float)(c.lpSrc->nTexHeight ? c.lpSrc->nTexHeight : 1);
  SetQuad(v, (float)c.x, (float)c.y, (float)c.w, (float)c.h, c.nSrcX / tw, c.nSrcY / th, (c.nSrcX + c.nSrcW) / tw,
          (c.nSrcY + c.nSrcH) / th, c.dwColor);
}

// A copy blit of a colour-keyed source first clears its rectangle: to the opaque
// transparent colour on the back buffer, to transparent black elsewhere.
void ClearForCopy(const DD_BATCH_CMD& c) {
  if (c.nFlags != DDBLT_COPY || !c.lpSrc->lpDT->bColorKey) return;
  D3DRECT rc = {c.x, c.y, c.x + c.w, c.y + c.h};
  DWORD dwColor = c.lpDest == &g_BackBufferSD ? g_D3DContext->dwColorKey : g_D3DContext->dwClearColor;
  g_D3DDevice->Clear(1, &rc, D3DCLEAR_TARGET, dwColor, 1.0f, 0);
}

// Source column or row of a destination offset in the software path.
int SourceOffset(int i, int nSrcSize, int nSize) {
  if (nSrcSize == nSize) return i;
  int n = (int)((long long)i * nSrcSize / nSize);
  return nSrcSize < 0 ? n - 1 : n;
}

int SoftwareBlt(DD_SURFACE* lpDest, int x, int y, int w, int h, DD_SURFACE* lpSrc, int nSrcX, int nSrcY, int nSrcW,
                int nSrcH, int nFlags) {
  if (w <= 0 || h <= 0) return 0;
  bool b16 = DDIs16From32(lpDest, lpSrc);
  if (!b16 && !DDIs32From32(lpDest, lpSrc)) return 0;
  SURFACE_LOCK_CLASS dst, src;
  if (!src.Lock(lpSrc, 32) || !dst.Lock(lpDest, g_ColorBits)) return 0;
  const bool bScaled = nSrcW != w || nSrcH != h;
  int nDrawn = 0;
  for (int i = 0; i < h; ++i) {
    int dy = y + i;
    int sy = nSrcY + (bScaled ? SourceOffset(i, nSrcH, h) : i);
    if (dy < 0 || dy >= lpDest->nHeight || sy < 0 || sy >= lpSrc->nHeight) continue;
    for (int j = 0; j < w; ++j) {
      int dx = x + j;
      int sx = nSrcX + (bScaled ? SourceOffset(j, nSrcW, w) : j);
      if (dx < 0 || dx >= lpDest->nWidth || sx < 0 || sx >= lpSrc->nWidth) continue;
      DWORD dwPixel = *src.Pixel32(sx, sy);
      if (nFlags == DDBLT_TRANS && (dwPixel >> 24) == 0) continue;
      if (b16)
        *dst.Pixel16(dx, dy) = (WORD)g_DDLayout16.Pack((BYTE)(dwPixel >> 16), (BYTE)(dwPixel >> 8), (BYTE)dwPixel,
                                                        (BYTE)(dwPixel >> 24));
      else
        *dst.Pixel32(dx, dy) = dwPixel;
      ++nDrawn;
    }
  }
  return nDrawn ? 1 : 0;
}

void RecordCommand(DD_BATCH* lpBatch, DD_BATCH_CMD c) {
  c.nIndex = (int)lpBatch->vCmds.size();
  c.bMatchedPos = 0;
  bool bFound = false;
  if (lpBatch->nSortMode) {
    for (const DD_BATCH_CMD& o : lpBatch->vCmds) {
      if (o.lpSrc == c.lpSrc && (!o.bMatchedPos || (o.nSrcX == c.nSrcX && o.nSrcY == c.nSrcY))) {
        c.nKey = o.nKey;
        c.bMatchedPos = o.bMatchedPos;
        bFound = true;
        break;
      }
    }
  }
  if (!bFound) {
    c.nKey = lpBatch->nCounter++;
    if (lpBatch->nSortMode) {
      for (const DD_TEXTURE_ORDER& e : lpBatch->vTextureOrder) {
        if (e.lpSD != c.lpSrc || (e.bWithPos && (e.nSrcX != c.nSrcX || e.nSrcY != c.nSrcY))) continue;
        c.nKey += e.nKeyOffset;
        if (e.bWithPos) c.bMatchedPos = 1;
      }
    }
  }
  lpBatch->vCmds.push_back(c);
}

// Quads of a run or a fill group as one triangle list drawn from memory: the
// device streams the vertices, so no buffer is created or locked (a lock waits
// until the device has drawn everything queued).
class QUAD_LIST {
 public:
  QUAD_LIST(int n, const std::function<void(DD_VERTEX*, int)>& fnQuad) {
    m_v.resize(6 * (size_t)n);
    for (int j = 0; j < n; ++j) {
      DD_VERTEX* v = &m_v[6 * (size_t)j];
      fnQuad(v, j);
      // Top-left, bottom-left, top-right, then top-right, bottom-left, bottom-right.
      v[5] = v[3];
      v[3] = v[2];
      v[4] = v[1];
    }
  }
  void Draw() {
    g_D3DDevice->SetFVF(DD_FVF);
    g_D3DDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, (UINT)(m_v.size() / 3), m_v.data(), sizeof(DD_VERTEX));
  }

 private:
  std::vector<DD_VERTEX> m_v;
};

// The quads of one run: same destination, source, colour, factor, flags and state.
// False when nothing could be drawn.
bool DrawRun(const DD_BATCH_CMD* lpCmds, int n) {
  QUAD_LIST quads(n, [&](DD_VERTEX* v, int j) { SetBlitQuad(v, lpCmds[j]); });
  const DD_BATCH_CMD& c = lpCmds[0];
  if (!DDBeginScene() || !DDSetRenderTarget(c.lpDest)) return false;
  for (int j = 0; j < n; ++j) ClearForCopy(lpCmds[j]);
  DDSetStageState(c.State);
  DDApplyStageStates(g_D3DContext->vStageStates, g_D3DContext->dwTextureFactor, c.lpSrc);
  quads.Draw();
  DDSetRenderTarget(g_D3DContext->lpDefaultTarget);
  return true;
}

bool SameRun(const DD_BATCH_CMD& a, const DD_BATCH_CMD& b) {
  return a.lpDest == b.lpDest && a.lpSrc == b.lpSrc && a.dwColor == b.dwColor &&
         a.dwTextureFactor == b.dwTextureFactor && a.nFlags == b.nFlags && a.State == b.State &&
         a.nReserved == b.nReserved;
}

void AddTextureOrder(DD_SURFACE* lpSD, int bWithPos, int nSrcX, int nSrcY) {
  DD_BATCH* lpBatch = CurrentBatch();
  if (!g_D3DContext || !lpBatch || !lpBatch->bOpen || !lpBatch->nSortMode) return;
  for (const DD_TEXTURE_ORDER& e : lpBatch->vTextureOrder)
    if (e.lpSD == lpSD && e.bWithPos == bWithPos && (!bWithPos || (e.nSrcX == nSrcX && e.nSrcY == nSrcY))) return;
  int nOffset = ((int)lpBatch->vTextureOrder.size() + 1) * kTextureOrderStep;
  lpBatch->vTextureOrder.push_back(DD_TEXTURE_ORDER{lpSD, bWithPos, nSrcX, nSrcY, nOffset});
}

// Software fill of a surface that is not a render target.
int SoftwareFill(DD_SURFACE* lpDest, int x, int y, int w, int h, DWORD dwColor) {
  bool b16 = DDIs16Bit(lpDest);
  if (!b16 && !DDIs32Bit(lpDest)) return 0;
  SURFACE_LOCK_CLASS lock;
  if (!lock.Lock(lpDest, g_ColorBits)) return 0;
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, lpDest->nWidth), y1 = std::min(y + h, lpDest->nHeight);
  WORD w16 = (WORD)g_DDLayout16.Pack((BYTE)(dwColor >> 16), (BYTE)(dwColor >> 8), (BYTE)dwColor,
                                     (BYTE)(dwColor >> 24));
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) {
      if (b16)
        *lock.Pixel16(px, py) = w16;
      else
        *lock.Pixel32(px, py) = dwColor;
    }
  return x0 < x1 && y0 < y1 ? 1 : 0;
}

// The rectangle of a render target set to the colour.
int ClearRect(DD_SURFACE* lpDest, int x, int y, int w, int h, DWORD dwColor) {
  if (!DDSetRenderTarget(lpDest)) return 0;
  D3DRECT rc = {x, y, x + w, y + h};
  g_D3DDevice->Clear(1, &rc, D3DCLEAR_TARGET, dwColor, 1.0f, 0);
  DDSetRenderTarget(g_D3DContext->lpDefaultTarget);
  return 1;
}

int DrawFillQuad(DD_SURFACE* lpDest, int x, int y, int w, int h, DWORD dwColor) {
  DD_VERTEX v[4];
  SetQuad(v, (float)x, (float)y, (float)w, (float)h, 0, 0, 0, 0, dwColor);
  if (!DDBeginScene() || !DDSetRenderTarget(lpDest)) return 0;
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetTexture(0, nullptr);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
  d->SetRenderState(D3DRS_TEXTUREFACTOR, dwColor);
  d->SetFVF(DD_FVF);
  d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(DD_VERTEX));
  DDSetRenderTarget(g_D3DContext->lpDefaultTarget);
  return 1;
}

// One group of queued fills with the same destination.
void DrawFillGroup(const DD_FILL* lpFills, int n) {
  QUAD_LIST quads(n, [&](DD_VERTEX* v, int j) {
    const DD_FILL& f = lpFills[j];
    SetQuad(v, (float)f.x, (float)f.y, (float)f.w, (float)f.h, 0, 0, (float)f.w, (float)f.h, f.dwColor);
  });
  if (!DDBeginScene() || !DDSetRenderTarget(lpFills[0].lpDest)) return;
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  d->SetTexture(0, g_WorkSD.lpDT && lpFills[0].lpDest != &g_WorkSD ? g_WorkSD.lpDT->lpTexture : nullptr);
  quads.Draw();
  DDSetRenderTarget(g_D3DContext->lpDefaultTarget);
}

}  // namespace

int DDClipBlt(DD_SURFACE* lpDest, int* x, int* y, int* w, int* h, DD_SURFACE* lpSrc, int* lpSrcX, int* lpSrcY,
              int* lpSrcW, int* lpSrcH) {
  if (*w <= 0 || *h <= 0 || *lpSrcW == 0 || *lpSrcH == 0) return 0;
  const bool bPosW = *lpSrcW > 0, bPosH = *lpSrcH > 0;
  if (*lpSrcW == *w && *lpSrcH == *h) {
    int l = std::max(*lpSrcX, 0), t = std::max(*lpSrcY, 0);
    int r = std::min(*lpSrcX + *lpSrcW, lpSrc->nWidth), b = std::min(*lpSrcY + *lpSrcH, lpSrc->nHeight);
    if (*x < 0) {
      l -= *x;
      *x = 0;
    } else if (*x + (r - l) > lpDest->nWidth) {
      r = l + lpDest->nWidth - *x;
    }
    if (*y < 0) {
      t -= *y;
      *y = 0;
    } else if (*y + (b - t) > lpDest->nHeight) {
      b = t + lpDest->nHeight - *y;
    }
    *lpSrcX = l;
    *lpSrcY = t;
    *w = *lpSrcW = r - l;
    *h = *lpSrcH = b - t;
  } else {
    // Only the source is clamped; the destination is left to Direct3D's clipping.
    int l = bPosW ? *lpSrcX : *lpSrcX + *lpSrcW, r = bPosW ? *lpSrcX + *lpSrcW : *lpSrcX;
    int t = bPosH ? *lpSrcY : *lpSrcY + *lpSrcH, b = bPosH ? *lpSrcY + *lpSrcH : *lpSrcY;
    int nOldW = r - l, nOldH = b - t;
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, lpSrc->nWidth);
    b = std::min(b, lpSrc->nHeight);
    *w = nOldW ? (int)((long long)*w * (r - l) / nOldW) : 0;
    *h = nOldH ? (int)((long long)*h * (b - t) / nOldH) : 0;
    *lpSrcX = bPosW ? l : r;
    *lpSrcW = bPosW ? r - l : l - r;
    *lpSrcY = bPosH ? t : b;
    *lpSrcH = bPosH ? b - t : t - b;
  }
  return (*lpSrcW > 0) == bPosW && (*lpSrcH > 0) == bPosH && *lpSrcW != 0 && *lpSrcH != 0 && *w > 0 && *h > 0;
}

int DDBlt(DD_SURFACE* lpDest, int x, int y, int w, int h, DD_SURFACE* lpSrc, int nSrcX, int nSrcY, int nFlags) {
  return DDBltStretch(lpDest, x, y, w, h, lpSrc, nSrcX, nSrcY, w, h, nFlags);
}

int DDBltStretch(DD_SURFACE* lpDest, int x, int y, int w, int h, DD_SURFACE* lpSrc, int nSrcX, int nSrcY,
                 int nSrcW, int nSrcH, int nFlags) {
  if (!g_D3DContext || !lpDest || !lpSrc) return 0;
  if (lpSrc->lpMirrorSrc) {
    // A mirror view draws each cell of its source flipped.
    int c = lpSrc->nMirrorWidth;
    if (c > 0) {
      if (nSrcW == c) {
        nSrcX += c;
        nSrcW = -c;
      } else if (nSrcW > 0 && nSrcW < c) {
        nSrcX = nSrcX - 2 * (nSrcX % c) + c;
        nSrcW = -nSrcW;
      }
    }
    int ch = lpSrc->nMirrorHeight;
    if (ch > 0) {
      if (nSrcH == ch) {
        nSrcY += ch;
        nSrcH = -ch;
      } else if (nSrcH > 0 && nSrcH < ch) {
        nSrcY = nSrcY - 2 * (nSrcY % ch) + ch;
        nSrcH = -nSrcH;
      }
    }
  }
  lpDest = DDResolveMirror(lpDest);
  lpSrc = DDResolveMirror(lpSrc);
  DDMakeOnFirstUse(lpSrc);
  if (!lpDest->lpDT || !lpSrc->lpDT) return 0;
  if (!lpDest->lpDT->bRenderTarget || lpSrc->lpDT->nMemoryType == DTMEMORYTYPE_SYSTEM)
    return SoftwareBlt(lpDest, x, y, w, h, lpSrc, nSrcX, nSrcY, nSrcW, nSrcH, nFlags);
  DDMakeDrawable(lpSrc);
  if (!lpSrc->lpDT->lpTexture) return 0;
  if (!DDClipBlt(lpDest, &x, &y, &w, &h, lpSrc, &nSrcX, &nSrcY, &nSrcW, &nSrcH)) return 0;

  DD_BATCH_CMD c = {};
  c.lpDest = lpDest;
  c.lpSrc = lpSrc;
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  c.nSrcX = nSrcX;
  c.nSrcY = nSrcY;
  c.nSrcW = nSrcW;
  c.nSrcH = nSrcH;
  c.nFlags = nFlags;
  c.dwColor = g_D3DContext->dwDrawColor;
  c.dwTextureFactor = g_D3DContext->dwTextureFactor;
  c.State = g_D3DContext->vStageStates[0];
  DD_BATCH* lpBatch = CurrentBatch();
  if (lpBatch && lpBatch->bOpen) {
    RecordCommand(lpBatch, c);
    return 1;
  }

  DD_VERTEX v[4];
  SetBlitQuad(v, c);
  if (!DDBeginScene() || !DDSetRenderTarget(lpDest)) return 0;
  ClearForCopy(c);
  DDApplyStageStates(g_D3DContext->vStageStates, g_D3DContext->dwTextureFactor, lpSrc);
  g_D3DDevice->SetFVF(DD_FVF);
  g_D3DDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(DD_VERTEX));
  DDSetRenderTarget(g_D3DContext->lpDefaultTarget);
  return 1;
}

int DDBltStretchEx(DD_SURFACE* lpDest, int x, int y, int w, int h, DD_SURFACE* lpSrc, int nSrcX, int nSrcY,
                   int nSrcW, int nSrcH, int nFlags, const DD_EFFECT* lpEffect) {
  if (!g_D3DContext) return 0;
  DDSetDrawColor(lpEffect->dwColor);
  DDSetStageState(lpEffect->State);
  int n = DDBltStretch(lpDest, x, y, w, h, lpSrc, nSrcX, nSrcY, nSrcW, nSrcH, nFlags);
  DDResetDrawColor();
  DDResetRenderState();
  return n;
}

int DDBltEx(DD_SURFACE* lpDest, int x, int y, int w, int h, DD_SURFACE* lpSrc, int nSrcX, int nSrcY, int nFlags,
            const DD_EFFECT* lpEffect) {
  return DDBltStretchEx(lpDest, x, y, w, h, lpSrc, nSrcX, nSrcY, w, h, nFlags, lpEffect);
}

int DDFillRect(DD_SURFACE* lpDest, int x, int y, int w, int h, DWORD dwColor) {
  if (!g_D3DContext || !lpDest) return 0;
  lpDest = DDResolveMirror(lpDest);
  DD_TEXTURE* lpDT = lpDest->lpDT;
  if (!lpDT) return 0;
  if (!lpDT->bRenderTarget) return SoftwareFill(lpDest, x, y, w, h, dwColor);
  if (lpDT->bColorKey && dwColor == g_D3DContext->dwColorKey)
    return ClearRect(lpDest, x, y, w, h, g_D3DContext->dwClearColor);
  // An opaque colour replaces what it covers, as a blended quad would: a clear is
  // far cheaper than drawing the quad.
  if ((dwColor >> 24) == 0xFF && w > 0 && h > 0 && !s_bFillBatch) return ClearRect(lpDest, x, y, w, h, dwColor);
  if (s_bFillBatch) {
    s_FillQueue.push_back(DD_FILL{lpDest, x, y, w, h, dwColor});
    return 1;
  }
  return DrawFillQuad(lpDest, x, y, w, h, dwColor);
}

int DDClear(DD_SURFACE* lpDest, DWORD dwColor) {
  if (!lpDest) return 0;
  DD_SURFACE* lpSD = DDResolveMirror(lpDest);
  return DDFillRect(lpDest, 0, 0, lpSD->nWidth, lpSD->nHeight, dwColor);
}

int DDFillRectRGB(DD_SURFACE* lpDest, int x, int y, int w, int h, BYTE r, BYTE g, BYTE b) {
  return DDFillRect(lpDest, x, y, w, h, 0xFF000000 | (DWORD)r << 16 | (DWORD)g << 8 | b);
}

void DDBeginFillBatch() {
  s_bFillBatch = 1;
  s_FillQueue.clear();
}

void DDEndFillBatch() {
  if (g_D3DDevice) {
    size_t i = 0;
    while (i < s_FillQueue.size()) {
      size_t n = 1;
      while (i + n < s_FillQueue.size() && s_FillQueue[i + n].lpDest == s_FillQueue[i].lpDest) ++n;
      DrawFillGroup(&s_FillQueue[i], (int)n);
      i += n;
    }
  }
  s_FillQueue.clear();
  s_bFillBatch = 0;
}

void DDBeginBatch(int nSortMode) {
  if (!g_D3DContext || (int)s_BatchList.size() >= kMaxBatches) return;
  s_BatchList.emplace_back();
  s_BatchList.back().nSortMode = nSortMode;
}

void DDEndBatch() {
  DD_BATCH* lpBatch = CurrentBatch();
  if (!g_D3DContext || !lpBatch) return;
  std::vector<DD_BATCH_CMD> vCmds;
  vCmds.swap(lpBatch->vCmds);
  if (lpBatch->nSortMode)
    std::sort(vCmds.begin(), vCmds.end(), [](const DD_BATCH_CMD& a, const DD_BATCH_CMD& b) {
      return a.nKey != b.nKey ? a.nKey < b.nKey : a.nIndex < b.nIndex;
    });
  s_BatchList.pop_back();
  size_t i = 0;
  while (i < vCmds.size()) {
    size_t n = 1;
    while (i + n < vCmds.size() && SameRun(vCmds[i], vCmds[i + n])) ++n;
    // A run that cannot be drawn loses its first quad; the next run starts after it.
    if (!DrawRun(&vCmds[i], (int)n)) n = 1;
    i += n;
  }
}

void DDBatchUseTexture(DD_SURFACE* lpSD) { AddTextureOrder(lpSD, 0, 0, 0); }

void DDBatchUseTextureEx(DD_SURFACE* lpSD, int nSrcX, int nSrcY) { AddTextureOrder(lpSD, 1, nSrcX, nSrcY); }

void DDSetDrawColor(DWORD dwColor) {
  if (g_D3DContext) g_D3DContext->dwDrawColor = dwColor;
}

void DDResetDrawColor() { DDSetDrawColor(0xFFFFFFFF); }

void DDSetStageState(const DD_STAGE_STATE& state) {
  if (g_D3DContext) g_D3DContext->vStageStates.assign(1, state);
}

void DDResetRenderState() { DDSetStageState(g_DefaultStageState); }

void DDApplyStageStates(const std::vector<DD_STAGE_STATE>& vStates, DWORD dwTextureFactor, DD_SURFACE* lpSrc) {
  IDirect3DDevice9* d = g_D3DDevice;
  for (size_t i = 0; i < vStates.size(); ++i) {
    const DD_STAGE_STATE& s = vStates[i];
    DWORD nStage = (DWORD)i;
    d->SetTextureStageState(nStage, D3DTSS_COLOROP, s.nColorOp);
    d->SetTextureStageState(nStage, D3DTSS_COLORARG1, s.nColorArg1);
    d->SetTextureStageState(nStage, D3DTSS_COLORARG2, s.nColorArg2);
    d->SetTextureStageState(nStage, D3DTSS_ALPHAOP, s.nAlphaOp);
    d->SetTextureStageState(nStage, D3DTSS_ALPHAARG1, s.nAlphaArg1);
    d->SetTextureStageState(nStage, D3DTSS_ALPHAARG2, s.nAlphaArg2);
    if (s.nColorArg1 == D3DTA_TFACTOR || s.nColorArg2 == D3DTA_TFACTOR)
      d->SetRenderState(D3DRS_TEXTUREFACTOR, dwTextureFactor);
    d->SetTexture(nStage, lpSrc && lpSrc->lpDT ? lpSrc->lpDT->lpTexture : nullptr);
  }
}

void DDSetQuad(DD_VERTEX* v, float x, float y, float w, float h, float u0, float v0, float u1, float v1,
               DWORD dwColor) {
  SetQuad(v, x, y, w, h, u0, v0, u1, v1, dwColor);
}

void DDDrawDebugText(DD_SURFACE* lpDest, int x, int y, int nCellWidth, int nCellHeight, DD_SURFACE* lpFont,
                     const char* lpText) {
  DDBeginBatch(0);
  int nCol = 0;
  for (const unsigned char* p = (const unsigned char*)lpText; *p; ++p) {
    unsigned c = *p;
    if (c == '\n') {
      nCol = 0;
      y += nCellHeight;
      continue;
    }
    int nRow = (int)(c >> 4);
    if (c >= 0xA6 && c <= 0xBF)
      nRow -= 10;
    else if (c >= 0xC0 && c <= 0xDD)
      nRow -= 4;
    DDBlt(lpDest, x + nCol, y, nCellWidth, nCellHeight, lpFont, (int)(c & 15) * nCellWidth, nRow * nCellHeight,
          DDBLT_TRANS);
    nCol += nCellWidth;
    if (nCol >= g_DDScreenWidth) {
      nCol = 0;
      y += nCellHeight;
    }
  }
  DDEndBatch();
}

void DDPrintfDebugText(DD_SURFACE* lpDest, int x, int y, int nCellWidth, int nCellHeight, DD_SURFACE* lpFont,
                       const char* lpFormat, ...) {
  char buf[1024];
  va_list args;
  va_start(args, lpFormat);
  FormatTextCut(buf, sizeof(buf), lpFormat, args);
  va_end(args);
  DDDrawDebugText(lpDest, x, y, nCellWidth, nCellHeight, lpFont, buf);
}
