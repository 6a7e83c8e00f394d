// Byte layouts of data files, version gates, damaged files and the bounds-tested containers.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "base/log.h"
#include "base/util.h"
#include "model/globals.h"
#include "model/staletemp.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/tinydisk.h"
#include "tests/model/swaplink.h"

namespace {

// One int per record.
struct cItem : cSerial {
  int m_nValue = 0;
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override {
    SERIAL_FIELDS<cItem> f(nMode, this, lpOther, hFile, nVersion);
    f.Int(&cItem::m_nValue);
    return f.Result();
  }
};

// An int, a string and a vector of records; a field added in 250 and one dropped in 55.
struct cSample : cSerial {
  int m_nNo = 0;
  std::string m_strName;
  VECTOR_CLASS<cItem> m_Items;
  int m_nAdded = 0;
  int m_nOld = 0;
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override {
    SERIAL_FIELDS<cSample> f(nMode, this, lpOther, hFile, nVersion);
    f.Int(&cSample::m_nNo);
    f.Int(&cSample::m_nOld, Before(55));
    f.String(&cSample::m_strName);
    f.Vector(&cSample::m_Items);
    f.Int(&cSample::m_nAdded, Since(250));
    return f.Result();
  }
};

// Counts the records read; a record whose value is -1 runs out of memory while it
// is read, as a record that builds a table of a size it read can.
int s_nLoads = 0;
struct cCounted : cSerial {
  int m_nValue = 0;
  std::string m_strText;
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override {
    SERIAL_FIELDS<cCounted> f(nMode, this, lpOther, hFile, nVersion);
    f.Int(&cCounted::m_nValue);
    f.String(&cCounted::m_strText);
    return f.Result();
  }
  int Load(HANDLE hFile) override {
    int r = cSerial::Load(hFile);
    ++s_nLoads;
    if (m_nValue == -1) throw std::bad_alloc();
    return r;
  }
};

using kit::Bytes;
using kit::Le32;
using kit::Str;
using kit::WriteFixture;

class SerialTest : public testing::Test {
 protected:
  void SetUp() override {
    m_strDir = guikit::MakeTempDir("serial");
    g_FixAfterLoad = 0;
    g_FileTooNew = 0;
    CreateReportLog((m_strDir + "\\Report.txt").c_str());
  }
  void TearDown() override {
    g_FixAfterLoad = 0;
    g_ReportLogPath[0] = '\0';
  }
  std::string Path(const char* lpName) { return m_strDir + "\\" + lpName; }
  std::string m_strDir;
};

cSample MakeSample() {
  cSample s;
  s.m_nNo = 7;
  s.m_strName = "ab";
  cItem a, b;
  a.m_nValue = 1;
  b.m_nValue = 2;
  s.m_Items.PushBack(a);
  s.m_Items.PushBack(b);
  s.m_nAdded = 9;
  return s;
}

TEST_F(SerialTest, ListFileLayoutIsByteExact) {
  VECTOR_CLASS<cSample> list;
  list.PushBack(MakeSample());
  ASSERT_EQ(1, SaveVectorFile(&list, Path("list.dat").c_str()));
  std::string expected = Le32(290) + Le32(1) + Le32(7) + Le32(3) + "ab" + std::string(1, '\0') + Le32(2) + Le32(1) +
                         Le32(2) + Le32(9);
  EXPECT_EQ(expected, guikit::ReadFileBytes(Path("list.dat")));
  EXPECT_EQ(nullptr, fopen(Path("list.dat.tmp").c_str(), "rb")) << "no temporary file is left";

  VECTOR_CLASS<cSample> back;
  ASSERT_EQ(1, LoadVectorFile(&back, Path("list.dat").c_str()));
  EXPECT_TRUE(back.IsEqual(list));
}

TEST_F(SerialTest, FieldEncodings) {
  struct cFields : cSerial {
    double m_d = 0;
    short m_n16 = 0;
    BYTE m_b = 0;
    int m_Arr[9] = {};
    std::string m_strEmpty, m_strAbc, m_strNul;
    VECTOR_CLASS<std::string> m_Strings;
    VECTOR_CLASS<VECTOR_CLASS<int>> m_Rows;
    VECTOR_CLASS<unsigned char> m_Bytes;
    int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override {
      SERIAL_FIELDS<cFields> f(nMode, this, lpOther, hFile, nVersion);
      f.Double(&cFields::m_d);
      f.Short(&cFields::m_n16);
      f.Byte(&cFields::m_b);
      f.Ints(&cFields::m_Arr);
      f.String(&cFields::m_strEmpty);
      f.String(&cFields::m_strAbc);
      f.String(&cFields::m_strNul);
      f.Vector(&cFields::m_Strings);
      f.Vector(&cFields::m_Rows);
      f.Vector(&cFields::m_Bytes);
      return f.Result();
    }
  } f;
  f.m_d = 1.5;
  f.m_n16 = -2;
  f.m_b = 0xAB;
  f.m_Arr[8] = 3;
  f.m_strAbc = "abc";
  f.m_strNul = std::string("ab\0cd", 5);
  f.m_Strings.PushBack("表");
  f.m_Rows.Resize(2);
  f.m_Rows[1].PushBack(5);
  f.m_Bytes.PushBack(1);
  ASSERT_EQ(1, f.SaveToFile(Path("fields.dat").c_str()));
  EXPECT_EQ("ab", f.m_strNul) << "the string in memory is cut at its NUL";
  std::string expected = Le32(290) + std::string("\x00\x00\x00\x00\x00\x00\xF8\x3F", 8) + Bytes({0xFE, 0xFF}) +
                         Bytes({0xAB}) + std::string(32, '\0') + Le32(3) + Le32(1) + Le32(4) + "abc" +
                         std::string(1, '\0') + Le32(3) + "ab" + std::string(1, '\0') + Le32(1) + Le32(3) + "表" +
                         std::string(1, '\0') + Le32(2) + Le32(0) + Le32(1) + Le32(5) + Le32(1) + Bytes({1});
  EXPECT_EQ(expected, guikit::ReadFileBytes(Path("fields.dat")));
  cFields g;
  ASSERT_EQ(1, g.LoadFromFile(Path("fields.dat").c_str()));
  EXPECT_EQ(1, g.IsEqual(&f));
}

TEST_F(SerialTest, VersionGatesAndTooNewFiles) {
  // Version 54: the dropped field is present, the added one absent.
  std::string v54 = Le32(54) + Le32(7) + Le32(99) + Le32(1) + Le32(0);
  WriteFixture(Path("v54.dat"), v54);
  cSample s;
  s.m_nAdded = 42;  // class default stands in for the absent field
  ASSERT_EQ(1, s.LoadFromFile(Path("v54.dat").c_str()));
  EXPECT_EQ(7, s.m_nNo);
  EXPECT_EQ(99, s.m_nOld);
  EXPECT_EQ(42, s.m_nAdded);
  EXPECT_EQ(0u + 54, g_FileVersion);
  ASSERT_EQ(1, s.SaveToFile(Path("v290.dat").c_str()));
  EXPECT_EQ(Le32(290) + Le32(7) + Le32(1) + Le32(0) + Le32(42), guikit::ReadFileBytes(Path("v290.dat")));

  struct Case {
    unsigned nVersion;
    int nResult;
    int nTooNew;
  } cases[] = {{291, 0, 1}, {0xFFFFFFFF, 0, 1}, {290, 1, 0}, {0, 1, 0}};
  for (const Case& c : cases) {
    WriteFixture(Path("ver.dat"), Le32(c.nVersion) + Le32(1) + (c.nVersion < 55 ? Le32(1) : "") + Le32(1) + Le32(0) +
                                    (c.nVersion >= 250 ? Le32(5) : ""));
    cSample t;
    EXPECT_EQ(c.nResult, t.LoadFromFile(Path("ver.dat").c_str())) << c.nVersion;
    EXPECT_EQ(c.nTooNew, g_FileTooNew) << c.nVersion;
  }
  g_FileTooNew = 1;
  cSample t;
  EXPECT_EQ(0, t.LoadFromFile(Path("missing.dat").c_str()));
  EXPECT_EQ(1, g_FileTooNew) << "a missing file leaves the flag alone";
  EXPECT_EQ(0, t.LoadFromFile(""));
  EXPECT_EQ(0, t.LoadFromFile(nullptr));
}

// Every form of version gate, obsolete fields, a slice of an array, a run-time
// pointer and a list only old files hold, then a last field that shows the reads
// stayed in step.
struct cGated : cSerial {
  int m_nFirst = 0;
  int m_nOnly40 = 0;
  int m_nMiddle = 0;
  int m_Words[4] = {};
  int* m_lpLink = nullptr;
  VECTOR_CLASS<cItem> m_OldItems;
  int m_nLast = 0;
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override {
    SERIAL_FIELDS<cGated> f(nMode, this, lpOther, hFile, nVersion);
    f.Int(&cGated::m_nFirst);
    f.SkipInts(2, Before(30));
    f.Int(&cGated::m_nOnly40, Only(40));
    f.SkipString(Only(41));
    f.Int(&cGated::m_nMiddle, Between(35, 45));
    f.IntSlice(&cGated::m_Words, 1, 2, Since(38));
    f.SkipBytes(1);
    f.Pointer(&cGated::m_lpLink);
    f.OldVector(&cGated::m_OldItems, Before(35));
    f.Int(&cGated::m_nLast);
    return f.Result();
  }
};

std::string GatedBytes(unsigned v) {
  std::string s = Le32(v) + Le32(1);
  if (v < 30) s += Le32(7) + Le32(7);
  if (v == 40) s += Le32(2);
  if (v == 41) s += Str("x");
  if (v >= 35 && v <= 45) s += Le32(3);
  if (v >= 38) s += Le32(4) + Le32(5);
  s += Bytes({9}) + Le32(0x1234);
  if (v < 35) s += Le32(1) + Le32(6);
  return s + Le32(8);
}

TEST_F(SerialTest, FieldVisitorGatesAndSpecialFields) {
  int nLinked = 0;
  for (unsigned v : {29u, 30u, 34u, 35u, 38u, 40u, 41u, 45u, 46u, 290u}) {
    WriteFixture(Path("gated.dat"), GatedBytes(v));
    cGated g;
    g.m_lpLink = &nLinked;
    ASSERT_EQ(1, g.LoadFromFile(Path("gated.dat").c_str())) << v;
    EXPECT_EQ(1, g.m_nFirst) << v;
    EXPECT_EQ(v == 40 ? 2 : 0, g.m_nOnly40) << v;
    EXPECT_EQ(v >= 35 && v <= 45 ? 3 : 0, g.m_nMiddle) << v;
    EXPECT_EQ(0, g.m_Words[0]) << v;
    EXPECT_EQ(v >= 38 ? 4 : 0, g.m_Words[1]) << v;
    EXPECT_EQ(v >= 38 ? 5 : 0, g.m_Words[2]) << v;
    EXPECT_EQ(0, g.m_Words[3]) << v;
    EXPECT_EQ(nullptr, g.m_lpLink) << v << ": a loaded pointer is null";
    EXPECT_EQ(v < 35 ? 1 : 0, g.m_OldItems.Size()) << v;
    EXPECT_EQ(8, g.m_nLast) << v;
  }

  cGated a;
  a.m_nFirst = 1;
  a.m_Words[1] = 4;
  a.m_Words[2] = 5;
  a.m_lpLink = &nLinked;
  a.m_OldItems.Resize(2);
  a.m_nLast = 8;
  ASSERT_EQ(1, a.SaveToFile(Path("gated.dat").c_str()));
  EXPECT_EQ(Le32(290) + Le32(1) + Le32(4) + Le32(5) + Bytes({0}) + Le32(0) + Le32(8),
            guikit::ReadFileBytes(Path("gated.dat")))
      << "obsolete fields and the pointer are written as zeros, the old list not at all";

  cGated b;
  b.Copy(&a);
  EXPECT_EQ(&nLinked, b.m_lpLink);
  EXPECT_EQ(0, b.m_OldItems.Size()) << "the old list is never copied";
  EXPECT_EQ(1, b.IsEqual(&a));
  int nOther = 0;
  b.m_lpLink = &nOther;
  EXPECT_EQ(0, b.IsEqual(&a));
  b.Clear();
  EXPECT_EQ(nullptr, b.m_lpLink);
}

TEST_F(SerialTest, DamagedFilesAreRefusedWithoutCrash) {
  VECTOR_CLASS<cSample> before;
  before.PushBack(MakeSample());
  struct Case {
    const char* lpName;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"version only short", Bytes({0x22, 0x01})},
      {"truncated record", Le32(290) + Le32(1) + Le32(7) + Le32(3) + "a"},
      {"huge count", Le32(290) + Le32(0x7FFFFFFF) + Le32(7)},
      {"huge string length", Le32(290) + Le32(1) + Le32(7) + Le32(0xFFFFFFF0) + "ab"},
      {"huge inner vector", Le32(290) + Le32(1) + Le32(7) + Le32(1) + Le32(0x40000000) + Le32(1)},
      {"later version", Le32(291) + Le32(0)},
  };
  for (const Case& c : cases) {
    WriteFixture(Path("bad.dat"), c.bytes);
    VECTOR_CLASS<cSample> v(before);
    EXPECT_EQ(0, LoadVectorFile(&v, Path("bad.dat").c_str())) << c.lpName;
    EXPECT_TRUE(v.IsEqual(before)) << c.lpName << ": the table is left untouched";
  }
  WriteFixture(Path("bad.dat"), Le32(290) + Le32(7) + Le32(0xFFFFFFF0));
  cSample s;
  EXPECT_EQ(0, s.LoadFromFile(Path("bad.dat").c_str()));
}

