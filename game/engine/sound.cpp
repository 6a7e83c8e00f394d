#include "game/engine/sound.h"

#include <algorithm>
#include <new>

#include "base/log.h"
#include "game/engine/thread.h"
#include "model/globals.h"

VECTOR_CLASS<SeNameEntry> g_SeNameTable;

namespace {

VECTOR_CLASS<SeEntry>* s_lpSeTable = nullptr;  // the table DSLoadSeTable loaded

const char kMsgBadFile[] = "%s の読み込みに失敗しました…\n不正なファイルです。";
const char kMsgBadFormat[] =
    "%s の読み込みに失敗しました…\n対応していない形式か、不正なwavファイルです。\n本ソフトではPCM形式のみ再生できます。";

// A PCM format that a DirectSound buffer takes: one or two channels of 8 or 16
// bits, a rate in the buffer's range, whole sample frames.
bool BufferCanTake(const WAVEFORMATEX& f) {
  return (f.nChannels == 1 || f.nChannels == 2) && (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) &&
         f.nSamplesPerSec >= DSBFREQUENCY_MIN && f.nSamplesPerSec <= DSBFREQUENCY_MAX &&
         f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8;
}

const int kVolumeSteps[11] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};

IDirectSoundBuffer* BufferAt(SeEntry* lpEntry, int nIndex) {
  if (!lpEntry->m_lpBuffers || nIndex < 0 || nIndex >= lpEntry->m_nBufferCount) return nullptr;
  return lpEntry->m_lpBuffers[nIndex];
}

// Releases the buffers made so far of an effect whose load failed.
void DropBuffers(SeEntry* lpEntry, int nMade) {
  for (int i = nMade - 1; i >= 0; --i)
    if (lpEntry->m_lpBuffers[i]) lpEntry->m_lpBuffers[i]->Release();
  delete[] lpEntry->m_lpBuffers;
  lpEntry->Clear();
}

}  // namespace

int VolumeStepToDb(int nStep) { return kVolumeSteps[std::max(0, std::min(nStep, 10))]; }

void FillSeNameTable(VECTOR_CLASS<SeNameEntry>* lpNames) {
  int nDbSounds = g_Database.m_Sounds.Size();
  lpNames->Resize(SYSTEM_SE_COUNT + std::max(nDbSounds - 1, 0));
  for (int i = 0; i < lpNames->Size(); ++i) {
    const std::string& strName =
        i < SYSTEM_SE_COUNT ? g_System.m_vSoundEffect[i] : g_Database.m_Sounds[i - SYSTEM_SE_COUNT + 1].m_strPath;
    SeNameEntry& e = (*lpNames)[i];
    lstrcpynA(e.m_szName, strName.c_str(), sizeof(e.m_szName));
    e.m_nCount = 1;
    e.m_nVolume = 0;
  }
}

bool DSInit(HWND hWnd, int nSamplesPerSec, int nBits, int nChannels) {
  if (FAILED(DirectSoundCreate8(nullptr, &g_lpDirectSound, nullptr))) {
    g_lpDirectSound = nullptr;
    ECSP("%s", "DIRECTSOUNDCREATE_ERR!");
    return false;
  }
  // A device that cannot be set up is released again: the game stays silent.
  if (FAILED(g_lpDirectSound->SetCooperativeLevel(hWnd, DSSCL_PRIORITY))) {
    ECSP("%s", "SETCOOPERATIVELEVEL_ERR!");
    DSRelease();
    return false;
  }
  DSBUFFERDESC desc = {};
  desc.dwSize = sizeof(desc);
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN;
  if (FAILED(g_lpDirectSound->CreateSoundBuffer(&desc, &g_lpPrimaryBuffer, nullptr))) {
    g_lpPrimaryBuffer = nullptr;
    ECSP("%s", "CREATESOUNDBUFFER_ERR!");
    DSRelease();
    return false;
  }
  WAVEFORMATEX wf = {};
  wf.wFormatTag = WAVE_FORMAT_PCM;
  wf.nChannels = (WORD)nChannels;
  wf.nSamplesPerSec = (DWORD)nSamplesPerSec;
  wf.wBitsPerSample = (WORD)nBits;
  wf.nBlockAlign = (WORD)(nChannels * nBits / 8);
  wf.nAvgBytesPerSec = wf.nSamplesPerSec * wf.nBlockAlign;
  g_lpPrimaryBuffer->SetFormat(&wf);
  s_lpSeTable = nullptr;
  return true;
}

