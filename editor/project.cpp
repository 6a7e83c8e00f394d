#include "editor/project.h"

#include <memory>

#include "base/log.h"
#include "editor/editstate.h"
#include "editor/savefailure.h"
#include "model/battlelabels.h"
#include "model/globals.h"
#include "model/loadorder.h"
#include "resources/editor/battlemode_rc.h"

DIB_CLASS g_EditorImages[EDITOR_IMAGE_COUNT];

// Load descriptors: name, bits, mask, mirror cells, blank size, quiet.
DIB_LOAD_INFO g_EditorImageInfo[EDITOR_IMAGE_COUNT] = {
    {"image\\MapChip.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\MapChara.*", 24, 1, 0, 0, 0, 0, 0},
    {"image\\Character1.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Character2.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character3.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character4.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character5.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character6.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character7.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character8.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character1_color.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character2_color.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character3_color.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character4_color.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character5_color.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character6_color.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character7_color.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Character8_color.*", 24, 0, 0, 0, 0, 0, 1},
    {"image\\Event.*", 24, 1, 0, 0, 0, 0, 0},
    {"image\\WorldBack.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\WorldMapChip.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\WorldEvent.*", 24, 1, 0, 0, 0, 0, 0},
    {"image\\Symbol.*", 24, 1, 0, 0, 0, 0, 0},
    {"image\\Effect1.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Effect2.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Effect3.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Effect4.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Effect5.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Effect6.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Effect7.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Effect8.*", 24, 0, 0, 0, 0, 0, 0},
    {"image\\Accessory.*", 24, 1, 0, 0, 0, 0, 0},
    {"E", 24, 1, 0, 0, 768, 480, 0},
    {"E", 24, 1, 0, 0, 1024, 512, 0},
    {"E", 24, 1, 0, 0, 512, 512, 0},
    {"E", 24, 1, 0, 0, 2048, 512, 0},
    {"E", 24, 1, 0, 0, 960, 48, 0},
    {"E", 24, 1, 0, 0, 1024, 64, 0},
};

namespace {

int LoadEditorImages() {
  for (int i = 0; i < EDITOR_IMAGE_COUNT; ++i) {
    DIB_LOAD_INFO* lpInfo = &g_EditorImageInfo[i];
    if (i == IMG_WORLDBACK) {
      if (g_WorldMap.m_strBackImage.empty()) {
        g_EditorImages[i].Destroy();
        continue;
      }
      lstrcpynA(lpInfo->szName, g_WorldMap.m_strBackImage.c_str(), MAX_PATH);
    }
    if (!g_EditorImages[i].Load(lpInfo) && i != IMG_WORLDBACK) {
      ErrorBoxF("%s が読み込めません！", lpInfo->szName);
      return 0;
    }
  }
  return 1;
}

// Two strips of each sheet side by side, so one frame of every entry shows.
void ComposeOverviews() {
  DIB_CLASS* img = g_EditorImages;
  img[IMG_CHARA_OVERVIEW].Clear(RGB(0, 0, 0));
  for (int k = 0; k < 8; ++k) {
    DIB_CLASS* lpSheet = &img[IMG_CHARACTER1 + k];
    img[IMG_CHARA_OVERVIEW].Blt(96 * k, 0, 48, 480, lpSheet, 0, 0, 0);
    img[IMG_CHARA_OVERVIEW].Blt(96 * k + 48, 0, 48, 480, lpSheet, 0, 480, 0);
  }
  img[IMG_EFFECT_OVERVIEW].Clear(RGB(0, 0, 0));
  for (int k = 0; k < 8; ++k) {
    DIB_CLASS* lpSheet = &img[IMG_EFFECT1 + k];
    img[IMG_EFFECT_OVERVIEW].Blt(128 * k, 0, 64, 512, lpSheet, 0, 0, 0);
    img[IMG_EFFECT_OVERVIEW].Blt(128 * k + 64, 0, 64, 512, lpSheet, 0, 512, 0);
  }
  img[IMG_MAPCHIP_OVERVIEW].Clear(RGB(0, 0, 0));
  img[IMG_MAPCHIP_OVERVIEW].Blt(0, 0, 256, 512, &img[IMG_MAPCHIP], 0, 0, 0);
  img[IMG_MAPCHIP_OVERVIEW].Blt(256, 0, 256, 512, &img[IMG_MAPCHIP], 0, 512, 0);
  img[IMG_EVENT_OVERVIEW].Clear(RGB(0, 0, 0));
  for (int x = 0; x <= 960; x += 64) {
    img[IMG_EVENT_OVERVIEW].Blt(x, 0, 32, 512, &img[IMG_EVENT], x, 0, 0);
    img[IMG_EVENT_OVERVIEW].Blt(x + 32, 0, 32, 512, &img[IMG_EVENT], x, 512, 0);
  }
}

}  // namespace

