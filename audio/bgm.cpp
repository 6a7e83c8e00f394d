#include "audio/bgm.h"

#include <cstring>
#include <new>

#include "audio/smfplay.h"
#include "base/log.h"
#include "base/path.h"
#include "base/util.h"

cBgmManager g_BgmManager;
BgmOggEntry g_EditorBgmOgg[EDITOR_BGM_SLOTS] = {{"bgm\\Free.ogg", 0}};
BgmMidiEntry g_EditorBgmMidi[EDITOR_BGM_SLOTS] = {{"bgm\\Free.mid", 0}};
BgmOggEntry g_GameBgmOgg[GAME_BGM_SLOTS] = {
    {"bgm\\Title.ogg", 100}, {"bgm\\WorldMap.ogg", 100}, {"bgm\\Stage.ogg", 100},
    {"bgm\\Battle.ogg", 100}, {"bgm\\Option.ogg", 100},
};
BgmMidiEntry g_GameBgmMidi[GAME_BGM_SLOTS] = {
    {"bgm\\Title.mid", 100}, {"bgm\\WorldMap.mid", 100}, {"bgm\\Stage.mid", 100},
    {"bgm\\Battle.mid", 100}, {"bgm\\Option.mid", 100},
};

namespace {

const int kLoopForever = 2147483647;

// Copies a name into a table entry; a name that does not fit is refused, not cut.
template <size_t N>
bool CopyName(char (&szDest)[N], const char* lpSrc) {
  size_t n = strlen(lpSrc);
  if (n >= N) return false;
  memcpy(szDest, lpSrc, n + 1);
  return true;
}

// The extension is exactly "mid".
bool IsMidName(const char* lpPath) { return HasExtension(lpPath, "mid"); }

}  // namespace

// ---- cVoxPlay ----------------------------------------------------------------

IVoxPlayer* cVoxPlay::Player(int nIndex) const {
  if (!m_lpPlayers || nIndex < 0 || nIndex >= m_nCount) return nullptr;
  return m_lpPlayers[nIndex];
}

int cVoxPlay::Load() {
  if (m_Library.Open("Vox.dll")) {
    m_lpfnCreate = reinterpret_cast<VOX_CREATE_PROC>(reinterpret_cast<void*>(m_Library.Find("CreateVox")));
    m_lpfnReason = reinterpret_cast<VOX_REASON_PROC>(reinterpret_cast<void*>(m_Library.Find("VoxLoadReason")));
  }
  if (!m_lpfnCreate) {
    m_Library.Close();
    ErrorBoxF("%s", "oggの初期化に失敗！");
    return 0;
  }
  return 1;
}

int cVoxPlay::Create(int nCount) {
  m_nCount = nCount;
  delete[] m_lpPlayers;
  m_lpPlayers = nullptr;
  m_nCurrent = -1;
  if (nCount <= 0 || !m_lpfnCreate) return 0;
  m_lpPlayers = new (std::nothrow) IVoxPlayer*[nCount]();
  if (!m_lpPlayers) {
    m_nCount = 0;
    OutOfMemoryBox();
    return 0;
  }
  for (int i = 0; i < nCount; ++i) {
    m_lpPlayers[i] = m_lpfnCreate();
    if (!m_lpPlayers[i]) {
      OutOfMemoryBox();
      return 0;
    }
  }
  return 1;
}

int cVoxPlay::Play(int nIndex, const char* lpPath, int bLoop, int nVolume) {
  if (!lpPath || !lpPath[0]) return 0;
  StopCurrent();
  IVoxPlayer* lpPlayer = Player(nIndex);
  if (!lpPlayer) return 0;
  lpPlayer->Reset();
  if (!lpPlayer->Load(lpPath)) {
    const char* lpReason = m_lpfnReason ? m_lpfnReason(lpPlayer) : nullptr;
    ReportLogEc("Ogg %s Load %s", lpPath, lpReason && lpReason[0] ? lpReason : "ファイルが開けません");
    return 0;
  }
  if (nVolume < 100) SetVolume(nIndex, (float)(nVolume * 0.01));
  lpPlayer->SetLoop(bLoop ? kLoopForever : 0);
  lpPlayer->Play();
  m_nCurrent = nIndex;
  return 1;
}

