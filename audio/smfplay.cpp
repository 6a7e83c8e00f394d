#include "audio/smfplay.h"

#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "base/log.h"

namespace {

// The output device of every stream.
const UINT kDevice = MIDI_MAPPER;

// Tunes whose failure on a device was written: without a device every request of a
// tune fails at each step, and the log keeps only the first failure of each tune.
std::mutex s_ReportedLock;
std::set<std::string> s_Reported;

bool FirstFailure(const std::string& strTune, UINT uDevice) {
  std::lock_guard<std::mutex> lock(s_ReportedLock);
  return s_Reported.insert(strTune + "\n" + std::to_string(uDevice)).second;
}

const DWORD kBufferSize = 24000;
const BYTE kBufferCount = 2;
const DWORD kEventSize = 12;  // delta, stream id, event word
const UINT kQueueProbe = 0x8000;

// Writes the three words of an event at the fill count.
void WriteEvent(MIDIHDR* lpHeader, DWORD* lpFill, DWORD nDelta, DWORD nEvent) {
  DWORD* p = (DWORD*)(lpHeader->lpData + *lpFill);
  p[0] = nDelta;
  p[1] = 0;
  p[2] = nEvent;
  *lpFill += kEventSize;
}

bool Fits(const MIDIHDR* lpHeader, DWORD nFill, DWORD nSize) { return nFill + nSize <= lpHeader->dwBufferLength; }

}  // namespace

const char* MidiErrorText(MMRESULT nResult) {
  static char s_szText[512];
  if (nResult != MMSYSERR_NOERROR) midiOutGetErrorTextA(nResult, s_szText, sizeof(s_szText));
  return s_szText;
}

cSmfPlay::cSmfPlay(const char* lpPath) : SmfFormat(lpPath) {
  InitializeCriticalSection(&m_Lock);
  if (m_lpImage) Open();
}

cSmfPlay::~cSmfPlay() {
  if (m_lpImage) {
    EnterCriticalSection(&m_Lock);
    m_bClosing = 1;
    LeaveCriticalSection(&m_Lock);
    Log("Reset", midiOutReset((HMIDIOUT)m_hStream));
    // The worker ends before the stream and the buffers go; notices still queued die with it.
    if (m_hThread) {
      PostThreadMessageA(m_nThreadId, WM_QUIT, 0, 0);
      WaitForSingleObject(m_hThread, INFINITE);
      CloseHandle(m_hThread);
      m_hThread = nullptr;
    }
    for (BYTE i = 0; i < m_nBufferCount; ++i)
      Log("Unprepare", midiOutUnprepareHeader((HMIDIOUT)m_hStream, &m_lpHeaders[i], sizeof(MIDIHDR)));
    Log("Close", midiStreamClose(m_hStream));
    m_hStream = nullptr;
    for (BYTE i = 0; i < m_nBufferCount; ++i) delete[] m_lpHeaders[i].lpData;
    delete[] m_lpHeaders;
    m_lpHeaders = nullptr;
  }
  DeleteCriticalSection(&m_Lock);
}

void cSmfPlay::Log(const char* lpStep, MMRESULT nResult) {
  if (nResult == MMSYSERR_NOERROR || !FirstFailure(m_strFileName, kDevice)) return;
  ReportLogEc("Midi %s %s %s", m_strFileName.c_str(), lpStep, MidiErrorText(nResult));
}

void cSmfPlay::Open() {
  m_nNextBuffer = 0;
  m_nBufferCount = kBufferCount;
  m_nBufferSize = kBufferSize;
  m_lpHeaders = new MIDIHDR[m_nBufferCount]();
  for (BYTE i = 0; i < m_nBufferCount; ++i) {
    m_lpHeaders[i].lpData = new char[m_nBufferSize]();
    m_lpHeaders[i].dwBufferLength = m_nBufferSize;
    m_lpHeaders[i].dwUser = i;
  }
  // Without any MIDI output device the mapper cannot open, and a failed open can
  // leave the multimedia library's stream list damaged (seen under Wine): it is not
  // tried then, and no worker waits for notices that no stream sends. A failed open
  // may still have written a handle, which is not ours.
  const bool bDevice = midiOutGetNumDevs() != 0;
  if (bDevice) m_hThread = CreateThread(nullptr, 0, ThreadProc, this, 0, &m_nThreadId);
  if (m_hThread) {
    // The stream needs the thread's message queue; a post succeeds once it exists.
    while (!PostThreadMessageA(m_nThreadId, kQueueProbe, 0, 0)) Sleep(1);
  }
  UINT uDevice = kDevice;
  MMRESULT nOpen = bDevice ? midiStreamOpen(&m_hStream, &uDevice, 1, m_nThreadId, 0, CALLBACK_THREAD)
                           : MMSYSERR_NODRIVER;
  if (nOpen != MMSYSERR_NOERROR) m_hStream = nullptr;
  Log("Open", nOpen);
  MIDIPROPTIMEDIV div;
  div.cbStruct = sizeof(div);
  div.dwTimeDiv = (DWORD)m_lpImage[12] << 8 | m_lpImage[13];
  Log("Property", midiStreamProperty(m_hStream, (LPBYTE)&div, MIDIPROP_SET | MIDIPROP_TIMEDIV));
  EnterCriticalSection(&m_Lock);
  Rewind();
  m_nState = SMF_STOPPED;
  SendNextBuffer();  // the first buffer waits in the paused stream
  LeaveCriticalSection(&m_Lock);
}

