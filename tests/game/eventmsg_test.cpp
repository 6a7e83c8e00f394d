// Message codes, and the message windows and pictures that events put on the map
// of the sample project's first stage.
#include <string>
#include <vector>

#include "game/engine/app.h"
#include "game/engine/font.h"
#include "game/engine/framerate.h"
#include "game/map/eventmsg.h"
#include "model/event.h"
#include "model/eventvocab.h"
#include "tests/game/mapplay.h"

namespace {

using ddtest::PIXELS;
using ddtest::ReadPixels;

enum { SE_MESSAGE = 13 };

// ---------------------------------------------------------------------------
// Codes

class MessageCodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Party.InitDefault();
    g_Party.m_GVal[1] = 7;
    g_Party.m_Texts[5] = "アレン";
    g_Party.m_Texts[11] = "3";
  }
  void TearDown() override { g_Party = m_Saved; }
  static std::string Expand(std::string s) {
    ExpandMessageCodes(&s);
    return s;
  }
  cParty m_Saved = g_Party;
};

TEST_F(MessageCodeTest, CommonVariables) {
  struct {
    int nValue;
    const char* lpText;
    const char* lpShown;
  } kCases[] = {
      {7, "#C1.", "7"},          {7, "#C1_3.", "  7"},       {7, "#C1_3z.", "007"},
      {7, "#C1_3zp.", "+007"},   {-7, "#C1_3z.", "-007"},    {7, "#c1_12.", " 7"},
      {7, "#C1_3xz.", "007"},    {7, "#C1z.", "7z."},        {7, "#C0.", "#C0."},
      {7, "#C1000.", "#C1000."}, {7, "a#C1b", "a7b"},        {7, "#C1あ", "7あ"},
  };
  for (const auto& c : kCases) {
    g_Party.m_GVal[1] = c.nValue;
    EXPECT_EQ(c.lpShown, Expand(c.lpText)) << c.lpText << " with " << c.nValue;
  }
}

TEST_F(MessageCodeTest, Keywords) {
  struct {
    const char* lpText;
    const char* lpShown;
  } kCases[] = {
      {"#CHARA.", "アレン"},     {"#chara", "アレン"},       {"#TURN", "3"},
      {"#TURNS", "#TURNS"},      {"#C0", "#C0"},             {"#TURN x", "3 x"},
      {"#BEFORE.", ""},          {"#P1", "#P1"},             {"#Pturn", "#Pturn"},
      {"#TURNあ", "3あ"},        {"##TURN", "#3"},           {"ターン#TURN.です", "ターン3です"},
      {"#", "#"},                {"#CHARA#TURN", "アレン3"},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.lpShown, Expand(c.lpText)) << c.lpText;
}

TEST_F(MessageCodeTest, InsertedTextsAreNotScannedAgain) {
  g_Party.m_Texts[5] = "#TURN";
  g_Party.m_Texts[4] = "#P3剣";
  EXPECT_EQ("#TURN と #P3剣", Expand("#CHARA と #SKILL"));
}

// ---------------------------------------------------------------------------
// Placing

