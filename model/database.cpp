#include "model/database.h"

#include "model/globals.h"

namespace {

const char* TableFile(int nTable);

template <class T, VECTOR_CLASS<T> cDatabase::*lpTable>
int SaveTableOf(cDatabase* lpDb, int nTable, DATA_FILE_GROUP* lpGroup) {
  return SaveVectorFile(&(lpDb->*lpTable), TableFile(nTable), lpGroup);
}

// Each table's writer, in table order.
int (*const kTableSavers[DB_TABLE_COUNT])(cDatabase*, int, DATA_FILE_GROUP*) = {
    &SaveTableOf<cCompatiType, &cDatabase::m_CompatiTypes>, &SaveTableOf<cPtVal, &cDatabase::m_PartyVals>,
    &SaveTableOf<cCharaAnimPat, &cDatabase::m_CharaAnims>,  &SaveTableOf<cEffectAnimPat, &cDatabase::m_EffectAnims>,
    &SaveTableOf<cEdPicture, &cDatabase::m_Pictures>,       &SaveTableOf<cEdBack, &cDatabase::m_Backs>,
    &SaveTableOf<cEdSound, &cDatabase::m_Sounds>,           &SaveTableOf<cEdBgm, &cDatabase::m_Bgms>,
    &SaveTableOf<cEdHelp, &cDatabase::m_Helps>,
};

template <int nTable>
int SaveDatabaseTable(DATA_FILE_GROUP* lpGroup) {
  return kTableSavers[nTable](&g_Database, nTable, lpGroup);
}

template <class T, VECTOR_CLASS<T>* lpList, int nPath>
int SaveList(DATA_FILE_GROUP* lpGroup) {
  return SaveVectorFile(lpList, g_ProjectPaths[nPath], lpGroup);
}

template <class T, T* lpRecord, int nPath>
int SaveRecord(DATA_FILE_GROUP* lpGroup) {
  return lpRecord->SaveToFile(g_ProjectPaths[nPath], lpGroup);
}

struct GROUP_FILE {
  int nPath;  // PP_...
  int (*lpfnSave)(DATA_FILE_GROUP* lpGroup);
};

// The files the Apply writes as one group, in its order: the one list of them. The
// nine tables come first, in table order.
const GROUP_FILE kGroupFiles[] = {
    {PP_COMPATITYPE, &SaveDatabaseTable<DB_COMPATITYPE>},
    {PP_PARTYVAL, &SaveDatabaseTable<DB_PARTYVAL>},
    {PP_CHARAANIM, &SaveDatabaseTable<DB_CHARAANIM>},
    {PP_EFFECTANIM, &SaveDatabaseTable<DB_EFFECTANIM>},
    {PP_PICTURE, &SaveDatabaseTable<DB_PICTURE>},
    {PP_BACK, &SaveDatabaseTable<DB_BACK>},
    {PP_SOUND, &SaveDatabaseTable<DB_SOUND>},
    {PP_BGM, &SaveDatabaseTable<DB_BGM>},
    {PP_HELP, &SaveDatabaseTable<DB_HELP>},
    {PP_CLASS, &SaveList<cClass, &g_ClassList, PP_CLASS>},
    {PP_FRIEND, &SaveList<cFriend, &g_FriendList, PP_FRIEND>},
    {PP_ENEMY, &SaveList<cEnemy, &g_EnemyList, PP_ENEMY>},
    {PP_LAND, &SaveList<cLand, &g_LandList, PP_LAND>},
    {PP_SKILL, &SaveList<cSkillList, &g_SkillLists, PP_SKILL>},
    {PP_SYSTEM, &SaveRecord<cSystem, &g_System, PP_SYSTEM>},
    {PP_WORLDMAP, &SaveRecord<cWorldMap, &g_WorldMap, PP_WORLDMAP>},
};

const char* TableFile(int nTable) { return g_ProjectPaths[kGroupFiles[nTable].nPath]; }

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
// read; a file that then fails to load gives the old rows back. The file is read
// once, as LoadVectorFile reads a list: the rows of an older file over the table's.
int cDatabase::LoadCompatiTypes() {
  const char* lpPath = TableFile(DB_COMPATITYPE);
  VECTOR_CLASS<cCompatiType> old, read;
  int bResized = 0, bRead = 0;
  HANDLE h = OpenDataFile(lpPath);
  if (h != INVALID_HANDLE_VALUE) {
    bRead = ReadGuarded(h, [&] {
      unsigned n = ReadRecordCount(h, &SmallestStoredSizeOf<cCompatiType>, UINT_MAX);
      if (DataFileDamaged(h)) return;
      old = m_CompatiTypes;
      m_CompatiTypes.Resize((int)n);
      bResized = 1;
      if (g_FileVersion < g_CurVersion) read = m_CompatiTypes;
      for (cCompatiType& row : read)
        if (!DataFileDamaged(h)) row.cCompatiType::Load(h);
      AppendReadRecords(&read, n, h);
    });
    CloseDataFile(h);
  }
  if (bRead) {
    m_CompatiTypes.m_v.swap(read.m_v);
    return 1;
  }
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
    DATA_FILE_GROUP group(ProjectTableSet());
    return SaveAll(&group) && group.Commit();
  }
  NormalizeAllSkills();
  // A file that cannot be written does not stop the others, so that all are named.
  int bAll = 1;
  for (int n = 0; n < DB_TABLE_COUNT; ++n)
    if (!kTableSavers[n](this, n, lpGroup)) bAll = 0;
  return bAll;
}

const FILE_SET& ProjectTableSet() {
  static const FILE_SET s_Set = [] {
    std::vector<std::string> paths;
    for (const GROUP_FILE& f : kGroupFiles) paths.push_back(g_ProjectPaths[f.nPath]);
    return FileSetOf(paths);
  }();
  return s_Set;
}

int SaveProjectTables(DATA_FILE_GROUP* lpGroup) {
  NormalizeAllSkills();
  int bAll = 1;
  for (const GROUP_FILE& f : kGroupFiles)
    if (!f.lpfnSave(lpGroup)) bAll = 0;
  return bAll;
}

void NormalizeAllSkills() {
  for (cSkillList& type : g_SkillLists)
    for (cSkill& skill : type.m_Skills) skill.NormalizeClass();
}
