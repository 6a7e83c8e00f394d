#include "editor/database/dbsystem4.h"

#include <new>

#include "audio/bgm.h"
#include "audio/comboplay.h"
#include "audio/mcisound.h"
#include "base/path.h"
#include "framework/dlgutil.h"
#include "framework/namelist.h"
#include "model/fontfaces.h"
#include "model/globals.h"

namespace {

const int kMusicRows = SYSTEM_BGM_COUNT;
// Music rows: title, world map, stage (hidden by the template), battle, option.
const WORD kMusicCombo[kMusicRows] = {IDC_SYS4_BGM_TITLE, IDC_SYS4_BGM_WORLD, IDC_SYS4_BGM_STAGE, IDC_SYS4_BGM_BATTLE,
                                      IDC_SYS4_BGM_OPTION};
const WORD kMusicPlay[kMusicRows] = {IDC_SYS4_BGM_PLAY_TITLE, IDC_SYS4_BGM_PLAY_WORLD, IDC_SYS4_BGM_PLAY_STAGE,
                                     IDC_SYS4_BGM_PLAY_BATTLE, IDC_SYS4_BGM_PLAY_OPTION};
const WORD kMusicLoop[kMusicRows] = {IDC_SYS4_LOOP_TITLE, IDC_SYS4_LOOP_WORLD, IDC_SYS4_LOOP_STAGE,
                                     IDC_SYS4_LOOP_BATTLE, IDC_SYS4_LOOP_OPTION};

const int kSoundRows = SYSTEM_SOUND_COUNT;
WORD SoundEdit(int nRow) {
  return nRow < 16 ? IDC_SYS4_SOUND_FIRST + 2 * nRow : nRow == 16 ? IDC_SYS4_SOUND_16 : IDC_SYS4_SOUND_17;
}
WORD SoundBrowse(int nRow) {
  return nRow < 16 ? IDC_SYS4_SOUND_FIRST + 2 * nRow - 1 : nRow == 16 ? IDC_SYS4_BROWSE_16 : IDC_SYS4_BROWSE_17;
}
WORD SoundPlay(int nRow) { return nRow == 0 ? IDC_SYS4_PLAY_FIRST : IDC_SYS4_PLAY_SECOND + nRow - 1; }

// The row of a button among the ids of a row kind; -1 for none.
template <class F>
int RowOf(WORD nId, int nRows, F lpfnId) {
  for (int i = 0; i < nRows; ++i)
    if (lpfnId(i) == nId) return i;
  return -1;
}

void ElemRow(std::string& text, int, const cElem& e) { text = e.m_strName; }

const char kFontSample[] = "abc ABC あいう 剣魔龍";
const int kSampleWidth = 380, kSampleHeight = 19;

}  // namespace

DLG_DBSYSTEM_4::DLG_DBSYSTEM_4(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBSYSTEM_BASE(IDD_DBSYSTEM_4, lpOwner, lpManager) {
  SetClassProc<DLG_DBSYSTEM_4>();
  cSystem& s = g_System;
  m_WorkElem = s.m_vElem;
  m_ElemInit = {IDC_SYS4_ELEMENTS, 1, 1, &s.m_vElem, &m_WorkElem, nullptr, 1, 0, 99, 1, 1, 0, &ElemRow};
  BYTE* lpColour[3] = {&s.m_nTransR, &s.m_nTransG, &s.m_nTransB};
  const WORD kColourIds[3][2] = {{IDC_SYS4_TRANS_R, IDC_SYS4_TRANS_R_SPIN},
                                 {IDC_SYS4_TRANS_G, IDC_SYS4_TRANS_G_SPIN},
                                 {IDC_SYS4_TRANS_B, IDC_SYS4_TRANS_B_SPIN}};
  m_EditByte.Resize(3);
  for (int i = 0; i < 3; ++i) m_EditByte[i].m_Init = {kColourIds[i][0], lpColour[i], 0, 255, kColourIds[i][1], 1};
  for (int i = 0; i < kSoundRows && i < s.m_vSoundEffect.Size(); ++i)
    BindText(SoundEdit(i), &s.m_vSoundEffect.At(i), MAX_PATH, 1);
  BindCheck(IDC_SYS4_EVEN_SPACING, &s.m_bEvenSpacing);
  for (int i = 0; i < kMusicRows && i < s.m_vBgmLoop.Size(); ++i) {
    m_CheckByte.Resize(m_CheckByte.Size() + 1);
    m_CheckByte[m_CheckByte.Size() - 1].m_Init = {kMusicLoop[i], &s.m_vBgmLoop.At(i)};
  }
  BuildNameLists();
  BindCombo(IDC_SYS4_READY_BACK, &s.m_nReadyBack, nullptr, &m_BackItems, 1);
  BindCombo(IDC_SYS4_FONT, &s.m_nFont, g_FontNames, nullptr, 0);
  for (int i = 0; i < kMusicRows && i < s.m_vBgm.Size(); ++i)
    BindCombo(kMusicCombo[i], &s.m_vBgm.At(i), nullptr, &m_BgmItems, 0);
  m_Button.Resize(1);
  m_Button[0].m_Init = {IDC_SYS4_COUNT};
  m_Picture.m_Init = {IDC_SYS4_FONT_SAMPLE, kSampleWidth, kSampleHeight, -1, -1};
}

DLG_DBSYSTEM_4::~DLG_DBSYSTEM_4() {
  if (m_hMenuBar) DestroyMenu(m_hMenuBar);
}

void DLG_DBSYSTEM_4::BuildNameLists() {
  MakeNameList(&m_BackItems, &g_Database.m_Backs);
  MakeNameList(&m_BgmItems, &g_Database.m_Bgms, "なし", 0, 1, 3, 0);
}

void DLG_DBSYSTEM_4::RegisterPageCtrls() {
  m_ElemList.Create(this, &m_ElemInit);
  m_CtrlList.PushBack(&m_ElemList);
  RegisterCtrls(&m_CheckByte);
  RegisterCtrls(&m_Button);
  m_Picture.Attach(this, &m_Picture.m_Init);
  AddAccelerator(m_ElemList.m_hWnd, IDR_DBLIST_ACCEL);
  m_ElemList.SetCommandSet(&g_ListCmdSetA);
  m_hMenuBar = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_DBLIST_MENU));
  m_hMenu = m_hMenuBar ? GetSubMenu(m_hMenuBar, 0) : nullptr;
}

