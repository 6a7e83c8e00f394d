// The battle scene on the sample project: "戦闘" against a goblin on the first
// stage opens the battle, the player attacks through the command menu, the digits
// fall, the results page waits for decide and the map resumes with the outcome
// written back; a training request plays its bouts.
#include "game/map/battle.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/engine/charatex.h"
#include "game/engine/framerate.h"
#include "tests/game/gamedrive.h"
#include "tests/game/mapplay.h"

namespace {

using ddtest::PIXELS;
using ddtest::ReadPixels;

const int kBattleSheets[] = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
                             32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 52, 53, 54, 55, 56, 57, 58, 59};

class BattleTest : public MapPlayTest {
 protected:
  void SetUp() override {
    MapPlayTest::SetUp();
    srand(1);  // the same rolls in every run
    BuildMembers();
    LinkCharaSheetPairs();
    ASSERT_TRUE(DDLoadSurfaceTable(g_Surfaces, kBattleSheets, (int)(sizeof(kBattleSheets) / sizeof(int))));
    BuildClassCharaTextures();
  }
  void TearDown() override {
    m_pBattle.reset();
    g_MapScene = nullptr;
    ReleaseClassCharaTextures();
    for (int nSlot : kBattleSheets) DDReleaseSurface(&g_Surfaces[nSlot]);
    MapPlayTest::TearDown();
  }
  // The members built from their records at their levels with full HP and SP,
  // as the preparation leaves them (in auto battle mode with an active skill).
  static void BuildMembers() {
    for (int k : {kLeader, kSecond}) {
      g_Members[k].ApplyClass(false);
      g_Members[k].LearnSkillsUpToLevel(g_Members[k].m_nLevel);
      g_Members[k].RecoverAll();
      if (IsAutoBattle()) g_Members[k].SetDefaultActiveSkill();
    }
  }
  // The first stage's ally phase; the leader attacks a goblin and the map fades
  // out to the battle, kept as the scene manager keeps it. The goblin, or null.
  cChara* EnterMapBattle() {
    cMapScene& scene = StartAllyPhase();
    g_MapScene = &scene;
    cChara* lpEnemy = Attack(&g_Members[kLeader]);
    if (!lpEnemy) return nullptr;
    EXPECT_EQ("ゴブリン", lpEnemy->m_strName);
    for (int i = 0; i < 200 && scene.m_nState == MAP_STATE_FADEOUT; ++i) Frame();
    EXPECT_EQ(SCENE_BATTLE, g_SceneManager.m_nCurrent);
    return lpEnemy;
  }
  // A training bout of the leader (left) against the second member, without a
  // score, on terrain 1; the battle scene is current.
  static void RequestTraining() {
    g_BattleRequest.SetTrainingAllyVsAlly(&g_Members[kLeader], &g_Members[kSecond]);
    g_BattleRequest.m_nBoutsToWin = 0;
    g_BattleRequest.m_pTrainingTerrains = nullptr;
    g_BattleRequest.m_nTerrain = 1;
    g_BattleRequest.m_bAllyAttacks = 1;
    g_SceneManager.m_nCurrent = SCENE_BATTLE;
  }
  void BattleFrame(std::set<int> keys = {}) {
    s_Keys = keys;
    g_InputStates[0].Poll(0, 3, 60);
    m_pBattle->Frame();
  }
  void BattlePress(int nKey) {
    BattleFrame({nKey});
    BattleFrame();
  }
  // Frames without keys until the battle is in the state; false after nMax frames.
  bool RunTo(int nState, int nMax = 3000) {
    for (int i = 0; i < nMax && m_pBattle->m_nState != nState; ++i) BattleFrame();
    return m_pBattle->m_nState == nState;
  }
  // The back buffer as a picture of the test's output folder.
  void Shot(const char* lpName) {
    if (m_strShots.empty()) m_strShots = guikit::MakeTempDir("battle");
    PIXELS screen = ReadPixels(&g_BackBufferSD);
    ddtest::WritePng(m_strShots + "\\" + lpName, 640, 480, [&](int x, int y) { return screen.At(x, y) | 0xFF000000; });
  }
  std::unique_ptr<cBattleScene> m_pBattle;
  std::string m_strShots;
};

