// Off-screen GDI bitmaps: a DIB section selected into its own memory DC, with an
// optional mask of the same size for transparent drawing (mask white = see-through).
//
// 24-bit images are top-down, blue, green, red per pixel, rows padded to 4 bytes.
// 32-bit images are bottom-up, blue, green, red, alpha per pixel. Files load into
// 24-bit images only: PNG through libpng, BMP of 8, 24 or 32 bits.
#pragma once
#include <windows.h>

// How an image is loaded. The name is a path relative to the project folder, "E"
// for a blank image of the given size, or a name with the extension "*", which is
// tried as .png and then as .bmp.
struct DIB_LOAD_INFO {
  char szName[MAX_PATH];
  int nBits;           // 24 for every image the programs load
  int bMask;           // build the transparency mask too
  int nMirrorWidth;    // cells turned in place; 0 = no mirroring along that axis
  int nMirrorHeight;
  int nWidth;          // size of the blank image "E"
  int nHeight;
  int bQuietIfMissing; // a "*" name whose files are both missing is no error
};

// Largest width or height of an image taken from a file; a larger one is refused
// before anything is built. The largest picture the programs draw, the background
// of a world map of 200 x 150 cells, is 6400 x 4800 pixels.
enum { DIB_MAX_SIDE = 8192 };

// The transparent colour of masks; the first three bytes are blue, green, red.
extern RGBQUAD g_TransparentColor;
void SetTransparentColor(BYTE r, BYTE g, BYTE b);

// Bytes before the first "\n" or the end.
int LineLength(const char* lpText);

class DIB_CLASS {
 public:
  DIB_CLASS();
  ~DIB_CLASS();
  DIB_CLASS(const DIB_CLASS&) = delete;
  DIB_CLASS& operator=(const DIB_CLASS&) = delete;

  // New white image (and a mask when asked); 0 when a section cannot be created.
  int Create(int nWidth, int nHeight, int nBits, int bMask);
  // 1 loaded; 0 failed, after a message box.
  int Load(const DIB_LOAD_INFO* lpInfo);
  int LoadFile(const char* lpName, int nBits, int bMask, int nMirrorWidth, int nMirrorHeight);
  int LoadPng(const char* lpPath, const DIB_LOAD_INFO* lpInfo, int bShowMissing);
  int LoadBmp(const char* lpPath, const DIB_LOAD_INFO* lpInfo, int bShowMissing);
  void Destroy();  // image, mask and the pen go; the font stays

  // Copies from the source; through its mask when it has one and bOpaque is 0.
  void Blt(int x, int y, int nWidth, int nHeight, DIB_CLASS* lpSrc, int nSrcX, int nSrcY, int bOpaque);
  void StretchBlt(int x, int y, int nWidth, int nHeight, DIB_CLASS* lpSrc, int nSrcX, int nSrcY, int nSrcWidth,
                  int nSrcHeight, int bOpaque);

  void SetFont(const char* lpFace, int nWidth, int nHeight);
  // One line per "\n", 20 pixels apart.
  void TextOut(int x, int y, const char* lpText, COLORREF crColor, int nBkMode);
  // White on a transparent background, formatted through 1024 bytes.
  void TextOutF(int x, int y, const char* lpFormat, ...) __attribute__((format(printf, 4, 5)));

  int SetPen(int nStyle, int nWidth, COLORREF crColor);
  void DeletePen();
  void Line(int x1, int y1, int x2, int y2);  // the end point is not drawn
  void FrameRect(int x, int y, int nWidth, int nHeight);
  void DrawGrid(int x, int y, int nWidth, int nHeight, int nCellWidth, int nCellHeight, COLORREF crColor);
  void Clear(COLORREF crColor);
  void ClearRGB(BYTE b, BYTE g, BYTE r);

  // Makes the mask anew from the pixels (the transparent colour, or black after a
  // PNG with alpha): for an image drawn into after it was made.
  void BuildMask();

  int Stride() const { return (int)(((long long)m_nBits * m_nWidth + 31) / 32 * 4); }  // bytes per row

  HDC m_hDC;
  HBITMAP m_hBitmap;
  HGDIOBJ m_hOldBitmap;
  BITMAP m_Bitmap;
  BYTE* m_lpBits;
  int m_nWidth;
  int m_nHeight;
  int m_nBits;
  HFONT m_hFont;
  int m_bHasAlpha;  // the last PNG loaded had an alpha channel
  HDC m_hMaskDC;
  HBITMAP m_hMaskBitmap;
  HGDIOBJ m_hOldMaskBitmap;
  BYTE* m_lpMaskBits;
  HPEN m_hPen;
  HGDIOBJ m_hOldPen;

 private:
  void Mirror(int nCellWidth, int nCellHeight);
};
