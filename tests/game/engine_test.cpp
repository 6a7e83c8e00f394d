// Start-up values, the scene manager and the scene base, game-wide helpers.
#include "game/engine/app.h"
#include "game/engine/framerate.h"
#include "game/engine/helpers.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/map/mapscene.h"
#include "game/scenes/menu.h"
#include "game/scenes/scene.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"

namespace {

// "VSync" 2 counts as 1; with vertical sync the rate is 60, else "FrameRate" held
// in 20 .. 60. Fades and key repeat scale with the rate.
TEST(GameStartup, FrameTimingFollowsTheFrameRate) {
  struct Case {
    int nVSync, nFrameRate;
    int nFps, nFadeStep, nDelay, nInterval;
  } cases[] = {
      {2, 30, 60, 10, 18, 6}, {1, 20, 60, 10, 18, 6}, {0, 60, 60, 10, 18, 6}, {0, 30, 30, 20, 9, 3},
      {0, 20, 20, 30, 6, 2},  {0, 10, 20, 30, 6, 2},  {0, 120, 60, 10, 18, 6}, {0, 45, 45, 13, 13, 4},
  };
  for (const Case& c : cases) {
    cSystemIniSettings ini;
    ini.m_nWindowMode = 1;
    ini.m_nVSync = c.nVSync;
    ini.m_nFrameRate = c.nFrameRate;
    SetFrameTiming(&ini);
    SCOPED_TRACE(testing::Message() << "VSync " << c.nVSync << " FrameRate " << c.nFrameRate);
    EXPECT_EQ(c.nVSync ? 1 : 0, ini.m_nVSync);
    EXPECT_EQ(c.nFps, g_FrameRate);
    EXPECT_EQ(c.nFadeStep, g_FadeStep);
    EXPECT_DOUBLE_EQ(c.nFps / 60.0, g_FrameCountFactor);
    EXPECT_DOUBLE_EQ(60.0 / c.nFps, g_FrameSpeedFactor);
    EXPECT_EQ(c.nDelay, g_InputStates[0].m_nRepeatDelay);
    EXPECT_EQ(c.nInterval, g_InputStates[0].m_nRepeatInterval);
  }
  cSystemIniSettings ini;
  SetFrameTiming(&ini);
  EXPECT_EQ(0, g_Windowed) << "WindowMode 0 is full screen";
  SetFrameRate(60);
  g_InputStates[0].SetRepeat(18, 6);
}

TEST(GameStartup, ScreenDepthChecks) {
  const char* const kWindowMessage =
      "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";
  const char* const kGeneralMessage = "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";
  struct Case {
    int nColor, bWindowed, nDesktop;
    int nChosen;
    const char* lpMessage;
  } cases[] = {
      {0, 1, 32, 32, nullptr},        {0, 1, 16, 16, nullptr},        {0, 0, 16, 32, nullptr},
      {32, 1, 16, 32, kWindowMessage}, {16, 1, 32, 16, kWindowMessage}, {24, 1, 24, 24, kGeneralMessage},
      {24, 0, 32, 24, kGeneralMessage}, {16, 0, 32, 16, nullptr},     {0, 1, 24, 24, kGeneralMessage},
  };
  for (const Case& c : cases) {
    cSystemIniSettings ini;
    ini.m_nColor = c.nColor;
    const char* lpMessage = ChooseScreenBits(&ini, c.bWindowed, c.nDesktop);
    SCOPED_TRACE(testing::Message() << c.nColor << " windowed " << c.bWindowed << " desktop " << c.nDesktop);
    EXPECT_EQ(c.nChosen, ini.m_nColor);
    EXPECT_STREQ(c.lpMessage, lpMessage);
  }
}

// The placement file: version word and five words; a position off the desktop
// comes back onto it.
TEST(GameStartup, WindowInfoFile) {
  std::string path = guikit::MakeTempDir("game_windowinfo") + "\\Window.dat";
  cWindowInfo info;
  info.Set(100, 200, 1280, 960, 1);
  ASSERT_EQ(1, info.SaveToFile(path.c_str()));
  EXPECT_EQ(kit::Ints({290, 100, 200, 1280, 960, 1}), guikit::ReadFileBytes(path));
  // The desktop of every monitor.
  const int nLeft = GetSystemMetrics(SM_XVIRTUALSCREEN), nTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
  struct Case {
    int x, y, nX, nY;
  } cases[] = {
      {-50, 30, nLeft, 30},
      {100000, -1, nLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN), nTop},
      {5, 100000, 5, nTop + GetSystemMetrics(SM_CYVIRTUALSCREEN)},
  };
  for (const Case& c : cases) {
    kit::WriteFixture(path, kit::Ints({290, c.x, c.y, 640, 480, 0}));
    cWindowInfo loaded;
    ASSERT_EQ(1, loaded.LoadFromFile(path.c_str()));
    EXPECT_EQ(c.nX, loaded.m_nX);
    EXPECT_EQ(c.nY, loaded.m_nY);
    EXPECT_EQ(640, loaded.m_nWidth);
  }
}

