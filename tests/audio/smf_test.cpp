// MIDI file reader and stream player: merged images, stream buffers, refusals,
// and the worker's reaction to the stream's position notices (posted by the test,
// as there is no MIDI device here).
#include <cstdlib>
#include <cstring>

#include "audio/smfplay.h"
#include "tests/audio/audio_test_util.h"
#include "tests/kit/bytes.h"

namespace {

using audiotest::SmfHead;
using audiotest::Track;
using kit::Be16;
using kit::Be32;
using kit::Bytes;

// Format 0: tempo, program change, running status, system exclusive, a text event
// between two notes.
std::string Format0Events() {
  return Bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo 500000
                0x00, 0xC0, 0x05,                          // program change
                0x00, 0x90, 0x3C, 0x64,                    // note on
                0x60, 0x3E, 0x64,                          // running status, delta 96
                0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7,
                0x81, 0x00, 0x80, 0x3C, 0x00,  // delta 128, note off
                0x00, 0x3E, 0x00,              // running status
                0x10, 0xFF, 0x01, 0x03, 'a', 'b', 'c',
                0x20, 0x90, 0x40, 0x64,  // delta 32 after the text
                0x00, 0xFF, 0x2F, 0x00});
}
std::string Format0File() { return SmfHead(0, 1, 480) + Track(Format0Events()); }
std::string Format0Image() {
  return SmfHead(0, 1, 480) + Track(Bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xC0, 0x05,
                                            0x00, 0x90, 0x3C, 0x64, 0x60, 0x90, 0x3E, 0x64,
                                            0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7,
                                            0x81, 0x00, 0x80, 0x3C, 0x00, 0x00, 0x80, 0x3E, 0x00,
                                            0x10, 0xFF, 0x01, 0x03, 'a', 'b', 'c', 0x20, 0x90, 0x40, 0x64,
                                            0x00, 0xFF, 0x2F, 0x00}));
}
std::vector<DWORD> Format0Stream() {
  return {0,   0, 0x0107A120,  // tempo
          0,   0, 0x000005C0,  0, 0, 0x00643C90, 96, 0, 0x00643E90,
          0,   0, 0x80000006,  0x097F7EF0, 0x0000F701,  // F0 7E 7F 09 01 F7, padded
          128, 0, 0x00003C80,  0, 0, 0x00003E80,
          48,  0, 0x00644090,  // the text's 16 ticks go to the note
          0,   0, 0x40002FFF};
}

// Format 1, three tracks; the second track ends early, the third latest. The
// gaps stand between the tracks (chunks of other kinds).
std::string Format1File(const std::string& strGap1 = "", const std::string& strGap2 = "") {
  return SmfHead(1, 3, 480) +
         Track(Bytes({0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x00, 0xFF, 0x03, 0x04, 'n', 'a', 'm', 'e',
                      0x83, 0x60, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0x00})) +
         strGap1 + Track(Bytes({0x00, 0x90, 0x3C, 0x40, 0x83, 0x60, 0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00})) +
         strGap2 + Track(Bytes({0x00, 0x91, 0x40, 0x40, 0x81, 0x70, 0x81, 0x40, 0x40, 0x87, 0x40, 0xFF, 0x2F, 0x00}));
}
std::string Format1Image() {
  return SmfHead(0, 1, 480) + Track(Bytes({0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,
                                            0x00, 0xFF, 0x03, 0x04, 'n', 'a', 'm', 'e',
                                            0x00, 0x90, 0x3C, 0x40,        // track 1 before track 2
                                            0x00, 0x91, 0x40, 0x40,        //
                                            0x81, 0x70, 0x81, 0x40, 0x40,  // 240
                                            0x81, 0x70, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 480, track 0 first
                                            0x00, 0x80, 0x3C, 0x40,        //
                                            0x85, 0x50, 0xFF, 0x2F, 0x00}));  // 1200, the latest end
}
std::vector<DWORD> Format1Stream() {
  return {0,   0, 0x010F4240, 0, 0, 0x00403C90, 0, 0, 0x00404091, 240, 0, 0x00404081,
          240, 0, 0x0107A120, 0, 0, 0x00403C80, 720, 0, 0x40002FFF};
}

