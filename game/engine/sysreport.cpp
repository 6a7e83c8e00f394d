#include "game/engine/sysreport.h"

int WriteDisplayReport(int bFormats) { return 1; }
