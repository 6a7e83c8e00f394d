#include "editor/worldevent.h"

#include "editor/editstate.h"
#include "editor/palettewnd.h"
#include "editor/worldeventset.h"
#include "editor/worldmapstate.h"
#include "framework/input_dialog.h"
#include "framework/namelist.h"
#include "model/globals.h"
#include "model/savedalone.h"
#include "resources/editor/listcmd_rc.h"
#include "resources/editor/worldmap_rc.h"

namespace {

const int kMaxPaletteEvents = 99;

bool IsCopyOrCut(WORD nId) {
  return nId == IDM_LIST_KEY_COPY || nId == IDM_LIST_COPY || nId == IDM_LIST_KEY_CUT || nId == IDM_LIST_CUT;
}

}  // namespace

DLG_WORLDEVENT::DLG_WORLDEVENT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : EVENT_PALETTE_CLASS(IDD_WORLDEVENT, lpParent, lpManager, WNDPOS_WORLDEVENT_PALETTE, IDC_WEVPAL_COUNT) {
  SetClassProc<DLG_WORLDEVENT>();
  m_Check.Resize(3);
  m_Check[0].m_Init = {IDC_WEVPAL_EDITPLACED, &g_EditConfig.m_bWorldEditPlaced};
  m_Check[1].m_Init = {IDC_WEVPAL_EDITBEFORE, &g_EditConfig.m_bWorldEditBeforePut};
  m_Check[2].m_Init = {IDC_WEVPAL_AUTONUMBER, &g_EditConfig.m_bWorldAutoStageNo};
}

void DLG_WORLDEVENT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  CTRL_LIST_INIT<cWorldEvent> init = {IDC_WEVPAL_LIST, 1, 1, nullptr, &g_WorldMap.m_EventPalette, nullptr, 1, 1,
                                      kMaxPaletteEvents, 0, 1, 0, &NameItemText<cWorldEvent>};
  AttachControls(&init, g_WorldMapEditState.m_nListRow);
  ApplySelection();
  m_bInit = 1;
}

void DLG_WORLDEVENT::OnLineChosen() { ApplySelection(); }

void DLG_WORLDEVENT::ApplySelection() {
  SelectPaletteEvent(&g_WorldMapEditState, &m_EventList, g_WorldMap.m_EventPalette);
  g_StageEditState.m_bWorldMapModified = 1;
}

void DLG_WORLDEVENT::Refresh() {
  m_EventList.Rebuild();
  m_EventList.Redraw();
}

// The event dialog on the palette event of the current line; 1 after OK.
int DLG_WORLDEVENT::EditCurrent() {
  int nLine = m_EventList.m_nCurLine;
  if (!m_EventList.IsElementLine(nLine)) return 0;
  int r = RunWorldEventDialog(this, &g_WorldMap.m_EventPalette.At(nLine), 0);
  if (r) Refresh();
  return r;
}

void DLG_WORLDEVENT::Edit() {
  m_EventList.m_nCurLine = m_EventList.GetCurSel();
  EditCurrent();
  ApplySelection();
}

// A default event at the current line, kept only when its dialog ends with OK.
void DLG_WORLDEVENT::Insert() {
  m_EventList.InsertKeptIf([this] { return EditCurrent(); });
  ApplySelection();
}

void DLG_WORLDEVENT::SetCount() {
  int n = g_WorldMap.m_EventPalette.Size();
  if (InputNumber(this, m_lpWndManager, &n, 1, kMaxPaletteEvents, "データ数", FindCtrl(&m_Button, IDC_WEVPAL_COUNT),
                  FALSE))
    m_EventList.SetCount(n);
  ApplySelection();
}

void DLG_WORLDEVENT::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  switch (nId) {
    case IDC_WEVPAL_EDITPLACED:
    case IDC_WEVPAL_EDITBEFORE:
    case IDC_WEVPAL_AUTONUMBER:
      FindCtrl(&m_Check, nId)->CtrlToData();
      break;
    case IDC_WEVPAL_INSERT:
    case IDM_LIST_KEY_INSERT:
    case IDM_LIST_INSERT:
      Insert();
      break;
    case IDC_WEVPAL_EDIT:
      Edit();
      break;
    case IDC_WEVPAL_DELETE:
      m_EventList.Delete(-1, FALSE);
      ApplySelection();
      break;
    case IDC_WEVPAL_COUNT:
      SetCount();
      break;
    case IDC_WEVPAL_LIST:
      OnListNotify(nCode);
      break;
    default:
      if (m_EventList.OnCommand(wParam) || m_EventList.OnEditMenuCommand(wParam)) ApplySelection();
      break;
  }
  // Copied or cut here, an event can be pasted on the map.
  cWorldMapEditState& s = g_WorldMapEditState;
  if (IsCopyOrCut(nId) && m_EventList.IsElementLine(m_EventList.m_nCurLine) && m_EventList.m_Clip.Size() > 0) {
    s.m_bClipValid = 1;
    s.m_ClipEvent = m_EventList.m_Clip.At(0);
  }
  if (m_hWnd) RedrawList();
}

LRESULT DLG_WORLDEVENT::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT r = EVENT_PALETTE_CLASS::WndProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_DESTROY) g_EditConfig.SaveToFile(SavedAlonePath(ALONE_EDIT_CONFIG).c_str());
  return r;
}
