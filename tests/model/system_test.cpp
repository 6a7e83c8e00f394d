// System settings: default file bytes, old file versions and their upgrades,
// normalisation, battle-speed reference numbers and the menu accessor.
#include <cmath>
#include <cstring>
#include <functional>

#include "base/log.h"
#include "model/globals.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/globals_scope.h"

namespace {

using kit::Bytes;
using kit::Dbl;
using kit::Le16;
using kit::Le32;
using kit::Str;

typedef std::vector<std::pair<std::string, int>> CMDS;

CMDS Named(const char* lpPrefix, int n) {
  CMDS v;
  for (int i = 0; i < n; ++i) v.push_back({lpPrefix + std::to_string(i), 1});
  return v;
}

std::vector<std::string> Texts(const char* lpPrefix, int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back(lpPrefix + std::to_string(i));
  return v;
}

// Content of a System.dat of some version. Every scalar field holds a marker,
// 1000 + its row in the field table (doubles row + 0.5, shorts and bytes the row),
// so a field read from the wrong place shows.
struct cOldSystem {
  unsigned v;
  std::vector<std::string> vMessage = Texts("m", 55);
  std::vector<std::string> vSound = Texts("s", 18);
  std::vector<int> vBgm = {0, 0, 0, 0, 0};
  std::vector<int> vBgmLoop = {0, 0, 0, 0, 0};
  CMDS vReadyMenu;
  CMDS vTestMenu;
  std::vector<std::pair<std::string, int>> vIni = {{"k0", 10}, {"k1", 11}, {"k2", 12}, {"k3", 13},
                                                    {"k4", 14}, {"k5", 15}, {"k6", 16}};
  explicit cOldSystem(unsigned nVersion) : v(nVersion) {
    vReadyMenu = Named("r", v >= 212 ? 13 : 12);
    vTestMenu = Named("t", v >= 72 ? 5 : 4);
  }

