// A project of the largest size the editor makes, for the load benchmark.
#pragma once
#include <string>
#include <vector>

// Writes the project's data files and System.ini into the current folder (the
// project folder) through the model's records and save code, and gives the stage
// files in the order of the world map's stage pages. The global tables hold the
// project afterwards. 1 when every file was written without a message box.
int MakeLargeProject(std::vector<std::string>* lpStagePaths);
