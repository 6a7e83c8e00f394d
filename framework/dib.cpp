#include "framework/dib.h"

#include <io.h>
#include <png.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "base/log.h"
#include "base/path.h"
#include "framework/pngread.h"

RGBQUAD g_TransparentColor = {0, 0, 0, 0};

void SetTransparentColor(BYTE r, BYTE g, BYTE b) {
  g_TransparentColor.rgbBlue = b;
  g_TransparentColor.rgbGreen = g;
  g_TransparentColor.rgbRed = r;
  g_TransparentColor.rgbReserved = 0;
}

int LineLength(const char* lpText) {
  int n = 0;
  while (lpText[n] && lpText[n] != '\n') ++n;
  return n;
}

namespace {

const char kMsgCannotRead[] = "%s が読み込めません！";
const char kMsgBadDepth[] =
    "%s (%dbit)の読み込みに失敗しました！\n8bit,24bit,32bit以外のカラーには対応していません。";

// A decoded PNG. The rows live in the target image (three channels) or in
// lpAlphaRows (four channels).
struct PNG_READ {
  FILE* fp;
  DIB_CLASS* lpDib;
  const DIB_LOAD_INFO* lpInfo;
  int nBits;            // channels x bit depth after the transforms
  int bCreateFailed;    // the target image could not be created, or was refused
  BYTE* lpAlphaRows;    // width x 4 bytes per row, blue, green, red, alpha
  png_bytep* lpRows;
};

long long FileBytes(FILE* fp) { return _filelengthi64(_fileno(fp)); }

// Grey to RGB, palettes and transparency chunks to RGB and alpha, 16-bit channels
// to 8, BGR order, screen gamma 2.2 against the file's gAMA (0.45455 without one).
void SetDibTransforms(png_structp png, png_infop info) {
  int nColorType = png_get_color_type(png, info);
  png_set_strip_16(png);
  if (nColorType == PNG_COLOR_TYPE_GRAY || nColorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_expand(png);
  png_set_bgr(png);
  // In libpng's fixed point (x 100000): its floating form takes a gamma of 128 or
  // more as already scaled.
  png_fixed_point nFileGamma = 0;
  if (!png_get_gAMA_fixed(png, info, &nFileGamma)) nFileGamma = 45455;
  png_set_gamma_fixed(png, 220000, nFileGamma);
}

// Decodes the file, whose signature was read, into the target image. 1 read; 0
// when libpng failed or the picture did not prove whole, the depth is not 8, 24 or
// 32 (nBits set), or the image could not be created or was refused (bCreateFailed
// set): a side that no image of the programs has, or image data too short for the
// rows.
int ReadPng(PNG_READ* lpRead) {
  PNG_READER_CLASS reader;
  int nOpen = reader.Open(lpRead->fp, SetDibTransforms, 1);
  png_structp png = reader.m_lpPng;
  png_infop info = reader.m_lpInfo;
  bool bTooLarge = nOpen == 0 && (png_get_image_width(png, info) > DIB_MAX_SIDE ||
                                  png_get_image_height(png, info) > DIB_MAX_SIDE);
  if (nOpen == PNG_OPEN_SHORT_DATA || bTooLarge) {
    lpRead->bCreateFailed = 1;
    return 0;
  }
  // The rows and chunks are proven before the image is made.
  if (nOpen != 0 || reader.Prove() != 0) return 0;

  int nWidth = (int)png_get_image_width(png, info);
  int nHeight = (int)png_get_image_height(png, info);
  int nChannels = png_get_channels(png, info);
  lpRead->nBits = nChannels * png_get_bit_depth(png, info);
  if (lpRead->nBits != 8 && lpRead->nBits != 24 && lpRead->nBits != 32) return 0;
  DIB_CLASS* lpDib = lpRead->lpDib;
  lpDib->m_bHasAlpha = lpRead->nBits == 32;
  // The copy below writes three bytes per pixel: only 24-bit targets take a file.
  if (lpRead->lpInfo->nBits != 24 ||
      !lpDib->Create(nWidth, nHeight, lpRead->lpInfo->nBits, lpRead->lpInfo->bMask)) {
    lpRead->bCreateFailed = 1;
    return 0;
  }
  // The image's own size is now known to be creatable, so these fit in memory too.
  lpRead->lpRows = new (std::nothrow) png_bytep[nHeight];
  size_t nRowBytes = png_get_rowbytes(png, info);
  if (nChannels == 4) lpRead->lpAlphaRows = new (std::nothrow) BYTE[nRowBytes * nHeight];
  if (!lpRead->lpRows || (nChannels == 4 && !lpRead->lpAlphaRows) ||
      (nChannels != 4 && (int)nRowBytes > lpDib->Stride()))
    return 0;
  for (int y = 0; y < nHeight; ++y)
    lpRead->lpRows[y] =
        nChannels == 4 ? lpRead->lpAlphaRows + nRowBytes * y : lpDib->m_lpBits + (size_t)lpDib->Stride() * y;
  return reader.ReadRows(lpRead->lpRows);
}

// Alpha rows into the 24-bit image: see-through pixels become black, and opaque
// black becomes blue 1 so that the mask does not take it for see-through.
void CopyAlphaRows(DIB_CLASS* lpDib, const BYTE* lpRows) {
  for (int y = 0; y < lpDib->m_nHeight; ++y) {
    const BYTE* lpSrc = lpRows + (size_t)lpDib->m_nWidth * 4 * y;
    BYTE* lpDest = lpDib->m_lpBits + (size_t)lpDib->Stride() * y;
    for (int x = 0; x < lpDib->m_nWidth; ++x, lpSrc += 4, lpDest += 3) {
      if (lpSrc[3] == 0) {
        lpDest[0] = lpDest[1] = lpDest[2] = 0;
      } else if (lpSrc[0] == 0 && lpSrc[1] == 0 && lpSrc[2] == 0) {
        lpDest[0] = 1;
        lpDest[1] = lpDest[2] = 0;
      } else {
        memcpy(lpDest, lpSrc, 3);
      }
    }
  }
}

}  // namespace

DIB_CLASS::DIB_CLASS()
    : m_hDC(nullptr),
      m_hBitmap(nullptr),
      m_hOldBitmap(nullptr),
      m_Bitmap(),
      m_lpBits(nullptr),
      m_nWidth(0),
      m_nHeight(0),
      m_nBits(24),
      m_hFont(nullptr),
      m_bHasAlpha(0),
      m_hMaskDC(nullptr),
      m_hMaskBitmap(nullptr),
      m_hOldMaskBitmap(nullptr),
      m_lpMaskBits(nullptr),
      m_hPen(nullptr),
      m_hOldPen(nullptr) {}

DIB_CLASS::~DIB_CLASS() {
  DeletePen();
  Destroy();
  if (m_hFont) DeleteObject(m_hFont);
}

int DIB_CLASS::Create(int nWidth, int nHeight, int nBits, int bMask) {
  Destroy();
  if (nWidth <= 0 || nHeight <= 0) return 0;
  BITMAPV5HEADER v5 = {};
  struct {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];  // read by GDI for 8-bit sections: a grey ramp
  } bi = {};
  const BITMAPINFO* lpInfo;
  if (nBits == 32) {
    v5.bV5Size = sizeof(v5);
    v5.bV5Width = nWidth;
    v5.bV5Height = nHeight;  // bottom-up
    v5.bV5Planes = 1;
    v5.bV5BitCount = 32;
    v5.bV5Compression = BI_BITFIELDS;
    v5.bV5RedMask = 0xFF0000;
    v5.bV5GreenMask = 0xFF00;
    v5.bV5BlueMask = 0xFF;
    v5.bV5AlphaMask = 0xFF000000;
    lpInfo = reinterpret_cast<const BITMAPINFO*>(&v5);
  } else {
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = nWidth;
    bi.bmiHeader.biHeight = -nHeight;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = (WORD)nBits;
    bi.bmiHeader.biCompression = BI_RGB;
    for (int i = 0; i < 256; ++i)
      bi.bmiColors[i].rgbBlue = bi.bmiColors[i].rgbGreen = bi.bmiColors[i].rgbRed = (BYTE)i;
    lpInfo = reinterpret_cast<const BITMAPINFO*>(&bi);
  }

