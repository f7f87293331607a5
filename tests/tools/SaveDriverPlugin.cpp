// Stands in for the user at the keyboard of a program that a test starts as it is built: Qt
// loads this plugin into it when QT_QPA_GENERIC_PLUGINS names "vantorasave" and QT_PLUGIN_PATH
// holds its folder. Once the main window shows the project named on the command line, it
// chooses the menu item of Ctrl+S (Save);
// then it writes each message box's text to standard output ("message: <text>") and answers
// it, and writes "idle" when the boxes it answered are gone.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGenericPlugin>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

QAction* FindSaveItem(const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        if (action->shortcut() == QKeySequence(QStringLiteral("Ctrl+S")))
            return action;
        if (QMenu* menu = action->menu())
            if (QAction* found = FindSaveItem(menu->actions()))
                return found;
    }
    return nullptr;
}

void Say(const QString& text) {
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

} // namespace

class CSaveDriver : public QObject {
public:
    CSaveDriver() {
        m_Timer.setInterval(100);
        connect(&m_Timer, &QTimer::timeout, this, [this] { Step(); });
        m_Timer.start();
    }

private:
    void Step() {
        const QWidgetList windows = QApplication::topLevelWidgets();
        if (!m_bSaving) {
            // The project opens while the window shows.
            const QString project = QFileInfo(QCoreApplication::arguments().value(1)).fileName();
            for (QWidget* widget : windows) {
                auto* window = qobject_cast<QMainWindow*>(widget);
                QAction* save =
                    window && window->isVisible() && window->windowTitle().startsWith(project + " ")
                        ? FindSaveItem(window->menuBar()->actions())
                        : nullptr;
                if (save) {
                    m_bSaving = true;
                    // Out of the timer's call: the save may wait in a message box.
                    QTimer::singleShot(0, save, &QAction::trigger);
                    return;
                }
            }
            return;
        }
        bool boxes = false;
        for (QWidget* widget : windows) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible())
                continue;
            boxes = true;
            if (box->property("answered").toBool())
                continue;
            box->setProperty("answered", true);
            m_bAnswered = true;
            Say(QStringLiteral("message: ") + box->text());
            const QList<QAbstractButton*> buttons = box->buttons();
            if (!buttons.isEmpty())
                buttons.front()->click();
        }
        if (m_bAnswered && !boxes && !m_bIdle && !QApplication::activeModalWidget()) {
            m_bIdle = true;
            Say(QStringLiteral("idle"));
        }
    }

    QTimer m_Timer;
    bool m_bSaving = false;
    bool m_bAnswered = false;
    bool m_bIdle = false;
};

class CSaveDriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "SaveDriverPlugin.json")
public:
    QObject* create(const QString& key, const QString&) override {
        return key.compare(QStringLiteral("vantorasave"), Qt::CaseInsensitive) == 0
                   ? new CSaveDriver
                   : nullptr;
    }
};

#include "SaveDriverPlugin.moc"
