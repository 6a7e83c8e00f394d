// The scene benchmark's tables: the start-up steps and the frame cases, printed
// after the runs.
#pragma once

void PrintSceneTables();
