// Another program of the host putting a link at a name at once (made beside it,
// then renamed over what stands there), as a watcher that swaps a save's temporary
// does: now, or right after a save looked at that name, before its rename.
#pragma once
#include <windows.h>

#include <string>

#include "model/ownfile.h"
#include "tests/kit/tinydisk.h"

namespace swaplink {

inline bool SwapInHostLink(const std::string& strName, const std::string& strTarget) {
  std::string strHost = kit::HostPath(strName), strHostTarget = kit::HostPath(strTarget);
  return !strHost.empty() && !strHostTarget.empty() &&
         kit::RunHostShell("ln -s '" + strHostTarget + "' '" + strHost + ".swap' && mv -fT '" + strHost + ".swap' '" +
                           strHost + "'");
}

// While in scope, the first look at strName before a rename is followed by the swap.
class AtCheck {
 public:
  AtCheck(const std::string& strName, const std::string& strTarget) {
    Name() = strName;
    Target() = strTarget;
    Swapped() = false;
    SetOwnCheckedProc(Swap);
  }
  ~AtCheck() { SetOwnCheckedProc(nullptr); }
  AtCheck(const AtCheck&) = delete;
  AtCheck& operator=(const AtCheck&) = delete;
  bool Done() const { return Swapped(); }

 private:
  static std::string& Name() {
    static std::string s;
    return s;
  }
  static std::string& Target() {
    static std::string s;
    return s;
  }
  static bool& Swapped() {
    static bool b = false;
    return b;
  }
  static void Swap(const char* lpPath) {
    if (!Swapped() && lstrcmpiA(lpPath, Name().c_str()) == 0) Swapped() = SwapInHostLink(Name(), Target());
  }
};

}  // namespace swaplink
