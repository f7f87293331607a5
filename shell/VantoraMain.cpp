/*
 * Sets up Qt, hands the arguments after the program name to the application object, and enters the
 * event loop only when its start-up succeeds.
 */
#include "shell/VantoraMain.h"

#include "model/app/VantoraApp.h"
#include "platform/File.h"

#include <QApplication>
#include <QStringList>

int RunVantora(int argc, char** argv) {
    ReportWritesPastTheSizeLimit();
    QApplication qapp(argc, argv);
    std::vector<std::string> args;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        args.push_back(arguments[i].toStdString());

    // Declared after qapp, so it is destroyed first, while Qt still exists.
    CVantoraApp app;
    if (!app.InitInstance(args)) {
        app.ExitInstance();
        return 1;
    }
    QApplication::exec();
    return app.ExitInstance();
}
