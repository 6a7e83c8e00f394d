#include "editor/app.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
  return EditorMain(hInstance, nCmdShow);
}
