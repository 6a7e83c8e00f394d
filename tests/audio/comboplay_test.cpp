// Previews of the sound or music entry a combo box selects. The combo boxes have
// no window here, so their selection reads as item 0 and the offset decides the
// value.
#include "audio/bgm.h"
#include "audio/comboplay.h"
#include "audio/mcisound.h"
#include "model/globals.h"
#include "tests/guikit/guikit.h"

namespace {

class ComboPlayTest : public testing::Test {
 protected:
  void SetUp() override {
    m_SavedSounds = g_Database.m_Sounds;
    m_SavedBgms = g_Database.m_Bgms;
    g_Database.m_Sounds.Resize(3);
    g_Database.m_Sounds[1].m_strPath = "sound\\missing.txt";
    g_Database.m_Sounds[2].m_strPath = "sound\\missing.wav";
    g_Database.m_Bgms.Resize(2);
    g_Database.m_Bgms[1].m_strPath = "bgm\\missing.ogg";
    m_Combo.Resize(1);
    m_Combo[0].m_Ctrl.m_nId = 10;
  }
  void TearDown() override {
    g_MciSound.m_bEnabled = 0;
    g_Database.m_Sounds = m_SavedSounds;
    g_Database.m_Bgms = m_SavedBgms;
  }
  // The value the combo box gives: item 0 + offset, or the first table entry.
  void SetValue(int nOffset, VECTOR_CLASS<int>* lpValues = nullptr) {
    m_Combo[0].m_Ctrl.m_nOffset = nOffset;
    m_Combo[0].m_Ctrl.m_pValues = lpValues;
  }
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  VECTOR_CLASS<cEdSound> m_SavedSounds;
  VECTOR_CLASS<cEdBgm> m_SavedBgms;
};

TEST_F(ComboPlayTest, EntryZeroAndValuesOutsideTheTablePlayNothing) {
  guikit::MessageBoxRecorder boxes;
  g_MciSound.m_bEnabled = 0;  // a disabled player accepts every file
  VECTOR_CLASS<int> pastTable;
  pastTable.PushBack(7);
  struct Case {
    int nOffset;
    VECTOR_CLASS<int>* lpValues;
    int nSound, nBgm;
  } cases[] = {
      {0, nullptr, 0, 0},  // entry 0 is never played
      {1, nullptr, 1, 1},
      {2, nullptr, 1, 0},  // past the BGM table
      {3, nullptr, 0, 0},
      {-1, nullptr, 0, 0},
      {0, &pastTable, 0, 0},
  };
  for (const Case& c : cases) {
    SetValue(c.nOffset, c.lpValues);
    EXPECT_EQ(c.nSound, PlayComboSound(&m_Combo, 10)) << c.nOffset;
    EXPECT_EQ(c.nBgm, PlayComboBgm(&m_Combo, 10)) << c.nOffset;
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ComboPlayTest, SoundThatCannotBePlayedIsReported) {
  guikit::MessageBoxRecorder boxes;
  g_MciSound.m_bEnabled = 1;  // no device was opened
  for (int nOffset : {1, 2}) {
    SetValue(nOffset);
    EXPECT_EQ(0, PlayComboSound(&m_Combo, 10)) << nOffset;
  }
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ("読み込み失敗！", boxes.Boxes()[0].strText);
}

}  // namespace