// On a 20 x 15 map with rows of 32 cells.
TEST(GameHelpers, MapCellIndexClampsToTheMap) {
  cStage saved = g_Stage;
  g_Stage.Resize(20, 15);
  ASSERT_EQ(5, g_Stage.m_nRowShift);
  struct Case {
    int x, y, nIndex;
  } cases[] = {{25, 3, 115}, {-3, 20, 448}, {4, -1, 4}, {0, 0, 0}, {19, 14, 19 + (14 << 5)}};
  for (const Case& c : cases) EXPECT_EQ(c.nIndex, MapCellIndex(c.x, c.y)) << c.x << "," << c.y;
  g_Stage.m_Chips[115] = 7;
  EXPECT_EQ(7, MapLayerAt(25, 3));
  CURSOR_CLASS cursor;
  *cursor.m_lpTop = CURSOR_RECORD{19, 3, 0, 0};
  EXPECT_EQ(115, MapCellIndexAtCursor(&cursor));
  EXPECT_EQ(115, MapCellIndexOf(*cursor.m_lpTop));
  EXPECT_EQ(7, MapLayerAtCursor(&cursor));
  VECTOR_CLASS<cCellPos> points;
  points.PushBack(cCellPos{3, 19});
  EXPECT_EQ(0, IsCursorInPointList(*cursor.m_lpTop, points));
  points.PushBack(cCellPos{19, 3});
  EXPECT_EQ(1, IsCursorInPointList(*cursor.m_lpTop, points));
  g_Stage = saved;
}

// A summary saved before version 32 has two words where the values are now.
TEST(GameHelpers, SaveFileInfoVersions) {
  std::string path = guikit::MakeTempDir("game_savefileinfo") + "\\Info.dat";
  cSaveFileInfo info;
  info.m_bUsed = 1;
  info.m_vSummary.PushBack(5);
  info.m_vSummary.PushBack(-6);
  ASSERT_EQ(1, info.SaveToFile(path.c_str()));
  EXPECT_EQ(kit::Ints({290, 1, 2, 5, -6}), guikit::ReadFileBytes(path));
  cSaveFileInfo copy = info;
  EXPECT_EQ(1, copy.IsEqual(&info));

  kit::WriteFixture(path, kit::Ints({31, 1, 8, 9}));
  cSaveFileInfo old;
  ASSERT_EQ(1, old.LoadFromFile(path.c_str()));
  EXPECT_EQ(1, old.m_bUsed);
  EXPECT_EQ(0, old.m_vSummary.Size()) << "nothing of the old words is kept";
}

