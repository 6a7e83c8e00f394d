#include "framework/namelist.h"

#include "base/util.h"

std::string MakeNameRow(const std::string& strName, int bNumbers, int nNumber, int nWidth) {
  if (!bNumbers) return strName;
  std::string strRow;
  FormatZeroPadded(&strRow, nNumber, nWidth);
  return strRow + " " + strName;
}
