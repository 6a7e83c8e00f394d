#include "game/engine/dd_report.h"

#include <windows.h>

#include <d3d9.h>

#include <cstdlib>
#include <cstring>

#include "base/log.h"
#include "base/util.h"
#include "framework/sysinfo.h"
#include "game/engine/dd.h"
#include "game/engine/dxdiag.h"
#include "game/engine/sysreport.h"

namespace {

const char* ResultMark(HRESULT hr) {
  if (hr == S_OK) return "○ ";
  if (hr == D3DERR_NOTAVAILABLE) return "× ";
  if (hr == D3DERR_INVALIDCALL) return "？ ";
  return "－ ";
}

struct FORMAT_LINE {
  const char* lpSurface;
  const char* lpTexture;
  DWORD dwUsage;
};
const FORMAT_LINE kFormatLines[] = {
    {"AU-SU", "AU-TE", D3DUSAGE_AUTOGENMIPMAP}, {"DE-SU", "DE-TE", D3DUSAGE_DEPTHSTENCIL},
    {"DM-SU", "DM-TE", D3DUSAGE_DMAP},          {"DO-SU", "DO-TE", D3DUSAGE_DONOTCLIP},
    {"DY-SU", "DY-TE", D3DUSAGE_DYNAMIC},       {"NP-SU", "NP-TE", D3DUSAGE_NPATCHES},
    {"PO-SU", "PO-TE", D3DUSAGE_POINTS},        {"RT-SU", "RT-TE", D3DUSAGE_RTPATCHES},
    {"RE-SU", "RE-TE", D3DUSAGE_RENDERTARGET},  {"SO-SU", "SO-TE", D3DUSAGE_SOFTWAREPROCESSING},
    {"WR-SU", "WR-TE", D3DUSAGE_WRITEONLY},
};

void WriteFormatTable(std::string* lpOut) {
  const DD_CONTEXT* lpCon = g_D3DContext;
  D3DFORMAT display = lpCon->BackBufferFormat;
  for (const FORMAT_LINE& line : kFormatLines) {
    HRESULT hrSurface = g_D3D->CheckDeviceFormat(lpCon->nAdapter, lpCon->DeviceType, display, line.dwUsage,
                                                 D3DRTYPE_SURFACE, display);
    HRESULT hrTexture = g_D3D->CheckDeviceFormat(lpCon->nAdapter, lpCon->DeviceType, display, line.dwUsage,
                                                 D3DRTYPE_TEXTURE, display);
    AppendFormat(lpOut, "%s%s%s%s\n", line.lpSurface, ResultMark(hrSurface), line.lpTexture, ResultMark(hrTexture));
  }
}

void WriteAdapter(std::string* lpOut, UINT nAdapter, int bFormats) {
  AppendFormat(lpOut, "---デバイス%u\n", nAdapter);
  D3DADAPTER_IDENTIFIER9 id = {};
  if (SUCCEEDED(g_D3D->GetAdapterIdentifier(nAdapter, 0, &id))) {
    AppendFormat(lpOut, "Description : %s\n", id.Description);
    AppendFormat(lpOut, "Driver : %s %d\n", id.Driver, (int)id.DriverVersion.LowPart);
  }
  D3DCAPS9 caps = {};
  if (SUCCEEDED(g_D3D->GetDeviceCaps(nAdapter, g_D3DContext->DeviceType, &caps))) {
    AppendFormat(lpOut, "TextureMaxSize : (%lu,%lu)\n", caps.MaxTextureWidth, caps.MaxTextureHeight);
    AppendFormat(lpOut, "TextureMaxBlend : (%lu,%lu)\n", caps.MaxTextureBlendStages, caps.MaxSimultaneousTextures);
    if (caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD) *lpOut += "D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD\n";
    if (caps.TextureCaps & D3DPTEXTURECAPS_POW2) *lpOut += "D3DPTEXTURECAPS_POW2\n";
    if (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) *lpOut += "D3DPTEXTURECAPS_SQUAREONLY\n";
    if (caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES) *lpOut += "D3DCAPS2_DYNAMICTEXTURES\n";
  }
  if (bFormats) WriteFormatTable(lpOut);
}

// Texture memory and the adapters, read from the device on its own thread.
std::string FormatDeviceReport(int bFormats) {
  std::string str;
  if (!g_D3DDevice || !g_D3D || !g_D3DContext) return str;
  AppendFormat(&str, "TextureMem : %dMB\n", (int)(g_D3DDevice->GetAvailableTextureMem() >> 20));
  UINT nAdapters = g_D3D->GetAdapterCount();
  for (UINT i = 0; i < nAdapters; ++i) WriteAdapter(&str, i, bFormats);
  return str;
}

}  // namespace

int WriteDisplayReport(int bFormats) {
  if (!ReportLogWritable()) return 0;
  std::string strHead;
  AppendFormat(&strHead, "%s", g_DDWindowed ? "Mode : Window\n" : "Mode : Fullscreen\n");
  AppendFormat(&strHead, "Bpp : %d\n", g_ColorBits);
  if (!g_D3DDevice || !g_D3D || !g_D3DContext) return AppendReportText(strHead.c_str());
  // The device is read now, on the thread that owns it; the provider may answer later.
  std::string strDevice = FormatDeviceReport(bFormats);
  // A block given up before the answer still holds the mode and the depth.
  int nBlock = ReserveReportBlock(strHead.c_str());
  WhenDxDiagAnswered([nBlock, strHead, strDevice](const DXDIAG_FACTS& facts) {
    std::string strBlock = strHead;
    if (facts.bAnswered) {
      if (facts.szVersion[0]) strBlock += std::string(facts.szVersion) + "\n";
      strBlock += strDevice;
    }
    FillReportBlock(nBlock, strBlock.c_str());
  });
  return 1;
}

int ParseDdiVersion(const char* lpText) {
  int n = 0;
  for (const char* p = lpText; *p >= '0' && *p <= '9' && n < 99999; ++p) n = n * 10 + (*p - '0');
  return n ? n : 99999;
}

int GetDdiVersion() {
  if (IsOsVersionAtLeast(6, 0)) return 9;
  if (FAILED(CoInitialize(nullptr))) return 0;
  int nVersion = 99999;
  {
    DXDIAG_SESSION session;
    IDxDiagContainer* lpDevices = nullptr;
    if (session.Open() && SUCCEEDED(session.lpRoot->GetChildContainer(L"DxDiag_DisplayDevices", &lpDevices))) {
      DWORD dwCount = 0;
      wchar_t szName[101] = {};
      IDxDiagContainer* lpDevice = nullptr;
      if (SUCCEEDED(lpDevices->GetNumberOfChildContainers(&dwCount)) && dwCount > 0 &&
          SUCCEEDED(lpDevices->EnumChildContainerNames(0, szName, 100)) &&
          SUCCEEDED(lpDevices->GetChildContainer(szName, &lpDevice))) {
        char szDdi[101];
        GetStringProp(lpDevice, L"szDDIVersionEnglish", szDdi, sizeof(szDdi));
        nVersion = ParseDdiVersion(szDdi);
        lpDevice->Release();
      }
      lpDevices->Release();
    }
  }
  CoUninitialize();
  return nVersion;
}
