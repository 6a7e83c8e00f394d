// Controls bound to record fields: the base CTRL_CLASS and the typed control vectors.
//
// A control object is the binding between one dialog item and one field of a
// working record. A dialog keeps one CTRL_VECTOR per control class; each entry is
// the control followed by its binding record (C::INIT), filled by the dialog's
// constructor. DLG_CLASS::RegisterCtrls hands every record to its control's
// Create when the window opens and lists the control in the dialog, in order.
//
// Every control class provides:
//   typedef <binding record> INIT;
//   int Create(DLG_CLASS* lpOwner, const INIT* lpInit);
// and must stay harmless while it has no window and no field: FindCtrl answers an
// unknown id with such an unattached control.
#pragma once
#include <windows.h>

#include <string>

#include "base/container.h"
#include "base/log.h"
#include "framework/dib.h"

class DLG_CLASS;

// Type codes; the dialog routes notifications by them. Code 6 is not used.
enum {
  CTRL_TYPE_LABEL = 0,
  CTRL_TYPE_BUTTON = 1,
  CTRL_TYPE_EDITVAL = 2,
  CTRL_TYPE_EDITSTR = 3,
  CTRL_TYPE_PICTURE = 4,
  CTRL_TYPE_CHECK = 5,
  CTRL_TYPE_COMBO = 7,
  CTRL_TYPE_LIST = 8,
  CTRL_TYPE_SPIN = 9,
  CTRL_TYPE_SLIDER = 10,
  CTRL_TYPE_SCROLL = 11,
};

class CTRL_CLASS {
 public:
  HWND m_hWnd = nullptr;             // the dialog item
  WNDPROC m_lpfnOldProc = nullptr;   // procedure before a control class subclassed the item
  DLG_CLASS* m_lpOwner = nullptr;    // dialog that owns the item
  HWND m_hOwnerWnd = nullptr;        // its window; WM_COMMANDs of the control go there
  int m_nType;                       // type code
  WORD m_nId = 0;                    // dialog item id
  int m_nScreenX = 0, m_nScreenY = 0;  // top-left corner on the screen
  int m_nX = 0, m_nY = 0;            // top-left corner in the owner's client area
  int m_bBusy = 0;                   // set while the control changes its own item
  std::string m_strText;

  explicit CTRL_CLASS(int nType = CTRL_TYPE_LABEL) : m_nType(nType) {}
  CTRL_CLASS(const CTRL_CLASS&) = default;
  virtual ~CTRL_CLASS() {}

  virtual void Enable(BOOL bEnable);
  virtual void DataToCtrl() {}
  virtual void CtrlToData() {}
  virtual void OnChange() {}
  virtual int OnNotify(WPARAM wParam, LPARAM lParam) { return 0; }
  virtual int OnScroll(WPARAM wParam, LPARAM lParam) { return 0; }
  virtual void Reserved() {}
  virtual void Redraw() {}
  virtual void OnKillFocus() {}
  virtual void OnBeginRedraw() {}
  virtual void OnKey(WPARAM uKey, LPARAM lParam, int bCtrlDown) {}

  // Binds the control to the owner's item; a missing item leaves m_hWnd null.
  void Attach(DLG_CLASS* lpOwner, WORD nId);
  void UpdatePos();
  void SetSize(int nWidth, int nHeight);
  void SetPos(int nX, int nY);  // in the owner's client coordinates, size kept
  void Show(BOOL bShow);
  void RemoveStyle(DWORD dwBits);
  BOOL HitTest(const POINT* lpScreen);
  // Assignment between controls copies the window identity only (and the class's binding).
  void AssignWindow(const CTRL_CLASS& o);
  // 1 while the owner writes its controls (DLG_CLASS::DataToCtrlAll): CtrlToData must not read.
  int ReadBackBlocked() const;

 protected:
  CTRL_CLASS& operator=(const CTRL_CLASS& o) {
    AssignWindow(o);
    return *this;
  }
};

// Common base of the numeric edit (kind 1) and the text edit (kind 2).
class CTRL_EDIT_CLASS : public CTRL_CLASS {
 public:
  int m_nEditKind = 0;
  explicit CTRL_EDIT_CLASS(int nType) : CTRL_CLASS(nType) {}
};

struct CTRL_PICTURE_INIT {
  WORD m_nId;
  int m_nWidth, m_nHeight;  // client size; 0 keeps the template's size
  int m_nX, m_nY;           // position in dialog units; -1 keeps the template's
};

// Drawing area; DLG_CLASS holds one as m_Picture. The front bitmap draws on the
// control's own DC (the screen); the back bitmap is a 32-bit off-screen image of
// the client size. Copies share no bitmaps: a copy starts without them.
class CTRL_PICTURE_CLASS : public CTRL_CLASS {
 public:
  typedef CTRL_PICTURE_INIT INIT;
  DIB_CLASS m_FrontDib;
  DIB_CLASS m_BackDib;
  CTRL_PICTURE_INIT m_Init = {};

  CTRL_PICTURE_CLASS() : CTRL_CLASS(CTRL_TYPE_PICTURE) {}
  CTRL_PICTURE_CLASS(const CTRL_PICTURE_CLASS& o) : CTRL_CLASS(o), m_Init(o.m_Init) {}
  CTRL_PICTURE_CLASS& operator=(const CTRL_PICTURE_CLASS& o) {
    AssignWindow(o);
    m_Init = o.m_Init;
    return *this;
  }
  ~CTRL_PICTURE_CLASS() override { ReleaseFrontDC(); }

  int Create(DLG_CLASS* lpOwner, const INIT* lpInit) { return Attach(lpOwner, lpInit); }
  // Binds the control, sizes and places it, and makes both bitmaps; the result is
  // that of creating the back bitmap.
  int Attach(DLG_CLASS* lpOwner, const INIT* lpInit);

 private:
  void ReleaseFrontDC();
};

// Entry of a typed control vector: the control, then its binding record.
template <class C>
struct CTRL_ENTRY {
  C m_Ctrl;
  typename C::INIT m_Init{};
};

template <class C>
using CTRL_VECTOR = VECTOR_CLASS<CTRL_ENTRY<C>>;

// An id that the dialog did not bind is a programming error: the editor is closed
// (its main window destroyed) and the caller gets a control of no dialog, so its
// following calls do nothing.
void ReportMissingCtrl(WORD nId);

template <class C>
C* FindCtrl(CTRL_VECTOR<C>* lpVec, WORD nId) {
  for (CTRL_ENTRY<C>& e : *lpVec)
    if (e.m_Ctrl.m_nId == nId) return &e.m_Ctrl;
  ReportMissingCtrl(nId);
  static C* s_lpUnbound = new C();
  return s_lpUnbound;
}

template <class C>
void EnableCtrl(CTRL_VECTOR<C>* lpVec, WORD nId, BOOL bEnable) {
  FindCtrl(lpVec, nId)->Enable(bEnable);
}
