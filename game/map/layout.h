// Fixed points of the map and battle scenes on the 640 x 480 screen. An x of
// FONT_CENTER (10000) centres the window drawn there horizontally.
//
// The tables are constant: the battle takes its three shifted points anew in each
// battle (TakeBattleLayout) and never writes them back.
#pragma once

class cChara;

struct LAYOUT_RECORD {
  int x, y, w, h;
};

// Battle.
extern const LAYOUT_RECORD g_BattleLayoutUnitLeft;
extern const LAYOUT_RECORD g_BattleLayoutUnitRight;
extern const LAYOUT_RECORD g_BattleLayoutCommandMenu[2];  // by the acting unit's side slot
extern const LAYOUT_RECORD g_BattleLayoutSkillWindow;
extern const LAYOUT_RECORD g_BattleLayoutSkillPage;
extern const LAYOUT_RECORD g_BattleLayoutStockList;
extern const LAYOUT_RECORD g_BattleLayoutStockPage;
extern const LAYOUT_RECORD g_BattleLayoutTimeBar;
extern const LAYOUT_RECORD g_BattleLayoutTerrainWindow;
extern const LAYOUT_RECORD g_BattleLayoutEffectWindow;

// Map.
extern const LAYOUT_RECORD g_MapLayoutPreStageMenu;
extern const LAYOUT_RECORD g_MapLayoutMemberGrid;
extern const LAYOUT_RECORD g_MapLayoutPartyValues;
extern const LAYOUT_RECORD g_MapLayoutUnitCommandMenu;
extern const LAYOUT_RECORD g_MapLayoutMapMenu;
extern const LAYOUT_RECORD g_MapLayoutEndConditions;
extern const LAYOUT_RECORD g_MapLayoutStatusWindow;
extern const LAYOUT_RECORD g_MapLayoutSkillList;
extern const LAYOUT_RECORD g_MapLayoutSkillPage;
extern const LAYOUT_RECORD g_MapLayoutUseStockList;
extern const LAYOUT_RECORD g_MapLayoutUseStockPage;
extern const LAYOUT_RECORD g_MapLayoutStockList;
extern const LAYOUT_RECORD g_MapLayoutStockPage;
extern const LAYOUT_RECORD g_MapLayoutVariableList;
extern const LAYOUT_RECORD g_MapLayoutTerrainWindow;

// The points of one battle that move with the system settings: 50 pixels lower
// when commands are chosen on the map (battle command mode 1) and the effect
// prediction window is off.
struct BATTLE_LAYOUT {
  LAYOUT_RECORD UnitLeft;
  LAYOUT_RECORD UnitRight;
  LAYOUT_RECORD TerrainWindow;
};
BATTLE_LAYOUT TakeBattleLayout();

// Lines of a character's second text under the status window: 0 when empty, else
// 1 plus its line breaks.
int CountProfileLines(const cChara& chara);
// y of the map's skill and stock lists of a character: below its second text.
int MapSkillListY(const cChara& chara, const LAYOUT_RECORD& point);
// How much lower a preparation skill view of a character stands (its list at y
// 232, the skill description 24 pixels above it): 16 for each line of its second
// text past the first, so that the description begins below the second text's
// window, which ends 16 pixels a line below y 184.
int ProfileListDrop(const cChara& chara);