// A count is measured against the rest of the file at the smallest size its record
// can have in a file of that version, and reading a list stops at the first damage.
TEST_F(SerialTest, ListCountsMeetTheSmallestRecordAndReadingStopsAtDamage) {
  struct Size {
    unsigned nVersion, nBytes;
  } sizes[] = {{290, 16}, {100, 12}, {54, 16}};  // number, text, list, then the added or the old field
  for (const Size& s : sizes) {
    g_FileVersion = s.nVersion;
    EXPECT_EQ(s.nBytes, SmallestStoredSizeOf<cSample>()) << s.nVersion;
  }

  // Measured once per version (by reading a record from zeros), before the loads counted below.
  g_FileVersion = 290;
  EXPECT_EQ(8u, SmallestStoredSizeOf<cCounted>());
  std::string three = Le32(1) + Str("") + Le32(2) + Str("") + Le32(3) + Str("");
  struct Case {
    const char* lpName;
    std::string bytes;
    int nResult;
    int nLoads;  // records read
  } cases[] = {
      {"three records", kit::ListFile(290, 3, three), 1, 3},
      {"a record for every byte left", kit::ListFile(290, 24, three), 0, 0},
      {"the second record's text runs past the end", kit::ListFile(290, 3, Le32(1) + Str("") + Le32(2) + Le32(99) + Le32(0) + Le32(0)), 0, 2},
  };
  for (const Case& c : cases) {
    WriteFixture(Path("list.dat"), c.bytes);
    VECTOR_CLASS<cCounted> v;
    v.Resize(1);
    s_nLoads = 0;
    EXPECT_EQ(c.nResult, LoadVectorFile(&v, Path("list.dat").c_str())) << c.lpName;
    EXPECT_EQ(c.nResult ? 3 : 1, v.Size()) << c.lpName;
    EXPECT_EQ(c.nLoads, s_nLoads) << c.lpName;
  }
}

