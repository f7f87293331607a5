/*
 * Builds the whole dialog in its constructor: icon and title on top, a grid of captioned links
 * below, and an OK button at the bottom. Widgets are children of the dialog and the inner layouts
 * are adopted by the outer one, so Qt frees them together. OK ends the dialog through accept.
 */
#include "shell/AboutDlg.h"

#include "qel/controls/QELHyperLink.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Vantora"));
    auto* layout = new QVBoxLayout(this);

    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(this);
    // Falls back to a stock icon when the application has none set, so the label is not left
    // blank.
    const QIcon programIcon = QApplication::windowIcon().isNull()
                                  ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                  : QApplication::windowIcon();
    icon->setPixmap(programIcon.pixmap(32, 32));
    head->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Morlenta Vantora\nVersion 3.00"), this);
    head->addWidget(title, 1);
    layout->addLayout(head);

    auto* links = new QGridLayout;
    // The shown text and the link target are kept apart, because the target carries a scheme such
    // as mailto.
    const struct {
        int id;
        const char* label;
        const char* target;
        const char* text;
    } rows[] = {
        {1503, "Sales:", "mailto:sales@morlenta.com", "sales@morlenta.com"},
        {1504, "Technical Support: ", "mailto:support@morlenta.com", "support@morlenta.com"},
        {1505, "Contact author: ", "mailto:author@morlenta.com", "author@morlenta.com"},
        {1506, "Home:", "https://www.morlenta.com/", "www.morlenta.com"},
    };
    int row = 0;
    for (const auto& entry : rows) {
        links->addWidget(new QLabel(QString::fromLatin1(entry.label), this), row, 0);
        auto* link = new CQELHyperLink(this, entry.id);
        // The numeric id doubles as the object name, so findChild can reach a single link.
        link->setObjectName(QString::number(entry.id));
        link->SetText(QString::fromLatin1(entry.text));
        link->SetURL(QString::fromLatin1(entry.target));
        links->addWidget(link, row, 1);
        ++row;
    }
    layout->addLayout(links);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Return closes the dialog; the links open only on a click.
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // The focus is set as well as the default, so the keyboard starts on OK and not on a link.
    ok->setDefault(true);
    ok->setFocus();
}