TEST(EventPlaceTest, PositionsAnchorsAndTheScreenEdges) {
  struct {
    int nPosition, nCol, nRow, nOffsetX, nOffsetY, bFixed, w, h, nViewX, nViewY, x, y;
  } kCases[] = {
      {0, 0, 0, 0, 0, 1, 100, 40, 0, 0, 270, 220},     // centre
      {3, 0, 0, 0, 0, 1, 101, 41, 0, 0, 270, 340},     // bottom, halves by shift
      {8, 0, 0, 10, -5, 1, 100, 40, 0, 0, 440, 95},    // top right with an offset
      {9, 2, 3, 5, 0, 1, 50, 20, 4, 4, 69, 96},        // screen cells ignore the view
      {10, 2, 3, 0, 0, 0, 50, 20, 1, 2, 32, 32},       // stage cells follow it
      {9, 0, 0, 539, 0, 1, 100, 20, 0, 0, 540, 0},     // 539 + 100 reaches 639
      {9, 0, 0, 538, 0, 1, 100, 20, 0, 0, 538, 0},
      {9, 0, 0, -3, 470, 1, 10, 10, 0, 0, 0, 470},     // 470 + 10 reaches 479
      {9, 0, 0, 0, 468, 1, 10, 10, 0, 0, 0, 468},
  };
  for (const auto& c : kCases) {
    cEventPlace place;
    place.m_nPosition = c.nPosition;
    place.m_nCol = c.nCol;
    place.m_nRow = c.nRow;
    place.m_nOffsetX = c.nOffsetX;
    place.m_nOffsetY = c.nOffsetY;
    place.m_bFixed = c.bFixed;
    int x = -1, y = -1;
    place.GetPosition(c.w, c.h, c.nViewX, c.nViewY, &x, &y);
    EXPECT_EQ(c.x, x) << "position " << c.nPosition << " offset " << c.nOffsetX;
    EXPECT_EQ(c.y, y) << "position " << c.nPosition << " offset " << c.nOffsetY;
  }
}

TEST(EventPlaceTest, LatchingFollowsTheMapOrKeepsTheScreenPlace) {
  cEventPlace anchored;  // not fixed: moves with the map once shown
  anchored.m_nPosition = 0;
  anchored.m_bFixed = 0;
  cEventPlace stage;  // stage cells, fixed: stays where it appeared
  stage.m_nPosition = 10;
  stage.m_nCol = 5;
  stage.m_nRow = 5;
  stage.m_bFixed = 1;
  int x = 0, y = 0;
  anchored.GetPosition(100, 40, 2, 2, &x, &y);
  EXPECT_EQ(270, x);
  anchored.GetPosition(100, 40, 3, 1, &x, &y);
  EXPECT_EQ(238, x);
  EXPECT_EQ(252, y);
  stage.GetPosition(32, 32, 2, 2, &x, &y);
  EXPECT_EQ(96, x);
  stage.GetPosition(32, 32, 4, 0, &x, &y);
  EXPECT_EQ(96, x);
  EXPECT_EQ(96, y);
}

TEST(EventFramesTest, TimesLastTheSameAtEveryFrameRate) {
  int nSaved = g_FrameRate;
  for (int nRate : {60, 30, 20}) {
    g_FrameRate = nRate;
    EXPECT_EQ(nRate, EventFrames(10)) << nRate;
  }
  g_FrameRate = nSaved;
}

// ---------------------------------------------------------------------------
// Windows and pictures on the map

