// The list control over a vector of records, in a dialog from its real template:
// numbering, selection and the current item, editing commands from keys, menus
// and direct calls, and the refusals at the minimum and maximum counts.
#include <algorithm>

#include "framework/ctrl_list.h"
#include "model/skill.h"
#include "resources/editor/listcmd_rc.h"
#include "tests/framework/ctrltest_rc.h"
#include "tests/framework/wndtest.h"
#include "tests/guikit/ctrldrive.h"

namespace {

struct ITEM {
  std::string m_strName;
  int m_nValue = 0;
  void InitDefault() {
    m_strName = "(new)";
    m_nValue = -1;
  }
  bool operator==(const ITEM& o) const { return m_strName == o.m_strName && m_nValue == o.m_nValue; }
};

void ItemText(std::string& text, int nIndex, const ITEM& item) { text = item.m_strName; }
void ItemText(std::string& text, int nIndex, const cSkillList& type) { text = type.m_strName; }

VECTOR_CLASS<ITEM> MakeItems(const std::vector<std::string>& names) {
  VECTOR_CLASS<ITEM> v;
  for (size_t i = 0; i < names.size(); ++i) v.PushBack(ITEM{names[i], (int)i});
  return v;
}

std::vector<std::string> Names(const VECTOR_CLASS<ITEM>& v) {
  std::vector<std::string> out;
  for (const ITEM& it : v) out.push_back(it.m_strName);
  return out;
}

std::vector<int> Selected(HWND hList) {
  std::vector<int> out;
  int n = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; ++i)
    if (SendMessageA(hList, LB_GETSEL, i, 0) > 0) out.push_back(i);
  return out;
}

const std::string kAppend(64, '-');

// The id is in one of the list's command tables.
template <class T>
bool Routes(const CTRL_LIST_CLASS<T>& list, WORD nId) {
  for (int i = 0; i < LIST_CMD_COUNT; ++i)
    if (nId && (list.m_KeyCmd[i] == nId || list.m_MenuCmd[i] == nId)) return true;
  return false;
}

// Dialog with a multi-selection list (921) and a single-selection list (922) over
// record fields; the lists route their editing commands, as the database pages do.
template <class T>
class DLG_LISTS : public wndtest::CLOSING_DLG {
 public:
  CTRL_LIST_CLASS<T> m_Multi;
  CTRL_LIST_CLASS<T> m_Single;
  CTRL_LIST_INIT<T> m_MultiInit{};
  CTRL_LIST_INIT<T> m_SingleInit{};
  VECTOR_CLASS<T> m_vMultiWork, m_vSingleWork;
  T m_MultiItem, m_SingleItem;
  std::vector<BOOL> m_vResults;  // result of every command a list handled

  DLG_LISTS(VECTOR_CLASS<T>* lpMulti, VECTOR_CLASS<T>* lpSingle)
      : CLOSING_DLG(IDD_CTRLTEST_LISTS, nullptr, 1, &g_WndManager) {
    SetClassProc<DLG_LISTS>();
    m_MultiInit = {IDC_CTRLTEST_MULTI, 1, 1, lpMulti, &m_vMultiWork, &m_MultiItem, 1, 1, 5, 0, 1, 0, ItemText};
    m_SingleInit = {IDC_CTRLTEST_SINGLE, 1, 0, lpSingle, &m_vSingleWork, &m_SingleItem, 0, 0, 5, 0, 1, 0, ItemText};
    // Every list sends its key commands whatever has the focus: one set per list.
    m_Single.SetCommandSet(&g_ListCmdSetC);
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    m_Multi.Attach(this, &m_MultiInit);
    m_CtrlList.PushBack(&m_Multi);
    m_Single.Attach(this, &m_SingleInit);
    m_CtrlList.PushBack(&m_Single);
    DataToCtrlAll();
    RedrawList();
    m_bInit = 1;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnCommand(wParam, lParam);
    if (HIWORD(wParam) == LBN_SELCHANGE) {
      if (LOWORD(wParam) == IDC_CTRLTEST_MULTI) m_Multi.ReadSelection();
      if (LOWORD(wParam) == IDC_CTRLTEST_SINGLE) m_Single.ReadSelection();
    }
    for (CTRL_LIST_CLASS<T>* lpList : {&m_Multi, &m_Single}) {
      if (HIWORD(wParam)) break;
      BOOL b = lpList->OnCommand(wParam);
      if (!b) b = lpList->OnEditMenuCommand(wParam);
      if (b || (GetFocus() == lpList->m_hWnd && Routes(*lpList, LOWORD(wParam)))) m_vResults.push_back(b);
    }
    if (LOWORD(wParam) == IDC_CTRLTEST_LIST_OK) {
      CtrlToDataAll();
      End(1);
    }
    RedrawList();
  }
};
typedef DLG_LISTS<ITEM> DLG_LISTTEST;