// Fields read out of the read window in place and those read through the layer (a
// field across the window's end, a text longer than the window) give the same
// records, and the observer of fields hears of every count, length and number at
// its offset. The file spans several windows; the first record's name is longer by
// 0 to 3 bytes in turn, so that every field of a record lies across each window end
// in one of the files. A file cut anywhere is refused.
namespace {
struct FIELD_SEEN {
  unsigned long long nOffset;
  int bCount;
  bool operator==(const FIELD_SEEN& o) const { return nOffset == o.nOffset && bCount == o.bCount; }
};
std::vector<FIELD_SEEN> s_FieldsSeen;
void NoteFieldSeen(const char*, unsigned long long nOffset, int bCount) { s_FieldsSeen.push_back({nOffset, bCount}); }
}  // namespace

TEST_F(SerialTest, FieldsAcrossTheReadWindowReadAsWritten) {
  const int kRecords = 100000;
  const int kLongRecord = 60000;
  const size_t kLongName = 1536 * 1024;
  for (int nShift = 0; nShift < 4; ++nShift) {
    SCOPED_TRACE(nShift);
    VECTOR_CLASS<cSample> written;
    std::string bytes = Le32(290) + Le32(kRecords);
    std::vector<FIELD_SEEN> expected = {{4, 1}};
    size_t nLongAt = 0;
    for (int i = 0; i < kRecords; ++i) {
      cSample s;
      s.m_nNo = i;
      s.m_strName = i == kLongRecord ? std::string(kLongName, 'x') : std::string(i % 13 + (i ? 0 : nShift), (char)('a' + i % 26));
      for (int k = 0; k < i % 3; ++k) {
        cItem item;
        item.m_nValue = i * 10 + k;
        s.m_Items.PushBack(item);
      }
      s.m_nAdded = -i;
      written.PushBack(s);
      expected.push_back({bytes.size(), 0});
      bytes += Le32(i);
      expected.push_back({bytes.size(), 1});
      if (i == kLongRecord) nLongAt = bytes.size();
      bytes += Str(s.m_strName);
      expected.push_back({bytes.size(), 1});
      bytes += Le32(s.m_Items.Size());
      for (const cItem& item : s.m_Items) {
        expected.push_back({bytes.size(), 0});
        bytes += Le32(item.m_nValue);
      }
      expected.push_back({bytes.size(), 0});
      bytes += Le32(-i);
    }
    ASSERT_GT(bytes.size(), 4u * 1024 * 1024);
    ASSERT_EQ(1, SaveVectorFile(&written, Path("big.dat").c_str()));
    ASSERT_EQ(bytes, guikit::ReadFileBytes(Path("big.dat"))) << "the writer's bytes";

    VECTOR_CLASS<cSample> read;
    s_FieldsSeen.clear();
    SetFieldProc(NoteFieldSeen);
    int bRead = LoadVectorFile(&read, Path("big.dat").c_str());
    SetFieldProc(nullptr);
    ASSERT_EQ(1, bRead);
    EXPECT_TRUE(read.IsEqual(written)) << "read with the observer";
    EXPECT_TRUE(s_FieldsSeen == expected) << s_FieldsSeen.size() << " fields seen, " << expected.size() << " stored";
    read.Clear();
    ASSERT_EQ(1, LoadVectorFile(&read, Path("big.dat").c_str()));
    EXPECT_TRUE(read.IsEqual(written)) << "read in place";

    if (nShift) continue;
    VECTOR_CLASS<cSample> before;
    before.PushBack(MakeSample());
    const size_t kMiB = 1024 * 1024;
    for (size_t nCut : {size_t(5), kMiB - 2, kMiB + 1, nLongAt + kMiB, bytes.size() - kMiB / 2, bytes.size() - 1}) {
      WriteFixture(Path("cut.dat"), bytes.substr(0, nCut));
      VECTOR_CLASS<cSample> v(before);
      EXPECT_EQ(0, LoadVectorFile(&v, Path("cut.dat").c_str())) << nCut;
      EXPECT_TRUE(v.IsEqual(before)) << nCut << ": the table is left untouched";
    }
  }
}

// A record read over another holds the file's elements and no others, whatever its
// lists held before: more, as many or fewer elements, of each kind of list (plain
// values, texts, rows, records); a list of plain values longer than the read window
// too.
namespace {
struct cLists : cSerial {
  VECTOR_CLASS<int> m_Values;
  VECTOR_CLASS<std::string> m_Texts;
  VECTOR_CLASS<VECTOR_CLASS<int>> m_Rows;
  VECTOR_CLASS<cItem> m_Items;
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override {
    SERIAL_FIELDS<cLists> f(nMode, this, lpOther, hFile, nVersion);
    f.Vector(&cLists::m_Values);
    f.Vector(&cLists::m_Texts);
    f.Vector(&cLists::m_Rows);
    f.Vector(&cLists::m_Items);
    return f.Result();
  }
};

// n elements in each list (nValues plain values), numbered from nSeed.
cLists MakeLists(int n, int nSeed, int nValues) {
  cLists r;
  for (int i = 0; i < nValues; ++i) r.m_Values.PushBack(nSeed + i);
  for (int i = 0; i < n; ++i) {
    r.m_Texts.PushBack(std::string(i % 5 + 1, (char)('a' + (nSeed + i) % 26)));
    VECTOR_CLASS<int> row;
    for (int k = 0; k <= i % 3; ++k) row.PushBack(nSeed * 100 + i * 10 + k);
    r.m_Rows.PushBack(row);
    cItem item;
    item.m_nValue = nSeed + i;
    r.m_Items.PushBack(item);
  }
  return r;
}
}  // namespace

TEST_F(SerialTest, TheWindowsBlockIsKeptThroughARunAndLetGoAtItsEnd) {
  VECTOR_CLASS<cSample> list;
  list.PushBack(MakeSample());
  ASSERT_EQ(1, SaveVectorFile(&list, Path("list.dat").c_str()));
  // The window of the file opened, which is closed again.
  auto Window = [&] {
    HANDLE h = OpenDataFile(Path("list.dat").c_str());
    EXPECT_NE(INVALID_HANDLE_VALUE, h);
    const BYTE* p = DataFileHead(h)->lpAt;
    CloseDataFile(h);
    return p;
  };
  auto State = [](const BYTE* p) {
    MEMORY_BASIC_INFORMATION info = {};
    VirtualQuery(p, &info, sizeof(info));
    return info.State;
  };
  EXPECT_EQ((DWORD)MEM_FREE, State(Window())) << "outside a run the block goes at the close";
  const BYTE* lpFirst = nullptr;
  {
    DATA_FILE_RUN run;
    lpFirst = Window();
    EXPECT_EQ((DWORD)MEM_COMMIT, State(lpFirst)) << "kept for the next file";
    { DATA_FILE_RUN inner; }
    EXPECT_EQ(lpFirst, Window()) << "the next file takes it, also after a run inside this one";
  }
  EXPECT_EQ((DWORD)MEM_FREE, State(lpFirst)) << "the run's end lets it go";
}

