// Damaged and hostile files of the game's own: saves written by the game on the
// sample's new party, its WAV effects, BMP and PNG pictures through its picture
// loader, the key configuration, options and window placement, and the
// random-name lists. Each input (tests/kit/robust.h) goes through the game's own
// loader and on to what reads the result: a save is listed by the title's load
// list, which tells a whole save from one that cannot be read as the load does,
// and continued into the preparation and the world map. And the tables a save
// names shrunk after it was made, each continued the same way.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "audio/bgm.h"
#include "base/log.h"
#include "game/engine/app.h"
#include "game/engine/dd.h"
#include "game/engine/gameview.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/engine/sound.h"
#include "game/map/randomname.h"
#include "game/scenes/optionscene.h"
#include "game/scenes/party.h"
#include "game/scenes/ready.h"
#include "game/scenes/savefile.h"
#include "game/scenes/title.h"
#include "game/scenes/worldmapscene.h"
#include "model/globals.h"
#include "model/loadorder.h"
#include "tests/game/dd_fixture.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"
#include "tests/kit/robust.h"

namespace {

using robust::KIND;
using robust::TARGET;

const char kSave[] = "user_data\\SaveData01.dat";
const char kKeyConfig[] = "user_data\\KeyConfig.dat";
const char kOption[] = "user_data\\Option.dat";
const char kWindow[] = "user_data\\Window.dat";
const char kNames[] = "data\\random_name\\RandomName000_人名.txt";

MMRESULT WINAPI NoJoystick(UINT, JOYINFOEX*) { return JOYERR_UNPLUGGED; }
SHORT WINAPI NoKeys(int) { return 0; }

// Frames of a scene with no key held, until its fade-in is over and one more.
void RunScene(cScene* lpScene) {
  for (int i = 0; i < 24 && lpScene->m_nState != 1; ++i) {
    g_InputStates[0].Poll(0, 3, 60);
    lpScene->Frame();
  }
  g_InputStates[0].Poll(0, 3, 60);
  lpScene->Frame();
}

// The project's tables as the game's start-up reads them.
void LoadGameTables() {
  g_FixAfterLoad = 1;
  RunLoadSteps(g_GameSettingsLoadOrder, 0, nullptr);
  RunLoadSteps(g_GameTablesLoadOrder, 0, nullptr);
}

// The title's continue with slot 0, then the preparation and the world map; false
// when the save is refused.
bool Continue() {
  if (!LoadGame(0)) return false;
  g_Party.m_nLastSlot = 0;
  DDReloadWindowSkin(&g_Party);
  {
    cReadyScene ready;
    RunScene(&ready);
  }
  cWorldMapScene world;
  RunScene(&world);
  return true;
}

// The title's load list read first: the save it lists as whole loads, one it lists
// as unreadable is refused, and the file is always one of the two.
void ContinueSave(const TARGET&) {
  ProbeSaveSlots(&g_SaveSlotInfo);
  const cSaveFileInfo listed = g_SaveSlotInfo[0];
  bool bLoaded = Continue();
  EXPECT_EQ(listed.m_bUsed != 0, bLoaded);
  EXPECT_EQ(!bLoaded, listed.m_bUnreadable != 0);
}

// The picture loader of the game: a plain texture, and one with its cells mirrored.
void LoadPicture(const TARGET& t) {
  DD_SURFACE sd;
  DDCreateSurfaceFromFile(&sd, t.strFile.c_str(), 1, 32, 1, 0, 0, 0, 0, 0, 0);
  DDReleaseSurface(&sd);
}

void LoadMirroredPicture(const TARGET& t) {
  DD_SURFACE sd;
  DDCreateSurfaceFromFile(&sd, t.strFile.c_str(), 1, 32, 1, 0, 0, 0, 48, 0, 0);
  DDReleaseSurface(&sd);
}

// An effect into a ring of two buffers (when a sound device is up), played once.
void LoadEffect(const TARGET& t) {
  WAVE_DATA wave;
  if (DSLoadWave(t.strFile.c_str(), &wave)) DSFreeWave(&wave);
  SeEntry e;
  if (DSDuplicateSe(&e, t.strFile.c_str(), 2, -500)) DSPlaySe(&e, 0);
  e.Release();
}

// The key table, then input read through it.
void LoadKeyConfig(const TARGET& t) {
  if (!ReadKeyConfig(t.strFile.c_str(), &g_KeyConfig)) DefaultKeyConfig(&g_KeyConfig);
  for (int i = 0; i < 3; ++i) g_InputStates[0].Poll(0, 3, 60);
}

// The options as the start-up takes them, then the option scene that shows them.
void LoadOptions(const TARGET& t) {
  cOption option;
  if (option.LoadFromFile(t.strFile.c_str())) g_Option = option;
  g_Option.Limit();
  VolumeStepToDb(g_Option.m_nSeVolume);
  cOptionScene scene;
  RunScene(&scene);
}

void LoadWindowPlace(const TARGET& t) {
  if (g_WindowInfo.LoadFromFile(t.strFile.c_str())) g_GameView.Move(g_WindowInfo.m_nX, g_WindowInfo.m_nY);
}

// The name lists, then a name for every ally.
void LoadNames(const TARGET&) {
  LoadRandomNames(&g_RandomNameLists);
  for (cFriend& f : g_FriendList) f.PickRandomName();
}

class GameRobustnessTest : public ddtest::FontDrawTest {
 protected:
  void SetUp() override {
    ddtest::FontDrawTest::SetUp();
    if (HasFatalFailure()) return;
    m_strDir = guikit::MakeTempDir("game_robust");
    ASSERT_TRUE(guikit::CopyTree(guikit::SampleDir(), m_strDir)) << guikit::SampleDir();
    m_lpFolder.reset(new kit::CurrentFolderScope(m_strDir));
    CreateDirectoryA("user_data", nullptr);
    m_strLog = guikit::MakeTempDir("game_robust_log") + "\\Report.txt";
    CreateReportLog(m_strLog.c_str());
    m_Log.Open(m_strLog);
    // The game's window procedure serves the music requests of the scenes.
    guikit::RegisterWindowClass("GameRobustnessWindow", GameWndProc);
    m_hWnd = CreateWindowA("GameRobustnessWindow", "game", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, m_hWnd);
    g_GameView.Attach(m_hWnd);
    g_hWndGame = m_hWnd;
    g_BgmManager.Init(GAME_BGM_CHANNELS, g_GameBgmOgg, g_GameBgmMidi, GAME_BGM_SLOTS, 0);
    DSInit(m_hWnd, 22050, 8, 1);
    SetInputSource(NoKeys, NoJoystick);
    g_InputStates.Resize(1);
    g_InputStates[0].Reset();
    m_SavedParty = g_Party;
    m_SavedMembers = g_Members;
    m_SavedOption = g_Option;
    m_SavedKeys = g_KeyConfig;
    g_SaveSlotInfo.Clear();
    g_SaveSlotInfo.Resize(SAVE_SLOT_COUNT);
  }
  void TearDown() override {
    SetInputSource(nullptr, nullptr);
    DSRelease();
    g_BgmManager.Release();
    g_hWndGame = nullptr;
    if (m_hWnd) DestroyWindow(m_hWnd);
    g_SceneManager.DeleteAll();
    g_SceneManager.m_nPrevious = 0;
    g_SceneManager.ForgetBgm();
    g_Party = m_SavedParty;
    g_Members = m_SavedMembers;
    g_Option = m_SavedOption;
    g_KeyConfig = m_SavedKeys;
    g_ReportLogPath[0] = '\0';
    m_lpFolder.reset();
    ddtest::FontDrawTest::TearDown();
  }

