#include "game/scenes/optionscene.h"

cOption g_Option;

int cOption::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cOption> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cOption::m_bMusic);
  f.Int(&cOption::m_nSeVolume);
  return f.Result();
}
