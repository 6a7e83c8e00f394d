#include "game/engine/app.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
  return GameMain(hInstance, nCmdShow);
}
