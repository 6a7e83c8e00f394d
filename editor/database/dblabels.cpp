#include "editor/database/dblabels.h"

const char* const g_BattleAiActionNames[] = {"攻撃", "スキル", "クイック", ""};
const char* const g_BattleAiSubjectNames[] = {"自分", "相手", ""};
const char* const g_BattleAiStatusNames[] = {"HP",   "SP",     "攻撃",   "守備",         "魔力", "抵抗",
                                             "技能", "反応",   "敏捷",   "クラス",       "レベル", "ターン",
                                             "残りターン数", "時間", "地形", ""};
const char* const g_EnemyTrainingNames[] = {"倒すと闘える", "最初から闘える", "闘えない", ""};
const char* const g_SkillResourceNames[] = {"SPを消費", "回数を制限", ""};
const char* const g_SkillKindNames[] = {"物理攻撃", "魔法攻撃", "回復", "ダメージ軽減", "時間", "補助", "地形",
                                        "物理武器（使用不可）", "魔法武器（使用不可）", "防具（使用不可）", ""};
const char* const g_SkillTargetNames[] = {"自分", "相手", "時間", "地形", ""};
const char* const g_WeaponSkillNames[] = {"物理武器", "魔法武器", ""};
const char* const g_SkillSpecialEffectNames[] = {"なし", ""};
const char* const g_SlotTypeNames[] = {"スロット数とカテゴリーの制限有り", "スロット数とカテゴリーの制限無し", "スロットなし", ""};
const char* const g_CsvKindNames[5] = {"クラス", "味方", "敵", "スキル", "地形"};

const char* const g_BackDisplayTypeNames[] = {"マップチップを並べる ※戦闘背景にのみ有効", "画像で指定", "色で指定", ""};
const char* const g_LandEffectNames[] = {"なし", "戦闘時間の修正(%)", ""};
const char* const g_InflKindNames[] = {"命中率", "必殺率", "ダメージ", ""};
