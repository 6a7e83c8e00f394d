// Standard MIDI file reader.
//
// SmfFormat loads an SMF of format 0 or 1 and merges all its tracks into one
// single-track image in memory, so that a player needs no track handling:
//   0-3 "MThd", 4-7 header length 6, 8-9 format 0, 10-11 one track,
//   12-13 the file's time division, 14-17 "MTrk", 18-21 track length (size - 22),
//   22... the events in time order, each a variable-length delta time, its status
//   byte (always written, no running status) and its bytes; one end-of-track event
//   (FF 2F 00) at the latest end of all tracks, last.
// Numbers are big-endian. The file starts with "MThd" and its first track; a
// chunk of another kind between the tracks is passed over by its length. Every read
// of the file is bounded by its size: a file whose data runs past its end is
// refused, as are the forms the merge cannot carry (no tracks, a track without its
// end, a time of 2^28 ticks or more).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

class SmfFormat {
 public:
  explicit SmfFormat(const char* lpPath);
  virtual ~SmfFormat();
  SmfFormat(const SmfFormat&) = delete;
  SmfFormat& operator=(const SmfFormat&) = delete;

  // One event while the file is parsed: absolute time, status, the bytes after the status.
  struct Event {
    DWORD nTime;
    BYTE nStatus;
    const BYTE* lpData;
    DWORD nLength;
  };

  enum { kHeadSize = 22 };

  DWORD ImageSize() const;  // 0 without image

  // Variable-length quantities: 7 bits a byte, high group first, at most four bytes.
  // ReadVarLen gives the bytes read, 0 when the quantity does not end within nAvail
  // bytes or four bytes. WriteVarLen gives the bytes written, 0 for 2^28 or more.
  static int ReadVarLen(const BYTE* lpSrc, DWORD nAvail, DWORD* lpValue);
  static int WriteVarLen(BYTE* lpDest, DWORD nValue);

  BYTE* m_lpImage = nullptr;  // the merged image, null when the file did not load
  std::string m_strFileName;

 protected:
  BYTE* Load(const char* lpPath);
  BYTE* CheckHeader(const BYTE* lpData, DWORD nSize);
  BYTE* Merge(const BYTE* lpData, DWORD nSize);
  int ParseTracks(const BYTE* lpData, DWORD nSize, std::vector<std::vector<Event>>* lpTracks, DWORD* lpCount);
  void SortEvents(const std::vector<std::vector<Event>>& tracks, DWORD nCount, std::vector<Event>* lpOrdered);
  BYTE* BuildImage(const BYTE* lpData, const std::vector<Event>& ordered);
};
