#include "game/scenes/queueorplayse.h"

#include "game/engine/app.h"
#include "game/scenes/sceneutil.h"

void QueueOrPlaySe(int nSe) {
  if (g_EventThread.m_hThread)
    g_EventThread.PostMsg(1, nSe, 0);
  else
    RequestSe(nSe);
}