// The attacking side is stored; a map battle keeps its terrain, a training takes
// the chosen entry of its list or, for entry 0, one of the others; a list
// without others gives terrain 0.
TEST(BattleTerrainTest, PickBattleTerrainByKindAndChoice) {
  cBattleRequest saved = g_BattleRequest;
  VECTOR_CLASS<int> lands;
  for (int n : {0, 5, 7}) lands.PushBack(n);
  VECTOR_CLASS<int> lonely;
  lonely.PushBack(0);
  struct Case {
    int nKind;
    VECTOR_CLASS<int>* lpList;
    int nChoice;
    std::set<int> terrains;
  } cases[] = {{BATTLE_KIND_MAP, &lands, 2, {3}},
               {BATTLE_KIND_TRAINING, &lands, 2, {7}},
               {BATTLE_KIND_TRAINING, &lands, 0, {5, 7}},
               {BATTLE_KIND_TRAINING, &lonely, 0, {0}},
               {BATTLE_KIND_TRAINING, nullptr, 0, {3}}};
  for (const Case& c : cases)
    for (int i = 0; i < 20; ++i) {
      g_BattleRequest = cBattleRequest();
      g_BattleRequest.m_nKind = c.nKind;
      g_BattleRequest.m_pTrainingTerrains = c.lpList;
      g_BattleRequest.m_nTrainingTerrain = c.nChoice;
      g_BattleRequest.m_nTerrain = 3;
      PickBattleTerrain(i % 2);
      EXPECT_EQ(i % 2, g_BattleRequest.m_bAllyAttacks);
      EXPECT_EQ(1u, c.terrains.count(g_BattleRequest.m_nTerrain)) << c.nKind << " " << c.nChoice;
    }
  g_BattleRequest = saved;
}

// Pixels of the screen where the drawing with the picture differs from the
// drawing without it, inside the rectangle.
int CountChanged(const PIXELS& a, const PIXELS& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += a.Rgb(x, y) != b.Rgb(x, y);
  return n;
}

