// The database Apply's writing on the large project against a raw write of the
// same bytes, and the sheet's Apply there (skarn_editor_bench).
#pragma once

// The ratio and the Apply's time, after the runs.
void PrintWriteTable();

// The large project, made once a run in the temporary folder, loaded as the editor
// loads a project; false when a step failed. Leaving loads the sample again.
bool EnterLargeProject();
void LeaveLargeProject();
