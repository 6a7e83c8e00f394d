// First-run battle-mode question.
#pragma once

#define IDD_BATTLEMODE 233
#define IDC_BATTLEMODE_PICTURE 110
#define IDC_BATTLEMODE_OK 1006
#define IDC_BATTLEMODE_LABEL 1093
#define IDC_BATTLEMODE_COMBO 1382
