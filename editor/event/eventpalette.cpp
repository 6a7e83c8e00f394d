#include "editor/event/eventpalette.h"

#include "base/log.h"
#include "base/path.h"
#include "base/util.h"
#include "editor/dlgmain.h"
#include "editor/editstate.h"
#include "editor/event/eventset.h"
#include "editor/palettewnd.h"
#include "framework/input_dialog.h"
#include "framework/namelist.h"
#include "model/globals.h"
#include "model/savedalone.h"
#include "model/staletemp.h"
#include "resources/editor/event_rc.h"
#include "resources/editor/main_rc.h"

namespace {

const int kMaxTemplates = 999;
const int kMaxAsideNames = 99;

std::string s_strAside;  // where an unread palette file went; empty when it stayed
bool s_bHeld = false;

// "data\EventPlt.damaged.dat", then "data\EventPlt.damaged2.dat" and on: a name
// taken by anything (a link to nothing too) is never written over.
bool MoveAside(const std::string& strPath, std::string* lpAside) {
  std::string strStem = strPath, strExt = strPath.substr(strPath.find_last_of('.'));
  RemoveExtensionStr(&strStem);
  for (int n = 1; n <= kMaxAsideNames; ++n) {
    *lpAside = strStem + ".damaged" + (n > 1 ? std::to_string(n) : "") + strExt;
    if (MoveLeftover(strPath, *lpAside, 0)) return true;
    DWORD dwError = GetLastError();
    if (dwError != ERROR_ALREADY_EXISTS && dwError != ERROR_FILE_EXISTS) break;
  }
  lpAside->clear();
  return false;
}

}  // namespace

void SetAsideUnreadEventPalette() {
  s_strAside.clear();
  s_bHeld = false;
  if (!g_bEventPaletteUnread) return;
  const std::string strPath = SavedAlonePath(ALONE_EVENT_PALETTE);
  s_bHeld = !MoveAside(strPath, &s_strAside);
  if (s_bHeld)
    ReportLog("EventPalette : %s unread and not moved aside, the palette is not saved", strPath.c_str());
  else
    ReportLog("EventPalette : %s unread, moved to %s", strPath.c_str(), s_strAside.c_str());
}

void TellUnreadEventPalette(HWND hOwner) {
  if (!g_bEventPaletteUnread) return;
  std::string strText;
  FormatString(&strText, "%s が読み込めないため、既定のイベントパレットを使います。\n",
               SavedAlonePath(ALONE_EVENT_PALETTE).c_str());
  if (s_bHeld)
    strText += "このファイルを残すため、イベントパレットは保存しません。";
  else
    strText += "読み込めなかったファイルは " + s_strAside + " に移しました。";
  ShowMessageBox(hOwner, strText.c_str(), "エラー", MB_OK);
}

bool EventPaletteFileHeld() { return s_bHeld; }

DLG_EVENT::DLG_EVENT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : EVENT_PALETTE_CLASS(IDD_EVENTPALETTE, lpParent, lpManager, WNDPOS_EVENT_PALETTE, IDC_EVPAL_COUNT) {
  SetClassProc<DLG_EVENT>();
  m_Check.Resize(2);
  m_Check[0].m_Init = {IDC_EVPAL_EDITPLACED, &g_EditConfig.m_bEditPlaced};
  m_Check[1].m_Init = {IDC_EVPAL_EDITBEFORE, &g_EditConfig.m_bEditBeforePut};
}

void DLG_EVENT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  CTRL_LIST_INIT<cEvent> init = {IDC_EVPAL_LIST, 1, 1, nullptr, &g_EventPalette, nullptr, 1, 1, kMaxTemplates,
                                 0, 1, 0, &NameItemText<cEvent>};
  AttachControls(&init, g_StageEditState.m_nListRow);
  UpdateBrush();
  m_bInit = 1;
}

void DLG_EVENT::UpdateBrush() { SelectPaletteEvent(&g_StageEditState, &m_EventList, g_EventPalette); }

void DLG_EVENT::OnLineChosen() { UpdateBrush(); }

int DLG_EVENT::OnPaletteKey(WPARAM wParam, LPARAM lParam) {
  ForwardPaletteKey(wParam, lParam);
  return 1;
}

// The event settings dialog on the template at the current line; 1 after OK.
int DLG_EVENT::EditTemplate() {
  int nLine = m_EventList.m_nCurLine;
  if (!m_EventList.IsElementLine(nLine) || !g_pDlgMain) return 0;
  g_pDlgMain->m_bStartEvent = 0;
  g_StageEditState.g_pEditEvent = &g_EventPalette.At(nLine);
  int r = g_pDlgMain->RunEventSettings();
  g_StageEditState.g_pEditEvent = nullptr;
  if (r) m_EventList.Rebuild();
  m_EventList.Redraw();
  return r;
}

void DLG_EVENT::Edit() {
  m_EventList.m_nCurLine = m_EventList.GetCurSel();
  if (!m_EventList.IsElementLine(m_EventList.m_nCurLine)) return;
  EditTemplate();
  UpdateBrush();
  g_StageEditState.m_bPaletteModified = 1;
}

void DLG_EVENT::Insert() {
  if (m_EventList.InsertKeptIf([this] { return EditTemplate(); })) g_StageEditState.m_bPaletteModified = 1;
  UpdateBrush();
}

void DLG_EVENT::SetCount() {
  int n = g_EventPalette.Size();
  if (!InputNumber(this, m_lpWndManager, &n, 1, kMaxTemplates, "データ数", FindCtrl(&m_Button, IDC_EVPAL_COUNT),
                   FALSE))
    return;
  if (!m_EventList.SetCount(n)) return;
  UpdateBrush();
  g_StageEditState.m_bPaletteModified = 1;
}

void DLG_EVENT::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  cStageEditState& s = g_StageEditState;
  switch (nId) {
    case IDC_EVPAL_LIST:
      OnListNotify(nCode);
      break;
    case IDC_EVPAL_EDIT:
      Edit();
      break;
    case IDC_EVPAL_INSERT:
    case IDM_LIST_KEY_INSERT:
    case IDM_LIST_INSERT:
      Insert();
      break;
    case IDC_EVPAL_DELETE:
      m_EventList.m_nCurLine = m_EventList.GetCurSel();
      if (m_EventList.IsElementLine(m_EventList.m_nCurLine) && m_EventList.Delete(-1, TRUE)) {
        UpdateBrush();
        s.m_bPaletteModified = 1;
      }
      break;
    case IDC_EVPAL_EDITPLACED:
    case IDC_EVPAL_EDITBEFORE:
      FindCtrl(&m_Check, nId)->CtrlToData();
      break;
    case IDC_EVPAL_COUNT:
      SetCount();
      break;
    default: {
      BOOL bActed = m_EventList.OnCommand(wParam) || m_EventList.OnEditMenuCommand(wParam);
      if (!bActed) break;
      UpdateBrush();
      if (nId != IDM_LIST_KEY_COPY && nId != IDM_LIST_COPY) s.m_bPaletteModified = 1;
      if ((nId == IDM_LIST_KEY_COPY || nId == IDM_LIST_COPY || nId == IDM_LIST_KEY_CUT || nId == IDM_LIST_CUT) &&
          m_EventList.m_Clip.Size() > 0) {
        s.m_ClipEvent = m_EventList.m_Clip.At(0);
        s.m_bClipValid = 1;
      }
      break;
    }
  }
  if (m_hWnd) m_EventList.Redraw();
}
