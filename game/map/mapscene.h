// The tactical map scene (scene 3), published as g_MapScene while it exists.
//
// A state machine of 37 states and a table of 27 event-action handlers. Coming
// back from this scene is a restart: the constructor restores the copies taken at
// the first entry. Init resets the members, builds the stage's enemies and puts
// the cursor on the start position; the fade-in runs state 0, the fade-out 36.
//
// The player's turn: the pre-battle menu (states 1-8, 19) and the ally phase
// (9-13, 17, 18, 21, 28), skills and stock on the map (14-16, 20), the test menu
// (22-27), the enemy phase (29, 30), the event thread (31) and the stage end (34,
// 35); 32 and 33 do nothing. Events run through RunEvents on the event thread
// (eventrun.h).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "framework/cursor.h"
#include "game/engine/dd_menu.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/map/eventmsg.h"
#include "game/map/layout.h"
#include "game/map/mapboard.h"
#include "game/scenes/scene.h"

class cBattleChara;
class cMapScene;
class cBattleCalc;
typedef int (cMapScene::*MAP_ACT_PROC)();

enum {
  MAP_STATE_FADEIN = 0,
  MAP_STATE_PREBATTLE = 1,
  MAP_STATE_END_CONDITIONS = 6,
  MAP_STATE_ALLY_PHASE = 9,
  MAP_STATE_MOVE = 10,
  MAP_STATE_SPECIAL = 11,
  MAP_STATE_END_ACTION = 13,
  MAP_STATE_MAP_MENU = 17,
  MAP_STATE_NEXT_READY = 18,
  MAP_STATE_BATTLE_START = 28,
  MAP_STATE_NEXT_ENEMY = 29,
  MAP_STATE_STAGE_CLEAR = 34,
  MAP_STATE_GAME_OVER = 35,
  MAP_STATE_FADEOUT = 36,
  MAP_STATE_COUNT = 37,
  MAP_ACT_COUNT = 27,
  END_COND_LINES = 18,
  MAP_LINE = 16,        // line height of the map's menus and lists
  MAP_LIST_LINES = 10,  // lines shown of a unit's skill list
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
  cChara* m_pTarget = nullptr;
  cChara* m_pDeployMember = nullptr;  // chosen in the deployment grid
  cEventPage* m_pCmdPage = nullptr;   // the special command chosen in the unit menu
  int m_nReturnState = 0;  // where the end conditions return to
  int m_nReturnSubState = 0;
  int m_nSkillList = 0;    // the skill list being browsed or used
  int m_nSkillSlot = 0;
  int m_nListTop = 0;      // first shown line of that list
  int m_nListCount = 0;    // flagged skill lists, for the help line
  const cEndCond* m_CondLines[END_COND_LINES] = {};  // the conditions window's lines, null when empty
  int m_bHasConds = 0;     // the stage has any condition
  const cEndCond* m_pCond = nullptr;  // the condition being looked at
  std::string m_strPrompt;  // "accept\ndecline" of the two-choice prompt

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

  // The turn. Each returns 1 when an event ended the stage (the state is then set).
  int StartPhase(int nSide);
  int EndPhase(int nSide);
  int EndUnitAction(cChara* lpUnit);
  // The timings after a battle, by its outcome; 1 when an event ended the stage.
  int RunAfterBattleEvents();
  // Runs the pages that apply at the timing (the unit the timing concerns, may be
  // null) until a pass runs none; the event result (0-3), its state already set.
  int RunEvents(cChara* lpUnit, int nTiming);
  // Whether the unit matches the page's trigger; the matches go to lpTargets.
  bool CheckTriggerTarget(cChara* lpUnit, const cEvent& event, const cEventPage& page,
                          std::vector<cChara*>* lpTargets);
  void BuildUnitCommands(cChara* lpUnit);

