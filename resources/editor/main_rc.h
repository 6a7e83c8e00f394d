// Stage editor window and its commands.
#pragma once

#define IDD_MAIN 134
#define IDM_TESTPLAY 40049           // menu
#define IDM_TESTPLAY_TOOL 40006      // tool bar
#define IDM_TESTPLAY_KEY 40108       // F5, Ctrl+T
#define IDM_TESTPLAY_SETTINGS 40136  // menu: the test-play settings dialog
