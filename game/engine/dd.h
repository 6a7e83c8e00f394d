// The game's 2D drawing library on Direct3D 9.
//
// Every picture is a DD_SURFACE that owns a texture record (DD_TEXTURE). Scenes
// draw into g_BackBufferSD, the device's 640 by 480 back buffer, with blits of
// textured quads (FVF 0x144: XYZRHW, DIFFUSE, TEX1; four vertices top-left,
// bottom-left, top-right, bottom-right drawn as one triangle strip). Quads may be
// collected in draw batches that are sorted and merged when the batch ends.
// Surfaces that own a texture are kept in a registry so that a device reset can
// re-create them in place. Every DD function does nothing, and returns its failure
// value, while the library is not started (g_D3DContext null).
#pragma once
#include <windows.h>

#include <d3d9.h>

#include <list>
#include <string>
#include <vector>

#include "base/container.h"

class cEdBack;
class cParty;

// Memory types of a texture.
const int DTMEMORYTYPE_VIDEO_RT = 0;    // render target in the default pool (files: managed pool)
const int DTMEMORYTYPE_SYSTEM = 1;      // system memory
const int DTMEMORYTYPE_VIDEO_NORT = 2;  // always taken as DTMEMORYTYPE_VIDEO_RT

// Result codes of DDCreateSurfaceFromFile and DDCheckResult.
const int DDRESULT_OK = 0;
const int DDRESULT_MIRROR_ERR = 1;
const int DDRESULT_CREATESURFACE_ERR = 4;
const int DDRESULT_LOADIMAGE_ERR = 8;
const int DDRESULT_SETCOLORKEY_ERR = 9;
const int DDRESULT_CUT_SHORT = 10;  // the picture go-on check stopped it: no report, no box

// Blit flags.
const int DDBLT_COPY = 0;   // a colour-keyed source takes its transparency along
const int DDBLT_TRANS = 1;  // draw over the destination

const int SURFACE_SLOT_COUNT = 66;
const int STARTUP_SURFACE_COUNT = 48;
const int DD_SCREEN_WIDTH = 640;
const int DD_SCREEN_HEIGHT = 480;
const DWORD DD_FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;  // 0x144
const UINT DD_WM_RESTORE = WM_USER + 100;  // asks the window thread for DDRestoreSurface

struct DD_VERTEX {
  float x, y, z, rhw;
  DWORD dwColor;
  float u, v;
};

struct DD_TEXTURE {
  int nSerial;                          // identifies the texture in the registry
  IDirect3DSurface9* lpSurface;         // level 0 (for "BackBuffer": the back buffer)
  IDirect3DSurface9* lpSystemSurface;   // system-memory twin of a render target while it is locked
  IUnknown* lpSpare;                    // always null
  IDirect3DTexture9* lpTexture;
  int nBits;
  D3DSURFACE_DESC Desc;                 // of level 0
  int nMemoryType;
  int bColorKey;                        // transparent parts matter to copy blits and fills
  int bRenderTarget;
  void* lpPixelInfo;                    // always null
  int bOnFirstUse;                      // no texture yet: made from its file when first drawn or locked
  int bStaged;                          // a picture in system memory, handed to the device at its first draw
  int bDevicePool;                      // a picture held by the device alone since its first draw
  int bLockable;                        // a picture locked after a draw: made in the managed pool from then on
};

// A picture: value record in arrays, vectors and lists. Copying is not allowed
// (the record owns its texture); a move carries the registry entry along, so a
// vector of surfaces may grow.
struct DD_SURFACE {
  DD_TEXTURE* lpDT;
  void* lpReserved;
  char szSurfaceType[MAX_PATH];
  int nWidth, nHeight;        // as requested or as stored in the image file
  int nTexWidth, nTexHeight;  // of the texture actually created
  char szFileName[MAX_PATH];  // "E" for a blank surface
  int bSysMemHint;
  int nMirrorWidth, nMirrorHeight;  // cell size of a horizontally mirrored sheet
  DD_SURFACE* lpMirrorSrc;          // set on a mirror view
  int bContentsLost;                // re-created blank by a device reset

