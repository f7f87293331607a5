// The main window's focused field and what it holds typed and not yet applied.
#pragma once

class QWidget;

// The widget lies in the window or in a dock of it that floats.
bool IsInWindow(const QWidget* widget, const QWidget* window);

enum class ESettleInput { kApply, kDrop };
// What the focused widget holds typed and not yet applied, when it lies in the window or in a
// floating dock of it: applied as leaving the field applies it, or dropped so that the field
// shows its value. The widget and each of its holders that can hold typing (IPendingInput)
// settle, the widget first. True when one of them could hold typing.
bool SettleFocusedInput(const QWidget* window, ESettleInput how);

// A field the user types a value in: a line, a number edit or an editable list box.
bool IsTypingField(const QWidget* widget);
