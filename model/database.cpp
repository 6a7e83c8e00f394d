#include "model/database.h"

#include "model/globals.h"

namespace {

// Project path of each table, in table order.
const int kTablePathIndex[DB_TABLE_COUNT] = {
    PP_COMPATITYPE, PP_PARTYVAL, PP_CHARAANIM, PP_EFFECTANIM, PP_PICTURE, PP_BACK, PP_SOUND, PP_BGM, PP_HELP,
};

const char* TableFile(int nTable) { return g_ProjectPaths[kTablePathIndex[nTable]]; }

// Help topics exist in files from this version of the music file on.
const unsigned kHelpSinceVersion = 212;

template <class T>
int LoadTable(VECTOR_CLASS<T>* lpTable, int nTable) {
  if (LoadVectorFile(lpTable, TableFile(nTable))) return 1;
  ShowLoadError(TableFile(nTable));
  return 0;
}

}  // namespace

cDatabase::cDatabase() { InitDefault(); }

void cDatabase::InitDefault() {
  Clear();
  m_CompatiTypes.Resize(2);
  m_PartyVals.Resize(2);
  m_CharaAnims.Resize(2);
  m_EffectAnims.Resize(2);
  m_Pictures.Resize(2);
  m_Backs.Resize(2);
  m_Sounds.Resize(2);
  m_Bgms.Resize(2);
  m_Helps.Resize(1);
}

int cDatabase::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cDatabase> f(nMode, this, lpOther, hFile, nVersion);
  f.Vector(&cDatabase::m_CompatiTypes, Since(99));
  f.Vector(&cDatabase::m_PartyVals);
  f.Vector(&cDatabase::m_CharaAnims);
  f.Vector(&cDatabase::m_EffectAnims);
  f.Vector(&cDatabase::m_Pictures);
  f.Vector(&cDatabase::m_Backs, Since(66));
  f.Vector(&cDatabase::m_Sounds);
  f.Vector(&cDatabase::m_Bgms);
  f.Vector(&cDatabase::m_Helps, Since(211));
  return f.Result();
}

const char* cDatabase::TablePath(int nTable) {
  return (unsigned)nTable < (unsigned)DB_TABLE_COUNT ? TableFile(nTable) : "";
}

// Influence entries are checked against the row count of g_Database's table while
// their rows load, so that table takes the file's row count before the rows are
// read; a file that then fails to load gives the old rows back.
int cDatabase::LoadCompatiTypes() {
  const char* lpPath = TableFile(DB_COMPATITYPE);
  VECTOR_CLASS<cCompatiType> old;
  int bResized = 0;
  HANDLE h = OpenDataFile(lpPath);
  if (h != INVALID_HANDLE_VALUE) {
    ReadGuarded(h, [&] {
      unsigned n = ReadRecordCount(h, &SmallestStoredSizeOf<cCompatiType>, UINT_MAX);
      if (DataFileDamaged(h)) return;
      old = m_CompatiTypes;
      m_CompatiTypes.Resize((int)n);
      bResized = 1;
    });
    CloseDataFile(h);
  }
  if (bResized && LoadVectorFile(&m_CompatiTypes, lpPath)) return 1;
  if (bResized) m_CompatiTypes.m_v.swap(old.m_v);
  ShowLoadError(lpPath);
  return 0;
}

int cDatabase::LoadAll() {
  if (!LoadCompatiTypes()) return 0;
  if (!LoadTable(&m_PartyVals, DB_PARTYVAL)) return 0;
  if (!LoadTable(&m_CharaAnims, DB_CHARAANIM)) return 0;
  if (!LoadTable(&m_EffectAnims, DB_EFFECTANIM)) return 0;
  if (!LoadTable(&m_Pictures, DB_PICTURE)) return 0;
  if (!LoadTable(&m_Backs, DB_BACK)) return 0;
  if (!LoadTable(&m_Sounds, DB_SOUND)) return 0;
  if (!LoadTable(&m_Bgms, DB_BGM)) return 0;
  // g_FileVersion is still the version of Bgm.dat here.
  if (g_FileVersion >= kHelpSinceVersion && !LoadTable(&m_Helps, DB_HELP)) return 0;
  NormalizeAllSkills();
  return 1;
}

int cDatabase::SaveAll(DATA_FILE_GROUP* lpGroup) {
  if (!lpGroup) {
    DATA_FILE_GROUP group;
    return SaveAll(&group) && group.Commit();
  }
  NormalizeAllSkills();
  // A file that cannot be written does not stop the others, so that all are named.
  int bAll = 1;
  auto Save = [&](auto* lpTable, int nTable) {
    if (!SaveVectorFile(lpTable, TableFile(nTable), lpGroup)) bAll = 0;
  };
  Save(&m_CompatiTypes, DB_COMPATITYPE);
  Save(&m_PartyVals, DB_PARTYVAL);
  Save(&m_Pictures, DB_PICTURE);
  Save(&m_Backs, DB_BACK);
  Save(&m_CharaAnims, DB_CHARAANIM);
  Save(&m_EffectAnims, DB_EFFECTANIM);
  Save(&m_Sounds, DB_SOUND);
  Save(&m_Bgms, DB_BGM);
  Save(&m_Helps, DB_HELP);
  return bAll;
}

void NormalizeAllSkills() {
  for (cSkillList& type : g_SkillLists)
    for (cSkill& skill : type.m_Skills) skill.NormalizeClass();
}