TEST_F(BattleTest, AttackOnAGoblinShowsItsDigitsAndTheMapResumes) {
  cChara* lpAlly = &g_Members[kLeader];
  cChara* lpEnemy = EnterMapBattle();
  ASSERT_TRUE(lpEnemy);
  cMapScene& scene = *m_pScene;
  int ex = lpEnemy->m_nMapState[MAPSTATE_X], ey = lpEnemy->m_nMapState[MAPSTATE_Y];

  lpEnemy->m_Param[0].m_nValue = 1;  // the first hit ends the fight
  int nExp = lpAlly->m_nExp, nLevel = lpAlly->m_nLevel;
  m_pBattle = std::make_unique<cBattleScene>();
  cBattleScene& battle = *m_pBattle;
  ASSERT_TRUE(RunTo(BATTLE_STATE_COMMAND));
  BattleFrame();
  Shot("menu.png");
  PIXELS menu = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(64, battle.m_Layout.UnitLeft.x);
  EXPECT_EQ(192, battle.m_Layout.UnitLeft.y);
  EXPECT_EQ(480, battle.m_Layout.UnitRight.x);
  EXPECT_EQ(192, battle.m_Layout.UnitRight.y);
  for (cBattleChara* u : {&battle.m_AllyUnit, &battle.m_EnemyUnit}) {
    double s = g_ClassList[u->m_nClass].m_nZoom / 100.0;
    int x = u->m_nSide ? 480 : 64;
    EXPECT_EQ((int)(x + 48 - 24 * s + (u->m_nSide ? -8 : 8) * s), u->m_rcPicture.left) << u->m_nSide;
    EXPECT_EQ(192 + 96, u->m_rcPicture.bottom) << "standing on y + 96";
  }
  EXPECT_EQ(160, g_Cursor.m_lpTop->m_nX) << "the command menu of the ally-side unit";
  EXPECT_EQ(224, g_Cursor.m_lpTop->m_nY);

  // The same scene without the menu, then without the units and windows.
  battle.Draw();
  PIXELS plain = ReadPixels(&g_BackBufferSD);
  EXPECT_GT(CountChanged(menu, plain, 160, 224, 230, 280), 200) << "the command window at (160, 224)";
  EXPECT_EQ(0, CountChanged(menu, plain, 0, 0, 150, 220)) << "nothing else";
  for (int x : {4, 316, 324, 636}) {
    EXPECT_EQ(ddtest::kSkin & 0xFFFFFF, plain.Rgb(x, 476)) << "info windows at (2, 318) and (322, 318): " << x;
    EXPECT_NE(ddtest::kSkin & 0xFFFFFF, plain.Rgb(x, 314)) << x;
  }
  EXPECT_NE(ddtest::kSkin & 0xFFFFFF, plain.Rgb(320, 476)) << "between the windows";
  // The info windows' and the command menu's texts are glyphs of the sample's face.
  auto Part = [](const PIXELS& px, const RECT& rc) {
    std::vector<DWORD> v;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) v.push_back(px.Rgb(x, y));
    return v;
  };
  EXPECT_TRUE(gamedrive::ShowsGlyphs(Part(plain, {2, 318, 638, 476}), 636, 158)) << "the info windows";
  EXPECT_TRUE(gamedrive::ShowsGlyphs(Part(menu, {160, 224, 240, 272}), 80, 48, 20)) << "the command menu";
  battle.m_AllyUnit.m_nDefeated = battle.m_EnemyUnit.m_nDefeated = BATTLE_DEFEAT_SHOWN;
  battle.Draw();
  PIXELS empty = ReadPixels(&g_BackBufferSD);
  battle.m_AllyUnit.m_nDefeated = battle.m_EnemyUnit.m_nDefeated = BATTLE_ALIVE;
  for (cBattleChara* u : {&battle.m_AllyUnit, &battle.m_EnemyUnit}) {
    const RECT& rc = u->m_rcPicture;
    EXPECT_GT(CountChanged(plain, empty, rc.left, rc.top, rc.right, rc.bottom), 100) << u->m_nSide;
  }

  // Attack until the goblin falls; the digits show the damage dealt.
  int nDigitsSeen = 0;
  for (int nTurn = 0; nTurn < 20 && battle.m_nState != BATTLE_STATE_RESULT; ++nTurn) {
    if (battle.m_nState == BATTLE_STATE_COMMAND) {
      BattlePress('Z');
      EXPECT_EQ(BATTLE_STATE_ATTACK, battle.m_nState);
      BattlePress('Z');
      EXPECT_EQ(BATTLE_STATE_NAME, battle.m_nState);
    }
    for (int i = 0; i < 3000 && battle.m_nState != BATTLE_STATE_COMMAND && battle.m_nState != BATTLE_STATE_RESULT;
         ++i) {
      BattleFrame();
      cBattleNumbers& n = battle.m_EnemyUnit.m_Numbers;
      if (battle.m_nState != BATTLE_STATE_NUMBERS || !n.m_bShown || n.m_nHitKind != BATTLE_HIT ||
          n.m_nOffsets[0] != 0 || battle.m_EnemyUnit.m_nBlink > 0 || nDigitsSeen)
        continue;
      Shot("digits.png");
      PIXELS screen = ReadPixels(&g_BackBufferSD);
      PIXELS sheet = ReadPixels(&g_Surfaces[61]);
      const cBattleChara& u = battle.m_EnemyUnit;
      for (int d = 0; d < n.m_nDigitCount; ++d) {
        int x = u.CenterX() - n.m_nDigitCount * 8 + (n.m_nDigitCount - 1 - d) * 16, y = u.m_rcBody.bottom - 32;
        for (int py = 0; py < 32; ++py)
          for (int px = 0; px < 16; ++px) {
            DWORD dw = sheet.At(n.m_nDigits[d] * 16 + px, 32 + py);
            if (dw >> 24 == 0xFF) {
              EXPECT_EQ(dw & 0xFFFFFF, screen.Rgb(x + px, y + py)) << d << " " << px << "," << py;
            }
          }
      }
      ++nDigitsSeen;
    }
  }
  ASSERT_EQ(BATTLE_STATE_RESULT, battle.m_nState);
  EXPECT_EQ(1, nDigitsSeen);
  EXPECT_EQ(BATTLE_DEFEAT_SHOWN, battle.m_EnemyUnit.m_nDefeated);
  BattleFrame();
  Shot("result.png");
  ASSERT_GE(battle.m_Results.Size(), 1);
  EXPECT_EQ("ゴブリン" + MapMessage(52), battle.m_Results.m_vItems[0]);
  int nHp = battle.m_AllyUnit.m_Param[0].m_nValue;
  for (int i = 0; i < 10 && battle.m_nState == BATTLE_STATE_RESULT; ++i) {
    BattleFrame();
    EXPECT_EQ(BATTLE_STATE_RESULT, battle.m_nState) << "each page waits for decide";
    BattlePress('Z');
  }
  EXPECT_EQ(BATTLE_STATE_FADEOUT, battle.m_nState);
  for (int i = 0; i < 200 && g_SceneManager.m_nCurrent == SCENE_BATTLE; ++i) BattleFrame();
  EXPECT_EQ(SCENE_MAP, g_SceneManager.m_nCurrent);
  EXPECT_EQ(-1, battle.m_nState) << "a kept battle starts anew";

  for (int i = 0; i < 200 && scene.m_nState == MAP_STATE_FADEIN; ++i) Frame();
  EXPECT_EQ(MAP_STATE_END_ACTION, scene.m_nState);
  Frame();
  EXPECT_EQ(MAP_STATE_ALLY_PHASE, scene.m_nState) << "through the end of the action";
  EXPECT_EQ(1, lpAlly->m_nMapState[MAPSTATE_ACTED]);
  EXPECT_EQ(nHp, lpAlly->m_Param[0].m_nValue) << "HP written back";
  EXPECT_TRUE(lpAlly->m_nExp > nExp || lpAlly->m_nLevel > nLevel) << "experience paid";
  ASSERT_GE(battle.m_Results.Size(), 2);
  EXPECT_EQ(0u, battle.m_Results.m_vItems[1].find(g_System.m_vParamInfo[10].m_strName + " + "));
  EXPECT_EQ(nullptr, scene.UnitAt(ex, ey)) << "the defeated goblin is gone";
  EXPECT_NE(0, lpEnemy->m_nMapState[MAPSTATE_DEAD]);
}

