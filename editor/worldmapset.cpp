#include "editor/worldmapset.h"

#include "base/log.h"
#include "base/path.h"
#include "editor/project.h"
#include "editor/worldmapstate.h"
#include "framework/dlgutil.h"
#include "framework/namelist.h"
#include "model/globals.h"
#include "resources/editor/worldmap_rc.h"

namespace {

// The background picture's name must fit the image slot's file-name field.
const int kBackNameLimit = MAX_PATH - 1;

}  // namespace

DLG_WORLDMAP_SET::DLG_WORLDMAP_SET(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_CLASS(IDD_WORLDMAP_SET, lpParent, 1, lpManager),
      m_nNewWidth(g_WorldMap.m_nWidth),
      m_nNewHeight(g_WorldMap.m_nHeight) {
  SetClassProc<DLG_WORLDMAP_SET>();
  SetLayout(0, 0, 100, 100, 640, 480, 0, FALSE, FALSE, 0, 0, 0);
  cWorldMap& w = g_WorldMap;
  MakeNameList(&m_BackItems, &g_Database.m_Backs);
  m_EditVal.Resize(4);
  m_EditVal[0].m_Init = {IDC_WORLDSET_WIDTH, &m_nNewWidth, 1, WORLD_BRUSH_W, IDC_WORLDSET_SPIN_WIDTH, 1};
  m_EditVal[1].m_Init = {IDC_WORLDSET_HEIGHT, &m_nNewHeight, 1, WORLD_BRUSH_H, IDC_WORLDSET_SPIN_HEIGHT, 1};
  m_EditVal[2].m_Init = {IDC_WORLDSET_START_X, &w.m_nStartX, 0, WORLD_BRUSH_W - 1, IDC_WORLDSET_SPIN_START_X, 1};
  m_EditVal[3].m_Init = {IDC_WORLDSET_START_Y, &w.m_nStartY, 0, WORLD_BRUSH_H - 1, IDC_WORLDSET_SPIN_START_Y, 1};
  m_EditStr.Resize(1);
  m_EditStr[0].m_Init = {IDC_WORLDSET_BACKIMAGE, &w.m_strBackImage, MAX_PATH + 1, MAX_PATH + 1, 1, 0, nullptr};
  m_Check.Resize(1);
  m_Check[0].m_Init = {IDC_WORLDSET_BACKIMAGE_ON, &w.m_bBackImage};
  m_Combo.Resize(1);
  m_Combo[0].m_Init = {IDC_WORLDSET_BACK, &w.m_nBackIndex, nullptr, &m_BackItems, 1, nullptr};
}

DLG_WORLDMAP_SET::~DLG_WORLDMAP_SET() {
  m_EditVal.Clear();
  m_EditStr.Clear();
  m_Check.Clear();
  m_Combo.Clear();
}

void DLG_WORLDMAP_SET::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_WORLDSET_PICTURE), SW_HIDE);
  RegisterCtrls(&m_EditVal);
  RegisterCtrls(&m_EditStr);
  RegisterCtrls(&m_Check);
  RegisterCtrls(&m_Combo);
  DataToCtrlAll();
  m_bInit = 1;
}

// The fields first, then the size, then the background picture again. A picture
// name too long for the image slot is refused and nothing is stored.
int DLG_WORLDMAP_SET::Accept() {
  if (GetWindowTextLengthA(GetDlgItem(m_hWnd, IDC_WORLDSET_BACKIMAGE)) > kBackNameLimit) {
    ErrorBoxF("背景画像のファイル名は%d文字以内にしてください。", kBackNameLimit);
    return 0;
  }
  CtrlToDataAll();
  g_WorldMap.Resize(m_nNewWidth, m_nNewHeight);
  if (!g_WorldMap.m_strBackImage.empty()) {
    DIB_LOAD_INFO* lpInfo = &g_EditorImageInfo[IMG_WORLDBACK];
    lstrcpynA(lpInfo->szName, g_WorldMap.m_strBackImage.c_str(), MAX_PATH);
    g_EditorImages[IMG_WORLDBACK].Load(lpInfo);
  }
  return 1;
}

void DLG_WORLDMAP_SET::Browse() {
  char szPath[MAX_PATH] = "";
  std::string strFilter;
  MakeFileFilter(&strFilter, "ImageFile ( *.png;*.bmp )", "*.png;*.bmp");
  if (!OpenFileDialog(m_hWnd, szPath, MAX_PATH, "image\\", "背景画像の選択", strFilter.c_str(), "png")) return;
  if (!MakeRelativePath(szPath)) return;
  std::string strPath = szPath;
  FindCtrl(&m_EditStr, IDC_WORLDSET_BACKIMAGE)->SetText(&strPath);
}

void DLG_WORLDMAP_SET::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_WORLDSET_OK:
      if (Accept()) End(1);
      return;
    case IDC_WORLDSET_CANCEL:
      End(0);
      return;
    case IDC_WORLDSET_BROWSE:
      if (HIWORD(wParam) == BN_CLICKED) Browse();
      return;
  }
}

LRESULT DLG_WORLDMAP_SET::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return SubDialogWndProc(hWnd, uMsg, wParam, lParam);
}
