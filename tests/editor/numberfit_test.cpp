// Number edits with an up-down show the widest value of their range whole beside
// the up-down, in the edit's own font, as the dialogs' classes set them up.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <map>
#include <string>

#include "editor/database/dbskill.h"
#include "editor/database/propdatabase.h"
#include "editor/dlgenemy.h"
#include "editor/dlggrouppos.h"
#include "editor/worldevent.h"
#include "editor/worldmap.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbmedia_rc.h"
#include "resources/editor/dbrules_rc.h"
#include "resources/editor/dbskill_rc.h"
#include "resources/editor/enemy_rc.h"
#include "resources/editor/event_rc.h"
#include "resources/editor/main_rc.h"
#include "resources/editor/stage_rc.h"
#include "resources/editor/worldmap_rc.h"
#include "tests/editor/eactdrive.h"
#include "tests/editor/stagedrive.h"

namespace {

// Width of the text in the edit's font.
LONG TextWidth(HWND hEdit, const std::string& strText) {
  HDC hdc = GetDC(hEdit);
  HGDIOBJ hOld = SelectObject(hdc, (HFONT)SendMessageA(hEdit, WM_GETFONT, 0, 0));
  SIZE size = {};
  GetTextExtentPoint32A(hdc, strText.c_str(), (int)strText.size(), &size);
  SelectObject(hdc, hOld);
  ReleaseDC(hEdit, hdc);
  return size.cx;
}

// Every shown up-down with its edit in a dialog, measured: the edit's text area
// beside the up-down against the widest value of the up-down's range.
class NumberEdits {
 public:
  // strWhere tells apart dialogs of one caption.
  void Check(HWND hRoot, const std::string& strWhere = "") {
    m_strWhere = strWhere;
    EnumChildWindows(hRoot, [](HWND hWnd, LPARAM lParam) {
      char szClass[64] = "";
      GetClassNameA(hWnd, szClass, sizeof szClass);
      if (!lstrcmpiA(szClass, UPDOWN_CLASSA) && IsWindowVisible(hWnd)) ((NumberEdits*)lParam)->Measure(hWnd);
      return TRUE;
    }, (LPARAM)this);
  }
  size_t Count() const { return m_Seen.size(); }
  std::string Problems() const {
    std::string strAll;
    for (const auto& seen : m_Seen)
      if (!seen.second.empty()) strAll += seen.first + ": " + seen.second + "\n";
    return strAll;
  }

 private:
  std::map<std::string, std::string> m_Seen;  // dialog and edit id -> problem ("" when whole)
  std::string m_strWhere;

  // The up-down's buddy; for one the dialog pairs by its own code, the edit its
  // left edge touches or covers on the same row.
  static HWND EditOf(HWND hSpin) {
    HWND hBuddy = (HWND)SendMessageA(hSpin, UDM_GETBUDDY, 0, 0);
    if (hBuddy) return hBuddy;
    RECT rcSpin = {};
    GetWindowRect(hSpin, &rcSpin);
    for (HWND hWnd = GetWindow(GetParent(hSpin), GW_CHILD); hWnd; hWnd = GetWindow(hWnd, GW_HWNDNEXT)) {
      char szClass[64] = "";
      GetClassNameA(hWnd, szClass, sizeof szClass);
      RECT rc = {};
      GetWindowRect(hWnd, &rc);
      if (!lstrcmpiA(szClass, "Edit") && rc.top < rcSpin.bottom && rc.bottom > rcSpin.top && rc.left < rcSpin.left &&
          rc.right >= rcSpin.left - 2 && rc.right <= rcSpin.right)
        return hWnd;
    }
    return nullptr;
  }

  void Measure(HWND hSpin) {
    HWND hEdit = EditOf(hSpin);
    if (!hEdit || !IsWindowVisible(hEdit)) return;
    char szCaption[256] = "";
    GetWindowTextA(GetParent(hEdit), szCaption, sizeof szCaption);
    std::string strKey = m_strWhere + szCaption + " edit " + std::to_string(GetDlgCtrlID(hEdit));
    int nMin = 0, nMax = 0;
    SendMessageA(hSpin, UDM_GETRANGE32, (WPARAM)&nMin, (LPARAM)&nMax);
    RECT rcText = {}, rcSpin = {};
    SendMessageA(hEdit, EM_GETRECT, 0, (LPARAM)&rcText);
    MapWindowPoints(hEdit, nullptr, (POINT*)&rcText, 2);
    GetWindowRect(hSpin, &rcSpin);
    LONG nRight = rcText.right;
    if (rcSpin.left < nRight && rcSpin.right > rcText.left && rcSpin.top < rcText.bottom && rcSpin.bottom > rcText.top)
      nRight = rcSpin.left > rcText.left ? rcSpin.left : rcText.left;
    std::string strWidest;
    LONG nNeed = 0;
    for (int nValue : {nMin, nMax}) {
      std::string strValue = std::to_string(nValue);
      LONG nWidth = TextWidth(hEdit, strValue);
      if (nWidth > nNeed) nNeed = nWidth, strWidest = strValue;
    }
    LONG nShown = nRight - rcText.left;
    // A dialog checked again keeps a problem once seen.
    std::string& strProblem = m_Seen[strKey];
    if (nShown < nNeed && strProblem.empty())
      strProblem = std::to_string(nShown) + " px shown, \"" + strWidest + "\" needs " + std::to_string(nNeed);
  }
};

// The editor's dialogs, each reached as the author opens it from the stage window.
class NumberEditFitTest : public ActionDialogTest {
 public:
  NumberEdits m_Edits;

