// The game program's resources and the Direct3D 9 device under Wine.
#include <d3d9.h>
#include <d3dx9.h>

#include <set>
#include <string>
#include <vector>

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

// The libraries a program file imports, from its import table, in lower case.
std::vector<std::string> ImportedLibraries(const std::string& strExe) {
  std::vector<std::string> v;
  std::string b = guikit::ReadFileBytes(strExe);
  if (b.size() < sizeof(IMAGE_DOS_HEADER)) return v;
  const IMAGE_DOS_HEADER* lpDos = (const IMAGE_DOS_HEADER*)b.data();
  if (lpDos->e_lfanew <= 0 || b.size() < lpDos->e_lfanew + sizeof(IMAGE_NT_HEADERS64)) return v;
  const IMAGE_NT_HEADERS64* lpNt = (const IMAGE_NT_HEADERS64*)(b.data() + lpDos->e_lfanew);
  const IMAGE_SECTION_HEADER* lpSections = IMAGE_FIRST_SECTION(lpNt);
  auto Offset = [&](DWORD dwRva) -> size_t {
    for (int i = 0; i < lpNt->FileHeader.NumberOfSections; ++i) {
      const IMAGE_SECTION_HEADER& sec = lpSections[i];
      if (dwRva >= sec.VirtualAddress && dwRva < sec.VirtualAddress + sec.Misc.VirtualSize)
        return dwRva - sec.VirtualAddress + sec.PointerToRawData;
    }
    return b.size();
  };
  size_t p = Offset(lpNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);
  for (; p + sizeof(IMAGE_IMPORT_DESCRIPTOR) <= b.size(); p += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    const IMAGE_IMPORT_DESCRIPTOR* lpImport = (const IMAGE_IMPORT_DESCRIPTOR*)(b.data() + p);
    if (!lpImport->Name) break;
    size_t q = Offset(lpImport->Name);
    if (q >= b.size()) break;
    std::string strName = b.c_str() + q;
    for (char& c : strName) c = (char)tolower((unsigned char)c);
    v.push_back(strName);
  }
  return v;
}

// Both programs need nothing beside them but the libraries Windows and its
// DirectX runtime bring: everything else (the C++ run time, zlib) is linked in.
TEST(GamePlatform, ProgramsImportOnlyTheSystemsLibraries) {
  const std::set<std::string> kSystem = {
      "advapi32.dll", "comctl32.dll", "comdlg32.dll", "d3d9.dll",     "d3dx9_43.dll", "dsound.dll",
      "gdi32.dll",    "imm32.dll",    "kernel32.dll", "msvcrt.dll",   "ntdll.dll",    "ole32.dll",
      "oleaut32.dll", "shell32.dll",  "shlwapi.dll",  "user32.dll",   "winmm.dll",
  };
  for (const char* lpExe : {"Skarnholt2_Game.exe", "Skarnholt2.exe"}) {
    std::vector<std::string> v = ImportedLibraries(guikit::BinDir() + lpExe);
    EXPECT_GE(v.size(), 5u) << lpExe;
    for (const std::string& strName : v) EXPECT_EQ(1u, kSystem.count(strName)) << lpExe << " imports " << strName;
  }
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