TEST_F(SerialTest, ARecordReadOverAnotherHoldsTheFilesElementsOnly) {
  const struct {
    int nStored, nStoredValues, nBefore, nBeforeValues;
  } cases[] = {
      {0, 0, 0, 0}, {0, 0, 6, 6}, {3, 3, 0, 0}, {3, 3, 3, 3}, {3, 3, 5, 5}, {3, 3, 9, 9}, {6, 6, 3, 3},
      {2, 300000, 4, 4}, {2, 2, 4, 300000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nStored << " stored, " << c.nBefore << " before");
    cLists written = MakeLists(c.nStored, 1, c.nStoredValues);
    ASSERT_EQ(1, written.SaveToFile(Path("lists.dat").c_str()));
    cLists read = MakeLists(c.nBefore, 50, c.nBeforeValues);
    ASSERT_EQ(1, read.LoadFromFile(Path("lists.dat").c_str()));
    EXPECT_EQ(c.nStoredValues, read.m_Values.Size());
    EXPECT_EQ(c.nStored, read.m_Texts.Size());
    EXPECT_EQ(c.nStored, read.m_Rows.Size());
    EXPECT_EQ(c.nStored, read.m_Items.Size());
    EXPECT_TRUE(read.IsEqual(&written));
  }
}

// A load that runs out of memory is a damaged file: the target stays as it was and
// the program goes on to show the file's load error.
TEST_F(SerialTest, RunningOutOfMemoryWhileReadingRefusesTheFile) {
  WriteFixture(Path("oom.dat"), kit::ListFile(290, 2, Le32(5) + Str("") + Le32((unsigned)-1) + Str("")));
  VECTOR_CLASS<cCounted> list;
  list.Resize(1);
  list[0].m_nValue = 3;
  EXPECT_EQ(0, LoadVectorFile(&list, Path("oom.dat").c_str()));
  ASSERT_EQ(1, list.Size());
  EXPECT_EQ(3, list[0].m_nValue);

  WriteFixture(Path("one.dat"), Le32(290) + Le32((unsigned)-1) + Str(""));
  cCounted one;
  one.m_nValue = 4;
  EXPECT_EQ(0, LoadRecordFile(&one, Path("one.dat").c_str()));
  EXPECT_EQ(4, one.m_nValue) << "the record as it was";
  EXPECT_EQ(0, one.LoadFromFile(Path("one.dat").c_str()));
}

TEST_F(SerialTest, LoadErrorMessageShowsPathLiterally) {
  guikit::MessageBoxRecorder rec;
  g_FileTooNew = 0;
  ShowLoadError("data\\database\\100%d.dat");
  g_FileTooNew = 1;
  ShowLoadError("data\\x.dat");
  ASSERT_EQ(2u, rec.Boxes().size());
  EXPECT_EQ("data\\database\\100%d.dat の読み込みに失敗しました！\nこのファイルが存在しない場合は「default」フォルダから「data」フォルダへ同名のファイルをコピーして下さい。",
            rec.Boxes()[0].strText);
  EXPECT_EQ("エラー", rec.Boxes()[0].strCaption);
  EXPECT_EQ("data\\x.dat の読み込みに失敗しました！\n実行ファイル(.exe)より上位のバージョンのファイルは使用できません。",
            rec.Boxes()[1].strText);
  std::string log = guikit::ReadFileBytes(Path("Report.txt"));
  EXPECT_NE(std::string::npos, log.find("100%d.dat の読み込みに失敗しました！\r\n")) << log;
}

TEST_F(SerialTest, FailedSaveKeepsOldFileAndReportsFailure) {
  cSample s = MakeSample();
  ASSERT_EQ(1, s.SaveToFile(Path("keep.dat").c_str()));
  std::string old = guikit::ReadFileBytes(Path("keep.dat"));
  EXPECT_EQ(0, s.SaveToFile(Path("no_such_folder\\keep.dat").c_str()));
  // The target is locked against replacement: the save fails and the old bytes stay.
  HANDLE hLock = CreateFileA(Path("keep.dat").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  s.m_nNo = 8;
  EXPECT_EQ(0, s.SaveToFile(Path("keep.dat").c_str()));
  CloseHandle(hLock);
  EXPECT_EQ(old, guikit::ReadFileBytes(Path("keep.dat")));
}

// The names in the folder that end so (temporaries, backups).
std::vector<std::string> FilesEndingIn(const std::string& strDir, const char* lpEnd) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((strDir + "\\*" + lpEnd).c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do names.push_back(fd.cFileName);
  while (FindNextFileA(h, &fd));
  FindClose(h);
  return names;
}

// Another program's start removes the temporaries that saves cut short left (as a
// second editor does while the first saves): a save in hand keeps its temporary
// until the temporary has taken the file's name, so every save succeeds and the
// file ends with the last save's bytes.
TEST_F(SerialTest, ASaveKeepsItsTemporaryFromAnotherProgramsRemovalOfStaleOnes) {
  const std::string strPath = Path("busy.dat");
  std::atomic<bool> bStop(false);
  std::atomic<int> nRemoved(0);
  std::thread remover([&] {
    while (!bStop) nRemoved += RemoveStaleTemporary(strPath);
  });
  cSample s = MakeSample();
  int nFailed = 0, nSaves = 0;
  for (DWORD dwStart = GetTickCount(); nSaves < 1000 && GetTickCount() - dwStart < 2000; ++nSaves) {
    s.m_nNo = nSaves;
    nFailed += !s.SaveToFile(strPath.c_str());
  }
  bStop = true;
  remover.join();
  EXPECT_EQ(0, nFailed) << "of " << nSaves << " saves";
  EXPECT_EQ(0, nRemoved.load()) << "temporaries removed from under a save";
  cSample back;
  ASSERT_EQ(1, back.LoadFromFile(strPath.c_str()));
  EXPECT_EQ(nSaves - 1, back.m_nNo);
  EXPECT_EQ(std::vector<std::string>(), FilesEndingIn(m_strDir, ".tmp"));
}

// The folder of the nth case under strRoot, made; empty when it could not be.
std::string CaseFolder(const std::string& strRoot, int n) {
  std::string strDir = strRoot + "\\p" + std::to_string(n);
  return CreateDirectoryA(strDir.c_str(), nullptr) ? strDir : "";
}

// What can stand at a save's temporary's name: nothing and a plain leftover make
// way for a new temporary, as does a hard link (its other name keeps its bytes); a
// link to a file beside the folder or to a file of the folder, a dangling link, a
// link to a folder and a folder stop the save, which names the temporary and what
// stands there, every file kept (the host's whole trees, links not followed); so
// does a leftover another program holds, which cannot be looked at. The temporary
// is created so that it never opens what stands at its name.
TEST_F(SerialTest, ASavesTemporaryIsAlwaysANewPlainFileOfItsFolder) {
  ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\save_temporary"));
  const std::string strRoot = guikit::MakeTempDir("save_temporary");
  const std::string strOut = strRoot + "\\outside";
  ASSERT_TRUE(CreateDirectoryA(strOut.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((strOut + "\\folder").c_str(), nullptr));
  WriteFixture(strOut + "\\victim.dat", "victim bytes");
  enum { NONE, PLAIN, HARD_LINK, LINK_OUT, LINK_IN, LINK_DANGLING, LINK_FOLDER, FOLDER, HELD };
  struct Case {
    const char* lpWhat;
    int nKind;
    const char* lpStands;  // the words the failure names; null: the save goes through
  };
  const Case kCases[] = {
      {"nothing", NONE, nullptr},
      {"a plain leftover", PLAIN, nullptr},
      {"a hard link to a file beside the folder", HARD_LINK, nullptr},
      {"a link to a file beside the folder", LINK_OUT, "リンク"},
      {"a link to another file of the folder", LINK_IN, "リンク"},
      {"a link to nothing", LINK_DANGLING, "リンク"},
      {"a link to a folder", LINK_FOLDER, "リンク"},
      {"a folder", FOLDER, "フォルダ"},
      {"a leftover another program holds", HELD, ""},
  };
  int nCase = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lpWhat);
    const std::string strDir = CaseFolder(strRoot, ++nCase);
    ASSERT_NE("", strDir);
    const std::string strFile = strDir + "\\f.dat", strTemp = strFile + ".tmp";
    cSample s = MakeSample();
    ASSERT_EQ(1, s.SaveToFile(strFile.c_str()));
    WriteFixture(strDir + "\\other.dat", "other bytes");
    switch (c.nKind) {
      case PLAIN: WriteFixture(strTemp, "cut short"); break;
      case HARD_LINK: ASSERT_TRUE(CreateHardLinkA(strTemp.c_str(), (strOut + "\\victim.dat").c_str(), nullptr)); break;
      case LINK_OUT: ASSERT_TRUE(kit::MakeHostLink(strTemp, strOut + "\\victim.dat")); break;
      case LINK_IN: ASSERT_TRUE(kit::MakeHostLink(strTemp, strDir + "\\other.dat")); break;
      case LINK_DANGLING: ASSERT_TRUE(kit::MakeHostLink(strTemp, strOut + "\\gone.dat")); break;
      case LINK_FOLDER: ASSERT_TRUE(kit::MakeHostLink(strTemp, strOut + "\\folder")); break;
      case FOLDER: ASSERT_TRUE(CreateDirectoryA(strTemp.c_str(), nullptr)); break;
      case HELD: WriteFixture(strTemp, "held"); break;
    }
    HANDLE hHeld = c.nKind != HELD ? INVALID_HANDLE_VALUE
                                   : CreateFileA(strTemp.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                 nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_EQ(c.nKind == HELD, hHeld != INVALID_HANDLE_VALUE);
    const std::string strOutside = kit::HostTreeSums(strOut), strInside = kit::HostTreeSums(strDir);
    ASSERT_NE("", strOutside);
    const size_t nLogBefore = guikit::ReadFileBytes(Path("Report.txt")).size();
    s.m_nNo = 99;
    EXPECT_EQ(c.lpStands ? 0 : 1, s.SaveToFile(strFile.c_str()));
    const std::string strLog = guikit::ReadFileBytes(Path("Report.txt")).substr(nLogBefore);
    if (hHeld != INVALID_HANDLE_VALUE) CloseHandle(hHeld);
    EXPECT_EQ(strOutside, kit::HostTreeSums(strOut)) << "beside the folder";
    EXPECT_EQ("other bytes", guikit::ReadFileBytes(strDir + "\\other.dat"));
    std::string strText = SaveFailureText(strFile);
    // What stands at the name is never opened by a new temporary.
    HANDLE hNew;
    if (c.lpStands && FileCreateNew(&hNew, strTemp.c_str())) {
      ADD_FAILURE() << "a new temporary made over what stands at its name";
      CloseHandle(hNew);
    }
    if (c.nKind == HELD) {
      EXPECT_EQ(strInside, kit::HostTreeSums(strDir)) << "in the folder";
      EXPECT_EQ("「" + strFile + "」の保存に失敗しました。\n一時ファイル「" + strTemp +
                    "」を他のプログラムが開いているため、保存できませんでした。そのプログラムを閉じてから、もう一度保存してください。",
                strText);
      EXPECT_NE(std::string::npos, strLog.find("DataFile : " + strTemp + " could not be looked at (error 32), left alone"))
          << strLog;
    } else if (c.lpStands) {
      EXPECT_EQ(strInside, kit::HostTreeSums(strDir)) << "in the folder";
      EXPECT_EQ("「" + strFile + "」の保存に失敗しました。\n一時ファイルの名前「" + strTemp + "」に" + c.lpStands +
                    "があるため、保存できませんでした（そのまま残してあります）。",
                strText);
    } else {
      cSample back;
      ASSERT_EQ(1, back.LoadFromFile(strFile.c_str()));
      EXPECT_EQ(99, back.m_nNo);
      EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(strTemp.c_str()));
      EXPECT_EQ("「" + strFile + "」の保存に失敗しました。", strText);
    }
  }
  EXPECT_TRUE(kit::RemoveHostTree(strRoot));
}

