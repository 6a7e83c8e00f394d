#include "model/eventvocab.h"

ACT_KIND_INFO::ACT_KIND_INFO(const char* lpName, int nParams, int nTexts, int bStartEvent)
    : m_strName(lpName), m_nParams(nParams), m_nTexts(nTexts), m_bStartEvent(bStartEvent) {}

STATUS_ITEM_INFO::STATUS_ITEM_INFO(const char* lpName, int nMin, int nMax, int nA, int nB)
    : m_strName(lpName), m_nMin(nMin), m_nMax(nMax), m_nA(nA), m_nB(nB) {}

// Row = action kind: name, parameter count, text count, allowed in the start event.
const ACT_KIND_INFO g_ActionKindTable[EACT_COUNT] = {
    {"", 0, 0, 0},
    {"メッセージ", 26, 1, 0},
    {"ピクチャー", 18, 0, 0},
    {"ウエイト", 1, 0, 0},
    {"マップカーソルの移動", 4, 0, 0},
    {"ワープ", 4, 0, 0},
    {"敵グループの操作", 3, 0, 0},
    {"敵のコピー", 3, 0, 0},
    {"味方の配置", 6, 0, 0},
    {"初期位置の変更", 1, 0, 0},
    {"イベント変数の操作", 2, 0, 0},
    {"コモン変数の操作", 3, 0, 1},
    {"マップチップの変更", 5, 0, 0},
    {"イベントのグラフィックを変更", 1, 0, 0},
    {"効果音の再生", 1, 0, 0},
    {"BGMの変更", 3, 0, 1},
    {"ステータスの操作", 16, 0, 1},
    {"所持金の操作", 1, 0, 1},
    {"スキルの習得", 2, 0, 0},
    {"ストックの操作", 3, 0, 1},
    {"商品の追加", 4, 0, 1},
    {"スキルをランダムに獲得", 5, 0, 1},
    {"仲間屋の変更", 2, 0, 1},
    {"パーティーの変更", 2, 0, 1},
    {"ステージクリア", 0, 0, 0},
    {"ゲームオーバー", 0, 0, 0},
    {"引き返す", 0, 0, 0},
};

const STATUS_ITEM_INFO g_StatusItems[2] = {
    {"HP", -999999, 999999, 0, 1},
    {"SP", -999999, 999999, 0, 1},
};

// The stored value is the row; the letter code in brackets is the timing group.
const std::string g_TriggerTimingNames[24] = {
    "味方のターン開始後(B-1)",
    "味方のターン終了前(C-1)",
    "味方の行動終了後(D-1)",
    "味方の特殊コマンド使用後(E-1)",
    "敵のターン開始後(B-1)",
    "敵のターン終了前(C-1)",
    "敵の行動終了後(D-1)",
    "味方または敵のターン開始後(B-2)",
    "味方または敵のターン終了前(C-2)",
    "味方または敵の行動終了後(D-2)",
    "戦闘開始前(F-1)",
    "戦闘終了後(G-1)",
    "戦闘で味方が勝利した後(G-4)",
    "戦闘で味方が敗北した後(G-4)",
    "戦闘でリーダーが敗北した後(G-3)",
    "所持者の行動終了後(D-3)",
    "所持者の特殊コマンド使用後(E-2)",
    "所持者の戦闘開始前(F-2)",
    "所持者の戦闘終了後(G-2)",
    "所持者の戦闘で味方が勝利した後(G-5)",
    "所持者の戦闘で味方が敗北した後(G-5)",
    "ステージ開始前(A)",
    "ステージクリア前(H)",
    "",
};

const std::string g_TriggerAreaNames[5] = {"条件なし", "マップ全範囲内", "このイベントの位置", "位置グループ内", ""};
const std::string g_TriggerSubjectNames[7] = {"キャラ", "味方", "敵", "行動中のキャラ", "リーダー", "所持者", ""};
const std::string g_PresenceNames[3] = {"いるなら", "いないなら", ""};
const std::string g_CompareOpNames[9] = {"である", "でない", "以上", "以下", "より上", "より下",
                                         "の倍数である", "の倍数でない", ""};

const std::string g_MsgPositionNames[12] = {"中心", "左", "右", "下", "左下", "右下",
                                            "上", "左上", "右上", "画面座標で指定", "ステージ座標で指定", ""};
const std::string g_DisplayTimeNames[4] = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定", ""};
const std::string g_MsgSizeNames[3] = {"テキストに合わせる", "固定　※縦は4行", ""};
const std::string g_MsgAttachNames[10] = {"メッセージの上", "メッセージの左上", "メッセージの右上",
                                          "メッセージの下", "メッセージの左下", "メッセージの右下",
                                          "メッセージの左", "メッセージの右", "画面座標で指定", ""};
const std::string g_PicPositionNames[12] = {"中心", "左", "右", "下", "左下", "右下",
                                            "上", "左上", "右上", "画面座標で指定", "ステージ座標で指定", ""};
const std::string g_PicDisplayTimeNames[4] = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定", ""};
const std::string g_CursorTargetNames[5] = {"このイベント", "リーダー", "位置グループで指定", "ステージ座標で指定", ""};
const std::string g_WarpTargetNames[3] = {"イベント発生条件の対象", "リーダー", ""};
const std::string g_ChipAreaNames[8] = {"マップ全範囲内", "このイベントの位置", "このイベントの上", "このイベントの下",
                                        "このイベントの左", "このイベントの右", "位置グループ内", ""};
const std::string g_AllOrPartNames[3] = {"全て", "一部", ""};
const std::string g_StatusOrVarNames[3] = {"ステータス", "変数", ""};
const std::string g_StatusTargetNames[2] = {"キャラ", ""};
const std::string g_VarKindNames[3] = {"コモン変数", "イベント変数", ""};
const std::string g_OperandKindNames[5] = {"定数", "乱数", "ステータス", "変数", ""};
const std::string g_AssignOpNames[8] = {"＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％", ""};
const std::string g_RandomSkillModeNames[3] = {"ストックを獲得", "在庫を増加", ""};
const std::string g_BgmSceneNames[6] = {"タイトル", "ワールドマップ", "ステージ", "戦闘", "オプション", ""};
