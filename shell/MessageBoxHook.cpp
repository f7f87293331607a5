/*
 * Translates between message-box flags and QMessageBox in both directions: the flags become a
 * look, the box runs, and the button pressed becomes an ID answer. The hook installed for a window
 * passes the model's requests along this path.
 */
#include "shell/MessageBoxHook.h"

#include <QPointer>

#include <vector>

namespace {

const char kCaption[] = "Morlenta Vantora";

} // namespace

MessageBoxLook MessageBoxLookFromFlags(UINT flags) {
    using B = QMessageBox;
    // Only the icon's starting value can survive to the end, when the flags name no known icon;
    // buttons and default button are set anew below.
    MessageBoxLook look{B::Ok, B::NoIcon, B::NoButton};
    // The buttons in their order on the box; the default-button flag picks one by position.
    std::vector<QMessageBox::StandardButton> order;
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        order = {B::Ok, B::Cancel};
        break;
    case MB_ABORTRETRYIGNORE:
        order = {B::Abort, B::Retry, B::Ignore};
        break;
    case MB_YESNOCANCEL:
        order = {B::Yes, B::No, B::Cancel};
        break;
    case MB_YESNO:
        order = {B::Yes, B::No};
        break;
    case MB_RETRYCANCEL:
        order = {B::Retry, B::Cancel};
        break;
    default:
        order = {B::Ok};
        break;
    }
    // Cleared because the loop only adds: the OK set above would otherwise show up on a Yes/No
    // box.
    look.buttons = {};
    for (QMessageBox::StandardButton button : order)
        look.buttons |= button;
    const size_t defaultIndex = (flags & 0xF00) == MB_DEFBUTTON3   ? 2
                                : (flags & 0xF00) == MB_DEFBUTTON2 ? 1
                                                                   : 0;
    // MB_YESNOCANCEL with MB_DEFBUTTON2 gives index 1, No. MB_OKCANCEL with MB_DEFBUTTON3 gives
    // index 2, past its two buttons, so the first one, OK, is used.
    look.defaultButton = order[defaultIndex < order.size() ? defaultIndex : 0];
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        look.icon = B::Critical;
        break;
    case MB_ICONQUESTION:
        look.icon = B::Question;
        break;
    case MB_ICONWARNING:
        look.icon = B::Warning;
        break;
    case MB_ICONINFORMATION:
        look.icon = B::Information;
        break;
    default:
        break;
    }
    return look;
}

int MessageBoxAnswer(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Abort:
        return IDABORT;
    case QMessageBox::Retry:
        return IDRETRY;
    case QMessageBox::Ignore:
        return IDIGNORE;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

int ShowMessageBox(QWidget* parent, const std::string& text, UINT flags) {
    const MessageBoxLook look = MessageBoxLookFromFlags(flags);
    QMessageBox box(look.icon, QString::fromLatin1(kCaption), QString::fromStdString(text),
                    look.buttons, parent);
    box.setDefaultButton(look.defaultButton);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // No clicked button counts as Cancel, even on a box that has no such button.
    if (!clicked)
        return MessageBoxAnswer(QMessageBox::Cancel);
    return MessageBoxAnswer(box.standardButton(clicked));
}

void InstallMessageBoxHook(QWidget* window) {
    // The QPointer turns null if the window is destroyed, so a later box opens without a parent
    // instead of using a dangling pointer.
    QPointer<QWidget> parent(window);
    SetMessageBoxHook([parent](const std::string& text, UINT flags) {
        return ShowMessageBox(parent.data(), text, flags);
    });
}

void RemoveMessageBoxHook() {
    SetMessageBoxHook({});
}
