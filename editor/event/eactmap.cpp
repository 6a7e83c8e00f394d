#include "editor/event/eactmap.h"

#include "editor/labels.h"
#include "editor/picturecell.h"
#include "editor/selectgraphic.h"
#include "framework/namelist.h"
#include "model/globals.h"
#include "resources/editor/eactmap_rc.h"

namespace {

// Cells 0..64 on every stage, whatever its size.
const int kMaxCell = 64;

// Targets of the map cursor: 2 a position group, 3 a cell.
enum { CURSOR_GROUP = 2, CURSOR_CELL = 3 };
// Areas of the map-chip change: 6 a position group.
enum { CHIP_AREA_GROUP = 6 };
// Which cells: 0 all, 1 those holding the chip to replace.
enum { CHIP_ALL = 0, CHIP_PART = 1 };

// "01 name" for the groups of the stage in the stage editor, from group 1.
void BuildGroupNames(VECTOR_CLASS<std::string>* lpOut) {
  MakeNameList(lpOut, &g_Stage.m_GroupPos, nullptr, 1, 1, 2, 0);
}

// "001 name" for the allies of the database, from ally 1.
void BuildFriendNames(VECTOR_CLASS<std::string>* lpOut) { MakeNameList(lpOut, &g_FriendList, nullptr, 1, 1, 3, 0); }

}  // namespace

DLG_EACT_SETMAPCURSOR::DLG_EACT_SETMAPCURSOR(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_SETMAPCURSOR, lpParent, lpManager) {
  SetClassProc<DLG_EACT_SETMAPCURSOR>();
  NewActionDefaults({{1, 1}});
  m_EditVal.Resize(2);
  m_EditVal[0].m_Init = {IDC_EAMAP_X, &Param(2), 0, kMaxCell, IDC_EAMAP_X_SPIN, 1};
  m_EditVal[1].m_Init = {IDC_EAMAP_Y, &Param(3), 0, kMaxCell, IDC_EAMAP_Y_SPIN, 1};
  BuildGroupNames(&m_GroupNames);
  m_Combo.Resize(2);
  m_Combo[0].m_Init = {IDC_EAMAP_TARGET, &Param(0), LabelTable<g_CursorTargetNames>(), nullptr, 0, nullptr};
  m_Combo[1].m_Init = {IDC_EAMAP_GROUP, &Param(1), nullptr, &m_GroupNames, 1, nullptr};
}

void DLG_EACT_SETMAPCURSOR::UpdateEnable() {
  int nTarget = Value(IDC_EAMAP_TARGET);
  EnableCtrl(&m_Combo, IDC_EAMAP_GROUP, nTarget == CURSOR_GROUP);
  EnableCtrl(&m_EditVal, IDC_EAMAP_X, nTarget == CURSOR_CELL);
  EnableCtrl(&m_EditVal, IDC_EAMAP_Y, nTarget == CURSOR_CELL);
}

DLG_EACT_WARP::DLG_EACT_WARP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_WARP, lpParent, lpManager) {
  SetClassProc<DLG_EACT_WARP>();
  NewActionDefaults({{3, 1}});
  m_EditVal.Resize(2);
  m_EditVal[0].m_Init = {IDC_EAMAP_X, &Param(1), 0, kMaxCell, IDC_EAMAP_X_SPIN, 1};
  m_EditVal[1].m_Init = {IDC_EAMAP_Y, &Param(2), 0, kMaxCell, IDC_EAMAP_Y_SPIN, 1};
  BindChecks({{IDC_EAMAP_FAIL, 3}});
  m_Combo.Resize(1);
  m_Combo[0].m_Init = {IDC_EAMAP_TARGET, &Param(0), LabelTable<g_WarpTargetNames>(), nullptr, 0, nullptr};
}