// Bouts between the leader and the second member, who falls to one hit: the
// attacking side changes every bout, and the second won bout ends the training.
// Two levels at once teach the leader the skill of level 5: the level-up page
// names it and stands above the terrain window and the units' info windows.
TEST_F(BattleTest, LevelUpNamesTheLearnedSkillAboveTheTerrainAndInfoWindows) {
  cChara* lpAlly = &g_Members[kLeader];
  std::string strSkill;
  for (const cLearnSkill& l : lpAlly->m_LearnSkills)
    if (l.m_nLevel == lpAlly->m_nLevel + 2) strSkill = g_SkillLists[l.m_nSkillType].m_Skills[l.m_nSkill].m_strName;
  ASSERT_FALSE(strSkill.empty()) << "the leader learns a skill two levels up";
  lpAlly->m_nExp = 199;
  cChara* lpEnemy = EnterMapBattle();
  ASSERT_TRUE(lpEnemy);
  lpEnemy->m_Param[0].m_nValue = 1;
  m_pBattle = std::make_unique<cBattleScene>();
  cBattleScene& battle = *m_pBattle;
  for (int nTurn = 0; nTurn < 20 && battle.m_nState != BATTLE_STATE_RESULT; ++nTurn) {
    if (battle.m_nState == BATTLE_STATE_COMMAND) {
      BattlePress('Z');
      BattlePress('Z');
    }
    for (int i = 0; i < 3000 && battle.m_nState != BATTLE_STATE_COMMAND && battle.m_nState != BATTLE_STATE_RESULT; ++i)
      BattleFrame();
  }
  ASSERT_EQ(BATTLE_STATE_RESULT, battle.m_nState);
  bool bSeen = false;
  for (int i = 0; i < 10 && battle.m_nState == BATTLE_STATE_RESULT; ++i) {
    BattleFrame();
    const std::string& strPage = battle.m_Results.Current();
    if (strPage.find(MapMessage(54)) != std::string::npos) {
      bSeen = true;
      EXPECT_NE(std::string::npos, strPage.find(MapMessage(54) + "\n" + strSkill)) << strPage;
      Shot("levelup.png");
      PIXELS page = ReadPixels(&g_BackBufferSD);
      battle.Draw();
      PIXELS plain = ReadPixels(&g_BackBufferSD);
      // Below the top of the terrain window or of the info windows (the higher one)
      // nothing differs from the scene without the page.
      int nBottom = std::min(battle.m_Layout.TerrainWindow.y, BATTLE_INFO_Y) - 1;
      EXPECT_EQ(0, CountChanged(page, plain, 4, nBottom, 316, 478) + CountChanged(page, plain, 324, nBottom, 636, 478))
          << "the terrain and info windows stay clear";
      EXPECT_GT(CountChanged(page, plain, 0, 0, 640, nBottom), 1000) << "the page is drawn";
      std::vector<DWORD> text;  // inside the page's window
      for (int y = nBottom - 180; y < nBottom - 8; ++y)
        for (int x = 240; x < 400; ++x) text.push_back(page.Rgb(x, y));
      EXPECT_TRUE(gamedrive::ShowsGlyphs(text, 160, 172));
    }
    BattlePress('Z');
  }
  EXPECT_TRUE(bSeen) << "a level-up page";
}

