// Starting the editor program in a project folder from a test.
#pragma once
#include <windows.h>

#include <string>

#include "model/globals.h"
#include "tests/guikit/launch.h"

namespace launch {

struct Editor : Process {
  explicit Editor(const std::string& strDir, const std::string& strExe = BinDir() + "Skarnholt2.exe")
      : Process(strExe, strDir, SW_SHOWNORMAL) {}

  HWND WaitFrame(int nTimeoutMs = 20000) { return WaitWindow(kEditorWindowClass, nTimeoutMs); }
  // The stage editor window.
  HWND StageWindow() { return guikit::WaitProcessDialog(pi.dwProcessId, kEditorWindowTitle); }
  // Closes the frame, answers the quit question and expects a clean exit.
  void Quit() {
    Post(WM_CLOSE);
    HWND hBox = guikit::WaitProcessDialog(pi.dwProcessId, "終了確認");
    ASSERT_NE(nullptr, hBox);
    guikit::PressButton(hBox, IDYES);
    EXPECT_EQ(0u, WaitExit());
  }
};

}  // namespace launch