DLG_EACT_CREASEENEMYGROUP::DLG_EACT_CREASEENEMYGROUP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_CREASEENEMYGROUP, lpParent, lpManager) {
  SetClassProc<DLG_EACT_CREASEENEMYGROUP>();
  NewActionDefaults({{0, 1}, {1, 1}, {2, 0}});
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_EAGROUP_NUMBER, &Param(0), 1, 100, IDC_EAGROUP_NUMBER_SPIN, 1};
  BindChecks({{IDC_EAMAP_FAIL, 2}});
  m_SwitchNames.PushBack("OFF");
  m_SwitchNames.PushBack("ON");
  m_Combo.Resize(1);
  m_Combo[0].m_Init = {IDC_EAGROUP_SWITCH, &Param(1), nullptr, &m_SwitchNames, 0, nullptr};
}

DLG_EACT_COPYENEMY::DLG_EACT_COPYENEMY(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_COPYENEMY, lpParent, lpManager) {
  SetClassProc<DLG_EACT_COPYENEMY>();
  NewActionDefaults({{0, 1}, {1, 1}});
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_EACOPY_NUMBER, &Param(0), 1, 100, IDC_EACOPY_NUMBER_SPIN, 1};
  BindChecks({{IDC_EAMAP_FAIL, 1}, {IDC_EACOPY_STATE, 2}});
}

DLG_EACT_PUTFRIEND::DLG_EACT_PUTFRIEND(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_PUTFRIEND, lpParent, lpManager) {
  SetClassProc<DLG_EACT_PUTFRIEND>();
  NewActionDefaults({{0, 1}, {1, 1}, {2, 1}});
  m_EditVal.Resize(2);
  m_EditVal[0].m_Init = {IDC_EAMAP_X, &Param(3), 0, kMaxCell, IDC_EAMAP_X_SPIN, 1};
  m_EditVal[1].m_Init = {IDC_EAMAP_Y, &Param(4), 0, kMaxCell, IDC_EAMAP_Y_SPIN, 1};
  BindChecks({{IDC_EAPUT_FROMPARTY, 1}, {IDC_EAPUT_HERE, 2}, {IDC_EAPUT_JOIN, 5}});
  BuildFriendNames(&m_FriendNames);
  m_Combo.Resize(1);
  m_Combo[0].m_Init = {IDC_EAPUT_FRIEND, &Param(0), nullptr, &m_FriendNames, 1, nullptr};
}

void DLG_EACT_PUTFRIEND::UpdateEnable() {
  EnableCtrl(&m_Check, IDC_EAPUT_JOIN, !Checked(IDC_EAPUT_FROMPARTY));
  BOOL bCell = !Checked(IDC_EAPUT_HERE);
  EnableCtrl(&m_EditVal, IDC_EAMAP_X, bCell);
  EnableCtrl(&m_EditVal, IDC_EAMAP_Y, bCell);
}

DLG_EACT_CHANGESTARTPOS::DLG_EACT_CHANGESTARTPOS(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_CHANGESTARTPOS, lpParent, lpManager) {
  SetClassProc<DLG_EACT_CHANGESTARTPOS>();
  NewActionDefaults({{0, 1}});
  BuildGroupNames(&m_GroupNames);
  m_Combo.Resize(1);
  m_Combo[0].m_Init = {IDC_EAMAP_GROUP, &Param(0), nullptr, &m_GroupNames, 1, nullptr};
}

DLG_EACT_CHANGEPARTY::DLG_EACT_CHANGEPARTY(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_CHANGEPARTY, lpParent, lpManager) {
  SetClassProc<DLG_EACT_CHANGEPARTY>();
  NewActionDefaults({{0, 1}, {1, 1}});
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_EAPARTY_COUNT, &Param(1), -99, 99, IDC_EAPARTY_COUNT_SPIN, 1};
  BuildFriendNames(&m_FriendNames);
  m_Combo.Resize(1);
  m_Combo[0].m_Init = {IDC_EAPARTY_FRIEND, &Param(0), nullptr, &m_FriendNames, 1, nullptr};
}