TEST_F(BattleTest, TrainingPlaysBoutsUntilOneSideHasWonTwice) {
  cChara& a = g_Members[kLeader];
  cChara& b = g_Members[kSecond];
  b.m_Param[0].m_nBase = b.m_Param[0].m_nValue = 1;
  b.m_Param[1].m_nValue = 0;
  VECTOR_CLASS<int> lands;
  lands.PushBack(0);
  lands.PushBack(1);
  g_BattleRequest.SetTrainingAllyVsAlly(&g_Members[kLeader], &g_Members[kSecond]);
  g_BattleRequest.m_pTrainingTerrains = &lands;
  g_BattleRequest.m_nTrainingTerrain = 1;
  g_BattleRequest.m_nBoutsToWin = 2;
  g_BattleRequest.m_nAllyBouts = g_BattleRequest.m_nEnemyBouts = 0;
  PickBattleTerrain(1);
  EXPECT_EQ(1, g_BattleRequest.m_nTerrain) << "the chosen entry of the training list";
  g_SceneManager.m_nCurrent = SCENE_BATTLE;
  g_SceneManager.m_bRebuildNext = 0;

  std::string strLast;
  std::vector<int> attacks;
  for (int nBout = 0; nBout < 12 && g_SceneManager.m_nCurrent == SCENE_BATTLE; ++nBout) {
    m_pBattle = std::make_unique<cBattleScene>();
    cBattleScene& battle = *m_pBattle;
    for (int i = 0; i < 20000 && battle.m_nState != BATTLE_STATE_RESULT; ++i) {
      if (i == 0) BattleFrame();
      if (attacks.size() == (size_t)nBout) attacks.push_back(battle.m_AllyUnit.m_bAttacking);
      if (battle.m_nState == BATTLE_STATE_COMMAND || battle.m_nState == BATTLE_STATE_ATTACK)
        BattlePress('Z');
      else
        BattleFrame();
    }
    ASSERT_EQ(BATTLE_STATE_RESULT, battle.m_nState);
    if (nBout == 0) {
      BattleFrame();
      Shot("training.png");
    }
    strLast = battle.m_Results.Size() ? battle.m_Results.m_vItems.m_v.back() : "";
    for (int i = 0; i < 10 && battle.m_nState == BATTLE_STATE_RESULT; ++i) BattlePress('Z');
    for (int i = 0; i < 200 && battle.m_nState == BATTLE_STATE_FADEOUT; ++i) BattleFrame();
    if (g_SceneManager.m_nCurrent == SCENE_BATTLE) {
      EXPECT_EQ(1, g_SceneManager.m_bRebuildNext) << "a fresh scene for the next bout";
      g_SceneManager.m_bRebuildNext = 0;
    }
  }
  EXPECT_EQ(SCENE_READY, g_SceneManager.m_nCurrent) << "back to the preparation";
  ASSERT_GE(attacks.size(), 2u);
  for (size_t i = 1; i < attacks.size(); ++i) EXPECT_NE(attacks[i - 1], attacks[i]) << "bout " << i;
  const cBattleRequest& r = g_BattleRequest;
  EXPECT_EQ(2, std::max(r.m_nAllyBouts, r.m_nEnemyBouts));
  std::string strWinner = r.m_nAllyBouts == 2 ? a.m_strName : b.m_strName;
  EXPECT_EQ(std::to_string(r.m_nAllyBouts) + " - " + std::to_string(r.m_nEnemyBouts) + " " + strWinner + MapMessage(27),
            strLast);
  EXPECT_EQ(a.m_Param[0].m_nBase, a.m_Param[0].m_nValue) << "both recovered";
  EXPECT_EQ(1, b.m_Param[0].m_nValue);
}

