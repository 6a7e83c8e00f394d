// The class portrait of a character: the first 48 x 48 cell of its class's
// recoloured character row (the mirrored view for the alternate image).
#include "game/engine/charatex.h"
#include "model/chara.h"

void cChara::DrawPortrait(DD_SURFACE* lpDest, int x, int y, int nSize, int bAlternate) {
  int n = m_nClass * 2 + (bAlternate ? 1 : 0);
  if (m_nClass < 0 || n >= g_ClassCharaTextures.Size()) return;
  int s = (nSize + 1) * 48;
  DDBltStretch(lpDest, x, y, s, s, &g_ClassCharaTextures[n], 0, 0, 48, 48, DDBLT_TRANS);
}
