#include "framework/dlgutil.h"

#include <commdlg.h>

#include <cstring>
#include <vector>

#include "base/util.h"

void SetDlgItemString(HWND hDlg, int nId, const std::string* lpStr) {
  SetDlgItemTextA(hDlg, nId, lpStr ? lpStr->c_str() : "");
}

void GetDlgItemString(HWND hDlg, int nId, std::string* lpStr, int nMaxCount) {
  lpStr->clear();
  if (nMaxCount <= 1) return;
  // Read whole, then cut at a character boundary below the limit.
  int nLen = GetWindowTextLengthA(GetDlgItem(hDlg, nId));
  std::vector<char> buf(nLen + 1, '\0');
  GetDlgItemTextA(hDlg, nId, buf.data(), nLen + 1);
  CopyTextCut(buf.data(), (size_t)nMaxCount, buf.data());
  lpStr->assign(buf.data());
}

int SetChangedText(HWND hWnd, const char* lpText) {
  int nLen = GetWindowTextLengthA(hWnd);
  if (nLen == (int)strlen(lpText)) {
    std::vector<char> buf(nLen + 1, '\0');
    GetWindowTextA(hWnd, buf.data(), nLen + 1);
    if (!strcmp(buf.data(), lpText)) return 0;
  }
  SetWindowTextA(hWnd, lpText);
  return 1;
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