  std::string Build() const {
    std::string b = Le32(v);
    auto I = [&](int row, unsigned since = 0) { if (v >= since) b += Le32(1000 + row); };
    auto D = [&](int row, unsigned since = 0) { if (v >= since) b += Dbl(row + 0.5); };
    auto Cmds = [&](const CMDS& c, unsigned since = 0) {
      if (v < since) return;
      b += Le32((int)c.size());
      for (auto& x : c) { b += Str(x.first); b += Le32(x.second); }
    };
    I(1); I(2); I(3); D(4); I(5); I(6); I(7); D(8); I(9); I(10); I(11);
    I(12, 70); I(13, 70); I(14, 70); I(15, 122); I(16, 70); I(17, 70); I(18, 70);
    for (int i = 0; i < 9; ++i) D(19);
    for (int i = 0; i < 9; ++i) I(20);
    I(21); D(22); D(23, 89); D(24); I(25, 33); I(26, 33);
    for (int r = 27; r <= 43; ++r) I(r, r == 42 ? 101 : 0);
    I(44); I(44); I(45); I(45); I(46); I(47);
    I(48, 101);
    for (int i = 0; i < 6; ++i) I(49 + i / 2, 101);
    D(52); D(52); I(53, 123);
    D(54); D(55); D(56); D(57);
    I(58); I(59); I(60); I(61); I(62, 81); I(63, 9); I(64); I(65); I(66);
    for (int i = 0; i < 9; ++i) I(67);
    I(68, 104);
    b += Bytes({69, 70, 71});
    if (v >= 85) { b += Le16(72); b += Le16(73); b += Le16(74); }
    b += Str("game");
    b += Le32((int)vSound.size());
    for (auto& s : vSound) b += Str(s);
    b += Le32((int)vBgm.size());
    for (int n : vBgm) b += Le32(n);
    if (v >= 23) {
      b += Le32((int)vBgmLoop.size());
      for (int n : vBgmLoop) b += Bytes({n});
    }
    I(79, 10);
    if (v >= 90 && v <= 123) b += Le32(4242);
    if (v >= 125) { b += Le32(4); for (int i = 0; i < 4; ++i) b += Le32(0); }
    I(82, 119); I(83, 91); I(84, 91);
    b += Le32((int)vMessage.size());
    for (auto& s : vMessage) b += Str(s);
    if (v >= 8) {
      b += Le32(12);
      for (int i = 0; i < 12; ++i) {
        b += Str("p" + std::to_string(i)); b += Le32(0); b += Le32(7);
        if (v >= 9) b += Le32(50 + i);
      }
    }
    I(87, 11);
    Cmds({{"title", 1}}, 11);
    Cmds({{"option", 1}}, 11);
    Cmds(vReadyMenu);
    Cmds({{"scout", 1}}, 12); Cmds({{"revive", 1}}, 12); Cmds({{"release", 1}}, 12);
    Cmds({{"config", 1}}, 63);
    Cmds({{"shop", 1}}, 11); Cmds({{"training", 1}}, 11); Cmds({{"entry", 1}}, 11); Cmds({{"side", 1}}, 11);
    Cmds({{"stage", 1}}); Cmds({{"action", 0}}); Cmds({{"mapsys", 1}});
    Cmds(vTestMenu, 43);
    Cmds({{"battle", 1}});
    b += Le32(3);
    for (int i = 0; i < 3; ++i) { b += Le32(7); b += Str("e" + std::to_string(i)); }
    b += Le32(1); b += Le32(3); b += Str("c"); if (v >= 70) b += Dbl(2.5);
    if (v >= 64) { b += Le32(1); b += Le32(5); b += Dbl(0.25); b += Dbl(0.75); }
    if (v >= 66) b += Le32(0);  // ready menu background: row 0
    b += Le32((int)vIni.size());
    for (size_t i = 0; i < vIni.size(); ++i) {
      b += Le32(3); b += Str(vIni[i].first); b += Le32(vIni[i].second); b += Str(i == 0 ? "tail" : "");
    }
    return b;
  }
};

class SystemTest : public testing::Test {
 protected:
  void SetUp() override {
    m_strDir = guikit::MakeTempDir("system");
    CreateReportLog((m_strDir + "\\Report.txt").c_str());
    g_FixAfterLoad = 0;
    g_Database.m_Backs.Resize(4);
    g_Database.m_Bgms.Resize(3);
  }
  void TearDown() override { g_ReportLogPath[0] = '\0'; }
  std::string Path(const char* lpName) { return m_strDir + "\\" + lpName; }
  // Loads hand-built bytes into a default record.
  int LoadOld(const cOldSystem& old, cSystem* lpSys) {
    kit::WriteFixture(Path("Old.dat"), old.Build());
    return lpSys->LoadFromFile(Path("Old.dat").c_str());
  }
  kit::GlobalTablesScope m_Tables;
  std::string m_strDir;
};

TEST_F(SystemTest, DefaultFileIsByteExactAndRoundTrips) {
  std::string strExpected = guikit::ReadFileBytes(SKARN_TEST_DATA "/system_default.dat");
  ASSERT_FALSE(strExpected.empty());

  cSystem sys;
  ASSERT_EQ(1, sys.SaveToFile(Path("System.dat").c_str()));
  EXPECT_EQ(strExpected, guikit::ReadFileBytes(Path("System.dat")));

  // A default record read into a changed one, in the editor and in the game.
  for (int bFix : {0, 1}) {
    g_FixAfterLoad = bFix;
    cSystem loaded;
    loaded.m_nBattleTime = 5;
    loaded.m_vMessage.Clear();
    loaded.m_vReadyMenu[3].m_bShown = 0;
    loaded.m_vIni.Resize(2);
    ASSERT_EQ(1, loaded.LoadFromFile(SKARN_TEST_DATA "/system_default.dat"));
    EXPECT_TRUE(loaded.IsEqual(&sys)) << "fix-up " << bFix;
  }
}

TEST_F(SystemTest, DefaultTextsAreShiftJis) {
  cSystem sys;
  EXPECT_EQ("\x88\xd0\x97\xcd", sys.m_vMessage[0]);  // 威力
  // Trail byte 0x5C (表).
  EXPECT_EQ("\x82\x79\x83\x4c\x81\x5b\x81\x46\x83\x5e\x81\x5b\x83\x51\x83\x62\x83\x67\x82\xe2\x96\xda\x93\x49\x92"
            "\x6e\x82\xf0\x95\x5c\x8e\xa6",
            sys.m_vMessage[36]);
  EXPECT_EQ("\x83\x77\x83\x8b\x83\x76", sys.m_vReadyMenu[11].m_strName);  // ヘルプ
  EXPECT_EQ(999, sys.m_nDamageMax);
  EXPECT_EQ(1, sys.m_vParamInfo[11].m_nDigits);
  EXPECT_DOUBLE_EQ(3.3, sys.m_dActionRate[0]);
  EXPECT_DOUBLE_EQ(2.7, sys.m_dActionRate[1]);
}

// Each scalar whose presence depends on the version: read from the file when the
// version holds it, else the default or the value the upgrade gives.
struct GATED_INT {
  const char* lpName;
  int cSystem::*lpField;
  int nRow;
  unsigned nSince;
  int nAbsent;
};
const GATED_INT s_GatedInts[] = {
    {"MoveToTargetCell", &cSystem::m_bMoveToTargetCell, 1, 0, 0},
    {"ScoutPtVal", &cSystem::m_nScoutPtVal, 11, 0, 0},
    {"GrowthTimingMin", &cSystem::m_nGrowthTimingMin, 12, 70, -2},
    {"GrowthTimingMax", &cSystem::m_nGrowthTimingMax, 13, 70, 2},
    {"RandGrowthUnit", &cSystem::m_nRandGrowthUnit, 14, 70, 2},
    {"RandSenseUnit", &cSystem::m_nRandSenseUnit, 15, 122, 1},
    {"RandChange", &cSystem::m_bRandChange, 16, 70, 1},
    {"RandChangeAmount", &cSystem::m_nRandChangeAmount, 17, 70, 1},
    {"RandChangeCount", &cSystem::m_nRandChangeCount, 18, 70, 10},
    {"ExMin", &cSystem::m_nExMin, 25, 33, 1},
    {"ExMax", &cSystem::m_nExMax, 26, 33, 9999},
    {"SkillSellPercent", &cSystem::m_nSkillSellPercent, 40, 0, 0},
    {"TurnSwitchMode", &cSystem::m_nTurnSwitchMode, 42, 101, 0},
    {"BattleTime", &cSystem::m_nBattleTime, 43, 0, 0},
    {"AgilityBase", &cSystem::m_nAgilityBase, 47, 0, 0},
    {"ActionOrder", &cSystem::m_nActionOrder, 48, 101, 0},
    {"ShowActionOrder", &cSystem::m_bShowActionOrder, 53, 123, 1},
    {"MissNoCost", &cSystem::m_bMissNoCost, 61, 0, 0},
    {"NoEvadeWhileGuard", &cSystem::m_bNoEvadeWhileGuard, 62, 81, 1},
    {"EnemyBoostPercent", &cSystem::m_bEnemyBoostPercent, 66, 0, 0},
    {"Reserved104", &cSystem::m_nReserved104, 68, 104, 0},
    {"ShowPrediction", &cSystem::m_bShowPrediction, 79, 10, 1},
    {"TwoSkillLists", &cSystem::m_bTwoSkillLists, 82, 119, 1},
    {"Font", &cSystem::m_nFont, 83, 91, 60},
    {"EvenSpacing", &cSystem::m_bEvenSpacing, 84, 91, 0},
    {"ShowTitleImage", &cSystem::m_bShowTitleImage, 87, 11, 1},
};

struct GATED_MENU {
  VECTOR_CLASS<cCmd> cSystem::*lpMenu;
  unsigned nSince;
  const char* lpStored;
  const char* lpDefault;
};
const GATED_MENU s_GatedMenus[] = {
    {&cSystem::m_vTitleMenu, 11, "title", "初めから"},  {&cSystem::m_vOptionMenu, 11, "option", "BGM"},
    {&cSystem::m_vScoutMenu, 12, "scout", "スキル"},     {&cSystem::m_vReleaseMenu, 12, "release", "放出する"},
    {&cSystem::m_vConfigMenu, 63, "config", "難易度"},   {&cSystem::m_vShopMenu, 11, "shop", "買う"},
    {&cSystem::m_vEntrySideMenu, 11, "side", "エントリー"}, {&cSystem::m_vStageReadyMenu, 0, "stage", ""},
    {&cSystem::m_vMapTestMenu, 43, "t0", "このステージをリトライ"}, {&cSystem::m_vBattleMenu, 0, "battle", ""},
};

TEST_F(SystemTest, EveryVersionReadsItsFieldsInPlace) {
  for (unsigned v = 0; v <= 290; ++v) {
    SCOPED_TRACE("version " + std::to_string(v));
    cSystem sys;
    ASSERT_EQ(1, LoadOld(cOldSystem(v), &sys));
    // The last field came from its place: everything before it was read in step.
    EXPECT_EQ("tail", sys.m_vIni[0].m_strValue);
    EXPECT_EQ(3, sys.m_vElem.Size());
    ASSERT_EQ(1, sys.m_vCateg.Size());
    EXPECT_EQ(3, sys.m_vCateg[0].m_nSymbol);

    for (const GATED_INT& g : s_GatedInts)
      EXPECT_EQ(v >= g.nSince ? 1000 + g.nRow : g.nAbsent, sys.*g.lpField) << g.lpName;
    EXPECT_EQ(v >= 89 ? 23.5 : 0.0, sys.m_dExDifficultyRate);
    EXPECT_EQ(v >= 85 ? 72 : 0, sys.m_nWindowHue);
    EXPECT_EQ(v >= 85 ? 74 : 0, sys.m_nWindowAlpha);
    EXPECT_EQ(v >= 101 ? 1050 : 10, sys.m_nAgilityPerAction[1]);
    EXPECT_EQ(v >= 66 ? 0 : 1, sys.m_nReadyBack);
    EXPECT_EQ(71, sys.m_nTransB);
    EXPECT_EQ("game", sys.m_strGameName);

    ASSERT_EQ(5, sys.m_vBgmLoop.Size());
    EXPECT_EQ(v >= 23 ? 0 : 1, sys.m_vBgmLoop[4]);
    ASSERT_EQ(4, sys.m_vPredictionItem.Size());
    EXPECT_EQ(v >= 125 ? 0 : 1, sys.m_vPredictionItem[3]);
    EXPECT_EQ(v >= 64 ? 1 : 0, sys.m_vOldBack.Size());

    ASSERT_EQ(12, sys.m_vParamInfo.Size());
    EXPECT_EQ(v >= 8 ? "p0" : "HP", sys.m_vParamInfo[0].m_strName);
    EXPECT_EQ(v >= 9 ? 50 : 999, sys.m_vParamInfo[0].m_nMax);
    EXPECT_EQ(sys.m_vParamInfo[0].m_nMax, sys.m_nDamageMax);
    EXPECT_EQ(v >= 9 ? 2 : 3, sys.m_vParamInfo[5].m_nDigits);

    for (const GATED_MENU& m : s_GatedMenus) {
      VECTOR_CLASS<cCmd>& vMenu = sys.*m.lpMenu;
      ASSERT_LE(1, vMenu.Size());
      EXPECT_EQ(v >= m.nSince ? m.lpStored : m.lpDefault, vMenu[0].m_strName);
    }
    EXPECT_EQ(0, sys.m_vActionMenu[0].m_bShown);
    EXPECT_EQ(13, sys.m_vReadyMenu.Size());
    EXPECT_EQ(5, sys.m_vMapTestMenu.Size());
    // Texts and sound slots inserted: one per step whose version lies above v.
    const struct {
      unsigned nBelow;
      int nTexts;
    } kMessageSteps[] = {{13, 1}, {31, 7}, {43, 5}, {55, 1}, {72, 2}, {76, 1}, {115, 1}, {117, 1}, {125, 1}},
      kSoundSteps[] = {{97, 1}, {128, 1}};
    int nInserted = 0, nNewSlots = 0;
    for (auto& s : kMessageSteps) nInserted += v < s.nBelow ? s.nTexts : 0;
    for (auto& s : kSoundSteps) nNewSlots += v < s.nBelow ? s.nTexts : 0;
    ASSERT_EQ(55, sys.m_vMessage.Size());
    ASSERT_EQ(18, sys.m_vSoundEffect.Size());
    int nStoredTexts = 0, nEmptySlots = 0;
    for (auto& s : sys.m_vMessage) nStoredTexts += s[0] == 'm';
    for (auto& s : sys.m_vSoundEffect) nEmptySlots += s.empty();
    EXPECT_EQ(55 - nInserted, nStoredTexts);
    EXPECT_EQ(nNewSlots, nEmptySlots);
    ASSERT_EQ(7, sys.m_vIni.Size());
    EXPECT_EQ(v >= 93 ? "k0" : "WindowMode", sys.m_vIni[0].m_strKey);
    EXPECT_EQ(v >= 123 ? "k5" : "English", sys.m_vIni[5].m_strKey);
    EXPECT_EQ(v >= 241 ? "k6" : "Midi_DirectMusic", sys.m_vIni[6].m_strKey);
  }
}

TEST_F(SystemTest, MessagesOfVersion0MoveToTheirPlaces) {
  cOldSystem old(0);
  old.vMessage = Texts("t", 35);
  cSystem sys;
  ASSERT_EQ(1, LoadOld(old, &sys));

  cSystem def;
  std::vector<std::string> expected(def.m_vMessage.begin(), def.m_vMessage.end());
  const int kOldPlaces[35] = {1,  3,  8,  9,  10, 13, 17, 18, 19, 20, 21, 22, 24, 26, 27, 28, 29, 30,
                              31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 50, 51, 52, 53, 54};
  for (int i = 0; i < 35; ++i) expected[kOldPlaces[i]] = "t" + std::to_string(i);
  expected[11] = "ＡＳキー：キャラの切替";
  ASSERT_EQ(55, sys.m_vMessage.Size());
  for (int i = 0; i < 55; ++i) EXPECT_EQ(expected[i], sys.m_vMessage[i]) << "index " << i;
}

TEST_F(SystemTest, MessageListLength) {
  struct {
    unsigned v;
    int nStored;
    int nLoaded;
  } cases[] = {{289, 55, 55}, {289, 60, 55}, {100, 70, 55}, {290, 60, 60}, {290, 3, 55}};
  cSystem def;
  for (auto& c : cases) {
    cOldSystem old(c.v);
    old.vMessage = Texts("m", c.nStored);
    cSystem sys;
    ASSERT_EQ(1, LoadOld(old, &sys));
    ASSERT_EQ(c.nLoaded, sys.m_vMessage.Size()) << c.v << " " << c.nStored;
    // Files from 125 on need no inserts: the stored texts stay in order, and a list
    // too short for the game's positions gets the default texts after them.
    if (c.v >= 125) {
      for (int i = 0; i < c.nLoaded; ++i)
        EXPECT_EQ(i < c.nStored ? "m" + std::to_string(i) : def.m_vMessage[i], sys.m_vMessage[i]) << i;
    }
  }
}

TEST_F(SystemTest, MenuUpgrades) {
  // 211: "ヘルプ" switched off at 11; the former 11 moves to 12 with its own switch.
  {
    cOldSystem old(211);
    old.vReadyMenu[11].second = 0;
    cSystem sys;
    ASSERT_EQ(1, LoadOld(old, &sys));
    ASSERT_EQ(13, sys.m_vReadyMenu.Size());
    EXPECT_EQ("r10", sys.m_vReadyMenu[10].m_strName);
    EXPECT_EQ("ヘルプ", sys.m_vReadyMenu[11].m_strName);
    EXPECT_EQ(0, sys.m_vReadyMenu[11].m_bShown);
    EXPECT_EQ("r11", sys.m_vReadyMenu[12].m_strName);
    EXPECT_EQ(0, sys.m_vReadyMenu[12].m_bShown);
  }
  // 62: command 10 is renamed and keeps its switch.
  {
    cOldSystem old(62);
    old.vReadyMenu[10].second = 0;
    cSystem sys;
    ASSERT_EQ(1, LoadOld(old, &sys));
    EXPECT_EQ("コンフィグ", sys.m_vReadyMenu[10].m_strName);
    EXPECT_EQ(0, sys.m_vReadyMenu[10].m_bShown);
    EXPECT_EQ("r11", sys.m_vReadyMenu[12].m_strName);
  }
  // 71: the test menu of 4 gains "ゲーム終了", switched on.
  {
    cOldSystem old(71);
    for (auto& c : old.vTestMenu) c.second = 0;
    cSystem sys;
    ASSERT_EQ(1, LoadOld(old, &sys));
    ASSERT_EQ(5, sys.m_vMapTestMenu.Size());
    for (int i = 0; i < 4; ++i) EXPECT_EQ("t" + std::to_string(i), sys.m_vMapTestMenu[i].m_strName);
    EXPECT_EQ("ゲーム終了", sys.m_vMapTestMenu[4].m_strName);
    EXPECT_EQ(1, sys.m_vMapTestMenu[4].m_bShown);
  }
}

TEST_F(SystemTest, IniKeysOfVersion100) {
  cOldSystem old(100);
  old.vIni.resize(5);
  cSystem sys;
  ASSERT_EQ(1, LoadOld(old, &sys));
  ASSERT_EQ(7, sys.m_vIni.Size());
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ("k" + std::to_string(i), sys.m_vIni[i].m_strKey);
    EXPECT_EQ(10 + i, sys.m_vIni[i].m_nDefault);
    EXPECT_EQ(3, sys.m_vIni[i].m_nType);
  }
  EXPECT_EQ("English", sys.m_vIni[5].m_strKey);
  EXPECT_EQ(0, sys.m_vIni[5].m_nDefault);
  EXPECT_EQ("Midi_DirectMusic", sys.m_vIni[6].m_strKey);
  EXPECT_EQ(1, sys.m_vIni[6].m_nDefault);
  EXPECT_EQ(0, sys.m_vIni[6].m_nType);
}