// n notes of delta d with explicit status, then what follows.
std::string Notes(int n, int nDelta) {
  std::string b;
  for (int i = 0; i < n; ++i) b += Bytes({nDelta, 0x90, 0x3C, 0x40});
  return b;
}
std::string EndOfTrack() { return Bytes({0x00, 0xFF, 0x2F, 0x00}); }

std::string Folder() {
  static std::string s_strFolder = guikit::MakeTempDir("smf");
  return s_strFolder;
}

// A MIDI file of the bytes in the test folder; its path.
std::string MidiFile(const char* lpName, const std::string& bytes) {
  return kit::WriteFixture(Folder() + "\\" + lpName, bytes);
}

std::string ImageOf(const SmfFormat& smf) { return std::string((const char*)smf.m_lpImage, smf.ImageSize()); }

std::vector<DWORD> Words(const MIDIHDR& h) {
  const DWORD* p = (const DWORD*)h.lpData;
  return std::vector<DWORD>(p, p + h.dwBytesRecorded / 4);
}

// CheckHeader on bytes that end right at an inaccessible page: reading one byte
// past the end faults.
class GuardedProbe : public SmfFormat {
 public:
  GuardedProbe() : SmfFormat(nullptr) {}
  BYTE* Check(const std::string& bytes) {
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    size_t nPage = si.dwPageSize;
    size_t nData = (bytes.size() + nPage - 1) / nPage * nPage;
    BYTE* lpBase = (BYTE*)VirtualAlloc(nullptr, nData + nPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    DWORD nOld;
    VirtualProtect(lpBase + nData, nPage, PAGE_NOACCESS, &nOld);
    BYTE* lpData = lpBase + nData - bytes.size();
    memcpy(lpData, bytes.data(), bytes.size());
    BYTE* lpImage = CheckHeader(lpData, (DWORD)bytes.size());
    VirtualFree(lpBase, 0, MEM_RELEASE);
    return lpImage;
  }
};

// The report log's last line, without its "\r\n".
std::string LastLine(const std::string& strLog) {
  size_t nEnd = strLog.find_last_not_of("\r\n");
  if (nEnd == std::string::npos) return "";
  size_t nStart = strLog.rfind('\n', nEnd);
  nStart = nStart == std::string::npos ? 0 : nStart + 1;
  return strLog.substr(nStart, nEnd + 1 - nStart);
}

TEST(SmfFormat, MergesFormat0And1IntoOneTrackImage) {
  struct Case {
    const char* lpName;
    std::string file;
    std::string image;
  } cases[] = {
      {"f0.mid", Format0File(), Format0Image()},
      {"f1.mid", Format1File(), Format1Image()},
  };
  for (const Case& c : cases) {
    SmfFormat smf(MidiFile(c.lpName, c.file).c_str());
    ASSERT_NE(nullptr, smf.m_lpImage) << c.lpName;
    EXPECT_EQ(c.image, ImageOf(smf)) << c.lpName;
  }
}

TEST(SmfFormat, ChunksOfOtherKindsBetweenTracksArePassedOver) {
  struct Case {
    const char* lpName;
    std::string gap1, gap2;
  } cases[] = {
      {"one chunk", "XFIH" + Be32(3) + "abc", ""},
      {"an empty chunk, then two in a row", "abcd" + Be32(0), "XFIH" + Be32(1) + "x" + "MTrx" + Be32(2) + "yz"},
      {"a chunk whose data is a track", "XFIH" + Be32(12) + Track(EndOfTrack()), ""},
  };
  for (const Case& c : cases) {
    SmfFormat smf(MidiFile("chunks.mid", Format1File(c.gap1, c.gap2)).c_str());
    ASSERT_NE(nullptr, smf.m_lpImage) << c.lpName;
    EXPECT_EQ(Format1Image(), ImageOf(smf)) << c.lpName;
  }
}

TEST(SmfFormat, DivisionIsCopiedAndEqualTimesKeepTrackOrder) {
  // Two tracks with events at the same times: track 0's come first at each time.
  std::string file = SmfHead(1, 2, 0xE728) +  // SMPTE division, copied as it is
                     Track(Bytes({0x00, 0x90, 0x01, 0x01, 0x0A, 0x90, 0x02, 0x02, 0x00, 0xFF, 0x2F, 0x00})) +
                     Track(Bytes({0x00, 0x91, 0x03, 0x03, 0x0A, 0x91, 0x04, 0x04, 0x00, 0xFF, 0x2F, 0x00}));
  SmfFormat smf(MidiFile("ties.mid", file).c_str());
  ASSERT_NE(nullptr, smf.m_lpImage);
  EXPECT_EQ(SmfHead(0, 1, 0xE728) + Track(Bytes({0x00, 0x90, 0x01, 0x01, 0x00, 0x91, 0x03, 0x03, 0x0A, 0x90, 0x02,
                                                 0x02, 0x00, 0x91, 0x04, 0x04, 0x00, 0xFF, 0x2F, 0x00})),
            ImageOf(smf));
}

TEST(SmfFormat, VariableLengthQuantities) {
  struct Case {
    DWORD nValue;
    std::string bytes;
  } cases[] = {
      {0, Bytes({0x00})},
      {0x7F, Bytes({0x7F})},
      {0x80, Bytes({0x81, 0x00})},
      {0x3FFF, Bytes({0xFF, 0x7F})},
      {0x4000, Bytes({0x81, 0x80, 0x00})},
      {0x1FFFFF, Bytes({0xFF, 0xFF, 0x7F})},
      {0x200000, Bytes({0x81, 0x80, 0x80, 0x00})},
      {0x0FFFFFFF, Bytes({0xFF, 0xFF, 0xFF, 0x7F})},
      {0x10000000, std::string()},  // cannot be written
  };
  for (const Case& c : cases) {
    BYTE buf[4] = {};
    int n = SmfFormat::WriteVarLen(buf, c.nValue);
    EXPECT_EQ(c.bytes, std::string((const char*)buf, n)) << c.nValue;
    if (!n) continue;
    DWORD nRead = 0;
    EXPECT_EQ(n, SmfFormat::ReadVarLen(buf, n, &nRead)) << c.nValue;
    EXPECT_EQ(c.nValue, nRead);
    EXPECT_EQ(0, SmfFormat::ReadVarLen(buf, n - 1, &nRead)) << "cut short " << c.nValue;
  }
  BYTE five[5] = {0x81, 0x80, 0x80, 0x80, 0x00};
  DWORD nRead;
  EXPECT_EQ(0, SmfFormat::ReadVarLen(five, 5, &nRead));
}

TEST(SmfFormat, RefusesBadHeadersAndDamagedTracksWithinTheFile) {
  guikit::ReportLogFile log("smf_refuse");
  const char* kNotSmf4 = "Midi  Init 標準MIDIでない(4)";
  const char* kNotSmf6 = "Midi  Init 標準MIDIでない(6)";
  const char* kDamaged = "Midi  Init トラックが壊れている";
  struct Case {
    const char* lpName;
    std::string bytes;
    const char* lpLine;
  } cases[] = {
      {"empty", std::string(), kNotSmf4},
      {"not MThd", "RIFF" + Be32(6) + Be16(0) + Be16(1) + Be16(480) + Track(EndOfTrack()), kNotSmf4},
      {"header length 8", "MThd" + Be32(8) + Be16(0) + Be16(1) + Be16(480) + Be16(0) + Track(EndOfTrack()), kNotSmf6},
      {"head cut short", "MThd" + Be32(6) + Be16(0), kNotSmf6},
      {"format 2", SmfHead(2, 1, 480) + Track(EndOfTrack()), "Midi  Init 対応フォーマットが2でない"},
      {"format 3", SmfHead(3, 1, 480) + Track(EndOfTrack()), "Midi  Init 対応フォーマットが0または1でない"},
      {"MThd in other letters", "Mthd" + Be32(6) + Be16(0) + Be16(1) + Be16(480) + Track(EndOfTrack()), kNotSmf4},
      {"no MTrk", SmfHead(0, 1, 480) + "MTrx" + Be32(4) + EndOfTrack(), kNotSmf4},
      {"other chunk past the end", SmfHead(1, 2, 480) + Track(EndOfTrack()) + "XFIH" + Be32(4) + "abc", kDamaged},
      {"other chunk of 4 GB",
       SmfHead(1, 2, 480) + Track(EndOfTrack()) + "XFIH" + Be32(0xFFFFFFFF) + Track(EndOfTrack()), kDamaged},
      {"only another chunk after the first track", SmfHead(1, 2, 480) + Track(EndOfTrack()) + "XFIH" + Be32(0),
       kDamaged},
      {"no tracks", SmfHead(0, 0, 480) + Track(EndOfTrack()), kDamaged},
      {"second track missing", SmfHead(1, 2, 480) + Track(EndOfTrack()), kDamaged},
      {"no end of track", SmfHead(0, 1, 480) + Track(Bytes({0x00, 0x90, 0x3C, 0x40})), kDamaged},
      {"note cut short", SmfHead(0, 1, 480) + Track(Bytes({0x00, 0x90, 0x3C})), kDamaged},
      {"meta longer than the file", SmfHead(0, 1, 480) + Track(Bytes({0x00, 0xFF, 0x01, 0x8F, 0xFF, 0x7F, 'x'})),
       kDamaged},
      {"meta type missing", SmfHead(0, 1, 480) + Track(Bytes({0x00, 0xFF})), kDamaged},
      {"sysex longer than the file", SmfHead(0, 1, 480) + Track(Bytes({0x00, 0xF0, 0x20, 0x01, 0xF7})), kDamaged},
      {"five-byte delta",
       SmfHead(0, 1, 480) + Track(Bytes({0x81, 0x80, 0x80, 0x80, 0x00, 0x90, 0x3C, 0x40}) + EndOfTrack()), kDamaged},
      {"data before any status", SmfHead(0, 1, 480) + Track(Bytes({0x00, 0x3C, 0x40}) + EndOfTrack()), kDamaged},
      {"time of 2^28 ticks",
       SmfHead(0, 1, 480) + Track(Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0x90, 0x3C, 0x40, 0x01, 0xFF, 0x2F, 0x00})), kDamaged},
  };
  for (const Case& c : cases) {
    GuardedProbe probe;
    BYTE* lpImage = probe.Check(c.bytes);
    EXPECT_EQ(nullptr, lpImage) << c.lpName;
    free(lpImage);
    EXPECT_EQ(c.lpLine, LastLine(log.Text())) << c.lpName;
  }
}

