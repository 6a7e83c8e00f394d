// Message codes and the message windows of events; the message action.
#include "game/map/eventmsg.h"

#include <algorithm>

#include "base/util.h"
#include "game/engine/app.h"
#include "game/engine/font.h"
#include "game/map/mapscene.h"
#include "game/scenes/party.h"
#include "game/map/eventrun.h"
#include "model/event.h"

const char* const g_EventKeywords[EVENT_KEYWORD_COUNT + 1] = {
    "BEFORE", "CHANGE", "INC", "AFTER", "SKILL", "CHARA", "LEADER", "TARGET",
    "ACTCHARA", "BTLFRIEND", "BTLENEMY", "TURN", "",
};

namespace {

enum {
  FIXED_WIDTH = 482,
  FIXED_HEIGHT = 66,
  MAX_VARIABLE = 999,
  SE_MESSAGE = 13,
  // Parameters of the message action.
  MP_POSITION = 0,
  MP_COL = 1,
  MP_ROW = 2,
  MP_OFFSET_X = 3,
  MP_OFFSET_Y = 4,
  MP_FIXED = 6,
  MP_MODE = 7,
  MP_TIME = 8,
  MP_HELP = 9,
  MP_WINDOW = 10,
  MP_WIDTH = 11,
  MP_REFRESH = 12,
  MP_HAS_ID = 13,
  MP_ID = 14,
  MP_ERASE = 15,
  MP_PICTURE = 16,
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "#C" code at s[i]: its length and the shown value; 0 when it shows nothing.
size_t ReadVariableCode(const std::string& s, size_t i, std::string* lpShown) {
  size_t p = i + 2;
  int nNumber = 0;
  for (; p < s.size() && IsDigit(s[p]); ++p)
    if (nNumber <= MAX_VARIABLE) nNumber = nNumber * 10 + (s[p] - '0');
  int nWidth = 0, bZero = 0, bPlus = 0;
  if (p < s.size() && s[p] == '_')
    for (++p; p < s.size() && (IsDigit(s[p]) || IsLetter(s[p])); ++p) {
      char c = s[p];
      if (IsDigit(c)) nWidth = c - '0';
      if (c == 'Z' || c == 'z') bZero = 1;
      if (c == 'P' || c == 'p') bPlus = 1;
    }
  if (p < s.size() && s[p] == '.') ++p;
  if (nNumber < 1 || nNumber > MAX_VARIABLE) return 0;
  int nValue = nNumber < g_Party.m_GVal.Size() ? g_Party.m_GVal[nNumber] : 0;
  FormatInt(lpShown, nValue, nWidth, bZero, bPlus);
  return p - i;
}

// Keyword code at s[i]: its length and the slot's text; 0 when the name is no keyword.
size_t ReadKeywordCode(const std::string& s, size_t i, std::string* lpShown) {
  size_t p = i + 1;
  while (p < s.size() && IsLetter(s[p])) ++p;
  std::string strName = s.substr(i + 1, p - i - 1);
  if (p < s.size() && s[p] == '.') ++p;
  for (int n = 0; g_EventKeywords[n][0]; ++n) {
    if (lstrcmpiA(strName.c_str(), g_EventKeywords[n]) != 0) continue;
    lpShown->clear();
    if (n < g_Party.m_Texts.Size()) *lpShown = g_Party.m_Texts[n];
    return p - i;
  }
  return 0;
}

// What a window of nCols characters and nLines lines shows of a text: its first
// lines, each cut after the characters that fit (a symbol code counts one, as the
// font draws it).
std::string FitText(const std::string& strText, int nCols, int nLines) {
  std::string strShown;
  size_t nStart = 0;
  for (int nLine = 0; nLine < nLines; ++nLine) {
    size_t nEnd = std::min(strText.find('\n', nStart), strText.size());
    std::string strLine = strText.substr(nStart, nEnd - nStart);
    size_t nFit = 0;
    for (size_t i = 0; i < strLine.size();) {
      i += IsDbcsPair(strLine.c_str() + i) ? 2 : 1;
      if (CountTextChars(strLine.substr(0, i).c_str()) > nCols) break;
      nFit = i;
    }
    if (nLine > 0) strShown += '\n';
    strShown += strLine.substr(0, nFit);
    if (nEnd >= strText.size()) break;
    nStart = nEnd + 1;
  }
  return strShown;
}

}  // namespace

void ExpandMessageCodes(std::string* lpText) {
  std::string& s = *lpText;
  size_t i = 0;
  while (i < s.size()) {
    if (IsDbcsPair(s.c_str() + i)) {
      i += 2;
      continue;
    }
    if (s[i] != '#' || i + 1 >= s.size()) {
      ++i;
      continue;
    }
    std::string strShown;
    size_t nLen = 0;
    char c = s[i + 1];
    if ((c == 'C' || c == 'c') && i + 2 < s.size() && IsDigit(s[i + 2]))
      nLen = ReadVariableCode(s, i, &strShown);
    else if (IsLetter(c))
      nLen = ReadKeywordCode(s, i, &strShown);
    if (nLen == 0) {
      ++i;
      continue;
    }
    s.replace(i, nLen, strShown);
    i += strShown.size();
  }
}

void ResetStageTexts() {
  for (std::string& s : g_Party.m_Texts) s.clear();
  g_Party.UpdateLeaderName();
}

void MeasureMessage(int nWidthMode, const std::string& strText, int* lpWidth, int* lpHeight) {
  if (nWidthMode == 1) {
    *lpWidth = FIXED_WIDTH;
    *lpHeight = FIXED_HEIGHT;
    return;
  }
  // Text is laid out on the font's cell grid, so the grid gives the drawn size.
  g_MainFont.MeasureTextFixed(strText.c_str(), lpWidth, lpHeight);
  *lpWidth += 2;
  *lpHeight += 2;
}

cEventMessage::cEventMessage(const cEventAct& act) { Setup(act); }

void cEventMessage::Reset(const cEventAct& act) { Setup(act); }

void cEventMessage::Setup(const cEventAct& act) {
  const VECTOR_CLASS<int>& P = act.m_Params;
  m_strSource = act.m_Texts.Size() > 0 ? act.m_Texts[0] : std::string();
  m_strText = m_strSource;
  m_Place = cEventPlace();
  m_Place.m_nPosition = P[MP_POSITION];
  m_Place.m_nCol = P[MP_COL];
  m_Place.m_nRow = P[MP_ROW];
  m_Place.m_nOffsetX = P[MP_OFFSET_X];
  m_Place.m_nOffsetY = P[MP_OFFSET_Y];
  m_Place.m_bFixed = P[MP_FIXED];
  m_nMode = P[MP_MODE];
  m_nFramesLeft = EventFrames(P[MP_TIME]);
  m_bAutoRefresh = P[MP_REFRESH];
  m_bWindow = P[MP_WINDOW];
  m_nWidthMode = P[MP_WIDTH];
  m_bHasId = P[MP_HAS_ID];
  m_nId = P[MP_ID];
  m_pPicture = nullptr;
  ExpandMessageCodes(&m_strText);
  MeasureMessage(m_nWidthMode, m_strText, &m_nWidth, &m_nHeight);
  m_bKeyClose = m_nMode != 1;
  m_bHelpToggle = m_nMode == 1 ? P[MP_HELP] : 0;
}

// The text is drawn straight onto the screen over its window, as every menu's
// text is: a surface of its own, cleared to the colour key, would lose the
// smoothed edges of the glyphs to the key and show them dim and speckled.
void cEventMessage::Draw(DD_SURFACE* lpDest, int nViewX, int nViewY) {
  if (IsHidden()) return;
  if (m_bAutoRefresh) {
    std::string strText = m_strSource;
    ExpandMessageCodes(&strText);
    if (strText != m_strText) {
      m_strText = strText;
      MeasureMessage(m_nWidthMode, m_strText, &m_nWidth, &m_nHeight);
    }
  }
  int x = 0, y = 0;
  GetPosition(nViewX, nViewY, &x, &y);
  if (m_strText.empty()) return;
  if (m_bWindow) g_MainFont.DrawWindow(lpDest, x + 1, y + 1, m_nWidth - 2, m_nHeight - 2);
  // The fixed window shows no more of the text than it holds.
  if (m_nWidthMode == 1 && g_MainFont.m_nCellWidth > 0 && g_MainFont.m_nLineHeight > 0) {
    std::string strShown = FitText(m_strText, (m_nWidth - 2) / g_MainFont.m_nCellWidth,
                                   (m_nHeight - 2) / g_MainFont.m_nLineHeight);
    g_MainFont.DrawText(lpDest, x + 1, y + 1, strShown.c_str(), 0);
    return;
  }
  g_MainFont.DrawText(lpDest, x + 1, y + 1, m_strText.c_str(), 0);
}

// ---------------------------------------------------------------------------
// The message action

void cMapScene::RemoveMessage(int n) { EraseEventItem(&m_Messages, n, &m_Pictures, &cEventPicture::m_pMessage); }

bool cMapScene::OpenMessage() {
  const cEventAct& act = *m_pAct;
  const VECTOR_CLASS<int>& P = act.m_Params;
  int nIndex = m_Messages.Size();
  bool bReused = false;
  int nOld = P[MP_HAS_ID] ? FindEventItem(m_Messages, P[MP_ID]) : -1;
  if (nOld < 0 && P[MP_ERASE]) return false;
  if (nOld >= 0) {
    cEventMessage& old = m_Messages.At(nOld);
    if (old.m_pPicture) RemovePicture(FindEventItem(m_Pictures, 0, old.m_pPicture));
    if (P[MP_ERASE]) {
      RemoveMessage(nOld);
      return false;
    }
    std::string strText = act.m_Texts.Size() > 0 ? act.m_Texts[0] : std::string();
    ExpandMessageCodes(&strText);
    int w = 0, h = 0;
    MeasureMessage(P[MP_WIDTH], strText, &w, &h);
    if (w == old.m_nWidth && h == old.m_nHeight) {
      old.Reset(act);
      bReused = true;
    } else {
      RemoveMessage(nOld);
    }
    nIndex = nOld;
  }
  if (!bReused) m_Messages.emplace(std::next(m_Messages.begin(), nIndex), act);
  m_nCurMessage = nIndex;
  if (P[MP_MODE] == 0) QueueOrPlaySe(SE_MESSAGE);
  if (!P[MP_PICTURE]) return true;
  cEventPicture& pic = m_Pictures.emplace_back();
  cEventMessage& msg = m_Messages.At(nIndex);
  if (!pic.Setup(P, g_MessagePictureParams, &msg, m_nViewX, m_nViewY)) {
    m_Pictures.pop_back();
    return true;
  }
  msg.m_pPicture = &pic;
  m_nCurPicture = m_Pictures.Size() - 1;
  return true;
}

int cMapScene::ActMessage() {
  if (m_nActStep == 0) {
    if (!OpenMessage()) return 1;
    m_nActStep = 1;
  }
  cEventMessage& msg = m_Messages.At(m_nCurMessage);
  int nStep = StepEventItem(m_pAct->m_Params[MP_MODE], &msg.m_nFramesLeft);
  if (nStep == EVENT_ITEM_WAIT) return 0;
  if (nStep == EVENT_ITEM_REMOVE) {
    if (msg.m_pPicture) RemovePicture(FindEventItem(m_Pictures, 0, msg.m_pPicture));
    RemoveMessage(m_nCurMessage);
  }
  return 1;
}

int cMapScene::StepEventItem(int nMode, int* lpFramesLeft) {
  if (nMode == 0) {
    if (!Decided()) {
      DrawMapPlain();
      return EVENT_ITEM_WAIT;
    }
    QueueOrPlaySe(SE_MESSAGE);
    return EVENT_ITEM_REMOVE;
  }
  if (nMode == 2) {
    if (--*lpFramesLeft >= 0) {
      DrawMapPlain();
      return EVENT_ITEM_WAIT;
    }
    return EVENT_ITEM_REMOVE;
  }
  DrawMapPlain();
  return EVENT_ITEM_KEEP;
}

void cMapScene::DrawEventItems() {
  for (cEventPicture& p : m_Pictures) p.Draw(&g_BackBufferSD, m_nViewX, m_nViewY);
  for (cEventMessage& m : m_Messages) m.Draw(&g_BackBufferSD, m_nViewX, m_nViewY);
}
