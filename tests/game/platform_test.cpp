// The game program's resources and the Direct3D 9 device under Wine.
#include <d3d9.h>
#include <d3dx9.h>

#include "tests/guikit/guikit.h"

namespace {

TEST(GamePlatform, ExecutableCarriesGameString) {
  HMODULE h = LoadLibraryExA((guikit::BinDir() + "Skarnholt2_Game.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(nullptr, h);
  char buf[16] = "";
  EXPECT_EQ(4, LoadStringA(h, 1, buf, sizeof(buf)));
  EXPECT_STREQ("GAME", buf);
  FreeLibrary(h);
}

TEST(GamePlatform, Direct3D9DeviceDrawsWithD3dx) {
  guikit::RegisterWindowClass("D3DTestWindow", DefWindowProcA);
  HWND hWnd = CreateWindowA("D3DTestWindow", "d3d", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, hWnd);
  IDirect3D9* pD3D = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(nullptr, pD3D);
  D3DPRESENT_PARAMETERS pp = {};
  pp.Windowed = TRUE;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.BackBufferFormat = D3DFMT_UNKNOWN;
  pp.BackBufferWidth = 640;
  pp.BackBufferHeight = 480;
  pp.hDeviceWindow = hWnd;
  IDirect3DDevice9* pDev = nullptr;
  HRESULT hr = pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd,
                                  D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &pDev);
  ASSERT_TRUE(SUCCEEDED(hr)) << std::hex << hr;

  ID3DXSprite* pSprite = nullptr;
  ID3DXFont* pFont = nullptr;
  EXPECT_TRUE(SUCCEEDED(D3DXCreateSprite(pDev, &pSprite)));
  EXPECT_TRUE(SUCCEEDED(D3DXCreateFontA(pDev, 16, 0, FW_NORMAL, 1, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                        DEFAULT_QUALITY, DEFAULT_PITCH, "ＭＳ ゴシック", &pFont)));
  IDirect3DTexture9* pTex = nullptr;
  EXPECT_TRUE(SUCCEEDED(D3DXCreateTexture(pDev, 64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pTex)));

  pDev->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 64), 1.0f, 0);
  ASSERT_TRUE(SUCCEEDED(pDev->BeginScene()));
  if (pSprite && pTex) {
    pSprite->Begin(D3DXSPRITE_ALPHABLEND);
    D3DXVECTOR3 pos(10, 10, 0);
    pSprite->Draw(pTex, nullptr, nullptr, &pos, 0xFFFFFFFF);
    if (pFont) {
      RECT rc = {20, 100, 600, 140};
      EXPECT_GT(pFont->DrawTextA(pSprite, "ゲーム開始", -1, &rc, DT_LEFT, 0xFFFFFFFF), 0);
    }
    pSprite->End();
  }
  pDev->EndScene();
  EXPECT_TRUE(SUCCEEDED(pDev->Present(nullptr, nullptr, nullptr, nullptr)));

  if (pTex) pTex->Release();
  if (pFont) pFont->Release();
  if (pSprite) pSprite->Release();
  pDev->Release();
  pD3D->Release();
  DestroyWindow(hWnd);
}

}  // namespace