class EventWindowTest : public MapPlayTest {
 protected:
  void SetUp() override {
    MapPlayTest::SetUp();
    m_bKeepEvents = 1;
  }
  void TearDown() override {
    g_FrameRate = m_nSavedRate;
    for (const std::string& s : m_Files) DeleteFileA(s.c_str());
    MapPlayTest::TearDown();
  }
  // One frame of the action as the event thread runs it; its handler's result.
  int Act(cEventAct* lpAct, std::set<int> keys = {}) {
    ScriptedKeys() = keys;
    g_InputStates[0].Poll(0, 3, 60);
    int nDone = m_pScene->RunAct(lpAct);
    m_pScene->m_nActStep = nDone ? 0 : m_pScene->m_nActStep;
    return nDone;
  }
  // The action run until it finishes, at most nFrames calls; the calls made.
  int ActUntilDone(cEventAct* lpAct, int nFrames) {
    for (int i = 1; i <= nFrames; ++i)
      if (Act(lpAct)) return i;
    return -1;
  }
  static cEventAct Action(int nKind) {
    cEventAct a;
    a.m_nKind = nKind;
    a.Normalize();
    return a;
  }
  // The erasing action of the kind for the ID.
  static cEventAct EraseById(int nKind, int nId) {
    cEventAct a = Action(nKind);
    int n = nKind == EACT_MESSAGE ? 13 : 1;
    a.m_Params[n] = 1;
    a.m_Params[n + 1] = nId;
    a.m_Params[n + 2] = 1;
    return a;
  }
  // A message that stays until the stage ends, text as given.
  static cEventAct StayingMessage(const char* lpText) {
    cEventAct a = Action(EACT_MESSAGE);
    a.m_Params[7] = 1;
    a.m_Params[10] = 1;
    a.m_Texts[0] = lpText;
    return a;
  }
  // Picture row n of the database: a w x h PNG in the temp folder, red on its
  // left half and the colour on its right half.
  int AddPicture(int w, int h, DWORD dwColor) {
    char szDir[MAX_PATH];
    GetTempPathA(MAX_PATH, szDir);
    std::string strPath = std::string(szDir) + "evwin_pic" + std::to_string(m_Files.size()) + ".png";
    ddtest::WritePng(strPath, w, h, [=](int x, int) { return x < w / 2 ? 0xFFFF0000 : dwColor; });
    m_Files.push_back(strPath);
    cEdPicture pic;
    pic.m_strPath = strPath;
    g_Database.m_Pictures.PushBack(pic);
    return g_Database.m_Pictures.Size() - 1;
  }
  cEventAct Picture(int nPicture, int nScale) {
    cEventAct a = Action(EACT_PICTURE);
    a.m_Params[0] = nPicture;
    a.m_Params[4] = 9;
    a.m_Params[11] = 255;
    a.m_Params[13] = 1;
    a.m_Params[14] = nScale;
    a.m_Params[15] = 1;
    return a;
  }
  const cEventMessage& Message(int n) { return m_pScene->m_Messages.At(n); }
  const cEventPicture& Pict(int n) { return m_pScene->m_Pictures.At(n); }

  int m_nSavedRate = g_FrameRate;
  std::vector<std::string> m_Files;
};

// The opening event of the sample's first stage.
cEventAct* OpeningMessage() {
  for (cEvent& e : g_Stage.m_Events)
    if (e.m_strName == "ステージ開始" && e.m_Pages.Size() > 0 && e.m_Pages[0].m_Acts.Size() > 0)
      return &e.m_Pages[0].m_Acts[0];
  ADD_FAILURE() << "no opening event";
  return nullptr;
}

TEST_F(EventWindowTest, TheFirstStageOpensWithItsMessageAtTheBottomUntilZ) {
  cMapScene& scene = Enter();
  cEventAct* lpAct = OpeningMessage();
  ASSERT_TRUE(lpAct);
  RecordedSounds().clear();
  EXPECT_EQ(0, Act(lpAct));
  ASSERT_EQ(1, scene.m_Messages.Size());
  const cEventMessage& msg = Message(0);
  EXPECT_EQ(0u, msg.m_strText.find("はじまりの草原"));
  EXPECT_NE(std::string::npos, msg.m_strText.find("敵を全て倒そう。"));
  EXPECT_EQ((std::vector<int>{SE_MESSAGE}), RecordedSounds());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(0, Act(lpAct)) << "it waits for the key";
  // Drawn at the bottom anchor (320, 360) in the window skin, over the map.
  int w = msg.m_nWidth, h = msg.m_nHeight;
  int x = 320 - w / 2 + w - 6, y = 360 - h / 2 + h - 6;
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(ddtest::kSkin & 0xFFFFFF, px.Rgb(x, y));
  EXPECT_EQ(1, Act(lpAct, {'Z'}));
  EXPECT_EQ(0, scene.m_Messages.Size());
  EXPECT_EQ((std::vector<int>{SE_MESSAGE, SE_MESSAGE}), RecordedSounds());
  scene.DrawMapPlain();
  EXPECT_NE(ddtest::kSkin & 0xFFFFFF, ReadPixels(&g_BackBufferSD).Rgb(x, y)) << "the window is gone";
}

