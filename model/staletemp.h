// Temporaries that a save cut short leaves beside its file ("<file>.tmp", the safe
// writes of model/serial.h): the file keeps its last whole bytes, so each program's
// start only removes them, for the files it saves itself.
#pragma once
#include <string>

// Removes strFile's temporary when there is one, with a report line; 1 removed.
int RemoveStaleTemporary(const std::string& strFile);
