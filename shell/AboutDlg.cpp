#include "shell/AboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QLabel* MakeLink(const QString& target, const QString& text, QWidget* parent) {
    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(target, text), parent);
    link->setTextFormat(Qt::RichText);
    link->setOpenExternalLinks(true);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    return link;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Vantora"));
    auto* layout = new QVBoxLayout(this);

    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(this);
    const QIcon programIcon = QApplication::windowIcon().isNull()
                                  ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                  : QApplication::windowIcon();
    icon->setPixmap(programIcon.pixmap(32, 32));
    head->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Morlenta Vantora\nVersion 3.00"), this);
    head->addWidget(title, 1);
    layout->addLayout(head);

    auto* links = new QGridLayout;
    const struct {
        const char* label;
        const char* target;
        const char* text;
    } rows[] = {
        {"Sales:", "mailto:sales@morlenta.com", "sales@morlenta.com"},
        {"Technical Support: ", "mailto:support@morlenta.com", "support@morlenta.com"},
        {"Contact author: ", "mailto:author@morlenta.com", "author@morlenta.com"},
        {"Home:", "https://www.morlenta.com/", "www.morlenta.com"},
    };
    int row = 0;
    for (const auto& entry : rows) {
        links->addWidget(new QLabel(QString::fromLatin1(entry.label), this), row, 0);
        links->addWidget(
            MakeLink(QString::fromLatin1(entry.target), QString::fromLatin1(entry.text), this), row,
            1);
        ++row;
    }
    layout->addLayout(links);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
