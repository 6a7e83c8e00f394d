// Damaged and hostile project files. Every data file of the sample project, a PNG,
// a BMP and a MIDI file are changed with a fixed seed (cut at each length bucket,
// huge values at their counts and lengths and at their other numbers, other version
// or header words, random bytes) and go through the programs' own loaders in their
// real order: the
// editor's and the game's load order (model/loadorder.h) with System.ini and the
// stages, the editor's picture loader and the MIDI reader. No input may crash,
// index past a table (which closes the main window), take longer than
// kInputSeconds, or raise the peak working set more than kMemoryBound above where
// the test started.
//
// The normal run takes the first inputs of each kind. With SKARN_ROBUST_SECONDS set
// (tools/robust.sh) every kind keeps drawing further inputs of its sequence for its
// share of that many seconds.
#include <windows.h>
#include <psapi.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "audio/smfformat.h"
#include "base/log.h"
#include "framework/dib.h"
#include "model/globals.h"
#include "model/ini.h"
#include "model/loadorder.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

namespace {

const double kInputSeconds = 10.0;                       // per input; only a hang comes near it
const SIZE_T kMemoryBound = (SIZE_T)128 * 1024 * 1024;  // over the working set at the start
const unsigned kSeed = 17;

// A place that damage aims at: a count, a length or a header word.
struct FIELD {
  size_t nOffset;
  int nWidth;        // bytes; a variable-length MIDI quantity is as long as it was
  bool bBigEndian;
  bool bVarLen;
};

// One file and the places of its fields.
struct TARGET {
  std::string strFile;  // relative to the project folder
  std::string original;
  std::vector<FIELD> counts;   // counts and lengths
  std::vector<FIELD> numbers;  // other numbers
  std::vector<FIELD> headers;  // version or header words
};

// The description of an input and its bytes.
struct INPUT {
  std::string strWhat;
  std::string bytes;
};

// The input under way, named when the process dies of it or the watchdog ends it.
char s_szCurrent[512];

unsigned Draw(std::mt19937* lpGen, unsigned n) { return n ? (unsigned)((*lpGen)() % n) : 0; }

void PutNumber(std::string* lpBytes, const FIELD& f, unsigned long long nValue) {
  if (f.bVarLen) {
    // The largest quantity of the same length: 7 bits a byte, the last byte ends it.
    for (int i = 0; i < f.nWidth; ++i) (*lpBytes)[f.nOffset + i] = (char)(i + 1 < f.nWidth ? 0xFF : 0x7F);
    return;
  }
  for (int i = 0; i < f.nWidth; ++i) {
    int nShift = 8 * (f.bBigEndian ? f.nWidth - 1 - i : i);
    (*lpBytes)[f.nOffset + i] = (char)(nValue >> nShift);
  }
}

// Values for counts and lengths (huge ones, and some that fit in a file but not in
// the editor's lists), for other numbers, and for version and header words.
const unsigned kCountValues[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x40000000u, 0x01000000u,
                                 0x00100000u, 0x0000FFFFu, 1000, 100, 17};
const unsigned kNumberValues[] = {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x04000000u, 0x00400000u,
                                  0x00100000u, 0xFFFF, 1000, 100, 0xFFFFFF9Cu};
const int kNumbersAtOnce = 8;  // numbers rarely stop a read: several change in one input
const unsigned kHeaderValues[] = {0, 1, 2, 3, 8, 16, 24, 32, 50, 100, 150, 200, 250, 288, 289, 290, 291, 292,
                                  0x7FFFFFFFu, 0xFFFFFFFFu};

template <size_t N>
unsigned Pick(const unsigned (&values)[N], unsigned k) {
  return values[k % N];
}

// Every field of a list in turn, by a stride that spreads the first inputs over
// the file.
const FIELD& Walk(const std::vector<FIELD>& fields, unsigned k) { return fields[(size_t)k * 7919 % fields.size()]; }

const int kDamageKinds = 6;

// Input number n of a target: the kinds of damage in turn, each walking through
// its own sequence.
INPUT Damage(const TARGET& t, unsigned n, std::mt19937* lpGen) {
  INPUT in;
  in.bytes = t.original;
  unsigned k = n / kDamageKinds;
  const size_t nSize = t.original.size();
  switch (n % kDamageKinds) {
    case 0: {
      // Cut at a length in the k-th bucket: 0 to 8 bytes, then the powers of two.
      std::vector<size_t> buckets = {0, 1, 2, 3, 4, 5, 6, 7, 8};
      for (size_t b = 16; b < nSize; b *= 2) buckets.push_back(b);
      size_t nFrom = buckets[k % buckets.size()];
      size_t nTo = k % buckets.size() + 1 < buckets.size() ? buckets[k % buckets.size() + 1] : nSize;
      size_t nLength = nFrom + (nTo > nFrom + 1 ? Draw(lpGen, (unsigned)(nTo - nFrom)) : 0);
      if (nLength >= nSize) nLength = nSize ? nSize - 1 : 0;
      in.bytes.resize(nLength);
      in.strWhat = "cut to " + std::to_string(nLength);
      break;
    }
    case 1: {
      if (t.counts.empty()) return Damage(t, n + 4, lpGen);
      const FIELD& f = Walk(t.counts, k);
      unsigned nValue = Pick(kCountValues, k + (unsigned)(k / t.counts.size()));
      PutNumber(&in.bytes, f, nValue);
      in.strWhat = "count at " + std::to_string(f.nOffset) + " = " + std::to_string(nValue);
      break;
    }
    case 2: {
      if (t.numbers.empty()) return Damage(t, n + 3, lpGen);
      in.strWhat = "numbers";
      for (int i = 0; i < kNumbersAtOnce; ++i) {
        unsigned j = k * kNumbersAtOnce + i;
        const FIELD& f = Walk(t.numbers, j);
        unsigned nValue = Pick(kNumberValues, j + (unsigned)(j / t.numbers.size()));
        PutNumber(&in.bytes, f, nValue);
        in.strWhat += " " + std::to_string(f.nOffset) + "=" + std::to_string(nValue);
      }
      break;
    }
    case 3: {
      if (t.headers.empty()) return Damage(t, n + 2, lpGen);
      const FIELD& f = t.headers[k % t.headers.size()];
      unsigned nValue = Pick(kHeaderValues, (unsigned)(k / t.headers.size()));
      PutNumber(&in.bytes, f, nValue);
      in.strWhat = "header at " + std::to_string(f.nOffset) + " = " + std::to_string(nValue);
      break;
    }
    case 4: {
      // Every number at once, so that whatever sizes a table meets the value.
      if (t.numbers.empty()) return Damage(t, n + 1, lpGen);
      unsigned nValue = Pick(kNumberValues, k);
      for (const FIELD& f : t.numbers) PutNumber(&in.bytes, f, nValue);
      in.strWhat = "every number = " + std::to_string(nValue);
      break;
    }
    default: {
      in.strWhat = "bytes";
      int nChanges = 1 + (int)Draw(lpGen, 8);
      for (int i = 0; i < nChanges && nSize; ++i) {
        size_t nAt = Draw(lpGen, (unsigned)nSize);
        in.bytes[nAt] = (char)Draw(lpGen, 256);
        in.strWhat += " " + std::to_string(nAt);
      }
      break;
    }
  }
  return in;
}

// ---- the places of the fields

// Counts and lengths, and other numbers, that the data-file layer reads, by file,
// from a clean load.
std::map<std::string, std::set<unsigned long long>> s_CountFields, s_NumberFields;

std::string Lower(std::string s) {
  CharLowerA(&s[0]);
  return s;
}

void NoteField(const char* lpPath, unsigned long long nOffset, int bCount) {
  (bCount ? s_CountFields : s_NumberFields)[Lower(lpPath)].insert(nOffset);
}

// Chunk lengths, and the size of the header chunk.
void FindPngFields(TARGET* lpTarget) {
  const std::string& b = lpTarget->original;
  for (size_t n = 8; n + 8 <= b.size();) {
    lpTarget->counts.push_back({n, 4, true, false});
    unsigned nLength = kit::ReadBe32(b, n);
    if (b.compare(n + 4, 4, "IHDR") == 0) {
      lpTarget->counts.push_back({n + 8, 4, true, false});   // width
      lpTarget->counts.push_back({n + 12, 4, true, false});  // height
      for (int i = 0; i < 5; ++i) lpTarget->headers.push_back({n + 16 + i, 1, true, false});
    }
    n += 12 + (size_t)nLength;
  }
}

void FindBmpFields(TARGET* lpTarget) {
  for (size_t n : {2, 10, 14, 18, 22, 34, 46}) lpTarget->counts.push_back({n, 4, false, false});
  for (size_t n : {26, 28}) lpTarget->headers.push_back({n, 2, false, false});
  lpTarget->headers.push_back({30, 4, false, false});  // compression
}

// Length of a variable-length quantity at n, 0 when it does not end in four bytes.
int VarLenBytes(const std::string& b, size_t n) {
  for (int i = 0; i < 4 && n + i < b.size(); ++i)
    if (!((BYTE)b[n + i] & 0x80)) return i + 1;
  return 0;
}

// Head length, track count and division, chunk lengths, and in the tracks every
// delta time and every length of a meta or system-exclusive event.
void FindMidiFields(TARGET* lpTarget) {
  const std::string& b = lpTarget->original;
  lpTarget->counts.push_back({4, 4, true, false});
  lpTarget->counts.push_back({10, 2, true, false});
  lpTarget->headers.push_back({8, 2, true, false});
  lpTarget->headers.push_back({12, 2, true, false});
  for (size_t n = 14; n + 8 <= b.size();) {
    lpTarget->counts.push_back({n + 4, 4, true, false});
    size_t nEnd = n + 8 + kit::ReadBe32(b, n + 4);
    if (b.compare(n, 4, "MTrk") != 0 || nEnd > b.size()) break;
    BYTE nRunning = 0;
    for (size_t p = n + 8; p < nEnd;) {
      int nDelta = VarLenBytes(b, p);
      if (!nDelta) break;
      lpTarget->counts.push_back({p, nDelta, true, true});
      p += nDelta;
      BYTE nStatus = (BYTE)b[p] & 0x80 ? (BYTE)b[p++] : nRunning;
      nRunning = nStatus;
      if (nStatus == 0xFF || nStatus == 0xF0 || nStatus == 0xF7) {
        if (nStatus == 0xFF) ++p;
        int nField = VarLenBytes(b, p);
        if (!nField) break;
        lpTarget->counts.push_back({p, nField, true, true});
        unsigned nData = 0;
        for (int i = 0; i < nField; ++i) nData = nData << 7 | ((BYTE)b[p + i] & 0x7F);
        p += nField + nData;
      } else {
        p += (nStatus >= 0xC0 && nStatus <= 0xDF) ? 1 : 2;
      }
    }
    n = nEnd;
  }
}

// ---- the loads

// Every table back to what a program starts with.
void ResetTables() {
  for (const std::vector<LOAD_STEP>* lpOrder : {&g_EditorLoadOrder, &g_GameSettingsLoadOrder, &g_GameTablesLoadOrder})
    for (const LOAD_STEP& step : *lpOrder) step.lpfnReset();
  g_EditConfig = cEditConfig();
}

// The stage files that the world map's stage pages name.
std::vector<std::string> WorldMapStages() {
  std::vector<std::string> v;
  for (cWorldEvent& e : g_WorldMap.m_Events)
    for (cWorldEventPage& p : e.m_Pages)
      if (p.m_nKind == WEVENT_STAGE && !p.m_strStagePath.empty()) v.push_back(p.m_strStagePath);
  return v;
}

// The editor's start-up going on past every failure, with its last stage reopened.
void LoadAsEditor(const TARGET& t) {
  cSystemIniSettings ini;
  ResetTables();
  g_FixAfterLoad = 0;
  RunLoadSteps(g_EditorLoadOrder, 1, nullptr);
  LoadSystemIni("System.ini", &ini, &g_System.m_vIni);
  if (Lower(t.strFile).find(".stg2") != std::string::npos) g_Stage.LoadFromFile(t.strFile.c_str());
}

// The game's start-up, then the stages of its world map.
void LoadAsGame(const TARGET&) {
  cSystemIniSettings ini;
  ResetTables();
  g_FixAfterLoad = 1;
  if (!RunLoadSteps(g_GameSettingsLoadOrder, 0, nullptr)) return;
  LoadSystemIni("System.ini", &ini, &g_System.m_vIni);
  if (!RunLoadSteps(g_GameTablesLoadOrder, 0, nullptr)) return;
  for (const std::string& strStage : WorldMapStages()) g_Stage.LoadFromFile(strStage.c_str());
}

void LoadAsBothPrograms(const TARGET& t) {
  LoadAsEditor(t);
  LoadAsGame(t);
}

// The editor's picture loader: its slots take 24 bits and a mask.
void LoadPicture(const TARGET& t) {
  DIB_CLASS dib;
  dib.LoadFile(t.strFile.c_str(), 24, 1, 0, 0);
}

void LoadTune(const TARGET& t) { SmfFormat smf(t.strFile.c_str()); }

// PNG chunks keep valid check sums, so the damage reaches the decoder too.
void FixPngChecksums(std::string* lpBytes) {
  std::string& b = *lpBytes;
  for (size_t n = 8; n + 12 <= b.size();) {
    size_t nLength = kit::ReadBe32(b, n);
    if (nLength > b.size() - n - 12) break;
    uLong nCrc = crc32(0, reinterpret_cast<const Bytef*>(&b[n + 4]), (uInt)(nLength + 4));
    b.replace(n + 8 + nLength, 4, kit::Be32((unsigned)nCrc));
    n += 12 + nLength;
  }
}

struct LOADER {
  const char* lpName;
  void (*lpfnLoad)(const TARGET& t);
};

// A kind of input: its files, their loaders (taking turns by rounds of the kinds of
// damage, so that each damage meets each loader), and the inputs of the normal run.
struct KIND {
  const char* lpName;
  std::vector<TARGET> targets;
  std::vector<LOADER> loaders;
  unsigned nInputs;
  bool bPng;
};

PROCESS_MEMORY_COUNTERS Memory() {
  PROCESS_MEMORY_COUNTERS pmc = {};
  pmc.cb = sizeof(pmc);
  GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof(pmc));
  return pmc;
}

