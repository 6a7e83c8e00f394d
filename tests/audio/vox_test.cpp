// The outside libraries come only from the program's folder, and our Vox.dll plays
// OGG files on the null sound device of the test machine.
#include <cstring>

#include "audio/bgm.h"
#include "audio/outside.h"
#include "tests/audio/audio_test_util.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"

namespace {

const char kTone[] = SKARN_TEST_DATA "/tone.ogg";  // 0.6 s, 440 Hz, mono

std::wstring ProgramFolder() {
  wchar_t szModule[MAX_PATH];
  GetModuleFileNameW(nullptr, szModule, MAX_PATH);
  std::wstring str(szModule);
  return str.substr(0, str.find_last_of(L'\\') + 1);
}

TEST(OutsideLibrary, ComesOnlyFromTheProgramFolder) {
  EXPECT_EQ(ProgramFolder() + L"GuruGuruSMF4.dll", ProgramFolderPath(L"GuruGuruSMF4.dll"));
  // A loadable DLL under the MIDI library's name in the current (project) folder.
  std::string strProject = guikit::MakeTempDir("project_with_dll");
  ASSERT_TRUE(CopyFileW((ProgramFolder() + L"Vox.dll").c_str(),
                        std::wstring(strProject.begin(), strProject.end()).append(L"\\GuruGuruSMF4.dll").c_str(), FALSE));
  {
    kit::CurrentFolderScope in(strProject);
    HMODULE hSearched = LoadLibraryA("GuruGuruSMF4.dll");  // the search path would take it
    EXPECT_NE(nullptr, hSearched);
    if (hSearched) FreeLibrary(hSearched);
    OUTSIDE_LIBRARY_CLASS midi;
    EXPECT_EQ(0, midi.Open("GuruGuruSMF4.dll"));
    EXPECT_EQ(0, cGgsDll::Instance()->IsLoaded());
    cGgsDll::Shutdown();
    OUTSIDE_LIBRARY_CLASS vox;
    EXPECT_EQ(1, vox.Open("Vox.dll"));
    EXPECT_NE(nullptr, vox.Find("CreateVox"));
  }
}

TEST(VoxDll, PlayerLoadsPlaysAndStops) {
  OUTSIDE_LIBRARY_CLASS lib;
  ASSERT_EQ(1, lib.Open("Vox.dll"));
  VOX_CREATE_PROC lpfnCreate = reinterpret_cast<VOX_CREATE_PROC>(reinterpret_cast<void*>(lib.Find("CreateVox")));
  ASSERT_NE(nullptr, lpfnCreate);
  IVoxPlayer* lpPlayer = lpfnCreate();
  ASSERT_NE(nullptr, lpPlayer);
  std::string strNotOgg = kit::WriteFixture(guikit::MakeTempDir("vox") + "\\not.ogg", "OggS but not really");
  EXPECT_FALSE(lpPlayer->Load(strNotOgg.c_str()));
  EXPECT_FALSE(lpPlayer->Load(SKARN_TEST_DATA "/missing.ogg"));
  lpPlayer->Play();  // nothing loaded: nothing happens
  lpPlayer->Stop();

  ASSERT_TRUE(lpPlayer->Load(kTone));
  lpPlayer->SetVolume(0.5f);
  lpPlayer->SetLoop(2147483647);
  lpPlayer->Play();
  Sleep(300);
  lpPlayer->Stop();
  lpPlayer->SetPosition(0.0f);
  lpPlayer->Play();
  lpPlayer->Play();  // already playing
  Sleep(100);
  lpPlayer->Reset();  // stops and forgets the file
  lpPlayer->Play();
  ASSERT_TRUE(lpPlayer->Load(kTone));
  lpPlayer->SetLoop(0);
  lpPlayer->Play();
  Sleep(900);  // past the end of the piece
  lpPlayer->Play();
  lpPlayer->Release();
}

TEST(VoxDll, MusicManagerPlaysOggWithTheRealLibraries) {
  guikit::MessageBoxRecorder boxes;
  BgmOggEntry ogg[1] = {};
  BgmMidiEntry midi[1] = {};
  cBgmManager bgm;
  ASSERT_EQ(1, bgm.Init(1, ogg, midi, 1, 1));
  EXPECT_EQ(0, bgm.m_bOutsideMidi);  // no GuruGuruSMF4.dll here: the own player serves MIDI
  EXPECT_EQ(1, bgm.SetSlot(0, kTone, 60));
  EXPECT_EQ(1, bgm.Play(0, 0, 1, 0, 1));
  EXPECT_EQ(0, bgm.m_VoxPlay.m_nCurrent);
  Sleep(300);
  bgm.Stop();
  EXPECT_EQ(-1, bgm.m_VoxPlay.m_nCurrent);
  EXPECT_EQ(1, bgm.Play(0, 0, 0, 0, 1));
  Sleep(100);
  EXPECT_EQ(1, bgm.SetSlot(0, SKARN_TEST_DATA "/missing.ogg", 100));
  EXPECT_EQ(0, bgm.Play(0, 0, 0, 0, 1));
  bgm.Release();
  cGgsDll::Shutdown();
  EXPECT_EQ(nullptr, bgm.m_VoxPlay.m_lpPlayers);
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