TEST(SmfFormat, EveryCutOfAGoodFileIsRefusedWithoutReadingPastIt) {
  for (const std::string& file : {Format0File(), Format1File(), Format1File("XFIH" + Be32(1) + "x")}) {
    for (size_t n = 0; n < file.size(); ++n) {
      GuardedProbe probe;
      BYTE* lpImage = probe.Check(file.substr(0, n));
      EXPECT_EQ(nullptr, lpImage) << n;
      free(lpImage);
    }
    GuardedProbe probe;
    BYTE* lpImage = probe.Check(file);
    EXPECT_NE(nullptr, lpImage);
    free(lpImage);
  }
}

TEST(SmfFormat, LogsTheFileNameOfAFileThatDoesNotLoad) {
  guikit::ReportLogFile log("smf_names");
  std::string strMissing = Folder() + "\\missing.mid";
  SmfFormat missing(strMissing.c_str());
  EXPECT_EQ(nullptr, missing.m_lpImage);
  EXPECT_EQ("Midi " + strMissing + " Create ファイルが開けません", LastLine(log.Text()));
  std::string strFormat2 = MidiFile("f2.mid", SmfHead(2, 1, 96) + Track(EndOfTrack()));
  SmfFormat format2(strFormat2.c_str());
  EXPECT_EQ(nullptr, format2.m_lpImage);
  EXPECT_EQ("Midi " + strFormat2 + " Init 対応フォーマットが2でない", LastLine(log.Text()));
}

