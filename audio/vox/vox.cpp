// Vox.dll: OGG Vorbis players for the music manager.
//
// CreateVox makes a player (IVoxPlayer). A player decodes its file with stb_vorbis
// on a thread of its own and writes 16-bit PCM to waveOut, at most two channels
// (more are mixed down by the decoder). The volume scales the samples, so each
// player has its own. Stop keeps the decoder where it is, so Play goes on from
// there. Without a usable sound device the thread ends at once: the piece counts
// as played.
#include <windows.h>
#include <mmsystem.h>

#include <new>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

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
    int nError = 0;
    stb_vorbis* lpVorbis = lpPath ? stb_vorbis_open_filename(lpPath, &nError, nullptr) : nullptr;
    if (!lpVorbis) return false;
    stb_vorbis_info info = stb_vorbis_get_info(lpVorbis);
    if (info.channels < 1 || info.sample_rate < 1) {
      stb_vorbis_close(lpVorbis);
      return false;
    }
    EnterCriticalSection(&m_Lock);
    m_lpVorbis = lpVorbis;
    m_nChannels = info.channels > 2 ? 2 : info.channels;
    m_nRate = info.sample_rate;
    LeaveCriticalSection(&m_Lock);
    return true;
  }

  void Play() override {
    if (m_hThread) {
      if (WaitForSingleObject(m_hThread, 0) != WAIT_OBJECT_0) return;  // still playing
      CloseHandle(m_hThread);
      m_hThread = nullptr;
    }
    if (!m_lpVorbis || !m_hStopEvent) return;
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
    if (m_lpVorbis) stb_vorbis_seek(m_lpVorbis, fSeconds > 0.0f ? (unsigned)(fSeconds * (float)m_nRate) : 0u);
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
    if (m_lpVorbis) stb_vorbis_close(m_lpVorbis);
    m_lpVorbis = nullptr;
    LeaveCriticalSection(&m_Lock);
  }

  // Decodes up to kBufferFrames frames, going round the loop count at the end of
  // the file, and scales them by the volume. Returns the frames written.
  int Decode(short* lpSamples) {
    EnterCriticalSection(&m_Lock);
    int nFrames = 0;
    bool bRewound = false;
    while (m_lpVorbis && nFrames < kBufferFrames) {
      int n = stb_vorbis_get_samples_short_interleaved(m_lpVorbis, m_nChannels, lpSamples + nFrames * m_nChannels,
                                                       (kBufferFrames - nFrames) * m_nChannels);
      if (n > 0) {
        nFrames += n;
        bRewound = false;
        continue;
      }
      if (m_nLoop <= 0 || bRewound) break;  // an empty file must not loop for ever
      if (m_nLoop != kLoopForever) --m_nLoop;
      stb_vorbis_seek_start(m_lpVorbis);
      bRewound = true;
    }
    for (int i = 0; i < nFrames * m_nChannels; ++i) lpSamples[i] = (short)(lpSamples[i] * m_fVolume);
    LeaveCriticalSection(&m_Lock);
    return nFrames;
  }

  void Run() {
    HANDLE hDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!hDone) return;
    WAVEFORMATEX wfx = {};
    wfx.wFormatTag = WAVE_FORMAT_PCM;
    wfx.nChannels = (WORD)m_nChannels;
    wfx.nSamplesPerSec = (DWORD)m_nRate;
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
  stb_vorbis* m_lpVorbis = nullptr;
  int m_nChannels = 0;
  int m_nRate = 0;
  int m_nLoop = 0;
  float m_fVolume = 1.0f;
  HANDLE m_hThread = nullptr;
  HANDLE m_hStopEvent = nullptr;
};

}  // namespace

extern "C" __declspec(dllexport) IVoxPlayer* CreateVox() { return new (std::nothrow) cVoxOggPlayer(); }
