// The printf format of a stat value: a lead text, then "%Nd" for the stat's digit
// count. Shared by the status window and the battle's info windows.
#pragma once
#include <string>

std::string ValueFormat(const char* lpLead, int nDigits);
