// Sound previews of the editor through MCI devices.
//
// The editor opens a fixed list of WAV files at start-up, one device each; the last
// device serves the previews, which load their file into it ("waveaudio" for WAV,
// "sequencer" for MIDI, which first closes every device of the table).
#pragma once
#include <windows.h>
#include <mmsystem.h>

class cMciSound {
 public:
  cMciSound() = default;
  ~cMciSound() { Shutdown(); }
  cMciSound(const cMciSound&) = delete;
  cMciSound& operator=(const cMciSound&) = delete;

  void Start();
  // Opens one device of the type per name; the list ends with a null entry.
  bool Init(const char* lpDeviceType, const char* const* lpFileNames);
  // 1 started (or disabled); 0 for another extension than wav/WAV or mid/MID, or a
  // file that did not open. A MIDI path gets the extension "mid" in place.
  int PlayFile(HWND hWnd, int nDevice, char* lpPath, DWORD nFrom);
  bool ChangeSound(int nDevice, const char* lpDeviceType, const char* lpPath);
  void Play(HWND hWnd, int nDevice, int bNotify, int bKeepPosition, DWORD nFrom);
  void Stop(int bPause);
  void CloseAll();
  void Shutdown();

  BYTE m_bEnabled = 0;
  MCI_OPEN_PARMSA* m_lpDevices = nullptr;
  int m_nCurrent = -1;  // device last started, -1 = none
  int m_nCount = 0;

 private:
  bool IsDevice(int nDevice) const { return nDevice >= 0 && nDevice < m_nCount; }
};

extern cMciSound g_MciSound;

// The editor's device list: 決定, キャンセル, エラー, コピー and the preview device free.wav.
enum { EDITOR_PREVIEW_DEVICE = 4 };
extern const char* const g_EditorSoundFiles[];