// A type as a parameter type that takes no part in deducing it.
template <class T>
struct Plain {
  typedef T type;
};

class CtrlListTest : public wndtest::MainWindowTest {
 protected:
  void TearDown() override {
    g_CtrlDown = 0;
    MainWindowTest::TearDown();
  }

  // Opens the dialog over the two fields; the driver gets the dialog and its lists.
  template <class T>
  INT_PTR Run(VECTOR_CLASS<T>* lpMulti, VECTOR_CLASS<T>* lpSingle,
              const std::function<void(typename Plain<DLG_LISTS<T>>::type*)>& lpfnSetup,
              const std::function<void(HWND, typename Plain<DLG_LISTS<T>>::type*)>& lpfnDriver) {
    DLG_LISTS<T> dlg(lpMulti, lpSingle);
    if (lpfnSetup) lpfnSetup(&dlg);
    return guikit::RunModal([&] { return dlg.DoModal(0); },
                            [&](HWND hDlg) {
                              wndtest::Activate(hDlg);
                              lpfnDriver(hDlg, &dlg);
                              if (IsWindow(hDlg)) guikit::Click(hDlg, IDC_CTRLTEST_LIST_OK);
                            });
  }

  // A mouse click on a line; bCtrl adds it to a multi-selection.
  static void ClickLine(HWND hList, int nLine, bool bCtrl = false) {
    RECT rc;
    SendMessageA(hList, LB_GETITEMRECT, nLine, (LPARAM)&rc);
    LPARAM pt = MAKELPARAM(rc.left + 5, (rc.top + rc.bottom) / 2);
    WPARAM keys = MK_LBUTTON | (bCtrl ? MK_CONTROL : 0);
    SendMessageA(hList, WM_LBUTTONDOWN, keys, pt);
    SendMessageA(hList, WM_LBUTTONUP, bCtrl ? MK_CONTROL : 0, pt);
    guikit::Pump();
  }

  // A key as the modal dialog receives it from the keyboard hook.
  static void Key(HWND hDlg, HWND hList, WPARAM uKey, bool bCtrl) {
    SetFocus(hList);
    g_CtrlDown = bCtrl ? 1 : 0;
    SendMessageA(hDlg, WM_KEYDOWN, uKey, 0);
    g_CtrlDown = 0;
    guikit::Pump();
  }

  static void Command(HWND hDlg, HWND hList, WORD nId) {
    SetFocus(hList);
    SendMessageA(hDlg, WM_COMMAND, nId, 0);
    guikit::Pump();
  }
};