  DD_SURFACE();
  DD_SURFACE(DD_SURFACE&& o) noexcept;
  DD_SURFACE& operator=(DD_SURFACE&& o) noexcept;
  DD_SURFACE(const DD_SURFACE&) = delete;
  DD_SURFACE& operator=(const DD_SURFACE&) = delete;
};

// One entry of the surface spec table.
struct SURFACE_SPEC {
  char szFileName[MAX_PATH];
  int bColorKey;
  int bSysMemHint;
  int nMemoryType;
  int bRecordOnly;  // no texture: the record takes the image's size (mirror views)
  int bPaletteInfo;
  int bOptional;    // a failed load is no error
  int nMirrorWidth;
  int nMirrorHeight;
  int nWidth;       // blank entries ("E") only
  int nHeight;
  int bOnFirstUse;  // a file's texture is made when first drawn or locked, not at the table load
};

// Texture-stage states of one stage (D3DTA_ and D3DTOP_ values).
struct DD_STAGE_STATE {
  int nColorArg1, nColorArg2, nColorOp;
  int nAlphaOp, nAlphaArg1, nAlphaArg2;
  bool operator==(const DD_STAGE_STATE& o) const;
};
extern const DD_STAGE_STATE g_DefaultStageState;  // texture times diffuse, texture alpha

// Argument of DDBltStretchEx and DDBltEx.
struct DD_EFFECT {
  DWORD dwColor;
  DD_STAGE_STATE State;
};

struct DD_CONTEXT {
  D3DFORMAT BackBufferFormat;
  D3DFORMAT TextureFormat;  // A8R8G8B8 for every texture
  D3DPRESENT_PARAMETERS PresentParams;
  UINT nAdapter;
  D3DDEVTYPE DeviceType;
  D3DFORMAT CreatedBackBufferFormat;
  D3DCAPS9 Caps;
  int bPow2Textures;
  int bSquareTextures;
  int bDynamicTextures;
  DD_SURFACE* lpDefaultTarget;
  RGBTRIPLE rgbTransmit;
  DWORD dwClearColor;   // transparent areas of keyed render targets
  DWORD dwColorKey;     // opaque transparent colour
  int bInScene;
  DWORD dwDrawColor;
  DWORD dwTextureFactor;
  std::vector<DD_STAGE_STATE> vStageStates;
  int nNextTextureSerial;
  int nNextFontSerial;
  std::string strTextureFailMessage;

  DD_CONTEXT();
};

// Channel masks and shifts of a pixel layout.
struct DD_PIXEL_LAYOUT {
  int nMaskR, nShiftR, nMaskG, nShiftG, nMaskB, nShiftB, nMaskA, nShiftA;
  DWORD Pack(BYTE r, BYTE g, BYTE b, BYTE a) const;
};

// Library state.
extern DD_CONTEXT* g_D3DContext;
extern IDirect3D9* g_D3D;
extern IDirect3DDevice9* g_D3DDevice;
extern HWND g_DDhWnd;
extern int g_DDScreenWidth;
extern int g_DDScreenHeight;
extern int g_ColorBits;
extern int g_DDBytesPerPixel;
extern int g_DDWindowed;
extern int g_DDVSync;
extern int g_DDInitialized;
extern RECT g_rcClientScreen;  // the window's client area on the screen, kept by its WM_MOVE
extern DD_PIXEL_LAYOUT g_DDLayout16;  // the screen's 16-bit layout
extern const DD_PIXEL_LAYOUT g_DDLayout32;

extern DD_SURFACE g_BackBufferSD;
extern DD_SURFACE g_WorkSD;
extern DD_SURFACE g_Surfaces[SURFACE_SLOT_COUNT];
extern SURFACE_SPEC g_SurfaceSpecs[SURFACE_SLOT_COUNT];
extern const int g_StartupSurfaceSlots[STARTUP_SURFACE_COUNT];
// The start-up surfaces the title shows (the debug digits, the window skin and its
// source, the symbols and the accessories); the others load once the title shows.
const int TITLE_SURFACE_COUNT = 5;
extern const int g_TitleSurfaceSlots[TITLE_SURFACE_COUNT];
// The surface array and spec table DDInit was given.
extern DD_SURFACE* g_DDSurfaceArray;
extern SURFACE_SPEC* g_DDSpecTable;
extern int g_DDSpecCount;
// Every surface that owns a texture, in creation order.
extern std::vector<DD_SURFACE*> g_SurfaceRegistry;