TEST(SmfPlay, FirstBufferHoldsTheStreamEventsOfAShortPiece) {
  struct Case {
    const char* lpName;
    std::string file;
    std::vector<DWORD> stream;
  } cases[] = {
      {"f0.mid", Format0File(), Format0Stream()},
      {"f1.mid", Format1File(), Format1Stream()},
  };
  for (const Case& c : cases) {
    cSmfPlay play(MidiFile(c.lpName, c.file).c_str());
    ASSERT_NE(nullptr, play.m_lpImage) << c.lpName;
    ASSERT_EQ(2, play.m_nBufferCount);
    EXPECT_EQ(24000u, play.m_lpHeaders[0].dwBufferLength);
    EXPECT_EQ(c.stream, Words(play.m_lpHeaders[0])) << c.lpName;
    EXPECT_EQ(play.ImageSize(), play.m_nPosition) << "the whole piece fits";
    EXPECT_EQ(0u, play.m_lpHeaders[1].dwBytesRecorded) << "the second buffer is never filled";
    EXPECT_EQ(SMF_STOPPED, play.m_nState);
    EXPECT_EQ(1u, play.m_nNextBuffer);
  }
}

TEST(SmfPlay, LongPieceTakesTurnsThroughTwoBuffers) {
  const DWORD kFirst = 22 + 2000 * 4;  // a buffer holds 2000 short events
  cSmfPlay play(MidiFile("long.mid",
                                     SmfHead(0, 1, 96) + Track(Notes(2100, 10) + EndOfTrack())).c_str());
  ASSERT_NE(nullptr, play.m_lpImage);
  std::vector<DWORD> first = Words(play.m_lpHeaders[0]);
  ASSERT_EQ(6000u, first.size());
  for (int i = 0; i < 2000; ++i) {
    EXPECT_EQ(10u, first[i * 3]);
    EXPECT_EQ(i == 1999 ? 0x40403C90u : 0x00403C90u, first[i * 3 + 2]) << i;  // callback on the last
  }
  EXPECT_EQ(kFirst, play.m_nPosition);

  play.Restart(0);
  EXPECT_EQ(SMF_PLAYING, play.m_nState);
  std::vector<DWORD> second = Words(play.m_lpHeaders[1]);
  ASSERT_EQ(303u, second.size());
  EXPECT_EQ(0x00403C90u, second[99 * 3 + 2]) << "no callback before the end event";
  EXPECT_EQ(0x40002FFFu, second[100 * 3 + 2]);
  EXPECT_EQ(play.ImageSize(), play.m_nPosition);
  EXPECT_EQ(0u, play.m_nNextBuffer);

  // Pause and restart: nothing is refilled.
  play.Stop(1);
  EXPECT_EQ(SMF_PAUSED, play.m_nState);
  play.Stop(1);
  EXPECT_EQ(SMF_PAUSED, play.m_nState);
  play.Restart(0);
  EXPECT_EQ(SMF_PLAYING, play.m_nState);
  EXPECT_EQ(0u, play.m_nNextBuffer);
  EXPECT_EQ(play.ImageSize(), play.m_nPosition);

  // Stop rewinds and queues the first part again; the restart queues the second.
  play.Stop(0);
  EXPECT_EQ(SMF_STOPPED, play.m_nState);
  EXPECT_EQ(kFirst, play.m_nPosition);
  EXPECT_EQ(1u, play.m_nNextBuffer);
  EXPECT_EQ(first, Words(play.m_lpHeaders[0]));
  play.Restart(1);
  EXPECT_EQ(play.ImageSize(), play.m_nPosition);
  EXPECT_EQ(1, play.m_bLoop);
}