TEST_F(SystemTest, SoundAndMusicSlotUpgrades) {
  // 90: the message-advance slot at 13, then the skill-equip slot at 7.
  {
    cOldSystem old(90);
    cSystem sys;
    ASSERT_EQ(1, LoadOld(old, &sys));
    const char* kExpected[18] = {"s0", "s1", "s2", "s3", "s4",  "s5",  "s6", "",    "s7",
                                 "s8", "s9", "s10", "s11", "s12", "", "s13", "s14", "s15"};
    ASSERT_EQ(18, sys.m_vSoundEffect.Size());
    for (int i = 0; i < 18; ++i) EXPECT_EQ(kExpected[i], sys.m_vSoundEffect[i]) << i;
  }
  // 21: short lists grow to 18 sounds and 5 music slots, all looping.
  {
    cOldSystem old(21);
    old.vSound = Texts("s", 10);
    old.vBgm = {1, 2};
    cSystem sys;
    ASSERT_EQ(1, LoadOld(old, &sys));
    ASSERT_EQ(18, sys.m_vSoundEffect.Size());
    EXPECT_EQ("s9", sys.m_vSoundEffect[10]);  // the skill-equip slot inserted before it
    std::vector<int> vBgm(sys.m_vBgm.begin(), sys.m_vBgm.end());
    EXPECT_EQ((std::vector<int>{1, 2, 0, 0, 0}), vBgm);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(1, sys.m_vBgmLoop[i]);
  }
  // 91: three music slots grow to five, new loop flags 0.
  {
    cOldSystem old(91);
    old.vBgm = {1, 1, 2};
    old.vBgmLoop = {0, 1, 1};
    cSystem sys;
    ASSERT_EQ(1, LoadOld(old, &sys));
    std::vector<int> vBgm(sys.m_vBgm.begin(), sys.m_vBgm.end());
    std::vector<int> vLoop(sys.m_vBgmLoop.begin(), sys.m_vBgmLoop.end());
    EXPECT_EQ((std::vector<int>{1, 1, 2, 0, 0}), vBgm);
    EXPECT_EQ((std::vector<int>{0, 1, 1, 0, 0}), vLoop);
  }
}

