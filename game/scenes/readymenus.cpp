// The preparation scene's small menus: saving (state 9), the configuration of
// the difficulty and the window look (state 12) and the help browser (state 13).
#include <algorithm>

#include "base/util.h"
#include "game/engine/dd_menu.h"
#include "game/engine/font.h"
#include "game/engine/helpers.h"
#include "game/engine/input.h"
#include "game/engine/sound.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/ready.h"
#include "game/scenes/savefile.h"
#include "game/scenes/sceneutil.h"
#include "model/globals.h"

namespace {

enum { READY_STATE_MAIN = 1 };
enum { SUB_SLOTS = 1, SUB_QUESTION = 2, SUB_FAILED = 3 };
enum { SE_SAVE = 12 };
enum { MSG_SAVE = 17, MSG_SAVE_CANCEL = 18 };
enum { SUB_CONFIG_MENU = 1, SUB_CONFIG_EDIT = 3 };
enum { SUB_CATEGORIES = 1, SUB_TOPICS = 2, SUB_PAGE = 3 };
enum { CONFIG_ITEMS = 4, CONFIG_BACK = 4 };
enum { SE_PAGE = 13 };
enum { BTN_DECIDE = 1, BTN_CANCEL = 2 };
enum { DIR_LEFT = 1, DIR_RIGHT = 2, DIR_UP = 4, DIR_DOWN = 8 };
const int kSaveX = 8, kSaveY = 32, kQuestionX = 272, kQuestionY = 400, kMaxSaveRows = 20;
const int kConfigX = 320, kConfigY = 320, kUnit = 16;
const int kHelpX = 32, kHelpY = 32, kMaxHelpRows = 20;
const char kSaveFailed[] = "セーブできませんでした。";

// The window look, item k (1 to 3) of the configuration: its value, its bounds
// and the characters its " %d" needs beside the name.
struct CONFIG_ITEM {
  int cParty::*m_pValue;
  int m_nMin;
  int m_nMax;
  int m_nValueChars;
};
const CONFIG_ITEM kLookItems[CONFIG_ITEMS] = {
    {nullptr, 0, 0, 0},
    {&cParty::m_nWindowColor, 0, 359, 5},
    {&cParty::m_nWindowBright, -255, 255, 6},
    {&cParty::m_nWindowAlpha, 0, 255, 6},
};

// The value being edited.
int s_nConfigItem = 0;
int* s_lpConfigValue = nullptr;
int s_nConfigMin = 0;
int s_nConfigMax = 0;
int s_nConfigSaved = 0;

const cPtVal* DifficultyPtVal() {
  int n = g_System.m_nDifficultyPtVal;
  return (unsigned)n < (unsigned)g_Database.m_PartyVals.Size() ? &g_Database.m_PartyVals[n] : nullptr;
}

// Value and bounds of configuration item k; false when it has none.
bool ConfigValue(int k, int** lplpValue, int* lpMin, int* lpMax) {
  if (k == 0) {
    const cPtVal* lpVal = DifficultyPtVal();
    *lplpValue = g_Party.GetScalePtValRef();
    if (!lpVal || !*lplpValue) return false;
    *lpMin = lpVal->m_nMin;
    *lpMax = lpVal->m_nMax;
    return true;
  }
  *lplpValue = &(g_Party.*kLookItems[k].m_pValue);
  *lpMin = kLookItems[k].m_nMin;
  *lpMax = kLookItems[k].m_nMax;
  return true;
}

// The help table by category, in table order.
struct HELP_CATEGORY {
  std::string m_strName;
  VECTOR_CLASS<const cEdHelp*> m_Topics;
};
VECTOR_CLASS<HELP_CATEGORY> s_HelpCategories;
VECTOR_CLASS<cCmd> s_CategoryCmds;
VECTOR_CLASS<cCmd> s_TopicCmds;
int s_nHelpPage = 0;

cCmd ShownCmd(const std::string& strName) {
  cCmd cmd;
  cmd.m_strName = strName;
  cmd.m_bShown = 1;
  return cmd;
}

void BuildHelpCategories() {
  s_HelpCategories.Clear();
  s_CategoryCmds.Clear();
  for (const cEdHelp& help : g_Database.m_Helps) {
    int k = 0;
    while (k < s_HelpCategories.Size() && s_HelpCategories[k].m_strName != help.m_strParent) ++k;
    if (k == s_HelpCategories.Size()) {
      HELP_CATEGORY category;
      category.m_strName = help.m_strParent;
      s_HelpCategories.PushBack(category);
      s_CategoryCmds.PushBack(ShownCmd(help.m_strParent));
    }
    s_HelpCategories[k].m_Topics.PushBack(&help);
  }
}

INPUT_CLASS& Input() { return g_InputStates[0]; }
bool Pressed(int nButtons) { return (Input().m_nButtons & nButtons) != 0; }

}  // namespace

