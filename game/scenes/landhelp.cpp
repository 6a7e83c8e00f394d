// The terrain help window of the map and battle views.
#include <string>

#include "base/util.h"
#include "game/engine/font.h"
#include "model/globals.h"

namespace {

enum { MSG_MOVE_COST = 50, MSG_IMPASSABLE = 51 };


}  // namespace

void cLand::DrawHelp(DD_SURFACE* lpDest, int x, int y, int bHeader) const {
  std::string strText;
  if (bHeader) {
    if (m_bImpassable)
      AppendFormat(&strText, "%s   %s\n", g_System.m_vMessage[MSG_IMPASSABLE].c_str(), m_strName.c_str());
    else
      AppendFormat(&strText, "%s   %s %d\n", m_strName.c_str(), g_System.m_vMessage[MSG_MOVE_COST].c_str(), m_nMoveCost);
  }
  strText += m_strHelp;
  g_MainFont.DrawWindowTextEx(lpDest, x, y, 0, 0, strText.c_str(), 0);
}
