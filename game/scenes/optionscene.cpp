#include "game/scenes/optionscene.h"

cOption g_Option;

int cOption::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cOption* o = OtherAs<cOption>(lpOther);
  int r = SerializeInt(nMode, &m_bMusic, o ? &o->m_bMusic : nullptr, hFile);
  return r & SerializeInt(nMode, &m_nSeVolume, o ? &o->m_nSeVolume : nullptr, hFile);
}
