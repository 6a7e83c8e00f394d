// The display and Direct3D part of the system report.
//
// Stand-in until the drawing library is built: it writes nothing.
#pragma once

int WriteDisplayReport(int bFormats);
