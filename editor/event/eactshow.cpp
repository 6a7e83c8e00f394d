#include "editor/event/eactshow.h"

#include "audio/comboplay.h"
#include "editor/gvalrename.h"
#include "editor/itemlists.h"
#include "editor/labels.h"
#include "editor/picturecell.h"
#include "framework/namelist.h"
#include "model/globals.h"
#include "resources/editor/eactshow_rc.h"

namespace {

// Display time modes: 0 until the key, 1 until the stage ends, 2 timed.
enum { TIME_KEY = 0, TIME_STAGE = 1, TIME_TIMED = 2 };

// The position and display-time controls of the message and picture dialogs.
struct PLACE_TIME_IDS {
  WORD m_nPosition, m_nX, m_nY;
  WORD m_nTimeMode, m_nTime, m_nFollow, m_nAKey;
};
const PLACE_TIME_IDS kMessagePlaceTime = {IDC_EAMSG_POS,  IDC_EAMSG_X,      IDC_EAMSG_Y,   IDC_EAMSG_TIMEMODE,
                                          IDC_EAMSG_TIME, IDC_EAMSG_FOLLOW, IDC_EAMSG_AKEY};
const PLACE_TIME_IDS kPicturePlaceTime = {IDC_EAPIC_POS,  IDC_EAPIC_X,      IDC_EAPIC_Y,   IDC_EAPIC_TIMEMODE,
                                          IDC_EAPIC_TIME, IDC_EAPIC_FOLLOW, IDC_EAPIC_AKEY};

// The cell edits serve positions 9 and 10 only; the time edit the timed mode and
// the follow and key boxes the stage-long mode.
void EnablePlaceAndTime(DLG_EACT_FORM* lpDlg, const PLACE_TIME_IDS& ids) {
  int nPos = lpDlg->Value(ids.m_nPosition);
  EnableCtrl(&lpDlg->m_EditVal, ids.m_nX, nPos == 9 || nPos == 10);
  EnableCtrl(&lpDlg->m_EditVal, ids.m_nY, nPos == 9 || nPos == 10);
  int nTime = lpDlg->Value(ids.m_nTimeMode);
  EnableCtrl(&lpDlg->m_EditVal, ids.m_nTime, nTime == TIME_TIMED);
  EnableCtrl(&lpDlg->m_Check, ids.m_nFollow, nTime == TIME_STAGE);
  EnableCtrl(&lpDlg->m_Check, ids.m_nAKey, nTime == TIME_STAGE);
}

}  // namespace

