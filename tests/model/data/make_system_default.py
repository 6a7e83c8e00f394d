#!/usr/bin/env python3
# Writes system_default.dat: the bytes of a default System.dat, built field by
# field from the record's table of defaults with Python's cp932 codec, so the
# test compares the program's output with an encoding made by other means.
import struct
import sys

out = bytearray()


def i32(v): out.extend(struct.pack('<i', v))
def f64(v): out.extend(struct.pack('<d', v))
def i16(v): out.extend(struct.pack('<h', v))
def u8(v): out.extend(struct.pack('<B', v))


def text(s):
    b = s.encode('cp932')
    i32(len(b) + 1)
    if b:
        out.extend(b + b'\0')


def cmds(names):
    i32(len(names))
    for n in names:
        text(n)
        i32(1)


MESSAGES = [
    "威力", "命中率", "必殺率", "ダメージ", "行動回数", "ストック", "リザーブ", "セーブデータ",
    "Ｃキー：リスト切替", "Ｖキー：メインスキルへ", "Ｖキー：リザーブスキルへ", "ＡＳキー：キャラ切替",
    "Ｆキー：位置交換", "コ", "完全に復元させないと忘れられません！", "このスキルは忘れられません！",
    "ストックが一杯です！", "セーブする", "やっぱりやめる", "終了する", "やっぱりやめる", "コ持っています",
    "いくつ？", "在庫", "ランダム", "同キャラ対戦はできません！", "勝目！", "の勝利！", "Ｖキー：戦闘終了",
    "ステージに挑む", "やっぱりやめる", "リーダーがいません！", "ターン目", "■勝利条件", "■敗北条件",
    "■その他", "Ｚキー：ターゲットや目的地を表示", "開始する", "やっぱりやめる", "引き返す", "やっぱりやめる",
    "終了する", "やっぱりやめる", "リトライする", "やっぱりやめる", "クリアする", "やっぱりやめる",
    "何ターン目にする？", "終了する", "やっぱりやめる", "移動コスト", "移動不可", "を倒した！",
    "は死んでしまった……", "新しいスキルを覚えた！",
]
assert len(MESSAGES) == 55

PARAMS = [("HP", 999), ("SP", 999), ("攻撃", 999), ("守備", 999), ("魔力", 999), ("抵抗", 999),
          ("技能", 999), ("反応", 999), ("敏捷", 999), ("LV", 99), ("EX", 99), ("移動力", 8)]

i32(290)                                   # version word
i32(0)                                     # move to target cell
i32(0); i32(0); f64(0.0); i32(1)           # growth min, max, scout rate, cap
i32(0); i32(0); f64(0.0); i32(1)           # sense min, max, scout rate, cap
i32(1); i32(0)                             # scout power, scout party value
i32(0); i32(0); i32(0); i32(0)             # timing min, max, growth unit, sense unit
i32(0); i32(0); i32(0)                     # random change, amount, count
for _ in range(9): f64(0.0)                # stat rates
for _ in range(9): i32(100)                # enemy stat percents
i32(0); f64(0.0); f64(0.0); f64(0.0)       # ex base, level, difficulty, finish rates
i32(0); i32(0)                             # ex min, max
i32(0); i32(0)                             # act again, auto turn end
for _ in range(4): i32(0)                  # money, hire value, hire cost, per level
i32(0)                                     # revive after clear
for _ in range(3): i32(0)                  # revive value, cost, per level
for _ in range(3): i32(0)                  # release value, price, per level
i32(0)                                     # skill sell percent
i32(0); i32(0); i32(27)                    # command mode, turn switch mode, battle time
i32(600); i32(500); i32(100); i32(100)     # initial action values, agility percents
i32(1); i32(10); i32(0)                    # defender waits, agility base, action order
i32(1); i32(1); i32(10); i32(10); i32(99); i32(99)
f64(3.3); f64(2.7)                         # action rates
i32(1)                                     # show action order
f64(4.0); f64(2.0); f64(1.0); f64(1.0)     # hit, critical, attack, defence rates
i32(90); i32(110); i32(50); i32(1); i32(1)
i32(999)                                   # damage max
i32(0); i32(0); i32(1)                     # difficulty value, initial, boost percent flag
for _ in range(9): i32(10)                 # enemy boost
i32(0)                                     # reserved
u8(0); u8(0); u8(0)                        # transparent colour
i16(0); i16(0); i16(0)                     # window hue, brightness, alpha
text("")                                   # game name
i32(18)
for _ in range(18): text("")               # sound effects
i32(5)
for _ in range(5): i32(0)                  # music
i32(5)
for _ in range(5): u8(1)                   # music loops
i32(1)                                     # show prediction
i32(4)
for _ in range(4): i32(1)                  # prediction items
i32(0); i32(0); i32(0)                     # two skill lists, font, even spacing
i32(55)
for m in MESSAGES: text(m)
i32(12)
for name, limit in PARAMS:
    text(name); i32(1); i32(len(str(limit))); i32(limit)
i32(1)                                     # show title image
cmds(["初めから", "続きから", "オプション", "ゲーム終了"])
cmds(["BGM", "SE", "戻る"])
cmds(["ステータス", "ストック", "ショップ", "リーダー", "スカウト", "復活", "放出", "セーブ", "移動",
      "トレーニング", "コンフィグ", "ヘルプ", "ゲーム終了"])
cmds(["スキル", "雇う", "戻る"])
cmds(["スキル", "復活させる", "戻る"])
cmds(["放出する", "戻る"])
cmds(["難易度", "ウィンドウの色", "ウィンドウの明るさ", "ウィンドウの透過", "戻る"])
cmds(["買う", "売る", "出る"])
cmds(["戦闘開始", "エントリー１", "エントリー２", "地形", "必要勝利数", "トレーニング終了"])
cmds(["味方", "敵", "スキル", "戻る"])
cmds(["エントリー", "スキル", "戻る"])
cmds(["配置", "位置変更", "取り消し", "マップ", "ルール", "攻略開始", "引き返す"])
cmds(["特殊", "戦闘", "待機", "装備", "スキル", "ストック"])
cmds(["サーチ", "ルール", "ストック", "ターン終了"])
cmds(["このステージをリトライ", "このステージをクリア", "ターンスキップ", "コモン変数の確認", "ゲーム終了"])
cmds(["攻撃", "スキル", "クイック", "ストック"])
i32(2)
for _ in range(2): i32(0); text("")        # elements
i32(1)
i32(0); text(""); f64(1.0)                 # one category
i32(0)                                     # old backgrounds
i32(1)                                     # ready menu background
i32(7)
for key, value in [("WindowMode", 2), ("Color", 0), ("VSync", 2), ("FrameRate", 60), ("ShowFps", 2),
                   ("English", 0), ("Midi_DirectMusic", 1)]:
    i32(0); text(key); i32(value); text("")

with open(sys.argv[1] if len(sys.argv) > 1 else 'system_default.dat', 'wb') as f:
    f.write(out)