int LoadProject(int bKeepGoing) {
  std::unique_ptr<FILE_SET_LOCK> lpTablesHold;  // until the last table is read
  if (!SettleProjectTables(&lpTablesHold)) return PROJECT_NOT_SETTLED;
  // Going on past a failed file, the editor names none.
  if (!RunLoadSteps(g_EditorLoadOrder, bKeepGoing, bKeepGoing ? nullptr : ShowLoadError)) return PROJECT_LOAD_FAILED;
  lpTablesHold.reset();
  SetTransparentColor(g_System.m_nTransR, g_System.m_nTransG, g_System.m_nTransB);
  if (!LoadEditorImages()) return PROJECT_LOAD_FAILED;
  ComposeOverviews();
  g_StageEditState.m_bStageLoaded = 0;
  g_StageEditState.m_StagePath.clear();
  return PROJECT_LOADED;
}

int LoadCurrentStage(const std::string& strPath) {
  g_StageEditState.m_bStageLoaded = 0;
  g_StageEditState.m_StagePath.clear();
  if (strPath.empty()) return 0;
  if (!g_Stage.LoadFromFile(strPath.c_str())) {
    g_Stage.InitDefault();
    return 0;
  }
  g_StageEditState.m_bStageLoaded = 1;
  g_StageEditState.m_StagePath = strPath;
  return 1;
}

// Battle-mode question.

namespace {

INT_PTR CALLBACK BattleModeProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_INITDIALOG: {
      RECT rcDesk, rcDlg;
      GetWindowRect(GetDesktopWindow(), &rcDesk);
      GetWindowRect(hDlg, &rcDlg);
      int nLeft = (rcDesk.right - (rcDlg.right - rcDlg.left)) / 2;
      int nTop = (rcDesk.bottom - (rcDlg.bottom - rcDlg.top)) / 2;
      SetWindowPos(hDlg, nullptr, nLeft, nTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      SetCursorPos(nLeft + 181, nTop + 198);
      HWND hCombo = GetDlgItem(hDlg, IDC_BATTLEMODE_COMBO);
      for (int i = 0; g_BattleCommandModeNames[i][0]; ++i)
        SendMessageA(hCombo, CB_ADDSTRING, 0, (LPARAM)g_BattleCommandModeNames[i]);
      SendMessageA(hCombo, CB_SETCURSEL, g_System.m_nBattleCommandMode, 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_BATTLEMODE_OK) {
        int nSel = (int)SendDlgItemMessageA(hDlg, IDC_BATTLEMODE_COMBO, CB_GETCURSEL, 0, 0);
        if (nSel < 0) nSel = 0;
        g_System.m_nBattleCommandMode = nSel;
        g_System.m_nTurnSwitchMode = nSel != 0 ? 1 : 0;
        SaveProjectTableAlone(&g_System, g_ProjectPaths[PP_SYSTEM]);
        EndDialog(hDlg, 1);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

INT_PTR RunBattleModeDialog(HWND hOwner) {
  return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_BATTLEMODE), hOwner, BattleModeProc, 0);
}