  void ActionKinds() {
    for (int nKind = EACT_MESSAGE; nKind <= IDC_EVACT_LAST - IDC_EVACT_FIRST + 1; ++nKind) {
      SCOPED_TRACE(nKind);
      NewAction(nKind, [&](HWND hDlg) {
        for (HWND hWnd = hDlg; hWnd; hWnd = GetWindow(hWnd, GW_OWNER)) m_Edits.Check(hWnd);
        ctrldrive::Press(hDlg, IDC_EACT_CANCEL);
      });
    }
  }
  void GroupPositions() {
    guikit::RunModal([&] { return (INT_PTR)(RunGroupPosDialog(m_lpDlg), 0); },
                     [&](HWND hList) {
                       ctrldrive::SelectLine(hList, IDC_GROUPPOS_LIST, 0);
                       ctrldrive::PressInto(hList, IDC_GROUPPOS_EDIT, [&](HWND hSet) {
                         m_Edits.Check(hSet);
                         ctrldrive::Press(hSet, IDC_GROUPPOSSET_CANCEL);
                       });
                       ctrldrive::Press(hList, IDC_GROUPPOS_CANCEL);
                     });
  }
  void StageSettings() {
    EXPECT_TRUE(ctrldrive::CommandDialog(m_lpDlg->m_hWnd, IDM_STAGE_SETTINGS, [&](HWND hDlg) {
      m_Edits.Check(hDlg);
      EXPECT_TRUE(ctrldrive::PressInto(hDlg, IDC_STAGE_WININSERT, [&](HWND hCond) {
        m_Edits.Check(hCond);
        ctrldrive::Press(hCond, IDC_ENDCOND_CANCEL);
      }));
      ctrldrive::Press(hDlg, IDC_STAGE_CANCEL);
    }));
  }
  void EnemyAndMoveAI() {
    SendMessageA(m_lpDlg->m_hWnd, WM_COMMAND, IDM_MODE_ENEMIES, 0);
    wndtest::PumpManaged(30);
    ASSERT_NE(nullptr, m_lpDlg->m_lpEnemyPalette);
    EXPECT_TRUE(ctrldrive::CommandDialog(m_lpDlg->m_lpEnemyPalette->m_hWnd, IDC_ENEMY_INSERT, [&](HWND hDlg) {
      m_Edits.Check(hDlg);
      EXPECT_TRUE(ctrldrive::PressInto(hDlg, IDC_ENEMYSET_INSERT, [&](HWND hAI) {
        m_Edits.Check(hAI);
        ctrldrive::Press(hAI, IDC_MOVEAI_CANCEL);
      }));
      ctrldrive::Press(hDlg, IDC_ENEMYSET_CANCEL);
    }));
    SendMessageA(m_lpDlg->m_hWnd, WM_COMMAND, IDM_MODE_CHIPS, 0);
  }
  // The world-map settings, a world event and the number input of the event count.
  void WorldMap() {
    const std::string kWhere = "world map ";  // its event dialog has the stage event editor's caption
    if (!g_WorldMap.m_EventPalette.Size()) g_WorldMap.m_EventPalette.PushBack(cWorldEvent());
    OpenWorldMapEditor(m_lpDlg);
    wndtest::PumpManaged(30);
    ASSERT_NE(nullptr, g_pDlgWorldMap);
    EXPECT_TRUE(ctrldrive::CommandDialog(g_pDlgWorldMap->m_hWnd, IDM_WORLD_SETTINGS, [&](HWND hDlg) {
      m_Edits.Check(hDlg, kWhere);
      ctrldrive::Press(hDlg, IDC_WORLDSET_CANCEL);
    }));
    SendMessageA(g_pDlgWorldMap->m_hWnd, WM_COMMAND, IDM_MODE_EVENTS, 0);
    wndtest::PumpManaged(30);
    DLG_WORLDEVENT* lpPalette = g_pDlgWorldMap->m_lpEventPalette;
    if (lpPalette) {
      ctrldrive::SelectLine(lpPalette->m_hWnd, IDC_WEVPAL_LIST, 0);
      EXPECT_TRUE(ctrldrive::PressInto(lpPalette->m_hWnd, IDC_WEVPAL_EDIT, [&](HWND hDlg) {
        m_Edits.Check(hDlg, kWhere);
        ctrldrive::Press(hDlg, IDC_WEVSET_CANCEL);
      }));
      EXPECT_TRUE(ctrldrive::PressInto(lpPalette->m_hWnd, IDC_WEVPAL_COUNT, [&](HWND hInput) {
        m_Edits.Check(hInput, kWhere);
        ctrldrive::Press(hInput, IDC_CANCEL);
      }));
    }
    EXPECT_NE(nullptr, lpPalette);
    FreeWorldMapEditor();
    g_WorldMapEditState.Reset();
  }
  // Every page of the database sheet, shown in turn, the dialogs its pages open for
  // one element, and the skill sheet.
  void DatabaseSheet() {
    SendMessageA(m_lpDlg->m_hWnd, WM_COMMAND, IDM_DATABASE, 0);
    wndtest::PumpManaged(30);
    PROP_DATABASE* lpSheet = m_lpDlg->m_lpDatabase;
    ASSERT_TRUE(lpSheet && lpSheet->m_hSheetWnd);
    const HWND hSheet = lpSheet->m_hSheetWnd;
    // The page and its button that opens a dialog, and the button of that dialog
    // that opens one more (0: none).
    const struct {
      int nPage, nButtonId, nInnerId;
    } kElementDialogs[] = {{1, IDC_DBFRIEND_SKILL_INSERT, 0},    {2, IDC_DBENEMY_AI_INSERT, IDC_BATTLEAI_COND_INSERT},
                           {3, IDC_DBSKILL_CATEG_EDIT, 0},       {4, IDC_DBSKILLTYPE_INSERT, 0},
                           {7, IDC_DBANIM_INSERT, 0},            {8, IDC_DBANIM_INSERT, 0}};
    for (int nPage = 0; nPage < DB_PAGE_COUNT; ++nPage) {
      SCOPED_TRACE(nPage);
      SendMessageA(hSheet, PSM_SETCURSEL, nPage, 0);
      wndtest::PumpManaged(20);
      HWND hPage = (HWND)SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
      m_Edits.Check(hPage);
      for (const auto& d : kElementDialogs) {
        if (d.nPage != nPage) continue;
        const std::string strWhere = "page " + std::to_string(nPage) + " ";
        EXPECT_TRUE(ctrldrive::PressInto(hPage, d.nButtonId, [&](HWND hDlg) {
          m_Edits.Check(hDlg, strWhere);
          if (d.nInnerId) {
            EXPECT_TRUE(ctrldrive::PressInto(hDlg, d.nInnerId, [&](HWND hInner) {
              m_Edits.Check(hInner, strWhere);
              ctrldrive::Press(hInner, IDC_DLG_CANCEL);
            }));
          }
          ctrldrive::Press(hDlg, IDC_DLG_CANCEL);
        })) << d.nButtonId;
      }
    }
    SendMessageA(hSheet, PSM_SETCURSEL, 3, 0);
    ctrldrive::Press((HWND)SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0), IDC_DBSKILL_EDITSKILLS);
    wndtest::PumpManaged(30);
    PROP_DBSKILL* lpSkillSheet = lpSheet->SkillSheet();
    ASSERT_TRUE(lpSkillSheet && lpSkillSheet->m_hSheetWnd);
    m_Edits.Check(lpSkillSheet->m_hSheetWnd);
    SendMessageA(lpSkillSheet->m_hSheetWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    EXPECT_TRUE(stagedrive::Becomes(true, [&] {
      wndtest::PumpManaged(10);
      return lpSheet->SkillSheet() == nullptr;
    }, "the skill sheet closed"));
    SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    EXPECT_TRUE(stagedrive::Becomes(true, [&] {
      wndtest::PumpManaged(10);
      return m_lpDlg->m_lpDatabase == nullptr;
    }, "the database sheet closed"));
  }
};

TEST_F(NumberEditFitTest, EveryNumberEditShowsItsWidestValue) {
  const std::pair<const char*, void (NumberEditFitTest::*)()> kDialogs[] = {
      {"action kinds", &NumberEditFitTest::ActionKinds},
      {"group positions", &NumberEditFitTest::GroupPositions},
      {"stage settings", &NumberEditFitTest::StageSettings},
      {"enemy and move AI", &NumberEditFitTest::EnemyAndMoveAI},
      {"world map", &NumberEditFitTest::WorldMap},
      {"database sheet", &NumberEditFitTest::DatabaseSheet},
  };
  for (const auto& dialogs : kDialogs) {
    SCOPED_TRACE(dialogs.first);
    (this->*dialogs.second)();
  }
  EXPECT_LE(300u, m_Edits.Count());
  EXPECT_EQ("", m_Edits.Problems()) << m_Edits.Count() << " number edits measured";
}

}  // namespace