// A save the system refuses says what stands in the way, for a file saved alone and
// for a group of one alike: the file read-only, a folder at its name, the file or
// its temporary held open by another program (no delete shared). Once the way is
// free the save goes through and no cause is left to name.
TEST_F(SerialTest, ARefusedSaveSaysWhatStandsInTheWay) {
  enum { READ_ONLY, FOLDER, FILE_HELD, TEMPORARY_HELD };
  struct Case {
    const char* lpWhat;
    int nKind;
    const char* lpCause;  // %s: the name that stands in the way
  };
  const Case kCases[] = {
      {"read-only", READ_ONLY, "「%s」が読み取り専用のため、保存できませんでした。"},
      {"a folder at the name", FOLDER, "「%s」にフォルダがあるため、保存できませんでした（そのまま残してあります）。"},
      {"the file held", FILE_HELD,
       "「%s」を他のプログラムが開いているため、保存できませんでした。そのプログラムを閉じてから、もう一度保存してください。"},
      {"the temporary held", TEMPORARY_HELD,
       "一時ファイル「%s」を他のプログラムが開いているため、保存できませんでした。そのプログラムを閉じてから、もう一度保存してください。"},
  };
  const std::string strDir = guikit::MakeTempDir("save_refused");
  for (bool bGroup : {false, true}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.lpWhat) + (bGroup ? ", a group of one" : ", alone"));
      const std::string strFile = strDir + "\\f.dat", strTemp = strFile + ".tmp";
      cSample s = MakeSample();
      if (c.nKind != FOLDER) {
        ASSERT_EQ(1, s.SaveToFile(strFile.c_str()));
      }
      const std::string strOld = c.nKind == FOLDER ? "" : guikit::ReadFileBytes(strFile);
      HANDLE hHeld = INVALID_HANDLE_VALUE;
      switch (c.nKind) {
        case READ_ONLY: ASSERT_TRUE(SetFileAttributesA(strFile.c_str(), FILE_ATTRIBUTE_READONLY)); break;
        case FOLDER: ASSERT_TRUE(CreateDirectoryA(strFile.c_str(), nullptr)); break;
        case FILE_HELD:
          hHeld = CreateFileA(strFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
          break;
        case TEMPORARY_HELD:
          WriteFixture(strTemp, "held");
          hHeld = CreateFileA(strTemp.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
          break;
      }
      if (c.nKind == FILE_HELD || c.nKind == TEMPORARY_HELD) {
        ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
      }
      s.m_nNo = 77;
      auto save = [&] {
        if (!bGroup) return s.SaveToFile(strFile.c_str());
        DATA_FILE_GROUP group(FileSetOf({strFile}));
        int bWritten = s.SaveToFile(strFile.c_str(), &group);
        return group.Commit(nullptr) && bWritten ? 1 : 0;
      };
      EXPECT_EQ(0, save());
      std::string strCause, strAt = c.nKind == TEMPORARY_HELD ? strTemp : strFile;
      FormatString(&strCause, c.lpCause, strAt.c_str());
      EXPECT_EQ("「" + strFile + "」の保存に失敗しました。\n" + strCause, SaveFailureText(strFile));
      EXPECT_EQ(strCause, SaveBlockedText(strFile));
      if (c.nKind != FOLDER) {
        EXPECT_EQ(strOld, guikit::ReadFileBytes(strFile)) << "the file keeps its bytes";
      }
      if (hHeld != INVALID_HANDLE_VALUE) CloseHandle(hHeld);
      if (c.nKind == READ_ONLY) {
        ASSERT_TRUE(SetFileAttributesA(strFile.c_str(), FILE_ATTRIBUTE_NORMAL));
      }
      if (c.nKind == FOLDER) {
        ASSERT_TRUE(RemoveDirectoryA(strFile.c_str()));
      }
      if (c.nKind == TEMPORARY_HELD) {
        ASSERT_TRUE(DeleteFileA(strTemp.c_str()));
      }
      EXPECT_EQ(1, save()) << "the way free";
      EXPECT_EQ("「" + strFile + "」の保存に失敗しました。", SaveFailureText(strFile)) << "no cause left";
      ASSERT_TRUE(DeleteFileA(strFile.c_str()));
    }
  }
}

