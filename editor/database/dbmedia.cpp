#include "editor/database/dbmedia.h"

#include "audio/bgm.h"
#include "audio/mcisound.h"
#include "base/path.h"
#include "editor/database/dblabels.h"
#include "framework/dlgutil.h"
#include "model/globals.h"

namespace {

const MEDIA_BROWSE kPictureBrowse = {"image\\picture\\", "画像の選択", "ImageFile ( *.png;*.bmp )", "*.png;*.bmp",
                                     "png;bmp"};
const MEDIA_BROWSE kSoundBrowse = {"wave", "効果音の選択", "WaveFile ( *.wav )", "*.wav", "wav"};
const MEDIA_BROWSE kBgmBrowse = {"bgm\\", "BGMの選択", "BgmFile ( *.mid;*.ogg )", "*.mid;*.ogg", "mid;ogg"};
const MEDIA_BROWSE kBackBrowse = {"image\\back\\", "画像の選択", "ImageFile ( *.png;*.bmp )", "*.png;*.bmp",
                                  "png;bmp"};

enum { BACK_SWATCH = 32 };

// The controls each display type uses, by type.
const WORD kBackTypeCtrls[3][3] = {
    {IDC_DBBACK_CHIPW, IDC_DBBACK_CHIPH, 0},
    {IDC_DBMEDIA_PATH, IDC_DBMEDIA_BROWSE, 0},
    {IDC_DBBACK_RED, IDC_DBBACK_GREEN, IDC_DBBACK_BLUE},
};

}  // namespace

void UpdateNameFromFile(DLG_CLASS* lpPage) {
  BOOL bFromFile = FindCtrl<CTRL_CHECK_CLASS<int>>(lpPage, IDC_DBMEDIA_FROMFILE)->GetCheck() == BST_CHECKED;
  CTRL_EDITSTR_CLASS* lpName = FindCtrl<CTRL_EDITSTR_CLASS>(lpPage, IDC_DBMEDIA_NAME);
  lpName->Enable(!bFromFile);
  if (!bFromFile) return;
  std::string strName;
  GetDlgItemString(lpPage->m_hWnd, IDC_DBMEDIA_PATH, &strName, MAX_PATH + 1);
  PathToFileNameStr(&strName);
  if (!RemoveExtensionStr(&strName)) return;
  char szNow[MAX_PATH + 1] = "";
  GetWindowTextA(lpName->m_hWnd, szNow, sizeof(szNow));
  if (strName != szNow) lpName->SetText(&strName);
}

int BrowseMediaFile(DLG_CLASS* lpPage, const MEDIA_BROWSE& browse) {
  std::string strFilter;
  MakeFileFilter(&strFilter, browse.lpDescription, browse.lpPattern);
  char szPath[MAX_PATH] = "";
  if (!OpenFileDialog(lpPage->m_hWnd, szPath, sizeof(szPath), browse.lpFolder, browse.lpTitle, strFilter.c_str(),
                      browse.lpDefExt))
    return 0;
  if (!MakeRelativePath(szPath)) return 0;
  std::string strPath = szPath;
  FindCtrl<CTRL_EDITSTR_CLASS>(lpPage, IDC_DBMEDIA_PATH)->SetText(&strPath);
  return 1;
}