TEST_F(CtrlListTest, LinesAreNumberedToTheDigitsOfTheHighestNumber) {
  struct Case {
    int nCount;
    int nOffset;
    const char* lpFirst;
    const char* lpLast;
  } cases[] = {
      {9, 0, "1 e0", "9 e8"},
      {10, 0, "01 e0", "10 e9"},
      {10, 1, "1 e1", "9 e9"},  // element 0 is never shown
      {0, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    VECTOR_CLASS<ITEM> field, single;
    for (int i = 0; i < c.nCount; ++i) field.PushBack(ITEM{"e" + std::to_string(i), i});
    std::vector<std::string> lines;
    Run(&field, &single, [&](DLG_LISTTEST* d) { d->m_MultiInit.m_nDataOffset = c.nOffset; },
        [&](HWND hDlg, DLG_LISTTEST*) { lines = ctrldrive::ListLines(GetDlgItem(hDlg, IDC_CTRLTEST_MULTI)); });
    ASSERT_EQ((size_t)(c.nCount - c.nOffset + 1), lines.size());
    EXPECT_EQ(kAppend, lines.back()) << "the append line carries no number";
    if (c.lpFirst) {
      EXPECT_EQ(c.lpFirst, lines.front());
      EXPECT_EQ(c.lpLast, lines[lines.size() - 2]);
    }
  }
}

TEST_F(CtrlListTest, SelectionKeepsTheCurrentItemInStep) {
  VECTOR_CLASS<ITEM> multi = MakeItems({"a", "b", "c", "d"});
  VECTOR_CLASS<ITEM> single = MakeItems({"x", "y"});
  Run(&multi, &single, nullptr, [&](HWND hDlg, DLG_LISTTEST* d) {
    HWND hMulti = GetDlgItem(hDlg, IDC_CTRLTEST_MULTI), hSingle = GetDlgItem(hDlg, IDC_CTRLTEST_SINGLE);
    EXPECT_EQ("a", d->m_MultiItem.m_strName) << "line 0 is current after opening";
    EXPECT_EQ(std::vector<int>{0}, Selected(hMulti));
    ClickLine(hMulti, 2);
    EXPECT_EQ("c", d->m_MultiItem.m_strName);
    EXPECT_EQ(2, d->m_Multi.GetCurSel());
    EXPECT_EQ(2, d->m_Multi.GetDataPos());
    ClickLine(hMulti, 3, true);
    EXPECT_EQ((std::vector<int>{2, 3}), Selected(hMulti));
    EXPECT_EQ("d", d->m_MultiItem.m_strName);
    ClickLine(hMulti, 3, true);  // unmarking the caret line: the first marked line becomes current
    EXPECT_EQ(2, d->m_Multi.m_nCurLine);
    EXPECT_EQ("c", d->m_MultiItem.m_strName);
    ClickLine(hMulti, 4);  // the append line
    EXPECT_EQ(-1, d->m_Multi.GetDataPos());
    EXPECT_EQ("", d->m_MultiItem.m_strName) << "the blank element";
    ClickLine(hSingle, 1);
    EXPECT_EQ("y", d->m_SingleItem.m_strName);
    EXPECT_EQ(1, d->m_Single.GetCurSel());
    EXPECT_EQ("a", multi[0].m_strName) << "the field is untouched until OK";
  });
}

TEST_F(CtrlListTest, EditingFromKeysAndMenusWritesTheFieldOnOk) {
  VECTOR_CLASS<ITEM> multi = MakeItems({"a", "b", "c"});
  VECTOR_CLASS<ITEM> single;
  guikit::MessageBoxRecorder boxes;
  Run(&multi, &single, [](DLG_LISTTEST* d) { d->m_Multi.SetCommandSet(&g_ListCmdSetB); },
      [&](HWND hDlg, DLG_LISTTEST* d) {
        HWND hList = GetDlgItem(hDlg, IDC_CTRLTEST_MULTI);
        ClickLine(hList, 0);
        ClickLine(hList, 1, true);
        Key(hDlg, hList, 'C', true);
        EXPECT_EQ((std::vector<std::string>{"a", "b"}), Names(d->m_Multi.m_Clip));
        Key(hDlg, hList, 'V', false);  // no Ctrl: nothing
        EXPECT_EQ(3, d->m_vMultiWork.Size());
        ClickLine(hList, 3);  // the append line: paste appends
        Key(hDlg, hList, 'V', true);
        EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "a", "b"}), Names(d->m_vMultiWork));
        EXPECT_EQ("a", d->m_MultiItem.m_strName) << "the first pasted element is loaded";
        ClickLine(hList, 1);
        Key(hDlg, hList, 'X', true);
        EXPECT_EQ((std::vector<std::string>{"a", "c", "a", "b"}), Names(d->m_vMultiWork));
        EXPECT_EQ("c", d->m_MultiItem.m_strName) << "the element that moved up";
        Command(hDlg, hList, IDM_LIST_INSERT);
        EXPECT_EQ((std::vector<std::string>{"a", "", "c", "a", "b"}), Names(d->m_vMultiWork));
        EXPECT_EQ(std::vector<std::string>({"1 a", "2 ", "3 c", "4 a", "5 b", kAppend}), ctrldrive::ListLines(hList));
        Command(hDlg, hList, IDM_LIST_DELETE);
        EXPECT_EQ((std::vector<std::string>{"a", "c", "a", "b"}), Names(d->m_vMultiWork));
        Command(hDlg, hList, IDM_LIST_CLEAR);  // not in set B's menu: nothing happens
        EXPECT_EQ((std::vector<std::string>{"a", "c", "a", "b"}), Names(d->m_vMultiWork));
        EXPECT_EQ("b", multi[1].m_strName) << "nothing stored before OK";
      });
  EXPECT_EQ((std::vector<std::string>{"a", "c", "a", "b"}), Names(multi));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(CtrlListTest, DefaultKeyTableSendsBothCommandsOfCtrlI) {
  VECTOR_CLASS<ITEM> multi = MakeItems({"a", "b"});
  VECTOR_CLASS<ITEM> single;
  Run(&multi, &single, nullptr, [&](HWND hDlg, DLG_LISTTEST* d) {
    HWND hList = GetDlgItem(hDlg, IDC_CTRLTEST_MULTI);
    ClickLine(hList, 0);
    Key(hDlg, hList, 'I', true);  // add at the end, then insert at the new current line
    EXPECT_EQ((std::vector<std::string>{"a", "b", "", ""}), Names(d->m_vMultiWork));
    EXPECT_EQ(2, d->m_Multi.m_nCurLine);
  });
}

