/*
 * Sets up the flat checkable button and draws its state changes from the owner's calls alone. It
 * shows an icon when one can be rendered, and otherwise the label as text.
 */
#include "properties/BitmapCheckButton.h"

#include "properties/BarControls.h"

#include <QFile>
#include <QIcon>

CBitmapCheckButton::CBitmapCheckButton(QWidget* parent, int id, int iconIndex, const QString& label)
    : QToolButton(parent), m_nID(id) {
    SetControlId(this, id);
    setCheckable(true);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus); // the text keeps the keyboard focus
    setFixedSize(24, 24);
    const QIcon icon = TextBarIcon(iconIndex);
    if (icon.isNull()) {
        setText(label);
    } else {
        setIcon(icon);
        setIconSize(QSize(16, 16));
    }
}

void CBitmapCheckButton::SetCheck(BOOL check) {
    // Compared as truth values: a check of 2 on a checked button changes nothing.
    if ((check != FALSE) != isChecked())
        Toggle();
}

void CBitmapCheckButton::Toggle() {
    setChecked(!isChecked());
}

QIcon CBitmapCheckButton::TextBarIcon(int index) {
    const QString path = QStringLiteral(":/textbar/%1.svg").arg(index);
    // QIcon loads a file only when a picture is needed, so a missing file has to be found here.
    if (!QFile::exists(path))
        return {};
    QIcon icon(path);
    // Without the SVG icon engine the file gives no picture.
    if (icon.isNull() || icon.pixmap(16, 16).isNull())
        return {};
    return icon;
}
