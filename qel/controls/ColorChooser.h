// The colour dialog behind the colour buttons' "More..." entry: the GUI uses Qt's dialog, tests
// install their own answer.
#pragma once

#include "platform/WinTypes.h"

#include <functional>

class QWidget;

// Asks for a colour starting from `color`; true with `color` set when one was chosen.
using ColorChooserHook = std::function<bool(QWidget* parent, COLORREF& color)>;

// Installs the chooser; an empty hook restores the colour dialog.
void SetColorChooserHook(ColorChooserHook hook);
bool ChooseColor(QWidget* parent, COLORREF& color);
