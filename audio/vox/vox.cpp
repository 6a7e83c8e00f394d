// Vox.dll: OGG Vorbis players for the music manager.
//
// CreateVox makes a player (IVoxPlayer); VoxLoadReason tells why its last Load
// failed. A player reads its file through a handle (OpenOggFile) held only while
// it reads: Load and each buffer's decoding let go of the file afterwards. It
// decodes it with the reference Vorbis decoder (cOggDecoder) on a thread of its
// own and writes 16-bit PCM to waveOut, at most two channels (more are mixed
// down). The volume scales the samples, so each player has its own. Stop
// keeps the decoder where it is, so Play goes on from there. Without a usable sound
// device the thread ends at once: the piece counts as played.
#include <windows.h>
#include <mmsystem.h>

#include <new>

#include "audio/vox/oggdecode.h"
#include "audio/vox/oggfile.h"
#include "audio/voxplayer.h"

namespace {

const int kBufferCount = 4;
const int kBufferFrames = 4096;
const int kLoopForever = 2147483647;

class cVoxOggPlayer final : public IVoxPlayer {
 public:
  cVoxOggPlayer() {
    InitializeCriticalSection(&m_Lock);
    m_hStopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  }

  bool Load(const char* lpPath) override {
    Stop();
    CloseDecoder();
    const char* lpReason = "ファイル名がありません";
    cOggSource* lpFile = lpPath ? OpenOggFile(lpPath, &lpReason) : nullptr;
    EnterCriticalSection(&m_Lock);
    bool bOpen = false;
    if (!lpFile)
      m_Decoder.SetReason("%s", lpReason);
    else
      bOpen = m_Decoder.Open(lpFile);
    m_Decoder.Rest();
    LeaveCriticalSection(&m_Lock);
    return bOpen;
  }

  const char* LoadReason() const { return m_Decoder.Reason(); }

  void Play() override {
    if (m_hThread) {
      if (WaitForSingleObject(m_hThread, 0) != WAIT_OBJECT_0) return;  // still playing
      CloseHandle(m_hThread);
      m_hThread = nullptr;
    }
    if (!m_Decoder.IsOpen() || !m_hStopEvent) return;
    ResetEvent(m_hStopEvent);
    m_hThread = CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr);
  }

  void Stop() override {
    if (!m_hThread) return;
    SetEvent(m_hStopEvent);
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
  }

  void Reset() override {
    Stop();
    CloseDecoder();
    EnterCriticalSection(&m_Lock);
    m_nLoop = 0;
    m_fVolume = 1.0f;  // a new piece starts at full volume
    LeaveCriticalSection(&m_Lock);
  }

  void SetLoop(int nCount) override {
    EnterCriticalSection(&m_Lock);
    m_nLoop = nCount < 0 ? 0 : nCount;
    LeaveCriticalSection(&m_Lock);
  }

  void SetVolume(float fVolume) override {
    EnterCriticalSection(&m_Lock);
    m_fVolume = fVolume < 0.0f ? 0.0f : fVolume > 1.0f ? 1.0f : fVolume;
    LeaveCriticalSection(&m_Lock);
  }

  void Release() override {
    Reset();
    if (m_hStopEvent) CloseHandle(m_hStopEvent);
    DeleteCriticalSection(&m_Lock);
    delete this;
  }

  void SetPosition(float fSeconds) override {
    EnterCriticalSection(&m_Lock);
    m_Decoder.SeekFrame(fSeconds > 0.0f ? (long long)((double)fSeconds * m_Decoder.Rate()) : 0);
    m_Decoder.Rest();
    LeaveCriticalSection(&m_Lock);
  }

  void Reserved5() override {}
  void Reserved7() override {}
  void Reserved8() override {}
  void Reserved10() override {}
  void Reserved11() override {}

 private:
  ~cVoxOggPlayer() = default;

  void CloseDecoder() {
    EnterCriticalSection(&m_Lock);
    m_Decoder.Close();
    LeaveCriticalSection(&m_Lock);
  }

