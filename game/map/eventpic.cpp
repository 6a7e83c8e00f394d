// Event pictures and the placing of event items; the picture action.
#include "game/map/eventpic.h"

#include "base/log.h"
#include "game/engine/framerate.h"
#include "game/map/eventmsg.h"
#include "game/map/mapscene.h"
#include "game/scenes/party.h"
#include "game/map/eventrun.h"
#include "model/chara.h"
#include "model/event.h"
#include "model/globals.h"

namespace {

enum {
  CELL = 32,
  SCREEN_W = 640,
  SCREEN_H = 480,
  SE_PICTURE = 13,
  // Parameters of the picture action.
  PA_PICTURE = 0,
  PA_HAS_ID = 1,
  PA_ID = 2,
  PA_ERASE = 3,
  PA_POSITION = 4,
  PA_COL = 5,
  PA_ROW = 6,
  PA_OFFSET_X = 7,
  PA_OFFSET_Y = 8,
  PA_MIRROR_H = 9,
  PA_MIRROR_V = 10,
  PA_ALPHA = 11,
  PA_KEEP_INSIDE = 12,
  PA_FIXED = 13,
  PA_SCALE = 14,
  PA_MODE = 15,
  PA_TIME = 16,
  PA_HELP = 17,
};

int ParamOr(const VECTOR_CLASS<int>& P, int n, int nDefault) { return n >= 0 ? P[n] : nDefault; }

const int kAnchors[9][2] = {{320, 240}, {160, 240}, {480, 240}, {320, 360}, {160, 360},
                            {480, 360}, {320, 120}, {160, 120}, {480, 120}};

}  // namespace

const PICTURE_PARAMS g_PictureActParams = {PA_PICTURE, PA_HAS_ID, PA_ID,       PA_POSITION, PA_COL,   PA_ROW,
                                           PA_OFFSET_X, PA_OFFSET_Y, PA_KEEP_INSIDE, PA_FIXED, PA_MIRROR_H, PA_MIRROR_V,
                                           PA_ALPHA,   PA_SCALE,  PA_MODE,     PA_TIME,     PA_HELP,  -1};
const PICTURE_PARAMS g_MessagePictureParams = {17, -1, -1, -1, -1, -1, 19, 20, -1, -1, 21, 22, 23, 25, 7, 8, 9, 18};

void cEventPlace::GetPosition(int w, int h, int nViewX, int nViewY, int* x, int* y) {
  int nX = 0, nY = 0;
  if (m_nPosition >= 0 && m_nPosition <= 8) {
    nX = kAnchors[m_nPosition][0] + m_nOffsetX - (w >> 1);
    nY = kAnchors[m_nPosition][1] + m_nOffsetY - (h >> 1);
  } else if (m_nPosition == 9 || m_nPosition == 10) {
    nX = m_nCol * CELL + m_nOffsetX;
    nY = m_nRow * CELL + m_nOffsetY;
    if (m_nPosition == 10) {
      nX -= nViewX * CELL;
      nY -= nViewY * CELL;
    }
  }
  if (m_nPosition == 10 && m_bFixed) {
    if (!m_bLatched) {
      m_bLatched = 1;
      m_nLatchX = nX;
      m_nLatchY = nY;
    }
    nX = m_nLatchX;
    nY = m_nLatchY;
  } else if (m_nPosition >= 0 && m_nPosition <= 9 && !m_bFixed) {
    if (!m_bLatched) {
      m_bLatched = 1;
      m_nLatchX = nX + nViewX * CELL;
      m_nLatchY = nY + nViewY * CELL;
    }
    nX = m_nLatchX - nViewX * CELL;
    nY = m_nLatchY - nViewY * CELL;
  }
  if (m_bKeepInside) {
    if (nX < 0)
      nX = 0;
    else if (nX + w >= SCREEN_W - 1)
      nX = SCREEN_W - w;
    if (nY < 0)
      nY = 0;
    else if (nY + h >= SCREEN_H - 1)
      nY = SCREEN_H - h;
  }
  *x = nX;
  *y = nY;
}

int EventFrames(int nTenths) { return nTenths * 6 * g_FrameRate / 60; }

bool cEventItem::IsHidden() const { return m_bHelpToggle && !g_Party.m_bSwitchA; }

