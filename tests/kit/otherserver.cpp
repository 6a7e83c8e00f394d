#include "tests/kit/otherserver.h"

#include <gtest/gtest.h>

#include "tests/kit/tinydisk.h"

namespace kit {

namespace {

std::string Quoted(const std::string& str) { return "'" + str + "'"; }

// Copying a prefix on a busy machine.
const DWORD kCopyMs = 120000;

}  // namespace

OtherWineServer::OtherWineServer() {
  char szPrefix[MAX_PATH] = "";
  DWORD n = GetEnvironmentVariableA("SKARN_WINEPREFIX", szPrefix, sizeof(szPrefix));
  if (!n || n >= sizeof(szPrefix)) {
    ADD_FAILURE() << "SKARN_WINEPREFIX names no prefix to copy";
    return;
  }
  // Hard links but for the registry, which is all a server writes; its files are
  // written anew and renamed in, never in place, so the entry's prefix is kept.
  std::string strCopy = std::string(szPrefix) + "-other", q = Quoted(szPrefix), qCopy = Quoted(strCopy);
  if (!RunHostShell("rm -rf " + qCopy + " && cp -al " + q + " " + qCopy + " && rm " + qCopy + "/*.reg && cp -a " + q +
                        "/*.reg " + qCopy + "/",
                    kCopyMs)) {
    ADD_FAILURE() << "the prefix " << szPrefix << " could not be copied";
    return;
  }
  m_strPrefix = strCopy;
}

OtherWineServer::~OtherWineServer() {
  if (m_strPrefix.empty()) return;
  if (!EndPrograms() || !RunHostShell("rm -rf " + Quoted(m_strPrefix), kCopyMs))
    ADD_FAILURE() << "the second Wine server or its prefix " << m_strPrefix << " did not go";
}

bool OtherWineServer::EndPrograms() {
  std::string q = Quoted(m_strPrefix);
  return Ready() && RunHostShell("WINEPREFIX=" + q + " wineserver -k; WINEPREFIX=" + q + " wineserver -w", kCopyMs);
}

std::string OtherWineServer::Command(const std::string& strExe, const std::string& strArgs,
                                     const std::string& strDir) const {
  return "cd " + Quoted(HostPath(strDir)) + " && WINEPREFIX=" + Quoted(m_strPrefix) + " wine " +
         Quoted(HostPath(strExe)) + " " + strArgs;
}

int OtherWineServer::Run(const std::string& strExe, const std::string& strArgs, const std::string& strDir,
                         DWORD nTimeoutMs) {
  return Ready() ? RunHostShellStatus(Command(strExe, strArgs, strDir), nTimeoutMs) : -1;
}

bool OtherWineServer::Start(const std::string& strExe, const std::string& strArgs, const std::string& strDir) {
  return Ready() && RunHostShell(Command(strExe, strArgs, strDir) + " >/dev/null 2>&1 & :");
}

}  // namespace kit
