// The default project that the build prepares in <build>/sample: every data file
// loads in the editor's and in the game's order without a message box or a bad
// index, the data make a playable game, "default" is a copy of "data", and every
// picture, sound and tune that the programs read is there in the size and cell
// layout they expect.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>

#include "base/log.h"
#include "framework/dib.h"
#include "model/fontfaces.h"
#include "model/globals.h"
#include "model/ini.h"
#include "model/loadorder.h"
#include "model/randomname.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

namespace {

bool FileExists(const std::string& strPath) {
  DWORD dw = GetFileAttributesA(strPath.c_str());
  return dw != INVALID_FILE_ATTRIBUTES && !(dw & FILE_ATTRIBUTE_DIRECTORY);
}

// A "*" name as both programs resolve it: PNG first, then BMP.
std::string ResolveImage(const std::string& strName) {
  if (strName.size() < 2 || strName.compare(strName.size() - 2, 2, ".*") != 0) return strName;
  std::string strBase = strName.substr(0, strName.size() - 1);
  return FileExists(strBase + "png") ? strBase + "png" : strBase + "bmp";
}

// Size from the header, as the game reads it before it loads a texture.
bool ImageSize(const std::string& strPath, int* lpW, int* lpH) {
  std::string b = guikit::ReadFileBytes(strPath);
  if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    *lpW = (int)kit::ReadBe32(b, 16);
    *lpH = (int)kit::ReadBe32(b, 20);
    return true;
  }
  if (b.size() >= 54 && b[0] == 'B' && b[1] == 'M') {
    *lpW = (int)kit::ReadLe32(b, 18);
    *lpH = (int)kit::ReadLe32(b, 22);
    return true;
  }
  return false;
}

// Pixels of a picture loaded the way the editor loads it.
class Picture {
 public:
  explicit Picture(const std::string& strName) : m_strName(strName) {
    m_bLoaded = m_Dib.LoadFile(strName.c_str(), 24, 0, 0, 0) != 0 && m_Dib.m_lpBits;
  }
  bool Loaded() const { return m_bLoaded; }
  int Width() const { return m_Dib.m_nWidth; }
  int Height() const { return m_Dib.m_nHeight; }
  // Count of pixels other than the transparent black in the rectangle.
  int Visible(int x, int y, int w, int h) const {
    int n = 0;
    for (int yy = y; yy < y + h && yy < Height(); ++yy)
      for (int xx = x; xx < x + w && xx < Width(); ++xx) {
        const BYTE* p = m_Dib.m_lpBits + yy * m_Dib.Stride() + xx * 3;
        if (p[0] || p[1] || p[2]) ++n;
      }
    return n;
  }
  bool Opaque(int x, int y, int w, int h) const { return Visible(x, y, w, h) == w * h; }
  // Largest difference of a colour channel between a pixel and the one below it.
  int LargestRowStep() const {
    int nStep = 0;
    for (int y = 0; y + 1 < Height(); ++y)
      for (int x = 0; x < Width(); ++x)
        for (int c = 0; c < 3; ++c) nStep = std::max(nStep, std::abs(At(x, y + 1)[c] - At(x, y)[c]));
    return nStep;
  }
  // The rectangle mirrored left to right equals the other one.
  bool Mirrors(int x1, int y1, int x2, int y2, int w, int h) const {
    for (int yy = 0; yy < h; ++yy)
      for (int xx = 0; xx < w; ++xx)
        if (memcmp(At(x1 + xx, y1 + yy), At(x2 + w - 1 - xx, y2 + yy), 3) != 0) return false;
    return true;
  }
  const std::string& Name() const { return m_strName; }

 private:
  const BYTE* At(int x, int y) const { return m_Dib.m_lpBits + y * m_Dib.Stride() + x * 3; }
  std::string m_strName;
  DIB_CLASS m_Dib;
  bool m_bLoaded = false;
};

class SampleTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(guikit::SampleDir().c_str()))
        << guikit::SampleDir() << " is missing: build the sample target";
    m_strLog = guikit::MakeTempDir("sample") + "\\Report.txt";
    CreateReportLog(m_strLog.c_str());
  }
  void TearDown() override { g_ReportLogPath[0] = '\0'; }
  // The bad-index lines that the loads and the character logic wrote.
  std::string BadIndexLines() {
    std::string strLog = guikit::ReadFileBytes(m_strLog), strBad;
    for (size_t n = strLog.find("err "); n != std::string::npos; n = strLog.find("err ", n + 1))
      strBad += strLog.substr(n, strLog.find('\n', n) - n) + "\n";
    return strBad;
  }

  kit::GlobalTablesScope m_Tables;
  kit::CurrentFolderScope m_Folder{guikit::SampleDir()};
  std::string m_strLog;
};

// Paths of the stage files that the world map's stage pages name.
std::vector<std::string> StagePaths() {
  std::vector<std::string> v;
  for (cWorldEvent& e : g_WorldMap.m_Events)
    for (cWorldEventPage& p : e.m_Pages)
      if (p.m_nKind == WEVENT_STAGE) v.push_back(p.m_strStagePath);
  return v;
}

