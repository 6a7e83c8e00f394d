#include "bench/draw_bench.h"

#include <windows.h>

#include <vector>

#include "framework/ddmesbox.h"
#include "game/engine/dd.h"

namespace {

const int kCell = 8;
const int kColumns = DD_SCREEN_WIDTH / kCell;

// Waits until the device has drawn everything by reading the back buffer back.
std::vector<DWORD> Finish(IDirect3DSurface9* lpCopy) {
  DDEndScene();
  std::vector<DWORD> v;
  D3DLOCKED_RECT lock;
  if (FAILED(g_D3DDevice->GetRenderTargetData(g_BackBufferSD.lpDT->lpSurface, lpCopy)) ||
      FAILED(lpCopy->LockRect(&lock, nullptr, D3DLOCK_READONLY)))
    return v;
  for (int y = 0; y < DD_SCREEN_HEIGHT; ++y)
    for (int x = 0; x < DD_SCREEN_WIDTH; ++x) v.push_back(((DWORD*)((BYTE*)lock.pBits + lock.Pitch * y))[x] & 0xFFFFFF);
  lpCopy->UnlockRect();
  return v;
}

void DrawQuads(DD_SURFACE* lpSheets, int nQuads) {
  for (int i = 0; i < nQuads; ++i)
    DDBlt(&g_BackBufferSD, i % kColumns * kCell, i / kColumns * kCell, kCell, kCell, &lpSheets[i % 2],
          (i / 2) % 8 * kCell, 0, DDBLT_TRANS);
}

bool MakeSheet(DD_SURFACE* lpSD, DWORD dwColor) {
  if (!DDCreateSurface(lpSD, 8 * kCell, kCell, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0)) return false;
  DDFillRect(lpSD, 0, 0, 8 * kCell, kCell, dwColor);
  DDFillRect(lpSD, 0, 0, 8 * kCell, 1, 0xFFFFFFFF);
  return true;
}

}  // namespace

double BenchNowMs() {
  LARGE_INTEGER n, f;
  QueryPerformanceCounter(&n);
  QueryPerformanceFrequency(&f);
  return n.QuadPart * 1000.0 / f.QuadPart;
}

bool RunDrawBench(int nQuads, DRAW_BENCH_RESULT* lpResult) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "DrawBenchWindow";
  RegisterClassA(&wc);
  HWND hWnd = CreateWindowA("DrawBenchWindow", "bench", WS_POPUP | WS_VISIBLE, 0, 0, DD_SCREEN_WIDTH,
                            DD_SCREEN_HEIGHT, nullptr, nullptr, wc.hInstance, nullptr);
  if (!hWnd) return false;
  DD_SURFACE* lpSlots = new DD_SURFACE[SURFACE_SLOT_COUNT];
  DD_SURFACE sheets[2];
  IDirect3DSurface9* lpCopy = nullptr;
  bool bOk = DDInit(hWnd, DD_SCREEN_WIDTH, DD_SCREEN_HEIGHT, 32, 0, 1, lpSlots, g_SurfaceSpecs, SURFACE_SLOT_COUNT) &&
             MakeSheet(&sheets[0], 0xFFC03020) && MakeSheet(&sheets[1], 0xFF2030C0) &&
             SUCCEEDED(g_D3DDevice->CreateOffscreenPlainSurface(DD_SCREEN_WIDTH, DD_SCREEN_HEIGHT, D3DFMT_X8R8G8B8,
                                                                D3DPOOL_SYSTEMMEM, &lpCopy, nullptr));
  if (bOk) {
    if (nQuads > kColumns * (DD_SCREEN_HEIGHT / kCell)) nQuads = kColumns * (DD_SCREEN_HEIGHT / kCell);
    DDClear(&g_BackBufferSD, 0xFF000000);
    Finish(lpCopy);
    double dStart = BenchNowMs();
    DrawQuads(sheets, nQuads);
    std::vector<DWORD> vSingle = Finish(lpCopy);
    lpResult->dSingleMs = BenchNowMs() - dStart;

    DDClear(&g_BackBufferSD, 0xFF000000);
    Finish(lpCopy);
    dStart = BenchNowMs();
    DDBeginBatch(1);
    DrawQuads(sheets, nQuads);
    DDEndBatch();
    std::vector<DWORD> vBatch = Finish(lpCopy);
    lpResult->dBatchMs = BenchNowMs() - dStart;
    lpResult->bSamePicture = !vSingle.empty() && vSingle == vBatch;
  }
  if (lpCopy) lpCopy->Release();
  DDReleaseSurface(&sheets[0]);
  DDReleaseSurface(&sheets[1]);
  DDUnInit();
  delete[] lpSlots;
  DestroyWindow(hWnd);
  return bOk;
}