// A link put at a lone file's temporary by another program of the host while the
// save writes it, to a file beside the folder or to another file of the folder:
// before the save looks at the name, or between the look and the rename. The save
// fails and says so in the report log; nothing beside the folder changes, nor the
// other file; the file is never that link: before the look the file keeps its old
// bytes and the link stays at the temporary's name; after it the saved bytes are
// written to the file afresh, and nothing else is left (the host's whole trees).
TEST_F(SerialTest, ALinkSwappedInAtTheTemporaryNeverTakesTheFilesName) {
  ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\save_swapped"));
  const std::string strRoot = guikit::MakeTempDir("save_swapped");
  const std::string strOut = strRoot + "\\outside";
  ASSERT_TRUE(CreateDirectoryA(strOut.c_str(), nullptr));
  WriteFixture(strOut + "\\victim.dat", "victim bytes");
  const std::string strOutside = kit::HostTreeSums(strOut);
  ASSERT_NE("", strOutside);
  struct Case {
    const char* lpWhat;
    bool bInside;   // to the other file of the folder
    bool bAtCheck;  // between the look and the rename
  };
  const Case kCases[] = {
      {"a link to a file beside the folder, before the look", false, false},
      {"a link to another file of the folder, before the look", true, false},
      {"a link to a file beside the folder, after the look", false, true},
      {"a link to another file of the folder, after the look", true, true},
  };
  int nCase = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lpWhat);
    const std::string strDir = CaseFolder(strRoot, ++nCase);
    ASSERT_NE("", strDir);
    const std::string strFile = strDir + "\\f.dat", strTemp = strFile + ".tmp";
    const std::string strTarget = c.bInside ? strDir + "\\other.dat" : strOut + "\\victim.dat";
    cSample s = MakeSample();
    ASSERT_EQ(1, s.SaveToFile(strFile.c_str()));
    const std::string strOld = guikit::ReadFileBytes(strFile);
    WriteFixture(strDir + "\\other.dat", "other bytes");
    const std::string strInside = kit::HostTreeSums(strDir);
    s.m_nNo = 99;
    HANDLE h;
    ASSERT_EQ(1, CreateDataFile(&h, strFile.c_str()));
    s.Save(h);
    const size_t nLogBefore = guikit::ReadFileBytes(Path("Report.txt")).size();
    int bSaved;
    if (c.bAtCheck) {
      swaplink::AtCheck swap(strTemp, strTarget);
      bSaved = CloseDataFile(h);
      EXPECT_TRUE(swap.Done()) << "the link put at the name between the look and the rename";
    } else {
      EXPECT_TRUE(swaplink::SwapInHostLink(strTemp, strTarget));
      bSaved = CloseDataFile(h);
    }
    EXPECT_EQ(0, bSaved);
    const std::string strLog = guikit::ReadFileBytes(Path("Report.txt")).substr(nLogBefore);
    EXPECT_EQ(strOutside, kit::HostTreeSums(strOut)) << "beside the folder";
    EXPECT_EQ("other bytes", guikit::ReadFileBytes(strDir + "\\other.dat"));
    EXPECT_EQ(LEFTOVER_PLAIN, LeftoverKind(strFile)) << "the file is no link";
    if (c.bAtCheck) {
      cSample back;
      ASSERT_EQ(1, back.LoadFromFile(strFile.c_str()));
      EXPECT_EQ(99, back.m_nNo) << "the saved bytes";
      EXPECT_EQ(LEFTOVER_NONE, LeftoverKind(strTemp));
      EXPECT_NE(std::string::npos, strLog.find("DataFile : " + strFile + " is not the file this program wrote after its rename"))
          << strLog;
    } else {
      EXPECT_EQ(strOld, guikit::ReadFileBytes(strFile)) << "the old bytes";
      EXPECT_EQ(LEFTOVER_FOREIGN, LeftoverKind(strTemp)) << "the link kept";
      ASSERT_TRUE(kit::RunHostShell("rm '" + kit::HostPath(strTemp) + "'"));
      EXPECT_EQ(strInside, kit::HostTreeSums(strDir)) << "in the folder, but for the link";
      EXPECT_NE(std::string::npos, strLog.find("DataFile : " + strTemp + " is no longer the file this program wrote"))
          << strLog;
    }
  }
  EXPECT_TRUE(kit::RemoveHostTree(strRoot));
}

// A sample whose name takes nBytes.
cSample SampleOf(size_t nBytes, char c) {
  cSample s = MakeSample();
  s.m_strName.assign(nBytes, c);
  return s;
}

// On a disk without room for the file a save fails, the old file keeps its bytes and
// no temporary is left: on a full disk (the temporary is made but cannot be sized),
// and with some room, the write failing part-way from the gathered bytes or from a
// field longer than they are; a single record, a list file and a group alike.
TEST_F(SerialTest, AWriteWithoutRoomLeavesTheOldFileAndNoTemporary) {
  std::string dir = Path("tiny");
  kit::TinyDisk disk(dir, 2048);
  ASSERT_TRUE(disk.Mounted());
  std::string strA = dir + "\\a.dat", strB = dir + "\\b.dat";
  struct Case {
    const char* lpName;
    DWORD nFree;
    size_t nBytes;
  };
  for (const Case& c : {Case{"full disk", 0, 100}, Case{"part-way", 8192, 100000}, Case{"long field", 8192, 600000}}) {
    SCOPED_TRACE(c.lpName);
    disk.Unfill();
    ASSERT_EQ(1, SampleOf(10, 'a').SaveToFile(strA.c_str()));
    VECTOR_CLASS<cSample> list;
    list.PushBack(SampleOf(10, 'b'));
    ASSERT_EQ(1, SaveVectorFile(&list, strB.c_str()));
    std::string oldA = guikit::ReadFileBytes(strA), oldB = guikit::ReadFileBytes(strB);
    ASSERT_TRUE(disk.FillLeaving(c.nFree));

    const std::string strNoRoom = "ディスクの空き容量が足りないため、保存できませんでした。";
    EXPECT_EQ(0, SampleOf(c.nBytes, 'x').SaveToFile(strA.c_str()));
    EXPECT_EQ("「" + strA + "」の保存に失敗しました。\n" + strNoRoom, SaveFailureText(strA));
    list[0] = SampleOf(c.nBytes, 'y');
    EXPECT_EQ(0, SaveVectorFile(&list, strB.c_str()));
    EXPECT_EQ(strNoRoom, SaveBlockedText(strB));
    {
      // The small file fits; the group fails on the large one and changes neither.
      DATA_FILE_GROUP group(FileSetOf({strA, strB}));
      EXPECT_EQ(c.nFree > 0 ? 1 : 0, SampleOf(20, 'z').SaveToFile(strA.c_str(), &group));
      EXPECT_EQ(0, SaveVectorFile(&list, strB.c_str(), &group));
      std::vector<std::string> failed;
      EXPECT_EQ(0, group.Commit(&failed));
      std::vector<std::string> expected = {strB};
      if (!c.nFree) expected.insert(expected.begin(), strA);
      EXPECT_EQ(expected, failed);
      EXPECT_EQ(strNoRoom, SaveBlockedText(strB)) << "in the group";
    }
    EXPECT_EQ(oldA, guikit::ReadFileBytes(strA));
    EXPECT_EQ(oldB, guikit::ReadFileBytes(strB));
    EXPECT_EQ(std::vector<std::string>(), FilesEndingIn(dir, ".tmp"));
    EXPECT_EQ(std::vector<std::string>(), FilesEndingIn(dir, ".bak"));
  }
  disk.Unfill();
  EXPECT_EQ(1, SampleOf(600000, 'x').SaveToFile(strA.c_str())) << "the disk takes the file once it has room";
}