double Seconds() {
  LARGE_INTEGER n, f;
  QueryPerformanceCounter(&n);
  QueryPerformanceFrequency(&f);
  return (double)n.QuadPart / (double)f.QuadPart;
}

void EndWith(const char* lpWhy) {
  fprintf(stderr, "robustness: %s during %s\n", lpWhy, s_szCurrent);
  fflush(stderr);
  TerminateProcess(GetCurrentProcess(), 3);
}

LONG WINAPI NameTheInput(EXCEPTION_POINTERS*) {
  fprintf(stderr, "robustness: the test process died during %s\n", s_szCurrent);
  fflush(stderr);
  return EXCEPTION_CONTINUE_SEARCH;
}

// While the inputs run: names the input that the process dies of, and ends the
// process when an input grows the working set past the bound (before it takes
// the machine's memory) or runs for four times the time an input may take.
class Watchdog {
 public:
  explicit Watchdog(SIZE_T nLimit) : m_nLimit(nLimit), m_lpfnOld(SetUnhandledExceptionFilter(NameTheInput)) {
    m_hStop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_hThread = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
  }
  ~Watchdog() {
    SetEvent(m_hStop);
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    CloseHandle(m_hStop);
    SetUnhandledExceptionFilter(m_lpfnOld);
  }
  void Start(const std::string& strInput) {
    lstrcpynA(s_szCurrent, strInput.c_str(), sizeof(s_szCurrent));
    m_nStartTick.store(GetTickCount64());
  }

