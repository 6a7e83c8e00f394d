// Dialog-item strings and the file dialogs.
#pragma once
#include <windows.h>

#include <string>

void SetDlgItemString(HWND hDlg, int nId, const std::string* lpStr);
void GetDlgItemString(HWND hDlg, int nId, std::string* lpStr, int nMaxCount);  // at most nMaxCount - 1 bytes
// Sets a window's text unless it shows that text already: an edit then keeps its
// caret, selection and scroll place. 1 when the text was written.
int SetChangedText(HWND hWnd, const char* lpText);

// The filter is description/pattern pairs, each NUL-terminated, ended by an empty
// string; MakeFileFilter builds one pair.
const char* MakeFileFilter(std::string* lpOut, const char* lpDescription, const char* lpPattern);
bool SaveFileDialog(HWND hOwner, char* lpPath, const char* lpFolder, const char* lpTitle, const char* lpFilter,
                    const char* lpDefExt);
bool OpenFileDialog(HWND hOwner, char* lpPath, int nSize, const char* lpFolder, const char* lpTitle,
                    const char* lpFilter, const char* lpDefExt);
