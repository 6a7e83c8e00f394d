#include "audio/comboplay.h"

#include <string>

#include "audio/bgm.h"
#include "audio/mcisound.h"
#include "base/log.h"
#include "model/globals.h"

namespace {

// The value of the combo box's selection; -1 when it lies past its value table.
int ComboValue(CTRL_VECTOR<CTRL_COMBO_CLASS<int>>* lpVec, WORD nId) { return FindCtrl(lpVec, nId)->GetValue(); }

}  // namespace

int PlayComboSound(CTRL_VECTOR<CTRL_COMBO_CLASS<int>>* lpVec, WORD nId) {
  int nValue = ComboValue(lpVec, nId);
  if (nValue < 1 || nValue >= g_Database.m_Sounds.Size()) return 0;
  std::string strPath = g_Database.m_Sounds[nValue].m_strPath;
  if (!g_MciSound.PlayFile(g_hMainWnd, EDITOR_PREVIEW_DEVICE, &strPath[0], 0)) {
    ErrorBoxF("%s", "読み込み失敗！");
    return 0;
  }
  return 1;
}

int PlayComboBgm(CTRL_VECTOR<CTRL_COMBO_CLASS<int>>* lpVec, WORD nId) {
  int nValue = ComboValue(lpVec, nId);
  if (nValue < 1 || nValue >= g_Database.m_Bgms.Size()) return 0;
  const cEdBgm& bgm = g_Database.m_Bgms[nValue];
  if (!g_BgmManager.SetSlot(0, bgm.m_strPath.c_str(), bgm.m_nVolume) || !g_BgmManager.Play(0, 0, 0, 0, 1)) {
    ErrorBoxF("%s", "読み込み失敗！");
    return 0;
  }
  return 1;
}
