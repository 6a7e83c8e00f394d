#include "game/engine/memaccount.h"

#include <windows.h>

#include <d3dx9.h>

#include <set>
#include <string>

#include "audio/bgm.h"
#include "audio/seentry.h"
#include "audio/smfplay.h"
#include "base/entry.h"
#include "base/log.h"
#include "base/util.h"
#include "game/engine/charatex.h"
#include "game/engine/dd.h"
#include "game/engine/font.h"
#include "model/loadorder.h"

namespace {

struct ACCOUNT_SWITCH {
  std::string strFile;
  HANDLE hAsk = nullptr;
  HANDLE hDone = nullptr;
};

const ACCOUNT_SWITCH& Switch() {
  static const ACCOUNT_SWITCH s_Switch = [] {
    ACCOUNT_SWITCH sw;
    char sz[MAX_PATH] = "";
    DWORD n = GetEnvironmentVariableA("SKARN_MEMORY_ACCOUNT", sz, sizeof(sz));
    if (n == 0 || n >= sizeof(sz)) return sw;
    sw.strFile = sz;
    Font::s_bKeepDrawnChars = true;
    sw.hAsk = CreateEventA(nullptr, FALSE, FALSE, kMemoryAccountAskEvent);
    sw.hDone = CreateEventA(nullptr, FALSE, FALSE, kMemoryAccountDoneEvent);
    return sw;
  }();
  return s_Switch;
}

// The account's lines and where its bytes are.
struct ACCOUNT {
  std::string strText;
  unsigned long long nProcess = 0;  // in the process's own memory
  unsigned long long nDevice = 0;   // held by the device (outside the process under Wine's GL)
};

void AddLine(ACCOUNT* lpAccount, const std::string& strWhat, unsigned long long nProcess, unsigned long long nDevice) {
  AppendFormat(&lpAccount->strText, "%s\tprocess %llu\tdevice %llu\n", strWhat.c_str(), nProcess, nDevice);
  lpAccount->nProcess += nProcess;
  lpAccount->nDevice += nDevice;
}

unsigned long long LevelBytes(const D3DSURFACE_DESC& desc) {
  int nBits = desc.Format == D3DFMT_R5G6B5 || desc.Format == D3DFMT_A1R5G5B5 ? 16 : 32;
  return (unsigned long long)desc.Width * desc.Height * nBits / 8;
}

// Bytes of every level of a texture, in the process and on the device by its pool:
// the managed pool keeps a copy on each side.
void TextureBytes(IDirect3DTexture9* lpTexture, unsigned long long* lpProcess, unsigned long long* lpDevice) {
  for (DWORD i = 0; i < lpTexture->GetLevelCount(); ++i) {
    D3DSURFACE_DESC desc = {};
    if (FAILED(lpTexture->GetLevelDesc(i, &desc))) continue;
    if (desc.Pool != D3DPOOL_DEFAULT) *lpProcess += LevelBytes(desc);
    if (desc.Pool != D3DPOOL_SYSTEMMEM) *lpDevice += LevelBytes(desc);
  }
}

const char* PoolName(D3DPOOL pool) {
  switch (pool) {
    case D3DPOOL_DEFAULT: return "device";
    case D3DPOOL_MANAGED: return "managed";
    case D3DPOOL_SYSTEMMEM: return "system";
    default: return "other";
  }
}

// What a surface is to the game: its slot, its owner, its file.
std::string SurfaceName(const DD_SURFACE* lpSD) {
  std::string strName;
  if (lpSD >= g_Surfaces && lpSD < g_Surfaces + SURFACE_SLOT_COUNT)
    FormatString(&strName, "slot %d ", (int)(lpSD - g_Surfaces));
  for (int i = 0; i < FONT_COUNT; ++i)
    if (lpSD == &g_Fonts[i].m_WorkSD) FormatString(&strName, "font %d work ", i);
  for (int i = 0; i < g_ClassCharaTextures.Size(); ++i)
    if (lpSD == &g_ClassCharaTextures.m_v[i]) FormatString(&strName, "class %d ", i / 2);
  strName += strcmp(lpSD->szFileName, "E") == 0 ? lpSD->szSurfaceType : lpSD->szFileName;
  return strName;
}

void AddPictures(ACCOUNT* lpAccount) {
  std::set<const DD_SURFACE*> seen;
  for (const DD_SURFACE* lpSD : g_SurfaceRegistry) {
    const DD_TEXTURE* lpDT = lpSD->lpDT;
    if (!lpDT || !lpDT->lpTexture || !seen.insert(lpSD).second) continue;
    unsigned long long nProcess = 0, nDevice = 0;
    TextureBytes(lpDT->lpTexture, &nProcess, &nDevice);
    std::string strWhat;
    FormatString(&strWhat, "picture\t%s\t%dx%d\ttexture %ux%u %s", SurfaceName(lpSD).c_str(), lpSD->nWidth,
                 lpSD->nHeight, lpDT->Desc.Width, lpDT->Desc.Height, PoolName(lpDT->Desc.Pool));
    if (lpDT->lpSystemSurface) {
      D3DSURFACE_DESC desc = {};
      lpDT->lpSystemSurface->GetDesc(&desc);
      nProcess += LevelBytes(desc);
      strWhat += " with a system copy";
    }
    AddLine(lpAccount, strWhat, nProcess, nDevice);
  }
  for (const DD_SURFACE& sd : g_Surfaces) {
    if (!sd.lpDT || !sd.lpDT->bOnFirstUse) continue;
    std::string strWhat;
    FormatString(&strWhat, "picture\t%s\t%dx%d\ton first use", SurfaceName(&sd).c_str(), sd.nWidth, sd.nHeight);
    AddLine(lpAccount, strWhat, 0, 0);
  }
}

// The glyph sheets of the characters each font has drawn.
void AddFonts(ACCOUNT* lpAccount) {
  for (int i = 0; i < FONT_COUNT; ++i) {
    Font& font = g_Fonts[i];
    if (!font.m_lpD3DXFont) continue;
    HDC hDC = font.m_lpD3DXFont->GetDC();
    std::set<IDirect3DTexture9*> sheets;
    for (const std::string& strChar : font.m_DrawnChars) {
      WCHAR wc[2];
      WORD nGlyph = 0;
      int n = MultiByteToWideChar(932, 0, strChar.data(), (int)strChar.size(), wc, 2);
      if (n != 1 || GetGlyphIndicesW(hDC, wc, 1, &nGlyph, 0) == GDI_ERROR) continue;
      IDirect3DTexture9* lpSheet = nullptr;
      if (SUCCEEDED(font.m_lpD3DXFont->GetGlyphData(nGlyph, &lpSheet, nullptr, nullptr)) && lpSheet)
        if (!sheets.insert(lpSheet).second) lpSheet->Release();
    }
    unsigned long long nProcess = 0, nDevice = 0;
    std::string strPools;
    for (IDirect3DTexture9* lpSheet : sheets) {
      D3DSURFACE_DESC desc = {};
      lpSheet->GetLevelDesc(0, &desc);
      AppendFormat(&strPools, " %ux%u %s %lu levels", desc.Width, desc.Height, PoolName(desc.Pool),
                   lpSheet->GetLevelCount());
      TextureBytes(lpSheet, &nProcess, &nDevice);
      lpSheet->Release();
    }
    std::string strWhat;
    FormatString(&strWhat, "font\t%d\theight %d, %d characters drawn, %d glyph sheets%s", i, font.m_nHeight,
                 (int)font.m_DrawnChars.size(), (int)sheets.size(), strPools.c_str());
    AddLine(lpAccount, strWhat, nProcess, nDevice);
  }
}

unsigned long long BufferBytes(IDirectSoundBuffer* lpBuffer) {
  DSBCAPS caps = {};
  caps.dwSize = sizeof(caps);
  return lpBuffer && SUCCEEDED(lpBuffer->GetCaps(&caps)) ? caps.dwBufferBytes : 0;
}

// Each effect's samples (its duplicates share them) and the music's buffers.
void AddSounds(ACCOUNT* lpAccount) {
  for (int i = 0; i < g_SeTable.Size(); ++i) {
    const SeEntry& se = g_SeTable.m_v[i];
    if (!se.m_lpBuffers || se.m_nBufferCount <= 0) continue;
    std::string strWhat;
    FormatString(&strWhat, "sound\t%d %s\t%d buffers", i, se.m_szName, se.m_nBufferCount);
    AddLine(lpAccount, strWhat, BufferBytes(se.m_lpBuffers[0]), 0);
  }
  if (g_lpPrimaryBuffer) AddLine(lpAccount, "sound\tprimary buffer", BufferBytes(g_lpPrimaryBuffer), 0);
  for (const cSmfPlay* lpPlayer : g_BgmManager.m_SmfPlayers.m_v) {
    if (!lpPlayer || !lpPlayer->m_lpImage) continue;
    std::string strWhat;
    FormatString(&strWhat, "music\t%s\t%d buffers", lpPlayer->m_strFileName.c_str(), lpPlayer->m_nBufferCount);
    AddLine(lpAccount, strWhat, (unsigned long long)lpPlayer->m_nBufferCount * lpPlayer->m_nBufferSize, 0);
  }
}

// The tables as their files hold them: their records in memory are not smaller.
void AddTables(ACCOUNT* lpAccount) {
  for (const std::vector<LOAD_STEP>* lpOrder : {&g_GameSettingsLoadOrder, &g_GameTablesLoadOrder}) {
    for (const LOAD_STEP& step : *lpOrder) {
      for (const std::string& strFile : LoadStepFiles(step)) {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        if (!GetFileAttributesExA(strFile.c_str(), GetFileExInfoStandard, &data)) continue;
        AddLine(lpAccount, "table\t" + strFile, data.nFileSizeLow, 0);
      }
    }
  }
}

void WriteAccount() {
  ACCOUNT account;
  AddPictures(&account);
  AddFonts(&account);
  AddSounds(&account);
  AddTables(&account);
  AppendFormat(&account.strText, "total\tprocess %llu\tdevice %llu\tall %llu\n", account.nProcess, account.nDevice,
               account.nProcess + account.nDevice);
  int bReplaced = 0;
  HANDLE hFile = CreateFreshFile(Switch().strFile.c_str(), &bReplaced);
  if (hFile == INVALID_HANDLE_VALUE) {
    ReportLog("SKARN_MEMORY_ACCOUNT : %s cannot be written (%lu)", Switch().strFile.c_str(), GetLastError());
    return;
  }
  DWORD dwWritten = 0;
  WriteFile(hFile, account.strText.data(), (DWORD)account.strText.size(), &dwWritten, nullptr);
  CloseHandle(hFile);
}

}  // namespace

void AnswerMemoryAccount() {
  const ACCOUNT_SWITCH& sw = Switch();
  if (!sw.hAsk || WaitForSingleObject(sw.hAsk, 0) != WAIT_OBJECT_0) return;
  WriteAccount();
  SetEvent(sw.hDone);
}