void cVoxPlay::StopCurrent() {
  if (IVoxPlayer* lpPlayer = Player(m_nCurrent)) lpPlayer->Stop();
  m_nCurrent = -1;
}

void cVoxPlay::SetVolume(int nIndex, float fVolume) {
  if (IVoxPlayer* lpPlayer = Player(nIndex)) lpPlayer->SetVolume(fVolume);
}

void cVoxPlay::Resume(int nIndex, int nResume, int bLoop) {
  if (nIndex == m_nCurrent) return;
  StopCurrent();
  IVoxPlayer* lpPlayer = Player(nIndex);
  if (!lpPlayer) return;
  lpPlayer->SetLoop(bLoop ? kLoopForever : 0);
  if (nResume == 0) {
    lpPlayer->SetPosition(0.0f);
    lpPlayer->Play();
  } else if (nResume == 1) {
    lpPlayer->Play();  // goes on where it stopped
  }
  m_nCurrent = nIndex;
}

void cVoxPlay::Release() {
  if (m_lpPlayers) {
    for (int i = 0; i < m_nCount; ++i)
      if (m_lpPlayers[i]) {
        m_lpPlayers[i]->Release();
        m_lpPlayers[i] = nullptr;
      }
    delete[] m_lpPlayers;
    m_lpPlayers = nullptr;
  }
  m_nCurrent = -1;
  m_lpfnCreate = nullptr;
  m_lpfnReason = nullptr;
  m_Library.Close();
}

// ---- cGgsPlay ----------------------------------------------------------------

int GgsMasterVolume(int nVolumePercent) { return -127 - (int)(-1.27 * (double)nVolumePercent); }

int cGgsPlay::Open(int bDirectMusic) {
  cGgsDll* lpDll = cGgsDll::Instance();
  if (!lpDll->IsLoaded()) {
    ECMSP("%s", "dllがないテスト");
    return 0;
  }
  // -1100: the library's DirectMusic synthesiser; -1: the MIDI mapper.
  if (lpDll->OpenDevice(bDirectMusic ? -1100 : -1, nullptr) != 0) return 0;
  m_nSongId = 0;
  m_nSavedSongId = 0;
  m_nSavedPosition = 0;
  m_nSavedVolume = 0;
  return 1;
}

void cGgsPlay::StopOrPause(int bPause) {
  cGgsDll* lpDll = cGgsDll::Instance();
  int status[5] = {};
  lpDll->GetPlayerStatus(status, sizeof(status));
  if (status[0] == 1) {  // playing: remember where
    m_nSavedSongId = m_nSongId;
    m_nSavedPosition = status[2];
    m_nSavedVolume = m_nMasterVolume;
  }
  if (bPause)
    lpDll->Pause();
  else
    lpDll->Stop(0);
}

int cGgsPlay::Play(int nSongId, const char* lpPath, int bLoop, int nVolume) {
  StopOrPause(1);
  if (!IsMidName(lpPath)) return 0;
  cGgsDll* lpDll = cGgsDll::Instance();
  if (lpDll->AddListFromFileA(lpPath, 0, nSongId) != 0) return 0;
  m_nMasterVolume = GgsMasterVolume(nVolume);
  lpDll->SetMasterVolume(m_nMasterVolume);
  lpDll->Play(bLoop ? 1 : 0, nSongId, 0, 0, 0);
  m_nSongId = nSongId;
  return 1;
}

void cGgsPlay::Resume(int nSongId, int nResume, int bLoop) {
  cGgsDll* lpDll = cGgsDll::Instance();
  int nSeek = 0, nFadeIn = 0;
  if (nResume && nSongId == m_nSavedSongId) {
    m_nMasterVolume = m_nSavedVolume;
    lpDll->SetMasterVolume(m_nMasterVolume);
    nSeek = m_nSavedPosition;
    nFadeIn = 1000;
  }
  lpDll->Play(bLoop ? 1 : 0, nSongId, nSeek, nFadeIn, 0);
  m_nSongId = nSongId;
}