 private:
  static DWORD WINAPI Watch(void* lpThis) {
    Watchdog* w = static_cast<Watchdog*>(lpThis);
    while (WaitForSingleObject(w->m_hStop, 5) == WAIT_TIMEOUT) {
      if (Memory().WorkingSetSize > w->m_nLimit) EndWith("the working set passed its bound");
      if (GetTickCount64() - w->m_nStartTick.load() > 4000 * kInputSeconds) EndWith("an input hung");
    }
    return 0;
  }
  SIZE_T m_nLimit;
  LPTOP_LEVEL_EXCEPTION_FILTER m_lpfnOld;
  std::atomic<ULONGLONG> m_nStartTick{GetTickCount64()};
  HANDLE m_hStop;
  HANDLE m_hThread;
};

class RobustnessTest : public testing::Test {
 protected:
  void SetUp() override {
    m_strDir = guikit::MakeTempDir("robust");
    ASSERT_TRUE(guikit::CopyTree(guikit::SampleDir(), m_strDir)) << guikit::SampleDir();
    m_strLog = guikit::MakeTempDir("robust_log") + "\\Report.txt";
    CreateReportLog(m_strLog.c_str());
  }
  void TearDown() override { g_ReportLogPath[0] = '\0'; }

  // The first line of the report log written since the last call that tells of a
  // bad index.
  std::string NewBadIndexLine() {
    std::string strNew;
    if (FILE* fp = fopen(m_strLog.c_str(), "rb")) {
      fseek(fp, m_nLogRead, SEEK_SET);
      char buf[4096];
      for (size_t n; (n = fread(buf, 1, sizeof(buf), fp)) > 0;) strNew.append(buf, n);
      fclose(fp);
    }
    m_nLogRead += (long)strNew.size();
    size_t n = strNew.find("err ");
    return n == std::string::npos ? "" : strNew.substr(n, strNew.find('\n', n) - n);
  }

