// Message boxes over the game's full-screen Direct3D 9 device.
//
// A GDI box cannot show over a device that owns the screen, so while the drawing
// library runs full screen every box of ShowMessageBox goes through DDMesBox,
// which puts the device into dialog-box mode around the box. The drawing library
// describes its device with DDSetBoxState when it starts and stops; the editor
// never does, so there the state stays empty and every box is a plain one.
#pragma once
#include <windows.h>

struct IDirect3DDevice9;

// The drawing library's state these functions read.
struct DD_BOX_STATE {
  IDirect3DDevice9* lpDevice;  // none before the library starts
  int* lpInScene;              // the context's in-scene flag (BeginScene done, EndScene not yet)
  HWND hWnd;                   // the library's window, owner of the boxes
  int bStarted;
  int bWindowed;               // a device in a window needs no switch for GDI boxes
};
extern DD_BOX_STATE g_DDBoxState;

// Sets the state and routes the message boxes: over the device (as DDMesBox does,
// but passing the box's answer on) while the library runs full screen, plainly
// otherwise. Call with bStarted 0 at shutdown.
void DDSetBoxState(int bStarted, int bWindowed, HWND hWnd, IDirect3DDevice9* lpDevice, int* lpInScene);

void DDEndScene();  // EndScene when a device is in a scene; clears the flag
// 1 when the device is (on) or no longer is (off) in dialog-box mode, or needs no
// switch; 0 when the switch failed.
int DDSetDialogMode(int bOn);
// 1 when the box was shown (its answer is not passed on), 0 when the device could
// not be switched into dialog-box mode.
int DDMesBox(const char* lpText, const char* lpCaption, UINT uType);