bool cEventPicture::Setup(const VECTOR_CLASS<int>& P, const PICTURE_PARAMS& at, cEventMessage* lpMessage,
                          int nViewX, int nViewY) {
  m_nPicture = ParamOr(P, at.nPicture, 0);
  m_bHasId = ParamOr(P, at.nHasId, 0);
  m_nId = ParamOr(P, at.nId, 0);
  m_Place.m_nPosition = ParamOr(P, at.nPosition, 0);
  m_Place.m_nCol = ParamOr(P, at.nCol, 0);
  m_Place.m_nRow = ParamOr(P, at.nRow, 0);
  m_Place.m_nOffsetX = ParamOr(P, at.nOffsetX, 0);
  m_Place.m_nOffsetY = ParamOr(P, at.nOffsetY, 0);
  m_Place.m_bKeepInside = ParamOr(P, at.nKeepInside, 1);
  m_Place.m_bFixed = ParamOr(P, at.nFixed, 1);
  m_bMirrorH = ParamOr(P, at.nMirrorH, 0);
  m_bMirrorV = ParamOr(P, at.nMirrorV, 0);
  m_nAlpha = ParamOr(P, at.nAlpha, 255);
  m_nScale = ParamOr(P, at.nScale, 100);
  m_nMode = ParamOr(P, at.nMode, 0);
  m_bHelpToggle = ParamOr(P, at.nHelp, 0);
  int nTenths = ParamOr(P, at.nTime, 0), nPlace = ParamOr(P, at.nPlace, 0);
  m_bStretch = m_nScale != 100 || m_bMirrorH || m_bMirrorV;
  // The time counts in frames of the game's frame rate, as a message's does.
  m_nFramesLeft = EventFrames(nTenths);
  if (m_nMode != 1) m_bHelpToggle = 0;
  const char* lpFile = (unsigned)m_nPicture < (unsigned)g_Database.m_Pictures.Size()
                           ? g_Database.m_Pictures[m_nPicture].m_strPath.c_str()
                           : "";
  if (DDCreateSurfaceFromFile(&m_Surface, lpFile, 1, g_ColorBits, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0, 0, 0, 0) != 0) {
    // The picture is left out; the game goes on.
    ECSP("%s 読み込み失敗！", lpFile);
    ErrorBoxF("%s 読み込み失敗！", lpFile);
    return false;
  }
  m_nWidth = PercentOf(m_Surface.nWidth, m_nScale);
  m_nHeight = PercentOf(m_Surface.nHeight, m_nScale);
  if (m_nAlpha != 255) DDShiftHsv(&m_Surface, 0, 0, m_Surface.nWidth, m_Surface.nHeight, 0, 0, 0, m_nAlpha);
  m_pMessage = lpMessage;
  if (!lpMessage) return true;
  int mx = 0, my = 0;
  lpMessage->GetPosition(nViewX, nViewY, &mx, &my);
  int mw = lpMessage->m_nWidth, mh = lpMessage->m_nHeight, pw = m_nWidth, ph = m_nHeight;
  int cx = mx + (mw >> 1), cy = my + (mh >> 1);
  int nLeft = std::min(std::max(mx + mw / 4 - (pw >> 1), mx), cx - (pw >> 1));
  int nRight = std::max(std::min(mx + 3 * (mw / 4) - (pw >> 1), mx + mw - pw), cx - (pw >> 1));
  int x = 0, y = 0;
  switch (nPlace) {
    case 0: x = cx - (pw >> 1); y = my - ph; break;
    case 1: x = nLeft; y = my - ph; break;
    case 2: x = nRight; y = my - ph; break;
    case 3: x = cx - (pw >> 1); y = my + mh; break;
    case 4: x = nLeft; y = my + mh; break;
    case 5: x = nRight; y = my + mh; break;
    case 6: x = mx - pw; y = cy - (ph >> 1); break;
    case 7: x = mx + mw; y = cy - (ph >> 1); break;
    default: break;
  }
  m_Place.m_nPosition = 9;
  m_Place.m_nCol = 0;
  m_Place.m_nRow = 0;
  m_Place.m_nOffsetX += x;
  m_Place.m_nOffsetY += y;
  return true;
}

void cEventPicture::Draw(DD_SURFACE* lpDest, int nViewX, int nViewY) {
  if (IsHidden()) return;
  int x = 0, y = 0;
  m_Place.GetPosition(m_nWidth, m_nHeight, nViewX, nViewY, &x, &y);
  if (!m_bStretch) {
    DDBlt(lpDest, x, y, m_nWidth, m_nHeight, &m_Surface, 0, 0, DDBLT_TRANS);
    return;
  }
  int w = m_Surface.nWidth, h = m_Surface.nHeight;
  DDBltStretch(lpDest, x, y, m_nWidth, m_nHeight, &m_Surface, m_bMirrorH ? w : 0, m_bMirrorV ? h : 0,
               m_bMirrorH ? -w : w, m_bMirrorV ? -h : h, DDBLT_TRANS);
}

// ---------------------------------------------------------------------------
// The picture action

void cMapScene::RemovePicture(int n) { EraseEventItem(&m_Pictures, n, &m_Messages, &cEventMessage::m_pPicture); }

bool cMapScene::OpenPicture() {
  const VECTOR_CLASS<int>& P = m_pAct->m_Params;
  int nIndex = m_Pictures.Size();
  int nOld = P[PA_HAS_ID] ? FindEventItem(m_Pictures, P[PA_ID]) : -1;
  if (nOld < 0 && P[PA_ERASE]) return false;
  if (nOld >= 0) {
    RemovePicture(nOld);
    if (P[PA_ERASE]) return false;
    nIndex = nOld;
  }
  auto it = m_Pictures.emplace(std::next(m_Pictures.begin(), nIndex));
  if (!it->Setup(P, g_PictureActParams, nullptr, m_nViewX, m_nViewY)) {
    m_Pictures.erase(it);
    return false;
  }
  if (P[PA_MODE] == 0) QueueOrPlaySe(SE_PICTURE);
  m_nCurPicture = nIndex;
  return true;
}

int cMapScene::ActPicture() {
  if (m_nActStep == 0) {
    if (!OpenPicture()) return 1;
    m_nActStep = 1;
  }
  int nStep = StepEventItem(m_pAct->m_Params[PA_MODE], &m_Pictures.At(m_nCurPicture).m_nFramesLeft);
  if (nStep == EVENT_ITEM_WAIT) return 0;
  if (nStep == EVENT_ITEM_REMOVE) RemovePicture(m_nCurPicture);
  return 1;
}