  void* lpBits = nullptr;
  m_hBitmap = CreateDIBSection(nullptr, lpInfo, DIB_RGB_COLORS, &lpBits, nullptr, 0);
  if (!m_hBitmap) return 0;
  m_lpBits = static_cast<BYTE*>(lpBits);
  m_hDC = CreateCompatibleDC(nullptr);
  m_hOldBitmap = SelectObject(m_hDC, m_hBitmap);
  if (bMask) {
    m_hMaskBitmap = CreateDIBSection(nullptr, lpInfo, DIB_RGB_COLORS, &lpBits, nullptr, 0);
    if (!m_hMaskBitmap) return 0;
    m_lpMaskBits = static_cast<BYTE*>(lpBits);
    m_hMaskDC = CreateCompatibleDC(nullptr);
    m_hOldMaskBitmap = SelectObject(m_hMaskDC, m_hMaskBitmap);
  }
  PatBlt(m_hDC, 0, 0, nWidth, nHeight, WHITENESS);
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nBits = nBits;
  GetObjectA(m_hBitmap, sizeof(m_Bitmap), &m_Bitmap);
  return 1;
}

void DIB_CLASS::Destroy() {
  // The pen belongs to the DC that goes now.
  DeletePen();
  if (m_hBitmap) {
    SelectObject(m_hDC, m_hOldBitmap);
    DeleteObject(m_hBitmap);
    DeleteDC(m_hDC);
  }
  if (m_hMaskBitmap) {
    SelectObject(m_hMaskDC, m_hOldMaskBitmap);
    DeleteObject(m_hMaskBitmap);
    DeleteDC(m_hMaskDC);
  }
  m_hDC = nullptr;
  m_hBitmap = nullptr;
  m_hOldBitmap = nullptr;
  m_Bitmap = BITMAP();
  m_lpBits = nullptr;
  m_hMaskDC = nullptr;
  m_hMaskBitmap = nullptr;
  m_hOldMaskBitmap = nullptr;
  m_lpMaskBits = nullptr;
}

