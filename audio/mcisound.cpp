#include "audio/mcisound.h"

#include <cstring>
#include <new>

#include "base/log.h"
#include "base/path.h"

cMciSound g_MciSound;

const char* const g_EditorSoundFiles[] = {
    "wave\\決定.wav", "wave\\キャンセル.wav", "wave\\エラー.wav", "wave\\コピー.wav", "wave\\free.wav", nullptr,
};

namespace {

const char kWaveAudio[] = "waveaudio";
const char kSequencer[] = "sequencer";

// Commands without arguments of their own still take a parameter block.
MCIERROR SendPlain(MCIDEVICEID nId, UINT uMsg) {
  MCI_GENERIC_PARMS parms = {};
  return mciSendCommandA(nId, uMsg, 0, (DWORD_PTR)&parms);
}

// Opens the type with the file into the record; the record keeps the id (0 on failure).
bool OpenDevice(MCI_OPEN_PARMSA* lpRecord, const char* lpDeviceType, const char* lpPath) {
  memset(lpRecord, 0, sizeof(*lpRecord));
  lpRecord->lpstrDeviceType = lpDeviceType;
  lpRecord->lpstrElementName = lpPath;
  MCIERROR nError = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, (DWORD_PTR)lpRecord);
  if (nError != 0) {
    memset(lpRecord, 0, sizeof(*lpRecord));
    return false;
  }
  return true;
}

}  // namespace

void cMciSound::Start() {
  m_bEnabled = 1;
  m_nCurrent = -1;
}

bool cMciSound::Init(const char* lpDeviceType, const char* const* lpFileNames) {
  if (!m_bEnabled) return true;
  CloseAll();
  int n = 0;
  while (lpFileNames[n]) ++n;
  m_lpDevices = new (std::nothrow) MCI_OPEN_PARMSA[n ? n : 1]();
  if (!m_lpDevices) return false;
  for (int i = 0; i < n; ++i) OpenDevice(&m_lpDevices[i], lpDeviceType, lpFileNames[i]);
  m_nCount = n;
  m_nCurrent = -1;
  return true;
}

int cMciSound::PlayFile(HWND hWnd, int nDevice, char* lpPath, DWORD nFrom) {
  if (!m_bEnabled) return 1;
  char szExt[MAX_PATH];
  if (!GetExtension(szExt, lpPath)) return 0;
  if (!strcmp(szExt, "mid") || !strcmp(szExt, "MID")) {
    ChangeExtension(lpPath, lpPath, "mid");
    if (!ChangeSound(nDevice, kSequencer, lpPath)) return 0;
    Play(hWnd, nDevice, 1, 0, nFrom);
    return 1;
  }
  if (!strcmp(szExt, "wav") || !strcmp(szExt, "WAV")) {
    if (!ChangeSound(nDevice, kWaveAudio, lpPath)) return 0;
    Play(hWnd, nDevice, 0, 0, nFrom);
    return 1;
  }
  return 0;
}

bool cMciSound::ChangeSound(int nDevice, const char* lpDeviceType, const char* lpPath) {
  if (!m_bEnabled) return true;
  if (!IsDevice(nDevice)) return false;
  Stop(0);
  if (strcmp(lpDeviceType, kSequencer) != 0) {
    MCI_OPEN_PARMSA& record = m_lpDevices[nDevice];
    if (record.wDeviceID) {
      if (SendPlain(record.wDeviceID, MCI_CLOSE) != 0) ECSP("MCI_CLOSE失敗！ %d", nDevice);
      memset(&record, 0, sizeof(record));
    }
  } else {
    // The sequencer wants the other devices closed; their records keep their old ids.
    for (int i = 0; i < m_nCount; ++i)
      if (m_lpDevices[i].wDeviceID) SendPlain(m_lpDevices[i].wDeviceID, MCI_CLOSE);
  }
  if (!OpenDevice(&m_lpDevices[nDevice], lpDeviceType, lpPath)) {
    ECSP("ChangeSound失敗！ %s", lpPath);
    return false;
  }
  return true;
}

void cMciSound::Play(HWND hWnd, int nDevice, int bNotify, int bKeepPosition, DWORD nFrom) {
  if (!m_bEnabled || !IsDevice(nDevice)) return;
  if (m_nCurrent >= 0) Stop(0);
  MCI_PLAY_PARMS play = {};
  play.dwCallback = (DWORD_PTR)hWnd;
  play.dwFrom = nFrom;
  DWORD nFlags = (bNotify ? MCI_NOTIFY : 0) | (bKeepPosition ? 0 : MCI_FROM);
  m_lpDevices[nDevice].dwCallback = (DWORD_PTR)hWnd;
  mciSendCommandA(m_lpDevices[nDevice].wDeviceID, MCI_PLAY, nFlags, (DWORD_PTR)&play);
  m_nCurrent = nDevice;
}

void cMciSound::Stop(int bPause) {
  if (!IsDevice(m_nCurrent)) return;
  MCIDEVICEID nId = m_lpDevices[m_nCurrent].wDeviceID;
  if (!bPause) {
    MCIERROR nResult = SendPlain(nId, MCI_STOP);
    if (nResult == 0)
      ECSP("Stop成功！ mr = %8x stop =%d", 0u, m_nCurrent);
    else
      ECSP("Stop失敗！ mr = %8x stop =%d", (unsigned)nResult, m_nCurrent);
    MCI_SEEK_PARMS seek = {};
    mciSendCommandA(nId, MCI_SEEK, MCI_SEEK_TO_START, (DWORD_PTR)&seek);
  } else {
    SendPlain(nId, MCI_PAUSE);
  }
  m_nCurrent = -1;
}

void cMciSound::CloseAll() {
  if (!m_bEnabled) return;
  for (int i = 0; i < m_nCount; ++i)
    if (m_lpDevices[i].wDeviceID) SendPlain(m_lpDevices[i].wDeviceID, MCI_CLOSE);
  delete[] m_lpDevices;
  m_lpDevices = nullptr;
  m_nCount = 0;
  m_nCurrent = -1;
}

void cMciSound::Shutdown() {
  CloseAll();
  m_bEnabled = 0;
}
