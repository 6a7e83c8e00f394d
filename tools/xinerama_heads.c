/* Stands in for libXinerama under Xvfb, which cannot place its screens side by side:
   Wine reads its monitors from the heads SKARN_SCREEN_HEADS lists, such as
   "1024x768+0+0,800x600+1024+100" (width x height, left and top with their signs,
   the primary first). The places are the desktop's, where Wine puts the primary
   at 0, 0: a head left of or above it has a negative left or top, as
   "800x600-800+100". The heads are shifted together onto the X screen, which
   starts at 0, 0. Built by cmake/hosthelpers.cmake and put on LD_LIBRARY_PATH by tools/xvfb.sh; the server
   runs without RandR, so that Wine asks Xinerama. */
#include <stdio.h>
#include <stdlib.h>

typedef struct {
  int screen_number;
  short x_org, y_org, width, height;
} XineramaScreenInfo;

int XineramaQueryExtension(void* lpDisplay, int* lpEvent, int* lpError) {
  (void)lpDisplay;
  *lpEvent = *lpError = 0;
  return 1;
}

int XineramaQueryVersion(void* lpDisplay, int* lpMajor, int* lpMinor) {
  (void)lpDisplay;
  *lpMajor = *lpMinor = 1;
  return 1;
}

int XineramaIsActive(void* lpDisplay) {
  (void)lpDisplay;
  return 1;
}

XineramaScreenInfo* XineramaQueryScreens(void* lpDisplay, int* lpCount) {
  enum { MAX_HEADS = 8 };
  const char* p = getenv("SKARN_SCREEN_HEADS");
  XineramaScreenInfo* lpHeads = calloc(MAX_HEADS, sizeof(*lpHeads));
  int n = 0, w, h, x, y, nUsed, nLeft = 0, nTop = 0;
  (void)lpDisplay;
  while (lpHeads && p && n < MAX_HEADS && sscanf(p, "%dx%d%d%d%n", &w, &h, &x, &y, &nUsed) == 4) {
    lpHeads[n].screen_number = n;
    lpHeads[n].x_org = (short)x;
    lpHeads[n].y_org = (short)y;
    lpHeads[n].width = (short)w;
    lpHeads[n].height = (short)h;
    if (x < nLeft) nLeft = x;
    if (y < nTop) nTop = y;
    ++n;
    p += nUsed;
    if (*p++ != ',') break;
  }
  for (int i = 0; i < n; ++i) {
    lpHeads[i].x_org = (short)(lpHeads[i].x_org - nLeft);
    lpHeads[i].y_org = (short)(lpHeads[i].y_org - nTop);
  }
  *lpCount = n;
  return lpHeads;
}