TEST_F(SystemTest, OldFileSavesAsCurrentVersion) {
  cSystem sys;
  ASSERT_EQ(1, LoadOld(cOldSystem(88), &sys));
  EXPECT_EQ(0.0, sys.m_dExDifficultyRate);
  sys.m_dExDifficultyRate = 1.25;
  ASSERT_EQ(1, sys.SaveToFile(Path("New.dat").c_str()));
  std::string bytes = guikit::ReadFileBytes(Path("New.dat"));
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(std::string("\x22\x01\x00\x00", 4), bytes.substr(0, 4));
  cSystem again;
  ASSERT_EQ(1, again.LoadFromFile(Path("New.dat").c_str()));
  EXPECT_TRUE(again.IsEqual(&sys));
  EXPECT_EQ(1.25, again.m_dExDifficultyRate);
}

TEST_F(SystemTest, CompareSeesStoredOnlyFields) {
  std::function<void(cSystem&)> changes[] = {
      [](cSystem& s) { s.m_nReserved104 = 1; },
      [](cSystem& s) { s.m_vCateg[0].m_dRate = 2.0; },
      [](cSystem& s) { s.m_vOldBack.Resize(1); },
      [](cSystem& s) { s.m_vIni[3].m_strValue = "x"; },
      [](cSystem& s) { s.m_vElem[1].m_nValue = 4; },
  };
  for (auto& change : changes) {
    cSystem a, b;
    change(b);
    EXPECT_FALSE(a.IsEqual(&b));
    a.Copy(&b);
    EXPECT_TRUE(a.IsEqual(&b));
  }
}

