// Background music: the manager of channels and slots, and its wrappers around the
// outside OGG library (cVoxPlay) and the outside MIDI library (cGgsPlay).
//
// A slot is a named piece (an OGG and a MIDI file name, each with a volume in
// percent, and a type saying which is meant); a channel is a playback line with its
// own OGG player and MIDI song id. Only one piece sounds at a time. MIDI goes to the
// outside library when its device opened, else to the own stream player cSmfPlay.
#pragma once
#include <windows.h>

#include "audio/outside.h"
#include "audio/voxplayer.h"
#include "base/container.h"

class cSmfPlay;

// Entries of the caller's name tables; the widths are part of the layout.
struct BgmOggEntry {
  char m_szName[260];  // Shift-JIS, NUL-terminated
  int m_nVolume;       // percent
};
struct BgmMidiEntry {
  char m_szName[264];
  int m_nVolume;
};

enum {
  BGM_SLOT_EITHER = 0,  // OGG first, then MIDI
  BGM_SLOT_OGG = 1,
  BGM_SLOT_MIDI = 2,
};
enum {
  BGM_CHANNEL_NONE = 0,
  BGM_CHANNEL_OGG = 1,
  BGM_CHANNEL_MIDI = 2,
};

// The OGG player pool: one outside player object per channel.
class cVoxPlay {
 public:
  cVoxPlay() = default;
  ~cVoxPlay() { Release(); }
  cVoxPlay(const cVoxPlay&) = delete;
  cVoxPlay& operator=(const cVoxPlay&) = delete;

  int Load();             // binds Vox.dll; 0 (after "oggの初期化に失敗！") without its factory
  int Create(int nCount);  // one player per channel
  int Play(int nIndex, const char* lpPath, int bLoop, int nVolume);
  void StopCurrent();
  void SetVolume(int nIndex, float fVolume);
  void Resume(int nIndex, int nResume, int bLoop);  // game program
  void Release();          // every player, then the library

  IVoxPlayer** m_lpPlayers = nullptr;
  int m_nCount = 0;
  int m_nCurrent = -1;  // -1 = none
  OUTSIDE_LIBRARY_CLASS m_Library;
  VOX_CREATE_PROC m_lpfnCreate = nullptr;
  VOX_REASON_PROC m_lpfnReason = nullptr;  // null for a library without it

 private:
  IVoxPlayer* Player(int nIndex) const;  // null outside the pool
};

// State of the outside MIDI library's player.
class cGgsPlay {
 public:
  int Open(int bDirectMusic);
  int Play(int nSongId, const char* lpPath, int bLoop, int nVolume);
  void StopOrPause(int bPause);
  void Resume(int nSongId, int nResume, int bLoop);  // game program

  int m_nSongId = 0;         // current song id (the channel)
  int m_nMasterVolume = 0;   // -127 ... 0 for 0 ... 100 %
  int m_nSavedSongId = 0;    // remembered when a playing song is stopped or paused
  int m_nSavedPosition = 0;
  int m_nSavedVolume = 0;
};

// -127 - trunc(-1.27 * volume): 100 -> 0, 50 -> -64, 0 -> -127.
int GgsMasterVolume(int nVolumePercent);

class cBgmManager {
 public:
  cBgmManager() = default;
  ~cBgmManager();
  cBgmManager(const cBgmManager&) = delete;
  cBgmManager& operator=(const cBgmManager&) = delete;

  // 1 ready, 0 without music (the OGG library is missing).
  int Init(int nChannels, BgmOggEntry* lpOggTable, BgmMidiEntry* lpMidiTable, int nSlots, int bDirectMusic);
  int SetChannels(int nChannels);
  // 1 when the extension was "mid"/"MID" or "ogg"/"OGG" (or while disabled), else 0.
  int SetSlot(int nSlot, const char* lpFileName, int nVolume);
  // 1 playing (or nothing to do), 0 failed (then everything is silent).
  int Play(int nChannel, int nSlot, int bLoop, int bPauseOther, int bForce);
  // Game program: picks a channel's piece up again by the channel's state.
  void Resume(int nChannel, int nSlot, int bLoop, int bPauseOther, int bForce, int nMode);
  void Stop();
  void Release();

  int SmfPlay(int nChannel, const char* lpPath, int bLoop);
  void SmfStopAll(int bPause);
  void SmfClear();

  int m_bEnabled = 0;
  cVoxPlay m_VoxPlay;
  BgmOggEntry* m_lpOggTable = nullptr;
  int m_bOutsideMidi = 0;
  cGgsPlay m_GgsPlay;
  VECTOR_CLASS<cSmfPlay*> m_SmfPlayers;  // one per channel, sized only for the own player
  BgmMidiEntry* m_lpMidiTable = nullptr;
  int m_nCurrentSlot = -1;
  VECTOR_CLASS<int> m_SlotTypes;      // BGM_SLOT_*
  VECTOR_CLASS<int> m_ChannelStates;  // BGM_CHANNEL_*

 private:
  void DeleteSmfPlayers();
  void StopMidi(int bPause);
  int PlayMidi(int nChannel, int nSlot, int bLoop);
  int PlayOgg(int nChannel, int nSlot, int bLoop, int bPauseMidi);
};

// Each program holds one manager, with its default slot tables: the editor one
// channel and slot 0 "bgm\Free", the game two channels and the five slots
// Title, WorldMap, Stage, Battle and Option.
extern cBgmManager g_BgmManager;
enum { EDITOR_BGM_CHANNELS = 1, EDITOR_BGM_SLOTS = 1, GAME_BGM_CHANNELS = 2, GAME_BGM_SLOTS = 5 };
extern BgmOggEntry g_EditorBgmOgg[EDITOR_BGM_SLOTS];
extern BgmMidiEntry g_EditorBgmMidi[EDITOR_BGM_SLOTS];
extern BgmOggEntry g_GameBgmOgg[GAME_BGM_SLOTS];
extern BgmMidiEntry g_GameBgmMidi[GAME_BGM_SLOTS];
