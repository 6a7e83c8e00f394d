#include "model/database.h"

#include "model/globals.h"

namespace {

const char* const kTablePaths[DB_TABLE_COUNT] = {
    "data\\database\\CompatiType.dat", "data\\database\\PartyVal.dat", "data\\database\\CharaAnim.dat",
    "data\\database\\EffectAnim.dat",  "data\\database\\Picture.dat",  "data\\database\\Back.dat",
    "data\\database\\Sound.dat",       "data\\database\\Bgm.dat",      "data\\database\\Help.dat",
};

// Help topics exist in files from this version of the music file on.
const unsigned kHelpSinceVersion = 212;

template <class T>
int LoadTable(VECTOR_CLASS<T>* lpTable, int nTable) {
  if (LoadVectorFile(lpTable, kTablePaths[nTable])) return 1;
  ShowLoadError(kTablePaths[nTable]);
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
  cDatabase* o = OtherAs<cDatabase>(lpOther);
  return (nVersion < 99 || SerializeVector(nMode, &m_CompatiTypes, o ? &o->m_CompatiTypes : nullptr, hFile)) &&
         SerializeVector(nMode, &m_PartyVals, o ? &o->m_PartyVals : nullptr, hFile) &&
         SerializeVector(nMode, &m_CharaAnims, o ? &o->m_CharaAnims : nullptr, hFile) &&
         SerializeVector(nMode, &m_EffectAnims, o ? &o->m_EffectAnims : nullptr, hFile) &&
         SerializeVector(nMode, &m_Pictures, o ? &o->m_Pictures : nullptr, hFile) &&
         (nVersion < 66 || SerializeVector(nMode, &m_Backs, o ? &o->m_Backs : nullptr, hFile)) &&
         SerializeVector(nMode, &m_Sounds, o ? &o->m_Sounds : nullptr, hFile) &&
         SerializeVector(nMode, &m_Bgms, o ? &o->m_Bgms : nullptr, hFile) &&
         (nVersion < 211 || SerializeVector(nMode, &m_Helps, o ? &o->m_Helps : nullptr, hFile));
}

const char* cDatabase::TablePath(int nTable) {
  return (unsigned)nTable < (unsigned)DB_TABLE_COUNT ? kTablePaths[nTable] : "";
}

// Influence entries are checked against the row count of g_Database's table while
// their rows load, so that table takes the file's row count before the rows are
// read; a file that then fails to load gives the old rows back.
int cDatabase::LoadCompatiTypes() {
  const char* lpPath = kTablePaths[DB_COMPATITYPE];
  VECTOR_CLASS<cCompatiType> old(m_CompatiTypes);
  HANDLE h = OpenDataFile(lpPath);
  if (h != INVALID_HANDLE_VALUE) {
    unsigned n = ReadCount(h, 1);
    CloseDataFile(h);
    m_CompatiTypes.Resize((int)n);
  }
  if (LoadVectorFile(&m_CompatiTypes, lpPath)) return 1;
  m_CompatiTypes.m_v.swap(old.m_v);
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

int cDatabase::SaveAll() {
  NormalizeAllSkills();
  // A file that cannot be written does not stop the others.
  int bAll = 1;
  bAll &= SaveVectorFile(&m_CompatiTypes, kTablePaths[DB_COMPATITYPE]);
  bAll &= SaveVectorFile(&m_PartyVals, kTablePaths[DB_PARTYVAL]);
  bAll &= SaveVectorFile(&m_Pictures, kTablePaths[DB_PICTURE]);
  bAll &= SaveVectorFile(&m_Backs, kTablePaths[DB_BACK]);
  bAll &= SaveVectorFile(&m_CharaAnims, kTablePaths[DB_CHARAANIM]);
  bAll &= SaveVectorFile(&m_EffectAnims, kTablePaths[DB_EFFECTANIM]);
  bAll &= SaveVectorFile(&m_Sounds, kTablePaths[DB_SOUND]);
  bAll &= SaveVectorFile(&m_Bgms, kTablePaths[DB_BGM]);
  bAll &= SaveVectorFile(&m_Helps, kTablePaths[DB_HELP]);
  return bAll;
}

void NormalizeAllSkills() {
  for (cSkillList& type : g_SkillLists)
    for (cSkill& skill : type.m_Skills) skill.NormalizeClass();
}
