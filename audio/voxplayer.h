// Player object of the OGG library Vox.dll.
//
// The library's factory "CreateVox" (no arguments) returns a new player, null on
// failure. The programs reach a player only through its virtual table, so the slot
// order below is the library's interface and must not change; slots the programs
// never call keep their places as Reserved. Release deletes the object.
#pragma once

class IVoxPlayer {
 public:
  virtual bool Load(const char* lpPath) = 0;      // 0: true when the file was loaded
  virtual void Play() = 0;                        // 1: start, or go on where it stopped
  virtual void Stop() = 0;                        // 2: stop, keeping the position
  virtual void Reset() = 0;                       // 3: before every load
  virtual void SetLoop(int nCount) = 0;           // 4: repeats after the first pass; 2147483647 endless
  virtual void Reserved5() = 0;                   // 5
  virtual void SetVolume(float fVolume) = 0;      // 6: 1.0 = full
  virtual void Reserved7() = 0;                   // 7
  virtual void Reserved8() = 0;                   // 8
  virtual void Release() = 0;                     // 9: deletes the object
  virtual void Reserved10() = 0;                  // 10
  virtual void Reserved11() = 0;                  // 11
  virtual void SetPosition(float fSeconds) = 0;   // 12

 protected:
  ~IVoxPlayer() = default;  // only Release deletes
};

typedef IVoxPlayer* (*VOX_CREATE_PROC)();

// Our library's optional second entry "VoxLoadReason" (a library without it
// still serves): why the player's last Load failed, as a line for the report
// (Shift-JIS), or an empty text.
typedef const char* (*VOX_REASON_PROC)(IVoxPlayer* lpPlayer);