// The fourth button quits a training bout at once; both characters recover.
TEST_F(BattleTest, TrainingQuitsWithTheFourthButton) {
  cChara& a = g_Members[kLeader];
  cChara& b = g_Members[kSecond];
  a.m_Param[0].m_nValue = 3;
  a.m_Param[1].m_nValue = 0;
  b.m_Param[0].m_nValue = 4;
  RequestTraining();
  m_pBattle = std::make_unique<cBattleScene>();
  cBattleScene& battle = *m_pBattle;
  for (int i = 0; i < 30; ++i) BattleFrame();
  BattlePress('V');
  EXPECT_EQ(BATTLE_STATE_FADEOUT, battle.m_nState);
  EXPECT_EQ(1, battle.m_bTrainingQuit);
  for (int i = 0; i < 200 && g_SceneManager.m_nCurrent == SCENE_BATTLE; ++i) BattleFrame();
  EXPECT_EQ(SCENE_READY, g_SceneManager.m_nCurrent);
  for (cChara* c : {&a, &b}) {
    EXPECT_EQ(c->m_Param[0].m_nBase, c->m_Param[0].m_nValue) << c->m_strName;
    EXPECT_EQ(c->m_Param[1].m_nBase, c->m_Param[1].m_nValue) << c->m_strName;
  }
}

// A map battle whose time runs out before anybody acts: no defeat line, both
// units stay on the map, the ally has acted.
TEST_F(BattleTest, MapBattleEndingByTimeReturnsWithBothUnits) {
  g_System.m_nTurnSwitchMode = 0;
  g_System.m_nBattleTime = 2;
  cChara* lpAlly = &g_Members[kLeader];
  cChara* lpEnemy = EnterMapBattle();
  ASSERT_TRUE(lpEnemy);
  cMapScene& scene = *m_pScene;
  int ex = lpEnemy->m_nMapState[MAPSTATE_X], ey = lpEnemy->m_nMapState[MAPSTATE_Y];
  m_pBattle = std::make_unique<cBattleScene>();
  cBattleScene& battle = *m_pBattle;
  ASSERT_TRUE(RunTo(BATTLE_STATE_RESULT));
  EXPECT_EQ(BATTLE_ALIVE, battle.m_AllyUnit.m_nDefeated);
  EXPECT_EQ(BATTLE_ALIVE, battle.m_EnemyUnit.m_nDefeated);
  for (const std::string& str : battle.m_Results.m_vItems) {
    EXPECT_EQ(std::string::npos, str.find(MapMessage(52))) << str;
    EXPECT_EQ(std::string::npos, str.find(MapMessage(53))) << str;
  }
  for (int i = 0; i < 10 && battle.m_nState == BATTLE_STATE_RESULT; ++i) BattlePress('Z');
  for (int i = 0; i < 200 && g_SceneManager.m_nCurrent == SCENE_BATTLE; ++i) BattleFrame();
  EXPECT_EQ(SCENE_MAP, g_SceneManager.m_nCurrent);
  for (int i = 0; i < 200 && scene.m_nState != MAP_STATE_ALLY_PHASE; ++i) Frame();
  EXPECT_EQ(lpEnemy, scene.UnitAt(ex, ey));
  EXPECT_EQ(1, lpAlly->m_nMapState[MAPSTATE_ACTED]);
}

// A normal attack's effect is drawn over the opponent's picture while the state
// waits for it to end; then the action is executed. A hue shift draws from a
// shifted copy of the sheet: the same frame in other colours.
TEST_F(BattleTest, AttackEffectPlaysOverTheOpponentWithItsColourShift) {
  RequestTraining();
  std::vector<PIXELS> firsts;
  for (int nHue : {0, 120}) {
    srand(7);
    m_pBattle = std::make_unique<cBattleScene>();
    cBattleScene& battle = *m_pBattle;
    ASSERT_TRUE(RunTo(BATTLE_STATE_COMMAND));
    cBattleChara* lpTarget = battle.m_pOpponent;
    const_cast<cSkill&>(DefaultAttackSkill(battle.m_pActor->m_nClass)).m_sHue = (short)nHue;
    BattlePress('Z');
    BattlePress('Z');
    ASSERT_TRUE(RunTo(BATTLE_STATE_EFFECT));
    EXPECT_EQ(nHue ? &battle.m_EffectWork : &g_Surfaces[52], battle.m_Effect.m_pSheet) << nHue;
    int nDrawn = 0, nFrames = 0;
    for (; nFrames < 600 && battle.m_nState == BATTLE_STATE_EFFECT; ++nFrames) {
      BattleFrame();
      if (battle.m_nState != BATTLE_STATE_EFFECT) break;
      PIXELS with = ReadPixels(&g_BackBufferSD);
      if (nDrawn == 1 && nHue == 0) Shot("effect.png");
      battle.Draw();
      PIXELS without = ReadPixels(&g_BackBufferSD);
      const RECT& rc = lpTarget->m_rcPicture;
      if (CountChanged(with, without, rc.left, rc.top, rc.right, rc.bottom) > 0 && ++nDrawn == 1)
        firsts.push_back(with);
    }
    EXPECT_GT(nDrawn, 2) << "the effect over " << nFrames << " frames";
    EXPECT_EQ(BATTLE_STATE_NUMBERS, battle.m_nState);
  }
  ASSERT_EQ(2u, firsts.size());
  EXPECT_GT(CountChanged(firsts[0], firsts[1], 0, 0, 640, 316), 0) << "other colours";
}

