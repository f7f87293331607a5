// The program's command strings: per command id its menu text, status-bar prompt, tooltip and
// key, as the menus, toolbars and the status bar show them.
#pragma once

#include "platform/WinTypes.h"

#include <QKeySequence>
#include <QList>

class QKeyEvent;

struct CommandText {
    UINT id;
    const char* text;    // menu text with its mnemonic ("&New"); empty for none
    const char* prompt;  // status-bar prompt; empty for none
    const char* tooltip; // empty for none
    const char* keys;    // a QKeySequence in portable text ("Ctrl+N"); empty for none
};

// The strings of the command; null for an id the table does not hold.
const CommandText* FindCommandText(UINT id);

// The command's keys: the table's, and after it for Undo and Redo the platform's own (such as
// Ctrl+Shift+Z for Redo), each once; none for a command without a key.
QList<QKeySequence> CommandKeys(UINT id);
// The key of a key event as a shortcut names it (keypad and group switch aside).
QKeySequence PressedKey(const QKeyEvent& event);

// The effect that an Effect menu command selects ("Slide Roll" for 32890); null for an id
// that is not an Effect menu item.
const char* EffectCommandName(UINT id);