// Device and frame.
bool DDInit(HWND hWnd, int nWidth, int nHeight, int nColorBits, int bVSync, int bWindowed, DD_SURFACE* lpSurfaces,
            SURFACE_SPEC* lpSpecs, int nSpecCount);
int DDInitDirect3D(HWND hWnd, int nWidth, int nHeight, int nColorBits, int nBytesPerPixel);
void DDSetDefaultRenderStates();
int DDBeginScene();
int DDSetRenderTarget(DD_SURFACE* lpSD);
void DDPresent();
int DDPresentD3D(int nFrameRate, int nReserved1, int nReserved2);
int DDRestoreSurface();
int DDRestore();
void DDUnInit();
// The device draws each kind of quad the scenes draw once, off screen, presents
// a black picture and is waited for (a few seconds at most) until it has done so:
// its set-up on first use is over before the window shows.
void DDWarmUp();

// Device answers the library asks; tests replace them to force a device loss
// and reset, which a windowed device never reports. Null restores the device's own.
typedef HRESULT (*DD_DEVICE_PROC)(IDirect3DDevice9* lpDevice);
void DDSetPresentProc(DD_DEVICE_PROC lpfnProc);
void DDSetCooperativeLevelProc(DD_DEVICE_PROC lpfnProc);
// Asked before a picture is handed to the device (DDMakeDrawable): a failure is a
// device that refuses it, as one out of memory does.
void DDSetDevicePoolProc(DD_DEVICE_PROC lpfnProc);

// Surfaces.
bool DDCreateSurface(DD_SURFACE* lpSD, int nWidth, int nHeight, int bColorKey, int bSysMemHint, int nMemoryType,
                     int bRecordOnly, int bRestore);
int DDCreateSurfaceFromFile(DD_SURFACE* lpSD, const char* lpFileName, int bColorKey, int nColorBits,
                            int bSysMemHint, int nMemoryType, int bRecordOnly, int bPaletteInfo, int nMirrorWidth,
                            int nMirrorHeight, int bRestore);
bool DDCheckResult(int nCode);
// Asked between the rows of every PNG the library proves or decodes from a file
// (null: none). A picture it stops fails as cut short: no report line and no box,
// and the table load or the read of the files ends false there.
void DDSetPictureGoOn(bool (*lpfnGoOn)());
// A slot whose spec says bOnFirstUse gets its record (size, file) and its file's
// checks at the load, and its texture when first drawn or locked.
bool DDLoadSurfaceTable(DD_SURFACE* lpSurfaces, const int* lpSlots, int nCount);
// The texture of a surface loaded for its first use, made now from its file; a
// file that no longer loads is reported and leaves the surface without texture.
void DDMakeOnFirstUse(DD_SURFACE* lpSD);
// A picture from a file whose texture no scene draws until its next use: the
// texture goes, the record stays, and that use makes it again from the file.
void DDReleaseToFirstUse(DD_SURFACE* lpSD);
// A picture is read into system memory, where a lock reaches its pixels, and
// handed to the device at its first draw, which keeps no copy of them in the
// process. DDMakeDrawable hands it over; every draw of a picture calls it.
// DDMakeLockable makes a picture the device alone holds again from its file, in
// the managed pool, where it stays; the lock of such a picture calls it.
// DDMakeStaged makes a picture the device or the managed pool holds again from its
// file in system memory, from where its next draw hands it to the device: for a
// picture about to be written whole.
void DDMakeDrawable(DD_SURFACE* lpSD);
void DDMakeLockable(DD_SURFACE* lpSD);
void DDMakeStaged(DD_SURFACE* lpSD);
// Whether the surface has its picture: a texture, or one made at its first use.
bool DDHasPicture(const DD_SURFACE* lpSD);
// Whether the picture file of every required slot (not optional, not blank) is on
// disk, its PNG or its BMP for a name ending in ".*"; the first one missing is
// reported and shown as its load would show it. Nothing is read.
bool DDSurfaceFilesExist(const SURFACE_SPEC* lpSpecs, const int* lpSlots, int nCount);
// The same, each picture also read: its header, and a PNG's rows proven by the
// reader (nothing is built); the first that cannot be read is reported and shown
// as its load would show it. A slot of the same file as the one before is not
// read again.
bool DDSurfaceFilesRead(const SURFACE_SPEC* lpSpecs, const int* lpSlots, int nCount);
void DDReloadSurfaceFile(int nSlot, const cEdBack* lpBack);
bool DDCreateWorkSurface(VECTOR_CLASS<DD_SURFACE>* lpSurfaces, VECTOR_CLASS<SURFACE_SPEC>* lpSpecs, int nWidth,
                         int nHeight, int bColorKey, int bSysMemHint, int nMemoryType, int bRecordOnly);