// A group puts all its files in place or none: a file that cannot be written, or a
// target that cannot be replaced after others were, leaves every target with its old
// bytes (a target that was not there is not there afterwards), and neither a
// temporary nor a backup is left.
TEST_F(SerialTest, AGroupReplacesAllItsFilesOrNone) {
  const char* kNames[] = {"g1.dat", "g2.dat", "g3.dat", "g4.dat"};
  struct Case {
    const char* lpName;
    int nBlockedTemp;  // a folder of the temporary's name, or -1
    int nLocked;       // the target held open without shared delete, or -1
  };
  for (const Case& c : {Case{"all written", -1, -1}, Case{"third not written", 2, -1},
                        Case{"last not replaced", -1, 3}, Case{"second not replaced", -1, 1}}) {
    SCOPED_TRACE(c.lpName);
    std::string dir = guikit::MakeTempDir("serial_group");
    std::vector<std::string> paths, old;
    for (int i = 0; i < 4; ++i) {
      paths.push_back(dir + "\\" + kNames[i]);
      // The first file is new; the others hold old bytes.
      if (i > 0) {
        ASSERT_EQ(1, SampleOf(5, 'o').SaveToFile(paths[i].c_str()));
      }
      old.push_back(guikit::ReadFileBytes(paths[i]));
    }
    if (c.nBlockedTemp >= 0) {
      ASSERT_TRUE(CreateDirectoryA((paths[c.nBlockedTemp] + ".tmp").c_str(), nullptr));
    }
    HANDLE hLock = c.nLocked >= 0 ? CreateFileA(paths[c.nLocked].c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                OPEN_EXISTING, 0, nullptr)
                                  : INVALID_HANDLE_VALUE;
    std::vector<std::string> failed;
    int bCommitted;
    {
      DATA_FILE_GROUP group(FileSetOf(paths));
      for (int i = 0; i < 4; ++i) {
        VECTOR_CLASS<cSample> list;
        list.PushBack(SampleOf(3000, 'n'));
        if (i % 2)
          SaveVectorFile(&list, paths[i].c_str(), &group);
        else
          list[0].SaveToFile(paths[i].c_str(), &group);
      }
      bCommitted = group.Commit(&failed);
    }
    if (hLock != INVALID_HANDLE_VALUE) CloseHandle(hLock);
    int nFailed = c.nBlockedTemp >= 0 ? c.nBlockedTemp : c.nLocked;
    EXPECT_EQ(nFailed < 0 ? 1 : 0, bCommitted);
    EXPECT_EQ(nFailed < 0 ? std::vector<std::string>() : std::vector<std::string>{paths[nFailed]}, failed);
    for (int i = 0; i < 4; ++i) {
      std::string now = guikit::ReadFileBytes(paths[i]);
      if (nFailed < 0)
        EXPECT_NE(std::string::npos, now.find(std::string(3000, 'n'))) << kNames[i];
      else
        EXPECT_EQ(old[i], now) << kNames[i];
    }
    EXPECT_EQ(nFailed < 0, GetFileAttributesA(paths[0].c_str()) != INVALID_FILE_ATTRIBUTES) << "the new file";
    std::vector<std::string> temps = FilesEndingIn(dir, ".tmp");
    if (c.nBlockedTemp >= 0) {
      EXPECT_EQ(std::vector<std::string>{std::string(kNames[c.nBlockedTemp]) + ".tmp"}, temps) << "only the folder";
    } else {
      EXPECT_EQ(std::vector<std::string>(), temps);
    }
    EXPECT_EQ(std::vector<std::string>(), FilesEndingIn(dir, ".bak"));
  }
}

TEST_F(SerialTest, GameStripsCarriageReturnsEditorKeepsThem) {
  VECTOR_CLASS<cSample> list;
  cSample s;
  s.m_strName = "a\r\nb";
  list.PushBack(s);
  ASSERT_EQ(1, SaveVectorFile(&list, Path("cr.dat").c_str()));
  for (int bGame = 0; bGame <= 1; ++bGame) {
    g_FixAfterLoad = bGame;
    VECTOR_CLASS<cSample> back;
    ASSERT_EQ(1, LoadVectorFile(&back, Path("cr.dat").c_str()));
    EXPECT_EQ(bGame ? "a\nb" : "a\r\nb", back[0].m_strName);
    cSample one;
    ASSERT_EQ(1, list[0].SaveToFile(Path("one.dat").c_str()));
    ASSERT_EQ(1, one.LoadFromFile(Path("one.dat").c_str()));
    EXPECT_EQ(bGame ? "a\nb" : "a\r\nb", one.m_strName);
  }
}

// A stored text is cut at its first NUL, and the game's fix-up takes out every
// carriage return, wherever they lie among the text's words of eight bytes: texts
// of 1 to 24 bytes, each with a NUL, and with two carriage returns, at each place
// in turn; and a text whose bytes come in with the window's next system read.
TEST_F(SerialTest, TextsAreCutAtTheirFirstNulAndLoseEveryCarriageReturnWhereverItLies) {
  struct cTexts : cSerial {
    VECTOR_CLASS<std::string> m_Texts;
    std::string m_strLast;
    int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override {
      SERIAL_FIELDS<cTexts> f(nMode, this, lpOther, hFile, nVersion);
      f.Vector(&cTexts::m_Texts);
      f.String(&cTexts::m_strLast);
      return f.Result();
    }
  };
  std::vector<std::string> stored, cut;  // as stored, and as read (cut at the NUL)
  for (size_t n = 1; n <= 24; ++n) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += (char)('a' + i);
    stored.push_back(text);
    cut.push_back(text);
    for (size_t k = 0; k < n; ++k) {
      std::string withNul = text, withCr = text;
      withNul[k] = '\0';
      withCr[k] = '\r';
      withCr[n - 1 - k] = '\r';
      stored.push_back(withNul);
      cut.push_back(text.substr(0, k));
      stored.push_back(withCr);
      cut.push_back(withCr);
    }
  }
  std::string strTexts = Le32((unsigned)stored.size());
  for (const std::string& s : stored) strTexts += Le32((unsigned)s.size() + 1) + s + std::string(1, '\0');
  const size_t kWindow = 1024 * 1024;
  const std::string strLast(kWindow - 4 - strTexts.size() - 2, 'x');
  WriteFixture(Path("texts.dat"), Le32(290) + strTexts + Str(strLast + std::string(1, '\0') + "y\rz"));
  for (int bGame = 0; bGame <= 1; ++bGame) {
    SCOPED_TRACE(bGame ? "in the game" : "in the editor");
    g_FixAfterLoad = bGame;
    cTexts t;
    ASSERT_EQ(1, t.LoadFromFile(Path("texts.dat").c_str()));
    ASSERT_EQ((int)stored.size(), t.m_Texts.Size());
    for (size_t i = 0; i < stored.size(); ++i) {
      std::string strExpected = cut[i];
      if (bGame) strExpected.erase(std::remove(strExpected.begin(), strExpected.end(), '\r'), strExpected.end());
      EXPECT_EQ(strExpected, t.m_Texts[(int)i]) << i;
    }
    EXPECT_EQ(strLast, t.m_strLast) << "cut at its NUL across the window";
  }
}

