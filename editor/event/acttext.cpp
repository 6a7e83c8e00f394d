#include "editor/event/acttext.h"

#include "base/util.h"
#include "model/globals.h"

const char kActTextMissing[] = "？？？";

namespace {

// Parameter i; 0 when the action has fewer.
int P(const cEventAct& a, int i) { return i < a.m_Params.Size() ? a.m_Params.At(i) : 0; }

// Row i of a label table (its last row is the end marker).
template <size_t N>
const char* Label(const std::string (&table)[N], int i) {
  return i >= 0 && (size_t)i + 1 < N ? table[i].c_str() : kActTextMissing;
}

// The name of record i of a table, guarded.
template <class T>
const char* NameAt(const VECTOR_CLASS<T>& v, int i) {
  return i >= 0 && i < v.Size() ? v.At(i).m_strName.c_str() : kActTextMissing;
}

const char* SkillTypeName(int nType) { return NameAt(g_SkillLists, nType); }

const char* SkillName(int nType, int nSkill) {
  if (nType < 0 || nType >= g_SkillLists.Size()) return kActTextMissing;
  return NameAt(g_SkillLists.At(nType).m_Skills, nSkill);
}

std::string Signed(int n) {
  std::string s;
  FormatInt(&s, n, 0, 0, 1);
  return s;
}

void FormatActMessage(std::string& t, const cEventAct& a) {
  if (P(a, 15))
    t += " : メッセージの消去";
  else
    AppendFormat(&t, " : %s", a.m_Texts.Size() > 0 ? a.m_Texts.At(0).c_str() : "");
}

void FormatActPicture(std::string& t, const cEventAct& a) {
  if (P(a, 3))
    t += " : ピクチャーの消去";
  else
    AppendFormat(&t, " : %s", NameAt(g_Database.m_Pictures, P(a, 0)));
}

void FormatActWait(std::string& t, const cEventAct& a) { AppendFormat(&t, " : %d", P(a, 0)); }

void FormatActMapCursor(std::string& t, const cEventAct& a) {
  AppendFormat(&t, " : %s", Label(g_CursorTargetNames, P(a, 0)));
}

void FormatActWarp(std::string& t, const cEventAct& a) { AppendFormat(&t, " : (%d,%d)", P(a, 1), P(a, 2)); }

void FormatActEnemyGroup(std::string& t, const cEventAct& a) {
  AppendFormat(&t, P(a, 1) == 1 ? " : グループ %d を ON" : " : グループ %d を OFF", P(a, 0));
}

void FormatActCopyEnemy(std::string& t, const cEventAct& a) { AppendFormat(&t, " : グループ %d", P(a, 0)); }

void FormatActPutFriend(std::string& t, const cEventAct& a) {
  AppendFormat(&t, " : %s", NameAt(g_FriendList, P(a, 0)));
  if (P(a, 2) == 0) AppendFormat(&t, " (%d,%d)", P(a, 3), P(a, 4));
}

void FormatActEventVal(std::string& t, const cEventAct& a) {
  AppendFormat(&t, " : イベント変数 %s %d", Label(g_AssignOpNames, P(a, 0)), P(a, 1));
}

void FormatActGVal(std::string& t, const cEventAct& a) {
  AppendFormat(&t, " : コモン変数「%s」%s %d", NameAt(g_GValList, P(a, 0)), Label(g_AssignOpNames, P(a, 1)), P(a, 2));
}

void FormatActMapChip(std::string& t, const cEventAct& a) {
  AppendFormat(&t, " : %s の %s を %s に変更", Label(g_ChipAreaNames, P(a, 0)),
               P(a, 1) == 0 ? "全て" : NameAt(g_LandList, P(a, 2)), NameAt(g_LandList, P(a, 3)));
}

void FormatActEventPic(std::string& t, const cEventAct& a) { AppendFormat(&t, " : %d 番に変更", P(a, 0)); }

void FormatActSound(std::string& t, const cEventAct& a) {
  AppendFormat(&t, " : %s", NameAt(g_Database.m_Sounds, P(a, 0)));
}

void FormatActBgm(std::string& t, const cEventAct& a) {
  AppendFormat(&t, " : %s のBGMを %s に変更", Label(g_BgmSceneNames, P(a, 0)), NameAt(g_Database.m_Bgms, P(a, 1)));
}

// One side of a status action: a status of the target, or a variable.
void AppendStatusItem(std::string& t, int nTarget, int nItem, const char* lpTail) {
  if (nTarget != 0) return;
  const char* lpItem = nItem >= 0 && nItem < 2 ? g_StatusItems[nItem].m_strName.c_str() : kActTextMissing;
  AppendFormat(&t, " %s の %s%s", Label(g_StatusTargetNames, nTarget), lpItem, lpTail);
}

void AppendVariable(std::string& t, int nKind, int nVar, const char* lpCommon, const char* lpEvent) {
  if (nKind == 0) {
    std::string strNumber;
    FormatZeroPadded(&strNumber, nVar, 3);
    AppendFormat(&t, lpCommon, strNumber.c_str(), NameAt(g_GValList, nVar));
  } else if (nKind == 1) {
    t += lpEvent;
  }
}

void FormatActStatus(std::string& t, const cEventAct& a) {
  t += "：";
  if (P(a, 0) == 0)
    AppendStatusItem(t, P(a, 3), P(a, 4), " を");
  else if (P(a, 0) == 1)
    AppendVariable(t, P(a, 1), P(a, 2), " 「%s %s」を", " イベント変数 を");
  AppendFormat(&t, " %s", Label(g_AssignOpNames, P(a, 5)));
  switch (P(a, 6)) {
    case 0: AppendFormat(&t, " %d", P(a, 7)); break;
    case 1: AppendFormat(&t, " %d～%d", P(a, 8), P(a, 9)); break;
    case 2: AppendStatusItem(t, P(a, 12), P(a, 13), ""); break;
    case 3: AppendVariable(t, P(a, 10), P(a, 11), " 「%s %s」", " イベント変数"); break;
  }
  if (P(a, 14)) t += "％";
}

void FormatActMoney(std::string& t, const cEventAct& a) { AppendFormat(&t, " : %s", Signed(P(a, 0)).c_str()); }

void FormatActLearnSkill(std::string& t, const cEventAct& a) {
  AppendFormat(&t, " : %s", SkillName(P(a, 0), P(a, 1)));
}

void FormatActStock(std::string& t, const cEventAct& a) {
  AppendFormat(&t, " : %s %s", SkillName(P(a, 0), P(a, 1)), Signed(P(a, 2)).c_str());
}

void FormatActShopSkill(std::string& t, const cEventAct& a) {
  AppendFormat(&t, " : %s", SkillName(P(a, 0), P(a, 1)));
  if (P(a, 2) == 0) AppendFormat(&t, " %s", Signed(P(a, 3)).c_str());
}

void FormatActRandomSkill(std::string& t, const cEventAct& a) {
  AppendFormat(&t, " : %s ランク %d～%d の %s 回数%d", SkillTypeName(P(a, 0)), P(a, 1), P(a, 2),
               Label(g_RandomSkillModeNames, P(a, 3)), P(a, 4));
}

void FormatActFriend(std::string& t, const cEventAct& a) {
  AppendFormat(&t, " : %s %s", NameAt(g_FriendList, P(a, 0)), Signed(P(a, 1)).c_str());
}

}  // namespace

const ACT_TEXT_FORMATTER g_ActTextFormatters[EACT_COUNT] = {
    nullptr,              FormatActMessage,   FormatActPicture,   FormatActWait,        FormatActMapCursor,
    FormatActWarp,        FormatActEnemyGroup, FormatActCopyEnemy, FormatActPutFriend,  nullptr,
    FormatActEventVal,    FormatActGVal,      FormatActMapChip,   FormatActEventPic,    FormatActSound,
    FormatActBgm,         FormatActStatus,    FormatActMoney,     FormatActLearnSkill,  FormatActStock,
    FormatActShopSkill,   FormatActRandomSkill, FormatActFriend,  FormatActFriend,      nullptr,
    nullptr,              nullptr,
};

void ActItemText(std::string& text, int nIndex, const cEventAct& act) {
  if (!IsActionKind(act.m_nKind)) {
    text = kActTextMissing;
    return;
  }
  FormatString(&text, "%s", g_ActionKindTable[act.m_nKind].m_strName.c_str());
  if (g_ActTextFormatters[act.m_nKind]) g_ActTextFormatters[act.m_nKind](text, act);
}