int DIB_CLASS::LoadFile(const char* lpName, int nBits, int bMask, int nMirrorWidth, int nMirrorHeight) {
  DIB_LOAD_INFO info = {};
  lstrcpynA(info.szName, lpName, sizeof(info.szName));
  info.nBits = nBits;
  info.bMask = bMask;
  info.nMirrorWidth = nMirrorWidth;
  info.nMirrorHeight = nMirrorHeight;
  return Load(&info);
}

int DIB_CLASS::Load(const DIB_LOAD_INFO* lpInfo) {
  const char* lpName = lpInfo->szName;
  if (strcmp(lpName, "E") == 0) {
    if (Create(lpInfo->nWidth, lpInfo->nHeight, lpInfo->nBits, lpInfo->bMask)) return 1;
    ErrorBoxF(kMsgCannotRead, lpName);
    return 0;
  }
  char szPath[MAX_PATH];
  if (HasExtension(lpName, "*")) {
    ChangeExtension(szPath, lpName, "png");
    if (!LoadPng(szPath, lpInfo, 0)) {
      ChangeExtension(szPath, lpName, "bmp");
      if (!LoadBmp(szPath, lpInfo, 0)) {
        if (lpInfo->bQuietIfMissing) return 1;
        ChangeExtension(szPath, lpName, "png(または.bmp)");
        ErrorBoxF("%s が見つかりません！", szPath);
        return 0;
      }
    }
  } else if (HasExtension(lpName, "png")) {
    if (!LoadPng(lpName, lpInfo, 1)) return 0;
  } else {
    if (!LoadBmp(lpName, lpInfo, 1)) return 0;
  }
  if (lpInfo->nMirrorWidth || lpInfo->nMirrorHeight) Mirror(lpInfo->nMirrorWidth, lpInfo->nMirrorHeight);
  if (lpInfo->bMask) BuildMask();
  return 1;
}

void DIB_CLASS::Mirror(int nCellWidth, int nCellHeight) {
  // Each cell is stretched onto itself with negative destination sizes.
  int nCellW = nCellWidth ? nCellWidth : m_nWidth;
  int nCellH = nCellHeight ? nCellHeight : m_nHeight;
  int nSignX = nCellWidth ? -1 : 1;
  int nSignY = nCellHeight ? -1 : 1;
  for (int y = 0; y + nCellH <= m_nHeight; y += nCellH) {
    for (int x = 0; x + nCellW <= m_nWidth; x += nCellW) {
      int nDestX = nSignX < 0 ? x + nCellW - 1 : x;
      int nDestY = nSignY < 0 ? y + nCellH - 1 : y;
      ::StretchBlt(m_hDC, nDestX, nDestY, nSignX * nCellW, nSignY * nCellH, m_hDC, x, y, nCellW, nCellH, SRCCOPY);
    }
  }
  GdiFlush();
}