void cSmfPlay::Rewind() {
  m_nPosition = kHeadSize;
  m_nPendingDelta = 0;
}

void cSmfPlay::SendNextBuffer() {
  EnterCriticalSection(&m_Lock);
  MIDIHDR* lpHeader = &m_lpHeaders[m_nNextBuffer];
  DWORD nEnd = ImageSize();
  if (m_nPosition < nEnd && !(lpHeader->dwFlags & MHDR_INQUEUE)) {
    m_nPosition += FillBuffer(m_lpImage + m_nPosition, nEnd - m_nPosition, lpHeader);
    Log("Prepare", midiOutPrepareHeader((HMIDIOUT)m_hStream, lpHeader, sizeof(MIDIHDR)));
    Log("Out", midiStreamOut(m_hStream, lpHeader, sizeof(MIDIHDR)));
    m_nNextBuffer = (m_nNextBuffer + 1) % m_nBufferCount;
  }
  LeaveCriticalSection(&m_Lock);
}

DWORD cSmfPlay::FillBuffer(const BYTE* lpSrc, DWORD nAvail, MIDIHDR* lpHeader) {
  memset(lpHeader->lpData, 0, lpHeader->dwBufferLength);
  DWORD nFill = 0;
  DWORD nUsed = 0;
  long nLastEvent = -1;  // offset of the last event written into this buffer
  while (nUsed < nAvail) {
    DWORD nDelta;
    int nRead = ReadVarLen(lpSrc + nUsed, nAvail - nUsed, &nDelta);
    if (!nRead || nUsed + nRead >= nAvail) break;
    nDelta += m_nPendingDelta;
    const BYTE* lpEvent = lpSrc + nUsed + nRead;
    DWORD nLeft = nAvail - nUsed - nRead;
    DWORD nBefore = nFill;
    bool bEnd = lpEvent[0] == 0xFF && nLeft >= 3 && lpEvent[1] == 0x2F && lpEvent[2] == 0x00;
    DWORD nTaken;
    if (lpEvent[0] == 0xF0 || lpEvent[0] == 0xF7)
      nTaken = PutLongMsg(nDelta, lpEvent, nLeft, lpHeader, &nFill);
    else if (bEnd)
      nTaken = PutEndOfTrack(nDelta, lpEvent, nLeft, lpHeader, &nFill);
    else if (lpEvent[0] == 0xFF)
      nTaken = PutMeta(nDelta, lpEvent, nLeft, lpHeader, &nFill);
    else
      nTaken = PutShortMsg(nDelta, lpEvent, nLeft, lpHeader, &nFill);
    if (!nTaken) {
      // No room: the stream reports this buffer's last event, and the event waits.
      if (nLastEvent >= 0) ((DWORD*)(lpHeader->lpData + nLastEvent))[2] |= MEVT_F_CALLBACK;
      break;
    }
    nUsed += nRead + nTaken;
    if (nFill != nBefore) {
      nLastEvent = (long)nBefore;
      m_nPendingDelta = 0;
    }
    if (bEnd) break;
  }
  lpHeader->dwBytesRecorded = nFill;
  lpHeader->dwFlags = 0;
  lpHeader->lpNext = nullptr;
  lpHeader->reserved = 0;
  lpHeader->dwOffset = 0;
  memset(lpHeader->dwReserved, 0, sizeof(lpHeader->dwReserved));
  return nUsed;
}

DWORD cSmfPlay::PutShortMsg(DWORD nDelta, const BYTE* lpEvent, DWORD nAvail, MIDIHDR* lpHeader, DWORD* lpFill) {
  BYTE nStatus = lpEvent[0];
  DWORD nTaken, nEvent;
  if (nStatus == 0xFF) {  // tempo: FF 51 03 t1 t2 t3
    nTaken = 6;
    if (nAvail < nTaken) return 0;
    nEvent = ((DWORD)MEVT_TEMPO << 24) | (DWORD)lpEvent[3] << 16 | (DWORD)lpEvent[4] << 8 | lpEvent[5];
  } else if (nStatus >= 0xC0 && nStatus <= 0xDF) {
    nTaken = 2;
    if (nAvail < nTaken) return 0;
    nEvent = nStatus | (DWORD)lpEvent[1] << 8;
  } else {
    nTaken = 3;
    if (nAvail < nTaken) return 0;
    nEvent = nStatus | (DWORD)lpEvent[1] << 8 | (DWORD)lpEvent[2] << 16;
  }
  if (!Fits(lpHeader, *lpFill, kEventSize)) return 0;
  WriteEvent(lpHeader, lpFill, nDelta, nEvent);
  return nTaken;
}