void DLG_DBSYSTEM_4::OnSetActive() {
  if (!m_bRefreshNeeded) return;
  RefreshAll((UINT)-1);
  m_bRefreshNeeded = 0;
  BuildNameLists();
  for (CTRL_ENTRY<CTRL_COMBO_CLASS<int>>& e : m_Combo) {
    if (e.m_Init.m_pItems == &m_BackItems || e.m_Init.m_pItems == &m_BgmItems) {
      e.m_Ctrl.SetItems(e.m_Init.m_pItems, nullptr);
      e.m_Ctrl.DataToCtrl();
    }
  }
}

// A font index outside the table shows no font; it is kept rather than stored
// as "no selection".
void DLG_DBSYSTEM_4::Apply() {
  if (!m_hWnd) return;
  int nFont = g_System.m_nFont;
  CtrlToDataAll();
  if (FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_SYS4_FONT)->GetCurSel() < 0) g_System.m_nFont = nFont;
  g_System.m_vElem = m_WorkElem;
}

void DLG_DBSYSTEM_4::OnPageCommand(WPARAM wParam) {
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  int nRow = -1;
  if (nId == IDC_SYS4_NEW) {
    if (nCode == BN_CLICKED) m_ElemList.Add();
  } else if (nId == IDC_SYS4_CLEAR) {
    if (nCode == BN_CLICKED && m_ElemList.Clear()) RefreshOthers(wParam, &m_ElemList);
  } else if (nId == IDC_SYS4_COUNT) {
    int n = m_WorkElem.Size() - 1;
    if (nCode == BN_CLICKED &&
        InputNumber(this, m_lpWndManager, &n, 1, 99, "データ数", FindCtrl<CTRL_CLASS>(this, IDC_SYS4_COUNT), FALSE))
      m_ElemList.SetCount(n);
  } else if (nId == IDC_SYS4_ELEMENTS) {
    if (nCode == LBN_SELCHANGE) m_ElemList.ReadSelection();
    if (nCode == LBN_DBLCLK) EditElement();
  } else if (nId == IDC_SYS4_EDIT) {
    if (nCode == BN_CLICKED) EditElement();
  } else if ((nRow = RowOf(nId, kMusicRows, [](int i) { return kMusicPlay[i]; })) >= 0) {
    if (nCode == BN_CLICKED) PlayComboBgm(&m_Combo, kMusicCombo[nRow]);
  } else if ((nRow = RowOf(nId, kSoundRows, SoundBrowse)) >= 0) {
    if (nCode == BN_CLICKED) BrowseSound(nRow);
  } else if ((nRow = RowOf(nId, kSoundRows, SoundPlay)) >= 0) {
    if (nCode == BN_CLICKED) PlaySound(nRow);
  } else if (m_ElemList.OnCommand(wParam) || m_ElemList.OnEditMenuCommand(wParam)) {
    RefreshOthers(nId, &m_ElemList);
  }
}

