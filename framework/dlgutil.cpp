#include "framework/dlgutil.h"

#include <commdlg.h>

#include <cstring>
#include <vector>

void SetDlgItemString(HWND hDlg, int nId, const std::string* lpStr) {
  SetDlgItemTextA(hDlg, nId, lpStr ? lpStr->c_str() : "");
}

void GetDlgItemString(HWND hDlg, int nId, std::string* lpStr, int nMaxCount) {
  lpStr->clear();
  if (nMaxCount <= 1) return;
  // Sized to the text, never above the limit.
  int nLen = GetWindowTextLengthA(GetDlgItem(hDlg, nId));
  int nSize = nLen + 1 < nMaxCount ? nLen + 1 : nMaxCount;
  std::vector<char> buf(nSize, '\0');
  UINT n = GetDlgItemTextA(hDlg, nId, buf.data(), nSize);
  lpStr->assign(buf.data(), n < (UINT)nSize ? n : nSize - 1);
}

const char* MakeFileFilter(std::string* lpOut, const char* lpDescription, const char* lpPattern) {
  lpOut->assign(lpDescription);
  lpOut->push_back('\0');
  lpOut->append(lpPattern);
  lpOut->push_back('\0');
  lpOut->push_back('\0');
  return lpOut->c_str();
}

bool SaveFileDialog(HWND hOwner, char* lpPath, const char* lpFolder, const char* lpTitle, const char* lpFilter,
                    const char* lpDefExt) {
  memset(lpPath, 0, MAX_PATH);
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = hOwner;
  ofn.lpstrFilter = lpFilter;
  ofn.lpstrFile = lpPath;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrInitialDir = lpFolder;
  ofn.lpstrTitle = lpTitle;
  ofn.lpstrDefExt = lpDefExt;
  ofn.Flags = OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_NOCHANGEDIR |
              OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  return GetSaveFileNameA(&ofn) != FALSE;
}

bool OpenFileDialog(HWND hOwner, char* lpPath, int nSize, const char* lpFolder, const char* lpTitle,
                    const char* lpFilter, const char* lpDefExt) {
  if (nSize <= 0) return false;
  memset(lpPath, 0, nSize);
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = hOwner;
  ofn.hInstance = hOwner ? (HINSTANCE)GetWindowLongPtrA(hOwner, GWLP_HINSTANCE) : nullptr;
  ofn.lpstrFilter = lpFilter;
  ofn.lpstrFile = lpPath;
  ofn.nMaxFile = nSize;
  ofn.lpstrInitialDir = lpFolder;
  ofn.lpstrTitle = lpTitle;
  ofn.lpstrDefExt = lpDefExt;
  ofn.Flags = OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  return GetOpenFileNameA(&ofn) != FALSE;
}
