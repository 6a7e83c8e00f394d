#include "editor/database/skillcsv.h"

#include <windows.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/log.h"
#include "base/path.h"
#include "base/util.h"
#include "editor/database/dblabels.h"
#include "framework/shell.h"
#include "model/globals.h"
#include "model/serial.h"
#include "model/staletemp.h"

VECTOR_CLASS<cCsvColumn> g_SkillCsvColumns;
HINSTANCE (*g_lpfnShowCsvFile)(const char* lpPath, HWND hOwner) = &ShowInExplorer;

namespace {

const char kFullSpace[] = "\x81\x40";  // "　"

template <auto M>
void* FieldOf(cSkill& skill) {
  return &(skill.*M);
}
template <int I>
void* SubA(cSkill& skill) {
  return &skill.m_SubEffectA[I];
}
template <int I>
void* SubB(cSkill& skill) {
  return &skill.m_SubEffectB[I];
}

int FieldSize(int nType) {
  static const int kSizes[] = {(int)sizeof(std::string), 4, 2, 1, 1, 4, 8, 4, 0};
  return nType >= 0 && nType <= CSVVALUETYPE_MEMO ? kSizes[nType] : 0;
}

// A text cell: quoted, with its quotes doubled, when it holds "," or a quote.
std::string QuoteText(const std::string& str) {
  if (str.find_first_of(",\"") == std::string::npos) return str;
  std::string out = "\"";
  for (char c : str) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

std::string CellOf(const cCsvColumn& column, cSkill& skill) {
  std::string str;
  void* p = column.m_Field ? column.m_Field(skill) : nullptr;
  if (!p) return str;
  switch (column.m_nType) {
    case CSVVALUETYPE_STRING: return QuoteText(*static_cast<std::string*>(p));
    case CSVVALUETYPE_INT:
    case CSVVALUETYPE_LONG: return FormatString(&str, "%d", *static_cast<int*>(p));
    case CSVVALUETYPE_SHORT: return FormatString(&str, "%d", *static_cast<short*>(p));
    case CSVVALUETYPE_CHAR: return FormatString(&str, "%d", *static_cast<signed char*>(p));
    case CSVVALUETYPE_UCHAR: return FormatString(&str, "%u", *static_cast<unsigned char*>(p));
    case CSVVALUETYPE_DOUBLE: return FormatString(&str, "%.*lf", column.m_nDecimals, *static_cast<double*>(p));
    case CSVVALUETYPE_FLOAT: return FormatString(&str, "%.*f", column.m_nDecimals, *static_cast<float*>(p));
  }
  return str;
}

bool LineEnd(char c) { return c == '\r' || c == '\n'; }

// Stores a cell into the member of the column, within its limits (one message
// per value that had to be cut or moved into the range).
void StoreCell(const cCsvColumn& column, cSkill* lpSkill, std::string strCell) {
  void* p = column.m_Field ? column.m_Field(*lpSkill) : nullptr;
  if (!p) return;
  const char* lpSkillName = lpSkill->m_strName.c_str();
  const char* lpColumn = column.m_strName.c_str();
  std::string strText;
  if (column.m_nType == CSVVALUETYPE_STRING) {
    // A lead byte without its trail byte at the end is no character: the text ends
    // at the last whole one.
    size_t nLast = 0;
    for (size_t i = 0; i < strCell.size(); i += IsDbcsPair(strCell.c_str() + i) ? 2 : 1) nLast = i;
    if (!strCell.empty() && nLast + 1 == strCell.size() && IsDBCSLeadByteEx(932, (BYTE)strCell[nLast]))
      strCell.resize(nLast);
    if (CountTextChars(strCell.c_str()) > column.m_nMaxChars) {
      strCell = MbSubstr(strCell, 0, column.m_nMaxChars);
      ShowMessageBoxActive(FormatString(&strText, "「%s」の「%s」の文字数がオーバーしています。値は「%s」になります。",
                                        lpSkillName, lpColumn, strCell.c_str())
                               .c_str(),
                           nullptr, MB_OK);
    }
    *static_cast<std::string*>(p) = strCell;
    return;
  }
  if (column.m_nType == CSVVALUETYPE_MEMO) return;
  NormalizeFullWidthNumber(&strCell);
  if (column.m_nType == CSVVALUETYPE_DOUBLE || column.m_nType == CSVVALUETYPE_FLOAT) {
    double d = strtod(strCell.c_str(), nullptr);
    double dMin = column.m_dMin, dMax = column.m_dMax;
    if (column.m_nType == CSVVALUETYPE_FLOAT) {
      d = (float)d;
      dMin = (float)dMin;
      dMax = (float)dMax;
    }
    if (std::isnan(d) || d < dMin || d > dMax) {
      d = std::isnan(d) || d < dMin ? dMin : dMax;
      ShowMessageBoxActive(
          FormatString(&strText, "「%s」の「%s」が定められた範囲にありません。値は「%lf」になります。", lpSkillName,
                       lpColumn, d)
              .c_str(),
          nullptr, MB_OK);
    }
    if (column.m_nType == CSVVALUETYPE_DOUBLE)
      *static_cast<double*>(p) = d;
    else
      *static_cast<float*>(p) = (float)d;
    return;
  }
  // strtoll saturates, so a number past the int range is out of range, never wrapped.
  long long n = strtoll(strCell.c_str(), nullptr, 10);
  long long nMin = (long long)column.m_dMin, nMax = (long long)column.m_dMax;
  if (n < nMin || n > nMax) {
    n = n < nMin ? nMin : nMax;
    const char* lpFormat = column.m_nType == CSVVALUETYPE_UCHAR
                               ? "「%s」の「%s」が定められた範囲にありません。値は「%u」になります。"
                               : "「%s」の「%s」が定められた範囲にありません。値は「%d」になります。";
    ShowMessageBoxActive(FormatString(&strText, lpFormat, lpSkillName, lpColumn, (int)n).c_str(), nullptr, MB_OK);
  }
  switch (column.m_nType) {
    case CSVVALUETYPE_SHORT: *static_cast<short*>(p) = (short)n; break;
    case CSVVALUETYPE_CHAR: *static_cast<signed char*>(p) = (signed char)n; break;
    case CSVVALUETYPE_UCHAR: *static_cast<unsigned char*>(p) = (unsigned char)n; break;
    default: *static_cast<int*>(p) = (int)n;
  }
}

}  // namespace

cCsvColumn::cCsvColumn(const char* lpName, const char* lpHint, FIELD field, int nMaxChars)
    : m_strName(lpName), m_strHint(lpHint), m_nType(CSVVALUETYPE_STRING), m_nMaxChars(nMaxChars), m_Field(field) {
  FormatString(&m_strRange, "%d文字まで", nMaxChars);
  m_nFieldSize = FieldSize(m_nType);
}

cCsvColumn::cCsvColumn(const char* lpName, const char* lpHint, FIELD field, int nType, double dMin, double dMax,
                       int nDecimals)
    : m_strName(lpName), m_strHint(lpHint), m_nType(nType), m_dMin(dMin), m_dMax(dMax), m_nDecimals(nDecimals),
      m_Field(field) {
  if (nType == CSVVALUETYPE_STRING || nType == CSVVALUETYPE_MEMO) {
    ECSP("%s", "不正な指定：CSVVALUETYPE_STRING || CSVVALUETYPE_MEMO");
    return;
  }
  if (nType == CSVVALUETYPE_DOUBLE || nType == CSVVALUETYPE_FLOAT) {
    std::string strFormat;
    FormatString(&strFormat, "%%.%dlf～%%.%dlf", nDecimals, nDecimals);
    FormatString(&m_strRange, strFormat.c_str(), dMin, dMax);
  } else {
    FormatString(&m_strRange, "%d～%d", (int)dMin, (int)dMax);
  }
  m_nFieldSize = FieldSize(nType);
}

cCsvColumn::cCsvColumn(const char* lpName, const char* lpHint) : m_strName(lpName), m_strHint(lpHint) {}

void BuildSkillCsvColumns(VECTOR_CLASS<cCsvColumn>* lpColumns) {
  const int I = CSVVALUETYPE_INT, D = CSVVALUETYPE_DOUBLE;
  const cCsvColumn kColumns[] = {
      {"スキル名_d", "", &FieldOf<&cSkill::m_strName>, 8},
      {"説明_d", "", &FieldOf<&cSkill::m_strHelp>, 38},
      {"値段_d", "0なら売却不可", &FieldOf<&cSkill::m_nPrice>, I, 0, 999999, 1},
      {"最大所持数_d", "", &FieldOf<&cSkill::m_nStockMax>, I, 0, 99, 1},
      {"消費SP_d", "", &FieldOf<&cSkill::m_nSpCost>, I, 0, 999, 1},
      {"回数制限_d", "", &FieldOf<&cSkill::m_nUseLimit>, I, 0, 99, 1},
      {"必要センス_d", "", &FieldOf<&cSkill::m_nReqSense>, I, 0, 99, 1},
      {"習得確率(%)_d", "", &FieldOf<&cSkill::m_nLearnRate>, I, 0, 100, 1},
      {"センスによる習得確率の補正（＋センス×N）_d", "", &FieldOf<&cSkill::m_dLearnRateSense>, D, 0.0, 100.0, 1},
      {"習得LV（最小）_d", "", &FieldOf<&cSkill::m_nLearnLvMin>, I, 0, 100, 1},
      {"習得LV（最大）_d", "", &FieldOf<&cSkill::m_nLearnLvMax>, I, 0, 100, 1},
      {"センスによる習得LVの補正（－センス×N）_d", "", &FieldOf<&cSkill::m_dLearnLvSense>, D, 0.0, 100.0, 1},
      {"ソート番号_d", "店用", &FieldOf<&cSkill::m_dSortNo>, D, 0.0, 999.99, 2},
      {"ランク（最小）_d", "", &FieldOf<&cSkill::m_nRankMin>, I, 0, 999, 1},
      {"ランク（最大）_d", "", &FieldOf<&cSkill::m_nRankMax>, I, 0, 999, 1},
      {"レアリティ_d", "", &FieldOf<&cSkill::m_nRarity>, I, 0, 100, 1},
      {"属性値_d", "防具タイプのみ有効", &FieldOf<&cSkill::m_nElementValue>, I, -999, 999, 1},
      {"命中率(%)_d", "", &FieldOf<&cSkill::m_nHitRate>, I, 0, 999, 1},
      {"効果値_d", "", &FieldOf<&cSkill::m_nEffectValue>, I, -999999, 999999, 1},
      {"ダメージ修正(%)_d", "", &FieldOf<&cSkill::m_nDamageRate>, I, 0, 999, 1},
      {"必殺率(%)_d", "", &FieldOf<&cSkill::m_nCritRate>, I, 0, 999, 1},
      {"A-HP_d", "ここから「サブ効果A」枠。スキルの対象への追加効果（武器防具タイプなら自分）", &SubA<0>, I, -999999, 999999, 1},
      {"A-SP_d", "", &SubA<1>, I, -999999, 999999, 1},
      {"A-攻撃_d", "", &SubA<2>, I, -999999, 999999, 1},
      {"A-守備_d", "", &SubA<3>, I, -999999, 999999, 1},
      {"A-魔力_d", "", &SubA<4>, I, -999999, 999999, 1},
      {"A-抵抗_d", "", &SubA<5>, I, -999999, 999999, 1},
      {"A-技能_d", "", &SubA<6>, I, -999999, 999999, 1},
      {"A-反応_d", "", &SubA<7>, I, -999999, 999999, 1},
      {"A-敏捷_d", "", &SubA<8>, I, -999999, 999999, 1},
      {"B-HP_d", "ここから「サブ効果B」枠。オート戦闘で「装備」時のみ上昇", &SubB<0>, I, -999999, 999999, 1},
      {"B-SP_d", "", &SubB<1>, I, -999999, 999999, 1},
      {"B-攻撃_d", "", &SubB<2>, I, -999999, 999999, 1},
      {"B-守備_d", "", &SubB<3>, I, -999999, 999999, 1},
      {"B-魔力_d", "", &SubB<4>, I, -999999, 999999, 1},
      {"B-抵抗_d", "", &SubB<5>, I, -999999, 999999, 1},
      {"B-技能_d", "", &SubB<6>, I, -999999, 999999, 1},
      {"B-反応_d", "", &SubB<7>, I, -999999, 999999, 1},
      {"B-敏捷_d", "", &SubB<8>, I, -999999, 999999, 1},
      {"拡大率(%)_d", "", &FieldOf<&cSkill::m_nZoom>, I, 1, 900, 1},
      {"透明度_d", "255で完全に不透明", &FieldOf<&cSkill::m_byAlpha>, CSVVALUETYPE_UCHAR, 0, 255, 1},
      {"Memo", "ただのメモ欄。ゲームにもエディターにも表示されない。"},
  };
  for (const cCsvColumn& c : kColumns) lpColumns->PushBack(c);
}

std::string SkillCsvPath(int nType) {
  std::string str;
  return g_ProjectPaths[PP_SKILL_CSV_PREFIX] + FormatString(&str, "%02d.csv", nType + 1);
}

std::string SkillCsvLabel(int nType) {
  std::string str;
  return g_CsvKindNames[3] + FormatString(&str, "%02d", nType + 1);
}

int BuildSkillCsvRows(CSV_ROWS* lpRows, const VECTOR_CLASS<cSkill>& skills, const VECTOR_CLASS<cCsvColumn>& columns,
                      const std::string& strLabel) {
  auto row = [lpRows](const std::string& strFirst) {
    lpRows->PushBack(VECTOR_CLASS<std::string>());
    VECTOR_CLASS<std::string>& r = lpRows->At(lpRows->Size() - 1);
    r.PushBack(strFirst);
    return &r;
  };
  for (const char* lpCell : {"テキストエディタではなくExcelで編集してください。",
                             "※データ行より上（設定値以外）は原則編集禁止。データが読み込めなくなる可能性があります。", "",
                             "データタイプ"})
    row(lpCell);
  row(strLabel);
  row("");
  std::string cCsvColumn::*const kHeaders[] = {&cCsvColumn::m_strHint, &cCsvColumn::m_strRange, &cCsvColumn::m_strName};
  const char* const kFirst[] = {"ヒント→", "制限→", "No."};
  for (int h = 0; h < 3; ++h) {
    VECTOR_CLASS<std::string>* lpRow = row(kFirst[h]);
    for (const cCsvColumn& c : columns) lpRow->PushBack(c.*kHeaders[h]);
  }
  for (int i = 1; i < skills.Size(); ++i) {
    cSkill skill = skills.At(i);
    std::string strNumber;
    VECTOR_CLASS<std::string>* lpRow = row(FormatString(&strNumber, "%d", i));
    for (const cCsvColumn& c : columns) lpRow->PushBack(CellOf(c, skill));
  }
  return 1;
}

int WriteCsvFile(const char* lpPath, const CSV_ROWS& rows) {
  std::string strAll;
  for (const VECTOR_CLASS<std::string>& r : rows) {
    for (int i = 0; i < r.Size(); ++i) {
      if (i) strAll += ",";
      strAll += r.At(i);
    }
    strAll += "\r\n";
  }
  // A new file only, never what stands at the name; one not written whole is no
  // export and goes through the handle that wrote it.
  HANDLE h;
  if (!FileCreateNew(&h, lpPath)) return 0;
  DWORD dwWritten = 0;
  bool bOk = WriteFile(h, strAll.data(), (DWORD)strAll.size(), &dwWritten, nullptr) && dwWritten == strAll.size() &&
             FlushFileBuffers(h);
  if (!bOk) {
    RemoveOpened(h);
    return 0;
  }
  return CloseHandle(h) ? 1 : 0;
}

int ReadCsvFile(const char* lpPath, CSV_ROWS* lpRows) {
  HANDLE h = CreateFileA(lpPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  std::string strAll;
  char buf[4096];
  DWORD dwRead = 0;
  while (ReadFile(h, buf, sizeof(buf), &dwRead, nullptr) && dwRead > 0) strAll.append(buf, dwRead);
  CloseHandle(h);
  // Lines end with LF (a CR before it belongs to the line end); a NUL ends the
  // text, as it would end a line read as text.
  strAll.resize(strlen(strAll.c_str()));
  size_t nStart = 0;
  while (nStart < strAll.size()) {
    size_t nEnd = strAll.find('\n', nStart);
    nEnd = nEnd == std::string::npos ? strAll.size() : nEnd + 1;
    std::string strLine = strAll.substr(nStart, nEnd - nStart);
    nStart = nEnd;
    lpRows->PushBack(VECTOR_CLASS<std::string>());
    VECTOR_CLASS<std::string>& row = lpRows->At(lpRows->Size() - 1);
    for (const char* p = strLine.c_str(); *p;) {
      std::string strCell;
      p = NextCsvCell(p, &strCell, strLine.size() + 1);
      TrimCell(&strCell);
      row.PushBack(strCell);
    }
  }
  return 1;
}

const char* NextCsvCell(const char* lpText, std::string* lpCell, size_t nCapacity) {
  lpCell->clear();
  const char* p = lpText;
  auto put = [&](char c) {
    if (lpCell->size() + 1 < nCapacity) *lpCell += c;
  };
  if (*p == '"') {
    for (++p; *p && !LineEnd(*p); ++p) {
      if (*p != '"') {
        put(*p);
      } else if (p[1] == '"') {
        put('"');
        ++p;
      } else {
        ++p;
        break;
      }
    }
  }
  for (; *p && *p != ',' && !LineEnd(*p); ++p) put(*p);
  if (*p == '\r' && p[1] == '\n') ++p;
  return *p ? p + 1 : p;
}

void TrimCell(std::string* lpCell) {
  size_t nFront = 0;
  for (;;) {
    if (lpCell->compare(nFront, 1, " ") == 0)
      nFront += 1;
    else if (lpCell->compare(nFront, 2, kFullSpace) == 0)
      nFront += 2;
    else
      break;
  }
  lpCell->erase(0, nFront);
  // From the back, character by character: the start of every character first.
  std::vector<size_t> starts;
  for (size_t i = 0; i < lpCell->size(); i += IsDbcsPair(lpCell->c_str() + i) ? 2 : 1) starts.push_back(i);
  size_t nEnd = lpCell->size();
  while (!starts.empty()) {
    size_t nLast = starts.back();
    bool bBlank = nEnd - nLast == 2 ? lpCell->compare(nLast, 2, kFullSpace) == 0 : (*lpCell)[nLast] == ' ';
    if (!bBlank) break;
    nEnd = nLast;
    starts.pop_back();
  }
  lpCell->resize(nEnd);
}

void NormalizeFullWidthNumber(std::string* lpCell) {
  std::string out;
  for (const char* p = lpCell->c_str(); *p;) {
    if (!IsDbcsPair(p)) {
      out += *p++;
      continue;
    }
    unsigned char a = (unsigned char)p[0], b = (unsigned char)p[1];
    if (a == 0x82 && b >= 0x4F && b <= 0x58)
      out += (char)('0' + (b - 0x4F));
    else if (a == 0x81 && b == 0x7C)
      out += '-';
    else if (a == 0x81 && b == 0x44)
      out += '.';
    else
      out.append(p, 2);
    p += 2;
  }
  *lpCell = out;
}

std::string MbSubstr(const std::string& strText, int nFirst, int nCount) {
  if (nFirst < 0) {
    nCount += nFirst;
    nFirst = 0;
  }
  std::string out;
  int nChar = 0;
  for (const char* p = strText.c_str(); *p && nCount > 0; ++nChar) {
    int nLen = IsDbcsPair(p) ? 2 : 1;
    if (nChar >= nFirst) {
      out.append(p, nLen);
      --nCount;
    }
    p += nLen;
  }
  return out;
}

int ImportSkillCsv(VECTOR_CLASS<cSkill>* lpSkills, const CSV_ROWS& rows, const VECTOR_CLASS<cCsvColumn>& columns,
                   const std::string& strLabel) {
  int nSkills = lpSkills->Size() - 1;
  bool bLabel = false;
  for (int r = 0; r + 1 < rows.Size() && !bLabel; ++r)
    for (int c = 0; c < rows.At(r).Size() && !bLabel; ++c)
      bLabel = rows.At(r).At(c) == "データタイプ" && c < rows.At(r + 1).Size() && rows.At(r + 1).At(c) == strLabel;
  if (!bLabel) {
    ErrorBoxF("%s", "不正なファイルです。データタイプのセルが不正です。");
    return 0;
  }
  int nHeader = -1;
  for (int r = 0; r < rows.Size() && nHeader < 0; ++r)
    for (const std::string& cell : rows.At(r))
      if (cell == "No.") {
        nHeader = r;
        break;
      }
  if (nHeader < 0) {
    ErrorBoxF("%s", "不正なファイルです。「No.」セルがありません。");
    return 0;
  }
  int nData = rows.Size() - nHeader - 1;
  for (int k = 1; k <= nData; ++k) {
    const VECTOR_CLASS<std::string>& row = rows.At(nHeader + k);
    if (row.Size() < 1 || strtoll(row.At(0).c_str(), nullptr, 10) != k) {
      ErrorBoxF("%s", "不正なファイルです。「No.」列が1列目にないかデータ番号が昇順（1～X）に並んでいない可能性があります。");
      return 0;
    }
  }
  if (nData != nSkills) {
    ErrorBoxF("不正なファイルです。データ数が一致しません。（csvファイルのデータ %d個 ≠ ゲームのデータ %d個）", nData,
              nSkills);
    return 0;
  }
  const VECTOR_CLASS<std::string>& header = rows.At(nHeader);
  for (int c = 0; c < header.Size(); ++c) {
    const cCsvColumn* lpColumn = nullptr;
    for (const cCsvColumn& col : columns)
      if (col.m_strName == header.At(c)) {
        lpColumn = &col;
        break;
      }
    if (!lpColumn) continue;
    for (int k = 1; k <= nSkills; ++k) {
      const VECTOR_CLASS<std::string>& row = rows.At(nHeader + k);
      if (c >= row.Size()) break;
      StoreCell(*lpColumn, &lpSkills->At(k), row.At(c));
    }
  }
  return 1;
}

namespace {

const char kAskApply[] = "このコマンドを実行するには現在の設定（データベース全体）を保存する必要があります。\n\n保存しますか？";

// The two questions of a command, lpfnApply between them; false after a No, when
// "中止しました。" has been shown.
bool AskTwice(HWND hOwner, const char* lpCaption, const std::function<void()>& lpfnApply,
              const std::function<std::string()>& lpfnSecond) {
  if (ShowMessageBox(hOwner, kAskApply, lpCaption, MB_YESNO) == IDYES) {
    lpfnApply();
    if (ShowMessageBox(hOwner, lpfnSecond().c_str(), lpCaption, MB_YESNO) == IDYES) return true;
  }
  ShowMessageBox(hOwner, "中止しました。", lpCaption, MB_OK);
  return false;
}

}  // namespace

int ExportSkillCsvCommand(HWND hOwner, int nType, const std::function<void()>& lpfnApply, const cSkillList& type) {
  std::string strPath = SkillCsvPath(nType), strText;
  if (!AskTwice(hOwner, "CSVファイルの保存", lpfnApply, [&] {
        return FormatString(&strText,
                            "%sデータをCSV形式のファイル「%s」（相対パス）に保存します。\n\n※CSV形式のファイルはExcelで編集して"
                            "ください。\n\n「%s」に保存しますか？",
                            type.m_strName.c_str(), strPath.c_str(), strPath.c_str());
      }))
    return 0;
  if (EntryAt(strPath.c_str())) {
    ErrorBoxF("保存に失敗しました。\n「%s」は既に存在します。\n新しいCSVファイルを保存するために既存ファイルを削除するかファイル名を"
              "変更してから、再度このコマンドを実行して下さい。",
              strPath.c_str());
    g_lpfnShowCsvFile(strPath.c_str(), hOwner);
    return 0;
  }
  CSV_ROWS rows;
  BuildSkillCsvRows(&rows, type.m_Skills, g_SkillCsvColumns, SkillCsvLabel(nType));
  if (!WriteCsvFile(strPath.c_str(), rows)) {
    ErrorBoxF("「%s」の保存に失敗しました。\nExcelなどで使用中の可能性があります。", strPath.c_str());
    g_lpfnShowCsvFile(strPath.c_str(), hOwner);
    return 0;
  }
  ShowMessageBoxActive("保存完了！", strPath.c_str(), MB_OK);
  g_lpfnShowCsvFile(strPath.c_str(), hOwner);
  return 1;
}

int ImportSkillCsvCommand(HWND hOwner, int nType, const std::function<void()>& lpfnApply, const std::string& strName,
                          VECTOR_CLASS<cSkill>* lpSkills) {
  std::string strPath = SkillCsvPath(nType), strText;
  if (!AskTwice(hOwner, "CSVファイルの読込", lpfnApply, [&] {
        return FormatString(&strText,
                            "CSV形式のファイル「%s」（相対パス）から%sデータを読み込んで更新します。\n\n※CSV形式のファイルはExcel"
                            "で編集してください。\n※現在（読み込む前）のデータ数とCSVファイルのデータ数が一致しないと読み込み"
                            "に失敗します。\n\n「%s」を読み込みますか？",
                            strPath.c_str(), strName.c_str(), strPath.c_str());
      }))
    return 0;
  CSV_ROWS rows;
  if (!ReadCsvFile(strPath.c_str(), &rows)) {
    ErrorBoxF("「%s」の読み込みに失敗しました。\nファイルが存在しない、またはExcelなどで使用中の可能性があります。",
              strPath.c_str());
    return 0;
  }
  VECTOR_CLASS<cSkill> backup = *lpSkills;
  if (!ImportSkillCsv(lpSkills, rows, g_SkillCsvColumns, SkillCsvLabel(nType))) {
    *lpSkills = backup;
    return 0;
  }
  ShowMessageBoxActive(
      "読み込み完了！\n念のため設定値に問題がないか確認してください。\n問題があった場合、「キャンセル」ボタンを押すことで読み込"
      "む前の設定に戻せます。",
      strPath.c_str(), MB_OK);
  g_lpfnShowCsvFile(strPath.c_str(), hOwner);
  return 1;
}