  // Event runner (eventrun.cpp): the running event and page, and the units the
  // page's trigger matched.
  cEvent* m_pEvent = nullptr;
  cEventPage* m_pPage = nullptr;
  std::vector<cChara*> m_Targets;
  int m_nActStep = 0;  // step within the running action, 0 when it starts
  int m_bPageRan = 0;  // a page of the current event ran in this pass
  // One pass over the events; true when a page ran.
  bool RunEventPages(cChara* lpUnit, int nTiming);
  // The event thread's body (and state 31's row): the actions of m_pPage, one
  // step per frame, until the last one or a result.
  void EventThreadMain();

  // Test menu (testmenu.cpp): the values a cancel or the undo goes back to.
  int m_nEditVal = 0;  // the common variable being edited
  int m_nEditValBefore = 0;
  VECTOR_CLASS<int> m_GValsBefore;  // every common variable when the list opened
  int m_nTurnBefore = 0;
  int m_nEditMin = 0;  // bounds of the number being edited
  int m_nEditMax = 0;

  // Event actions (eventact.cpp). Each handler returns 0 to be called again next frame.
  int m_nWaitFrames = 0;  // frames the wait action has waited
  int ActWait();
  int ActSetMapCursor();
  int ActWarp();
  int ActCreaseEnemyGroup();
  int ActCopyEnemy();
  int ActPutFriend();
  int ActChangeStartPos();
  int ActCreaseEventVal();
  int ActCreaseGVal();
  int ActChangeMapChip();
  int ActChangeEventPic();
  int ActPlaySound();
  int ActChangeBgm();
  int ActStatus();
  int ActCreaseSalt();
  int ActAcquireSkill();
  int ActCreaseStock();
  int ActAddShopSkill();
  int ActGetRandomSkill();
  int ActChangeFriendShop();
  int ActChangeParty();
  // Takes an ally off the cells and out of m_Allies (a member leaving the party).
  void RemoveAlly(cChara* lpUnit);

  // Event message windows and pictures, drawn by every map picture (pictures
  // first, each list in order) until an action erases them or the scene ends.
  LIST_CLASS<cEventMessage> m_Messages;
  LIST_CLASS<cEventPicture> m_Pictures;
  int m_nCurMessage = 0;  // the window and picture of the running action
  int m_nCurPicture = 0;
  int ActMessage();
  int ActPicture();
  // The first call of those actions; false when nothing more is to do (erased).
  bool OpenMessage();
  bool OpenPicture();
  void RemoveMessage(int n);
  void RemovePicture(int n);
  enum { EVENT_ITEM_WAIT, EVENT_ITEM_KEEP, EVENT_ITEM_REMOVE };
  // One frame of an opened item in its display mode (0 until decide, 2 timed,
  // else it stays), with the map drawn while it waits.
  int StepEventItem(int nMode, int* lpFramesLeft);
  void DrawEventItems();
  // Stage end (states 34 and 35): the reward paid and the picture's countdown.
  int m_nReward = 0;
  double m_dEndCountdown = 0;
  void StateStageClear();
  void StateGameOver();
  void DrawClearPicture();  // the map, "CLEAR" and the reward line
  void DrawGameOverPicture();
  // Sub-states 1 and 2 of a stage-end picture: the map with the effect while the
  // countdown runs, then the still picture. True when the player goes on (decide
  // on the still picture, or at once when the stage shows no picture).
  bool StepEndPicture(int bShown, void (*lpfnEffect)(double), void (cMapScene::*lpfnStill)());

  // Battle preview: the prediction windows of a fight of the attacker against the
  // target on a terrain, at y; nothing for a missing unit, two units of one side,
  // or with the system's prediction window off.
  void BattlePreview(int y, cChara* lpAttacker, cChara* lpTarget, int nTerrain);
  // The two halves of the prediction: each unit's action with its active skill
  // (bSchedule: with the number of actions of the rebuilt time line).
  void DrawBattlePreview(int y, cBattleChara* lpAttacker, cBattleChara* lpDefender, int nTerrain, int bSchedule);

