#include "framework/ctrl_num.h"

#include <cstring>

int DecimalPlaces(double dStep) {
  char buf[64];
  snprintf(buf, sizeof(buf), "%.10lf", dStep);
  int n = (int)strlen(buf);
  int nZeros = 0;
  while (nZeros < 10 && n - 1 - nZeros >= 0 && buf[n - 1 - nZeros] == '0') ++nZeros;
  if (nZeros == 10) return 0;
  int nIntDigits = CountDigits((int)dStep);
  int r = n - nZeros - nIntDigits - 1;
  return r < 0 ? 0 : r;
}

std::string MapFullWidthNumber(const char* lpText, int nLength) {
  static const char kWide[] = "０１２３４５６７８９－．";
  static const char kAscii[] = "0123456789-.";
  std::string out;
  for (int i = 0; i < nLength && lpText[i];) {
    if (i + 1 < nLength && IsDbcsPair(lpText + i)) {
      for (int k = 0; kAscii[k]; ++k)
        if (lpText[i] == kWide[2 * k] && lpText[i + 1] == kWide[2 * k + 1]) out += kAscii[k];
      i += 2;
    } else {
      ++i;
    }
  }
  return out;
}