TEST_F(CtrlListTest, RefusedDeleteAtTheMinimumChangesNothing) {
  // The default key table has clear and delete on the Delete key.
  struct Case {
    std::vector<std::string> names;
    int nMin;
    std::vector<int> clicks;
    std::vector<std::string> after;
    BOOL bResult;
  } cases[] = {
      {{"a"}, 1, {0}, {"a"}, FALSE},
      {{"a", "b"}, 2, {0, 1}, {"a", "b"}, FALSE},
      {{"a", "b", "c"}, 1, {0, 1, 2}, {"c"}, TRUE},  // stops at the minimum; the rest stays intact
      {{"a", "b", "c"}, 1, {1}, {"a", "c"}, TRUE},
  };
  for (const Case& c : cases) {
    VECTOR_CLASS<ITEM> multi;
    for (const std::string& s : c.names) multi.PushBack(ITEM{s, 7});
    VECTOR_CLASS<ITEM> single;
    guikit::MessageBoxRecorder boxes;
    std::vector<std::string> after;
    std::vector<BOOL> results;
    int nValue = 0;
    Run(&multi, &single, [&](DLG_LISTTEST* d) { d->m_MultiInit.m_nMinCount = c.nMin; },
        [&](HWND hDlg, DLG_LISTTEST* d) {
          HWND hList = GetDlgItem(hDlg, IDC_CTRLTEST_MULTI);
          for (size_t i = 0; i < c.clicks.size(); ++i) ClickLine(hList, c.clicks[i], i > 0);
          d->m_vResults.clear();
          Key(hDlg, hList, VK_DELETE, false);
          after = Names(d->m_vMultiWork);
          results = d->m_vResults;
          nValue = d->m_vMultiWork[0].m_nValue;
        });
    EXPECT_EQ(c.after, after);
    EXPECT_EQ(std::vector<BOOL>{c.bResult}, results) << "only the delete command is sent";
    EXPECT_EQ(7, nValue) << "no element was cleared";
    EXPECT_TRUE(boxes.Boxes().empty()) << "a refusal shows no message";
  }
}