TEST(GameHelpers, CompareByOperator) {
  struct Case {
    int a, b, nOp;
    bool bResult;
  } cases[] = {
      {3, 3, 0, true},   {3, 4, 0, false},  {3, 4, 1, true},     {4, 4, 2, true},     {3, 4, 2, false},
      {4, 4, 3, true},   {5, 4, 3, false},  {5, 4, 4, true},     {4, 4, 4, false},    {3, 4, 5, true},
      {-7, 7, 6, true},  {9, 4, 6, false},  {9, 0, 6, true},     {9, 4, 7, true},     {5, 0, 7, false},
      {8, 4, 7, false},  {1, 1, 8, false},  {1, 1, -1, false},   {INT_MIN, -1, 6, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bResult, CompareByOp(c.a, c.b, c.nOp)) << c.a << " " << c.nOp << " " << c.b;
}

TEST(GameHelpers, PercentChance) {
  for (int i = 0; i < 200; ++i) {
    EXPECT_FALSE(PercentChanceInt(0));
    EXPECT_FALSE(PercentChanceInt(-5));
    EXPECT_TRUE(PercentChanceInt(100));
    EXPECT_TRUE(PercentChanceInt(150));
  }
}

// A window that notes the music kinds the manager asks for.
std::vector<WPARAM> s_MusicKinds;
LRESULT CALLBACK MusicProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_USER + 2) s_MusicKinds.push_back(wParam);
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A looping piece asked for again goes on playing; anything else is asked for.
TEST(GameSceneManager, RequestBgmSkipsTheLoopingPieceAlreadyAskedFor) {
  guikit::RegisterWindowClass("GameMusicTest", MusicProc);
  HWND hWnd = CreateWindowA("GameMusicTest", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, hWnd);
  g_hWndGame = hWnd;
  g_SceneManager.ForgetBgm();
  s_MusicKinds.clear();
  struct Step {
    int nBgm, bKeep, nKind;
    bool bSent;
  } steps[] = {
      {3, 1, 0, true},  {3, 1, 0, false}, {3, 1, 4, false}, {3, 0, 1, true}, {3, 1, 1, true},
      {3, 1, 2, false}, {4, 1, 2, true},  {0, 1, 3, true},  {0, 1, 3, true},
  };
  std::vector<WPARAM> expected;
  for (const Step& s : steps) {
    g_SceneManager.RequestBgm(s.nBgm, s.bKeep, s.nKind);
    if (s.bSent) expected.push_back((WPARAM)s.nKind);
  }
  EXPECT_EQ(expected, s_MusicKinds);
  g_SceneManager.ForgetBgm();
  g_SceneManager.RequestBgm(4, 1, 2);
  EXPECT_EQ(expected.size() + 1, s_MusicKinds.size()) << "a forgotten request plays again";
  g_hWndGame = nullptr;
  DestroyWindow(hWnd);
}

// A fatal condition in a scene closes the window through its normal close.
TEST(GameSceneManager, LogAndClosePostsClose) {
  HWND hWnd = CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
  LogAndClose(hWnd, "%s %d", "scene", 3);
  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  DestroyWindow(hWnd);
}

struct SceneObjects {
  cScene* lpTitle;
  cScene* lpReady;
  cScene* lpWorld;
  cScene* lpMap;
  cScene* lpBattle;
  cScene* lpOption;
};

SceneObjects Objects() {
  cSceneManager& m = g_SceneManager;
  return {m.m_pTitle, m.m_pReady, m.m_pWorldMap, m.m_pMap, m.m_pBattle, m.m_pOption};
}

// The step keeps the current scene's object, builds a missing one, and deletes the
// others unless told to keep them; a rebuild makes the current one anew.
TEST(GameSceneManager, StepKeepsAndRebuilds) {
  cSceneManager& m = g_SceneManager;
  m.DeleteAll();
  m.m_bKeepOthers = m.m_bRebuildNext = 0;
  m.Step(SCENE_TITLE);
  ASSERT_NE(nullptr, m.m_pTitle);
  EXPECT_EQ(-1, m.m_pTitle->m_nState) << "a new scene waits for its Init";

  m.Step(SCENE_MAP);
  ASSERT_NE(nullptr, m.m_pMap);
  EXPECT_EQ(nullptr, m.m_pTitle);
  EXPECT_EQ(m.m_pMap, g_MapScene) << "the map scene is published";
  cScene* lpMap = m.m_pMap;

  m.m_bKeepOthers = 1;  // the map survives the battle
  m.Step(SCENE_BATTLE);
  EXPECT_EQ(lpMap, m.m_pMap);
  ASSERT_NE(nullptr, m.m_pBattle);
  m.m_bKeepOthers = 0;
  m.Step(SCENE_MAP);
  EXPECT_EQ(lpMap, m.m_pMap) << "the map goes on with its state";
  EXPECT_EQ(nullptr, m.m_pBattle);

  m.m_bRebuildNext = 1;  // a restart of the map within one step
  m.Step(SCENE_MAP);
  EXPECT_EQ(0, m.m_bRebuildNext);
  ASSERT_NE(nullptr, m.m_pMap);
  EXPECT_EQ(m.m_pMap, g_MapScene);
  EXPECT_EQ(-1, m.m_pMap->m_nState);

  m.Step(6);  // no such scene: every object goes, nothing is built
  SceneObjects none = {};
  SceneObjects now = Objects();
  EXPECT_EQ(0, memcmp(&none, &now, sizeof(now)));
  EXPECT_EQ(nullptr, g_MapScene);

  for (int i = 0; i < SCENE_COUNT; ++i) {
    m.Step(i);
    EXPECT_NE(nullptr, m.Scene(i)) << i;
  }
  m.DeleteAll();
  now = Objects();
  EXPECT_EQ(0, memcmp(&none, &now, sizeof(now)));
}

