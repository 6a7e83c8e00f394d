// Map-chip palette of the stage editor.
#pragma once
#include "editor_rc.h"

#define IDD_CHIP 103
#define IDC_CHIP_TOOLBAR 137
#define IDC_CHIP_PICTURE 1075

// Pen tools of the tool bar, in tool order.
#define IDM_PEN_NORMAL 40041
#define IDM_PEN_LINE 40047
#define IDM_PEN_RECT 40042
#define IDM_PEN_FILL 40043