  // Enemy phase and movement AI (enemyphase.cpp); skills and stock on the map
  // (mapskillstates.cpp).
  cChara* m_pActEnemy = nullptr;  // the enemy whose turn runs
  int m_nAiAction = 0;            // the action its AI chose: 0 move only, 1 battle, 2 recovery
  // The first rule of the enemy's move-AI list that is taken and finds a goal
  // decides: m_nAiAction, the enemy's AI destination, and the target (null for a
  // move only). No rule: the enemy stays, null.
  cChara* RunMoveAI(cChara* lpEnemy);
  // Whether the rule's conditions take it now (its held mark is not set here).
  int IsMoveAiTaken(cChara* lpEnemy, const cMoveAI& ai);
  // Behaviours 0-6: the best ally and the destination toward it; 1 when the rule's
  // action follows (*lppTarget set for a battle).
  int ChooseAiTarget(cChara* lpEnemy, const cMoveAI& ai, cChara** lppTarget);
  // The score of a behaviour 1-3 rating of the ally; 0 when the ally is skipped.
  int RateByBattle(cChara* lpEnemy, cChara* lpAlly, const cMoveAI& ai, int* lpScore);
  // 1 when a battle follows (g_BattleRequest filled).
  int ExecuteAiAction(cChara* lpEnemy, cChara* lpTarget);
  // The calculator holds the attacker's planned action: in auto battle mode its
  // active skill, else the rule's (action 0 the class's normal attack, 1 and 2 the
  // rule's skill; other actions are refused) when the skill is learned, usable
  // and of the kinds of the filter (0 any, 1 physical, 2 magic, 3 both).
  int PrepareAiAction(cBattleCalc* lpCalc, cBattleChara* lpAttacker, cBattleChara* lpDefender, int nTerrain,
                      const cBattleAI* lpAi, int nTypeFilter);
  int PrepareAiActionFor(cBattleCalc* lpCalc, cBattleChara* lpAttacker, cBattleChara* lpDefender, int nTerrain,
                         const cBattleAI& ai, int nTypeFilter);
  int PrepareDefaultAction(cBattleCalc* lpCalc, cBattleChara* lpAttacker, cBattleChara* lpDefender, int nTerrain);

 private:
  // Pre-battle menu.
  void StatePreBattleMenu();
  void StateDeploy();
  void StateSwapPositions();
  void StateWithdraw();
  void StateViewSkills();
  void StateEndConditions();
  void StateStartBattle();
  void StateLeave();
  // Ally phase.
  void StateAllyPhase();
  void StateMoveAndCommand();
  void StateSpecialCommand();
  void StateAttack();
  void StateEndAction();
  void StateMapMenu();
  void StateNextReadyAlly();
  void StateEndTurn();
  void StateBattleStart();
  // Test menu.
  void StateSystemMenu();
  void StateRestartStage();
  void StateClearStage();
  void StateSetTurn();
  void StateEditValues();
  void StateToTitle();
  // The two-choice prompt of a test command; 1 when accepted, else back to the menu.
  int StepTestPrompt(int nAccept, int nDecline);
  // Event runner: the page passes its conditions, timing, owner, continue and
  // command rules and its trigger test (the matches to m_Targets).
  bool PageApplies(cChara* lpUnit, const cEvent& event, cEventPage& page, int nTiming);
  // Runs m_pPage on the event thread and waits for its end; false when the
  // thread could not start.
  bool RunPage();

  // Skills and stock on the map.
  void StateChangeActiveSkill();
  void StateUseSkill();
  void StateUseStock();
  void StateStockList();
  // One frame of a skill or stock list with flag nFlag: a decided line that is
  // usable opens the target choice, cancel the command menu; 1 then, else 0 with
  // the map and the unit's status drawn.
  int StepMapSkillPicker(int nFlag, int nLines, int y, const std::function<bool(int)>& usable);
  void DrawMapSkillHelp(int y);  // the list's help line and the menu pointer
  // Opens a list at the line, or refuses (sound 3, the command menu is back).
  void OpenMapSkillList(int nFlag, int bOpened, int nList, int nLine);
  void OpenTargetChoice();  // the list's line chosen: the range around the unit
  int StepTargetChoice();   // 1 when a unit in the range is decided on
  // Enemy phase.
  void StateNextEnemy();
  void EnemyTurn();
  void DrawEnemyStep(const VECTOR_CLASS<int>* lpCells);
  bool GroupHasAllyNear(cChara* lpEnemy, const cMoveAI& ai);
  bool EnemyHasActed(cChara* lpEnemy, const cMoveAI& ai);
  bool StatusCondHolds(cChara* lpEnemy, const cMoveAI& ai);
  bool GValCondHolds(cChara* lpEnemy, const cMoveAI& ai);

