// The game's account of the memory it holds (SKARN_MEMORY_ACCOUNT), the real game
// program started in a copy of the sample project and asked at its title: a line
// for each picture with its decoded bytes and where they are, for the pictures that
// wait for their first use, the fonts, each sound effect and each table file, and
// totals that are the sums of the lines. Without the switch the game makes no
// events to ask it by.
#include <string>
#include <vector>

#include "game/engine/app.h"
#include "game/engine/memaccount.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/gamedrive.h"
#include "tests/guikit/launch.h"

namespace {

class GameMemoryAccount : public testing::Test {
 protected:
  void SetUp() override { launch::CloseAll(kGameWindowClass); }
};

// The game's event of that name, waited for until the bound; null when none comes.
HANDLE WaitEvent(const char* lpName, DWORD dwBoundMs) {
  for (DWORD dwStart = GetTickCount();; guikit::Pump(25)) {
    if (HANDLE h = OpenEventA(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, lpName)) return h;
    if (GetTickCount() - dwStart >= dwBoundMs) return nullptr;
  }
}

unsigned long long FileBytes(const std::string& strPath) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  return GetFileAttributesExA(strPath.c_str(), GetFileExInfoStandard, &data) ? data.nFileSizeLow : 0;
}

// The bytes a line gives after "process " and "device ".
unsigned long long Field(const std::string& strLine, const std::string& strKey) {
  size_t n = strLine.find("\t" + strKey + " ");
  return n == std::string::npos ? 0 : std::stoull(strLine.substr(n + strKey.size() + 2));
}

TEST_F(GameMemoryAccount, AtTheTitleEachPictureSoundAndTableWithItsBytes) {
  std::string dir = launch::SampleProject("memory_account");
  const std::string strFile = dir + "\\account.txt";
  launch::EnvScope account("SKARN_MEMORY_ACCOUNT", strFile);
  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  HWND hWnd = gamedrive::WaitTitle(game);
  ASSERT_NE(nullptr, hWnd) << "the title";
  HANDLE hAsk = WaitEvent(kMemoryAccountAskEvent, 30000);
  HANDLE hDone = WaitEvent(kMemoryAccountDoneEvent, 30000);
  ASSERT_TRUE(hAsk && hDone) << "the account's events";
  // The start-up goes on behind the title (the other pictures, the sounds): the
  // account is asked again until the last sound effect is in it.
  std::vector<std::string> vLines;
  for (DWORD dwStart = GetTickCount();; guikit::Pump(200)) {
    SetEvent(hAsk);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hDone, 30000)) << "the account written";
    vLines = ddtest::ReadLines(strFile);
    bool bLastSound = false;
    for (const std::string& strLine : vLines) bLastSound |= !strLine.compare(0, 9, "sound\t25 ");
    if (bLastSound) break;
    ASSERT_LT(GetTickCount() - dwStart, 60000u) << "the start-up's sound effects in the account";
  }
  CloseHandle(hAsk);
  CloseHandle(hDone);

  const std::vector<std::string> vExpected = {
      // The title's picture, handed to the device at its first draw.
      "picture\tslot 8 image\\Title.*\t640x480\ttexture 640x480 device\tprocess 0\tdevice 1228800",
      // A battle's effects, not made until then.
      "picture\tslot 52 image\\Effect1.*\t512x1024\ton first use\tprocess 0\tdevice 0",
      // The cursor's effect: its samples, a WAV of 2206 bytes of data.
      "sound\t0 wave\\Cursor.wav\t1 buffers\tprocess 2206\tdevice 0",
      "table\tdata\\database\\Enemy.dat\tprocess " + std::to_string(FileBytes(dir + "\\data\\database\\Enemy.dat")) +
          "\tdevice 0",
  };
  for (const std::string& strLine : vExpected) EXPECT_TRUE(ddtest::HasLine(vLines, strLine)) << strLine;
  int nFonts = 0;
  unsigned long long nProcess = 0, nDevice = 0;
  for (const std::string& strLine : vLines) {
    if (!strLine.compare(0, 5, "font\t")) ++nFonts;
    if (strLine.compare(0, 6, "total\t") == 0) continue;
    nProcess += Field(strLine, "process");
    nDevice += Field(strLine, "device");
  }
  EXPECT_EQ(5, nFonts);
  ASSERT_FALSE(vLines.empty());
  EXPECT_EQ("total\tprocess " + std::to_string(nProcess) + "\tdevice " + std::to_string(nDevice) + "\tall " +
                std::to_string(nProcess + nDevice),
            vLines.back());
  PostMessageA(hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(0u, game.WaitExit());
}

TEST_F(GameMemoryAccount, WithoutTheSwitchTheGameMakesNoEvents) {
  std::string dir = launch::SampleProject("memory_account_off");
  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  HWND hWnd = gamedrive::WaitTitle(game);
  ASSERT_NE(nullptr, hWnd) << "the title";
  ASSERT_TRUE(gamedrive::WaitFrame(hWnd)) << "frames after the title's first";
  EXPECT_EQ(nullptr, OpenEventA(SYNCHRONIZE, FALSE, kMemoryAccountAskEvent));
  EXPECT_EQ(nullptr, OpenEventA(SYNCHRONIZE, FALSE, kMemoryAccountDoneEvent));
  PostMessageA(hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(0u, game.WaitExit());
}

}  // namespace