void DIB_CLASS::BuildMask() {
  if (!m_lpMaskBits || m_nBits != 24) return;
  GdiFlush();
  int nStride = Stride();
  memcpy(m_lpMaskBits, m_lpBits, (size_t)nStride * m_nHeight);
  // A PNG with alpha marks see-through pixels black; everything else uses the
  // transparent colour.
  BYTE key[3] = {0, 0, 0};
  if (!m_bHasAlpha) {
    key[0] = g_TransparentColor.rgbBlue;
    key[1] = g_TransparentColor.rgbGreen;
    key[2] = g_TransparentColor.rgbRed;
  }
  for (int y = 0; y < m_nHeight; ++y) {
    BYTE* lpPixel = m_lpBits + (size_t)nStride * y;
    BYTE* lpMask = m_lpMaskBits + (size_t)nStride * y;
    for (int x = 0; x < m_nWidth; ++x, lpPixel += 3, lpMask += 3) {
      bool bClear = memcmp(lpPixel, key, 3) == 0;
      memset(lpMask, bClear ? 255 : 0, 3);
      if (bClear && !m_bHasAlpha) memset(lpPixel, 0, 3);
    }
  }
}

int DIB_CLASS::LoadPng(const char* lpPath, const DIB_LOAD_INFO* lpInfo, int bShowMissing) {
  FILE* fp = fopen(lpPath, "rb");
  if (!fp) {
    if (bShowMissing) ErrorBoxF(kMsgCannotRead, lpPath);
    return 0;
  }
  BYTE sig[8] = {};
  if (fread(sig, 1, sizeof(sig), fp) != sizeof(sig) || png_sig_cmp(sig, 0, sizeof(sig)) != 0) {
    fclose(fp);
    ErrorBoxF("%s はpngファイルではありません！", lpPath);
    return 0;
  }
  PNG_READ read = {fp, this, lpInfo, 0, 0, nullptr, nullptr};
  int bRead = ReadPng(&read);
  fclose(fp);
  delete[] read.lpRows;
  if (bRead && read.lpAlphaRows) CopyAlphaRows(this, read.lpAlphaRows);
  delete[] read.lpAlphaRows;
  if (bRead) return 1;
  if (read.bCreateFailed)
    ErrorBoxF("%s の作成に失敗しました！", lpPath);
  else if (read.nBits && read.nBits != 8 && read.nBits != 24 && read.nBits != 32)
    ErrorBoxF(kMsgBadDepth, lpPath, read.nBits);
  else
    ErrorBoxF("%s が読み込めません！\nファイルが不正、もしくは対応していない形式です。", lpPath);
  return 0;
}