// A player's unit: "スキル" opens its skill window at (148, 104) with its SP and
// cancel returns to the commands; a quick already used this turn is refused.
TEST_F(BattleTest, SkillWindowOpensAndASecondQuickIsRefused) {
  RequestTraining();
  m_pBattle = std::make_unique<cBattleScene>();
  cBattleScene& battle = *m_pBattle;
  ASSERT_TRUE(RunTo(BATTLE_STATE_COMMAND));
  BattlePress(VK_DOWN);
  BattlePress('Z');
  ASSERT_EQ(BATTLE_STATE_SKILL, battle.m_nState);
  ASSERT_EQ(1, battle.m_nSubState) << "a skill list to choose from";
  BattleFrame();
  Shot("skills.png");
  PIXELS menu = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(148, g_Cursor.m_lpTop->m_nX);
  EXPECT_EQ(104 + 16, g_Cursor.m_lpTop->m_nY) << "the first skill row";
  battle.Draw();
  PIXELS plain = ReadPixels(&g_BackBufferSD);
  EXPECT_GT(CountChanged(menu, plain, 148, 104, 148 + 208, 120), 100) << "the SP line";
  BattlePress('X');
  EXPECT_EQ(BATTLE_STATE_COMMAND, battle.m_nState);
  EXPECT_EQ(SE_CANCEL, LastSound());

  battle.m_pActor->m_bQuickUsed = 1;
  BattlePress(VK_DOWN);
  BattlePress('Z');
  EXPECT_EQ(BATTLE_STATE_COMMAND, battle.m_nState);
  EXPECT_EQ(SE_REFUSED, LastSound());
}

// The stock command lists the party's stock of the first list used in battle with
// the chosen entry's description in a window at (16, 80) above it.
TEST_F(BattleTest, StockChoiceShowsTheChosenEntrysDescription) {
  int nList = 0;
  ASSERT_TRUE(SkillListFirstWith(&nList, 0, SKILL_SCENE_BATTLE_STOCK));
  int nSkill = 1;
  while (nSkill < g_SkillLists[nList].m_Skills.Size() && g_SkillLists[nList].m_Skills[nSkill].m_strHelp.empty()) ++nSkill;
  ASSERT_LT(nSkill, g_SkillLists[nList].m_Skills.Size()) << "a skill with a description";
  for (VECTOR_CLASS<cHasSkill>& v : g_Party.m_Stock)
    for (cHasSkill& e : v) e = cHasSkill();
  ASSERT_TRUE(g_Party.AddStock(nList, nSkill, 2));
  RequestTraining();
  m_pBattle = std::make_unique<cBattleScene>();
  cBattleScene& battle = *m_pBattle;
  ASSERT_TRUE(RunTo(BATTLE_STATE_COMMAND));
  for (int i = 0; i < 3; ++i) BattlePress(VK_DOWN);
  BattlePress('Z');
  ASSERT_EQ(BATTLE_STATE_STOCK, battle.m_nState);
  ASSERT_EQ(1, battle.m_nSubState);
  BattleFrame();
  Shot("stock.png");
  PIXELS menu = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(104 + 16, g_Cursor.m_lpTop->m_nY) << "the first stock row";
  battle.Draw();
  PIXELS plain = ReadPixels(&g_BackBufferSD);
  EXPECT_GT(CountChanged(menu, plain, 16, 80, 624, 96), 300) << "the description's window and text";
  EXPECT_EQ(ddtest::kSkin & 0xFFFFFF, menu.Rgb(620, 82)) << "a window 608 wide";
  EXPECT_GT(CountChanged(menu, plain, 24, 82, 200, 94), 20) << "its text";
}

