// The test kit's scope over the global data tables: whatever a test changes in
// them is back as it was when the scope ends.
#include "model/globals.h"
#include "tests/kit/globals_scope.h"

namespace {

TEST(GlobalTablesScope, PutsEveryTableAndSwitchBack) {
  kit::GlobalTablesScope outer;
  g_GValList.Resize(3);
  g_GValList[1].m_strName = "kept";
  g_EventPalette.Resize(1);
  g_EventPalette[0].m_strName = "palette";
  g_WorldMap.m_strBackImage = "back.png";
  g_StartEvent.m_strName = "start";
  g_FixAfterLoad = 0;
  const int nActions = g_EventActionPalette.Size(), nTypes = g_SkillLists.Size(), nBacks = g_Database.m_Backs.Size();
  {
    kit::GlobalTablesScope inner;
    g_GValList.Clear();
    g_EventPalette[0].m_strName = "changed";
    g_EventActionPalette.Resize(nActions + 2);
    g_WorldMap.m_strBackImage = "other.png";
    g_StartEvent.m_strName = "other";
    g_SkillLists.Resize(nTypes + 1);
    g_Database.m_Backs.Resize(nBacks + 1);
    g_FixAfterLoad = 1;
  }
  ASSERT_EQ(3, g_GValList.Size());
  EXPECT_EQ("kept", g_GValList[1].m_strName);
  EXPECT_EQ("palette", g_EventPalette[0].m_strName);
  EXPECT_EQ(nActions, g_EventActionPalette.Size());
  EXPECT_EQ("back.png", g_WorldMap.m_strBackImage);
  EXPECT_EQ("start", g_StartEvent.m_strName);
  EXPECT_EQ(nTypes, g_SkillLists.Size());
  EXPECT_EQ(nBacks, g_Database.m_Backs.Size());
  EXPECT_EQ(0, g_FixAfterLoad);
}

}  // namespace
