// A music file read through its handle as a decoder's source, so that memory does
// not grow with the file. The handle is shared for reading, writing and removal:
// the editor may replace a file that plays. The file is outside input, and may
// change while it is open: its size is asked again at each seek, a seek past its
// end fails, and a read past its end gives 0.
#pragma once
#include "audio/vox/oggdecode.h"

// The plain file at lpPath (no folder, link or device) opened as a source, which
// closes the handle when it is deleted; null when it cannot be had so, or is
// empty or larger than a source's offsets reach.
cOggSource* OpenOggFile(const char* lpPath);