bool DDCreateSurfaceInList(std::list<DD_SURFACE>* lpSurfaces, std::list<SURFACE_SPEC>* lpSpecs, int nWidth,
                           int nHeight, int bColorKey, int bSysMemHint, int nMemoryType, int bRecordOnly);
void DDReleaseSurface(DD_SURFACE* lpSD);
void DDReleaseSurfaceList(std::list<DD_SURFACE>* lpList);
int DDReleaseFromList(std::list<DD_SURFACE>* lpSurfaces, std::list<SURFACE_SPEC>* lpSpecs, DD_SURFACE* lpSD);
void DDSetTransmit(BYTE r, BYTE g, BYTE b);

// Pixel-format tests on a surface's level format.
bool DDIs16Bit(const DD_SURFACE* lpSD);
bool DDIs32Bit(const DD_SURFACE* lpSD);
bool DDIs16From32(const DD_SURFACE* lpDest, const DD_SURFACE* lpSrc);
bool DDIs32From32(const DD_SURFACE* lpDest, const DD_SURFACE* lpSrc);

// Software access to the pixels of a surface (a mirror view: of its source).
class SURFACE_LOCK_CLASS {
 public:
  SURFACE_LOCK_CLASS();
  ~SURFACE_LOCK_CLASS();
  SURFACE_LOCK_CLASS(const SURFACE_LOCK_CLASS&) = delete;
  SURFACE_LOCK_CLASS& operator=(const SURFACE_LOCK_CLASS&) = delete;
  int Lock(DD_SURFACE* lpSD, int nBits);
  void Unlock();
  DWORD* Pixel32(int x, int y) const { return (DWORD*)m_lpBits + (size_t)m_nPitch * y + x; }
  WORD* Pixel16(int x, int y) const { return (WORD*)m_lpBits + (size_t)m_nPitch * y + x; }

  DD_SURFACE* m_lpSD;
  void* m_lpBits;
  int m_nPitch;  // in pixels
  int m_nBits;
  int m_nBytesPerPixel;
};

// Blits and batches.
int DDBlt(DD_SURFACE* lpDest, int x, int y, int w, int h, DD_SURFACE* lpSrc, int nSrcX, int nSrcY, int nFlags);
int DDBltStretch(DD_SURFACE* lpDest, int x, int y, int w, int h, DD_SURFACE* lpSrc, int nSrcX, int nSrcY,
                 int nSrcW, int nSrcH, int nFlags);
int DDBltStretchEx(DD_SURFACE* lpDest, int x, int y, int w, int h, DD_SURFACE* lpSrc, int nSrcX, int nSrcY,
                   int nSrcW, int nSrcH, int nFlags, const DD_EFFECT* lpEffect);
int DDBltEx(DD_SURFACE* lpDest, int x, int y, int w, int h, DD_SURFACE* lpSrc, int nSrcX, int nSrcY, int nFlags,
            const DD_EFFECT* lpEffect);