  std::string m_strDir;
  std::string m_strLog;
  long m_nLogRead = 0;
  kit::GlobalTablesScope m_Tables;
};

// The sample project's tables as the editor loads them.
void LoadEditorTables() {
  ResetTables();
  g_FixAfterLoad = 0;
  RunLoadSteps(g_EditorLoadOrder, 1, nullptr);
}

// A record written as it stands, without the normalising of its save.
template <class T>
void WriteRaw(T* lpRecord, const char* lpPath) {
  HANDLE h;
  ASSERT_EQ(1, CreateDataFile(&h, lpPath));
  lpRecord->Serialize(SERIAL_WRITE, nullptr, h, g_CurVersion);
  ASSERT_EQ(1, CloseDataFile(h));
}

// The level limit of a class, and the reserve and free-slot counts of a skill type,
// size every character's tables: each is brought into the editor's range as it is
// read, however large the file says it is.
TEST_F(RobustnessTest, NumbersThatSizeOtherTablesAreHeldToTheEditorsRange) {
  kit::CurrentFolderScope folder(m_strDir);
  guikit::MessageBoxRecorder boxes;
  LoadEditorTables();
  ASSERT_GE(g_ClassList.Size(), 3);
  ASSERT_GE(g_SkillLists.Size(), 1);
  VECTOR_CLASS<cClass> classes = g_ClassList;
  classes[1].m_nMaxLevel = 0x7FFFFFFF;
  classes[2].m_nMaxLevel = -5;
  ASSERT_EQ(1, SaveVectorFile(&classes, g_ProjectPaths[PP_CLASS]));
  VECTOR_CLASS<cSkillList> types = g_SkillLists;
  types[0].m_nSlotType = 1;
  types[0].m_nReserveCount = 0x7FFFFFFF;
  types[0].m_nFreeSlotCount = 0x40000000;
  ASSERT_EQ(1, SaveVectorFile(&types, g_ProjectPaths[PP_SKILL]));

  LoadEditorTables();
  EXPECT_EQ(99, g_ClassList[1].m_nMaxLevel);
  EXPECT_EQ(1, g_ClassList[2].m_nMaxLevel);
  EXPECT_EQ(999, g_SkillLists[0].m_nReserveCount);
  EXPECT_EQ(999, g_SkillLists[0].m_nFreeSlotCount);
  int nOfClass1 = 0;
  for (cFriend& ally : g_FriendList) {
    if (ally.m_nClass == 1) ++nOfClass1;
    for (const VECTOR_CLASS<int>& table : ally.m_GrowTable) EXPECT_LE(table.Size(), 99);
    EXPECT_EQ(999, ally.m_Slots[0].Size());
    EXPECT_LE(ally.m_Reserve[0].Size(), 999);
  }
  EXPECT_GE(nOfClass1, 1);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ("", NewBadIndexLine());
}

