// The preparation scene's training battles (state 11): two entries, each a member
// or an opponent from the enemy table, a terrain and the wins needed; the battle
// runs with the preparation scene kept and comes back to the same menu row.
#include <algorithm>
#include <cstdlib>

#include "base/util.h"
#include "game/engine/app.h"
#include "game/engine/dd_menu.h"
#include "game/engine/font.h"
#include "game/engine/framerate.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/engine/sound.h"
#include "game/map/battlerequest.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/ready.h"
#include "game/scenes/sceneutil.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum { READY_STATE_MAIN = 1 };
enum {
  SUB_MENU = 1,
  SUB_VALUE = 2,
  SUB_ENTRY = 3,
  SUB_ALLY = 4,
  SUB_OPPONENT = 5,
  SUB_CHOICE = 6,
  SUB_SKILLS = 7,
  SUB_FADE_OUT = 9,
  SUB_BACK = 10,
  SUB_MESSAGE = 11,
};
enum { CMD_START, CMD_ENTRY1, CMD_ENTRY2, CMD_LAND, CMD_WINS, CMD_END };
enum { ENTRY_ALLY, ENTRY_ENEMY, ENTRY_SKILLS, ENTRY_BACK };
enum { CHOICE_ENTRY, CHOICE_SKILLS, CHOICE_BACK };
enum { SIDE_ALLY = 0, SIDE_ENEMY = 1 };
enum { MSG_RANDOM = 24, MSG_SAME_CHARA = 25 };
enum { BTN_DECIDE = 1, BTN_CANCEL = 2 };
enum { DIR_UP = 4, DIR_DOWN = 8 };
enum { TRAINING_FLAG = 3, TRAINING_ALL_ENEMIES = 2, MAX_WINS = 9, ENTRY_SEARCH_STEPS = 999 };
const int kMenuX = 128, kMenuY = 256, kOpponentX = 208, kOpponentY = 256, kChoiceX = 272, kChoiceY = 300;
const int kGridX = 208, kGridY = 192, kStatusX = 16, kStatusY = 16, kUnit = 16, kMaxRows = 10;
const int kPortraitX[2] = {64, 480}, kNameX[2] = {64, 512}, kPortraitY = 64, kNameY = 168;

struct TRAINING_ENTRY {
  cChara* m_pChara;
  cEnemy* m_pEnemy;
  cFriend* m_pAlly;
};

VECTOR_CLASS<cEnemy> s_Opponents;
VECTOR_CLASS<int> s_Lands;  // -1 random, then the training terrains
TRAINING_ENTRY s_Entries[2];
int s_nEditedEntry = 0;
cChara* s_lpChosen = nullptr;  // the ally or opponent last chosen
int s_nChosenSide = 0;
int s_bViewFromEntry = 0;
int* s_lpValue = nullptr;
int s_nValueMax = 0;
int s_nValueSaved = 0;

INPUT_CLASS& Input() { return g_InputStates[0]; }
bool Pressed(int nButtons) { return (Input().m_nButtons & nButtons) != 0; }

int* EntrySetting(int n) { return n ? g_Party.m_Training.m_nEntry2 : g_Party.m_Training.m_nEntry1; }

void BuildOpponents() {
  s_Opponents.Clear();
  int bAll = g_TestPlay && g_TestPlaySettings.m_nTraining == TRAINING_ALL_ENEMIES;
  for (int n = 1; n < g_EnemyList.Size(); ++n) {
    const cEnemy& e = g_EnemyList[n];
    int bMet = n < g_Party.m_EnemyMet.Size() && g_Party.m_EnemyMet[n];
    if (!bAll && e.m_nTraining != 1 && !(e.m_nTraining == 0 && bMet)) continue;
    s_Opponents.PushBack(e);
    s_Opponents[s_Opponents.Size() - 1].Rebuild(0);
  }
}