TEST(SmfPlay, SkippedMetaTimeReachesTheNextEventAcrossBuffers) {
  struct Case {
    const char* lpName;
    std::string events;
    std::vector<DWORD> second;
  } cases[] = {
      // The text event is taken into the full first buffer; its 50 ticks go to the note.
      {"meta.mid", Notes(2000, 1) + Bytes({0x32, 0xFF, 0x01, 0x01, 'x', 0x07, 0x80, 0x3C, 0x00}) + EndOfTrack(),
       {57, 0, 0x3C80, 0, 0, 0x40002FFF}},
      // The end event that does not fit waits for the next buffer.
      {"end.mid", Notes(2000, 1) + Bytes({0x05, 0xFF, 0x2F, 0x00}), {5, 0, 0x40002FFF}},
  };
  for (const Case& c : cases) {
    cSmfPlay play(MidiFile(c.lpName, SmfHead(0, 1, 96) + Track(c.events)).c_str());
    ASSERT_NE(nullptr, play.m_lpImage) << c.lpName;
    EXPECT_EQ(24000u, play.m_lpHeaders[0].dwBytesRecorded) << c.lpName;
    EXPECT_EQ(0x40403C90u, Words(play.m_lpHeaders[0])[1999 * 3 + 2]) << c.lpName;
    play.Restart(0);
    EXPECT_EQ(c.second, Words(play.m_lpHeaders[1])) << c.lpName;
  }
}