// The message window shows the window skin as every other window does: recoloured
// with the party's transparency, so the map shows through it alike.
TEST_F(EventWindowTest, TheMessageWindowTakesThePartysTransparency) {
  cMapScene& scene = Enter();
  ddtest::MakeSurface(&g_Surfaces[7], 640, 480, 0, [](int, int) { return 0xFF2040C0; });
  g_Party.m_nWindowColor = 0;
  g_Party.m_nWindowBright = 0;
  g_Party.m_nWindowAlpha = 160;
  DDReloadWindowSkin(&g_Party);
  cEventAct* lpAct = OpeningMessage();
  ASSERT_TRUE(lpAct);
  EXPECT_EQ(0, Act(lpAct));
  ASSERT_EQ(1, scene.m_Messages.Size());
  int w = Message(0).m_nWidth, h = Message(0).m_nHeight;
  int x0 = 320 - w / 2, y0 = 360 - h / 2;
  scene.DrawMapPlain();
  PIXELS shown = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(1, Act(lpAct, {'Z'}));
  scene.DrawMapPlain();
  g_MainFont.DrawWindow(&g_BackBufferSD, x0 + 1, y0 + 1, w - 2, h - 2);
  PIXELS expected = ReadPixels(&g_BackBufferSD);
  for (POINT pt : {POINT{x0 + w - 6, y0 + h - 6}, POINT{x0 + 3, y0 + h - 4}, POINT{x0 + w - 3, y0 + 3}}) {
    DWORD a = shown.Rgb(pt.x, pt.y), b = expected.Rgb(pt.x, pt.y);
    for (int c = 0; c < 24; c += 8)
      EXPECT_NEAR((int)(a >> c & 0xFF), (int)(b >> c & 0xFF), 3)
          << pt.x << ", " << pt.y << std::hex << " shown " << a << " other windows " << b;
  }
  DDReleaseSurface(&g_Surfaces[7]);
}

// The opening message's text is as bright and clean as a menu's: its pixels are
// those of the same text that the font draws straight onto the screen over the
// same window, as every menu's text is drawn.
TEST_F(EventWindowTest, TheMessageTextIsDrawnAsAMenusText) {
  cMapScene& scene = Enter();
  cEventAct* lpAct = OpeningMessage();
  ASSERT_TRUE(lpAct);
  EXPECT_EQ(0, Act(lpAct));
  ASSERT_EQ(1, scene.m_Messages.Size());
  const std::string strText = Message(0).m_strText;
  int w = Message(0).m_nWidth, h = Message(0).m_nHeight;
  int x0 = 320 - w / 2, y0 = 360 - h / 2;
  scene.DrawMapPlain();
  PIXELS shown = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(1, Act(lpAct, {'Z'}));
  scene.DrawMapPlain();
  g_MainFont.DrawWindow(&g_BackBufferSD, x0 + 1, y0 + 1, w - 2, h - 2);
  g_MainFont.DrawText(&g_BackBufferSD, x0 + 1, y0 + 1, strText.c_str(), 0);
  PIXELS menu = ReadPixels(&g_BackBufferSD);
  const RECT kWindow = {x0, y0, x0 + w, y0 + h};
  RECT rc;
  EXPECT_FALSE(shown.DiffBounds(menu, &rc, &kWindow))
      << "differs in " << rc.left << ", " << rc.top << " - " << rc.right << ", " << rc.bottom;
  int nBright = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      DWORD c = shown.Rgb(x, y);
      if ((c >> 16 & 0xFF) >= 200 && (c >> 8 & 0xFF) >= 200 && (c & 0xFF) >= 200) ++nBright;
    }
  EXPECT_GT(nBright, 100) << "white text";
}

// A window of the fixed size shows no more of its text than it holds: four lines
// of thirty characters; nothing is drawn outside it (centred: 79, 207).
TEST_F(EventWindowTest, TheFixedWindowShowsOnlyWhatItHolds) {
  cMapScene& scene = Enter();
  scene.DrawMapPlain();
  PIXELS bare = ReadPixels(&g_BackBufferSD);
  cEventAct fixed = StayingMessage(
      "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめも\n"
      "二\n三\n四\n五行目は窓の外");
  fixed.m_Params[11] = 1;
  EXPECT_EQ(1, Act(&fixed));
  scene.DrawMapPlain();
  PIXELS shown = ReadPixels(&g_BackBufferSD);
  RECT rc;
  ASSERT_TRUE(shown.DiffBounds(bare, &rc));
  EXPECT_EQ(320 - 482 / 2, rc.left);
  EXPECT_EQ(240 - 66 / 2, rc.top);
  EXPECT_EQ(320 - 482 / 2 + 482, rc.right);
  EXPECT_EQ(240 - 66 / 2 + 66, rc.bottom);
}