DWORD cSmfPlay::PutLongMsg(DWORD nDelta, const BYTE* lpEvent, DWORD nAvail, MIDIHDR* lpHeader, DWORD* lpFill) {
  DWORD nLength;
  int nField = ReadVarLen(lpEvent + 1, nAvail - 1, &nLength);
  if (!nField || nLength > nAvail - 1 - nField) return 0;
  DWORD nBytes = nLength + 1;  // the status byte goes first
  DWORD nPadded = (nBytes + 3) & ~3u;
  if (!Fits(lpHeader, *lpFill, kEventSize + nPadded)) return 0;
  BYTE* lpParms = (BYTE*)lpHeader->lpData + *lpFill + kEventSize;
  WriteEvent(lpHeader, lpFill, nDelta, MEVT_F_LONG | ((DWORD)MEVT_LONGMSG << 24) | nBytes);
  lpParms[0] = lpEvent[0];
  memcpy(lpParms + 1, lpEvent + 1 + nField, nLength);  // the padding is already zero
  *lpFill += nPadded;
  return 1 + nField + nLength;
}

DWORD cSmfPlay::PutMeta(DWORD nDelta, const BYTE* lpEvent, DWORD nAvail, MIDIHDR* lpHeader, DWORD* lpFill) {
  if (nAvail >= 6 && lpEvent[1] == 0x51 && lpEvent[2] == 0x03) return PutShortMsg(nDelta, lpEvent, nAvail, lpHeader, lpFill);
  if (nAvail < 2) return 0;
  DWORD nLength;
  int nField = ReadVarLen(lpEvent + 2, nAvail - 2, &nLength);
  if (!nField || nLength > nAvail - 2 - nField) return 0;
  m_nPendingDelta = nDelta;  // nothing is written; the time goes to the next event
  return 2 + nField + nLength;
}

DWORD cSmfPlay::PutEndOfTrack(DWORD nDelta, const BYTE* lpEvent, DWORD nAvail, MIDIHDR* lpHeader, DWORD* lpFill) {
  if (!Fits(lpHeader, *lpFill, kEventSize)) return 0;
  WriteEvent(lpHeader, lpFill, nDelta, MEVT_F_CALLBACK | ((DWORD)MEVT_SHORTMSG << 24) | 0x2FFF);
  return 3;
}

void cSmfPlay::Restart(int bLoop) {
  if (!m_lpImage) return;
  EnterCriticalSection(&m_Lock);
  m_bLoop = bLoop;
  if (m_nState != SMF_PLAYING) {
    Log("Restart", midiStreamRestart(m_hStream));
    int nOld = m_nState;
    m_nState = SMF_PLAYING;
    // A paused player goes on with the buffers it has.
    if (nOld == SMF_STOPPED && m_nPosition < ImageSize()) SendNextBuffer();
  }
  LeaveCriticalSection(&m_Lock);
}

void cSmfPlay::Stop(int bPause) {
  if (!m_lpImage) return;
  EnterCriticalSection(&m_Lock);
  if (bPause) {
    if (m_nState == SMF_PLAYING) {
      Log("Pause", midiStreamPause(m_hStream));
      m_nState = SMF_PAUSED;
    }
  } else {
    Log("Stop", midiStreamStop(m_hStream));  // hands back every queued buffer
    m_nState = SMF_STOPPED;
    Rewind();
    SendNextBuffer();  // ready for the next restart
  }
  LeaveCriticalSection(&m_Lock);
}

void cSmfPlay::OnPosition(MIDIHDR* lpHeader) {
  EnterCriticalSection(&m_Lock);
  if (!m_bClosing && lpHeader->dwOffset + kEventSize <= lpHeader->dwBytesRecorded) {
    const DWORD* lpEvent = (const DWORD*)(lpHeader->lpData + lpHeader->dwOffset);
    if ((lpEvent[2] & 0xFFFFFF) == 0x2FFF) {
      Stop(0);
      if (m_bLoop) Restart(1);
    } else if (m_nPosition < ImageSize()) {
      SendNextBuffer();
    }
  }
  LeaveCriticalSection(&m_Lock);
}

DWORD WINAPI cSmfPlay::ThreadProc(LPVOID lpParam) {
  cSmfPlay* lpPlayer = static_cast<cSmfPlay*>(lpParam);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0)
    if (msg.message == MM_MOM_POSITIONCB) lpPlayer->OnPosition(reinterpret_cast<MIDIHDR*>(msg.lParam));
  return 0;
}
