// Line texts of the event editor's action list: the kind's name, then a short
// summary of the action's parameters, one formatter per kind.
#pragma once
#include <string>

#include "model/event.h"

// Appends the parameter summary of one kind to the line.
typedef void (*ACT_TEXT_FORMATTER)(std::string& text, const cEventAct& act);

// Per kind, in kind order; null for the kinds shown by name only.
extern const ACT_TEXT_FORMATTER g_ActTextFormatters[EACT_COUNT];

// Shown for a name or label whose index lies outside its table (a deleted ally,
// skill, picture; a parameter no dialog offers).
extern const char kActTextMissing[];

// The list line of an action (the item text of the action list).
void ActItemText(std::string& text, int nIndex, const cEventAct& act);