  // Decodes up to kBufferFrames frames scaled by the volume, going round the loop
  // count at the end of the file. Returns the frames written.
  int Decode(short* lpSamples) {
    EnterCriticalSection(&m_Lock);
    int nFrames = 0;
    bool bRewound = false;
    while (m_Decoder.IsOpen() && nFrames < kBufferFrames) {
      int n = m_Decoder.Read(lpSamples + nFrames * m_Decoder.Channels(), kBufferFrames - nFrames, m_fVolume);
      if (n > 0) {
        nFrames += n;
        bRewound = false;
        continue;
      }
      if (m_nLoop <= 0 || bRewound) break;  // an empty file must not loop for ever
      if (m_nLoop != kLoopForever) --m_nLoop;
      if (!m_Decoder.SeekFrame(0)) break;
      bRewound = true;
    }
    m_Decoder.Rest();
    LeaveCriticalSection(&m_Lock);
    return nFrames;
  }

  void Run() {
    HANDLE hDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!hDone) return;
    WAVEFORMATEX wfx = {};
    wfx.wFormatTag = WAVE_FORMAT_PCM;
    wfx.nChannels = (WORD)m_Decoder.Channels();
    wfx.nSamplesPerSec = (DWORD)m_Decoder.Rate();
    wfx.wBitsPerSample = 16;
    wfx.nBlockAlign = (WORD)(wfx.nChannels * 2);
    wfx.nAvgBytesPerSec = wfx.nSamplesPerSec * wfx.nBlockAlign;
    HWAVEOUT hWave = nullptr;
    if (waveOutOpen(&hWave, WAVE_MAPPER, &wfx, (DWORD_PTR)hDone, 0, CALLBACK_EVENT) != MMSYSERR_NOERROR) {
      CloseHandle(hDone);
      return;
    }
    WAVEHDR headers[kBufferCount] = {};
    short* lpData = new short[kBufferCount * kBufferFrames * 2];
    bool bEnded = false;
    for (;;) {
      int nQueued = 0;
      for (int i = 0; i < kBufferCount; ++i) {
        WAVEHDR& h = headers[i];
        if (h.dwFlags & WHDR_INQUEUE) {
          ++nQueued;
          continue;
        }
        if (h.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(hWave, &h, sizeof(h));
        if (bEnded) continue;
        short* lpSamples = lpData + i * kBufferFrames * 2;
        int nFrames = Decode(lpSamples);
        if (nFrames == 0) {
          bEnded = true;
          continue;
        }
        h = WAVEHDR();
        h.lpData = (LPSTR)lpSamples;
        h.dwBufferLength = (DWORD)(nFrames * wfx.nBlockAlign);
        if (waveOutPrepareHeader(hWave, &h, sizeof(h)) == MMSYSERR_NOERROR &&
            waveOutWrite(hWave, &h, sizeof(h)) == MMSYSERR_NOERROR)
          ++nQueued;
        else
          bEnded = true;
      }
      if (bEnded && nQueued == 0) break;
      HANDLE handles[2] = {m_hStopEvent, hDone};
      if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0) break;
    }
    waveOutReset(hWave);
    for (WAVEHDR& h : headers)
      if (h.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(hWave, &h, sizeof(h));
    waveOutClose(hWave);
    delete[] lpData;
    CloseHandle(hDone);
  }

  static DWORD WINAPI ThreadProc(LPVOID lpParam) {
    static_cast<cVoxOggPlayer*>(lpParam)->Run();
    return 0;
  }

  CRITICAL_SECTION m_Lock;  // decoder, loop count and volume
  cOggDecoder m_Decoder;
  int m_nLoop = 0;
  float m_fVolume = 1.0f;
  HANDLE m_hThread = nullptr;
  HANDLE m_hStopEvent = nullptr;
};

}  // namespace

extern "C" __declspec(dllexport) IVoxPlayer* CreateVox() { return new (std::nothrow) cVoxOggPlayer(); }

extern "C" __declspec(dllexport) const char* VoxLoadReason(IVoxPlayer* lpPlayer) {
  return lpPlayer ? static_cast<cVoxOggPlayer*>(lpPlayer)->LoadReason() : "";
}
