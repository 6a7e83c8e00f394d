// Counts the files the test program opens through the C library's fopen, by the
// path as given, for as long as the scope lives: the program's import of fopen
// points here meanwhile. One scope at a time.
#pragma once
#include <string>

namespace ddtest {

class FileOpenCounter {
 public:
  FileOpenCounter();  // a program without the import fails the running test
  ~FileOpenCounter();
  FileOpenCounter(const FileOpenCounter&) = delete;
  FileOpenCounter& operator=(const FileOpenCounter&) = delete;

  // Opens of the path that succeeded; the case of its letters does not count.
  int Count(const std::string& strPath) const;
};

}  // namespace ddtest