int DIB_CLASS::LoadBmp(const char* lpPath, const DIB_LOAD_INFO* lpInfo, int bShowMissing) {
  FILE* fp = fopen(lpPath, "rb");
  if (!fp) {
    if (bShowMissing) ErrorBoxF(kMsgCannotRead, lpPath);
    return 0;
  }
  m_bHasAlpha = 0;
  BITMAPFILEHEADER bf = {};
  if (fread(&bf, sizeof(bf), 1, fp) != 1 || bf.bfType != 0x4D42) {
    fclose(fp);
    ErrorBoxF("%s はビットマップファイルではありません！", lpPath);
    return 0;
  }
  BITMAPINFOHEADER bi = {};
  if (fread(&bi, sizeof(bi), 1, fp) != 1 || bi.biSize < sizeof(bi)) {
    fclose(fp);
    ErrorBoxF(kMsgCannotRead, lpPath);
    return 0;
  }
  int nBits = bi.biBitCount;
  if (nBits != 8 && nBits != 24 && nBits != 32) {
    fclose(fp);
    ErrorBoxF(kMsgBadDepth, lpPath, nBits);
    return 0;
  }
  // A negative height stores the rows top-down.
  bool bTopDown = bi.biHeight < 0;
  int nHeight = bTopDown ? -bi.biHeight : bi.biHeight;
  // The image is built only when its size is one the programs use and the file
  // holds all of its rows.
  long long nRowsEnd = 0;
  if (bi.biWidth > 0 && bi.biWidth <= DIB_MAX_SIDE && bi.biHeight != INT_MIN && nHeight <= DIB_MAX_SIDE) {
    long long nColorTable = nBits == 8 ? 4LL * (bi.biClrUsed && bi.biClrUsed <= 256 ? bi.biClrUsed : 256) : 0;
    long long nRowsStart = bf.bfOffBits ? bf.bfOffBits : (long long)sizeof(bf) + bi.biSize + nColorTable;
    nRowsEnd = nRowsStart + ((long long)nBits * bi.biWidth + 31) / 32 * 4 * nHeight;
  }
  if (lpInfo->nBits != 24 || nRowsEnd == 0 || nRowsEnd > FileBytes(fp) ||
      !Create(bi.biWidth, nHeight, lpInfo->nBits, lpInfo->bMask)) {
    fclose(fp);
    ErrorBoxF(kMsgCannotRead, lpPath);
    return 0;
  }

  // The colour table follows the info header (of whatever size); the pixels start
  // where the file header says.
  RGBQUAD palette[256] = {};
  bool bOk = fseek(fp, (long)(sizeof(bf) + bi.biSize), SEEK_SET) == 0;
  if (bOk && nBits == 8) {
    DWORD nColors = bi.biClrUsed && bi.biClrUsed <= 256 ? bi.biClrUsed : 256;
    bOk = fread(palette, sizeof(RGBQUAD), nColors, fp) == nColors;
  }
  if (bOk && bf.bfOffBits) bOk = fseek(fp, (long)bf.bfOffBits, SEEK_SET) == 0;

  int nFileStride = (int)(((long long)nBits * m_nWidth + 31) / 32 * 4);
  BYTE* lpRow = bOk ? new (std::nothrow) BYTE[nFileStride] : nullptr;
  bOk = lpRow != nullptr;
  for (int i = 0; bOk && i < m_nHeight; ++i) {
    if (fread(lpRow, 1, (size_t)nFileStride, fp) != (size_t)nFileStride) {
      bOk = false;
      break;
    }
    int y = bTopDown ? i : m_nHeight - 1 - i;
    BYTE* lpDest = m_lpBits + (size_t)Stride() * y;
    for (int x = 0; x < m_nWidth; ++x, lpDest += 3) {
      if (nBits == 8) {
        const RGBQUAD& c = palette[lpRow[x]];
        lpDest[0] = c.rgbBlue;
        lpDest[1] = c.rgbGreen;
        lpDest[2] = c.rgbRed;
      } else {
        memcpy(lpDest, lpRow + (size_t)x * (nBits / 8), 3);
      }
    }
  }
  delete[] lpRow;
  fclose(fp);
  if (!bOk) {
    // A file that ends before its pixels do is not a picture.
    ErrorBoxF(kMsgCannotRead, lpPath);
    return 0;
  }
  return 1;
}

void DIB_CLASS::Blt(int x, int y, int nWidth, int nHeight, DIB_CLASS* lpSrc, int nSrcX, int nSrcY, int bOpaque) {
  if (lpSrc->m_hMaskDC && !bOpaque) {
    BitBlt(m_hDC, x, y, nWidth, nHeight, lpSrc->m_hMaskDC, nSrcX, nSrcY, SRCAND);
    BitBlt(m_hDC, x, y, nWidth, nHeight, lpSrc->m_hDC, nSrcX, nSrcY, SRCPAINT);
  } else {
    BitBlt(m_hDC, x, y, nWidth, nHeight, lpSrc->m_hDC, nSrcX, nSrcY, SRCCOPY);
  }
}

