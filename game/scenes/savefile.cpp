#include "game/scenes/savefile.h"

#include "base/log.h"
#include "base/util.h"
#include "game/engine/font.h"
#include "game/map/charalogic.h"
#include "game/scenes/party.h"
#include "model/globals.h"
#include "model/savedalone.h"
#include "model/staletemp.h"

namespace {

enum { SAVE_LIST_WIDTH = 608, SAVE_LIST_CAPTION = 7 };
const DWORD kSaveListLine = 0xFFFAFAFA;
const char kUnreadableSlot[] = "読み込めないデータ";

int DecimalDigits(int nValue) {
  int n = 1;
  for (long long v = nValue < 0 ? -(long long)nValue : nValue; v >= 10; v /= 10) ++n;
  return n;
}

// How far a slot's file could be read.
enum {
  READ_WHOLE,
  READ_MISSING,
  READ_NOT_OPENED,
  READ_NO_VERSION,
  READ_NEWER,
  READ_PARTY_DAMAGED,
  READ_MEMBERS_DAMAGED,
};

// Reads a slot's party and members into the given records, as a load reads them;
// one of the results above. A file holding more members than the party has slots,
// or one that cannot be held in memory, is damaged. The party variables stay
// bound to lpParty.
int ReadSaveFile(const std::string& strPath, cParty* lpParty, VECTOR_CLASS<cFriend>* lpMembers,
                 unsigned long long* lpSize) {
  WIN32_FILE_ATTRIBUTE_DATA fa;
  if (!GetFileAttributesExA(strPath.c_str(), GetFileExInfoStandard, &fa)) {
    DWORD dwError = GetLastError();
    return dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND ? READ_MISSING : READ_NOT_OPENED;
  }
  *lpSize = (unsigned long long)fa.nFileSizeHigh << 32 | fa.nFileSizeLow;
  if (fa.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return READ_NOT_OPENED;
  if (*lpSize < 4) return READ_NO_VERSION;
  g_FileTooNew = 0;
  HANDLE h = OpenDataFile(strPath.c_str());
  if (h == INVALID_HANDLE_VALUE) return g_FileTooNew ? READ_NEWER : READ_NOT_OPENED;
  int nResult = READ_PARTY_DAMAGED;
  g_bReadingSaveFile = 1;
  int bRead = ReadGuarded(h, [&] {
    lpParty->Load(h);
    if (DataFileDamaged(h)) return;
    nResult = READ_MEMBERS_DAMAGED;
    LoadListRecords(lpMembers, h, MEMBER_SLOT_COUNT);
  });
  g_bReadingSaveFile = 0;
  CloseDataFile(h);
  return bRead ? READ_WHOLE : nResult;
}

// The report log's line on a slot's file that cannot be read whole.
void ReportUnreadable(const std::string& strPath, int nResult, unsigned long long nSize) {
  std::string strWhy;
  switch (nResult) {
    case READ_NOT_OPENED:
      strWhy = "ファイルを開けません";
      break;
    case READ_NO_VERSION:
      if (nSize == 0)
        strWhy = "空のファイルです";
      else
        FormatString(&strWhy, "%llu バイトしかなく、バージョンがありません", nSize);
      break;
    case READ_NEWER:
      FormatString(&strWhy, "バージョン %u のファイルです。読めるのはバージョン %u までです", g_FileVersion, g_CurVersion);
      break;
    case READ_PARTY_DAMAGED:
      FormatString(&strWhy, "パーティーの部分が壊れているか、途中で切れています。%llu バイト", nSize);
      break;
    default:
      FormatString(&strWhy, "メンバーの部分が壊れているか、途中で切れています。%llu バイト", nSize);
      break;
  }
  ReportLog("セーブデータ %s を読み込めません（%s）", strPath.c_str(), strWhy.c_str());
}

// Reads slot nSlot whole into the records and sets its summary's state from what
// was found: empty without a file, unreadable (and reported) when it cannot be read
// whole. True when it was read whole; the summary's time and values are then the
// caller's to set.
bool ReadSlot(int nSlot, cParty* lpParty, VECTOR_CLASS<cFriend>* lpMembers, cSaveFileInfo* lpInfo) {
  std::string strPath;
  MakeSaveFilePath(&strPath, nSlot);
  unsigned long long nSize = 0;
  int nResult = ReadSaveFile(strPath, lpParty, lpMembers, &nSize);
  if (nResult == READ_WHOLE) return true;
  lpInfo->m_bUsed = 0;
  lpInfo->m_bUnreadable = nResult != READ_MISSING;
  if (lpInfo->m_bUnreadable) ReportUnreadable(strPath, nResult, nSize);
  return false;
}

}  // namespace

const char kUnreadableSave[] = "このセーブデータは読み込めません！";

void MakeSaveFilePath(std::string* lpOut, int nSlot) {
  *lpOut = SavedAlonePath(ALONE_SAVE_SLOTS, nSlot + 1);
}

bool SaveGame(int nSlot) {
  GetLocalTime(&g_Party.m_SaveTime);
  CreateDirectoryA(g_ProjectPaths[PP_USER_FOLDER], nullptr);
  std::string strPath;
  MakeSaveFilePath(&strPath, nSlot);
  HANDLE h;
  bool bSaved = CreateDataFile(&h, strPath.c_str());
  if (bSaved) {
    g_Party.Save(h);
    SaveListRecords(&g_Members, h);
    bSaved = CloseDataFile(h) != 0;
  }
  // The player hears of it in the menu; the report log says why.
  if (!bSaved) {
    LogSaveFailure(strPath);
    return false;
  }
  if ((unsigned)nSlot < (unsigned)g_SaveSlotInfo.Size()) g_SaveSlotInfo[nSlot].SetFrom(g_Party);
  return true;
}

bool LoadGame(int nSlot) {
  cParty party;
  VECTOR_CLASS<cFriend> members;
  cSaveFileInfo info;
  cSaveFileInfo* lpInfo = (unsigned)nSlot < (unsigned)g_SaveSlotInfo.Size() ? &g_SaveSlotInfo[nSlot] : &info;
  bool bLoaded = ReadSlot(nSlot, &party, &members, lpInfo);
  if (bLoaded) {
    g_Party = party;
    g_Members = members;
    g_Members.Resize(MEMBER_SLOT_COUNT);
  }
  BindPtVals(&g_Database.m_PartyVals, &g_Party.m_GVal);
  return bLoaded;
}

void ProbeSaveSlots(VECTOR_CLASS<cSaveFileInfo>* lpInfos) {
  cParty party;
  VECTOR_CLASS<cFriend> members;
  for (int k = 0; k < lpInfos->Size(); ++k) {
    cSaveFileInfo& info = (*lpInfos)[k];
    members.Clear();
    if (ReadSlot(k, &party, &members, &info)) info.SetFrom(party);
  }
  BindPtVals(&g_Database.m_PartyVals, &g_Party.m_GVal);
}

void RemoveStaleTemporaries() { RemoveSavedAloneTemporaries(SAVER_GAME); }

void cSaveFileInfo::SetFrom(const cParty& party) {
  m_bUsed = 1;
  m_bUnreadable = 0;
  m_SaveTime = party.m_SaveTime;
  m_vSummary = party.m_GVal;
}

std::string SaveSummaryText(const cSaveFileInfo& info) {
  const SYSTEMTIME& t = info.m_SaveTime;
  std::string str, strFormat, strValue;
  FormatString(&str, "%04d/%02d/%02d %02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
  for (const cPtVal& v : g_Database.m_PartyVals) {
    if (!v.m_bShowSaveData) continue;
    int nValue = (unsigned)v.m_nCommonVar < (unsigned)info.m_vSummary.Size() ? info.m_vSummary[v.m_nCommonVar] : 0;
    FormatString(&strFormat, " %%%dd%%s", DecimalDigits(v.m_nMax));
    str += FormatString(&strValue, strFormat.c_str(), nValue, v.m_strUnit.c_str());
  }
  return str;
}

void cSaveFileInfo::DrawSummary(DD_SURFACE* lpDest, int x, int y) {
  if (m_bUnreadable) g_MainFont.DrawText(lpDest, x, y, kUnreadableSlot, 0);
  if (!m_bUsed) return;
  g_MainFont.DrawText(lpDest, x, y, SaveSummaryText(*this).c_str(), 0);
}

void DrawSaveSlotList(DD_SURFACE* lpDest, int x, int y, VECTOR_CLASS<cSaveFileInfo>* lpInfos, int nFirst, int nRows) {
  g_MainFont.DrawWindow(lpDest, x, y, SAVE_LIST_WIDTH, (nRows + 1) * 16);
  DDFillRect(lpDest, x, y + 15, SAVE_LIST_WIDTH, 1, kSaveListLine);
  g_MainFont.DrawText(lpDest, x, y, g_System.m_vMessage[SAVE_LIST_CAPTION].c_str(), 0);
  for (int r = 0; r < nRows; ++r) {
    int yRow = y + 16 * (r + 1);
    if (r != nRows - 1) DDFillRect(lpDest, x, yRow + 15, SAVE_LIST_WIDTH, 1, kSaveListLine);
    if (nFirst + r >= lpInfos->Size()) break;
    g_MainFont.Printf(lpDest, x + 16, yRow, "%d", nFirst + r + 1);
    (*lpInfos)[nFirst + r].DrawSummary(lpDest, x + 64, yRow);
  }
}
