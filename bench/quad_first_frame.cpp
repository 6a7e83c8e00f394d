// The cold-launch yardstick: the least a Direct3D 9 program does before its first
// frame. One window of the game's size and style, centred as the game's is, one
// windowed device, one texture filled by hand and drawn as one quad over the whole
// client area, presented every frame until the window closes. Nothing else: no
// D3DX, no files, no sound. tools/bench.sh times its first frame from outside.
#include <windows.h>

#include <d3d9.h>

namespace {

const int kWidth = 640;
const int kHeight = 480;
const int kTexSize = 64;

struct QUAD_VERTEX {
  float x, y, z, rhw;
  float u, v;
};
const DWORD kQuadFvf = D3DFVF_XYZRHW | D3DFVF_TEX1;

LRESULT CALLBACK QuadWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

HWND CreateQuadWindow(HINSTANCE hInstance) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_VREDRAW | CS_HREDRAW;
  wc.lpfnWndProc = QuadWndProc;
  wc.hInstance = hInstance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
  wc.lpszClassName = "QuadFirstFrame";
  if (!RegisterClassExA(&wc)) return nullptr;
  const DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  RECT rc = {0, 0, kWidth, kHeight};
  AdjustWindowRect(&rc, dwStyle, FALSE);
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  RECT rcDesk;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcDesk, 0);
  int x = (rcDesk.right - rcDesk.left - w) / 2, y = (rcDesk.bottom - rcDesk.top - h) / 2;
  return CreateWindowExA(0, wc.lpszClassName, "quad", dwStyle, x, y, w, h, nullptr, nullptr, hInstance, nullptr);
}

// A texture of two warm tones in squares, neither black nor the window's grey.
IDirect3DTexture9* CreateQuadTexture(IDirect3DDevice9* lpDevice) {
  IDirect3DTexture9* lpTexture = nullptr;
  if (FAILED(lpDevice->CreateTexture(kTexSize, kTexSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &lpTexture, nullptr)))
    return nullptr;
  D3DLOCKED_RECT lr;
  if (SUCCEEDED(lpTexture->LockRect(0, &lr, nullptr, 0))) {
    for (int y = 0; y < kTexSize; ++y) {
      DWORD* lpRow = (DWORD*)((BYTE*)lr.pBits + y * lr.Pitch);
      for (int x = 0; x < kTexSize; ++x) lpRow[x] = ((x / 8 + y / 8) & 1) ? 0xFFB0746E : 0xFF3C6E96;
    }
    lpTexture->UnlockRect(0);
  }
  return lpTexture;
}

void DrawFrame(IDirect3DDevice9* lpDevice, IDirect3DTexture9* lpTexture) {
  const QUAD_VERTEX quad[4] = {
      {-0.5f, -0.5f, 0, 1, 0, 0},
      {kWidth - 0.5f, -0.5f, 0, 1, 1, 0},
      {-0.5f, kHeight - 0.5f, 0, 1, 0, 1},
      {kWidth - 0.5f, kHeight - 0.5f, 0, 1, 1, 1},
  };
  lpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
  if (SUCCEEDED(lpDevice->BeginScene())) {
    lpDevice->SetTexture(0, lpTexture);
    lpDevice->SetFVF(kQuadFvf);
    lpDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(QUAD_VERTEX));
    lpDevice->EndScene();
  }
  lpDevice->Present(nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
  HWND hWnd = CreateQuadWindow(hInstance);
  if (!hWnd) return 1;
  ShowWindow(hWnd, nCmdShow);
  IDirect3D9* lpD3D = Direct3DCreate9(D3D_SDK_VERSION);
  if (!lpD3D) return 1;
  D3DPRESENT_PARAMETERS pp = {};
  pp.Windowed = TRUE;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.BackBufferFormat = D3DFMT_UNKNOWN;
  pp.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
  IDirect3DDevice9* lpDevice = nullptr;
  if (FAILED(lpD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp,
                                 &lpDevice))) {
    lpD3D->Release();
    return 1;
  }
  IDirect3DTexture9* lpTexture = CreateQuadTexture(lpDevice);
  MSG msg = {};
  while (msg.message != WM_QUIT) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      continue;
    }
    DrawFrame(lpDevice, lpTexture);
  }
  if (lpTexture) lpTexture->Release();
  lpDevice->Release();
  lpD3D->Release();
  return (int)msg.wParam;
}