TEST_F(SystemTest, NormalizeKeepsReferencesInTheirTables) {
  struct {
    int nReadyBack;
    int nExpected;
  } backs[] = {{-1, 1}, {4, 1}, {3, 3}, {0, 0}};
  for (auto& c : backs) {
    cSystem sys;
    sys.m_nReadyBack = c.nReadyBack;
    sys.Normalize();
    EXPECT_EQ(c.nExpected, sys.m_nReadyBack) << c.nReadyBack;
  }
  cSystem sys;
  sys.m_vBgm[0] = -1;
  sys.m_vBgm[1] = 3;
  sys.m_vBgm[2] = 2;
  sys.Normalize();
  EXPECT_EQ(0, sys.m_vBgm[0]);
  EXPECT_EQ(0, sys.m_vBgm[1]);
  EXPECT_EQ(2, sys.m_vBgm[2]);
  // A table cut to one row or to none holds no row 1: the row becomes 0.
  for (int nRows : {1, 0}) {
    g_Database.m_Backs.Resize(nRows);
    g_Database.m_Bgms.Resize(nRows);
    cSystem cut;
    cut.m_nReadyBack = 3;
    cut.m_vBgm[2] = 2;
    cut.Normalize();
    EXPECT_EQ(0, cut.m_nReadyBack) << nRows;
    EXPECT_EQ(0, cut.m_vBgm[2]) << nRows;
  }
}