DLG_EACT_MESSAGE::DLG_EACT_MESSAGE(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_MESSAGE, lpParent, lpManager) {
  SetClassProc<DLG_EACT_MESSAGE>();
  NewActionDefaults({{0, 3}, {5, 1}, {6, 1}, {8, 30}, {10, 1}, {12, 1}, {17, 1}, {23, 255}, {24, 1}, {25, 100}});
  m_EditVal.Resize(10);
  m_EditVal[0].m_Init = {IDC_EAMSG_PICX, &Param(19), -640, 640, IDC_EAMSG_PICX_SPIN, 1};
  m_EditVal[1].m_Init = {IDC_EAMSG_PICY, &Param(20), -480, 480, IDC_EAMSG_PICY_SPIN, 1};
  m_EditVal[2].m_Init = {IDC_EAMSG_SCALE, &Param(25), 1, 1000, IDC_EAMSG_SCALE_SPIN, 1};
  m_EditVal[3].m_Init = {IDC_EAMSG_ALPHA, &Param(23), 0, 255, IDC_EAMSG_ALPHA_SPIN, 1};
  m_EditVal[4].m_Init = {IDC_EAMSG_ID, &Param(14), 0, 999, IDC_EAMSG_ID_SPIN, 1};
  m_EditVal[5].m_Init = {IDC_EAMSG_X, &Param(1), -20, 20, IDC_EAMSG_X_SPIN, 1};
  m_EditVal[6].m_Init = {IDC_EAMSG_Y, &Param(2), -15, 15, IDC_EAMSG_Y_SPIN, 1};
  m_EditVal[7].m_Init = {IDC_EAMSG_SHIFTX, &Param(3), -640, 640, IDC_EAMSG_SHIFTX_SPIN, 1};
  m_EditVal[8].m_Init = {IDC_EAMSG_SHIFTY, &Param(4), -480, 480, IDC_EAMSG_SHIFTY_SPIN, 1};
  m_EditVal[9].m_Init = {IDC_EAMSG_TIME, &Param(8), 1, 9999, IDC_EAMSG_TIME_SPIN, 1};
  m_EditStr.Resize(1);
  m_EditStr[0].m_Init = {IDC_EAMSG_TEXT, &m_lpAct->m_Texts.At(0), 4096, 30, 29, 1, nullptr};
  BuildSymbolNumberList(&m_SymbolNames);
  MakeGValLines(&m_GValNames);
  MakeNameList(&m_PictureNames, &g_Database.m_Pictures, nullptr, 1, 1, 3, 0);
  m_Combo.Resize(7);
  m_Combo[0].m_Init = {IDC_EAMSG_SYMBOL, &m_nSymbol, nullptr, &m_SymbolNames, 0, nullptr};
  m_Combo[1].m_Init = {IDC_EAMSG_GVAL, &m_nGVal, nullptr, &m_GValNames, 1, nullptr};
  m_Combo[2].m_Init = {IDC_EAMSG_POS, &Param(0), LabelTable<g_MsgPositionNames>(), nullptr, 0, nullptr};
  m_Combo[3].m_Init = {IDC_EAMSG_TIMEMODE, &Param(7), LabelTable<g_DisplayTimeNames>(), nullptr, 0, nullptr};
  m_Combo[4].m_Init = {IDC_EAMSG_WIDTH, &Param(11), LabelTable<g_MsgSizeNames>(), nullptr, 0, nullptr};
  m_Combo[5].m_Init = {IDC_EAMSG_PICNO, &Param(17), nullptr, &m_PictureNames, 1, nullptr};
  m_Combo[6].m_Init = {IDC_EAMSG_PICPOS, &Param(18), LabelTable<g_MsgAttachNames>(), nullptr, 0, nullptr};
  BindChecks({{IDC_EAMSG_AUTO, 12},
              {IDC_EAMSG_ERASE, 15},
              {IDC_EAMSG_HASID, 13},
              {IDC_EAMSG_WINDOW, 10},
              {IDC_EAMSG_INSIDE, 5},
              {IDC_EAMSG_FOLLOW, 6},
              {IDC_EAMSG_AKEY, 9},
              {IDC_EAMSG_PIC, 16},
              {IDC_EAMSG_FLIPH, 21},
              {IDC_EAMSG_FLIPV, 22},
              {IDC_EAMSG_PICINSIDE, 24}});
  m_Preview.Resize(1);
  m_Preview[0].m_Init = {IDC_EAMSG_SYMBOL_VIEW, 32, 32, 192, 182};
  m_Button.Resize(1);
  m_Button[0].m_Init = {IDC_EAMSG_RENAME};
}

void DLG_EACT_MESSAGE::UpdateEnable() {
  const WORD kChecks[] = {IDC_EAMSG_AUTO, IDC_EAMSG_WINDOW, IDC_EAMSG_INSIDE, IDC_EAMSG_FOLLOW,   IDC_EAMSG_AKEY,
                          IDC_EAMSG_PIC,  IDC_EAMSG_FLIPH,  IDC_EAMSG_FLIPV,  IDC_EAMSG_PICINSIDE};
  const WORD kCombos[] = {IDC_EAMSG_WIDTH, IDC_EAMSG_POS, IDC_EAMSG_TIMEMODE, IDC_EAMSG_PICNO, IDC_EAMSG_PICPOS};
  const WORD kEdits[] = {IDC_EAMSG_X,     IDC_EAMSG_Y,     IDC_EAMSG_SHIFTX, IDC_EAMSG_SHIFTY, IDC_EAMSG_TIME,
                         IDC_EAMSG_SCALE, IDC_EAMSG_ALPHA, IDC_EAMSG_PICX,   IDC_EAMSG_PICY};
  EnableCtrl(&m_EditVal, IDC_EAMSG_ID, Checked(IDC_EAMSG_HASID));
  if (Checked(IDC_EAMSG_ERASE)) {
    FindCtrl(&m_EditStr, IDC_EAMSG_TEXT)->Enable(FALSE);
    for (WORD n : kChecks) EnableCtrl(&m_Check, n, FALSE);
    for (WORD n : kCombos) EnableCtrl(&m_Combo, n, FALSE);
    for (WORD n : kEdits) EnableCtrl(&m_EditVal, n, FALSE);
    return;
  }
  FindCtrl(&m_EditStr, IDC_EAMSG_TEXT)->Enable(TRUE);
  for (WORD n : {IDC_EAMSG_AUTO, IDC_EAMSG_WINDOW, IDC_EAMSG_INSIDE, IDC_EAMSG_PIC}) EnableCtrl(&m_Check, n, TRUE);
  EnableCtrl(&m_Combo, IDC_EAMSG_POS, TRUE);
  EnableCtrl(&m_Combo, IDC_EAMSG_TIMEMODE, TRUE);
  EnableCtrl(&m_EditVal, IDC_EAMSG_SHIFTX, TRUE);
  EnableCtrl(&m_EditVal, IDC_EAMSG_SHIFTY, TRUE);
  EnableCtrl(&m_Combo, IDC_EAMSG_WIDTH, Checked(IDC_EAMSG_WINDOW));
  EnablePlaceAndTime(this, kMessagePlaceTime);
  BOOL bPic = Checked(IDC_EAMSG_PIC);
  EnableCtrl(&m_Combo, IDC_EAMSG_PICNO, bPic);
  EnableCtrl(&m_Combo, IDC_EAMSG_PICPOS, bPic);
  for (WORD n : {IDC_EAMSG_SCALE, IDC_EAMSG_ALPHA}) EnableCtrl(&m_EditVal, n, bPic);
  for (WORD n : {IDC_EAMSG_FLIPH, IDC_EAMSG_FLIPV, IDC_EAMSG_PICINSIDE}) EnableCtrl(&m_Check, n, bPic);
  BOOL bPicPos = bPic && Value(IDC_EAMSG_PICPOS) == 8;
  EnableCtrl(&m_EditVal, IDC_EAMSG_PICX, bPicPos);
  EnableCtrl(&m_EditVal, IDC_EAMSG_PICY, bPicPos);
}