// The leader fells a goblin of 1 HP on the map: with the system's act-again option
// it may act once more (its acted flag cleared), without it it has acted.
TEST_F(BattleTest, AFelledEnemyLetsTheAllyActAgainOnlyWithTheOption) {
  for (int bAgain : {0, 1}) {
    SCOPED_TRACE(bAgain);
    LoadSample();
    BuildMembers();
    g_System.m_bActAgainAfterKill = bAgain;
    cChara* lpAlly = &g_Members[kLeader];
    cChara* lpEnemy = EnterMapBattle();
    ASSERT_TRUE(lpEnemy);
    cMapScene& scene = *m_pScene;
    lpEnemy->m_Param[0].m_nValue = 1;
    m_pBattle = std::make_unique<cBattleScene>();
    cBattleScene& battle = *m_pBattle;
    for (int i = 0; i < 6000 && g_SceneManager.m_nCurrent == SCENE_BATTLE; ++i)
      BattleFrame(i % 2 ? std::set<int>{} : std::set<int>{'Z'});
    ASSERT_EQ(SCENE_MAP, g_SceneManager.m_nCurrent);
    EXPECT_EQ(BATTLE_DEFEAT_SHOWN, battle.m_EnemyUnit.m_nDefeated);
    for (int i = 0; i < 200 && scene.m_nState != MAP_STATE_ALLY_PHASE; ++i) Frame();
    ASSERT_EQ(MAP_STATE_ALLY_PHASE, scene.m_nState);
    EXPECT_NE(0, lpEnemy->m_nMapState[MAPSTATE_DEAD]);
    EXPECT_EQ(bAgain ? 0 : 1, lpAlly->m_nMapState[MAPSTATE_ACTED]);
    EXPECT_EQ(0, scene.m_bActAgain) << "used up";
    m_pBattle.reset();
  }
}

// In auto battle mode both units choose by themselves and one window holds both
// units' lines.
TEST_F(BattleTest, AutoBattleNeverOpensTheCommands) {
  g_System.m_nBattleCommandMode = 1;
  g_System.m_bShowPrediction = 1;
  BuildMembers();
  RequestTraining();
  m_pBattle = std::make_unique<cBattleScene>();
  cBattleScene& battle = *m_pBattle;
  int nAuto = 0;
  for (int i = 0; i < 3000 && battle.m_nState != BATTLE_STATE_RESULT; ++i) {
    BattleFrame();
    ASSERT_NE(BATTLE_STATE_COMMAND, battle.m_nState);
    nAuto += battle.m_nState == BATTLE_STATE_NAME && battle.m_nSubState == 0;
  }
  EXPECT_GT(nAuto, 0);
  PIXELS screen = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(ddtest::kSkin & 0xFFFFFF, screen.Rgb(320, 476)) << "one window for both";
}

// In auto battle mode the map's attack target shows the prediction of both
// sides at y 300: the attacker's window in the left half, the defender's in the
// right; with the prediction window off nothing.
TEST_F(BattleTest, MapPreviewShowsBothSidesInAutoMode) {
  g_System.m_nBattleCommandMode = 1;
  g_System.m_bShowPrediction = 1;
  g_System.m_vPredictionItem.SetAll(1);
  BuildMembers();
  cMapScene& scene = StartAllyPhase();
  cChara* lpAlly = &g_Members[kLeader];
  cChara* lpEnemy = Aim(lpAlly);
  ASSERT_TRUE(lpEnemy);
  ASSERT_EQ(12, scene.m_nState) << "choosing the target";
  Frame();
  Shot("preview.png");
  PIXELS shown = ReadPixels(&g_BackBufferSD);
  g_System.m_bShowPrediction = 0;
  Frame();
  PIXELS hidden = ReadPixels(&g_BackBufferSD);
  const int nBottom = 300 + 8 * 16 - 8;  // four lines and the four items
  for (int x : {70, 250, 390, 570}) {
    EXPECT_EQ(ddtest::kSkin & 0xFFFFFF, shown.Rgb(x, nBottom)) << x;
    EXPECT_NE(shown.Rgb(x, nBottom), hidden.Rgb(x, nBottom)) << x;
  }
  EXPECT_GT(CountChanged(shown, hidden, 64, 300, 256, 316), 20) << "the attacker's arrow";
  EXPECT_GT(CountChanged(shown, hidden, 384, 316, 576, 332), 20) << "the defender's name";
}

}  // namespace
