#include "game/engine/dxdiag.h"

namespace {

const GUID kClsidDxDiagProvider = {0xA65B8071, 0x3BFE, 0x4213, {0x9A, 0x5B, 0x49, 0x1D, 0xA4, 0x46, 0x1C, 0xA7}};
const GUID kIidDxDiagProvider = {0x9C6B4CB0, 0x23F8, 0x49CC, {0xA3, 0xED, 0x45, 0xA5, 0x50, 0x00, 0xA6, 0xD2}};

}  // namespace

bool DXDIAG_SESSION::Open() {
  if (FAILED(CoCreateInstance(kClsidDxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, kIidDxDiagProvider,
                              (void**)&lpProvider)))
    return false;
  DXDIAG_INIT_PARAMS params = {};
  params.dwSize = sizeof(params);
  params.dwDxDiagHeaderVersion = DXDIAG_DX9_SDK_VERSION;
  params.bAllowWHQLChecks = FALSE;
  params.pReserved = nullptr;
  if (FAILED(lpProvider->Initialize(&params))) return false;
  return SUCCEEDED(lpProvider->GetRootContainer(&lpRoot));
}

DXDIAG_SESSION::~DXDIAG_SESSION() {
  if (lpRoot) lpRoot->Release();
  if (lpProvider) lpProvider->Release();
}

void GetStringProp(IDxDiagContainer* lpContainer, const wchar_t* lpName, char* lpOut, int nSize) {
  lpOut[0] = '\0';
  VARIANT var;
  VariantInit(&var);
  if (SUCCEEDED(lpContainer->GetProp(lpName, &var)) && var.vt == VT_BSTR && var.bstrVal) {
    if (!WideCharToMultiByte(CP_ACP, 0, var.bstrVal, -1, lpOut, nSize, nullptr, nullptr)) lpOut[0] = '\0';
    lpOut[nSize - 1] = '\0';
  }
  VariantClear(&var);
}

void ReadDxDiagFacts(DXDIAG_FACTS* lpFacts) {
  lpFacts->bAnswered = 0;
  lpFacts->szVersion[0] = '\0';
  if (FAILED(CoInitialize(nullptr))) return;
  {
    DXDIAG_SESSION session;
    if (session.Open()) {
      lpFacts->bAnswered = 1;
      IDxDiagContainer* lpSystem = nullptr;
      if (SUCCEEDED(session.lpRoot->GetChildContainer(L"DxDiag_SystemInfo", &lpSystem))) {
        GetStringProp(lpSystem, L"szDirectXVersionLongEnglish", lpFacts->szVersion, sizeof(lpFacts->szVersion));
        lpSystem->Release();
      }
    }
  }
  CoUninitialize();
}