unsigned __stdcall EndAtOnce(void*) { return 0; }

TEST_F(EventWindowTest, WhileAPageRunsTheSoundGoesToTheGameThreadsList) {
  Enter();
  ASSERT_EQ(1, g_EventThread.Start(EndAtOnce, nullptr));
  RecordedSounds().clear();
  EXPECT_EQ(0, Act(OpeningMessage()));
  std::vector<int> queued;
  for (const THREAD_MSG& m : g_EventThread.m_MsgList) queued.insert(queued.end(), {m.m_nCode, m.m_nValue});
  g_EventThread.Stop();
  EXPECT_EQ((std::vector<int>{1, SE_MESSAGE}), queued) << "a code-1 request";
  EXPECT_TRUE(RecordedSounds().empty());
}

TEST_F(EventWindowTest, EnteringAStageEmptiesTheTextSlots) {
  for (std::string& t : g_Party.m_Texts) t = "前のステージ";
  Enter();
  for (int n = 0; n < PARTY_TEXT_COUNT; ++n) {
    if (n != PARTY_TEXT_TURN && n != PARTY_TEXT_LEADER) {
      EXPECT_EQ("", g_Party.m_Texts[n]) << n;
    }
  }
  EXPECT_EQ("1", g_Party.m_Texts[PARTY_TEXT_TURN]);
  EXPECT_EQ(g_Members[kLeader].m_strName, g_Party.m_Texts[PARTY_TEXT_LEADER]);
}

TEST_F(EventWindowTest, TheCastleShowsItsEmblemByIdWhileItsMessageIsRead) {
  ASSERT_TRUE(g_Stage.LoadFromFile("data\\stg\\Stage02.stg2"));
  cMapScene& scene = Enter();
  cEvent* lpEmblem = nullptr;
  for (cEvent& e : g_Stage.m_Events)
    if (e.m_strName == "紋章") lpEmblem = &e;
  ASSERT_TRUE(lpEmblem);
  VECTOR_CLASS<cEventAct>& acts = lpEmblem->m_Pages[0].m_Acts;
  ASSERT_EQ(3, acts.Size());
  EXPECT_EQ(1, Act(&acts[0]));
  ASSERT_EQ(1, scene.m_Pictures.Size());
  EXPECT_EQ(128, Pict(0).m_nWidth);
  EXPECT_EQ(0, Act(&acts[1]));
  // The emblem's centre (its red dot) at the top anchor (320, 120), the window below it.
  EXPECT_EQ(0xDC3C3Cu, ReadPixels(&g_BackBufferSD).Rgb(320, 120));
  EXPECT_EQ(1, Act(&acts[1], {'Z'}));
  EXPECT_EQ(1, Act(&acts[2]));
  EXPECT_EQ(0, scene.m_Pictures.Size()) << "erased by its ID";
}

TEST_F(EventWindowTest, AMessageOpenedWhileDecideIsPressedClosesAtOnce) {
  Enter();
  EXPECT_EQ(1, Act(OpeningMessage(), {'Z'}));
  EXPECT_EQ(0, m_pScene->m_Messages.Size());
}

TEST_F(EventWindowTest, WindowSizes) {
  Enter();
  cEventAct fixed = StayingMessage("短い");
  fixed.m_Params[11] = 1;
  EXPECT_EQ(1, Act(&fixed));
  EXPECT_EQ(482, Message(0).m_nWidth);
  EXPECT_EQ(66, Message(0).m_nHeight);
  cEventAct fit = StayingMessage("あいう\nabcd");
  EXPECT_EQ(1, Act(&fit));
  EXPECT_EQ(4 * g_MainFont.m_nCellWidth + 2, Message(1).m_nWidth);
  EXPECT_EQ(2 * g_MainFont.m_nLineHeight + 2, Message(1).m_nHeight);
  EXPECT_EQ(2, m_pScene->m_Messages.Size()) << "staying windows remain";
}

