// Entering a stage takes copies of the members, the party, the system and the
// stage; every restart puts the copies of the first entry back.
#include "game/map/mapscene.h"
#include "game/map/restart.h"
#include "game/scenes/party.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/globals_scope.h"
#include "base/log.h"
#include "model/globals.h"

namespace {

class StageRestartTest : public testing::Test {
 protected:
  void TearDown() override {
    g_Members = m_Members;
    g_Party = m_Party;
    g_SceneManager.m_nPrevious = m_nPrevious;
    g_strPlayedStagePath.clear();
    g_ReportLogPath[0] = '\0';
  }
  // The world-map page being played, its stage file at strPath.
  void PlayPage(const std::string& strPath) {
    m_Page.m_strStagePath = strPath;
    g_Party.m_pStagePage = &m_Page;
  }
  kit::GlobalTablesScope m_Scope;
  cWorldEventPage m_Page;
  VECTOR_CLASS<cFriend> m_Members = g_Members;
  cParty m_Party = g_Party;
  int m_nPrevious = g_SceneManager.m_nPrevious;
};

// Members, party and system as a play-through changes them.
void Play(int n) {
  g_Members.Resize(2);
  g_Members[0].m_nLevel = 10 + n;
  g_Members[1].m_strName = "played" + std::to_string(n);
  g_Party.m_nWindowColor = 100 + n;
  g_System.m_nExBase = 200 + n;
}

TEST_F(StageRestartTest, EveryRestartGoesBackToTheFirstEntry) {
  std::string strPath = guikit::MakeTempDir("restart") + "\\stage.stg2";
  g_Stage = cStage();
  g_Stage.Resize(7, 5);
  g_Stage.m_strName = "first";
  ASSERT_EQ(1, g_Stage.SaveToFile(strPath.c_str()));
  Play(0);
  PlayPage(strPath);
  g_SceneManager.m_nPrevious = SCENE_WORLDMAP;
  { cMapScene entered; }
  for (int n = 1; n <= 2; ++n) {
    Play(n);
    g_Stage.m_strName = "changed by an event";
    g_SceneManager.m_nPrevious = SCENE_MAP;
    cMapScene restarted;
    EXPECT_EQ(10, g_Members[0].m_nLevel) << n;
    EXPECT_EQ("played0", g_Members[1].m_strName) << n;
    EXPECT_EQ(100, g_Party.m_nWindowColor) << n;
    EXPECT_EQ(200, g_System.m_nExBase) << n;
    EXPECT_EQ("first", g_Stage.m_strName) << n;
    EXPECT_EQ(7, g_Stage.m_nWidth) << n;
  }
}

TEST_F(StageRestartTest, UnreadableStageFileRestartsTheFirstEntrysStage) {
  guikit::ReportLogFile log("restart_log");
  g_Stage = cStage();
  g_Stage.Resize(6, 4);
  g_Stage.m_strName = "first";
  Play(0);
  PlayPage(guikit::MakeTempDir("restart_missing") + "\\gone.stg2");
  g_SceneManager.m_nPrevious = SCENE_WORLDMAP;
  { cMapScene entered; }
  Play(1);
  g_Stage.m_strName = "changed by an event";
  g_Stage.Resize(9, 9);
  g_SceneManager.m_nPrevious = SCENE_MAP;
  cMapScene restarted;
  EXPECT_EQ("first", g_Stage.m_strName);
  EXPECT_EQ(6, g_Stage.m_nWidth);
  EXPECT_EQ(10, g_Members[0].m_nLevel);
  EXPECT_NE(std::string::npos, log.Text().find("gone.stg2"));
}

}  // namespace
