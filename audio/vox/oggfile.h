// A music file read as a decoder's source: a tune of up to kWholeBytes (or the
// caller's bound) read whole
// and let go of at once, a larger one read as the decoder asks, so that memory
// does not grow with the file. Such a file is held open only while the decoder
// reads it (Rest closes it
// until the next read), shared for reading, writing and removal: an author's tool
// may replace the file (write a temporary and rename it over the tune) or remove
// it while the piece is loaded or plays, which Wine refuses for a file that is
// open. Each later open must find the same file (its volume and index): a file
// put in its place or gone fails the read, and the program takes the new file at
// its next load. The file is outside input, and may change while it plays: its
// size is asked again at each seek, a seek past its end fails, and a read past
// its end gives 0.
#pragma once
#include "audio/vox/oggdecode.h"

// The file at lpPath (a link to it followed, as any reader does) opened as a
// source; null, with the reason in *lplpReason (Shift-JIS), for a folder or a
// device, a file that is empty or larger than a source's offsets reach, or one
// that cannot be opened.
const long long kWholeBytes = 8 << 20;
cOggSource* OpenOggFile(const char* lpPath, const char** lplpReason, long long nWholeBytes = kWholeBytes);