void cReadyScene::Save() {
  if (m_nSubState == 0) {
    *g_Cursor.m_lpTop = {};
    g_Cursor.m_lpTop->m_nRow = g_Party.m_nLastSlot;
    ProbeSaveSlots(&g_SaveSlotInfo);
    m_nRows = std::min(g_SaveSlotInfo.Size(), kMaxSaveRows);
    m_nScroll = g_Party.m_nLastSlot;
    m_nSubState = SUB_SLOTS;
  }
  if (m_nSubState == SUB_SLOTS) {
    g_Cursor.MoveList(Input().m_nDir, 1, &m_nScroll, kSaveY + 16, 16, kSaveX, m_nRows, g_SaveSlotInfo.Size(), 1,
                      nullptr);
    PlayCursorSe(Input().m_nDir, 3, SE_CURSOR);
    if (Pressed(BTN_DECIDE)) {
      PushTo(SE_DECIDE, 0, SUB_QUESTION);
      g_Cursor.m_lpTop->m_nRow = 1;
      return;
    }
    if (CancelToState(READY_STATE_MAIN)) return;
    DrawBase(0, 1);
    DrawSaveSlotList(&g_BackBufferSD, kSaveX, kSaveY, &g_SaveSlotInfo, m_nScroll, m_nRows);
    DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
    return;
  }
  if (m_nSubState == SUB_FAILED) {
    if (Pressed(BTN_DECIDE)) PopTo(SE_DECIDE, 1, 1, SUB_SLOTS);
    DrawBase(0, 0);
    g_MainFont.DrawWindowTextEx(&g_BackBufferSD, FONT_CENTER, FONT_CENTER, 0, 0, m_strMessage.c_str(), 0);
    return;
  }
  g_Cursor.MoveGrid(Input().m_nDir, kQuestionX, kQuestionY, 0, 16, 1, 2);
  PlayCursorSe(Input().m_nDir, 2, SE_CURSOR);
  CURSOR_RECORD* lpSlot = g_Cursor.GetMemory(1);
  if (Pressed(BTN_DECIDE)) {
    if (g_Cursor.m_lpTop->m_nRow == 0) {
      int nOld = g_Party.m_nLastSlot;
      g_Party.m_nLastSlot = lpSlot->m_nRow;
      if (!SaveGame(lpSlot->m_nRow)) {
        // Nothing was written: the player is told, the slot keeps its summary.
        g_Party.m_nLastSlot = nOld;
        m_strMessage = kSaveFailed;
        RequestSe(SE_REFUSED);
        m_nSubState = SUB_FAILED;
        return;
      }
      RequestSe(SE_SAVE);
    } else {
      RequestSe(SE_DECIDE);
    }
    g_Cursor.Pop(1);
    m_nSubState = SUB_SLOTS;
    return;
  }
  if (Pressed(BTN_CANCEL)) {
    PopTo(SE_CANCEL, 1, 1, SUB_SLOTS);
    return;
  }
  DrawBase(0, 1);
  DrawSaveSlotList(&g_BackBufferSD, kSaveX, kSaveY, &g_SaveSlotInfo, m_nScroll, m_nRows);
  std::string strText;
  FormatString(&strText, "%s\n%s", g_System.m_vMessage[MSG_SAVE].c_str(), g_System.m_vMessage[MSG_SAVE_CANCEL].c_str());
  int yText = kQuestionY;
  if (g_SaveSlotInfo[lpSlot->m_nRow].m_bUnreadable) {
    // Over a file that cannot be read the question says so, on a line above its two rows.
    strText = std::string(kUnreadableSave) + "\n" + strText;
    yText -= 16;
  }
  g_MainFont.DrawWindowTextEx(&g_BackBufferSD, kQuestionX, yText, 0, 0, strText.c_str(), 16);
  DrawMenuMarker(lpSlot->m_nX, lpSlot->m_nY);
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::Config() {
  const VECTOR_CLASS<cCmd>& menu = g_System.m_vConfigMenu;
  int x = CenterCmdMenuX(kConfigX, menu);
  if (m_nSubState == 0) {
    *g_Cursor.m_lpTop = {};
    m_nSubState = SUB_CONFIG_MENU;
  }
  if (m_nSubState == SUB_CONFIG_MENU) {
    g_Cursor.MoveGrid(Input().m_nDir, x, kConfigY, 0, kUnit, 1, cCmd::GetVisibleNum(menu));
    PlayCursorSe(Input().m_nDir, 2, SE_CURSOR);
    if (Pressed(BTN_DECIDE)) {
      int k = cCmd::GetCmdNum(g_Cursor.m_lpTop->m_nRow, menu);
      if (k >= CONFIG_BACK) {
        RequestSe(SE_DECIDE);
        PopToState(READY_STATE_MAIN);
        return;
      }
      if (!ConfigValue(k, &s_lpConfigValue, &s_nConfigMin, &s_nConfigMax)) {
        RequestSe(SE_REFUSED);
        return;
      }
      s_nConfigItem = k;
      s_nConfigSaved = *s_lpConfigValue;
      PushTo(SE_DECIDE, 1, SUB_CONFIG_EDIT);
      return;
    }
    if (CancelToState(READY_STATE_MAIN)) return;
    DrawBase(0, 0);
    DrawConfigMenu(x, kConfigY);
    DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
    return;
  }
  int nDir = Input().m_nDir;
  const int kSteps[][2] = {{DIR_UP, 1}, {DIR_DOWN, -1}, {DIR_RIGHT, 10}, {DIR_LEFT, -10}};
  for (auto& step : kSteps)
    if (nDir & step[0])
      *s_lpConfigValue = std::min(std::max(*s_lpConfigValue + step[1], s_nConfigMin), s_nConfigMax);
  if (nDir && s_nConfigItem > 0) DDRecolorWindow(&g_Party, menu.Size() * kUnit);
  if (Pressed(BTN_DECIDE | BTN_CANCEL)) {
    if (Pressed(BTN_DECIDE)) {
      RequestSe(SE_DECIDE);
    } else {
      RequestSe(SE_CANCEL);
      *s_lpConfigValue = s_nConfigSaved;
    }
    DDReloadWindowSkin(&g_Party);
    g_Cursor.Pop(1);
    m_nSubState = SUB_CONFIG_MENU;
    return;
  }
  DrawBase(0, 0);
  DrawConfigMenu(x, kConfigY);
  DrawMenuMarker(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
  int nBytes = (int)menu[s_nConfigItem].m_strName.size();
  DrawMenuCursor(g_Cursor.m_lpTop->m_nX + nBytes * kUnit + kUnit, g_Cursor.m_lpTop->m_nY);
}

void cReadyScene::DrawConfigMenu(int x, int y) {
  const VECTOR_CLASS<cCmd>& menu = g_System.m_vConfigMenu;
  int nShown = cCmd::GetVisibleNum(menu);
  if (!nShown) return;
  int w = (WidestShownName(menu) + 1) * kUnit;
  for (int k = 0; k < CONFIG_ITEMS && k < menu.Size(); ++k) {
    if (!menu[k].m_bShown) continue;
    int nChars = CountTextChars(menu[k].m_strName.c_str());
    const cPtVal* lpVal = DifficultyPtVal();
    int nValueWidth = k ? kLookItems[k].m_nValueChars * kUnit
                        : (lpVal ? CountDigits(lpVal->m_nMax) : 0) * kUnit + 2 * kUnit;
    w = std::max(w, nChars * kUnit + nValueWidth);
  }
  g_MainFont.DrawWindow(&g_BackBufferSD, x, y, w, nShown * kUnit);
  for (int j = 0; j < nShown; ++j) {
    int k = cCmd::GetCmdNum(j, menu);
    const char* lpName = menu[k].m_strName.c_str();
    int yRow = y + j * kUnit;
    g_MainFont.DrawText(&g_BackBufferSD, x + kUnit, yRow, lpName, 0);
    int* lpValue = nullptr;
    int nMin, nMax;
    if (k < CONFIG_ITEMS && ConfigValue(k, &lpValue, &nMin, &nMax))
      g_MainFont.Printf(&g_BackBufferSD, x + kUnit + CountTextChars(lpName) * kUnit + kUnit, yRow, " %d", *lpValue);
  }
}

void cReadyScene::Help() {
  if (m_nSubState == 0) {
    BuildHelpCategories();
    m_nScroll = 0;
    *g_Cursor.m_lpTop = {};
    m_nSubState = SUB_CATEGORIES;
  }
  if (m_nSubState == SUB_CATEGORIES) {
    m_nRows = std::min(s_HelpCategories.Size(), kMaxHelpRows);
    g_Cursor.MoveList(Input().m_nDir, 1, &m_nScroll, kHelpY, kUnit, kHelpX, m_nRows, s_HelpCategories.Size(), 0,
                      nullptr);
    PlayCursorSe(Input().m_nDir, 2, SE_CURSOR);
    int nRow = g_Cursor.m_lpTop->m_nRow;
    if (Pressed(BTN_DECIDE)) {
      if (nRow >= s_HelpCategories.Size()) {
        RequestSe(SE_REFUSED);
        return;
      }
      s_TopicCmds.Clear();
      for (const cEdHelp* lpTopic : s_HelpCategories[nRow].m_Topics) s_TopicCmds.PushBack(ShownCmd(lpTopic->m_strHeading));
      m_nScroll2 = 0;
      PushTo(SE_DECIDE, 0, SUB_TOPICS);
      return;
    }
    if (CancelToState(READY_STATE_MAIN)) return;
    DrawBase(0, 0);
    DrawHelpCategories();
    DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
    return;
  }
  CURSOR_RECORD* lpCategory = g_Cursor.GetMemory(1);
  const HELP_CATEGORY& category = s_HelpCategories[lpCategory->m_nRow];
  int xTopics = kHelpX + (WidestShownName(s_CategoryCmds) + 1) * kUnit + 8;
  int yTopics = kHelpY + (lpCategory->m_nRow - m_nScroll) * kUnit;
  if (m_nSubState == SUB_TOPICS) {
    m_nRows2 = std::min(category.m_Topics.Size(), kMaxHelpRows);
    g_Cursor.MoveList(Input().m_nDir, 1, &m_nScroll2, yTopics, kUnit, xTopics, m_nRows2, category.m_Topics.Size(), 0,
                      nullptr);
    PlayCursorSe(Input().m_nDir, 2, SE_CURSOR);
    if (Pressed(BTN_DECIDE)) {
      // A topic without pages has nothing to read.
      if (category.m_Topics[g_Cursor.m_lpTop->m_nRow]->m_Texts.Size() == 0) {
        RequestSe(SE_REFUSED);
        return;
      }
      RequestSe(SE_DECIDE);
      s_nHelpPage = 0;
      m_nSubState = SUB_PAGE;
      return;
    }
    if (Pressed(BTN_CANCEL)) {
      PopTo(SE_CANCEL, 1, 1, SUB_CATEGORIES);
      return;
    }
    DrawBase(0, 0);
    DrawHelpCategories();
    DrawCmdMenu(&g_BackBufferSD, xTopics, yTopics, s_TopicCmds, 1);
    DrawMenuMarker(lpCategory->m_nX, lpCategory->m_nY);
    DrawMenuCursor(g_Cursor.m_lpTop->m_nX, g_Cursor.m_lpTop->m_nY);
    return;
  }
  const cEdHelp& topic = *category.m_Topics[g_Cursor.m_lpTop->m_nRow];
  if (Pressed(BTN_DECIDE | BTN_CANCEL)) {
    s_nHelpPage += Pressed(BTN_DECIDE) ? 1 : -1;
    if (s_nHelpPage < 0 || s_nHelpPage >= topic.m_Texts.Size()) {
      RequestSe(Pressed(BTN_DECIDE) ? SE_DECIDE : SE_CANCEL);
      m_nSubState = SUB_TOPICS;
    } else {
      RequestSe(SE_PAGE);
    }
    return;
  }
  DrawBase(0, 0);
  g_MainFont.DrawWindowTextFit(&g_BackBufferSD, FONT_CENTER, FONT_CENTER, topic.m_Texts[s_nHelpPage].m_strText.c_str());
}

void cReadyScene::DrawHelpCategories() {
  // Only the rows in sight: a long list scrolls with its cursor.
  VECTOR_CLASS<cCmd> shown;
  for (int k = m_nScroll; k < m_nScroll + m_nRows && k < s_CategoryCmds.Size(); ++k) shown.PushBack(s_CategoryCmds[k]);
  DrawCmdMenu(&g_BackBufferSD, kHelpX, kHelpY, shown, 1);
}
