// Names of the battle settings of the system record, by stored value. The editor
// shows them in its choices and the game program holds the same tables, so their
// order is part of the meaning of the stored values. Each ends with an empty string.
#pragma once

extern const char* const g_BattleCommandModeNames[];  // m_nBattleCommandMode
extern const char* const g_TurnSwitchModeNames[];     // m_nTurnSwitchMode
extern const char* const g_ActionOrderNames[];        // m_nActionOrder
