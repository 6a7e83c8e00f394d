// The popup commands cut, copy, paste and delete of the events placed on a map,
// shared by the stage editor and the world-map editor. They act on the cell the
// popup menu opened over (the top of g_EditorCursor) and on the event found there
// when it opened.
#pragma once
#include "framework/ctrl_list.h"
#include "framework/cursor.h"

extern CURSOR_CLASS g_EditorCursor;

// OWNER stores undo points (SaveUndoPoint) and may prepare a pasted copy before
// it is placed (m_lpfnPrepare, with the cell; null: placed as it is). A cut or
// copied event also fills the clipboard of the event palette's list when one is
// open (m_lpPaletteList).
template <class OWNER, class MAP, class EVENT>
class MAP_EVENT_COMMANDS {
 public:
  typedef void (OWNER::*PREPARE)(EVENT* lpEvent, int x, int y);

  OWNER* m_lpOwner;
  MAP* m_lpMap;
  EVENT** m_lppHit;  // the event under the menu, or null
  int* m_lpbClipValid;
  EVENT* m_lpClip;
  int* m_lpbModified;
  PREPARE m_lpfnPrepare;
  CTRL_LIST_CLASS<EVENT>* m_lpPaletteList;

  // The clipboard counts as filled even when the menu opened over no event.
  void Cut() {
    *m_lpbClipValid = 1;
    if (!*m_lppHit) return;
    m_lpOwner->SaveUndoPoint();
    Keep(**m_lppHit);
    m_lpMap->RemoveEvent(*m_lppHit);
    *m_lppHit = nullptr;
    *m_lpbModified = 1;
  }
  void Copy() {
    *m_lpbClipValid = 1;
    if (*m_lppHit) Keep(**m_lppHit);
  }
  // The copy replaces whatever stood on the cell.
  void Paste() {
    if (!*m_lpbClipValid) return;
    m_lpOwner->SaveUndoPoint();
    EVENT copy(*m_lpClip);
    int x = g_EditorCursor.m_lpTop->m_nCol, y = g_EditorCursor.m_lpTop->m_nRow;
    if (m_lpfnPrepare) (m_lpOwner->*m_lpfnPrepare)(&copy, x, y);
    m_lpMap->PutEventAt(copy, x, y);
    *m_lpbModified = 1;
  }
  // Every event on the cell goes.
  void Delete() {
    if (!*m_lppHit) return;
    m_lpOwner->SaveUndoPoint();
    m_lpMap->RemoveEventsAt(g_EditorCursor.m_lpTop->m_nCol, g_EditorCursor.m_lpTop->m_nRow);
    *m_lppHit = nullptr;
    *m_lpbModified = 1;
  }

 private:
  void Keep(const EVENT& event) {
    *m_lpClip = event;
    if (m_lpPaletteList) m_lpPaletteList->SetClipboardItem(event);
  }
};
