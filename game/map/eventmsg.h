// Message windows that events put on the map (action kind 1) and the codes of
// their texts.
//
// Codes: "#C" or "#c" with a variable number 1-999, "_" options (a digit the
// width, "z" zero fill, "p" a plus sign) and an optional "." show a common
// variable; "#" with a keyword of g_EventKeywords (any case) and an optional "."
// shows that party text slot. Other codes, and "#P" with a digit (an icon for the
// text drawer), stay as written.
#pragma once
#include <string>

#include "game/engine/dd.h"
#include "game/map/eventpic.h"

class cEventAct;

enum { EVENT_KEYWORD_COUNT = 12 };
// "BEFORE" … "TURN": keyword n shows party text slot n; "" ends the table.
extern const char* const g_EventKeywords[EVENT_KEYWORD_COUNT + 1];

// Replaces the codes in place; inserted texts are not scanned again.
void ExpandMessageCodes(std::string* lpText);

// When a stage starts, is cleared or is lost: every party text slot emptied, then
// TURN "1" and LEADER the leader's name.
void ResetStageTexts();

// The size of a message window: 482 x 66 for the fixed width (mode 1), else the
// text's size in the main font plus 2 in each direction.
void MeasureMessage(int nWidthMode, const std::string& strText, int* lpWidth, int* lpHeight);

class cEventMessage : public cEventItem {
 public:
  std::string m_strText;    // as shown, codes expanded
  std::string m_strSource;  // as written in the action
  int m_bAutoRefresh = 0;   // the codes are expanded again in every frame
  int m_bWindow = 0;        // the window skin behind the text
  int m_nWidthMode = 0;     // 0 fit the text, 1 fixed
  int m_bKeyClose = 0;
  cEventPicture* m_pPicture = nullptr;  // the attached picture

  cEventMessage() = default;
  // From the parameters of a message action (kind 1).
  explicit cEventMessage(const cEventAct& act);
  // The same, set up again in place (the new text has the window's size).
  void Reset(const cEventAct& act);

  void GetPosition(int nViewX, int nViewY, int* x, int* y) { m_Place.GetPosition(m_nWidth, m_nHeight, nViewX, nViewY, x, y); }
  void Draw(DD_SURFACE* lpDest, int nViewX, int nViewY);

 private:
  void Setup(const cEventAct& act);
};
