#include "audio/smfformat.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/log.h"

namespace {

const DWORD kTimeLimit = 1u << 28;  // deltas from here on cannot be written
const BYTE kEndOfTrackData[2] = {0x2F, 0x00};

DWORD ReadBig16(const BYTE* p) { return (DWORD)p[0] << 8 | p[1]; }
DWORD ReadBig32(const BYTE* p) { return (DWORD)p[0] << 24 | (DWORD)p[1] << 16 | (DWORD)p[2] << 8 | p[3]; }
void WriteBig32(BYTE* p, DWORD n) {
  p[0] = (BYTE)(n >> 24);
  p[1] = (BYTE)(n >> 16);
  p[2] = (BYTE)(n >> 8);
  p[3] = (BYTE)n;
}

int VarLenSize(DWORD nValue) {
  BYTE buf[4];
  return SmfFormat::WriteVarLen(buf, nValue);
}

}  // namespace

SmfFormat::SmfFormat(const char* lpPath) { m_lpImage = Load(lpPath); }

SmfFormat::~SmfFormat() {
  free(m_lpImage);
  m_lpImage = nullptr;
}

DWORD SmfFormat::ImageSize() const { return m_lpImage ? kHeadSize + ReadBig32(m_lpImage + 18) : 0; }

int SmfFormat::ReadVarLen(const BYTE* lpSrc, DWORD nAvail, DWORD* lpValue) {
  DWORD nValue = 0;
  for (int i = 0; i < 4 && (DWORD)i < nAvail; ++i) {
    nValue = nValue << 7 | (lpSrc[i] & 0x7F);
    if (!(lpSrc[i] & 0x80)) {
      *lpValue = nValue;
      return i + 1;
    }
  }
  *lpValue = 0;
  return 0;
}

int SmfFormat::WriteVarLen(BYTE* lpDest, DWORD nValue) {
  int n = nValue < (1u << 7) ? 1 : nValue < (1u << 14) ? 2 : nValue < (1u << 21) ? 3 : nValue < (1u << 28) ? 4 : 0;
  for (int i = 0; i < n; ++i) {
    BYTE b = (BYTE)(nValue >> (7 * (n - 1 - i)) & 0x7F);
    lpDest[i] = i < n - 1 ? (BYTE)(b | 0x80) : b;
  }
  return n;
}

