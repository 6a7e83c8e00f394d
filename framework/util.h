// Small shared helpers: number formatting, wrap-around stepping, guarded delete,
// paths and Shift-JIS text, dialog-item strings and the file dialogs.
//
// Paths are Shift-JIS char[260] buffers (MAX_PATH) relative to the project folder,
// which is the current folder. A '\' that is the second byte of a double-byte
// character is part of that character, never a separator. Every copy into a path
// buffer is bounded: a result that would not fit is refused (false), never cut.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Numbers.
int CountDigits(int nValue);       // decimal digits of |value|; 1 for 0
int CountDigits(unsigned nValue);
// value right-aligned in max(width, digits) places; without zero padding the
// leading zeros become blanks (the last digit stays); "-" or, when asked, "+" in front.
void FormatInt(std::string* lpOut, int nValue, int nWidth, int bZeroPad, int bPlus);
void FormatZeroPadded(std::string* lpOut, int nValue, int nWidth);  // 7, 3 -> "007"
// Formats through a 4196-byte buffer (at most 4195 characters) and appends.
std::string& AppendFormat(std::string* lpStr, const char* lpFormat, ...) __attribute__((format(printf, 2, 3)));
// value += delta; below low it becomes high, above high it becomes low (a wrap,
// not a clamp).
int AddWrap(int* lpValue, int nDelta, int nLow, int nHigh);
double AddWrapDouble(double* lpValue, double dDelta, double dLow, double dHigh);

template <class T>
void SafeFree(T** lplpObject) {
  if (*lplpObject) {
    delete *lplpObject;
    *lplpObject = nullptr;
  }
}

void NoOp();  // body of the argument-less virtual operations a class leaves empty

// Shift-JIS.
bool IsDbcsPair(const char* p);  // p[0] a lead byte and p[1] a trail byte
// Text beginning with "#P"/"#p" and digits (dots between are skipped): appends the digits.
bool ParsePictureCode(const char* lpText, std::string* lpDigits);
// Characters a message shows: a double-byte character or a picture code counts 1, "\n" 0.
int CountTextChars(const char* lpText);

// Paths. The char* forms take a char[MAX_PATH] buffer.
bool MakeRelativePath(char* lpPath);  // absolute -> relative to the current folder
bool MakeAbsolutePath(char* lpPath);  // relative -> full path; absolute stays
bool MakeRelativePathStr(std::string* lpPath);
void PathToFileName(char* lpPath);    // keeps the part after the last separator
void PathToFileNameStr(std::string* lpPath);
void PathToFolder(char* lpPath);      // keeps the part up to and including the last separator
// Extensions: the text after the last '.' of the whole string.
// lpExt null removes the '.' and the extension; false (plain copy) without a '.'.
bool ChangeExtension(char* lpDest, const char* lpSrc, const char* lpExt);
bool GetExtension(char* lpDest, const char* lpPath, size_t nDestSize = MAX_PATH);
bool HasExtension(const char* lpPath, const char* lpExt);  // case-sensitive
bool RemoveExtension(char* lpPath);
bool RemoveExtensionStr(std::string* lpPath);
// Appends "folder\name" for every entry matching folder\*.ext; false when none matches.
bool EnumerateFiles(std::vector<std::string>* lpList, const char* lpFolder, const char* lpExt);

// Dialog items.
void SetDlgItemString(HWND hDlg, int nId, const std::string* lpStr);
void GetDlgItemString(HWND hDlg, int nId, std::string* lpStr, int nMaxCount);  // at most nMaxCount - 1 bytes

// File dialogs. The filter is description/pattern pairs, each NUL-terminated,
// ended by an empty string; MakeFileFilter builds one pair.
const char* MakeFileFilter(std::string* lpOut, const char* lpDescription, const char* lpPattern);
bool SaveFileDialog(HWND hOwner, char* lpPath, const char* lpFolder, const char* lpTitle, const char* lpFilter,
                    const char* lpDefExt);
bool OpenFileDialog(HWND hOwner, char* lpPath, int nSize, const char* lpFolder, const char* lpTitle,
                    const char* lpFilter, const char* lpDefExt);
