// Display and Direct3D part of the report log, and the display driver's DDI version,
// both read through the DirectX diagnostics provider (game/engine/dxdiag.h).
#pragma once

// Appends the display block to the report log (the window mode, the colour depth
// and, when the provider answers, its DirectX version and the device's lines:
// texture memory, each adapter, with bFormats the format-support table); 0 when
// the log cannot be opened. The device is read at the call; the block keeps its
// place and is written once the provider's answer is there (game/engine/sysreport.h).
int WriteDisplayReport(int bFormats);

// DDI version of the first display device: 9 on Windows 6.0 and later, 99999 when
// it cannot be found, 0 when COM cannot start.
int GetDdiVersion();
// Leading decimal digits of a DDI version text; none or 0 gives 99999.
int ParseDdiVersion(const char* lpText);
