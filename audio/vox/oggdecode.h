// An OGG Vorbis stream decoded by the reference decoder (libvorbisfile, mended:
// cmake/vorbis.cmake) from a source of bytes read as a file is (Vox.dll's source,
// oggfile, holds a small tune whole and reads a larger one as it is asked, so
// memory does not grow with the file). A
// chained stream plays its links one after the other, all at one rate, each with
// its own channels put out in one layout: two channels when any link has two or
// more (a mono link on both, more mixed down), else one. Plain C++ without
// Windows, so that the fuzzing harness (tools/ogg_fuzz) drives the same code as
// Vox.dll.
//
// The decoding work a second of music may take is bounded, so that every stream
// Open takes decodes many times faster than it plays: the set-ups a pass builds
// again (a link whose headers differ from the link's before it), floor 0's work
// (its order for each channel and sample) and the channels' samples a second.
#pragma once
#include <stddef.h>

#define OV_EXCLUDE_STATIC_CALLBACKS  // the stdio callbacks are not used
#include <vorbis/vorbisfile.h>

// Where a stream's bytes come from, read as a file is: its bytes are outside
// input, and may change while the stream is open. Offsets stay within a long,
// as the decoder's callbacks take them.
class cOggSource {
 public:
  static constexpr long long kMaxOffset = 0x7FFFFFFF;
  // A source over malloc'd bytes, which it frees; null (the bytes freed) when
  // memory is short or they pass kMaxOffset.
  static cOggSource* FromBytes(unsigned char* lpBytes, size_t nSize);
  virtual ~cOggSource() = default;
  // Reads up to nBytes from the position on, their count into *lpRead (0 at the
  // end); false when the bytes cannot be read.
  virtual bool Read(void* lpDest, size_t nBytes, size_t* lpRead) = 0;
  // Moves to nOffset from the start (SEEK_SET), the position (SEEK_CUR) or the end
  // (SEEK_END); false, where it stays, before the start or past the end.
  virtual bool Seek(long long nOffset, int nWhence) = 0;
  virtual long long Tell() const = 0;
  // Lets go of what the source holds of its file until the next read or seek.
  virtual void Rest() {}

 protected:
  // Where a seek from nPos goes in bytes ending at nEnd; false before the start,
  // past the end or past kMaxOffset, and for another nWhence.
  static bool SeekTarget(long long nPos, long long nEnd, long long nOffset, int nWhence, long long* lpTo);
};

class cOggDecoder {
 public:
  cOggDecoder() = default;
  cOggDecoder(const cOggDecoder&) = delete;
  cOggDecoder& operator=(const cOggDecoder&) = delete;
  ~cOggDecoder() { Close(); }

  // Takes the source (deleted by Close, also on failure). False when the headers
  // do not make a playable stream, its links differ in rate, its decoding goes
  // beyond the bounds above or its first audio does not decode; Reason says why.
  bool Open(cOggSource* lpSource);
  // The same over malloc'd bytes (freed by Close, also on failure).
  bool Open(unsigned char* lpBytes, size_t nSize);
  void Close();
  bool IsOpen() const { return m_bOpen; }
  // Why the last Open failed, in words for the tune's author (Shift-JIS in
  // Vox.dll); empty after one that succeeded.
  const char* Reason() const { return m_szReason; }
  void SetReason(const char* lpFormat, ...);
  int Channels() const { return m_nChannels; }  // 1 or 2
  int Rate() const { return m_nRate; }
  // The frames its links' last pages declare, -1 when not open.
  long long Frames() { return m_bOpen ? (long long)ov_pcm_total(&m_File, -1) : -1; }

  // Decodes up to nFrames frames, interleaved and scaled by the volume. Returns the
  // frames written; 0 at the end of the stream or where it cannot go on. After a
  // failed read or seek the stream is not touched again (the library's state after
  // a failed set-up is not to be trusted): reads give 0 and seeks fail.
  int Read(short* lpSamples, int nFrames, float fVolume);
  bool SeekFrame(long long nFrame);  // from the start; past the end goes to the end
  void Rest() {
    if (m_lpSource) m_lpSource->Rest();
  }

  // A decoded sample as 16 bits: clamped to full scale before the conversion, as
  // damaged audio decodes to any float; NaN gives 0.
  static short ToShort(float f);

 private:
  static size_t ReadProc(void* lpDest, size_t nSize, size_t nCount, void* lpSource);
  static int SeekProc(void* lpSource, ogg_int64_t nOffset, int nWhence);
  static long TellProc(void* lpSource);
  bool CheckLinks();
  bool Rewind();

  OggVorbis_File m_File = {};
  bool m_bOpen = false;
  bool m_bFailed = false;
  cOggSource* m_lpSource = nullptr;
  int m_nChannels = 0;
  int m_nRate = 0;
  char m_szReason[256] = {};
};
