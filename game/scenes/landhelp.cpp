// The terrain help window of the map and battle views.
#include "base/util.h"
#include "game/engine/font.h"
#include "model/globals.h"
#include "model/land.h"

void cLand::DrawHelp(DD_SURFACE* lpDest, int x, int y, int bHeader) const {
  std::string str;
  if (bHeader) {
    const VECTOR_CLASS<std::string>& msg = g_System.m_vMessage;
    const char* lpImpassable = msg.Size() > 51 ? msg[51].c_str() : "";
    const char* lpCost = msg.Size() > 50 ? msg[50].c_str() : "";
    if (m_bImpassable)
      AppendFormat(&str, "%s   %s\n", m_strName.c_str(), lpImpassable);
    else
      AppendFormat(&str, "%s   %s %d\n", m_strName.c_str(), lpCost, m_nMoveCost);
  }
  str += m_strHelp;
  g_MainFont.DrawWindowTextFit(lpDest, x, y, str.c_str());
}