// ---- cBgmManager -------------------------------------------------------------

cBgmManager::~cBgmManager() {
  Release();
  m_SlotTypes.Clear();
  m_ChannelStates.Clear();
  DeleteSmfPlayers();
  m_SmfPlayers.Clear();
  m_VoxPlay.Release();
}

int cBgmManager::Init(int nChannels, BgmOggEntry* lpOggTable, BgmMidiEntry* lpMidiTable, int nSlots,
                      int bDirectMusic) {
  m_bEnabled = 1;
  if (m_GgsPlay.Open(bDirectMusic)) {
    m_bOutsideMidi = 1;
  } else {
    m_bOutsideMidi = 0;
    SmfClear();
  }
  if (!m_VoxPlay.Load()) {
    m_bEnabled = 0;
    return 0;
  }
  SetChannels(nChannels);
  m_lpOggTable = lpOggTable;
  m_lpMidiTable = lpMidiTable;
  m_SlotTypes.Clear();
  m_SlotTypes.Resize(nSlots, BGM_SLOT_EITHER);
  return 1;
}

int cBgmManager::SetChannels(int nChannels) {
  if (!m_bEnabled) return 1;
  if (!m_bOutsideMidi) {
    DeleteSmfPlayers();
    m_SmfPlayers.Clear();
    m_SmfPlayers.Resize(nChannels, nullptr);
  }
  m_VoxPlay.Create(nChannels);
  m_ChannelStates.Clear();
  m_ChannelStates.Resize(nChannels, BGM_CHANNEL_NONE);
  return 1;
}

int cBgmManager::SetSlot(int nSlot, const char* lpFileName, int nVolume) {
  if (!m_bEnabled) return 1;
  if (nSlot < 0 || nSlot >= m_SlotTypes.Size()) return 0;
  BgmOggEntry& ogg = m_lpOggTable[nSlot];
  BgmMidiEntry& midi = m_lpMidiTable[nSlot];
  char szExt[MAX_PATH];
  if (strlen(lpFileName) >= sizeof(ogg.m_szName) || !GetExtension(szExt, lpFileName)) {
    ogg.m_szName[0] = '\0';
    ogg.m_nVolume = 0;
    midi.m_szName[0] = '\0';
    midi.m_nVolume = 0;
    m_SlotTypes[nSlot] = BGM_SLOT_EITHER;
    return 0;
  }
  if (!strcmp(szExt, "mid") || !strcmp(szExt, "MID")) {
    ChangeExtension(midi.m_szName, lpFileName, "mid");
    midi.m_nVolume = nVolume;
    m_SlotTypes[nSlot] = BGM_SLOT_MIDI;
    return 1;
  }
  if (!strcmp(szExt, "ogg") || !strcmp(szExt, "OGG")) {
    CopyName(ogg.m_szName, lpFileName);
    ogg.m_nVolume = nVolume;
    m_SlotTypes[nSlot] = BGM_SLOT_OGG;
    return 1;
  }
  CopyName(ogg.m_szName, lpFileName);
  ogg.m_nVolume = nVolume;
  CopyName(midi.m_szName, lpFileName);
  midi.m_nVolume = nVolume;
  m_SlotTypes[nSlot] = BGM_SLOT_EITHER;
  return 0;
}

void cBgmManager::StopMidi(int bPause) {
  if (m_bOutsideMidi)
    m_GgsPlay.StopOrPause(bPause);
  else
    SmfStopAll(bPause);
}

int cBgmManager::PlayMidi(int nChannel, int nSlot, int bLoop) {
  const BgmMidiEntry& midi = m_lpMidiTable[nSlot];
  int bOk = m_bOutsideMidi ? m_GgsPlay.Play(nChannel, midi.m_szName, bLoop, midi.m_nVolume)
                           : SmfPlay(nChannel, midi.m_szName, bLoop);  // the own player has no volume
  if (!bOk) return 0;
  m_ChannelStates[nChannel] = BGM_CHANNEL_MIDI;
  m_VoxPlay.StopCurrent();
  return 1;
}

