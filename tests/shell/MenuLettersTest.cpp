// Every menu of the main window, submenus too, gives each of its items a key letter of its own,
// so that Alt and the letters reach every item.
#include "ShellTestSupport.h"

#include "common/QtTestRegistry.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// "File > Export: GIF File (G)" for each item of the menu and its submenus that shows text and
// lacks a letter or shares one with another item of its menu.
QStringList ItemsWithoutALetterOfTheirOwn(const QList<QAction*>& items, const QString& where) {
    QStringList faults;
    QMap<QKeySequence, QString> taken;
    for (QAction* item : items) {
        if (item->isSeparator() || !item->isVisible() || item->text().isEmpty())
            continue;
        const QKeySequence letter = QKeySequence::mnemonic(item->text());
        const QString name = where + item->text();
        if (letter.isEmpty())
            faults << name + " has no letter";
        else if (taken.contains(letter))
            faults << name + " shares its letter with " + taken[letter];
        else
            taken.insert(letter, item->text());
        if (QMenu* submenu = item->menu())
            faults << ItemsWithoutALetterOfTheirOwn(submenu->actions(),
                                                    where + submenu->title() + " > ");
    }
    return faults;
}

} // namespace

class MenuLettersTest : public QObject {
    Q_OBJECT
private slots:
    void eachMenuItemHasALetterOfItsOwn() {
        CTempSettings settings;
        CShellSession session;
        QVERIFY(session.Started());
        QMenuBar* bar = session.Frame()->menuBar();
        QVERIFY(bar->actions().size() >= 7);
        const QStringList faults = ItemsWithoutALetterOfTheirOwn(bar->actions(), QString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

VANTORA_QTEST(MenuLettersTest)
#include "MenuLettersTest.moc"
