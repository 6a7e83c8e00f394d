// The running party. Only the window colour that the drawing library reads is here
// so far; the rest of the play-through state joins it with the game scenes.
#pragma once

class cParty {
 public:
  int m_nWindowColor = 0;    // hue shift of the window skin, 0 to 359
  int m_nWindowBright = 0;   // value shift, -255 to 255
  int m_nWindowAlpha = 160;  // opacity of the window skin, 0 to 255
};

extern cParty g_Party;