int cBgmManager::PlayOgg(int nChannel, int nSlot, int bLoop, int bPauseMidi) {
  const BgmOggEntry& ogg = m_lpOggTable[nSlot];
  if (!m_VoxPlay.Play(nChannel, ogg.m_szName, bLoop, ogg.m_nVolume)) return 0;
  m_ChannelStates[nChannel] = BGM_CHANNEL_OGG;
  StopMidi(bPauseMidi);
  return 1;
}

int cBgmManager::Play(int nChannel, int nSlot, int bLoop, int bPauseOther, int bForce) {
  if (!m_bEnabled) return 1;
  if (nSlot == m_nCurrentSlot && !bForce) return 1;
  m_nCurrentSlot = nSlot;
  int bOk = 0;
  if (nSlot >= 0 && nSlot < m_SlotTypes.Size() && nChannel >= 0 && nChannel < m_ChannelStates.Size()) {
    switch (m_SlotTypes[nSlot]) {
      case BGM_SLOT_MIDI: bOk = PlayMidi(nChannel, nSlot, bLoop); break;
      case BGM_SLOT_OGG: bOk = PlayOgg(nChannel, nSlot, bLoop, 0); break;
      default: bOk = PlayOgg(nChannel, nSlot, bLoop, bPauseOther) || PlayMidi(nChannel, nSlot, bLoop); break;
    }
  }
  if (bOk) return 1;
  if (nChannel >= 0 && nChannel < m_ChannelStates.Size()) m_ChannelStates[nChannel] = BGM_CHANNEL_NONE;
  m_nCurrentSlot = -1;
  m_VoxPlay.StopCurrent();
  StopMidi(0);
  return 0;
}

void cBgmManager::Resume(int nChannel, int nSlot, int bLoop, int bPauseOther, int bForce, int nMode) {
  if (!m_bEnabled) return;
  if (nSlot == m_nCurrentSlot && !bForce) return;
  m_nCurrentSlot = nSlot;
  int nResume = nMode == 0 ? 0 : nMode == 1 ? 1 : bPauseOther;
  switch (m_ChannelStates[nChannel]) {
    case BGM_CHANNEL_MIDI:
      if (m_bOutsideMidi)
        m_GgsPlay.Resume(nChannel, nResume, bLoop);
      else
        ECMSP("%s", "MIDI(smfplay)のリスタートは非対応！");
      m_VoxPlay.StopCurrent();
      break;
    case BGM_CHANNEL_OGG:
      m_VoxPlay.Resume(nChannel, nResume, bLoop);
      if (m_bOutsideMidi)
        m_GgsPlay.StopOrPause(bPauseOther);
      else
        SmfStopAll(0);
      break;
    default:
      m_nCurrentSlot = -1;
      m_VoxPlay.StopCurrent();
      StopMidi(bPauseOther);
      break;
  }
}

void cBgmManager::Stop() {
  if (!m_bEnabled) return;
  StopMidi(0);
  m_VoxPlay.StopCurrent();
}

void cBgmManager::Release() {
  if (!m_bEnabled) return;
  m_VoxPlay.Release();
  if (m_bOutsideMidi)
    cGgsDll::Shutdown();
  else
    SmfClear();
  m_bEnabled = 0;
}

void cBgmManager::SmfStopAll(int bPause) {
  for (cSmfPlay* lpPlayer : m_SmfPlayers)
    if (lpPlayer) lpPlayer->Stop(bPause);
}

void cBgmManager::DeleteSmfPlayers() {
  for (cSmfPlay*& lpPlayer : m_SmfPlayers) SafeFree(&lpPlayer);
}

int cBgmManager::SmfPlay(int nChannel, const char* lpPath, int bLoop) {
  SmfStopAll(1);
  DeleteSmfPlayers();
  if (!IsMidName(lpPath)) return 0;
  cSmfPlay*& lpPlayer = m_SmfPlayers[nChannel];
  lpPlayer = new cSmfPlay(lpPath);
  if (!lpPlayer->m_lpImage) return 0;  // stays until the next SmfPlay or SmfClear
  lpPlayer->Restart(bLoop);
  return 1;
}

void cBgmManager::SmfClear() {
  DeleteSmfPlayers();
  m_SmfPlayers.Clear();
}
