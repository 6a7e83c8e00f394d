// Small shared helpers: number formatting, wrap-around stepping, chances, guarded
// delete, string helpers and Shift-JIS text.
#pragma once
#include <windows.h>

#include <cstdarg>
#include <string>

// Numbers.
int CountDigits(int nValue);       // decimal digits of |value|; 1 for 0
int CountDigits(unsigned nValue);
// value right-aligned in max(width, digits) places; without zero padding the
// leading zeros become blanks (the last digit stays); "-" or, when asked, "+" in front.
void FormatInt(std::string* lpOut, int nValue, int nWidth, int bZeroPad, int bPlus);
void FormatZeroPadded(std::string* lpOut, int nValue, int nWidth);  // 7, 3 -> "007"
// value += delta; below low it becomes high, above high it becomes low.
int AddWrap(int* lpValue, int nDelta, int nLow, int nHigh);
double AddWrapDouble(double* lpValue, double dDelta, double dLow, double dHigh);
// True with the given probability, on the C runtime's rand(): 12.5 with one decimal
// is 125 chances in 1000.
bool PercentChance(double dPercent, int nDecimals);

template <class T>
void SafeFree(T** lplpObject) {
  if (*lplpObject) {
    delete *lplpObject;
    *lplpObject = nullptr;
  }
}

// Holds a slim reader/writer lock exclusively for its scope.
class SRW_LOCK_SCOPE {
 public:
  explicit SRW_LOCK_SCOPE(SRWLOCK* lpLock) : m_lpLock(lpLock) { AcquireSRWLockExclusive(m_lpLock); }
  ~SRW_LOCK_SCOPE() { ReleaseSRWLockExclusive(m_lpLock); }
  SRW_LOCK_SCOPE(const SRW_LOCK_SCOPE&) = delete;
  SRW_LOCK_SCOPE& operator=(const SRW_LOCK_SCOPE&) = delete;

 private:
  SRWLOCK* m_lpLock;
};

// The tests' hold switches, an environment variable "what:milliseconds" or
// "milliseconds" (SKARN_SLOW_START, SKARN_SLOW_REPLACE): what is held (empty when
// not named; the part before the last ':') and for how long. False when the
// variable is not set or longer than such a switch can be.
struct TEST_HOLD_SWITCH {
  std::string strWhat;
  DWORD dwMs = 0;
};
bool ReadTestHoldSwitch(const char* lpName, TEST_HOLD_SWITCH* lpOut);
// Sets the named event when a test has made it: a hold of a test switch says that
// it has begun. Nothing when no test waits for it.
void SignalTestEvent(const char* lpName);

// Formatting through a 4196-byte buffer (longer texts are cut to 4195 characters).
std::string& FormatString(std::string* lpDest, const char* lpFormat, ...) __attribute__((format(printf, 2, 3)));
std::string& FormatStringV(std::string* lpDest, const char* lpFormat, va_list args);
std::string& AppendFormat(std::string* lpStr, const char* lpFormat, ...) __attribute__((format(printf, 2, 3)));

// Strings.
int CutStringAtNul(std::string* lpStr);
void StripCarriageReturns(std::string* lpStr);
int StringDiffers(const std::string& a, const std::string& b);
void CopyString(std::string* lpDest, const std::string& src);
const char* AssignCString(std::string* lpStr, const char* lpText);

// Shift-JIS.
bool IsDbcsPair(const char* p);  // p[0] a lead byte and p[1] a trail byte
// Text beginning with "#P"/"#p" and digits (dots between are skipped): appends the digits.
bool ParsePictureCode(const char* lpText, std::string* lpDigits);
// Bytes of the picture code at the start of the text ("#P", its digits and one '.'
// right after them), its number into lpNumber; 0 when the text starts with none.
int PictureCodeLength(const char* lpText, int* lpNumber);
// Characters a message shows: a double-byte character or a picture code counts 1, "\n" 0.
int CountTextChars(const char* lpText);
// Bounded copies into a fixed text buffer of nSize bytes: a text that does not fit
// is cut at the last whole character that does, so no lead byte is left alone.
void CopyTextCut(char* lpDest, size_t nSize, const char* lpSrc);
void FormatTextCut(char* lpDest, size_t nSize, const char* lpFormat, va_list args);
