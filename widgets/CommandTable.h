// The program's command strings: per command id its menu text, status-bar prompt, tooltip and
// key, as the menus, toolbars and the status bar show them.
#pragma once

#include "platform/WinTypes.h"

struct CommandText {
    UINT id;
    const char* text;    // menu text with its mnemonic ("&New"); empty for none
    const char* prompt;  // status-bar prompt; empty for none
    const char* tooltip; // empty for none
    const char* keys;    // a QKeySequence in portable text ("Ctrl+N"); empty for none
};

// The strings of the command; null for an id the table does not hold.
const CommandText* FindCommandText(UINT id);

// The effect that an Effect menu command selects ("Slide Roll" for 32890); null for an id
// that is not an Effect menu item.
const char* EffectCommandName(UINT id);