TEST_F(SystemTest, SaveWritesNormalisedRatesAndLimits) {
  cSystem sys;
  sys.m_nAgilityPercent[0] = 150;
  sys.m_nAgilityPercent[1] = 50;
  sys.m_nBattleTime = 10;
  sys.m_nInitActionValue[0] = sys.m_nInitActionValue[1] = 0;
  sys.m_bDefenderWaits = 0;
  sys.m_vParamInfo[0].m_nMax = 99999;
  ASSERT_EQ(1, sys.SaveToFile(Path("Norm.dat").c_str()));
  std::string bytes = guikit::ReadFileBytes(Path("Norm.dat"));
  ASSERT_GE(bytes.size(), 424u);
  double dRates[2];
  int nDamageMax;
  memcpy(dRates, bytes.data() + 348, 16);
  memcpy(&nDamageMax, bytes.data() + 420, 4);
  EXPECT_DOUBLE_EQ(1.5, dRates[0]);
  EXPECT_DOUBLE_EQ(0.5, dRates[1]);
  EXPECT_EQ(99999, nDamageMax);
  EXPECT_EQ(5, sys.m_vParamInfo[0].m_nDigits);

  // The simple turn system shows the base counts.
  sys.m_nTurnSwitchMode = 1;
  sys.m_nBaseActionCount[0] = 2;
  sys.m_nBaseActionCount[1] = 3;
  sys.Normalize();
  EXPECT_EQ(2.0, sys.m_dActionRate[0]);
  EXPECT_EQ(3.0, sys.m_dActionRate[1]);
}

