// Damaged and hostile project files. Every data file of the sample project, a PNG,
// a BMP and a MIDI file are changed with a fixed seed (tests/kit/robust.h) and go
// through the programs' own loaders in their real order: the editor's and the
// game's load order (model/loadorder.h) with System.ini and the stages, the
// editor's picture loader and the MIDI reader. The game's own files are tried in
// tests/game/robust_test.cpp.
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <cstdio>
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
#include "tests/kit/robust.h"

namespace {

using robust::FIELD;
using robust::KIND;
using robust::TARGET;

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
  if (robust::Lower(t.strFile).find(".stg2") != std::string::npos) g_Stage.LoadFromFile(t.strFile.c_str());
}

// The game's start-up, then the stages of its world map.
void LoadAsGame(const TARGET&) {
  ResetTables();
  g_FixAfterLoad = 1;
  if (!RunLoadSteps(g_GameSettingsLoadOrder, 0, nullptr)) return;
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

class RobustnessTest : public testing::Test {
 protected:
  void SetUp() override {
    m_strDir = guikit::MakeTempDir("robust");
    ASSERT_TRUE(guikit::CopyTree(guikit::SampleDir(), m_strDir)) << guikit::SampleDir();
    m_strLog = guikit::MakeTempDir("robust_log") + "\\Report.txt";
    CreateReportLog(m_strLog.c_str());
    m_Log.Open(m_strLog);
  }
  void TearDown() override { g_ReportLogPath[0] = '\0'; }

  std::string NewBadIndexLine() { return m_Log.NewLine(); }

  std::string m_strDir;
  std::string m_strLog;
  robust::BadIndexLog m_Log;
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
    if (!seen.insert(robust::Lower(strFile)).second) return;
    TARGET t = robust::DataFileTarget(strFile, strFile != "System.ini");
    if (!t.original.empty()) targets.push_back(t);
  };
  for (const std::vector<LOAD_STEP>* lpOrder : {&g_EditorLoadOrder, &g_GameSettingsLoadOrder, &g_GameTablesLoadOrder})
    for (const LOAD_STEP& step : *lpOrder)
      for (const std::string& strFile : LoadStepFiles(step)) Add(strFile);
  for (const std::string& strStage : WorldMapStages()) Add(strStage);
  Add("System.ini");
  return targets;
}

// A file alone, for the picture and tune loaders.
TARGET FileTarget(const char* lpFile) { return {lpFile, robust::ReadBytes(lpFile), {}, {}, {}}; }

// Hostile pictures through the editor's picture loader: a header far beyond its
// image data, or beyond the editor's largest side, is refused before any image is
// built; rows, the stream's end and used chunks that fail are refused with the
// reader's message before the image is built, and chunks that no decoding uses are
// skipped. Each costs under a second of processor time and 64 MB of memory.
TEST_F(RobustnessTest, HostilePngsAreRefusedOrLoadedCheaply) {
  kit::CurrentFolderScope folder(m_strDir);
  for (const kit::HOSTILE_PNG& h : kit::HostilePngs()) {
    kit::WriteFixture("image\\Hostile.png", h.bytes);
    guikit::MessageBoxRecorder boxes;
    DIB_CLASS dib;
    int nLoaded = 0;
    robust::COST cost = robust::Measure([&] { nLoaded = dib.LoadFile("image\\Hostile.png", 24, 1, 0, 0); });
    printf("[ hostile  ] %s, %.1f MB: %.3f s, %.3f s of processor, %.1f MB more memory\n", h.strName.c_str(),
           h.bytes.size() / 1048576.0, cost.dSeconds, cost.dProcessorSeconds, cost.nMemoryRise / 1048576.0);
    EXPECT_LT(cost.dProcessorSeconds, 1.0) << h.strName;
    EXPECT_LT(cost.nMemoryRise, (SIZE_T)64 << 20) << h.strName;
    bool bLoads = h.nEnd == kit::HOSTILE_LOADS;
    EXPECT_EQ(bLoads ? 1 : 0, nLoaded) << h.strName;
    if (!bLoads) {
      EXPECT_EQ(nullptr, dib.m_lpBits) << h.strName;
      ASSERT_EQ(1u, boxes.Boxes().size()) << h.strName;
      bool bNoImage = h.nEnd == kit::HOSTILE_SHORT || h.nSide > DIB_MAX_SIDE;
      EXPECT_EQ(bNoImage ? "image\\Hostile.png の作成に失敗しました！"
                         : "image\\Hostile.png が読み込めません！\nファイルが不正、もしくは対応していない形式です。",
                boxes.Boxes()[0].strText)
          << h.strName;
      continue;
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << h.strName;
    ASSERT_EQ(8, dib.m_nWidth);
    ASSERT_EQ(8, dib.m_nHeight);
    std::vector<uint32_t> vPixels = kit::TrailingZerosPixels();
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const BYTE* p = dib.m_lpBits + (size_t)dib.Stride() * y + x * 3;
        EXPECT_EQ(vPixels[y * 8 + x] & 0xFFFFFF, (uint32_t)p[2] << 16 | p[1] << 8 | p[0]) << x << ", " << y;
      }
  }
}

TEST_F(RobustnessTest, DamagedFilesNeverCrashHangOrExhaustMemory) {
  kit::CurrentFolderScope folder(m_strDir);
  {
    // A clean load finds the counts and lengths of every data file.
    guikit::MessageBoxRecorder boxes;
    robust::NoteFields([] { LoadAsBothPrograms(TARGET()); });
    ASSERT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].strText;
    ASSERT_EQ("", NewBadIndexLine());
  }

  std::vector<KIND> kinds = {
      {"data files", DataTargets(), {{"editor", LoadAsEditor}, {"game", LoadAsGame}}, 4000, false},
      {"PNG", {FileTarget("image\\Symbol.png")}, {{"editor", LoadPicture}}, 2000, true},
      {"BMP", {FileTarget("image\\Palette.bmp")}, {{"editor", LoadPicture}}, 2000, false},
      {"MIDI", {FileTarget("bgm\\Battle.mid")}, {{"MIDI reader", LoadTune}}, 2000, false},
  };
  robust::FindPngFields(&kinds[1].targets[0]);
  robust::FindBmpFields(&kinds[2].targets[0]);
  FindMidiFields(&kinds[3].targets[0]);
  EXPECT_GE(kinds[0].targets.size(), 24u);
  robust::RunKinds(kinds, &m_Log);
}

}  // namespace
