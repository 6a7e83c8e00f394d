// Stage editor window.
#pragma once

#define IDD_MAIN 134
