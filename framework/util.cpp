#include "framework/util.h"

#include <commdlg.h>
#include <shlwapi.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "model/serial.h"

namespace {

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// Copies a text that fits into a path buffer; false (destination untouched) when it does not.
bool CopyPath(char* lpDest, const char* lpSrc) {
  size_t n = strlen(lpSrc);
  if (n >= MAX_PATH) return false;
  memmove(lpDest, lpSrc, n + 1);
  return true;
}

// Offset of the last '\' that is a separator (not the trail byte of a double-byte
// character), looking only at bytes before nEnd; -1 when there is none.
int LastSeparator(const char* lpPath, size_t nEnd) {
  int nLast = -1;
  for (size_t i = 0; i < nEnd && lpPath[i];) {
    if (IsDbcsPair(lpPath + i)) {
      i += 2;
      continue;
    }
    if (lpPath[i] == '\\') nLast = (int)i;
    ++i;
  }
  return nLast;
}

}  // namespace

namespace {

template <class T>
int CountDigitsOf(T nValue) {
  int n = 1;
  for (int i = 0; i < 10; ++i) {
    nValue /= 10;
    if (nValue == 0) break;
    ++n;
  }
  return n;
}

}  // namespace

int CountDigits(int nValue) { return CountDigitsOf(nValue); }

int CountDigits(unsigned nValue) { return CountDigitsOf(nValue); }

void FormatInt(std::string* lpOut, int nValue, int nWidth, int bZeroPad, int bPlus) {
  int nDigits = CountDigits(nValue);
  int w = (nWidth != 0 && nWidth >= nDigits) ? nWidth : nDigits;
  bool bNegative = nValue < 0;
  // Unsigned magnitude, so INT_MIN has one too.
  unsigned nMag = bNegative ? 0u - (unsigned)nValue : (unsigned)nValue;
  std::string str(w, '0');
  for (int i = w - 1; i >= 0; --i) {
    str[i] = (char)('0' + nMag % 10);
    nMag /= 10;
  }
  if (!bZeroPad)
    for (int i = 0; i < w - 1 && str[i] == '0'; ++i) str[i] = ' ';
  if (bNegative)
    str.insert(str.begin(), '-');
  else if (bPlus == 1)
    str.insert(str.begin(), '+');
  lpOut->swap(str);
}

void FormatZeroPadded(std::string* lpOut, int nValue, int nWidth) { FormatInt(lpOut, nValue, nWidth, 1, 0); }

std::string& AppendFormat(std::string* lpStr, const char* lpFormat, ...) {
  std::string strText;
  va_list args;
  va_start(args, lpFormat);
  FormatStringV(&strText, lpFormat, args);
  va_end(args);
  lpStr->append(strText);
  return *lpStr;
}

namespace {

template <class T>
T WrapInto(T v, T low, T high) {
  return v < low ? high : v > high ? low : v;
}

}  // namespace

int AddWrap(int* lpValue, int nDelta, int nLow, int nHigh) {
  *lpValue = (int)WrapInto<long long>((long long)*lpValue + nDelta, nLow, nHigh);
  return *lpValue;
}

double AddWrapDouble(double* lpValue, double dDelta, double dLow, double dHigh) {
  *lpValue = WrapInto(*lpValue + dDelta, dLow, dHigh);
  return *lpValue;
}

void NoOp() {}

bool IsDbcsPair(const char* p) {
  return IsLeadByte((unsigned char)p[0]) && IsTrailByte((unsigned char)p[1]);
}

bool ParsePictureCode(const char* lpText, std::string* lpDigits) {
  if (lpText[0] != '#' || (lpText[1] != 'P' && lpText[1] != 'p')) return false;
  bool bDigits = false;
  for (const char* p = lpText + 2; *p;) {
    if (IsDbcsPair(p)) {
      ++p;
    } else if (*p >= '0' && *p <= '9') {
      lpDigits->push_back(*p);
      bDigits = true;
      ++p;
    } else if (*p == '.') {
      ++p;
    } else {
      break;
    }
  }
  return bDigits;
}

int CountTextChars(const char* lpText) {
  int nCount = 0;
  for (const char* p = lpText; *p;) {
    std::string strDigits;
    if (IsDbcsPair(p)) {
      p += 2;
      ++nCount;
    } else if (ParsePictureCode(p, &strDigits)) {
      // "#P", as many bytes as digits, and one '.' right after them.
      p += 2 + strDigits.size();
      if (*p == '.') ++p;
      ++nCount;
    } else {
      if (*p != '\n') ++nCount;
      ++p;
    }
  }
  return nCount;
}

