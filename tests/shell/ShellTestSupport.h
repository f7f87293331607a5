// Helpers of the shell's tests: settings in a temporary folder, the program started as main()
// starts it, message boxes answered by clicking their buttons or through the hook, file
// dialogs answered from a queue, and tab clicks.
#pragma once

#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "platform/Hooks.h"
#include "shell/AppShell.h"
#include "shell/MainFrame.h"
#include "shell/VantoraView.h"
#include "widgets/CommandRouter.h"
#include "widgets/FileChooser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Points QSettings at a fresh temporary folder while it lives.
class CTempSettings {
public:
    CTempSettings() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_Dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_Dir.path());
    }
    QString Path() const { return m_Dir.path(); }
    // The program's settings as the next start reads them.
    static std::unique_ptr<QSettings> Open() {
        return std::make_unique<QSettings>(QStringLiteral("Morlenta"),
                                           QStringLiteral("Morlenta Vantora"));
    }

private:
    QTemporaryDir m_Dir;
};

// The application as main() runs it: its own application object, started with the arguments;
// the shut-down runs at the end unless the test ran it.
class CShellSession {
public:
    explicit CShellSession(const std::vector<std::string>& args = {})
        : m_pApp(std::make_unique<CVantoraApp>()) {
        QApplication::setQuitOnLastWindowClosed(false);
        m_bStarted = m_pApp->InitInstance(args) != FALSE;
    }
    ~CShellSession() {
        if (m_pApp)
            m_pApp->ExitInstance();
    }
    bool Started() const { return m_bStarted; }
    CVantoraApp& App() { return *m_pApp; }
    CMainFrame* Frame() const { return AfxGetMainWnd(); }
    CCommandRouter& Router() const { return Frame()->GetRouter(); }
    CVantoraDoc* Doc() const { return GetAppShell()->GetDocument(); }
    int Exit() { return m_pApp->ExitInstance(); }

private:
    std::unique_ptr<CVantoraApp> m_pApp;
    bool m_bStarted = false;
};

// The program started afresh for each test function on settings of its own: init() starts it,
// cleanup() stops it, and the session always ends before its settings go.
class CFreshProgram {
public:
    // False when the program did not start.
    bool Start() {
        m_pSettings = std::make_unique<CTempSettings>();
        m_pSession = std::make_unique<CShellSession>();
        return m_pSession->Started();
    }
    void Stop() {
        m_pSession.reset();
        m_pSettings.reset();
    }
    CShellSession* operator->() const { return m_pSession.get(); }
    CShellSession& operator*() const { return *m_pSession; }

private:
    std::unique_ptr<CTempSettings> m_pSettings;
    std::unique_ptr<CShellSession> m_pSession;
};

// Answers the message boxes that open while it lives, in order, by clicking the queued
// buttons (OK when none is queued), and keeps their texts.
class CMessageBoxAnswerer : public QObject {
public:
    CMessageBoxAnswerer() {
        m_Timer.setInterval(5);
        connect(&m_Timer, &QTimer::timeout, this, &CMessageBoxAnswerer::AnswerOpenBoxes);
        m_Timer.start();
    }
    void Queue(QMessageBox::StandardButton button) { m_Answers.push_back(button); }
    QStringList m_Texts;
    QStringList m_Captions;
    // Called with each box before it is answered.
    std::function<void(QMessageBox&)> m_onBox;

private:
    void AnswerOpenBoxes() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible() || box->property("answered").toBool())
                continue;
            box->setProperty("answered", true);
            m_Texts << box->text();
            m_Captions << box->windowTitle();
            if (m_onBox)
                m_onBox(*box);
            QMessageBox::StandardButton answer = QMessageBox::Ok;
            if (!m_Answers.empty()) {
                answer = m_Answers.front();
                m_Answers.pop_front();
            }
            QAbstractButton* button = box->button(answer);
            if (!button)
                button = box->buttons().value(0);
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }

    QTimer m_Timer;
    std::deque<QMessageBox::StandardButton> m_Answers;
};

// Answers every message box through the hook with one answer while it lives, and keeps the texts
// and flags it was asked with.
struct SMessageLog {
    explicit SMessageLog(int answer = IDOK) {
        SetMessageBoxHook([this, answer](const std::string& text, UINT style) {
            texts.push_back(text);
            flags.push_back(style);
            return answer;
        });
    }
    ~SMessageLog() { SetMessageBoxHook({}); }
    SMessageLog(const SMessageLog&) = delete;
    SMessageLog& operator=(const SMessageLog&) = delete;
    std::vector<std::string> texts;
    std::vector<UINT> flags;
};

// Answers the file dialogs in turn with the queued paths (cancelled once none is left) while it
// lives, and keeps what they asked.
struct SFileAnswers {
    explicit SFileAnswers(std::deque<QString> queued = {}) : answers(std::move(queued)) {
        SetFileChooser([this](const FileChooserRequest& request) {
            requests.push_back(request);
            if (answers.empty())
                return QStringList();
            const QString path = answers.front();
            answers.pop_front();
            return QStringList{path};
        });
    }
    ~SFileAnswers() { SetFileChooser({}); }
    SFileAnswers(const SFileAnswers&) = delete;
    SFileAnswers& operator=(const SFileAnswers&) = delete;
    std::deque<QString> answers;
    std::vector<FileChooserRequest> requests;
};

// Answers every file dialog by running `inside` on the real dialog with its panels, then
// accepting it with `chosen`.
struct SChooser {
    explicit SChooser(std::function<void(QFileDialog&)> inside, QStringList chosen = {})
        : m_Inside(std::move(inside)) {
        SetFileChooser([this, chosen](const FileChooserRequest& request) {
            QFileDialog dialog(nullptr, request.caption);
            dialog.setOption(QFileDialog::DontUseNativeDialog, true);
            if (request.prepare)
                request.prepare(dialog);
            dialog.show();
            m_Inside(dialog);
            if (request.accepted)
                request.accepted(dialog);
            return chosen;
        });
    }
    ~SChooser() { SetFileChooser({}); }
    SChooser(const SChooser&) = delete;
    SChooser& operator=(const SChooser&) = delete;
    std::function<void(QFileDialog&)> m_Inside;
};

// Lets the layout and resize events that a change posts, and those they post in turn, run to
// their end: a count of event passes rather than a span of time, so a slow machine is waited
// for as long as it needs.
inline void SettleLayouts() {
    for (int pass = 0; pass < 10; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Clicks the tab at the index, as the user picks a view.
inline void ClickTab(CVantoraView* view, int index) {
    QTabBar* bar = view->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}
