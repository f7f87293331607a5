// Cut, Copy, Paste, Delete and Select All on the text input that has the keyboard focus: with
// the focus in a line edit, spin box, editable combo box or text edit, these commands edit its
// text and never reach the document.
#pragma once

#include "widgets/CmdUI.h"

class QWidget;

// The command is one that a focused text input takes.
bool IsTextInputCommand(UINT id);
// The focused text input (a spin box or combo box gives its line edit), or null.
QWidget* FocusedTextInput();
// Enabled while the input can do it: Copy and Select All always, the others unless read-only.
CCmdUI QueryTextInputCommand(UINT id, QWidget* input);
void RunTextInputCommand(UINT id, QWidget* input);