TEST_F(CtrlListTest, MaximumCountRefusesAddInsertAndPaste) {
  VECTOR_CLASS<ITEM> multi = MakeItems({"a", "b", "c"});
  VECTOR_CLASS<ITEM> single;
  guikit::MessageBoxRecorder boxes;
  Run(&multi, &single, [](DLG_LISTTEST* d) { d->m_MultiInit.m_nMaxCount = 4; },
      [&](HWND hDlg, DLG_LISTTEST* d) {
        CTRL_LIST_CLASS<ITEM>& list = d->m_Multi;
        HWND hList = GetDlgItem(hDlg, IDC_CTRLTEST_MULTI);
        ClickLine(hList, 0);
        ClickLine(hList, 1, true);
        EXPECT_TRUE(list.Copy());
        EXPECT_FALSE(list.Paste(list.m_Clip)) << "3 + 2 would pass the maximum of 4";
        EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Names(d->m_vMultiWork));
        ClickLine(hList, 0);
        EXPECT_TRUE(list.Copy());
        EXPECT_TRUE(list.Paste(list.m_Clip));
        EXPECT_EQ((std::vector<std::string>{"a", "a", "b", "c"}), Names(d->m_vMultiWork));
        EXPECT_FALSE(list.Paste(list.m_Clip));
        EXPECT_FALSE(list.Add());
        EXPECT_FALSE(list.Insert());
        VECTOR_CLASS<ITEM> empty;
        EXPECT_FALSE(list.Paste(empty)) << "a full list refuses even an empty paste";
        EXPECT_EQ((std::vector<std::string>{"a", "a", "b", "c"}), Names(d->m_vMultiWork));
      });
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(CtrlListTest, HiddenLeadingElementIsNeverTouched) {
  VECTOR_CLASS<ITEM> multi = MakeItems({"zero", "a", "b"});
  VECTOR_CLASS<ITEM> single;
  Run(&multi, &single, [](DLG_LISTTEST* d) { d->m_MultiInit.m_nDataOffset = 1; },
      [&](HWND hDlg, DLG_LISTTEST* d) {
        CTRL_LIST_CLASS<ITEM>& list = d->m_Multi;
        HWND hList = GetDlgItem(hDlg, IDC_CTRLTEST_MULTI);
        ClickLine(hList, 0);
        EXPECT_EQ(1, list.GetDataPos());
        EXPECT_TRUE(list.Cut());
        EXPECT_EQ((std::vector<std::string>{"zero", "b"}), Names(d->m_vMultiWork));
        ClickLine(hList, 0);
        EXPECT_TRUE(list.Paste(list.m_Clip));  // before element 1
        EXPECT_EQ((std::vector<std::string>{"zero", "a", "b"}), Names(d->m_vMultiWork));
        ClickLine(hList, 0);
        ClickLine(hList, 1, true);
        EXPECT_TRUE(list.Clear());
        EXPECT_EQ((std::vector<std::string>{"zero", "(new)", "(new)"}), Names(d->m_vMultiWork));
        ClickLine(hList, 2);  // the append line
        EXPECT_TRUE(list.Clear()) << "clear on the append line changes nothing";
        EXPECT_EQ(-1, list.GetDataPos());
        EXPECT_EQ((std::vector<std::string>{"1 (new)", "2 (new)", kAppend}), ctrldrive::ListLines(hList));
      });
  EXPECT_EQ("zero", multi[0].m_strName);
}

// The skill-type list as the skill-type page attaches it (numbered, 1 to 16 types,
// command set A). Clearing a type empties every field and list of it and then
// normalises it: it does not become a new type.
TEST_F(CtrlListTest, ClearingASkillTypeEmptiesItRatherThanMakingANewOne) {
  cSkillList fresh;
  struct Case {
    const char* lpName;
    std::vector<int> clicks;  // lines clicked, the later ones with Ctrl
    std::function<void(HWND, HWND)> clear;
    std::vector<std::string> lines;
  } cases[] = {
      {"Delete key", {1}, [](HWND hDlg, HWND hList) { Key(hDlg, hList, VK_DELETE, false); },
       {"1 剣", "2 ", "3 盾", kAppend}},
      {"menu, two types", {0, 2}, [](HWND hDlg, HWND hList) { Command(hDlg, hList, 40081); },
       {"1 ", "2 魔法", "3 ", kAppend}},
  };
  for (const Case& c : cases) {
    VECTOR_CLASS<cSkillList> types, none;
    for (const char* lpName : {"剣", "魔法", "盾"}) {
      cSkillList t;
      t.m_strName = lpName;
      t.m_Categs.PushBack(cCateg());
      t.m_Skills[1].m_nCategory = 1;
      types.PushBack(t);
    }
    std::vector<std::string> lines;
    cSkillList current;
    Run(&types, &none,
        [](DLG_LISTS<cSkillList>* d) {
          d->m_MultiInit.m_nMaxCount = 16;
          d->m_Multi.SetCommandSet(&g_ListCmdSetA);
        },
        [&](HWND hDlg, DLG_LISTS<cSkillList>* d) {
          HWND hList = GetDlgItem(hDlg, IDC_CTRLTEST_MULTI);
          for (size_t i = 0; i < c.clicks.size(); ++i) ClickLine(hList, c.clicks[i], i > 0);
          c.clear(hDlg, hList);
          lines = ctrldrive::ListLines(hList);
          current = d->m_MultiItem;
        });
    EXPECT_EQ(c.lines, lines) << c.lpName;
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(std::string(c.lpName) + ", type " + std::to_string(i));
      cSkillList& t = types[i];
      if (std::find(c.clicks.begin(), c.clicks.end(), i) == c.clicks.end()) {
        EXPECT_EQ(2, t.m_Categs.Size()) << "untouched";
        continue;
      }
      EXPECT_EQ("", t.m_strName);
      EXPECT_EQ(0, t.m_Categs.Size());
      EXPECT_EQ(0, t.m_Skills.Size()) << "not even the placeholder";
      EXPECT_EQ(0, t.m_Slots.Size());
      EXPECT_EQ(0, t.m_SceneFlags.Size());
      EXPECT_EQ(0, t.m_MenuCmds.Size() + t.m_LearnCmds.Size() + t.m_SellCmds.Size() + t.m_ForgetCmds.Size());
      EXPECT_EQ(0, t.m_nSlotType);
      EXPECT_EQ(0, t.m_nFreeSlotCount);
      EXPECT_EQ(0, t.m_bReserve + t.m_nReserveCount + t.m_bMultiSame + t.m_nTradeVar + t.m_bConfirmLearn);
      EXPECT_EQ("", t.m_strSenseLabel);
      EXPECT_FALSE(t.IsEqual(&fresh)) << "a cleared type is not a new one";
      EXPECT_TRUE(current.IsEqual(&t)) << "the current line shows the cleared type";
    }
  }
}