// The editor's 38 image slots: file, mask flag, quiet flag, blank size.
struct EditorSlot {
  std::string strName;
  int bMask;
  int bQuiet;
  int nWidth;
  int nHeight;
};

std::vector<EditorSlot> EditorSlots() {
  std::vector<EditorSlot> v;
  auto Add = [&](const std::string& s, int bMask, int bQuiet, int w = 0, int h = 0) {
    v.push_back({s, bMask, bQuiet, w, h});
  };
  Add("image\\MapChip.*", 0, 0);
  Add("image\\MapChara.*", 1, 0);
  for (int k = 1; k <= 8; ++k) Add("image\\Character" + std::to_string(k) + ".*", 0, k > 1);
  for (int k = 1; k <= 8; ++k) Add("image\\Character" + std::to_string(k) + "_color.*", 0, 1);
  Add("image\\Event.*", 1, 0);
  Add("image\\WorldBack.*", 0, 0);
  Add("image\\WorldMapChip.*", 0, 0);
  Add("image\\WorldEvent.*", 1, 0);
  Add("image\\Symbol.*", 1, 0);
  for (int k = 1; k <= 8; ++k) Add("image\\Effect" + std::to_string(k) + ".*", 0, 0);
  Add("image\\Accessory.*", 1, 0);
  Add("E", 1, 0, 768, 480);
  Add("E", 1, 0, 1024, 512);
  Add("E", 1, 0, 512, 512);
  Add("E", 1, 0, 2048, 512);
  Add("E", 1, 0, 960, 48);
  Add("E", 1, 0, 1024, 64);
  return v;
}

// The files that failed, one a line.
std::string s_strFailed;
void NoteFailure(const char* lpFile) { s_strFailed += std::string(lpFile) + "\n"; }

// Loads the project as the editor's start-up does; returns the files that failed.
std::string LoadAsEditor() {
  s_strFailed.clear();
  g_FixAfterLoad = 0;
  if (!RunLoadSteps(g_EditorLoadOrder, 1, NoteFailure)) NoteFailure("the database tables");
  return s_strFailed;
}

// Loads the project as the game's start-up does, then every stage of the world map.
std::string LoadAsGame() {
  s_strFailed.clear();
  g_FixAfterLoad = 1;
  if (!RunLoadSteps(g_GameSettingsLoadOrder, 1, NoteFailure)) NoteFailure("the database tables");
  RunLoadSteps(g_GameTablesLoadOrder, 1, NoteFailure);
  for (const std::string& strPath : StagePaths())
    if (!LoadRecordFile(&g_Stage, strPath.c_str())) NoteFailure(strPath.c_str());
  return s_strFailed;
}

TEST_F(SampleTest, LoadsInTheEditorsOrderWithoutAMessage) {
  guikit::MessageBoxRecorder boxes;
  EXPECT_EQ(LoadAsEditor(), "");
  // The editor's images, in slot order; slot 19 takes the world map's picture.
  std::vector<EditorSlot> slots = EditorSlots();
  ASSERT_EQ(slots.size(), 38u);
  slots[19].strName = g_WorldMap.m_strBackImage;
  ASSERT_FALSE(slots[19].strName.empty());
  for (size_t i = 0; i < slots.size(); ++i) {
    DIB_LOAD_INFO info = {};
    lstrcpynA(info.szName, slots[i].strName.c_str(), sizeof(info.szName));
    info.nBits = 24;
    info.bMask = slots[i].bMask;
    info.nWidth = slots[i].nWidth;
    info.nHeight = slots[i].nHeight;
    info.bQuietIfMissing = slots[i].bQuiet;
    DIB_CLASS dib;
    EXPECT_TRUE(dib.Load(&info)) << "slot " << i << " " << slots[i].strName;
  }
  cSystemIniSettings ini;
  EXPECT_EQ(LoadSystemIni("System.ini", &ini, &g_System.m_vIni), 1);
  VECTOR_CLASS<std::string> labels;
  LoadRandomNameList(&labels);
  ASSERT_EQ(labels.Size(), 1);
  EXPECT_EQ(labels[0], "000 人名");
  for (const guikit::BoxRecord& box : boxes.Boxes()) ADD_FAILURE() << box.strCaption << ": " << box.strText;
  EXPECT_EQ(BadIndexLines(), "");
}

TEST_F(SampleTest, LoadsInTheGamesOrderWithoutAMessage) {
  guikit::MessageBoxRecorder boxes;
  EXPECT_EQ(LoadAsGame(), "");
  EXPECT_GE(StagePaths().size(), 2u);
  for (const guikit::BoxRecord& box : boxes.Boxes()) ADD_FAILURE() << box.strCaption << ": " << box.strText;
  EXPECT_EQ(BadIndexLines(), "");
}

