// Face names of the game's fonts. The system data stores an index into this
// table, so its order is part of the meaning of the stored value; the editor's
// font choice and the game's fonts share it.
#pragma once

const int FONT_NAME_COUNT = 122;
const int FONT_NAME_DEFAULT = 60;  // "ＭＳ Ｐゴシック", the face the author is advised to use

// 122 names and the closing empty string.
extern const char* const g_FontNames[FONT_NAME_COUNT + 1];

// The face of a stored index; an index outside the table gives the default face.
const char* FontFaceName(int nIndex);
