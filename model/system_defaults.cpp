// Default game terms of cSystem (messages, menu commands, stat names) and the
// upgrade chain that brings a settings file older than 290 to the current layout.
#include "model/system.h"

#include "model/fontfaces.h"
#include "model/skill.h"

namespace {

// Messages and labels by index; the game takes each by its position.
const char* const s_DefaultMessages[SYSTEM_MESSAGE_COUNT] = {
    "威力",                                  // 0 prediction window: power
    "命中率",                                // 1 hit percent
    "必殺率",                                // 2 critical percent
    "ダメージ",                              // 3 damage
    "行動回数",                              // 4 number of actions
    "ストック",                              // 5 first skill list
    "リザーブ",                              // 6 second skill list
    "セーブデータ",                          // 7 title screen
    "Ｃキー：リスト切替",                    // 8 skill list key help
    "Ｖキー：メインスキルへ",                // 9
    "Ｖキー：リザーブスキルへ",              // 10
    "ＡＳキー：キャラ切替",                  // 11
    "Ｆキー：位置交換",                      // 12
    "コ",                                    // 13 stock count unit
    "完全に復元させないと忘れられません！",  // 14 skill arrangement errors
    "このスキルは忘れられません！",          // 15
    "ストックが一杯です！",                  // 16
    "セーブする",                            // 17 ready menu: save
    "やっぱりやめる",                        // 18
    "終了する",                              // 19 ready menu: game end
    "やっぱりやめる",                        // 20
    "コ持っています",                        // 21 shop
    "いくつ？",                              // 22
    "在庫",                                  // 23
    "ランダム",                              // 24 training
    "同キャラ対戦はできません！",            // 25
    "勝目！",                                // 26
    "の勝利！",                              // 27
    "Ｖキー：戦闘終了",                      // 28
    "ステージに挑む",                        // 29 world map
    "やっぱりやめる",                        // 30
    "リーダーがいません！",                  // 31
    "ターン目",                              // 32 rule display
    "■勝利条件",                            // 33
    "■敗北条件",                            // 34
    "■その他",                              // 35
    "Ｚキー：ターゲットや目的地を表示",      // 36
    "開始する",                              // 37 pre-stage menu: start
    "やっぱりやめる",                        // 38
    "引き返す",                              // 39 pre-stage menu: retreat
    "やっぱりやめる",                        // 40
    "終了する",                              // 41 map system menu: turn end
    "やっぱりやめる",                        // 42
    "リトライする",                          // 43 test menu: retry
    "やっぱりやめる",                        // 44
    "クリアする",                            // 45 test menu: clear
    "やっぱりやめる",                        // 46
    "何ターン目にする？",                    // 47 test menu: turn skip
    "終了する",                              // 48 test menu: game end
    "やっぱりやめる",                        // 49
    "移動コスト",                            // 50 terrain information
    "移動不可",                              // 51
    "を倒した！",                            // 52 battle messages
    "は死んでしまった……",                  // 53
    "新しいスキルを覚えた！",                // 54
};

// Default commands of each menu, by position.
struct MENU_DEFAULT {
  VECTOR_CLASS<cCmd> cSystem::*lpMenu;
  int nCount;
  const char* lpNames[13];
};
const MENU_DEFAULT s_DefaultMenus[] = {
    {&cSystem::m_vTitleMenu, 4, {"初めから", "続きから", "オプション", "ゲーム終了"}},
    {&cSystem::m_vOptionMenu, 3, {"BGM", "SE", "戻る"}},
    {&cSystem::m_vReadyMenu,
     13,
     {"ステータス", "ストック", "ショップ", "リーダー", "スカウト", "復活", "放出", "セーブ", "移動", "トレーニング",
      "コンフィグ", "ヘルプ", "ゲーム終了"}},
    {&cSystem::m_vScoutMenu, 3, {"スキル", "雇う", "戻る"}},
    {&cSystem::m_vReviveMenu, 3, {"スキル", "復活させる", "戻る"}},
    {&cSystem::m_vReleaseMenu, 2, {"放出する", "戻る"}},
    {&cSystem::m_vConfigMenu, 5, {"難易度", "ウィンドウの色", "ウィンドウの明るさ", "ウィンドウの透過", "戻る"}},
    {&cSystem::m_vShopMenu, 3, {"買う", "売る", "出る"}},
    {&cSystem::m_vTrainingMenu,
     6,
     {"戦闘開始", "エントリー１", "エントリー２", "地形", "必要勝利数", "トレーニング終了"}},
    {&cSystem::m_vEntryMenu, 4, {"味方", "敵", "スキル", "戻る"}},
    {&cSystem::m_vEntrySideMenu, 3, {"エントリー", "スキル", "戻る"}},
    {&cSystem::m_vStageReadyMenu, 7, {"配置", "位置変更", "取り消し", "マップ", "ルール", "攻略開始", "引き返す"}},
    {&cSystem::m_vActionMenu, 6, {"特殊", "戦闘", "待機", "装備", "スキル", "ストック"}},
    {&cSystem::m_vMapSystemMenu, 4, {"サーチ", "ルール", "ストック", "ターン終了"}},
    {&cSystem::m_vMapTestMenu,
     5,
     {"このステージをリトライ", "このステージをクリア", "ターンスキップ", "コモン変数の確認", "ゲーム終了"}},
    {&cSystem::m_vBattleMenu, 4, {"攻撃", "スキル", "クイック", "ストック"}},
};

// Stat names and limits: the nine stats, LV, EX, movement.
struct PARAM_DEFAULT {
  const char* lpName;
  int nMax;
};
const PARAM_DEFAULT s_DefaultParams[SYSTEM_PARAM_COUNT] = {
    {"HP", 999},   {"SP", 999},   {"攻撃", 999}, {"守備", 999}, {"魔力", 999}, {"抵抗", 999},
    {"技能", 999}, {"反応", 999}, {"敏捷", 999}, {"LV", 99},    {"EX", 99},    {"移動力", 8},
};

// Makes room at nIndex (the last entry is lost) and puts the text there.
void InsertText(VECTOR_CLASS<std::string>* lpList, int nCount, int nIndex, const char* lpText) {
  lpList->Resize(nCount);
  lpList->InsertShift(nIndex);
  AssignCString(&lpList->At(nIndex), lpText);
}

void InsertMessage(cSystem* lpSystem, int nIndex, const char* lpText) {
  InsertText(&lpSystem->m_vMessage, SYSTEM_MESSAGE_COUNT, nIndex, lpText);
}

void InsertSound(cSystem* lpSystem, int nIndex) { InsertText(&lpSystem->m_vSoundEffect, SYSTEM_SOUND_COUNT, nIndex, ""); }

}  // namespace