void DIB_CLASS::StretchBlt(int x, int y, int nWidth, int nHeight, DIB_CLASS* lpSrc, int nSrcX, int nSrcY,
                           int nSrcWidth, int nSrcHeight, int bOpaque) {
  if (lpSrc->m_hMaskDC && !bOpaque) {
    ::StretchBlt(m_hDC, x, y, nWidth, nHeight, lpSrc->m_hMaskDC, nSrcX, nSrcY, nSrcWidth, nSrcHeight, SRCAND);
    ::StretchBlt(m_hDC, x, y, nWidth, nHeight, lpSrc->m_hDC, nSrcX, nSrcY, nSrcWidth, nSrcHeight, SRCPAINT);
  } else {
    ::StretchBlt(m_hDC, x, y, nWidth, nHeight, lpSrc->m_hDC, nSrcX, nSrcY, nSrcWidth, nSrcHeight, SRCCOPY);
  }
}

void DIB_CLASS::SetFont(const char* lpFace, int nWidth, int nHeight) {
  if (m_hFont) DeleteObject(m_hFont);
  m_hFont = CreateFontA(nHeight, nWidth, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, lpFace);
}

void DIB_CLASS::TextOut(int x, int y, const char* lpText, COLORREF crColor, int nBkMode) {
  SetTextColor(m_hDC, crColor);
  SetBkMode(m_hDC, nBkMode);
  HGDIOBJ hOldFont = m_hFont ? SelectObject(m_hDC, m_hFont) : nullptr;
  for (const char* p = lpText;; y += 20) {
    int n = LineLength(p);
    ::TextOutA(m_hDC, x, y, p, n);
    if (!p[n]) break;
    p += n + 1;
  }
  if (hOldFont) SelectObject(m_hDC, hOldFont);
}

void DIB_CLASS::TextOutF(int x, int y, const char* lpFormat, ...) {
  char buf[1024];
  va_list args;
  va_start(args, lpFormat);
  if (vsnprintf(buf, sizeof(buf), lpFormat, args) < 0) buf[0] = '\0';
  va_end(args);
  TextOut(x, y, buf, RGB(255, 255, 255), TRANSPARENT);
}

int DIB_CLASS::SetPen(int nStyle, int nWidth, COLORREF crColor) {
  DeletePen();
  m_hPen = CreatePen(nStyle, nWidth, crColor);
  if (!m_hPen) return 0;
  m_hOldPen = SelectObject(m_hDC, m_hPen);
  if (nStyle == PS_DOT) SetBkMode(m_hDC, TRANSPARENT);
  return 1;
}

void DIB_CLASS::DeletePen() {
  if (!m_hPen) return;
  if (m_hDC && m_hOldPen) SelectObject(m_hDC, m_hOldPen);
  DeleteObject(m_hPen);
  m_hPen = nullptr;
  m_hOldPen = nullptr;
}

void DIB_CLASS::Line(int x1, int y1, int x2, int y2) {
  MoveToEx(m_hDC, x1, y1, nullptr);
  LineTo(m_hDC, x2, y2);
}

void DIB_CLASS::FrameRect(int x, int y, int nWidth, int nHeight) {
  MoveToEx(m_hDC, x, y, nullptr);
  LineTo(m_hDC, x + nWidth, y);
  LineTo(m_hDC, x + nWidth, y + nHeight);
  LineTo(m_hDC, x, y + nHeight);
  LineTo(m_hDC, x, y);
}

void DIB_CLASS::DrawGrid(int x, int y, int nWidth, int nHeight, int nCellWidth, int nCellHeight,
                         COLORREF crColor) {
  if (nCellWidth == 0 || nCellHeight == 0) return;
  SetPen(PS_SOLID, 1, crColor);
  for (int i = 0; i <= nWidth / nCellWidth; ++i) Line(x + i * nCellWidth, y, x + i * nCellWidth, y + nHeight);
  Line(x + nWidth - 1, y, x + nWidth - 1, y + nHeight);
  for (int i = 0; i <= nHeight / nCellHeight; ++i) Line(x, y + i * nCellHeight, x + nWidth, y + i * nCellHeight);
  Line(x, y + nHeight - 1, x + nWidth, y + nHeight - 1);
  DeletePen();
}

void DIB_CLASS::Clear(COLORREF crColor) {
  // The pen stays selected for the caller's own lines.
  SetPen(PS_SOLID, 1, crColor);
  for (int y = 0; y < m_nHeight; ++y) Line(0, y, m_nWidth, y);
}

void DIB_CLASS::ClearRGB(BYTE b, BYTE g, BYTE r) { Clear(RGB(r, g, b)); }
