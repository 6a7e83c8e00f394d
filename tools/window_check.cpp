// The set-up's check that Wine runs a program as the editor and the game need it:
// a window on the display and a windowed Direct3D 9 device on it, cleared and
// presented once. Exits 0 only then; else it prints the piece that failed with the
// system's code and exits with that piece's number:
//   2 the window (Wine's X11 driver and the display)
//   3 Direct3D 9 (Wine's d3d9, which draws through OpenGL)
//   4 the device (OpenGL through Mesa on the display)
//   5 the first frame
#include <windows.h>
#include <d3d9.h>

#include <cstdio>

namespace {

int Failed(int nPiece, const char* lpWhat, unsigned long nCode) {
  printf("window_check: %s failed (0x%08lx)\n", lpWhat, nCode);
  fflush(stdout);
  return nPiece;
}

}  // namespace

int main() {
  HINSTANCE hInstance = GetModuleHandleA(nullptr);
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = hInstance;
  wc.lpszClassName = "SkarnWindowCheck";
  if (!RegisterClassA(&wc)) return Failed(2, "RegisterClass", GetLastError());
  HWND hWnd = CreateWindowExA(0, wc.lpszClassName, "window check", WS_OVERLAPPEDWINDOW, 0, 0, 160, 120, nullptr,
                              nullptr, hInstance, nullptr);
  if (!hWnd) return Failed(2, "CreateWindow", GetLastError());
  ShowWindow(hWnd, SW_SHOW);
  UpdateWindow(hWnd);
  if (!IsWindowVisible(hWnd)) return Failed(2, "ShowWindow", GetLastError());

  IDirect3D9* lpD3D = Direct3DCreate9(D3D_SDK_VERSION);
  if (!lpD3D) return Failed(3, "Direct3DCreate9", GetLastError());
  D3DPRESENT_PARAMETERS pp = {};
  pp.Windowed = TRUE;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.BackBufferFormat = D3DFMT_UNKNOWN;
  pp.hDeviceWindow = hWnd;
  IDirect3DDevice9* lpDevice = nullptr;
  HRESULT hr = lpD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                                   &lpDevice);
  if (FAILED(hr)) return Failed(4, "IDirect3D9::CreateDevice", (unsigned long)hr);
  hr = lpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 128, 255), 1.0f, 0);
  if (SUCCEEDED(hr)) hr = lpDevice->Present(nullptr, nullptr, nullptr, nullptr);
  if (FAILED(hr)) return Failed(5, "IDirect3DDevice9::Present", (unsigned long)hr);
  lpDevice->Release();
  lpD3D->Release();
  DestroyWindow(hWnd);
  printf("window_check: a window and a Direct3D 9 device\n");
  return 0;
}