  // A new game on the sample, with every ally on offer hired, saved in slot 0.
  static void SaveNewGame() {
    LoadGameTables();
    NewGame();
    while (g_Party.m_HireList.Size() && g_Party.Hire(&g_Party.m_HireList[0])) {
    }
    g_Party.SetLeader(0);
    ASSERT_TRUE(SaveGame(0));
  }

  // True when nothing asked the game window, or the drawing library's window that
  // a texture failure closes, to close since the last call.
  bool NoCloseAsked() {
    MSG msg;
    bool bClose = false;
    for (HWND hWnd : {m_hWnd, g_DDhWnd})
      while (PeekMessageA(&msg, hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE)) bClose = true;
    return !bClose;
  }

  std::string m_strDir;
  std::unique_ptr<kit::CurrentFolderScope> m_lpFolder;
  std::string m_strLog;
  robust::BadIndexLog m_Log;
  HWND m_hWnd = nullptr;
  kit::GlobalTablesScope m_Tables;
  cParty m_SavedParty;
  VECTOR_CLASS<cFriend> m_SavedMembers;
  cOption m_SavedOption;
  KEY_CONFIG m_SavedKeys;
};

// A file alone, with the places its loader reads through the data-file layer.
TARGET FileTarget(const char* lpFile) { return {lpFile, robust::ReadBytes(lpFile), {}, {}, {}}; }

TEST_F(GameRobustnessTest, DamagedGameFilesNeverCrashHangOrExhaustMemory) {
  SaveNewGame();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GE(g_Members[0].m_nClass, 1) << "the sample offers allies to hire";
  KEY_CONFIG keys;
  DefaultKeyConfig(&keys);
  keys.m_bUseTable = 1;
  kit::WriteFixture(kKeyConfig, std::string(reinterpret_cast<const char*>(&keys), sizeof(keys)));
  ASSERT_TRUE(g_Option.SaveToFile(kOption));
  g_WindowInfo.Set(40, 30, 640, 480, 0);
  ASSERT_TRUE(g_WindowInfo.SaveToFile(kWindow));
  {
    // A clean run finds where the fields of the save, options and placement lie.
    guikit::MessageBoxRecorder boxes;
    robust::NoteFields([] {
      EXPECT_TRUE(Continue());
      LoadOptions(FileTarget(kOption));
      LoadWindowPlace(FileTarget(kWindow));
    });
    ASSERT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].strText;
    ASSERT_EQ("", m_Log.NewLine());
    ASSERT_TRUE(NoCloseAsked());
  }
  TARGET save = robust::DataFileTarget(kSave);
  EXPECT_GE(save.counts.size(), 20u);
  TARGET keyConfig = FileTarget(kKeyConfig);
  for (size_t n : {96, 100, 104}) keyConfig.counts.push_back({n, 4, false, false});
  for (size_t n = 0; n < 96; n += 4) keyConfig.numbers.push_back({n, 4, false, false});
  std::vector<KIND> kinds = {
      {"saves", {save}, {{"continue", ContinueSave}}, 100, false},
      {"WAV", {FileTarget("wave\\Decide.wav")}, {{"effect", LoadEffect}}, 1000, false},
      {"PNG", {FileTarget("image\\Symbol.png")}, {{"game", LoadPicture}, {"mirrored", LoadMirroredPicture}}, 600,
       true},
      {"BMP", {FileTarget("image\\Palette.bmp")}, {{"game", LoadPicture}, {"mirrored", LoadMirroredPicture}}, 300,
       false},
      {"settings",
       {keyConfig, robust::DataFileTarget(kOption), robust::DataFileTarget(kWindow)},
       {{"start-up", [](const TARGET& t) {
          if (t.strFile == kKeyConfig) LoadKeyConfig(t);
          if (t.strFile == kOption) LoadOptions(t);
          if (t.strFile == kWindow) LoadWindowPlace(t);
        }}},
       300,
       false},
      {"random names", {FileTarget(kNames)}, {{"start-up", LoadNames}}, 300, false},
  };
  // The WAV's chunk lengths and format words.
  TARGET& wav = kinds[1].targets[0];
  for (size_t n : {4, 16, 40}) wav.counts.push_back({n, 4, false, false});
  for (size_t n : {20, 22, 32, 34}) wav.headers.push_back({n, 2, false, false});
  for (size_t n : {24, 28}) wav.numbers.push_back({n, 4, false, false});
  robust::FindPngFields(&kinds[2].targets[0]);
  robust::FindBmpFields(&kinds[3].targets[0]);
  robust::RunKinds(kinds, &m_Log);
  EXPECT_TRUE(NoCloseAsked());
}

