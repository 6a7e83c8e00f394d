// The tactical map scene (scene 3), published as g_MapScene while it exists.
//
// Stand-in until the map scene is built: it holds the units and cells of the
// stage, takes or restores the restart copies when it is made, and its Init
// resets the members, builds the stage's enemies and sets the cursor on the start
// position; after the fade-in it draws the map and runs no event.
#pragma once
#include "framework/cursor.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/map/mapboard.h"
#include "game/scenes/standin.h"

class cMapScene : public cStandInScene<SCENE_MAP>, public cMapBoard {
 public:
  BYTE m_bMusicFlag = 1;  // loop flag of the stage music
  int m_nTurn = 1;
  int m_nViewX = 0;  // map cell at the top-left of the screen
  int m_nViewY = 0;

  cMapScene();
  ~cMapScene() override;
  void Init() override;

  // The map picture on the back buffer: grey, the chips and the events of the
  // view, and with the flag a blinking mark on each of the points.
  void DrawMap(int bHighlight, const VECTOR_CLASS<cCellPos>* lpPoints);
  void DrawChips();
  void DrawEvents();
  void HighlightMarked(const VECTOR_CLASS<int>& cells);  // every marked cell of a per-cell map
  void HighlightPoints(const VECTOR_CLASS<cCellPos>& points);
  // The cursor's top level to the cell, drawn at (288, 224); the view follows.
  void SetCursorCell(CURSOR_CLASS* lpCursor, int nCol, int nRow);
  // One cell per direction bit (three while button 2 is held), kept on the map.
  void MoveMapCursor(CURSOR_CLASS* lpCursor, const INPUT_CLASS& input);

 private:
  void StateView();  // every state for now: the map picture and the cursor
  int m_nEventBlink = 0;
  int m_nHighlightBlink = 0;
};

// Set by the scene manager when it builds the map scene; cleared by its destructor.
extern cMapScene* g_MapScene;
