// MIDI stream player: plays the merged image of SmfFormat through a Windows MIDI
// output stream on the MIDI mapper.
//
// Two 24000-byte buffers take turns. Each buffer is filled with stream events
// (delta, stream id 0, event word, and for system exclusive the padded bytes):
//   channel message  -> short message (12 bytes)
//   tempo FF 51 03   -> tempo event (12 bytes)
//   F0 / F7 n bytes  -> long message of the status byte and the data (12 + padded)
//   end FF 2F 00     -> short message 0x2FFF with the callback flag (12 bytes)
//   other meta       -> nothing; its delta is carried to the next event written
// Every buffer but the one holding the end event has the callback flag on its last
// event. The player's worker thread, made only when a MIDI output device exists,
// receives the stream's position notices: at a buffer's last event it queues the
// next buffer; at the end event it rewinds, and starts again when looping. Stream errors are logged (once per tune and device)
// and otherwise ignored.
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include "audio/smfformat.h"

enum {
  SMF_STOPPED = 0,
  SMF_PLAYING = 1,
  SMF_PAUSED = 2,
};

class cSmfPlay : public SmfFormat {
 public:
  explicit cSmfPlay(const char* lpPath);  // opens the stream when the file loaded
  ~cSmfPlay() override;

  void Restart(int bLoop);
  void Stop(int bPause);

  // Converts image events from lpSrc (nAvail bytes) into the header's buffer;
  // returns the image bytes consumed.
  DWORD FillBuffer(const BYTE* lpSrc, DWORD nAvail, MIDIHDR* lpHeader);

  // The worker's loop (lpParam the player): takes the calling thread's messages,
  // each stream notice to the player, until WM_QUIT.
  static DWORD WINAPI ThreadProc(LPVOID lpParam);

  DWORD m_nNextBuffer = 0;
  HMIDISTRM m_hStream = nullptr;
  MIDIHDR* m_lpHeaders = nullptr;
  BYTE m_nBufferCount = 0;
  DWORD m_nBufferSize = 0;
  DWORD m_nPosition = 0;      // image offset of the next event; kHeadSize = the first
  int m_nState = SMF_STOPPED;
  HANDLE m_hThread = nullptr;
  DWORD m_nThreadId = 0;
  int m_bLoop = 0;
  DWORD m_nPendingDelta = 0;  // delta of skipped meta events, added to the next event written

 private:
  void Open();
  void SendNextBuffer();
  void OnPosition(MIDIHDR* lpHeader);
  void Rewind();  // position to the first event

  // Each writes one event at the fill count and returns the image bytes it took
  // after the delta; 0 when the event does not fit (or is cut off).
  DWORD PutShortMsg(DWORD nDelta, const BYTE* lpEvent, DWORD nAvail, MIDIHDR* lpHeader, DWORD* lpFill);
  DWORD PutLongMsg(DWORD nDelta, const BYTE* lpEvent, DWORD nAvail, MIDIHDR* lpHeader, DWORD* lpFill);
  DWORD PutMeta(DWORD nDelta, const BYTE* lpEvent, DWORD nAvail, MIDIHDR* lpHeader, DWORD* lpFill);
  DWORD PutEndOfTrack(DWORD nDelta, const BYTE* lpEvent, DWORD nAvail, MIDIHDR* lpHeader, DWORD* lpFill);
  // "Midi <file> <step> <error text>" on the first failure of the file on the device.
  void Log(const char* lpStep, MMRESULT nResult);

  // The owner's thread and the worker change the same fields: one lock serialises
  // Restart, Stop, SendNextBuffer and the notices.
  CRITICAL_SECTION m_Lock;
  int m_bClosing = 0;  // set by the destructor; notices after it are dropped
};

// Text of a multimedia result code, in one buffer shared by all players; code 0
// returns the buffer unchanged.
const char* MidiErrorText(MMRESULT nResult);
