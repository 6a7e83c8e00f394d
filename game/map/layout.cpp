// The map and battle layout tables.
#include "game/map/layout.h"

#include <algorithm>

#include "game/engine/font.h"
#include "model/chara.h"
#include "model/globals.h"

namespace {

enum { BATTLE_SHIFT = 50 };

}  // namespace

const LAYOUT_RECORD g_BattleLayoutUnitLeft = {64, 192, 0, 0};
const LAYOUT_RECORD g_BattleLayoutUnitRight = {480, 192, 0, 0};
const LAYOUT_RECORD g_BattleLayoutCommandMenu[2] = {{160, 224, 0, 0}, {400, 224, 0, 0}};
const LAYOUT_RECORD g_BattleLayoutSkillWindow = {148, 104, 0, 0};
const LAYOUT_RECORD g_BattleLayoutSkillPage = {380, 104, 0, 0};
const LAYOUT_RECORD g_BattleLayoutStockList = {64, 104, 0, 0};
const LAYOUT_RECORD g_BattleLayoutStockPage = {344, 104, 0, 0};
const LAYOUT_RECORD g_BattleLayoutTimeBar = {70, 40, 0, 0};
const LAYOUT_RECORD g_BattleLayoutTerrainWindow = {FONT_CENTER, 296, 0, 0};
const LAYOUT_RECORD g_BattleLayoutEffectWindow = {0, 224, 0, 0};

const LAYOUT_RECORD g_MapLayoutPreStageMenu = {32, 192, 0, 0};
const LAYOUT_RECORD g_MapLayoutMemberGrid = {208, 192, 0, 0};
const LAYOUT_RECORD g_MapLayoutPartyValues = {16, 460, 0, 0};
const LAYOUT_RECORD g_MapLayoutUnitCommandMenu = {208, 224, 0, 0};
const LAYOUT_RECORD g_MapLayoutMapMenu = {264, 192, 0, 0};
const LAYOUT_RECORD g_MapLayoutEndConditions = {72, 72, 0, 0};
const LAYOUT_RECORD g_MapLayoutStatusWindow = {16, 16, 0, 0};
const LAYOUT_RECORD g_MapLayoutSkillList = {16, 216, 224, 0};
const LAYOUT_RECORD g_MapLayoutSkillPage = {248, 216, 224, 0};
const LAYOUT_RECORD g_MapLayoutUseStockList = {16, 216, 0, 0};
const LAYOUT_RECORD g_MapLayoutUseStockPage = {296, 216, 0, 0};
const LAYOUT_RECORD g_MapLayoutStockList = {16, 48, 0, 0};
const LAYOUT_RECORD g_MapLayoutStockPage = {296, 48, 0, 0};
const LAYOUT_RECORD g_MapLayoutVariableList = {144, 48, 0, 0};
const LAYOUT_RECORD g_MapLayoutTerrainWindow = {FONT_CENTER, 440, 0, 0};

BATTLE_LAYOUT TakeBattleLayout() {
  BATTLE_LAYOUT layout = {g_BattleLayoutUnitLeft, g_BattleLayoutUnitRight, g_BattleLayoutTerrainWindow};
  if (g_System.m_nBattleCommandMode == 1 && !g_System.m_bShowPrediction)
    for (LAYOUT_RECORD* lpPoint : {&layout.UnitLeft, &layout.UnitRight, &layout.TerrainWindow})
      lpPoint->y += BATTLE_SHIFT;
  return layout;
}

int CountProfileLines(const cChara& chara) {
  const std::string& str = chara.m_strText;
  return str.empty() ? 0 : 1 + (int)std::count(str.begin(), str.end(), '\n');
}

int MapSkillListY(const cChara& chara, const LAYOUT_RECORD& point) { return point.y + 16 * CountProfileLines(chara); }

int ProfileListDrop(const cChara& chara) { return 16 * std::max(0, CountProfileLines(chara) - 1); }