// Every file of a folder tree, relative to its root.
void ListFiles(const std::string& strRoot, const std::string& strRel, std::set<std::string>* lpOut) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((strRoot + strRel + "*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    std::string strName = fd.cFileName;
    if (strName == "." || strName == "..") continue;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      ListFiles(strRoot, strRel + strName + "\\", lpOut);
    else
      lpOut->insert(strRel + strName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
}

// The game's order as its start-up runs it, on a copy of the sample's tables whose
// allies and enemies give record 0 a class: record 0 holds no character and takes no
// class, the allies are marked loaded, and System.ini is read over the keys that
// System.dat lists.
TEST_F(SampleTest, TheGamesOrderFitsRecordZeroAndReadsSystemIni) {
  std::string strDir = guikit::MakeTempDir("sample_game_order");
  ASSERT_TRUE(CreateDirectoryA((strDir + "\\data").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((strDir + "\\data\\database").c_str(), nullptr));
  std::set<std::string> files;
  ListFiles(guikit::SampleDir() + "\\", "data\\database\\", &files);
  files.insert("System.ini");
  for (const std::string& strFile : files)
    ASSERT_TRUE(CopyFileA(strFile.c_str(), (strDir + "\\" + strFile).c_str(), FALSE)) << strFile;
  kit::CurrentFolderScope in(strDir);
  VECTOR_CLASS<cFriend> allies;
  VECTOR_CLASS<cEnemy> enemies;
  ASSERT_EQ(1, LoadVectorFile(&allies, g_ProjectPaths[PP_FRIEND]));
  ASSERT_EQ(1, LoadVectorFile(&enemies, g_ProjectPaths[PP_ENEMY]));
  ASSERT_GT(allies.Size(), 0);
  ASSERT_GT(enemies.Size(), 0);
  allies[0].m_nClass = 1;
  enemies[0].m_nClass = 1;
  ASSERT_EQ(1, SaveVectorFile(&allies, g_ProjectPaths[PP_FRIEND]));
  ASSERT_EQ(1, SaveVectorFile(&enemies, g_ProjectPaths[PP_ENEMY]));
  g_bFriendListLoaded = 0;
  g_SystemIni = cSystemIniSettings();
  g_FixAfterLoad = 1;
  ASSERT_EQ(1, RunLoadSteps(g_GameSettingsLoadOrder, 0, nullptr));
  ASSERT_EQ(1, RunLoadSteps(g_GameTablesLoadOrder, 0, nullptr));
  EXPECT_EQ(0, g_FriendList[0].m_nClass);
  EXPECT_EQ(0, g_EnemyList[0].m_nClass);
  EXPECT_EQ(1, g_bFriendListLoaded);
  EXPECT_EQ(2, g_SystemIni.m_nWindowMode);
  EXPECT_EQ(60, g_SystemIni.m_nFrameRate);
  EXPECT_EQ(1, g_SystemIni.m_nMidiDirectMusic);
}

TEST_F(SampleTest, SystemIniHoldsTheSevenKeysAndTheEndMarker) {
  ASSERT_TRUE(g_System.LoadFromFile("data\\database\\System.dat"));
  EXPECT_EQ(guikit::ReadFileBytes("System.ini"),
            "WindowMode=2\r\nColor=0\r\nVSync=2\r\nFrameRate=60\r\nShowFps=2\r\nEnglish=0\r\nMidi_DirectMusic=1\r\n"
            "Exit\r\n");
  cSystemIniSettings ini;
  ini.m_nFrameRate = -1;
  ASSERT_EQ(ReadSystemIni("System.ini", &ini, &g_System.m_vIni), 1);
  EXPECT_EQ(ini.m_nWindowMode, 2);
  EXPECT_EQ(ini.m_nFrameRate, 60);
  EXPECT_EQ(ini.m_nMidiDirectMusic, 1);
}


TEST_F(SampleTest, DefaultFolderIsACopyOfTheDataFolder) {
  std::set<std::string> data, spare;
  ListFiles("data\\", "", &data);
  ListFiles("default\\", "", &spare);
  EXPECT_EQ(data, spare);
  for (const std::string& strFile : data)
    EXPECT_TRUE(guikit::ReadFileBytes("data\\" + strFile) == guikit::ReadFileBytes("default\\" + strFile)) << strFile;
  for (const char* lpFile :
       {"database\\CompatiType.dat", "database\\PartyVal.dat", "database\\CharaAnim.dat", "database\\EffectAnim.dat",
        "database\\Picture.dat", "database\\Back.dat", "database\\Sound.dat", "database\\Bgm.dat", "database\\Help.dat",
        "database\\System.dat", "database\\Land.dat", "database\\Skill.dat", "database\\Class.dat",
        "database\\Friend.dat", "database\\Enemy.dat", "database\\WorldMap.dat", "database\\StartEvent.dat",
        "GValInfo.dat", "MoveAITemplate.dat", "EventPlt.dat", "EventActionPlt.dat", "stg\\Default.stg2"})
    EXPECT_EQ(data.count(lpFile), 1u) << lpFile;
  for (const char* lpDir : {"csv", "user_data", "data\\random_name"}) {
    DWORD dw = GetFileAttributesA(lpDir);
    EXPECT_TRUE(dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY)) << lpDir;
  }
}

// Whether an event has a page of the timing whose actions include the kind.
bool HasAction(const cEvent& e, int nTiming, int nKind) {
  for (const cEventPage& p : e.m_Pages)
    if (p.m_nTiming == nTiming)
      for (const cEventAct& a : p.m_Acts)
        if (a.m_nKind == nKind) return true;
  return false;
}

bool StageHas(int nTiming, int nKind) {
  for (const cEvent& e : g_Stage.m_Events)
    if (HasAction(e, nTiming, nKind)) return true;
  return false;
}

TEST_F(SampleTest, DataMakeAPlayableGame) {
  guikit::MessageBoxRecorder boxes;
  ASSERT_EQ(LoadAsEditor(), "");

  // Tables whose entry 0 is reserved hold real entries from 1 on.
  EXPECT_GT(g_Database.m_CompatiTypes.Size(), 1);
  EXPECT_GT(g_Database.m_PartyVals.Size(), 1);
  EXPECT_GT(g_Database.m_CharaAnims.Size(), 1);
  EXPECT_GT(g_Database.m_EffectAnims.Size(), 1);
  EXPECT_GT(g_Database.m_Pictures.Size(), 1);
  EXPECT_GT(g_Database.m_Backs.Size(), 1);
  EXPECT_GT(g_Database.m_Sounds.Size(), 1);
  EXPECT_GT(g_Database.m_Bgms.Size(), 1);
  EXPECT_GT(g_Database.m_Helps.Size(), 0);
  for (const cEdHelp& help : g_Database.m_Helps) EXPECT_FALSE(help.m_strParent.empty()) << help.m_strHeading;
  EXPECT_GE(g_System.m_vElem.Size(), 2);
  // The face with Japanese glyphs, and windows that hide what lies behind their text.
  EXPECT_EQ(FONT_NAME_DEFAULT, g_System.m_nFont);
  EXPECT_GE(g_System.m_nWindowAlpha, 160);
  for (int i = 1; i < SYSTEM_BGM_COUNT; ++i) EXPECT_GT(g_System.m_vBgm[i], 0);
  EXPECT_GT(g_System.m_nMoneyPtVal, 0);
  EXPECT_EQ(g_GValList.Size(), GVAL_COUNT);
  EXPECT_FALSE(g_GValList[1].m_strName.empty());

  ASSERT_GT(g_LandList.Size(), 1);
  int nBlocked = 0, nSlow = 0;
  for (cLand& land : g_LandList) {
    nBlocked += land.m_bImpassable;
    nSlow += land.m_nMoveCost > 1;
  }
  EXPECT_GT(nBlocked, 0);
  EXPECT_GT(nSlow, 0);

  ASSERT_GE(g_SkillLists.Size(), 1);
  cSkillList& type = g_SkillLists[0];
  EXPECT_GT(type.m_Categs.Size(), 1);
  EXPECT_GT(type.m_Slots.Size(), 1);
  EXPECT_GT(type.m_Skills.Size(), 4);
  // A second list of limited-use items: reserve, return to the stock,
  // confirmations, sold in the shop.
  ASSERT_EQ(2, g_SkillLists.Size());
  cSkillList& items = g_SkillLists[1];
  EXPECT_TRUE(items.m_bReserve && items.m_bForgetToStock && items.m_bConfirmLearn && items.m_bConfirmForget);
  EXPECT_EQ(1, items.m_SceneFlags[2]);
  ASSERT_GT(items.m_Skills.Size(), 1);
  for (int k = 1; k < items.m_Skills.Size(); ++k) {
    EXPECT_EQ(1, items.m_Skills[k].m_nResourceType);
    EXPECT_GT(items.m_Skills[k].m_nUseLimit, 1);
    EXPECT_GT(items.m_Skills[k].m_nPrice, 0);
  }

  ASSERT_GT(g_ClassList.Size(), 1);
  ASSERT_GT(g_FriendList.Size(), 1);
  int nLeaders = 0;
  for (int i = 1; i < g_FriendList.Size(); ++i) {
    nLeaders += g_FriendList[i].m_bLeader;
    EXPECT_GT(g_FriendList[i].m_nClass, 0);
    EXPECT_LT(g_FriendList[i].m_nClass, g_ClassList.Size());
  }
  EXPECT_EQ(nLeaders, 1);
  ASSERT_GT(g_EnemyList.Size(), 1);
  for (int i = 1; i < g_EnemyList.Size(); ++i) {
    EXPECT_FALSE(g_EnemyList[i].m_BattleAI.m_v.empty()) << i;
    EXPECT_FALSE(g_EnemyList[i].m_MoveAI.m_v.empty()) << i;
  }
  EXPECT_FALSE(g_MoveAITemplateList.m_v.empty());
  EXPECT_FALSE(g_EventPalette.m_v.empty());
  EXPECT_FALSE(g_EventActionPalette.m_v.empty());
  EXPECT_TRUE(HasAction(g_StartEvent, g_StartEvent.m_Pages[0].m_nTiming, EACT_CHANGEPARTY));

  // The world map leads to the stages; each stage is complete.
  std::vector<std::string> stages = StagePaths();
  ASSERT_GE(stages.size(), 2u);
  EXPECT_EQ(stages[0], "data\\stg\\Default.stg2");
  for (const std::string& strPath : stages) {
    SCOPED_TRACE(strPath);
    ASSERT_TRUE(g_Stage.LoadFromFile(strPath.c_str()));
    EXPECT_FALSE(g_Stage.m_PutEnemies.m_v.empty());
    for (cPutEnemy& p : g_Stage.m_PutEnemies) {
      EXPECT_GT(p.m_nEnemy, 0);
      EXPECT_GE(p.m_nX, 0);
      int nTerrain = g_Stage.m_Chips[g_Stage.CellIndex(p.m_nX, p.m_nY)];
      EXPECT_FALSE(g_LandList[nTerrain].m_bImpassable) << p.m_nX << "," << p.m_nY;
    }
    ASSERT_GT(g_Stage.m_GroupPos.Size(), g_Stage.m_nStartGroupPos);
    EXPECT_FALSE(g_Stage.m_GroupPos[g_Stage.m_nStartGroupPos].m_Cells.m_v.empty());
    EXPECT_FALSE(g_Stage.m_WinConds.m_v.empty());
    EXPECT_FALSE(g_Stage.m_LoseConds.m_v.empty());
    EXPECT_GT(g_Stage.m_nReward, 0);
    EXPECT_TRUE(StageHas(21, EACT_MESSAGE));  // stage start
    int nClears = 0, nOvers = 0;
    for (int t = 0; t < 23; ++t) {
      nClears += StageHas(t, EACT_STAGECLEAR);
      nOvers += StageHas(t, EACT_GAMEOVER);
    }
    EXPECT_GT(nClears, 0);
    EXPECT_GT(nOvers, 0);
  }
  for (const guikit::BoxRecord& box : boxes.Boxes()) ADD_FAILURE() << box.strCaption << ": " << box.strText;
}

// ---------------------------------------------------------------------------
// Media

// The game's surface table without its blank entries: file, optional flag.
struct SurfaceFile {
  const char* lpName;
  int bOptional;
};
const SurfaceFile kSurfaces[] = {
    {"image\\Palette.bmp", 0},        {"image\\Debug.*", 1},           {"image\\Back_WorldMap.*", 1},
    {"image\\Back_WorldMapMenu.*", 1}, {"image\\Back_StageMap.*", 1},  {"image\\Back_Battle.*", 1},
    {"image\\Window.*", 0},           {"image\\Title.*", 0},           {"image\\GameMode.*", 0},
    {"image\\Symbol.*", 0},           {"image\\Accessory.*", 0},       {"image\\Character1.*", 0},
    {"image\\Character2.*", 1},       {"image\\Character3.*", 1},      {"image\\Character4.*", 1},
    {"image\\Character5.*", 1},       {"image\\Character6.*", 1},      {"image\\Character7.*", 1},
    {"image\\Character8.*", 1},       {"image\\Character1_color.*", 1}, {"image\\Character2_color.*", 1},
    {"image\\Character3_color.*", 1}, {"image\\Character4_color.*", 1}, {"image\\Character5_color.*", 1},
    {"image\\Character6_color.*", 1}, {"image\\Character7_color.*", 1}, {"image\\Character8_color.*", 1},
    {"image\\WorldMapChip.*", 0},     {"image\\WorldEvent.*", 0},      {"image\\WorldBack.*", 1},
    {"image\\MapChip.*", 0},          {"image\\MapChara.*", 0},        {"image\\Event.*", 0},
    {"image\\Time.*", 0},             {"image\\Effect1.*", 0},         {"image\\Effect2.*", 0},
    {"image\\Effect3.*", 0},          {"image\\Effect4.*", 0},         {"image\\Effect5.*", 0},
    {"image\\Effect6.*", 0},          {"image\\Effect7.*", 0},         {"image\\Effect8.*", 0},
    {"image\\Number.*", 0},           {"image\\Number_b.*", 0},        {"image\\Word.*", 0},
    {"image\\back\\Back_Grass.*", 0},
};

// Size rules: exact width and height, or 0 for "a positive multiple of the cell".
struct SizeRule {
  const char* lpName;
  int nWidth, nHeight;
  int nCellW, nCellH;
};
const SizeRule kSizes[] = {
    {"image\\MapChip.*", 256, 1024, 32, 32},     {"image\\MapChara.*", 512, 640, 32, 32},
    {"image\\Character1.*", 0, 960, 48, 48},     {"image\\Character1_color.*", 0, 960, 48, 48},
    {"image\\Character2.*", 0, 960, 48, 48},
    {"image\\Event.*", 0, 1024, 64, 32},        {"image\\WorldMapChip.*", 256, 0, 32, 32},
    {"image\\WorldEvent.*", 64, 0, 32, 32},      {"image\\Symbol.*", 512, 0, 16, 16},
    {"image\\Number.*", 160, 128, 16, 32},       {"image\\Number_b.*", 80, 8, 8, 8},
    {"image\\Word.*", 320, 256, 320, 128},       {"image\\Title.*", 640, 480, 640, 480},
    {"image\\Window.*", 640, 480, 1, 1},         {"image\\GameMode.*", 0, 128, 1, 32},
    {"image\\back\\Back_Grass.*", 640, 480, 1, 1},
};

TEST_F(SampleTest, EveryPictureOfTheSurfaceTableAndTheEditorSlotsExists) {
  for (const SurfaceFile& s : kSurfaces) {
    std::string strPath = ResolveImage(s.lpName);
    int w = 0, h = 0;
    if (s.bOptional && !FileExists(strPath)) continue;
    EXPECT_TRUE(ImageSize(strPath, &w, &h)) << s.lpName;
    EXPECT_GT(w, 0);
  }
  for (const EditorSlot& slot : EditorSlots()) {
    if (slot.strName == "E" || slot.bQuiet) continue;
    int w = 0, h = 0;
    EXPECT_TRUE(ImageSize(ResolveImage(slot.strName), &w, &h)) << slot.strName;
  }
  for (const SizeRule& r : kSizes) {
    SCOPED_TRACE(r.lpName);
    int w = 0, h = 0;
    ASSERT_TRUE(ImageSize(ResolveImage(r.lpName), &w, &h));
    if (r.nWidth) {
      EXPECT_EQ(w, r.nWidth);
    }
    if (r.nHeight) {
      EXPECT_EQ(h, r.nHeight);
    }
    EXPECT_TRUE(w > 0 && w % r.nCellW == 0) << w;
    EXPECT_TRUE(h > 0 && h % r.nCellH == 0) << h;
  }
  EXPECT_FALSE(FileExists("image\\Character2_color.png")) << "the second sheet is recoloured whole";
  int w = 0, h = 0;
  ASSERT_TRUE(ImageSize("image\\Character1.png", &w, &h));
  EXPECT_LE(w, 960);  // one row of the recolouring work image
  ASSERT_TRUE(ImageSize("image\\Effect1.png", &w, &h));
  EXPECT_EQ(h, 16 * 64);
  EXPECT_TRUE(w % 64 == 0 && w <= 1024) << w;
  ASSERT_TRUE(ImageSize("image\\Time.png", &w, &h));
  EXPECT_TRUE(w >= 500 && h >= 32);
  ASSERT_TRUE(ImageSize("image\\Accessory.png", &w, &h));
  EXPECT_TRUE(w >= 128 && h >= 288);
  // Tool-bar strips: one 16 x 15 picture per button, loadable as the editor loads them.
  const std::pair<const char*, int> strips[] = {{"e_image\\ToolBar_Pen.bmp", 4},
                                                {"e_image\\ToolBar_Palette.bmp", 3},
                                                {"e_image\\ToolBar_TestPlay.bmp", 1},
                                                {"e_image\\ToolBar_WorldPalette.bmp", 2}};
  for (const auto& strip : strips) {
    ASSERT_TRUE(ImageSize(strip.first, &w, &h)) << strip.first;
    EXPECT_EQ(w, strip.second * 16) << strip.first;
    EXPECT_EQ(h, 15) << strip.first;
    HANDLE hBmp = LoadImageA(nullptr, strip.first, IMAGE_BITMAP, strip.second * 16, 15, LR_LOADFROMFILE);
    EXPECT_NE(hBmp, nullptr) << strip.first;
    if (hBmp) DeleteObject(hBmp);
  }
}

TEST_F(SampleTest, PicturesHoldTheCellsTheDataNames) {
  ASSERT_EQ(LoadAsEditor(), "");
  SetTransparentColor(0, 0, 0);

  // Characters: the frames every animation shows, for every class graphic.
  Picture chara("image\\Character1.*"), mask("image\\Character1_color.*"), map("image\\MapChara.*");
  ASSERT_TRUE(chara.Loaded() && mask.Loaded() && map.Loaded());
  std::set<int> cells = {0};
  for (cCharaAnimPat& a : g_Database.m_CharaAnims)
    for (cCharaAnim& f : a.m_Frames) cells.insert(f.m_nCell);
  for (int c = 1; c < g_ClassList.Size(); ++c) {
    int g = g_ClassList[c].m_nGraphic;
    ASSERT_LT(g, 20) << "class " << c << " draws from a sheet the sample does not have";
    for (int cell : cells) EXPECT_GT(chara.Visible(cell * 48, g * 48, 48, 48), 50) << "class " << c << " cell " << cell;
    EXPECT_GT(mask.Visible(0, g * 48, chara.Width(), 48), 0) << "class " << c;
    // Map units: ally on the left facing right, enemy on the right facing left.
    int x = (g / 20) * 2 * 32, y = (g % 20) * 32;
    EXPECT_GT(map.Visible(x, y, 32, 32), 50) << "class " << c;
    EXPECT_GT(map.Visible(x + 32, y, 32, 32), 50) << "class " << c;
    // Above the coloured bases the ally is the enemy turned round.
    EXPECT_TRUE(map.Mirrors(x, y, x + 32, y, 32, 24)) << "class " << c;
  }
  // The stage editor's enemy layer finds a picture for every enemy class.
  for (int e = 1; e < g_EnemyList.Size(); ++e) {
    int g = g_ClassList[g_EnemyList[e].m_nClass].m_nGraphic;
    EXPECT_GT(map.Visible((g % 20) * 32, (g / 20) * 64 + 32, 32, 32), 50) << "enemy " << e;
  }

  // The window skin: windows show its top-left part, so no row may step sharply
  // from the one above it (a seam in a tall window).
  Picture skin("image\\Window.*");
  ASSERT_TRUE(skin.Loaded());
  EXPECT_LE(skin.LargestRowStep(), 24);

  // Terrain chips are opaque and differ from one another.
  Picture chips("image\\MapChip.*");
  ASSERT_TRUE(chips.Loaded());
  std::set<int> graphics;
  for (cLand& land : g_LandList) {
    int g = land.m_nGraphic;
    EXPECT_TRUE(chips.Opaque((g % 8) * 32, (g / 8) * 32, 32, 32)) << land.m_nIndex;
    graphics.insert(g);
  }
  EXPECT_EQ((int)graphics.size(), g_LandList.Size());

  // World chips and world events.
  Picture wchips("image\\WorldMapChip.*"), wevents("image\\WorldEvent.*");
  ASSERT_TRUE(wchips.Loaded() && wevents.Loaded());
  for (cWorldChip& chip : g_WorldMap.m_WorldChips)
    EXPECT_TRUE(wchips.Opaque((chip.m_nGraphic % 8) * 32, (chip.m_nGraphic / 8) * 32, 32, 32)) << chip.m_nNo;
  for (cWorldEvent& e : g_WorldMap.m_Events)
    for (cWorldEventPage& p : e.m_Pages) {
      EXPECT_GT(wevents.Visible(0, p.m_nGraphic * 32, 32, 32), 50) << e.m_strName;
      EXPECT_GT(wevents.Visible(32, p.m_nGraphic * 32, 32, 32), 50) << e.m_strName;
    }

  // Event graphics of every stage and palette event: both frames.
  Picture events("image\\Event.*");
  ASSERT_TRUE(events.Loaded());
  std::vector<const cEvent*> all;
  for (cEvent& e : g_EventPalette) all.push_back(&e);
  std::vector<cStage> stages;
  for (const std::string& strPath : StagePaths()) {
    ASSERT_TRUE(g_Stage.LoadFromFile(strPath.c_str()));
    stages.push_back(g_Stage);
  }
  for (cStage& s : stages)
    for (cEvent& e : s.m_Events) all.push_back(&e);
  for (const cEvent* e : all)
    for (const cEventPage& p : e->m_Pages) {
      int g = p.m_nGraphic;
      if (g == 0) continue;
      EXPECT_GT(events.Visible((g / 32) * 64, (g % 32) * 32, 32, 32), 50) << e->m_strName;
      EXPECT_GT(events.Visible((g / 32) * 64 + 32, (g % 32) * 32, 32, 32), 50) << e->m_strName;
    }

  // Effects of every skill, and the symbols of categories and slots.
  Picture symbols("image\\Symbol.*");
  ASSERT_TRUE(symbols.Loaded());
  auto Symbol = [&](int n) { return symbols.Visible((n % 32) * 16, (n / 32) * 16, 16, 16); };
  for (cSkillList& type : g_SkillLists) {
    for (int k = 1; k < type.m_Skills.Size(); ++k) {
      cSkill& s = type.m_Skills[k];
      Picture fx("image\\Effect" + std::to_string(s.m_nEffect / 16 + 1) + ".*");
      ASSERT_TRUE(fx.Loaded());
      int y = (s.m_nEffect % 16) * 64;
      EXPECT_GT(fx.Visible(0, y, 64, 64), 20) << s.m_strName;
      for (cEffectAnim& f : g_Database.m_EffectAnims[s.m_nEffectAnim].m_Frames)
        EXPECT_LE((f.m_nCell + 1) * 64, fx.Width()) << s.m_strName;
    }
    for (cCateg& c : type.m_Categs) EXPECT_GT(Symbol(c.m_nSymbol), 20) << c.m_strName;
    for (cSlot& slot : type.m_Slots) EXPECT_GT(Symbol(slot.m_nSymbol), 20);
  }

  // Cursors, markers and bars that the scenes cut from the accessory sheet.
  Picture acc("image\\Accessory.*");
  ASSERT_TRUE(acc.Loaded());
  const int kCells[][4] = {{0, 0, 32, 32},   {64, 0, 16, 16},   {80, 0, 16, 16},   {64, 16, 16, 16},
                           {80, 16, 16, 16}, {0, 32, 32, 32},   {0, 64, 32, 32},   {32, 64, 32, 32},
                           {64, 64, 32, 32}, {64, 112, 16, 16}, {0, 224, 64, 64},  {64, 224, 64, 64},
                           {0, 128, 32, 32}, {32, 128, 32, 32}, {64, 128, 32, 32}, {96, 128, 32, 32},
                           {0, 160, 32, 32}, {32, 160, 32, 32}, {64, 160, 32, 32}, {96, 160, 32, 32}};
  for (const auto& c : kCells) EXPECT_GT(acc.Visible(c[0], c[1], c[2], c[3]), 20) << c[0] << "," << c[1];
  for (int row = 96; row <= 98; ++row) EXPECT_TRUE(acc.Opaque(64, row, 30, 1)) << row;

  // Digits, words and the title menu strips.
  Picture number("image\\Number.*"), small("image\\Number_b.*"), word("image\\Word.*"), mode("image\\GameMode.*");
  ASSERT_TRUE(number.Loaded() && small.Loaded() && word.Loaded() && mode.Loaded());
  EXPECT_GT(number.Visible(0, 0, 48, 32), 20);  // the miss cells
  for (int row = 1; row < 4; ++row)
    for (int d = 0; d < 10; ++d) EXPECT_GT(number.Visible(d * 16, row * 32, 16, 32), 20) << row << " " << d;
  for (int d = 0; d < 10; ++d) EXPECT_GT(small.Visible(d * 8, 0, 8, 8), 5) << d;
  EXPECT_GT(word.Visible(0, 0, 320, 128), 500);
  EXPECT_GT(word.Visible(0, 128, 320, 128), 500);
  for (int k = 0; k < 4; ++k) EXPECT_GT(mode.Visible(0, k * 32, mode.Width(), 32), 50) << k;

  // Opaque full pictures.
  for (const char* lpName : {"image\\Title.*", "image\\Window.*", "image\\back\\Back_Grass.*"}) {
    Picture p(lpName);
    ASSERT_TRUE(p.Loaded()) << lpName;
    EXPECT_TRUE(p.Opaque(0, 0, 640, 480)) << lpName;
  }
  Picture time("image\\Time.*");
  ASSERT_TRUE(time.Loaded());
  EXPECT_TRUE(time.Opaque(0, 0, 500, 32));

  // Files of the database tables and the world map's picture.
  for (int i = 1; i < g_Database.m_Pictures.Size(); ++i)
    EXPECT_TRUE(FileExists(g_Database.m_Pictures[i].m_strPath)) << g_Database.m_Pictures[i].m_strPath;
  for (int i = 1; i < g_Database.m_Backs.Size(); ++i)
    if (g_Database.m_Backs[i].m_nDisplayType == 1) {
      EXPECT_TRUE(FileExists(g_Database.m_Backs[i].m_strPath)) << g_Database.m_Backs[i].m_strPath;
    }
  int w = 0, h = 0;
  ASSERT_TRUE(ImageSize(g_WorldMap.m_strBackImage, &w, &h));
  EXPECT_EQ(w, g_WorldMap.m_nWidth * 32);
  EXPECT_EQ(h, g_WorldMap.m_nHeight * 32);
}

// PCM WAV with a format block the game's loader takes.
void ExpectPcmWave(const std::string& strPath) {
  std::string b = guikit::ReadFileBytes(strPath);
  ASSERT_GE(b.size(), 44u) << strPath;
  EXPECT_EQ(b.substr(0, 4), "RIFF") << strPath;
  EXPECT_EQ(b.substr(8, 8), "WAVEfmt ") << strPath;
  EXPECT_LT(kit::ReadLe32(b, 16), 19u) << strPath;
  EXPECT_EQ((BYTE)b[20] | (BYTE)b[21] << 8, 1) << strPath;
  EXPECT_NE(b.find("data"), std::string::npos) << strPath;
}

TEST_F(SampleTest, SoundsAndMusicNamedByTheDataExist) {
  ASSERT_EQ(LoadAsEditor(), "");
  ASSERT_EQ(g_System.m_vSoundEffect.Size(), SYSTEM_SOUND_COUNT);
  for (std::string& strPath : g_System.m_vSoundEffect) ExpectPcmWave(strPath);
  for (int i = 1; i < g_Database.m_Sounds.Size(); ++i) ExpectPcmWave(g_Database.m_Sounds[i].m_strPath);
  for (int i = 1; i < g_Database.m_Bgms.Size(); ++i) {
    std::string b = guikit::ReadFileBytes(g_Database.m_Bgms[i].m_strPath);
    SCOPED_TRACE(g_Database.m_Bgms[i].m_strPath);
    ASSERT_GE(b.size(), 22u);
    EXPECT_EQ(b.substr(0, 4), "MThd");
    EXPECT_EQ(kit::ReadBe32(b, 4), 6u);
    EXPECT_LE((BYTE)b[9], 1);  // format 0 or 1
    EXPECT_EQ(b.substr(14, 4), "MTrk");
  }
}

}  // namespace