TEST_F(CtrlListTest, SingleSelectionDeleteMovesToTheElementAbove) {
  VECTOR_CLASS<ITEM> multi = MakeItems({"m"});
  VECTOR_CLASS<ITEM> single = MakeItems({"x", "y"});
  Run(&multi, &single, nullptr, [&](HWND hDlg, DLG_LISTTEST* d) {
    CTRL_LIST_CLASS<ITEM>& list = d->m_Single;
    HWND hList = GetDlgItem(hDlg, IDC_CTRLTEST_SINGLE);
    ClickLine(hList, 1);
    EXPECT_TRUE(list.Delete(-1, FALSE));
    EXPECT_EQ(0, list.GetCurSel());
    EXPECT_EQ("x", d->m_SingleItem.m_strName);
    EXPECT_TRUE(list.Delete(-1, FALSE));  // the only element, minimum 0
    EXPECT_EQ(0, d->m_vSingleWork.Size());
    EXPECT_EQ(std::vector<std::string>{kAppend}, ctrldrive::ListLines(hList));
    EXPECT_EQ("(new)", d->m_SingleItem.m_strName) << "the current item is reset";
    EXPECT_FALSE(list.Copy()) << "nothing to copy on the append line";
    EXPECT_TRUE(list.Insert());
    EXPECT_EQ(1, d->m_vSingleWork.Size());
  });
}

TEST_F(CtrlListTest, SetCountResizesWithinTheLimits) {
  VECTOR_CLASS<ITEM> multi = MakeItems({"zero", "a", "b", "c", "d", "e"});
  VECTOR_CLASS<ITEM> single;
  Run(&multi, &single, [](DLG_LISTTEST* d) { d->m_MultiInit.m_nDataOffset = 1; },
      [&](HWND hDlg, DLG_LISTTEST* d) {
        CTRL_LIST_CLASS<ITEM>& list = d->m_Multi;
        HWND hList = GetDlgItem(hDlg, IDC_CTRLTEST_MULTI);
        ClickLine(hList, 4);
        EXPECT_EQ("e", d->m_MultiItem.m_strName);
        EXPECT_EQ(0, list.SetCount(6)) << "above the maximum";
        EXPECT_EQ(0, list.SetCount(0)) << "below the minimum";
        EXPECT_EQ(6, d->m_vMultiWork.Size());
        EXPECT_EQ(1, list.SetCount(2));
        EXPECT_EQ((std::vector<std::string>{"zero", "a", "b"}), Names(d->m_vMultiWork));
        EXPECT_EQ(0, list.m_nCurLine);
        EXPECT_EQ("a", d->m_MultiItem.m_strName);
        EXPECT_EQ(1, list.SetCount(3));
        EXPECT_EQ(4, d->m_vMultiWork.Size());
        EXPECT_EQ(std::vector<std::string>({"1 a", "2 b", "3 ", kAppend}), ctrldrive::ListLines(hList));
      });
}