DLG_EACT_CHANGEMAPCHIP::DLG_EACT_CHANGEMAPCHIP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_CHANGEMAPCHIP, lpParent, lpManager) {
  SetClassProc<DLG_EACT_CHANGEMAPCHIP>();
  NewActionDefaults({{0, 0}, {2, 0}, {3, 0}, {4, 1}});
  MakeNameList(&m_FromChipNames, &g_LandList, nullptr, 0, 1, 3, 1);
  MakeNameList(&m_ToChipNames, &g_LandList, nullptr, 0, 1, 3, 1);
  BuildGroupNames(&m_GroupNames);
  m_Combo.Resize(5);
  m_Combo[0].m_Init = {IDC_EACHIP_AREA, &Param(0), LabelTable<g_ChipAreaNames>(), nullptr, 0, nullptr};
  m_Combo[1].m_Init = {IDC_EACHIP_WHICH, &Param(1), LabelTable<g_AllOrPartNames>(), nullptr, 0, nullptr};
  m_Combo[2].m_Init = {IDC_EACHIP_FROM, &Param(2), nullptr, &m_FromChipNames, 0, nullptr};
  m_Combo[3].m_Init = {IDC_EACHIP_TO, &Param(3), nullptr, &m_ToChipNames, 0, nullptr};
  m_Combo[4].m_Init = {IDC_EAMAP_GROUP, &Param(4), nullptr, &m_GroupNames, 1, nullptr};
}

void DLG_EACT_CHANGEMAPCHIP::UpdateEnable() {
  EnableCtrl(&m_Combo, IDC_EAMAP_GROUP, Value(IDC_EACHIP_AREA) == CHIP_AREA_GROUP);
  int nWhich = Value(IDC_EACHIP_WHICH);
  if (nWhich == CHIP_ALL || nWhich == CHIP_PART) EnableCtrl(&m_Combo, IDC_EACHIP_FROM, nWhich == CHIP_PART);
}

void DLG_EACT_CHANGEMAPCHIP::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nKept[2] = {Param(2), Param(3)};
  DLG_EACT_BASE::OnCommand(wParam, lParam);
  if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDC_EACT_OK) return;
  for (int i = 0; i < 2; ++i)
    if (Param(2 + i) < 0) Param(2 + i) = nKept[i];
}

DLG_EACT_CHANGEEVENTPIC::DLG_EACT_CHANGEEVENTPIC(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_CHANGEEVENTPIC, lpParent, lpManager) {
  SetClassProc<DLG_EACT_CHANGEEVENTPIC>();
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_EAEVPIC_NUMBER, &Param(0), 0, 511, IDC_EAEVPIC_NUMBER_SPIN, 1};
  m_Preview.Resize(1);
  m_Preview[0].m_Init = {IDC_EAEVPIC_PREVIEW, 32, 32, 100, 12};
  m_Button.Resize(1);
  m_Button[0].m_Init = {IDC_EAEVPIC_LIST};
}

void DLG_EACT_CHANGEEVENTPIC::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnCommand(wParam, lParam);
  if (LOWORD(wParam) != IDC_EAEVPIC_LIST || HIWORD(wParam) != BN_CLICKED) return;
  int nGraphic = 0;
  if (!OpenSelectGraphicEvent(&nGraphic, this, FindCtrl(&m_Button, IDC_EAEVPIC_LIST))) return;
  CTRL_EDITVAL_CLASS<int>* lpEdit = FindCtrl(&m_EditVal, IDC_EAEVPIC_NUMBER);
  lpEdit->m_strPending.clear();
  lpEdit->Refresh(nGraphic);
}

void DLG_EACT_CHANGEEVENTPIC::OnPaint() {
  if (m_bInit) DrawGraphicPreview();
}

void DLG_EACT_CHANGEEVENTPIC::DrawGraphicPreview() {
  CTRL_EDITVAL_CLASS<int>* lpEdit = FindCtrl(&m_EditVal, IDC_EAEVPIC_NUMBER);
  int nGraphic = lpEdit->ParseText();
  ShowEventGraphic(&m_Preview[0].m_Ctrl, Clamp(&nGraphic, lpEdit->m_Min, lpEdit->m_Max));
}