bool DSLoadWave(const char* lpFileName, WAVE_DATA* lpWave) {
  *lpWave = {};
  HMMIO h = mmioOpenA(const_cast<char*>(lpFileName), nullptr, MMIO_READ | MMIO_ALLOCBUF);
  if (!h) return false;
  bool bOk = false;
  MMCKINFO riff = {}, fmt = {}, data = {};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
  data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  if (mmioDescend(h, &riff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR) {
    ReportLogEc(kMsgBadFile, lpFileName);
  } else if (mmioDescend(h, &fmt, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) {
  } else if (fmt.cksize >= 19 || mmioRead(h, (HPSTR)&lpWave->m_Format, (LONG)fmt.cksize) != (LONG)fmt.cksize) {
    ReportLogEc(kMsgBadFormat, lpFileName);
  } else if (lpWave->m_Format.wFormatTag != WAVE_FORMAT_PCM) {
    ReportLogEc("%s の読み込みに失敗しました…\nPCM形式以外の形式です。\n本ソフトではPCM形式のみ再生できます。", lpFileName);
  } else if (!BufferCanTake(lpWave->m_Format)) {
    ReportLogEc(kMsgBadFormat, lpFileName);
  } else if (mmioAscend(h, &fmt, 0) == MMSYSERR_NOERROR &&
             mmioDescend(h, &data, &riff, MMIO_FINDCHUNK) == MMSYSERR_NOERROR) {
    // The samples the chunk claims must be in the file, and fit a sound buffer.
    LONG nFileEnd = mmioSeek(h, 0, SEEK_END);
    if (nFileEnd < 0 || (LONG)data.dwDataOffset > nFileEnd || data.cksize > (DWORD)(nFileEnd - (LONG)data.dwDataOffset) ||
        data.cksize < DSBSIZE_MIN || data.cksize > DSBSIZE_MAX ||
        mmioSeek(h, (LONG)data.dwDataOffset, SEEK_SET) != (LONG)data.dwDataOffset) {
      ReportLogEc(kMsgBadFile, lpFileName);
    } else {
      lpWave->m_lpData = new (std::nothrow) BYTE[data.cksize];
      lpWave->m_nSize = data.cksize;
      bOk = lpWave->m_lpData && mmioRead(h, (HPSTR)lpWave->m_lpData, (LONG)data.cksize) == (LONG)data.cksize;
    }
    if (!bOk) DSFreeWave(lpWave);
  }
  mmioClose(h, 0);
  return bOk;
}

void DSFreeWave(WAVE_DATA* lpWave) {
  delete[] lpWave->m_lpData;
  lpWave->m_lpData = nullptr;
  lpWave->m_nSize = 0;
}

bool DSCreateSe(IDirectSoundBuffer** lpBuffers, const char* lpFileName) {
  WAVE_DATA wave;
  if (!DSLoadWave(lpFileName, &wave)) {
    ECSP("%s読み込み失敗！", lpFileName);
    return false;
  }
  DSBUFFERDESC desc = {};
  desc.dwSize = sizeof(desc);
  desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME |
                 DSBCAPS_GETCURRENTPOSITION2;
  desc.dwBufferBytes = wave.m_nSize;
  desc.lpwfxFormat = &wave.m_Format;
  if (FAILED(g_lpDirectSound->CreateSoundBuffer(&desc, &lpBuffers[0], nullptr))) {
    lpBuffers[0] = nullptr;
    ECSP("%s生成失敗！", lpFileName);
    DSFreeWave(&wave);
    return false;
  }
  void* lpDest = nullptr;
  DWORD nDest = 0;
  if (SUCCEEDED(lpBuffers[0]->Lock(0, wave.m_nSize, &lpDest, &nDest, nullptr, nullptr, 0))) {
    memcpy(lpDest, wave.m_lpData, std::min(nDest, wave.m_nSize));
    lpBuffers[0]->Unlock(lpDest, nDest, nullptr, 0);
  }
  DSFreeWave(&wave);
  return true;
}

bool DSDuplicateBuffer(IDirectSoundBuffer** lpTarget, IDirectSoundBuffer* lpSource) {
  if (!g_lpDirectSound) return true;
  if (SUCCEEDED(g_lpDirectSound->DuplicateSoundBuffer(lpSource, lpTarget))) return true;
  *lpTarget = nullptr;
  return false;
}

bool DSDuplicateSe(SeEntry* lpEntry, const char* lpFileName, int nCount, int nVolume) {
  if (!g_lpDirectSound) return true;
  lpEntry->Clear();
  if (nCount < 1) return false;
  lpEntry->m_lpBuffers = new (std::nothrow) IDirectSoundBuffer*[nCount]();
  if (!lpEntry->m_lpBuffers) {
    ECSP("%sのメモリ確保失敗！", lpFileName);
    return false;
  }
  if (!DSCreateSe(lpEntry->m_lpBuffers, lpFileName)) {
    DropBuffers(lpEntry, 0);
    return false;
  }
  for (int i = 1; i < nCount; ++i)
    if (!DSDuplicateBuffer(&lpEntry->m_lpBuffers[i], lpEntry->m_lpBuffers[0])) {
      ECSP("%sのメモリ共用バッファの生成失敗！", lpFileName);
      DropBuffers(lpEntry, i);
      return false;
    }
  lpEntry->m_nBufferCount = nCount;
  lstrcpynA(lpEntry->m_szName, lpFileName, sizeof(lpEntry->m_szName));
  if (nVolume != 0)
    for (int i = 0; i < nCount; ++i) DSSetVolume(lpEntry, i, nVolume, 0);
  return true;
}

void DSLoadSeEntry(VECTOR_CLASS<SeEntry>* lpTable, VECTOR_CLASS<SeNameEntry>* lpNames, int i, int nVolume) {
  s_lpSeTable = lpTable;
  if (i < 0 || i >= lpTable->Size() || i >= lpNames->Size()) return;
  SeEntry& e = (*lpTable)[i];
  if (e.m_lpBuffers) return;
  const SeNameEntry& n = (*lpNames)[i];
  DSDuplicateSe(&e, n.m_szName, n.m_nCount, nVolume != 0 ? nVolume : n.m_nVolume);
}

int DSLoadSeTable(VECTOR_CLASS<SeEntry>* lpTable, VECTOR_CLASS<SeNameEntry>* lpNames, int nVolume) {
  s_lpSeTable = lpTable;
  for (int i = 0; i < lpTable->Size() && i < lpNames->Size(); ++i) {
    DSLoadSeEntry(lpTable, lpNames, i, nVolume);
    MarkWorkerProgress();
  }
  return 1;
}

void DSPlaySe(SeEntry* lpEntry, DWORD dwFlags) {
  IDirectSoundBuffer* lpBuffer = BufferAt(lpEntry, lpEntry->m_nRingPos);
  if (!g_lpDirectSound || !lpBuffer) return;
  lpBuffer->Stop();
  lpBuffer->SetCurrentPosition(0);
  lpBuffer->Play(0, 0, dwFlags);
  if (++lpEntry->m_nRingPos >= lpEntry->m_nBufferCount) lpEntry->m_nRingPos = 0;
}

int DSGetVolume(SeEntry* lpEntry, int nIndex) {
  IDirectSoundBuffer* lpBuffer = BufferAt(lpEntry, nIndex);
  LONG nVolume = 0;
  if (g_lpDirectSound && lpBuffer) lpBuffer->GetVolume(&nVolume);
  return (int)nVolume;
}

int DSSetVolume(SeEntry* lpEntry, int nIndex, int nVolume, int bRelative) {
  IDirectSoundBuffer* lpBuffer = BufferAt(lpEntry, nIndex);
  if (!g_lpDirectSound || !lpBuffer) return 0;
  if (bRelative) nVolume += DSGetVolume(lpEntry, nIndex);
  nVolume = std::max(DSBVOLUME_MIN, std::min(nVolume, DSBVOLUME_MAX));
  lpBuffer->SetVolume(nVolume);
  return nVolume;
}

void PlayCursorSe(int nDir, int nAxes, int nSe) {
  if (!s_lpSeTable || nSe < 0 || nSe >= s_lpSeTable->Size()) return;
  if ((nAxes & 1) && (nDir & 3)) DSPlaySe(&(*s_lpSeTable)[nSe], 0);
  if ((nAxes & 2) && (nDir & 12)) DSPlaySe(&(*s_lpSeTable)[nSe], 0);
}
