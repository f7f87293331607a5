// The model's message boxes as QMessageBox, captioned "Morlenta Vantora": the flags choose the
// buttons, the icon and the default button; the button pressed is the answer (IDOK, IDYES...).
#pragma once

#include "platform/Hooks.h"

#include <QMessageBox>

class QWidget;

struct MessageBoxLook {
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
};

// The buttons, icon and default button of the flags (an unknown button set shows OK).
MessageBoxLook MessageBoxLookFromFlags(UINT flags);
// The answer of a button; IDCANCEL for a box closed without one.
int MessageBoxAnswer(QMessageBox::StandardButton button);

// Shows the box modally over the parent and returns the answer.
int ShowMessageBox(QWidget* parent, const std::string& text, UINT flags);

// Message boxes of the model go over the window until the hook is removed (before the window
// goes).
void InstallMessageBoxHook(QWidget* window);
void RemoveMessageBoxHook();
