// The tactical map scene (scene 3), published as g_MapScene while it exists.
//
// A state machine of 37 states and a table of 27 event-action handlers. Coming
// back from this scene is a restart: the constructor restores the copies taken at
// the first entry. Init resets the members, builds the stage's enemies and puts
// the cursor on the start position; the fade-in runs state 0, the fade-out 36.
//
// Stand-ins until the turn machine and the event runner are built: states 1-35
// (but 32 and 33, which do nothing) draw the map and move the cursor; no event
// runs; the action handlers other than the flow actions finish at once.
#pragma once
#include <string>

#include "framework/cursor.h"
#include "game/engine/dd_menu.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/map/mapboard.h"
#include "game/scenes/scene.h"

class cMapScene;
typedef int (cMapScene::*MAP_ACT_PROC)();

enum {
  MAP_STATE_FADEIN = 0,
  MAP_STATE_PREBATTLE = 1,
  MAP_STATE_END_ACTION = 13,
  MAP_STATE_NEXT_ENEMY = 29,
  MAP_STATE_STAGE_CLEAR = 34,
  MAP_STATE_GAME_OVER = 35,
  MAP_STATE_FADEOUT = 36,
  MAP_STATE_COUNT = 37,
  MAP_ACT_COUNT = 27,
};

// One entry of a unit's command menu: a built-in command or a special-command page.
class cMapCmd {
 public:
  int m_nKind = 0;
  cEventPage* m_pPage = nullptr;
  std::string m_strName;
};

class cMapScene : public cScene, public cMapBoard {
 public:
  VECTOR_CLASS<cMapCmd> m_UnitCmds;
  VECTOR_CLASS<cCmd> m_SysCmds;
  VECTOR_CLASS<MAP_ACT_PROC> m_ActHandlers;
  BACK_SCROLL_CLASS m_Back;
  BYTE m_bMusicFlag = 1;  // loop flag of the stage music
  int m_nTurn = 1;
  int m_nViewX = 0;  // map cell at the top-left of the screen
  int m_nViewY = 0;
  int m_bRelatch = 0;  // the next frame latches button 2 too
  int m_nEventResult = 0;  // 1 stage clear, 2 game over, 3 turn back
  int m_bClearedBefore = 0;
  int m_bActAgain = 0;
  int m_nTiming = 0;  // trigger timing of the running event pass
  cEventAct* m_pAct = nullptr;  // the running action
  cChara* m_pSelUnit = nullptr;

  cMapScene();
  ~cMapScene() override;
  // Buttons 2 and 3 report on every frame while held; the others once per press.
  void Frame() override;
  void Init() override;
  void FadeIn() override;
  void FadeOut() override;

  // The handler of the action's kind; 1 when it finished. Kinds beyond the table
  // finish at once.
  int RunAct(cEventAct* lpAct);

  // The enemy turn's pace: milliseconds since the last StartTimer.
  void StartTimer();
  DWORD ElapsedTime();

  // The map picture on the back buffer: grey, the stage background, the chips and
  // events of the view, with the flag a blinking mark on each of the points, then
  // the units (bUnitToggle: button 5 may switch the skill icons).
  void DrawMap(int bHighlight, const VECTOR_CLASS<cCellPos>* lpPoints, int bUnitToggle);
  void DrawMapPlain() { DrawMap(0, nullptr, 1); }
  void DrawMapWithPoints(int bHighlight, const VECTOR_CLASS<cCellPos>* lpPoints) { DrawMap(bHighlight, lpPoints, 1); }
  void DrawChips();
  void DrawEvents();
  void DrawUnits(int bUnitToggle);
  void HighlightCells(const VECTOR_CLASS<int>& cells);  // every marked cell of a per-cell map
  void HighlightPoints(const VECTOR_CLASS<cCellPos>& points);
  // The page's turn, event-variable, common-variable and first-attempt conditions.
  bool CheckPageConditions(const cEventPage& page, const cEvent& event);

  // Windows of the map.
  void DrawTerrainHelp(const INPUT_CLASS& input);
  void DrawUnitCommands();
  void DrawEndConditions();
  void DrawCommonValues(DD_SURFACE* lpDest, int x, int y, const VECTOR_CLASS<int>& values, int nFirst, int nLines);
  void DrawPreBattleMenu();
  void DrawMapMenu();
  void DrawSystemMenu();

  // The view follows the map cursor: the cursor cell is the view's cell (9, 7),
  // drawn at (288, 224).
  void SetViewFromCursor(const CURSOR_RECORD& rec);
  void SetCursorFromView(CURSOR_CLASS* lpCursor);
  void SetCursorCell(CURSOR_CLASS* lpCursor, int nCol, int nRow);
  // One cell per direction bit (three while button 2 is held), kept on the map.
  void MoveMapCursor(CURSOR_CLASS* lpCursor, const INPUT_CLASS& input);

  int PlaceUnitAtCursor(cChara* lpUnit, CURSOR_CLASS* lpCursor);
  cChara* UnitAtCursor(CURSOR_CLASS* lpCursor);
  cChara* UnitAtCursorRecord(const CURSOR_RECORD& rec);
  int IsDeployed(cChara* lpUnit);

 private:
  void StateView();  // stand-in of the states later work fills: the map and the cursor
  void EmptyMethod() {}
  int ActNone() { return 1; }
  int ActStandIn() { return 1; }  // kinds the event runner fills
  int ActStageClear();
  int ActGameOver();
  int ActTurnBack();
  DWORD m_dwTimerStart = 0;
  int m_nEventBlink = 0;
  int m_nHighlightBlink = 0;
};

// Set by the scene manager when it builds the map scene; cleared by its destructor.
extern cMapScene* g_MapScene;
