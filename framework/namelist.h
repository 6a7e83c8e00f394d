// Item texts of combo boxes that choose a record of a table: one row per record,
// usually its zero-padded number, a blank and its name.
#pragma once
#include <string>

#include "base/container.h"

// The name a record shows in a name list.
template <class T>
const std::string& RecordName(const T& record) {
  return record.m_strName;
}

// Item text of a list line that shows the record's name.
template <class T>
void NameItemText(std::string& text, int nIndex, const T& record) {
  text = RecordName(record);
}

// One row: the name alone, or the number formatted to the width (never cut), a
// blank and the name.
std::string MakeNameRow(const std::string& strName, int bNumbers, int nNumber, int nWidth);

// Rows for records nFirst to the last; row 0 reads lpFirstText when given.
template <class T>
void MakeNameList(VECTOR_CLASS<std::string>* lpOut, const VECTOR_CLASS<T>* lpRecords, const char* lpFirstText,
                  int nFirst, int bNumbers, int nWidth, int nBase) {
  int nRecords = lpRecords->Size();
  if (nRecords < nFirst) {
    lpOut->Clear();
    return;
  }
  lpOut->Resize(nRecords - nFirst);
  for (int i = nFirst; i < nRecords; ++i) {
    if (i == nFirst && lpFirstText)
      lpOut->At(i - nFirst) = lpFirstText;
    else
      lpOut->At(i - nFirst) = MakeNameRow(RecordName(lpRecords->At(i)), bNumbers, i + nBase, nWidth);
  }
}

// Records 1 to the last, numbered from 001; record 0 gets no row.
template <class T>
void MakeNameList(VECTOR_CLASS<std::string>* lpOut, const VECTOR_CLASS<T>* lpRecords) {
  MakeNameList(lpOut, lpRecords, nullptr, 1, 1, 3, 0);
}
