// A music file read through its handle as a decoder's source, so that memory does
// not grow with the file. The handle is shared for reading, writing and removal:
// the editor may replace a file that plays. The file is outside input, and may
// change while it is open: its size is asked again at each seek, a seek past its
// end fails, and a read past its end gives 0.
#pragma once
#include "audio/vox/oggdecode.h"

// The plain file at lpPath opened as a source, which closes the handle when it is
// deleted; null for a folder or a device, a link where the system opens it as
// itself (OpenEntry), a file that is empty or larger than a source's offsets
// reach, or one that cannot be opened.
cOggSource* OpenOggFile(const char* lpPath);