// Lists by whose length other tables are sized, and maps, longer than the editor
// makes them: the file is refused and the table stays as it was.
TEST_F(RobustnessTest, ListsLongerThanTheEditorMakesAreRefused) {
  kit::CurrentFolderScope folder(m_strDir);
  guikit::MessageBoxRecorder boxes;
  LoadEditorTables();
  struct Case {
    const char* lpName;
    std::function<void()> write;
    std::function<int()> load;
  } cases[] = {
      {"17 skill types",
       [] {
         VECTOR_CLASS<cSkillList> types = g_SkillLists;
         types.Resize(17);
         SaveVectorFile(&types, "Skill.dat");
       },
       [] { return LoadSkillLists("Skill.dat"); }},
      {"100 categories",
       [] {
         VECTOR_CLASS<cSkillList> types = g_SkillLists;
         types[0].m_Categs.Resize(100);
         SaveVectorFile(&types, "Skill.dat");
       },
       [] { return LoadSkillLists("Skill.dat"); }},
      {"100 slots",
       [] {
         VECTOR_CLASS<cSkillList> types = g_SkillLists;
         types[0].m_Slots.Resize(100);
         SaveVectorFile(&types, "Skill.dat");
       },
       [] { return LoadSkillLists("Skill.dat"); }},
      {"a slot that accepts 100 categories",
       [] {
         VECTOR_CLASS<cSkillList> types = g_SkillLists;
         types[0].m_Slots[0].m_AcqConds.Resize(100);
         WriteRaw(&types[0], "Type.dat");
       },
       [] {
         cSkillList type;
         return LoadRecordFile(&type, "Type.dat");
       }},
      {"101 elements",
       [] {
         cSystem sys = g_System;
         sys.m_vElem.Resize(101);
         sys.SaveToFile("System.dat");
       },
       [] { return LoadRecordFile(&g_System, "System.dat"); }},
      {"a stage of 65 columns",
       [] {
         cStage stage;
         stage.Resize(65, 10);
         stage.SaveToFile("Wide.stg2");
       },
       [] { return LoadRecordFile(&g_Stage, "Wide.stg2"); }},
      {"a world map of 151 rows",
       [] {
         cWorldMap world;
         world.Resize(20, 151);
         world.SaveToFile("World.dat");
       },
       [] { return LoadRecordFile(&g_WorldMap, "World.dat"); }},
  };
  for (const Case& c : cases) {
    c.write();
    VECTOR_CLASS<cSkillList> types = g_SkillLists;
    cSystem sys = g_System;
    cStage stage = g_Stage;
    cWorldMap world = g_WorldMap;
    EXPECT_EQ(0, c.load()) << c.lpName;
    EXPECT_TRUE(g_SkillLists.IsEqual(types)) << c.lpName;
    EXPECT_TRUE(g_System.IsEqual(&sys)) << c.lpName;
    EXPECT_TRUE(g_Stage.IsEqual(&stage)) << c.lpName;
    EXPECT_TRUE(g_WorldMap.IsEqual(&world)) << c.lpName;
  }
  EXPECT_EQ("", NewBadIndexLine());
}