void BuildLands() {
  s_Lands.Clear();
  s_Lands.PushBack(-1);
  for (int n = 0; n < g_LandList.Size(); ++n)
    if (g_LandList[n].m_bTraining) s_Lands.PushBack(n);
}

const char* LandName(int nIndex) {
  int n = (unsigned)nIndex < (unsigned)s_Lands.Size() ? s_Lands[nIndex] : -1;
  if ((unsigned)n < (unsigned)g_LandList.Size()) return g_LandList[n].m_strName.c_str();
  return g_System.m_vMessage[MSG_RANDOM].c_str();
}

void ResolveEntry(int* lpSetting, TRAINING_ENTRY* lpEntry) {
  *lpEntry = {};
  if (lpSetting[0] == SIDE_ENEMY && (unsigned)lpSetting[1] >= (unsigned)s_Opponents.Size()) {
    lpSetting[0] = SIDE_ALLY;
    lpSetting[1] = 0;
  }
  int n = lpSetting[1];
  if (lpSetting[0] == SIDE_ALLY) {
    if ((unsigned)n < (unsigned)g_Members.Size() && g_Members[n].m_nClass) lpEntry->m_pAlly = &g_Members[n];
    lpEntry->m_pChara = lpEntry->m_pAlly;
  } else {
    if (s_Opponents[n].m_nClass) lpEntry->m_pEnemy = &s_Opponents[n];
    lpEntry->m_pChara = lpEntry->m_pEnemy;
  }
}

// Entry 2 moves on to another character than entry 1's.
void SeparateEntries() {
  int* lpSetting = EntrySetting(1);
  int nStart = lpSetting[1];
  for (int i = 0; i < ENTRY_SEARCH_STEPS; ++i) {
    int nCount = lpSetting[0] == SIDE_ALLY ? MEMBER_SLOT_COUNT : s_Opponents.Size();
    lpSetting[1] = (lpSetting[1] + 1) % nCount;
    if (lpSetting[0] == SIDE_ALLY && lpSetting[1] == nStart) {
      if (s_Opponents.Size() && s_Opponents[0].m_nClass) {
        lpSetting[0] = SIDE_ENEMY;
        lpSetting[1] = 0;
      }
      ResolveEntry(lpSetting, &s_Entries[1]);
      return;
    }
    ResolveEntry(lpSetting, &s_Entries[1]);
    if (s_Entries[1].m_pChara && s_Entries[1].m_pChara != s_Entries[0].m_pChara) return;
  }
}

// The request for the two entries, by their sides.
void FillBattleRequest() {
  cBattleRequest& r = g_BattleRequest;
  TRAINING_ENTRY& a = s_Entries[0];
  TRAINING_ENTRY& b = s_Entries[1];
  if (a.m_pAlly && b.m_pAlly)
    r.SetTrainingAllyVsAlly(a.m_pAlly, b.m_pAlly);
  else if (a.m_pAlly)
    r.SetTrainingAllyVsEnemy(a.m_pAlly, b.m_pEnemy);
  else if (b.m_pAlly)
    r.SetTrainingEnemyVsAlly(a.m_pEnemy, b.m_pAlly);
  else
    r.SetTrainingEnemyVsEnemy(a.m_pEnemy, b.m_pEnemy);
  int nIndex = g_Party.m_Training.m_nLand;
  // Without training terrains the random choice has nothing to draw from: terrain 0.
  if (nIndex == 0)
    r.m_nTerrain = s_Lands.Size() > 1 ? s_Lands[1 + rand() % (s_Lands.Size() - 1)] : 0;
  else
    r.m_nTerrain = s_Lands[nIndex];
  r.m_nTrainingTerrain = nIndex;
  r.m_pTrainingTerrains = &s_Lands;
  r.m_nBoutsToWin = g_Party.m_Training.m_nWinsNeeded;
  r.m_bAllyAttacks = rand() % 2;
  r.m_nAllyBouts = r.m_nEnemyBouts = 0;
}

}  // namespace