TEST_F(EventWindowTest, AutoRefreshFollowsTheVariable) {
  Enter();
  cEventAct a = StayingMessage("残り#C1.体");
  a.m_Params[12] = 1;
  g_Party.m_GVal[1] = 7;
  Act(&a);
  EXPECT_EQ("残り7体", Message(0).m_strText);
  g_Party.m_GVal[1] = 12;
  m_pScene->DrawMapPlain();
  EXPECT_EQ("残り12体", Message(0).m_strText);
  EXPECT_EQ(5 * g_MainFont.m_nCellWidth + 2, Message(0).m_nWidth);
}

TEST_F(EventWindowTest, IdsReplaceAndEraseWindowsWithTheirPictures) {
  Enter();
  int nPic = AddPicture(20, 10, 0xFF00FF00);
  cEventAct first = StayingMessage("一");
  first.m_Params[13] = 1;
  first.m_Params[14] = 5;
  first.m_Params[16] = 1;
  first.m_Params[17] = nPic;
  first.m_Params[25] = 100;
  cEventAct other = StayingMessage("他");
  Act(&first);
  Act(&other);
  ASSERT_EQ(1, m_pScene->m_Pictures.Size());
  const DD_SURFACE* lpSurface = &Message(0).m_Surface;
  cEventAct same = first;
  same.m_Params[16] = 0;
  same.m_Texts[0] = "二";
  Act(&same);
  EXPECT_EQ(0, m_pScene->m_Pictures.Size()) << "the attached picture goes first";
  EXPECT_EQ("二", Message(0).m_strText);
  EXPECT_EQ(lpSurface, &Message(0).m_Surface) << "same size: set up in place";
  cEventAct longer = same;
  longer.m_Texts[0] = "三三三";
  Act(&longer);
  EXPECT_EQ("三三三", Message(0).m_strText) << "rebuilt at the same list position";
  EXPECT_EQ("他", Message(1).m_strText);
  cEventAct erase = EraseById(EACT_MESSAGE, 5);
  EXPECT_EQ(1, Act(&erase));
  ASSERT_EQ(1, m_pScene->m_Messages.Size());
  EXPECT_EQ("他", Message(0).m_strText);
  EXPECT_EQ(1, Act(&erase)) << "erasing an ID nobody has ends the action";
  EXPECT_EQ(1, m_pScene->m_Messages.Size());
}

TEST_F(EventWindowTest, PicturesAreScaledMirroredAndErasedById) {
  Enter();
  int nPic = AddPicture(101, 40, 0xFF0000FF);
  cEventAct half = Picture(nPic, 50);
  half.m_Params[1] = 1;
  half.m_Params[2] = 3;
  EXPECT_EQ(1, Act(&half));
  ASSERT_EQ(1, m_pScene->m_Pictures.Size());
  EXPECT_EQ(51, Pict(0).m_nWidth) << "50.5 rounds up";
  EXPECT_EQ(20, Pict(0).m_nHeight);
  EXPECT_EQ(1, Pict(0).m_bStretch);
  cEventAct mirrored = Picture(nPic, 100);
  mirrored.m_Params[7] = 200;
  mirrored.m_Params[8] = 100;
  mirrored.m_Params[9] = 1;
  Act(&mirrored);
  EXPECT_EQ(1, Pict(1).m_bStretch);
  m_pScene->DrawMapPlain();
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(0xFF0000u, px.Rgb(10, 19)) << "the half-size picture at the top left";
  EXPECT_EQ(0x0000FFu, px.Rgb(50, 10));
  EXPECT_NE(0x0000FFu, px.Rgb(51, 10));
  EXPECT_EQ(0x0000FFu, px.Rgb(210, 120)) << "the mirrored one";
  EXPECT_EQ(0xFF0000u, px.Rgb(290, 120));
  cEventAct faint = Picture(nPic, 100);
  faint.m_Params[7] = 400;
  faint.m_Params[11] = 128;
  Act(&faint);
  m_pScene->DrawMapPlain();
  DWORD dwFaint = ReadPixels(&g_BackBufferSD).Rgb(410, 10);
  EXPECT_NE(0xFF0000u, dwFaint) << "transparency 128 lets the map through";
  EXPECT_GT(dwFaint >> 16, 0x60u);
  m_pScene->RemovePicture(2);
  cEventAct erase = EraseById(EACT_PICTURE, 3);
  EXPECT_EQ(1, Act(&erase));
  ASSERT_EQ(1, m_pScene->m_Pictures.Size());
  EXPECT_EQ(100, Pict(0).m_nScale);
}

