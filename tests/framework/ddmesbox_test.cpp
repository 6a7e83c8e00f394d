// Message boxes over the full-screen device, with a stand-in device that records
// the two calls the boxes make of it.
#include <d3d9.h>
#include <gtest/gtest.h>

#include <vector>

#include "base/log.h"
#include "framework/ddmesbox.h"
#include "tests/guikit/guikit.h"

namespace {

// A device object is a pointer to its method table; only EndScene (slot 42) and
// SetDialogBoxMode (slot 20) may be called here.
struct FakeDevice {
  void** lpVtbl;
  std::vector<std::string> vCalls;
  HRESULT hrDialogOn;
};

HRESULT STDMETHODCALLTYPE FakeEndScene(FakeDevice* p) {
  p->vCalls.push_back("EndScene");
  return D3D_OK;
}

HRESULT STDMETHODCALLTYPE FakeSetDialogBoxMode(FakeDevice* p, BOOL bOn) {
  p->vCalls.push_back(bOn ? "DialogOn" : "DialogOff");
  return bOn ? p->hrDialogOn : D3D_OK;
}

HRESULT STDMETHODCALLTYPE FakeOther() {
  ADD_FAILURE() << "unexpected device call";
  return E_FAIL;
}

void* s_FakeVtbl[119];

// Current cursor display counter.
int CursorCount() {
  int n = ShowCursor(TRUE);
  ShowCursor(FALSE);
  return n - 1;
}

class DDMesBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    for (void*& p : s_FakeVtbl) p = reinterpret_cast<void*>(&FakeOther);
    s_FakeVtbl[20] = reinterpret_cast<void*>(&FakeSetDialogBoxMode);
    s_FakeVtbl[42] = reinterpret_cast<void*>(&FakeEndScene);
    m_Device.lpVtbl = s_FakeVtbl;
    m_Device.hrDialogOn = D3D_OK;
    m_nCursorBefore = CursorCount();
  }
  void TearDown() override {
    DDSetBoxState(0, 0, nullptr, nullptr, nullptr);
    while (CursorCount() < m_nCursorBefore) ShowCursor(TRUE);
    while (CursorCount() > m_nCursorBefore) ShowCursor(FALSE);
  }
  IDirect3DDevice9* Device() { return reinterpret_cast<IDirect3DDevice9*>(&m_Device); }
  void StartFullScreen() {
    DDSetBoxState(1, 0, nullptr, Device(), &m_bInScene);
    while (ShowCursor(FALSE) >= 0) {
    }
  }

  FakeDevice m_Device;
  int m_bInScene = 1;
  int m_nCursorBefore = 0;
};

TEST_F(DDMesBoxTest, EditorBoxesArePlain) {
  // The editor never describes a device: no route, nothing to switch.
  EXPECT_EQ(nullptr, g_lpfnFullScreenBox);
  EXPECT_EQ(1, DDSetDialogMode(1));
  EXPECT_EQ(1, DDSetDialogMode(0));
  DDEndScene();
  guikit::MessageBoxRecorder rec;
  EXPECT_EQ(IDOK, ErrorBox("エラーです"));
  ASSERT_EQ(1u, rec.Boxes().size());
  EXPECT_EQ("エラー", rec.Boxes()[0].strCaption);
}

TEST_F(DDMesBoxTest, WindowedGameNeedsNoSwitch) {
  DDSetBoxState(1, 1, nullptr, Device(), &m_bInScene);
  EXPECT_EQ(nullptr, g_lpfnFullScreenBox);
  EXPECT_EQ(1, DDSetDialogMode(1));
  EXPECT_EQ(1, DDSetDialogMode(0));
  guikit::MessageBoxRecorder rec;
  ErrorBox("窓の中");
  EXPECT_EQ(1u, rec.Boxes().size());
  EXPECT_TRUE(m_Device.vCalls.empty());
  EXPECT_EQ(1, m_bInScene) << "the open scene stays open";
}