BYTE* SmfFormat::Load(const char* lpPath) {
  m_lpImage = nullptr;
  m_strFileName = lpPath ? lpPath : "";
  const char* lpName = m_strFileName.c_str();
  HANDLE hFile = lpPath ? CreateFileA(lpPath, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                        : INVALID_HANDLE_VALUE;
  LARGE_INTEGER size = {};
  if (hFile != INVALID_HANDLE_VALUE && (!GetFileSizeEx(hFile, &size) || size.QuadPart > 0x7FFFFFFF)) {
    CloseHandle(hFile);
    hFile = INVALID_HANDLE_VALUE;
  }
  if (hFile == INVALID_HANDLE_VALUE) {
    ReportLogEc("Midi %s Create ファイルが開けません", lpName);
    return nullptr;
  }
  DWORD nSize = (DWORD)size.QuadPart;
  BYTE* lpData = (BYTE*)calloc(nSize ? nSize : 1, 1);
  DWORD nRead = 0;
  BOOL bRead = lpData && ReadFile(hFile, lpData, nSize, &nRead, nullptr);
  CloseHandle(hFile);
  if (!bRead || nRead != nSize) {
    free(lpData);
    ReportLogEc("Midi %s Create ファイルが開けません", lpName);
    return nullptr;
  }
  BYTE* lpImage = CheckHeader(lpData, nSize);
  free(lpData);
  return lpImage;
}

BYTE* SmfFormat::CheckHeader(const BYTE* lpData, DWORD nSize) {
  const char* lpName = m_strFileName.c_str();
  if (nSize < 4 || memcmp(lpData, "MThd", 4) != 0) {
    ReportLogEc("Midi %s Init 標準MIDIでない(4)", lpName);
    return nullptr;
  }
  if (nSize < 14 || ReadBig32(lpData + 4) != 6) {
    ReportLogEc("Midi %s Init 標準MIDIでない(6)", lpName);
    return nullptr;
  }
  DWORD nFormat = ReadBig16(lpData + 8);
  if (nFormat == 2) {
    ReportLogEc("Midi %s Init 対応フォーマットが2でない", lpName);
    return nullptr;
  }
  if (nFormat > 2) {
    ReportLogEc("Midi %s Init 対応フォーマットが0または1でない", lpName);
    return nullptr;
  }
  if (nSize < 18 || memcmp(lpData + 14, "MTrk", 4) != 0) {
    ReportLogEc("Midi %s Init 標準MIDIでない(4)", lpName);
    return nullptr;
  }
  return Merge(lpData, nSize);
}

BYTE* SmfFormat::Merge(const BYTE* lpData, DWORD nSize) {
  std::vector<std::vector<Event>> tracks;
  std::vector<Event> ordered;
  DWORD nCount = 0;
  try {
    if (!ParseTracks(lpData, nSize, &tracks, &nCount)) {
      ReportLogEc("Midi %s Init トラックが壊れている", m_strFileName.c_str());
      return nullptr;
    }
    SortEvents(tracks, nCount, &ordered);
  } catch (const std::bad_alloc&) {
    ReportLogEc("Midi %s Init メモリが不足しています", m_strFileName.c_str());
    return nullptr;
  }
  return BuildImage(lpData, ordered);
}

int SmfFormat::ParseTracks(const BYTE* lpData, DWORD nSize, std::vector<std::vector<Event>>* lpTracks,
                           DWORD* lpCount) {
  DWORD nTracks = ReadBig16(lpData + 10);
  if (nTracks == 0) return 0;
  lpTracks->assign(nTracks, std::vector<Event>());
  *lpCount = 0;
  DWORD nLatestEnd = 0;
  DWORD nPos = 14;
  for (DWORD t = 0; t < nTracks; ++t) {
    // Chunks of other kinds before the track are passed over by their length.
    for (;;) {
      if (nSize - nPos < 8) return 0;
      if (memcmp(lpData + nPos, "MTrk", 4) == 0) break;
      DWORD nChunk = ReadBig32(lpData + nPos + 4);
      if (nChunk > nSize - nPos - 8) return 0;  // runs past the end of the file
      nPos += 8 + nChunk;
    }
    nPos += 8;  // "MTrk" and its length: the track ends at its end-of-track event
    DWORD nTime = 0;
    BYTE nRunning = 0;
    for (;;) {
      DWORD nDelta;
      int nRead = ReadVarLen(lpData + nPos, nSize - nPos, &nDelta);
      if (!nRead || nDelta >= kTimeLimit - nTime) return 0;  // cut off, or too long a piece
      nPos += nRead;
      nTime += nDelta;
      if (nPos >= nSize) return 0;
      BYTE nStatus = nRunning;
      if (lpData[nPos] & 0x80) nStatus = lpData[nPos++];
      if (!(nStatus & 0x80)) return 0;  // data before any status
      nRunning = nStatus;
      if (nStatus == 0xFF && nSize - nPos >= 2 && lpData[nPos] == 0x2F && lpData[nPos + 1] == 0x00) {
        nLatestEnd = std::max(nLatestEnd, nTime);
        nPos += 2;
        break;  // the next chunk starts here
      }
      DWORD nLength;
      if (nStatus == 0xFF || nStatus == 0xF0 || nStatus == 0xF7) {
        DWORD nType = nStatus == 0xFF ? 1 : 0;  // a meta event has its type byte first
        if (nSize - nPos < nType) return 0;
        DWORD nData;
        int nField = ReadVarLen(lpData + nPos + nType, nSize - nPos - nType, &nData);
        if (!nField) return 0;
        nLength = nType + nField + nData;
      } else {
        nLength = (nStatus >= 0xC0 && nStatus <= 0xDF) ? 1 : 2;
      }
      if (nLength > nSize - nPos) return 0;
      (*lpTracks)[t].push_back(Event{nTime, nStatus, lpData + nPos, nLength});
      ++*lpCount;
      nPos += nLength;
    }
  }
  lpTracks->back().push_back(Event{nLatestEnd, 0xFF, kEndOfTrackData, 2});
  ++*lpCount;
  return 1;
}

void SmfFormat::SortEvents(const std::vector<std::vector<Event>>& tracks, DWORD nCount,
                           std::vector<Event>* lpOrdered) {
  // Times never fall within a track, so a stable sort of the tracks laid end to end
  // takes the earliest event first and, on equal times, the lowest track.
  lpOrdered->clear();
  lpOrdered->reserve(nCount);
  for (const std::vector<Event>& track : tracks) lpOrdered->insert(lpOrdered->end(), track.begin(), track.end());
  std::stable_sort(lpOrdered->begin(), lpOrdered->end(),
                   [](const Event& a, const Event& b) { return a.nTime < b.nTime; });
}

BYTE* SmfFormat::BuildImage(const BYTE* lpData, const std::vector<Event>& ordered) {
  size_t nSize = kHeadSize;
  DWORD nPrev = 0;
  for (const Event& e : ordered) {
    nSize += VarLenSize(e.nTime - nPrev) + 1 + e.nLength;
    nPrev = e.nTime;
  }
  BYTE* lpImage = (BYTE*)malloc(nSize);
  if (!lpImage) {
    ReportLogEc("Midi %s Init メモリが不足しています", m_strFileName.c_str());
    return nullptr;
  }
  memcpy(lpImage, "MThd\0\0\0\x06\0\0\0\x01", 12);
  memcpy(lpImage + 12, lpData + 12, 2);
  memcpy(lpImage + 14, "MTrk", 4);
  BYTE* p = lpImage + kHeadSize;
  nPrev = 0;
  for (const Event& e : ordered) {
    p += WriteVarLen(p, e.nTime - nPrev);
    nPrev = e.nTime;
    *p++ = e.nStatus;
    memcpy(p, e.lpData, e.nLength);
    p += e.nLength;
  }
  WriteBig32(lpImage + 18, (DWORD)(nSize - kHeadSize));
  return lpImage;
}