DLG_DB_PICTURE::DLG_DB_PICTURE(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBNAMEDFILE<cEdPicture>(IDD_DB_PICTURE, lpOwner, lpManager, &g_Database.m_Pictures, IDC_DBPICTURE_LIST,
                                  &kPictureBrowse) {
  SetClassProc<DLG_DB_PICTURE>();
}

DLG_DB_SOUND::DLG_DB_SOUND(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBNAMEDFILE<cEdSound>(IDD_DB_SOUND, lpOwner, lpManager, &g_Database.m_Sounds, IDC_DBSOUND_LIST,
                                &kSoundBrowse) {
  SetClassProc<DLG_DB_SOUND>();
}

int DLG_DB_SOUND::OnMediaCommand(WPARAM wParam) {
  if (LOWORD(wParam) != IDC_DBMEDIA_PLAY) return 0;
  if (HIWORD(wParam) != BN_CLICKED || m_Edit.m_strPath.empty()) return 1;
  char szPath[MAX_PATH] = "";
  lstrcpynA(szPath, m_Edit.m_strPath.c_str(), sizeof(szPath));
  if (!g_MciSound.PlayFile(m_hWnd, 4, szPath, 0)) ErrorBoxF("%s", "読み込み失敗！");
  return 1;
}

DLG_DB_BGM::DLG_DB_BGM(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBNAMEDFILE<cEdBgm>(IDD_DB_BGM, lpOwner, lpManager, &g_Database.m_Bgms, IDC_DBBGM_LIST, &kBgmBrowse) {
  SetClassProc<DLG_DB_BGM>();
  m_Slider.Resize(1);
  m_Slider[0].m_Init = {IDC_DBBGM_VOLUME, &m_Edit.m_nVolume, 0, 100, 10, 1, IDC_DBBGM_VOLUME_VALUE};
}

void DLG_DB_BGM::RegisterPageCtrls() { RegisterCtrls(&m_Slider); }

int DLG_DB_BGM::OnMediaCommand(WPARAM wParam) {
  if (LOWORD(wParam) != IDC_DBMEDIA_PLAY) return 0;
  if (HIWORD(wParam) != BN_CLICKED || m_Edit.m_strPath.empty()) return 1;
  int nVolume = (int)SendMessageA(m_Slider[0].m_Ctrl.m_hWnd, TBM_GETPOS, 0, 0);
  g_BgmManager.SetSlot(0, m_Edit.m_strPath.c_str(), nVolume);
  if (g_BgmManager.Play(0, 0, 0, 0, 1)) return PAGE_COMMAND_DONE;
  // A preview that did not play changed nothing: the sheet stays as it was.
  ErrorBoxF("%s", "読み込み失敗！");
  return PAGE_COMMAND_ENDED;
}

LRESULT DLG_DB_BGM::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_DESTROY) g_BgmManager.Stop();
  return DLG_DBNAMEDFILE<cEdBgm>::WndProc(hWnd, uMsg, wParam, lParam);
}

DLG_DB_BACK::DLG_DB_BACK(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBMEDIA<cEdBack>(IDD_DB_BACK, lpOwner, lpManager, &g_Database.m_Backs, IDC_DBBACK_LIST, &kBackBrowse) {
  SetClassProc<DLG_DB_BACK>();
  cEdBack& e = m_Edit;
  m_EditVal.Resize(2);
  m_EditVal[0].m_Init = {IDC_DBBACK_CHIPW, &e.m_nChipWidth, 1, 640, IDC_DBBACK_CHIPW_SPIN, 1};
  m_EditVal[1].m_Init = {IDC_DBBACK_CHIPH, &e.m_nChipHeight, 1, 640, IDC_DBBACK_CHIPH_SPIN, 1};
  m_EditByte.Resize(3);
  m_EditByte[0].m_Init = {IDC_DBBACK_RED, &e.m_nTransR, 0, 255, IDC_DBBACK_RED_SPIN, 1};
  m_EditByte[1].m_Init = {IDC_DBBACK_GREEN, &e.m_nTransG, 0, 255, IDC_DBBACK_GREEN_SPIN, 1};
  m_EditByte[2].m_Init = {IDC_DBBACK_BLUE, &e.m_nTransB, 0, 255, IDC_DBBACK_BLUE_SPIN, 1};
  m_EditDouble.Resize(2);
  m_EditDouble[0].m_Init = {IDC_DBBACK_SCROLLX, &e.m_dScrollX, -64.0, 64.0, IDC_DBBACK_SCROLLX_SPIN, 0.1};
  m_EditDouble[1].m_Init = {IDC_DBBACK_SCROLLY, &e.m_dScrollY, -48.0, 48.0, IDC_DBBACK_SCROLLY_SPIN, 0.1};
  m_Combo.Resize(1);
  m_Combo[0].m_Init = {IDC_DBBACK_TYPE, &e.m_nDisplayType, g_BackDisplayTypeNames, nullptr, 0, nullptr};
  m_Picture.m_Init = {IDC_DBBACK_SWATCH, BACK_SWATCH, BACK_SWATCH, -1, -1};
}

void DLG_DB_BACK::RegisterPageCtrls() {
  RegisterCtrls(&m_EditByte);
  RegisterCtrls(&m_EditDouble);
  m_Picture.Attach(this, &m_Picture.m_Init);
}

void DLG_DB_BACK::EnableRules() {
  int nType = FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_DBBACK_TYPE)->GetCurSel();
  if (nType < 0 || nType > 2) return;
  for (int t = 0; t < 3; ++t)
    for (WORD nId : kBackTypeCtrls[t])
      if (nId) FindCtrl<CTRL_CLASS>(this, nId)->Enable(t == nType);
}

void DLG_DB_BACK::OnPaint() {
  if (!m_bInit || !m_Picture.m_hWnd || !m_Picture.m_BackDib.m_hDC) return;
  BYTE nRgb[3];
  for (int i = 0; i < 3; ++i) nRgb[i] = m_EditByte[i].m_Ctrl.ParseText();
  m_Picture.m_BackDib.Clear(RGB(nRgb[0], nRgb[1], nRgb[2]));
  m_Picture.m_FrontDib.Blt(0, 0, BACK_SWATCH, BACK_SWATCH, &m_Picture.m_BackDib, 0, 0, 1);
}

LRESULT DLG_DB_BACK::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_DESTROY) g_BgmManager.Stop();
  return DLG_DBMEDIA<cEdBack>::WndProc(hWnd, uMsg, wParam, lParam);
}