bool MakeRelativePath(char* lpPath) {
  if (PathIsRelativeA(lpPath)) return true;
  // Computed on UTF-16 so the result's length in bytes can be checked before the copy.
  // The result buffer holds the longest "..\" chain a current folder can need, so
  // the platform call cannot overrun it whatever its own checks are.
  WCHAR szCur[MAX_PATH], szPath[MAX_PATH], szRel[3 * MAX_PATH];
  DWORD n = GetCurrentDirectoryW(MAX_PATH, szCur);
  if (n == 0 || n >= MAX_PATH) return false;
  if (!MultiByteToWideChar(CP_ACP, 0, lpPath, -1, szPath, MAX_PATH)) return false;
  if (!PathRelativePathToW(szRel, szCur, FILE_ATTRIBUTE_DIRECTORY, szPath, FILE_ATTRIBUTE_NORMAL)) return false;
  char szOut[MAX_PATH];
  if (!WideCharToMultiByte(CP_ACP, 0, szRel, -1, szOut, MAX_PATH, nullptr, nullptr)) return false;
  return CopyPath(lpPath, szOut);
}

bool MakeAbsolutePath(char* lpPath) {
  if (!PathIsRelativeA(lpPath)) return true;
  char szFull[MAX_PATH];
  DWORD n = GetFullPathNameA(lpPath, MAX_PATH, szFull, nullptr);
  if (n == 0 || n >= MAX_PATH) return false;
  return CopyPath(lpPath, szFull);
}

bool MakeRelativePathStr(std::string* lpPath) {
  char szPath[MAX_PATH];
  if (!CopyPath(szPath, lpPath->c_str())) return false;
  if (!MakeRelativePath(szPath)) return false;
  lpPath->assign(szPath);
  return true;
}

void PathToFileName(char* lpPath) {
  size_t nLen = strlen(lpPath);
  if (nLen < 2) return;
  int nSep = LastSeparator(lpPath, nLen - 1);
  if (nSep >= 0) memmove(lpPath, lpPath + nSep + 1, nLen - nSep);
}

void PathToFileNameStr(std::string* lpPath) {
  if (lpPath->size() < 2) return;
  int nSep = LastSeparator(lpPath->c_str(), lpPath->size() - 1);
  if (nSep >= 0) lpPath->erase(0, nSep + 1);
}

void PathToFolder(char* lpPath) {
  int nSep = LastSeparator(lpPath, strlen(lpPath));
  lpPath[nSep + 1] = '\0';
}

bool ChangeExtension(char* lpDest, const char* lpSrc, const char* lpExt) {
  char szWork[MAX_PATH];
  if (!CopyPath(szWork, lpSrc)) {
    lpDest[0] = '\0';
    return false;
  }
  char* lpDot = strrchr(szWork, '.');
  if (lpDot && !lpExt) {
    *lpDot = '\0';
  } else if (lpDot) {
    size_t nRoom = MAX_PATH - (size_t)(lpDot + 1 - szWork);
    if (strlen(lpExt) >= nRoom) lpDot = nullptr;  // would not fit: refuse
    else strcpy(lpDot + 1, lpExt);
  }
  CopyPath(lpDest, szWork);
  return lpDot != nullptr;
}

bool GetExtension(char* lpDest, const char* lpPath, size_t nDestSize) {
  if (nDestSize) lpDest[0] = '\0';
  const char* lpDot = strrchr(lpPath, '.');
  if (!lpDot || strlen(lpDot + 1) >= nDestSize) return false;
  strcpy(lpDest, lpDot + 1);
  return true;
}

bool HasExtension(const char* lpPath, const char* lpExt) {
  const char* lpDot = strrchr(lpPath, '.');
  return lpDot && strcmp(lpDot + 1, lpExt) == 0;
}

bool RemoveExtension(char* lpPath) {
  char* lpDot = strrchr(lpPath, '.');
  if (!lpDot) return false;
  *lpDot = '\0';
  return true;
}

bool RemoveExtensionStr(std::string* lpPath) {
  size_t nDot = lpPath->rfind('.');
  if (nDot == std::string::npos) return false;
  lpPath->erase(nDot);
  return true;
}

bool EnumerateFiles(std::vector<std::string>* lpList, const char* lpFolder, const char* lpExt) {
  std::string strPattern = std::string(lpFolder) + "\\*." + lpExt;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(strPattern.c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return false;
  do {
    lpList->push_back(std::string(lpFolder) + "\\" + fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return true;
}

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
