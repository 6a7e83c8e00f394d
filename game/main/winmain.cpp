#include "game/engine/gamemain.h"
#include "game/engine/sysreport.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
  if (IsProviderQueryCommand(lpCmdLine)) return AnswerProviderQuery(lpCmdLine);
  AskProviderInAProcessOfItsOwn();
  return GameMain(hInstance, nCmdShow);
}
