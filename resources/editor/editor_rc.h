// Ids the whole editor shares: the program's icon and frame menu, and the scroll
// bars of every dialog that scrolls a drawing area.
#pragma once

#define IDI_EDITOR 30000
#define IDR_EDITOR_MENU 104
#define IDC_DLG_HSCROLL 1196
#define IDC_DLG_VSCROLL 1197
