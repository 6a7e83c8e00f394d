#include "editor/labels.h"

const char* const g_MoveAIActionNames[] = {"待機", "戦闘", "回復", ""};
const char* const g_MoveAIRangeNames[] = {"マップ全範囲内", "行動範囲内", "自分＋隣4マス内", ""};
const char* const g_MoveAITargetNames[] = {
    "最も近い味方",
    "最も効果的な味方（物理攻撃計算）",
    "最も効果的な味方（魔法攻撃計算）",
    "最も効果的な味方（物理と魔法）",
    "最もHPが低い味方",
    "リーダーの味方",
    "味方の誰か（ランダム）",
    "最も近い敵",
    "最も弱っている敵",
    "自分自身",
    "最も近い目的地",
    "",
};
const char* const g_MoveAIStatNames[] = {"HP", "SP", ""};
const char* const g_MoveAICondJoinNames[] = {"全ての条件が真なら成立", "1つ以上の条件が真なら成立", ""};

const char* const g_EndCondTargetNames[] = {"なし", "リーダー", "敵(IDで指定)", "位置グループ", "座標", ""};

const char* const g_TestSkillLearnNames[] = {
    "テストプレイでも変わらない",
    "覚える可能性のあるスキルを全て習得",
    "ランダムスキル習得を無効化",
    "",
};
const char* const g_TestSkillLevelNames[] = {
    "テストプレイでも変わらない",
    "習得レベル最小値と最大値の中間で習得（センスも影響）",
    "習得レベル最小値で習得（センスも影響）",
    "習得レベル最大値で習得（センスも影響）",
    "",
};
const char* const g_TestTrainingNames[] = {"テストプレイでも変わらない", "トレーニングできる", "全ての敵と闘える", ""};

const char* const g_WorldEventKindNames[] = {"ステージ", "道", "壁", ""};
const char* const g_WorldEventAfterNames[] = {"しない", "2周目へ突入", "ゲーム終了", ""};

const char* LabelAt(const char* const* lpTable, int n) {
  if (n < 0) return "";
  for (int i = 0; i < n; ++i)
    if (!lpTable[i][0]) return "";
  return lpTable[n];
}
