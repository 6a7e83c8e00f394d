// The drawing library's share of the game's start-up on a copy of the sample
// project, through the start-up's own steps in its order: report lines, the 48
// start-up slots, fonts and class textures, a missing window image, a missing or
// damaged later picture, an optional sheet, PNG over BMP, and a device reset.
#include "audio/bgm.h"
#include "base/log.h"
#include "base/path.h"
#include "game/engine/app.h"
#include "game/engine/charatex.h"
#include "game/engine/dd_menu.h"
#include "game/engine/dd_report.h"
#include "game/engine/font.h"
#include "game/engine/framerate.h"
#include "game/engine/gameview.h"
#include "game/engine/scenemanager.h"
#include "game/engine/sound.h"
#include "game/engine/startup.h"
#include "game/scenes/optionscene.h"
#include "game/scenes/party.h"
#include "model/fontfaces.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/file_opens.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"

namespace {

using ddtest::HasLine;
using ddtest::PIXELS;
using ddtest::ReadLines;
using ddtest::ReadPixels;

class StartupTest : public ddtest::DrawTest {
 protected:
  StartupTest() { m_bStartLater = true; }
  void SetUp() override {
    DrawTest::SetUp();
    m_strDir = guikit::MakeTempDir("dd_startup");
    ASSERT_TRUE(guikit::CopyTree(guikit::SampleDir(), m_strDir));
    m_lpFolder = new kit::CurrentFolderScope(m_strDir);
    ASSERT_TRUE(CreateReportLog("Report_Game.txt"));
    ASSERT_EQ(1, g_System.LoadFromFile("data\\database\\System.dat"));
    ASSERT_EQ(1, LoadVectorFile(&g_ClassList, "data\\database\\Class.dat"));
    m_SavedOption = g_Option;
    // A close request of the start-up comes to this thread.
    g_hWndGame = nullptr;
  }
  void TearDown() override {
    // A frame on the title starts its fade-in; it ends here, so later fades start afresh.
    for (int i = 0; i < 10 && g_SceneManager.Scene(SCENE_TITLE); ++i)
      if (DDFadeIn(g_FadeStep)) break;
    g_SceneManager.DeleteAll();
    g_SceneManager.ForgetBgm();
    DSRelease();
    g_BgmManager.Release();
    g_Option = m_SavedOption;
    g_SystemIni.m_nShowFps = 0;
    g_ScreenBits = 0;
    g_Windowed = 0;
    ReleaseClassCharaTextures();
    g_ClassCharaTextures.Clear();
    g_ClassList.Clear();
    DrawTest::TearDown();
    delete m_lpFolder;
    g_ReportLogPath[0] = '\0';
  }
  // The drawing share of the game's start-up in its order, in a 32-bit window
  // without vertical sync: the device, the later pictures' files checked and the
  // title's pictures before the title, then the steps the game runs once the
  // title shows (the other pictures, the music, the sounds, the class textures).
  bool StartLikeTheGame() {
    if (!StartToTheTitle()) return false;
    while (RunLaterStartStep()) {
    }
    return !g_StartFailed;
  }
  // Its part up to the title.
  bool StartToTheTitle() {
    g_ScreenBits = 32;
    g_Windowed = 1;
    SetInitGameShow(SW_SHOWNORMAL);
    // The drawing step on the test's window: the device and its report block.
    return StartDrawing(s_hWnd) && WriteDisplayReport(1) && ddtest::RunInitStep("picture files") &&
           ddtest::RunInitStep("title pictures");
  }
  // Takes the close request the start-up posted; false when there is none.
  static bool CloseAsked() {
    MSG msg;
    bool bClose = false;
    while (PeekMessageA(&msg, (HWND)-1, WM_CLOSE, WM_CLOSE, PM_REMOVE)) bClose = true;
    return bClose;
  }
  bool HasTexture(int nSlot) { return g_Surfaces[nSlot].lpDT && g_Surfaces[nSlot].lpDT->lpTexture; }

