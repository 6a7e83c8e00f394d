// The character- and effect-animation pages of the database sheet, with their
// frame lists, frame editors and the preview of the current animation. The two
// pages are one template over the record, the frame and the frame editor; what
// differs (sheets, cell size, picker, preview loader) is in a kind record.
#pragma once
#include "editor/database/animpreview.h"
#include "editor/database/dbpage.h"
#include "framework/dib.h"
#include "model/dbtables.h"
#include "resources/editor/dbmedia_rc.h"

typedef void (*DRAW_CELL_FUNC)(DIB_CLASS& dest, int x, int y, int nGraphic, int nColumn);

template <class PAT, class FRAME>
struct ANIM_PAGE_KIND {
  WORD m_nTemplateId;
  WORD m_nListId;
  VECTOR_CLASS<PAT>* m_lpTable;
  short m_nMaxPreview;  // highest graphic number
  int m_nCell;          // cell size in pixels
  DRAW_CELL_FUNC m_lpfnDrawCell;
  int (*m_lpfnPick)(int* lpValue, DLG_CLASS* lpParent, CTRL_CLASS* lpPlace);
  void (*m_lpfnLoadPreview)(const PAT& anim);
  void (*m_lpfnFrameText)(std::string& text, int nIndex, const FRAME& frame);
};

// The frame row: "cell-time", the moves, and " エフェクト開始" for a frame that
// starts the effect.
void FrameItemText(std::string& text, int nIndex, const cCharaAnim& frame);
void FrameItemText(std::string& text, int nIndex, const cEffectAnim& frame);

// Frame editor: edits one frame in place on OK; its picture shows the typed cell
// of the page's preview graphic.
template <class FRAME>
class DLG_DBANIMFRAME : public DLG_CLASS {
 public:
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  const short* m_lpPreview;
  int m_nCell;
  DRAW_CELL_FUNC m_lpfnDrawCell;

  DLG_DBANIMFRAME(WORD nTemplateId, DLG_CLASS* lpPage, CTRL_CLASS* lpPlace, FRAME* lpFrame, const short* lpPreview,
                  int nCell, DRAW_CELL_FUNC lpfnDrawCell)
      : DLG_CLASS(nTemplateId, lpPage, 1, lpPage->m_lpWndManager, lpPlace, TRUE),
        m_lpPreview(lpPreview),
        m_nCell(nCell),
        m_lpfnDrawCell(lpfnDrawCell) {
    m_EditVal.Resize(4);
    m_EditVal[0].m_Init = {IDC_ANIMFRAME_CELL, &lpFrame->m_nCell, 0, 640, IDC_ANIMFRAME_CELL_SPIN, 1};
    m_EditVal[1].m_Init = {IDC_ANIMFRAME_MOVEX, &lpFrame->m_nMoveX, -640, 640, IDC_ANIMFRAME_MOVEX_SPIN, 1};
    m_EditVal[2].m_Init = {IDC_ANIMFRAME_MOVEY, &lpFrame->m_nMoveY, -480, 480, IDC_ANIMFRAME_MOVEY_SPIN, 1};
    m_EditVal[3].m_Init = {IDC_ANIMFRAME_TIME, &lpFrame->m_nTime, 0, 999, IDC_ANIMFRAME_TIME_SPIN, 1};
    m_Check.Resize(1);
    m_Check[0].m_Init = {IDC_ANIMFRAME_INSTANT, &lpFrame->m_bInstantMove};
    m_Picture.m_Init = {IDC_ANIMFRAME_PICTURE, nCell, nCell, 70, 12};
  }

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    ShowWindow(GetDlgItem(m_hWnd, IDC_DB_DRAW), SW_HIDE);
    RegisterCtrls(&m_EditVal);
    RegisterCtrls(&m_Check);
    m_Picture.Attach(this, &m_Picture.m_Init);
    DataToCtrlAll();
    m_bInit = 1;
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (!AllowCommand(wParam)) return;
    DLG_CLASS::OnCommand(wParam, lParam);
    if (!EndOnOkCancel(this, LOWORD(wParam)) && LOWORD(wParam) == IDC_ANIMFRAME_CELL) OnPaint();
  }

  void OnPaint() override {
    // Not after End, which unbinds the controls.
    if (!m_bInit || !m_CtrlList.Size() || !m_Picture.m_hWnd || !m_Picture.m_BackDib.m_hDC) return;
    m_Picture.m_BackDib.Clear(0);
    int nColumn = m_EditVal[0].m_Ctrl.ParseText();
    if (*m_lpPreview > 0 && nColumn >= 0) m_lpfnDrawCell(m_Picture.m_BackDib, 0, 0, *m_lpPreview, nColumn);
    m_Picture.m_FrontDib.Blt(0, 0, m_nCell, m_nCell, &m_Picture.m_BackDib, 0, 0, 1);
  }

  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    return SubDialogWndProc(hWnd, uMsg, wParam, lParam);
  }
};

class DLG_DB_CHARAANIM_ANIM : public DLG_DBANIMFRAME<cCharaAnim> {
 public:
  DLG_DB_CHARAANIM_ANIM(DLG_CLASS* lpPage, CTRL_CLASS* lpPlace, cCharaAnim* lpFrame, const short* lpPreview);
};

class DLG_DB_EFFECTANIM_ANIM : public DLG_DBANIMFRAME<cEffectAnim> {
 public:
  DLG_DB_EFFECTANIM_ANIM(DLG_CLASS* lpPage, CTRL_CLASS* lpPlace, cEffectAnim* lpFrame, const short* lpPreview);
};