void cReadyScene::Training() {
  typedef void (cReadyScene::*TRAINING_PROC)();
  static const TRAINING_PROC kTrainingProcs[SUB_MESSAGE + 1] = {
      &cReadyScene::TrainingEntry,    &cReadyScene::TrainingMenu,     &cReadyScene::TrainingValue,
      &cReadyScene::TrainingEntryMenu, &cReadyScene::TrainingAlly,    &cReadyScene::TrainingOpponent,
      &cReadyScene::TrainingChoice,   &cReadyScene::TrainingSkills,   nullptr,
      &cReadyScene::TrainingFadeOut,  &cReadyScene::TrainingBack,     &cReadyScene::TrainingMessage,
  };
  if ((unsigned)m_nSubState <= (unsigned)SUB_MESSAGE && kTrainingProcs[m_nSubState])
    (this->*kTrainingProcs[m_nSubState])();
  else
    PopToState(READY_STATE_MAIN);
}

void cReadyScene::TrainingEntry() {
  *g_Cursor.m_lpTop = {};
  s_nEditedEntry = 0;
  s_lpChosen = nullptr;
  s_bViewFromEntry = 0;
  BuildOpponents();
  BuildLands();
  ResolveEntry(EntrySetting(0), &s_Entries[0]);
  ResolveEntry(EntrySetting(1), &s_Entries[1]);
  if (s_Entries[1].m_pChara == s_Entries[0].m_pChara) SeparateEntries();
  if ((unsigned)g_Party.m_Training.m_nLand >= (unsigned)s_Lands.Size()) g_Party.m_Training.m_nLand = 0;
  m_nScroll = 0;
  m_nViewListCount = CountSkillListsWith(TRAINING_FLAG);
  m_nSubState = SUB_MENU;
}