int DDFillRect(DD_SURFACE* lpDest, int x, int y, int w, int h, DWORD dwColor);
int DDClear(DD_SURFACE* lpDest, DWORD dwColor);
int DDFillRectRGB(DD_SURFACE* lpDest, int x, int y, int w, int h, BYTE r, BYTE g, BYTE b);
void DDBeginBatch(int nSortMode);
void DDEndBatch();
void DDBatchUseTexture(DD_SURFACE* lpSD);
void DDBatchUseTextureEx(DD_SURFACE* lpSD, int nSrcX, int nSrcY);
void DDBeginFillBatch();
void DDEndFillBatch();
int DDClipBlt(DD_SURFACE* lpDest, int* x, int* y, int* w, int* h, DD_SURFACE* lpSrc, int* lpSrcX, int* lpSrcY,
              int* lpSrcW, int* lpSrcH);
void DDSetDrawColor(DWORD dwColor);
void DDResetDrawColor();
void DDSetStageState(const DD_STAGE_STATE& state);
void DDResetRenderState();
void DDApplyStageStates(const std::vector<DD_STAGE_STATE>& vStates, DWORD dwTextureFactor, DD_SURFACE* lpSrc);
// One quad as a triangle strip of four vertices, drawn from the caller's memory.
void DDSetQuad(DD_VERTEX* v, float x, float y, float w, float h, float u0, float v0, float u1, float v1,
               DWORD dwColor);
void DDDrawDebugText(DD_SURFACE* lpDest, int x, int y, int nCellWidth, int nCellHeight, DD_SURFACE* lpFont,
                     const char* lpText);
void DDPrintfDebugText(DD_SURFACE* lpDest, int x, int y, int nCellWidth, int nCellHeight, DD_SURFACE* lpFont,
                       const char* lpFormat, ...) __attribute__((format(printf, 7, 8)));

// Fades, colour effects, frames, numbers and waves.
bool DDFadeOut(int nStep);
bool DDFadeIn(int nStep);
// No fade under way: the next fade-out or fade-in starts from its beginning.
void DDResetFades();
void DDShiftHsv(DD_SURFACE* lpSD, int x, int y, int w, int h, int nHue, int nSat, int nVal, int nAlpha);
void DDShiftHsvRect(DD_SURFACE* lpSD, int x, int y, int w, int h, int nHue, int nSat, int nVal);
void DDShiftHsvCopy(DD_SURFACE* lpDest, int x, int y, int w, int h, DD_SURFACE* lpSrc, int nHue, int nSat, int nVal,
                    int nAlpha);
// The window skin (slot 6) recoloured from its source (slot 7) by the party's
// window colour, brightness and opacity, in its top nHeight rows; DDReloadWindowSkin
// takes the whole height. After a whole recolouring the device alone holds the skin
// from its next draw. A recolouring of fewer rows then makes it again from its file
// in the managed pool, the rows it does not reach in the colours of that whole
// recolouring, and it stays there for the next ones until a whole recolouring.
// DDForgetWindowColours forgets those colours (the device goes).
void DDRecolorWindow(const cParty* lpParty, int nHeight);
void DDReloadWindowSkin(const cParty* lpParty);
void DDForgetWindowColours();
void DDDrawWindowFrame(DD_SURFACE* lpDest, int x, int y, int w, int h, DD_SURFACE* lpSkin, int nThickness,
                       DWORD dwColor);
void DDDrawFrameBorder(DD_SURFACE* lpDest, int x, int y, int w, int h, int nThickness, DWORD dwColor);
void DDDrawNumber(DD_SURFACE* lpDest, int x, int y, int nDigitW, int nDigitH, DD_SURFACE* lpDigits, int nSrcX,
                  int nSrcY, int nFlags, int nValue, int nMinDigits, int bCenter);
void DDWaveBltH(DD_SURFACE* lpDest, int x, int y, int w, int h, double dAngleFactor, double dAmplitude,
                double dPhase, int nBand, DD_SURFACE* lpSrc, int nSrcX, int nSrcY, int nFlags, int bColumns);
void DDWaveBltV(DD_SURFACE* lpDest, int x, int y, int w, int h, int nBand, int nOffset, DD_SURFACE* lpSrc,
                int nSrcX, int nSrcY, int nFlags, int bColumns);

// The library's own surfaces and helpers shared by its source files.
DD_SURFACE* DDResolveMirror(DD_SURFACE* lpSD);  // a mirror view's source, else the surface
void DDRegisterSurface(DD_SURFACE* lpSD);