// A scene that notes what runs.
class TestScene : public cScene {
 public:
  std::vector<std::string> m_Log;
  TestScene() { SetStates<TestScene>({&TestScene::RunFadeIn, &TestScene::Main, &TestScene::RunFadeOut}); }
  void Init() override { m_Log.push_back("Init"); }
  void FadeIn() override {
    m_Log.push_back("FadeIn");
    StepFadeIn();
  }
  void FadeOut() override {
    m_Log.push_back("FadeOut");
    if (StepFadeOut()) HandOver(SCENE_WORLDMAP);
  }
  void Main() {
    m_Log.push_back("Main");
    if (m_nSubState == 1) Leave(SCENE_READY);
  }
};

// On a started drawing library, where a fade of step 10 ends on its tenth frame.
typedef ddtest::DrawTest GameScene;

TEST_F(GameScene, InitRunsOnTheFirstFrameAndTheFadeOutHandsOver) {
  cSceneManager& m = g_SceneManager;
  m.m_nCurrent = SCENE_WORLDMAP;
  m.m_nPrevious = SCENE_TITLE;
  ASSERT_EQ(10, g_FadeStep);
  TestScene s;
  EXPECT_TRUE(s.m_Log.empty()) << "nothing before the first frame";
  s.Frame();
  std::vector<std::string> vExpected = {"Init", "FadeIn"};
  EXPECT_EQ(vExpected, s.m_Log);
  for (int i = 0; i < 9; ++i) s.Frame();
  vExpected.insert(vExpected.end(), 9, "FadeIn");
  EXPECT_EQ(vExpected, s.m_Log);
  EXPECT_EQ(1, s.m_nState);
  m.m_nNext = SCENE_BATTLE;  // a next scene alone changes nothing
  s.Frame();
  s.Frame();
  EXPECT_EQ(SCENE_WORLDMAP, m.m_nCurrent);
  s.m_nSubState = 1;
  s.Frame();
  EXPECT_EQ(2, s.m_nState);
  EXPECT_EQ(SCENE_READY, m.m_nNext);
  for (int i = 0; i < 9; ++i) s.Frame();
  EXPECT_EQ(SCENE_WORLDMAP, m.m_nCurrent) << "the fade-out runs first";
  s.Frame();
  EXPECT_EQ(SCENE_READY, m.m_nCurrent);
  EXPECT_EQ(SCENE_WORLDMAP, m.m_nPrevious);
  vExpected.insert(vExpected.end(), 3, "Main");
  vExpected.insert(vExpected.end(), 10, "FadeOut");
  EXPECT_EQ(vExpected, s.m_Log);
  s.m_nState = -1;  // a kept scene set back runs its Init again
  s.Frame();
  EXPECT_EQ("FadeIn", s.m_Log.back());
  EXPECT_EQ("Init", s.m_Log[s.m_Log.size() - 2]);
  for (int i = 0; i < 9; ++i) s.Frame();  // the fade ends, so the next one starts afresh
  EXPECT_EQ(1, s.m_nState);
  m.m_nCurrent = SCENE_TITLE;
}

}  // namespace
