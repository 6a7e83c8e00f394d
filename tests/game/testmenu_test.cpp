// The map's test menu on scripted keys: its lines by play mode, the two-choice
// prompts of retry, clear and leaving, the turn skip and the common variables.
#include <set>
#include <string>
#include <vector>

#include "game/engine/app.h"
#include "game/map/mapscene.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/emptystage.h"
#include "tests/game/scriptkeys.h"
#include "tests/kit/globals_scope.h"

namespace {

const int kTestMenu = 22;

class TestMenuTest : public ddtest::FontDrawTest {
 protected:
  void SetUp() override {
    FontDrawTest::SetUp();
    StartScriptedInput();
    MakeEmptyStage(30, 20);
    for (cCmd& cmd : g_System.m_vMapTestMenu) cmd.m_bShown = 1;
    g_Party.m_GVal.Clear();
    g_Party.m_GVal.Resize(4);
    g_Party.m_GVal.SetAll(0);
    g_GValList.Resize(4);
    m_pScene = std::make_unique<cMapScene>();
    m_pScene->m_nState = MAP_STATE_ALLY_PHASE;
    Frame();
  }
  void TearDown() override {
    m_pScene.reset();
    g_TestPlay = m_nSavedTestPlay;
    SetInputSource(nullptr, nullptr);
    g_SceneManager.m_nNext = m_nNext;
    g_Party = m_SavedParty;
    g_Cursor.Reset();
    FontDrawTest::TearDown();
  }
  void Frame(std::set<int> keys = {}) { ScriptedFrame(m_pScene.get(), keys); }
  void Press(int nKey) { ScriptedPress(m_pScene.get(), nKey); }
  // Button 7 from the free map cursor: the test menu.
  void OpenMenu() {
    Press('F');
    ASSERT_EQ(kTestMenu, m_pScene->m_nState);
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> names;
    const VECTOR_CLASS<cCmd>& menu = m_pScene->m_SysCmds;
    for (int i = 0; i < cCmd::GetVisibleNum(menu); ++i) names.push_back(menu[cCmd::GetCmdNum(i, menu)].m_strName);
    return names;
  }
  // The menu cursor walked to the line showing the name, then decide.
  void Choose(const char* lpName) {
    std::vector<std::string> names = Lines();
    int nRow = -1;
    for (int i = 0; i < (int)names.size(); ++i)
      if (names[i] == lpName) nRow = i;
    ASSERT_GE(nRow, 0) << lpName;
    for (int i = 0; i < 10 && g_Cursor.m_lpTop->m_nRow != nRow; ++i) Press(VK_DOWN);
    Press('Z');
  }
  std::string TurnText() { return g_Party.m_Texts[PARTY_TEXT_TURN]; }

