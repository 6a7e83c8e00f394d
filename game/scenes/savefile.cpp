#include "game/scenes/savefile.h"

#include "base/util.h"
#include "game/engine/font.h"
#include "game/map/charalogic.h"
#include "game/scenes/party.h"
#include "model/globals.h"

namespace {

enum { SAVE_LIST_WIDTH = 608, SAVE_LIST_CAPTION = 7 };
const DWORD kSaveListLine = 0xFFFAFAFA;

int DecimalDigits(int nValue) {
  int n = 1;
  for (long long v = nValue < 0 ? -(long long)nValue : nValue; v >= 10; v /= 10) ++n;
  return n;
}

// Reads a slot's party (and, with lpMembers, its members) into the given records;
// false when the file is missing, newer or damaged, holds more members than the
// party has slots, or cannot be held in memory. The party variables stay bound to
// lpParty.
bool ReadSaveFile(int nSlot, cParty* lpParty, VECTOR_CLASS<cFriend>* lpMembers) {
  std::string strPath;
  MakeSaveFilePath(&strPath, nSlot);
  HANDLE h = OpenDataFile(strPath.c_str());
  if (h == INVALID_HANDLE_VALUE) return false;
  g_bReadingSaveFile = 1;
  int bRead = ReadGuarded(h, [&] {
    lpParty->Load(h);
    if (lpMembers) LoadListRecords(lpMembers, h, MEMBER_SLOT_COUNT);
  });
  g_bReadingSaveFile = 0;
  CloseDataFile(h);
  return bRead != 0;
}

}  // namespace

void MakeSaveFilePath(std::string* lpOut, int nSlot) {
  std::string strNumber;
  FormatZeroPadded(&strNumber, nSlot + 1, 2);
  FormatString(lpOut, "%s%s.dat", g_SaveDataPrefix, strNumber.c_str());
}

bool SaveGame(int nSlot) {
  GetLocalTime(&g_Party.m_SaveTime);
  CreateDirectoryA(g_ProjectPaths[PP_USER_FOLDER], nullptr);
  std::string strPath;
  MakeSaveFilePath(&strPath, nSlot);
  HANDLE h;
  if (!CreateDataFile(&h, strPath.c_str())) return false;
  g_Party.Save(h);
  SaveListRecords(&g_Members, h);
  if (!CloseDataFile(h)) return false;
  if ((unsigned)nSlot < (unsigned)g_SaveSlotInfo.Size()) g_SaveSlotInfo[nSlot].SetFrom(g_Party);
  return true;
}

bool LoadGame(int nSlot) {
  cParty party;
  VECTOR_CLASS<cFriend> members;
  bool bLoaded = ReadSaveFile(nSlot, &party, &members);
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
  for (int k = 0; k < lpInfos->Size(); ++k) {
    cSaveFileInfo& info = (*lpInfos)[k];
    if (ReadSaveFile(k, &party, nullptr))
      info.SetFrom(party);
    else
      info.m_bUsed = 0;
  }
  BindPtVals(&g_Database.m_PartyVals, &g_Party.m_GVal);
}

void RemoveStaleTemporaries() {
  std::string strPath;
  for (int k = 0; k < SAVE_SLOT_COUNT; ++k) {
    MakeSaveFilePath(&strPath, k);
    DeleteFileA((strPath + ".tmp").c_str());
  }
  for (int nPath : {PP_OPTION, PP_WINDOW}) DeleteFileA((std::string(g_ProjectPaths[nPath]) + ".tmp").c_str());
}

void cSaveFileInfo::SetFrom(const cParty& party) {
  m_bUsed = 1;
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