void cSystem::SetDefaultTexts() {
  m_vParamInfo.Resize(SYSTEM_PARAM_COUNT);
  for (int i = 0; i < SYSTEM_PARAM_COUNT; ++i) {
    AssignCString(&m_vParamInfo[i].m_strName, s_DefaultParams[i].lpName);
    m_vParamInfo[i].m_nMax = s_DefaultParams[i].nMax;
  }
  for (const MENU_DEFAULT& d : s_DefaultMenus) {
    VECTOR_CLASS<cCmd>& vMenu = this->*d.lpMenu;
    vMenu.Resize(d.nCount);
    for (int i = 0; i < d.nCount; ++i) AssignCString(&vMenu[i].m_strName, d.lpNames[i]);
  }
  m_vMessage.Resize(SYSTEM_MESSAGE_COUNT);
  for (int i = 0; i < SYSTEM_MESSAGE_COUNT; ++i) AssignCString(&m_vMessage[i], s_DefaultMessages[i]);
}

void cSystem::Upgrade(unsigned v) {
  m_vMessage.Resize(SYSTEM_MESSAGE_COUNT);
  if (v < 13) InsertMessage(this, 0, "威力");
  if (v < 22) m_vSoundEffect.Resize(SYSTEM_SOUND_COUNT);
  if (v < 23) {
    m_vBgmLoop.Resize(SYSTEM_BGM_COUNT, 0);
    m_vBgmLoop.SetAll(1);
  }
  if (v < 31) {
    InsertMessage(this, 3, "ストック");
    InsertMessage(this, 4, "リザーブ");
    InsertMessage(this, 5, "セーブデータ");
    InsertMessage(this, 9, "ＡＳキー：キャラの切替");
    InsertMessage(this, 11, "完全に復元させないと忘れられません！");
    InsertMessage(this, 12, "このスキルは忘れられません！");
    InsertMessage(this, 13, "ストックが一杯です！");
  }
  if (v < 33) {
    m_nExMin = 1;
    m_nExMax = 9999;
  }
  if (v < 43) {
    InsertMessage(this, 38, "リトライする");
    InsertMessage(this, 39, "やっぱりやめる");
    InsertMessage(this, 40, "クリアする");
    InsertMessage(this, 41, "やっぱりやめる");
    InsertMessage(this, 42, "何ターン目にする？");
  }
  if (v < 55) InsertMessage(this, 20, "在庫");
  if (v < 63 && m_vReadyMenu.Size() > 10) AssignCString(&m_vReadyMenu.At(10).m_strName, "コンフィグ");
  if (v < 70) {
    m_nGrowthTimingMax = 2;
    m_nRandGrowthUnit = 2;
    m_nGrowthTimingMin = -2;
    m_bRandChange = 1;
    m_nRandChangeAmount = 1;
    m_nRandChangeCount = 10;
  }
  if (v < 72) {
    InsertMessage(this, 44, "終了する");
    InsertMessage(this, 45, "やっぱりやめる");
    m_vMapTestMenu.Resize(5);
    m_vMapTestMenu.InsertShift(4);
    AssignCString(&m_vMapTestMenu.At(4).m_strName, "ゲーム終了");
  }
  if (v < 76) InsertMessage(this, 22, "同キャラ対戦はできません！");
  if (v < 91) m_nFont = FONT_NAME_DEFAULT;
  if (v < 92) {
    m_vBgm.Resize(SYSTEM_BGM_COUNT, 0);
    m_vBgmLoop.Resize(SYSTEM_BGM_COUNT, 0);
  }
  if (v < 93) {
    m_vIni.Resize(SYSTEM_INI_KEY_COUNT);
    m_vIni.At(0).Set("WindowMode", 2);
    m_vIni.At(1).Set("Color", 0);
    m_vIni.At(2).Set("VSync", 2);
    m_vIni.At(3).Set("FrameRate", 60);
    m_vIni.At(4).Set("ShowFps", 2);
  }
  if (v < 97) InsertSound(this, 13);  // message advance
  if (v < 105) m_vParamInfo.Resize(SYSTEM_PARAM_COUNT);
  if (v < 115) InsertMessage(this, 10, "Ｆキー：位置交換");
  if (v < 117) InsertMessage(this, 3, "行動回数");
  if (v < 119) m_bTwoSkillLists = 1;
  if (v < 122) m_nRandSenseUnit = 1;
  if (v < 123) {
    m_vIni.Resize(SYSTEM_INI_KEY_COUNT);
    m_vIni.At(5).Set("English", 0);
  }
  if (v < 125) InsertMessage(this, 2, "必殺率");
  if (v < 128) InsertSound(this, 7);  // skill equip
  if (v < 212) {
    m_vReadyMenu.Resize(13);
    m_vReadyMenu.InsertShift(11);
    AssignCString(&m_vReadyMenu.At(11).m_strName, "ヘルプ");
    m_vReadyMenu.At(11).m_bShown = 0;
  }
  if (v < 241) {
    m_vIni.Resize(SYSTEM_INI_KEY_COUNT);
    m_vIni.At(6).Set("Midi_DirectMusic", 1);
  }
}

namespace {

template <class T>
void AppendMissing(VECTOR_CLASS<T>* lpList, const VECTOR_CLASS<T>& full) {
  for (int i = lpList->Size(); i < full.Size(); ++i) lpList->PushBack(full.m_v[i]);
}

}  // namespace

void cSystem::FillShortLists() {
  static const cSystem s_New;
  AppendMissing(&m_vParamInfo, s_New.m_vParamInfo);
  AppendMissing(&m_vMessage, s_New.m_vMessage);
  AppendMissing(&m_vSoundEffect, s_New.m_vSoundEffect);
  AppendMissing(&m_vBgm, s_New.m_vBgm);
  AppendMissing(&m_vBgmLoop, s_New.m_vBgmLoop);
  AppendMissing(&m_vPredictionItem, s_New.m_vPredictionItem);
  AppendMissing(&m_vIni, s_New.m_vIni);
  for (const MENU_DEFAULT& d : s_DefaultMenus) AppendMissing(&(this->*d.lpMenu), s_New.*d.lpMenu);
}
