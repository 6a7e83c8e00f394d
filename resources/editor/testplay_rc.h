// Test-play settings dialog, and the frame window's timer that watches the game
// of a running test play.
#pragma once

#define IDD_TESTPLAY 232
#define IDC_TESTPLAY_OK 1006
#define IDC_TESTPLAY_CANCEL 1007
#define IDC_TESTPLAY_PICTURE 1075
#define IDC_TESTPLAY_BROWSE 1371
#define IDC_TESTPLAY_PATH 1372
#define IDC_TESTPLAY_AUTOFIND 1373
#define IDC_TESTPLAY_NOGROWTH 1374
#define IDC_TESTPLAY_NOSENSE 1375
#define IDC_TESTPLAY_SKILLLEVEL 1627
#define IDC_TESTPLAY_TRAINING 1628
#define IDC_TESTPLAY_SKILLLEARN 1659

#define IDT_TESTPLAY_WATCH 1