  kit::GlobalTablesScope m_Scope;
  std::unique_ptr<cMapScene> m_pScene;
  int m_nSavedTestPlay = g_TestPlay;
  int m_nNext = g_SceneManager.m_nNext;
  cParty m_SavedParty = g_Party;
};

TEST_F(TestMenuTest, LinesByPlayMode) {
  struct CASE {
    int bTestPlay;
    std::vector<std::string> lines;
  } kCases[] = {
      {0, {"このステージをリトライ", "ゲーム終了"}},
      {1, {"このステージをリトライ", "このステージをクリア", "ターンスキップ", "コモン変数の確認", "ゲーム終了"}},
  };
  for (const CASE& c : kCases) {
    g_TestPlay = c.bTestPlay;
    OpenMenu();
    Frame();
    EXPECT_EQ(c.lines, Lines()) << c.bTestPlay;
    EXPECT_EQ(5, g_System.m_vMapTestMenu.Size()) << "the system's list stays";
    Press('X');
    EXPECT_EQ(MAP_STATE_ALLY_PHASE, m_pScene->m_nState);
    Frame();
  }
}

TEST_F(TestMenuTest, PromptsAskFirst) {
  struct CASE {
    const char* lpLine;
    int nState, nNext;
  } kCases[] = {
      {"このステージをリトライ", MAP_STATE_FADEOUT, SCENE_MAP},
      {"このステージをクリア", MAP_STATE_STAGE_CLEAR, -1},
      {"ゲーム終了", MAP_STATE_FADEOUT, SCENE_TITLE},
  };
  g_TestPlay = 1;
  for (const CASE& c : kCases) {
    m_pScene->m_nState = MAP_STATE_ALLY_PHASE;
    m_pScene->m_nSubState = 0;
    g_SceneManager.m_nNext = -1;
    Frame();
    OpenMenu();
    Frame();
    Choose(c.lpLine);
    ASSERT_NE(kTestMenu, m_pScene->m_nState) << c.lpLine;
    Press('Z');
    EXPECT_EQ(kTestMenu, m_pScene->m_nState) << c.lpLine << ": the cursor starts on the declining line";
    Frame();
    Choose(c.lpLine);
    Press('X');
    EXPECT_EQ(kTestMenu, m_pScene->m_nState) << c.lpLine << ": cancel";
    Frame();
    Choose(c.lpLine);
    Press(VK_UP);
    Frame({'Z'});
    EXPECT_EQ(c.nState, m_pScene->m_nState) << c.lpLine;
    EXPECT_EQ(c.nNext, g_SceneManager.m_nNext) << c.lpLine;
  }
}

TEST_F(TestMenuTest, TurnSkipMovesTheTurnForwardOnly) {
  g_TestPlay = 1;
  m_pScene->m_nTurn = 5;
  OpenMenu();
  Frame();
  struct STEP {
    int nKey;
    int nTurn;
    int nState;
  } kSteps[] = {
      {VK_DOWN, 5, 25}, {VK_UP, 6, 25}, {VK_RIGHT, 16, 25}, {VK_LEFT, 6, 25}, {VK_LEFT, 5, 25},
      {'X', 5, kTestMenu},  // cancel: the turn on entry
  };
  Choose("ターンスキップ");
  for (const STEP& s : kSteps) {
    Press(s.nKey);
    EXPECT_EQ(s.nTurn, m_pScene->m_nTurn) << s.nKey;
    EXPECT_EQ(s.nState, m_pScene->m_nState) << s.nKey;
    EXPECT_EQ(std::to_string(s.nTurn), TurnText());
  }
  Frame();
  Choose("ターンスキップ");
  Press(VK_RIGHT);
  Press('Z');
  EXPECT_EQ(15, m_pScene->m_nTurn) << "decide keeps the new turn";
  EXPECT_EQ("15", TurnText());
  EXPECT_EQ(kTestMenu, m_pScene->m_nState);

  m_pScene->m_nTurn = 998;
  Frame();
  Choose("ターンスキップ");
  Press(VK_RIGHT);
  EXPECT_EQ(999, m_pScene->m_nTurn);
  Press('Z');
  Frame();
  Choose("ターンスキップ");
  EXPECT_EQ(kTestMenu, m_pScene->m_nState) << "at 999 the menu is back at once";
  EXPECT_EQ(999, m_pScene->m_nTurn);
}

TEST_F(TestMenuTest, CommonVariablesAreEditedAndUndone) {
  g_TestPlay = 1;
  VECTOR_CLASS<int>& v = g_Party.m_GVal;
  v[1] = 999995;
  OpenMenu();
  Frame();
  Choose("コモン変数の確認");
  ASSERT_EQ(26, m_pScene->m_nState);
  Press('Z');  // variable 1
  Press(VK_RIGHT);
  EXPECT_EQ(999999, v[1]) << "kept within the bounds";
  Press('Z');
  Press(VK_DOWN);
  Press('Z');  // variable 2
  for (int nKey : {VK_UP, VK_UP, VK_UP, VK_LEFT}) Press(nKey);
  EXPECT_EQ(-7, v[2]);
  Press('X');
  EXPECT_EQ(0, v[2]) << "cancel restores the value";
  Press('Z');
  Press(VK_UP);
  Press('Z');
  EXPECT_EQ(1, v[2]);
  Press('C');
  EXPECT_EQ(kTestMenu, m_pScene->m_nState);
  EXPECT_EQ((std::vector<int>{0, 999995, 0, 0}), std::vector<int>(v.begin(), v.end()))
      << "button 2 undoes every change of the visit";

  Frame();
  Choose("コモン変数の確認");
  Press(VK_DOWN);
  Press(VK_DOWN);
  Press('Z');  // variable 3, the last
  Press(VK_DOWN);
  Press('Z');
  Press('X');
  EXPECT_EQ(kTestMenu, m_pScene->m_nState);
  EXPECT_EQ(-1, v[3]) << "cancel keeps the edited values";
}

}  // namespace
