#include "base/util.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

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

// value below low becomes high, above high becomes low.
template <class T>
T WrapInto(T v, T low, T high) {
  return v < low ? high : v > high ? low : v;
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

int AddWrap(int* lpValue, int nDelta, int nLow, int nHigh) {
  *lpValue = (int)WrapInto<long long>((long long)*lpValue + nDelta, nLow, nHigh);
  return *lpValue;
}

double AddWrapDouble(double* lpValue, double dDelta, double dLow, double dHigh) {
  *lpValue = WrapInto(*lpValue + dDelta, dLow, dHigh);
  return *lpValue;
}

bool PercentChance(double dPercent, int nDecimals) {
  if (dPercent <= 0) return false;
  int nScale = 1;
  for (int i = 0; i < nDecimals; ++i) nScale *= 10;
  return rand() % (100 * nScale) + 1 <= (int)(dPercent * nScale);
}

int CutStringAtNul(std::string* lpStr) {
  size_t n = strlen(lpStr->c_str());
  lpStr->resize(n);
  return (int)n;
}

void StripCarriageReturns(std::string* lpStr) {
  size_t j = 0;
  for (size_t i = 0; i < lpStr->size(); ++i)
    if ((*lpStr)[i] != '\r') (*lpStr)[j++] = (*lpStr)[i];
  lpStr->resize(j);
}

int StringDiffers(const std::string& a, const std::string& b) { return lstrcmpA(a.c_str(), b.c_str()) != 0; }

void CopyString(std::string* lpDest, const std::string& src) { *lpDest = src; }

const char* AssignCString(std::string* lpStr, const char* lpText) {
  if (!lpText) {
    lpStr->clear();
    return nullptr;
  }
  lpStr->assign(lpText);
  return lpStr->c_str();
}

std::string& FormatStringV(std::string* lpDest, const char* lpFormat, va_list args) {
  char buf[4196];
  if (vsnprintf(buf, sizeof(buf), lpFormat, args) < 0) buf[0] = '\0';
  lpDest->assign(buf);
  return *lpDest;
}

std::string& FormatString(std::string* lpDest, const char* lpFormat, ...) {
  va_list args;
  va_start(args, lpFormat);
  FormatStringV(lpDest, lpFormat, args);
  va_end(args);
  return *lpDest;
}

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

int PictureCodeLength(const char* lpText, int* lpNumber) {
  std::string strDigits;
  if (!ParsePictureCode(lpText, &strDigits)) return 0;
  *lpNumber = atoi(strDigits.c_str());
  // "#P", as many bytes as digits, and one '.' right after them.
  int n = 2 + (int)strDigits.size();
  if (lpText[n] == '.') ++n;
  return n;
}

int CountTextChars(const char* lpText) {
  int nCount = 0;
  for (const char* p = lpText; *p;) {
    int nNumber = 0;
    int nCode = 0;
    if (IsDbcsPair(p)) {
      p += 2;
      ++nCount;
    } else if ((nCode = PictureCodeLength(p, &nNumber)) > 0) {
      p += nCode;
      ++nCount;
    } else {
      if (*p != '\n') ++nCount;
      ++p;
    }
  }
  return nCount;
}

void CopyTextCut(char* lpDest, size_t nSize, const char* lpSrc) {
  if (nSize == 0) return;
  // The longest whole-character prefix below nSize bytes.
  size_t n = 0;
  while (lpSrc[n]) {
    size_t nChar = IsDbcsPair(lpSrc + n) ? 2 : 1;
    if (n + nChar >= nSize) break;
    n += nChar;
  }
  memmove(lpDest, lpSrc, n);
  lpDest[n] = '\0';
}

void FormatTextCut(char* lpDest, size_t nSize, const char* lpFormat, va_list args) {
  if (nSize == 0) return;
  // Formatted in full first, so the cut is taken at a character boundary.
  va_list copy;
  va_copy(copy, args);
  int nLen = vsnprintf(nullptr, 0, lpFormat, copy);
  va_end(copy);
  if (nLen < 0) {
    lpDest[0] = '\0';
    return;
  }
  std::string str((size_t)nLen + 1, '\0');
  vsnprintf(&str[0], str.size(), lpFormat, args);
  CopyTextCut(lpDest, nSize, str.c_str());
}

bool ReadTestHoldSwitch(const char* lpName, TEST_HOLD_SWITCH* lpOut) {
  *lpOut = TEST_HOLD_SWITCH();
  char sz[64] = "";
  DWORD n = GetEnvironmentVariableA(lpName, sz, sizeof(sz));
  if (!n || n >= sizeof(sz)) return false;
  const char* lpMs = strrchr(sz, ':');
  if (lpMs) lpOut->strWhat.assign(sz, lpMs - sz);
  lpOut->dwMs = strtoul(lpMs ? lpMs + 1 : sz, nullptr, 10);
  return true;
}

void SignalTestEvent(const char* lpName) {
  if (HANDLE hEvent = OpenEventA(EVENT_MODIFY_STATE, FALSE, lpName)) {
    SetEvent(hEvent);
    CloseHandle(hEvent);
  }
}
