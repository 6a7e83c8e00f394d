// The action palette dialog (template 218): orders, names, describes and
// deletes the named action groups; OK stores them in g_EventActionPalette and
// writes "data\EventActionPlt.dat".
#pragma once
#include "framework/ctrl_field.h"
#include "framework/ctrl_list.h"
#include "framework/edit_text.h"
#include "framework/window.h"
#include "model/event.h"

class DLG_EVENTACTPLT : public DLG_CLASS {
 public:
  int m_bSelectLast;
  VECTOR_CLASS<cEventActPlt>* m_lpSource;  // the event editor's working copy
  VECTOR_CLASS<cEventActPlt> m_Groups;
  cEventActPlt m_CurGroup;
  CTRL_LIST_CLASS<cEventActPlt> m_GroupList;
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;
  CTRL_VECTOR<CTRL_LABEL_CLASS> m_Label;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;

  DLG_EVENTACTPLT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, VECTOR_CLASS<cEventActPlt>* lpSource,
                  int bSelectLast);
  ~DLG_EVENTACTPLT() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  void UpdateSummary();
  static void GroupItemText(std::string& text, int nIndex, const cEventActPlt& group);

 private:
  void Move(int nStep);
};

// "内容： " and the names of the group's action kinds joined by " → ".
std::string ActPaletteSummary(const cEventActPlt& group);
