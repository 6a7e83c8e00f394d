#include "model/ownfile.h"

#include <atomic>
#include <vector>

#include "base/entry.h"
#include "base/log.h"
#include "model/serial.h"
#include "model/staletemp.h"

namespace {

std::atomic<OWN_CHECKED_PROC> s_lpfnChecked{nullptr};

}  // namespace

int NameLeadsTo(const std::string& strPath, HANDLE hOwn) {
  HANDLE h = OpenEntry(strPath.c_str(), FILE_READ_ATTRIBUTES);
  if (h == INVALID_HANDLE_VALUE) return 0;
  ENTRY_INFO info, own;
  bool bPlain = EntryInfoOf(h, &info) && !(info.dwAttributes & FILE_ATTRIBUTE_DIRECTORY) && !IsLinkEntry(info);
  CloseHandle(h);
  return bPlain && EntryInfoOf(hOwn, &own) && own.nIndex && own.nIndex == info.nIndex;
}

int PlaceOwnFile(HANDLE hOwn, const std::string& strFrom, const std::string& strTo, int bReplace) {
  if (!NameLeadsTo(strFrom, hOwn)) {
    ReportLog("DataFile : %s is no longer the file this program wrote (a link or another file was put at its name): "
              "not put in place, left alone",
              strFrom.c_str());
    NoteTemporaryFound(strFrom);
    SetLastError(ERROR_BAD_FILE_TYPE);
    return OWN_REFUSED;
  }
  if (OWN_CHECKED_PROC lpfn = s_lpfnChecked.load(std::memory_order_relaxed)) lpfn(strFrom.c_str());
  if (!RenameOpened(hOwn, strTo.c_str(), bReplace != 0)) return OWN_REFUSED;
  if (NameLeadsTo(strTo, hOwn)) return OWN_PLACED;
  ReportLog("DataFile : %s is not the file this program wrote after its rename: something was put at %s meanwhile",
            strTo.c_str(), strFrom.c_str());
  SetLastError(ERROR_BAD_FILE_TYPE);
  return OWN_SWAPPED;
}

int RemoveOwnFile(HANDLE hOwn, const std::string& strPath) {
  if (NameLeadsTo(strPath, hOwn)) return RemoveOpened(hOwn);
  CloseHandle(hOwn);
  return 0;
}

int CopyToNew(HANDLE hFrom, const std::string& strPath, HANDLE* lpOut) {
  LARGE_INTEGER zero = {};
  if (!SetFilePointerEx(hFrom, zero, nullptr, FILE_BEGIN) || !FileCreateNew(lpOut, strPath.c_str())) return 0;
  std::vector<BYTE> buf(64 * 1024);
  DWORD nGot = 1, nDone = 0;
  bool bOk = true;
  while (bOk && nGot > 0) {
    bOk = ReadFile(hFrom, buf.data(), (DWORD)buf.size(), &nGot, nullptr) &&
          (!nGot || (WriteFile(*lpOut, buf.data(), nGot, &nDone, nullptr) && nDone == nGot));
  }
  if (bOk && FlushFileBuffers(*lpOut)) return 1;
  DWORD dwError = GetLastError();
  RemoveOpened(*lpOut);
  *lpOut = INVALID_HANDLE_VALUE;
  SetLastError(dwError);
  return 0;
}

void SetOwnCheckedProc(OWN_CHECKED_PROC lpfnProc) { s_lpfnChecked.store(lpfnProc, std::memory_order_relaxed); }
