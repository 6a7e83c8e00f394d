// Writes the data files of the default project into "data\" and an identical
// "default\" under the folder given on the command line.
#include <cstdio>

#include "base/log.h"
#include "tools/make_sample/sample_project.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_sample PROJECT_FOLDER\n");
    return 2;
  }
  SetMessageBoxProc(sample::BoxToStderr);
  CreateDirectoryA(argv[1], nullptr);
  if (!SetCurrentDirectoryA(argv[1])) {
    fprintf(stderr, "make_sample: cannot enter %s\n", argv[1]);
    return 1;
  }
  sample::MakeFolders();
  sample::BuildTables();
  sample::SaveTables();
  sample::BuildPalettes();
  sample::SavePalettes();
  sample::BuildStages();
  sample::BuildWorldMap();
  sample::SaveWorldMap();
  sample::WriteRandomNames();
  sample::WriteSystemIni();
  sample::WriteEditorSettings();
  sample::CopyTree("data", "default");
  return sample::g_bFailed ? 1 : 0;
}