  std::string m_strDir;
  kit::CurrentFolderScope* m_lpFolder = nullptr;
  cOption m_SavedOption;
};

TEST_F(StartupTest, SampleProjectStarts) {
  guikit::MessageBoxRecorder boxes;
  ASSERT_TRUE(StartLikeTheGame());
  EXPECT_TRUE(boxes.Boxes().empty());
  std::vector<std::string> v = ReadLines("Report_Game.txt");
  EXPECT_TRUE(HasLine(v, "Device HAL-HARD") || HasLine(v, "Device HAL-SOFT"));
  EXPECT_TRUE(HasLine(v, "X8R8G8B8"));
  EXPECT_TRUE(HasLine(v, "Mode : Window"));
  EXPECT_TRUE(HasLine(v, "Bpp : 32"));
  EXPECT_TRUE(HasLine(v, "---デバイス0"));
  // Every start-up slot whose image the sample has is loaded; the optional
  // sheets 3 to 8 and every colour sheet but the first are missing and stay empty.
  // The effect sheets wait for their first use, the character sheets and masks
  // keep only their records once the class textures are built, and the window
  // skin's source (slot 7) its record once the skin is coloured.
  for (int nSlot : g_StartupSurfaceSlots) {
    const SURFACE_SPEC& spec = g_SurfaceSpecs[nSlot];
    bool bMissing = spec.bOptional && ((nSlot >= 16 && nSlot <= 27) || (nSlot >= 30 && nSlot <= 43) || nSlot == 1);
    if (spec.bRecordOnly || bMissing) continue;
    bool bHeld = spec.bOnFirstUse || (nSlot >= 12 && nSlot <= 43) || nSlot == 7;
    EXPECT_TRUE(DDHasPicture(&g_Surfaces[nSlot])) << nSlot;
    EXPECT_EQ(!bHeld, HasTexture(nSlot)) << nSlot;
  }
  EXPECT_TRUE(DDHasPicture(&g_Surfaces[14])) << "Character2 without its colour sheet";
  EXPECT_FALSE(DDHasPicture(&g_Surfaces[30]));
  EXPECT_EQ(g_Surfaces[12].nWidth, g_Surfaces[13].nWidth);  // the record-only mirror view
  EXPECT_EQ("テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。",
            g_D3DContext->strTextureFailMessage);
  EXPECT_EQ(&g_Surfaces[12], g_Surfaces[13].lpMirrorSrc);  // the sheet pairs are linked
  EXPECT_EQ(1, g_MainFont.m_bIcons);
  EXPECT_EQ(g_System.m_bEvenSpacing, g_MainFont.m_bCenter);
  EXPECT_STREQ(FontFaceName(g_System.m_nFont), g_MainFont.m_lpFaceName);
  EXPECT_EQ(2 * g_ClassList.Size(), g_ClassCharaTextures.Size());
  for (int c = 0; c < g_ClassList.Size(); ++c) {
    ASSERT_NE(nullptr, g_ClassCharaTextures[2 * c].lpDT);
    EXPECT_NE(nullptr, g_ClassCharaTextures[2 * c].lpDT->lpTexture) << c;
    EXPECT_EQ(&g_ClassCharaTextures[2 * c], g_ClassCharaTextures[2 * c + 1].lpMirrorSrc);
  }
}

// What the frame hands to the present.
PIXELS s_Presented;
HRESULT KeepPresented(IDirect3DDevice9* lpDevice) {
  s_Presented = ReadPixels(&g_BackBufferSD);
  return lpDevice->Present(nullptr, nullptr, nullptr, nullptr);
}

// A frame on the title draws the frame-rate line "FPS 0( 0)" in a window box at
// (1, 1): nine cells of the second font (box edge x 0 to 91) with "ShowFps" 2, of
// the main font (x 0 to 145) with 1, nothing with 0. The top row shows its reach.
// The start-up reads each mirrored picture once: the view of a character sheet
// or its colour mask takes its size from the slot that loaded the picture.
TEST_F(StartupTest, EachMirroredPictureIsReadOnce) {
  ddtest::FileOpenCounter opens;
  ASSERT_TRUE(StartLikeTheGame());
  int nSheets = 0;
  for (int nSlot = 12; nSlot <= 42; nSlot += 2) {
    char szPath[MAX_PATH];
    ASSERT_TRUE(ChangeExtension(szPath, g_SurfaceSpecs[nSlot].szFileName, "png"));
    if (GetFileAttributesA(szPath) == INVALID_FILE_ATTRIBUTES) continue;
    ++nSheets;
    EXPECT_EQ(1, opens.Count(szPath)) << szPath;
    EXPECT_TRUE(DDHasPicture(&g_Surfaces[nSlot])) << szPath;
    EXPECT_EQ(g_Surfaces[nSlot].nWidth, g_Surfaces[nSlot + 1].nWidth) << szPath;
    EXPECT_EQ(g_Surfaces[nSlot].nHeight, g_Surfaces[nSlot + 1].nHeight) << szPath;
  }
  EXPECT_GE(nSheets, 3);
}

TEST_F(StartupTest, FrameShowsTheFrameRateLine) {
  ASSERT_TRUE(StartLikeTheGame());
  DDSetPresentProc(KeepPresented);
  const DWORD kEdge = 0xFAFAFA;
  struct Case {
    int nShowFps;
    std::vector<bool> vEdge;  // the box's edge at x 91, 92, 145 and 146
  } cases[] = {{2, {true, false, false, false}}, {1, {true, true, true, false}}, {0, {false, false, false, false}}};
  for (const Case& c : cases) {
    g_SystemIni.m_nShowFps = c.nShowFps;
    DDClear(&g_BackBufferSD, 0xFF000000);
    EXPECT_EQ(1, g_SceneManager.GameFrame());
    ASSERT_EQ(640, s_Presented.nWidth);
    // Beside the box the title fades in, as far as the clock has gone.
    std::vector<bool> vEdge;
    for (int x : {91, 92, 145, 146}) vEdge.push_back(s_Presented.Rgb(x, 0) == kEdge);
    EXPECT_EQ(c.vEdge, vEdge) << c.nShowFps;
  }
  EXPECT_NE(nullptr, g_SceneManager.Scene(SCENE_TITLE));
  DDSetPresentProc(nullptr);
}

TEST_F(StartupTest, MissingWindowImageEndsTheStart) {
  ASSERT_TRUE(DeleteFileA("image\\Window.png"));
  guikit::MessageBoxRecorder boxes;
  EXPECT_FALSE(StartLikeTheGame());
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("image\\Window.* の読み込みに失敗！", boxes.Boxes()[0].strText);
}

// A required picture the title does not show, missing: the start ends at the
// check before the title, with its box and its report line, before any picture
// is decoded.
TEST_F(StartupTest, MissingLaterPictureEndsTheStartBeforeTheTitle) {
  for (const char* lpName : {"MapChara", "Character1", "Effect1", "Effect8", "Number_b"}) {
    SCOPED_TRACE(lpName);
    std::string strFile = std::string("image\\") + lpName + ".png";
    std::string strBytes = guikit::ReadFileBytes(strFile);
    ASSERT_TRUE(DeleteFileA(strFile.c_str()));
    guikit::MessageBoxRecorder boxes;
    EXPECT_FALSE(StartLikeTheGame());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(std::string("image\\") + lpName + ".* の読み込みに失敗！", boxes.Boxes()[0].strText);
    EXPECT_TRUE(HasLine(ReadLines("Report_Game.txt"), std::string("LoadImage Err image\\") + lpName + ".png(bmp)"));
    EXPECT_FALSE(HasTexture(6)) << "no title picture before the check";
    kit::WriteFixture(strFile, strBytes);
    DDUnInit();
  }
}

// A later picture that is there but cannot be decoded fails at its own step once
// the title shows: one box, the game asked to close as a failed start, and no
// step runs after it (a second damaged picture says nothing).
TEST_F(StartupTest, ADamagedLaterPictureEndsTheLaterSteps) {
  kit::WriteFixture("image\\Effect1.png", "not a picture");
  kit::WriteFixture("image\\Number_b.png", "not a picture");
  guikit::MessageBoxRecorder boxes;
  EXPECT_FALSE(StartLikeTheGame());
  ASSERT_EQ(1u, boxes.Boxes().size()) << boxes.Boxes().back().strText;
  EXPECT_EQ("image\\Effect1.* の読み込みに失敗！", boxes.Boxes()[0].strText);
  EXPECT_EQ(1, g_StartFailed);
  EXPECT_TRUE(CloseAsked());
  EXPECT_FALSE(RunLaterStartStep()) << "no step after the failed one";
  EXPECT_EQ(1u, boxes.Boxes().size());
  EXPECT_FALSE(CloseAsked());
  EXPECT_EQ(0, g_ClassCharaTextures.Size()) << "the class textures come after the pictures";
}

// The title's own pictures, read through before the window shows, are decoded by
// the title's first frame: one that fails there in the start-up (changed since)
// ends the start as a failed start, with its box.
TEST_F(StartupTest, ATitlePictureFailingAtTheFirstFrameIsAFailedStart) {
  // The title's pictures are read through by now.
  ASSERT_TRUE(StartToTheTitle());
  kit::WriteFixture("image\\Title.png", guikit::ReadFileBytes("image\\Title.png").substr(0, 100));
  guikit::MessageBoxRecorder boxes;
  g_SceneManager.GameFrame();
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("image\\Title.* の読み込みに失敗！", boxes.Boxes()[0].strText);
  EXPECT_EQ(1, g_StartFailed);
  EXPECT_TRUE(CloseAsked());
}

// The drawing step draws once off screen and presents a black picture before the
// window shows, so the device's slow first drawing is over by then.
TEST_F(StartupTest, TheDrawingStepPresentsOnceOffScreen) {
  g_ScreenBits = 32;
  g_Windowed = 1;
  g_hWndGame = s_hWnd;
  s_Presented = {};
  static int s_nPresents;
  s_nPresents = 0;
  DDSetPresentProc([](IDirect3DDevice9* lpDevice) {
    ++s_nPresents;
    return KeepPresented(lpDevice);
  });
  bool bOk = ddtest::RunInitStep("drawing");
  DDSetPresentProc(nullptr);
  g_hWndGame = nullptr;
  ASSERT_TRUE(bOk);
  EXPECT_EQ(1, s_nPresents);
  ASSERT_EQ(640, s_Presented.nWidth);
  RECT rc;
  EXPECT_FALSE(s_Presented.Bounds(0, &rc)) << "the picture presented is black";
}

// The window procedure's start step: while a message waits for the window (a
// close above all) no item runs and the game thread is told to ask again; with
// the queue empty the next item runs.
TEST_F(StartupTest, AStartStepWaitsBehindAQueuedMessage) {
  ASSERT_TRUE(StartToTheTitle());
  size_t nRegistered = g_SurfaceRegistry.size();
  guikit::Pump(0);
  ASSERT_TRUE(PostMessageA(nullptr, WM_CLOSE, 0, 0));
  EXPECT_EQ(1, GameWndProc(s_hWnd, WM_GAME_START_STEP, 0, 0)) << "asked again";
  EXPECT_EQ(nRegistered, g_SurfaceRegistry.size()) << "an item ran before the close";
  EXPECT_TRUE(CloseAsked());
  guikit::Pump(0);
  EXPECT_EQ(1, GameWndProc(s_hWnd, WM_GAME_START_STEP, 0, 0));
  EXPECT_LT(nRegistered, g_SurfaceRegistry.size()) << "the first later picture";
  g_GameView.m_hWnd = nullptr;
}

// A close that comes while a later picture is decoded stops it between its rows:
// no texture, no box, no report line, not a failed start; once the close has been
// served the item runs again, whole.
TEST_F(StartupTest, ALaterPictureStopsAtItsRowsForAClose) {
  ASSERT_TRUE(StartToTheTitle());
  size_t nRegistered = g_SurfaceRegistry.size();
  guikit::MessageBoxRecorder boxes;
  guikit::Pump(0);
  ASSERT_TRUE(PostMessageA(nullptr, WM_CLOSE, 0, 0));
  EXPECT_TRUE(RunLaterStartStep()) << "the item is to run again";
  EXPECT_EQ(nRegistered, g_SurfaceRegistry.size()) << "the picture was made though a close waited";
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(0, g_StartFailed);
  EXPECT_FALSE(HasLine(ReadLines("Report_Game.txt"), "LoadImage Err image\\MapChara.png(bmp)"));
  EXPECT_TRUE(CloseAsked());
  EXPECT_TRUE(RunLaterStartStep());
  EXPECT_LT(nRegistered, g_SurfaceRegistry.size()) << "the first later picture";
  EXPECT_TRUE(HasTexture(48));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(StartupTest, TitlePngWinsOverTitleBmp) {
  kit::WriteFixture("image\\Title.bmp", kit::MakeBmp(1, 1, 24, "", std::string(4, '\0')));
  ASSERT_TRUE(StartLikeTheGame());
  const int slot[] = {8};
  ASSERT_TRUE(DDLoadSurfaceTable(g_Surfaces, slot, 1));
  EXPECT_EQ(640, g_Surfaces[8].nWidth);
}

TEST_F(StartupTest, DeviceResetBringsEverythingBack) {
  ASSERT_TRUE(StartLikeTheGame());
  PIXELS sheet = ReadPixels(&g_Surfaces[12]);
  PIXELS grey = ReadPixels(&g_Surfaces[SLOT_GREY_MAP_CHARA]);
  PIXELS chara = ReadPixels(&g_ClassCharaTextures[0]);
  size_t nRegistered = g_SurfaceRegistry.size();

  DDSetCooperativeLevelProc([](IDirect3DDevice9*) -> HRESULT { return D3DERR_DEVICENOTRESET; });
  ASSERT_EQ(1, DDRestoreSurface());
  DDSetCooperativeLevelProc(nullptr);

  EXPECT_EQ(nRegistered, g_SurfaceRegistry.size());
  EXPECT_EQ(sheet.v, ReadPixels(&g_Surfaces[12]).v);  // reloaded from its file
  EXPECT_EQ(0, g_Surfaces[12].bContentsLost);
  EXPECT_EQ(1, g_Surfaces[SLOT_GREY_MAP_CHARA].bContentsLost);
  EXPECT_EQ(1, g_ClassCharaTextures[0].bContentsLost);
  EXPECT_NE(grey.v, ReadPixels(&g_Surfaces[SLOT_GREY_MAP_CHARA]).v);

  g_SceneManager.GameFrame();  // the next frame builds the class textures again
  for (DD_SURFACE& sd : g_ClassCharaTextures) EXPECT_EQ(0, sd.bContentsLost);
  RedrawGreyMapCharaIfLost();
  EXPECT_EQ(chara.v, ReadPixels(&g_ClassCharaTextures[0]).v);
  EXPECT_EQ(grey.v, ReadPixels(&g_Surfaces[SLOT_GREY_MAP_CHARA]).v);
  DDClear(&g_BackBufferSD, 0xFF000000);
  g_MainFont.DrawText(&g_BackBufferSD, 10, 10, "MW", 0);
  RECT rc;
  EXPECT_TRUE(ReadPixels(&g_BackBufferSD).Bounds(0, &rc));
}

}  // namespace
