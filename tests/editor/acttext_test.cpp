// The action list's line texts, one row per case, against small tables.
#include "editor/event/acttext.h"
#include "model/globals.h"
#include "tests/kit/globals_scope.h"

namespace {

cEventAct Act(int nKind, std::initializer_list<int> params, const char* lpText = nullptr) {
  cEventAct a;
  a.m_nKind = nKind;
  a.m_Params.Resize(g_ActionKindTable[nKind].m_nParams);
  int i = 0;
  for (int n : params) a.m_Params.At(i++) = n;
  a.m_Texts.Resize(g_ActionKindTable[nKind].m_nTexts);
  if (lpText) a.m_Texts.At(0) = lpText;
  return a;
}

class ActTextTest : public testing::Test {
 protected:
  kit::GlobalTablesScope m_Tables;

  void SetUp() override {
    g_GValList.Resize(6);
    g_GValList.At(5).m_strName = "X";
    g_FriendList.Resize(2);
    g_FriendList.At(1).m_strName = "アル";
    g_LandList.Resize(3);
    g_LandList.At(1).m_strName = "草原";
    g_LandList.At(2).m_strName = "森";
    g_SkillLists.Resize(1);
    g_SkillLists.At(0).m_strName = "魔法";
    g_SkillLists.At(0).m_Skills.Resize(2);
    g_SkillLists.At(0).m_Skills.At(1).m_strName = "ファイア";
    g_Database.m_Pictures.Resize(1);
    g_Database.m_Pictures.At(0).m_strName = "絵";
    g_Database.m_Sounds.Resize(1);
    g_Database.m_Sounds.At(0).m_strName = "音";
    g_Database.m_Bgms.Resize(2);
    g_Database.m_Bgms.At(1).m_strName = "曲";
  }
};

struct TextCase {
  cEventAct act;
  const char* lpText;
};

TEST_F(ActTextTest, EveryKindReadsAsItsNameAndSummary) {
  const TextCase cases[] = {
      {Act(EACT_NONE, {}), ""},
      {Act(EACT_MESSAGE, {}, "こんにちは"), "メッセージ : こんにちは"},
      {Act(EACT_MESSAGE, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, "こんにちは"), "メッセージ : メッセージの消去"},
      {Act(EACT_PICTURE, {0}), "ピクチャー : 絵"},
      {Act(EACT_PICTURE, {0, 0, 0, 1}), "ピクチャー : ピクチャーの消去"},
      {Act(EACT_WAIT, {30}), "ウエイト : 30"},
      {Act(EACT_SETMAPCURSOR, {1}), "マップカーソルの移動 : リーダー"},
      {Act(EACT_WARP, {0, 4, 7}), "ワープ : (4,7)"},
      {Act(EACT_CREASEENEMYGROUP, {3, 1}), "敵グループの操作 : グループ 3 を ON"},
      {Act(EACT_CREASEENEMYGROUP, {3, 2}), "敵グループの操作 : グループ 3 を OFF"},
      {Act(EACT_CREASEENEMYGROUP, {3, 0}), "敵グループの操作 : グループ 3 を OFF"},
      {Act(EACT_COPYENEMY, {2}), "敵のコピー : グループ 2"},
      {Act(EACT_PUTFRIEND, {1, 0, 0, 4, 7}), "味方の配置 : アル (4,7)"},
      {Act(EACT_PUTFRIEND, {1, 0, 1, 4, 7}), "味方の配置 : アル"},
      {Act(EACT_CHANGESTARTPOS, {1}), "初期位置の変更"},
      {Act(EACT_CREASEEVENTVAL, {1, 5}), "イベント変数の操作 : イベント変数 ＋ 5"},
      {Act(EACT_CREASEGVAL, {5, 2, 9}), "コモン変数の操作 : コモン変数「X」－ 9"},
      {Act(EACT_CHANGEMAPCHIP, {1, 0, 1, 2}), "マップチップの変更 : このイベントの位置 の 全て を 森 に変更"},
      {Act(EACT_CHANGEMAPCHIP, {0, 1, 1, 2}), "マップチップの変更 : マップ全範囲内 の 草原 を 森 に変更"},
      {Act(EACT_CHANGEEVENTPIC, {12}), "イベントのグラフィックを変更 : 12 番に変更"},
      {Act(EACT_PLAYSOUND, {0}), "効果音の再生 : 音"},
      {Act(EACT_CHANGEBGM, {3, 1}), "BGMの変更 : 戦闘 のBGMを 曲 に変更"},
      {Act(EACT_STATUS, {0, 0, 0, 0, 0, 1, 0, 10}), "ステータスの操作： キャラ の HP を ＋ 10"},
      {Act(EACT_STATUS, {1, 0, 5, 0, 0, 0, 0, 3}), "ステータスの操作： 「005 X」を ＝ 3"},
      {Act(EACT_STATUS, {1, 1, 0, 0, 0, 3, 1, 0, 2, 8, 0, 0, 0, 0, 1}), "ステータスの操作： イベント変数 を × 2～8％"},
      {Act(EACT_STATUS, {0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 1}), "ステータスの操作： キャラ の SP を ＝ キャラ の SP"},
      {Act(EACT_STATUS, {0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1}), "ステータスの操作： キャラ の HP を ＝ イベント変数"},
      {Act(EACT_CREASESALT, {0}), "所持金の操作 : +0"},
      {Act(EACT_CREASESALT, {500}), "所持金の操作 : +500"},
      {Act(EACT_CREASESALT, {-5}), "所持金の操作 : -5"},
      {Act(EACT_ACQUIRESKILL, {0, 1}), "スキルの習得 : ファイア"},
      {Act(EACT_CREASESTOCK, {0, 1, 2}), "ストックの操作 : ファイア +2"},
      {Act(EACT_ADDSHOPSKILL, {0, 1, 0, -1}), "商品の追加 : ファイア -1"},
      {Act(EACT_ADDSHOPSKILL, {0, 1, 1, 3}), "商品の追加 : ファイア"},
      {Act(EACT_GETRANDOMSKILL, {0, 1, 3, 1, 2}), "スキルをランダムに獲得 : 魔法 ランク 1～3 の 在庫を増加 回数2"},
      {Act(EACT_CHANGEFRIENDSHOP, {1, 1}), "仲間屋の変更 : アル +1"},
      {Act(EACT_CHANGEPARTY, {1, -1}), "パーティーの変更 : アル -1"},
      {Act(EACT_STAGECLEAR, {}), "ステージクリア"},
      {Act(EACT_GAMEOVER, {}), "ゲームオーバー"},
      {Act(EACT_TURNBACK, {}), "引き返す"},
  };
  for (const TextCase& c : cases) {
    std::string strText = "stale";
    ActItemText(strText, 0, c.act);
    EXPECT_EQ(c.lpText, strText);
  }
}

// A deleted ally, skill, picture or variable, or a label no dialog offers, shows
// the placeholder; the editor stays open.
TEST_F(ActTextTest, IndexesOutsideTheirTablesShowThePlaceholder) {
  const std::string m = kActTextMissing;
  const TextCase cases[] = {
      {Act(EACT_PICTURE, {4}), "ピクチャー : "},
      {Act(EACT_PUTFRIEND, {9, 0, 1}), "味方の配置 : "},
      {Act(EACT_CREASEGVAL, {77, 9, 1}), "コモン変数の操作 : コモン変数「"},
      {Act(EACT_ACQUIRESKILL, {3, 1}), "スキルの習得 : "},
      {Act(EACT_ACQUIRESKILL, {0, 5}), "スキルの習得 : "},
      {Act(EACT_SETMAPCURSOR, {-1}), "マップカーソルの移動 : "},
      {Act(EACT_PLAYSOUND, {2}), "効果音の再生 : "},
  };
  for (const TextCase& c : cases) {
    std::string strText;
    ActItemText(strText, 0, c.act);
    EXPECT_EQ(0u, strText.find(c.lpText)) << strText;
    EXPECT_NE(std::string::npos, strText.find(m)) << strText;
  }
  cEventAct bad;
  bad.m_nKind = 40;
  std::string strText;
  ActItemText(strText, 0, bad);
  EXPECT_EQ(m, strText);
}

}  // namespace