TEST_F(CtrlListTest, RightClickSelectsTheLineUnderThePointer) {
  VECTOR_CLASS<ITEM> multi;
  for (int i = 0; i < 12; ++i) multi.PushBack(ITEM{"e" + std::to_string(i), i});
  VECTOR_CLASS<ITEM> single;
  Run(&multi, &single, nullptr, [&](HWND hDlg, DLG_LISTTEST* d) {
    CTRL_LIST_CLASS<ITEM>& list = d->m_Multi;
    HWND hList = GetDlgItem(hDlg, IDC_CTRLTEST_MULTI);
    wndtest::Activate(hDlg);
    SendMessageA(hList, LB_SETITEMHEIGHT, 0, 20);  // lines taller than the usual 12 pixels
    int nVisible = 0;
    for (int nLine = 0; nLine < 13; ++nLine) {
      RECT rc;
      SendMessageA(hList, LB_GETITEMRECT, nLine, (LPARAM)&rc);
      RECT rcClient;
      GetClientRect(hList, &rcClient);
      if (rc.bottom > rcClient.bottom) break;
      POINT pt = {rc.left + 5, rc.bottom - 1};  // the lowest pixel row of the line
      ClientToScreen(hList, &pt);
      EXPECT_TRUE(list.SelectAtPoint(&pt)) << nLine;
      EXPECT_EQ(nLine, list.m_nCurLine);
      EXPECT_EQ(std::vector<int>{nLine}, Selected(hList));
      if (nLine < 12) { EXPECT_EQ(multi[nLine].m_strName, d->m_MultiItem.m_strName); }
      ++nVisible;
    }
    EXPECT_GT(nVisible, 5);
    ClickLine(hList, 1);
    ClickLine(hList, 2, true);
    RECT rc;
    SendMessageA(hList, LB_GETITEMRECT, 2, (LPARAM)&rc);
    POINT pt = {rc.left + 5, rc.top + 1};
    ClientToScreen(hList, &pt);
    EXPECT_TRUE(list.SelectAtPoint(&pt));
    EXPECT_EQ((std::vector<int>{1, 2}), Selected(hList)) << "a click inside the selection keeps it";
    RECT rcWnd;
    GetWindowRect(hList, &rcWnd);
    POINT outside = {rcWnd.right + 5, rcWnd.top + 5};
    EXPECT_FALSE(list.SelectAtPoint(&outside));
  });
}

TEST_F(CtrlListTest, DataToCtrlAfterTheFieldShrankSelectsTheLastElement) {
  VECTOR_CLASS<ITEM> multi = MakeItems({"zero", "a", "b", "c"});
  VECTOR_CLASS<ITEM> single = MakeItems({"x", "y", "z"});
  Run(&multi, &single, [](DLG_LISTTEST* d) { d->m_MultiInit.m_nDataOffset = 1; },
      [&](HWND hDlg, DLG_LISTTEST* d) {
        ClickLine(GetDlgItem(hDlg, IDC_CTRLTEST_MULTI), 2);
        ClickLine(GetDlgItem(hDlg, IDC_CTRLTEST_SINGLE), 2);
        multi = MakeItems({"zero", "A"});
        single = MakeItems({"X"});
        d->DataToCtrlAll();
        d->RedrawList();
        EXPECT_EQ(0, d->m_Multi.m_nCurLine);
        EXPECT_EQ("A", d->m_MultiItem.m_strName);
        EXPECT_EQ("X", d->m_SingleItem.m_strName);
        EXPECT_EQ(0, d->m_Single.GetCurSel());
      });
}

TEST(CountSelectedTest, CountsEveryNonzeroMark) {
  VECTOR_CLASS<int> marks;
  EXPECT_EQ(0u, CountSelected(marks));
  for (int v : {0, 1, 5, -1, 0}) marks.PushBack(v);
  EXPECT_EQ(3u, CountSelected(marks));
}

}  // namespace