template <class PAT, class FRAME, class FRAMEDLG>
class DLG_DBANIM : public DLG_DBPAGE<PAT> {
 public:
  typedef DLG_DBPAGE<PAT> BASE;
  typedef ANIM_PAGE_KIND<PAT, FRAME> KIND;
  const KIND* m_lpKind;
  CTRL_LIST_CLASS<FRAME> m_FrameList;
  CTRL_LIST_INIT<FRAME> m_FrameInit;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<short>> m_EditShort;

  static void AnimRow(std::string& text, int, const PAT& anim) { text = anim.m_strName; }

  DLG_DBANIM(const KIND* lpKind, WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
      : BASE(lpKind->m_nTemplateId, lpOwner, lpManager, lpKind->m_lpTable, lpKind->m_nListId, &AnimRow),
        m_lpKind(lpKind) {
    PAT& e = this->m_Edit;
    m_FrameInit = {IDC_DBANIM_FRAMES, 1, 1, nullptr, &e.m_Frames, nullptr, 0, 1, 99, 0, 1, 0,
                   lpKind->m_lpfnFrameText};
    this->m_EditStr.Resize(1);
    this->m_EditStr[0].m_Init = {IDC_DBANIM_NAME, &e.m_strName, 13, 12, 1, 1, nullptr};
    m_EditShort.Resize(1);
    m_EditShort[0].m_Init = {IDC_DBANIM_PREVIEWNO, &e.m_nPreviewGraphic, 1, lpKind->m_nMaxPreview,
                             IDC_DBANIM_PREVIEWNO_SPIN, 1};
    this->m_Button.Resize(4);
    this->m_Button[3].m_Init = {IDC_DBANIM_PICK};
    this->m_Picture.m_Init = {IDC_DBANIM_PREVIEW, lpKind->m_nCell, lpKind->m_nCell, -1, -1};
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    BASE::OnInitDialog(wParam, lParam);
    this->BindInnerList(&m_FrameList, &g_ListCmdSetB);
  }

  int OnPageCommand(WPARAM wParam) override {
    if (LOWORD(wParam) == IDC_DBANIM_PICK) {
      if (HIWORD(wParam) == BN_CLICKED) PickGraphic();
      return 1;
    }
    static const WORD kButtons[3] = {IDC_DBANIM_INSERT, IDC_DBANIM_EDIT, IDC_DBANIM_DELETE};
    return this->InnerListCommand(wParam, &m_FrameList, &this->m_Edit.m_Frames, kButtons,
                                  [this](int n) { return EditFrame(n); }, TRUE);
  }

  // Every command restarts the preview on the current animation.
  void OnAfterCommand() override {
    if (this->m_bInit) m_lpKind->m_lpfnLoadPreview(this->m_Edit);
  }

  int OnRightClick(const POINT* lpPoint) override {
    return DLG_DBPAGE<PAT>::OnRightClick(lpPoint) ||
           (this->m_hInnerMenuBar && TrackListMenu(this, &m_FrameList, this->m_hInnerMenuBar));
  }

  // Draws the preview's cell of the typed graphic; bAnimate advances the player.
  void DrawPreview(int bAnimate) override {
    CTRL_PICTURE_CLASS& pic = this->m_Picture;
    if (!this->m_bInit || !pic.m_hWnd || !pic.m_BackDib.m_hDC) return;
    pic.m_BackDib.Clear(0);
    short nGraphic = m_EditShort[0].m_Ctrl.ParseText();
    int nColumn = PreviewCell(bAnimate);
    if (nGraphic > 0 && nColumn >= 0) m_lpKind->m_lpfnDrawCell(pic.m_BackDib, 0, 0, nGraphic, nColumn);
    pic.m_FrontDib.Blt(0, 0, m_lpKind->m_nCell, m_lpKind->m_nCell, &pic.m_BackDib, 0, 0, 1);
  }

 protected:
  void RegisterPageLists() override {
    m_FrameList.Create(this, &m_FrameInit);
    m_FrameList.SetCommandSet(&g_ListCmdSetB);
    this->m_CtrlList.PushBack(&m_FrameList);
  }
  void RegisterPageCtrls() override {
    this->RegisterCtrls(&m_EditShort);
    this->m_Picture.Attach(this, &this->m_Picture.m_Init);
  }

 private:
  int EditFrame(int nFrame) {
    if (nFrame < 0 || nFrame >= this->m_Edit.m_Frames.Size()) return 0;
    return RunModalDialog(new (std::nothrow) FRAMEDLG(this, &m_FrameList, &this->m_Edit.m_Frames.At(nFrame),
                                                      &this->m_Edit.m_nPreviewGraphic));
  }
  void PickGraphic() {
    int nGraphic = this->m_Edit.m_nPreviewGraphic;
    if (m_lpKind->m_lpfnPick(&nGraphic, this, FindCtrl<CTRL_CLASS>(this, IDC_DBANIM_PICK)))
      FindCtrl<CTRL_EDITVAL_CLASS<short>>(this, IDC_DBANIM_PREVIEWNO)->Refresh((short)nGraphic);
  }
};

class DLG_DB_CHARAANIM : public DLG_DBANIM<cCharaAnimPat, cCharaAnim, DLG_DB_CHARAANIM_ANIM> {
 public:
  DLG_DB_CHARAANIM(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
};

class DLG_DB_EFFECTANIM : public DLG_DBANIM<cEffectAnimPat, cEffectAnim, DLG_DB_EFFECTANIM_ANIM> {
 public:
  DLG_DB_EFFECTANIM(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
};
