// A new file at a name, proven from the opened entry rather than from the name,
// which a link can carry elsewhere: what stands there is opened without following
// links (where the system can), and its attributes, its count of names and its
// final path (its folder's own final path followed by its name) are compared.
#pragma once
#include <windows.h>

// An empty lone file at lpPath, opened for writing: made new, or the
// plain file of that folder with no other name standing there emptied; anything
// else there (a link, a folder, a hard link) is never written through: a new file
// made beside it takes its name when that replaces the entry itself (*lpReplaced
// then 1). INVALID_HANDLE_VALUE when the name cannot be had so.
HANDLE CreateFreshFile(const char* lpPath, int* lpReplaced);