void cReadyScene::TrainingMenu() {
  const VECTOR_CLASS<cCmd>& menu = g_System.m_vTrainingMenu;
  g_Cursor.MoveGrid(Input().m_nDir, kMenuX, kMenuY, 0, kUnit, 1, cCmd::GetVisibleNum(menu));
  PlayCursorSe(Input().m_nDir, 2, SE_CURSOR);
  if (Pressed(BTN_DECIDE)) {
    int nCmd = cCmd::GetCmdNum(g_Cursor.m_lpTop->m_nRow, menu);
    if (nCmd == CMD_START) {
      if (!s_Entries[0].m_pChara || !s_Entries[1].m_pChara) {
        RequestSe(SE_REFUSED);
      } else if (s_Entries[0].m_pChara == s_Entries[1].m_pChara) {
        g_Cursor.Push(0);
        RequestSe(SE_REFUSED);
        m_strMessage = g_System.m_vMessage[MSG_SAME_CHARA];
        m_nReturnSubState = SUB_MENU;
        m_nSubState = SUB_MESSAGE;
      } else {
        RequestSe(SE_DECIDE);
        FillBattleRequest();
        g_SceneManager.m_nNext = SCENE_BATTLE;
        m_nSubState = SUB_FADE_OUT;
      }
    } else if (nCmd == CMD_ENTRY1 || nCmd == CMD_ENTRY2) {
      s_nEditedEntry = nCmd - CMD_ENTRY1;
      PushTo(SE_DECIDE, 0, SUB_ENTRY);
    } else if (nCmd == CMD_LAND || nCmd == CMD_WINS) {
      s_lpValue = nCmd == CMD_LAND ? &g_Party.m_Training.m_nLand : &g_Party.m_Training.m_nWinsNeeded;
      s_nValueMax = nCmd == CMD_LAND ? s_Lands.Size() - 1 : MAX_WINS;
      s_nValueSaved = *s_lpValue;
      PushTo(SE_DECIDE, 1, SUB_VALUE);
    } else {
      RequestSe(SE_DECIDE);
      PopToState(READY_STATE_MAIN);
    }
    return;
  }
  if (CancelToState(READY_STATE_MAIN)) return;
  DrawTrainingScreen();
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::TrainingValue() {
  if (Input().m_nDir & DIR_UP) *s_lpValue = std::min(*s_lpValue + 1, s_nValueMax);
  if (Input().m_nDir & DIR_DOWN) *s_lpValue = std::max(*s_lpValue - 1, 0);
  if (Pressed(BTN_DECIDE | BTN_CANCEL)) {
    if (Pressed(BTN_CANCEL)) *s_lpValue = s_nValueSaved;
    PopTo(Pressed(BTN_DECIDE) ? SE_DECIDE : SE_CANCEL, 1, 1, SUB_MENU);
    return;
  }
  DrawTrainingScreen();
  const VECTOR_CLASS<cCmd>& menu = g_System.m_vTrainingMenu;
  int nCmd = cCmd::GetCmdNum(g_Cursor.m_lpTop->m_nRow, menu);
  DrawMenuMarker(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX + (int)menu[nCmd].m_strName.size() * kUnit + kUnit, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::TrainingEntryMenu() {
  const VECTOR_CLASS<cCmd>& menu = g_System.m_vEntryMenu;
  g_Cursor.MoveGrid(Input().m_nDir, kMenuX, kMenuY, 0, kUnit, 1, cCmd::GetVisibleNum(menu));
  PlayCursorSe(Input().m_nDir, 2, SE_CURSOR);
  TRAINING_ENTRY& entry = s_Entries[s_nEditedEntry];
  if (Pressed(BTN_DECIDE)) {
    int nCmd = cCmd::GetCmdNum(g_Cursor.m_lpTop->m_nRow, menu);
    if (nCmd == ENTRY_ALLY) {
      PushTo(SE_DECIDE, 0, SUB_ALLY);
    } else if (nCmd == ENTRY_ENEMY) {
      if (!s_Opponents.Size()) {
        RequestSe(SE_REFUSED);
        return;
      }
      m_nScroll = 0;
      PushTo(SE_DECIDE, 0, SUB_OPPONENT);
    } else if (nCmd == ENTRY_SKILLS) {
      if (!entry.m_pChara || !SelectSkillListForChara(&m_nSkillList, TRAINING_FLAG, entry.m_pChara)) {
        RequestSe(SE_REFUSED);
        return;
      }
      m_pChara = entry.m_pChara;
      s_bViewFromEntry = 1;
      OpenCharaSkillView();
      PushTo(SE_DECIDE, 0, SUB_SKILLS);
    } else {
      PopTo(SE_DECIDE, 1, 1, SUB_MENU);
    }
    return;
  }
  if (Pressed(BTN_CANCEL)) {
    PopTo(SE_CANCEL, 1, 1, SUB_MENU);
    return;
  }
  DrawBase(0, 0);
  if (entry.m_pChara) entry.m_pChara->DrawStatusWindow(&g_BackBufferSD, kStatusX, kStatusY, 0);
  DrawCmdMenu(&g_BackBufferSD, kMenuX, kMenuY, menu, 1);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::TrainingAlly() {
  g_Cursor.MoveGrid(Input().m_nDir, kGridX, kGridY, 32, 32, 8, 8);
  PlayCursorSe(Input().m_nDir, 3, SE_CURSOR);
  if (TrainingPick(FindMemberByChara(*g_Cursor.m_lpTop), SIDE_ALLY)) return;
  DrawFormationGrid(&g_BackBufferSD, kGridX, kGridY, 0);
  DrawAccessory(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY, 32, 32, 0, 32);
}

int cReadyScene::TrainingPick(cChara* lpPick, int nSide) {
  if (Pressed(BTN_DECIDE)) {
    if (!lpPick || !lpPick->m_nClass) {
      RequestSe(SE_REFUSED);
      return 1;
    }
    s_lpChosen = lpPick;
    s_nChosenSide = nSide;
    PushTo(SE_DECIDE, 0, SUB_CHOICE);
    return 1;
  }
  if (Pressed(BTN_CANCEL)) {
    PopTo(SE_CANCEL, 1, 1, SUB_ENTRY);
    return 1;
  }
  DrawBase(0, 0);
  if (lpPick && nSide == SIDE_ALLY)
    lpPick->DrawStatusOverGrid(&g_BackBufferSD, kStatusX, kStatusY, kGridX, kGridY);
  else if (lpPick)
    lpPick->DrawStatusWindow(&g_BackBufferSD, kStatusX, kStatusY, 0);
  return 0;
}

void cReadyScene::TrainingOpponent() {
  m_nRows = std::min(s_Opponents.Size(), kMaxRows);
  g_Cursor.MoveList(Input().m_nDir, 1, &m_nScroll, kOpponentY, kUnit, kOpponentX, m_nRows, s_Opponents.Size(), 1,
                    nullptr);
  PlayCursorSe(Input().m_nDir, 3, SE_CURSOR);
  int nRow = g_Cursor.m_lpTop->m_nRow;
  cEnemy* lpOpponent = nRow < s_Opponents.Size() ? &s_Opponents[nRow] : nullptr;
  if (TrainingPick(lpOpponent, SIDE_ENEMY)) return;
  g_MainFont.DrawWindow(&g_BackBufferSD, kOpponentX, kOpponentY, 256, m_nRows * kUnit);
  for (int k = 0; k < m_nRows && m_nScroll + k < s_Opponents.Size(); ++k)
    g_MainFont.DrawText(&g_BackBufferSD, kOpponentX + kUnit, kOpponentY + k * kUnit,
                        s_Opponents[m_nScroll + k].m_strName.c_str(), 0);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::TrainingChoice() {
  const VECTOR_CLASS<cCmd>& menu = g_System.m_vEntrySideMenu;
  int nBack = s_nChosenSide == SIDE_ALLY ? SUB_ALLY : SUB_OPPONENT;
  g_Cursor.MoveGrid(Input().m_nDir, kChoiceX, kChoiceY, 0, kUnit, 1, cCmd::GetVisibleNum(menu));
  PlayCursorSe(Input().m_nDir, 2, SE_CURSOR);
  if (Pressed(BTN_DECIDE)) {
    RequestSe(SE_DECIDE);
    int nCmd = cCmd::GetCmdNum(g_Cursor.m_lpTop->m_nRow, menu);
    if (nCmd == CHOICE_ENTRY) {
      CURSOR_RECORD* lpPick = g_Cursor.GetMemory(1);
      int* lpSetting = EntrySetting(s_nEditedEntry);
      lpSetting[0] = s_nChosenSide;
      lpSetting[1] = s_nChosenSide == SIDE_ALLY ? lpPick->m_nCol + lpPick->m_nRow * 8 : lpPick->m_nRow;
      ResolveEntry(lpSetting, &s_Entries[s_nEditedEntry]);
      for (int i = 0; i < 3; ++i) g_Cursor.Pop(1);
      m_nSubState = SUB_MENU;
    } else if (nCmd == CHOICE_SKILLS) {
      if (!SelectSkillListForChara(&m_nSkillList, TRAINING_FLAG, s_lpChosen)) {
        RequestSe(SE_REFUSED);
        return;
      }
      m_pChara = s_lpChosen;
      s_bViewFromEntry = 0;
      OpenCharaSkillView();
      g_Cursor.Push(0);
      m_nSubState = SUB_SKILLS;
    } else {
      g_Cursor.Pop(1);
      m_nSubState = nBack;
    }
    return;
  }
  if (Pressed(BTN_CANCEL)) {
    PopTo(SE_CANCEL, 1, 1, nBack);
    return;
  }
  DrawBase(0, 0);
  s_lpChosen->DrawStatusWindow(&g_BackBufferSD, kStatusX, kStatusY, 0);
  DrawCmdMenu(&g_BackBufferSD, kChoiceX, kChoiceY, menu, 1);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::TrainingSkills() {
  int nBack = s_bViewFromEntry ? SUB_ENTRY : SUB_CHOICE;
  if (Pressed(BTN_CANCEL)) s_bViewFromEntry = 0;
  if (CharaSkillView(TRAINING_FLAG, nBack, 1)) DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::TrainingFadeOut() {
  DrawTrainingScreen();
  if (!StepFadeOut()) return;
  m_nSubState = SUB_BACK;
  g_SceneManager.m_bKeepOthers = 1;
  m_CursorCopy = g_Cursor.m_vRecords;
  HandOver(SCENE_READY);
}

void cReadyScene::TrainingBack() {
  if (m_CursorCopy.Size()) {
    g_Cursor.Restore(m_CursorCopy);
    m_CursorCopy.Clear();
    RequestReadyBgm();
  }
  DrawTrainingScreen();
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
  if (DDFadeIn(g_FadeStep)) m_nSubState = SUB_MENU;
}

void cReadyScene::TrainingMessage() {
  if (Pressed(BTN_DECIDE)) {
    PopTo(SE_DECIDE, 1, 1, m_nReturnSubState);
    return;
  }
  DrawBase(0, 0);
  g_MainFont.DrawWindowTextEx(&g_BackBufferSD, FONT_CENTER, FONT_CENTER, 0, 0, m_strMessage.c_str(), 0);
}

void cReadyScene::DrawTrainingScreen() {
  DrawBase(0, 0);
  DrawTrainingMenu();
  DrawEntries();
}

void cReadyScene::DrawTrainingMenu() {
  const VECTOR_CLASS<cCmd>& menu = g_System.m_vTrainingMenu;
  int nShown = cCmd::GetVisibleNum(menu);
  if (!nShown) return;
  const cTraining& t = g_Party.m_Training;
  int w = (WidestShownName(menu) + 1) * kUnit;
  if (menu.Size() > CMD_LAND && menu[CMD_LAND].m_bShown)
    w = std::max(w, (CountTextChars(menu[CMD_LAND].m_strName.c_str()) + CountTextChars(LandName(t.m_nLand))) * kUnit +
                        2 * kUnit);
  if (menu.Size() > CMD_WINS && menu[CMD_WINS].m_bShown)
    w = std::max(w, CountTextChars(menu[CMD_WINS].m_strName.c_str()) * kUnit + 3 * kUnit);
  g_MainFont.DrawWindow(&g_BackBufferSD, kMenuX, kMenuY, w, nShown * kUnit);
  DrawCmdMenu(&g_BackBufferSD, kMenuX, kMenuY, menu, 0);
  for (int j = 0; j < nShown; ++j) {
    int nCmd = cCmd::GetCmdNum(j, menu);
    int x = kMenuX + kUnit + CountTextChars(menu[nCmd].m_strName.c_str()) * kUnit + kUnit, y = kMenuY + j * kUnit;
    if (nCmd == CMD_LAND) g_MainFont.Printf(&g_BackBufferSD, x, y, " %s", LandName(t.m_nLand));
    if (nCmd == CMD_WINS) g_MainFont.DrawText(&g_BackBufferSD, x, y, TrainingWinsText().c_str(), 0);
  }
}

void cReadyScene::DrawEntries() {
  for (int n = 0; n < 2; ++n) {
    cChara* lpChara = s_Entries[n].m_pChara;
    if (!lpChara) continue;
    lpChara->DrawPortrait(&g_BackBufferSD, kPortraitX[n], kPortraitY, 1, n == 0);
    g_MainFont.DrawWindowTextFit(&g_BackBufferSD, kNameX[n], kNameY, lpChara->m_strName.c_str());
  }
}

std::string TrainingWinsText() {
  int n = g_Party.m_Training.m_nWinsNeeded;
  return n ? " " + std::to_string(n) : " -";
}
