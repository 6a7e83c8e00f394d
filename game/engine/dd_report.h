// Display and Direct3D part of the report log, and the display driver's DDI version,
// both read through the DirectX diagnostics provider.
#pragma once
#include <cstdio>

// Appends the display block to the report log; 0 when the log cannot be opened.
int WriteDisplayReport(int bFormats);
// The Direct3D part: version, texture memory, each adapter, optionally the
// format-support table; 0 without a device or when COM cannot start.
int WriteDirect3DReport(FILE* fp, int bFormats);
// DDI version of the first display device: 9 on Windows 6.0 and later, 99999 when
// it cannot be found, 0 when COM cannot start.
int GetDdiVersion();
// Leading decimal digits of a DDI version text; none or 0 gives 99999.
int ParseDdiVersion(const char* lpText);