void DLG_EACT_MESSAGE::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnCommand(wParam, lParam);
  if (LOWORD(wParam) == IDC_EAMSG_RENAME && HIWORD(wParam) == BN_CLICKED) RenameGVal();
}

// The new name goes into the common-variable table and its file at once, whatever
// the action dialog's end.
void DLG_EACT_MESSAGE::RenameGVal() {
  if (RenameGValOfCombo(this, FindCtrl(&m_Combo, IDC_EAMSG_GVAL), &m_GValNames, FindCtrl(&m_Button, IDC_EAMSG_RENAME)))
    SaveCommonVariableNames();
}

void DLG_EACT_MESSAGE::OnPaint() {
  if (m_bInit) ShowSymbolCell(&m_Preview[0].m_Ctrl, Value(IDC_EAMSG_SYMBOL));
}

DLG_EACT_PICTURE::DLG_EACT_PICTURE(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_PICTURE, lpParent, lpManager) {
  SetClassProc<DLG_EACT_PICTURE>();
  NewActionDefaults({{0, 1}, {11, 255}, {12, 1}, {13, 1}, {14, 100}, {16, 30}});
  m_EditVal.Resize(8);
  m_EditVal[0].m_Init = {IDC_EAPIC_ID, &Param(2), 0, 999, IDC_EAPIC_ID_SPIN, 1};
  m_EditVal[1].m_Init = {IDC_EAPIC_X, &Param(5), -20, 20, IDC_EAPIC_X_SPIN, 1};
  m_EditVal[2].m_Init = {IDC_EAPIC_Y, &Param(6), -15, 15, IDC_EAPIC_Y_SPIN, 1};
  m_EditVal[3].m_Init = {IDC_EAPIC_SHIFTX, &Param(7), -640, 640, IDC_EAPIC_SHIFTX_SPIN, 1};
  m_EditVal[4].m_Init = {IDC_EAPIC_SHIFTY, &Param(8), -480, 480, IDC_EAPIC_SHIFTY_SPIN, 1};
  m_EditVal[5].m_Init = {IDC_EAPIC_SCALE, &Param(14), 1, 1000, IDC_EAPIC_SCALE_SPIN, 1};
  m_EditVal[6].m_Init = {IDC_EAPIC_ALPHA, &Param(11), 0, 255, IDC_EAPIC_ALPHA_SPIN, 1};
  m_EditVal[7].m_Init = {IDC_EAPIC_TIME, &Param(16), 1, 9999, IDC_EAPIC_TIME_SPIN, 1};
  MakeNameList(&m_PictureNames, &g_Database.m_Pictures, nullptr, 1, 1, 3, 0);
  m_Combo.Resize(3);
  m_Combo[0].m_Init = {IDC_EAPIC_PICNO, &Param(0), nullptr, &m_PictureNames, 1, nullptr};
  m_Combo[1].m_Init = {IDC_EAPIC_POS, &Param(4), LabelTable<g_PicPositionNames>(), nullptr, 0, nullptr};
  m_Combo[2].m_Init = {IDC_EAPIC_TIMEMODE, &Param(15), LabelTable<g_PicDisplayTimeNames>(), nullptr, 0, nullptr};
  BindChecks({{IDC_EAPIC_ERASE, 3},
              {IDC_EAPIC_HASID, 1},
              {IDC_EAPIC_FLIPH, 9},
              {IDC_EAPIC_FLIPV, 10},
              {IDC_EAPIC_INSIDE, 12},
              {IDC_EAPIC_FOLLOW, 13},
              {IDC_EAPIC_AKEY, 17}});
}

