// The database Apply's writing on the large project against a raw write of the
// same bytes, and the sheet's Apply there (skarn_editor_bench).
#pragma once

// The ratio and the Apply's time, after the runs.
void PrintWriteTable();