// Tables that load empty or short: the normalisers skip or fall back, and nothing
// indexes past a table, in the editor's order and in the game's.
TEST_F(RobustnessTest, EmptyOrShortTablesNeverIndexPastTheirEnd) {
  kit::CurrentFolderScope folder(m_strDir);
  guikit::MessageBoxRecorder boxes;
  LoadEditorTables();
  cSystem sys = g_System;
  VECTOR_CLASS<cClass> classes = g_ClassList;
  struct Case {
    const char* lpName;
    std::function<void()> write;
  } cases[] = {
      {"no skill types",
       [] {
         VECTOR_CLASS<cSkillList> none;
         SaveVectorFile(&none, g_ProjectPaths[PP_SKILL]);
       }},
      {"only the hidden class",
       [&] {
         VECTOR_CLASS<cClass> one;
         one.PushBack(classes[0]);
         SaveVectorFile(&one, g_ProjectPaths[PP_CLASS]);
       }},
      {"no status and no System.ini keys",
       [&] {
         cSystem bare = sys;
         bare.m_vParamInfo.Clear();
         bare.m_vIni.Clear();
         WriteRaw(&bare, g_ProjectPaths[PP_SYSTEM]);
       }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(guikit::CopyTree(guikit::SampleDir(), m_strDir));
    c.write();
    TARGET none;
    LoadAsBothPrograms(none);
    EXPECT_EQ("", NewBadIndexLine()) << c.lpName;
  }
  // Whatever a System.dat leaves out, the game finds each stat and each key.
  EXPECT_EQ(SYSTEM_PARAM_COUNT, g_System.m_vParamInfo.Size());
  EXPECT_EQ(SYSTEM_INI_KEY_COUNT, g_System.m_vIni.Size());
  EXPECT_EQ(999, g_System.m_nDamageMax);

  // A refused System.dat does not run its upgrades, whose old lists it lacks, and
  // leaves the settings as they were.
  ASSERT_TRUE(guikit::CopyTree(guikit::SampleDir(), m_strDir));
  LoadEditorTables();
  std::string old = guikit::ReadFileBytes(g_ProjectPaths[PP_SYSTEM]);
  old.replace(0, 4, kit::Le32(62));
  kit::WriteFixture(g_ProjectPaths[PP_SYSTEM], old.substr(0, old.size() / 2));
  cSystem before = g_System;
  EXPECT_EQ(0, LoadRecordFile(&g_System, g_ProjectPaths[PP_SYSTEM]));
  EXPECT_TRUE(g_System.IsEqual(&before));
  EXPECT_EQ("", NewBadIndexLine());
}

// Every data file of the project: the files of both load orders and System.ini.
std::vector<TARGET> DataTargets() {
  std::set<std::string> seen;
  std::vector<TARGET> targets;
  auto Add = [&](const std::string& strFile) {
    if (!seen.insert(Lower(strFile)).second) return;
    std::string bytes = guikit::ReadFileBytes(strFile);
    if (bytes.empty()) return;
    TARGET t{strFile, bytes, {}, {}, {}};
    for (unsigned long long n : s_CountFields[Lower(strFile)]) t.counts.push_back({(size_t)n, 4, false, false});
    for (unsigned long long n : s_NumberFields[Lower(strFile)]) t.numbers.push_back({(size_t)n, 4, false, false});
    if (strFile != "System.ini") t.headers.push_back({0, 4, false, false});
    targets.push_back(t);
  };
  for (const std::vector<LOAD_STEP>* lpOrder : {&g_EditorLoadOrder, &g_GameSettingsLoadOrder, &g_GameTablesLoadOrder})
    for (const LOAD_STEP& step : *lpOrder)
      for (const std::string& strFile : LoadStepFiles(step)) Add(strFile);
  for (const std::string& strStage : WorldMapStages()) Add(strStage);
  Add("System.ini");
  return targets;
}

TEST_F(RobustnessTest, DamagedFilesNeverCrashHangOrExhaustMemory) {
  kit::CurrentFolderScope folder(m_strDir);
  std::unique_ptr<guikit::MessageBoxRecorder> lpBoxes(new guikit::MessageBoxRecorder);
  // A clean load finds the counts and lengths of every data file.
  SetFieldProc(NoteField);
  TARGET none;
  LoadAsBothPrograms(none);
  SetFieldProc(nullptr);
  ASSERT_TRUE(lpBoxes->Boxes().empty()) << lpBoxes->Boxes()[0].strText;
  ASSERT_EQ("", NewBadIndexLine());

  std::vector<KIND> kinds = {
      {"data files", DataTargets(), {{"editor", LoadAsEditor}, {"game", LoadAsGame}}, 4000, false},
      {"PNG", {{"image\\Symbol.png", guikit::ReadFileBytes("image\\Symbol.png"), {}, {}, {}}}, {{"editor", LoadPicture}}, 2000,
       true},
      {"BMP", {{"image\\Palette.bmp", guikit::ReadFileBytes("image\\Palette.bmp"), {}, {}, {}}}, {{"editor", LoadPicture}}, 2000,
       false},
      {"MIDI", {{"bgm\\Battle.mid", guikit::ReadFileBytes("bgm\\Battle.mid"), {}, {}, {}}}, {{"MIDI reader", LoadTune}}, 2000, false},
  };
  FindPngFields(&kinds[1].targets[0]);
  FindBmpFields(&kinds[2].targets[0]);
  FindMidiFields(&kinds[3].targets[0]);
  for (const KIND& kind : kinds)
    for (const TARGET& t : kind.targets) ASSERT_FALSE(t.original.empty()) << t.strFile;
  EXPECT_GE(kinds[0].targets.size(), 24u);

  const char* lpSeconds = getenv("SKARN_ROBUST_SECONDS");
  double dLongRun = lpSeconds ? atof(lpSeconds) : 0.0;
  const SIZE_T nMemoryLimit = std::max(Memory().PeakWorkingSetSize, Memory().WorkingSetSize + kMemoryBound);
  Watchdog watchdog(nMemoryLimit);

  for (const KIND& kind : kinds) {
    std::mt19937 gen(kSeed);
    double dStart = Seconds(), dSlowest = 0;
    unsigned nDone = 0;
    for (unsigned n = 0;; ++n) {
      if (dLongRun > 0 ? Seconds() - dStart > dLongRun / kinds.size() : n >= kind.nInputs) break;
      const TARGET& t = kind.targets[n % kind.targets.size()];
      unsigned nOfTarget = (unsigned)(n / kind.targets.size());
      INPUT in = Damage(t, nOfTarget, &gen);
      const LOADER& loader = kind.loaders[nOfTarget / kDamageKinds % kind.loaders.size()];
      if (kind.bPng && n % 2) FixPngChecksums(&in.bytes);
      std::string strInput = std::string(kind.lpName) + " #" + std::to_string(n) + " (" + loader.lpName +
                             "): " + t.strFile + ", " + in.strWhat;
      watchdog.Start(strInput);
      kit::WriteFixture(t.strFile, in.bytes);
      double dInput = Seconds();
      loader.lpfnLoad(t);
      dInput = Seconds() - dInput;
      dSlowest = std::max(dSlowest, dInput);
      kit::WriteFixture(t.strFile, t.original);
      ++nDone;
      ASSERT_LT(dInput, kInputSeconds) << strInput;
      ASSERT_EQ("", NewBadIndexLine()) << strInput;
      ASSERT_LE(Memory().PeakWorkingSetSize, nMemoryLimit) << strInput;
      if (n % 500 == 499) {
        lpBoxes.reset();
        lpBoxes.reset(new guikit::MessageBoxRecorder);
      }
    }
    printf("[ robust   ] %s: %u inputs, %.1f s, slowest %.3f s\n", kind.lpName, nDone, Seconds() - dStart, dSlowest);
  }
}

}  // namespace
