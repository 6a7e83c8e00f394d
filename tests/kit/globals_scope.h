// Keeps every global data table and loading switch of the data model as a test
// found it, and puts it back when the scope ends.
#pragma once
#include <memory>

namespace kit {

class GlobalTablesScope {
 public:
  GlobalTablesScope();
  ~GlobalTablesScope();
  GlobalTablesScope(const GlobalTablesScope&) = delete;
  GlobalTablesScope& operator=(const GlobalTablesScope&) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> m_lpSaved;
};

}  // namespace kit