// Three levels of records that count their fix-ups: a list file of cOuter, each
// holding cMid records in a vector, each holding a cInner by value; cOuter also
// holds a list that only files before version 100 have.
int s_nFixUps[3] = {};
struct cInner : cSerial {
  std::string m_strText;
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override {
    if (nMode == SERIAL_FIXUP) ++s_nFixUps[2];
    SERIAL_FIELDS<cInner> f(nMode, this, lpOther, hFile, nVersion);
    f.String(&cInner::m_strText);
    return f.Result();
  }
};
struct cMid : cSerial {
  cInner m_Inner;
  std::string m_strAdded;  // stored empty; its load puts a text with a carriage return in
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override {
    if (nMode == SERIAL_FIXUP) ++s_nFixUps[1];
    SERIAL_FIELDS<cMid> f(nMode, this, lpOther, hFile, nVersion);
    f.Record(&cMid::m_Inner);
    f.String(&cMid::m_strAdded);
    return f.Result();
  }
  int Load(HANDLE hFile) override {
    int r = cSerial::Load(hFile);
    m_strAdded = "c\r\nd";
    return r;
  }
};
struct cOuter : cSerial {
  std::string m_strName;
  VECTOR_CLASS<cMid> m_Mids;
  VECTOR_CLASS<cMid> m_OldMids;
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override {
    if (nMode == SERIAL_FIXUP) ++s_nFixUps[0];
    SERIAL_FIELDS<cOuter> f(nMode, this, lpOther, hFile, nVersion);
    f.String(&cOuter::m_strName);
    f.Vector(&cOuter::m_Mids);
    f.OldVector(&cOuter::m_OldMids, Before(100));
    return f.Result();
  }
};

// A stored cMid: its cInner's text, and its empty text.
std::string StoredMid(const char* lpText) { return Str(lpText) + Str(""); }

TEST_F(SerialTest, GameFixesUpEveryRecordOnceWithTheOutermost) {
  // Two outer records of two mids each, in a file of this version; and one outer
  // record of a file of version 99 that holds the old list of one mid.
  std::string strNow = Le32(290) + Le32(2);
  for (int i = 0; i < 2; ++i) strNow += Str("o\r\n") + Le32(2) + StoredMid("i\r1") + StoredMid("i\r2");
  WriteFixture(Path("now.dat"), strNow);
  WriteFixture(Path("old.dat"), Le32(99) + Le32(1) + Str("o\r") + Le32(0) + Le32(1) + StoredMid("x\ry"));
  WriteFixture(Path("one.dat"), Le32(290) + Str("p\r") + Le32(1) + StoredMid("q\r"));
  struct Case {
    int bGame;
    const char* lpFile;
    int nOuter, nMid, nInner;  // fix-ups expected
  };
  const Case kCases[] = {
      {0, "now.dat", 0, 0, 0}, {1, "now.dat", 2, 4, 4}, {1, "old.dat", 1, 1, 1}, {1, "one.dat", 1, 1, 1},
      {0, "one.dat", 0, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.lpFile) + (c.bGame ? " in the game" : " in the editor"));
    g_FixAfterLoad = c.bGame;
    for (int& n : s_nFixUps) n = 0;
    VECTOR_CLASS<cOuter> list;
    if (strcmp(c.lpFile, "one.dat") == 0) {
      list.Resize(1);
      ASSERT_EQ(1, list[0].LoadFromFile(Path(c.lpFile).c_str()));
    } else {
      ASSERT_EQ(1, LoadVectorFile(&list, Path(c.lpFile).c_str()));
    }
    EXPECT_EQ(c.nOuter, s_nFixUps[0]) << "outer records' fix-ups";
    EXPECT_EQ(c.nMid, s_nFixUps[1]) << "mid records' fix-ups";
    EXPECT_EQ(c.nInner, s_nFixUps[2]) << "inner records' fix-ups";
    std::string strAll;
    for (cOuter& o : list) {
      strAll += o.m_strName;
      for (VECTOR_CLASS<cMid>* lpMids : {&o.m_Mids, &o.m_OldMids})
        for (cMid& m : *lpMids) strAll += m.m_Inner.m_strText + m.m_strAdded;
    }
    EXPECT_EQ(c.bGame, strAll.find('\r') == std::string::npos) << strAll;
    EXPECT_NE(std::string::npos, strAll.find('\n')) << "only carriage returns go";
  }
}

TEST_F(SerialTest, ModesClearCopyCompare) {
  cSample a = MakeSample(), b;
  b.Copy(&a);
  EXPECT_EQ(1, b.IsEqual(&a));
  b.m_Items[1].m_nValue = 3;
  EXPECT_EQ(0, b.IsEqual(&a));
  b.Clear();
  EXPECT_EQ(0, b.m_Items.Size());
  EXPECT_EQ("", b.m_strName);
  EXPECT_EQ(1, a.Serialize(6, nullptr, INVALID_HANDLE_VALUE, 290));
  EXPECT_EQ(7, a.m_nNo);
  double x = NAN, y = NAN;
  EXPECT_EQ(0, SerializeDouble(SERIAL_COMPARE, &x, &y, INVALID_HANDLE_VALUE));
}

TEST(Containers, VectorMembers) {
  VECTOR_CLASS<std::string> v;
  v.InsertAt(0, "a");
  v.InsertAt(5, "d");
  v.InsertAt(1, "b");
  v.InsertAt(-1, "x");
  EXPECT_EQ(4, v.Size());
  EXPECT_EQ("x", v[3]);
  v[3] = "d";
  v[2] = "c";
  v[1] = "b";
  struct Case {
    int nIndex;
    const char* lpResult;
  } cases[] = {{1, "abbc"}, {2, "abcc"}, {3, "abcd"}, {7, "abcd"}};
  for (const Case& c : cases) {
    VECTOR_CLASS<std::string> w(v);
    w.InsertShift(c.nIndex);
    std::string s;
    for (auto& x : w) s += x;
    EXPECT_EQ(c.lpResult, s) << c.nIndex;
  }
  EXPECT_EQ(0, v.EraseAt(4));
  EXPECT_EQ(0, v.EraseAt(-1));
  EXPECT_EQ(1, v.EraseAt(0));
  VECTOR_CLASS<std::string> other;
  other.PushBack("q");
  EXPECT_EQ(0, v.Remove(&other[0]));
  EXPECT_EQ(1, v.Remove(&v[0]));
  EXPECT_EQ(2, v.Size());
}

LRESULT CALLBACK CountCloses(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_CLOSE) {
    ++*reinterpret_cast<int*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

TEST_F(SerialTest, BadIndexLogsAndClosesMainWindow) {
  guikit::RegisterWindowClass("BadIndexMain", CountCloses);
  int nCloses = 0;
  g_hMainWnd = CreateWindowA("BadIndexMain", "", 0, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  SetWindowLongPtrA(g_hMainWnd, GWLP_USERDATA, (LONG_PTR)&nCloses);

  VECTOR_CLASS<cItem> v;
  v.Resize(3);
  v[0].m_nValue = 11;
  EXPECT_EQ(11, v.At(-1).m_nValue);
  EXPECT_EQ(11, v.At(3).m_nValue);
  VECTOR_CLASS<int> empty;
  empty.At(0) = 5;  // writes go to an element that belongs to no vector
  EXPECT_EQ(0, empty.Size());
  LIST_CLASS<int> list;
  list.push_back(1);
  EXPECT_EQ(1, list.At(0));
  list.At(2);
  guikit::Pump(50);
  EXPECT_EQ(4, nCloses) << "WM_CLOSE is posted for each bad index";

  std::string expected = "err V[-1] ( 3 , " + std::to_string(sizeof(cItem)) + " )\r\nerr V[3] ( 3 , " +
                         std::to_string(sizeof(cItem)) + " )\r\nerr V[0] ( 0 , 4 )\r\nerr L[2] ( 1 , 4 )\r\n";
  EXPECT_EQ(expected, guikit::ReadFileBytes(Path("Report.txt")));

  g_CloseMainByDestroy = 1;
  v.At(9);
  EXPECT_FALSE(IsWindow(g_hMainWnd)) << "the editor destroys its main window";
  g_CloseMainByDestroy = 0;
  g_hMainWnd = nullptr;
}

}  // namespace