// Hostile pictures through the game's picture loader, into a texture of the
// managed pool and one of system memory: a header far beyond its image data or
// beyond the device's textures, and rows, the stream's end or used chunks that
// fail, are refused with the reader's or the device's report before any texture
// is made, and the game stays open; chunks that no decoding uses are skipped.
// Each costs under a second of processor time and 64 MB of memory.
TEST_F(GameRobustnessTest, HostilePngsAreRefusedOrLoadedCheaply) {
  NoCloseAsked();  // only the loads below are watched
  const D3DCAPS9& caps = g_D3DContext->Caps;
  DWORD nMostSide = std::min<DWORD>(caps.MaxTextureWidth ? caps.MaxTextureWidth : MAXDWORD,
                                    caps.MaxTextureHeight ? caps.MaxTextureHeight : MAXDWORD);
  for (const kit::HOSTILE_PNG& h : kit::HostilePngs()) {
    kit::WriteFixture("image\\Hostile.png", h.bytes);
    for (int nMemoryType : {DTMEMORYTYPE_VIDEO_RT, DTMEMORYTYPE_SYSTEM}) {
      std::string strCase = h.strName + (nMemoryType == DTMEMORYTYPE_SYSTEM ? ", system memory" : "");
      size_t nReport = guikit::ReadFileBytes(m_strLog).size();
      DD_SURFACE sd;
      int nResult = 0;
      robust::COST cost = robust::Measure([&] {
        nResult = DDCreateSurfaceFromFile(&sd, "image\\Hostile.png", 1, 32, 1, nMemoryType, 0, 0, 0, 0, 0);
      });
      printf("[ hostile  ] %s, %.1f MB: %.3f s, %.3f s of processor, %.1f MB more memory\n", strCase.c_str(),
             h.bytes.size() / 1048576.0, cost.dSeconds, cost.dProcessorSeconds, cost.nMemoryRise / 1048576.0);
      EXPECT_LT(cost.dProcessorSeconds, 1.0) << strCase;
      EXPECT_LT(cost.nMemoryRise, (SIZE_T)64 << 20) << strCase;
      bool bLoads = h.nEnd == kit::HOSTILE_LOADS;
      EXPECT_EQ(bLoads ? DDRESULT_OK : DDRESULT_LOADIMAGE_ERR, nResult) << strCase;
      if (bLoads) {
        ddtest::PIXELS px = ddtest::ReadPixels(&sd);
        std::vector<uint32_t> vPixels = kit::TrailingZerosPixels();
        bool bRead = px.nWidth >= 8 && px.nHeight >= 8;
        EXPECT_TRUE(bRead) << strCase << ": no picture to read";
        for (int y = 0; bRead && y < 8; ++y)
          for (int x = 0; x < 8; ++x) EXPECT_EQ(vPixels[y * 8 + x], px.At(x, y)) << strCase << ": " << x << ", " << y;
      } else {
        EXPECT_TRUE(!sd.lpDT || !sd.lpDT->lpTexture) << strCase;
        std::string report = guikit::ReadFileBytes(m_strLog).substr(nReport);
        // A header the device cannot take is refused before its data is read.
        bool bByDevice = h.nEnd != kit::HOSTILE_SHORT && (DWORD)h.nSide > nMostSide;
        if (h.nEnd == kit::HOSTILE_TOO_LARGE) { EXPECT_TRUE(bByDevice) << strCase << ": " << nMostSide; }
        EXPECT_EQ(!bByDevice,
                  report.find("image\\Hostile.png が読み込めません！\r\nファイルが不正、もしくは対応していない形式です。") !=
                      std::string::npos)
            << strCase << ": " << report;
        EXPECT_EQ(bByDevice, report.find("このビデオカードでは") != std::string::npos) << strCase << ": " << report;
        EXPECT_NE(std::string::npos, report.find("LoadImage Err image\\Hostile.png(bmp)")) << strCase;
        // Data too short for the rows is told apart from data that fails.
        EXPECT_EQ(h.nEnd == kit::HOSTILE_SHORT, report.find("形式です。 -4") != std::string::npos) << strCase;
      }
      DDReleaseSurface(&sd);
      EXPECT_TRUE(NoCloseAsked()) << strCase;
    }
  }
  EXPECT_EQ("", m_Log.NewLine());
}