void DLG_DBSYSTEM_4::EditElement() {
  int nLine = m_ElemList.m_nCurLine;
  if (!m_ElemList.IsElementLine(nLine)) return;
  std::string* lpName = &m_WorkElem.At(m_ElemList.m_nDataOffset + nLine).m_strName;
  if (!RunModalDialog(new (std::nothrow) DLG_ELEM(this, m_lpWndManager, lpName, &m_ElemList))) return;
  m_ElemList.Rebuild();
  m_ElemList.Redraw();
}

// Plays what the row's edit shows, not the stored file.
void DLG_DBSYSTEM_4::PlaySound(int nRow) {
  std::string strPath;
  GetDlgItemString(m_hWnd, SoundEdit(nRow), &strPath, MAX_PATH + 1);
  if (strPath.empty()) return;
  if (!g_MciSound.PlayFile(m_hWnd, EDITOR_PREVIEW_DEVICE, &strPath[0], 0)) ErrorBoxF("%s", "読み込み失敗！");
}

void DLG_DBSYSTEM_4::BrowseSound(int nRow) {
  char szPath[MAX_PATH] = "";
  std::string strFilter;
  if (!OpenFileDialog(m_hWnd, szPath, sizeof(szPath), "wave\\", "効果音の選択",
                      MakeFileFilter(&strFilter, "WaveFile ( *.wav )", "*.wav"), "wav"))
    return;
  if (!MakeRelativePath(szPath)) return;
  std::string strText = szPath;
  FindCtrl<CTRL_EDITSTR_CLASS>(this, SoundEdit(nRow))->SetText(&strText);
}

LRESULT DLG_DBSYSTEM_4::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT r = BaseProc(hWnd, uMsg, wParam, lParam);
  if (IsRightClicked()) {
    POINT pt = {m_nMouseScreenX, m_nMouseScreenY};
    if (m_hMenu && m_ElemList.SelectAtPoint(&pt)) TrackPopup(m_hMenu);
  }
  if (uMsg == WM_DESTROY) g_BgmManager.Stop();
  if (uMsg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == (UINT)PSN_SETACTIVE) ShowPage();
  if (uMsg == WM_NOTIFY && AnswerSheetNotify(hWnd, lParam)) return 1;
  OnPaint();
  return r;
}

// The font sample in the face the combo shows; with no face chosen, the game's
// default face, which is what the game takes for such an index.
void DLG_DBSYSTEM_4::OnPaint() {
  if (!m_bInit) return;
  if (m_Picture.m_hWnd && m_Picture.m_BackDib.m_hDC) {
    DIB_CLASS* b = &m_Picture.m_BackDib;
    b->ClearRGB(0, 0, 0);
    int nFont = FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_SYS4_FONT)->GetCurSel();
    b->SetFont(FontFaceName(nFont), 16, 0);
    b->TextOutF(0, 1, "%s", kFontSample);
    m_Picture.m_FrontDib.Blt(0, 0, kSampleWidth, kSampleHeight, b, 0, 0, 1);
  }
  DLG_DBSYSTEM_BASE::OnPaint();
}

// ---------------------------------------------------------------------------
// Element dialog.

DLG_ELEM::DLG_ELEM(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, std::string* lpName, CTRL_CLASS* lpPlace)
    : DLG_CLASS(IDD_ELEM, lpParent, 1, lpManager, lpPlace, TRUE) {
  SetClassProc<DLG_ELEM>();
  m_EditStr.Resize(1);
  m_EditStr[0].m_Init = {IDC_ELEM_NAME, lpName, 2, 1, 1, 1, nullptr};
}

void DLG_ELEM::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  // Centred on the list with the caption and frames counted, which the placement
  // by client sizes leaves out.
  RECT rcList, rcOwn;
  if (m_lpPlaceCtrl && m_lpPlaceCtrl->m_hWnd && ::GetWindowRect(m_lpPlaceCtrl->m_hWnd, &rcList) &&
      ::GetWindowRect(m_hWnd, &rcOwn)) {
    int nWidth = rcOwn.right - rcOwn.left, nHeight = rcOwn.bottom - rcOwn.top;
    SetWindowPos(m_hWnd, nullptr, (rcList.left + rcList.right - nWidth) / 2, (rcList.top + rcList.bottom - nHeight) / 2,
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RegisterCtrls(&m_EditStr);
  DataToCtrlAll();
  m_bInit = 1;
}

void DLG_ELEM::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  EndOnOkCancel(this, LOWORD(wParam));
}

LRESULT DLG_ELEM::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return SubDialogWndProc(hWnd, uMsg, wParam, lParam);
}
