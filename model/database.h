// The database container: the nine media and rule tables, one list file each in
// "data\database" (version word, row count, rows). No file holds a whole
// cDatabase; its field list serves clear, copy and compare.
//
// LoadAll reads the tables in declaration order and stops at the first file that
// fails, naming it in the load-error box. Help.dat is read only when Bgm.dat, read
// just before it, has version 212 or later. SaveAll writes the nine files as one
// group: all of them are replaced, or none is.
//
// The database sheet's Apply writes sixteen files of "data\database" as one group:
// the nine tables, the class, ally, enemy, terrain and skill lists, the system record
// and the world map. They are the project's one FILE_SET (ProjectTableSet): the files
// a group of the tables may write, and those the settle at each program's start
// covers.
#pragma once
#include <windows.h>

#include "model/container.h"
#include "model/dbtables.h"
#include "model/replace.h"

// Tables in declaration (and load) order.
enum {
  DB_COMPATITYPE,
  DB_PARTYVAL,
  DB_CHARAANIM,
  DB_EFFECTANIM,
  DB_PICTURE,
  DB_BACK,
  DB_SOUND,
  DB_BGM,
  DB_HELP,
  DB_TABLE_COUNT,
};

class cDatabase : public cSerial {
 public:
  VECTOR_CLASS<cCompatiType> m_CompatiTypes;
  VECTOR_CLASS<cPtVal> m_PartyVals;
  VECTOR_CLASS<cCharaAnimPat> m_CharaAnims;
  VECTOR_CLASS<cEffectAnimPat> m_EffectAnims;
  VECTOR_CLASS<cEdPicture> m_Pictures;
  VECTOR_CLASS<cEdBack> m_Backs;
  VECTOR_CLASS<cEdSound> m_Sounds;
  VECTOR_CLASS<cEdBgm> m_Bgms;
  VECTOR_CLASS<cEdHelp> m_Helps;

  cDatabase();
  void InitDefault();  // two default rows in each table, one help topic
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;

  int LoadAll();  // 1 when read; 0 at the first table that fails (after its load-error box)
  // Without a group: 1 when all nine files were written (as a group of
  // ProjectTableSet); 0 when any was not, and
  // then every file keeps its old bytes. With a group the files join it and are put
  // in place by its Commit; the result then tells whether all reached their
  // temporaries.
  int SaveAll(DATA_FILE_GROUP* lpGroup = nullptr);

  // File of a table (DB_...), relative to the project folder.
  static const char* TablePath(int nTable);

 private:
  int LoadCompatiTypes();
};

// The sixteen files of the Apply, in the order it writes them.
const FILE_SET& ProjectTableSet();
// Writes each file of ProjectTableSet from the program's tables into the group: 1
// when every one reached its temporary.
int SaveProjectTables(DATA_FILE_GROUP* lpGroup);

// Resets every skill's class restriction that is not a row of g_ClassList to 0.
void NormalizeAllSkills();