TEST(SmfPlay, SystemExclusiveIsPaddedAndDoesNotSplit) {
  // 23990 bytes of short events leave no room for an 8-byte system exclusive event + head.
  std::string events = Notes(1999, 1) + Bytes({0x00, 0xF7, 0x03, 0x01, 0x02, 0x03}) + EndOfTrack();
  cSmfPlay play(MidiFile("sysex.mid", SmfHead(0, 1, 96) + Track(events)).c_str());
  ASSERT_NE(nullptr, play.m_lpImage);
  EXPECT_EQ(23988u, play.m_lpHeaders[0].dwBytesRecorded);
  play.Restart(0);
  EXPECT_EQ((std::vector<DWORD>{0, 0, 0x80000004, 0x030201F7, 0, 0, 0x40002FFF}), Words(play.m_lpHeaders[1]));
}

// The worker's loop, run on the test's own thread: a position notice of the
// header, then WM_QUIT, are posted to it, and the loop ends at the quit.
void DispatchNotice(cSmfPlay* lpPlay, MIDIHDR* lpHeader) {
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the thread's queue
  ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), MM_MOM_POSITIONCB, 0, (LPARAM)lpHeader));
  ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, 0, 0));
  EXPECT_EQ(0u, cSmfPlay::ThreadProc(lpPlay));
}

TEST(SmfPlay, WorkerLoopHandlesTheStreamNotices) {
  // The end event stops and rewinds; with the loop flag the piece starts again.
  for (int bLoop = 0; bLoop <= 1; ++bLoop) {
    cSmfPlay play(MidiFile("f0.mid", Format0File()).c_str());
    ASSERT_NE(nullptr, play.m_lpImage);
    play.Restart(bLoop);
    ASSERT_EQ(SMF_PLAYING, play.m_nState);
    MIDIHDR& h = play.m_lpHeaders[0];
    h.dwOffset = h.dwBytesRecorded - 12;  // the end event
    DispatchNotice(&play, &h);
    EXPECT_EQ(Format0Stream(), Words(play.m_lpHeaders[1])) << "rewound to the first event";
    EXPECT_EQ(bLoop ? SMF_PLAYING : SMF_STOPPED, play.m_nState) << bLoop;
  }
  // A buffer's last event queues the next part.
  cSmfPlay play(MidiFile("longer.mid",
                                     SmfHead(0, 1, 96) + Track(Notes(4100, 10) + EndOfTrack())).c_str());
  play.Restart(0);
  EXPECT_EQ(22u + 4000 * 4, play.m_nPosition);
  MIDIHDR& h = play.m_lpHeaders[0];
  h.dwOffset = 1999 * 12;
  DispatchNotice(&play, &h);
  EXPECT_EQ(play.ImageSize(), play.m_nPosition);
  EXPECT_EQ(303u, Words(play.m_lpHeaders[0]).size());
  EXPECT_EQ(SMF_PLAYING, play.m_nState);
}

TEST(SmfPlay, PlayerWithoutImageDoesNothing) {
  cSmfPlay play((Folder() + "\\none.mid").c_str());
  EXPECT_EQ(nullptr, play.m_lpImage);
  play.Restart(1);
  play.Stop(0);
  EXPECT_EQ(SMF_STOPPED, play.m_nState);
  EXPECT_EQ(nullptr, play.m_hThread);
}

// Without a MIDI device every step of every request of a tune fails: the report
// log gets one line per tune, however often it is asked for.
TEST(SmfPlay, FailuresAreWrittenOncePerTune) {
  ASSERT_EQ(0u, midiOutGetNumDevs()) << "a MIDI device is present: this case needs none";
  guikit::ReportLogFile log("smf_failures");
  std::string strFirst = MidiFile("once1.mid", Format0File());
  std::string strSecond = MidiFile("once2.mid", Format1File());
  for (int i = 0; i < 3; ++i)
    for (const std::string& strPath : {strFirst, strSecond}) {
      cSmfPlay play(strPath.c_str());
      ASSERT_NE(nullptr, play.m_lpImage);
      EXPECT_EQ(nullptr, play.m_hThread) << "a worker for a stream that cannot open";
      play.Restart(1);
      play.Stop(1);
      play.Restart(0);
      play.Stop(0);
    }
  std::string strText = log.Text();
  for (const std::string& strPath : {strFirst, strSecond}) {
    int nLines = 0;
    for (size_t n = strText.find("Midi " + strPath + " "); n != std::string::npos;
         n = strText.find("Midi " + strPath + " ", n + 1))
      ++nLines;
    EXPECT_EQ(1, nLines) << strPath << "\n" << strText;
  }
}

}  // namespace