TEST_F(EventWindowTest, AnUnreadablePictureIsReportedAndSkipped) {
  guikit::MessageBoxRecorder boxes;
  Enter();
  cEdPicture missing;
  missing.m_strPath = "image\\picture\\Nothing.png";
  g_Database.m_Pictures.PushBack(missing);
  cEventAct a = Picture(g_Database.m_Pictures.Size() - 1, 100);
  EXPECT_EQ(1, Act(&a));
  EXPECT_EQ(0, m_pScene->m_Pictures.Size());
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("image\\picture\\Nothing.png 読み込み失敗！", boxes.Boxes()[0].strText);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, m_hSounds, WM_CLOSE, WM_CLOSE, PM_REMOVE)) << "the game goes on";
  cEventAct withPicture = StayingMessage("絵なし");
  withPicture.m_Params[16] = 1;
  withPicture.m_Params[17] = g_Database.m_Pictures.Size() - 1;
  EXPECT_EQ(1, Act(&withPicture));
  EXPECT_EQ(1, m_pScene->m_Messages.Size()) << "the window stays without its picture";
  EXPECT_EQ(nullptr, Message(0).m_pPicture);
}

TEST_F(EventWindowTest, TimedItemsLastTheirTimeAtThirtyFramesPerSecond) {
  Enter();
  g_FrameRate = 30;
  int nPic = AddPicture(8, 8, 0xFF0000FF);
  cEventAct msg = StayingMessage("待て");
  msg.m_Params[7] = 2;
  msg.m_Params[8] = 10;
  cEventAct pic = Picture(nPic, 100);
  pic.m_Params[15] = 2;
  pic.m_Params[16] = 10;
  RecordedSounds().clear();
  EXPECT_EQ(31, ActUntilDone(&msg, 100)) << "30 frames shown, removed when the count drops below 0";
  EXPECT_EQ(31, ActUntilDone(&pic, 100));
  EXPECT_EQ(0, m_pScene->m_Messages.Size());
  EXPECT_EQ(0, m_pScene->m_Pictures.Size());
  EXPECT_TRUE(RecordedSounds().empty()) << "timed items play no sound";
}

TEST_F(EventWindowTest, HelpToggledItemsFollowTheInformationDisplay) {
  Enter();
  cEventAct a = StayingMessage("ヘルプ\n ");
  a.m_Params[0] = 9;
  a.m_Params[6] = 1;
  a.m_Params[9] = 1;
  Act(&a);
  EXPECT_EQ(1, Message(0).m_bHelpToggle);
  int x = Message(0).m_nWidth - 6, y = Message(0).m_nHeight - 6;
  for (int bShown : {1, 0, 1}) {
    g_Party.m_bSwitchA = bShown;
    m_pScene->DrawMapPlain();
    EXPECT_EQ(bShown != 0, ReadPixels(&g_BackBufferSD).Rgb(x, y) == (ddtest::kSkin & 0xFFFFFF)) << bShown;
  }
  cEventAct waiting = a;
  waiting.m_Params[7] = 0;
  Act(&waiting);
  EXPECT_EQ(0, Message(1).m_bHelpToggle) << "only items shown until the stage ends toggle";
}

}  // namespace
