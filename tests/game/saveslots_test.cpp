// The save slots of the real game program on a copy of the sample project: slot
// files that cannot be read whole (cut after the party, of a later version, empty,
// random bytes) beside a whole save, played with keys through the title's load
// list and the preparation's save menu, with what the game shows read back from
// the screen and the report log it writes.
#include <random>

#include "game/scenes/party.h"
#include "game/scenes/savefile.h"
#include "game/scenes/title.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/gamedrive.h"
#include "tests/game/sampletables.h"
#include "tests/guikit/launch.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

namespace {

enum { CMD_SAVE = 7 };
enum { SLOTS_DAMAGED = 4 };

// The summary of row r (from 0) of both slot lists, in the window's client area.
RECT SlotSummary(int r) { return {72, 49 + 16 * r, 600, 63 + 16 * r}; }
// The title's message, a line of 17 characters centred on the screen (over a line
// of the list).
const RECT kLoadMessage = {186, 233, 454, 247};
// The save menu's line above the question's two rows.
const RECT kSaveWarning = {288, 385, 560, 399};

// The bytes of a save of the sample's party up to the end of its party block (the
// version word, the party and its save time).
size_t PartyBlockEnd(const std::string& strPath) {
  cParty party;
  HANDLE h = OpenDataFile(strPath.c_str());
  EXPECT_NE(INVALID_HANDLE_VALUE, h);
  if (h == INVALID_HANDLE_VALUE) return 0;
  party.Load(h);
  EXPECT_FALSE(DataFileDamaged(h));
  size_t nEnd = guikit::ReadFileBytes(strPath).size() - (size_t)DataBytesLeft(h);
  CloseDataFile(h);
  BindPtVals(&g_Database.m_PartyVals, &g_Party.m_GVal);
  return nEnd;
}

void Shot(HWND hWnd, const char* lpName) {
  guikit::SaveWindowPng(hWnd, guikit::OutputDir() + "\\saveslots_" + lpName + ".png");
}

// The party and members of the test process, put back at the end.
struct PartyScope {
  cParty party = g_Party;
  VECTOR_CLASS<cFriend> members = g_Members;
  ~PartyScope() {
    g_Party = party;
    g_Members = members;
    BindPtVals(&g_Database.m_PartyVals, &g_Party.m_GVal);
  }
};

TEST(GameSaveSlots, UnreadableSlotsAreListedToldAndAskedAbove) {
  launch::CloseAll(kGameWindowClass);
  const std::string dir = launch::SampleProject("game_saveslots");
  SaveLeaderBelowTheFirstStage(dir, false);
  ASSERT_FALSE(HasFatalFailure());
  kit::GlobalTablesScope tables;
  PartyScope party;
  kit::CurrentFolderScope in(dir);
  LoadSampleTables();
  ASSERT_FALSE(HasFatalFailure());
  std::string strPath;
  MakeSaveFilePath(&strPath, 0);
  const std::string strGood = guikit::ReadFileBytes(strPath);
  const size_t nParty = PartyBlockEnd(strPath);
  ASSERT_GT(nParty, 4u);
  ASSERT_LT(nParty, strGood.size());
  std::mt19937 random(11);
  std::string strRandom(strGood.size(), '\0');
  for (char& c : strRandom) c = (char)random();
  const std::string damaged[SLOTS_DAMAGED] = {strGood.substr(0, nParty), kit::Le32(291) + strGood.substr(4), "",
                                              strRandom};
  std::string strNames[SLOTS_DAMAGED];
  for (int k = 0; k < SLOTS_DAMAGED; ++k) {
    MakeSaveFilePath(&strNames[k], k + 1);
    kit::WriteFixture(strNames[k], damaged[k]);
  }

  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  HWND hWnd = gamedrive::WaitTitle(game);
  ASSERT_NE(nullptr, hWnd) << "the title";
  ASSERT_TRUE(gamedrive::OpenSaveList(hWnd, true));
  ASSERT_TRUE(gamedrive::WaitStill(hWnd, SlotSummary(0)));
  Shot(hWnd, "load_list");
  // Row 0 the save's summary, rows 1 to 4 the unreadable line, row 5 an empty slot.
  EXPECT_TRUE(gamedrive::ShowsGlyphsAt(hWnd, SlotSummary(0))) << "the save";
  const std::vector<DWORD> unreadable = gamedrive::ClientShot(hWnd, SlotSummary(1));
  for (int r = 1; r <= SLOTS_DAMAGED; ++r)
    EXPECT_TRUE(gamedrive::ShowsGlyphsAt(hWnd, SlotSummary(r))) << "row " << r << " reads as text";
  EXPECT_FALSE(gamedrive::ShowsGlyphsAt(hWnd, SlotSummary(SLOTS_DAMAGED + 1))) << "an empty slot";
  EXPECT_NE(gamedrive::ClientShot(hWnd, SlotSummary(0)), unreadable);
  for (int k = 0; k < SLOTS_DAMAGED; ++k)
    EXPECT_TRUE(launch::WaitFileHolds(dir + "\\Report_Game.txt", {"セーブデータ " + strNames[k] + " を読み込めません（"}))
        << strNames[k];

  // The slot cut after its party: the message over the list, the party not loaded.
  const std::vector<DWORD> noMessage = gamedrive::ClientShot(hWnd, kLoadMessage);
  auto Message = [&] {
    return gamedrive::ClientShot(hWnd, kLoadMessage) != noMessage && gamedrive::ShowsGlyphsAt(hWnd, kLoadMessage);
  };
  ASSERT_TRUE(gamedrive::FrameKey(hWnd, VK_DOWN, "title: to the cut slot"));
  ASSERT_TRUE(gamedrive::KeyTo(hWnd, 'Z', "title: the cut slot", Message));
  Shot(hWnd, "load_message");
  ASSERT_TRUE(gamedrive::KeyTo(hWnd, 'Z', "title: the message closed", [&] { return !Message(); }));
  ASSERT_TRUE(gamedrive::FrameKey(hWnd, VK_UP, "title: back to the save"));
  ASSERT_TRUE(gamedrive::LoadLatestSave(hWnd));

  // The save menu lists the same; saving over the cut slot asks with the line
  // above, "やっぱりやめる" keeps it and "セーブする" writes a whole save there.
  gamedrive::SCRIPT play{hWnd};
  play.Keys(VK_DOWN, cCmd::GetCursorPos(CMD_SAVE, g_System.m_vReadyMenu), "preparation: to セーブ");
  play.Key('Z', "preparation: セーブ");
  play.Key(VK_DOWN, "save: to the cut slot");
  ASSERT_FALSE(play.bFailed);
  // The preparation's background moves under the list: wait for the last row's text.
  bool bListed = false;
  for (DWORD dwStart = GetTickCount(); !bListed && (int)(GetTickCount() - dwStart) < 60000;)
    bListed = gamedrive::WaitFrame(hWnd) && gamedrive::ShowsGlyphsAt(hWnd, SlotSummary(SLOTS_DAMAGED));
  ASSERT_TRUE(bListed) << "the save list";
  Shot(hWnd, "save_list");
  for (int r = 1; r <= SLOTS_DAMAGED; ++r) EXPECT_TRUE(gamedrive::ShowsGlyphsAt(hWnd, SlotSummary(r))) << r;
  const std::vector<DWORD> noWarning = gamedrive::ClientShot(hWnd, kSaveWarning);
  auto Warning = [&] {
    return gamedrive::ClientShot(hWnd, kSaveWarning) != noWarning && gamedrive::ShowsGlyphsAt(hWnd, kSaveWarning);
  };
  play.Check(gamedrive::KeyTo(hWnd, 'Z', "save: the cut slot", Warning));
  ASSERT_FALSE(play.bFailed);
  Shot(hWnd, "save_question");
  play.Check(gamedrive::KeyTo(hWnd, 'Z', "save: やっぱりやめる", [&] { return !Warning(); }));
  ASSERT_FALSE(play.bFailed);
  EXPECT_EQ(damaged[0], guikit::ReadFileBytes(strNames[0])) << "nothing written";
  play.Key('Z', "save: the cut slot again");
  play.Key(VK_UP, "save: to セーブする");
  play.Key('Z', "save: セーブする");
  ASSERT_FALSE(play.bFailed);
  for (DWORD dwStart = GetTickCount();
       guikit::ReadFileBytes(strNames[0]) == damaged[0] && (int)(GetTickCount() - dwStart) < 20000;)
    guikit::Pump(50);
  EXPECT_TRUE(LoadGame(1)) << "a whole save in the slot";
  EXPECT_EQ(1, g_Party.m_nLastSlot);

  game.Post(WM_KEYDOWN, VK_ESCAPE);
  if (HWND hBox = guikit::WaitProcessDialog(game.pi.dwProcessId, "終了確認", 20000)) launch::Answer(hBox, IDYES);
}

}  // namespace
