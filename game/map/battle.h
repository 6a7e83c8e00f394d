// The battle scene (scene 4): one fight between the ally-side unit (left) and the
// enemy-side unit (right), asked for through g_BattleRequest by the map or the
// preparation scene's training.
//
// States: 0 fade-in, 1 time step, 2 command menu, 3 normal attack target,
// 4 skill, 5 quick, 6 stock, 7 automatic choice, 8 action name, 9 effect,
// 10 damage numbers, 11 messages, 12 defeat, 13 after the action, 14 results,
// 15 fade-out. The time line, the calculation, the kind handlers, the AI and the
// results are the units' and the calculator's; this scene runs the states, the
// menus and every picture.
#pragma once
#include <string>

#include "game/engine/dd_menu.h"
#include "game/map/battleflow.h"
#include "game/map/layout.h"
#include "game/scenes/scene.h"
#include "model/animseq.h"
#include "model/dbtables.h"

// The effect animation of the current action and its placement.
struct BATTLE_EFFECT {
  cAnimSequencer m_Player;
  DD_SURFACE* m_pSheet = nullptr;  // the effect sheet, or its colour-shifted copy
  int m_nRow = 0;                  // the effect's row of 64 x 64 frames
  int m_nSize = 64;                // drawn width and height
  int m_nSound = 0;                // the database's sound number; 0 none
  int m_bMirror = 0;
  int m_nCenterX = 0;  // centre of the placement
  int m_nCenterY = 0;
  int m_bBottom = 0;                   // m_nCenterY is the bottom edge (terrain)
  cBattleChara* m_pOnUnit = nullptr;   // the actor when the effect sits on it
  VECTOR_CLASS<cEffectAnim> m_Frames;  // the pattern's frames, for the movements
  double m_dX = 0, m_dY = 0;           // the accumulated movement
  int m_bSoundPlayed = 0;
};

// Top edge of the units' info windows under the battle (left one at x 2, right one at 322).
const int BATTLE_INFO_Y = 318;

enum {
  BATTLE_STATE_FADEIN = 0,
  BATTLE_STATE_TIME = 1,
  BATTLE_STATE_COMMAND = 2,
  BATTLE_STATE_ATTACK = 3,
  BATTLE_STATE_SKILL = 4,
  BATTLE_STATE_QUICK = 5,
  BATTLE_STATE_STOCK = 6,
  BATTLE_STATE_AUTO = 7,
  BATTLE_STATE_NAME = 8,
  BATTLE_STATE_EFFECT = 9,
  BATTLE_STATE_NUMBERS = 10,
  BATTLE_STATE_MESSAGES = 11,
  BATTLE_STATE_DEFEAT = 12,
  BATTLE_STATE_AFTER = 13,
  BATTLE_STATE_RESULT = 14,
  BATTLE_STATE_FADEOUT = 15,
};

class cBattleScene : public cScene, public cBattleFlow {
 public:
  int m_nListTop = 0;    // first shown row of the skill or stock list
  int m_nListRows = 0;   // rows shown, at most 10
  int m_nListCount = 0;  // skill lists with the menu's flag
  BACK_SCROLL_CLASS m_Back;
  BATTLE_EFFECT m_Effect;
  DD_SURFACE m_EffectWork = {};  // the colour-shifted copy of an effect sheet
  int m_nNextScene = 0;
  int m_nWait = 0;     // frame counter of the waiting states
  int m_nTargetX = 0;  // the 32 x 32 target cursor
  int m_nTargetY = 0;
  BATTLE_LAYOUT m_Layout = {};  // this battle's unit and terrain points

  cBattleScene();
  ~cBattleScene() override;
  void Init() override;
  void FadeIn() override;
  void FadeOut() override;

  void Draw();
  void BeginTurn(cBattleChara* lpUnit);
  void LoadBackground() override;
  bool IsTraining() const;
  static bool IsAuto();

 private:
  void StateTimeStep();
  void StateCommand();
  void StateAttackTarget();
  void StateSkill();
  void StateQuick();
  void StateStock();
  void StateAutoAction();
  void StateActionName();
  void StateEffect();
  void StateDamageNumbers();
  void StateMessages();
  void StateDefeat();
  void StateAfterAction();
  void StateResult();

  bool CheckTrainingQuit();
  void GoState(int nState);
  void StartActing(cBattleChara* lpActor, cBattleChara* lpOpponent);
  int ChooserState() const;  // 7 for an automatic unit, else 2
  void SkillOrQuick(int bQuick);
  bool SwitchChoicePage(int nFlag);
  void MoveChoiceCursor(const LAYOUT_RECORD& point, int nCount);
  void TakeChoice(int nSkill, cAcqSkill* lpEntry, cHasSkill* lpStock);
  void ConfirmTarget(int bQuick);
  void EndResults();
  // Current HP and SP of both characters: the units' maxima (bFull) or current values.
  void RestoreTrainingCharas(int bFull);

  // Pictures of the states.
  void PlaceTargetCursor();
  void DrawTargetCursor();
  void DrawCommandMenu();
  void DrawActionInfo();
  void DrawTerrainHelp();
  void DrawTrainingMarks();
  void DrawMessage();
  void DrawResultMessage();
  cBattleChara* EffectTarget();

  // The effect of the current action.
  void StartEffect();
  bool StepEffect();
  void PlayEffectSe();
};

// Stores the attacking-side flag and chooses the battle terrain: a map battle's
// request terrain stays; a training battle takes the chosen entry of its list, or
// for entry 0 one of the others at random.
void PickBattleTerrain(int bAllyAttacks);
// The database's numbered sound n (n + 17); nothing for 0.
void RequestSkillSe(int nSound);
// The middle of a unit's body rectangle: where its texts and cursor are centred.
int BodyCenterX(const cBattleChara& unit);
// A unit's name, level and shown stats at (x, y), without a window: the info
// window draws them in its own, auto battle in one window for both units.
void DrawBattleUnitInfo(DD_SURFACE* lpDest, const cBattleChara& unit, int x, int y);