TEST_F(SystemTest, StatDigitsFollowLimits) {
  cSystem sys;
  const int kLimits[12] = {999, 999, 999, 999, 999, 999, 999, 999, 999, 99, 99, 8};
  const int kDigits[12] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 1};
  for (int i = 0; i < 12; ++i) {
    sys.m_vParamInfo[i].m_nMax = kLimits[i];
    sys.m_vParamInfo[i].m_nDigits = 0;
  }
  sys.m_nDamageMax = 0;
  sys.Normalize();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(kDigits[i], sys.m_vParamInfo[i].m_nDigits) << i;
  EXPECT_EQ(999, sys.m_nDamageMax);

  // An empty stat list: no entry to change, the limit comes through the bad-index path.
  sys.m_vParamInfo.Clear();
  sys.UpdateParamDigits();
  EXPECT_NE(std::string::npos, guikit::ReadFileBytes(Path("Report.txt")).find("err V[0] ( 0 ,"));
}

TEST(SystemRates, BattleSpeedReferenceNumbers) {
  struct {
    int nBattleTime;
    int nInitAV[2];
    int nAgility[2];
    int bWaits;
    double dOut[2];
  } cases[] = {
      {27, {600, 500}, {100, 100}, 1, {3.3, 2.7}},     // defaults: r 100/100, k 4, 22 defender steps
      {10, {0, 0}, {150, 50}, 0, {1.5, 0.5}},          // r 150/50
      {10, {1000, 0}, {100, 100}, 1, {2.0, 0.9}},      // k 0: the defender has 9 steps
      {27, {600, 500}, {100, 100}, 0, {3.3, 3.2}},     // no waiting
      {20, {0, 0}, {100, 300}, 1, {1.0, -0.15}},       // r 50/150, k 20: -1 defender steps
  };
  for (auto& c : cases) {
    double out[2];
    CalcActionRatesTime(out, c.nBattleTime, c.nInitAV, c.nAgility, c.bWaits);
    EXPECT_DOUBLE_EQ(c.dOut[0], out[0]) << c.nBattleTime << " " << c.nAgility[0];
    EXPECT_DOUBLE_EQ(c.dOut[1], out[1]);
  }
  // Percents that leave no increment give finite numbers.
  int nZero[2] = {0, 0}, nNoAttacker[2] = {0, 100}, nInit[2] = {600, 500};
  for (int* lpAgility : {nZero, nNoAttacker}) {
    double out[2];
    CalcActionRatesTime(out, 27, nInit, lpAgility, 1);
    EXPECT_TRUE(std::isfinite(out[0]) && std::isfinite(out[1]));
  }
  int nBase[2] = {4, 1};
  double out[2];
  CalcActionRatesSimple(out, nBase);
  EXPECT_EQ(4.0, out[0]);
  EXPECT_EQ(1.0, out[1]);
}

