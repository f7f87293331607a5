/*
 * Applies the edit commands to the text widget that holds the keyboard focus. FocusedTextInput
 * finds that widget, and QueryTextInputCommand and RunTextInputCommand take it together with a
 * command id, one for the enabled state and one for the edit. Nothing is stored between calls, so
 * the focus is read afresh each time. Both sort the widget by its Qt class, and one that is none
 * of the three edit classes counts as read-only and ignores commands.
 */
#include "widgets/TextInputCommands.h"

#include "widgets/CommandIds.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool IsReadOnly(QWidget* input) {
    if (auto* line = qobject_cast<QLineEdit*>(input))
        return line->isReadOnly();
    if (auto* text = qobject_cast<QTextEdit*>(input))
        return text->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(input))
        return plain->isReadOnly();
    return true;
}

// Delete removes the selection, or the character after the cursor, as the Delete key does.
template <class Edit> void DeleteInTextEdit(Edit* edit) {
    QTextCursor cursor = edit->textCursor();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    else
        cursor.deleteChar();
    // textCursor() returns a copy: the deletion reaches the document through it, but the widget
    // adopts it as its own cursor only here.
    edit->setTextCursor(cursor);
}

// A template because QTextEdit and QPlainTextEdit share these method names but no base class that
// declares them.
template <class Edit> void RunOnTextEdit(UINT id, Edit* edit) {
    switch (id) {
    case ID_EDIT_CUT:
        edit->cut();
        break;
    case ID_EDIT_COPY:
        edit->copy();
        break;
    case ID_EDIT_PASTE:
        edit->paste();
        break;
    case ID_EDIT_CLEAR:
        DeleteInTextEdit(edit);
        break;
    case ID_EDIT_SELECT_ALL:
        edit->selectAll();
        break;
    default:
        break;
    }
}

} // namespace

bool IsTextInputCommand(UINT id) {
    return id == ID_EDIT_CUT || id == ID_EDIT_COPY || id == ID_EDIT_PASTE || id == ID_EDIT_CLEAR ||
           id == ID_EDIT_SELECT_ALL;
}

QWidget* FocusedTextInput() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
        qobject_cast<QPlainTextEdit*>(focus))
        return focus;
    // A combo box that is not editable has no line edit, so this gives null, the same as no text
    // input.
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->lineEdit();
    // The spin box's own lineEdit() is protected, so its line edit is found as a child.
    if (qobject_cast<QAbstractSpinBox*>(focus))
        return focus->findChild<QLineEdit*>();
    return nullptr;
}

CCmdUI QueryTextInputCommand(UINT id, QWidget* input) {
    CCmdUI ui(id);
    // Neither selection nor clipboard is looked at: on a writable input Paste stays enabled even
    // with an empty clipboard.
    if (id != ID_EDIT_COPY && id != ID_EDIT_SELECT_ALL)
        ui.Enable(!IsReadOnly(input));
    return ui;
}

void RunTextInputCommand(UINT id, QWidget* input) {
    if (auto* line = qobject_cast<QLineEdit*>(input)) {
        switch (id) {
        case ID_EDIT_CUT:
            line->cut();
            break;
        case ID_EDIT_COPY:
            line->copy();
            break;
        case ID_EDIT_PASTE:
            line->paste();
            break;
        case ID_EDIT_CLEAR:
            // Removes the selection or else the character after the cursor, so it matches
            // DeleteInTextEdit.
            line->del();
            break;
        case ID_EDIT_SELECT_ALL:
            line->selectAll();
            break;
        default:
            break;
        }
    } else if (auto* text = qobject_cast<QTextEdit*>(input)) {
        RunOnTextEdit(id, text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(input)) {
        RunOnTextEdit(id, plain);
    }
}