  // Pieces the states share. Input is player 1's: bit 0 decide, bit 1 cancel.
  static const INPUT_CLASS& Input() { return g_InputStates[0]; }
  static bool Decided() { return (Input().m_nButtons & 1) != 0; }
  static bool Cancelled() { return (Input().m_nButtons & 2) != 0; }
  void SetState(int nState, int nSubState) {
    m_nState = nState;
    m_nSubState = nSubState;
  }
  // Moves the map cursor with its sound and takes the unit under it; the input.
  const INPUT_CLASS& StepMapCursor();
  // The map with the points marked, the cell frame, the status window of the unit
  // under the cursor and the terrain window.
  void DrawMapStep(const VECTOR_CLASS<cCellPos>* lpPoints);
  void DrawStatusOf(cChara* lpUnit);
  void DrawRangeStep(const VECTOR_CLASS<int>& cells);  // the map, the cells marked, terrain window, frame
  const VECTOR_CLASS<cCellPos>* StartCells();
  int IsStartCellFree(const CURSOR_RECORD& rec);  // a start cell a swap may use
  // Opens the unit's skill lists (sound 1 and a new level) or refuses (sound 3).
  void OpenUnitSkills(cChara* lpUnit, int nSubState);
  // One frame of the unit's skill lists; 1 when cancelled (the level is dropped).
  int StepUnitSkills(const VECTOR_CLASS<cCellPos>* lpPoints);
  int UnitListLines(cChara* lpUnit, int nList);
  // One frame of a command menu: a decided command n goes to state nFirstState + n
  // on a new level (the rules command remembers where to come back); 1 then.
  int StepCmdMenu(const VECTOR_CLASS<cCmd>& menu, const LAYOUT_RECORD& at, int nRulesCmd, int nFirstState);
  // The two-choice prompt: the declining line chosen first.
  void OpenPrompt(int nAccept, int nDecline);
  // -1 waiting, 0 or 1 the line decided (sound 1), 2 cancelled (sound 2).
  int StepPrompt();
  // 1 when the accepting line was decided; the declining line or cancel go back to nBackState.
  int StepPromptOr(int nBackState);
  void DrawPrompt();
  void BuildEndConditionLines();
  int FocusEndCondition(const cEndCond& cond);
  // Equipped-skill choice of the attack and the wait in auto mode; 0 when no list
  // has flag 5 (the command menu is back).
  int OpenBattleSkillList();
  // One frame of that list; 1 decided (the slot is in m_nSkillSlot), -1 cancelled.
  int StepBattleSkillList(int bUsableNow);
  void ReturnToCommands();
  void EndActionStep();
  // The automatic turn end is on, the allies' phase runs and no ally on the map is
  // left to act (none on the map at all counts too).
  bool IsAllyPhaseDone();
  // The ally phase ended without the prompt: the enemy phase's start, then a
  // one-second pause on the map; 1 when an event ended the stage.
  int PassToEnemyPhase();
  cChara* FirstAllyOnMap();  // in list order; null when none is on the map

  int m_nSavedList = -1;  // the equipped skill before the attack's list
  int m_nSavedSlot = -1;
  void EmptyMethod() {}
  int ActNone() { return 1; }
  int ActStageClear();
  int ActGameOver();
  int ActTurnBack();
  DWORD m_dwTimerStart = 0;
  int m_nEventBlink = 0;
  int m_nHighlightBlink = 0;
};

// Entry n of the system's game terms, "" beyond them.
const std::string& MapMessage(int n);

// Set by the scene manager when it builds the map scene; cleared by its destructor.
extern cMapScene* g_MapScene;
