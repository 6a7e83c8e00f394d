#include "game/engine/charatex.h"

#include <cstring>

#include "base/log.h"
#include "game/engine/thread.h"
#include "model/chara.h"
#include "model/globals.h"

VECTOR_CLASS<DD_SURFACE> g_ClassCharaTextures;
VECTOR_CLASS<SURFACE_SPEC> g_ClassCharaSpecs;

namespace {

const int kFirstSheetSlot = 12;
const int kFirstMaskSlot = 28;
const int kClassesPerSheet = 20;
const int kSheetCount = 8;
const int kRowHeight = 48;
const int kWorkWidth = 960;

SURFACE_SPEC BlankSpec(int nWidth, int bMirrorView) {
  SURFACE_SPEC spec = {};
  strcpy(spec.szFileName, "E");
  spec.bColorKey = 1;
  spec.bOptional = 1;
  spec.nWidth = nWidth;
  spec.nHeight = kRowHeight;
  spec.nMirrorWidth = bMirrorView ? kRowHeight : 0;
  spec.bRecordOnly = bMirrorView;
  return spec;
}

bool CreateFromSpec(DD_SURFACE* lpSD, const SURFACE_SPEC& spec, int nClass) {
  if (DDCreateSurface(lpSD, spec.nWidth, spec.nHeight, spec.bColorKey, spec.bSysMemHint, spec.nMemoryType,
                      spec.bRecordOnly, 0))
    return true;
  ReportLogEc("キャラテクスチャの作成に失敗！ Class = %d", nClass);
  return false;
}

// Row r of sheet k in the class's colours: only the parts the colour mask marks,
// or the whole row when the sheet has no mask.
void PaintClassRow(DD_SURFACE* lpBase, DD_SURFACE* lpWork, const cClass& cls, int k, int r) {
  DD_SURFACE* lpSheet = &g_DDSurfaceArray[kFirstSheetSlot + 2 * k];
  DD_SURFACE* lpMask = &g_DDSurfaceArray[kFirstMaskSlot + 2 * k];
  const int w = lpBase->nWidth;
  DDBltStretch(lpBase, 0, 0, w, kRowHeight, lpSheet, 0, r * kRowHeight, w, kRowHeight, DDBLT_COPY);
  if (DDHasPicture(lpMask)) {
    DDBltStretch(lpWork, 0, 0, w, kRowHeight, lpMask, 0, r * kRowHeight, w, kRowHeight, DDBLT_COPY);
    DDShiftHsvRect(lpWork, 0, 0, w, kRowHeight, cls.m_nHue, cls.m_nSaturation, cls.m_nBrightness);
    DDBltStretch(lpBase, 0, 0, w, kRowHeight, lpWork, 0, 0, w, kRowHeight, DDBLT_TRANS);
  } else {
    DDShiftHsvRect(lpBase, 0, 0, w, kRowHeight, cls.m_nHue, cls.m_nSaturation, cls.m_nBrightness);
  }
}

}  // namespace

void LinkCharaSheetPairs() {
  if (!g_DDSurfaceArray) return;
  for (int n = kFirstSheetSlot; n <= kFirstMaskSlot + 2 * (kSheetCount - 1); n += 2)
    g_DDSurfaceArray[n + 1].lpMirrorSrc = &g_DDSurfaceArray[n];
}

namespace {

DD_SURFACE s_Work;  // the mask recoloured, between Begin and the last class

}  // namespace

void ReleaseClassCharaTextures() {
  for (DD_SURFACE& sd : g_ClassCharaTextures) DDReleaseSurface(&sd);
  DDReleaseSurface(&s_Work);
}

void BeginClassCharaTextures() {
  ReleaseClassCharaTextures();
  g_ClassCharaTextures.Clear();
  g_ClassCharaSpecs.Clear();
  if (!g_D3DContext || !g_DDSurfaceArray) return;
  // Room for every entry first: the registry and the mirror views point into the vector.
  const int nClasses = g_ClassList.Size();
  g_ClassCharaTextures.m_v.reserve(2 * nClasses);
  g_ClassCharaSpecs.m_v.reserve(2 * nClasses);
  if (nClasses && !DDCreateSurface(&s_Work, kWorkWidth, kRowHeight, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0))
    ReportLogEc("sd_ColorWork err");
}

namespace {

// After the last class: the work surface goes, and the sheets and masks keep only
// their records until a reset has them drawn again.
void EndClassCharaTextures() {
  DDReleaseSurface(&s_Work);
  for (int n = kFirstSheetSlot; n <= kFirstMaskSlot + 2 * (kSheetCount - 1); n += 2)
    DDReleaseToFirstUse(&g_DDSurfaceArray[n]);
}

}  // namespace

void BuildClassCharaTextures() {
  BeginClassCharaTextures();
  for (int c = 0; c < g_ClassList.Size(); ++c) {
    BuildClassCharaTexture(c);
    MarkWorkerProgress();
  }
}

namespace {

// Class c's texture and its view at entries 2c and 2c + 1.
void PaintClass(int c) {
  const cClass& cls = g_ClassList[c];
  const int g = cls.m_nGraphic;
  // A graphic number past the eight sheets gets a transparent texture of sheet 1's width.
  const bool bValid = g >= 0 && g < kSheetCount * kClassesPerSheet;
  if (!bValid) ReportLogEc("キャラ画像番号が不正です！ Class = %d Graphic = %d", c, g);
  const int k = bValid ? g / kClassesPerSheet : 0;
  const int r = bValid ? g % kClassesPerSheet : 0;
  const int nWidth = g_DDSurfaceArray[kFirstSheetSlot + 2 * k].nWidth;

  g_ClassCharaTextures.m_v.emplace_back();
  g_ClassCharaTextures.m_v.emplace_back();
  g_ClassCharaSpecs.PushBack(BlankSpec(nWidth, 0));
  g_ClassCharaSpecs.PushBack(BlankSpec(nWidth, 1));
  DD_SURFACE* lpBase = &g_ClassCharaTextures.m_v[2 * c];
  DD_SURFACE* lpView = &g_ClassCharaTextures.m_v[2 * c + 1];
  CreateFromSpec(lpView, g_ClassCharaSpecs[2 * c + 1], c);
  if (!CreateFromSpec(lpBase, g_ClassCharaSpecs[2 * c], c)) return;
  if (bValid)
    PaintClassRow(lpBase, &s_Work, cls, k, r);
  else
    DDClear(lpBase, g_D3DContext->dwColorKey);  // fully transparent: the figure shows nothing
  lpView->lpMirrorSrc = lpBase;
  lpView->nMirrorWidth = kRowHeight;
}

}  // namespace

void BuildClassCharaTexture(int c) {
  // Classes come in order, each once, into the room Begin made for them all.
  if (!g_D3DContext || !g_DDSurfaceArray || c < 0 || c >= g_ClassList.Size() ||
      c != g_ClassCharaTextures.Size() / 2 || 2 * c + 2 > (int)g_ClassCharaTextures.m_v.capacity())
    return;
  PaintClass(c);
  if (c == g_ClassList.Size() - 1) EndClassCharaTextures();
}

int RestoreClassCharaTextures() {
  // A project without classes has no textures to look at.
  if (g_ClassCharaTextures.Size() == 0 || !g_ClassCharaTextures[0].bContentsLost) return 0;
  BuildClassCharaTextures();
  for (DD_SURFACE& sd : g_ClassCharaTextures) sd.bContentsLost = 0;
  return 1;
}