void DLG_EACT_PICTURE::UpdateEnable() {
  EnableCtrl(&m_EditVal, IDC_EAPIC_ID, Checked(IDC_EAPIC_HASID));
  if (Checked(IDC_EAPIC_ERASE)) {
    for (WORD n : {IDC_EAPIC_PICNO, IDC_EAPIC_POS, IDC_EAPIC_TIMEMODE}) EnableCtrl(&m_Combo, n, FALSE);
    for (WORD n : {IDC_EAPIC_X, IDC_EAPIC_Y, IDC_EAPIC_SHIFTX, IDC_EAPIC_SHIFTY, IDC_EAPIC_SCALE, IDC_EAPIC_ALPHA,
                   IDC_EAPIC_TIME})
      EnableCtrl(&m_EditVal, n, FALSE);
    for (WORD n : {IDC_EAPIC_FLIPH, IDC_EAPIC_FLIPV, IDC_EAPIC_INSIDE, IDC_EAPIC_FOLLOW, IDC_EAPIC_AKEY})
      EnableCtrl(&m_Check, n, FALSE);
    return;
  }
  for (WORD n : {IDC_EAPIC_PICNO, IDC_EAPIC_POS, IDC_EAPIC_TIMEMODE}) EnableCtrl(&m_Combo, n, TRUE);
  for (WORD n : {IDC_EAPIC_SHIFTX, IDC_EAPIC_SHIFTY, IDC_EAPIC_SCALE, IDC_EAPIC_ALPHA}) EnableCtrl(&m_EditVal, n, TRUE);
  for (WORD n : {IDC_EAPIC_FLIPH, IDC_EAPIC_FLIPV, IDC_EAPIC_INSIDE}) EnableCtrl(&m_Check, n, TRUE);
  EnablePlaceAndTime(this, kPicturePlaceTime);
}

DLG_EACT_WAIT::DLG_EACT_WAIT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_WAIT, lpParent, lpManager) {
  SetClassProc<DLG_EACT_WAIT>();
  NewActionDefaults({{0, 10}});
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_EAWAIT_TIME, &Param(0), 0, 999, IDC_EAWAIT_TIME_SPIN, 1};
}

DLG_EACT_PLAYSOUND::DLG_EACT_PLAYSOUND(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_PLAYSOUND, lpParent, lpManager) {
  SetClassProc<DLG_EACT_PLAYSOUND>();
  NewActionDefaults({{0, 1}});
  MakeNameList(&m_SoundNames, &g_Database.m_Sounds, nullptr, 1, 1, 3, 0);
  m_Combo.Resize(1);
  m_Combo[0].m_Init = {IDC_EASOUND_SOUND, &Param(0), nullptr, &m_SoundNames, 1, nullptr};
}

void DLG_EACT_PLAYSOUND::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnCommand(wParam, lParam);
  if (LOWORD(wParam) == IDC_EASOUND_SOUND && HIWORD(wParam) == CBN_SELCHANGE)
    PlayComboSound(&m_Combo, IDC_EASOUND_SOUND);
}

DLG_EACT_CHANGEBGM::DLG_EACT_CHANGEBGM(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_EACT_FORM(IDD_EACT_CHANGEBGM, lpParent, lpManager) {
  SetClassProc<DLG_EACT_CHANGEBGM>();
  NewActionDefaults({{0, 2}, {2, 1}});
  MakeNameList(&m_BgmNames, &g_Database.m_Bgms, "なし", 0, 1, 3, 0);
  m_Combo.Resize(2);
  m_Combo[0].m_Init = {IDC_EABGM_SCENE, &Param(0), LabelTable<g_BgmSceneNames>(), nullptr, 0, nullptr};
  m_Combo[1].m_Init = {IDC_EABGM_BGM, &Param(1), nullptr, &m_BgmNames, 0, nullptr};
  BindChecks({{IDC_EABGM_LOOP, 2}});
}

void DLG_EACT_CHANGEBGM::UpdateEnable() { EnableCtrl(&m_Check, IDC_EABGM_LOOP, Value(IDC_EABGM_SCENE) == 2); }

void DLG_EACT_CHANGEBGM::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnCommand(wParam, lParam);
  if (LOWORD(wParam) == IDC_EABGM_PLAY && HIWORD(wParam) == BN_CLICKED) PlayComboBgm(&m_Combo, IDC_EABGM_BGM);
}