TEST_F(DDMesBoxTest, FullScreenBoxShowsCursorAndHidesItAfter) {
  StartFullScreen();
  ASSERT_NE(nullptr, g_lpfnFullScreenBox);
  std::vector<std::string> vCallsDuringBox;
  int nCursorDuringBox = -99;
  std::string strCaption;
  INT_PTR r = guikit::RunModal([] { return (INT_PTR)ErrorBox("全画面のエラー"); },
                               [&](HWND hBox) {
                                 vCallsDuringBox = m_Device.vCalls;
                                 nCursorDuringBox = CursorCount();
                                 strCaption = guikit::GetText(hBox);
                                 guikit::Click(hBox, IDOK);
                               });
  EXPECT_EQ(IDOK, r);
  EXPECT_EQ(std::vector<std::string>({"EndScene", "DialogOn"}), vCallsDuringBox);
  EXPECT_GE(nCursorDuringBox, 0) << "cursor visible over the box";
  EXPECT_EQ(std::vector<std::string>({"EndScene", "DialogOn", "DialogOff"}), m_Device.vCalls);
  EXPECT_LT(CursorCount(), 0) << "cursor hidden again";
  EXPECT_EQ(0, m_bInScene) << "the open scene was ended";
  EXPECT_EQ("エラー", strCaption);
}

TEST_F(DDMesBoxTest, QuestionOverFullScreenGetsItsAnswer) {
  StartFullScreen();
  int nClicked[] = {IDYES, IDNO};
  for (int nButton : nClicked) {
    INT_PTR r = guikit::RunModal([] { return (INT_PTR)ShowMessageBox(nullptr, "続けますか？", "確認", MB_YESNO); },
                                 [&](HWND hBox) { guikit::Click(hBox, nButton); });
    EXPECT_EQ(nButton, r);
  }
  // DDMesBox itself only tells whether the box was shown.
  INT_PTR r = guikit::RunModal([] { return (INT_PTR)DDMesBox("続けますか？", "確認", MB_YESNO); },
                               [](HWND hBox) { guikit::Click(hBox, IDNO); });
  EXPECT_EQ(1, r);
}

TEST_F(DDMesBoxTest, FailedSwitchLosesTheBox) {
  StartFullScreen();
  m_Device.hrDialogOn = D3DERR_INVALIDCALL;
  bool bShown = false;
  INT_PTR r = guikit::RunModal([] { return (INT_PTR)DDMesBox("見えない", "エラー", MB_OK); },
                               [&](HWND hBox) {
                                 bShown = true;
                                 guikit::Click(hBox, IDOK);
                               });
  EXPECT_EQ(0, r);
  EXPECT_FALSE(bShown);
  EXPECT_EQ(std::vector<std::string>({"EndScene", "DialogOn"}), m_Device.vCalls);
}

TEST_F(DDMesBoxTest, EndSceneOnlyWhenInScene) {
  DDSetBoxState(1, 0, nullptr, Device(), &m_bInScene);
  m_bInScene = 0;
  DDEndScene();
  EXPECT_TRUE(m_Device.vCalls.empty());
  m_bInScene = 1;
  DDEndScene();
  DDEndScene();
  EXPECT_EQ(std::vector<std::string>({"EndScene"}), m_Device.vCalls);
  EXPECT_EQ(0, m_bInScene);
}

TEST_F(DDMesBoxTest, ShutdownRestoresPlainBoxes) {
  StartFullScreen();
  DDSetBoxState(0, 0, nullptr, nullptr, nullptr);
  EXPECT_EQ(nullptr, g_lpfnFullScreenBox);
  guikit::MessageBoxRecorder rec;
  ErrorBox("終了後");
  EXPECT_EQ(1u, rec.Boxes().size());
  EXPECT_TRUE(m_Device.vCalls.empty());
}

}  // namespace