// The tables that a save names, shrunk after the save was made: every row the
// party, the system or the world map names is held to its table, and the
// preparation and the world map open without indexing past one.
TEST_F(GameRobustnessTest, ASaveOutlivesTheTablesItNames) {
  SaveNewGame();
  ASSERT_FALSE(HasFatalFailure());
  g_Party.m_Bgm[BGM_KIND_WORLDMAP] = 2;
  ASSERT_TRUE(SaveGame(0));
  EXPECT_EQ("", m_Log.NewLine());
  NoCloseAsked();  // only the continues below are watched
  const cDatabase database = g_Database;
  const VECTOR_CLASS<cClass> classes = g_ClassList;
  const VECTOR_CLASS<cSkillList> types = g_SkillLists;
  ASSERT_GE(database.m_Bgms.Size(), 3);
  ASSERT_GE(classes.Size(), 3);
  ASSERT_GE(types.Size(), 2);
  struct Case {
    const char* lpName;
    std::function<void()> shrink;
  } cases[] = {
      {"no music", [] { g_Database.m_Bgms.Clear(); }},
      {"one music row", [] { g_Database.m_Bgms.Resize(1); }},
      {"two music rows", [] { g_Database.m_Bgms.Resize(2); }},
      {"one background", [] { g_Database.m_Backs.Resize(1); }},
      {"no background", [] { g_Database.m_Backs.Clear(); }},
      {"classes cut", [&] {
         VECTOR_CLASS<cClass> cut = classes;
         cut.Resize(2);
         ASSERT_TRUE(SaveVectorFile(&cut, g_ProjectPaths[PP_CLASS]));
       }},
      {"skill types cut", [&] {
         VECTOR_CLASS<cSkillList> cut = types;
         cut.Resize(1);
         ASSERT_TRUE(SaveVectorFile(&cut, g_ProjectPaths[PP_SKILL]));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpName);
    g_Database = database;
    c.shrink();
    ASSERT_TRUE(g_Database.SaveAll());
    guikit::MessageBoxRecorder boxes;
    LoadGameTables();
    EXPECT_TRUE(Continue());
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ("", m_Log.NewLine());
    EXPECT_TRUE(NoCloseAsked());
    for (int nBgm : g_Party.m_Bgm.m_v) EXPECT_LT(nBgm, std::max(g_Database.m_Bgms.Size(), 1));
    EXPECT_EQ(5, g_Party.m_Bgm.Size());
    EXPECT_LT(g_System.m_nReadyBack, std::max(g_Database.m_Backs.Size(), 1));
    EXPECT_LT(g_WorldMap.m_nBackIndex, std::max(g_Database.m_Backs.Size(), 1));
    for (const cFriend& m : g_Members.m_v) EXPECT_LT(m.m_nClass, g_ClassList.Size());
    EXPECT_EQ(g_SkillLists.Size(), g_Party.m_Stock.Size());
    ASSERT_TRUE(SaveVectorFile(const_cast<VECTOR_CLASS<cClass>*>(&classes), g_ProjectPaths[PP_CLASS]));
    ASSERT_TRUE(SaveVectorFile(const_cast<VECTOR_CLASS<cSkillList>*>(&types), g_ProjectPaths[PP_SKILL]));
  }
  g_Database = database;
  ASSERT_TRUE(g_Database.SaveAll());
}

}  // namespace
