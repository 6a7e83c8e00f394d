// The default project, built through the model's own records and save code: the
// database tables, the world map, three stages, the palettes, the start event, the
// common-variable names, a random-name list, System.ini and the editor settings.
// The media that these files name are drawn by make_media.py.
//
// Records normalise themselves against the global tables when they are saved, so
// the tables are filled in dependency order: system settings and database first,
// then terrain, skills, classes, characters, and last the events and stages.
#include "tools/make_sample/sample_project.h"

#include <cstdio>
#include <string>
#include <vector>

#include "model/fontfaces.h"

namespace sample {

int g_bFailed = 0;

void Fail(const char* lpWhat) {
  fprintf(stderr, "project: %s\n", lpWhat);
  g_bFailed = 1;
}

int BoxToStderr(HWND, const char* lpText, const char* lpCaption, UINT) {
  fprintf(stderr, "project: box \"%s\": %s\n", lpCaption ? lpCaption : "", lpText ? lpText : "");
  g_bFailed = 1;
  return IDOK;
}

void Check(int bOk, const char* lpPath) {
  if (!bOk) Fail(lpPath);
}

enum { HP, SP, ATK, DEF, MAG, RES, SKL, REA, AGI };

// ---------------------------------------------------------------------------
// Table rows and their indices

// Party values.
enum { PV_GOLD = 1, PV_DIFFICULTY, PV_FAME };
// Backgrounds.
enum { BK_GRASS = 1, BK_FOREST, BK_CAVE, BK_MENU, BK_CHIPS, BK_NIGHT, BK_SEA };
// Sounds.
enum { SE_SLASH = 1, SE_ARROW, SE_FIRE, SE_ICE, SE_THUNDER, SE_HEAL, SE_MAGIC, SE_HIT };
// Music.
enum { BGM_TITLE = 1, BGM_WORLD, BGM_STAGE, BGM_BATTLE, BGM_CAMP };
// Character animations.
enum { CA_STRIKE = 1, CA_CAST, CA_SHOOT, CA_GUARD, CA_CHEER };
// Effect animations.
enum { EA_NORMAL = 1, EA_SLOW, EA_QUICK };
// Effect pictures (rows of the first effect sheet).
enum { FX_SLASH = 1, FX_THRUST, FX_ARROW, FX_FIRE, FX_ICE, FX_THUNDER, FX_HEAL, FX_POWER, FX_DARK, FX_IMPACT, FX_WIND,
       FX_BLAST };
// Elements.
enum { EL_NONE, EL_FIRE, EL_ICE, EL_THUNDER, EL_HOLY };
// Compatibility types.
enum { CT_HUMAN = 1, CT_BEAST, CT_HOLY, CT_UNDEAD };
// Skill categories of skill type 0.
enum { CAT_SWORD, CAT_SPEAR, CAT_BOW, CAT_MAGIC, CAT_THUNDER, CAT_HEAL, CAT_BODY, CAT_COUNT };
// Skills of skill type 0.
enum { SK_SLASH = 1, SK_THRUST, SK_SHOOT, SK_FIRE, SK_THUNDER, SK_HEAL, SK_POWER, SK_BLOW, SK_BITE, SK_BREATH, SK_ICE,
       SK_GUARD };
// Classes; the graphic number of each is its own index.
enum { CL_SWORDSMAN = 1, CL_KNIGHT, CL_ARCHER, CL_MAGE, CL_CLERIC, CL_THIEF, CL_GOBLIN, CL_SLIME, CL_SKELETON,
       CL_WOLF, CL_BAT, CL_DARKKNIGHT, CL_DRAGON, CL_GHOST };
// Allies.
enum { AL_HERO = 1, AL_CLERIC, AL_KNIGHT, AL_ARCHER, AL_MAGE, AL_THIEF };
// Enemies.
enum { EN_GOBLIN = 1, EN_SLIME, EN_SKELETON, EN_WOLF, EN_BAT, EN_DARKKNIGHT, EN_DRAGON, EN_GHOST };
// Terrain rows; the map-chip number of each is its own index.
enum { LD_GRASS, LD_FLOWERS, LD_BUSH, LD_FOREST, LD_DEEPFOREST, LD_HILL, LD_MOUNTAIN, LD_ROCKS, LD_ROAD, LD_SAND,
       LD_SHALLOWS, LD_SEA, LD_BRIDGE, LD_SWAMP, LD_SNOW, LD_ICE, LD_FLOOR, LD_WALL, LD_RAMPART, LD_GATE, LD_HOUSE,
       LD_FORT, LD_BOARDS, LD_CAVE, LD_CARPET, LD_PILLAR, LD_STAIRS, LD_LAVA, LD_COUNT };
// World chips.
enum { WC_PLAINS, WC_FOREST, WC_MOUNTAINS, WC_SEA, WC_ROAD, WC_DESERT, WC_SNOW, WC_BRIDGE, WC_HILLS, WC_SWAMP,
       WC_SHALLOWS, WC_RIVER, WC_COUNT };
// Event graphics.
enum { EG_CHEST = 1, EG_SIGN, EG_FLAG, EG_CRYSTAL, EG_CAMPFIRE, EG_DOOR, EG_CIRCLE, EG_NOTICE, EG_STAIRS,
       EG_VILLAGER };
// Rows of the world-event sheet.
enum { WG_CASTLE, WG_TOWN, WG_CAVE, WG_TOWER, WG_CAMP, WG_SIGN };
// Trigger timings, areas, subjects.
enum { TM_ALLY_ACTION_END = 2, TM_ANY_ACTION_END = 9, TM_LEADER_LOST = 14, TM_STAGE_START = 21 };
enum { AREA_NONE, AREA_MAP, AREA_HERE, AREA_GROUP };
enum { WHO_ANY, WHO_ALLY, WHO_ENEMY };
enum { PRESENT, ABSENT };

// ---------------------------------------------------------------------------
// System settings

void BuildSystem() {
  cSystem& s = g_System;
  s.InitDefault();
  s.m_strGameName = "スカーンホルト戦記";

  // Modest random growth on top of the class curves.
  s.m_nRandGrowthMin = 4;
  s.m_nRandGrowthMax = 12;
  s.m_nRandGrowthUnit = 1;
  for (double& d : s.m_dStatRate) d = 1.0;
  s.m_dStatRate[HP] = 3.0;
  s.m_dStatRate[SP] = 2.0;

  s.m_nExBase = 20;
  s.m_dExLevelRate = 5.0;
  s.m_dExFinishRate = 2.0;
  s.m_nExMin = 5;
  s.m_nExMax = 100;
  s.m_nMoneyPtVal = PV_GOLD;
  s.m_nHirePtVal = PV_GOLD;
  s.m_nHireCost = 100;
  s.m_nHireCostPerLevel = 50;
  s.m_bReviveAfterClear = 0;
  s.m_nRevivePtVal = PV_GOLD;
  s.m_nReviveCost = 50;
  s.m_nReviveCostPerLevel = 20;
  s.m_nReleasePtVal = PV_GOLD;
  s.m_nReleasePrice = 20;
  s.m_nReleasePricePerLevel = 10;
  s.m_nSkillSellPercent = 50;
  s.m_nScoutPtVal = PV_FAME;
  s.m_nDifficultyPtVal = PV_DIFFICULTY;

  // The default face: the one with Japanese glyphs wherever the game runs.
  s.m_nFont = FONT_NAME_DEFAULT;
  s.m_nWindowHue = 0;
  s.m_nWindowBrightness = 0;
  s.m_nWindowAlpha = 160;  // solid enough that nothing behind a window shows through its text

  const char* const lpSounds[SYSTEM_SOUND_COUNT] = {
      "wave\\Cursor.wav",  "wave\\Decide.wav", "wave\\Cancel.wav",  "wave\\Buzzer.wav",  "wave\\Menu.wav",
      "wave\\Switch.wav",  "wave\\Learn.wav",  "wave\\Equip.wav",   "wave\\Shop.wav",    "wave\\Hire.wav",
      "wave\\Revive.wav",  "wave\\Release.wav", "wave\\Save.wav",   "wave\\Message.wav", "wave\\Damage.wav",
      "wave\\Critical.wav", "wave\\Heal.wav",  "wave\\Clear.wav"};
  s.m_vSoundEffect.Resize(SYSTEM_SOUND_COUNT);
  for (int i = 0; i < SYSTEM_SOUND_COUNT; ++i) s.m_vSoundEffect[i] = lpSounds[i];
  const int nBgm[SYSTEM_BGM_COUNT] = {BGM_TITLE, BGM_WORLD, BGM_STAGE, BGM_BATTLE, BGM_CAMP};
  for (int i = 0; i < SYSTEM_BGM_COUNT; ++i) s.m_vBgm[i] = nBgm[i];

  s.m_vElem.Clear();
  for (const char* lpName : {"無", "炎", "氷", "雷", "聖"}) {
    cElem e;
    e.m_strName = lpName;
    s.m_vElem.PushBack(e);
  }
  s.m_nReadyBack = BK_MENU;
}

// ---------------------------------------------------------------------------
// Database tables

cCharaAnim Frame(int nCell, int nTime, int bEffect = 0, int nMoveX = 0, int bInstant = 0) {
  cCharaAnim f;
  f.m_nCell = nCell;
  f.m_nTime = nTime;
  f.m_bEffectStart = bEffect;
  f.m_nMoveX = nMoveX;
  f.m_bInstantMove = bInstant;
  return f;
}

void BuildDatabase() {
  cDatabase& db = g_Database;
  db.InitDefault();

  // Compatibility types: row 0 is the reserved "none".
  db.m_CompatiTypes.Resize(5);
  const char* const lpTypes[] = {"", "人間", "獣", "聖", "不死"};
  for (int i = 0; i < 5; ++i) db.m_CompatiTypes[i].m_strName = lpTypes[i];
  auto AddInfl = [&](int nType, int nVersus, int nKind, int nOp, int nValue) {
    cInfl f;
    f.m_nVersusType = nVersus;
    f.m_nKind = nKind;
    f.m_nOperator = nOp;
    f.m_nValue = nValue;
    db.m_CompatiTypes[nType].m_Infls.PushBack(f);
  };
  AddInfl(CT_HUMAN, CT_BEAST, 0, 1, 10);    // hit rate + 10 against beasts
  AddInfl(CT_HOLY, CT_UNDEAD, 2, 6, 200);   // double damage against the undead
  AddInfl(CT_UNDEAD, CT_HOLY, 2, 6, 50);
  AddInfl(CT_BEAST, CT_HUMAN, 1, 1, 5);     // critical rate + 5 against people

  // Party values and the common variables that hold them.
  db.m_PartyVals.Resize(4);
  auto SetPtVal = [&](int n, const char* lpName, const char* lpUnit, int nVar, int nMax, int bStatus, int bSave) {
    cPtVal& v = db.m_PartyVals[n];
    v.m_strName = lpName;
    v.m_strUnit = lpUnit;
    v.m_nCommonVar = nVar;
    v.m_nMin = 0;
    v.m_nMax = nMax;
    v.m_bShowStatus = bStatus;
    v.m_bShowSaveData = bSave;
  };
  SetPtVal(PV_GOLD, "ゴールド", "G", 1, 999999, 1, 1);
  SetPtVal(PV_DIFFICULTY, "難易度", "", 2, 5, 0, 0);
  SetPtVal(PV_FAME, "名声", "", 3, 9999, 1, 0);

  // Character animations: cells of the character sheets (0 stand, 2 step,
  // 3 wind up, 4 strike, 5 cast, 7 guard, 9 cheer).
  db.m_CharaAnims.Resize(6);
  auto SetAnim = [&](int n, const char* lpName, std::initializer_list<cCharaAnim> frames) {
    cCharaAnimPat& a = db.m_CharaAnims[n];
    a.m_strName = lpName;
    a.m_nPreviewGraphic = 1;
    a.m_Frames.Clear();
    for (const cCharaAnim& f : frames) a.m_Frames.PushBack(f);
  };
  SetAnim(CA_STRIKE, "攻撃",
          {Frame(2, 6, 0, 24), Frame(3, 8), Frame(4, 6, 1), Frame(4, 14), Frame(2, 6, 0, -24), Frame(0, 1)});
  SetAnim(CA_CAST, "魔法", {Frame(5, 12), Frame(5, 18, 1), Frame(5, 12), Frame(0, 1)});
  SetAnim(CA_SHOOT, "射撃", {Frame(3, 10), Frame(4, 4, 1), Frame(4, 16), Frame(0, 1)});
  SetAnim(CA_GUARD, "防御", {Frame(7, 8, 1), Frame(7, 30), Frame(0, 1)});
  SetAnim(CA_CHEER, "勝利", {Frame(9, 40, 1), Frame(0, 1)});

  // Effect animations: the eight cells of an effect row.
  db.m_EffectAnims.Resize(4);
  auto SetEffect = [&](int n, const char* lpName, int nTime) {
    cEffectAnimPat& a = db.m_EffectAnims[n];
    a.m_strName = lpName;
    a.m_nPreviewGraphic = 1;
    a.m_Frames.Clear();
    for (int c = 0; c < 8; ++c) {
      cEffectAnim f;
      f.m_nCell = c;
      f.m_nTime = nTime;
      a.m_Frames.PushBack(f);
    }
  };
  SetEffect(EA_NORMAL, "標準", 3);
  SetEffect(EA_SLOW, "ゆっくり", 5);
  SetEffect(EA_QUICK, "速い", 2);

  db.m_Pictures.Resize(3);
  db.m_Pictures[1].m_strName = "看板";
  db.m_Pictures[1].m_strPath = "image\\picture\\Sign.png";
  db.m_Pictures[2].m_strName = "紋章";
  db.m_Pictures[2].m_strPath = "image\\picture\\Emblem.png";

  db.m_Backs.Resize(8);
  auto SetBack = [&](int n, const char* lpName, int nType, const char* lpPath, double dX, double dY) {
    cEdBack& b = db.m_Backs[n];
    b.m_strName = lpName;
    b.m_nDisplayType = nType;
    b.m_strPath = lpPath;
    b.m_dScrollX = dX;
    b.m_dScrollY = dY;
  };
  SetBack(BK_GRASS, "草原", 1, "image\\back\\Back_Grass.png", 0.0, 0.0);
  SetBack(BK_FOREST, "森", 1, "image\\back\\Back_Forest.png", 0.0, 0.0);
  SetBack(BK_CAVE, "洞窟", 1, "image\\back\\Back_Cave.png", 0.0, 0.0);
  SetBack(BK_MENU, "メニュー", 1, "image\\back\\Back_Menu.png", 0.5, 0.5);
  SetBack(BK_CHIPS, "マップチップ", 0, "", 0.0, 0.0);
  SetBack(BK_NIGHT, "夜", 2, "", 0.0, 0.0);
  db.m_Backs[BK_NIGHT].m_nTransR = 24;
  db.m_Backs[BK_NIGHT].m_nTransG = 24;
  db.m_Backs[BK_NIGHT].m_nTransB = 40;
  SetBack(BK_SEA, "海", 1, "image\\back\\Back_Sea.png", 0.3, 0.0);

  db.m_Sounds.Resize(9);
  const char* const lpSounds[][2] = {{"", ""},
                                     {"斬撃", "wave\\Slash.wav"},
                                     {"矢", "wave\\Arrow.wav"},
                                     {"炎", "wave\\Fire.wav"},
                                     {"氷", "wave\\Ice.wav"},
                                     {"雷", "wave\\Thunder.wav"},
                                     {"回復", "wave\\Heal.wav"},
                                     {"魔法", "wave\\Magic.wav"},
                                     {"打撃", "wave\\Damage.wav"}};
  for (int i = 1; i < 9; ++i) {
    db.m_Sounds[i].m_strName = lpSounds[i][0];
    db.m_Sounds[i].m_strPath = lpSounds[i][1];
    db.m_Sounds[i].m_bNameFromFile = 0;
  }

  db.m_Bgms.Resize(6);
  const char* const lpBgms[][2] = {{"", ""},
                                   {"タイトル", "bgm\\Title.mid"},
                                   {"ワールド", "bgm\\World.mid"},
                                   {"ステージ", "bgm\\Stage.mid"},
                                   {"戦闘", "bgm\\Battle.mid"},
                                   {"キャンプ", "bgm\\Camp.mid"}};
  for (int i = 1; i < 6; ++i) {
    db.m_Bgms[i].m_strName = lpBgms[i][0];
    db.m_Bgms[i].m_strPath = lpBgms[i][1];
    db.m_Bgms[i].m_bNameFromFile = 0;
  }

  db.m_Helps.Clear();
  auto AddHelp = [&](const char* lpParent, const char* lpHeading, std::initializer_list<const char*> pages) {
    cEdHelp h;
    h.m_strParent = lpParent;
    h.m_strHeading = lpHeading;
    h.m_Texts.Clear();
    for (const char* lpText : pages) {
      cEdHelpText t;
      t.m_strText = lpText;
      h.m_Texts.PushBack(t);
    }
    db.m_Helps.PushBack(h);
  };
  AddHelp("ゲームの流れ", "ゲームの流れ",
          {"ワールドマップでステージを選び、\r\n敵を全て倒すとステージクリアです。\r\n"
           "クリアすると次のステージが現れます。"});
  AddHelp("ゲームの流れ", "編成",
          {"編成画面では仲間の雇用、スキルの\r\n装備、セーブができます。",
           "#P19.ゴールドで仲間を雇えます。\r\n#P21.スキルはショップで買えます。"});
  AddHelp("戦闘", "戦闘",
          {"#P0.攻撃すると戦闘画面になります。\r\n地形によって守備力が変わります。",
           "#P15.回復スキルはマップでも使えます。"});
  AddHelp("戦闘", "地形", {"森や砦は守りに適しています。\r\n海と壁は通れません。"});
}

// ---------------------------------------------------------------------------
// Terrain

void BuildLand() {
  struct LandRow {
    const char* lpName;
    int nCost;
    int bBlocked;
    int nDef;  // defence and reaction bonus in percent
    int nBack;
    const char* lpHelp;
  };
  const LandRow rows[LD_COUNT] = {
      {"草原", 1, 0, 0, BK_GRASS, "見晴らしの良い草原。"},
      {"花畑", 1, 0, 0, BK_GRASS, "花の咲く野原。"},
      {"茂み", 2, 0, 10, BK_GRASS, "背の高い草。少し身を隠せる。"},
      {"森", 2, 0, 20, BK_FOREST, "木々が守ってくれる。"},
      {"深い森", 3, 0, 30, BK_FOREST, "進みにくいが守りは堅い。"},
      {"丘", 2, 0, 10, BK_GRASS, "なだらかな丘。"},
      {"山", 4, 0, 30, BK_GRASS, "険しい山。"},
      {"岩場", 3, 0, 20, BK_GRASS, "岩が転がっている。"},
      {"道", 1, 0, 0, BK_GRASS, "よく踏み固められた道。"},
      {"砂地", 2, 0, 0, BK_GRASS, "足を取られる砂地。"},
      {"浅瀬", 3, 0, -10, BK_GRASS, "膝まで水に浸かる。"},
      {"海", 1, 1, 0, BK_SEA, "船がなければ渡れない。"},
      {"橋", 1, 0, 0, BK_GRASS, "川に架かる木の橋。"},
      {"沼", 3, 0, -10, BK_FOREST, "ぬかるんだ沼地。"},
      {"雪原", 2, 0, 0, BK_GRASS, "一面の雪。"},
      {"氷", 2, 0, -10, BK_GRASS, "滑りやすい氷。"},
      {"石畳", 1, 0, 0, BK_NIGHT, "城の床。"},
      {"石壁", 1, 1, 0, BK_NIGHT, "通れない壁。"},
      {"城壁", 1, 1, 0, BK_NIGHT, "通れない城壁。"},
      {"門", 1, 0, 20, BK_NIGHT, "城の門。守りに適している。"},
      {"民家", 1, 0, 10, BK_GRASS, "村人の家。"},
      {"砦", 1, 0, 30, BK_GRASS, "守りの要。"},
      {"床", 1, 0, 0, BK_NIGHT, "木の床。"},
      {"洞窟", 1, 0, 0, BK_CAVE, "薄暗い洞窟。"},
      {"絨毯", 1, 0, 0, BK_NIGHT, "玉座へ続く絨毯。"},
      {"柱", 1, 1, 0, BK_NIGHT, "太い石の柱。"},
      {"階段", 2, 0, 0, BK_NIGHT, "上り下りの階段。"},
      {"溶岩", 5, 1, 0, BK_CAVE, "煮えたぎる溶岩。"},
  };
  g_LandList.Clear();
  for (int i = 0; i < LD_COUNT; ++i) {
    cLand land;
    land.m_nIndex = i;
    land.m_strName = rows[i].lpName;
    land.m_strHelp = rows[i].lpHelp;
    land.m_nMoveCost = rows[i].nCost;
    land.m_bImpassable = rows[i].bBlocked;
    land.m_nGraphic = i;
    land.m_nBattleBack = rows[i].nBack;
    land.m_bStatPercent = 1;
    land.m_StatMods[DEF] = rows[i].nDef;
    land.m_StatMods[REA] = rows[i].nDef;
    land.m_bTraining = rows[i].bBlocked ? 0 : 1;
    land.Normalize();
    g_LandList.PushBack(land);
  }
}

// ---------------------------------------------------------------------------
// Skills

struct SkillRow {
  const char* lpName;
  const char* lpHelp;
  int nCateg;
  int nKind;    // 0 physical, 1 magic, 2 recovery, 3 guard, 5 support
  int nTarget;  // 0 own side, 1 the other side
  int nSp;
  int nHit;
  int nValue;
  int nCrit;
  int nEffect;
  int nCharaAnim;
  int nEffectAnim;
  int nSound;
  int nElement;
  int nPrice;
  int nReqSense;
};

cSkill MakeSkill(const SkillRow& row) {
  cSkill s;
  s.m_strName = row.lpName;
  s.m_strHelp = row.lpHelp;
  s.m_nCategory = row.nCateg;
  s.m_nKind = row.nKind;
  s.m_nTarget = row.nTarget;
  s.m_nSpCost = row.nSp;
  s.m_nHitRate = row.nHit;
  s.m_nEffectValue = row.nValue;
  s.m_nCritRate = row.nCrit;
  s.m_nEffect = row.nEffect;
  s.m_nCharaAnim = row.nCharaAnim;
  s.m_nEffectAnim = row.nEffectAnim;
  s.m_nSound = row.nSound;
  s.m_nElement = row.nElement;
  s.m_nPrice = row.nPrice;
  s.m_nReqSense = row.nReqSense;
  s.m_nZoom = 150;
  s.m_bMapSkill = row.nKind == 2;
  s.m_bBattleQuick = row.nKind == 3;
  s.m_nLearnRate = row.nPrice ? 20 : 0;
  s.m_dLearnRateSense = 10.0;
  s.m_nLearnLvMin = 2;
  s.m_nLearnLvMax = 10;
  return s;
}

void BuildSkills() {
  g_SkillLists.Clear();
  cSkillList type;
  type.m_strName = "スキル";
  type.m_nSlotType = 0;

  struct CategRow {
    const char* lpName;
    int nSymbol;
  };
  const CategRow categs[CAT_COUNT] = {{"剣", 0}, {"槍", 1}, {"弓", 3}, {"炎", 8}, {"雷", 10}, {"癒", 15}, {"体", 6}};
  type.m_Categs.Clear();
  for (const CategRow& row : categs) {
    cCateg c;
    c.m_strName = row.lpName;
    c.m_nSymbol = row.nSymbol;
    type.m_Categs.PushBack(c);
  }

  // Five slots: three take any category, one only weapons, one only magic.
  type.m_Slots.Clear();
  for (int i = 0; i < 3; ++i) type.m_Slots.PushBack(cSlot());
  cSlot weapons;
  weapons.m_bAllCategs = 0;
  weapons.m_nSymbol = 0;
  for (int c : {CAT_SWORD, CAT_SPEAR, CAT_BOW, CAT_BODY}) {
    cAcqCond cond;
    cond.m_nCateg = c;
    weapons.m_AcqConds.PushBack(cond);
  }
  type.m_Slots.PushBack(weapons);
  cSlot magic;
  magic.m_bAllCategs = 0;
  magic.m_nSymbol = 8;
  for (int c : {CAT_MAGIC, CAT_THUNDER, CAT_HEAL}) {
    cAcqCond cond;
    cond.m_nCateg = c;
    magic.m_AcqConds.PushBack(cond);
  }
  type.m_Slots.PushBack(magic);

  const SkillRow rows[] = {
      {"斬撃", "剣で斬りつける。",
       CAT_SWORD, 0, 1, 0, 95, 6, 5, FX_SLASH, CA_STRIKE, EA_NORMAL, SE_SLASH, EL_NONE, 100, 1},
      {"突き", "槍で鋭く突く。",
       CAT_SPEAR, 0, 1, 0, 90, 8, 5, FX_THRUST, CA_STRIKE, EA_QUICK, SE_SLASH, EL_NONE, 120, 1},
      {"射撃", "矢を放つ。",
       CAT_BOW, 0, 1, 0, 85, 7, 10, FX_ARROW, CA_SHOOT, EA_QUICK, SE_ARROW, EL_NONE, 120, 1},
      {"ファイア", "炎の魔法。",
       CAT_MAGIC, 1, 1, 4, 100, 12, 0, FX_FIRE, CA_CAST, EA_NORMAL, SE_FIRE, EL_FIRE, 300, 1},
      {"サンダー", "雷の魔法。",
       CAT_THUNDER, 1, 1, 6, 95, 16, 0, FX_THUNDER, CA_CAST, EA_NORMAL, SE_THUNDER, EL_THUNDER, 500, 2},
      {"ヒール", "味方のHPを回復する。",
       CAT_HEAL, 2, 0, 3, 100, 20, 0, FX_HEAL, CA_CAST, EA_SLOW, SE_HEAL, EL_HOLY, 200, 1},
      {"パワー", "攻撃力を高める。",
       CAT_HEAL, 5, 0, 4, 100, 0, 0, FX_POWER, CA_CAST, EA_SLOW, SE_MAGIC, EL_NONE, 300, 2},
      {"殴打", "力任せに殴る。",
       CAT_BODY, 0, 1, 0, 90, 4, 5, FX_IMPACT, CA_STRIKE, EA_QUICK, SE_HIT, EL_NONE, 50, 1},
      {"かみつき", "鋭い牙でかみつく。",
       CAT_BODY, 0, 1, 0, 90, 6, 10, FX_IMPACT, CA_STRIKE, EA_QUICK, SE_HIT, EL_NONE, 0, 1},
      {"炎の息", "炎を吐く。",
       CAT_MAGIC, 1, 1, 5, 95, 18, 0, FX_BLAST, CA_CAST, EA_NORMAL, SE_FIRE, EL_FIRE, 0, 1},
      {"アイス", "氷の魔法。",
       CAT_MAGIC, 1, 1, 5, 95, 14, 0, FX_ICE, CA_CAST, EA_NORMAL, SE_ICE, EL_ICE, 400, 2},
      {"守りの構え", "受けるダメージを減らす。",
       CAT_SWORD, 3, 0, 2, 100, 30, 0, FX_POWER, CA_GUARD, EA_SLOW, SE_MAGIC, EL_NONE, 200, 1},
  };
  type.m_Skills.Resize(1);
  for (const SkillRow& row : rows) type.m_Skills.PushBack(MakeSkill(row));
  type.m_Skills[SK_POWER].m_SubEffectA[ATK] = 5;
  type.m_Skills[SK_GUARD].m_bBattleSkill = 0;
  type.m_Skills[SK_BITE].m_nCompatiType = CT_BEAST;
  type.m_Skills[SK_HEAL].m_nCompatiType = CT_HOLY;
  type.m_Skills[SK_HEAL].m_bMapStock = 1;
  g_SkillLists.PushBack(type);

  // Items: a few uses each, kept in the reserve, back to the stock when taken off.
  cSkillList items;
  items.m_strName = "アイテム";
  items.m_nSlotType = 1;
  items.m_nFreeSlotCount = 4;
  items.m_nReserveCount = 8;
  items.m_bForgetToStock = 1;
  items.m_Categs.Clear();
  cCateg potion;
  potion.m_strName = "薬";
  potion.m_nSymbol = 15;
  items.m_Categs.PushBack(potion);
  const SkillRow itemRows[] = {
      {"薬草", "HPを少し回復する。", 0, 2, 0, 0, 100, 30, 0, FX_HEAL, CA_CAST, EA_SLOW, SE_HEAL, EL_NONE, 30, 0},
      {"力の水", "攻撃力を高める。", 0, 5, 0, 0, 100, 0, 0, FX_POWER, CA_CAST, EA_SLOW, SE_MAGIC, EL_NONE, 60, 0},
  };
  items.m_Skills.Resize(1);
  for (const SkillRow& row : itemRows) {
    cSkill s = MakeSkill(row);
    s.m_nResourceType = 1;
    s.m_nUseLimit = 3;
    s.m_bMapStock = s.m_bBattleStock = 1;
    s.m_nLearnRate = 0;
    items.m_Skills.PushBack(s);
  }
  g_SkillLists.PushBack(items);
  NumberSkillLists(&g_SkillLists);
}

// ---------------------------------------------------------------------------
// Classes, allies, enemies

struct ClassRow {
  const char* lpName;
  int nMove;
  int bFly;
  int nMaxLevel;
  int nInit[STAT_COUNT];
  int nLast[STAT_COUNT];
  int nAttack;  // normal attack: skill of type 0
  short nHue;
  int nSense[CAT_COUNT];
  int nCompati;
};

// Compatibility type of the characters of each class.
int g_nClassCompati[32];

void BuildClasses() {
  const ClassRow rows[] = {
      {"剣士", 5, 0, 30, {30, 10, 12, 10, 4, 6, 10, 10, 10}, {220, 60, 95, 75, 30, 50, 85, 70, 70}, SK_SLASH, 0,
       {3, 0, 0, 0, 0, 0, 1}, CT_HUMAN},
      {"騎士", 6, 0, 30, {36, 8, 11, 14, 3, 6, 8, 7, 8}, {260, 40, 90, 100, 20, 50, 70, 55, 60}, SK_THRUST, 0,
       {1, 3, 0, 0, 0, 0, 1}, CT_HUMAN},
      {"弓兵", 5, 0, 30, {26, 10, 10, 8, 4, 8, 12, 11, 11}, {190, 60, 85, 60, 30, 60, 95, 85, 80}, SK_SHOOT, 0,
       {0, 0, 3, 0, 0, 0, 1}, CT_HUMAN},
      {"魔術師", 4, 0, 30, {22, 24, 5, 6, 14, 12, 9, 8, 8}, {160, 160, 40, 45, 110, 95, 70, 60, 60}, SK_BLOW, 0,
       {0, 0, 0, 3, 2, 0, 1}, CT_HUMAN},
      {"僧侶", 4, 0, 30, {24, 20, 6, 7, 11, 14, 8, 8, 8}, {170, 140, 45, 55, 90, 110, 65, 60, 60}, SK_BLOW, 0,
       {0, 0, 0, 0, 0, 3, 1}, CT_HOLY},
      {"盗賊", 6, 0, 30, {26, 10, 10, 7, 4, 6, 13, 14, 14}, {180, 60, 80, 55, 30, 50, 100, 100, 100}, SK_SLASH, 0,
       {2, 0, 1, 0, 0, 0, 1}, CT_HUMAN},
      {"ゴブリン", 5, 0, 20, {22, 4, 9, 7, 2, 4, 7, 7, 8}, {120, 20, 60, 45, 10, 30, 50, 45, 50}, SK_BLOW, 0,
       {0, 0, 0, 0, 0, 0, 2}, CT_BEAST},
      {"スライム", 4, 0, 20, {18, 6, 7, 6, 6, 8, 5, 6, 6}, {100, 40, 45, 40, 40, 50, 35, 40, 40}, SK_BLOW, 0,
       {0, 0, 0, 1, 0, 0, 2}, CT_BEAST},
      {"スケルトン", 5, 0, 25, {30, 6, 12, 10, 2, 4, 9, 7, 7}, {170, 30, 80, 70, 10, 30, 60, 50, 50}, SK_SLASH, 0,
       {2, 0, 0, 0, 0, 0, 1}, CT_UNDEAD},
      {"ウルフ", 7, 0, 20, {24, 4, 11, 6, 2, 4, 10, 12, 14}, {130, 20, 75, 40, 10, 30, 70, 80, 90}, SK_BITE, 0,
       {0, 0, 0, 0, 0, 0, 3}, CT_BEAST},
      {"バット", 6, 1, 20, {16, 6, 8, 5, 4, 6, 10, 14, 15}, {90, 30, 50, 30, 30, 40, 70, 90, 95}, SK_BITE, 0,
       {0, 0, 0, 0, 0, 0, 2}, CT_BEAST},
      {"黒騎士", 5, 0, 40, {60, 20, 18, 16, 8, 10, 14, 12, 11}, {400, 120, 140, 120, 60, 80, 110, 90, 80}, SK_SLASH, 0,
       {3, 1, 0, 2, 1, 0, 1}, CT_UNDEAD},
      {"ドラゴン", 5, 1, 40, {90, 30, 22, 18, 14, 14, 12, 10, 10}, {600, 200, 180, 150, 110, 110, 90, 80, 80}, SK_BITE,
       0, {0, 0, 0, 3, 0, 0, 3}, CT_BEAST},
      {"ゴースト", 5, 1, 25, {20, 20, 6, 4, 12, 16, 8, 12, 12}, {120, 140, 40, 30, 90, 120, 60, 90, 90}, SK_BLOW, 0,
       {0, 0, 0, 0, 2, 0, 1}, CT_UNDEAD},
  };
  g_ClassList.Clear();
  g_ClassList.PushBack(cClass());  // reserved
  for (const ClassRow& row : rows) {
    cClass c;
    c.m_strName = row.lpName;
    c.m_nGraphic = g_ClassList.Size();
    c.m_nHue = row.nHue;
    c.m_nMove = row.nMove;
    c.m_bFly = row.bFly;
    c.m_nMaxLevel = row.nMaxLevel;
    for (int i = 0; i < STAT_COUNT; ++i) {
      c.m_nInit[i] = row.nInit[i];
      c.m_nLast[i] = row.nLast[i];
    }
    c.m_nAttackType = 0;
    c.m_nAttackSkill = row.nAttack;
    c.Normalize();
    for (int k = 0; k < CAT_COUNT; ++k) c.m_Sense[0][k] = row.nSense[k];
    g_nClassCompati[g_ClassList.Size()] = row.nCompati;
    g_ClassList.PushBack(c);
  }
  for (int i = 0; i < g_ClassList.Size(); ++i) g_ClassList[i].m_nNo = i;
  // Element rates of the monsters (100 is neutral).
  g_ClassList[CL_SKELETON].m_ElemRate[EL_HOLY] = 200;
  g_ClassList[CL_GHOST].m_ElemRate[EL_HOLY] = 200;
  g_ClassList[CL_SLIME].m_ElemRate[EL_FIRE] = 150;
  g_ClassList[CL_DRAGON].m_ElemRate[EL_FIRE] = 50;
  g_ClassList[CL_DRAGON].m_ElemRate[EL_ICE] = 150;
  // Bosses are drawn a little larger.
  g_ClassList[CL_DARKKNIGHT].m_nZoom = 220;
  g_ClassList[CL_DRAGON].m_nZoom = 250;
}

cLearnSkill Learn(int nSkill, int nLevel) {
  cLearnSkill l;
  l.m_nSkillType = 0;
  l.m_nSkill = nSkill;
  l.m_nLevel = nLevel;
  return l;
}

void BuildAllies() {
  struct AllyRow {
    const char* lpName;
    int nClass;
    int nLevel;
    int bRandomName;
    int bInShop;
    const char* lpText;
    std::initializer_list<cLearnSkill> learn;
  };
  const AllyRow rows[] = {
      {"アルス", CL_SWORDSMAN, 3, 0, 0, "王都を守る若き剣士。\r\n仲間思いのリーダー。",
       {Learn(SK_SLASH, 1), Learn(SK_GUARD, 5)}},
      {"リーナ", CL_CLERIC, 2, 0, 0, "癒しの術を使う僧侶。",
       {Learn(SK_HEAL, 1), Learn(SK_BLOW, 1), Learn(SK_POWER, 6)}},
      {"ガルド", CL_KNIGHT, 3, 0, 0, "頼れる騎士。", {Learn(SK_THRUST, 1), Learn(SK_GUARD, 4)}},
      {"", CL_ARCHER, 1, 1, 1, "雇われの弓兵。", {Learn(SK_SHOOT, 1)}},
      {"", CL_MAGE, 1, 1, 1, "雇われの魔術師。", {Learn(SK_FIRE, 1), Learn(SK_BLOW, 1), Learn(SK_ICE, 5)}},
      {"", CL_THIEF, 1, 1, 1, "素早い盗賊。", {Learn(SK_SLASH, 1)}},
  };
  g_FriendList.Clear();
  g_FriendList.PushBack(cFriend());  // reserved
  for (const AllyRow& row : rows) {
    cFriend f;
    f.m_strName = row.lpName;
    f.m_strText = row.lpText;
    f.m_nClass = row.nClass;
    f.m_nLevel = row.nLevel;
    f.m_bRandomName = row.bRandomName;
    f.m_nRandomNameList = 0;
    f.m_bInShop = row.bInShop;
    f.m_bHireAnyTimes = row.bInShop;
    f.m_bNoDismiss = row.bInShop ? 0 : 1;
    f.m_nPtVal = PV_GOLD;
    f.m_nCompatiType = g_nClassCompati[row.nClass];
    for (const cLearnSkill& l : row.learn) f.m_LearnSkills.PushBack(l);
    f.Normalize();
    g_FriendList.PushBack(f);
  }
  g_FriendList[AL_HERO].m_bLeader = 1;
  for (int i = 0; i < g_FriendList.Size(); ++i) g_FriendList[i].m_nNo = i;
}

cMoveAI MoveRule(int nArea, int nTarget, int nAction) {
  cMoveAI r;
  r.m_nArea = nArea;
  r.m_nTarget = nTarget;
  r.m_nAction = nAction;
  return r;
}

// Movement rules: areas, targets (allies are the player's units, enemies the
// computer's), actions.
enum { MA_MAP, MA_RANGE, MA_NEAR };
enum { MT_NEAREST_ALLY = 0, MT_WEAKEST_ALLY = 4, MT_WEAKEST_ENEMY = 8, MT_SELF = 9 };
enum { MV_WAIT, MV_FIGHT, MV_HEAL };

cBattleAI BattleRule(int nAction, int nSkill, int nPriority, int nWeight) {
  cBattleAI r;
  r.m_nAction = nAction;
  r.m_nSkillType = 0;
  r.m_nSkill = nSkill;
  r.m_nPriority = nPriority;
  r.m_nWeight = nWeight;
  return r;
}

// A battle rule that applies while the acting unit's HP is at most the percentage.
cBattleAI WhenHurt(cBattleAI rule, int nPercent) {
  cBattleAICond c;
  c.m_nSubject = 0;
  c.m_nStatus = 0;
  c.m_nValue = nPercent;
  c.m_nCompare = 3;  // at most
  c.m_bPercent = 1;
  rule.m_Conds.PushBack(c);
  return rule;
}

VECTOR_CLASS<cMoveAI> ChargeRules() {
  VECTOR_CLASS<cMoveAI> v;
  v.PushBack(MoveRule(MA_RANGE, MT_NEAREST_ALLY, MV_FIGHT));
  v.PushBack(MoveRule(MA_MAP, MT_NEAREST_ALLY, MV_FIGHT));
  // A fight rule whose target is out of reach leaves the enemy where it is: this
  // one walks it toward the ally.
  v.PushBack(MoveRule(MA_MAP, MT_NEAREST_ALLY, MV_WAIT));
  return v;
}

VECTOR_CLASS<cMoveAI> GuardRules() {
  VECTOR_CLASS<cMoveAI> v;
  v.PushBack(MoveRule(MA_NEAR, MT_NEAREST_ALLY, MV_FIGHT));
  v.PushBack(MoveRule(MA_NEAR, MT_SELF, MV_WAIT));
  return v;
}

VECTOR_CLASS<cMoveAI> AmbushRules() {
  VECTOR_CLASS<cMoveAI> v;
  v.PushBack(MoveRule(MA_RANGE, MT_WEAKEST_ALLY, MV_FIGHT));
  v.PushBack(MoveRule(MA_NEAR, MT_SELF, MV_WAIT));
  return v;
}

void BuildEnemies() {
  struct EnemyRow {
    const char* lpName;
    int nClass;
    int nLevel;
    int nGold;
    int nTraining;
    const char* lpText;
  };
  const EnemyRow rows[] = {
      {"ゴブリン", CL_GOBLIN, 2, 30, 1, "棍棒を振り回す小鬼。"},
      {"スライム", CL_SLIME, 1, 20, 1, "ぷるぷるした魔物。炎に弱い。"},
      {"スケルトン", CL_SKELETON, 5, 50, 0, "古城をさまよう骸骨。聖なる力に弱い。"},
      {"ウルフ", CL_WOLF, 3, 40, 0, "群れで襲う狼。"},
      {"バット", CL_BAT, 4, 30, 0, "空を飛ぶ蝙蝠。"},
      {"黒騎士", CL_DARKKNIGHT, 8, 500, 2, "古城を支配する騎士。"},
      {"ドラゴン", CL_DRAGON, 12, 1000, 2, "竜の巣の主。"},
      {"ゴースト", CL_GHOST, 6, 60, 0, "魔法を使う亡霊。"},
  };
  g_EnemyList.Clear();
  g_EnemyList.PushBack(cEnemy());  // reserved
  for (const EnemyRow& row : rows) {
    cEnemy e;
    e.m_strName = row.lpName;
    e.m_strText = row.lpText;
    e.m_bRandomName = 0;
    e.m_nClass = row.nClass;
    e.m_nLevel = row.nLevel;
    e.m_nPtVal = PV_GOLD;
    e.m_nPtValAmount = row.nGold;
    e.m_nTraining = row.nTraining;
    e.m_nCompatiType = g_nClassCompati[row.nClass];
    e.m_BattleAI.Clear();
    e.m_BattleAI.PushBack(BattleRule(0, 1, 1, 10));
    e.m_MoveAI = ChargeRules();
    g_EnemyList.PushBack(e);
  }
  auto AddSkill = [](int nEnemy, int nSkill, cBattleAI rule) {
    g_EnemyList[nEnemy].m_LearnSkills.PushBack(Learn(nSkill, 1));
    g_EnemyList[nEnemy].m_BattleAI.PushBack(rule);
  };
  AddSkill(EN_GOBLIN, SK_BLOW, BattleRule(1, SK_BLOW, 1, 5));
  AddSkill(EN_SLIME, SK_FIRE, BattleRule(1, SK_FIRE, 1, 5));
  AddSkill(EN_SKELETON, SK_SLASH, BattleRule(1, SK_SLASH, 1, 10));
  AddSkill(EN_WOLF, SK_BITE, BattleRule(1, SK_BITE, 1, 10));
  AddSkill(EN_BAT, SK_BITE, BattleRule(1, SK_BITE, 1, 10));
  AddSkill(EN_DARKKNIGHT, SK_SLASH, BattleRule(1, SK_SLASH, 1, 10));
  AddSkill(EN_DARKKNIGHT, SK_THUNDER, BattleRule(1, SK_THUNDER, 2, 5));
  AddSkill(EN_DRAGON, SK_BREATH, BattleRule(1, SK_BREATH, 2, 10));
  AddSkill(EN_DRAGON, SK_BITE, BattleRule(1, SK_BITE, 1, 10));
  AddSkill(EN_GHOST, SK_ICE, BattleRule(1, SK_ICE, 1, 10));
  AddSkill(EN_GHOST, SK_HEAL, WhenHurt(BattleRule(1, SK_HEAL, 3, 10), 40));
  g_EnemyList[EN_DARKKNIGHT].m_MoveAI = GuardRules();
  g_EnemyList[EN_DRAGON].m_MoveAI = GuardRules();
  g_EnemyList[EN_BAT].m_MoveAI = AmbushRules();
  g_EnemyList[EN_DARKKNIGHT].m_bFixedExp = 1;
  g_EnemyList[EN_DARKKNIGHT].m_nFixedExp = 150;
  g_EnemyList[EN_DRAGON].m_bFixedExp = 1;
  g_EnemyList[EN_DRAGON].m_nFixedExp = 300;
  for (int i = 0; i < g_EnemyList.Size(); ++i) {
    g_EnemyList[i].m_nNo = i;
    g_EnemyList[i].Normalize();
  }
}

// ---------------------------------------------------------------------------
// Common variables and movement-AI templates

void BuildGVals() {
  g_GValList.Clear();
  g_GValList.Resize(GVAL_COUNT);
  g_GValList[1].m_strName = "ゴールド";
  g_GValList[2].m_strName = "難易度";
  g_GValList[3].m_strName = "名声";
  g_GValList[4].m_strName = "宝箱の数";
}

void BuildMoveAITemplates() {
  g_MoveAITemplateList.Clear();
  auto Add = [](const char* lpName, const char* lpComment, VECTOR_CLASS<cMoveAI> rules) {
    cMoveAITemplate t;
    t.m_strName = lpName;
    t.m_strComment = lpComment;
    t.m_Rules = rules;
    g_MoveAITemplateList.PushBack(t);
  };
  Add("突撃", "最も近い味方に向かって攻め込む。", ChargeRules());
  Add("待ち伏せ", "行動範囲に入った弱い味方を狙う。", AmbushRules());
  Add("守備", "その場を動かず、隣に来た味方と戦う。", GuardRules());
  VECTOR_CLASS<cMoveAI> healer;
  cMoveAI heal = MoveRule(MA_RANGE, MT_WEAKEST_ENEMY, MV_HEAL);
  heal.m_nSkillType = 0;
  heal.m_nSkill = SK_HEAL;
  heal.m_bHasCond = 1;
  heal.m_bGroupAlly = 1;
  healer.PushBack(heal);
  healer.PushBack(MoveRule(MA_RANGE, MT_NEAREST_ALLY, MV_FIGHT));
  Add("回復役", "弱っている仲間を回復し、なければ戦う。", healer);
}

// ---------------------------------------------------------------------------
// Events

cEventAct Action(int nKind, std::initializer_list<int> params) {
  cEventAct a;
  a.m_nKind = nKind;
  a.Normalize();
  int i = 0;
  for (int v : params) a.m_Params[i++] = v;
  return a;
}

// A message window at the bottom of the screen, shown until the player goes on.
cEventAct Message(const char* lpText) {
  cEventAct a = Action(EACT_MESSAGE, {});
  a.m_Params[0] = 3;
  a.m_Params[5] = 1;
  a.m_Params[6] = 1;
  a.m_Params[8] = 30;
  a.m_Params[10] = 1;
  a.m_Params[12] = 1;
  a.m_Params[17] = 1;
  a.m_Params[23] = 255;
  a.m_Params[24] = 1;
  a.m_Params[25] = 100;
  a.m_Texts[0] = lpText;
  return a;
}

cEventPage Page(int nTiming, int nGraphic, std::initializer_list<cEventAct> acts) {
  cEventPage p;
  p.m_nTiming = nTiming;
  p.m_nGraphic = nGraphic;
  for (const cEventAct& a : acts) p.m_Acts.PushBack(a);
  return p;
}

cEventPage Trigger(cEventPage p, int nArea, int nSubject, int nPresence) {
  p.m_nTrigArea = nArea;
  p.m_nTrigSubject = nSubject;
  p.m_nTrigPresence = nPresence;
  return p;
}

cEvent Event(const char* lpName, std::initializer_list<cEventPage> pages) {
  cEvent e;
  e.m_strName = lpName;
  e.m_Pages.Clear();
  for (const cEventPage& p : pages) e.m_Pages.PushBack(p);
  return e;
}

// The events every stage has: the opening message, victory and defeat.
cEvent OpeningEvent(const char* lpText) {
  return Event("ステージ開始", {Page(TM_STAGE_START, 0, {Message(lpText)})});
}

cEvent VictoryByRout() {
  cEventPage p = Trigger(
      Page(TM_ANY_ACTION_END, 0, {Message("敵を全て倒した！"), Action(EACT_STAGECLEAR, {})}), AREA_MAP,
      WHO_ENEMY, ABSENT);
  return Event("勝利", {p});
}

cEvent VictoryByBoss(int nCharaId, const char* lpText) {
  cEventPage p = Trigger(Page(TM_ANY_ACTION_END, 0, {Message(lpText), Action(EACT_STAGECLEAR, {})}), AREA_MAP,
                         WHO_ENEMY, ABSENT);
  p.m_bCharaIdCond = 1;
  p.m_nCharaId = nCharaId;
  return Event("勝利", {p});
}

cEvent Defeat() {
  return Event("敗北", {Page(TM_LEADER_LOST, 0, {Message("リーダーが倒れてしまった…"), Action(EACT_GAMEOVER, {})})});
}

cEvent TreasureChest(int nGold) {
  std::string strText;
  FormatString(&strText, "宝箱を見つけた！\r\n%dゴールドを手に入れた。", nGold);
  cEventPage p = Trigger(Page(TM_ALLY_ACTION_END, EG_CHEST,
                              {Message(strText.c_str()), Action(EACT_CREASESALT, {nGold}),
                               Action(EACT_CREASEGVAL, {4, 1, 1}), Action(EACT_CREASEEVENTVAL, {0, 1})}),
                         AREA_HERE, WHO_ALLY, PRESENT);
  p.m_bEventValCond = 1;  // closed while its event variable is 0
  return Event("宝箱", {p});
}

cEvent Signpost(const char* lpText) {
  return Event("看板", {Trigger(Page(TM_ALLY_ACTION_END, EG_SIGN, {Message(lpText)}), AREA_HERE, WHO_ALLY, PRESENT)});
}

// The black knight's emblem (picture 2) over the castle by ID 1 while its message
// is read, then erased by the same ID.
cEvent KnightsEmblem() {
  enum { PIC_EMBLEM = 2, EMBLEM_ID = 1, POS_TOP = 6, UNTIL_STAGE_END = 1 };
  auto Emblem = [](int bErase) {
    return Action(EACT_PICTURE, {PIC_EMBLEM, 1, EMBLEM_ID, bErase, POS_TOP, 0, 0, 0, 0, 0, 0, 255, 1, 1, 100,
                                 UNTIL_STAGE_END, 0, 0});
  };
  return Event("紋章", {Page(TM_STAGE_START, 0, {Emblem(0), Message("城門に黒騎士の紋章が掲げられている。"), Emblem(1)})});
}

void BuildPalettes() {
  g_Stage.InitDefault();

  g_EventPalette.Clear();
  g_EventPalette.PushBack(Event("デフォルト", {cEventPage()}));
  g_EventPalette.PushBack(TreasureChest(100));
  g_EventPalette.PushBack(Signpost("ここは看板です。"));
  g_EventPalette.PushBack(OpeningEvent("ステージ開始！"));
  g_EventPalette.PushBack(VictoryByRout());
  g_EventPalette.PushBack(Defeat());

  g_EventActionPalette.Clear();
  auto Add = [](const char* lpName, const char* lpDesc, std::initializer_list<cEventAct> acts) {
    cEventActPlt p;
    p.m_strName = lpName;
    p.m_strDesc = lpDesc;
    for (const cEventAct& a : acts) p.m_Acts.PushBack(a);
    g_EventActionPalette.PushBack(p);
  };
  Add("メッセージ", "画面下にメッセージを表示する。", {Message("メッセージ")});
  Add("勝利", "メッセージを表示してステージクリア。", {Message("勝利！"), Action(EACT_STAGECLEAR, {})});
  Add("敗北", "メッセージを表示してゲームオーバー。", {Message("敗北…"), Action(EACT_GAMEOVER, {})});
  Add("100ゴールド", "所持金を100増やす。", {Action(EACT_CREASESALT, {100})});
  Add("お小遣い", "メッセージを表示して所持金を50増やす。", {Message("お小遣いだ。"), Action(EACT_CREASESALT, {50})});

  // The start of a new game: the three heroes join, the first one leads.
  g_StartEvent = Event("初期イベント",
                       {Page(0, 0,
                             {Action(EACT_CHANGEPARTY, {AL_HERO, 1}), Action(EACT_CHANGEPARTY, {AL_CLERIC, 1}),
                              Action(EACT_CHANGEPARTY, {AL_KNIGHT, 1}), Action(EACT_CREASESALT, {500}),
                              Action(EACT_CREASESTOCK, {0, SK_HEAL, 1}), Action(EACT_ADDSHOPSKILL, {0, SK_FIRE, 1, 1}),
                              Action(EACT_ADDSHOPSKILL, {0, SK_SHOOT, 1, 1})})});
}

// ---------------------------------------------------------------------------
// Stages

// Terrain of the map letters.
int TerrainOf(char c) {
  const char* const lpLetters = ".,\"TFhMr=swWbp*i_#BGHKkcRISL";
  for (int i = 0; lpLetters[i]; ++i)
    if (lpLetters[i] == c) return i;
  Fail("unknown map letter");
  return 0;
}

// Sizes a map to its rows of letters and sets every cell to the chip of its letter.
template <class MAP>
void PaintMap(MAP& map, const std::vector<const char*>& rows, int (*lpfnChipOf)(char)) {
  int nWidth = (int)strlen(rows[0]);
  map.Resize(nWidth, (int)rows.size());
  for (int y = 0; y < (int)rows.size(); ++y) {
    if ((int)strlen(rows[y]) != nWidth) Fail("ragged map row");
    for (int x = 0; x < nWidth; ++x) map.m_Chips[map.CellIndex(x, y)] = lpfnChipOf(rows[y][x]);
  }
}

void PaintStage(const std::vector<const char*>& rows) { PaintMap(g_Stage, rows, TerrainOf); }

cGroupPos Group(const char* lpName, std::initializer_list<cCellPos> cells) {
  cGroupPos g;
  g.m_strName = lpName;
  for (const cCellPos& c : cells) g.m_Cells.PushBack(c);
  g.m_nCenterX = cells.begin()->x;
  g.m_nCenterY = cells.begin()->y;
  return g;
}

void PutEnemy(int nEnemy, int x, int y, const VECTOR_CLASS<cMoveAI>& rules, int nCharaId) {
  cPutEnemy p;
  p.m_nEnemy = nEnemy;
  p.m_nX = x;
  p.m_nY = y;
  p.m_MoveAI = rules;
  p.m_bCharaId = nCharaId != 0;
  p.m_nCharaId = nCharaId;
  g_Stage.m_PutEnemies.PushBack(p);
}

void PutEvent(cEvent event, int x, int y) { g_Stage.PutEventAt(event, x, y); }

cEndCond Cond(int nTarget, const char* lpText, int nCharaId, int nGroup) {
  cEndCond c;
  c.m_nTarget = nTarget;
  c.m_nCharaId = nCharaId;
  c.m_nGroupPos = nGroup;
  c.m_strText = lpText;
  return c;
}

void SaveStage(const char* lpPath) { Check(g_Stage.SaveToFile(lpPath), lpPath); }

// An event that runs once when an ally ends its action on its cell.
cEvent OnceOnCell(const char* lpName, int nGraphic, std::initializer_list<cEventAct> acts) {
  cEventPage p = Trigger(Page(TM_ALLY_ACTION_END, nGraphic, acts), AREA_HERE, WHO_ALLY, PRESENT);
  p.m_bEventValCond = 1;  // done once its event variable is 1
  p.m_Acts.PushBack(Action(EACT_CREASEEVENTVAL, {0, 1}));
  return Event(lpName, {p});
}

// Events of the later stages that use the other action kinds. The second stage: a
// guest archer at the start, reinforcements on turn 3 with the cursor, a wait and
// the battle music, a gate opened by a chip change. The third: a healing spring
// with its sound and an altar holding stock.
void AddStageTwoEvents() {
  enum { GROUP_REINFORCEMENT = 1, POS_REINFORCEMENT = 3 };
  g_Stage.m_bAllGroupsAtStart = 0;  // the reinforcements wait for their turn
  g_Stage.m_GroupPos.PushBack(Group("援軍", {{8, 9}, {18, 9}}));
  for (int x : {8, 18}) {
    PutEnemy(EN_SKELETON, x, 9, ChargeRules());
    g_Stage.m_PutEnemies[g_Stage.m_PutEnemies.Size() - 1].m_bGroup = 1;
    g_Stage.m_PutEnemies[g_Stage.m_PutEnemies.Size() - 1].m_nGroup = GROUP_REINFORCEMENT;
  }
  PutEvent(Event("加勢", {Page(TM_STAGE_START, 0,
                              {Action(EACT_PUTFRIEND, {AL_ARCHER, 0, 0, 12, 13, 1}),
                               Message("弓兵が加勢に駆けつけた！\r\nステージをクリアすると仲間になる。")})}),
           3, 15);
  cEventPage arrival = Page(0, 0,
                            {Action(EACT_SETMAPCURSOR, {2, POS_REINFORCEMENT, 0, 0}), Action(EACT_WAIT, {5}),
                             Action(EACT_CREASEENEMYGROUP, {GROUP_REINFORCEMENT, 1, 0}),
                             Action(EACT_CHANGEBGM, {2, BGM_BATTLE, 1}), Message("城の奥から骸骨兵の援軍が現れた！")});
  arrival.m_bTurnA = 1;
  arrival.m_nTurnA1 = 3;
  arrival.m_nTurnA2 = 0;
  PutEvent(Event("援軍", {arrival}), 23, 15);
  PutEvent(OnceOnCell("城門の仕掛け", EG_DOOR,
                      {Message("仕掛けを動かすと城門が開いた！"), Action(EACT_CHANGEMAPCHIP, {2, 0, 0, LD_FLOOR, 1})}),
           13, 11);
}

void AddStageThreeEvents() {
  cEventAct heal = Action(EACT_STATUS, {0, 0, 1, 0, 0, 0, 0, 100});
  heal.m_Params[14] = 1;  // 100 % of the maximum HP
  PutEvent(Event("癒しの泉", {Trigger(Page(TM_ALLY_ACTION_END, EG_CIRCLE,
                                           {Action(EACT_PLAYSOUND, {SE_HEAL}), heal,
                                            Message("泉の水で体力が回復した。")}),
                                      AREA_HERE, WHO_ALLY, PRESENT)}),
           4, 12);
  PutEvent(OnceOnCell("古い祭壇", EG_CRYSTAL, {Message("祭壇に薬草が供えてあった。"), Action(EACT_CREASESTOCK, {1, 1, 3})}),
           17, 2);
}

void BuildStage1() {
  g_Stage.InitDefault();
  g_Stage.m_strName = "はじまりの草原";
  PaintStage({
      "TTTT..,,....hhMMMMMM",
      "TT.....,....h..hMMMM",
      "T..........====.hrMM",
      "...H......==..=..hMM",
      "...H..T...=.TT=...hM",
      "..........=.TTT=..K.",
      ".wWWWWWWWWbWWWWw=...",
      "wWWWWWWWWWbWWWWWw=..",
      ".ww....ww.=.ww..w=..",
      ".....TT...=.....=...",
      "....TTT...=..rr.=.TT",
      "..,,......======.TTT",
      ".,,,......\"\"\"....TT.",
      "..H..H...\"\"\"\"...TTT.",
      "..........\"\"\"....T..",
  });
  g_Stage.m_GroupPos.Clear();
  g_Stage.m_GroupPos.PushBack(Group("出撃位置", {{3, 11}, {4, 11}, {5, 12}, {6, 12}, {7, 11}, {8, 12}}));
  g_Stage.m_GroupPos.PushBack(Group("村", {{2, 13}, {5, 13}, {3, 3}, {3, 4}}));
  g_Stage.m_GroupPos.PushBack(Group("砦", {{18, 5}, {17, 5}, {19, 5}, {18, 4}}));
  g_Stage.m_nStartGroupPos = 0;

  PutEnemy(EN_GOBLIN, 14, 2, ChargeRules());
  PutEnemy(EN_GOBLIN, 16, 4, ChargeRules());
  PutEnemy(EN_GOBLIN, 12, 9, ChargeRules());
  PutEnemy(EN_SLIME, 9, 3, ChargeRules());
  PutEnemy(EN_SLIME, 13, 5, AmbushRules());
  PutEnemy(EN_WOLF, 18, 5, GuardRules(), 1);

  PutEvent(OpeningEvent("はじまりの草原\r\n\r\n村の近くに魔物が現れた！\r\n敵を全て倒そう。"), 19, 14);
  PutEvent(VictoryByRout(), 18, 14);
  PutEvent(Defeat(), 17, 14);
  PutEvent(TreasureChest(100), 1, 12);
  PutEvent(Signpost("この先、古城。\r\n魔物に注意。"), 11, 2);

  g_Stage.m_WinConds.PushBack(Cond(0, "敵を全て倒す"));
  g_Stage.m_LoseConds.PushBack(Cond(1, "リーダーが倒れる"));
  g_Stage.m_OtherConds.PushBack(Cond(3, "砦の狼は動かない", 0, 2));
  g_Stage.m_nRewardPtVal = PV_GOLD;
  g_Stage.m_nReward = 300;
  g_Stage.m_nRewardTurnCut = 5;
  g_Stage.m_nBack = BK_NIGHT;
  g_Stage.m_nBgm = BGM_STAGE;
  SaveStage("data\\stg\\Default.stg2");
}

void BuildStage2() {
  g_Stage.InitDefault();
  g_Stage.m_strName = "古城の攻防";
  PaintStage({
      "TTTTBBBBBBBBBBBBBBBBTTTT",
      "TT..#________R_______#TT",
      "T...#_I____I_R_I____I#.T",
      "....#________R_______#..",
      "....#__k_k___R___k_k_#..",
      "..T.#________R_______#..",
      ".TT.##BB##___R___##BB##.",
      ".T..#_________________#.",
      "....#__I__________I___#.",
      "....#_________________#.",
      "..,.BBBBBBBB_G_BBBBBBBB.",
      ".,,.......==.=.==.......",
      "..........=..=..=...TT..",
      "..TT.....==..=..==..TT..",
      ".TTT....=====S=====.....",
      "..T..........=..........",
  });
  g_Stage.m_GroupPos.Clear();
  g_Stage.m_GroupPos.PushBack(
      Group("出撃位置", {{10, 14}, {11, 14}, {12, 14}, {14, 14}, {15, 14}, {16, 14}, {13, 15}}));
  g_Stage.m_GroupPos.PushBack(Group("玉座", {{13, 1}}));
  g_Stage.m_GroupPos.PushBack(Group("城門", {{13, 10}}));
  g_Stage.m_nStartGroupPos = 0;

  PutEnemy(EN_DARKKNIGHT, 13, 1, GuardRules(), 1);
  PutEnemy(EN_SKELETON, 12, 4, ChargeRules());
  PutEnemy(EN_SKELETON, 14, 4, ChargeRules());
  PutEnemy(EN_SKELETON, 8, 8, ChargeRules());
  PutEnemy(EN_SKELETON, 17, 8, ChargeRules());
  PutEnemy(EN_GHOST, 6, 3, AmbushRules());
  PutEnemy(EN_GHOST, 19, 3, AmbushRules());
  PutEnemy(EN_BAT, 3, 9, AmbushRules());
  PutEnemy(EN_BAT, 21, 11, AmbushRules());

  PutEvent(OpeningEvent("古城の攻防\r\n\r\n古城に黒騎士が住みついた。\r\n玉座の黒騎士を倒せ！"), 0, 15);
  PutEvent(KnightsEmblem(), 22, 15);
  PutEvent(VictoryByBoss(1, "黒騎士を倒した！"), 1, 15);
  PutEvent(Defeat(), 2, 15);
  PutEvent(TreasureChest(300), 6, 4);
  PutEvent(TreasureChest(300), 20, 4);

  g_Stage.m_WinConds.PushBack(Cond(2, "黒騎士を倒す", 1));
  g_Stage.m_LoseConds.PushBack(Cond(1, "リーダーが倒れる"));
  g_Stage.m_OtherConds.PushBack(Cond(3, "城門は守りに適している", 0, 2));
  g_Stage.m_nRewardPtVal = PV_GOLD;
  g_Stage.m_nReward = 800;
  g_Stage.m_nRewardTurnCut = 10;
  g_Stage.m_nBack = BK_NIGHT;
  g_Stage.m_nBgm = BGM_STAGE;
  g_Stage.m_nExRate = 120;
  AddStageTwoEvents();
  SaveStage("data\\stg\\Stage02.stg2");
}

void BuildStage3() {
  g_Stage.InitDefault();
  g_Stage.m_strName = "竜の巣";
  PaintStage({
      "rrrrrrrrrrrrrrrrrrrr",
      "rrccccrrrLLLrrrccccr",
      "rcccccccrLLLrrcccccr",
      "rcccrcccccccccccrccr",
      "rccrrrcccccccccrrccr",
      "rccccccccrrcccccccrr",
      "rrccccccrrrrccccccrr",
      "rrcccLLccrrcccLLcccr",
      "rccccLLcccccccLLcccr",
      "rcccccccccrcccccccrr",
      "rrccrccccccccrccccrr",
      "rrcccccrrcccccccrrrr",
      "rccccccrrccccccccccr",
      "rrcccccccccSccccccrr",
      "rrrrrrrrrrccrrrrrrrr",
  });
  g_Stage.m_GroupPos.Clear();
  g_Stage.m_GroupPos.PushBack(Group("出撃位置", {{10, 13}, {11, 14}, {10, 14}, {9, 12}, {12, 12}, {11, 12}}));
  g_Stage.m_GroupPos.PushBack(Group("竜の寝床", {{10, 3}, {11, 3}}));
  g_Stage.m_nStartGroupPos = 0;

  PutEnemy(EN_DRAGON, 10, 3, GuardRules(), 1);
  PutEnemy(EN_BAT, 4, 4, AmbushRules());
  PutEnemy(EN_BAT, 16, 4, AmbushRules());
  PutEnemy(EN_WOLF, 3, 9, ChargeRules());
  PutEnemy(EN_WOLF, 16, 9, ChargeRules());
  PutEnemy(EN_SLIME, 7, 6, ChargeRules());
  PutEnemy(EN_SLIME, 13, 6, ChargeRules());

  PutEvent(OpeningEvent("竜の巣\r\n\r\n山奥の洞窟に竜が眠っている。\r\n竜を倒して王国に平和を！"), 1, 13);
  PutEvent(VictoryByBoss(1, "ドラゴンを倒した！\r\n王国に平和が戻った。"), 18, 13);
  PutEvent(Defeat(), 1, 12);
  PutEvent(TreasureChest(1000), 2, 1);

  g_Stage.m_WinConds.PushBack(Cond(2, "ドラゴンを倒す", 1));
  g_Stage.m_LoseConds.PushBack(Cond(1, "リーダーが倒れる"));
  g_Stage.m_OtherConds.PushBack(Cond(3, "溶岩は通れない", 0, 1));
  g_Stage.m_nRewardPtVal = PV_GOLD;
  g_Stage.m_nReward = 2000;
  g_Stage.m_nBack = BK_NIGHT;
  g_Stage.m_nBgm = BGM_BATTLE;
  AddStageThreeEvents();
  SaveStage("data\\stg\\Stage03.stg2");
}

// ---------------------------------------------------------------------------
// World map

int WorldChipOf(char c) {
  const char* const lpLetters = ".TM~=s*bhpwr";
  for (int i = 0; lpLetters[i]; ++i)
    if (lpLetters[i] == c) return i;
  Fail("unknown world-map letter");
  return 0;
}

cWorldEvent WorldEvent(const char* lpName, int nKind, int nGraphic, int nStageNo, const char* lpStage,
                       const char* lpPath, int nCondStage) {
  cWorldEvent e;
  e.m_strName = lpName;
  cWorldEventPage& p = e.m_Pages[0];
  p.m_nKind = nKind;
  p.m_nGraphic = nGraphic;
  p.m_nStageNo = nStageNo;
  p.m_nCondStage = nCondStage;
  p.m_bReplayable = nStageNo == 1;
  p.m_strStageName = lpStage;
  p.m_strStagePath = lpPath;
  return e;
}

void BuildWorldMap() {
  cWorldMap& w = g_WorldMap;
  w.InitDefault();
  w.m_strName = "スカーンホルト";
  PaintMap(w, {
      "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
      "~~~~..hhMMMMMMM***MMMMMMMM~~~~",
      "~~~..hhhMMMMMM****=*MMMMMMM~~~",
      "~~...hhMMMM.TT****=**MMMMM~~~~",
      "~~..TT.MMM.TTT.**==**.MMMM~~~~",
      "~~.TTT.....TT...h=....hMMM~~~~",
      "~~..TT..........h=..hhhMM~~~~~",
      "~~...rrrrrrrrr.===...hh.ss~~~~",
      "~~~..r.....=====T.....ssss~~~~",
      "~~~..r..hh.=...TTT...sssss~~~~",
      "~~~~.r.hhh.=....TT....sss~~~~~",
      "~~~~.r.....=......pp......~~~~",
      "~~~..r..TT.=.....ppp...TT.~~~~",
      "~~~..b======.TT........TTT~~~~",
      "~~~.=r......TTTT..hh....TT.~~~",
      "~~~~=r.TT...TTT..hhh.......~~~",
      "~~~~.rTTTT.........h.......~~~",
      "~~~~~wwTT.........TT......~~~~",
      "~~~~~~~wwww~~~~.......~~~~~~~~",
      "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
  }, WorldChipOf);

  struct ChipRow {
    const char* lpName;
    int bBlocked;
  };
  const ChipRow chips[WC_COUNT] = {{"平原", 0}, {"森", 0},   {"山脈", 1}, {"海", 1},   {"街道", 0}, {"砂漠", 0},
                                   {"雪原", 0}, {"橋", 0},   {"丘", 0},   {"湿地", 0}, {"浅瀬", 1}, {"川", 1}};
  w.m_WorldChips.Clear();
  for (int i = 0; i < WC_COUNT; ++i) {
    cWorldChip c;
    c.m_nNo = i;
    c.m_nGraphic = i;
    c.m_bBlocked = chips[i].bBlocked;
    c.m_strName = chips[i].lpName;
    w.m_WorldChips.PushBack(c);
  }

  w.m_nStartX = 4;
  w.m_nStartY = 14;
  w.m_nBackIndex = BK_SEA;
  w.m_bBackImage = 0;
  w.m_strBackImage = "image\\WorldBack.png";

  w.m_Events.Clear();
  w.PutEventAt(WorldEvent("王都", WEVENT_ROAD, WG_TOWN, 0, "", "", 0), 4, 14);
  w.PutEventAt(WorldEvent("道標", WEVENT_ROAD, WG_SIGN, 0, "", "", 0), 8, 13);
  w.PutEventAt(WorldEvent("はじまりの草原", WEVENT_STAGE, WG_CAMP, 1, "はじまりの草原", "data\\stg\\Default.stg2", 0),
               11, 11);
  w.PutEventAt(WorldEvent("古城", WEVENT_STAGE, WG_CASTLE, 2, "古城の攻防", "data\\stg\\Stage02.stg2", 1), 17, 6);
  w.PutEventAt(WorldEvent("竜の巣", WEVENT_STAGE, WG_CAVE, 3, "竜の巣", "data\\stg\\Stage03.stg2", 2), 18, 2);

  w.m_EventPalette.Clear();
  cWorldEvent def;
  def.m_strName = "デフォルト";
  w.m_EventPalette.PushBack(def);
  w.m_EventPalette.PushBack(
      WorldEvent("ステージ", WEVENT_STAGE, WG_CASTLE, 0, "ステージ", "data\\stg\\Default.stg2", 0));
  w.m_EventPalette.PushBack(WorldEvent("町", WEVENT_ROAD, WG_TOWN, 0, "", "", 0));
  w.m_EventPalette.PushBack(WorldEvent("塔", WEVENT_WALL, WG_TOWER, 0, "", "", 0));
}

// ---------------------------------------------------------------------------
// Plain files

int WriteBytes(const char* lpPath, const std::string& data) {
  HANDLE h = CreateFileA(lpPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  DWORD n = 0;
  BOOL bOk = WriteFile(h, data.data(), (DWORD)data.size(), &n, nullptr) && n == data.size();
  CloseHandle(h);
  return bOk;
}

void WriteRandomNames() {
  std::string data;
  for (const char* lpName : {"カイル", "ミーナ", "ロラン", "セシル", "ダリオ", "エルザ", "フィン", "ノア",
                             "ライラ", "ゼノ", "ティナ", "バルト", "シオン", "マリア", "グレン", "リゼ"})
    data += std::string(lpName) + "\n";
  const char* lpPath = "data\\random_name\\RandomName000_人名.txt";
  Check(WriteBytes(lpPath, data), lpPath);
}

// System.ini from the key list of the system settings, ended by "Exit".
void WriteSystemIni() {
  std::string data, strLine;
  for (cIni& key : g_System.m_vIni) data += FormatString(&strLine, "%s=%d\r\n", key.m_strKey.c_str(), key.m_nDefault);
  data += "Exit\r\n";
  Check(WriteBytes("System.ini", data), "System.ini");
}

// Copies a folder tree file by file.
void CopyTree(const std::string& strFrom, const std::string& strTo) {
  CreateDirectoryA(strTo.c_str(), nullptr);
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((strFrom + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    std::string strName = fd.cFileName;
    if (strName == "." || strName == "..") continue;
    std::string strSrc = strFrom + "\\" + strName, strDst = strTo + "\\" + strName;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      CopyTree(strSrc, strDst);
    else
      Check(CopyFileA(strSrc.c_str(), strDst.c_str(), FALSE), strDst.c_str());
  } while (FindNextFileA(h, &fd));
  FindClose(h);
}

// ---------------------------------------------------------------------------
// The project as a whole

void MakeFolders() {
  for (const char* lpDir : {"data", "data\\database", "data\\stg", "data\\random_name", "csv", "user_data"})
    CreateDirectoryA(lpDir, nullptr);
}

void BuildTables() {
  BuildSystem();
  BuildDatabase();
  BuildLand();
  BuildSkills();
  BuildClasses();
  BuildAllies();
  BuildEnemies();
  BuildGVals();
  BuildMoveAITemplates();
}

void SaveTables() {
  Check(g_System.SaveToFile("data\\database\\System.dat"), "System.dat");
  Check(g_Database.SaveAll(), "database tables");
  Check(SaveVectorFile(&g_LandList, "data\\database\\Land.dat"), "Land.dat");
  Check(SaveVectorFile(&g_SkillLists, "data\\database\\Skill.dat"), "Skill.dat");
  Check(SaveVectorFile(&g_ClassList, "data\\database\\Class.dat"), "Class.dat");
  Check(SaveVectorFile(&g_FriendList, "data\\database\\Friend.dat"), "Friend.dat");
  Check(SaveVectorFile(&g_EnemyList, "data\\database\\Enemy.dat"), "Enemy.dat");
  Check(SaveVectorFile(&g_GValList, "data\\GValInfo.dat"), "GValInfo.dat");
  Check(SaveVectorFile(&g_MoveAITemplateList, "data\\MoveAITemplate.dat"), "MoveAITemplate.dat");
}

void SavePalettes() {
  Check(SaveVectorFile(&g_EventPalette, "data\\EventPlt.dat"), "EventPlt.dat");
  Check(SaveVectorFile(&g_EventActionPalette, "data\\EventActionPlt.dat"), "EventActionPlt.dat");
  Check(g_StartEvent.SaveToFile("data\\database\\StartEvent.dat"), "StartEvent.dat");
}

void BuildStages() {
  BuildStage1();
  BuildStage2();
  BuildStage3();
}

void WriteEditorSettings() {
  CreateDirectoryA("e_data", nullptr);
  cEditConfig config;
  config.m_strStagePath = "data\\stg\\Default.stg2";
  Check(config.SaveToFile(g_ProjectPaths[PP_EDIT_CONFIG]), "EditConfig.dat");
}

void SaveWorldMap() { Check(g_WorldMap.SaveToFile("data\\database\\WorldMap.dat"), "WorldMap.dat"); }

}  // namespace sample