TEST(SystemMenus, ShownCommandsNeverLeaveAMenuEmpty) {
  struct {
    std::vector<int> vSwitches;
    std::vector<int> vShown;
  } cases[] = {
      {{1, 0, 1, 0}, {0, 2}},
      {{0, 0, 0}, {0, 1, 2}},  // all off: every command, so the menu still works
      {{0, 0, 1}, {2}},
      {{}, {}},
  };
  for (auto& c : cases) {
    VECTOR_CLASS<cCmd> vMenu;
    for (int b : c.vSwitches) {
      cCmd cmd("x");
      cmd.m_bShown = b;
      vMenu.PushBack(cmd);
    }
    VECTOR_CLASS<int> vOut;
    vOut.PushBack(99);
    EXPECT_EQ((int)c.vShown.size(), GetShownCommands(vMenu, &vOut));
    EXPECT_EQ(c.vShown, std::vector<int>(vOut.begin(), vOut.end()));
    // The stored switches are left as they were.
    for (size_t i = 0; i < c.vSwitches.size(); ++i) EXPECT_EQ(c.vSwitches[i], vMenu[(int)i].m_bShown);
  }
}

// Rows of a menu are its shown commands, in list order.
TEST(SystemMenus, CommandRowsAndPositions) {
  struct Case {
    std::vector<int> vSwitches;
    int nVisible;
    std::vector<int> vCmdNum;     // GetCmdNum of rows 0, 1, ... (one row more than shown: 0)
    std::vector<int> vCursorPos;  // GetCursorPos of positions 0, 1, ... and one past the end
    int nWidth;                   // GetMenuWidth with unit 16
  } cases[] = {
      {{1, 0, 1}, 2, {0, 2, 0}, {0, 0, 1, 0}, 16 * 4},
      {{1, 0, 1, 1}, 3, {0, 2, 3, 0}, {0, 0, 1, 2, 0}, 16 * 4},
      {{0, 0, 0}, 0, {0}, {0, 0, 0, 0}, 16},  // nothing shown: no row
      {{1, 1, 1}, 3, {0, 1, 2, 0}, {0, 1, 2, 0}, 16 * 4},
      {{0, 1, 0}, 1, {1, 0}, {0, 0, 0, 0}, 16 * 2},
      {{}, 0, {0}, {0}, 16},
  };
  const char* const kNames[] = {"はい", "x", "いいえ", "z"};
  for (const Case& c : cases) {
    VECTOR_CLASS<cCmd> vMenu;
    for (size_t i = 0; i < c.vSwitches.size(); ++i) {
      cCmd cmd(kNames[i]);
      cmd.m_bShown = c.vSwitches[i];
      vMenu.PushBack(cmd);
    }
    SCOPED_TRACE(testing::PrintToString(c.vSwitches));
    EXPECT_EQ(c.nVisible, cCmd::GetVisibleNum(vMenu));
    for (size_t nRow = 0; nRow < c.vCmdNum.size(); ++nRow) EXPECT_EQ(c.vCmdNum[nRow], cCmd::GetCmdNum((int)nRow, vMenu));
    for (size_t nPos = 0; nPos < c.vCursorPos.size(); ++nPos)
      EXPECT_EQ(c.vCursorPos[nPos], cCmd::GetCursorPos((int)nPos, vMenu));
    EXPECT_EQ(c.nWidth, cCmd::GetMenuWidth(vMenu, 16));
  }
}

TEST(SystemRecords, SubRecordDefaultsAndCopies) {
  cIni a;
  a.Set("FrameRate", 60);
  a.m_strValue = "v";
  a.m_nType = 5;
  cIni b(a);
  EXPECT_EQ("v", b.m_strValue);
  EXPECT_EQ(5, b.m_nType);
  cIni c;
  c = a;
  EXPECT_TRUE(c.IsEqual(&a));
  c.Set("VSync", 1);
  EXPECT_EQ(0, c.m_nType);
  EXPECT_EQ("v", c.m_strValue);  // Set leaves the stored text

  cEdBack_Unused back;
  EXPECT_EQ(1, back.m_nValue);
  EXPECT_EQ(-0.1, back.m_dMin);
  EXPECT_EQ(0.1, back.m_dMax);
  cParamInfo param;
  EXPECT_EQ(1, param.m_bShow);
  EXPECT_EQ(3, param.m_nDigits);
  EXPECT_EQ(999, param.m_nMax);
}

}  // namespace
